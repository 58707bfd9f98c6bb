// The arc creator: input modes 8 (an arc by its start, a point on it and its end) and 9 (by its
// start, centre and end). The command line's polyline collector turns the three points into one
// arc; consecutive arcs chain, each starting at the end of the one before, and after an arc by
// its centre the next ones are asked by three points.
#pragma once

#include "src/create/clcreatemembby2pick.h"

class CCLCreateMembByArc : public CCLCreateMembBy2Pick {
 public:
  explicit CCLCreateMembByArc(T_CLCREATE_STATE* pState) : CCLCreateMembBy2Pick(pState) {}

  // No point: the arc input starts. One point: the start is pushed. Two: the second point.
  // Three: the arc is made. More: 0.
  int CreateFromPoints() override;

 private:
  int StartArcInput();
  int PrepareNextArcPoint(int bFlag);
  int PrepareThirdPoint();
  int CreateArc();
  // The arc of the three points; its creation's result.
  int MakeArc();
  // The collector's edge mode of the current input mode: three points (2) or centre (4).
  int EdgeMode() const;
};
