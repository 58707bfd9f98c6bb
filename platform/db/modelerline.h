// Line members of the geometry service: straight members and arcs between two points, line
// foundations and crane girders, and the division at crossings that line members and walls
// share.
//
// Each creating operation runs through CModelerCore::Run (inside the caller's step, or in a
// step of its own) and leaves no change when it fails. Keys out are the pieces of the new
// member in order along it. The rules are in docs/geometry.md, "Creating nodes and line
// members".
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "lineg.h"
#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;
struct T_MEMB_D;

class CModelerLine {
 public:
  // How a new member divides (see Divide).
  enum EDivide : int {
    DIVIDE_ENDS = 0,   // only members of its family that hold one of its ends inside
    DIVIDE_ALL = 1,    // also itself at the nodes on it, and crossing members of its family
    DIVIDE_NODES = 2,  // also itself at the nodes on it, but nothing at crossings
  };

  explicit CModelerLine(CModelerCore& core) : m_core(core) {}

  // A line member of the param's type from p1 to p2 (an arc when pCurve is curved), divided
  // as bDivide says (1 all, 0 ends only).
  int CreateBy2Pos(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param, int bDivide,
                   const T_CURV_D* pCurve, std::vector<UINT>& keysOut);
  // A curved member from p1 through p2 to p3 in plan.
  int CreateArcBy3Points(const T_POINT3D& p1, const T_POINT3D& p2, const T_POINT3D& p3,
                         const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>& keysOut);
  // A curved member counter-clockwise about the centre from start towards end (the end moved
  // onto the circle).
  int CreateArcByCenter(const T_POINT3D& centre, const T_POINT3D& start, const T_POINT3D& end,
                        const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>& keysOut);
  // A line foundation (215) on the story's plane with the section and the section's material.
  int CreateLineFound(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK, UINT nSectK, int bDivide,
                      std::vector<UINT>& keysOut);
  // A crane girder (231), split at the nodes of its story on its line.
  int CreateCraneGirder(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                        std::vector<UINT>& keysOut);

  // --- building blocks, inside an open step

  // The member record the param asks for (type, section, material, rotation, level
  // difference, J-end height), without nodes or story.
  static T_MEMB_D RecordFromParam(const T_MODELER2_PARAM_MEMB& param);
  // The division family of a member type: beams, walls, line foundations, each other line
  // type on its own; 0 for braces and non-line types, which never divide.
  static int FamilyOf(int nMembType);
  // The story of a new member in view kind 2: that of its highest node.
  UINT StoryOfHighest(UINT n1, UINT n2) const;

  // Divides the new member nMemb as nMode says. Whatever the mode, a member of its family
  // that holds one of its ends strictly inside (merge tolerance, same height) is split at that
  // end. DIVIDE_ALL and DIVIDE_NODES split a straight new member at every node of its story
  // lying strictly inside it; DIVIDE_ALL also splits it and every straight member of its
  // family and story that it crosses in both interiors at the same height (level tolerance)
  // at a new common node. Curved members are never split; a wall is not split inside one of
  // its openings. pieces: the new member's pieces in order along it, the member first.
  BOOL Divide(UINT nMemb, int nMode, int nViewKind, std::vector<UINT>& pieces);

 private:
  struct T_ENDS {
    UINT n1 = 0, n2 = 0, nStorK = 0;
  };
  // Runs a creation in the step named for member creation; keys out empty on failure.
  int RunCreate(std::vector<UINT>& keysOut, const std::function<int()>& fn);
  // The end nodes of a new line member by view kind and family: kind 1 puts horizontal
  // members on the param's story plane, vertical ones (same plan position) and the first end
  // of a brace at their given z, the second end of a brace on the story plane; kind 2 takes
  // the global points. FALSE when a node cannot be placed.
  BOOL PlaceEnds(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param, T_ENDS& ends);
  // Adds the member on the ends and divides it.
  int AddAndDivide(T_MEMB_D rec, const T_ENDS& ends, int nMode, int nViewKind, std::vector<UINT>& keysOut);
  int CreateArc(const T_LINE_G& arc, const T_MODELER2_PARAM_MEMB& param, int bDivide, std::vector<UINT>& keysOut);

  // TRUE when the node lies strictly inside the straight member (plan distance and height
  // within the merge tolerance, farther than it from both ends); t is its place along it.
  bool IsInside(UINT nMemb, UINT nPont, double& t) const;
  // TRUE when the plan point at distance t (0..1) along the wall falls inside one of its
  // openings.
  bool IsInOpening(UINT nWall, double t) const;
  // Splits every member of the family (on the stories given) that holds the node inside.
  BOOL SplitMembersAtEnd(UINT nPont, UINT nExclude, int nFamily, const std::vector<UINT>& stories);
  // The nodes of the stories lying strictly inside the straight member, in order along it.
  void NodesInside(UINT nMemb, const std::vector<UINT>& stories, std::vector<std::pair<double, UINT>>& found) const;

  CModelerCore& m_core;
};
