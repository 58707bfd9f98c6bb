// What every geometry operation shares: running inside the caller's step (as a savepoint) or
// a step of its own, placing nodes with merging, making members with their attached records,
// and splitting a line member at one of its inner nodes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "modeler2.h"
#include "point3d.h"
#include "platform/base/types.h"

class DB_CDataBase;
struct T_MEMB_D;

class CModelerCore {
 public:
  explicit CModelerCore(DB_CDataBase* pDB) : m_pDB(pDB) {}
  DB_CDataBase* GetDB() const { return m_pDB; }

  // Runs fnOp inside the open step as a savepoint, or in a step of its own named by the text
  // of strTextKey. A zero result takes back everything fnOp did; the result is fnOp's.
  int Run(const std::string& strTextKey, int nUndoCode, const std::function<int()>& fnOp);
  // The same with the step's text itself (a name made of several texts, or a fixed one).
  int RunText(const std::string& strText, int nUndoCode, const std::function<int()>& fnOp);

  // The story of a parameter: the given one when it exists, else the current story, else the
  // base story.
  UINT StoryOf(UINT nStorK) const;

  // The node at a global point: the story position of the point (on nStorK when given, else
  // the story whose range holds z), then the node of that position within the merge
  // tolerance, created when none exists (with the next number; plan flag 1 in view kind 1).
  // 0 on failure. bCreated tells whether the node is new.
  UINT PlaceNode(const T_POINT3D& pt, UINT nStorK, int nViewKind, bool* pbCreated = nullptr);
  // The global position of a node.
  T_POINT3D PosOf(UINT nPont) const;
  // The node of nPont's story nearest to it within tol in plan and height among those fnAllowed
  // lets through (of equal distances the lowest key); 0 when there is none.
  UINT NearestNode(UINT nPont, double tol, const std::function<bool(UINT)>& fnAllowed) const;

  // Adds a member record under a new key with the next number and its coordinate list, and
  // its member-type record when the member-type table is there; 0 on failure.
  UINT AddMember(T_MEMB_D rec);
  // The member-type record of a new member (kind by its family, flags 0), added in the open
  // step and set as rec.nMbtpK; TRUE and nothing added when rec has one already or the model
  // has no member-type table.
  BOOL AddMbtpRecord(T_MEMB_D& rec);
  // Splits a straight line member at one of the nodes inside it: the member keeps [start,
  // node], a new member takes [node, end] with copies of the attached records (a wall's
  // openings go to the piece that holds their left edge). FALSE when the node is not strictly
  // inside (merge tolerance) or, on a wall, lies inside one of its openings.
  BOOL SplitAt(UINT nMemb, UINT nPont, UINT& nNewMemb);
  // The parameter of a point along a line member's plan projection in [0, 1], and its plan
  // distance from the member's line; FALSE for members that are not straight lines.
  BOOL ParamOnMember(UINT nMemb, const T_POINT3D& pt, double& t, double& dist) const;

  // Writes one line through the message output (a refusal the user can act on).
  static void Refuse(const std::string& strTextKey);

 private:
  // After a wall was split at plan distance dSplitDist from its first node: the openings from
  // there on (a left edge within the merge tolerance of the split included) move to the new
  // piece, measured from its first node.
  BOOL SplitOpenings(UINT nWall, UINT nNewWall, double dSplitDist);

  DB_CDataBase* m_pDB;
};
