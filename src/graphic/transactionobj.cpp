/*
 * Commit and Cancel clear the guard before closing the step, so the destructor cancels only a step
 * left open.
 */
#include "transactionobj.h"

#include "platform/db/dbcommand.h"

CTransactionObj::~CTransactionObj() {
  if (m_bActive && m_pCmd && m_pCmd->IsOpen()) m_pCmd->Cancel();
}

BOOL CTransactionObj::Commit() {
  m_bActive = FALSE;
  return m_pCmd ? m_pCmd->Commit() : FALSE;
}

BOOL CTransactionObj::Cancel() {
  m_bActive = FALSE;
  return m_pCmd ? m_pCmd->Cancel() : FALSE;
}
