/*
 * Takes each model file through opening, leaving post mode, analysis, design, saving and closing.
 * Each DoStep call performs the one step held in m_step and sets the next, and failures are logged
 * without ending the batch, except when a model will not close.
 */
#include "batchanalrun.h"

#include "platform/base/modal.h"

bool CBatchAnalRun::Start(const std::vector<std::string>& paths) {
  if (IsRunning()) return false;
  if (paths.empty()) {
    AfxMessageBoxKey("IDS_MAIN_BAT_Press__Add__button_and_select_files");
    return false;
  }
  // Comes after the check for an empty list, so the user's open model is not closed for a run that
  // cannot start.
  if (!CloseOpenModel("IDS_MAIN_BAT_Canceled_batch_analysis_")) return false;
  m_step = EStep::Open;
  BeginRun(paths);
  return true;
}

void CBatchAnalRun::DoStep() {
  const std::string& path = CurrentPath();
  switch (m_step) {
    case EStep::Open:
      m_view.SetFileLabel(m_view.FitFileLabel(path, GetIndex() + 1, GetCount()));
      m_view.SetStatus(BatchText("IDS_MAIN_BAT_Opening_file___"));
      if (!m_host.OpenModel(path)) {
        LogError("IDS_MAIN_BAT_Error___Can_t_open__s_", path);
        NextFile();
        return;
      }
      m_step = EStep::Mode;
      return;
    case EStep::Mode:
      // Analysis is the normal next step; it is replaced by Design only when the model stays in
      // post mode.
      m_step = EStep::Analysis;
      if (m_host.IsPostMode()) {
        m_view.SetStatus(BatchText("IDS_MAIN_BAT_Changing_mode___"));
        m_host.SwitchToModelling();
        if (m_host.IsPostMode()) {
          // The existing results are designed.
          LogError("IDS_MAIN_BAT_Error___Can_t_change_to_modeling_mo", path);
          m_step = EStep::Design;
        }
      }
      return;
    case EStep::Analysis:
      m_view.SetStatus(BatchText("IDS_MAIN_BAT_Performing_analysis___"));
      // Set before the run starts, so the next call of DoStep checks the outcome.
      m_step = EStep::AnalysisDone;
      m_host.StartRun(EBatchRun::AnalysisCommand);
      WaitForAnalysis();
      return;
    case EStep::AnalysisDone:
      // Being in post mode is the sign that the analysis succeeded. Otherwise design is skipped,
      // but the model still goes through Close.
      if (m_host.IsPostMode()) {
        m_step = EStep::Design;
      } else {
        LogError("IDS_MAIN_BAT_Error___Analaysis_error_occurred__s", path);
        m_step = EStep::Close;
      }
      return;
    case EStep::Design:
      m_bDesignFinished = false;
      m_step = EStep::Close;
      m_host.StartRun(EBatchRun::Design);
      WaitForDesign();
      return;
    case EStep::Close:
      m_view.SetStatus(BatchText("IDS_MAIN_BAT_Closing_file___"));
      // The results live in the model file: they are kept before it is closed.
      if (m_host.IsModelOpen() && !m_host.SaveModel()) LogError("IDS_MAIN_BAT_SAVE_FAILED_s", path);
      m_host.CloseModel();
      // Reset before NextFile, so the following file starts with opening.
      m_step = EStep::Open;
      if (!m_host.IsModelOpen()) {
        NextFile();
      } else {
        // No further file is opened while one is still open.
        LogError("IDS_MAIN_BAT_Error___Can_t_close__s_", path);
        EndLoop();
      }
      return;
  }
}

// A stop by the user takes precedence over errors, in the status and in the message list alike;
// the file label shows the progress in all three cases.
void CBatchAnalRun::ShowEnd(bool bStopped, int nErrors, int nEnd, int nCount) {
  if (bStopped)
    m_view.SetStatus(BatchText("IDS_MAIN_BAT_Analysis_canceled_by_user_"));
  else if (nErrors)
    m_view.SetStatus(BatchText("IDS_MAIN_BAT_Error_occurred__Look_at_the_message"));
  else
    m_view.SetStatus(BatchText("IDS_MAIN_BAT_Batch_analysis_has_been_successfull"));
  m_view.SetFileLabel(BatchText2("IDS_MAIN_BAT_File___d_of__d_file_s__processed_", std::to_string(nEnd), std::to_string(nCount)));
  if (bStopped)
    GetCollector().AddLine(BatchText("IDS_MAIN_BAT_Batch_Analysis_Result__Canceled_by_"));
  else if (nErrors)
    GetCollector().AddLine(BatchText("IDS_MAIN_BAT_Batch_Analysis_Result___d_error_s_", std::to_string(nErrors)));
  else
    GetCollector().AddLine(BatchText("IDS_MAIN_BAT_Batch_Analysis_Result__Success_"));
}
