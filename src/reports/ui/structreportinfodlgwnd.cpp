/*
 * Asks in which form a report should be put out and returns the choice as the answer to a modal
 * request. The registered handler takes the caption, group title and preset from the request's
 * text parameters, runs the dialog and writes the chosen index back as text.
 */
#include "structreportinfodlgwnd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/reports/structreportoutput.h"

namespace {

// The order counts: entry i labels the button with kRadioIds[i], and i is the number GetOutput
// returns.
constexpr const char* kRadioTexts[3] = {"MS Excel", "MS Word", "Print View"};
constexpr int IDC_GROUP = 1902;
constexpr int IDC_NOTE = 16693;

}  // namespace

CStructReportInfoDlgWnd::CStructReportInfoDlgWnd(wxWindow* pParent, const std::string& caption, const std::string& group,
                                                 int nOutput)
    : wxDialog(pParent, CStructReportOutput::IDD_INFO, ToWx(caption)) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(new wxStaticBox(this, IDC_GROUP, ToWx(group)), wxVERTICAL);
  for (size_t i = 0; i < m_radios.size(); ++i) {
    // Only the first button carries wxRB_GROUP; the later ones join its group, so choosing one
    // clears the others.
    m_radios[i] = new wxRadioButton(box->GetStaticBox(), static_cast<int>(CStructReportOutput::kRadioIds[i]),
                                    ToWx(kRadioTexts[i]), wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    box->Add(m_radios[i], 0, wxALL, 4);
  }
  box->Add(new wxStaticText(box->GetStaticBox(), IDC_NOTE, ToWx("\n * MS Word의 경우는 2007버전 이상이어야 합니다.")),
           0, wxALL, 4);
  top->Add(box, 0, wxEXPAND | wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, ToWx("확인서 출력"));
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("닫기")), 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND | wxALL, 2);
  SetSizerAndFit(top);
  // A preset outside 0 to 2 is ignored.
  if (nOutput >= 0 && nOutput < static_cast<int>(m_radios.size())) m_radios[static_cast<size_t>(nOutput)]->SetValue(true);
  CentreOnParent();
}

int CStructReportInfoDlgWnd::GetOutput() const {
  for (size_t i = 0; i < m_radios.size(); ++i)
    if (m_radios[i]->GetValue()) return static_cast<int>(i);
  // Reached only when no button is set.
  return -1;
}

void RegisterStructReportInfoDlgWindow() {
  RegisterModalDialog(CStructReportOutput::kInfoDlgKind, [](const ModalRequest& req) {
    const std::string output = GetModalParam(req, "output");
    // The first character gives the preset, so "1" selects MS Word, and a missing value selects 2,
    // Print View.
    CStructReportInfoDlgWnd dlg(calyra::ui::GetDialogParent(), GetModalParam(req, "caption"),
                                GetModalParam(req, "group"), output.empty() ? 2 : output[0] - '0');
    ModalResult res;
    res.code = dlg.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
    // On cancel the result carries no "output" value.
    if (res.code == IDOK) res.values["output"] = std::to_string(dlg.GetOutput());
    return res;
  });
}
