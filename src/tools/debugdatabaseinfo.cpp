#include "debugdatabaseinfo.h"

#include "platform/base/msgprinter.h"
#include "platform/db/classbase.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"

namespace {

void PrintOne(const char* name, const DB_CDataBase* pDB) {
  if (!pDB) return;
  const auto& tables = pDB->GetClassList();
  GMsgOutFormatNF("DB: %s, number of class=%d", name, static_cast<int>(tables.size()));
  for (const CClassBase* t : tables) {
    if (!t || t->GetCount() <= CDebugDatabaseInfo::kLargeTable) continue;
    GMsgOutFormatNF("  Class:%s[%s], Data=%d", t->GetTableName(), t->GetDataName().c_str(),
                    static_cast<int>(t->GetCount()));
  }
}

}  // namespace

void CDebugDatabaseInfo::Print(const CMDBCtrl* pMDB) {
  if (!pMDB) return;
  // The kernel keeps no temporary databases, so the two of the document are all there is.
  PrintOne("Model", pMDB->GetDB());
  PrintOne("Post", pMDB->GetDBPost());
}
