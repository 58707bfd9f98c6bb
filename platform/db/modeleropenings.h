// Wall openings while their wall changes: a wall lists each opening (T_AWOP_D) at the plan
// distance of its left edge from the wall's first node, so whatever moves a wall's ends or hands
// its openings to another wall rewrites those distances here, and the openings stay in place.
//
// Everything here works inside an open step.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/base/types.h"
#include "point3d.h"

class DB_CDataBase;

class CModelerOpenings {
 public:
  explicit CModelerOpenings(DB_CDataBase* pDB) : m_pDB(pDB) {}

  // Rewrites the openings of wall nFrom as openings of wall nTo. fnMap takes a distance along
  // nFrom as it was to the distance along nTo as it is now; an opening's new left edge is the
  // nearer of its two mapped edges, so a wall of the other direction works too. Openings that
  // change wall join nTo's list and their members name it. FALSE when a write is refused.
  BOOL Move(UINT nFrom, UINT nTo, const std::function<double(double)>& fnMap);

  // Notes the straight walls with openings that stand on any of the nodes, with the plan
  // positions of their ends as they are now. Called before the nodes move.
  void Track(const std::vector<UINT>& ponts);
  // Once the nodes have moved (and merged), puts the openings of the noted walls back in place:
  // when only a wall's first end moved in plan, each opening keeps its distance from the wall's
  // last end; otherwise (its last end moved, or both) the distances from its first node stay. A
  // wall that is gone is passed over. FALSE, with IDS_DB_MODELER_OPENING_LEAVES_WALL written,
  // when an opening that lay within its wall would reach past one of its ends by more than the
  // merge tolerance; FALSE when a write is refused.
  BOOL Restore();

 private:
  struct T_ENDS {
    T_POINT3D a, b;  // the first and last end in plan
  };
  DB_CDataBase* m_pDB;
  std::map<UINT, T_ENDS> m_walls;
};
