// The workflow's project information dialog under a real X server: it opens with the site map
// folded away, the first tab's tree drawn and "Show Selected" offered; ">>" shows the site map,
// and a click on an item's check picture checks it and its commands.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/workflow/tavrinpjtinfodlg.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/tavrinpjtwindow.h"
#include "ui/uitestapp.h"

namespace {

// Runs the whole scenario in one timer shot, 500 ms after the start: it builds the dialog object
// and its window, reads the folded state, presses the expand button, clicks in the tree, then
// destroys the window and closes the program. Results are copied into Seen because the dialog is
// local to the handler and the expectations run after the event loop. The flags expected to be
// false start as true, so a handler that never ran cannot pass.
struct Seen {
  bool collapsed = false, siteMapShownAtStart = true, showSelected = false, showAll = true, expandShown = false;
  int tab = -1, tabs = 0;
  std::vector<std::string> tree;
  int narrowWidth = 0, wideWidth = 0;
  bool siteMapShownAfterExpand = false;
  bool lineMarked = false;
  int lineImage = -1;
};

// Lists the descendants of the item depth first, parents before children, leaving out the item
// itself. Each level adds two spaces: "Line..." at depth 2 gets four.
void Walk(CClassTreeWnd* tree, const wxTreeItemId& item, int depth, std::vector<std::string>& out) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextSibling(c)) {
    out.push_back(std::string(depth * 2, ' ') + FromWx(tree->GetItemText(c)));
    Walk(tree, c, depth + 1, out);
  }
}

TEST(TavrinModesUi, ProjectInformationOpensFoldedOnTheFirstTabAndAnIconClickChecks) {
  CUiTestProgram program("calyra-ui-tavrinmodes");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  Seen seen;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CTavrinPjtInfoDlg dlg;
    dlg.SetMode(2);
    dlg.SetModelOpen(TRUE);
    // The window works on the local dlg through this pointer, so dlg has to outlive it.
    auto* wnd = new CTavrinPjtWindow(CMainFrameWnd::Get(), &dlg);
    wnd->Show();
    wxYield();
    seen.collapsed = dlg.IsCollapsed();
    seen.siteMapShownAtStart = wnd->IsSiteMapShown();
    seen.showSelected = wnd->GetButton(CTavrinPjtDlgBase::IDC_SHOW_SELECTED)->IsShown();
    seen.showAll = wnd->GetButton(CTavrinPjtDlgBase::IDC_SHOW_ALL)->IsShown();
    seen.expandShown = wnd->GetButton(CTavrinPjtDlgBase::IDC_EXPAND)->IsShown();
    seen.tab = wnd->GetTabs()->GetSelection();
    seen.tabs = static_cast<int>(wnd->GetTabs()->GetPageCount());
    Walk(wnd->GetTree(), wnd->GetTree()->GetRootItem(), 0, seen.tree);
    // Taken before the expand button is pressed, as the later width is compared with it.
    seen.narrowWidth = wnd->GetSize().GetWidth();

    wxCommandEvent press(wxEVT_BUTTON, wnd->GetButton(CTavrinPjtDlgBase::IDC_EXPAND)->GetId());
    press.SetEventObject(wnd->GetButton(CTavrinPjtDlgBase::IDC_EXPAND));
    // The handler runs inside this call; the yield after it lets the new layout settle before the
    // width is read.
    wnd->GetButton(CTavrinPjtDlgBase::IDC_EXPAND)->ProcessWindowEvent(press);
    wxYield();
    seen.siteMapShownAfterExpand = wnd->IsSiteMapShown();
    seen.wideWidth = wnd->GetSize().GetWidth();

    // A click on the check picture of "Line...".
    CClassTreeWnd* tree = wnd->GetTree();
    wxTreeItemId line;
    wxTreeItemIdValue c1, c2;
    const wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), c1);
    // The walk goes down by first children, "Structure", "Grid System", "Line...", so it depends
    // on the order checked in the expected tree.
    const wxTreeItemId grid = tree->GetFirstChild(top, c1);
    line = tree->GetFirstChild(grid, c2);
    wxRect text;
    // Asks for the rectangle of the label alone, without the picture. The call fails for an item
    // that is not visible, and the mark and image then keep their failing defaults.
    if (line.IsOk() && tree->GetBoundingRect(line, text, true)) {
      wxMouseEvent click(wxEVT_LEFT_DOWN);
      // Aims 8 pixels left of the label, where the picture is, at half the row's height: a label
      // at (60, 40) and 18 high gives (52, 49).
      click.SetPosition(wxPoint(text.x - 8, text.y + text.height / 2));
      click.SetEventObject(tree);
      tree->ProcessWindowEvent(click);
      // The check is read from the dialog's own menu tree and the picture from the control, so the
      // test shows that the click reached both.
      const T_TREE_ITEM* item = dlg.GetSiteMap().GetMenuTree().FindItem(33171);
      seen.lineMarked = item && item->pVal->nChecked;
      seen.lineImage = tree->GetItemImage(line);
    }
    // Destroyed, with events run once more, while dlg is still in scope, because the window was
    // given its address.
    wnd->Destroy();
    wxYield();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_TRUE(seen.collapsed);
  EXPECT_FALSE(seen.siteMapShownAtStart);
  EXPECT_TRUE(seen.showSelected);
  EXPECT_FALSE(seen.showAll);
  EXPECT_TRUE(seen.expandShown);
  EXPECT_EQ(seen.tab, 0);
  EXPECT_EQ(seen.tabs, 6);
  EXPECT_EQ(seen.tree, (std::vector<std::string>{"Structure", "  Grid System", "    Line...", "  Coordinate System",
                                                 "    UCS/GCS..."}));
  EXPECT_TRUE(seen.siteMapShownAfterExpand);
  EXPECT_GT(seen.wideWidth, seen.narrowWidth);
  EXPECT_TRUE(seen.lineMarked);
  EXPECT_EQ(seen.lineImage, 1);
}

}  // namespace
