// "Reference DB" in the running program: Tools > Reference DB opens the dialog with its three
// tabs, and the import page lists a shipped material file under "재료" after the placeholder.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/refdbkinds.h"
#include "src/dialogs/refdbstarterpack.h"
#include "src/dialogs/ui/refdbwnd.h"
#include "ui/renderviewfixture.h"

namespace fs = std::filesystem;

namespace {

using namespace renderviewfixture;

// The first step starts a polling timer and posts the menu command. The timer handler reads the
// tabs and the material list once the dialog is up, then cancels it. The second step waits for the
// dialog to be gone, and what was read is checked only after the environment is put back.
TEST(RefDBUi, ToolsReferenceDBShowsTheThreeTabsAndAShippedMaterialFile) {
  // The program folder with the packed starter files; no files of the user.
  std::string tmpl = (fs::temp_directory_path() / "refdb-ui-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so the path may be taken from it only after
  // this call.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  ASSERT_EQ(CRefDBStarterPack::PackFolder(fs::path(CALYRA_SOURCE_DIR) / "res" / "referencedb", dir / "bin" / "ReferenceDB"),
            "");
  // The value is copied because a later setenv can invalidate the pointer getenv returned. nullopt
  // keeps "not set" apart from "set but empty", which need different restoring at the end.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> keepXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);

  struct {
    std::vector<std::string> tabs;
    std::vector<std::string> materials;
    bool closed = false;
  } seen;
  // Declared outside the steps, since the timer has to go on ticking after the step that makes it
  // has returned.
  std::unique_ptr<wxTimer> drive;
  RunSteps("calyra-ui-test-refdb",
           {[&](CRenderViewWnd*) {
              CProduct::SetProgramPathForTest(dir / "bin");
              drive = std::make_unique<wxTimer>();
              drive->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                CRefDBMainWnd* wnd = CRefDBMainWnd::GetShown();
                // Ticks before the dialog is visible do nothing. Once the tabs are read, later
                // ticks do nothing either, so the lists are not filled twice.
                if (!wnd || !wnd->IsShown() || !seen.tabs.empty()) return;
                for (size_t i = 0; i < wnd->GetTabCtrl()->GetPageCount(); ++i)
                  seen.tabs.push_back(FromWx(wnd->GetTabCtrl()->GetPageText(i)));
                wxChoice* matl = wnd->GetLoadPage()->GetCombo(CRefDBKinds::MATL);
                for (unsigned i = 0; i < matl->GetCount(); ++i) seen.materials.push_back(FromWx(matl->GetString(i)));
                wnd->GetLoadPage()->OnCancel();
              });
              drive->Start(50);
              // The command is posted, not sent, so this step returns without waiting for the
              // dialog, with the timer already running to meet it.
              if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, 33796, 0);
              return true;
            },
            [&](CRenderViewWnd*) {
              // Both are needed: the tabs have been read and the dialog has closed. The timer is
              // destroyed here, outside its own handler.
              if (seen.tabs.empty() || CRefDBMainWnd::GetShown()) return false;
              drive->Stop();
              drive.reset();
              seen.closed = true;
              return true;
            }});
  CProduct::SetProgramPathForTest({});
  if (keepXdg)
    setenv("XDG_DATA_HOME", keepXdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  std::error_code ec;
  // With an error code a failed removal does not throw, so the checks below still run.
  fs::remove_all(dir, ec);

  EXPECT_EQ(seen.tabs, (std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_REF_DB"),
                                                 CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_EXISTING_FILE"),
                                                 CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_MANAGE_REF_DB")}));
  // Has to stop the test when short: the lines below read entry 0 and start searching at entry 1,
  // so the placeholder itself can't count as the material file.
  ASSERT_GE(seen.materials.size(), 2u);
  EXPECT_EQ(seen.materials[0], CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_NOT_SELECTED"));
  EXPECT_NE(std::find(seen.materials.begin() + 1, seen.materials.end(), "콘크리트 (KDS 14 20)"), seen.materials.end());
  EXPECT_TRUE(seen.closed);
}

}  // namespace
