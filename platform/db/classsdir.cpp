/*
 * Writes slab attributes for many keys as one step. Both list forms of TR_Replace forward to
 * ReplaceAll, which checks the counts, begins a command and writes key by key through the table's
 * single-record TR_Replace.
 */
#include "classsdir.h"

#include "database.h"
#include "dbcommand.h"

namespace {

// Each key's record replaced in one step (joining the caller's open step).
template <class TABLE, class REC>
BOOL ReplaceAll(TABLE& table, const std::vector<UINT>& keys, const std::vector<REC>& recs, int nUndoCode) {
  // Three keys take either one shared record or three records; two records are refused, and so is
  // an empty key list.
  if (keys.empty() || (recs.size() != keys.size() && recs.size() != 1)) return FALSE;
  DB_CDataBase* pDB = table.GetDB();
  if (!pDB) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(table.GetDataName(), 2, 0, 1, nUndoCode);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!table.TR_Replace(keys[i], recs[recs.size() == 1 ? 0 : i])) {
      // The first refused key cancels the whole command, and the keys after it are not tried.
      pDB->CancelCommand(&cmd);
      return FALSE;
    }
  }
  return pDB->CommitCommand(&cmd);
}

}  // namespace

void T_SDIR_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(dAngle);
}

void T_SRTP_D::Serialize(CDBArchive& ar) { ar.Field(nType); }

BOOL CClassSdir::TR_Replace(const std::vector<UINT>& keys, const std::vector<T_SDIR_D>& recs, int /*nReserved*/) {
  return ReplaceAll(*this, keys, recs, UR_SDIR_CMD);
}

BOOL CClassSdir::ChangeSlabAnalResult(const std::vector<UINT>& /*keys*/) const { return TRUE; }

BOOL CClassSrtp::TR_Replace(const std::vector<UINT>& keys, const std::vector<T_SRTP_D>& recs, int /*nReserved*/) {
  return ReplaceAll(*this, keys, recs, UR_SRTP_CMD);
}

DB_DEFINE_TABLE(CClassSdir)
DB_DEFINE_TABLE(CClassSrtp)
