/*
 * Files the key of each line member under every grid cell that the plan rectangle around its
 * coordinates touches, story by story. Add and Remove both derive the cells from the record they
 * are given, so Remove needs the record with the type, story and geometry it had when added, or
 * stale keys stay behind. Query collects the keys of the cells under a rectangle together with the
 * story's unplaced members, so callers still have to test the exact geometry.
 */
#include "membspatialindex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "classmemb.h"

namespace {
template <class V>
void InsertSorted(V& v, UINT k) {
  auto pos = std::lower_bound(v.begin(), v.end(), k);
  // Adding the same key twice leaves one entry, and the order lets EraseSorted find it by binary
  // search.
  if (pos == v.end() || *pos != k) v.insert(pos, k);
}

template <class V>
void EraseSorted(V& v, UINT k) {
  auto pos = std::lower_bound(v.begin(), v.end(), k);
  if (pos != v.end() && *pos == k) v.erase(pos);
}
}  // namespace

// Rounding down rather than towards zero keeps cells equally wide across the origin: with 4000 per
// cell, 3999 falls in cell 0 and -1 in cell -1.
std::int64_t CMembSpatialIndex::Cell(double v) {
  // Indices stay within 32 bits (beyond some 8000 km in millimetres cells are shared).
  // A value that is not a number goes to the cell at the origin (clamp would let it through).
  const double c = std::floor(v / kCell);
  if (std::isnan(c)) return 0;
  constexpr double lim = 2.0e9;
  return static_cast<std::int64_t>(std::clamp(c, -lim, lim));
}

// Counted in double because the clamped range spans about 4e9 cells each way, and the product,
// 1.6e19, would overflow a signed 64-bit integer.
double CMembSpatialIndex::CellCount(std::int64_t ix0, std::int64_t iy0, std::int64_t ix1, std::int64_t iy1) {
  return (static_cast<double>(ix1) - static_cast<double>(ix0) + 1.0) *
         (static_cast<double>(iy1) - static_cast<double>(iy0) + 1.0);
}

bool CMembSpatialIndex::CellsOf(const T_MEMB_D& r, Extent& e) {
  if (r.coords.size() < 2) return false;
  double x0 = std::numeric_limits<double>::max(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  for (const T_POINT3D& p : r.coords) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  if (r.bCurved) {
    // An arc of at most half a circle stays within its chord's extents widened by its sagitta;
    // a longer one within twice its sagitta (which is then at least its radius).
    const double grow = std::fabs(r.dArcWidth) * (std::fabs(r.dArcSweep) > 180.0 ? 2.0 : 1.0);
    if (!std::isfinite(grow)) return false;
    x0 -= grow;
    y0 -= grow;
    x1 += grow;
    y1 += grow;
  }
  e = {Cell(x0), Cell(y0), Cell(x1), Cell(y1)};
  // 32 by 32 cells make 1024 and still pass; 33 by 32 make 1056 and send the member to the
  // unplaced list.
  return CellCount(e.ix0, e.iy0, e.ix1, e.iy1) <= static_cast<double>(kMaxCells);
}

void CMembSpatialIndex::Clear() {
  m_stories.clear();
  m_nReserve = 0;
}

void CMembSpatialIndex::Add(UINT nKey, const T_MEMB_D& r) {
  if (!CClassMemb::IsGeometryLine(static_cast<UINT>(r.nMembType))) return;
  auto [sg, bNew] = m_stories.try_emplace(r.nStorK);
  StoryGrid& g = sg->second;
  if (bNew && m_nReserve) g.cells.reserve(m_nReserve);
  Extent e;
  if (!CellsOf(r, e)) {
    InsertSorted(g.unplaced, nKey);
    return;
  }
  for (std::int64_t ix = e.ix0; ix <= e.ix1; ++ix)
    for (std::int64_t iy = e.iy0; iy <= e.iy1; ++iy) InsertSorted(g.cells[Pack(ix, iy)], nKey);
}

void CMembSpatialIndex::Remove(UINT nKey, const T_MEMB_D& r) {
  if (!CClassMemb::IsGeometryLine(static_cast<UINT>(r.nMembType))) return;
  auto sg = m_stories.find(r.nStorK);
  if (sg == m_stories.end()) return;
  StoryGrid& g = sg->second;
  Extent e;
  if (!CellsOf(r, e)) {
    EraseSorted(g.unplaced, nKey);
  } else {
    for (std::int64_t ix = e.ix0; ix <= e.ix1; ++ix)
      for (std::int64_t iy = e.iy0; iy <= e.iy1; ++iy) {
        auto it = g.cells.find(Pack(ix, iy));
        if (it == g.cells.end()) continue;
        EraseSorted(it->second, nKey);
        // Query compares the number of stored cells with the size of its request, so emptied cells
        // are not left to inflate that number.
        if (it->second.empty()) g.cells.erase(it);
      }
  }
  // Erasing the story destroys the grid that g refers to, so this has to come last.
  if (g.cells.empty() && g.unplaced.empty()) m_stories.erase(sg);
}

void CMembSpatialIndex::Query(UINT nStorK, double x0, double y0, double x1, double y1,
                              std::vector<UINT>& keys) const {
  keys.clear();
  auto sg = m_stories.find(nStorK);
  if (sg == m_stories.end()) return;
  const StoryGrid& g = sg->second;
  keys = g.unplaced;
  // Written as negations so that a NaN bound fails too; such a rectangle, or an inverted one,
  // returns just the unplaced members.
  if (!(x0 <= x1) || !(y0 <= y1)) return;
  const std::int64_t ix0 = Cell(x0), iy0 = Cell(y0), ix1 = Cell(x1), iy1 = Cell(y1);
  if (CellCount(ix0, iy0, ix1, iy1) > static_cast<double>(g.cells.size())) {
    // A query wider than the story's index: walk the cells there are.
    for (const auto& [packed, v] : g.cells) {
      // The cast to a signed 32-bit type restores the sign that Pack dropped: 0xFFFFFFFF reads
      // back as -1.
      const std::int64_t ix = static_cast<std::int32_t>(packed >> 32);
      const std::int64_t iy = static_cast<std::int32_t>(packed & 0xFFFFFFFFu);
      if (ix >= ix0 && ix <= ix1 && iy >= iy0 && iy <= iy1) keys.insert(keys.end(), v.begin(), v.end());
    }
  } else {
    for (std::int64_t ix = ix0; ix <= ix1; ++ix)
      for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
        auto it = g.cells.find(Pack(ix, iy));
        if (it != g.cells.end()) keys.insert(keys.end(), it->second.begin(), it->second.end());
      }
  }
  // A member covering several cells was appended once for each of them, and unique removes only
  // adjacent repeats, so the sort must come first.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}
