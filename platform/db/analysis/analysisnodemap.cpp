#include "analysisnodemap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
double Dist(const T_POINT3D& a, const T_POINT3D& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

constexpr double kNever = std::numeric_limits<double>::infinity();

// The cells one axis of a segment's search covers: every index whose cell, widened by the
// reach, holds the axis's coordinate at the segment's current parameter. The range only moves
// forward along the axis's direction; Gain and Leave answer the parameters at which its next
// index comes in and its first goes out (infinity when the axis does not move).
struct AxisWalk {
  double a = 0.0, d = 0.0, cell = 1.0, reach = 0.0;
  std::int64_t lo = 0, hi = 0;

  void Start(double a0, double d0, double dCell, double dReach) {
    a = a0;
    d = d0;
    cell = dCell;
    reach = dReach;
    lo = static_cast<std::int64_t>(std::floor((a - reach) / cell));
    hi = static_cast<std::int64_t>(std::floor((a + reach) / cell));
  }
  double Gain() const {
    if (d > 0.0) return (static_cast<double>(hi + 1) * cell - reach - a) / d;
    if (d < 0.0) return (static_cast<double>(lo) * cell + reach - a) / d;
    return kNever;
  }
  double Leave() const {
    if (d > 0.0) return (static_cast<double>(lo + 1) * cell + reach - a) / d;
    if (d < 0.0) return (static_cast<double>(hi) * cell - reach - a) / d;
    return kNever;
  }
  // Takes in the next index; answers it.
  std::int64_t TakeGain() { return d > 0.0 ? ++hi : --lo; }
  void TakeLeave() {
    if (d > 0.0)
      ++lo;
    else
      --hi;
  }
};
}  // namespace

void CAnalysisNodeMap::Reset(double dCellSize, double dTol) {
  m_dTol = dTol > 0.0 ? dTol : 1e-6;
  m_dCell = std::max(dCellSize, 10.0 * m_dTol);
  // Far above any rounding of the coordinates, far below a cell.
  m_dReach = m_dTol + 1e-6 * m_dCell;
  m_grid.clear();
  m_box.clear();
  for (int i = 0; i < 3; ++i) m_box0[i] = m_boxN[i] = 0;
  m_dense.clear();
  m_sparse.clear();
  m_nCount = 0;
}

void CAnalysisNodeMap::Reset(double dCellSize, double dTol, const T_POINT3D& lo, const T_POINT3D& hi) {
  Reset(dCellSize, dTol);
  const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  double nCells = 1.0;
  for (int i = 0; i < 3; ++i) {
    if (!(l[i] <= h[i]) || !std::isfinite(l[i]) || !std::isfinite(h[i])) return;
    // One cell more each way, for nodes made just outside the model nodes' box.
    nCells *= (std::floor(h[i] / m_dCell) - std::floor(l[i] / m_dCell) + 3.0);
  }
  // A box of cells at most a few times the nodes' count; beyond that the hash map alone.
  if (nCells > 2e6) return;
  for (int i = 0; i < 3; ++i) {
    m_box0[i] = CellIndex(l[i]) - 1;
    m_boxN[i] = CellIndex(h[i]) + 2 - m_box0[i];
  }
  m_box.resize(static_cast<size_t>(m_boxN[0] * m_boxN[1] * m_boxN[2]));
}

std::int64_t CAnalysisNodeMap::CellIndex(double v) const { return static_cast<std::int64_t>(std::floor(v / m_dCell)); }

const CAnalysisNodeMap::Cell* CAnalysisNodeMap::FindCell(std::int64_t ix, std::int64_t iy, std::int64_t iz) const {
  const std::int64_t i = BoxIndex(ix, iy, iz);
  if (i >= 0) return m_box[static_cast<size_t>(i)].empty() ? nullptr : &m_box[static_cast<size_t>(i)];
  if (m_grid.empty()) return nullptr;
  auto it = m_grid.find({ix, iy, iz});
  return it == m_grid.end() ? nullptr : &it->second;
}

CAnalysisNodeMap::Cell& CAnalysisNodeMap::CellAt(std::int64_t ix, std::int64_t iy, std::int64_t iz) {
  const std::int64_t i = BoxIndex(ix, iy, iz);
  return i >= 0 ? m_box[static_cast<size_t>(i)] : m_grid[{ix, iy, iz}];
}

void CAnalysisNodeMap::Add(UINT nKey, const T_POINT3D& pos) {
  if (GetPos(nKey)) return;
  // Keys run from 1 with few gaps: positions by key in a vector while the key stays near the
  // count, so that a wild key cannot make it huge.
  if (nKey < m_dense.size() || nKey <= 2 * m_nCount + 65536) {
    if (nKey >= m_dense.size()) m_dense.resize(std::max<size_t>(nKey + 1, 2 * m_dense.size()));
    m_dense[nKey] = {pos, true};
  } else {
    m_sparse.emplace(nKey, pos);
  }
  ++m_nCount;
  CellAt(CellIndex(pos.x), CellIndex(pos.y), CellIndex(pos.z)).push_back({pos, nKey});
}

UINT CAnalysisNodeMap::Find(const T_POINT3D& pos) const {
  // Every node within the tolerance lies in a cell that the point's box of the tolerance
  // touches: one cell unless the point lies near a cell's side.
  const std::int64_t x0 = CellIndex(pos.x - m_dReach), x1 = CellIndex(pos.x + m_dReach);
  const std::int64_t y0 = CellIndex(pos.y - m_dReach), y1 = CellIndex(pos.y + m_dReach);
  const std::int64_t z0 = CellIndex(pos.z - m_dReach), z1 = CellIndex(pos.z + m_dReach);
  UINT nBest = 0;
  double dBest = 0.0;
  for (std::int64_t ix = x0; ix <= x1; ++ix)
    for (std::int64_t iy = y0; iy <= y1; ++iy)
      for (std::int64_t iz = z0; iz <= z1; ++iz) {
        const Cell* cell = FindCell(ix, iy, iz);
        if (!cell) continue;
        for (const Entry& e : *cell) {
          const T_POINT3D& q = e.pos;
          if (std::hypot(q.x - pos.x, q.y - pos.y) > m_dTol || std::fabs(q.z - pos.z) > m_dTol) continue;
          const double d = Dist(q, pos);
          if (!nBest || d < dBest || (d == dBest && e.nKey < nBest)) {
            nBest = e.nKey;
            dBest = d;
          }
        }
      }
  return nBest;
}

void CAnalysisNodeMap::FindOnSegment(const T_POINT3D& a, const T_POINT3D& b,
                                     std::vector<std::pair<double, UINT>>& hits) const {
  hits.clear();
  const T_POINT3D d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= 2.0 * m_dTol || m_nCount == 0) return;

  auto visit = [&](std::int64_t ix, std::int64_t iy, std::int64_t iz) {
    const Cell* cell = FindCell(ix, iy, iz);
    if (!cell) return;
    for (const Entry& e : *cell) {
      const T_POINT3D& q = e.pos;
      const double s = ((q.x - a.x) * d.x + (q.y - a.y) * d.y + (q.z - a.z) * d.z) / (len * len);
      if (s * len <= m_dTol || (1.0 - s) * len <= m_dTol) continue;
      const T_POINT3D f{a.x + s * d.x, a.y + s * d.y, a.z + s * d.z};
      if (Dist(f, q) > m_dTol) continue;
      hits.emplace_back(s, e.nKey);
    }
  };

  // A node within the tolerance of the segment lies in a cell whose box, widened by the
  // tolerance, the segment passes through. Walk the segment from a to b through those widened
  // cells: on each axis the cells it is in form a range of one or two that moves on as the
  // segment goes; a cell is visited once, when the last of its three indices comes in.
  AxisWalk axes[3];
  axes[0].Start(a.x, d.x, m_dCell, m_dReach);
  axes[1].Start(a.y, d.y, m_dCell, m_dReach);
  axes[2].Start(a.z, d.z, m_dCell, m_dReach);
  for (std::int64_t ix = axes[0].lo; ix <= axes[0].hi; ++ix)
    for (std::int64_t iy = axes[1].lo; iy <= axes[1].hi; ++iy)
      for (std::int64_t iz = axes[2].lo; iz <= axes[2].hi; ++iz) visit(ix, iy, iz);
  for (;;) {
    // The next change of any axis's range; an index coming in goes before one going out at
    // the same parameter, so cells that only touch there are still visited.
    int nAxis = -1;
    bool bGain = false;
    double t = kNever;
    for (int i = 0; i < 3; ++i) {
      const double g = axes[i].Gain(), l = axes[i].Leave();
      if (g < t || (g == t && !bGain)) {
        t = g;
        nAxis = i;
        bGain = true;
      }
      if (l < t) {
        t = l;
        nAxis = i;
        bGain = false;
      }
    }
    if (nAxis < 0 || !(t <= 1.0)) break;
    if (!bGain) {
      axes[nAxis].TakeLeave();
      continue;
    }
    const std::int64_t n = axes[nAxis].TakeGain();
    const AxisWalk& u = axes[(nAxis + 1) % 3];
    const AxisWalk& v = axes[(nAxis + 2) % 3];
    for (std::int64_t j = u.lo; j <= u.hi; ++j)
      for (std::int64_t k = v.lo; k <= v.hi; ++k) {
        std::int64_t c[3];
        c[nAxis] = n;
        c[(nAxis + 1) % 3] = j;
        c[(nAxis + 2) % 3] = k;
        visit(c[0], c[1], c[2]);
      }
  }
  std::sort(hits.begin(), hits.end());
}

const T_POINT3D* CAnalysisNodeMap::GetPos(UINT nKey) const {
  if (nKey < m_dense.size() && m_dense[nKey].bUsed) return &m_dense[nKey].pos;
  if (m_sparse.empty()) return nullptr;
  auto it = m_sparse.find(nKey);
  return it == m_sparse.end() ? nullptr : &it->second;
}
