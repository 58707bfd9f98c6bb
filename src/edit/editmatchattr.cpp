// MA and the copying of member attributes.
#include "src/edit/editmatchattr.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classclwz.h"
#include "platform/db/classfnld.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classoffs.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"

namespace {

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// Members of these types carry a CClassUswl record. MatchMemberType refuses such a source without
// one and removes the record from a target that turns into another type.
bool IsUserType(int nType) { return nType == 219 || nType == 314 || nType == 316; }
bool IsCraneGirder(int nType) { return nType == 231 || nType == 232; }
// Type 316 is both a user type and a stair source. A slab counts as a stair when its member-type
// record has a nonzero nValue.
bool IsStairSource(int nType, const T_MBTP_D& r) {
  return nType == 315 || nType == 316 || (r.nKind == T_MBTP_D::KIND_SLAB && r.nValue != 0);
}

}  // namespace

// Without a document all three pointers stay null, and Apply then returns FALSE before it touches
// anything.
CMatchMemberAttribute::CMatchMemberAttribute() {
  m_pDoc = CDBDoc::m_pDBDoc;
  m_pDB = m_pDoc ? m_pDoc->GetMDBCtrl()->GetDB() : nullptr;
  m_pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
}

// Both members need a member-type record, otherwise they don't match. Columns, walls and slabs
// match across their subtypes, while two beams also need the same nValue: beams with 1 and 2
// differ even if their type numbers are equal. The remaining types must have the same number.
BOOL CMatchMemberAttribute::IsSameKindMember(UINT nSource, UINT nTarget) const {
  const CClassMbtp* pMbtp = m_pDB ? m_pDB->GetTable<CClassMbtp>() : nullptr;
  const T_MEMB_D* s = m_pMemb ? m_pMemb->Find(nSource) : nullptr;
  const T_MEMB_D* t = m_pMemb ? m_pMemb->Find(nTarget) : nullptr;
  const T_MBTP_D* ms = s && pMbtp ? pMbtp->Find(s->nMbtpK) : nullptr;
  const T_MBTP_D* mt = t && pMbtp ? pMbtp->Find(t->nMbtpK) : nullptr;
  if (!ms || !mt) return FALSE;
  const UINT a = static_cast<UINT>(s->nMembType), b = static_cast<UINT>(t->nMembType);
  if (CClassMemb::IsColumn(a) && CClassMemb::IsColumn(b)) return TRUE;
  if (CClassMemb::IsBeam(a) && CClassMemb::IsBeam(b)) return ms->nValue == mt->nValue ? TRUE : FALSE;
  if (CClassMemb::IsWall(a) && CClassMemb::IsWall(b)) return TRUE;
  if (CClassMemb::IsSlab(a) && CClassMemb::IsSlab(b)) return TRUE;
  return a == b ? TRUE : FALSE;
}

// The source is ignored; the parameter is there to fit the test that CopyRecords takes.
// MatchFrsfWssf passes this one only when the source is a wall.
bool CMatchMemberAttribute::TakesWall(UINT, UINT t) const {
  return m_pMemb && CClassMemb::IsWall(static_cast<UINT>(m_pMemb->GetMembType(t)));
}

// Counts the list as given, including the source itself and members of other kinds that Apply
// would pass over; it is 0 if the source doesn't exist.
int CMatchMemberAttribute::CountTargets(UINT nSource, const std::vector<UINT>& targets) const {
  return m_pMemb && m_pMemb->Exist(nSource) ? static_cast<int>(targets.size()) : 0;
}

// Runs all copying steps inside one database command. FALSE means only that there is no database
// or the command couldn't start; a cancelled match still returns TRUE, with the outcome in
// m_nStatus.
BOOL CMatchMemberAttribute::Apply(UINT nSource, const std::vector<UINT>& targets) {
  if (!m_pDB || !m_pMemb) return FALSE;
  m_nSource = nSource;
  m_targets = targets;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(Text("IDS_DB_Match_Memb_Attr"), 2, 0, 1, CClassMemb::UR_MEMB_CMD);
  if (!m_pDB->BeginCommand(&cmd)) return FALSE;
  CInitCtrl::GetPreference(m_pref);
  m_nStatus = STATUS_ALL;
  // The steps report through these two flags: m_bCopied is raised wherever records are to be
  // written or removed, m_bExcluded only by MatchMemberType. The later steps skip unsuited targets
  // without a report.
  m_bCopied = false;
  m_bExcluded = false;
  BOOL bOk = TRUE;
  // The call stands left of the && so that each step runs even after an earlier one has failed;
  // bOk only remembers the failure.
  bOk = MatchMemberType(nSource, m_targets) && bOk;
  bOk = MatchEndRelease(nSource, m_targets) && bOk;
  bOk = MatchOffset(nSource, m_targets) && bOk;
  bOk = MatchFrsfWssf(nSource, m_targets) && bOk;
  bOk = MatchSectionInfo(nSource, m_targets) && bOk;
  bOk = MatchMcor(nSource, m_targets) && bOk;
  bOk = MatchFloorFinish(nSource, m_targets) && bOk;
  // Nothing copied is "not matched"; any copy is kept, and targets of other kinds are reported.
  m_nStatus = !m_bCopied ? STATUS_NONE : m_bExcluded ? STATUS_PARTIAL : STATUS_ALL;
  if (m_nStatus == STATUS_PARTIAL) GMsgOutNF(Text("IDS_MAIN_COMMAND_MATCH_EXCLUDE_MEMB"));
  if (m_nStatus == STATUS_NONE) GMsgOutNF(Text("IDS_MAIN_COMMAND_MATCH_NOT_MEMB"));
  if (CClassMemg* pMemg = m_pDB->GetTable<CClassMemg>()) pMemg->CheckConnectBeam_DataChange(m_targets);
  // One failed step cancels the whole command, including what the other steps copied.
  if (bOk && m_nStatus != STATUS_NONE)
    m_pDB->CommitCommand(&cmd);
  else
    m_pDB->CancelCommand(&cmd);
  return TRUE;
}

// Shared by the steps that copy one record per member. If the source has a record, fnCopy
// transfers it; if not, the target's record is deleted or, without bDeleteWhenSourceHasNone,
// overwritten from a default record. For a full copy to targets with no record, an equal one and a
// different one, the first and third are written and the second is skipped.
template <class Table, class Fn>
BOOL CMatchMemberAttribute::CopyRecords(UINT nSource, const std::vector<UINT>& targets, bool bDeleteWhenSourceHasNone,
                                        Fn fnCopy, bool (CMatchMemberAttribute::*fnTakes)(UINT, UINT) const) {
  Table* pTable = m_pDB->GetTable<Table>();
  if (!pTable) return FALSE;
  using Rec = typename Table::Record;
  const Rec* pSource = pTable->Find(nSource);
  // Changes are collected first and written after the loop, so the records that pSource and
  // pTarget point to are not altered while they are being read.
  std::vector<UINT> addKeys, delKeys;
  std::vector<Rec> addRecs;
  for (UINT t : targets) {
    if (t == nSource || !(this->*fnTakes)(nSource, t)) continue;
    const Rec* pTarget = pTable->Find(t);
    if (!pSource && !pTarget) continue;
    if (!pSource && bDeleteWhenSourceHasNone) {
      delKeys.push_back(t);
      continue;
    }
    // Starting from the target's record keeps the fields that fnCopy doesn't set, which MatchMcor
    // relies on when only one of its switches is on.
    Rec rec = pTarget ? *pTarget : Rec{};
    fnCopy(rec, pSource ? *pSource : Rec{});
    if (pTarget && rec == *pTarget) continue;
    addKeys.push_back(t);
    addRecs.push_back(rec);
  }
  BOOL bOk = TRUE;
  for (size_t i = 0; i < addKeys.size(); ++i) bOk = pTable->TR_Replace(addKeys[i], addRecs[i]) && bOk;
  if (!delKeys.empty()) bOk = pTable->TR_Del(delKeys) && bOk;
  // Raised for attempted writes too. That does no harm to the outcome, because a failed write also
  // clears bOk and Apply then cancels.
  if (!addKeys.empty() || !delKeys.empty()) m_bCopied = true;
  return bOk;
}

// A room's floor finish goes with the material switch, to rooms only; a source room without
// a finish takes the targets' away.
BOOL CMatchMemberAttribute::MatchFloorFinish(UINT nSource, const std::vector<UINT>& targets) {
  // A switch that is off or a source that is no room counts as success, since FALSE would make
  // Apply cancel the other steps' copies.
  if (!On(6) || m_pMemb->GetMembType(nSource) != kRoomType) return TRUE;
  return CopyRecords<CClassFnld>(nSource, targets, true, [](T_FNLD_D& t, const T_FNLD_D& s) { t = s; },
                                 &CMatchMemberAttribute::TakesRoom);
}

bool CMatchMemberAttribute::TakesRoom(UINT, UINT t) const {
  return m_pMemb && m_pMemb->GetMembType(t) == kRoomType;
}

// The record is replaced as a whole, and a source without one removes it from targets of the same
// kind.
BOOL CMatchMemberAttribute::MatchEndRelease(UINT nSource, const std::vector<UINT>& targets) {
  if (!On(8)) return TRUE;
  return CopyRecords<CClassFrls>(nSource, targets, true, [](T_FRLS_D& t, const T_FRLS_D& s) { t = s; },
                                 &CMatchMemberAttribute::TakesSameKind);
}

// The whole offset record is copied, level fields and nLinkSlabK included, so copying from a
// member linked to a slab links the targets to the same slab.
BOOL CMatchMemberAttribute::MatchOffset(UINT nSource, const std::vector<UINT>& targets) {
  if (!On(9)) return TRUE;
  return CopyRecords<CClassOffs>(nSource, targets, true, [](T_OFFS_D& t, const T_OFFS_D& s) { t = s; },
                                 &CMatchMemberAttribute::TakesSameKind);
}

// The source's type chooses the table: walls use CClassWssf and give only to walls, while columns,
// beams and braces use CClassFrsf and give to their own kind. For other types there is nothing to
// copy, which is a success.
BOOL CMatchMemberAttribute::MatchFrsfWssf(UINT nSource, const std::vector<UINT>& targets) {
  if (!On(12)) return TRUE;
  const int nType = m_pMemb->GetMembType(nSource);
  if (CClassMemb::IsWall(static_cast<UINT>(nType)))
    return CopyRecords<CClassWssf>(nSource, targets, true, [](T_WSSF_D& t, const T_WSSF_D& s) { t = s; },
                                   &CMatchMemberAttribute::TakesWall);
  if (CClassMemb::IsColumn(static_cast<UINT>(nType)) || CClassMemb::IsBeam(static_cast<UINT>(nType)) ||
      CClassMemb::IsBrace(static_cast<UINT>(nType)))
    return CopyRecords<CClassFrsf>(nSource, targets, true, [](T_FRSF_D& t, const T_FRSF_D& s) { t = s; },
                                   &CMatchMemberAttribute::TakesSameKind);
  return TRUE;
}

// Two switches share one record: 15 covers the fill and edge fields, 16 the transparency fields. A
// source without a record deletes the target's only if both are on. With just 15 on, the target's
// fill and edge fields go back to defaults and its transparency stays.
BOOL CMatchMemberAttribute::MatchMcor(UINT nSource, const std::vector<UINT>& targets) {
  const bool b15 = On(15), b16 = On(16);
  if (!b15 && !b16) return TRUE;
  return CopyRecords<CClassMcor>(
      nSource, targets, b15 && b16,
      [b15, b16](T_MCOR_D& t, const T_MCOR_D& s) {
        if (b15) {
          t.dFillUse = s.dFillUse;
          t.dFillColor = s.dFillColor;
          t.dEdgeUse = s.dEdgeUse;
          t.dEdgeColor = s.dEdgeColor;
        }
        if (b16) {
          t.dTransUse = s.dTransUse;
          t.dTransparency = s.dTransparency;
        }
      },
      &CMatchMemberAttribute::TakesSameKind);
}

// Stair sources pass on their CClassSinf values, and slab or mat sources their direction; a stair
// that is a slab does both. A stair source must have a CClassSinf record, because the FALSE
// returned without one makes Apply cancel.
BOOL CMatchMemberAttribute::MatchSectionInfo(UINT nSource, const std::vector<UINT>& targets) {
  const T_MEMB_D* s = m_pMemb->Find(nSource);
  const CClassMbtp* pMbtp = m_pDB->GetTable<CClassMbtp>();
  if (!s || !pMbtp) return FALSE;
  const T_MBTP_D* ms = pMbtp->Find(s->nMbtpK);
  const bool bSlabSource = s->nMembType == CClassMemb::MEMB_SLAB || s->nMembType == CClassMemb::MEMB_MAT;
  BOOL bOk = TRUE;
  if (ms && IsStairSource(s->nMembType, *ms)) {
    CClassSinf* pSinf = m_pDB->GetTable<CClassSinf>();
    const T_SINF_D* src = pSinf ? pSinf->Find(nSource) : nullptr;
    if (!src) return FALSE;
    // Tells whether a target of the same kind turned up; without one, a stair source ends before
    // the slab direction is tried.
    bool bTook = false;
    for (UINT t : targets) {
      if (t == nSource || !IsSameKindMember(nSource, t)) continue;
      bTook = true;
      T_SINF_D rec;
      pSinf->Get(t, rec);
      const T_SINF_D before = rec;
      // The numbers cross over: switch 13 governs dValue2 and switch 14 dValue1.
      if (On(13)) rec.dValue2 = src->dValue2;
      if (On(14)) rec.dValue1 = src->dValue1;
      // Only an existing record that didn't change is skipped. A target without a record gets one
      // even if its values equal the defaults.
      if (pSinf->Exist(t) && rec == before) continue;
      bOk = pSinf->TR_Replace(t, rec) && bOk;
      m_bCopied = true;
    }
    // A stair modelled as a slab takes the slab direction as well.
    if (!bTook || !bSlabSource) return bOk;
  }
  if (bSlabSource && On(13)) bOk = MatchSlabDirection(nSource, targets) && bOk;
  return bOk;
}

// A slab's direction is kept under the keys of its analysis members; the first of them is the
// slab's own key, which holds the direction while the slab has no analysis members.
BOOL CMatchMemberAttribute::MatchSlabDirection(UINT nSource, const std::vector<UINT>& targets) {
  CClassSdir* pSdir = m_pDB->GetTable<CClassSdir>();
  const CClassPrel* pPrel = m_pDB->GetTable<CClassPrel>();
  if (!pSdir) return FALSE;
  // Puts the slab's own key in front when the list lacks it: slab 40 with analysis members 101 and
  // 102 gives 40, 101, 102. Without analysis members the result is just 40, so the loop below has
  // at least one key to work on.
  auto keysOf = [&](UINT nMembK) {
    std::vector<UINT> keys;
    if (pPrel) pPrel->GetKeyListFromMembK(nMembK, keys);
    if (std::find(keys.begin(), keys.end(), nMembK) == keys.end()) keys.insert(keys.begin(), nMembK);
    return keys;
  };
  // Only the source's own key is read, while for a target the direction is written under each of
  // its keys, to keep them alike.
  const T_SDIR_D* src = pSdir->Find(nSource);
  BOOL bOk = TRUE;
  for (UINT t : targets) {
    if (t == nSource || !IsSameKindMember(nSource, t)) continue;
    std::vector<UINT> del, put;
    for (UINT k : keysOf(t)) {
      const T_SDIR_D* cur = pSdir->Find(k);
      // A source without a direction removes the target's wherever there is one. Otherwise the
      // direction is put where it is missing or different, and equal entries are left alone.
      if (!src && cur) del.push_back(k);
      if (src && !(cur && *cur == *src)) put.push_back(k);
    }
    if (!del.empty()) bOk = pSdir->TR_Del(del) && bOk;
    if (!put.empty()) bOk = pSdir->TR_Replace(put, std::vector<T_SDIR_D>{*src}, 0) && bOk;
    if (!del.empty() || !put.empty()) m_bCopied = true;
  }
  return bOk;
}

// Gives each target of the same kind the source's type and the attributes whose switches are on.
// Member, member-type and crane changes are gathered in the loop and written after it; user-wall
// records are written at once. It fails before any change if the source or its member-type record
// can't be read.
BOOL CMatchMemberAttribute::MatchMemberType(UINT nSource, const std::vector<UINT>& targets) {
  CClassMbtp* pMbtp = m_pDB->GetTable<CClassMbtp>();
  CClassUswl* pUswl = m_pDB->GetTable<CClassUswl>();
  T_MEMB_D src;
  T_MBTP_D srcType;
  if (!pMbtp || !pUswl || !m_pMemb->Get(nSource, src) || !pMbtp->Get(src.nMbtpK, srcType)) return FALSE;
  const bool bSrcUser = IsUserType(src.nMembType);
  const T_USWL_D* pSrcUser = pUswl->Find(nSource);
  if (bSrcUser && !pSrcUser) return FALSE;
  // With any of these switches on, each target that gets through the loop is written even if
  // nothing differs, so matching an already equal member still counts as copied and isn't reported
  // as unmatched.
  const bool bMembSwitch = On(1) || On(6) || On(2) || On(3) || On(4) || On(20);
  const bool bTwoLineSrc = CClassMemb::IsBeam(static_cast<UINT>(src.nMembType)) && src.dTwoLine != 0.0;

  std::vector<UINT> membKeys, mbtpKeys;
  std::vector<T_MEMB_D> membRecs;
  std::vector<T_MBTP_D> mbtpRecs;
  // Crane records as changed so far: a crane-girder target runs on the source's crane.
  CClassClwz* pClwz = m_pDB->GetTable<CClassClwz>();
  std::map<UINT, T_CLWZ_D> cranes;
  // Finds the crane as it stands after the changes made so far, so the working copies are searched
  // before the table. If the table names a crane that already has a working copy without this
  // girder, the girder was taken out earlier and the answer is 0.
  auto craneOf = [&](UINT nMembK) -> UINT {
    for (const auto& [k, c] : cranes)
      if (std::find(c.girders.begin(), c.girders.end(), nMembK) != c.girders.end()) return k;
    const UINT k = pClwz ? pClwz->GetKeyByMembK(nMembK) : 0;
    return cranes.count(k) ? 0 : k;
  };
  // The first use copies the crane's record into the map, and later uses return that same copy, so
  // changes for several targets add up. A map keeps pointers to its entries valid on insertion, so
  // pOut below survives the fetching of pIn.
  auto crane = [&](UINT k) -> T_CLWZ_D* {
    if (auto it = cranes.find(k); it != cranes.end()) return &it->second;
    T_CLWZ_D c;
    if (!pClwz || !pClwz->Get(k, c)) return nullptr;
    return &(cranes[k] = c);
  };
  const bool bCraneSrc = IsCraneGirder(src.nMembType);
  const UINT nSrcCrane = bCraneSrc ? craneOf(nSource) : 0;
  BOOL bOk = TRUE;
  for (UINT t : targets) {
    if (t == nSource) continue;
    if (!IsSameKindMember(nSource, t)) {
      m_bExcluded = true;
      continue;
    }
    T_MEMB_D rec;
    T_MBTP_D type;
    if (!m_pMemb->Get(t, rec) || !pMbtp->Get(rec.nMbtpK, type)) continue;
    const T_MEMB_D before = rec;
    // Crane records: taken out of the target's crane, into the source's for a crane-girder source.
    const UINT nTgtCrane = bCraneSrc || IsCraneGirder(rec.nMembType) ? craneOf(t) : 0;
    // With the source on crane 3 and the target on crane 5, the target leaves the list of 5 and
    // joins that of 3. If both run on crane 3, the list is left as it is.
    if (nTgtCrane != nSrcCrane || !bCraneSrc) {
      T_CLWZ_D* pOut = nTgtCrane ? crane(nTgtCrane) : nullptr;
      T_CLWZ_D* pIn = bCraneSrc && nSrcCrane ? crane(nSrcCrane) : nullptr;
      // Checked before either list is touched: if a needed crane record can't be read, the target
      // is skipped as a whole, with no half-done move.
      if ((nTgtCrane && !pOut) || (bCraneSrc && nSrcCrane && !pIn)) continue;
      if (pOut) std::erase(pOut->girders, t);
      if (pIn) pIn->girders.push_back(t);
    }
    // User-wall records.
    const bool bTgtUser = IsUserType(rec.nMembType);
    // A target that becomes a user type needs the record, so it is given whatever the switches
    // say. Between two user types switch 7 decides, and a target that stops being one loses its
    // record.
    if (bSrcUser && !bTgtUser) {
      bOk = pUswl->TR_Replace(t, *pSrcUser) && bOk;
      m_bCopied = true;
    } else if (bSrcUser && bTgtUser && On(7)) {
      bOk = pUswl->TR_Replace(t, *pSrcUser) && bOk;
      m_bCopied = true;
    } else if (!bSrcUser && bTgtUser && pUswl->Exist(t)) {
      bOk = pUswl->TR_Del(t) && bOk;
      m_bCopied = true;
    }
    if (bTwoLineSrc && On(10)) rec.dTwoLine = src.dTwoLine;
    // Comes after the copy above, so a crane-girder source leaves 0 even with switch 10 on.
    if (IsCraneGirder(src.nMembType)) rec.dTwoLine = 0.0;
    // The type follows the source without a switch; the switches only decide which further
    // attributes go along.
    rec.nMembType = src.nMembType;
    // The member-type record: the source's, with the target's own values where a switch is off.
    if (!(type == srcType)) {
      // Starting from the source's record lets the kind and nValue follow it. For a beam with
      // switch 18 off and 19 on, the target keeps its own nCantilever but takes the source's
      // nTransfer.
      T_MBTP_D copy = srcType;
      if (copy.nKind == T_MBTP_D::KIND_BEAM) {
        if (!On(18)) copy.nCantilever = type.nCantilever;
        if (!On(19)) copy.nTransfer = type.nTransfer;
        if (!On(17)) copy.nCoreWall = type.nCoreWall;
        if (bTwoLineSrc && !On(10)) copy.nTwoLine = type.nTwoLine;
      } else if (copy.nKind == T_MBTP_D::KIND_WALL || copy.nKind == T_MBTP_D::KIND_SLAB) {
        // For walls and slabs switch 17 guards the basement fields, where for beams it guards
        // nCoreWall.
        if (!On(17)) {
          copy.nBasement = type.nBasement;
          copy.nBasementDir = type.nBasementDir;
        }
      }
      if (!(copy == type)) {
        // The record is changed under the target's own key. The target is never pointed at the
        // source's member-type record, so nMbtpK stays as it is.
        mbtpKeys.push_back(rec.nMbtpK);
        mbtpRecs.push_back(copy);
      }
    }
    const UINT srcT = static_cast<UINT>(src.nMembType);
    if (On(1)) {
      rec.nSectK = src.nSectK;
      rec.dSectR = src.dSectR;
    }
    if (On(6)) rec.nMatlK = src.nMatlK;
    // The source's type picks the switch that releases the angle: 2 for columns, 3 for beams and 4
    // for type 206. A slab source therefore never passes on its angle.
    if ((On(2) && CClassMemb::IsColumn(srcT)) || (On(3) && CClassMemb::IsBeam(srcT)) || (On(4) && srcT == 206))
      rec.dAngle = src.dAngle;
    if (On(20) && CClassMemb::IsSlab(srcT)) {
      rec.nSlabDataI = src.nSlabDataI;
      rec.dSlabDataR = src.dSlabDataR;
    }
    if (bMembSwitch || !(rec == before)) {
      membKeys.push_back(t);
      membRecs.push_back(rec);
    }
  }
  if (!mbtpKeys.empty()) {
    bOk = pMbtp->TR_Modify(mbtpKeys, mbtpRecs) && bOk;
    m_bCopied = true;
  }
  if (!membKeys.empty()) {
    bOk = m_pMemb->TR_Modify(membKeys, membRecs) && bOk;
    m_bCopied = true;
    // Each member must still be there after the change; a missing one counts as a failure, so
    // Apply cancels.
    for (UINT k : membKeys)
      if (!m_pMemb->Exist(k)) bOk = FALSE;
  }
  // The map can hold cranes whose list came out unchanged, and those are skipped. It has entries
  // only if the crane table exists, so pClwz needs no test here.
  for (const auto& [k, c] : cranes) {
    const T_CLWZ_D* old = pClwz->Find(k);
    if (old && *old == c) continue;
    bOk = pClwz->TR_Modify(k, c) && bOk;
    m_bCopied = true;
  }
  return bOk;
}

// ---------------------------------------------------------------------------------------------
// MA

int CCommandHelper::CmdEditMatchMembAttr(const std::string* /*text*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return 0;
  std::vector<UINT>& keys = m_aSelMemb;
  if (m_nStep == 0) m_nStep = 1;
  // A single member that is already selected becomes the source at once: the code falls through to
  // step 2, which reads the selection again. Several are deselected and a pick is asked for.
  if (m_nStep == 1) {
    keys.clear();
    m_nMatchSource = 0;
    GetSelectedMembers(keys);
    if (keys.size() == 1) {
      m_nStep = 2;
    } else {
      if (keys.size() > 1) ClearSelection();
      SetPrompt(Text("IDS_MAIN_PICK_ORGINAL_MEMBER"));
      m_nStep = 2;
      m_bWaiting = TRUE;
      return 1;
    }
  }
  if (m_nStep == 2) {
    m_bWaiting = TRUE;
    GetSelectedMembers(keys);
    if (keys.empty()) {
      EndCommand(TRUE, TRUE);
      return 1;
    }
    // The step stays at 2, so after the message the user can pick again.
    if (keys.size() > 1) {
      AfxMessageBoxKey("IDS_MAIN_CMD_MA_Pick_one_orginal_member");
      ClearSelection();
      return 1;
    }
    // Kept apart from keys, because the selection is cleared now and the same list receives the
    // targets in step 3.
    m_nMatchSource = keys.front();
    ClearSelection();
    SetPrompt(Text("IDS_MAIN_Select_Target"));
    m_nStep = 3;
    return 1;
  }
  // The step stays at 3, so the same source can be applied to one selection after another until an
  // empty one ends the command. Waiting is off while a match runs and on again afterwards.
  m_bWaiting = FALSE;
  GetSelectedMembers(keys);
  if (keys.empty()) {
    EndCommand(TRUE, TRUE);
    return 1;
  }
  ResetViewSelectMode();
  CMatchMemberAttribute match;
  // Apply also returns TRUE when nothing matched, so the targets are deselected in that case too.
  // The object is new for each round, and no status carries over.
  if (match.Apply(m_nMatchSource, keys)) ClearSelection();
  SetPrompt(Text("IDS_MAIN_Select_Target"));
  m_bWaiting = TRUE;
  return 1;
}
