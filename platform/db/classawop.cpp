/*
 * Keeps each wall's list of openings and joins it with the opening types to get positions and
 * sizes. The way back from an opening to its wall starts at the member record and counts only if
 * the wall's list confirms it. Deletion runs inside the caller's open step and reaches into the
 * member table.
 */
#include "classawop.h"

#include <algorithm>

#include "classmemb.h"
#include "classtwop.h"
#include "database.h"

void T_AWOP_D::Serialize(CDBArchive& ar) {
  // An item takes 16 bytes, so a count that the remaining data cannot hold fails before the list
  // is allocated: with 40 bytes left, 3 items are refused.
  constexpr size_t kItemBytes = 4 + 8 + 4;
  std::uint32_t n = static_cast<std::uint32_t>(items.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    if (ar.IsFailed() || n > ar.GetRemaining() / kItemBytes) {
      ar.SetFailed();
      return;
    }
    items.assign(n, T_AWOP_ITEM{});
  }
  for (T_AWOP_ITEM& it : items) {
    ar.Field(it.nOpenK);
    ar.Field(it.dDist);
    ar.Field(it.nTwopK);
  }
}

BOOL CClassAwop::GetWallOpeningInfo(UINT nWallK, std::vector<T_AWOP_INFO>& infos) const {
  infos.clear();
  const T_AWOP_D* p = Find(nWallK);
  return p ? GetWallOpeningInfo(*p, infos) : FALSE;
}

BOOL CClassAwop::GetWallOpeningInfo(const T_AWOP_D& rec, std::vector<T_AWOP_INFO>& infos) const {
  infos.clear();
  const CClassTwop* pTwop = m_pDB ? m_pDB->GetTable<CClassTwop>() : nullptr;
  if (!pTwop || rec.items.empty()) return FALSE;
  for (const T_AWOP_ITEM& it : rec.items) {
    const T_TWOP_D* t = pTwop->Find(it.nTwopK);
    if (!t) {
      infos.clear();
      return FALSE;
    }
    infos.push_back({it.nOpenK, it.nTwopK, it.dDist, t->dSill, t->dWidth, t->dHeight});
  }
  // Openings at the same distance keep their order in the list.
  std::stable_sort(infos.begin(), infos.end(),
                   [](const T_AWOP_INFO& a, const T_AWOP_INFO& b) { return a.dDist < b.dDist; });
  return TRUE;
}

// For an opening at 1000 that is 900 wide, tol 10 makes distances above 1010 and below 1890 count
// as inside.
BOOL CClassAwop::IsInsideOpening(UINT nWall, double dDist, double tol) const {
  std::vector<T_AWOP_INFO> infos;
  GetWallOpeningInfo(nWall, infos);
  for (const T_AWOP_INFO& o : infos)
    if (dDist > o.dDist + tol && dDist < o.dDist + o.dWidth - tol) return TRUE;
  return FALSE;
}

UINT CClassAwop::GetWallOfOpening(UINT nOpenK) const {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* o = pMemb ? pMemb->Find(nOpenK) : nullptr;
  if (!o || o->nMembType != CClassMemb::MEMB_OPENING || !o->nodes.empty() || o->keys2.size() != 1) return 0;
  const T_AWOP_D* p = Find(o->keys2.front());
  if (!p) return 0;
  for (const T_AWOP_ITEM& it : p->items)
    if (it.nOpenK == nOpenK) return o->keys2.front();
  return 0;
}

BOOL CClassAwop::PrivateOnMembDeleting(UINT nMembK) {
  if (!m_pDB || !m_pDB->IsCmdOpen()) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  if (!pMemb) return TRUE;
  if (const UINT nWall = GetWallOfOpening(nMembK)) {
    // Edited as a copy, so that the change reaches the table only through a write that the step
    // records.
    T_AWOP_D rec = *Find(nWall);
    std::erase_if(rec.items, [&](const T_AWOP_ITEM& it) { return it.nOpenK == nMembK; });
    if (!(rec.items.empty() ? PrivateDel(nWall) : PrivateModify(nWall, rec))) return FALSE;
  }
  const T_AWOP_D* p = Find(nMembK);
  if (!p) return TRUE;
  // The list goes first, so that its openings find no list to leave.
  const T_AWOP_D list = *p;
  if (!PrivateDel(nMembK)) return FALSE;
  for (const T_AWOP_ITEM& it : list.items) {
    // Looked up afresh for each opening, because the deletes in this loop change the member table;
    // an opening that names another wall stays.
    const T_MEMB_D* o = pMemb->Find(it.nOpenK);
    if (o && o->nMembType == CClassMemb::MEMB_OPENING && o->keys2 == std::vector<UINT>{nMembK} &&
        !pMemb->PrivateDelWithAttached(it.nOpenK))
      return FALSE;
  }
  return TRUE;
}

DB_DEFINE_TABLE(CClassAwop)
