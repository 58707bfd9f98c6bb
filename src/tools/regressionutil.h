// The regression runner: a hidden window that runs a list of model files one after the other.
// Each usable entry is opened (a model file) or imported into a new model and saved as a model
// file (a text model), then analysed and designed, and saved under its _regress name. The run
// advances on the frame's analysis and design end commands and on its own posted messages.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cmdtarget.h"

class CFrameWnd;

class CRegressionUtil : public CWnd {
 public:
  static constexpr int STATE_OFF = 0;
  static constexpr int STATE_RUNNING = 3;

  CRegressionUtil();
  // Reads the list (one path per line, trimmed, empty lines dropped) and starts with its first
  // usable entry. FALSE for a missing list ("File not exist : [%s]") or one without lines.
  BOOL StartRegression(const std::string& listFile);
  BOOL OnAnalysisStarted();
  BOOL OnAnalysisSucceeded();
  BOOL OnAnalysisFailed();
  BOOL OnDesignSucceeded();
  // The runner's own posted steps.
  void OnNextFile();
  void OnSaveFiles();
  // The ending of a saved model's name: "_regress.tvlq".
  static std::string MakeRegressFileName();

  bool IsRunning() const { return m_nState == STATE_RUNNING; }
  int GetState() const { return m_nState; }
  const std::vector<std::string>& GetFiles() const { return m_files; }
  int GetCurrent() const { return m_nCurrent; }
  const std::string& GetListFile() const { return m_strListFile; }
  // The entries of the current run saved under their regression name, and those that failed
  // (open, import, analysis or save).
  int GetSavedCount() const { return m_nSaved; }
  int GetFailedCount() const { return m_nFailed; }

 private:
  // Opens the first usable entry from the current index on and starts its run; an entry that
  // fails is logged and passed over. Ends the run when none is left.
  BOOL OpenNextFile();
  // Opens or imports one entry; FALSE (with its line written) when that failed.
  bool OpenEntry(CFrameWnd* pMain, const std::string& path, bool bText);
  // Writes the failure of the current entry and counts it.
  void SkipEntry(const char* key);
  // The run is over: back to the off state, and the end is announced.
  void Finish();

  int m_nState = STATE_OFF;
  std::vector<std::string> m_files;
  int m_nCurrent = -1;
  std::string m_strListFile;
  int m_nSaved = 0;
  int m_nFailed = 0;
};

// The external regression wizard's requests.
LRESULT HandleRegressionRequest(WPARAM wParam, LPARAM lParam);
// The main program's process id, for the wizard's link.
void SetRegressionProgramId(DWORD dwProcessId);
DWORD GetRegressionProgramId();
