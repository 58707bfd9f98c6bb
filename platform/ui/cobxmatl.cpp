/*
 * Fills the material list from the model's material table, keeping the records whose kind equals
 * the letter of the type set on the control.
 */
#include "cobxmatl.h"

#include "platform/db/classmatl.h"
#include "platform/db/database.h"

const char* CCobxMatl::GetKindOfType(int nType) {
  switch (nType) {
    case 1:
      return "C";
    case kMatlSteel:
      return "S";
    default:
      return "";
  }
}

void CCobxMatl::Load(const DB_CDataBase* pDB, std::vector<std::pair<UINT, std::string>>& items) const {
  const CClassMatl* pMatl = pDB ? pDB->GetTable<CClassMatl>() : nullptr;
  if (!pMatl) return;
  // Type 2 gives "S" and keeps steel only; type 0 gives "" and the test below lets every record
  // in.
  const std::string kind = GetKindOfType(m_nMatlType);
  for (const auto& [key, rec] : pMatl->GetRecords())
    if (kind.empty() || rec.strKind == kind) items.emplace_back(key, rec.strName);
}
