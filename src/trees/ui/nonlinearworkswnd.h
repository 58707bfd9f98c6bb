// The nonlinear tree on screen: the works pane's wx tree holding the items of
// CNonlinearWorksCtrl, made in the nonlinear pane one pixel inside its edges.
#pragma once

#include "platform/base/types.h"

// Makes the tree in the pane of that id (the nonlinear pane) whenever the pane gets its window.
void RegisterNonlinearTreePaneContent(UINT nPaneID);
