/*
 * Lays out one row of controls for choosing a level type and an offset, filled from the texts of a
 * modal request. The type list drives the rest: OnLevelTypeChanged() enables the offset and its
 * unit for one type and disables them for the others. OnOK() is reached from the button and from
 * Enter in the offset edit, and it stores the answer in m_values before it ends the modal loop.
 * When it refuses, the window simply stays open.
 */
#include "tracingmovewnd.h"

#include <wx/stattext.h>

#include "platform/db/unitvaluetext.h"
#include "platform/ui/dlgctrls.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/tracingmovedlg.h"
#include "src/dialogs/ui/dialogwindows.h"

namespace {

// The result of ParseInt decides, not n, so a refused text gives the default whatever the parser
// left in n.
int ParamInt(const ModalRequest& req, const std::string& key, int nDefault) {
  int n = nDefault;
  return CUnitValueText::ParseInt(GetModalParam(req, key), n) ? n : nDefault;
}

CTracingMoveWnd*& Shown() {
  static CTracingMoveWnd* p = nullptr;
  return p;
}

}  // namespace

CTracingMoveWnd* CTracingMoveWnd::GetShown() { return Shown(); }

CTracingMoveWnd::CTracingMoveWnd(wxWindow* parent, const ModalRequest& req)
    : MDlgMove(parent, CMainTracingMoveDlg::IDD), m_bCanWrite(GetModalParam(req, "canWrite") == "1") {
  SetFont(calyra::ui::GetProgramFont());
  // One row of the resource, 12 units high: label 38, list 70, edit 40, unit 16, OK 30.
  const int h = ConvertDialogToPixels(wxSize(0, 12)).GetHeight();
  auto width = [this](int units) { return ConvertDialogToPixels(wxSize(units, 0)).GetWidth(); };
  // x runs along the row, each control starting where the last one ended, so the final x is the
  // client width. In dialog units the row is 38 + 70 + 40 + 16 + 30 = 194 wide.
  int x = 0;
  new wxStaticText(this, CMainTracingMoveDlg::IDC_LABEL, ToWx(GetModalParam(req, "label")), wxPoint(x, 0),
                   wxSize(width(38), h), wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
  x += width(38);
  m_pType = new wxChoice(this, CMainTracingMoveDlg::IDC_LEVEL_TYPE, wxPoint(x, 0), wxSize(width(70), h));
  x += width(70);
  CWxCobx cobx(m_pType);
  for (int i = 0, n = ParamInt(req, "count", 0); i < n; ++i)
    CDlgUtil::CobxAddItem(cobx, GetModalParam(req, "type" + std::to_string(i)), static_cast<DWORD_PTR>(i));
  CDlgUtil::CobxAdjustListBoxWidth(cobx);
  // An index of -1 or one past the last type leaves the list unselected, and OnOK() then does
  // nothing until the user chooses.
  const int nSel = ParamInt(req, "sel", -1);
  if (nSel >= 0 && nSel < static_cast<int>(m_pType->GetCount())) m_pType->SetSelection(nSel);
  m_pOffset = new CEditUnit(this, CMainTracingMoveDlg::IDC_OFFSET, wxPoint(x, 0), wxSize(width(40), h));
  m_pOffset->SetUnitType(CUnitValueText::kUnitLength);
  m_pOffset->ChangeValue(ToWx(GetModalParam(req, "offset")));
  x += width(40);
  m_pUnit = new CTextUnit(this, CMainTracingMoveDlg::IDC_UNIT, wxPoint(x, 0), wxSize(width(16), h));
  m_pUnit->SetUnitType(CUnitValueText::kUnitLength);
  x += width(16);
  auto* pOK = new wxButton(this, wxID_OK, "OK", wxPoint(x, 0), wxSize(width(30), h));
  x += width(30);
  pOK->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  m_pType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnLevelTypeChanged(); });
  // wxChoice sends no event when code sets its selection, so the enabled state for the initial
  // type has to be set by hand.
  OnLevelTypeChanged();
  SetClientSize(x, h);
  SetInitPos(INITPOS_POINT, ParamInt(req, "posX", 0), ParamInt(req, "posY", 0));
  Shown() = this;
}

void CTracingMoveWnd::OnLevelTypeChanged() {
  const bool bOffset = m_pType->GetSelection() == CMainTracingMoveDlg::kTypeTopOffset;
  CWxDlgCtrlHost host(this);
  CDlgUtil::CtrlEnableDisable(host, {CMainTracingMoveDlg::IDC_OFFSET, CMainTracingMoveDlg::IDC_UNIT},
                              bOffset ? TRUE : FALSE);
}

LRESULT CTracingMoveWnd::OnWndMsg(UINT message, WPARAM, LPARAM) {
  if (message == CEditUnit::WM_CEDITUNIT_ON_ENTER_PRESSED) OnOK();
  return 0;
}

void CTracingMoveWnd::OnOK() {
  if (!m_bCanWrite || m_pType->GetSelection() == wxNOT_FOUND) return;
  double d = 0.0;
  const bool bOffset = m_pType->GetSelection() == CMainTracingMoveDlg::kTypeTopOffset;
  // The offset has to be readable only for the type that uses it. The number in d is dropped; the
  // answer carries the text as typed.
  if (bOffset && !m_pOffset->GetEditValue(d)) return;
  m_values["sel"] = std::to_string(m_pType->GetSelection());
  m_values["offset"] = FromWx(m_pOffset->GetValue());
  EndModal(wxID_OK);
}

void RegisterTracingMoveWindow() {
  RegisterModalDialog(CMainTracingMoveDlg::kClassName,
                      [](const ModalRequest& req) { return ShowValueWindow(req, Shown()); });
}
