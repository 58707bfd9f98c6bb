// Deleting nodes and members with what goes with them.
//
// Runs inside an open step (CModelerCore::Run); CModeler opens it.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CModelerCore;

class CModelerDelete {
 public:
  explicit CModelerDelete(CModelerCore& core) : m_core(core) {}

  // Deletes the members, then the given nodes with every member standing on them, then the
  // nodes of the deleted members that no member uses any more. Members go with their attached
  // records and member-type records, a wall with its opening members; a deleted opening leaves
  // its wall's list; the elastic links of every deleted node go too. 0 when none of the keys
  // exists.
  int Delete(const std::vector<UINT>& ponts, const std::vector<UINT>& membs);

 private:
  CModelerCore& m_core;
};
