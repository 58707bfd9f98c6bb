#include "clcreatemembbymembs.h"

#include "src/command/commandhelper.h"

namespace {
constexpr int kModeWaitForSelection = 28;
}

int CCLCreateMembByMembs::Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) {
  if (m_pState->nInputMode == kModeWaitForSelection) return 1;
  m_pState->nInputMode = 0;
  m_pState->ClearPicks();
  m_util.SetPromptText("");
  CCommandHelper* pHelper = CCommandHelper::GetInstance();
  return pHelper->NotAvailableYet(pHelper->GetCurrentEntry());
}
