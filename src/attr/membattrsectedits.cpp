// The edits of the member attribute panel that choose a keyed record for the members or change
// their section data: section or thickness, material, unit weight, step count, pile count and
// double-row options, crane, and the rib direction and support of deck slabs.
#include <algorithm>
#include <cmath>

#include "attrlabels.h"
#include "attrmembtypes.h"
#include "attrrecwrite.h"
#include "membattrdockdlg.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"

using namespace attrtext;

namespace {

// Used for the rib direction only; the other section data values are compared exactly.
constexpr double kRibZeroTol = 1e-12;

// The pointer to member lets one test serve both nSectK and nMatlK. It must run before the new key
// is copied into the records, and an empty list answers false.
bool AnyDiffers(const std::vector<T_MEMB_D>& membs, UINT T_MEMB_D::*field, UINT nKey) {
  return std::any_of(membs.begin(), membs.end(), [&](const T_MEMB_D& m) { return m.*field != nKey; });
}

}  // namespace

// ---- Section and thickness -----------------------------------------------------------------

void CMembAttrDockDlg::ApplySection() {
  // Two routes lead to nSectK. Structural members, purlins and girths take a key chosen from the
  // list, while other non-structural members take a typed thickness that is turned into a key. The
  // first member's type picks the route for the whole selection.
  if (m_membs.size() != m_keys.size()) return;
  const UINT t = static_cast<UINT>(FirstType());
  if (!CClassMemb::IsNonStructural(t) || CClassMemb::IsPurlinGirth(t)) {
    // A section or thickness chosen from the list.
    UINT nKey = 0;
    if (!GetCurSelOptionCode(nKey) || nKey == 0) return;
    // nSectK holds a section key or a thickness key depending on the effective type, so the chosen
    // key must exist in the table that fits that type. Types that use neither are refused.
    const UINT e = static_cast<UINT>(EffectiveType(m_membs[0]));
    if (CClassMemb::IsSectionType(e)) {
      const CClassSect* pSect = Table<CClassSect>();
      if (!pSect || !pSect->Exist(nKey)) return;
    } else if (CClassMemb::IsThicknessType(e)) {
      const CClassThik* pThik = Table<CClassThik>();
      if (!pThik || !pThik->Exist(nKey)) return;
    } else {
      return;
    }
    if (IsTrussEditMode() && !CClassMemb::IsTrussBeam(t) && !CClassMemb::IsTrussBrtr(t)) {
      AfxMessageBox(kMsgTrussSectionOnly);
      return;
    }
    if (!AnyDiffers(m_membs, &T_MEMB_D::nSectK, nKey)) return;
    if (IsTrussEditMode()) {
      // In truss edit mode the truss host receives the change, and neither m_membs nor the member
      // table is touched here.
      s_pTrussHost->ChangeSection(m_keys, nKey);
      return;
    }
    for (T_MEMB_D& m : m_membs) m.nSectK = nKey;
    m_pMemb->TR_Modify(m_keys, m_membs);
    return;
  }
  // The thickness of a non-structural member, typed: the member type's thickness of that
  // size, made when there is none.
  CClassThik* pThik = Table<CClassThik>();
  double v = 0.0;
  if (!pThik || !GetCurSelLength(v)) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 0, 0);
  if (!cmd.Begin()) return;
  // The command is opened first because this call may add a thickness record. That record and the
  // members' new key are then committed or cancelled together. Key 0 means no thickness was
  // obtained.
  const UINT nKey = pThik->TR_GetOrCreateThikKByThickness(static_cast<int>(t), v);
  // This has to be worked out before the next line overwrites nSectK, after which no member would
  // differ.
  const bool bChanged = nKey != 0 && AnyDiffers(m_membs, &T_MEMB_D::nSectK, nKey);
  for (T_MEMB_D& m : m_membs) m.nSectK = nKey;
  if (bChanged && m_pMemb->TR_Modify(m_keys, m_membs))
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Material ------------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyMaterial() {
  // Checks the chosen key first, then either hands the change to the truss host or writes the
  // members in a command of its own. As with the beta angle, the connected-beam check belongs to
  // the same command and can cancel it.
  const CClassMatl* pMatl = Table<CClassMatl>();
  UINT nKey = 0;
  if (!pMatl || m_membs.size() != m_keys.size() || !GetCurSelOptionCode(nKey) || nKey == 0 || !pMatl->Exist(nKey))
    return;
  if (IsTrussEditMode()) {
    std::vector<UINT> truss = m_keys;
    // The filter works on a copy, so m_keys keeps the whole selection. An empty result means the
    // selection has no member the truss editor can take, and the user is told.
    m_pMemb->FilterByMembType(std::vector<int>{251, 252}, truss);
    if (truss.empty()) {
      AfxMessageBox(kMsgTrussMaterialOnly);
      return;
    }
    if (AnyDiffers(m_membs, &T_MEMB_D::nMatlK, nKey)) s_pTrussHost->ChangeMaterial(truss, nKey);
    return;
  }
  if (!AnyDiffers(m_membs, &T_MEMB_D::nMatlK, nKey)) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 4, CClassMemb::UR_MEMB_CMD);
  if (!cmd.Begin()) return;
  for (T_MEMB_D& m : m_membs) m.nMatlK = nKey;
  BOOL bOk = m_pMemb->TR_Modify(m_keys, m_membs);
  if (CClassMemg* pMemg = Table<CClassMemg>(); bOk && pMemg) bOk = pMemg->CheckConnectBeam_DataChange(m_keys);
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Unit weight, step count and pile count -------------------------------------------------

namespace {

// Returns void so that the unit weight, step count and pile count edits can show the message and
// leave in one statement.
void RefuseNonNumber() { AfxMessageBox(CMsgDll::pfuncLoadStr("IDS_ATTR_ERROR_NOT_A_NUMBER")); }

}  // namespace

void CMembAttrDockDlg::ApplyUnitWeight() {
  const UINT t = static_cast<UINT>(FirstType());
  CClassUswl* pUswl = Table<CClassUswl>();
  // An unsuitable type or a missing table ends the edit silently. Only a value that cannot be read
  // brings up the message.
  if ((!CClassMemb::IsUserWall(t) && t != 314 && t != 316) || !pUswl) return;
  double v = 0.0;
  if (!GetCurSelUnitWeight(v)) return RefuseNonNumber();
  std::vector<UINT> keys;
  std::vector<T_USWL_D> recs;
  for (UINT k : m_keys) {
    T_USWL_D u;
    if (!pUswl->Get(k, u)) u = T_USWL_D{};
    // A member without a record is written even if the default value already equals v, so the
    // typed weight always ends up in a record.
    if (pUswl->Exist(k) && u.dValue == v) continue;
    u.dValue = v;
    keys.push_back(k);
    recs.push_back(u);
  }
  if (!keys.empty()) attrwrite::ReplaceRecords(m_pDB, pUswl, keys, recs);
}

void CMembAttrDockDlg::ApplyStepCount() {
  CClassSinf* pSinf = Table<CClassSinf>();
  double v = 0.0;
  if (!pSinf) return;
  if (!GetCurSelNumber(v)) return RefuseNonNumber();
  // The fraction is cut off and not rounded, so 12.7 becomes 12. The count goes into dValue1, the
  // same field that ApplyRibDirection writes.
  const double n = std::trunc(v);
  std::vector<UINT> keys;
  std::vector<T_SINF_D> recs;
  for (UINT k : m_keys) {
    T_SINF_D s;
    if (!pSinf->Get(k, s)) s = T_SINF_D{};
    if (pSinf->Exist(k) && s.dValue1 == n) continue;
    s.dValue1 = n;
    keys.push_back(k);
    recs.push_back(s);
  }
  if (!keys.empty()) attrwrite::ReplaceRecords(m_pDB, pSinf, keys, recs);
}

void CMembAttrDockDlg::ApplyPileCount() {
  CClassPgrp* pPgrp = Table<CClassPgrp>();
  double v = 0.0;
  if (!pPgrp || m_membs.size() != m_keys.size()) return;
  if (!GetCurSelNumber(v)) return RefuseNonNumber();
  const int n = static_cast<int>(std::trunc(v));
  std::vector<UINT> keys;
  std::vector<T_PGRP_D> recs;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    T_PGRP_D g;
    // Only existing pile groups are changed; a member without one is passed over and gets no new
    // group.
    if (!pPgrp->Get(m_keys[i], g) || g.nCount == n) continue;
    if (g.nKind == 1) {
      // For this kind the count is not assigned here: g and the wanted number go to the check. A
      // refusal drops this member and the others go on.
      if (!pPgrp->CheckPossiblePileNum_WallType(m_membs[i].nNo, m_keys[i], g, n)) continue;
    } else {
      g.nCount = n;
    }
    keys.push_back(m_keys[i]);
    recs.push_back(g);
  }
  if (!keys.empty()) pPgrp->TR_Modify(keys, recs);
}

// ---- Pile rows -----------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyPileRows(bool bLeft) {
  CClassPgrp* pPgrp = Table<CClassPgrp>();
  CClassPgrw* pRows = Table<CClassPgrw>();
  UINT nCode = 0;
  const int nRow = m_list.GetCurSel();
  if (!pPgrp || !pRows || m_membs.size() != m_keys.size() || nRow < 0) return;
  // "다양함" shares its code with the option "0".
  if (m_list.GetItem(nRow).strText == kVarious || !GetCurSelOptionCode(nCode)) return;
  // The cast brings the automatic choice back to a negative number: the 32-bit code 4294967295
  // becomes -1.
  const int n = static_cast<int>(nCode);  // "자동": -1
  std::vector<UINT> keys;
  std::vector<T_PGRW_D> recs;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    T_PGRP_D g;
    if (!pPgrp->Get(m_keys[i], g)) continue;
    T_PGRW_D r;
    if (!pRows->Get(m_keys[i], r)) r = T_PGRW_D{};
    // The reference picks the side to change inside r, so the rows of the other side are written
    // back as they were read.
    int& nRows = bLeft ? r.nRowsLeft : r.nRowsRight;
    if (nRows == n) continue;
    nRows = n;
    // The check comes after nRows is set, but r is a local copy, so a refused member leaves its
    // stored record unchanged.
    if (g.nKind == 1 && !CClassPgrp::CheckPossiblePileOption_WallType(m_membs[i].nNo, m_keys[i], g, bLeft ? 1 : 0))
      continue;
    keys.push_back(m_keys[i]);
    recs.push_back(r);
  }
  if (!keys.empty()) attrwrite::ReplaceRecords(m_pDB, pRows, keys, recs);
}

// ---- Crane ---------------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyCrane() {
  CClassClwz* pClwz = Table<CClassClwz>();
  UINT nKey = 0;
  if (!pClwz || !GetCurSelOptionCode(nKey) || nKey == 0 || !pClwz->Exist(nKey)) return;
  // If every member is already linked to this crane, neither the link nor the girder load is done
  // again.
  if (std::all_of(m_keys.begin(), m_keys.end(), [&](UINT k) { return pClwz->GetKeyByMembK(k) == nKey; })) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(kStepCraneModify, 2, 0, 1, CClassClwz::UR_CLWZ_CMD);
  if (!cmd.Begin()) return;
  if (!pClwz->TR_ModifyByMembK(nKey, m_keys)) {
    cmd.Cancel();
    return;
  }
  // The girder load is recalculated after the members are linked and within the same command, so a
  // failed recalculation cancels the new links too.
  CDgnStlCraneGirder girder(m_pDB);
  if (girder.ReCalcCraneGirderLoad(nKey, m_keys))
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Deck slabs ----------------------------------------------------------------------------

void CMembAttrDockDlg::ApplySectionInfo(const std::function<bool(T_SINF_D& r)>& fn) {
  // Shared by the rib direction and support edits. fn changes a copy of each record and returns
  // false when it already holds the value. A member without a record is offered the defaults, so a
  // value equal to the default adds no record, unlike in ApplyStepCount.
  CClassSinf* pSinf = Table<CClassSinf>();
  if (!pSinf) return;
  std::vector<UINT> keys;
  std::vector<T_SINF_D> recs;
  for (UINT k : m_keys) {
    T_SINF_D s;
    if (!pSinf->Get(k, s)) s = T_SINF_D{};
    if (!fn(s)) continue;
    keys.push_back(k);
    recs.push_back(s);
  }
  if (!keys.empty()) attrwrite::ReplaceRecords(m_pDB, pSinf, keys, recs);
}

void CMembAttrDockDlg::ApplyRibDirection() {
  double v = 0.0;
  if (!GetCurSelNumber(v)) return;
  ApplySectionInfo([v](T_SINF_D& r) {
    if (std::fabs(r.dValue1 - v) < kRibZeroTol) return false;
    r.dValue1 = v;
    return true;
  });
}

void CMembAttrDockDlg::ApplySupportFlag() {
  const int nRow = m_list.GetCurSel();
  if (nRow < 0) return;
  const std::string text = m_list.GetItem(nRow).GetValueText();
  if (text == kVarious) return;
  // Any text other than yes counts as 0, which is why the mixed-value text has to be turned away
  // first.
  const double v = text == kYes ? 1.0 : 0.0;
  ApplySectionInfo([v](T_SINF_D& r) {
    if (r.dValue2 == v) return false;
    r.dValue2 = v;
    return true;
  });
}
