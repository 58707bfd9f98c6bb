/*
 * Ties the fields of the copied records to names and uses those tables to serialize each record.
 * It also answers two queries on member groups, one by group kind and one by the type of the
 * analysis members in a group. Both queries clear the caller's list before they look at any
 * record.
 */
#include "resultcopies.h"

#include "platform/db/database.h"
#include "resultmodel.h"

const CFieldTable<T_PFRSF_D>& T_PFRSF_D::Fields() {
  static const CFieldTable<T_PFRSF_D> t{
      {"factors", &T_PFRSF_D::dFactor},
  };
  return t;
}

const CFieldTable<T_PWSSF_D>& T_PWSSF_D::Fields() {
  // The field name is the same as in T_PFRSF_D, but this array holds three factors instead of
  // four.
  static const CFieldTable<T_PWSSF_D> t{
      {"factors", &T_PWSSF_D::dFactor},
  };
  return t;
}

const CFieldTable<T_PELNK_D>& T_PELNK_D::Fields() {
  static const CFieldTable<T_PELNK_D> t{
      {"type", &T_PELNK_D::nType},       {"nodeI", &T_PELNK_D::nNodeI}, {"nodeJ", &T_PELNK_D::nNodeJ},
      {"stiffness", &T_PELNK_D::dStiff}, {"beta", &T_PELNK_D::dBeta},
  };
  return t;
}

const CFieldTable<T_PMEMG_D>& T_PMEMG_D::Fields() {
  static const CFieldTable<T_PMEMG_D> t{
      {"kind", &T_PMEMG_D::nKind},
      {"name", &T_PMEMG_D::strName},
      {"analysisMembers", &T_PMEMG_D::pmembs},
      {"setKey", &T_PMEMG_D::nSetK},
  };
  return t;
}

int CClassPMemg::GetPMembKeyListByMembType(UINT nKey, int nMembType, std::vector<UINT>& pmembs) const {
  pmembs.clear();
  const T_PMEMG_D* g = Find(nKey);
  // Groups store only member keys, so the member type has to be read from the analysis member
  // table of the same database.
  const CClassPMemb* pPMemb = GetDB() ? GetDB()->GetTable<CClassPMemb>() : nullptr;
  if (!g || !pPMemb) return 0;
  // Keys without a record are skipped along with members of another type, so the result can be
  // shorter than the group's own list.
  for (UINT k : g->pmembs)
    if (const T_PMEMB_D* m = pPMemb->Find(k); m && m->nMembType == nMembType) pmembs.push_back(k);
  return static_cast<int>(pmembs.size());
}

void CClassPMemg::GetKeyListByType(int nKind, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [key, rec] : GetRecords())
    if (rec.nKind == nKind) keys.push_back(key);
}

DB_DEFINE_TABLE(CClassPFrsf)
DB_DEFINE_TABLE(CClassPWssf)
DB_DEFINE_TABLE(CClassPElnk)
DB_DEFINE_TABLE(CClassPMemg)

void T_PFRSF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PWSSF_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PELNK_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PMEMG_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
