// The selection bars under a real X server: the member combo on the selection toolbar shows the
// selected members and selects what is typed into it; the undo button drops the list of steps
// down; with the maker's style off the frame shows the plain status bar with its six buttons.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/undolistpopup.h"
#include "src/app/ovraapp.h"
#include "src/attr/ui/selectcombownd.h"
#include "src/frame/mainframe.h"
#include "src/frame/statusbar70.h"
#include "src/frame/ui/statusbar70wnd.h"
#include "src/frame/ui/stylepainter.h"
#include "src/frame/undotoolbar.h"
#include "ui/uitestapp.h"

namespace {

void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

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
    return c && dynamic_cast<CSelectTBarComboMemb*>(&c->GetCombo());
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
  CUiTestProgram program("calyra-ui-test-selectionbars");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool bReady = false;
  std::string shown;
  std::vector<UINT> afterEnter;
  std::string textAfterEnter;
  std::vector<std::string> undoList;
  int nUndoAfterChoice = -1;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    CSelectComboWnd* combo = FindMemberCombo();
    DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
    if (combo && pDB) {
      bReady = true;
      AddMembers(pDB);
      const std::vector<UINT> keys = {1, 3};
      pDB->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
      Settle();
      shown = combo->GetValue().ToStdString();

      wxUIActionSimulator sim;
      const wxRect r = combo->GetScreenRect();
      sim.MouseMove(r.GetLeftTop() + wxPoint(r.width / 3, r.height / 2));
      sim.MouseClick();
      Settle();
      combo->SetFocus();
      Settle();
      combo->SelectAll();
      sim.Text("2");
      sim.Char(WXK_RETURN);
      Settle();
      afterEnter = SelectedMembs(pDB);
      textAfterEnter = combo->GetValue().ToStdString();

      // The undo list drops down with the five steps; the third entry takes back three.
      OpenUndoButtonList(*CMainFrame::Get(), 57643, r.x, r.GetBottom());
      Settle();
      if (CUndoListPopup* popup = CUndoListPopup::GetOpen()) {
        for (const wxString& s : popup->GetList()->GetStrings()) undoList.push_back(s.ToStdString(wxConvUTF8));
        popup->Choose(2);
        Settle();
        nUndoAfterChoice = pDB->GetUndoCtrl()->GetUndoCount();
      }
    }
    if (host) host->Close();
  });
  act.StartOnce(2500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(bReady) << "the member combo stands on the selection toolbar";
  EXPECT_EQ(shown, "1 3");
  EXPECT_EQ(afterEnter, std::vector<UINT>{2});
  EXPECT_EQ(textAfterEnter, "2");
  EXPECT_EQ(undoList, (std::vector<std::string>{"member 5", "member 4", "member 3", "member 2", "member 1"}));
  EXPECT_EQ(nUndoAfterChoice, 2);
}

TEST(SelectionBars, WithoutTheMakersStyleThePlainStatusBarShowsSixSnapButtons) {
  CUiTestProgram program("calyra-ui-test-plainstatusbar");
  COvraApp app;
  SetMakerVisualStyleHook([] { return false; });
  ASSERT_TRUE(program.Start());

  std::vector<std::string> captions;
  std::vector<bool> enabledWithoutModel, enabledWithModel;
  bool bFixSnap = false;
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
  });
  first.StartOnce(1000);
  wxTimer second;
  second.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    auto* bar = host ? dynamic_cast<CStatusBar70Wnd*>(host->GetStatusBar()) : nullptr;
    for (size_t i = 0; bar && i < bar->GetSnapButtonCount(); ++i)
      enabledWithModel.push_back(bar->GetSnapButton(i)->IsEnabled());
    if (host) host->Close();
  });
  second.StartOnce(2500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  SetMakerVisualStyleHook(nullptr);

  EXPECT_EQ(captions,
            (std::vector<std::string>{"그리드스냅", "그리드표시", "직교모드", "도면스냅", "부재스냅", "3D스냅"}));
  EXPECT_EQ(enabledWithoutModel, std::vector<bool>(6, false));
  EXPECT_EQ(enabledWithModel, std::vector<bool>(6, true));
  EXPECT_TRUE(bFixSnap) << "the fix-snap toggle stands in the divided-snap slot";
}
