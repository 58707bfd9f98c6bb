// What the foundations of the model become in the analysis model.
//
// - An isolated footing (103) or a pile cap (104): an analysis member of its one node and no
//   element.
// - A pile (105): one frame element from its node straight down its length to a new node; its
//   length is the real of its section (T_MEMB_D::dSectR). A pile of no length is a member of its
//   one node, like a footing.
// - Line foundations are frame members like beams; mats are plates. Supports come only from
//   the model's support records, never from a foundation.
#pragma once

#include "platform/base/types.h"
#include "platform/db/point3d.h"

struct T_MEMB_D;

struct T_FOUNDATION_PLAN {
  int nKind = 0;  // CFoundationRules::KIND_*
  // KIND_PILE: the position of the pile's lower end (a new node).
  T_POINT3D tip;
};

class CFoundationRules {
 public:
  static constexpr int KIND_NONE = 0;   // not a point foundation: the frame or plate rules apply
  static constexpr int KIND_POINT = 1;  // an analysis member of one node, no element
  static constexpr int KIND_PILE = 2;   // an analysis member of two nodes, one frame element

  // What the member becomes, its head standing at the position of its node.
  static T_FOUNDATION_PLAN PlanOf(const T_MEMB_D& memb, const T_POINT3D& head);
};
