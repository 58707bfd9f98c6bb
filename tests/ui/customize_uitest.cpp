// The customisation dialog under a real X server: "CUSTOMIZE" twice leaves one dialog, the
// toolbar buttons follow the selected toolbar, and the tooltip options reach the ribbon when the
// dialog closes.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/timer.h>

#include "platform/base/registry.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/customizedlg.h"
#include "ui/uitestapp.h"

namespace {

// Two toolbars: a built-in one and a user one.
class CTwoToolBars : public IToolBarSet {
 public:
  // The two ids decide the per-toolbar answers below: 59393 is the built-in bar, which can be
  // restored, and 40001 is the user's own. The dialog's Rename and Delete buttons are checked
  // against these two rows.
  std::vector<int> GetToolBarIds() const override { return {59393, 40001}; }
  std::string GetTitle(int id) const override { return id == 59393 ? "표준" : "내 툴바"; }
  void SetTitle(int, const std::string&) override {}
  bool IsDropDown(int) const override { return false; }
  bool IsVisible(int) const override { return true; }
  void ShowToolBar(int, bool) override {}
  bool IsUserDefined(int id) const override { return id == 40001; }
  bool CanBeClosed(int) const override { return true; }
  bool CanBeRestored(int id) const override { return id == 59393; }
  void RestoreOriginalState(int) override {}
  bool AllowsTextLabels(int) const override { return true; }
  bool ShowsTextLabels(int) const override { return false; }
  void EnableTextLabels(int, bool) override {}
  int CreateUserToolBar(const std::string&) override { return 0; }
  bool DeleteUserToolBar(int) override { return false; }
  void ClearAllCmdImages() override {}
  // Notes each switch in the order it comes, so the test can require exactly one on followed by
  // one off.
  void SetCustomizeMode(bool bOn) override { modes.push_back(bOn); }
  std::vector<bool> modes;
};

// Each field starts at a value the test does not expect, so a step that never ran fails its check
// instead of passing unnoticed.
struct Seen {
  int nDialogs = -1;
  bool bFocused = false;
  bool bRenameBuiltIn = true, bDeleteBuiltIn = true;
  bool bRenameUser = false, bDeleteUser = false;
  bool bRibbonBoxOffDisabled = false;
  bool bBothCheckedAgain = false;
  bool bLiveAfterClose = true;
  bool bRibbonTooltips = true;
  int nProfileMenu = -1;
};

// wxWidgets deletes a top-level window late, so a closed dialog can still be in the list for a
// while. Windows already marked for deletion are left out of the count.
int CountDialogs() {
  int n = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (dynamic_cast<CRibbonCustomizedTBarDlg*>(w) && !w->IsBeingDeleted()) ++n;
  return n;
}

// SetValue changes the box without sending an event. The event a real click would raise is
// therefore built here and handled before the function returns.
void Toggle(wxCheckBox* box, bool bOn) {
  box->SetValue(bOn);
  wxCommandEvent evt(wxEVT_CHECKBOX, box->GetId());
  evt.SetEventObject(box);
  evt.SetInt(bOn ? 1 : 0);
  box->ProcessWindowEvent(evt);
}

// As with the check box, SetSelection alone sends nothing, so the dialog would not learn of the
// new row without this event.
void Select(wxCheckListBox* list, int n) {
  list->SetSelection(n);
  wxCommandEvent evt(wxEVT_LISTBOX, list->GetId());
  evt.SetEventObject(list);
  evt.SetInt(n);
  list->ProcessWindowEvent(evt);
}

}  // namespace

// Three timers carry the test: open posts the command, look works the dialog and starts close, and
// close reads the results and ends the program. The checks run after the loop has ended.
TEST(Customize, OneDialogButtonsPerToolbarAndTooltipOptionsReachTheRibbon) {
  CUiTestProgram program("calyra-ui-test-customize");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  CTwoToolBars bars;
  IToolBarSet* pBefore = nullptr;
  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 800);
  wxTimer open;
  open.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The program's own set is kept so that it can be put back. The replacement is a local of this
    // test and must not stay installed after it.
    pBefore = GetMainToolBarSet();
    SetMainToolBarSet(&bars);
    CMainFrameWnd* w = CMainFrameWnd::Get();
    // A failed ASSERT in a handler returns from the handler only. The program then runs on until
    // giveUp closes it.
    ASSERT_TRUE(w);
    // Both commands are queued before either is handled, so the second one arrives when the first
    // has already been dealt with. One dialog must be the result.
    w->GetFrame()->PostMessage(WM_COMMAND, 33825, 0);
    w->GetFrame()->PostMessage(WM_COMMAND, 33825, 0);
  });
  open.StartOnce(2000);
  // Each step waits for the one before, however slowly the machine goes.
  wxTimer look;
  wxTimer close;
  int nFocusTries = 0;
  // A return before look.Stop() leaves the timer running, so the whole step is tried again at the
  // next tick. Nothing is toggled until the dialog, its list and its three boxes have been found.
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    seen.nDialogs = CountDialogs();
    auto* dlg = GetLiveCustomizeDlg().pDlg;
    if (!dlg) return;
    // No focused window at all also counts as focused, since the display may not have given the
    // focus to any window of the program.
    seen.bFocused = dlg->IsActive() || dlg->HasFocus() || wxWindow::FindFocus() == nullptr ||
                    dlg->IsDescendant(wxWindow::FindFocus());
    // The display gives the new dialog the focus a little later on a busy machine.
    if (!seen.bFocused && ++nFocusTries < 40) return;
    auto* list = dynamic_cast<wxCheckListBox*>(dlg->FindWindow(customizeid::IDC_TOOLBAR_LIST));
    // Two rows mean that the list was filled from the replacement set: row 0 is the built-in bar,
    // row 1 the user one.
    if (!list || list->GetCount() != 2) return;
    Select(list, 0);
    seen.bRenameBuiltIn = dlg->FindWindow(customizeid::IDC_RENAME)->IsEnabled();
    seen.bDeleteBuiltIn = dlg->FindWindow(customizeid::IDC_DELETE)->IsEnabled();
    Select(list, 1);
    seen.bRenameUser = dlg->FindWindow(customizeid::IDC_RENAME)->IsEnabled();
    seen.bDeleteUser = dlg->FindWindow(customizeid::IDC_DELETE)->IsEnabled();

    auto* show = dynamic_cast<wxCheckBox*>(dlg->FindWindow(customizeid::IDC_SHOW_TOOLTIPS));
    auto* ribbon = dynamic_cast<wxCheckBox*>(dlg->FindWindow(customizeid::IDC_RIBBON_DESCRIPTIONS));
    auto* terms = dynamic_cast<wxCheckBox*>(dlg->FindWindow(customizeid::IDC_DIALOG_TERMS));
    if (!show || !ribbon || !terms) return;
    // Stopped before the first toggle, because a second run would start from boxes already
    // changed.
    look.Stop();
    // Both dependent boxes are cleared before the main one goes off. When the main box comes on
    // again, finding them checked proves that it sets them, and not merely that it enables them.
    Toggle(ribbon, false);
    Toggle(terms, false);
    Toggle(show, false);
    seen.bRibbonBoxOffDisabled = !ribbon->IsEnabled() && !terms->IsEnabled();
    Toggle(show, true);
    seen.bBothCheckedAgain = ribbon->GetValue() && terms->GetValue() && ribbon->IsEnabled();
    // Leaves the main box on and the ribbon box off, the state whose effect on the ribbon is read
    // once the dialog has gone.
    Toggle(ribbon, false);
    dlg->Close();
    close.Start(250);
  });
  look.Start(3500);
  int nCloseTries = 0;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The dialog goes at the next idle time; a busy machine may need a few rounds.
    if ((GetLiveCustomizeDlg().nLive != 0 || CountDialogs() != 0) && ++nCloseTries < 200) return;
    close.Stop();
    seen.bLiveAfterClose = GetLiveCustomizeDlg().nLive != 0 || CountDialogs() != 0;
    if (CMainFrame* f = CMainFrame::Get()) seen.bRibbonTooltips = f->GetRibbonBar().GetModel().bTooltips;
    seen.nProfileMenu = CRegistry::GetProfileInt(CInitCtrl::GetViewSettingsKey(), "Tooltip_menu", -1);
    SetMainToolBarSet(pBefore);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  // The last resort when a step never finishes: after 90 seconds the toolbar set is put back and
  // the program closed, so RunUntilExit returns and the start values fail the checks.
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    SetMainToolBarSet(pBefore);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  giveUp.StartOnce(90000);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_EQ(seen.nDialogs, 1);
  EXPECT_TRUE(seen.bFocused);
  EXPECT_FALSE(seen.bRenameBuiltIn);
  EXPECT_FALSE(seen.bDeleteBuiltIn);
  EXPECT_TRUE(seen.bRenameUser);
  EXPECT_TRUE(seen.bDeleteUser);
  EXPECT_TRUE(seen.bRibbonBoxOffDisabled);
  EXPECT_TRUE(seen.bBothCheckedAgain);
  EXPECT_FALSE(seen.bLiveAfterClose);
  EXPECT_FALSE(seen.bRibbonTooltips);
  EXPECT_EQ(seen.nProfileMenu, 0);
  EXPECT_EQ(bars.modes, (std::vector<bool>{true, false}));
}
