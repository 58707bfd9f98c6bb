#include "wxapp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include "platform/base/activationorder.h"
#include "platform/base/docview.h"
#include "platform/base/modalhotkey.h"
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

namespace {

// A key of the keyboard as the hot keys name it (letters, digits, function keys, arrows); 0 for
// the others.
UINT VirtualKeyOf(int nWxKey) {
  if ((nWxKey >= 'A' && nWxKey <= 'Z') || (nWxKey >= '0' && nWxKey <= '9')) return static_cast<UINT>(nWxKey);
  if (nWxKey >= 'a' && nWxKey <= 'z') return static_cast<UINT>(nWxKey - 'a' + 'A');
  if (nWxKey >= WXK_F1 && nWxKey <= WXK_F24) return static_cast<UINT>(0x70 + (nWxKey - WXK_F1));
  switch (nWxKey) {
    case WXK_LEFT: return 0x25;
    case WXK_UP: return 0x26;
    case WXK_RIGHT: return 0x27;
    case WXK_DOWN: return 0x28;
    default: return 0;
  }
}

// While one of the program's modal dialogs is open, its hot keys still reach the main window.
bool ForwardModalHotKey(const wxKeyEvent& key) {
  CModalDlgHotKey* hotKeys = CModalDlgHotKey::m_pInstance;
  auto* w = dynamic_cast<wxWindow*>(key.GetEventObject());
  auto* dlg = w ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(w)) : nullptr;
  if (!hotKeys || !dlg || !dlg->IsModal()) return false;
  T_KEYMSG msg;
  msg.nKeyCode = VirtualKeyOf(key.GetKeyCode());
  if (!msg.nKeyCode) return false;
  msg.bCtrl = key.ControlDown();
  msg.bAlt = key.AltDown();
  msg.bShift = key.ShiftDown();
  const UINT nCmd = hotKeys->GetHotKeyCommand(msg);
  CFrameWnd* main = AfxGetMainWnd();
  if (!nCmd || !main) return false;
  main->PostMessage(WM_COMMAND, nCmd, 0);
  return true;
}

}  // namespace

int CWxApp::FilterEvent(wxEvent& event) {
  // The program keeps the order in which its top-level windows were last activated.
  if (event.GetEventType() == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive()) {
    if (auto* w = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
      CActivationOrder::NoteActivated(static_cast<wxWindow*>(w));
  } else if (event.GetEventType() == wxEVT_DESTROY) {
    if (auto* w = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()))
      CActivationOrder::Forget(static_cast<wxWindow*>(w));
  }
  if (event.GetEventType() == wxEVT_KEY_DOWN && ForwardModalHotKey(static_cast<wxKeyEvent&>(event)))
    return Event_Processed;
  if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_F1 &&
      static_cast<wxKeyEvent&>(event).GetModifiers() == wxMOD_NONE) {
    // F1 is noted and the key goes on as usual; with a modifier it is a shortcut of its own.
    if (CWinApp* app = AfxGetApp()) app->PreTranslateMessage(WM_KEYF1, 0, 0);
  }
  return Event_Skip;
}
