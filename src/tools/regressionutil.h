// The regression runner: a hidden window that runs a list of model files one after the other.
#pragma once

#include <string>

#include "platform/base/cmdtarget.h"

class CRegressionUtil : public CWnd {
 public:
  CRegressionUtil();
  // Reads the list (one path per line) and starts with its first usable file.
  void StartRegression(const std::string& listFile);
  BOOL OnAnalysisStarted();
  BOOL OnAnalysisSucceeded();
  BOOL OnAnalysisFailed();
  BOOL OnDesignSucceeded();
  bool IsRunning() const { return m_bRunning; }
  const std::string& GetListFile() const { return m_strListFile; }

 private:
  bool m_bRunning = false;
  std::string m_strListFile;
};

// The external regression wizard's requests.
LRESULT HandleRegressionRequest(WPARAM wParam, LPARAM lParam);
// The main program's process id, for the wizard's link.
void SetRegressionProgramId(DWORD dwProcessId);
DWORD GetRegressionProgramId();
