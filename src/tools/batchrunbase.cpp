/*
 * Takes a list of files through a derived class's DoStep, one short step at a time, and hands
 * control back whenever a step starts a wait. BeginRun resets the state and enters Advance, which
 * repeats DoStep while m_wait is None; OnUpdate only brings the timer forward, and OnTimer decides
 * whether the wait is over and re-enters Advance. The index, the error count and the stop flag
 * belong to one run, and Finish copies the outcome to the last-run fields before it clears the
 * errors.
 */
#include "batchrunbase.h"

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/docview.h"

std::string BatchText(const char* key, const std::string& arg) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {arg});
}

std::string BatchText2(const char* key, const std::string& a, const std::string& b) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {a, b});
}

CBatchRunBase::CBatchRunBase(IBatchDocHost& host, IBatchRunView& view, IBatchTimer& timer)
    : m_host(host), m_view(view), m_timer(timer) {}

CBatchRunBase::~CBatchRunBase() { m_timer.StopTimer(); }

int CBatchRunBase::GetProfileWaitLimitMs() {
  const CWinApp* app = AfxGetApp();
  const std::string key = (app ? app->GetAppRegistryKey() : std::string("Software\\VELOR\\Calyra")) + "\\ENV_GENERAL";
  const int nSeconds = CRegistry::GetProfileInt(key, "BatchWaitLimit", 3600);
  // Accepts 1 to 86399 seconds and falls back to an hour for the rest: 7200 gives 7200000 ms,
  // while 0, -5 and 86400 give 3600000. The upper bound also keeps the product within an int.
  return nSeconds > 0 && nSeconds < 24 * 3600 ? nSeconds * 1000 : 3600 * 1000;
}

bool CBatchRunBase::Stop() {
  if (!m_bRunning || m_bStop) return false;
  // Only a flag: the file under way goes on, and NextFile turns the flag into the end of the loop.
  m_bStop = true;
  return true;
}

bool CBatchRunBase::CloseOpenModel(const char* cancelKey) {
  if (!m_host.IsModelOpen()) return true;
  m_host.CloseModel();
  if (!m_host.IsModelOpen()) return true;
  m_view.SetStatus(BatchText(cancelKey));
  return false;
}

void CBatchRunBase::BeginRun(const std::vector<std::string>& paths) {
  m_paths = paths;
  m_nIndex = 0;
  m_nErrors = 0;
  m_bStop = false;
  m_bRunning = true;
  m_bLoopEnded = false;
  m_wait = EWait::None;
  m_collector.Clear();
  Advance();
}

void CBatchRunBase::Advance() {
  if (m_bInAdvance) return;  // a step that ended a wait at once goes on in the loop below
  m_bInAdvance = true;
  while (m_bRunning && m_wait == EWait::None) {
    if (m_bLoopEnded || m_nIndex >= GetCount()) {
      Finish();
      break;
    }
    // A step that starts no wait is followed at once by the next, so each must bring the run
    // nearer to a wait or to its end.
    DoStep();
  }
  m_bInAdvance = false;
}

void CBatchRunBase::NextFile() {
  ++m_nIndex;
  if (m_bStop) m_bLoopEnded = true;
}

void CBatchRunBase::EndLoop() { m_bLoopEnded = true; }

void CBatchRunBase::Finish() {
  m_timer.StopTimer();
  // With three files, a stop during index 1 ends at 2 through NextFile, while EndLoop there ends
  // at 1.
  const int nEnd = m_nIndex < GetCount() ? m_nIndex : GetCount();
  m_nEndIndex = nEnd;
  m_nLastErrors = m_nErrors;
  m_bLastStopped = m_bStop;
  ShowEnd(m_bStop, m_nErrors, nEnd, GetCount());
  m_collector.Flush();
  m_collector.Clear();
  m_nErrors = 0;
  m_bRunning = false;
  m_view.OnRunEnd();
}

void CBatchRunBase::WaitForAnalysis() {
  m_wait = EWait::RunEnd;
  m_nWaitStart = m_timer.NowMs();
  m_timer.StartTimer(m_times.nWaitLimitMs);
}

void CBatchRunBase::WaitForDesign() {
  m_wait = EWait::Design;
  m_nWaitStart = m_timer.NowMs();
  m_timer.StartTimer(m_times.nWaitLimitMs);
}

void CBatchRunBase::WaitTimer(int nMs) {
  m_wait = EWait::Timer;
  m_timer.StartTimer(nMs);
}

bool CBatchRunBase::LimitPassed() {
  const long long nElapsed = m_timer.NowMs() - m_nWaitStart;
  if (nElapsed >= m_times.nWaitLimitMs) return true;
  // An early wake does not lengthen the wait: of 3600000 ms with 600000 gone, the timer gets the
  // remaining 3000000.
  m_timer.StartTimer(static_cast<int>(m_times.nWaitLimitMs - nElapsed));
  return false;
}

void CBatchRunBase::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  if (!m_bRunning) return;
  if (lHint == UPDATE_DESIGN_FINISHED) m_bDesignFinished = true;
  // Never go on inside the broadcast: the run that sends it is still on the stack.
  if ((lHint == UPDATE_DESIGN_FINISHED || lHint == UPDATE_RUN_FINISHED) &&
      (m_wait == EWait::RunEnd || m_wait == EWait::Design))
    m_timer.StartTimer(0);
}

void CBatchRunBase::OnTimer() {
  if (!m_bRunning) return;
  switch (m_wait) {
    case EWait::None:
      return;
    case EWait::RunEnd:
      if (m_host.IsRunDone()) {
        m_view.SetStatus(BatchText("IDS_MAIN_BAT_Reading_analysis_data___"));
        m_wait = EWait::Settle;
        m_timer.StartTimer(m_times.nSettleMs);
        return;
      }
      if (!LimitPassed()) return;
      break;
    case EWait::Design:
      if (m_bDesignFinished) {
        m_wait = EWait::None;
        Advance();
        return;
      }
      if (!LimitPassed()) return;
      break;
    case EWait::Settle:
    case EWait::Timer:
      m_wait = EWait::None;
      Advance();
      return;
  }
  // The limit passed: the file is closed and the run goes on.
  m_wait = EWait::None;
  // Logged while the index still points at the file that ran out of time, before OnWaitLimit deals
  // with it.
  LogError("IDS_MAIN_BAT_WAIT_LIMIT_PASSED_s", CurrentPath());
  OnWaitLimit();
  Advance();
}

void CBatchRunBase::LogError(const std::string& key, const std::string& path) {
  LogLine(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {path}));
}

void CBatchRunBase::LogLine(const std::string& text) {
  m_collector.AddLine(text);
  ++m_nErrors;
}
