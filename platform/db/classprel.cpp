#include "classprel.h"

#include <set>

#include "classmemb.h"
#include "database.h"
#include "dbcommand.h"
#include "dbdoc.h"

const CFieldTable<T_AMEM_D>& T_AMEM_D::Fields() {
  static const CFieldTable<T_AMEM_D> t{
      {"membType", &T_AMEM_D::nMembType},
      {"sectionKey", &T_AMEM_D::nSectK},
      {"materialKey", &T_AMEM_D::nMatlK},
  };
  return t;
}

const CFieldTable<T_PREL_D>& T_PREL_D::Fields() {
  static const CFieldTable<T_PREL_D> t{
      {"memberKey", &T_PREL_D::nMembK},
      {"analysisMemberKey", &T_PREL_D::nPMembK},
  };
  return t;
}

UINT CClassPrel::GetMembK(UINT nPrelK) const {
  const T_PREL_D* p = Find(nPrelK);
  return p ? p->nMembK : 0;
}

UINT CClassPrel::GetPMembKOfPrel(UINT nPrelK) const {
  const T_PREL_D* p = Find(nPrelK);
  return p ? p->nPMembK : 0;
}

int CClassPrel::GetKeyListFromMembK(UINT nMembK, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nMembK == nMembK) keys.push_back(k);
  return static_cast<int>(keys.size());
}

C3DModelGenerator* C3DModelGenerator::Get3DModelGenerator() {
  static C3DModelGenerator generator;
  return &generator;
}

// The one-to-one design model: every modelling member gets exactly one analysis member (its
// member type, section and material) and one relation. Relations and analysis members of members
// that are gone are deleted; existing ones are brought up to date and keep their keys, so the
// groups that hold their relations stay valid.
BOOL C3DModelGenerator::GenerateDesignModel(int, int) {
  if (!CDBDoc::m_pDBDoc) return FALSE;
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  CClassAmem* pAmem = pDB ? pDB->GetTable<CClassAmem>() : nullptr;
  CClassPrel* pPrel = pDB ? pDB->GetTable<CClassPrel>() : nullptr;
  if (!pMemb || !pAmem || !pPrel) return FALSE;

  CDBCommand cmd(pDB);
  if (!pDB->IsCmdOpen()) cmd.SetCmd("Generate Design Model", 2, 0, 1, pPrel->GetUndoCode(DBOP_CMD));
  if (!cmd.Begin()) return FALSE;
  auto fail = [&] {
    cmd.Cancel();
    return FALSE;
  };
  auto amemOf = [](const T_MEMB_D& m) {
    T_AMEM_D a;
    a.nMembType = m.nMembType;
    a.nSectK = m.nSectK;
    a.nMatlK = m.nMatlK;
    return a;
  };
  std::set<UINT> related;
  const auto prels = pPrel->GetRecords();
  for (const auto& [k, r] : prels) {
    const T_MEMB_D* m = pMemb->Find(r.nMembK);
    if (!m || related.count(r.nMembK)) {
      if (!pPrel->TR_Del(k)) return fail();
      if (pAmem->Exist(r.nPMembK) && !pAmem->TR_Del(r.nPMembK)) return fail();
      continue;
    }
    related.insert(r.nMembK);
    const T_AMEM_D a = amemOf(*m);
    const T_AMEM_D* old = pAmem->Find(r.nPMembK);
    if (old && *old == a) continue;
    if (!(old ? pAmem->TR_Modify(r.nPMembK, a) : pAmem->TR_Add(r.nPMembK, a))) return fail();
  }
  const auto membs = pMemb->GetRecords();
  for (const auto& [k, m] : membs) {
    if (related.count(k)) continue;
    const UINT nAmemK = pAmem->GetNewKey();
    T_PREL_D rel;
    rel.nMembK = k;
    rel.nPMembK = nAmemK;
    if (!pAmem->TR_Add(nAmemK, amemOf(m)) || !pPrel->TR_Add(pPrel->GetNewKey(), rel)) return fail();
  }
  return cmd.Commit();
}
