#include "regressionrunner.h"

#include <chrono>
#include <thread>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "regressionutil.h"

namespace {

// TRUE while an analysis or design of the open model is under way (its end is still to come).
bool IsRegressRunExecuting() { return CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->IsExcuted(); }

}  // namespace

int RunRegressionList(CRegressionUtil& runner, const std::string& listFile) {
  if (!runner.StartRegression(listFile)) return 1;
  while (true) {
    const size_t nDelivered = CMsgQueue::Pump();
    if (!runner.IsRunning() && CMsgQueue::GetPendingCount() == 0) break;
    if (nDelivered == 0 && CMsgQueue::GetPendingCount() == 0) {
      if (!IsRegressRunExecuting()) {
        // Nothing queued and no run to end: no message will ever move the runner on.
        GMsgOutError(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REGRESS_STALLED_s"), {listFile}));
        return 1;
      }
      // The run works on its own thread; its end arrives as a posted message.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return runner.GetFailedCount() == 0 ? 0 : 1;
}
