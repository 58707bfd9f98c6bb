// Area members of the geometry service: slabs, deck slabs, stairs, mats and slab openings
// drawn by rectangle, outline or corners, and slabs made in the closed bays of beams and walls.
//
// Each operation runs through CModelerCore::Run (inside the caller's step as a savepoint, or
// in a step of its own named by IDS_WG_CMD_MC_Create_Member) and leaves no change when it
// fails. The rules are in docs/geometry.md, "Creating area and point members".
#pragma once

#include <vector>

#include "lineg.h"
#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;

class CModelerArea {
 public:
  explicit CModelerArea(CModelerCore& core) : m_core(core) {}

  // Corners P1, (P2.x, P1.y), P2, (P1.x, P2.y), turned counter-clockwise in plan.
  int CreateByRect(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                   std::vector<UINT>& keysOut);
  // A closed outline of lines and arcs; stairs that climb keep their heights, mats grow by
  // the end distance.
  int CreateByLines(const std::vector<T_LINE_G>& lines, const T_MODELER2_PARAM_MEMB& param, double dEndDist,
                    std::vector<UINT>& keysOut);
  // Corners at their own 3-D positions.
  int CreateByPolygon(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param,
                      std::vector<UINT>& keysOut);
  // A mat (310) on the outline, closed by the service when its last line does not return to
  // the first start, grown by the end distance.
  int CreateMatByPolygon(const std::vector<T_LINE_G>& outline, const T_MODELER2_PARAM_MEMB& param, double dEndDist,
                         std::vector<UINT>& keysOut);
  // A slab in every closed bay of the members (none given: the beams and walls of the
  // param's story) that holds no slab with the same outline yet. 0 when none was made.
  int CreateSlabsAuto(const std::vector<UINT>& membs, const T_MODELER2_PARAM_MEMB& param,
                      std::vector<UINT>& keysOut);

  // Geometry shared with the tests.
  // The points strictly inside an arc that cut it into chords of at most 10 degrees of sweep,
  // from its start towards its end (heights interpolated); none for a straight line.
  static void ArcChordPoints(const T_LINE_G& line, std::vector<T_POINT3D>& pts);
  // The corners of an outline: each line's start, with the chord points of its arcs. FALSE
  // when a line does not start where the one before it ended (within dTol), or, with
  // bMustClose, when the last line does not end at the first start.
  static BOOL OutlineCorners(const std::vector<T_LINE_G>& lines, bool bMustClose, double dTol,
                             std::vector<T_POINT3D>& corners);
  // Moves every edge of the plan polygon outwards by d and takes the meeting points of
  // neighbouring edges as the new corners (heights kept). FALSE for a polygon without area.
  static BOOL GrowOutline(std::vector<T_POINT3D>& corners, double d);

 private:
  // Places the corners (on the param's story plane when bOnPlane in view kind 1, else at
  // their heights) and adds the area member; 0 on failure.
  UINT AddArea(const std::vector<T_POINT3D>& corners, const T_MODELER2_PARAM_MEMB& param, bool bOnPlane,
               int nSteps);
  int CreateFromCorners(std::vector<T_POINT3D> corners, const T_MODELER2_PARAM_MEMB& param, double dEndDist,
                        std::vector<UINT>& keysOut);
  // Whether every corner lies in plan inside (or on) one slab of the story.
  bool IsInsideSlab(const std::vector<T_POINT3D>& corners, UINT nStorK) const;
  // Whether a slab of the story using one of the nodes already has this outline.
  bool HasSlabWithOutline(const std::vector<UINT>& nodes, const std::vector<T_POINT3D>& outline, UINT nStorK) const;

  CModelerCore& m_core;
};
