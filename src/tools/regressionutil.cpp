/*
 * Drives a list of model files through analysis and design one at a time, stepped by posted window
 * messages. StartRegression fills the list, and OpenNextFile opens the first usable entry and
 * posts the analysis command. The frame's end callbacks then post either the save step or the
 * next-file step, which brings control back to OpenNextFile. The steps share the state, the index
 * of the current entry and the two counters, and do nothing unless the state is running. The
 * document is read afresh from CDBDoc::m_pDBDoc in each step, because opening an entry can replace
 * it.
 */
#include "regressionutil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/dbutil.h"
#include "platform/db/results/storyresult.h"
#include "src/common/regmsgs.h"

namespace {

DWORD g_dwProgramId = 0;

constexpr UINT kRegressFileNew = 57600;
constexpr UINT kRegressModePre = 33004;
constexpr UINT kRegressRunAnalysisDesign = 33653;

// Text of blanks alone gives an empty string. The set holds \r because std::getline cuts only at
// \n, so a list with CR LF line ends would otherwise keep a \r on each path.
std::string RegressTrim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The extension without its dot, with ASCII letters raised: "a/house.oqd" gives "OQD", a name
// without an extension gives an empty string.
std::string RegressUpperExt(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

}  // namespace

CRegressionUtil::CRegressionUtil() {
  AddMessageMap({{WM_MD_REGRESS_NEXT_FILE,
                  [this](WPARAM, LPARAM) -> LRESULT {
                    OnNextFile();
                    return 0;
                  }},
                 {WM_MD_REGRESS_SAVE_FILES, [this](WPARAM, LPARAM) -> LRESULT {
                    OnSaveFiles();
                    return 0;
                  }}});
}

BOOL CRegressionUtil::StartRegression(const std::string& listFile) {
  const std::string path = RegressTrim(listFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    AfxMessageBox(FormatC("File not exist : [%s]", path.c_str()));
    return FALSE;
  }
  // The list is read into a local vector first, so a refused list leaves the state of an earlier
  // run as it was.
  std::vector<std::string> files;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    line = RegressTrim(line);
    if (!line.empty()) files.push_back(line);
  }
  if (files.empty()) return FALSE;
  m_strListFile = path;
  m_files = std::move(files);
  m_nCurrent = 0;
  m_nSaved = 0;
  m_nFailed = 0;
  m_nState = STATE_OFF;
  OpenNextFile();
  return TRUE;
}

BOOL CRegressionUtil::OpenNextFile() {
  const int nCount = static_cast<int>(m_files.size());
  while (true) {
    if (m_nCurrent < 0 || m_nCurrent >= nCount) {
      Finish();
      return TRUE;
    }
    int nFound = -1;
    bool bText = false;
    // Entries with another extension or without a file are passed over silently and not counted.
    // With a.txt, b.oqd, c.kxf and index 0, a.txt is passed and b.oqd tried; if that fails, the
    // search goes on from index 2.
    for (int i = m_nCurrent; i < nCount && nFound < 0; ++i) {
      const std::string ext = RegressUpperExt(m_files[static_cast<size_t>(i)]);
      std::error_code ec;
      if ((ext == "OQD" || ext == "KXF") && std::filesystem::is_regular_file(m_files[static_cast<size_t>(i)], ec)) {
        nFound = i;
        bText = ext == "KXF";
      }
    }
    if (nFound < 0) {
      m_nCurrent = nCount;
      Finish();
      return TRUE;
    }
    m_nCurrent = nFound;
    CFrameWnd* pMain = AfxGetMainWnd();
    if (!pMain) {
      m_nState = STATE_OFF;
      return FALSE;
    }
    if (OpenEntry(pMain, m_files[static_cast<size_t>(m_nCurrent)], bText)) break;
    ++m_nCurrent;  // logged; the next entry goes on
  }
  AfxMessageBox("RT 수행합니다.");
  // The state must be running before the command is posted, since the end callbacks ignore a
  // runner that is off.
  m_nState = STATE_RUNNING;
  AfxGetMainWnd()->PostMessage(WM_COMMAND, kRegressRunAnalysisDesign, 0);
  return TRUE;
}

bool CRegressionUtil::OpenEntry(CFrameWnd* pMain, const std::string& path, bool bText) {
  CWinApp* pApp = AfxGetApp();
  if (!bText) {
    if (!pApp || !pApp->OpenDocumentFile(path) || !CDBDoc::m_pDBDoc) {
      SkipEntry("IDS_MAIN_REGRESS_OPEN_FAILED_s");
      return false;
    }
    pMain->SendMessage(WM_COMMAND, kRegressModePre, 0);
    return true;
  }
  // SendMessage returns only after the command is handled, so the document pointer read next is
  // the one the command left.
  pMain->SendMessage(WM_COMMAND, kRegressFileNew, 0);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  IDBUtil* pUtil = IDBUtil::Instance();
  if (!pDoc || !pUtil || !pUtil->ImportWYKFile(path, 1)) {
    SkipEntry("IDS_MAIN_REGRESS_IMPORT_FAILED_s");
    return false;
  }
  const std::string model = FormatC("%s%s", CDBLib::MakeFileNameWithNewExt(path, "").c_str(), ".tvlq");
  if (!pDoc->OnSaveDocument(model)) {
    SkipEntry("IDS_MAIN_REGRESS_SAVE_FAILED_s");
    return false;
  }
  if (!pApp || !pApp->OpenDocumentFile(model) || !CDBDoc::m_pDBDoc) {
    SkipEntry("IDS_MAIN_REGRESS_OPEN_FAILED_s");
    return false;
  }
  pMain->SendMessage(WM_COMMAND, kRegressModePre, 0);
  return true;
}

void CRegressionUtil::SkipEntry(const char* key) {
  ++m_nFailed;
  const std::string path = m_nCurrent >= 0 && m_nCurrent < static_cast<int>(m_files.size())
                               ? m_files[static_cast<size_t>(m_nCurrent)]
                               : std::string();
  GMsgOutError(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {path}));
}

void CRegressionUtil::Finish() {
  // A list without a usable entry has neither saved nor failed entries and ends without the
  // announcement.
  const bool bWasRun = m_nSaved + m_nFailed > 0;
  m_nState = STATE_OFF;
  if (bWasRun) AfxMessageBox("Regression works is Finished...!!");
}

BOOL CRegressionUtil::OnAnalysisStarted() { return TRUE; }

BOOL CRegressionUtil::OnAnalysisSucceeded() { return TRUE; }

BOOL CRegressionUtil::OnAnalysisFailed() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!IsRunning() || !pDoc || pDoc->IsExcuted()) return TRUE;
  if (pDoc->IsAnalStop() && CPostCtrl4StoryResult::m_bIsThreadContinue) return TRUE;
  SkipEntry("IDS_MAIN_REGRESS_ANALYSIS_FAILED_s");
  PostMessage(WM_MD_REGRESS_NEXT_FILE, 0, 0);
  return TRUE;
}

BOOL CRegressionUtil::OnDesignSucceeded() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (IsRunning() && pDoc && !pDoc->IsExcuted()) PostMessage(WM_MD_REGRESS_SAVE_FILES, 0, 0);
  return TRUE;
}

std::string CRegressionUtil::MakeRegressFileName() { return FormatC("_%s%s", "regress", ".tvlq"); }

void CRegressionUtil::OnSaveFiles() {
  if (!IsRunning()) return;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // The model's path without its extension, then the ending: house.tvlq gives house_regress.tvlq.
  const std::string path = pDoc ? pDoc->GetPathName() : std::string();
  const std::string name = path.empty() ? std::string() : CDBLib::MakeFileNameWithNewExt(path, "") + MakeRegressFileName();
  // A null document gives an empty name, so the first test also keeps pDoc from being
  // dereferenced.
  if (name.empty() || !pDoc->OnSaveDocument(name)) {
    SkipEntry("IDS_MAIN_REGRESS_SAVE_FAILED_s");
    PostMessage(WM_MD_REGRESS_NEXT_FILE, 0, 0);
    return;
  }
  ++m_nSaved;
  // The last entry ends the run directly: with 3 files, index 2 goes to Finish, while 0 and 1 post
  // the next step.
  if (m_nCurrent < static_cast<int>(m_files.size()) - 1)
    PostMessage(WM_MD_REGRESS_NEXT_FILE, 0, 0);
  else
    Finish();
}

void CRegressionUtil::OnNextFile() {
  if (!IsRunning() || m_files.empty()) return;
  ++m_nCurrent;
  OpenNextFile();
}

void SetRegressionProgramId(DWORD dwProcessId) { g_dwProgramId = dwProcessId; }

DWORD GetRegressionProgramId() { return g_dwProgramId; }
