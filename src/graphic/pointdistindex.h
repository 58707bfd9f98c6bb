// The snap candidates of a model picture: each candidate's window pixel and model point, under
// keys 1, 2, 3, ... in the order they were added. The nearest-point search is a ring search: the
// candidates are kept sorted by their pixel's distance from the window origin, and only those
// whose distance lies within the tolerance of the click's distance are measured exactly (by the
// triangle inequality every candidate near the click is among them).
#pragma once

#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "src/graphic/geometry.h"
#include "src/graphic/viewparam.h"

struct T_POINT_INFO_2D3D {
  int x = 0;
  int y = 0;
  C3DPoint pt;
};

class CPointDistIndex {
 public:
  void Reset();
  // Adds a candidate; its key is the count so far + 1. Returns 1.
  int AddPoint(const T_PIXEL& pixel, const C3DPoint& pt);
  int GetCount() const { return static_cast<int>(m_points.size()); }
  // The candidates nearest to p within nTol pixels (all at the same smallest distance); their
  // count.
  int FindNearest(const T_PIXEL& p, double dTol, std::vector<UINT>& keys) const;
  BOOL GetPoint(UINT nKey, C3DPoint& pt) const;
  BOOL GetInfo(UINT nKey, T_POINT_INFO_2D3D& info) const;

 private:
  void SortIfNeeded() const;

  std::vector<T_POINT_INFO_2D3D> m_points;
  // (distance of the pixel from the origin, key), sorted on the first search after a change.
  mutable std::vector<std::pair<double, UINT>> m_byDist;
  mutable bool m_bSorted = true;
};
