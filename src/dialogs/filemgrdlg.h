// The external file browser's launcher: an invisible modal dialog that starts the file browser
// of the program folder embedded, reads its answers from the browser's standard output and ends
// with the chosen model path (IDOK) or without one (IDCANCEL). The window in ui/ ticks it every
// 100 ms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/childprocess.h"
#include "platform/base/types.h"

class CvelorFileMgrDlg {
 public:
  static constexpr const char* kClassName = "CvelorFileMgrDlg";
  static constexpr UINT IDD = 432;
  static constexpr UINT IDC_RUN = 1239;
  static constexpr UINT kTimerId = 999;
  static constexpr UINT kTimerMs = 100;
  // What a tick answers while the browser is still choosing.
  static constexpr int kWaiting = 0;

  // lpszInitialPath null: no initial path.
  CvelorFileMgrDlg(const char* lpszFolder, const char* lpszProgram, const char* lpszInitialPath);

  // The browser's argument vector for the dialog's window handle.
  std::vector<std::string> BuildArguments(unsigned long long nWindowHandle) const;
  // One line of the browser's output: "1" announces its window, "2 <path>" the chosen path.
  void OnBrowserLine(const std::string& line);

  // Starts the browser; FALSE after showing "Error: Fail to run %s!" when it could not start.
  BOOL RunFileManager(unsigned long long nWindowHandle);
  // Timer 999: IDOK once a path has come, IDCANCEL once the browser ended without one, else
  // kWaiting.
  int OnTimer();

  bool IsWaiting() const { return m_bTimer; }
  bool HasBrowserWindow() const { return m_bBrowserWindow; }
  std::string GetProgramPath() const { return m_strFolder + m_strProgram; }

  std::string m_strResultPath;

 private:
  void ReadAnswers();

  std::string m_strFolder;
  std::string m_strProgram;
  std::string m_strInitialPath;
  bool m_bTimer = false;
  bool m_bBrowserWindow = false;
  std::unique_ptr<calyra::CChildProcess> m_pProcess;
};
