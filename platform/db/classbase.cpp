#include "classbase.h"

#include "database.h"
#include "dbcommand.h"

BOOL CClassBase::RunWrite(bool bPrivate, const std::function<BOOL()>& fnApply) {
  if (!m_pDB) return FALSE;
  if (m_pDB->IsCmdOpen()) return m_pDB->IsCmdAborted() ? FALSE : fnApply();
  if (bPrivate) return FALSE;
  CDBCommand cmd(m_pDB);
  if (!cmd.SetCmd(GetTableName(), 0, GetUndoCode(DBOP_CMD), 0, 0)) return FALSE;
  if (!fnApply()) {
    cmd.Cancel();
    return FALSE;
  }
  return cmd.Commit();
}

void CClassBase::RecordChange(T_DB_CHANGE&& change) {
  if (m_pDB) m_pDB->AddChange(std::move(change));
}
