/*
 * Turns the boxes and the version entry into run options and starts the batch output with them.
 * Unattended, the order is SetAutoMode, OnInitDialog, then OnRun from the window's timer, and
 * OnRunEnd closes the dialog by itself. Report lines are then appended to the log file, if one was
 * given.
 */
#include "batchoutputdlg.h"

#include <fstream>

#include "platform/base/modal.h"
#include "platform/base/msgprinter.h"

// The run keeps working with this dialog as its view and the window as its timer. Host() may be
// used here because the base class, which holds the default host, is built before m_run.
CBatchOutputDlg::CBatchOutputDlg(IBatchDlgWindow& wnd, IBatchDocHost* pHost)
    : CBatchListDlg(wnd), m_run(Host(pHost), *this, wnd) {
  m_run.SetTimes({3000, CBatchRunBase::GetProfileWaitLimitMs(), 3000});
}

void CBatchOutputDlg::SetAutoMode(const std::vector<std::string>& files, const std::vector<std::string>& words,
                                  const std::string& reportLog) {
  m_files = files;
  m_words = words;
  m_reportLog = reportLog;
  m_bAuto = true;
  m_run.SetUnattended(true);
  // The kept lines go to the report log as well as to the message window.
  if (!m_reportLog.empty())
    m_run.GetCollector().SetOutput([this](const std::string& line) {
      GMsgOutNF(line);
      WriteLog({line + "\n"});
    });
}

void CBatchOutputDlg::OnInitDialog() {
  if (!m_bAuto) return;
  // The list takes the files from the last to the first.
  std::vector<std::string> files(m_files.rbegin(), m_files.rend());
  AddPaths(files);
  // The words replace all the box defaults. With no words at all, bSkip turns from true to false.
  const T_BATCH_OUTPUT_OPTIONS opt = ApplyBatchOutputWords(m_words);
  bSkip = opt.bSkipAnal;
  bAnalysis = opt.bWantAnal;
  bDesign = opt.bWantDesign;
  nVersionIndex = 0;
  const std::vector<int>& versions = GetBatchOutputVersions();
  for (size_t i = 0; i < versions.size(); ++i)
    if (versions[i] == opt.nVersion) nVersionIndex = static_cast<int>(i);
  m_wnd.Refresh();
}

void CBatchOutputDlg::WriteLog(const std::vector<std::string>& lines) {
  if (m_reportLog.empty()) return;
  // Opened for appending and closed again on each call, so earlier lines are kept; binary mode
  // leaves "\n" as it is.
  std::ofstream out(m_reportLog, std::ios::app | std::ios::binary);
  for (const std::string& l : lines) out << l;
}

void CBatchOutputDlg::OnRun() {
  if (m_run.IsRunning()) return;
  const std::vector<int>& versions = GetBatchOutputVersions();
  T_BATCH_OUTPUT_OPTIONS opt;
  opt.bSkipAnal = bSkip;
  opt.bWantAnal = bAnalysis;
  opt.bWantDesign = bDesign;
  opt.nVersion = nVersionIndex >= 0 && nVersionIndex < static_cast<int>(versions.size()) ? versions[nVersionIndex] : 2009;
  const std::vector<std::string> paths = m_paths;
  // Tested before the header is written, so an empty list leaves no header in the log.
  if (paths.empty()) {
    AfxMessageBoxKey("IDS_MAIN_BAT_Press__Add__button_and_select_files");
    return;
  }
  // Written before Start, so the header precedes whatever the run reports.
  if (m_bAuto) WriteLog(CBatchOutputRun::MakeReportHeader(opt.nVersion, paths));
  StartRun([&] { return m_run.Start(paths, opt); });
}

void CBatchOutputDlg::OnRunEnd() {
  // The base resets Stop and redraws while the dialog is still up; only then is it ended.
  CBatchListDlg::OnRunEnd();
  if (m_bAuto) m_wnd.EndDialog(IDOK);
}
