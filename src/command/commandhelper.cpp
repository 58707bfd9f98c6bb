#include "commandhelper.h"

#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"

CCommandHelper* CCommandHelper::GetInstance() {
  static CCommandHelper instance;
  return &instance;
}

int CCommandHelper::OnCommandLineInput(const std::string& /*text*/, BOOL /*bTyped*/) { return 0; }

void CCommandHelper::EndCommand(BOOL /*bCancel*/, BOOL bUnselect) {
  m_nCurCmdId = 0;
  m_nStep = 0;
  m_strCommand.clear();
  if (bUnselect && CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->GetViewCtrl()->UnselectAll(nullptr, TRUE);
}

int CCommandHelper::StartSectItemCommand(int nSectKey, int nMembType) {
  m_nSectItemKey = nSectKey;
  m_nSectItemMembType = nMembType;
  m_bSectItem = true;
  return OnCommandLineInput("SECTITEM", FALSE);
}
