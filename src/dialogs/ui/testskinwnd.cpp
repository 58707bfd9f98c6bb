/*
 * Puts three settings and a row of buttons on a dialog and leaves the work to the CTestSkinDlg it
 * owns. The constructor calls OnInitDialog() on that object first and then copies its fields into
 * the controls. Apply() goes the other way: it copies the controls into the fields and calls
 * OnApply(). Select Skin goes straight to the object without reading the controls.
 */
#include "testskinwnd.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"

CTestSkinWnd::CTestSkinWnd(wxWindow* parent, IAppLookFrame* pFrame)
    : wxDialog(parent, CTestSkinDlg::IDD, "Application Look"), m_dlg(pFrame) {
  SetFont(calyra::ui::GetProgramFont());
  m_dlg.OnInitDialog();
  auto* all = new wxBoxSizer(wxVERTICAL);
  m_pUseSkin = new wxCheckBox(this, 1001, "Use Skin");
  m_pUseSkin->SetValue(m_dlg.m_bUseSkin != FALSE);
  all->Add(m_pUseSkin, 0, wxALL, 8);
  m_pLook = new wxChoice(this, 1033);
  for (const T_APP_LOOK_ITEM& look : CTestSkinDlg::GetLooks())
    m_pLook->Append(ToWx(CMsgDll::pfuncLoadStr(look.textKey)));
  // A negative index leaves the list without a selection; Apply() then reads wxNOT_FOUND (-1) back
  // into m_nLookIndex.
  if (m_dlg.m_nLookIndex >= 0) m_pLook->SetSelection(m_dlg.m_nLookIndex);
  all->Add(m_pLook, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  m_pCaption = new wxCheckBox(this, 1163, "Move up the Panel's caption");
  m_pCaption->SetValue(m_dlg.m_bCaptionUp != FALSE);
  all->Add(m_pCaption, 0, wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* pSelect = new wxButton(this, 1002, "Select Skin");
  auto* pApply = new wxButton(this, 174, "Apply");
  // The id wxID_CANCEL lets wxDialog close the window itself, so this button needs no handler.
  auto* pClose = new wxButton(this, wxID_CANCEL, "Close");
  buttons->Add(pSelect, 0, wxRIGHT, 4);
  buttons->Add(pApply, 0, wxRIGHT, 4);
  buttons->Add(pClose, 0);
  all->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  pSelect->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dlg.OnSelectSkin(); });
  pApply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
  SetSizerAndFit(all);
  CentreOnParent();
}

void CTestSkinWnd::Apply() {
  m_dlg.m_bUseSkin = m_pUseSkin->GetValue() ? TRUE : FALSE;
  m_dlg.m_bCaptionUp = m_pCaption->GetValue() ? TRUE : FALSE;
  m_dlg.m_nLookIndex = m_pLook->GetSelection();
  m_dlg.OnApply();
}

int RunTestSkinWindow(IAppLookFrame* pFrame) {
  CTestSkinWnd wnd(calyra::ui::GetDialogParent(), pFrame);
  wnd.ShowModal();
  return IDCANCEL;
}
