/*
 * Starts the calculation report through two window callbacks kept in one function-local static,
 * and keeps the report's produced mark in the post-processing database. SetWindows has to come
 * before Run, which refuses without a progress callback. OpenPreview goes on to the mark, the
 * views and the usage count only after the preview was made.
 */
#include "src/reports/structcalcreportrun.h"

#include "platform/base/docview.h"
#include "platform/base/usagecounter.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/results/classprept.h"

namespace {

CStructCalcReportRun::T_WINDOWS& Windows() {
  static CStructCalcReportRun::T_WINDOWS w;
  return w;
}

// A null document and a document without a post-processing database both give null, so the callers
// test one pointer.
CClassPRept* ReptTable(CDBDoc* pDoc) {
  DB_CDataBase* pPost = pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr;
  return pPost ? pPost->GetTable<CClassPRept>() : nullptr;
}

}  // namespace

void CStructCalcReportRun::SetWindows(T_WINDOWS windows) { Windows() = std::move(windows); }

const CStructCalcReportRun::T_WINDOWS& CStructCalcReportRun::GetWindows() { return Windows(); }

BOOL CStructCalcReportRun::Run(CDBDoc* pDoc, int nMode) {
  const T_WINDOWS& w = Windows();
  if (!pDoc || !w.runProgress) return FALSE;
  if (w.destroyPreview) w.destroyPreview();
  w.runProgress(pDoc, nMode);
  return TRUE;
}

BOOL CStructCalcReportRun::OpenPreview(CDBDoc* pDoc, const std::function<bool()>& makeAndShow) {
  if (!ReptTable(pDoc) || !makeAndShow) return FALSE;
  // The preview first: a report that could not be made is not marked produced.
  if (!makeAndShow()) return FALSE;
  MarkProduced(pDoc);
  pDoc->CloseFigureQvView();
  // The cast gives null when there is no current object or it is not a view; the message is then
  // skipped.
  if (auto* pView = dynamic_cast<CView*>(I_ModelBase::GetCurMySelfST()))
    pView->SendMessage(WM_COMMAND, ID_INITIAL_VIEW, 0);
  IUsageCounter::Use(kUsageKey, 1);
  return TRUE;
}

BOOL CStructCalcReportRun::MarkProduced(CDBDoc* pDoc) {
  CClassPRept* pRept = ReptTable(pDoc);
  if (!pRept) return FALSE;
  T_PREPT_D rec;
  // Read first, so that Add writes the record back with its other fields as they were read.
  pRept->Get(rec);
  rec.bCalcReport = 1;
  return pRept->Add(rec);
}

BOOL CStructCalcReportRun::IsMarkedProduced(CDBDoc* pDoc) {
  const CClassPRept* pRept = ReptTable(pDoc);
  T_PREPT_D rec;
  return pRept && pRept->Get(rec) && rec.bCalcReport == 1 ? TRUE : FALSE;
}
