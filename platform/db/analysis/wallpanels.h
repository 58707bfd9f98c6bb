// The panels of a wall in the analysis model.
//
// A wall runs from its start to its end in plan, from its base level to its top level. It is
// cut at the given positions along it (the analysis nodes on its top or bottom line) and at the
// edges of its openings. Between two cuts it has one panel of element type 201 from base to
// top. Over an opening: below the sill a 201 panel (none when the sill is 0); above the head a
// piece of wall-beam, one element of type 211 per stretch between cuts, which belongs to the
// wall-beam member (210) of that opening; nothing fills the opening itself. Points at sill and
// head heights are new nodes.
//
// Every element lists its four points as bottom start, bottom end, top end, top start, so its
// first two points are its bottom edge.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classawop.h"
#include "platform/db/point3d.h"

// The wall's line and heights.
struct T_WALLPANEL_WALL {
  double x1 = 0.0, y1 = 0.0;  // start in plan
  double x2 = 0.0, y2 = 0.0;  // end in plan
  double dBase = 0.0;         // level of the bottom line
  double dTop = 0.0;          // level of the top line
};

// A point of the wall's mesh.
struct T_WALLPANEL_POINT {
  static constexpr int ROW_BOTTOM = 0;  // on the bottom line
  static constexpr int ROW_TOP = 1;     // on the top line
  static constexpr int ROW_SILL = 2;    // at an opening's sill
  static constexpr int ROW_HEAD = 3;    // at an opening's head
  int nRow = ROW_BOTTOM;
  double dDist = 0.0;  // along the wall from its start
  T_POINT3D pos;
  bool operator==(const T_WALLPANEL_POINT&) const = default;
};

// An element: four places in the point list (bottom start, bottom end, top end, top start).
using T_WALLPANEL_ELEM = std::array<size_t, 4>;

// The wall-beam over one opening.
struct T_WALLPANEL_BEAM {
  size_t nOpening = 0;  // its place in the opening list given
  std::vector<T_WALLPANEL_ELEM> elems;  // 211 elements, from the wall's start on
};

struct T_WALLPANELS {
  std::vector<T_WALLPANEL_POINT> points;
  std::vector<T_WALLPANEL_ELEM> panels;  // the wall's 201 elements, from its start on
  std::vector<T_WALLPANEL_BEAM> beams;   // in the order of the openings
  // The four corners: bottom start, bottom end, top start, top end.
  std::array<size_t, 4> corners{};
};

class CWallPanels {
 public:
  // Builds the panels. Cuts outside the wall or within the tolerance of another are dropped;
  // openings are clipped to the wall (an opening reaching the top has no wall-beam, one wholly
  // outside the wall is left out). FALSE, with nothing built, for a wall shorter than the
  // tolerance, a top not above the base or a tolerance that is not positive.
  static BOOL Build(const T_WALLPANEL_WALL& wall, const std::vector<T_AWOP_INFO>& openings,
                    const std::vector<double>& cuts, double dTol, T_WALLPANELS& out);
};
