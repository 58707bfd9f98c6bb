// A plan index of the line members of each story: a hash grid over the plan extents of their
// coordinate lists (arcs widened by their sagitta), so that the geometry service finds the
// members that may cross or touch a new member by looking at a few cells of its story, never
// by scanning the member table.
//
// The member table owns one and feeds it every change of its records (add, modify, delete,
// undo, redo, read, swap); the index keeps no state of its own beyond what it was fed. A line
// member without two coordinates, or whose extents span too many cells, is kept in a list of
// its story that every query of that story returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"

struct T_MEMB_D;

class CMembSpatialIndex {
 public:
  void Clear();
  void Add(UINT nKey, const T_MEMB_D& r);
  void Remove(UINT nKey, const T_MEMB_D& r);
  // The line members of the story whose plan extents may reach the rectangle [x0, x1] x
  // [y0, y1]: a superset, sorted and without repeats.
  void Query(UINT nStorK, double x0, double y0, double x1, double y1, std::vector<UINT>& keys) const;

 private:
  struct CellKey {
    UINT nStorK;
    std::int64_t ix, iy;
    bool operator==(const CellKey&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const CellKey& c) const {
      std::uint64_t h = c.nStorK;
      h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(c.ix);
      h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(c.iy);
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  struct Extent {
    std::int64_t ix0, iy0, ix1, iy1;
  };
  // The cells a record covers; false when it goes to its story's list instead.
  static bool CellsOf(const T_MEMB_D& r, Extent& e);
  static std::int64_t Cell(double v);
  static double CellCount(std::int64_t ix0, std::int64_t iy0, std::int64_t ix1, std::int64_t iy1);

  static constexpr double kCell = 4000.0;
  static constexpr std::int64_t kMaxCells = 1024;
  std::unordered_map<CellKey, std::vector<UINT>, CellHash> m_grid;
  std::unordered_map<UINT, std::vector<UINT>> m_unplaced;  // per story
};
