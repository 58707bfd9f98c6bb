/*
 * Turns the text parameters of a request into a modal print dialog, and the state of its controls
 * back into text values. The constructor fills each control from the request. Once the modal loop
 * ends, GetAnswer reads the controls while the dialog object is still alive on the stack.
 */
#include "printerdialogwnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <sstream>

#include "platform/ui/wxbridge.h"

namespace {

// std::stoi throws on text that doesn't start with a number or overflows an int, and both give the
// fallback. Trailing text is ignored, so "12x" gives 12.
int PrinterParamInt(const ModalRequest& req, const char* key, int fallback) {
  try {
    return std::stoi(GetModalParam(req, key));
  } catch (...) {
    return fallback;
  }
}

}  // namespace

CPrinterDialogWnd::CPrinterDialogWnd(wxWindow* parent, const ModalRequest& req)
    : wxDialog(parent, wxID_ANY, ToWx("인쇄")) {
  SetFont(calyra::ui::GetProgramFont());
  const int nMin = PrinterParamInt(req, "min", 1);
  // Keeps nMin <= nMax, which std::clamp below requires: min 5 with max 3 gives the range 5 to 5.
  const int nMax = std::max(nMin, PrinterParamInt(req, "max", 0xFFFF));
  auto* pTop = new wxBoxSizer(wxVERTICAL);
  auto* pGrid = new wxFlexGridSizer(2, 5, 8);
  pGrid->AddGrowableCol(1);

  pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("프린터(&N):")), 0, wxALIGN_CENTER_VERTICAL);
  m_pPrinter = new wxChoice(this, wxID_ANY);
  std::istringstream names(GetModalParam(req, "printers"));
  for (std::string line; std::getline(names, line);)
    if (!line.empty()) m_pPrinter->Append(ToWx(line));
  // A printer name that isn't in the list selects the first entry.
  const int sel = m_pPrinter->FindString(ToWx(GetModalParam(req, "printer")));
  m_pPrinter->SetSelection(sel != wxNOT_FOUND ? sel : 0);
  pGrid->Add(m_pPrinter, 1, wxEXPAND);

  pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("시작 페이지(&F):")), 0, wxALIGN_CENTER_VERTICAL);
  m_pFrom = new wxSpinCtrl(this, wxID_ANY);
  // The range goes in before the value, because the control's default range stops at 100 and would
  // limit a higher page number.
  m_pFrom->SetRange(nMin, nMax);
  m_pFrom->SetValue(std::clamp(PrinterParamInt(req, "from", nMin), nMin, nMax));
  pGrid->Add(m_pFrom);

  pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("끝 페이지(&T):")), 0, wxALIGN_CENTER_VERTICAL);
  m_pTo = new wxSpinCtrl(this, wxID_ANY);
  m_pTo->SetRange(nMin, nMax);
  m_pTo->SetValue(std::clamp(PrinterParamInt(req, "to", nMax), nMin, nMax));
  pGrid->Add(m_pTo);
  // The disabled controls keep their numbers, so GetAnswer still reports "from" and "to".
  if (GetModalParam(req, "noPageNums") == "1") {
    m_pFrom->Disable();
    m_pTo->Disable();
  }

  pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("매수(&C):")), 0, wxALIGN_CENTER_VERTICAL);
  m_pCopies = new wxSpinCtrl(this, wxID_ANY);
  m_pCopies->SetRange(1, 999);
  m_pCopies->SetValue(PrinterParamInt(req, "copies", 1));
  pGrid->Add(m_pCopies);

  pGrid->Add(new wxStaticText(this, wxID_ANY, ToWx("방향(&O):")), 0, wxALIGN_CENTER_VERTICAL);
  m_pOrientation = new wxChoice(this, wxID_ANY);
  m_pOrientation->Append(ToWx("세로"));
  m_pOrientation->Append(ToWx("가로"));
  // Value 2 maps to index 1 and any other value to index 0; GetAnswer maps the index back to "2"
  // or "1".
  m_pOrientation->SetSelection(PrinterParamInt(req, "orientation", 1) == 2 ? 1 : 0);
  pGrid->Add(m_pOrientation);

  pTop->Add(pGrid, 0, wxEXPAND | wxALL, 10);
  m_pToFile = new wxCheckBox(this, wxID_ANY, ToWx("파일로 인쇄(&L)"));
  m_pToFile->SetValue(GetModalParam(req, "printToFile") == "1");
  pTop->Add(m_pToFile, 0, wxLEFT | wxRIGHT, 10);
  pTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(pTop);
  CentreOnParent();
}

ModalResult CPrinterDialogWnd::GetAnswer(int code) const {
  ModalResult r;
  r.code = code;
  // A cancelled dialog returns its code with no values.
  if (code != IDOK) return r;
  r.values["printer"] = FromWx(m_pPrinter->GetStringSelection());
  r.values["from"] = std::to_string(m_pFrom->GetValue());
  r.values["to"] = std::to_string(m_pTo->GetValue());
  r.values["copies"] = std::to_string(m_pCopies->GetValue());
  r.values["printToFile"] = m_pToFile->GetValue() ? "1" : "0";
  r.values["orientation"] = m_pOrientation->GetSelection() == 1 ? "2" : "1";
  return r;
}

ModalResult ShowPrinterDialog(const ModalRequest& req) {
  CPrinterDialogWnd dlg(calyra::ui::GetDialogParent(), req);
  // ShowModal runs first, as GetAnswer's argument; any result except wxID_OK counts as a cancel.
  return dlg.GetAnswer(dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL);
}
