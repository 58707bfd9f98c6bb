// "Batch Output of Analysis/Design Results": makes sure each listed model has the results it
// calls for, designs it when asked and writes its result-verify file; interactively, or
// unattended with the files and option words of the automatic verifier.
#pragma once

#include "batchlistdlg.h"
#include "batchoutputrun.h"

class CBatchOutputDlg : public CBatchListDlg {
 public:
  static constexpr unsigned IDD = 7179;
  static constexpr const char* kClassName = "CBatchOutputDlg";
  static constexpr const char* kCaption = "Batch Output of Analysis/Design Results";
  static constexpr unsigned IDC_DESIGN = 7198;
  static constexpr unsigned IDC_ANALYSIS = 7199;
  static constexpr unsigned IDC_SKIP = 7200;
  static constexpr unsigned IDC_VERSION = 7067;
  static constexpr unsigned kAutoRunTimer = 1000;
  static constexpr int kAutoRunDelayMs = 300;

  explicit CBatchOutputDlg(IBatchDlgWindow& wnd, IBatchDocHost* pHost = nullptr);

  // Unattended: the files, the option words and the report log (a file the lines are added
  // to; empty for none). Called before the window opens.
  void SetAutoMode(const std::vector<std::string>& files, const std::vector<std::string>& words,
                   const std::string& reportLog);
  bool IsAutoMode() const { return m_bAuto; }
  // The window is up: unattended, the files and options are taken and the run is due
  // kAutoRunDelayMs later (the window's timer kAutoRunTimer calls OnRun).
  void OnInitDialog();

  void OnRun();
  CBatchRunBase& Run() override { return m_run; }
  CBatchOutputRun& GetRun() { return m_run; }

  // The three boxes and the version entry (index into GetBatchOutputVersions()).
  bool bDesign = true;
  bool bAnalysis = true;
  bool bSkip = true;
  int nVersionIndex = 0;

 protected:
  const char* GetAbortKey() const override { return "IDS_MAIN_BATCH_OUTPUT_ABORT"; }
  void OnRunEnd() override;

 private:
  void WriteLog(const std::vector<std::string>& lines);

  CBatchOutputRun m_run;
  bool m_bAuto = false;
  std::vector<std::string> m_files;
  std::vector<std::string> m_words;
  std::string m_reportLog;
};
