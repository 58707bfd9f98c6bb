/*
 * Runs the file browser as a child process and turns the lines it prints into a dialog result.
 * RunFileManager starts the process and arms the timer flag; OnTimer must then be called
 * repeatedly, collecting output through ReadAnswers and OnBrowserLine until a path arrives or the
 * process ends.
 */
#include "filemgrdlg.h"

#include "platform/base/modal.h"

CvelorFileMgrDlg::CvelorFileMgrDlg(const char* lpszFolder, const char* lpszProgram, const char* lpszInitialPath)
    : m_strFolder(lpszFolder ? lpszFolder : ""),
      m_strProgram(lpszProgram ? lpszProgram : ""),
      m_strInitialPath(lpszInitialPath ? lpszInitialPath : "") {}

std::vector<std::string> CvelorFileMgrDlg::BuildArguments(unsigned long long nWindowHandle) const {
  std::vector<std::string> args = {GetProgramPath(), "/Embedded", "/HWND:" + std::to_string(nWindowHandle),
                                   "/EXT:tvlq"};
  if (!m_strInitialPath.empty()) args.push_back("/PATH:" + m_strInitialPath);
  return args;
}

void CvelorFileMgrDlg::OnBrowserLine(const std::string& line) {
  if (line == "1") {
    m_bBrowserWindow = true;
  } else if (line.size() > 2 && line.compare(0, 2, "2 ") == 0) {
    m_strResultPath = line.substr(2);
  }
}

BOOL CvelorFileMgrDlg::RunFileManager(unsigned long long nWindowHandle) {
  m_strResultPath.clear();
  auto process = std::make_unique<calyra::CChildProcess>();
  if (process->Start(BuildArguments(nWindowHandle), true) != 0) {
    AfxMessageBox("Error: Fail to run " + GetProgramPath() + "!", MB_OK);
    return FALSE;
  }
  // The process is kept only once it has started; after a failed start the member and the timer
  // flag stay unchanged.
  m_pProcess = std::move(process);
  m_bTimer = true;
  return TRUE;
}

void CvelorFileMgrDlg::ReadAnswers() {
  if (!m_pProcess) return;
  for (const std::string& line : m_pProcess->ReadLines()) OnBrowserLine(line);
}

int CvelorFileMgrDlg::OnTimer() {
  if (!m_bTimer) return kWaiting;
  ReadAnswers();
  // A path ends the waiting even if the browser is still running.
  if (!m_strResultPath.empty()) {
    m_bTimer = false;
    return IDOK;
  }
  // The end is tested after the first read, so lines printed between that read and the test need
  // the second one.
  if (m_pProcess && !m_pProcess->IsRunning()) {
    // What it wrote just before it ended still counts.
    ReadAnswers();
    m_bTimer = false;
    return m_strResultPath.empty() ? IDCANCEL : IDOK;
  }
  return kWaiting;
}
