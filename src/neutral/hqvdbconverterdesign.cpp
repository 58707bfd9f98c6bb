// The design gatherers of CHQV_DBConverter: the DesignDB records of the member groups, flat
// slabs, mats and their parts, read from the design results of the result database
// (CPostCtrl4Dgn). A missing result gives no record, never a record of zeros.
#include <algorithm>
#include <charconv>

#include "hqvdbconverter.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/designcodename.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dgnkrslab.h"
#include "platform/db/dgnrcssl.h"
#include "platform/db/initctrl.h"
#include "platform/db/matldb.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

// Groups whose first analysis member has this type are read with GetWbemMaxResultByGroup in
// GetRcDesignBeam; the other beam types go to GetBeamMaxResultByGroup.
constexpr int kWallBeamType = 210;

std::string BarName(UINT nSizeNo) { return CMatlDB::Get_BarNameByBarSizeNo(static_cast<int>(nSizeNo)); }

// The slab design result of an analysis member, if any, and its kind.
bool ReadSlabKind(const CPostCtrl4Dgn* pDgn, UINT nPMembK, int& nKind) {
  // The null test lets callers pass the result pointer unchecked. On a false return nKind keeps
  // the caller's value, so the return has to be tested before the kind is.
  if (!pDgn) return false;
  T_RSLB_D res;
  res.Initialize();
  if (!pDgn->ReadConcreteDesignResultSlab(nPMembK, 0, 1, res)) return false;
  nKind = res.nKind;
  return true;
}

// Adds four part keys for one member, locations 0 to 3, behind what the list already holds.
// MakeDesignData relies on this to collect the parts of many members in one list. GetPartMembK and
// GetPartLocation take such a key apart again.
void AppendPartKeys(UINT nMembK, std::vector<UINT>& parts) {
  for (UINT loc = 0; loc < 4; ++loc) parts.push_back(CHQV_DBConverter::MakePartKey(nMembK, loc));
}

// The number a text begins with, after blanks; 0 when it begins with none.
double LeadingNumber(const std::string& text) {
  // Blanks and a plus sign are stepped over by hand because std::from_chars accepts neither. " +16
  // mm" gives 16, while "D16" gives 0.
  const char* first = text.c_str();
  const char* last = first + text.size();
  while (first != last && (*first == ' ' || *first == '\t')) ++first;
  if (first != last && *first == '+') ++first;
  double v = 0.0;
  // The conversion ignores the locale, so the decimal sign is a point on any system. It stops at
  // the first character that does not belong to the number; a value too large for a double is an
  // error and gives 0.
  const auto [ptr, ec] = std::from_chars(first, last, v);
  return ec == std::errc() ? v : 0.0;
}

// "H" before the name of a bar of that grade, nothing for any other grade.
std::string PrefixOfGrade(const T_PREFERENCE& pref, const std::string& strGrade) {
  // Both conditions must hold: the preference is switched on and the grade text is exactly "HD",
  // case included.
  return pref.nUseRebarGrade != 0 && strGrade == "HD" ? "H" : "";
}

}  // namespace

// Chooses one of the two preferred grades by comparing the bar's diameter with the threshold, then
// turns that grade into a prefix. With a threshold of "16", a diameter of 13 takes strRebarGrade2,
// while 16 and more take strRebarGrade1, because the comparison is strict. A threshold without a
// leading number counts as 0, so a bar with a positive diameter takes strRebarGrade1.
std::string CHQV_DBConverter::GradePrefix(const std::string& strBar) const {
  T_PREFERENCE pref;
  pref.Initialize();
  CInitCtrl::GetPreference(pref);
  const double t = LeadingNumber(pref.strRebarGradeThreshold);
  T_MATL_REBAR data;
  CMatlDB::GetRebarData(CMatlDB::GetCurrentDesignCode_RC(), strBar, data);
  // Converting 1.0 yields the factor that brings the table's diameter from the current unit to the
  // unit the threshold is compared in.
  const double u = CUnitCtrl::ConvertCurUnitData2TgtUnit(2, 0, 17, 1.0);
  return PrefixOfGrade(pref, t > data.dDiameter * u ? pref.strRebarGrade2 : pref.strRebarGrade1);
}

// Prepares the design pass: it stores the document and result pointers that the other design
// gatherers use, then lists the keys of the flat slabs and mats that have a design result. It has
// to run before those gatherers, since OpenDesignGroup refuses each group while m_pPostCtrl4Dgn is
// null. Having nothing designed is no error, so it still returns TRUE.
BOOL CHQV_DBConverter::MakeDesignData() {
  m_pDoc = CDBDoc::m_pDBDoc;
  m_pPostCtrl = m_pDoc ? m_pDoc->GetPostCtrl() : nullptr;
  m_pPostCtrl4Dgn = m_pDoc ? CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST() : nullptr;
  // The lists are emptied before the early return below, so keys of a previous run cannot remain
  // when there are no results now.
  m_arrFlatSlabKey.clear();
  m_arrFlatSlabPartKey.clear();
  m_arrMatFootDesignKey.clear();
  m_arrMatFootPartKey.clear();
  const CClassPMemb* pMemb = PostDB() ? PostDB()->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb || !m_pPostCtrl4Dgn) return TRUE;

  std::vector<UINT> keys;
  pMemb->GetKeyList(keys);
  for (UINT k : keys) {
    T_PMEMB_D memb;
    int nKind = 0;
    if (!pMemb->Get(k, memb) || memb.nMembType != 301) continue;
    // Members of type 301 can have other slab kinds as their result, so the kind stored with the
    // result decides, not the member type alone.
    if (!ReadSlabKind(m_pPostCtrl4Dgn, k, nKind) || nKind != T_RSLB_D::KIND_FLAT_SLAB) continue;
    m_arrFlatSlabKey.push_back(k);
    AppendPartKeys(k, m_arrFlatSlabPartKey);
  }
  // m_arrMatFootKey is only read here and must be filled before this call. The loop narrows it to
  // the mats with a mat result; the original list stays as it is for the model records.
  for (UINT k : m_arrMatFootKey) {
    int nKind = 0;
    if (!ReadSlabKind(m_pPostCtrl4Dgn, k, nKind) || nKind != T_RSLB_D::KIND_MAT) continue;
    m_arrMatFootDesignKey.push_back(k);
    AppendPartKeys(k, m_arrMatFootPartKey);
  }
  return TRUE;
}

// The common gate of the group gatherers: tables and result pointer present, group readable, its
// type in the given list, and at least one analysis member whose first entry can be read. The type
// of that first member stands for the whole group. Both output pointers may be null.
BOOL CHQV_DBConverter::OpenDesignGroup(UINT nKey, std::initializer_list<int> types, int* pGroupKind,
                                       int* pFirstMembType) const {
  const CClassMgrp* pMgrp = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  const CClassPMemb* pMemb = PostDB() ? PostDB()->GetTable<CClassPMemb>() : nullptr;
  T_MGRP_D grp;
  if (!pMgrp || !pMemb || !m_pPostCtrl4Dgn || !pMgrp->Get(nKey, grp)) return FALSE;
  if (std::find(types.begin(), types.end(), grp.nType) == types.end()) return FALSE;
  // Written before the members are looked at, so it can be set even when the function then returns
  // FALSE.
  if (pGroupKind) *pGroupKind = grp.bNonRC;
  std::vector<UINT> members;
  // A group without analysis members has nothing designed: no record, and the export goes on.
  if (!pMgrp->GetPMemberKeyList(nKey, members) || members.empty()) return FALSE;
  T_PMEMB_D first;
  if (!pMemb->Get(members.front(), first)) return FALSE;
  if (pFirstMembType) *pFirstMembType = first.nMembType;
  return TRUE;
}

// Reads the one design control record, stored under a fixed key. When the table or the record is
// missing, the caller gets the initial values instead of an error, so covers and limits can be
// used without a further test.
T_CTRD_D CHQV_DBConverter::DesignControl() const {
  const CClassCtrd* pCtrd = ModelDB() ? ModelDB()->GetTable<CClassCtrd>() : nullptr;
  T_CTRD_D ctrd;
  if (!pCtrd || !pCtrd->Get(CClassCtrd::kKey, ctrd)) ctrd.Initialize();
  return ctrd;
}

// The key is not used: codes and space limits hold for the whole model, so any key gives the same
// record.
BOOL CHQV_DBConverter::GetDesignCode(UINT /*nKey*/, S_DesignCode_D& rec) {
  // The foundation code is the concrete one; no composite code is named.
  rec.DesignRCCode = CDesignCodeName::GetDesignCodeNameCon(ModelDB());
  rec.DesignSteelCode = CDesignCodeName::GetDesignCodeNameStl(ModelDB());
  rec.DesignSRCCode.clear();
  rec.DesignFootingCode = rec.DesignRCCode;
  const T_CTRD_D ctrd = DesignControl();
  rec.SpaceLimitBeam = ctrd.nSpaceLimitBeam;
  rec.SpaceLimitColumn = ctrd.nSpaceLimitColumn;
  rec.SpaceLimitBrace = ctrd.nSpaceLimitBrace;
  rec.SpaceLimitFootingBeam = ctrd.nSpaceLimitFootingBeam;
  return TRUE;
}

// Fills the beam record from the governing result of the group. The record is initialized once a
// result was read and before bResult is tested, so a group without a valid result returns FALSE
// with an initialized record.
BOOL CHQV_DBConverter::GetRcDesignBeam(UINT nKey, S_RcDesignBeam_D& rec) {
  int nFirstType = 0;
  if (!OpenDesignGroup(nKey, {201, 205, 210}, nullptr, &nFirstType)) return FALSE;
  T_RBEM_D res;
  res.Initialize();
  const BOOL bRead = nFirstType == kWallBeamType ? m_pPostCtrl4Dgn->GetWbemMaxResultByGroup(nKey, res)
                                                 : m_pPostCtrl4Dgn->GetBeamMaxResultByGroup(nKey, res);
  if (!bRead) return FALSE;
  rec.Initialize();
  if (!res.bResult) return FALSE;
  for (size_t i = 0; i < static_cast<size_t>(S_RcDesignBeam_D::kSections); ++i) {
    S_RcDesignBeamSection_D& sec = rec.Section[i];
    const std::string top = BarName(res.topBarSize[i]);
    // Both counts of a face share one bar size. Counts of 4 and 2 give two entries with the same
    // name, one with 4 bars and one with 2; a count of 0 still gives an entry.
    sec.TopBar = {{top, static_cast<int>(res.topCount1[i])}, {top, static_cast<int>(res.topCount2[i])}};
    const std::string bottom = BarName(res.bottomBarSize[i]);
    sec.BottomBar = {{bottom, static_cast<int>(res.bottomCount1[i])}, {bottom, static_cast<int>(res.bottomCount2[i])}};
    sec.StirrupBar.strRebarName = BarName(res.stirrupSize[i]);
    sec.StirrupBar.nNumber = static_cast<int>(res.stirrupCount[i]);
    sec.StirrupBar.dSpace = res.dStirrupSpacing[i];
    sec.SideBar.strRebarName = BarName(res.nSideBarSize);
    // The result's side count is doubled, so 2 is written as 4. The side bar size is one value for
    // the member, while the count may differ by section.
    sec.SideBar.nNumber = 2 * static_cast<int>(res.sideCount[i]);
  }
  // The design control has one beam cover, so top, bottom and side receive the same value.
  rec.TopCovering = rec.BottomCovering = rec.SideCovering = Length(DesignControl().dBeamCover);
  return TRUE;
}

// Reads the group itself first, because the kind of the group decides the source: bNonRC equal to
// 1 goes to GetSrcDesignColumn, other kinds pass OpenDesignGroup and use the concrete column
// result.
BOOL CHQV_DBConverter::GetRcDesignColumn(UINT nKey, S_RcDesignColumn_D& rec) {
  const CClassMgrp* pMgrp = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  T_MGRP_D grp;
  if (!pMgrp || !pMgrp->Get(nKey, grp) || grp.nType != 101) return FALSE;
  if (grp.bNonRC == 1) return GetSrcDesignColumn(nKey, rec);
  if (!OpenDesignGroup(nKey, {101}, nullptr, nullptr)) return FALSE;
  T_RCOL_D res;
  res.Initialize();
  if (!m_pPostCtrl4Dgn->GetColmMaxResultByGroup(nKey, res)) return FALSE;
  rec.Initialize();
  if (!res.bResult) return FALSE;
  const int n = static_cast<int>(res.nMainBarCount);
  const int f = static_cast<int>(res.nMainBarCountFace);
  const std::string main = BarName(res.nMainBarSize);
  // With n bars in total and f on each face counted by the result, the minor axis gets 2f and the
  // major axis n - 2f + 4. For n = 12 and f = 4 that is 8 and 8. The sum exceeds n by 4 because
  // the four corner bars belong to both directions.
  rec.MajorAxisBar = {main, n - 2 * f + 4};
  rec.MinorAxisBar = {main, 2 * f};
  const std::string tie = BarName(res.nTieBarSize);
  rec.MajorStirrupBar.strRebarName = rec.MinorStirrupBar.strRebarName = tie;
  // Only the first entry of the tie counts and spacings is written, for both directions.
  rec.MajorStirrupBar.nNumber = static_cast<int>(res.majorTieCount[0]);
  rec.MajorStirrupBar.dSpace = res.dMajorTieSpacing[0];
  rec.MinorStirrupBar.nNumber = static_cast<int>(res.minorTieCount[0]);
  rec.MinorStirrupBar.dSpace = res.dMinorTieSpacing[0];
  rec.Covering = Length(DesignControl().dColumnCover);
  return TRUE;
}

// The column record of a group with bNonRC equal to 1. It proves that a usable result exists and
// sets the cover; the bar fields keep what Initialize gave them.
BOOL CHQV_DBConverter::GetSrcDesignColumn(UINT nKey, S_RcDesignColumn_D& rec) {
  rec.Initialize();
  // The null test is needed here because GetRcDesignColumn branches to this method before
  // OpenDesignGroup could make it.
  if (!m_pPostCtrl4Dgn) return FALSE;
  T_RSRC_D res;
  res.Initialize();
  if (!m_pPostCtrl4Dgn->GetSrcColmMaxResult(nKey, 0, res)) return FALSE;
  if (!res.bResult) return FALSE;
  // A single check state above 1 rejects the whole result; 0 and 1 are accepted.
  for (UINT state : res.checkStates)
    if (state > 1) return FALSE;
  const CClassDctl* pDctl = ModelDB() ? ModelDB()->GetTable<CClassDctl>() : nullptr;
  rec.Covering = Length(pDctl ? pDctl->GetOrDefault().dCover : 0.0);
  return TRUE;
}

BOOL CHQV_DBConverter::GetRcDesignWall(UINT nKey, S_RcDesignWall_D& rec) {
  if (!OpenDesignGroup(nKey, {202}, nullptr, nullptr)) return FALSE;
  T_RWAL_D res;
  res.Initialize();
  if (!m_pPostCtrl4Dgn->GetWallMaxResultByGroup(nKey, res)) return FALSE;
  rec.Initialize();
  if (!res.bResult) return FALSE;
  rec.VerticalRebar = {BarName(res.nVerticalBarSize), res.dVerticalSpacing};
  rec.HorizontalRebar = {BarName(res.nHorizontalBarSize), res.dHorizontalSpacing};
  const T_CTRD_D ctrd = DesignControl();
  // De and Dw are settings of the design control, not part of the wall result, so they are the
  // same for each wall group.
  rec.De = Length(ctrd.dWallDe);
  rec.Dw = Length(ctrd.dWallDw);
  return TRUE;
}

// The shared body of the three footing gatherers. nGroupType must match the member group and
// nFootKind the stored result, so a result of another footing kind under the same key gives no
// record.
BOOL CHQV_DBConverter::GetRcDesignFoot(UINT nKey, int nGroupType, int nFootKind, S_RcDesignIsoFoot_D& rec) {
  if (!OpenDesignGroup(nKey, {nGroupType}, nullptr, nullptr)) return FALSE;
  T_RFND_D res;
  res.Initialize();
  if (!m_pPostCtrl4Dgn->GetFndMaxResultByGroup(nKey, res)) return FALSE;
  rec.Initialize();
  if (!res.bResult || res.nKind != nFootKind) return FALSE;
  // The bars are described by their spacing, so the number is written as 0.
  rec.Rebar1 = {BarName(res.nBarSize1), 0, res.dSpacing1};
  rec.Rebar2 = {BarName(res.nBarSize2), 0, res.dSpacing2};
  const T_CTRD_D ctrd = DesignControl();
  rec.Do = Length(nFootKind == T_RFND_D::KIND_PILE_CAP ? ctrd.dPileCapDo : ctrd.dFootingDo);
  return TRUE;
}

BOOL CHQV_DBConverter::GetRcDesignIsoFoot(UINT nKey, S_RcDesignIsoFoot_D& rec) {
  return GetRcDesignFoot(nKey, 103, T_RFND_D::KIND_ISOLATED, rec);
}

BOOL CHQV_DBConverter::GetRcDesignLineFoot(UINT nKey, S_RcDesignIsoFoot_D& rec) {
  return GetRcDesignFoot(nKey, 215, T_RFND_D::KIND_LINE, rec);
}

BOOL CHQV_DBConverter::GetRcDesignPileFoot(UINT nKey, S_RcDesignIsoFoot_D& rec) {
  return GetRcDesignFoot(nKey, 104, T_RFND_D::KIND_PILE_CAP, rec);
}

// Reads no design result. The part keys are built in the same way as in MakeDesignData, so they
// match the keys in m_arrFlatSlabPartKey that the part records are written under.
BOOL CHQV_DBConverter::GetRcDesignFlatSlab(UINT nKey, S_RcDesignFlatSlab_D& rec) {
  rec.DoesSlabAgreement = 1;
  rec.ZonePointList.clear();
  rec.SlabKey = nKey;
  rec.PartKeyList.clear();
  AppendPartKeys(nKey, rec.PartKeyList);
  rec.dDo = Length(DesignControl().dFlatSlabDo);
  return TRUE;
}

// nKey is a part key, not a member key: it carries the member and the location 0 to 3. The member
// part finds the slab record, the location picks the entry in its bar and spacing arrays.
BOOL CHQV_DBConverter::GetRcDesignFlatSlabPart(UINT nKey, S_RcDesignFlatSlabPart_D& rec) {
  const UINT nLocation = GetPartLocation(nKey);
  rec.Location = static_cast<int>(nLocation);
  const CClassGdsl* pGdsl = PostDB() ? PostDB()->GetTable<CClassGdsl>() : nullptr;
  T_GDSL_D gdsl;
  gdsl.Initialize();
  if (!pGdsl || !pGdsl->GetOrMake(GetPartMembK(nKey), gdsl, 0)) return FALSE;
  const std::string& bar = gdsl.bars[nLocation];
  rec.Rebar.strRebarName = GradePrefix(bar) + bar;
  rec.Rebar.dSpace = gdsl.dSpacing[nLocation];
  return TRUE;
}

// Reads the slab result of the group, has the design code turn it into report data, summarizes
// that and picks one bar arrangement for each of three positions in both directions. The design
// step works in its own units, so the current unit is switched for that stretch only.
BOOL CHQV_DBConverter::GetRcDesignRahmenSlab(UINT nKey, S_RcDesignRahmenSlab_D& rec) {
  int nGroupType = 0;
  const CClassMgrp* pMgrp = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  T_MGRP_D grp;
  if (!pMgrp || !pMgrp->Get(nKey, grp)) return FALSE;
  nGroupType = grp.nType;
  if (nGroupType != 301 && nGroupType != 306) return FALSE;
  if (!OpenDesignGroup(nKey, {301, 306}, nullptr, nullptr)) return FALSE;

  CDgnRcsSl design;
  T_UNIT_INDEX saved;
  // From here on the current unit is changed for the whole program. Each way out of the block has
  // to restore it, the exceptions included, or later conversions would use the wrong unit.
  CDgnCommon::ChangeUnitBeforeDesign(saved);
  DGNKR_SLAB_GROUP group;
  try {
    T_RSLB_D res;
    res.Initialize();
    UINT lists[4][3] = {};
    if (!m_pPostCtrl4Dgn->GetSlabMaxResultByGroup(nKey, res, lists[0], lists[1], lists[2], lists[3])) {
      CDgnCommon::RestoreUnitAfterDesign(saved);
      return FALSE;
    }
    DGNKR_SLAB slab;
    if (!design.Get_Inpudata4Report(nKey, res, slab)) {
      CDgnCommon::RestoreUnitAfterDesign(saved);
      return FALSE;
    }
    // This has to stay ahead of the restore: the summary converts from the current unit, which
    // must still be the one the slab data was made in.
    MakeSlabRebarSummary(slab, group);
  } catch (...) {
    CDgnCommon::RestoreUnitAfterDesign(saved);
    throw;
  }
  CDgnCommon::RestoreUnitAfterDesign(saved);

  static const char* const kTypes[] = {"A", "B", "C"};
  if (group.nSlabType >= 0 && group.nSlabType <= 2) rec.Type = kTypes[group.nSlabType];
  T_GSLAB_REBAR r1, r2, r3;
  for (int dir = 0; dir < 2; ++dir) {
    // Zones 0 to 2 belong to the short direction and 3 to 5 to the long one.
    const size_t z0 = dir == 0 ? 0 : 3;
    const DGNKR_SLAB_ZONE& z1 = group.zones[z0];
    const DGNKR_SLAB_ZONE& z2 = group.zones[z0 + 1];
    const DGNKR_SLAB_ZONE& z3 = group.zones[z0 + 2];
    switch (group.nSlabType) {
      case 0:
      case 1:
        // For type 0 the first position compares only the two outer zones and leaves out the
        // middle one; type 1 compares all three. The other two positions use all three zones for
        // both types.
        r1 = group.nSlabType == 0 ? PickLargerRebar(z1.rebars[0], z3.rebars[0])
                                  : PickLargestRebar(z1.rebars[0], z2.rebars[0], z3.rebars[0]);
        r2 = PickLargestRebar(z1.rebars[1], z2.rebars[1], z3.rebars[1]);
        r3 = PickLargestRebar(z1.rebars[2], z2.rebars[2], z3.rebars[2]);
        break;
      case 2:
        // For type 2 only the first zone of the direction counts: zone 0 for the short one, zone 3
        // for the long one.
        r1 = z1.rebars[0];
        r2 = z1.rebars[1];
        r3 = z1.rebars[2];
        break;
      default: break;
    }
    auto& out = dir == 0 ? rec.ShortDir : rec.LongDir;
    const T_GSLAB_REBAR* picked[3] = {&r1, &r2, &r3};
    for (size_t k = 0; k < 3; ++k) {
      out[k].strRebarName = GetSlabRebarName(picked[k]->strName1, picked[k]->strName2);
      out[k].dSpace = GetSlabRebarSpace(*picked[k]);
    }
  }
  return TRUE;
}

// Copies names and flags and converts the numbers from the current unit to the target unit, with a
// unit kind for each quantity. Bar names stay in pairs because an arrangement may mix two bars;
// the area, name and spacing helpers work on such a pair.
void CHQV_DBConverter::MakeSlabRebarSummary(DGNKR_SLAB slab, DGNKR_SLAB_GROUP& group) const {
  auto conv = [](int nKind, double v) { return CUnitCtrl::ConvertCurUnitData2TgtUnit(2, 0, nKind, v); };
  group.nSlabType = slab.nSlabType;
  group.dValues[0] = conv(17, slab.dBlock[0]);
  group.dValues[1] = conv(1, slab.dBlock[1]);
  for (size_t z = 0; z < static_cast<size_t>(DGNKR_SLAB::kZones); ++z) {
    const DGNKR_SLAB_ZONE_DATA& from = slab.zones[z];
    DGNKR_SLAB_ZONE& to = group.zones[z];
    to.nFlag = from.bFlag;
    to.dZone[0] = conv(13, from.dZone[0]);
    to.dZone[1] = conv(14, from.dZone[1]);
    for (size_t p = 0; p < 3; ++p) {
      to.rebars[p].strName1 = from.rebars[p].bar1.strName;
      to.rebars[p].strName2 = from.rebars[p].bar2.strName;
      to.rebars[p].dSpace1 = conv(1, from.rebars[p].bar1.Space());
      to.rebars[p].dSpace2 = conv(1, from.rebars[p].bar2.Space());
    }
  }
}

// The comparison is strict, so equal areas keep the first argument.
T_GSLAB_REBAR CHQV_DBConverter::PickLargerRebar(T_GSLAB_REBAR a, T_GSLAB_REBAR b) const {
  return GetSlabRebarArea(b) > GetSlabRebarArea(a) ? b : a;
}

// Ties go to the earlier argument: areas of 5, 7 and 7 return b.
T_GSLAB_REBAR CHQV_DBConverter::PickLargestRebar(T_GSLAB_REBAR a, T_GSLAB_REBAR b, T_GSLAB_REBAR c) const {
  T_GSLAB_REBAR best = a;
  if (GetSlabRebarArea(b) > GetSlabRebarArea(best)) best = b;
  if (GetSlabRebarArea(c) > GetSlabRebarArea(best)) best = c;
  return best;
}
