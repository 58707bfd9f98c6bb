#include "membspatialindex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "classmemb.h"

namespace {
void InsertSorted(std::vector<UINT>& v, UINT k) {
  auto pos = std::lower_bound(v.begin(), v.end(), k);
  if (pos == v.end() || *pos != k) v.insert(pos, k);
}

void EraseSorted(std::vector<UINT>& v, UINT k) {
  auto pos = std::lower_bound(v.begin(), v.end(), k);
  if (pos != v.end() && *pos == k) v.erase(pos);
}
}  // namespace

std::int64_t CMembSpatialIndex::Cell(double v) {
  const double c = std::floor(v / kCell);
  constexpr double lim = 4.0e15;
  return static_cast<std::int64_t>(std::clamp(c, -lim, lim));
}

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
  return CellCount(e.ix0, e.iy0, e.ix1, e.iy1) <= static_cast<double>(kMaxCells);
}

void CMembSpatialIndex::Clear() {
  m_grid.clear();
  m_unplaced.clear();
}

void CMembSpatialIndex::Add(UINT nKey, const T_MEMB_D& r) {
  if (!CClassMemb::IsGeometryLine(static_cast<UINT>(r.nMembType))) return;
  Extent e;
  if (!CellsOf(r, e)) {
    InsertSorted(m_unplaced[r.nStorK], nKey);
    return;
  }
  for (std::int64_t ix = e.ix0; ix <= e.ix1; ++ix)
    for (std::int64_t iy = e.iy0; iy <= e.iy1; ++iy) InsertSorted(m_grid[{r.nStorK, ix, iy}], nKey);
}

void CMembSpatialIndex::Remove(UINT nKey, const T_MEMB_D& r) {
  if (!CClassMemb::IsGeometryLine(static_cast<UINT>(r.nMembType))) return;
  Extent e;
  if (!CellsOf(r, e)) {
    auto it = m_unplaced.find(r.nStorK);
    if (it == m_unplaced.end()) return;
    EraseSorted(it->second, nKey);
    if (it->second.empty()) m_unplaced.erase(it);
    return;
  }
  for (std::int64_t ix = e.ix0; ix <= e.ix1; ++ix)
    for (std::int64_t iy = e.iy0; iy <= e.iy1; ++iy) {
      auto it = m_grid.find({r.nStorK, ix, iy});
      if (it == m_grid.end()) continue;
      EraseSorted(it->second, nKey);
      if (it->second.empty()) m_grid.erase(it);
    }
}

void CMembSpatialIndex::Query(UINT nStorK, double x0, double y0, double x1, double y1,
                              std::vector<UINT>& keys) const {
  keys.clear();
  if (auto it = m_unplaced.find(nStorK); it != m_unplaced.end()) keys = it->second;
  if (!(x0 <= x1) || !(y0 <= y1)) return;
  const std::int64_t ix0 = Cell(x0), iy0 = Cell(y0), ix1 = Cell(x1), iy1 = Cell(y1);
  if (CellCount(ix0, iy0, ix1, iy1) > static_cast<double>(m_grid.size())) {
    // A query wider than the index: walk the cells there are.
    for (const auto& [cell, v] : m_grid)
      if (cell.nStorK == nStorK && cell.ix >= ix0 && cell.ix <= ix1 && cell.iy >= iy0 && cell.iy <= iy1)
        keys.insert(keys.end(), v.begin(), v.end());
  } else {
    for (std::int64_t ix = ix0; ix <= ix1; ++ix)
      for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
        auto it = m_grid.find({nStorK, ix, iy});
        if (it != m_grid.end()) keys.insert(keys.end(), it->second.begin(), it->second.end());
      }
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}
