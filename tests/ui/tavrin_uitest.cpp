// The guided workflow under a real X server: Tools > Tavrin on a new model opens the dialog on
// the starter project with the summary step selected and its page loaded; the command folds it
// into the signpost window and shows it again in place, raises it when another window of the
// program lies over it, and a project with step folders fills the road map. Closing the model
// closes the workflow.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include "platform/ui/webview.h"

#include <filesystem>
#include <fstream>

#include "platform/base/activationorder.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/ui/classtreewnd.h"
#include "src/workflow/ui/mymainframe.h"
#include "src/workflow/ui/tavrinhtmlview.h"
#include "src/workflow/ui/tavrinbarwnd.h"
#include "src/workflow/ui/tavrindlgwindow.h"
#include "src/workflow/ui/tavrinminiwindow.h"
#include "ui/uitestapp.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT ID_FILE_CLOSE = 57602;

CTavrinDlgWindow* DlgWindow() {
  return g_pCurrentTavrinDlg ? dynamic_cast<CTavrinDlgWindow*>(g_pCurrentTavrinDlg->GetWnd()) : nullptr;
}

void PostToMain(UINT nCmd) {
  if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, nCmd, 0);
}

// The road map's items in tree order, and the selected one.
std::vector<std::string> TreeTexts(CClassTreeWnd* tree) {
  std::vector<std::string> out;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk(); i = tree->GetNextSibling(i)) {
    out.push_back(FromWx(tree->GetItemText(i)));
    wxTreeItemIdValue c2;
    for (wxTreeItemId j = tree->GetFirstChild(i, c2); j.IsOk(); j = tree->GetNextSibling(j))
      out.push_back("  " + FromWx(tree->GetItemText(j)));
  }
  return out;
}

struct Seen {
  std::string title, selected, url;
  std::vector<std::string> items;
  int mode = -1;
  std::string folder;
  wxPoint placed, miniAt, shownAgainAt;
  bool folded = false, shownAgain = false, raisedNotFolded = false;
  std::vector<std::string> stepItems;
  bool closedWithModel = false;
  int modeAfterClose = -1;
  int step = 0;
};

TEST(Tavrin, TheCommandOpensFoldsShowsAndRaisesTheWorkflow) {
  CUiTestProgram program("calyra-ui-tavrin");
  const fs::path content = UiTestFolder("calyra-ui-tavrin-content");
  fs::remove_all(content);
  auto write = [&content](const std::string& rel, const std::string& text) {
    fs::create_directories((content / rel).parent_path());
    std::ofstream(content / rel, std::ios::binary) << text;
  };
  write("TavrinProject.txt", "Office");
  write("Summary.htm", "<html><body>summary</body></html>");
  write("A/TavrinProject.txt", "A");
  write("A/grid.htm", "<html><body>grid</body></html>");
  write("A/Start.htm",
        "<TAVRIN>\n<ITEM>a1</ITEM>\n<TITLE>Grid</TITLE>\n<FUNC>#Info#</FUNC>\n<PAGE>grid.htm</PAGE>\n"
        "<ITEM>a2</ITEM>\n<PARENT>a1</PARENT>\n<TITLE>Column</TITLE>\n<FUNC>Member>Create Member>Column</FUNC>\n"
        "</TAVRIN>\n");

  COvraApp app;
  ASSERT_TRUE(program.Start());
  Seen seen;
  wxFrame* cover = nullptr;
  int waited = 0;
  wxTimer poll;
  auto next = [&] {
    ++seen.step;
    waited = 0;
  };
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* main = CMainFrameWnd::Get();
    CTavrinDlgWindow* dlg = DlgWindow();
    ++waited;
    switch (seen.step) {
      case 0:  // a new model
        if (!main) break;
        PostNewModel();
        next();
        break;
      case 1:
        if (!CDBDoc::m_pDBDoc) break;
        PostToMain(kTavrinCmd);
        next();
        break;
      case 2: {  // open, with the summary step selected and its page loaded
        if (!dlg || !dlg->IsShown()) break;
        calyra::IWebView* view = dlg->GetFrame()->GetView();
        CClassTreeWnd* tree = dlg->GetFrame()->GetBarWnd()->GetTreeWnd();
        if (!view || view->IsBusy() || !tree->GetSelection().IsOk()) break;
        seen.url = FromWx(view->GetCurrentURL());
        if (seen.url.find("Summary.htm") == std::string::npos && waited < 100) break;
        seen.title = FromWx(dlg->GetTitle());
        seen.items = TreeTexts(tree);
        seen.selected = FromWx(tree->GetItemText(tree->GetSelection()));
        seen.mode = GetTavrinMode();
        seen.folder = GetTavrinContentFolder();
        seen.placed = dlg->GetScreenPosition();
        PostToMain(kTavrinCmd);
        next();
        break;
      }
      case 3: {  // folded into the signpost at the dialog's top-left
        CTavrinMiniWindow* mini = dlg ? dlg->GetMiniWindow() : nullptr;
        if (!dlg || dlg->IsShown() || !mini || !mini->IsShown()) {
          if (waited > 50) next();
          break;
        }
        seen.folded = true;
        seen.miniAt = mini->GetScreenPosition();
        PostToMain(kTavrinCmd);
        next();
        break;
      }
      case 4:  // shown again in place
        if (!dlg || !dlg->IsShown()) {
          if (waited > 50) next();
          break;
        }
        seen.shownAgain = !dlg->GetMiniWindow()->IsShown();
        seen.shownAgainAt = dlg->GetScreenPosition();
        // Another window of the program, activated over the dialog.
        cover = new wxFrame(main, wxID_ANY, "cover", dlg->GetScreenPosition() + wxPoint(20, 20), wxSize(200, 150));
        cover->Show();
        CActivationOrder::NoteActivated(static_cast<wxWindow*>(cover));
        next();
        break;
      case 5:
        if (!cover->IsShown() && waited < 20) break;
        PostToMain(kTavrinCmd);
        next();
        break;
      case 6:  // raised, not folded
        if (waited < 5) break;
        seen.raisedNotFolded = dlg && dlg->IsShown() && !dlg->GetMiniWindow()->IsShown();
        cover->Destroy();
        cover = nullptr;
        // A project with step folders.
        CloseTavrinDlg();
        SetTavrinModeFolder(TAVRIN_MODE_PROJECT, content.string());
        PostToMain(kTavrinCmd);
        next();
        break;
      case 7: {
        if (!dlg || !dlg->IsShown()) break;
        CClassTreeWnd* tree = dlg->GetFrame()->GetBarWnd()->GetTreeWnd();
        if (tree->GetCount() < 3 && waited < 50) break;
        seen.stepItems = TreeTexts(tree);
        PostToMain(ID_FILE_CLOSE);
        next();
        break;
      }
      case 8:  // the model's close closes the workflow
        if ((g_pCurrentTavrinDlg || CDBDoc::m_pDBDoc) && waited < 50) break;
        seen.closedWithModel = !g_pCurrentTavrinDlg;
        seen.modeAfterClose = GetTavrinMode();
        next();
        break;
      default:
        poll.Stop();
        if (main) main->Close();
        break;
    }
    if (waited > 150) {  // 30 s at a step: give up
      ADD_FAILURE() << "stuck at step " << seen.step;
      seen.step = 99;
    }
  });
  poll.Start(200);
  EXPECT_EQ(program.RunUntilExit(60000), 0);
  fs::remove_all(content);

  EXPECT_EQ(seen.mode, TAVRIN_MODE_PROJECT);
  EXPECT_EQ(seen.folder, GetTavrinProjectFolder());
  EXPECT_EQ(seen.title, CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_TECHNICAL_GUIDE"));
  // The starter project's root holds its own item section: the summary step is its one step.
  EXPECT_EQ(seen.items, (std::vector<std::string>{"철근콘크리트 사무소 건물"}));
  EXPECT_EQ(seen.selected, "철근콘크리트 사무소 건물");
  EXPECT_NE(seen.url.find("Summary.htm"), std::string::npos) << seen.url;
  EXPECT_TRUE(seen.folded);
  EXPECT_EQ(seen.miniAt, seen.placed);
  EXPECT_TRUE(seen.shownAgain);
  EXPECT_EQ(seen.shownAgainAt, seen.placed);
  EXPECT_TRUE(seen.raisedNotFolded);
  EXPECT_EQ(seen.stepItems, (std::vector<std::string>{"Office", "Grid", "  Column"}));
  EXPECT_TRUE(seen.closedWithModel);
  EXPECT_EQ(seen.modeAfterClose, 0);
}

// Closed while the page still owes the answers of scripts just sent: the answers arrive later,
// the program stays up, and the page view goes once they are in.
TEST(Tavrin, ClosingWhileScriptsAwaitTheirAnswersKeepsTheProgramUp) {
  CUiTestProgram program("calyra-ui-tavrin-close");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  int step = 0, waited = 0;
  bool sent = false;
  size_t viewsLeft = 99;
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* main = CMainFrameWnd::Get();
    CTavrinDlgWindow* dlg = DlgWindow();
    ++waited;
    if (step == 0 && main) {
      PostNewModel();
      step = 1;
    } else if (step == 1 && CDBDoc::m_pDBDoc) {
      PostToMain(kTavrinCmd);
      step = 2;
    } else if (step == 2 && dlg && dlg->IsShown()) {
      calyra::IWebView* view = dlg->GetFrame()->GetView();
      if (!view || view->IsBusy() || view->GetCurrentURL().Find("Summary.htm") == wxNOT_FOUND) return;
      for (int i = 0; i < 5; ++i) dlg->GetFrame()->GetHtmlView()->RunScript("", "void(0)");
      sent = true;
      CloseTavrinDlg();
      waited = 0;
      step = 3;
    } else if (step == 3 && waited >= 15) {  // 3 s for the answers
      viewsLeft = 0;
      for (wxWindow* child : main->GetChildren())
        if (calyra::IsWebViewWindow(child)) ++viewsLeft;
      step = 4;
      main->Close();
    }
    if (waited > 150) {
      ADD_FAILURE() << "stuck at step " << step;
      poll.Stop();
      if (main) main->Close();
    }
  });
  poll.Start(200);
  EXPECT_EQ(program.RunUntilExit(60000), 0);
  EXPECT_TRUE(sent);
  EXPECT_EQ(viewsLeft, 0u);
}

}  // namespace
