#include "algoconvexhull.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Twice the signed area of o, a, b: positive when b lies left of o→a.
double Turn(const T_POINT3D& o, const T_POINT3D& a, const T_POINT3D& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether o→a→b turns left with a farther than dTol from the chord o→b (so a stays a corner).
bool TurnsLeft(const T_POINT3D& o, const T_POINT3D& a, const T_POINT3D& b, double dTol) {
  return Turn(o, a, b) > dTol * std::hypot(b.x - o.x, b.y - o.y);
}

// The indices of the hull's corners, counter-clockwise from the least (x, y) (monotone chain).
std::vector<std::size_t> HullOrder(const std::vector<T_POINT3D>& pts, double dTol) {
  std::vector<std::size_t> idx(pts.size());
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    return pts[a].x != pts[b].x ? pts[a].x < pts[b].x : pts[a].y < pts[b].y;
  });
  // Equal points: keep the first given.
  std::vector<std::size_t> uniq;
  for (std::size_t i : idx)
    if (uniq.empty() || std::hypot(pts[i].x - pts[uniq.back()].x, pts[i].y - pts[uniq.back()].y) > dTol)
      uniq.push_back(i);
  if (uniq.size() < 3) return uniq;

  std::vector<std::size_t> hull;
  auto chain = [&](auto first, auto last) {
    const std::size_t base = hull.size();
    for (auto it = first; it != last; ++it) {
      while (hull.size() >= base + 2 && !TurnsLeft(pts[hull[hull.size() - 2]], pts[hull.back()], pts[*it], dTol))
        hull.pop_back();
      hull.push_back(*it);
    }
    hull.pop_back();  // the last point starts the other chain
  };
  chain(uniq.begin(), uniq.end());
  chain(uniq.rbegin(), uniq.rend());
  return hull;
}

template <class T>
void Reorder(std::vector<T>& items, const std::vector<std::size_t>& order) {
  std::vector<T> out;
  out.reserve(items.size());
  for (std::size_t i : order) out.push_back(items[i]);
  items = std::move(out);
}

// The hull's corners first, then the other indices in their given order.
std::vector<std::size_t> FullOrder(const std::vector<std::size_t>& hull, std::size_t n) {
  std::vector<bool> corner(n, false);
  for (std::size_t i : hull) corner[i] = true;
  std::vector<std::size_t> order = hull;
  for (std::size_t i = 0; i < n; ++i)
    if (!corner[i]) order.push_back(i);
  return order;
}

}  // namespace

int CAlgoConvexhull::Find(std::vector<T_POINT3D>& points, double dTol) {
  const std::vector<std::size_t> hull = HullOrder(points, dTol);
  Reorder(points, FullOrder(hull, points.size()));
  return static_cast<int>(hull.size());
}

int CAlgoConvexhull::Find(std::vector<UINT>& keys, std::vector<T_POINT3D>& positions, double dTol) {
  if (keys.size() != positions.size()) return 0;
  const std::vector<std::size_t> hull = HullOrder(positions, dTol);
  const std::vector<std::size_t> order = FullOrder(hull, keys.size());
  Reorder(keys, order);
  Reorder(positions, order);
  return static_cast<int>(hull.size());
}
