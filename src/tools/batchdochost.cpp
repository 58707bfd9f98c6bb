/*
 * Answers the batch runs' questions and commands by passing them to the current document, its
 * result database or the main window. The document pointer is read afresh in each call, because
 * opening and closing a model changes it between calls. Without a document the questions get a
 * harmless answer (false, -1, or "done" for a run) and the commands do nothing.
 */
#include "batchdochost.h"

#include "platform/base/docview.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/results/storyresult.h"
#include "resultverify.h"

namespace {

constexpr UINT kCmdModellingMode = 33004;
constexpr UINT kCmdRunAnalysis = 33652;

CDBDoc* Doc() { return CDBDoc::m_pDBDoc; }

// SendMessage returns only after the window has handled the command, so a caller can test the
// outcome on its next line, as the batch output does with IsPostMode() after SwitchToModelling().
// Without a main window nothing is sent.
void SendToMainWindow(UINT nID) {
  if (HWND hMain = AfxGetMainWndHandle()) ::SendMessage(hMain, WM_COMMAND, nID);
}

DB_CDataBase* ResultDB() {
  CDBDoc* pDoc = Doc();
  return pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

// The project makes no hinge property of its own: every property in the table was entered or
// imported by the user.
template <class TABLE>
bool AllUserDefined() {
  DB_CDataBase* pDB = ResultDB();
  return pDB && pDB->GetTable<TABLE>();
}

}  // namespace

bool CBatchDocHost::IsModelOpen() { return Doc() != nullptr; }

// The result tells only that some document is current, not that it came from this path. A model
// left open from before would also give true, so the old one has to be closed first.
bool CBatchDocHost::OpenModel(const std::string& path) {
  if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(path);
  return Doc() != nullptr;
}

void CBatchDocHost::ClearModified() {
  if (CDBDoc* pDoc = Doc()) pDoc->SetModifiedFlag(false);
}

bool CBatchDocHost::SaveModel() {
  CDBDoc* pDoc = Doc();
  return pDoc && pDoc->DoFileSave();
}

void CBatchDocHost::CloseModel() { SendToMainWindow(ID_FILE_CLOSE); }

void CBatchDocHost::SwitchToModelling() { SendToMainWindow(kCmdModellingMode); }

bool CBatchDocHost::IsPostMode() { return Doc() && Doc()->IsPostMode(); }

bool CBatchDocHost::AllowAnalysis() { return Doc() && Doc()->AllowAnalysis(); }

void CBatchDocHost::StartRun(EBatchRun run) {
  CDBDoc* pDoc = Doc();
  if (!pDoc) return;
  switch (run) {
    // The command needs a main window to receive it; without one the document's analysis is called
    // directly.
    case EBatchRun::AnalysisCommand:
      if (AfxGetMainWndHandle())
        SendToMainWindow(kCmdRunAnalysis);
      else
        pDoc->RunAnalysis();
      break;
    case EBatchRun::Analysis: pDoc->RunAnalysis(); break;
    case EBatchRun::Design: pDoc->RunDesign(); break;
    case EBatchRun::Pushover: pDoc->RunPushoverAnalysis(); break;
    case EBatchRun::TimeHistory: pDoc->RunNLTMHistAnalysis(); break;
  }
}

bool CBatchDocHost::IsRunDone() {
  CDBDoc* pDoc = Doc();
  // With the model gone no run can still be under way, so a caller waiting for the end is
  // released.
  if (!pDoc) return true;
  return !pDoc->IsExcuted() && pDoc->IsAnalStop() && !CPostCtrl4StoryResult::m_bIsThreadContinue.load();
}

// Has an effect only while a document is open, so switching the mode off has to come before the
// model is closed.
void CBatchDocHost::SetBatchAnalMode(bool bOn) {
  if (CDBDoc* pDoc = Doc()) {
    if (bOn)
      pDoc->SetBatchAnalMode();
    else
      pDoc->ResetBatchAnalMode();
  }
}

bool CBatchDocHost::HasAnalysisResults() { return Doc() && Doc()->GetPostCtrl()->IsPostEnable(); }

bool CBatchDocHost::HasDesignResults() {
  DB_CDataBase* pDB = ResultDB();
  return pDB && CPostCtrl4Dgn(pDB).IsDesignResultEnable();
}

bool CBatchDocHost::HasPushoverResults() { return Doc() && Doc()->GetPostCtrl()->IsPostEnablePushover(); }

bool CBatchDocHost::HasTimeHistoryResults() { return Doc() && Doc()->GetPostCtrl()->IsPostEnableInelasticTMHS(); }

// Both a missing document and an empty table give a number below 1, so callers can test "< 1" for
// nothing to run.
int CBatchDocHost::GetPushoverCaseCount() { return Doc() ? Doc()->GetPostCtrl()->GetNumPushoverCases() : -1; }

int CBatchDocHost::GetTimeHistoryCaseCount() { return Doc() ? Doc()->GetPostCtrl()->GetNumTimeHistoryCases() : -1; }

bool CBatchDocHost::IsAllUserDefinePushover() { return AllUserDefined<CClassPhgt>(); }

bool CBatchDocHost::IsAllUserDefineTimeHistory() { return AllUserDefined<CClassIehp>(); }

bool CBatchDocHost::WriteResultVerify(const std::string& path, int nVersion, bool bWantAnal, bool bWantDesign) {
  CDBDoc* pDoc = Doc();
  if (!pDoc) return false;
  CResultVerify writer;
  writer.Attach(pDoc);
  return writer.WriteFile(path, nVersion, bWantAnal ? TRUE : FALSE, bWantDesign ? TRUE : FALSE) != FALSE;
}
