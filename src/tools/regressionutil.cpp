#include "regressionutil.h"

#include <filesystem>

#include "src/common/regmsgs.h"

namespace {
DWORD g_dwProgramId = 0;
}

CRegressionUtil::CRegressionUtil() {
  // The runner's own steps come back to it as posted messages; the runs come with their tools.
  AddMessageMap({{WM_MD_REGRESS_NEXT_FILE, [](WPARAM, LPARAM) -> LRESULT { return 0; }},
                 {WM_MD_REGRESS_SAVE_FILES, [](WPARAM, LPARAM) -> LRESULT { return 0; }}});
}

void CRegressionUtil::StartRegression(const std::string& listFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(listFile, ec)) return;
  m_strListFile = listFile;
  m_bRunning = true;
  PostMessage(WM_MD_REGRESS_NEXT_FILE, 0, 0);
}

BOOL CRegressionUtil::OnAnalysisStarted() { return TRUE; }
BOOL CRegressionUtil::OnAnalysisSucceeded() { return TRUE; }
BOOL CRegressionUtil::OnAnalysisFailed() { return TRUE; }
BOOL CRegressionUtil::OnDesignSucceeded() { return TRUE; }

LRESULT HandleRegressionRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

void SetRegressionProgramId(DWORD dwProcessId) { g_dwProgramId = dwProcessId; }

DWORD GetRegressionProgramId() { return g_dwProgramId; }
