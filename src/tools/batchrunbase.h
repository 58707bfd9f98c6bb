// The common part of the two batch runs: the list of files, the one timer that every wait of a
// run uses, the limit of a wait, the error lines and the end of a run. A run never waits in a
// loop: it starts a step, returns, and goes on when the document's update codes (run finished,
// design finished) or its timer come.
#pragma once

#include <string>
#include <vector>

#include "batchdochost.h"
#include "platform/base/updatebus.h"
#include "wykmsgmgr.h"

// The run's one timer and its clock; the window, the command-line tool and the tests each have
// their own.
class IBatchTimer {
 public:
  virtual ~IBatchTimer() = default;
  // Starts the timer anew: the run's OnTimer after nMs milliseconds (0: as soon as possible,
  // never inside the call).
  virtual void StartTimer(int nMs) = 0;
  virtual void StopTimer() = 0;
  // Milliseconds of a monotonic clock.
  virtual long long NowMs() = 0;
};

// What a run shows: the two text lines and its end.
class IBatchRunView {
 public:
  virtual ~IBatchRunView() = default;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetFileLabel(const std::string& text) = 0;
  // The file label of one file: its path fitted into the label, its number from 1, the count.
  virtual std::string FitFileLabel(const std::string& path, int nNumber, int nCount) = 0;
  // The run has ended, whatever the reason.
  virtual void OnRunEnd() = 0;
};

struct T_BATCH_TIMES {
  int nSettleMs = 3000;         // after an analysis ended, before its results are looked at
  int nWaitLimitMs = 3600000;   // the longest wait for a run's end
  int nOpenRetryMs = 3000;      // between two tries to open a file (unattended output)
};

class CBatchRunBase : public CDBUpdateConnector {
 public:
  CBatchRunBase(IBatchDocHost& host, IBatchRunView& view, IBatchTimer& timer);
  ~CBatchRunBase() override;

  void SetTimes(const T_BATCH_TIMES& times) { m_times = times; }
  const T_BATCH_TIMES& GetTimes() const { return m_times; }
  // The wait limit of the profile ("ENV_GENERAL", "BatchWaitLimit", seconds), default an hour.
  static int GetProfileWaitLimitMs();

  // Asks the run to end after the file under way; false when none runs or it is already ending.
  bool Stop();
  bool IsRunning() const { return m_bRunning; }
  bool IsStopping() const { return m_bStop; }

  // The run's timer has come.
  void OnTimer();
  // Update code 36 sets the design-finished flag; 10 and 36 let a waiting run look again.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

  CWykMsgMgr& GetCollector() { return m_collector; }
  // Errors of the run under way (0 again after its end).
  int GetErrorCount() const { return m_nErrors; }
  // Of the last run that ended: the errors, the index at which it ended and whether it was stopped.
  int GetLastErrorCount() const { return m_nLastErrors; }
  int GetEndIndex() const { return m_nEndIndex; }
  bool WasStopped() const { return m_bLastStopped; }

 protected:
  enum class EWait { None, RunEnd, Settle, Design, Timer };

  // Closes the open model first (through the main window); false, with the status
  // cancelKey, when it stayed open.
  bool CloseOpenModel(const char* cancelKey);
  // Takes the files and goes through the first steps until a wait.
  void BeginRun(const std::vector<std::string>& paths);
  // Runs steps until the run waits or ends.
  void Advance();
  // One step of the file under way; the step sets what comes next or starts a wait.
  virtual void DoStep() = 0;
  // The current file's number, the run's file list.
  int GetIndex() const { return m_nIndex; }
  int GetCount() const { return static_cast<int>(m_paths.size()); }
  const std::string& CurrentPath() const { return m_paths[m_nIndex]; }

  // Goes on with the next file (the run ends after the last one or when stopped).
  void NextFile();
  // Ends the loop at the current file.
  void EndLoop();
  // What the run's end shows: the status, the summary line, by outcome.
  virtual void ShowEnd(bool bStopped, int nErrors, int nEnd, int nCount) = 0;
  // A wait has passed its limit: the file under way is closed.
  virtual void OnWaitLimit() = 0;

  // Waits for the end of the run just started, then the settling time.
  void WaitForAnalysis();
  // Waits for update code 36 of the design just started (the flag was cleared before).
  void WaitForDesign();
  // Waits nMs, then DoStep again.
  void WaitTimer(int nMs);

  // One error line with the path, counted.
  void LogError(const std::string& key, const std::string& path);
  // One error line, counted.
  void LogLine(const std::string& text);

  IBatchDocHost& m_host;
  IBatchRunView& m_view;
  IBatchTimer& m_timer;
  bool m_bDesignFinished = false;

 private:
  void Finish();
  // True when the wait under way has passed its limit (else the timer is set for the rest).
  bool LimitPassed();

  T_BATCH_TIMES m_times;
  CWykMsgMgr m_collector;
  std::vector<std::string> m_paths;
  int m_nIndex = 0;
  int m_nErrors = 0;
  bool m_bStop = false;
  bool m_bRunning = false;
  bool m_bLoopEnded = false;
  bool m_bInAdvance = false;
  EWait m_wait = EWait::None;
  long long m_nWaitStart = 0;
  int m_nLastErrors = 0;
  int m_nEndIndex = 0;
  bool m_bLastStopped = false;
};

// A catalogue text with one argument.
std::string BatchText(const char* key, const std::string& arg = std::string());
std::string BatchText2(const char* key, const std::string& a, const std::string& b);
