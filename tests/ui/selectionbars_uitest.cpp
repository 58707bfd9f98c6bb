// The selection bars under a real X server: the member combo on the selection toolbar shows the
// selected members and selects what is typed into it; the undo toolbar's arrow drops the list of
// steps down and its button undoes; with the maker's style off the frame shows the plain status
// bar with its six snap buttons, enabled once a model is open.
#include <gtest/gtest.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/undoctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/attr/ui/selectcombownd.h"
#include "src/frame/mainframe.h"
#include "src/frame/statusbar70.h"
#include "src/frame/ui/statusbar70wnd.h"
#include "src/frame/ui/stylepainter.h"
#include "src/frame/ui/toolbarwnd.h"
#include "ui/uitestapp.h"

namespace {

// The first window below the root (itself included) that the test accepts.
wxWindow* FindWindow(wxWindow* pRoot, const std::function<bool(wxWindow*)>& accept) {
  if (!pRoot) return nullptr;
  if (accept(pRoot)) return pRoot;
  for (wxWindow* child : pRoot->GetChildren())
    if (wxWindow* w = FindWindow(child, accept)) return w;
  return nullptr;
}

CSelectComboWnd* FindMemberCombo() {
  return dynamic_cast<CSelectComboWnd*>(FindWindow(CMainFrameWnd::Get(), [](wxWindow* w) {
    auto* c = dynamic_cast<CSelectComboWnd*>(w);
    return c && c->GetCombo().GetKind() == ESelectComboKind::Memb;
  }));
}

CToolBarWnd* FindToolBar(UINT nResource) {
  return dynamic_cast<CToolBarWnd*>(FindWindow(CMainFrameWnd::Get(), [nResource](wxWindow* w) {
    auto* t = dynamic_cast<CToolBarWnd*>(w);
    return t && t->GetBar().GetResource() == nResource;
  }));
}

// Members 1 to 5 on the base story, each added in a step of its own.
void AddMembers(DB_CDataBase* pDB) {
  for (UINT k = 1; k <= 5; ++k) {
    CDBCommandGuard step(pDB, "member " + std::to_string(k));
    T_MEMB_D b;
    b.nMembType = 201;
    b.nNo = k;
    b.nStorK = CClassStor::kFirstStoryKey;
    b.nodes = {1, 2};
    pDB->GetClassMemb()->PrivateAdd(k, b);
  }
}

std::vector<UINT> SelectedMembs(DB_CDataBase* pDB) {
  std::vector<UINT> keys;
  pDB->GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, keys);
  return keys;
}

}  // namespace

TEST(SelectionBars, MemberComboShowsTheSelectionAndSelectsWhatIsTyped) {
  CUiTestProgram program("calyra-ui-test-selectioncombo");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bFound = false;
  std::string shown, textAfterEnter, tooltip;
  bool bEnabled = false;
  int nStoryDropDownHeight = 0, nStoryDropDownWidth = 0, nStoryWidth = 0;
  std::vector<UINT> afterEnter;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  // One step a tick: the program draws and settles between them, and nothing here waits.
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CSelectComboWnd* combo = FindMemberCombo();
    DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
    if (!combo || !pDB) return;
    bFound = true;
    if (nStep == 0) {
      AddMembers(pDB);
      const std::vector<UINT> keys = {1, 3};
      pDB->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
      ++nStep;
      return;
    }
    wxUIActionSimulator sim;
    if (nStep == 1) {
      shown = combo->GetValue().ToStdString(wxConvUTF8);
      tooltip = combo->GetToolTipText().ToStdString(wxConvUTF8);
      // The combos stand on the toolbar enabled, whatever their window ids ask.
      bEnabled = combo->IsEnabled();
      if (auto* story = dynamic_cast<CSelectStoryComboWnd*>(
              FindWindow(CMainFrameWnd::Get(), [](wxWindow* w) { return dynamic_cast<CSelectStoryComboWnd*>(w); }))) {
        bEnabled = bEnabled && story->IsEnabled();
        nStoryDropDownHeight = story->GetDropDownHeight();
        nStoryDropDownWidth = story->GetDropDownWidth();
        nStoryWidth = story->GetSize().GetWidth();
      }
      // A click into the field takes the focus and selects its whole text.
      const wxRect r = combo->GetScreenRect();
      sim.MouseMove(r.GetLeftTop() + wxPoint(r.width / 3, r.height / 2));
      sim.MouseClick();
      ++nStep;
      return;
    }
    if (nStep == 2) {
      sim.Text("2");
      sim.Char(WXK_RETURN);
      ++nStep;
      return;
    }
    afterEnter = SelectedMembs(pDB);
    textAfterEnter = combo->GetValue().ToStdString(wxConvUTF8);
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(bFound) << "the member combo stands on the selection toolbar";
  EXPECT_EQ(shown, "1 3");
  EXPECT_EQ(tooltip, "부재 번호");
  EXPECT_TRUE(bEnabled);
  EXPECT_EQ(nStoryDropDownHeight, 120);
  EXPECT_GE(nStoryDropDownWidth, nStoryWidth);
  EXPECT_EQ(afterEnter, std::vector<UINT>{2});
  EXPECT_EQ(textAfterEnter, "2");
}

TEST(SelectionBars, UndoArrowDropsTheStepsDownAndTheButtonUndoes) {
  CUiTestProgram program("calyra-ui-test-undoarrow");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bFound = false;
  std::vector<std::string> listed;
  wxPoint listAt, corner;
  int nBefore = -1, nAfterList = -1, nAfterClick = -1;
  // The list is answered here: the third entry.
  const ModalHandler old = SetModalHandler([&](const ModalRequest& req) {
    if (req.kind != "CUndoListDlg") return ModalResult{};
    for (int i = 0; i < std::stoi(GetModalParam(req, "count")); ++i) listed.push_back(GetModalParam(req, std::to_string(i)));
    listAt = wxPoint(std::stoi(GetModalParam(req, "x")), std::stoi(GetModalParam(req, "y")));
    return ModalResult{IDOK, {}, {{"steps", "3"}}};
  });
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CToolBarWnd* bar = FindToolBar(275);
    DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
    if (!bar || !pDB || !bar->IsShownOnScreen()) return;
    bFound = true;
    wxUIActionSimulator sim;
    const wxRect rc = bar->GetToolRect(57643);
    if (nStep == 0) {
      AddMembers(pDB);
      nBefore = pDB->GetUndoCtrl()->GetUndoCount();
      ++nStep;
      return;  // the button is enabled at idle time
    }
    if (nStep == 1) {
      // A click on the button's arrow, at its right end.
      corner = bar->ClientToScreen(rc.GetBottomLeft());
      sim.MouseMove(bar->ClientToScreen(wxPoint(rc.GetRight() - 3, rc.y + rc.height / 2)));
      sim.MouseClick();
      ++nStep;
      return;
    }
    if (nStep == 2) {
      nAfterList = pDB->GetUndoCtrl()->GetUndoCount();
      // A click on the button itself.
      sim.MouseMove(bar->ClientToScreen(wxPoint(rc.x + 6, rc.y + rc.height / 2)));
      sim.MouseClick();
      ++nStep;
      return;
    }
    nAfterClick = pDB->GetUndoCtrl()->GetUndoCount();
    act.Stop();
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(400);
  EXPECT_EQ(program.RunUntilExit(), 0);
  SetModalHandler(old);

  ASSERT_TRUE(bFound) << "the undo toolbar is on screen";
  ASSERT_GE(listed.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 5),
            (std::vector<std::string>{"member 5", "member 4", "member 3", "member 2", "member 1"}));
  EXPECT_EQ(listAt, corner) << "the list opens at the button's lower-left corner";
  EXPECT_EQ(nAfterList, nBefore - 3);
  EXPECT_EQ(nAfterClick, nBefore - 4);
}

TEST(SelectionBars, WithoutTheMakersStyleThePlainStatusBarShowsSixSnapButtons) {
  CUiTestProgram program("calyra-ui-test-plainstatusbar");
  COvraApp app;
  SetMakerVisualStyleHook([] { return false; });
  ASSERT_TRUE(program.Start());

  std::vector<std::string> captions;
  std::vector<bool> enabledWithoutModel, enabledWithModel;
  bool bFixSnap = false;
  bool bModelAsked = false;  // the start page is a view too: the model is waited for once asked
  wxTimer first;
  first.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    auto* bar = CMainFrameWnd::Get() ? dynamic_cast<CStatusBar70Wnd*>(CMainFrameWnd::Get()->GetStatusBar()) : nullptr;
    if (!bar) return;
    for (size_t i = 0; i < bar->GetSnapButtonCount(); ++i) {
      wxToggleButton* b = bar->GetSnapButton(i);
      if (b->IsShownOnScreen()) captions.push_back(b->GetLabel().ToStdString(wxConvUTF8));
      enabledWithoutModel.push_back(b->IsEnabled());
    }
    bFixSnap = bar->GetFixSnapButton() && bar->GetFixSnapButton()->GetParent() == bar->GetDivideSnapSlot();
    PostNewModel();
    bModelAsked = true;
  });
  first.StartOnce(1000);
  // A turn after the model is open and its queued start-up has run, however slowly the
  // machine goes.
  wxTimer second;
  int nWaits = 0, nReady = 0;
  second.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    nReady = bModelAsked && ModelSettled() ? nReady + 1 : 0;
    if (nReady < 2 && ++nWaits < 100) return;
    second.Stop();
    CMainFrameWnd* host = CMainFrameWnd::Get();
    auto* bar = host ? dynamic_cast<CStatusBar70Wnd*>(host->GetStatusBar()) : nullptr;
    for (size_t i = 0; bar && i < bar->GetSnapButtonCount(); ++i)
      enabledWithModel.push_back(bar->GetSnapButton(i)->IsEnabled());
    if (host) host->Close();
  });
  second.Start(200);
  EXPECT_EQ(program.RunUntilExit(), 0);
  SetMakerVisualStyleHook(nullptr);

  EXPECT_EQ(captions,
            (std::vector<std::string>{"그리드스냅", "그리드표시", "직교모드", "도면스냅", "부재스냅", "3D스냅"}));
  EXPECT_EQ(enabledWithoutModel, std::vector<bool>(6, false));
  EXPECT_EQ(enabledWithModel, std::vector<bool>(6, true));
  EXPECT_TRUE(bFixSnap) << "the fix-snap toggle stands in the divided-snap slot";
}
