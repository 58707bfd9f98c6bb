// The check-note dialog in the running program: "CN" opens it over a picture of the active
// view with the cloud tool and the new note's title; the whole-window button pictures the main
// window; it keeps its smallest size; a note started while a modal dialog is open pictures that
// dialog.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/command/commandhelper.h"
#include "src/dialogs/ui/aboutwnd.h"
#include "src/print/checknotedlg.h"
#include "src/print/ui/checknotewnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

wxSize PictureSize(CCheckNoteWnd* w) {
  const T_CHECK_NOTE_PICTURE& p = w->GetViewWnd()->GetView().GetPicture();
  return {p.nWidth, p.nHeight};
}

void Click(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

}  // namespace

TEST(CheckNoteUi, CnPicturesTheViewAndTheWholeWindowButtonTheMainWindow) {
  CTempFolder tmp;
  struct {
    bool shown = false, cloud = false;
    std::string title;
    wxSize first, view, whole, main, after, min;
  } seen;
  std::unique_ptr<wxTimer> drive;
  auto driveDialog = [&](wxTimerEvent&) {
    CCheckNoteWnd* w = CCheckNoteWnd::GetShown();
    if (!w || !w->IsShown() || seen.shown) return;
    seen.shown = true;
    seen.cloud = w->GetToolRadio(1)->GetValue();
    seen.title = FromWx(static_cast<wxTextCtrl*>(w->FindWindow(1273))->GetValue());
    seen.first = PictureSize(w);
    Click(w->FindWindow(1239));
    seen.whole = PictureSize(w);
    seen.main = CMainFrameWnd::Get()->GetScreenRect().GetSize();
    w->SetSize(60, 60);
    seen.after = w->GetSize();
    seen.min = w->GetMinSize();
    w->EndModal(wxID_CANCEL);
  };
  RunSteps("calyra-ui-test-checknote", {[&](CRenderViewWnd*) {
             CDBDoc::m_pDBDoc->SetPathName((tmp.Path() / "a.tvlq").string(), false);
             seen.view = CMainFrameWnd::Get()->GetNotebook()->GetCurrentPage()->GetScreenRect().GetSize();
             drive = std::make_unique<wxTimer>();
             drive->Bind(wxEVT_TIMER, driveDialog);
             drive->Start(50);
             CCommandHelper::GetInstance()->OnCommandLineInput("CN", TRUE);
             drive->Stop();
             return true;
           }});
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.cloud);
  EXPECT_EQ(seen.title, CMsgDll::pfuncLoadStr("IDS_MAIN_CHECKNOTE_NODE"));
  EXPECT_EQ(seen.first, seen.view);
  EXPECT_EQ(seen.whole, seen.main);
  EXPECT_GE(seen.after.y, 450);
  EXPECT_GE(seen.after.x, seen.min.x);
  EXPECT_GT(seen.min.x, 60);
}

TEST(CheckNoteUi, ANoteStartedOverAModalDialogPicturesThatDialog) {
  CTempFolder tmp;
  wxSize dialog, picture;
  bool noted = false;
  // Two timers: the one that starts the note is busy inside it until the note's dialog ends.
  bool started = false;
  auto onStart = [&](wxTimerEvent&) {
    CAboutWnd* about = CAboutWnd::GetShown();
    if (started || !about || !about->IsShown()) return;
    started = true;
    dialog = about->GetScreenRect().GetSize();
    // What the note's hot key does inside the dialog.
    CreateCheckNote();
    about->EndModal(wxID_OK);
  };
  auto onClose = [&](wxTimerEvent&) {
    CCheckNoteWnd* w = CCheckNoteWnd::GetShown();
    if (noted || !w || !w->IsShown()) return;
    noted = true;
    picture = PictureSize(w);
    w->EndModal(wxID_CANCEL);
  };
  RunSteps("calyra-ui-test-checknote-modal", {[&](CRenderViewWnd*) {
             CDBDoc::m_pDBDoc->SetPathName((tmp.Path() / "b.tvlq").string(), false);
             wxTimer start, close;
             start.Bind(wxEVT_TIMER, onStart);
             close.Bind(wxEVT_TIMER, onClose);
             start.Start(50);
             close.Start(50);
             RunModal(ModalRequest{"CAboutDlg", {}, {}, MB_OK, {}});
             return true;
           }});
  ASSERT_TRUE(noted);
  EXPECT_EQ(picture, dialog);
}
