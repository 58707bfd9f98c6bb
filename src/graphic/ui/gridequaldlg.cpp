/*
 * Asks for two grid spacings in a small modal dialog and returns them as text. The request's "x"
 * and "y" fill the edits, OK checks both through ParseGridSpacing, and the registered function
 * copies the edits into the result only after an accepted OK.
 */
#include "gridequaldlg.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <charconv>
#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"

namespace {

// A missing key gives an empty string, so that edit simply starts empty.
std::string Param(const ModalRequest& req, const char* key) {
  auto it = req.params.find(key);
  return it == req.params.end() ? std::string() : it->second;
}

wxString Text(const char* key) { return ToWx(CMsgDll::pfuncLoadStr(key)); }

class CGridEqualWnd : public wxDialog {
 public:
  CGridEqualWnd(wxWindow* parent, const std::string& x, const std::string& y)
      : wxDialog(parent, wxID_ANY, Text("IDS_VIEWOPS_GridEqualTitle")) {
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, Text("IDS_VIEWOPS_GridEqualX")), 0, wxALIGN_CENTER_VERTICAL);
    m_pX = new wxTextCtrl(this, wxID_ANY, ToWx(x));
    grid->Add(m_pX, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, Text("IDS_VIEWOPS_GridEqualY")), 0, wxALIGN_CENTER_VERTICAL);
    m_pY = new wxTextCtrl(this, wxID_ANY, ToWx(y));
    grid->Add(m_pY, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxALL | wxEXPAND, 10);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CGridEqualWnd::OnOK, this, wxID_OK);
  }
  std::string GetX() const { return FromWx(m_pX->GetValue()); }
  std::string GetY() const { return FromWx(m_pY->GetValue()); }

 private:
  // Returning without EndModal or Skip keeps the dialog open with the typed text after a bad
  // value. The parsed number is dropped, as the caller receives the text itself, outer spaces
  // included.
  void OnOK(wxCommandEvent&) {
    double v;
    if (!ParseGridSpacing(GetX(), v) || !ParseGridSpacing(GetY(), v)) {
      AfxMessageBoxKey("IDS_VIEWOPS_GridEqualBad", MB_OK | MB_ICONERROR);
      return;
    }
    EndModal(wxID_OK);
  }

  wxTextCtrl* m_pX;
  wxTextCtrl* m_pY;
};

}  // namespace

// The whole text between outer spaces must be the number: " 2.5 " passes, while "2,5" stops at the
// comma and fails, as do "+2" and an empty text. The finite test is needed because from_chars
// accepts "inf" and "nan". On failure v may still have changed: "0" leaves 0 in it.
bool ParseGridSpacing(const std::string& text, double& v) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  const auto res = std::from_chars(b, e, v);
  return res.ec == std::errc() && res.ptr == e && std::isfinite(v) && v > 0.0;
}

void RegisterGridEqualDlg() {
  RegisterModalDialog("CGridEqualDlg", [](const ModalRequest& req) -> ModalResult {
    CGridEqualWnd dlg(calyra::ui::GetDialogParent(), Param(req, "x"), Param(req, "y"));
    ModalResult r;
    // Cancel returns the default result with no values in it.
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    r.values["x"] = dlg.GetX();
    r.values["y"] = dlg.GetY();
    return r;
  });
}
