#include "wxapp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/event.h>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/programlocale.h"
#include "platform/base/testenv.h"
#include "platform/ui/childframewnd.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"

bool CWxApp::Initialize(int& argc, wxChar** argv) {
  // Before the toolkit reads the locale: the user's, with C numbers.
  calyra::SetUpProgramLocale();
  return wxApp::Initialize(argc, argv);
}

bool CWxApp::OnInit() {
  // Again after the toolkit started, should it have set the locale from the environment.
  calyra::SetUpProgramLocale();
  // A catalogue that does not load leaves every text as its key; the fault goes to the terminal.
  if (std::string error; !CMsgDll::LoadCatalogue(CProduct::GetProgramPath() + CMsgDll::kCatalogueFolder, &error))
    std::fprintf(stderr, "%s\n", error.c_str());
  calyra::ui::InstallModalHandler();
  calyra::ui::InstallQueuePump();
  InstallMainWindowFactory();
  InstallChildFrameFactory();
  InstallPaneWindowFactory();
  if (m_fnBeforeStart) m_fnBeforeStart();

  CWinApp* app = AfxGetApp();
  if (!app) return false;
  app->m_args.clear();
  for (int i = 1; i < argc; ++i) app->m_args.push_back(std::string(wxString(argv[i]).utf8_str()));

  if (!app->InitInstance()) {
    if (CFrameWnd* main = app->m_pMainWnd) main->DestroyWindow();
    app->ExitInstance();
    return false;
  }
  m_bStarted = true;
  if (auto* w = CMainFrameWnd::Get()) SetTopWindow(w);
  return true;
}

int CWxApp::OnExit() {
  if (m_bStarted) {
    m_bStarted = false;
    if (CWinApp* app = AfxGetApp()) app->ExitInstance();
  }
  CMsgQueue::SetWakeHandler(nullptr);
  return wxApp::OnExit();
}

int CWxApp::FilterEvent(wxEvent& event) {
  if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_F1 &&
      static_cast<wxKeyEvent&>(event).GetModifiers() == wxMOD_NONE) {
    // F1 is noted and the key goes on as usual; with a modifier it is a shortcut of its own.
    if (CWinApp* app = AfxGetApp()) app->PreTranslateMessage(WM_KEYF1, 0, 0);
  }
  return Event_Skip;
}
