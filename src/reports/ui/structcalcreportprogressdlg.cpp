/*
 * Shows the progress of a report run and opens the preview from inside that run. The registered
 * callback makes the window, shows it and calls OpenReportPreview, which passes this window to the
 * preview maker as the listener for build steps. Each step arrives in StepIt, where m_progress
 * works out the row and the percentages and the controls copy them. The document's dialog manager
 * holds the window under its id until Forget takes it out.
 */
#include "src/reports/ui/structcalcreportprogressdlg.h"

#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cmath>

#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/ui/wxbridge.h"
#include "src/reports/structcalcreportrun.h"
#include "src/reports/ui/reportpreviewmaker.h"

namespace {

// Rounds to a whole percent within the gauges' range of 0 to 100: 49.6 gives 50, 103.2 gives 100
// and -3 gives 0.
int Percent(double d) { return std::clamp(static_cast<int>(std::lround(d)), 0, 100); }

void ShowMaximised(wxWindow* pWnd) {
  pWnd->Show();
  if (auto* pTop = dynamic_cast<wxTopLevelWindow*>(pWnd)) {
    pTop->Maximize(true);
    // Without a window manager to maximise it, it takes the whole work area itself.
    if (!pTop->IsMaximized()) pTop->SetSize(wxGetClientDisplayRect());
  }
  pWnd->Raise();
  pWnd->SetFocus();
}

}  // namespace

CStructCalcReportProgressDlg::CStructCalcReportProgressDlg(wxWindow* pParent, CDBDoc* pDoc, int nDesignCheckMode)
    : wxDialog(pParent, CStructCalcReportRun::IDD_PROGRESS, ToWx("구조계산서 출력"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION, kName),
      m_pDoc(pDoc),
      m_nMode(nDesignCheckMode),
      m_progress(nDesignCheckMode) {
  // Comes before the ConvertDialogToPixels calls, because dialog units are measured from the
  // window's font.
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_pList = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(201, 179)),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SIMPLE);
  m_pList->AppendColumn(ToWx("계산서 출력"), wxLIST_FORMAT_LEFT, 230);
  m_pList->AppendColumn(ToWx("Status"), wxLIST_FORMAT_LEFT, 115);
  const auto& rows = m_progress.Rows();
  // Item i of the list stands for row i of m_progress; StepIt uses the same numbering to find its
  // item.
  for (size_t i = 0; i < rows.size(); ++i) {
    const long n = m_pList->InsertItem(static_cast<long>(i), ToWx(rows[i].title));
    m_pList->SetItem(n, 1, ToWx(rows[i].status));
  }
  const wxSize barSize = ConvertDialogToPixels(wxSize(201, 14));
  m_pPartBar = new wxGauge(this, IDC_PART_BAR, 100, wxDefaultPosition, barSize);
  m_pOverallBar = new wxGauge(this, IDC_OVERALL_BAR, 100, wxDefaultPosition, barSize);
  top->Add(m_pList, 1, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(7, 0)).x);
  top->Add(m_pPartBar, 0, wxEXPAND | wxLEFT | wxRIGHT, ConvertDialogToPixels(wxSize(7, 0)).x);
  top->Add(m_pOverallBar, 0, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(7, 0)).x);
  SetSizerAndFit(top);
  CentreOnParent();
  if (m_pDoc) m_pDoc->GetDlgCtrl()->Register(CStructCalcReportRun::IDD_PROGRESS, this, [this] { Destroy(); });
}

CStructCalcReportProgressDlg::~CStructCalcReportProgressDlg() { Forget(); }

void CStructCalcReportProgressDlg::Forget() {
  // Removes the entry only while it still points to this window, so another window registered
  // under the same id keeps its own. With m_pDoc cleared, the destructor's call after Destroy does
  // nothing.
  if (m_pDoc && m_pDoc->GetDlgCtrl()->GetDlg(CStructCalcReportRun::IDD_PROGRESS) == this)
    m_pDoc->GetDlgCtrl()->Remove(CStructCalcReportRun::IDD_PROGRESS);
  m_pDoc = nullptr;
}

bool CStructCalcReportProgressDlg::Destroy() {
  Forget();
  // wxWidgets deletes a top-level window later, so the name is cleared to keep a search by kName
  // from finding one that is on its way out.
  SetName(wxEmptyString);
  return wxDialog::Destroy();
}

void CStructCalcReportProgressDlg::StepIt(const ReportStep& step) {
  const CReportProgress::CShown shown = m_progress.Step(step);
  m_pOverallBar->SetValue(Percent(shown.overall));
  m_pPartBar->SetValue(Percent(shown.part));
  const CReportProgress::CRow& row = m_progress.Rows()[static_cast<size_t>(shown.row)];
  // A row the step has just added needs its list item first, since SetItem works on an existing
  // item.
  if (shown.added) m_pList->InsertItem(shown.row, ToWx(row.title));
  m_pList->SetItem(shown.row, 0, ToWx(row.title));
  m_pList->SetItem(shown.row, 1, ToWx(row.status));
  // The build holds the thread: the window is redrawn now, not at the next paint message.
  m_pList->EnsureVisible(m_pList->GetItemCount() - 1);
  m_pList->Refresh();
  m_pList->Update();
  m_pPartBar->Update();
  m_pOverallBar->Update();
}

bool CStructCalcReportProgressDlg::OpenReportPreview() {
  CDBDoc* pDoc = m_pDoc;
  return CStructCalcReportRun::OpenPreview(pDoc, [this, pDoc] {
    wxWindow* pPreview = FindReportPreview();
    if (!pPreview) {
      const ReportPreviewMaker& make = GetReportPreviewMaker();
      // The parent is null rather than this window, which runProgress destroys right after the
      // build; a child window would go with it.
      if (make) pPreview = make(nullptr, pDoc, this, m_nMode);
    }
    if (!pPreview) return false;
    ShowMaximised(pPreview);
    return true;
  }) != FALSE;
}

void RegisterStructCalcReportProgressWindow() {
  CStructCalcReportRun::T_WINDOWS windows;
  windows.destroyPreview = [] { DestroyReportPreview(); };
  windows.runProgress = [](CDBDoc* pDoc, int nMode) {
    // A window of an earlier run still open shows the rows of its own mode: a new one replaces it.
    if (auto* pOld = static_cast<CStructCalcReportProgressDlg*>(pDoc->GetDlgCtrl()->GetDlg(CStructCalcReportRun::IDD_PROGRESS)))
      pOld->Destroy();
    auto* pDlg = new CStructCalcReportProgressDlg(calyra::ui::GetDialogParent(), pDoc, nMode);
    pDlg->Show();
    pDlg->Raise();
    // Paints the rows and bars before the build takes hold of the thread.
    pDlg->Update();
    pDlg->OpenReportPreview();
    pDlg->Destroy();
  };
  CStructCalcReportRun::SetWindows(std::move(windows));
}
