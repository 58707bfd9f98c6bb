// Runs the program in the test's process under the X server: start-up with the program's own
// window classes, the UI loop with a guard against a program that does not exit, and clean-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include <wx/timer.h>

#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/base/wndmsg.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxapp.h"
#include "src/app/ui/appwindows.h"
#include "src/frame/mainframe.h"

// A folder of the test under the temporary folder, named for this process as well: the UI
// tests of several checkouts may run on one machine at the same time.
inline std::filesystem::path UiTestFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// A fresh configuration folder for the run, removed at the end.
class CUiTestProgram {
 public:
  explicit CUiTestProgram(const char* configName) : m_config(UiTestFolder(configName)) {
    std::filesystem::remove_all(m_config);
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CProduct::SetProgramPathForTest(CALYRA_BINARY_DIR);
  }
  ~CUiTestProgram() { std::filesystem::remove_all(m_config); }

  // Starts the toolkit and the application object (AfxGetApp) through its start-up; the
  // test's own set-up runs after the program's window classes are registered.
  bool Start(std::function<void()> fnBeforeStart = {}) {
    auto* wx = new CWxApp;
    wx->m_fnBeforeStart = [fnBeforeStart] {
      RegisterAppWindowClasses();
      if (fnBeforeStart) fnBeforeStart();
    };
    wxApp::SetInstance(wx);
    static int argc = 1;
    static char arg0[] = "calyra";
    static char* argv[] = {arg0, nullptr};
    if (!wxEntryStart(argc, argv)) {
      const char* display = std::getenv("DISPLAY");
      ADD_FAILURE() << "the toolkit did not start on the display " << (display ? display : "(none)");
      return false;
    }
    if (!wxTheApp->CallOnInit()) {
      ADD_FAILURE() << "the program's start-up failed";
      return false;
    }
    return true;
  }

  // Runs the UI loop until the program exits (failing after nGuardMs, 30 s unless a slow page
  // asks for more), then cleans up; the loop's result.
  int RunUntilExit(int nGuardMs = 30000) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      ADD_FAILURE() << "the program did not exit";
      wxTheApp->ExitMainLoop();
    });
    guard.StartOnce(nGuardMs);
    const int rc = wxTheApp->OnRun();
    guard.Stop();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
  }

 private:
  std::filesystem::path m_config;
};

// Asks the main window for a new model, as File > New does.
inline void PostNewModel() {
  if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, ID_FILE_NEW, 0);
}

// Makes a new model once, ms after the loop starts.
inline void NewModelAfter(wxTimer& timer, int ms) {
  timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { PostNewModel(); });
  timer.StartOnce(ms);
}

// A model is open, the start-up it queued has run and the main window paints again (an open
// holds its paints until the program idles, and a frozen property grid makes no editors): the
// point a test waits for, however slowly the machine goes, before it looks at what a model
// enables.
inline bool ModelSettled() {
  CMainFrame* frame = CMainFrame::Get();
  CMainFrameWnd* wnd = CMainFrameWnd::Get();
  return frame && frame->GetActiveView() && CMsgQueue::GetPendingCount() == 0 && wnd && !wnd->IsFrozen();
}

// For a polling timer: true once the model has been settled for n ticks in a row. The window
// system's focus and layout changes after a new model arrive a little after the model itself.
inline bool SettledFor(int& nTicks, int n) {
  nTicks = ModelSettled() ? nTicks + 1 : 0;
  return nTicks >= n;
}
