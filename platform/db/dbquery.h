// Queries of the objects that records of another table name: the members of some materials,
// sections or thicknesses, the nodes and members of some stories or of the stories on some
// plans, the result members with end releases. The condition carries the keys as "%ld" texts.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "querycondition.h"

class DB_CDataBase;

class CDBQuery {
 public:
  // Condition kinds.
  static constexpr int KIND_MATERIAL = 2;
  static constexpr int KIND_SECTION = 3;
  static constexpr int KIND_THICKNESS = 4;
  static constexpr int KIND_STORY = 21;
  static constexpr int KIND_PLAN = 22;
  static constexpr int KIND_RELEASE = 44;

  // On a modelling database: kinds 2, 3, 4 give members, 21 and 22 nodes and members, in key
  // order. Both lists are emptied first; FALSE without a database or for another kind.
  static BOOL GetKeyListByAttrPre(DB_CDataBase* pDB, const CQueryCondition& cond, std::vector<UINT>& ponts,
                                  std::vector<UINT>& membs);
  // On the result database: kinds 2, 3, 4 give the result members whose first element has
  // the material, section or thickness; 21 the result nodes and members of the stories; 44 the
  // result members with an end release. The same rules otherwise.
  static BOOL GetKeyListByAttr(DB_CDataBase* pDB, const CQueryCondition& cond, std::vector<UINT>& nodes,
                               std::vector<UINT>& pmembs);
};
