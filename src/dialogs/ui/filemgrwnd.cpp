/*
 * Keeps a modal window open while an external file browser runs. The window starts the browser
 * through the dialog object, then a timer polls that object until it reports an end, which closes
 * the window and sends the chosen path back as the modal result.
 */
#include "filemgrwnd.h"

#include <wx/display.h>

#include <cstdint>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"

CFileMgrWnd::CFileMgrWnd(wxWindow* parent, CvelorFileMgrDlg& dlg)
    : wxDialog(parent, CvelorFileMgrDlg::IDD, wxEmptyString, wxDefaultPosition, wxSize(1, 1), wxBORDER_NONE),
      m_dlg(dlg),
      m_timer(this, CvelorFileMgrDlg::kTimerId) {
  // GetRight and GetBottom name the last pixel inside: a 1920 x 1080 screen at the origin gives
  // (1919, 1079).
  const wxRect screen = wxDisplay(0u).GetGeometry();
  SetSize(screen.GetRight(), screen.GetBottom(), 1, 1);
  SetEscapeId(wxID_CANCEL);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); }, CvelorFileMgrDlg::kTimerId);
  // Started once the window exists, as a posted run command would.
  CallAfter([this] {
    const auto handle = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(GetHandle()));
    if (m_dlg.RunFileManager(handle)) m_timer.Start(CvelorFileMgrDlg::kTimerMs);
  });
}

void CFileMgrWnd::OnTick() {
  const int nEnd = m_dlg.OnTimer();
  if (nEnd == CvelorFileMgrDlg::kWaiting) return;
  // Stopped first, so that no further tick can end the modal loop twice.
  m_timer.Stop();
  EndModal(nEnd == IDOK ? wxID_OK : wxID_CANCEL);
}

void RegisterFileMgrWindow() {
  RegisterModalDialog(CvelorFileMgrDlg::kClassName, [](const ModalRequest& req) {
    const std::string folder = GetModalParam(req, "programFolder");
    const std::string name = GetModalParam(req, "fileName");
    const std::string initial = GetModalParam(req, "initialPath");
    // An empty path is passed as null. The object is declared before the window, which holds a
    // reference to it and so has to be destroyed first.
    CvelorFileMgrDlg dlg(folder.c_str(), name.c_str(), initial.empty() ? nullptr : initial.c_str());
    ModalResult r;
    CFileMgrWnd wnd(calyra::ui::GetDialogParent(), dlg);
    if (wnd.ShowModal() == wxID_OK) {
      r.code = IDOK;
      r.path = dlg.m_strResultPath;
    } else {
      r.code = IDCANCEL;
    }
    return r;
  });
}
