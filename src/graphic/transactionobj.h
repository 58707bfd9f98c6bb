// A local guard of a model step that a routine opens and closes itself: made active after the
// step was opened, cleared when the routine commits or cancels it. A routine that is left while
// the guard is still active (an early return, an exception) has its step cancelled, so no step
// stays open for the next edit to fall into.
#pragma once

#include "platform/base/types.h"

class CDBCommand;

class CTransactionObj {
 public:
  explicit CTransactionObj(CDBCommand* pCmd) : m_pCmd(pCmd) {}
  virtual ~CTransactionObj();
  CTransactionObj(const CTransactionObj&) = delete;
  CTransactionObj& operator=(const CTransactionObj&) = delete;

  void SetActive(BOOL bActive) { m_bActive = bActive; }
  BOOL IsActive() const { return m_bActive; }
  // Closes the step and clears the guard.
  BOOL Commit();
  BOOL Cancel();

 private:
  BOOL m_bActive = FALSE;
  CDBCommand* m_pCmd;
};
