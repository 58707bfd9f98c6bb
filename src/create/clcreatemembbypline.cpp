#include "clcreatemembbypline.h"

#include "src/command/commandhelper.h"

int CCLCreateMembByPLine::Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) {
  // Nothing to draw before the first point.
  if (m_pState->arrPoints.empty()) return 1;
  m_pState->nInputMode = 0;
  m_pState->ClearPicks();
  m_util.SetPromptText("");
  CCommandHelper* pHelper = CCommandHelper::GetInstance();
  return pHelper->NotAvailableYet(pHelper->GetCurrentEntry());
}
