// The group tree as the member-group commands see it. The tree registers itself when it is
// made; until then Get answers null and the commands go on without it.
#pragma once

#include "platform/base/types.h"

class IGroupBar {
 public:
  virtual ~IGroupBar() = default;
  virtual void ShowBar(BOOL bShow) = 0;
  // Opens the branch of a member-group type.
  virtual void ExpandMembTypeBranch(int nType) = 0;

  static IGroupBar* Get();
  static void Set(IGroupBar* pBar);
};
