// Merging nodes, joining collinear members and extending members to a boundary member.
//
// These run inside an open step (CModelerCore::Run); CModeler2 opens it. Each returns 0 when
// it changed nothing.
#pragma once

#include <vector>

#include "platform/base/types.h"

class CModelerCore;

class CModelerMerge {
 public:
  explicit CModelerMerge(CModelerCore& core) : m_core(core) {}

  // The given nodes from the highest key down: each that is still there and has taken no other
  // node in merges into the nearest node of its story within tol (negative: the merge
  // tolerance), given or not; a node that took another in stays where it is, so no node moves
  // farther than tol. Members follow and those that collapse are deleted; a wall's openings
  // stay in place (the call fails when one would leave its wall).
  int MergePoints(const std::vector<UINT>& ponts, double dTol);
  // Joins two given straight members of one type, section, material, story and rotation that
  // are collinear within tol and share an end node no other member uses, until no pair is left;
  // the lower key survives and the shared node is deleted.
  int MergeMembers(const std::vector<UINT>& membs, double dTol);
  // Each straight line member whose line meets the boundary's line in plan beyond one of its
  // ends moves that end to the meeting point; the boundary is split there when it is of the
  // member's family.
  int Extend(const std::vector<UINT>& membs, UINT nBoundary);

  // The family in which members divide each other: 1 beams, 2 walls, 3 line foundations,
  // 0 none (braces and everything else).
  static int DivisionFamily(int nMembType);

 private:
  // Joins a and b at node s when they qualify; TRUE when they were joined.
  bool TryJoin(UINT a, UINT b, UINT s, double tol, bool& bFailed);
  // Moves end nEnd (0 or 1) of member m to the plan point (x, y); the end's node key after the
  // move, 0 on failure.
  UINT MoveEnd(UINT m, int nEnd, double x, double y);

  CModelerCore& m_core;
};
