// The member-group tree in the group pane under a real X server: grouping five selected beams
// with GR shows the user group under the beams branch, and a fixed grouping is drawn in blue.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <string>
#include <vector>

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
#include "src/trees/groupworksctrl.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/uitestapp.h"

namespace {

struct Seen {
  bool shown = false;
  std::vector<std::string> beams;  // the items under the beams branch
  wxColour fixedColour;
};

CGroupWorksCtrl* FindGroupTree() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !CDBDoc::m_pDBDoc) return nullptr;
  return dynamic_cast<CGroupWorksCtrl*>(frame->GetGroupBar()->GetHostedCtrl());
}

// Five beams of one section, selected.
void SelectFiveBeams(DB_CDataBase* db) {
  std::vector<UINT> beams;
  {
    CDBCommandGuard step(db, "beams");
    T_SECT_D s;
    s.strName = "B400x600";
    db->GetTable<CClassSect>()->PrivateAdd(1, s);
    std::vector<UINT> stories;
    db->GetClassStor()->GetKeyList(stories);
    const UINT nStorK = stories.empty() ? 0 : stories.back();
    for (UINT i = 0; i < 5; ++i) {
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
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGroupWorksCtrl* tree = FindGroupTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    if (!wnd || !tree->GetRootItem()) return;
    DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    if (nStep == 0) {
      SelectFiveBeams(db);
      CCommandHelper* h = CCommandHelper::GetInstance();
      for (const char* line : {"GR", "B", ""}) h->OnCommandLineInput(line, TRUE);
      ++nStep;
      return;  // the pane shows and draws at idle time
    }
    if (nStep == 1) {
      seen.shown = wnd->IsShownOnScreen();
      ITreeKit* kit = wnd;
      const HTREEITEM hBeams = tree->FindChildItemByCode(
          tree->FindChildItemByCode(tree->GetRootItem(), GroupCode::BY_MEMBER), GroupCode::BEAMS);
      for (HTREEITEM h = kit->GetChildItem(hBeams); h; h = kit->GetNextSiblingItem(h))
        seen.beams.push_back(kit->GetItemText(h));
      // Fix the grouping of the group: its item turns blue once drawn.
      std::vector<UINT> keys;
      db->GetTable<CClassMgrp>()->GetKeyList(keys);
      if (!keys.empty()) {
        T_MGRP_D g;
        db->GetTable<CClassMgrp>()->Get(keys.front(), g);
        g.nFixGroup = 1;
        db->GetTable<CClassMgrp>()->TR_Modify(keys.front(), g);
      }
      ++nStep;
      return;
    }
    for (const auto& [h, k] : tree->GetGroupMap())
      seen.fixedColour = wnd->wxTreeCtrl::GetItemTextColour(wxTreeItemId(reinterpret_cast<void*>(h)));
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);  // no save question on closing
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(seen.shown);
  ASSERT_EQ(seen.beams, std::vector<std::string>{"B(5)"});
  EXPECT_EQ(seen.fixedColour, wxColour(0, 117, 236));
}

}  // namespace
