// The developer dialog's consistency checks of the modelling database. They print warnings to
// the command message window and change nothing; without a database, or without the tables they
// read, they do nothing and print nothing.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

class CDebugModelChecks {
 public:
  enum : int { SLAB_INNER = 0, SLAB_OVERLAP = 1 };

  // Slabs of one story that lie inside each other (SLAB_INNER: a slab wholly within another's
  // outline) or overlap (SLAB_OVERLAP: a corner of either strictly inside the other). One line
  // "[경고] 겹치는 슬래브가 있습니다: m, k" per slab m and other slab k, numbers as the user sees
  // them; the slabs of a story are taken from the last to the first.
  static void CheckSlabs(const DB_CDataBase* pDB, int nMode);

  // Plan ids of nodes, under a wait cursor, between a start and an end banner. Per plan, per
  // story of the plan (key order): two nodes of the story with the same non-zero plan id (node
  // numbers: this one, the earlier one). When the plan has several stories, every node with a
  // plan id of its last story against each other story, from the second-to-last to the first:
  // no node of that story at the same plan position (x, y), or one with another plan id. A node
  // that cannot be read ends the check without the end banner.
  static void CheckPlanIds(const DB_CDataBase* pDB);

  // Slab segments that two members hold: the members in table order with their segments
  // (CClassSegm), through CheckSegmentLists.
  static void CheckSegments(const DB_CDataBase* pDB);
  // The segment check over lists given in member order: (member number, its segment keys).
  // Between a start and an end banner, each member's segments from the last to the first; a
  // segment an earlier member holds gives "[경고] 두 Member(No. m, earlier)가 동일
  // Segment(s)를 가지고 있습니다." and stays with the earlier member.
  static void CheckSegmentLists(const std::vector<std::pair<UINT, std::vector<UINT>>>& membs);
};
