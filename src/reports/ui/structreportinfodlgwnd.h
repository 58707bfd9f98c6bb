// The output options window of the safety and the seismic capacity report (resource 7374):
// three radios (Excel, Word, print view), the note on Word, "확인서 출력" and "닫기".
#pragma once

#include <wx/dialog.h>
#include <wx/radiobut.h>

#include <array>
#include <string>

class CStructReportInfoDlgWnd : public wxDialog {
 public:
  CStructReportInfoDlgWnd(wxWindow* pParent, const std::string& caption, const std::string& group, int nOutput);
  // The chosen output code: the checked radio's position.
  int GetOutput() const;

 private:
  std::array<wxRadioButton*, 3> m_radios{};
};

// Registers the window under the options dialogs' modal kind.
void RegisterStructReportInfoDlgWindow();
