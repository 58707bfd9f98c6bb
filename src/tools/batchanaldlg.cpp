/*
 * Connects the list dialog to its analysis run, sets the run's times and starts it on a copied
 * list.
 */
#include "batchanaldlg.h"

CBatchAnalDlg::CBatchAnalDlg(IBatchDlgWindow& wnd, IBatchDocHost* pHost)
    : CBatchListDlg(wnd), m_run(Host(pHost), *this, wnd) {
  m_run.SetTimes({3000, CBatchRunBase::GetProfileWaitLimitMs(), 3000});
}

void CBatchAnalDlg::OnRun() {
  if (m_run.IsRunning()) return;
  const std::vector<std::string> paths = m_paths;
  StartRun([&] { return m_run.Start(paths); });
}
