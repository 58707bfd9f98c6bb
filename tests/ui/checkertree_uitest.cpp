// The model-check tree in the checker pane under a real X server: with checker results the pane
// lists the categories with the failed item in red, and a double-click on "all items" writes the
// check report beside the saved model and shows it in a dialog whose web view loads the page.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include "platform/ui/webview.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/classchek.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultfixture.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/trees/checkerworksctrl.h"
#include "src/trees/ui/checkerworkswnd.h"
#include "src/trees/wndbars.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/uitestapp.h"

namespace {

// Loads these results into a saved model and follows them through the checker pane to the report
// page. Item 28 passes and item 29 fails, which is what the colour check relies on. A repeating
// timer moves through steps: it prepares the model and shows the pane, then reads the tree and
// activates the entry for all items, then waits for the web view to finish. Splitting the work
// over ticks lets the program lay out windows and load the page in between.
constexpr const char* kResults = R"({"format": "calyra-results", "version": 1,
  "units": {"force": "N", "length": "m"},
  "run": {"engineId": "test", "state": "done", "families": ["static", "checker"]},
  "tables": {"PCHKR": [{"key": 28, "available": true, "noGood": false},
                       {"key": 29, "available": true, "noGood": true}]},
  "sets": []})";

// Gives null until both the main frame and a document exist, or if the pane hosts another kind of
// control, so callers can simply try again on the next tick.
CCheckerWorksCtrl* FindCheckerTree() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !CDBDoc::m_pDBDoc) return nullptr;
  return dynamic_cast<CCheckerWorksCtrl*>(frame->GetCheckerBar()->GetHostedCtrl());
}

TEST(CheckerTreeWnd, ShowsTheFailedItemInRedAndTheReportOfAllItemsInAWebView) {
  CUiTestProgram program("calyra-ui-test-checktree");
  const std::filesystem::path models = UiTestFolder("calyra-ui-test-checktree-models");
  std::filesystem::remove_all(models);
  std::filesystem::create_directories(models);
  COvraApp app;
  ASSERT_TRUE(program.Start());

  std::vector<UINT> categories;
  wxColour failedColour;
  bool bShown = false;
  std::string url, loadedURL, title;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  int nStep = 0, nPolls = 0;
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CCheckerWorksCtrl* tree = FindCheckerTree();
    auto* wnd = tree ? dynamic_cast<CWxTreeKit*>(tree->GetTreeKit()) : nullptr;
    if (!wnd || !tree->GetRootItem()) return;
    CDBDoc* doc = CDBDoc::m_pDBDoc;
    ITreeKit* kit = wnd;
    auto find = [&](UINT nCode) -> HTREEITEM {
      // Walks the whole tree in order, not just one level, so nested items are found by their code
      // as well; the result is 0 when no item has it.
      for (HTREEITEM h = kit->GetChildItem(kit->GetRootItem()); h; h = kit->GetNextItemInOrder(h))
        if (kit->GetItemData(h) == nCode) return h;
      return 0;
    };
    if (nStep == 0) {
      const std::string path = (models / "Tower.tvlq").string();
      doc->OnSaveDocument(path);
      // The report's page path is worked out from the document's path, so the path has to be set
      // before the report is made.
      doc->SetPathName(path, false);
      T_CHEK_D settings;
      // The switches use the same numbers as the keys in the result table, so both items are
      // turned on in the settings.
      settings.SetSwitch(28, 1);
      settings.SetSwitch(29, 1);
      doc->GetMDBCtrl()->GetDB()->GetTable<CClassChek>()->TR_Add(CClassChek::kRecordKey, settings);
      std::string error;
      EXPECT_TRUE(CResultFixture::LoadText(kResults, "results.json", *doc->GetMDBCtrl(), error)) << error;
      // The results were loaded behind the views' backs, so they are told to reload before the
      // pane is shown.
      doc->UpdateAllViews(nullptr, UPDATE_FULL_RELOAD);
      CMainFrame::Get()->ShowCheckerBar(TRUE, TRUE);
      ++nStep;
      return;  // shown and laid out at idle time
    }
    if (nStep == 1) {
      bShown = wnd->IsShownOnScreen();
      // Steps from sibling to sibling, so only the top-level categories are collected, in their
      // displayed order.
      for (HTREEITEM h = kit->GetChildItem(kit->GetRootItem()); h; h = kit->GetNextSiblingItem(h))
        categories.push_back(kit->GetItemData(h));
      failedColour = wnd->wxTreeCtrl::GetItemTextColour(wxTreeItemId(reinterpret_cast<void*>(find(29))));
      // A double-click on "all items".
      const wxTreeItemId id(reinterpret_cast<void*>(find(CheckCode::PRINT_ALL)));
      wnd->UnselectAll();
      wnd->wxTreeCtrl::SelectItem(id);
      wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, wnd, id);
      // Handled within this call, so the activation has been processed before the address is
      // worked out.
      wnd->GetEventHandler()->ProcessEvent(activated);
      url = CCheckerWorksCtrl::MakeFileURL(CCheckerWorksCtrl::GetReportPagePath(doc->GetPathName()));
      ++nStep;
      return;
    }
    calyra::IWebView* web = FindChkHTMLResultWebView(url);
    // The page loads in the background; a finished load, the right address and a title are all
    // required, so a blank or half-loaded page is not accepted.
    if (web && !web->IsBusy() && web->GetCurrentURL() == wxString::FromUTF8(url) && !web->GetCurrentTitle().empty()) {
      loadedURL = web->GetCurrentURL().utf8_string();
      title = web->GetCurrentTitle().utf8_string();
    } else if (++nPolls < 60) {
      // Waits for at most 60 ticks of 300 ms, about 18 seconds; after that the test goes on with
      // an empty loaded address and fails instead of hanging.
      return;
    }
    act.Stop();
    doc->SetModifiedFlag(false);  // no save question on closing
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(300);
  const int rc = program.RunUntilExit(60000);
  // The web view reads the report from this folder, so it is removed only after the program has
  // ended.
  std::filesystem::remove_all(models);

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(bShown);
  EXPECT_EQ(categories, (std::vector<UINT>{1101, 1202, 1203, 1204, 1205}));
  EXPECT_EQ(failedColour, wxColour(255, 36, 0));
  EXPECT_EQ(loadedURL, url);
  EXPECT_NE(title.find("Tower"), std::string::npos) << title;
}

}  // namespace
