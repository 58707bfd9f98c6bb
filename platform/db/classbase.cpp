/*
 * Runs the record writes of the tables inside an undoable step, joining the open one or making one
 * for a public write, and hands applied changes to the database. It also issues the content
 * stamps.
 */
#include "classbase.h"

#include <atomic>

#include "database.h"
#include "dbcommand.h"
#include "platform/base/msgdll.h"

namespace {
int g_nWritesBeforeRefusal = -1;  // tests only
}  // namespace

// The first stamp is 1, and threads can draw stamps at once without sharing one.
uint64_t CClassBase::NewContentStamp() {
  static std::atomic<uint64_t> nLast{0};
  return nLast.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CClassBase::RefuseWriteAfterForTest(int nAfter) { g_nWritesBeforeRefusal = nAfter < 0 ? -1 : nAfter; }

BOOL CClassBase::RunWrite(bool bPrivate, int nOp, const std::function<BOOL()>& fnApply) {
  if (!m_pDB) return FALSE;
  // Set to 2, the counter lets two writes through and refuses the third, which leaves it at -1.
  if (g_nWritesBeforeRefusal >= 0 && g_nWritesBeforeRefusal-- == 0) return FALSE;
  if (m_pDB->IsCmdOpen()) {
    // A failed write inside a step takes back whatever part of it was applied.
    CDBCommand savepoint(m_pDB);
    if (!savepoint.Begin()) return FALSE;
    if (!fnApply()) {
      savepoint.Cancel();
      return FALSE;
    }
    return savepoint.Commit();
  }
  if (bPrivate) return FALSE;
  const char* key = nOp == DBOP_ADD ? "IDS_DB_ADD" : nOp == DBOP_DEL ? "IDS_DB_DELETE" : "IDS_DB_MODIFY";
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr(key) + GetDataName(), 2, 0, 1, GetUndoCode(DBOP_CMD));
  if (!cmd.Begin()) return FALSE;
  if (!fnApply()) {
    cmd.Cancel();
    return FALSE;
  }
  return cmd.Commit();
}

void CClassBase::RecordChange(T_DB_CHANGE&& change) {
  if (m_pDB) m_pDB->AddChange(std::move(change));
}
