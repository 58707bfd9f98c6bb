/*
 * Provides the floating tool window whose four buttons call a CMainTrussEditDlg, and keeps the
 * lifetimes of the two in step. Either side may end first: the close box asks the logic to close,
 * DetachLogic lets the logic drop the window, and the destructor informs a logic that is still
 * attached. A null m_pLogic marks the link as cut.
 */
#include "trusseditwnd.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"

CTrussEditWnd::CTrussEditWnd(wxWindow* pParent, CMainTrussEditDlg* pLogic)
    : wxFrame(pParent, CMainTrussEditDlg::IDD, ToWx("세트편집"), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT),
      m_pLogic(pLogic) {
  auto* panel = new wxPanel(this);
  panel->SetFont(calyra::ui::GetProgramFont());
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const char*> buttons[] = {{CMainTrussEditDlg::IDC_ADD, "추가"},
                                                 {CMainTrussEditDlg::IDC_SUBTRACT, "제외"},
                                                 {CMainTrussEditDlg::IDC_CANCEL_ALL, "전체 취소"},
                                                 {CMainTrussEditDlg::IDC_SAVE_ALL, "전체 저장"}};
  for (const auto& [id, label] : buttons) row->Add(new wxButton(panel, id, ToWx(label)), 0, wxALL, 2);
  panel->SetSizer(row);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(frameSizer);
  // Button events travel up from the panel to the frame, so one binding here serves all four.
  Bind(wxEVT_BUTTON, &CTrussEditWnd::OnButton, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTrussEditWnd::OnClose, this);
}

CTrussEditWnd::~CTrussEditWnd() {
  // Destroyed by the toolkit (the main window closing): the logic goes too.
  if (CMainTrussEditDlg* pLogic = m_pLogic) {
    // Cleared before the call, so the window no longer refers to the logic while OnWindowDestroyed
    // runs.
    m_pLogic = nullptr;
    pLogic->OnWindowDestroyed();
  }
}

void CTrussEditWnd::ShowWnd(bool bShow) { Show(bShow); }

void CTrussEditWnd::MoveToViewCorner() {
  CMainFrameWnd* pMain = CMainFrameWnd::Get();
  if (!pMain) return;
  wxWindow* pView = pMain->GetNotebook() ? pMain->GetNotebook()->GetCurrentPage() : nullptr;
  // Without a current page the main window's own corner is used.
  Move(pView ? pView->ClientToScreen(wxPoint(0, 0)) : pMain->ClientToScreen(wxPoint(0, 0)));
}

void CTrussEditWnd::DetachLogic() {
  // Cleared before Destroy, so the destructor does not call back into the logic that is letting
  // go.
  m_pLogic = nullptr;
  Destroy();
}

void CTrussEditWnd::OnButton(wxCommandEvent& evt) {
  if (!m_pLogic) return;
  switch (evt.GetId()) {
    case CMainTrussEditDlg::IDC_ADD:
      m_pLogic->OnAddTrussMemb();
      break;
    case CMainTrussEditDlg::IDC_SUBTRACT:
      m_pLogic->OnSubtractTrussMemb();
      break;
    case CMainTrussEditDlg::IDC_CANCEL_ALL:
      m_pLogic->OnCancelAllEdit();
      break;
    case CMainTrussEditDlg::IDC_SAVE_ALL:
      m_pLogic->OnSaveAllEdit();
      break;
    default:
      evt.Skip();
      break;
  }
}

void CTrussEditWnd::OnClose(wxCloseEvent& /*evt*/) {
  if (CMainTrussEditDlg* pLogic = m_pLogic) {
    pLogic->Close();  // detaches and destroys this window
  } else {
    Destroy();
  }
}

void RegisterTrussEditWindow() {
  CMainTrussEditDlg::SetWindowMaker([](CMainTrussEditDlg* pLogic) -> ITrussEditWnd* {
    CMainFrameWnd* pMain = CMainFrameWnd::Get();
    if (!pMain) return nullptr;
    // The main window, as parent, owns the new frame and destroys it when it closes itself.
    return new CTrussEditWnd(pMain, pLogic);
  });
}
