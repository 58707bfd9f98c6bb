/*
 * Supplies the shared steps from which the modelling operations are built: opening and closing a
 * command, placing nodes, adding members and splitting them. Run wraps an operation, and its
 * result decides whether the changes are committed or cancelled. The helpers write directly to the
 * tables and do not clean up after a failure halfway, so they belong inside an operation given to
 * Run that passes the failure on as 0.
 */
#include "modelercore.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmbtp.h"
#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "dbcommand.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"

int CModelerCore::Run(const std::string& strTextKey, int nUndoCode, const std::function<int()>& fnOp) {
  return RunText(CMsgDll::pfuncLoadStr(strTextKey), nUndoCode, fnOp);
}

// Returns the operation's own result, or 0 if the step could not be opened or committed. An
// exception cancels the step before it travels on, so no command stays open. Without a database
// fnOp is never called, which lets operations use GetDB() unchecked.
int CModelerCore::RunText(const std::string& strText, int nUndoCode, const std::function<int()>& fnOp) {
  if (!m_pDB) return 0;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(strText, 2, 0, 1, nUndoCode);
  if (!m_pDB->BeginCommand(&cmd)) return 0;
  int result = 0;
  try {
    result = fnOp();
  } catch (...) {
    m_pDB->CancelCommand(&cmd);
    throw;
  }
  if (!result) {
    m_pDB->CancelCommand(&cmd);
    return 0;
  }
  if (!m_pDB->CommitCommand(&cmd)) return 0;
  return result;
}

UINT CModelerCore::StoryOf(UINT nStorK) const {
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pStor) return 0;
  // A story that does not exist is treated like none given: the current story is used, then the
  // base story.
  if (nStorK && pStor->Exist(nStorK)) return nStorK;
  if (UINT cur = pStor->GetCurStor()) return cur;
  return pStor->GetBaseStor();
}

UINT CModelerCore::PlaceNode(const T_POINT3D& pt, UINT nStorK, int nViewKind, bool* pbCreated) {
  if (pbCreated) *pbCreated = false;
  CClassPont* pPont = m_pDB ? m_pDB->GetClassPont() : nullptr;
  if (!pPont || !std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(pt.z)) return 0;
  T_PONT_D rec = pPont->ConvertGCSToPosOfStory(pt.x, pt.y, pt.z, nStorK);
  if (!rec.nStorK) return 0;
  // An existing node at the position is reused and pbCreated stays false, so members drawn to the
  // same point share a node. Its plan flag is not changed.
  if (UINT k = pPont->GetByPos(pt, rec.nStorK)) return k;
  rec.nPlanFlag = nViewKind == 1 ? 1 : 0;
  rec.nNo = pPont->GetNewNo();
  const UINT key = pPont->GetNewKey();
  if (!key || !pPont->PrivateAdd(key, rec)) return 0;
  if (pbCreated) *pbCreated = true;
  return key;
}

UINT CModelerCore::NearestNode(UINT nPont, double tol, const std::function<bool(UINT)>& fnAllowed) const {
  const CClassPont* pPont = m_pDB->GetClassPont();
  T_POINT3D pos;
  if (!pPont->Get3DPos(nPont, pos)) return 0;
  std::vector<UINT> near;
  pPont->GetAllByPos(pos, pPont->GetStorK(nPont), tol, near);
  UINT best = 0;
  double bestD = 0.0;
  for (UINT k : near) {
    T_POINT3D p;
    if (!fnAllowed(k) || !pPont->Get3DPos(k, p)) continue;
    const double d = CMathFunc::mathLength(pos, p);
    // Equal distances go to the lower key, so the result does not depend on the order in which
    // GetAllByPos lists the nodes.
    if (!best || d < bestD || (d == bestD && k < best)) {
      best = k;
      bestD = d;
    }
  }
  return best;
}

T_POINT3D CModelerCore::PosOf(UINT nPont) const {
  T_POINT3D p;
  if (m_pDB) m_pDB->GetClassPont()->Get3DPos(nPont, p);
  return p;
}

UINT CModelerCore::AddMember(T_MEMB_D rec) {
  CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  // The collapse test comes before AddMbtpRecord, so a refused member leaves no type record
  // behind.
  if (!pMemb || pMemb->IsCollapsed(rec) || !AddMbtpRecord(rec)) return 0;
  rec.nNo = pMemb->GetNewNo();
  pMemb->UpdateCoords(rec);
  const UINT key = pMemb->GetNewKey();
  if (!key || !pMemb->PrivateAdd(key, rec)) return 0;
  return key;
}

BOOL CModelerCore::AddMbtpRecord(T_MEMB_D& rec) {
  if (rec.nMbtpK) return TRUE;
  CClassMbtp* pMbtp = m_pDB ? m_pDB->GetTable<CClassMbtp>() : nullptr;
  // No type record is needed when another table is in use for them, so this counts as success and
  // nMbtpK stays 0.
  if (!pMbtp || CClassMemb::GetMbtpTable() != CClassMbtp::m_nClassID) return TRUE;
  T_MBTP_D type;
  type.nKind = CClassMbtp::GetKindByMembType(rec.nMembType);
  const UINT key = pMbtp->GetNewKey();
  if (!key || !pMbtp->PrivateAdd(key, type)) return FALSE;
  rec.nMbtpK = key;
  return TRUE;
}

// Shares the wall's openings between the two pieces after a split at dSplitDist. For a split at 3,
// an opening at 1 stays, and one at 5 moves to the new wall at distance 2.
BOOL CModelerCore::SplitOpenings(UINT nWall, UINT nNewWall, double dSplitDist) {
  CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>();
  const T_AWOP_D* pRec = pAwop ? pAwop->Find(nWall) : nullptr;
  if (!pRec) return TRUE;
  // An opening whose left edge is at the split (within the tolerance) starts the new piece.
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  T_AWOP_D keep, moved;
  for (T_AWOP_ITEM item : pRec->items) {
    if (item.dDist < dSplitDist - tol) {
      keep.items.push_back(item);
    } else {
      // An opening a hair before the split would get a negative distance, so it is set to 0.
      item.dDist = std::max(0.0, item.dDist - dSplitDist);
      moved.items.push_back(item);
    }
  }
  auto write = [&](UINT nKey, const T_AWOP_D& rec) {
    // A wall left without openings loses its record instead of keeping an empty one.
    if (rec.items.empty()) return pAwop->Exist(nKey) ? pAwop->PrivateDel(nKey) : TRUE;
    return pAwop->Exist(nKey) ? pAwop->PrivateModify(nKey, rec) : pAwop->PrivateAdd(nKey, rec);
  };
  if (!write(nWall, keep) || !write(nNewWall, moved)) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  for (const T_AWOP_ITEM& item : moved.items)
    if (const T_MEMB_D* pOpen = pMemb->Find(item.nOpenK)) {
      T_MEMB_D open = *pOpen;
      // Each moved opening's own member must name the new wall, or it would still point to the old
      // piece.
      open.keys2 = {nNewWall};
      if (!pMemb->PrivateModify(item.nOpenK, open)) return FALSE;
    }
  return TRUE;
}

// Projects the point onto the member's plan line. From (0,0) to (10,0), the point (4,3) gives t =
// 0.4 and dist = 3. The value t is not clamped: below 0 or above 1 the point lies beyond an end,
// which callers must check.
BOOL CModelerCore::ParamOnMember(UINT nMemb, const T_POINT3D& pt, double& t, double& dist) const {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* m = pMemb ? pMemb->Find(nMemb) : nullptr;
  if (!m || !CClassMemb::IsGeometryLine(static_cast<UINT>(m->nMembType)) || m->bCurved || m->nodes.size() != 2)
    return FALSE;
  const T_POINT3D a = PosOf(m->nodes.front());
  const T_POINT3D b = PosOf(m->nodes.back());
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0.0) return FALSE;
  t = ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / len2;
  dist = std::fabs((pt.x - a.x) * dy - (pt.y - a.y) * dx) / std::sqrt(len2);
  return TRUE;
}

// The piece from the first node to nPont keeps the old key, and the piece beyond it gets a new
// one, returned in nNewMemb. That stays 0 on failure, even if some tables have already been
// written.
BOOL CModelerCore::SplitAt(UINT nMemb, UINT nPont, UINT& nNewMemb) {
  nNewMemb = 0;
  CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* pm = pMemb ? pMemb->Find(nMemb) : nullptr;
  if (!pm || pm->nodes.size() != 2) return FALSE;
  if (pm->nodes.front() == nPont || pm->nodes.back() == nPont) return FALSE;
  double t = 0.0, dist = 0.0;
  const T_POINT3D p = PosOf(nPont);
  if (!ParamOnMember(nMemb, p, t, dist)) return FALSE;
  const T_POINT3D a = PosOf(pm->nodes.front());
  const T_POINT3D b = PosOf(pm->nodes.back());
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // The node must lie on the member in plan, and both pieces must be longer than the tolerance.
  if (dist > tol || t * len <= tol || (1.0 - t) * len <= tol) return FALSE;
  // A wall is never split inside one of its openings.
  if (const CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>(); pAwop && pAwop->IsInsideOpening(nMemb, t * len, tol))
    return FALSE;
  T_MEMB_D first = *pm;
  T_MEMB_D second = *pm;
  first.nodes = {pm->nodes.front(), nPont};
  second.nodes = {nPont, pm->nodes.back()};
  // Both pieces keep the level difference; a J-end height is shared out so that the pieces
  // meet at the height the member had there.
  const double jEnd = pm->dJEndHeight;
  const UINT nMbtpK = pm->nMbtpK;
  // With level difference 0.2, J-end height 1.0 and t = 0.25, the first piece gets 0.25 and the
  // second starts at 0.45 with 0.75, ending at 1.2 as before.
  first.dJEndHeight = jEnd * t;
  second.dLevelDiff = pm->dLevelDiff + jEnd * t;
  second.dJEndHeight = jEnd * (1.0 - t);
  pMemb->UpdateCoords(first);
  if (!pMemb->PrivateModify(nMemb, first)) return FALSE;
  second.nNo = pMemb->GetNewNo();
  pMemb->UpdateCoords(second);
  const UINT key = pMemb->GetNewKey();
  if (!key || !pMemb->PrivateAdd(key, second)) return FALSE;
  // Records kept under the member's key in the attached tables are copied, so that the new piece
  // carries them too.
  for (UINT id : CClassMemb::GetAttachedTables())
    if (CClassBase* tbl = m_pDB->GetClass(id))
      if (tbl->Exist(nMemb) && !tbl->PrivateCopy(nMemb, key)) return FALSE;
  if (!SplitOpenings(nMemb, key, t * len)) return FALSE;
  // The new piece gets its own copy of the type record; otherwise both pieces would share one
  // through the copied nMbtpK.
  if (UINT mbtp = CClassMemb::GetMbtpTable(); mbtp && nMbtpK)
    if (CClassBase* tbl = m_pDB->GetClass(mbtp)) {
      const UINT newK = tbl->GetNewKey();
      if (!tbl->PrivateCopy(nMbtpK, newK)) return FALSE;
      T_MEMB_D withType = *pMemb->Find(key);
      withType.nMbtpK = newK;
      if (!pMemb->PrivateModify(key, withType)) return FALSE;
    }
  nNewMemb = key;
  return TRUE;
}

void CModelerCore::Refuse(const std::string& strTextKey) { GMsgOutNF(CMsgDll::pfuncLoadStr(strTextKey)); }
