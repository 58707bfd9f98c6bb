// The model works tree by mouse under a real X server: a right-click on a section item shows
// the entries of its menu, and a beam-section item dragged onto the model view gives its section
// to the beams selected there.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"
#include "src/graphic/kvwview.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "src/worktree/treeworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/uitestapp.h"

namespace {

constexpr UINT kSectB1 = 1, kSectB2 = 2;

CWxTreeKit* FindTree() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !CDBDoc::m_pDBDoc) return nullptr;
  auto* ctrl = dynamic_cast<CTreeWorksCtrl*>(frame->GetWorkSpaceBar()->GetHostedCtrl());
  return ctrl ? dynamic_cast<CWxTreeKit*>(ctrl->GetTreeKit()) : nullptr;
}

// The shown window of a building model view under the window; null when there is none.
CRenderViewWnd* FindModelViewWnd(wxWindow* w) {
  if (auto* p = dynamic_cast<CRenderViewWnd*>(w))
    if (dynamic_cast<GKVWView*>(p->GetView()) && p->IsShownOnScreen()) return p;
  for (wxWindow* child : w->GetChildren())
    if (CRenderViewWnd* p = FindModelViewWnd(child)) return p;
  return nullptr;
}

// Two beam sections and two beams of B1 on the last story, both selected.
void AddTwoSelectedBeams(DB_CDataBase* db) {
  std::vector<UINT> beams;
  {
    CDBCommandGuard step(db, "beams");
    for (UINT k : {kSectB1, kSectB2}) {
      T_SECT_D s;
      s.nID = static_cast<int>(k);
      s.strName = "B" + std::to_string(k);
      s.nMembType = 201;
      db->GetTable<CClassSect>()->PrivateAdd(k, s);
    }
    std::vector<UINT> stories;
    db->GetClassStor()->GetKeyList(stories);
    const UINT nStorK = stories.back();
    for (UINT i = 0; i < 2; ++i) {
      const UINT n1 = 100 + 2 * i, n2 = n1 + 1;
      db->GetClassPont()->PrivateAdd(n1, {0.0, 3000.0 * i, 0.0, 1, 0, nStorK, n1});
      db->GetClassPont()->PrivateAdd(n2, {6000.0, 3000.0 * i, 0.0, 1, 0, nStorK, n2});
      T_MEMB_D beam;
      beam.nMembType = 201;
      beam.nodes = {n1, n2};
      beam.nSectK = kSectB1;
      beam.nStorK = nStorK;
      db->GetClassMemb()->PrivateAdd(10 + i, beam);
      beams.push_back(10 + i);
    }
  }
  const std::vector<UINT> none;
  db->GetViewCtrl()->Select(nullptr, &none, &beams, nullptr, nullptr, 0, 0, TRUE);
}

// The beam-section item of a section: the tree selects it alone.
HTREEITEM SelectBeamSection(CWxTreeKit* wnd, UINT nSectK) {
  CTreeWorksCtrl* tree = wnd->GetWorksCtrl();
  ITreeKit* kit = wnd;
  for (HTREEITEM h = kit->GetRootItem(); h; h = kit->GetNextItemInOrder(h)) {
    if (kit->GetItemData(h) != 1018) continue;
    kit->DeselectAllItems();
    kit->SelectItem(h, true);
    kit->SetCaretItem(h);
    std::vector<UINT> keys;
    if (tree->GetSelectedSectionKeys(keys, 201) == 1 && keys[0] == nSectK) return h;
  }
  return 0;
}

// Runs the program with a new model of two selected beams, then fn once the tree shows the
// sections; the program closes after it.
void RunWithBeams(const char* szConfig, const std::function<bool(CWxTreeKit*)>& fn) {
  CUiTestProgram program(szConfig);
  COvraApp app;
  ASSERT_TRUE(program.Start());
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CWxTreeKit* wnd = FindTree();
    if (!wnd || !wnd->IsShownOnScreen() || !static_cast<ITreeKit*>(wnd)->GetRootItem()) return;
    if (nStep == 0) {
      AddTwoSelectedBeams(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB());
      ++nStep;
      return;  // the tree and the views take the new members at idle time
    }
    if (!fn(wnd)) return;
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  EXPECT_EQ(program.RunUntilExit(), 0);
}

TEST(WorksTreeMouse, ARightClickOnASectionItemShowsThePreAssignEntries) {
  std::vector<std::string> labels;
  CWxTreeKit::SetPopupMenuHook([&](wxMenu& menu) {
    for (const wxMenuItem* item : menu.GetMenuItems())
      if (!item->IsSeparator()) labels.push_back(item->GetItemLabel().utf8_string());
    return wxID_NONE;
  });
  RunWithBeams("calyra-ui-test-worktree-menu", [](CWxTreeKit* wnd) {
    if (!SelectBeamSection(wnd, kSectB1)) return false;
    wxContextMenuEvent evt(wxEVT_CONTEXT_MENU, wnd->GetId(), wnd->ClientToScreen(wxPoint(4, 4)));
    evt.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(evt);
    return true;
  });
  CWxTreeKit::SetPopupMenuHook(nullptr);
  EXPECT_EQ(labels, (std::vector<std::string>{"적용 (&G)", "선택 (&S)", "추가선택", "선택해제 (&U)", "선택 전체해제",
                                              "활성 (&A)", "비활성 (&I)", "전체활성", "수정 (&M)", "테이블 (&M)",
                                              "삭제 (&D)"}));
}

TEST(WorksTreeMouse, ABeamSectionDraggedOntoTheModelViewChangesTheSelectedBeamsSection) {
  std::vector<UINT> sections;
  bool bOverView = false;
  RunWithBeams("calyra-ui-test-worktree-drag", [&](CWxTreeKit* wnd) {
    CRenderViewWnd* view = FindModelViewWnd(wnd->GetParent() ? wxGetTopLevelParent(wnd) : wnd);
    if (!view || !SelectBeamSection(wnd, kSectB2)) return false;
    const wxPoint target = wnd->ScreenToClient(view->GetScreenRect().GetPosition() + view->GetSize() / 2);
    bOverView = wxFindWindowAtPoint(wnd->ClientToScreen(target)) == view;
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, wnd, wxTreeItemId(reinterpret_cast<void*>(wnd->GetCaretItem())));
    wnd->GetEventHandler()->ProcessEvent(begin);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(target);
    move.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(move);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(target);
    up.SetEventObject(wnd);
    wnd->GetEventHandler()->ProcessEvent(up);
    const CClassMemb* pMemb = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetClassMemb();
    for (UINT k : {10u, 11u}) sections.push_back(pMemb->Find(k)->nSectK);
    return true;
  });
  EXPECT_TRUE(bOverView);
  EXPECT_EQ(sections, (std::vector<UINT>{kSectB2, kSectB2}));
}

}  // namespace
