/*
 * Adapts toolkit controls to the interfaces the dialog code works with. CWxCobx passes each call
 * to one wxChoice, converting text both ways, and CWxDlgCtrlHost looks controls up by id on every
 * call. Both hold plain pointers, so the control or window must outlive its adapter.
 */
#include "dlgctrls.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "wxbridge.h"

int CWxCobx::AddString(const std::string& text) { return m_pChoice->Append(ToWx(text)); }

int CWxCobx::GetCount() const { return static_cast<int>(m_pChoice->GetCount()); }

std::string CWxCobx::GetLBText(int nIndex) const { return FromWx(m_pChoice->GetString(static_cast<unsigned>(nIndex))); }

void CWxCobx::SetItemData(int nIndex, DWORD_PTR nData) {
  // The number itself is stored in the item's untyped client pointer; it is never followed or
  // freed, and GetItemData casts it back.
  m_pChoice->SetClientData(static_cast<unsigned>(nIndex), reinterpret_cast<void*>(nData));
}

DWORD_PTR CWxCobx::GetItemData(int nIndex) const {
  return reinterpret_cast<DWORD_PTR>(m_pChoice->GetClientData(static_cast<unsigned>(nIndex)));
}

int CWxCobx::GetCurSel() const { return m_pChoice->GetSelection(); }

void CWxCobx::SetCurSel(int nIndex) { m_pChoice->SetSelection(nIndex); }

int CWxCobx::GetTextWidth(const std::string& text) const { return m_pChoice->GetTextExtent(ToWx(text)).GetWidth(); }

// The toolkit drops the list as wide as its longest item already: the width asked for is kept
// and answered, nothing more.
int CWxCobx::GetDroppedWidth() const { return m_nDroppedWidth > 0 ? m_nDroppedWidth : m_pChoice->GetSize().GetWidth(); }

void CWxCobx::SetDroppedWidth(int nWidth) { m_nDroppedWidth = nWidth; }

void CWxDlgCtrlHost::EnableCtrl(int nID, BOOL bEnable) {
  // An id with no control in the window is ignored.
  if (wxWindow* p = m_pDlg->FindWindow(nID)) p->Enable(bEnable != FALSE);
}

BOOL CWxDlgCtrlHost::IsCtrlChecked(int nID) const {
  wxWindow* p = m_pDlg->FindWindow(nID);
  // The cast of a null pointer is null, so a missing control falls through to FALSE, as does one
  // of another kind.
  if (auto* pRadio = dynamic_cast<wxRadioButton*>(p)) return pRadio->GetValue() ? TRUE : FALSE;
  if (auto* pCheck = dynamic_cast<wxCheckBox*>(p)) return pCheck->GetValue() ? TRUE : FALSE;
  return FALSE;
}
