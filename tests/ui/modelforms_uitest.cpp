// The model's input forms in the running program: the stories dialog opened by its command adds
// a story and closes, and the point-load page of the docked dialog bar puts a load on the picked
// node, which the works tree then lists under its load case (in the product whose tree shows
// loads); the beam offset page, opened by its command, gives the picked beam an eccentricity.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/classloads.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/viewctrl.h"
#include "platform/ui/mainframewnd.h"
#include "src/dialogs/ui/modelformwnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"
#include "src/worktree/treeworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// Queues the command and returns at once, so the posting step ends before the handler runs. That
// matters for the story form, which runs modally: a sent command would hold the step until the
// form closed. Without a main window nothing is posted.
void PostCommand(UINT nID) {
  if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, nID, 0);
}

// Every item text of the works tree under the item, depth first.
void CollectTexts(const ITreeKit* kit, HTREEITEM h, const std::string& prefix, std::vector<std::string>& out) {
  // The item passed in is not listed itself, only what lies below it. Each path starts with a
  // slash: from an empty prefix, a child "Loads" gives "/Loads" and its child "DL" gives
  // "/Loads/DL".
  for (HTREEITEM c = kit->GetChildItem(h); c; c = kit->GetNextSiblingItem(c)) {
    const std::string path = prefix + "/" + kit->GetItemText(c);
    out.push_back(path);
    CollectTexts(kit, c, path, out);
  }
}

// Gives an empty list when there is no frame, the bar hosts another control or the tree has no
// kit, so a caller searching the texts finds no match. The root's own text is left out.
std::vector<std::string> TreeTexts() {
  CMainFrame* frame = CMainFrame::Get();
  auto* ctrl = frame ? dynamic_cast<CTreeWorksCtrl*>(frame->GetWorkSpaceBar()->GetHostedCtrl()) : nullptr;
  const ITreeKit* kit = ctrl ? ctrl->GetTreeKit() : nullptr;
  std::vector<std::string> out;
  if (kit) CollectTexts(kit, kit->GetRootItem(), "", out);
  return out;
}

TEST(ModelFormsUi, TheStoryDialogAddsAStoryAndCloses) {
  struct {
    bool shown = false;
    // Starts as a text no successful action returns, so an action that never ran fails the check
    // for an empty error.
    std::string error = "-";
    std::vector<std::string> names;
    bool closed = false;
  } seen;
  // The dialog runs modally: a timer of the running program drives it.
  std::unique_ptr<wxTimer> drive;
  // 0 until the form has been filled in, 1 afterwards. It keeps later ticks from adding a second
  // story and tells the second step that the work is done.
  int stage = 0;
  auto driveDialog = [&](wxTimerEvent&) {
    CModelFormPanel* panel = CModelFormPanel::GetShown();
    // A form in a dialog has a CModelFormWnd as parent and a docked page does not. The point-load
    // test uses the same cast to prove the opposite.
    auto* wnd = panel ? dynamic_cast<CModelFormWnd*>(panel->GetParent()) : nullptr;
    if (stage == 0 && wnd && wnd->IsShown()) {
      seen.shown = true;
      panel->ChooseRow(0);
      panel->SetValue("name", "1F");
      panel->SetValue("height", "3500");
      seen.error = panel->RunAction("addAbove");
      // Set before closing, so a tick that arrives while the form closes cannot fill it in again.
      stage = 1;
      wnd->CloseForm();
    }
  };
  RunSteps("calyra-ui-test-storyform",
           {[&](CRenderViewWnd*) {
              drive = std::make_unique<wxTimer>();
              drive->Bind(wxEVT_TIMER, driveDialog);
              // The timer must already run when the command opens the form, because the step
              // itself cannot act inside the modal loop.
              drive->Start(50);
              PostCommand(32776);
              return true;
            },
            [&](CRenderViewWnd*) {
              // No form is shown before the dialog opens either, so the stage is needed to tell
              // "not yet open" from "filled in and closed".
              if (stage == 0 || CModelFormPanel::GetShown()) return false;
              drive->Stop();
              drive.reset();
              seen.closed = true;
              // Reads the stored records rather than the form, each as name and whole height: "1F"
              // with 3500.0 becomes "1F/3500".
              for (const auto& [k, r] : CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetClassStor()->GetRecords())
                seen.names.push_back(r.strName + "/" + std::to_string(static_cast<int>(r.dHeight)));
              return true;
            }});
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.error, "");
  EXPECT_TRUE(seen.closed);
  EXPECT_EQ(seen.names, (std::vector<std::string>{"Base/1000", "1F/3500"}));
}

TEST(ModelFormsUi, APointLoadFromTheDialogBarPageShowsInTheWorksTree) {
  struct {
    bool inPane = false;
    std::string error = "-";
    int loads = 0;
    bool listed = false;
  } seen;
  Fixture f;
  RunSteps("calyra-ui-test-pointloadpage",
           {[&](CRenderViewWnd*) {
              // The works tree lists loads in the product that shows them.
              CDBLib::SetIsCalyra(FALSE);
              f = BuildModel();
              DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
              // The load case has to exist before the page opens, since the load is put under it.
              // Its key is 1, yet the page chooses it with "0", so the form's value is not the
              // key.
              db->GetTable<CClassStld>()->TR_Add(1, T_STLD_D{"DL", "D"});
              // The node picked in the view.
              db->GetViewCtrl()->Select(CViewCtrl::SEL_PONT, f.nNode60);
              PostCommand(32911);
              return true;
            },
            [&](CRenderViewWnd*) {
              CModelFormPanel* panel = CModelFormPanel::GetShown();
              // The panel can exist before it is visible, so the step is tried again until the
              // page is really on screen.
              if (!panel || !panel->IsShownOnScreen()) return false;
              seen.inPane = dynamic_cast<CModelFormWnd*>(panel->GetParent()) == nullptr;
              panel->SetValue("case", "0");
              panel->SetValue("fz", "-10");
              seen.error = panel->RunAction("add");
              seen.loads = static_cast<int>(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetTable<CClassPtld>()->GetCount());
              return true;
            },
            [&](CRenderViewWnd*) {
              // Counts only an item below the case, not the case itself. In "/Loads/DL" the name
              // starts at 7, after the last slash at 6; in "/Loads/DL/x" the last slash is at 9,
              // so the test holds.
              for (const std::string& t : TreeTexts())
                if (t.find("DL") != std::string::npos && t.find("DL") < t.rfind('/')) seen.listed = true;
              // The product flag is static and outlives this program run, so it is set back for
              // the tests that follow.
              CDBLib::SetIsCalyra(TRUE);
              return true;
            }});
  EXPECT_TRUE(seen.inPane);
  EXPECT_EQ(seen.error, "");
  EXPECT_EQ(seen.loads, 1);
  EXPECT_TRUE(seen.listed);
}

TEST(ModelFormsUi, TheBeamOffsetPageGivesThePickedBeamItsEccentricity) {
  struct {
    std::string title;
    std::string error = "-";
    double dEcc1 = 0.0;
  } seen;
  // Lives outside the steps because the first one fills it and the second still needs the beam's
  // key.
  Fixture f;
  RunSteps("calyra-ui-test-offsetpage",
           {[&](CRenderViewWnd*) {
              f = BuildModel();
              CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, f.nBeam);
              PostCommand(34203);  // Member Offset Beam
              return true;
            },
            [&](CRenderViewWnd*) {
              CModelFormPanel* panel = CModelFormPanel::GetShown();
              if (!panel || !panel->IsShownOnScreen()) return false;
              seen.title = panel->GetForm().GetTitle();
              panel->SetValue("type", "0");
              panel->SetValue("ecc1", "150");
              seen.error = panel->RunAction("apply");
              const CClassOffs* offs = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetTable<CClassOffs>();
              // Offsets are looked up by the beam's own key. Without a record the value stays 0.0
              // and the check for 150 fails.
              if (const T_OFFS_D* r = offs->Find(f.nBeam)) seen.dEcc1 = r->dEcc1;
              return true;
            }});
  EXPECT_EQ(seen.title, "보 옵셋");
  EXPECT_EQ(seen.error, "");
  EXPECT_EQ(seen.dEcc1, 150.0);
}

}  // namespace
