// The run of the batch output: for each file of the list, the analysis results the model calls
// for (linear, pushover, time history) and, when wanted, its design results are made sure of,
// its result-verify file is written, and the file is closed.
#pragma once

#include <string>
#include <vector>

#include "batchrunbase.h"

// The choices of a batch output.
struct T_BATCH_OUTPUT_OPTIONS {
  bool bSkipAnal = false;   // files with analysis results are not analysed again
  bool bWantAnal = true;    // analysis results in the file
  bool bWantDesign = true;  // a design, and design results in the file
  int nVersion = 2009;      // the version of the file
};

// The target versions offered, first the default.
const std::vector<int>& GetBatchOutputVersions();

// The options of the unattended run: the option words in order, each compared exactly, the last
// of a kind winning; words of other tools are ignored. An unknown version shows a message box
// and takes the first version. Starts from: no skip, both results wanted, the first version.
T_BATCH_OUTPUT_OPTIONS ApplyBatchOutputWords(const std::vector<std::string>& words);

class CBatchOutputRun : public CBatchRunBase {
 public:
  static constexpr int kOpenTries = 5;

  using CBatchRunBase::CBatchRunBase;

  // Unattended: a file that does not open is tried again, kOpenTries times in all.
  void SetUnattended(bool b) { m_bUnattended = b; }
  // The report log's lines of the run's start (unattended), written before any check.
  static std::vector<std::string> MakeReportHeader(int nVersion, const std::vector<std::string>& paths);

  // Starts the run; false when nothing started: an empty list or no output chosen (a message
  // box said so), or an open model that stayed open (the status says so).
  bool Start(const std::vector<std::string>& paths, const T_BATCH_OUTPUT_OPTIONS& options);

 protected:
  void DoStep() override;
  void ShowEnd(bool bStopped, int nErrors, int nEnd, int nCount) override;
  void OnWaitLimit() override { m_step = EStep::Close; }

 private:
  enum class EStep { Open, Check, Analyse, AnalysisDone, Design, DesignDone, Output, Close };
  enum EKind { LINEAR = 0, PUSHOVER, TIME_HISTORY, KIND_COUNT };

  void StepOpen(const std::string& path);
  void StepAnalyse(const std::string& path);
  void StepAnalysisDone(const std::string& path);
  void StepDesign(const std::string& path);
  void StepDesignDone();
  void Analyse(EKind kind) {
    m_kind = kind;
    m_step = EStep::Analyse;
  }
  // A run of this kind was started before for the file: the error line, then Close.
  bool Repeated(bool& bRan, const std::string& path);

  T_BATCH_OUTPUT_OPTIONS m_opt;
  bool m_bUnattended = false;
  EStep m_step = EStep::Open;
  EKind m_kind = LINEAR;
  int m_nOpenTries = 0;
  bool m_ran[KIND_COUNT] = {};
  bool m_bRanDesign = false;
};
