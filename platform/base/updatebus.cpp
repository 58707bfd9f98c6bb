/*
 * Keeps one process-wide list of listeners, which enter and leave it in their constructor and
 * destructor, and broadcasts each notice over a copy of it.
 */
#include "updatebus.h"

#include <algorithm>

namespace {
std::vector<CDBUpdateConnector*>& Connectors() {
  // Built on first use, so static listeners in other files can register at startup.
  static std::vector<CDBUpdateConnector*> list;
  return list;
}
}  // namespace

CDBUpdateConnector::CDBUpdateConnector() { Connectors().push_back(this); }

CDBUpdateConnector::~CDBUpdateConnector() {
  auto& list = Connectors();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CNotifyCtrl::NotifyUpdate(CView* pSender, long lHint, CObject* pHint) {
  // Copy first: a listener may come or go while we call.
  const std::vector<CDBUpdateConnector*> snapshot = Connectors();
  for (CDBUpdateConnector* p : snapshot) {
    const auto& live = Connectors();
    // Compared by address before it is followed: an earlier listener may have destroyed this one.
    if (std::find(live.begin(), live.end(), p) == live.end()) continue;
    p->OnUpdate(pSender, lHint, pHint);
  }
}

size_t CNotifyCtrl::GetConnectorCount() { return Connectors().size(); }
