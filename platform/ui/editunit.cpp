/*
 * Shows and reads numbers through CUnitValueText, which does the formatting and parsing for the
 * edit's unit type. Set that type before showing or reading a value, since changing it does not
 * rewrite the text already shown.
 */
#include "editunit.h"

#include "platform/base/wndmsg.h"
#include "platform/db/unitvaluetext.h"
#include "wxbridge.h"

const UINT CEditUnit::WM_CEDITUNIT_ON_ENTER_PRESSED = RegisterWindowMessage("WM_CEDITUNIT_ON_ENTER_PRESSED");

CEditUnit::CEditUnit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, wxTE_PROCESS_ENTER) {
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    // With a parent that is no CWndTarget, Enter sends nothing.
    if (auto* pTarget = dynamic_cast<CWndTarget*>(GetParent()))
      SendMessage(pTarget->GetSafeHwnd(), WM_CEDITUNIT_ON_ENTER_PRESSED, static_cast<WPARAM>(GetId()), 0);
  });
}

// ChangeValue raises no text event, so handlers of typing do not run.
void CEditUnit::SetEditUnit(double dValue) { ChangeValue(ToWx(CUnitValueText::Format(m_nUnitType, dValue))); }

BOOL CEditUnit::GetEditValue(double& dValue) const {
  return CUnitValueText::Parse(m_nUnitType, FromWx(GetValue()), dValue);
}

// The whole-number form takes no account of the unit type.
BOOL CEditUnit::GetEditValue(int& nValue) const { return CUnitValueText::ParseInt(FromWx(GetValue()), nValue); }

CTextUnit::CTextUnit(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxStaticText(parent, id, wxEmptyString, pos, size) {}

void CTextUnit::SetUnitType(int nUnitType) { SetLabel(ToWx(CUnitValueText::GetUnitText(nUnitType))); }
