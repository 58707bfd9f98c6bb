/*
 * Answers lookups between modelling members, relations and analysis members. Lookups by modelling
 * member use the m_byMemb index: the record hooks only mark it stale, and the next lookup rebuilds
 * it from the records. Lookups by analysis member build a temporary map on each call instead. The
 * remaining queries combine these lookups.
 */
#include "classprel.h"

#include <set>
#include <unordered_map>

#include "classmemb.h"
#include "database.h"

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
      {"sectionKey", &T_PREL_D::nSectK},
      {"materialKey", &T_PREL_D::nMatlK},
  };
  return t;
}

void T_PREL_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(nPMembK);
  // A version 1 record ends here, so reading on would consume bytes of whatever follows it.
  if (!ar.HasRecordVersion(2)) return;
  ar.Field(nSectK);
  ar.Field(nMatlK);
}

UINT CClassPrel::GetMembK(UINT nPrelK) const {
  const T_PREL_D* p = Find(nPrelK);
  return p ? p->nMembK : 0;
}

UINT CClassPrel::GetPMembKOfPrel(UINT nPrelK) const {
  const T_PREL_D* p = Find(nPrelK);
  return p ? p->nPMembK : 0;
}

// The generator gives a member's first piece the member's key and its further pieces rising
// keys along the member, so key order is the order along it.
int CClassPrel::GetKeyListFromMembK(UINT nMembK, std::vector<UINT>& keys) const {
  // Must run before m_byMemb is touched, since the index may predate the last record change.
  EnsureIndex();
  auto it = m_byMemb.find(nMembK);
  if (it == m_byMemb.end())
    keys.clear();
  else
    keys = it->second;
  return static_cast<int>(keys.size());
}

int CClassPrel::GetKeyListFromPMembK(const std::vector<UINT>& pmembs, std::vector<UINT>& keys) const {
  keys.clear();
  std::unordered_map<UINT, UINT> byPMemb;
  byPMemb.reserve(GetCount());
  for (const auto& [k, r] : GetRecords()) byPMemb.emplace(r.nPMembK, k);
  // The result follows pmembs: a member without a relation is skipped, and one listed twice gives
  // its key twice.
  for (UINT m : pmembs) {
    auto it = byPMemb.find(m);
    if (it != byPMemb.end()) keys.push_back(it->second);
  }
  return static_cast<int>(keys.size());
}

int CClassPrel::GetPMembKeyListFromPrel(const std::vector<UINT>& prels, std::vector<UINT>& pmembs) const {
  pmembs.clear();
  for (UINT k : prels)
    if (const T_PREL_D* p = Find(k)) pmembs.push_back(p->nPMembK);
  return static_cast<int>(pmembs.size());
}

BOOL CClassPrel::Exist_ChangedSection(UINT nMembK) const {
  const CClassMemb* pMemb = GetDB() ? GetDB()->GetClassMemb() : nullptr;
  const T_MEMB_D* m = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!m) return FALSE;
  std::vector<UINT> keys;
  GetKeyListFromMembK(nMembK, keys);
  for (UINT k : keys) {
    const T_PREL_D* p = Find(k);
    // One differing relation is enough. A relation read from a version 1 record holds 0 for both
    // keys, so it differs from any member with a nonzero section or material key.
    if (p && (p->nSectK != m->nSectK || p->nMatlK != m->nMatlK)) return TRUE;
  }
  return FALSE;
}

// Marking instead of rebuilding means a run of writes costs one rebuild, at the next lookup.
void CClassPrel::OnRecordChanging(UINT, const T_PREL_D*, const T_PREL_D*) { m_bIndexStale = true; }

void CClassPrel::OnRecordsReset() { m_bIndexStale = true; }

void CClassPrel::BuildIndex() {
  m_byMemb.clear();
  // Keys are appended in the order the records are walked, which gives each member's list its
  // order.
  for (const auto& [k, r] : GetRecords()) m_byMemb[r.nMembK].push_back(k);
  m_bIndexStale = false;
}

BOOL CClassPrel::ExistPreWallLackOfSelectionByPostWall(const std::vector<UINT>& membs) const {
  const std::set<UINT> chosen(membs.begin(), membs.end());
  std::vector<UINT> prels, pmembs, others;
  for (UINT m : membs) {
    GetKeyListFromMembK(m, prels);
    GetPMembKeyListFromPrel(prels, pmembs);
    GetKeyListFromPMembK(pmembs, others);
    for (UINT k : others)
      if (!chosen.count(GetMembK(k))) return TRUE;
  }
  return FALSE;
}

DB_DEFINE_TABLE(CClassAmem)
DB_DEFINE_TABLE(CClassPrel)

void T_AMEM_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
