/*
 * Saves slab segments and finds those of a member, creating one on demand. GetSegmOfMemb looks the
 * member up, asks GetKeyListOfMemb for its segments and, for a slab without one, adds a default
 * record. A query can therefore change the model.
 */
#include "classsegm.h"

#include <cstdint>

#include "classmemb.h"
#include "classpont.h"
#include "database.h"

namespace {

// A list of ints as a list of 32-bit values.
void FieldIntList(CDBArchive& ar, std::vector<int>& v) {
  std::vector<std::uint32_t> u(v.begin(), v.end());
  ar.Field(u);
  // Unsigned values wrap back, so -1 survives the round trip; a failed read leaves v as it was.
  if (ar.IsLoading() && !ar.IsFailed()) v.assign(u.begin(), u.end());
}

}  // namespace

void T_SEGM_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(nType);
  ar.Field(vertices);
  FieldIntList(ar, conditions);
  FieldIntList(ar, autoFlags);
}

int CClassSegm::GetKeyListOfMemb(UINT nMembK, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [key, rec] : GetRecords())
    if (rec.nMembK == nMembK) keys.push_back(key);
  return static_cast<int>(keys.size());
}

BOOL CClassVpnt::Get3DPos(const DB_CDataBase* pDB, UINT nKey, T_POINT3D& pos) {
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  return pPont ? pPont->Get3DPos(nKey, pos) : FALSE;
}

BOOL CClassSegm::GetSegmOfMemb(UINT nMembK, std::vector<UINT>& keys) {
  keys.clear();
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* pRec = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!pRec) return FALSE;
  // Checked before adding, so a repeated call finds the first segment instead of creating another.
  if (GetKeyListOfMemb(nMembK, keys) > 0) return TRUE;
  if (pRec->nMembType != MEMB_SLAB && pRec->nMembType != MEMB_DECK_SLAB) return TRUE;
  T_SEGM_D seg;
  seg.nMembK = nMembK;
  seg.nType = pRec->nMembType;
  seg.vertices.assign(pRec->nodes.begin(), pRec->nodes.end());
  // IsRecordValid wants one entry per vertex: four nodes need four conditions and four flags.
  seg.conditions.assign(seg.vertices.size(), T_SEGM_D::EDGE_FIXED);
  seg.autoFlags.assign(seg.vertices.size(), 1);
  const UINT nKey = GetNewKey();
  if (nKey == 0 || !TR_Add(nKey, seg)) return FALSE;
  keys.push_back(nKey);
  return TRUE;
}

DB_DEFINE_TABLE(CClassSegm)
