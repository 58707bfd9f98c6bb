// The member-group tree on screen: the works pane's wx tree holding the items of CGroupWorksCtrl,
// made in the group pane.
#pragma once

#include "platform/base/types.h"

// Makes the tree in the pane of that id (the group pane) whenever the pane gets its window, and
// registers it as the group bar.
void RegisterGroupTreePaneContent(UINT nPaneID);
