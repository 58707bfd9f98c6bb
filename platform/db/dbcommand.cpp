/*
 * Turns a command's begin, commit and cancel into calls on the database, which keeps the step
 * itself. Begin stores the id, joined flag and savepoint that BeginStep hands out, and Commit or
 * Cancel passes them back.
 */
#include "dbcommand.h"

#include <exception>

#include "database.h"

CDBCommand::CDBCommand(DB_CDataBase* pDB) : m_pDB(pDB) {}

CDBCommand::~CDBCommand() {
  if (IsOpen()) Cancel();
}

BOOL CDBCommand::SetCmd(const std::string& strText, int nKind, int nReserved, int nCount, int nUndoCode) {
  if (IsOpen()) return FALSE;
  m_strText = strText;
  m_nKind = nKind;
  m_nReserved = nReserved;
  m_nCount = nCount;
  m_nUndoCode = nUndoCode;
  return TRUE;
}

BOOL CDBCommand::SetNoUndoEntry(bool bNoUndoEntry) {
  if (IsOpen()) return FALSE;
  m_bNoUndoEntry = bNoUndoEntry;
  return TRUE;
}

namespace {
int g_nBeginsToRefuse = 0;
}  // namespace

void CDBCommand::RefuseNextBeginsForTest(int nCount) { g_nBeginsToRefuse = nCount > 0 ? nCount : 0; }

BOOL CDBCommand::Begin() {
  if (!m_pDB || IsOpen()) return FALSE;
  // A Begin turned away by the check above uses up no refusal.
  if (g_nBeginsToRefuse > 0) {
    --g_nBeginsToRefuse;
    return FALSE;
  }
  bool bJoined = false;
  std::size_t nSavepoint = 0;
  const std::uint64_t id = m_pDB->BeginStep(*this, bJoined, nSavepoint);
  if (id == 0) return FALSE;
  m_nStepId = id;
  m_bJoined = bJoined;
  m_nSavepoint = nSavepoint;
  return TRUE;
}

// A nonzero id is not enough: the database must still hold that step as live.
BOOL CDBCommand::IsOpen() const { return (m_nStepId != 0 && m_pDB && m_pDB->IsStepLive(m_nStepId)) ? TRUE : FALSE; }

BOOL CDBCommand::Commit() {
  if (!IsOpen()) {
    m_nStepId = 0;
    return FALSE;
  }
  const std::uint64_t id = m_nStepId;
  // Cleared before the call, so a failed commit leaves nothing for the destructor to cancel.
  m_nStepId = 0;
  return m_pDB->CommitStep(id, m_bJoined);
}

BOOL CDBCommand::Cancel() {
  if (!IsOpen()) {
    m_nStepId = 0;
    return FALSE;
  }
  const std::uint64_t id = m_nStepId;
  m_nStepId = 0;
  return m_pDB->CancelStep(id, m_bJoined, m_nSavepoint);
}

CDBCommandGuard::CDBCommandGuard(DB_CDataBase* pDB, const std::string& strText, int nKind, int nUndoCode)
    : m_cmd(pDB), m_nUncaught(std::uncaught_exceptions()) {
  m_cmd.SetCmd(strText, nKind, 0, 0, nUndoCode);
  m_cmd.Begin();
}

CDBCommandGuard::~CDBCommandGuard() {
  if (!m_cmd.IsOpen()) return;
  // Compared with the count at construction, not with zero: a guard made during unwinding starts
  // at 1 and still commits if it ends at 1.
  if (std::uncaught_exceptions() > m_nUncaught)
    m_cmd.Cancel();
  else
    m_cmd.Commit();
}
