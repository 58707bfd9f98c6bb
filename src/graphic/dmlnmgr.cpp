/*
 * Narrows the search for crossings: only stored lines whose axis-parallel plan boxes meet the box
 * of a given line are returned, so exact intersection is left to the caller.
 */
#include "dmlnmgr.h"

#include <algorithm>

#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/database.h"

BOOL CDmlnMgr::Reset(DB_CDataBase* pDB, const std::vector<UINT>& signature) {
  // Signatures compare element by element, so the same keys in another order also empty the store.
  if (m_bValid && pDB == m_pDB && signature == m_signature) return TRUE;
  Clear();
  m_pDB = pDB;
  m_signature = signature;
  m_bValid = pDB != nullptr;
  return m_bValid ? TRUE : FALSE;
}

void CDmlnMgr::Clear() {
  m_boxes.clear();
  m_crossings.clear();
  m_bCrossingsKnown = false;
  m_bValid = false;
}

BOOL CDmlnMgr::GetLineBox(const T_DMLN_D& line, C2DRect& box) const {
  const CClassDmpt* pDmpt = m_pDB ? m_pDB->GetTable<CClassDmpt>() : nullptr;
  const T_DMPT_D* p1 = pDmpt ? pDmpt->Find(line.nDmptK1) : nullptr;
  const T_DMPT_D* p2 = pDmpt ? pDmpt->Find(line.nDmptK2) : nullptr;
  if (!p1 || !p2) return FALSE;
  // The corners are put in order because the overlap test relies on start not exceeding end in x
  // and y.
  box = C2DRect(std::min(p1->x, p2->x), std::min(p1->y, p2->y), std::max(p1->x, p2->x), std::max(p1->y, p2->y));
  return TRUE;
}

int CDmlnMgr::FindOverlapping(const T_DMLN_D& line, std::vector<UINT>& keys) const {
  keys.clear();
  C2DRect box;
  if (!GetLineBox(line, box)) return 0;
  // A line that is already stored finds itself here.
  for (const auto& [key, b] : m_boxes) {
    if (b.end.x < box.start.x || box.end.x < b.start.x) continue;
    if (b.end.y < box.start.y || box.end.y < b.start.y) continue;
    keys.push_back(key);
  }
  return static_cast<int>(keys.size());
}
