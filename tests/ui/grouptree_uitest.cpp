// The member-group tree in the group pane under a real X server: grouping five selected beams
// with GR shows the user group under the beams branch, and a fixed grouping is drawn in blue;
// a column group dragged onto another merges into it, and a double-click selects a group's
// members in the model view.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/command/commandhelper.h"
#include "src/frame/mainframe.h"
#include "src/trees/groupdesignlook.h"
#include "src/trees/groupwndbar.h"
#include "src/trees/groupworksctrl.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/uitestapp.h"

namespace {

// Filled in by the timer handler and checked after the program has exited. A default wxColour is
// not a valid colour, so fixedColour cannot match the expected blue by accident.
struct Seen {
  bool shown = false;
  std::vector<std::string> beams;  // the items under the beams branch
  wxColour fixedColour;
};

// Null means "not ready yet" to the timer handlers, which return and ask again on the next tick.
CGroupWorksCtrl* FindGroupTree() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !CDBDoc::m_pDBDoc) return nullptr;
  return dynamic_cast<CGroupWorksCtrl*>(frame->GetGroupBar()->GetHostedCtrl());
}

// Five beams of one section, selected.
void SelectFiveBeams(DB_CDataBase* db) {
  std::vector<UINT> beams;
  {
    // The guard lives only in this block, so it is gone before the selection is made below.
    CDBCommandGuard step(db, "beams");
    T_SECT_D s;
    s.strName = "B400x600";
    db->GetTable<CClassSect>()->PrivateAdd(1, s);
    std::vector<UINT> stories;
    db->GetClassStor()->GetKeyList(stories);
    // The last story key is used, or 0 when the model has no stories.
    const UINT nStorK = stories.empty() ? 0 : stories.back();
    for (UINT i = 0; i < 5; ++i) {
      // Each beam gets its own pair of nodes: i = 0 gives 100 and 101, i = 4 gives 108 and 109.
      // The beams are 6000 long, lie 3000 apart and have the keys 10 to 14.
      const UINT n1 = 100 + 2 * i, n2 = n1 + 1;
      db->GetClassPont()->PrivateAdd(n1, {0.0, 3000.0 * i, 0.0, 1, 0, nStorK, n1});
      db->GetClassPont()->PrivateAdd(n2, {6000.0, 3000.0 * i, 0.0, 1, 0, nStorK, n2});
      T_MEMB_D beam;
      beam.nMembType = 201;
      beam.nodes = {n1, n2};
      beam.nSectK = 1;
      beam.nStorK = nStorK;
      db->GetClassMemb()->PrivateAdd(10 + i, beam);
      beams.push_back(10 + i);
    }
  }
  const std::vector<UINT> none;
  db->GetViewCtrl()->Select(nullptr, &none, &beams, nullptr, nullptr, 0, 0, TRUE);
}

TEST(GroupTreeWnd, GroupingFiveBeamsShowsTheUserGroupUnderBeams) {
  CUiTestProgram program("calyra-ui-test-grouptree");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  // Limits the wait for the blue text. While the colour differs, 199 ticks return early and the
  // 200th goes on to close the program; at 300 ms a tick that is about a minute, after which the
  // colour check fails instead of the test hanging.
  int nColourTries = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGroupWorksCtrl* tree = FindGroupTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    if (!wnd || !tree->GetRootItem()) return;
    DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    if (nStep == 0) {
      // GR groups what is selected, so the beams must be selected before the command lines are fed
      // in.
      SelectFiveBeams(db);
      CCommandHelper* h = CCommandHelper::GetInstance();
      for (const char* line : {"GR", "B", ""}) h->OnCommandLineInput(line, TRUE);
      ++nStep;
      return;  // the pane shows and draws at idle time
    }
    if (nStep == 1) {
      seen.shown = wnd->IsShownOnScreen();
      ITreeKit* kit = wnd;
      // Two lookups, one per level: the by-member branch under the root, then the beams branch
      // inside it.
      const HTREEITEM hBeams = tree->FindChildItemByCode(
          tree->FindChildItemByCode(tree->GetRootItem(), GroupCode::BY_MEMBER), GroupCode::BEAMS);
      for (HTREEITEM h = kit->GetChildItem(hBeams); h; h = kit->GetNextSiblingItem(h))
        seen.beams.push_back(kit->GetItemText(h));
      // Fix the grouping of the group: its item turns blue once drawn.
      std::vector<UINT> keys;
      db->GetTable<CClassMgrp>()->GetKeyList(keys);
      // If the command made no group there is nothing to fix; the test then runs on to its checks
      // and fails there.
      if (!keys.empty()) {
        T_MGRP_D g;
        // The record is changed in a copy and handed back through TR_Modify, so the change goes
        // through the table rather than around it.
        db->GetTable<CClassMgrp>()->Get(keys.front(), g);
        g.nFixGroup = 1;
        db->GetTable<CClassMgrp>()->TR_Modify(keys.front(), g);
      }
      ++nStep;
      return;
    }
    // The handle carries wx's own item pointer, so casting it back gives the tree item id. The
    // loop keeps the colour of the last entry, which is enough because the test expects a single
    // group.
    for (const auto& [h, k] : tree->GetGroupMap())
      seen.fixedColour = wnd->wxTreeCtrl::GetItemTextColour(wxTreeItemId(reinterpret_cast<void*>(h)));
    // The item is drawn again at idle time, later on a busy machine.
    if (seen.fixedColour != wxColour(0, 117, 236) && ++nColourTries < 200) return;
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);  // no save question on closing
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(seen.shown);
  // Comparing the whole list also proves that the beams branch holds no second item.
  ASSERT_EQ(seen.beams, std::vector<std::string>{"B(5)"});
  EXPECT_EQ(seen.fixedColour, wxColour(0, 117, 236));
}

// Two column groups of their own user groups: A with columns 21 and 22, B with column 23.
void AddTwoColumnGroups(DB_CDataBase* db, UINT& a, UINT& b) {
  CDBCommandGuard step(db, "columns");
  T_SECT_D s;
  s.strName = "C500";
  db->GetTable<CClassSect>()->PrivateAdd(2, s);
  for (UINT k = 21; k <= 23; ++k) {
    T_MEMB_D col;
    col.nMembType = 101;
    col.nSectK = 2;
    db->GetClassMemb()->PrivateAdd(k, col);
  }
  CClassMgrp* pMgrp = db->GetTable<CClassMgrp>();
  CClassUgrp* pUgrp = db->GetTable<CClassUgrp>();
  // The user group is added first because the member group stores its key in nUgrpK. The key
  // returned is the member group's, the one that ItemOfGroup looks for in the tree's map.
  auto add = [&](const char* name, std::vector<UINT> membs) {
    const UINT u = pUgrp->GetNewKey();
    T_UGRP_D ug;
    ug.strName = name;
    // The same type number as the columns and the member group below carry, so all three agree.
    ug.nType = 101;
    pUgrp->PrivateAdd(u, ug);
    const UINT k = pMgrp->GetNewKey();
    T_MGRP_D g;
    g.strName = name;
    g.nType = 101;
    g.nUgrpK = u;
    g.membs = std::move(membs);
    pMgrp->PrivateAdd(k, g);
    return k;
  };
  a = add("A", {21, 22});
  b = add("B", {23});
}

// Searches the item-to-group map backwards. The result 0 means that the group has no item, which
// the drag test uses both to wait for the items and to prove that the merged group has left the
// tree.
HTREEITEM ItemOfGroup(const CGroupWorksCtrl* tree, UINT nGroupK) {
  for (const auto& [h, k] : tree->GetGroupMap())
    if (k == nGroupK) return h;
  return 0;
}

TEST(GroupTreeWnd, ADraggedColumnGroupMergesIntoTheOneItIsDroppedOnAndADoubleClickSelectsMembers) {
  CUiTestProgram program("calyra-ui-test-groupdrag");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  std::vector<UINT> merged, selected;
  bool bRebuilt = false;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  UINT a = 0, b = 0;
  // bPaintBound keeps the waiting step, which runs again on each tick, from binding the paint
  // handler more than once.
  bool bPaintBound = false, bPainted = false;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGroupWorksCtrl* tree = FindGroupTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    if (!wnd || !tree->GetRootItem()) return;
    DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    auto id = [](HTREEITEM h) { return wxTreeItemId(reinterpret_cast<void*>(h)); };
    if (nStep == 0) {
      AddTwoColumnGroups(db, a, b);
      if (CMainFrame* frame = CMainFrame::Get()) frame->GetGroupBar()->ShowControlBar(true, false, true);
      ++nStep;
      return;  // shown and laid out at idle time
    }
    if (nStep == 1) {
      const HTREEITEM hA = ItemOfGroup(tree, a), hB = ItemOfGroup(tree, b);
      // Leaves nStep unchanged, so the whole step is tried again until both items exist and the
      // tree has a window to draw in.
      if (!hA || !hB || !wnd->IsShownOnScreen() || !wnd->GTKGetDrawingWindow()) return;
      // The drag captures the mouse, which the X server grants only to a window on screen:
      // wait for the tree's first paint.
      if (!bPainted) {
        if (!bPaintBound) {
          bPaintBound = true;
          // Skip passes the event on to the tree's own painting, which would otherwise not happen.
          // The captured flag lives in the test body and so outlasts the event loop.
          wnd->Bind(wxEVT_PAINT, [&bPainted](wxPaintEvent& e) {
            bPainted = true;
            e.Skip();
          });
          // Asks for a paint now, because the tree may have been painted before the handler was
          // bound.
          wnd->Refresh();
        }
        return;
      }
      wnd->EnsureVisible(id(hA));
      wnd->EnsureVisible(id(hB));
      wnd->UnselectAll();
      wnd->wxTreeCtrl::SelectItem(id(hA));
      wnd->SetFocusedItem(id(hA));
      wxRect rc;
      // An item out of view has no rectangle. Returning here is harmless, as no drag event has
      // been sent yet and the next tick starts the step over.
      if (!wnd->GetBoundingRect(id(hB), rc, true)) return;
      // Two pixels in from the left and halfway down the label: a label 20 high gives a point 10
      // below its top, well inside the row of B.
      const wxPoint target = rc.GetTopLeft() + wxPoint(2, rc.height / 2);
      // The drop saves the model: its file dialog is answered with Cancel.
      const ModalHandler old = SetModalHandler([](const ModalRequest&) { return ModalResult{IDCANCEL, {}, {}}; });
      // The three events follow the order of a drag by hand: begin on A, motion over B, release
      // over B. Each is processed before the next is made, so the result can be read straight
      // after the release.
      wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, wnd, id(hA));
      wnd->GetEventHandler()->ProcessEvent(begin);
      wxMouseEvent move(wxEVT_MOTION);
      move.SetPosition(target);
      move.SetEventObject(wnd);
      wnd->GetEventHandler()->ProcessEvent(move);
      wxMouseEvent up(wxEVT_LEFT_UP);
      up.SetPosition(target);
      up.SetEventObject(wnd);
      wnd->GetEventHandler()->ProcessEvent(up);
      // The replacement handler covers only the drop; later dialogs go to the handler that was set
      // before.
      SetModalHandler(old);
      if (const T_MGRP_D* p = db->GetTable<CClassMgrp>()->Find(b)) merged = p->membs;
      // The merge has to remove the item of A and leave one for B.
      bRebuilt = ItemOfGroup(tree, a) == 0 && ItemOfGroup(tree, b) != 0;
      ++nStep;
      return;
    }
    // Looked up again rather than kept from the step before, because the merge rebuilds the tree
    // and old handles may no longer be valid.
    const HTREEITEM hB = ItemOfGroup(tree, b);
    wnd->UnselectAll();
    wnd->wxTreeCtrl::SelectItem(id(hB));
    // Stands in for the double-click: wx reports one on a tree item as this activation event.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, wnd, id(hB));
    wnd->GetEventHandler()->ProcessEvent(activated);
    db->GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, selected);
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  // Order matters: the target's own member 23 comes first, then 21 and 22 from the dragged group.
  EXPECT_EQ(merged, (std::vector<UINT>{23, 21, 22}));
  EXPECT_TRUE(bRebuilt);
  EXPECT_EQ(selected, (std::vector<UINT>{23, 21, 22}));
}

TEST(GroupTreeWnd, ARightClickOnAGroupShowsItsTrimmedPopup) {
  CUiTestProgram program("calyra-ui-test-grouppopup");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  std::vector<std::string> offered;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  UINT a = 0, b = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGroupWorksCtrl* tree = FindGroupTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    if (!wnd || !tree->GetRootItem()) return;
    DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    if (nStep == 0) {
      AddTwoColumnGroups(db, a, b);
      if (CMainFrame* frame = CMainFrame::Get()) frame->GetGroupBar()->ShowControlBar(true, false, true);
      ++nStep;
      return;
    }
    const HTREEITEM hA = ItemOfGroup(tree, a);
    if (!hA) return;
    const wxTreeItemId id(reinterpret_cast<void*>(hA));
    wnd->UnselectAll();
    wnd->wxTreeCtrl::SelectItem(id);
    // The menu is answered here: what it offers, nothing chosen.
    tree->SetPopupHandler([&](int, const std::vector<T_GROUP_MENU_ENTRY>& entries, int, int) -> UINT {
      // Copies the texts out while the menu is being offered, as the entries are only borrowed for
      // the call.
      for (const T_GROUP_MENU_ENTRY& e : entries) offered.push_back(e.szText);
      return 0;
    });
    wxRect rc;
    wnd->GetBoundingRect(id, rc, true);
    // A context menu event carries a screen position, so the corner of the label is converted from
    // the tree's client coordinates.
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, wnd->GetId(), wnd->ClientToScreen(rc.GetTopLeft()));
    menu.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(menu);
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  EXPECT_EQ(program.RunUntilExit(), 0);
  // The exact list is compared, so an extra entry or a changed order fails as well.
  EXPECT_EQ(offered, (std::vector<std::string>{"삭제", "이름 바꾸기"}));
}

TEST(GroupTreeWnd, TheDesignPanelStandsUnderTheTreeBelowTheLooksBandAndItsButtonsAct) {
  CUiTestProgram program("calyra-ui-test-grouppanel");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  struct Seen {
    // panelAfterClosing starts true, so the test fails if the last step is not reached.
    bool panel = false, panelAfterClosing = true;
    int nTreeBottom = -1, nPanelTop = -1, nSeparator = -1;
    T_GROUP_DESIGN_LOOK look;
    T_GROUP_BAR_LAYOUT layout;
    std::vector<std::string> boxes;
  } seen;
  // Stays in place until the event loop has ended, so message boxes raised by the button click are
  // recorded and answered without anyone at the screen.
  const ModalHandler old = SetModalHandler([&](const ModalRequest& req) {
    if (req.kind == "MessageBox") seen.boxes.push_back(req.text);
    return ModalResult{};
  });
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGroupWorksCtrl* tree = FindGroupTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    CMainFrame* frame = CMainFrame::Get();
    if (!wnd || !tree->GetRootItem() || !frame) return;
    CGroupWndBar* bar = frame->GetGroupBar();
    CDBDoc* doc = CDBDoc::m_pDBDoc;
    if (nStep == 0) {
      // As the tree does on result mode (the other result windows stay out of this test).
      frame->GetGroupBar()->ShowControlBar(true, false, true);
      bar->OpenDesignPanel();
      // Asked for twice in a row, so the checks below also cover a request made when the panel has
      // already been opened.
      bar->OpenDesignPanel();
      ++nStep;
      return;  // laid out at idle time
    }
    // Searched anew on each tick from the tree's parent. Null means the button is not there, which
    // step 1 takes as "wait" and the last step as proof that the panel has gone.
    wxWindow* release = wnd->GetParent()->FindWindow(CGroupDesignDlg::IDC_RELEASE_ALL);
    if (nStep == 1) {
      if (!release) return;
      seen.panel = release->IsShown() && wnd->GetParent()->FindWindow(CGroupDesignDlg::IDC_REDESIGN_SELECTED);
      wxWindow* panel = release->GetParent()->GetParent();  // the button's box, then the panel
      // GetBottom names the last row inside the rectangle, so one is added: a tree from 0 with
      // height 100 gives 99 + 1 = 100, and a panel at 104 leaves a gap of 4. The figures compare
      // only while tree and panel share a parent.
      seen.nTreeBottom = wnd->GetRect().GetBottom() + 1;
      seen.nPanelTop = panel->GetPosition().y;
      seen.look = CGroupDesignLook::Get();
      seen.layout = bar->GetLastLayout();
      // "모두 해제" without any group.
      wxCommandEvent click(wxEVT_BUTTON, CGroupDesignDlg::IDC_RELEASE_ALL);
      click.SetEventObject(release);
      release->GetEventHandler()->ProcessEvent(click);
      // The result is read on the next tick, which gives the program time to take the windows
      // down.
      bar->CloseDesignPanel(1);
      ++nStep;
      return;
    }
    seen.panelAfterClosing = release != nullptr;
    act.Stop();
    doc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  EXPECT_EQ(program.RunUntilExit(), 0);
  SetModalHandler(old);

  EXPECT_TRUE(seen.panel);
  // The standard look draws the band between the tree and the panel.
  EXPECT_TRUE(seen.look.bStyled);
  EXPECT_GE(seen.look.nSeparatorHeight, 2);
  // The band is measured twice, from the real window positions and from the bar's recorded layout;
  // both must equal the look's height.
  EXPECT_EQ(seen.nPanelTop - seen.nTreeBottom, seen.look.nSeparatorHeight);
  EXPECT_EQ(seen.layout.nSepBottom - seen.layout.nSepTop, seen.look.nSeparatorHeight);
  // One entry exactly: the click on the release button raises this message and nothing else in the
  // run opens a message box.
  EXPECT_EQ(seen.boxes, std::vector<std::string>{"선택된 그룹이 없습니다. 그룹을 선택하세요.!!"});
  EXPECT_FALSE(seen.panelAfterClosing);
}

}  // namespace
