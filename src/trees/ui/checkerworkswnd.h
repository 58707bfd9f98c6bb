// The model-check tree on screen: the works pane's wx tree holding the items of
// CCheckerWorksCtrl, made in the checker pane, and the windows of the HTML pages the tree opens
// (the check report and the manual pages: a web view in a modeless dialog).
#pragma once

#include <string>

#include "platform/base/types.h"

namespace calyra {
class IWebView;
}

// Makes the tree in the pane of that id (the checker pane) whenever the pane gets its window,
// and lets the tree's HTML dialogs have windows.
void RegisterCheckerTreePaneContent(UINT nPaneID);

// The web view of the HTML dialog that showed this address last (null when none is open).
calyra::IWebView* FindChkHTMLResultWebView(const std::string& strURL);
