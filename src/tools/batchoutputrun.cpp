/*
 * Takes each file through a chain of steps, one DoStep call at a time: open, check, analyse,
 * design, output, close. m_step holds the next step and m_kind the analysis that Analyse and
 * AnalysisDone deal with. Each finished run leads to a choice of the next one from the options and
 * the results the model now holds. An error after opening goes straight to Close, so the model is
 * not left open for the next file.
 */
#include "batchoutputrun.h"

#include <cstdlib>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

const std::vector<int>& GetBatchOutputVersions() {
  static const std::vector<int> versions{2009};
  return versions;
}

T_BATCH_OUTPUT_OPTIONS ApplyBatchOutputWords(const std::vector<std::string>& words) {
  static const std::string kVersionWord = "ANAL_OUTPUT_VERSION,";
  T_BATCH_OUTPUT_OPTIONS opt;
  int nVersion = 0;
  for (const std::string& w : words) {
    if (w == "ANAL_SKIP_ANAL")
      opt.bSkipAnal = true;
    else if (w == "ANAL_SKIP_ANAL_RESULT")
      opt.bWantAnal = false;
    else if (w == "ANAL_SKIP_DGN_RESULT")
      opt.bWantDesign = false;
    else if (w.compare(0, kVersionWord.size(), kVersionWord) == 0)
      nVersion = std::atoi(w.c_str() + kVersionWord.size());
  }
  const std::vector<int>& versions = GetBatchOutputVersions();
  opt.nVersion = versions.front();
  if (nVersion != 0) {
    bool bKnown = false;
    for (int v : versions) bKnown = bKnown || v == nVersion;
    if (bKnown)
      opt.nVersion = nVersion;
    else
      AfxMessageBox(FormatC("Error: Specified Version(%d) does not exist!\nDefault Version will be set!", nVersion));
  }
  return opt;
}

// Each line carries its own line break, as the log writer adds none. Two files give five lines:
// version, count, one for each file, and the end mark.
std::vector<std::string> CBatchOutputRun::MakeReportHeader(int nVersion, const std::vector<std::string>& paths) {
  std::vector<std::string> lines;
  lines.push_back(FormatC("*Version : %d\n", nVersion));
  lines.push_back(FormatC("*Target Files : %d\n", static_cast<int>(paths.size())));
  for (size_t i = 0; i < paths.size(); ++i) lines.push_back(FormatC("  %d:%s\n", static_cast<int>(i + 1), paths[i].c_str()));
  lines.push_back("*End Target Files\n");
  return lines;
}

bool CBatchOutputRun::Start(const std::vector<std::string>& paths, const T_BATCH_OUTPUT_OPTIONS& options) {
  if (IsRunning()) return false;
  if (paths.empty()) {
    AfxMessageBoxKey("IDS_MAIN_BAT_Press__Add__button_and_select_files");
    return false;
  }
  if (!options.bWantAnal && !options.bWantDesign) {
    AfxMessageBoxKey("IDS_MAIN_BATCH_OUTPUT_NO_OUTPUT_SELECTED");
    return false;
  }
  // Comes after the checks of the arguments, so a refused start does not close the user's model.
  if (!CloseOpenModel("IDS_MAIN_BATCH_OUTPUT_CANCELED")) return false;
  m_opt = options;
  // An earlier run may have ended in the middle of a file, so the step and the try count are reset
  // before the new one begins.
  m_step = EStep::Open;
  m_nOpenTries = 0;
  BeginRun(paths);
  return true;
}

void CBatchOutputRun::DoStep() {
  const std::string& path = CurrentPath();
  switch (m_step) {
    case EStep::Open:
      StepOpen(path);
      return;
    // Only existing results together with the skip option avoid the linear analysis.
    case EStep::Check:
      if (m_host.HasAnalysisResults() && m_opt.bSkipAnal)
        m_step = EStep::Design;
      else
        Analyse(LINEAR);
      return;
    case EStep::Analyse:
      StepAnalyse(path);
      return;
    case EStep::AnalysisDone:
      StepAnalysisDone(path);
      return;
    case EStep::Design:
      StepDesign(path);
      return;
    case EStep::DesignDone:
      StepDesignDone();
      return;
    case EStep::Output:
      m_view.SetStatus(BatchText("IDS_MAIN_BATCH_OUTPUT_OUTPUT_RESULT"));
      // A failed write is logged as an error, but the file is still closed and the run goes on.
      if (!m_host.WriteResultVerify(path, m_opt.nVersion, m_opt.bWantAnal, m_opt.bWantDesign))
        LogError("IDS_MAIN_BATCH_OUTPUT_WRITE_FAILED_s", path);
      m_step = EStep::Close;
      return;
    case EStep::Close:
      // Needs the document, so it comes before the close command.
      m_host.SetBatchAnalMode(false);
      m_view.SetStatus(BatchText("IDS_MAIN_BAT_Closing_file___"));
      // The model file stays as it was: the runs' results are not saved, and closing asks nothing.
      m_host.ClearModified();
      m_host.CloseModel();
      m_step = EStep::Open;
      m_nOpenTries = 0;
      // A model that stayed open ends the whole run: OpenModel would report success for the next
      // file on the strength of the old model.
      if (!m_host.IsModelOpen()) {
        NextFile();
      } else {
        LogError("IDS_MAIN_BAT_Error___Can_t_close__s_", path);
        EndLoop();
      }
      return;
  }
}

void CBatchOutputRun::StepOpen(const std::string& path) {
  // A count of 0 marks the first try of a new file, which is when the marks of the runs already
  // started are cleared.
  if (m_nOpenTries == 0) {
    for (bool& b : m_ran) b = false;
    m_bRanDesign = false;
  }
  ++m_nOpenTries;
  m_view.SetFileLabel(m_view.FitFileLabel(path, GetIndex() + 1, GetCount()));
  m_view.SetStatus(BatchText("IDS_MAIN_BAT_Opening_file___"));
  if (m_host.OpenModel(path)) {
    m_host.ClearModified();
    m_nOpenTries = 0;
    m_step = EStep::Check;
    return;
  }
  // m_step stays at Open, so the step after the wait tries the same file again. With kOpenTries at
  // 5, tries 1 to 4 wait and the fifth logs the error and moves on.
  if (m_bUnattended && m_nOpenTries < kOpenTries) {
    WaitTimer(GetTimes().nOpenRetryMs);
    return;
  }
  LogError("IDS_MAIN_BAT_Error___Can_t_open__s_", path);
  m_nOpenTries = 0;
  NextFile();
}

// Keeps a file from circling for ever when a run leaves no results. For example, a design without
// results leads to pushover, whose end asks for the design again; the second request finds the
// mark set and closes the file. Callers must return at once on true, or they would overwrite the
// Close step set here.
bool CBatchOutputRun::Repeated(bool& bRan, const std::string& path) {
  if (!bRan) {
    bRan = true;
    return false;
  }
  LogError("IDS_MAIN_BATCH_OUTPUT_REPEATED_RUN_s", path);
  m_step = EStep::Close;
  return true;
}

void CBatchOutputRun::StepAnalyse(const std::string& path) {
  // Only the linear analysis starts from modelling mode; the other two go on from the mode the
  // model is in. The mode is asked again after the command, since the switch may not have taken
  // place.
  if (m_kind == LINEAR && m_host.IsPostMode()) {
    m_view.SetStatus(BatchText("IDS_MAIN_BAT_Changing_mode___"));
    m_host.SwitchToModelling();
    if (m_host.IsPostMode()) {
      LogError("IDS_MAIN_BAT_Error___Can_t_change_to_modeling_mo", path);
      m_step = EStep::Close;
      return;
    }
  }
  m_view.SetStatus(BatchText("IDS_MAIN_BAT_Performing_analysis___"));
  if (!m_host.AllowAnalysis()) {
    // Nothing was written for the file: that is an error of the run.
    LogError("IDS_MAIN_BATCH_OUTPUT_ANALYSIS_NOT_ALLOWED_s", path);
    m_step = EStep::Close;
    return;
  }
  switch (m_kind) {
    case LINEAR:
      if (Repeated(m_ran[LINEAR], path)) return;
      m_host.StartRun(EBatchRun::Analysis);
      break;
    case PUSHOVER:
      // Covers both 0 cases and -1 for a missing table. Nothing is started, so the step moves on
      // without waiting and without marking pushover as run.
      if (m_host.GetPushoverCaseCount() < 1) {
        if (m_host.HasTimeHistoryResults() && m_opt.bSkipAnal)
          m_step = EStep::Output;
        else
          Analyse(TIME_HISTORY);
        return;
      }
      if (Repeated(m_ran[PUSHOVER], path)) return;
      // Switched on for pushover and time history only; the Close step switches it off again.
      m_host.SetBatchAnalMode(true);
      m_host.StartRun(EBatchRun::Pushover);
      break;
    case TIME_HISTORY:
      if (m_host.GetTimeHistoryCaseCount() < 1) {
        m_step = EStep::Output;
        return;
      }
      if (Repeated(m_ran[TIME_HISTORY], path)) return;
      m_host.SetBatchAnalMode(true);
      m_host.StartRun(EBatchRun::TimeHistory);
      break;
    default:
      break;
  }
  // Reached only when no branch above returned early. If the wait runs out, OnWaitLimit changes
  // the step to Close.
  m_step = EStep::AnalysisDone;
  WaitForAnalysis();
}

void CBatchOutputRun::StepAnalysisDone(const std::string& path) {
  // Post mode is the sign that the analysis succeeded; a model still in modelling mode after the
  // wait is logged as an error.
  if (!m_host.IsPostMode()) {
    LogError("IDS_MAIN_BAT_Error___Analaysis_error_occurred__s", path);
    m_step = EStep::Close;
    return;
  }
  const bool bAlways = !m_opt.bSkipAnal;
  switch (m_kind) {
    case LINEAR:
      // A wanted design comes before the other analyses, which then follow from StepDesignDone.
      // Without one, pushover or time history is run at once if its hinge table allows it;
      // otherwise the Design step just passes on to Output.
      if (m_opt.bWantDesign)
        m_step = EStep::Design;
      else if (m_host.IsAllUserDefinePushover())
        Analyse(PUSHOVER);
      else if (m_host.IsAllUserDefineTimeHistory())
        Analyse(TIME_HISTORY);
      else
        m_step = EStep::Design;
      return;
    case PUSHOVER:
      // With the design done, only time history is left, and it is passed over if its results
      // exist and skipping is on.
      if (m_host.HasDesignResults()) {
        if (m_host.HasTimeHistoryResults() && !bAlways)
          m_step = EStep::Output;
        else
          Analyse(TIME_HISTORY);
      } else if (m_host.IsAllUserDefineTimeHistory() && !m_opt.bWantDesign) {
        Analyse(TIME_HISTORY);
      } else {
        m_step = EStep::Design;
      }
      return;
    default:
      // Time history is the last analysis, so only a missing design can still hold up the output.
      m_step = m_host.HasDesignResults() ? EStep::Output : EStep::Design;
      return;
  }
}

void CBatchOutputRun::StepDesign(const std::string& path) {
  if (!m_opt.bWantDesign) {
    m_step = EStep::Output;
    return;
  }
  m_bDesignFinished = false;
  // Set before the two returns below: existing design results go on to DesignDone without a run or
  // a wait, while Repeated replaces it with Close.
  m_step = EStep::DesignDone;
  if (m_host.HasDesignResults()) return;
  if (Repeated(m_bRanDesign, path)) return;
  m_host.StartRun(EBatchRun::Design);
  WaitForDesign();
}

void CBatchOutputRun::StepDesignDone() {
  // Without the skip option pushover is asked for even when its results exist, and time history
  // follows from there. With it, only the missing results are made, and Output comes next when
  // both are there.
  if (!m_host.HasPushoverResults() || !m_opt.bSkipAnal)
    Analyse(PUSHOVER);
  else if (m_host.HasTimeHistoryResults())
    m_step = EStep::Output;
  else
    Analyse(TIME_HISTORY);
}

void CBatchOutputRun::ShowEnd(bool bStopped, int nErrors, int nEnd, int nCount) {
  // A stop takes precedence over errors, in the status and in the message line alike: a run
  // stopped after 2 errors is shown as cancelled, without the error count.
  if (bStopped)
    m_view.SetStatus(BatchText("IDS_MAIN_BATCH_OUTPUT_CANCELED2"));
  else if (nErrors)
    m_view.SetStatus(BatchText("IDS_MAIN_BAT_Error_occurred__Look_at_the_message"));
  else
    m_view.SetStatus(BatchText("IDS_MAIN_BATCH_OUTPUT_SUCCESS2"));
  m_view.SetFileLabel(BatchText2("IDS_MAIN_BAT_File___d_of__d_file_s__processed_", std::to_string(nEnd), std::to_string(nCount)));
  if (bStopped)
    GetCollector().AddLine(BatchText("IDS_MAIN_BATCH_OUTPUT_CANCEL_BY_USER"));
  else if (nErrors)
    GetCollector().AddLine(BatchText("IDS_MAIN_BATCH_OUTPUT_ERROR", std::to_string(nErrors)));
  else
    GetCollector().AddLine(BatchText("IDS_MAIN_BATCH_OUTPUT_SUCCESS"));
}
