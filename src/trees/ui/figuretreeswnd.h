// The figure and design trees on screen: the works pane's wx tree holding the items of
// CFigureBasicWorksCtrl, CFigureWorksCtrl and CDesignWorksCtrl in their panes, with the panel
// under each tree (the figure detail tab, the story selection) placed as the bar lays it out;
// the figure title editor as the program's modal dialog "CFigureRefTitleDlg".
#pragma once

#include "platform/base/types.h"

// Makes the trees whenever their panes get their windows, and registers the title editor.
void RegisterFigureTreePaneContents(UINT nBasicPaneID, UINT nResultPaneID, UINT nDesignPaneID);
