/*
 * Adding a candidate appends to two lists and marks the distance list unsorted; the next search
 * sorts it once for the whole batch. Keys survive that sort because they index the point list,
 * which keeps its order, offset by one. Reset empties both lists, so keys start again at 1.
 */
#include "pointdistindex.h"

#include <algorithm>
#include <cmath>

void CPointDistIndex::Reset() {
  m_points.clear();
  m_byDist.clear();
  m_bSorted = true;
}

int CPointDistIndex::AddPoint(const T_PIXEL& pixel, const C3DPoint& pt) {
  m_points.push_back(T_POINT_INFO_2D3D{pixel.x, pixel.y, pt});
  const UINT key = static_cast<UINT>(m_points.size());
  m_byDist.emplace_back(std::hypot(static_cast<double>(pixel.x), static_cast<double>(pixel.y)), key);
  m_bSorted = false;
  return 1;
}

void CPointDistIndex::SortIfNeeded() const {
  if (m_bSorted) return;
  std::sort(m_byDist.begin(), m_byDist.end());
  m_bSorted = true;
}

int CPointDistIndex::FindNearest(const T_PIXEL& p, double dTol, std::vector<UINT>& keys) const {
  keys.clear();
  SortIfNeeded();
  const double d = std::hypot(static_cast<double>(p.x), static_cast<double>(p.y));
  // Key 0 sorts before every real key, so none at the lower bound is missed. A click at (30,40)
  // with tolerance 5 scans distances 45 to 55.
  auto it = std::lower_bound(m_byDist.begin(), m_byDist.end(), std::make_pair(d - dTol, UINT{0}));
  double best = 0.0;
  for (; it != m_byDist.end() && it->first <= d + dTol; ++it) {
    const T_POINT_INFO_2D3D& info = m_points[it->second - 1];
    const double l = std::hypot(static_cast<double>(info.x - p.x), static_cast<double>(info.y - p.y));
    if (l > dTol) continue;
    // A nearer candidate discards the ties gathered so far.
    if (keys.empty() || l < best) {
      keys.assign(1, it->second);
      best = l;
    } else if (std::fabs(l - best) <= 1e-10) {
      keys.push_back(it->second);
    }
  }
  return static_cast<int>(keys.size());
}

BOOL CPointDistIndex::GetPoint(UINT nKey, C3DPoint& pt) const {
  if (nKey == 0 || nKey > m_points.size()) return FALSE;
  pt = m_points[nKey - 1].pt;
  return TRUE;
}

BOOL CPointDistIndex::GetInfo(UINT nKey, T_POINT_INFO_2D3D& info) const {
  if (nKey == 0 || nKey > m_points.size()) return FALSE;
  info = m_points[nKey - 1];
  return TRUE;
}
