// The two-point creator: input modes 2 (line members, walls, openings and crane girders drawn
// point after point, each end starting the next member), 3 (members between two members by
// number, then a count), 14 (rectangles by two corners), 15 (round columns) and 35 (purlins
// and girths by spacing).
#pragma once

#include <string>

#include "src/create/clcreatemembbase.h"

struct T_MODELER2_PARAM_MEMB;

class CCLCreateMembBy2Pick : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembBy2Pick(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}

  // Runs CreateFromPoints; the other arguments are not used.
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
  // Creates what the points of the current mode allow: non-zero when the step succeeded or
  // needs more input, 0 when nothing was created.
  virtual int CreateFromPoints();

  // The top height the wall-height dialog gave at the first point of the open segment.
  double GetStartHeight() const { return m_dStartHeight; }

 protected:
  // The member type of the running command.
  UINT MembType() const;
  // The points picked so far (working coordinates) and the record for the command; FALSE when
  // the record cannot be filled (the creation stops).
  BOOL FillParam(T_MODELER2_PARAM_MEMB& param);
  // The chain goes on from the current point (the end of the last member, or the segment's start
  // after a failure): the points are cut to it.
  void ContinueChain(int bCreated);

  int StartInput();
  int PrepareNextPoint(int bFlag);
  void FinishInput();
  int CreateTwoPointMember();
  int CreateCraneGirder();
  int CreateRectangle();
  int CreateBetweenMembers();
  int CreatePurlinGirth(int bBySpacing);
  int EndNumberInput();

  // Columns by their outline (createcolumnbyoutline.cpp): modes 14 and 15 of the column
  // commands. The column, its section when a new one was needed and its offset are one step;
  // FALSE whenever no column was made.
  int CreateColumnByTwoPoints();
  // The concrete column section of the rectangle (mode 14) or circle (mode 15) that P1 and P2
  // draw: the last matching one, else a new one; 0 on failure.
  UINT FindOrAddColumnSection(int nMode, const T_POINT3D& p1, const T_POINT3D& p2, double dAngle);

  // Openings in an inclined slab (slabopening.cpp): command 130 in mode 2.
  int CreateSlabOpening();
  // The first inclined slab of the story holding both plan points; 0 when none.
  UINT FindTargetSlab(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK);
  // The slab's lowest level edge and its highest node; FALSE when it has no such edge.
  BOOL GetSlabBaseEdge(UINT nSlabK, T_POINT3D& base1, T_POINT3D& base2, T_POINT3D& top);

  double m_dStartHeight = 0.0;
};
