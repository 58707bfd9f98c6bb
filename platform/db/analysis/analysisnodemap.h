// The analysis nodes of one generation, found by position through a hash grid of cells in plan
// and height: a look-up, or a search along a member, visits only the cells it covers, so its
// cost does not grow with the model.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // The same, for nodes expected inside the box lo-hi: its cells are kept in one array, found
  // without hashing (nodes outside it are still found).
  void Reset(double dCellSize, double dTol, const T_POINT3D& lo, const T_POINT3D& hi);

  void Add(UINT nKey, const T_POINT3D& pos);
  // The node within the tolerance of pos (the nearest); 0 when none.
  UINT Find(const T_POINT3D& pos) const;
  // The nodes within the tolerance of the segment a-b and farther than it from both ends, with
  // their parameters along it (0 at a, 1 at b), sorted by parameter.
  void FindOnSegment(const T_POINT3D& a, const T_POINT3D& b, std::vector<std::pair<double, UINT>>& hits) const;
  // The position of a node; null when it is not in the map. Valid until the next Add.
  const T_POINT3D* GetPos(UINT nKey) const;
  size_t GetCount() const { return m_nCount; }
  double GetTol() const { return m_dTol; }

 private:
  struct CellKey {
    std::int64_t ix, iy, iz;
    bool operator==(const CellKey&) const = default;
  };
  struct CellHash {
    size_t operator()(const CellKey& k) const {
      std::uint64_t h = static_cast<std::uint64_t>(k.ix) * 0x9E3779B97F4A7C15ULL;
      h ^= static_cast<std::uint64_t>(k.iy) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
      h ^= static_cast<std::uint64_t>(k.iz) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  // A node as its cell keeps it: the position beside the key.
  struct Entry {
    T_POINT3D pos;
    UINT nKey;
  };
  using Cell = std::vector<Entry>;

  std::int64_t CellIndex(double v) const;
  const Cell* FindCell(std::int64_t ix, std::int64_t iy, std::int64_t iz) const;
  Cell& CellAt(std::int64_t ix, std::int64_t iy, std::int64_t iz);
  // The place of the cell in the box's array; -1 outside it.
  std::int64_t BoxIndex(std::int64_t ix, std::int64_t iy, std::int64_t iz) const {
    const std::int64_t x = ix - m_box0[0], y = iy - m_box0[1], z = iz - m_box0[2];
    if (x < 0 || y < 0 || z < 0 || x >= m_boxN[0] || y >= m_boxN[1] || z >= m_boxN[2]) return -1;
    return (z * m_boxN[1] + y) * m_boxN[0] + x;
  }

  double m_dCell = 1000.0;
  double m_dTol = 1.0;
  // How far a search reaches past the tolerance, so rounding never drops a cell.
  double m_dReach = 1.0;
  // The cells of the box, x fastest, from its first cell m_box0 on, m_boxN cells each way;
  // the cells outside it in the hash map.
  std::vector<Cell> m_box;
  std::int64_t m_box0[3] = {0, 0, 0};
  std::int64_t m_boxN[3] = {0, 0, 0};
  std::unordered_map<CellKey, Cell, CellHash> m_grid;
  // Positions by key: keys near the count in a vector, the rest in a map.
  struct Slot {
    T_POINT3D pos;
    bool bUsed = false;
  };
  std::vector<Slot> m_dense;
  std::unordered_map<UINT, T_POINT3D> m_sparse;
  size_t m_nCount = 0;
};
