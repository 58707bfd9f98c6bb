#include "earclip.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

double Cross(const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The working state of one triangulation: the points, the scale of "zero" and the ring.
class CClipper {
 public:
  CClipper(const std::vector<T_POINT3D>& pts, double dExtent)
      : m_pts(pts), m_eArea(1e-12 * dExtent * dExtent), m_eLen(1e-9 * dExtent) {}

  bool Same(size_t a, size_t b) const {
    return std::abs(m_pts[a].x - m_pts[b].x) <= m_eLen && std::abs(m_pts[a].y - m_pts[b].y) <= m_eLen;
  }
  double Cr(size_t a, size_t b, size_t c) const { return Cross(m_pts[a], m_pts[b], m_pts[c]); }
  bool Left(size_t a, size_t b, size_t c) const { return Cr(a, b, c) > m_eArea; }
  bool LeftOn(size_t a, size_t b, size_t c) const { return Cr(a, b, c) >= -m_eArea; }

  // Whether the direction from v (with neighbours prev and next along a ring that has the
  // region on its left) towards p points into the region.
  bool InCone(size_t prev, size_t v, size_t next, size_t p) const {
    if (LeftOn(prev, v, next)) return Left(v, p, prev) && Left(p, v, next);
    return !(LeftOn(v, p, next) && LeftOn(p, v, prev));
  }

  // Whether u lies on the segment a-b, strictly between its ends.
  bool Between(size_t a, size_t b, size_t u) const {
    if (std::abs(Cr(a, b, u)) > m_eArea * 1e3 || Same(a, u) || Same(b, u)) return false;
    const T_POINT3D &pa = m_pts[a], &pb = m_pts[b], &pu = m_pts[u];
    const double t = (pu.x - pa.x) * (pb.x - pa.x) + (pu.y - pa.y) * (pb.y - pa.y);
    const double l2 = (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
    return t > 0.0 && t < l2;
  }

  // Whether the segment p-q crosses the edge u-v or touches it away from p and q.
  bool Blocks(size_t p, size_t q, size_t u, size_t v) const {
    const bool bu = Same(u, p) || Same(u, q), bv = Same(v, p) || Same(v, q);
    if (bu && bv) return false;
    if (!bu && Between(p, q, u)) return true;
    if (!bv && Between(p, q, v)) return true;
    if (bu || bv) return false;
    const double d1 = Cr(p, q, u), d2 = Cr(p, q, v), d3 = Cr(u, v, p), d4 = Cr(u, v, q);
    const bool s1 = (d1 > m_eArea && d2 < -m_eArea) || (d1 < -m_eArea && d2 > m_eArea);
    const bool s2 = (d3 > m_eArea && d4 < -m_eArea) || (d3 < -m_eArea && d4 > m_eArea);
    return s1 && s2;
  }

  // Whether p lies inside the triangle a, b, c (counter-clockwise); with bClosed its edges count.
  bool InTriangle(size_t a, size_t b, size_t c, size_t p, bool bClosed) const {
    const double e = bClosed ? -m_eArea : m_eArea;
    return Cr(a, b, p) > e && Cr(b, c, p) > e && Cr(c, a, p) > e;
  }

  double AreaEps() const { return m_eArea; }

 private:
  const std::vector<T_POINT3D>& m_pts;
  double m_eArea;
  double m_eLen;
};

bool BlockedByRing(const CClipper& c, size_t p, size_t q, const std::vector<size_t>& ring) {
  for (size_t i = 0; i < ring.size(); ++i)
    if (c.Blocks(p, q, ring[i], ring[(i + 1) % ring.size()])) return true;
  return false;
}

// Joins a hole (region on its left) into the ring by a bridge from one of its points to the
// nearest ring point that sees it: no edge of the ring, of the holes still to join or of the
// outline is crossed or touched on the way. False when no bridge is found.
bool JoinHole(const CClipper& c, std::vector<size_t>& ring, const std::vector<size_t>& hole,
              const std::vector<std::vector<size_t>>& pending, const std::vector<T_POINT3D>& pts) {
  std::vector<std::tuple<double, size_t, size_t>> cand;  // distance², place in hole, place in ring
  cand.reserve(hole.size() * ring.size());
  for (size_t h = 0; h < hole.size(); ++h)
    for (size_t r = 0; r < ring.size(); ++r) {
      const T_POINT3D &a = pts[hole[h]], &b = pts[ring[r]];
      cand.emplace_back((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y), h, r);
    }
  std::sort(cand.begin(), cand.end());
  const size_t nh = hole.size(), nr = ring.size();
  for (const auto& [d2, h, r] : cand) {
    const size_t hp = hole[(h + nh - 1) % nh], hv = hole[h], hn = hole[(h + 1) % nh];
    const size_t rp = ring[(r + nr - 1) % nr], rv = ring[r], rn = ring[(r + 1) % nr];
    if (!c.Same(hv, rv)) {
      if (!c.InCone(rp, rv, rn, hv) || !c.InCone(hp, hv, hn, rv)) continue;
      if (BlockedByRing(c, hv, rv, ring) || BlockedByRing(c, hv, rv, hole)) continue;
      bool bBlocked = false;
      for (const auto& o : pending)
        if (BlockedByRing(c, hv, rv, o)) {
          bBlocked = true;
          break;
        }
      if (bBlocked) continue;
    } else if (!c.InCone(rp, rv, rn, hn)) {
      continue;
    }
    std::vector<size_t> merged(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(r) + 1);
    for (size_t i = 0; i <= nh; ++i) merged.push_back(hole[(h + i) % nh]);
    merged.insert(merged.end(), ring.begin() + static_cast<std::ptrdiff_t>(r), ring.end());
    ring.swap(merged);
    return true;
  }
  return false;
}

// Cuts the ears off the ring. With bClosed a point on an ear's edge keeps it from being cut.
bool ClipEars(const CClipper& c, std::vector<size_t> ring, std::vector<CEarClip::Triangle>& tris) {
  // Points repeated one after the other (a bridge of no length) are one.
  std::vector<size_t> clean;
  for (size_t v : ring)
    if (clean.empty() || !c.Same(clean.back(), v)) clean.push_back(v);
  while (clean.size() > 1 && c.Same(clean.front(), clean.back())) clean.pop_back();
  ring.swap(clean);

  const size_t n = ring.size();
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  size_t left = n, cur = 0;
  auto isEar = [&](size_t i, bool bClosed) {
    const size_t a = ring[prev[i]], b = ring[i], d = ring[next[i]];
    if (!c.Left(a, b, d)) return false;
    for (size_t j = next[next[i]]; j != prev[i]; j = next[j]) {
      const size_t v = ring[j];
      if (c.Same(v, a) || c.Same(v, b) || c.Same(v, d)) continue;
      if (c.InTriangle(a, b, d, v, bClosed)) return false;
    }
    return true;
  };
  while (left > 3) {
    bool bCut = false;
    for (int pass = 0; pass < 2 && !bCut; ++pass) {
      size_t i = cur;
      for (size_t k = 0; k < left; ++k, i = next[i]) {
        if (!isEar(i, pass == 0)) continue;
        tris.push_back({ring[prev[i]], ring[i], ring[next[i]]});
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        cur = next[i];
        --left;
        bCut = true;
        break;
      }
    }
    if (!bCut) return false;
  }
  const size_t a = ring[prev[cur]], b = ring[cur], d = ring[next[cur]];
  if (c.Left(a, b, d)) tris.push_back({a, b, d});
  return true;
}

}  // namespace

double CEarClip::SignedArea2(const std::vector<T_POINT3D>& pts, const std::vector<size_t>& ring) {
  double a = 0.0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const T_POINT3D& p = pts[ring[i]];
    const T_POINT3D& q = pts[ring[(i + 1) % ring.size()]];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

double CEarClip::TriangleArea(const std::vector<T_POINT3D>& pts, const Triangle& t) {
  return 0.5 * Cross(pts[t[0]], pts[t[1]], pts[t[2]]);
}

BOOL CEarClip::Triangulate(const std::vector<T_POINT3D>& pts, const std::vector<size_t>& outer,
                           const std::vector<std::vector<size_t>>& holes, std::vector<Triangle>& tris) {
  tris.clear();
  double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
  bool bFirst = true;
  auto check = [&](const std::vector<size_t>& ring) {
    if (ring.size() < 3) return false;
    for (size_t i : ring) {
      if (i >= pts.size()) return false;
      const T_POINT3D& p = pts[i];
      if (bFirst) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        bFirst = false;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    return true;
  };
  if (!check(outer)) return FALSE;
  for (const auto& h : holes)
    if (!check(h)) return FALSE;
  const CClipper c(pts, std::max(maxX - minX, maxY - minY));

  std::vector<size_t> ring = outer;
  const double dArea = SignedArea2(pts, ring);
  if (std::abs(dArea) <= c.AreaEps()) return FALSE;
  if (dArea < 0.0) std::reverse(ring.begin(), ring.end());

  // Holes run clockwise (the region on their left), the one reaching furthest right first.
  std::vector<std::vector<size_t>> pending;
  for (const auto& h : holes) {
    pending.push_back(h);
    if (SignedArea2(pts, pending.back()) > 0.0) std::reverse(pending.back().begin(), pending.back().end());
  }
  auto maxX_ = [&](const std::vector<size_t>& h) {
    double m = pts[h.front()].x;
    for (size_t i : h) m = std::max(m, pts[i].x);
    return m;
  };
  std::stable_sort(pending.begin(), pending.end(),
                   [&](const auto& a, const auto& b) { return maxX_(a) > maxX_(b); });
  while (!pending.empty()) {
    std::vector<size_t> hole = std::move(pending.front());
    pending.erase(pending.begin());
    if (!JoinHole(c, ring, hole, pending, pts)) return FALSE;
  }
  if (!ClipEars(c, ring, tris)) {
    tris.clear();
    return FALSE;
  }
  return TRUE;
}
