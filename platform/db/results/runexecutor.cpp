/*
 * Runs one job at a time, on a worker thread or from a posted window message. Start refuses an
 * empty job or a busy executor and makes a fresh token, so an earlier Cancel cannot stop the new
 * job.
 */
#include "runexecutor.h"

namespace {
constexpr UINT WM_RUN_SYNC_JOB = 0x0401;
}

// Destroying a joinable std::thread terminates the program, so the job is asked to stop and then
// waited for.
CRunThreadExecutor::~CRunThreadExecutor() {
  Cancel();
  Join();
}

BOOL CRunThreadExecutor::Start(Job job) {
  if (m_thread.joinable() || !job) return FALSE;
  m_pToken = std::make_shared<CRunCancelToken>();
  m_thread = std::thread([job = std::move(job), token = m_pToken] { job(*token); });
  return TRUE;
}

void CRunThreadExecutor::Cancel() {
  if (m_pToken) m_pToken->Cancel();
}

void CRunThreadExecutor::Join() {
  if (m_thread.joinable()) m_thread.join();
  m_pToken.reset();
}

BOOL CRunSyncExecutor::Start(Job job) {
  if (IsBusy() || !job) return FALSE;
  m_job = std::move(job);
  m_pToken = std::make_shared<CRunCancelToken>();
  if (!PostMessage(GetSafeHwnd(), WM_RUN_SYNC_JOB)) {
    m_job = nullptr;
    return FALSE;
  }
  return TRUE;
}

void CRunSyncExecutor::Cancel() { m_pToken->Cancel(); }

void CRunSyncExecutor::Join() { m_job = nullptr; }

LRESULT CRunSyncExecutor::WindowProc(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (message != WM_RUN_SYNC_JOB || !m_job) return 0;
  // Moved out first, so m_job is empty while the job runs; m_bRunning keeps IsBusy true meanwhile.
  Job job = std::move(m_job);
  m_job = nullptr;
  const std::shared_ptr<CRunCancelToken> token = m_pToken;
  m_bRunning = true;
  job(*token);
  m_bRunning = false;
  return 0;
}
