// The docking bar of the member-attribute panel.
#pragma once

#include "platform/base/dockbar.h"

class CMembAttrWndBar : public MDockingControlBar {
 public:
  // Rebuilds the attribute grid from the current selection.
  virtual void UpdatePropList() { ++m_nPropListUpdates; }
  int m_nPropListUpdates = 0;
};
