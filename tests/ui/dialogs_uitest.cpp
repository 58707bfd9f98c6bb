// The shared dialogs under a real X server: the value strip of the plans caller, the tab
// control's pages, the open dialog's preview of a saved model, the export dialog's box and the
// snow wizard's load.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/dlgmove.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/dialogs/aboutdlg.h"
#include "src/dialogs/exportfiledlg.h"
#include "src/dialogs/filefinderdlg.h"
#include "src/dialogs/generalinputdlg.h"
#include "src/dialogs/selectmembstrengthdlg.h"
#include "src/dialogs/ui/aboutwnd.h"
#include "src/dialogs/ui/exportfilewnd.h"
#include "src/dialogs/ui/generalinputwnd.h"
#include "src/dialogs/ui/previewwnd.h"
#include "src/dialogs/ui/selectmembstrengthwnd.h"
#include "src/edit/ui/wizardwnd.h"
#include "src/frame/mainframe.h"
#include "ui/renderviewfixture.h"
#include "ui/uitestapp.h"

namespace {

using namespace renderviewfixture;

// Runs fn once on the UI loop of the running program, then closes the program.
void RunOnce(const char* configName, const std::function<void()>& fn) {
  CUiTestProgram program(configName);
  COvraApp app;
  // A failed ASSERT returns from this helper only. The calling test goes on to its checks with fn
  // never run, which is why the callers' variables start at values that give this away.
  ASSERT_TRUE(program.Start());
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // fn runs inside the timer's handler. A modal dialog opened there runs its own loop, so the
    // main window is closed only after the dialog has ended and fn has returned.
    fn();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.StartOnce(500);
  EXPECT_EQ(program.RunUntilExit(), 0);
}

// The event is handled before the call returns. As a command event it also travels from the edit
// up to its parents when the edit does not take it.
void PressEnter(CEditUnit* edit) {
  wxCommandEvent e(wxEVT_TEXT_ENTER, edit->GetId());
  e.SetEventObject(edit);
  edit->ProcessWindowEvent(e);
}

// Escape goes in as a char hook, the event wxWidgets offers to a window before normal key
// handling, so no control needs the focus.
void PressEscape(wxWindow* w) {
  wxKeyEvent k(wxEVT_CHAR_HOOK);
  k.m_keyCode = WXK_ESCAPE;
  k.SetEventObject(w);
  w->ProcessWindowEvent(k);
}

// The poll drives the strip in two stages: first it notes what opened and enters 0, then on a
// later tick it sees whether the strip is still up and cancels it.
TEST(ValueStripUi, PlansStripOpensAtThePointRefusesZeroAndEscapeCancels) {
  struct Seen {
    bool shown = false;
    wxPoint pos;
    std::string text;
    int min = -1, max = -1;
    std::string label;
    bool openAfterZero = false;
    int code = 0;
    int count = -1;
  } seen;
  RunOnce("calyra-ui-test-strip", [&] {
    int stage = 0;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CGeneralInputWnd* w = CGeneralInputWnd::GetShown();
      if (!w || !w->IsShown()) return;
      if (stage == 0) {
        seen.shown = true;
        seen.pos = w->GetPosition();
        seen.text = FromWx(w->GetEdit(0)->GetValue());
        seen.label = FromWx(w->FindWindow(CMainGeneralInputDlg::IDC_LABEL)->GetLabel());
        if (wxSpinButton* spin = w->GetSpin(0)) {
          seen.min = spin->GetMin();
          seen.max = spin->GetMax();
        }
        // ChangeValue sends no text event, so Enter alone submits the value. 0 lies just below the
        // range of 1 to 100 set for the strip.
        w->GetEdit(0)->ChangeValue("0");
        PressEnter(w->GetEdit(0));
        stage = 1;
      } else if (stage == 1) {
        // Looked at one tick after Enter, so that a strip which had accepted the 0 would have had
        // time to end its modal loop.
        seen.openAfterZero = w->IsModal();
        PressEscape(w);
        stage = 2;
      }
    });
    // Started before DoModal, which does not return until the dialog ends. The handler runs from
    // the dialog's own loop, while the locals it refers to are still alive.
    poll.Start(100);
    CMainGeneralInputDlg dlg;
    dlg.m_nPosX = 240;
    dlg.m_nPosY = 181;
    dlg.m_strLabel = CMsgDll::pfuncLoadStr("IDS_TW_INPUT_NUMBER_OF_PLANS");
    dlg.SetIntValue(5, 1, 100, TRUE);
    seen.code = dlg.DoModal();
    poll.Stop();
    // count starts at -1, so the 0 expected below is a value that GetIntValue wrote after the
    // cancel.
    dlg.GetIntValue(seen.count);
  });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.pos, wxPoint(240, 181));
  EXPECT_EQ(seen.text, "5");
  EXPECT_EQ(seen.label, CMsgDll::pfuncLoadStr("IDS_TW_INPUT_NUMBER_OF_PLANS"));
  EXPECT_EQ(seen.min, 1);
  EXPECT_EQ(seen.max, 100);
  EXPECT_TRUE(seen.openAfterZero);
  EXPECT_EQ(seen.code, IDCANCEL);
  EXPECT_EQ(seen.count, 0);
}

// The counterpart of the refused zero: 12 lies inside 1 to 100, so one Enter must end the dialog
// and hand the typed number back in place of the initial 5.
TEST(ValueStripUi, EnterAcceptsAValidValue) {
  int code = 0, count = 0;
  RunOnce("calyra-ui-test-strip-ok", [&] {
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CGeneralInputWnd* w = CGeneralInputWnd::GetShown();
      if (!w || !w->IsShown()) return;
      w->GetEdit(0)->ChangeValue("12");
      PressEnter(w->GetEdit(0));
    });
    poll.Start(100);
    CMainGeneralInputDlg dlg;
    dlg.SetIntValue(5, 1, 100, TRUE);
    code = dlg.DoModal();
    poll.Stop();
    dlg.GetIntValue(count);
  });
  EXPECT_EQ(code, IDOK);
  EXPECT_EQ(count, 12);
}

// The text in the first edit tells the two rounds apart. It opens as "0", and the reversed range
// 0.9 to 0.2 is typed. The window shown again holds 0.9, so the other branch types 0.2 to 0.9,
// which is accepted.
TEST(StrengthRangeUi, OpensAtTheItemRefusesAReversedRangeAndTakesAValidOne) {
  struct Seen {
    wxPoint pos;
    std::string from, to;
    int nShown = 0;
    int code = 0;
    double dFrom = -1, dTo = -1;
  } seen;
  RunOnce("calyra-ui-test-strength", [&] {
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CSelectMembStrengthWnd* w = CSelectMembStrengthWnd::GetShown();
      if (!w || !w->IsShown()) return;
      // The window shown again holds what was typed.
      ++seen.nShown;
      if (FromWx(w->GetFromEdit()->GetValue()) == "0") {
        seen.pos = w->GetPosition();
        seen.from = FromWx(w->GetFromEdit()->GetValue());
        seen.to = FromWx(w->GetToEdit()->GetValue());
        w->GetFromEdit()->ChangeValue("0.9");
        w->GetToEdit()->ChangeValue("0.2");
      } else {
        w->GetFromEdit()->ChangeValue("0.2");
        w->GetToEdit()->ChangeValue("0.9");
      }
      // The button's event is given straight to the window, so its OK handling runs without a
      // mouse or the focus.
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(w->FindWindow(wxID_OK));
      w->ProcessWindowEvent(ok);
    });
    poll.Start(100);
    CCmdSelectMembStrengthDlg dlg;
    dlg.m_nPosX = 300;
    dlg.m_nPosY = 220;
    seen.code = dlg.DoModal();
    poll.Stop();
    seen.dFrom = dlg.m_dFrom;
    seen.dTo = dlg.m_dTo;
  });
  EXPECT_EQ(seen.pos, wxPoint(300, 220));
  EXPECT_EQ(seen.from, "0");
  EXPECT_EQ(seen.to, "1");
  EXPECT_EQ(seen.nShown, 2) << "a reversed range shows the window again";
  EXPECT_EQ(seen.code, IDOK);
  EXPECT_DOUBLE_EQ(seen.dFrom, 0.2);
  EXPECT_DOUBLE_EQ(seen.dTo, 0.9);
}

TEST(DlgTabCtrlUi, OwnsItsPagesAndShowsTheOneAsked) {
  int alive = 0;
  // Each page adds one to the shared counter while it lives, which lets the test see when the tab
  // control deletes its pages.
  struct CCountedPage : CDlgChild {
    CCountedPage(wxWindow* parent, int& n) : CDlgChild(parent), alive(n) { ++alive; }
    ~CCountedPage() override { --alive; }
    int& alive;
  };
  int selected = -1, pages = 0, aliveWithCtrl = 0, aliveAfterCtrl = -1;
  RunOnce("calyra-ui-test-tabs", [&] {
    wxDialog dlg(calyra::ui::GetDialogParent(), wxID_ANY, "tabs");
    // The placeholder gives the tab control its place: the control must take over this exact
    // rectangle and hide the panel.
    auto* placeholder = new wxPanel(&dlg, wxID_ANY, wxPoint(5, 5), wxSize(300, 200));
    auto* tabs = new CDlgTabCtrl(&dlg);
    tabs->SetPlaceHolder(placeholder);
    for (const char* title : {"A", "B", "C"}) tabs->AddTab(new CCountedPage(&dlg, alive), title);
    // The toolkit switches only between pages of a notebook on the screen.
    dlg.Show();
    wxYield();
    tabs->ShowTab(2);
    // Three tabs have the indices 0 to 2, so 3 is the first one past the end and must be refused.
    // Going to 2 beforehand makes the later return to 0 a real change of page.
    EXPECT_FALSE(tabs->ShowTab(3));
    tabs->ShowTab(0);
    selected = tabs->GetSelection();
    pages = static_cast<int>(tabs->GetPageCount());
    aliveWithCtrl = alive;
    EXPECT_EQ(tabs->GetRect(), wxRect(5, 5, 300, 200));
    EXPECT_FALSE(placeholder->IsShown());
    // Destroy deletes a child window at once, unlike a top-level one, so the counter can be read
    // on the next line. The dialog, which is the pages' parent, is still alive then, so a count of
    // 0 is the tab control's doing.
    tabs->Destroy();
    aliveAfterCtrl = alive;
  });
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(aliveWithCtrl, 3);
  EXPECT_EQ(aliveAfterCtrl, 0);
}

// The open dialog on a model saved by the program: the pane shows the model view's picture.
TEST(FileFinderUi, ShowsThePreviewOfASavedModel) {
  // The first step saves a model to this path and the second opens the dialog on it. The folder is
  // removed after the program has ended.
  const std::filesystem::path path = UiTestFolder("calyra-ui-test-preview") / "saved.tvlq";
  bool bBusy = false, bShown = false, bPicture = false;
  wxSize picture;
  int code = 0;
  RunSteps("calyra-ui-test-preview", {
                                         [&](CRenderViewWnd*) {
                                           std::filesystem::create_directories(path.parent_path());
                                           BuildModel();
                                           return CDBDoc::m_pDBDoc->OnSaveDocument(path.string()) != FALSE;
                                         },
                                         [&](CRenderViewWnd*) {
                                           if (bBusy) return false;  // the dialog is up: the loop comes back here
                                           bBusy = true;
                                           wxTimer poll;
                                           int polls = 0;
                                           poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                                             CPreviewWnd* pane = GetShownPreviewWnd();
                                             if (!pane || !pane->IsShownOnScreen()) return;
                                             bShown = true;
                                             // Allows the picture about 5 seconds, 50 polls of 100
                                             // ms. After that the dialog is closed all the same,
                                             // and the missing picture fails the check without
                                             // blocking the run.
                                             if (!pane->HasPicture() && ++polls < 50) return;
                                             bPicture = pane->HasPicture() && pane->GetImage().IsOk();
                                             picture = pane->GetImage().GetSize();
                                             if (auto* dlg = dynamic_cast<wxDialog*>(wxGetTopLevelParent(pane)))
                                               dlg->EndModal(wxID_CANCEL);
                                           });
                                           poll.Start(100);
                                           CMainFileFinderNewDlg dlg(
                                               TRUE, "tvlq", path.string(), 6,
                                               "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||");
                                           code = dlg.DoModal();
                                           poll.Stop();
                                           return true;
                                         },
                                     });
  std::filesystem::remove_all(path.parent_path());
  EXPECT_TRUE(bShown);
  EXPECT_TRUE(bPicture);
  EXPECT_EQ(picture, wxSize(300, 240));
  EXPECT_EQ(code, IDCANCEL);
}

// The same dialog object is run twice. The box is ticked during the first run, so the second
// opening shows whether the tick is carried over; both must open unchecked.
TEST(ExportFileUi, TheBoxStartsUncheckedAndCancelAnswersNoPath) {
  std::vector<bool> atOpening;
  BOOL bState = TRUE;
  int code = 0;
  std::string path = "unset";
  RunOnce("calyra-ui-test-export", [&] {
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxCheckBox* box = GetShownExportCheckBox();
      if (!box || !box->IsShownOnScreen()) return;
      // Read before the box is ticked on the next line, since the test wants the state at opening.
      atOpening.push_back(box->GetValue());
      box->SetValue(true);
      if (auto* dlg = dynamic_cast<wxDialog*>(wxGetTopLevelParent(box))) dlg->EndModal(wxID_CANCEL);
    });
    poll.Start(100);
    CMainExportFileDlg dlg(FALSE, ".hqv", "/tmp/house.hqv", 0x4 | 0x2, "Text Files(*.hqv)|*.hqv|All File(*.*)|*.*||");
    dlg.DoModal();
    code = dlg.DoModal();
    poll.Stop();
    bState = dlg.GetCheckState();
    path = dlg.GetPathName();
  });
  EXPECT_EQ(atOpening, (std::vector<bool>{false, false}));
  EXPECT_EQ(code, IDCANCEL);
  EXPECT_EQ(path, "");
  EXPECT_TRUE(bState);  // the box as last clicked; the caller looks at it only after OK
}

TEST(WizardUi, TheSnowWizardShowsItsLoadAndGivesBackTheOneTyped) {
  std::string shown = "unset", given = "unset";
  bool bWindHasLoad = true;
  RunOnce("calyra-ui-test-wizard", [&] {
    // The wizard is never run as a dialog here. Its controls exist once it is constructed, so the
    // load can be read, typed and collected directly.
    CWizardWnd snow(calyra::ui::GetDialogParent(), false, {{"load", "0.5"}, {"sets", "0"}});
    // Without a load edit both strings stay "unset" and the checks fail, where using a null
    // pointer would end the whole test program.
    if (snow.GetLoadEdit()) {
      shown = FromWx(snow.GetLoadEdit()->GetValue());
      snow.GetLoadEdit()->SetValue("1.5");
      given = snow.GetValues().at("load");
    }
    // The wind wizard is the opposite case: it is given no load and must have no edit for one.
    CWizardWnd wind(calyra::ui::GetDialogParent(), true, {{"sets", "0"}});
    bWindHasLoad = wind.GetLoadEdit() != nullptr;
  });
  EXPECT_EQ(shown, "0.5");
  EXPECT_EQ(given, "1.5");
  EXPECT_FALSE(bWindHasLoad);
}

}  // namespace

TEST(AboutUi, HelpAboutShowsTheVersionAndBuildLinesAndEscapeClosesIt) {
  std::string version, build, link;
  bool mailShown = true;
  RunOnce("calyra-ui-test-about", [&] {
    wxTimer poll;
    // The window can be found only while OnAppAbout is running, because the poll is stopped
    // straight after it.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CAboutWnd* w = CAboutWnd::GetShown();
      if (!w || !w->IsShown()) return;
      version = FromWx(w->FindWindow(1813)->GetLabel());
      build = FromWx(w->FindWindow(1814)->GetLabel());
      link = FromWx(w->GetSupportLink()->GetLabel());
      mailShown = w->FindWindow(1812)->IsShown();
      // Comes last because Escape closes the window, and the labels must have been copied by then.
      PressEscape(w);
    });
    poll.Start(100);
    if (auto* app = dynamic_cast<COvraApp*>(AfxGetApp())) app->OnAppAbout();
    poll.Stop();
  });
  EXPECT_EQ(version, "velor CALYRA (V100 Release No.1) 32 bit");
  // rfind with position 0 looks at the start of the string only, so a result of 0 means that the
  // text begins with the prefix. The size check then asks for at least one character after it.
  EXPECT_EQ(build.rfind("Build: ", 0), 0u);
  EXPECT_GT(build.size(), std::string("Build: ").size());
  EXPECT_EQ(link.rfind("http://", 0), 0u);
  EXPECT_FALSE(mailShown);
  EXPECT_EQ(CAboutWnd::GetShown(), nullptr);
}
