// calyra-batch: the batch runs without a display. The program's document machinery runs as it
// does in the tests, without windows: model views get frames of no window, message boxes go to
// standard error with their safe answer, message-window lines to standard output.
#pragma once

#include <condition_variable>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/tools/batchlistdlg.h"

class CDBDoc;
class CRegressionUtil;

class CBatchCli : public IBatchTimer, public IBatchRunView {
 public:
  enum EExit { EXIT_ALL_DONE = 0, EXIT_FAILED = 1, EXIT_USAGE = 2 };

  CBatchCli(std::ostream& out, std::ostream& err);
  ~CBatchCli() override;
  CBatchCli(const CBatchCli&) = delete;
  CBatchCli& operator=(const CBatchCli&) = delete;

  // The whole tool: the subcommand and its arguments (without the program name).
  int Main(const std::vector<std::string>& args);

  // Called with every model the runs open (tests put their engines in).
  static void SetAfterOpenHook(std::function<void(CDBDoc*)> fn);
  // The settling time after an analysis (3 s; tests set 0).
  static void SetSettleMs(int nMs);

  // For the subcommands: sets the program up (once), runs the run to its end and answers the
  // exit status of its outcome.
  int RunToEnd(CBatchRunBase& run);
  void SetUp();
  IBatchDocHost& Host();
  // The regression runner of the program's frame, which the frame hands the runs' ends to.
  CRegressionUtil* RegressionUtil();
  std::ostream& Out() { return m_out; }
  std::ostream& Err() { return m_err; }
  // --timeout in seconds, taken off the arguments; 0 when not given. False on a bad value.
  static bool TakeTimeout(std::vector<std::string>& args, int& nSeconds);
  // The wait limit of a run: --timeout when given, else the profile's.
  T_BATCH_TIMES GetTimes(int nTimeoutSeconds) const;
  int Usage(const std::string& problem);

  // IBatchTimer
  void StartTimer(int nMs) override;
  void StopTimer() override;
  long long NowMs() override;
  // IBatchRunView
  void SetStatus(const std::string& text) override { m_status = text; }
  void SetFileLabel(const std::string& text) override;
  std::string FitFileLabel(const std::string& path, int nNumber, int nCount) override;
  void OnRunEnd() override;

 private:
  struct T_PROGRAM;
  std::ostream& m_out;
  std::ostream& m_err;
  std::unique_ptr<T_PROGRAM> m_pProgram;
  std::string m_status;
  long long m_nDue = -1;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_bWoken = false;
};
