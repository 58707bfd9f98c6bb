// Docked table views: every one that exists is known, so all can be closed at once.
#pragma once

#include "dockbar.h"

class CDockViewBase : public MDockingControlBar {
 public:
  CDockViewBase();
  ~CDockViewBase() override;
  // Closes (hides) every docked table view.
  static void CloseDockViewAll();
};
