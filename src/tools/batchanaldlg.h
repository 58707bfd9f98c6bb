// "Batch Analysis": analyses and designs a list of model files one after another.
#pragma once

#include "batchanalrun.h"
#include "batchlistdlg.h"

class CBatchAnalDlg : public CBatchListDlg {
 public:
  static constexpr unsigned IDD = 7163;
  static constexpr const char* kClassName = "CBatchAnalDlg";
  static constexpr const char* kCaption = "Batch Analysis";
  static constexpr unsigned IDC_RESTART = 7352;
  static constexpr const char* kRestartText = "Apply the Restart Construction Stage Analysis.";

  // pHost null: the program's documents.
  explicit CBatchAnalDlg(IBatchDlgWindow& wnd, IBatchDocHost* pHost = nullptr);

  void OnRun();
  CBatchRunBase& Run() override { return m_run; }
  CBatchAnalRun& GetRun() { return m_run; }

 protected:
  const char* GetAbortKey() const override { return "IDS_MAIN_BAT_Aborting_analysis____"; }

 private:
  CBatchAnalRun m_run;
};
