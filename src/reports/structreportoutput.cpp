/*
 * Turns the answer of the options dialog into one of three outputs for the safety or the seismic
 * report. RunOptions passes the chosen code to Start, which makes the workbook or the Word
 * document directly and leaves the print view to OpenPreview. The window callbacks sit in
 * function-local statics and have to be set before a new preview can be made.
 */
#include "src/reports/structreportoutput.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dlgmodelessmgr.h"
#include "src/reports/structsafetyexcelreport.h"
#include "src/reports/structsafetyreport.h"
#include "src/reports/structseismicexcelreport.h"
#include "src/reports/structseismicreport.h"

namespace {

CStructReportOutput::PreviewFactory& Factory() {
  static CStructReportOutput::PreviewFactory fn;
  return fn;
}
CStructReportOutput::PreviewShower& Shower() {
  static CStructReportOutput::PreviewShower fn;
  return fn;
}

}  // namespace

void CStructReportOutput::SetPreviewWindows(PreviewFactory make, PreviewShower show) {
  Factory() = std::move(make);
  Shower() = std::move(show);
}

int CStructReportOutput::RunOptions(EStructReport kind, const std::string& caption, const std::string& group) {
  ModalRequest req;
  req.kind = kInfoDlgKind;
  req.caption = caption;
  req.params["caption"] = caption;
  req.params["group"] = group;
  req.params["output"] = std::to_string(OUTPUT_PRINT_VIEW);
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return r.code;
  const auto it = r.values.find("output");
  const std::string code = it == r.values.end() ? std::string() : it->second;
  // Only these exact texts count, so the subtraction gives 0 to 2. A missing or different value
  // starts nothing, and the caller still gets IDOK.
  if (code == "0" || code == "1" || code == "2") Start(kind, code[0] - '0');
  return r.code;
}

void CStructReportOutput::Start(EStructReport kind, int nCode) {
  switch (nCode) {
    case OUTPUT_EXCEL:
      if (kind == EStructReport::Safety) {
        CStructSafetyExcelReport report;
        report.Make();
      } else {
        CStructSeismicExcelReport report;
        report.Make();
      }
      break;
    case OUTPUT_WORD:
      if (kind == EStructReport::Safety) {
        CStructSafetyReport report;
        report.MakeWordReport();
      } else {
        CStructSeismicReport report;
        report.MakeWordReport();
      }
      break;
    case OUTPUT_PRINT_VIEW:
      // Without a current document OpenPreview gets null and returns false, which is not passed
      // on.
      OpenPreview(kind, CDBDoc::m_pDBDoc);
      break;
    default:
      break;
  }
}

bool CStructReportOutput::OpenPreview(EStructReport kind, CDBDoc* pDoc) {
  if (!pDoc) return false;
  CDlgModelessMgr* pMgr = pDoc->GetDlgCtrl();
  const UINT nID = PreviewId(kind);
  if (!pMgr->GetDlg(nID)) {
    if (!Factory() || !Factory()(kind, pDoc)) return false;
  }
  // Asked again because the factory returns only success; the window itself is found through the
  // manager where the factory registered it.
  void* pDlg = pMgr->GetDlg(nID);
  if (!pDlg) return false;
  if (Shower()) Shower()(kind, pDlg);
  return true;
}
