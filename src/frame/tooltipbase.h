// The user's tooltip option for menus: tooltip windows draw their texts only while it is on.
// It is the view settings' "Tooltip_menu" in the profile (on unless it is 0), read once per run.
#pragma once

#include "platform/base/types.h"

class CToolTipBase {
 public:
  static BOOL IsOnToolTip4Menu();
  // The tooltip options were stored anew: the next call reads the profile again.
  static void OnOptionsChanged();
  // Forgets the value read, so that the next call reads the profile again (tests).
  static void ResetForTest();
};
