// The analysis nodes of one generation, found by position through a hash grid of cells in plan
// and height: a look-up, or a search along a member, visits only the cells it covers, so its
// cost does not grow with the model.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CAnalysisNodeMap {
 public:
  // Empties the map. Cells are dCellSize wide (at least ten tolerances); points closer than
  // dTol in plan and height are one node.
  void Reset(double dCellSize, double dTol);

  void Add(UINT nKey, const T_POINT3D& pos);
  // The node within the tolerance of pos (the nearest); 0 when none.
  UINT Find(const T_POINT3D& pos) const;
  // The nodes within the tolerance of the segment a-b and farther than it from both ends, with
  // their parameters along it (0 at a, 1 at b), sorted by parameter.
  void FindOnSegment(const T_POINT3D& a, const T_POINT3D& b, std::vector<std::pair<double, UINT>>& hits) const;
  // The position of a node; null when it is not in the map.
  const T_POINT3D* GetPos(UINT nKey) const;
  size_t GetCount() const { return m_pos.size(); }
  double GetTol() const { return m_dTol; }

 private:
  struct CellKey {
    std::int64_t ix, iy, iz;
    bool operator==(const CellKey&) const = default;
  };
  struct CellHash {
    size_t operator()(const CellKey& k) const {
      return std::hash<std::int64_t>()((k.ix * 73856093) ^ (k.iy * 19349663) ^ (k.iz * 83492791));
    }
  };
  CellKey CellOf(const T_POINT3D& p) const;

  double m_dCell = 1000.0;
  double m_dTol = 1.0;
  std::unordered_map<CellKey, std::vector<UINT>, CellHash> m_grid;
  std::unordered_map<UINT, T_POINT3D> m_pos;
};
