// The bulk write of attribute records that the panel's edits share.
#pragma once

#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbcommand.h"

namespace attrwrite {

// The name of a step that modifies records of the table.
inline std::string ModifyName(const CClassBase* pTable) {
  return CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pTable->GetDataName();
}

// Every key gets its record (or all keys the one record), added where the key has none and
// replacing the one it has, as one step named like a modify of the table. FALSE, with nothing
// written, when the step does not open or a write fails.
template <class TABLE>
BOOL ReplaceRecords(DB_CDataBase* pDB, TABLE* p, const std::vector<UINT>& keys,
                    const std::vector<typename TABLE::Record>& recs) {
  if (!p || keys.empty() || (recs.size() != 1 && recs.size() != keys.size())) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(ModifyName(p), 2, 0, 1, static_cast<int>(p->GetClassID()) * 10 + DBOP_CMD);
  if (!cmd.Begin()) return FALSE;
  BOOL bOk = TRUE;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& rec = recs[recs.size() == 1 ? 0 : i];
    bOk = (p->Exist(keys[i]) ? p->PrivateModify(keys[i], rec) : p->PrivateAdd(keys[i], rec)) && bOk;
  }
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
  return bOk;
}

}  // namespace attrwrite
