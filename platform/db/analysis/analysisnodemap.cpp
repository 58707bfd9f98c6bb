#include "analysisnodemap.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
double Dist(const T_POINT3D& a, const T_POINT3D& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }
}  // namespace

void CAnalysisNodeMap::Reset(double dCellSize, double dTol) {
  m_dTol = dTol > 0.0 ? dTol : 1e-6;
  m_dCell = std::max(dCellSize, 10.0 * m_dTol);
  m_grid.clear();
  m_pos.clear();
}

CAnalysisNodeMap::CellKey CAnalysisNodeMap::CellOf(const T_POINT3D& p) const {
  return {static_cast<std::int64_t>(std::floor(p.x / m_dCell)), static_cast<std::int64_t>(std::floor(p.y / m_dCell)),
          static_cast<std::int64_t>(std::floor(p.z / m_dCell))};
}

void CAnalysisNodeMap::Add(UINT nKey, const T_POINT3D& pos) {
  if (!m_pos.emplace(nKey, pos).second) return;
  m_grid[CellOf(pos)].push_back(nKey);
}

UINT CAnalysisNodeMap::Find(const T_POINT3D& pos) const {
  // The tolerance is far below a cell: the neighbours of the point's cell hold every candidate.
  const CellKey c = CellOf(pos);
  UINT nBest = 0;
  double dBest = 0.0;
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        auto it = m_grid.find({c.ix + dx, c.iy + dy, c.iz + dz});
        if (it == m_grid.end()) continue;
        for (UINT k : it->second) {
          const T_POINT3D& q = m_pos.at(k);
          if (std::hypot(q.x - pos.x, q.y - pos.y) > m_dTol || std::fabs(q.z - pos.z) > m_dTol) continue;
          const double d = Dist(q, pos);
          if (!nBest || d < dBest || (d == dBest && k < nBest)) {
            nBest = k;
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
  if (len <= 2.0 * m_dTol) return;
  // Walk the segment in steps of half a cell and visit the cells around each step.
  const int nSteps = static_cast<int>(std::ceil(len / (0.5 * m_dCell)));
  std::unordered_set<CellKey, CellHash> seen;
  std::unordered_set<UINT> found;
  for (int i = 0; i <= nSteps; ++i) {
    const double t = static_cast<double>(i) / nSteps;
    const CellKey c = CellOf({a.x + t * d.x, a.y + t * d.y, a.z + t * d.z});
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const CellKey n{c.ix + dx, c.iy + dy, c.iz + dz};
          if (!seen.insert(n).second) continue;
          auto it = m_grid.find(n);
          if (it == m_grid.end()) continue;
          for (UINT k : it->second) {
            const T_POINT3D& q = m_pos.at(k);
            const double s = ((q.x - a.x) * d.x + (q.y - a.y) * d.y + (q.z - a.z) * d.z) / (len * len);
            if (s * len <= m_dTol || (1.0 - s) * len <= m_dTol) continue;
            const T_POINT3D f{a.x + s * d.x, a.y + s * d.y, a.z + s * d.z};
            if (Dist(f, q) > m_dTol || !found.insert(k).second) continue;
            hits.emplace_back(s, k);
          }
        }
  }
  std::sort(hits.begin(), hits.end());
}

const T_POINT3D* CAnalysisNodeMap::GetPos(UINT nKey) const {
  auto it = m_pos.find(nKey);
  return it == m_pos.end() ? nullptr : &it->second;
}
