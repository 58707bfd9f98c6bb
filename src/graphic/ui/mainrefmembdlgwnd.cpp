/*
 * Shows a pickable preview in a modal dialog that opens around the mouse and closes on the first
 * pick the logic accepts. The constructor initialises the logic, lays out a placeholder, puts the
 * preview window in its place and attaches the picture to it. Clicks in the picture come back as
 * registered messages to OnWndMsg.
 */
#include "mainrefmembdlgwnd.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/common/regmsgs.h"
#include "src/graphic/mainrefmembdlg.h"
#include "src/graphic/ui/3dgraphicwndwnd.h"

namespace {

// The placeholder's size in the dialog's own layout.
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 240;

}  // namespace

CMainRefMembDlgWnd::CMainRefMembDlgWnd(wxWindow* pParent, CMainRefMembDlg* pLogic)
    : MDlgMove(pParent, CMainRefMembDlg::IDD, wxDEFAULT_DIALOG_STYLE), m_pLogic(pLogic) {
  SetFont(calyra::ui::GetProgramFont());
  // Runs before the title and m_nAnalMemb are read from the logic just below.
  m_pLogic->OnInitDialog();
  SetTitle(ToWx(m_pLogic->GetTitle()));
  // An analysis member's elements get a larger picture: the dialog grows on every side.
  const bool bGrow = m_pLogic->m_nAnalMemb != 0;
  const wxSize size(kPreviewWidth + (bGrow ? 2 * CMainRefMembDlg::kGrowX : 0),
                    kPreviewHeight + (bGrow ? 2 * CMainRefMembDlg::kGrowY : 0));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* placeholder = new wxStaticText(this, CMainRefMembDlg::IDC_PREVIEW, wxEmptyString, wxDefaultPosition, size);
  placeholder->SetMinSize(size);
  top->Add(placeholder, 0, wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("Cancel")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND);
  SetSizerAndFit(top);
  // Made only after the sizer has placed the placeholder it covers. Replace then hands it the
  // placeholder's sizer slot, and the picture is attached once Layout has run.
  m_pPreview = new C3DGraphicWndWnd(placeholder, &m_pLogic->m_preview);
  m_pPreview->SetMinSize(size);
  top->Replace(placeholder, m_pPreview);
  Layout();
  m_pLogic->m_preview.AttachToControl(m_pPreview, size.x, size.y);
  // Centred on the mouse, kept on the screen.
  const wxPoint mouse = wxGetMousePosition();
  const wxSize dlg = GetSize();
  wxPoint at(mouse.x - dlg.x / 2, mouse.y - dlg.y / 2);
  const int nDisplay = wxDisplay::GetFromPoint(mouse);
  const wxRect screen = wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetClientArea();
  // The inner min holds the right edge and the outer max wins for a dialog wider than the screen.
  // With a screen from 0 to 1919, a width of 340 and the mouse at 1900, 1730 is cut to 1579.
  at.x = std::max(screen.x, std::min(at.x, screen.GetRight() - dlg.x));
  at.y = std::max(screen.y, std::min(at.y, screen.GetBottom() - dlg.y));
  SetInitPos(INITPOS_POINT, at.x, at.y);
}

LRESULT CMainRefMembDlgWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // The logic is asked only for this message; a refused pick leaves the dialog open. EndModal is
  // valid only while the modal loop runs, hence the last test.
  if (message == WM_3DGRWND_ONLBUTTONDOWN && m_pLogic->OnPreviewClick(wParam) && IsModal()) EndModal(wxID_OK);
  return 0;
}

void RegisterMainRefMembDlgWindow() {
  RegisterModalDialog(CMainRefMembDlg::kKind, [](const ModalRequest& req) {
    return CMainRefMembDlg::RunRequest(req, [](CMainRefMembDlg& dlg) {
      // Local to the callback, so the window is gone before the logic it points to.
      CMainRefMembDlgWnd wnd(calyra::ui::GetDialogParent(), &dlg);
      return wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    });
  });
}
