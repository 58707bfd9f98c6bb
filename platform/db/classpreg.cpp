/*
 * Stores the grouping and preliminary design settings. Each TR_Add passes its own table to
 * StoreSingle, which wraps one TR_Replace of key 1 in a command. The Serialize functions fix the
 * field order in the archive.
 */
#include "classpreg.h"

#include "database.h"
#include "dbcommand.h"

namespace {

// The record under key 1 in a step named after the table.
template <class TABLE, class REC>
BOOL StoreSingle(TABLE& table, const REC& rec, int nUndoCode) {
  DB_CDataBase* pDB = table.GetDB();
  if (!pDB) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(table.GetDataName(), 2, 0, 1, nUndoCode);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // A refused write cancels the command that was begun above, so no step is left open on return.
  if (!table.TR_Replace(TABLE::kKey, rec)) {
    pDB->CancelCommand(&cmd);
    return FALSE;
  }
  return pDB->CommitCommand(&cmd);
}

}  // namespace

void T_PREG_D::Serialize(CDBArchive& ar) {
  // Six levels go out in the enum's order, so reordering the kinds would change what stored levels
  // mean.
  for (int& n : nLevel) ar.Field(n);
  ar.Field(bBearingWallSlabGroup);
  ar.Field(bWallUnderOpeningGroup);
}

void T_PRDG_D::Serialize(CDBArchive& ar) {
  ar.Field(nBeamLevel);
  ar.Field(nColumnLevel);
  ar.Field(dBeamMaxHeight);
  ar.Field(dBeamMaxWidth);
  ar.Field(dColumnMaxHeight);
  ar.Field(dColumnMaxWidth);
  ar.Field(dBeamHeightStep);
  ar.Field(dColumnHeightStep);
  ar.Field(nBeamLimit);
  ar.Field(nColumnLimit);
  ar.Field(dBeamRatio);
}

BOOL CClassPreg::TR_Add(const T_PREG_D& rec) { return StoreSingle(*this, rec, UR_PREG_CMD); }

BOOL CClassPrdg::TR_Add(const T_PRDG_D& rec) { return StoreSingle(*this, rec, UR_PRDG_CMD); }

DB_DEFINE_TABLE(CClassPreg)
DB_DEFINE_TABLE(CClassPrdg)
