// The program under a real X server: it starts, shows its main window with its title and the
// start page, and exits cleanly when the window is closed.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/font.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/webview.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/app/ui/appwindows.h"
#include "ui/uitestapp.h"

namespace {

struct Seen {
  bool mainShown = false;
  std::string title;
  size_t pages = 0;
  std::string fontFace;
  size_t pagesAfterNew = 0;
  std::string pageAfterNew;
};

// Whether the web engine's library is mapped into this process.
bool WebEngineMapped() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("libwebkit2gtk") != std::string::npos;
}

TEST(Startup, TheWebEngineComesWithTheStartPageNotWithTheProgram) {
  CUiTestProgram program("calyra-ui-test-webengine");
  COvraApp app;
  ASSERT_TRUE(program.Start());
  // The window is made and shown; the start page is asked for once the loop runs.
  const bool mappedAtStart = WebEngineMapped();
  const bool openAtStart = calyra::IsWebEngineOpen();

  bool pageShown = false, mappedWithPage = false, openWithPage = false, pageIsWeb = false;
  int turns = 0;
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    const bool shown = w && w->GetNotebook()->GetPageCount() == 1;
    if (!shown && ++turns < 200) return;
    look.Stop();
    pageShown = shown;
    mappedWithPage = WebEngineMapped();
    openWithPage = calyra::IsWebEngineOpen();
    if (shown) {
      const wxWindowList& children = w->GetNotebook()->GetPage(0)->GetChildren();
      for (wxWindow* child : children) pageIsWeb = pageIsWeb || calyra::IsWebViewWindow(child);
    }
    if (w) w->Close();
  });
  look.Start(100);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_FALSE(mappedAtStart);
  EXPECT_FALSE(openAtStart);
  ASSERT_TRUE(pageShown);
  EXPECT_TRUE(pageIsWeb) << "the start page's window is a web view";
  EXPECT_TRUE(mappedWithPage);
  EXPECT_TRUE(openWithPage);
}

TEST(Startup, ShowsTheMainWindowWithItsTitleAndExitsCleanly) {
  CUiTestProgram program("calyra-ui-test-config");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  // Once the start page is up and the loop has run the posted commands: look, then ask for a new
  // model. The steps wait for the program however slowly it runs (a loaded machine).
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    if (!w || !w->IsShown() || w->GetNotebook()->GetPageCount() == 0 || CMsgQueue::GetPendingCount() != 0) return;
    look.Stop();
    seen.mainShown = w->IsShown();
    seen.title = FromWx(w->GetTitle());
    seen.pages = w->GetNotebook()->GetPageCount();
    seen.fontFace = FromWx(w->GetFont().GetFaceName());
    // A new model replaces the start page with its building views.
    w->GetFrame()->PostMessage(WM_COMMAND, ID_FILE_NEW, 0);
  });
  look.Start(100);
  // Once the new model has settled (or after 20 s): look again, then close the window like a user.
  int turns = 0;
  wxTimer afterNew;
  afterNew.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* w = CMainFrameWnd::Get();
    if (!w || look.IsRunning()) return;
    const bool settled = CDBDoc::m_pDBDoc && CMsgQueue::GetPendingCount() == 0 && w->GetNotebook()->GetPageCount() == 2;
    if (!settled && ++turns < 200) return;
    afterNew.Stop();
    seen.pagesAfterNew = w->GetNotebook()->GetPageCount();
    if (seen.pagesAfterNew) seen.pageAfterNew = FromWx(w->GetNotebook()->GetPageText(0));
    w->Close();
  });
  afterNew.Start(100);
  // A hung program fails the test instead of blocking it.
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(seen.mainShown);
  EXPECT_EQ(seen.title, "velor CALYRA  Ver 100");
  EXPECT_EQ(seen.pages, 1u);  // the start page
  EXPECT_EQ(seen.fontFace.rfind("Nanum", 0), 0u) << seen.fontFace;
  EXPECT_EQ(seen.pagesAfterNew, 2u);  // the plan view and the story view beside it
  // The plan view's tab: the document and the view with its story.
  EXPECT_EQ(seen.pageAfterNew, "Calyra - " + CMsgDll::pfuncLoadStr("IDS_GR_RenderEngine__ViewTitle_Story") + " (Base)");
  EXPECT_EQ(CMainFrameWnd::Get(), nullptr);
}

}  // namespace
