// The progress window of a calculation report run (971 "구조계산서 출력"): one row per report part
// with its status, the current part's bar and the whole report's bar, redrawn at every step of the
// build, which runs on this thread inside the preview's making. It opens the preview itself
// (OpenReportPreview); the report command makes it, shows it and destroys it afterwards. The
// document's modeless-dialog manager keeps it under its id while it is open.
#pragma once

#include <wx/dialog.h>

#include "src/reports/reportbuildsteps.h"
#include "src/reports/reportprogress.h"

class CDBDoc;
class wxGauge;
class wxListCtrl;

class CStructCalcReportProgressDlg : public wxDialog, public IReportBuildSteps {
 public:
  static constexpr int IDC_LIST = 1885;
  static constexpr int IDC_PART_BAR = 1886;
  static constexpr int IDC_OVERALL_BAR = 1887;
  static constexpr const char* kName = "CStructCalcReportProgressDlg";

  CStructCalcReportProgressDlg(wxWindow* pParent, CDBDoc* pDoc, int nDesignCheckMode);
  ~CStructCalcReportProgressDlg() override;
  bool Destroy() override;

  // One step of the build: the part's row, both bars, the list redrawn with its last row in view.
  void StepIt(const ReportStep& step) override;
  // Opens the preview (made when none is open, building the report) maximised, then marks the
  // report produced; FALSE, with nothing shown, when the preview could not be made.
  bool OpenReportPreview();

  wxListCtrl* GetList() { return m_pList; }
  wxGauge* GetPartBar() { return m_pPartBar; }
  wxGauge* GetOverallBar() { return m_pOverallBar; }

 private:
  void Forget();

  CDBDoc* m_pDoc;
  int m_nMode;
  CReportProgress m_progress;
  wxListCtrl* m_pList = nullptr;
  wxGauge* m_pPartBar = nullptr;
  wxGauge* m_pOverallBar = nullptr;
};

// Hands the report run its windows: the progress window, and the preview through its maker.
void RegisterStructCalcReportProgressWindow();
