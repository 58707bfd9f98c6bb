/*
 * Answers the verifier's requests with the running program: model documents go through an
 * IBatchDocHost, commands through the main window, and text models through IDBUtil. The batch
 * output is a modal request whose file and word lists travel as text, one entry a line, written by
 * AvJoinLines and read back by SplitLines.
 */
#include "autoverifierhost.h"

#include <sstream>

#include "batchdochost.h"
#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/testenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbutil.h"

namespace {

// Every entry ends with a line break, so an entry must not contain one itself.
std::string AvJoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

}  // namespace

CAutoVerifierHost::CAutoVerifierHost(IBatchDocHost* pDocs, bool bAskBeforeExit)
    : m_pDocs(pDocs), m_bAskBeforeExit(bAskBeforeExit) {}

CAutoVerifierHost::~CAutoVerifierHost() { delete m_pOwnDocs; }

IBatchDocHost& CAutoVerifierHost::Docs() {
  // Created at the first use when none was given; only this own object is deleted in the
  // destructor.
  if (!m_pDocs) m_pDocs = m_pOwnDocs = new CBatchDocHost();
  return *m_pDocs;
}

// The closing line break adds no empty entry: "a\nb\n" gives two.
std::vector<std::string> CAutoVerifierHost::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::filesystem::path CAutoVerifierHost::GetModuleFolder() { return CProduct::GetProgramPath(); }

std::time_t CAutoVerifierHost::Now() { return std::time(nullptr); }

bool CAutoVerifierHost::IsModelOpen() { return Docs().IsModelOpen(); }

bool CAutoVerifierHost::NewModel() {
  // SendMessage returns after the command has been handled, so the document can be checked right
  // away. Without a main window the answer only tells whether a document was already open.
  if (HWND hMain = AfxGetMainWndHandle()) ::SendMessage(hMain, WM_COMMAND, ID_FILE_NEW);
  return CDBDoc::m_pDBDoc != nullptr;
}

bool CAutoVerifierHost::OpenModel(const std::string& path) { return Docs().OpenModel(path); }

void CAutoVerifierHost::ClearModified() { Docs().ClearModified(); }

void CAutoVerifierHost::CloseModel() { Docs().CloseModel(); }

bool CAutoVerifierHost::HasTextModelUtil() { return IDBUtil::Instance() != nullptr; }

bool CAutoVerifierHost::ImportTextModel(const std::string& path) {
  IDBUtil* pUtil = IDBUtil::Instance();
  return pUtil && pUtil->ImportWYKFile(path, 1);
}

bool CAutoVerifierHost::ExportTextModel(const std::string& path) {
  IDBUtil* pUtil = IDBUtil::Instance();
  return pUtil && pUtil->ExportTextModelFile(path, 1);
}

bool CAutoVerifierHost::SaveModelAs(const std::string& path) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return false;
  pDoc->SetPathName(path, true);
  return pDoc->OnSaveDocument(path);
}

bool CAutoVerifierHost::RunBatchOutput(const std::vector<std::string>& files, const std::vector<std::string>& words,
                                       const std::string& reportPath) {
  ModalRequest req;
  req.kind = "CBatchOutputDlg";
  req.params = {{"initPos", "1,0,0"},
                {kParamFiles, AvJoinLines(files)},
                {kParamWords, AvJoinLines(words)},
                {kParamReport, reportPath}};
  return RunModal(req).code == IDOK;
}

int CAutoVerifierHost::StartCompare(const std::vector<std::string>& argv) {
  // 0 means started, not agreed: the comparison's outcome does not reach the verifier through this
  // host.
  return calyra::StartProcess(argv) ? 0 : -1;
}

void CAutoVerifierHost::OpenReportViewer(const std::string& reportPath) {
  calyra::StartProcess({"xdg-open", reportPath});  // a failure is not reported
}

void CAutoVerifierHost::EndProgram(bool bFailed) {
  // Any answer but Yes leaves the program running.
  if (m_bAskBeforeExit &&
      AfxMessageBox(CMsgDll::pfuncLoadStr(bFailed ? "IDS_TOOLS_AUTOVERIFY_END_FAILED" : "IDS_TOOLS_AUTOVERIFY_END_DONE"),
                    MB_YESNO) != IDYES)
    return;
  // Posted, not sent, so the exit is handled after this call has returned and the verifier can
  // still finish.
  if (HWND hMain = AfxGetMainWndHandle()) ::PostMessage(hMain, WM_COMMAND, ID_APP_EXIT);
}
