/*
 * Stores and reads the single report record under kKey, wrapping each real change in one undoable
 * command. Fields() describes the record for serialising.
 */
#include "platform/db/results/classprept.h"

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"

const CFieldTable<T_PREPT_D>& T_PREPT_D::Fields() {
  static const CFieldTable<T_PREPT_D> t{{"calcReport", &T_PREPT_D::bCalcReport}};
  return t;
}

BOOL CClassPRept::Get(T_PREPT_D& rec) const {
  if (const T_PREPT_D* p = Find(kKey)) {
    rec = *p;
  } else {
    rec = T_PREPT_D{};
  }
  return TRUE;
}

BOOL CClassPRept::Add(const T_PREPT_D& rec) {
  const T_PREPT_D* pOld = Find(kKey);
  // An equal record returns before the command begins, so it leaves no undo step.
  if (pOld && *pOld == rec) return TRUE;
  CDBCommand cmd(GetDB());
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_RESULTS_REPORT_MARK_STEP"), 0, 0, 1, GetUndoCode(DBOP_CMD));
  if (!cmd.Begin()) return FALSE;
  // Whether the record exists decides between modify and add; if either fails, the open command is
  // cancelled.
  if (!(pOld ? PrivateModify(kKey, rec) : PrivateAdd(kKey, rec))) {
    cmd.Cancel();
    return FALSE;
  }
  return cmd.Commit();
}

DB_DEFINE_TABLE(CClassPRept)

void T_PREPT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
