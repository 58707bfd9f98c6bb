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

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/arena.h"
#include "platform/base/smallvec.h"
#include "platform/base/types.h"

struct T_MEMB_D;

class CMembSpatialIndex {
 public:
  void Clear();
  // Room for about n members in each story's cells from now on (before adding many at once).
  void ReserveEach(size_t n) { m_nReserve = n; }
  void Add(UINT nKey, const T_MEMB_D& r);
  void Remove(UINT nKey, const T_MEMB_D& r);
  // The line members of the story whose plan extents may reach the rectangle [x0, x1] x
  // [y0, y1]: a superset, sorted and without repeats.
  void Query(UINT nStorK, double x0, double y0, double x1, double y1, std::vector<UINT>& keys) const;

  // The cells of a record in the grid of the index (a value falls in cell Cell(v) each way).
  struct Extent {
    std::int64_t ix0, iy0, ix1, iy1;
  };
  // The cells a record covers; false when it goes to its story's list instead.
  static bool CellsOf(const T_MEMB_D& r, Extent& e);
  static std::int64_t Cell(double v);

 private:
  // The cells of one story, by their packed plan indices, and the members kept apart.
  struct StoryGrid {
    CPoolHashMap<std::uint64_t, CSmallVec<UINT, 4>> cells;
    std::vector<UINT> unplaced;
  };
  static std::uint64_t Pack(std::int64_t ix, std::int64_t iy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) | static_cast<std::uint32_t>(iy);
  }
  static double CellCount(std::int64_t ix0, std::int64_t iy0, std::int64_t ix1, std::int64_t iy1);

  static constexpr double kCell = 4000.0;
  static constexpr std::int64_t kMaxCells = 1024;
  std::unordered_map<UINT, StoryGrid> m_stories;
  size_t m_nReserve = 0;
};
