/*
 * Builds the strip for one or two value lines from the request's parameters and reads the typed
 * texts back. Each row joins a line description, which knows the label, unit, range and acceptance
 * test, to its controls. Enter in an edit arrives as a window message at OnWndMsg and leads to
 * OnOK, which closes the strip only when the lines all pass. ShowValueWindow then fetches the
 * texts with GetValues and clears the shown pointer.
 */
#include "generalinputwnd.h"

#include <algorithm>

#include "platform/ui/wxbridge.h"
#include "src/dialogs/ui/dialogwindows.h"

namespace {

// An empty or non-numeric parameter makes stoi throw and gives the default; text after leading
// digits is ignored, so "12px" gives 12.
int ParamInt(const ModalRequest& req, const std::string& key, int nDefault) {
  try {
    return std::stoi(GetModalParam(req, key));
  } catch (...) {
    return nDefault;
  }
}

CGeneralInputWnd*& Shown() {
  static CGeneralInputWnd* p = nullptr;
  return p;
}

// The control ids of the lines: label, edit, spin.
constexpr int kIds[2][3] = {{CMainGeneralDoubleInputDlg::IDC_FIRST_LABEL, CMainGeneralDoubleInputDlg::IDC_FIRST_EDIT,
                             CMainGeneralDoubleInputDlg::IDC_FIRST_SPIN},
                            {CMainGeneralDoubleInputDlg::IDC_SECOND_LABEL, CMainGeneralDoubleInputDlg::IDC_SECOND_EDIT,
                             CMainGeneralDoubleInputDlg::IDC_SECOND_SPIN}};
constexpr int kSingleIds[3] = {CMainGeneralInputDlg::IDC_LABEL, CMainGeneralInputDlg::IDC_EDIT,
                               CMainGeneralInputDlg::IDC_SPIN};

}  // namespace

CGeneralInputWnd* CGeneralInputWnd::GetShown() { return Shown(); }

CGeneralInputWnd::CGeneralInputWnd(wxWindow* parent, const ModalRequest& req)
    : MDlgMove(parent, req.kind == CMainGeneralDoubleInputDlg::kClassName ? CMainGeneralDoubleInputDlg::IDD
                                                                          : CMainGeneralInputDlg::IDD) {
  SetFont(calyra::ui::GetProgramFont());
  // Keeps the index into kIds within its two rows and at least one row for the focus below: 0
  // becomes 1 and 5 becomes 2.
  const int nLines = std::clamp(ParamInt(req, "lines", 1), 1, 2);
  // The row of the resource: a label 80 units wide, the edit 44 units, 13 units high.
  const wxSize label = ConvertDialogToPixels(wxSize(80, 13));
  const int nEditWidth = ConvertDialogToPixels(wxSize(44, 13)).GetWidth();
  const int nRowHeight = label.GetHeight();
  // The spin is square unless that would take more than half the edit: an edit of 88 and a row of
  // 26 give 26, an edit of 40 gives 20.
  const int nSpinWidth = std::min(nEditWidth / 2, nRowHeight);

  for (int i = 0; i < nLines; ++i) {
    const std::string prefix = std::to_string(i + 1) + ".";
    // A strip of one line uses the single dialog's ids, even if the request names the double one.
    const int* ids = nLines == 1 ? kSingleIds : kIds[i];
    Row row;
    row.line = CGeneralInputLine::FromParams(prefix, req.params);
    const int y = i * nRowHeight;
    row.pLabel = new wxStaticText(this, ids[0], ToWx(row.line.m_strLabel), wxPoint(0, y), label,
                                  wxBORDER_SIMPLE | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    const bool bSpin = row.line.HasSpin() != FALSE;
    row.pEdit = new CEditUnit(this, ids[1], wxPoint(label.GetWidth(), y),
                              wxSize(nEditWidth - (bSpin ? nSpinWidth : 0), nRowHeight));
    row.pEdit->SetUnitType(row.line.GetUnitType());
    // ChangeValue sends no text event, so filling the edit is not mistaken for typing.
    row.pEdit->ChangeValue(ToWx(GetModalParam(req, prefix + "text")));
    if (bSpin) {
      // The spin sits at the edit's right and sets the edit's integer within the range.
      row.pSpin = new wxSpinButton(this, ids[2], wxPoint(label.GetWidth() + nEditWidth - nSpinWidth, y),
                                   wxSize(nSpinWidth, nRowHeight), wxSP_VERTICAL | wxSP_ARROW_KEYS);
      row.pSpin->SetRange(row.line.m_nMin, row.line.m_nMax);
      int n = 0;
      // The first number is clamped for the spin only; the edit keeps the text from the request
      // until the spin is used.
      if (row.pEdit->GetEditValue(n)) row.pSpin->SetValue(std::clamp(n, row.line.m_nMin, row.line.m_nMax));
      // The handlers capture the control pointers, because row is a local that ends with this pass
      // of the loop.
      CEditUnit* pEdit = row.pEdit;
      wxSpinButton* pSpin = row.pSpin;
      pSpin->Bind(wxEVT_SPIN, [pEdit](wxSpinEvent& e) { pEdit->ChangeValue(wxString::Format("%d", e.GetPosition())); });
      pEdit->Bind(wxEVT_TEXT, [pEdit, pSpin](wxCommandEvent& e) {
        int n = 0;
        // While typing passes through values outside the range, the spin keeps its last position;
        // with 10 to 50, typing "2" changes nothing and "25" moves it to 25.
        if (pEdit->GetEditValue(n) && n >= pSpin->GetMin() && n <= pSpin->GetMax()) pSpin->SetValue(n);
        e.Skip();
      });
    }
    m_rows.push_back(row);
  }
  SetClientSize(label.GetWidth() + nEditWidth, nLines * nRowHeight);
  SetInitPos(INITPOS_POINT, ParamInt(req, "posX", 0), ParamInt(req, "posY", 0));
  m_rows.front().pEdit->SetFocus();
  m_rows.front().pEdit->SelectAll();
  Shown() = this;
}

LRESULT CGeneralInputWnd::OnWndMsg(UINT message, WPARAM, LPARAM) {
  if (message != CEditUnit::WM_CEDITUNIT_ON_ENTER_PRESSED) return 0;
  OnOK();
  return 0;
}

void CGeneralInputWnd::OnOK() {
  // Line by line; the first that does not pass keeps the strip open as it is.
  std::map<std::string, std::string> values;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const std::string typed = FromWx(m_rows[i].pEdit->GetValue());
    // The test runs on a copy, so a refused attempt leaves the row's line untouched.
    CGeneralInputLine probe = m_rows[i].line;
    if (!probe.Accept(typed)) return;
    values[std::to_string(i + 1) + ".text"] = typed;
  }
  // Taken over only after the last line has passed, so GetValues never shows half an answer.
  m_values = values;
  EndModal(wxID_OK);
}

void RegisterGeneralInputWindows() {
  // One handler serves both kinds; the constructor tells them apart by the kind in the request.
  for (const char* kind : {CMainGeneralInputDlg::kClassName, CMainGeneralDoubleInputDlg::kClassName})
    RegisterModalDialog(kind, [](const ModalRequest& req) { return ShowValueWindow(req, Shown()); });
}
