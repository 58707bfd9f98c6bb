// Rows of the member attribute panel that derive what they show: sections and thicknesses,
// lengths, heights and areas, node levels, end and support conditions, eccentricities,
// reference members, node numbers, slab links and level shifts, wall openings, colours.
#include <algorithm>
#include <cmath>

#include "attrlabels.h"
#include "attrmembtypes.h"
#include "attrunits.h"
#include "membattrdockdlg.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classawop.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/database.h"
#include "platform/db/flagctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/results/resultmodel.h"
#include "src/graphic/exportdisplaysetting.h"

using namespace attrtext;

namespace {

// The tolerance is in the current unit, like stored lengths, so compare stored values with it and
// convert to the shown unit only afterwards.
double Tol() { return CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit(); }

// A length row: "다양함" as text, else the value in the row's unit.
void AddLengthRow(CPropList2& list, const char* name, bool bVaries, double dStored, bool bReadOnly) {
  // A mixed selection needs a text item because a number item has no place for the word; dStored
  // is then ignored.
  if (bVaries)
    list.AddTextItem(name, kVarious, 0, bReadOnly ? TRUE : FALSE);
  else
    list.AddDoubleItem(name, attrunits::LengthToShown(dStored), 0, bReadOnly ? TRUE : FALSE);
}

// "%d" for the first number of a list and ", %d" for the next ones.
void AppendNumber(std::string& text, UINT nNo) {
  // The separator depends on the text gathered so far, so a caller that skips a node leaves no
  // stray comma: 5 and then 7 give "5, 7".
  if (!text.empty()) text += ", ";
  text += FormatC("%u", nNo);
}

// A member without a record, or a missing table, yields an initialized record, so callers can
// compare members without treating that case apart.
T_OFFS_D OffsetOf(const CClassOffs* p, UINT nMembK) {
  T_OFFS_D r;
  if (!p || !p->Get(nMembK, r)) r.Initialize();
  return r;
}

UINT ToColor(const CCanvasColor& c) { return MakeRGB(c.r, c.g, c.b); }

// The six characters of a release or restraint record read as a decimal number ("000011": 11).
int FlagsAsNumber(const std::array<int, 6>& flags) {
  // Any nonzero flag counts as the digit 1. Leading zeros vanish in the number, so 001000 comes
  // out as 1000; compare it with decimal constants written without leading zeros, which C++ would
  // read as octal.
  int n = 0;
  for (int f : flags) n = n * 10 + (f ? 1 : 0);
  return n;
}

}  // namespace

// ---- Shape ---------------------------------------------------------------------------------

void CMembAttrDockDlg::AddSectionProp() {
  // The effective type picks the records on offer, while the plain first type further down picks
  // the kind of row. m_membs must not be empty, which AddShapeGroup checks before it calls this.
  const int e = EffectiveType(m_membs[0]);
  const UINT ue = static_cast<UINT>(e);
  std::vector<UINT> keys;
  std::vector<std::string> options;
  double dThick = 0.0;
  const bool bFoundation = CClassMemb::IsFoundation(ue) != FALSE;
  const std::string autoText = CMsgDll::pfuncLoadStr("IDS_TWCI_Found_Auto");
  if (CClassMemb::IsSectionType(ue)) {
    CClassSect* pSect = Table<CClassSect>();
    if (!pSect) return;
    pSect->GetKeyListByMembType(keys, e, 1, 0);
    for (UINT k : keys) {
      T_SECT_D s;
      // A key that cannot be read still gets an empty option, because options and keys must stay
      // aligned index by index. For foundations a record with nID 0 shows the automatic text
      // instead of its name.
      options.push_back(!pSect->Get(k, s) ? std::string() : (bFoundation && s.nID == 0 ? autoText : s.strName));
    }
  } else if (CClassMemb::IsThicknessType(ue)) {
    CClassThik* pThik = Table<CClassThik>();
    if (!pThik) return;
    pThik->GetKeyListByMembType(keys, e, 1);
    for (UINT k : keys) {
      T_THIK_D t;
      options.push_back(!pThik->Get(k, t) ? std::string() : (bFoundation && t.nID == 0 ? autoText : t.strName));
    }
    // For thickness types nSectK is a key into the thickness table, not the section table.
    dThick = pThik->GetThickness(m_membs[0].nSectK);
  } else {
    return;
  }
  // The codes start as a copy of the keys, since AddKeyChoiceRow may put an extra entry in front
  // of the codes but still looks up the current key in the untouched keys.
  std::vector<UINT> codes = keys;
  const UINT k0 = m_membs[0].nSectK;
  bool bVar = false;
  for (size_t i = 1; i < m_membs.size() && !bVar; ++i) bVar = m_membs[i].nSectK != k0;
  const UINT t = static_cast<UINT>(FirstType());
  // Non-structural members other than purlins and girths show their thickness as an editable
  // number instead of a choice among records. Both row names lead to the same rule in
  // GetApplyRules.
  if (CClassMemb::IsNonStructural(t) && !CClassMemb::IsPurlinGirth(t)) {
    AddLengthRow(m_list, kThickness, bVar, dThick, false);
    return;
  }
  AddKeyChoiceRow(kSection, keys, options, codes, k0, bVar);
}

// The first member is the reference for both rows. If it cannot be measured, or its size is not
// above zero, the row is left out; a later member that cannot be measured turns the row to
// "various" instead.
void CMembAttrDockDlg::AddSizeProps() {
  const UINT t = static_cast<UINT>(FirstType());
  const double tol = Tol();
  // CalcLengthArea yields a single number, which is read below as an area for area types and as a
  // length for the others.
  auto measure = [&](UINT k, double& d) { return m_pMemb->CalcLengthArea(k, d) != FALSE; };
  auto height = [&](UINT k, double& h) {
    std::vector<T_POINT3D> pts;
    if (!m_pMemb->GetPontDList3D(k, pts) || pts.empty()) return false;
    if (CClassMemb::IsWall(t) && !m_pMemb->GetPontDList3DOfLineType(k, pts)) return false;
    // The height is the z extent over the points and does not depend on their order: levels 0, 0,
    // 3 and 3.2 give 3.2.
    double lo = pts[0].z, hi = pts[0].z;
    for (const T_POINT3D& p : pts) {
      lo = std::min(lo, p.z);
      hi = std::max(hi, p.z);
    }
    h = hi - lo;
    return true;
  };
  const bool bArea = CClassMemb::IsAreaType(t) != FALSE;
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  double d0 = 0.0;
  // Columns get no length row; their extent appears in the height row below.
  if (!bColumn && measure(m_keys[0], d0) && d0 > 0.0) {
    bool bVar = false;
    for (size_t i = 1; i < m_keys.size() && !bVar; ++i) {
      double d = 0.0;
      // A member whose size cannot be read differs from the first.
      bVar = !measure(m_keys[i], d) || std::fabs(d - d0) > tol;
    }
    if (bArea) {
      if (bVar)
        m_list.AddTextItem(kArea, kVarious, 0, TRUE);
      else
        m_list.AddDoubleItem(kArea, attrunits::AreaToShown(d0), 0, TRUE);
    } else if (t == 224) {
      // For this type the length row can be edited and carries a button, whose message OnMessage
      // hands to OnAttrPileReduce. The length row of other types is read-only.
      const std::vector<UINT> messages = {ID_ATTR_PILE_REDUCE()};
      if (bVar)
        m_list.AddTextButtonItem(kLength, kVarious, messages, kBitmapPileReduce, 0, FALSE);
      else
        m_list.AddDoubleButtonItem(kLength, attrunits::LengthToShown(d0), messages, kBitmapPileReduce, 0, FALSE);
    } else {
      AddLengthRow(m_list, kLength, bVar, d0, true);
    }
  }
  double h0 = 0.0;
  // Walls can show both a length and a height, columns just the height.
  if ((bColumn || CClassMemb::IsWall(t)) && height(m_keys[0], h0) && h0 > 0.0) {
    bool bVar = false;
    for (size_t i = 1; i < m_keys.size() && !bVar; ++i) {
      double h = 0.0;
      bVar = !height(m_keys[i], h) || std::fabs(h - h0) > tol;
    }
    AddLengthRow(m_list, kHeight, bVar, h0, true);
  }
}

// The rows take one of three layouts: a single read-only level for area-like and pile group
// members, two top levels and a bottom for walls, and two end levels for columns and other line
// members.
void CMembAttrDockDlg::AddNodeLevelProps() {
  const UINT t = static_cast<UINT>(FirstType());
  const double tol = Tol();
  bool bReadOnly = false;
  // Members on different stories make the end rows read-only. Comparing neighbours is enough: with
  // stories 1, 1, 2 the second pair already shows the difference.
  for (size_t i = 1; i < m_keys.size() && !bReadOnly; ++i)
    bReadOnly = m_pMemb->GetStorK(m_keys[i]) != m_pMemb->GetStorK(m_keys[i - 1]);
  const bool bWall = CClassMemb::IsWall(t) != FALSE;
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  auto points = [&](UINT k, std::vector<T_POINT3D>& pts) {
    // Walls: start bottom, end bottom, start top, end top.
    return (bWall ? m_pMemb->GetPontDList3DOfLineType(k, pts) : m_pMemb->GetPontDList3D(k, pts)) != FALSE;
  };
  // The level of point index idx of every member; "various" also when a member has no such
  // point (members with fewer points than the first).
  auto level = [&](size_t idx, double& z0) {
    // Returns -1 when the first member lacks the point, which makes row() add nothing, 1 for
    // "various" and 0 when the levels agree. z0 holds the first member's stored level.
    bool bVar = false;
    for (size_t i = 0; i < m_keys.size(); ++i) {
      std::vector<T_POINT3D> pts;
      if (!points(m_keys[i], pts) || pts.size() <= idx) {
        if (i == 0) return -1;
        bVar = true;
        continue;
      }
      // Levels are measured against the first member, not against each other: with a tolerance of
      // 1, levels 0, 0.8 and -0.8 still count as one level.
      if (i == 0)
        z0 = pts[idx].z;
      else if (std::fabs(pts[idx].z - z0) > tol)
        bVar = true;
    }
    return bVar ? 1 : 0;
  };
  auto row = [&](const char* name, size_t idx, bool bRo) {
    double z = 0.0;
    const int r = level(idx, z);
    if (r < 0) return;
    AddLengthRow(m_list, name, r == 1, z, bRo);
  };
  if (attrtypes::IsFilteredMemberType(t, 51) || (!CClassMemb::IsGeometryLine(t) && !bColumn)) {
    std::vector<T_POINT3D> first;
    if (!points(m_keys[0], first) || first.empty()) return;
    const double z0 = first[0].z;
    bool bVar = false;
    // The loop starts at the first member on purpose, since its own points may differ: one sloped
    // slab with corners at 3.0 and 3.2 shows "various" even when selected alone.
    for (size_t i = 0; i < m_keys.size() && !bVar; ++i) {
      std::vector<T_POINT3D> pts;
      // A member whose points cannot be read counts as different, so the row never claims a common
      // level for it.
      if (!points(m_keys[i], pts)) bVar = true;
      for (const T_POINT3D& p : pts) bVar = bVar || std::fabs(p.z - z0) > tol;
    }
    AddLengthRow(m_list, kNodeSub, bVar, z0, true);
    return;
  }
  if (bWall) {
    row(kNodeI, 2, bReadOnly);
    row(kNodeJ, 3, bReadOnly);
    row(kNodeBottom, 0, bReadOnly);
    return;
  }
  if (bColumn) {
    // A column's points run from bottom to top, so index 1 is the top.
    row(kNodeTop, 1, bReadOnly);
    row(kNodeBottom, 0, bReadOnly);
  } else {
    row(kNodeI, 0, bReadOnly);
    row(kNodeJ, 1, bReadOnly);
  }
}

// ---- Openings ------------------------------------------------------------------------------

void CMembAttrDockDlg::AddOpeningGroup() {
  // Openings belong to one wall's list, and the rows refer to entries by index, so the group
  // appears for a single selected member alone.
  if (m_nMode != MODE_MEMB || m_bMixed || m_keys.size() != 1) return;
  CClassAwop* pAwop = Table<CClassAwop>();
  CClassTwop* pTwop = Table<CClassTwop>();
  if (!pAwop || !pAwop->Exist(m_keys[0])) return;
  m_list.AddGroup(kGroupOpening, 0);
  T_AWOP_D list;
  if (!pAwop->Get(m_keys[0], list)) return;
  const std::vector<UINT> messages = {ID_ATTR_ITEM_DEL()};
  for (size_t n = 0; n < list.items.size(); ++n) {
    // The row data is the index in the list and starts at 0, while the label counts from 1: the
    // second opening is labelled 2 and carries 1. Its child rows carry the same index, so they
    // lead to the same entry.
    const UINT nData = static_cast<UINT>(n);
    const int row = m_list.AddTextButtonItem(FormatC("개구부 %d", static_cast<int>(n + 1)), std::string(), messages,
                                             kBitmapDelete, nData, FALSE);
    T_TWOP_D t;
    // When the opening's own record cannot be read, the parent row with its delete button stays,
    // without size and sill below it.
    if (!pTwop || !pTwop->Get(list.items[n].nTwopK, t)) continue;
    // Width and height share one text row: 900 wide and 2100 high shows as "900X2100".
    const int size = m_list.AddTextItem(
        kOpeningSize, FormatC("%gX%g", attrunits::LengthToShown(t.dWidth), attrunits::LengthToShown(t.dHeight)), nData,
        FALSE);
    const int sill = m_list.AddDoubleItem(kOpeningBottom, attrunits::LengthToShown(t.dSill), nData, FALSE);
    m_list.SetParentRow(size, row);
    m_list.SetParentRow(sill, row);
  }
}

// ---- Boundary ------------------------------------------------------------------------------

void CMembAttrDockDlg::AddSupportProp() {
  if (m_keys.empty()) return;
  CClassSpts* pSpts = Table<CClassSpts>();
  const double tol = Tol();
  // Codes 0 to 3 are positions in the option list below; 4 stands for everything that fits none of
  // them. A node without a record is classed by the values that Initialize leaves.
  auto classOf = [&](UINT k) {
    T_SPTS_D s;
    if (!pSpts || !pSpts->Get(k, s)) s.Initialize();
    // A spring above the tolerance decides the class before the restraint flags are looked at,
    // because none of the four named conditions includes springs.
    for (double v : s.dSpring)
      if (std::fabs(v) > tol) return 4;
    // The six characters of strFix are indexed next, so an invalid record has to leave before
    // that.
    if (!s.IsValid()) return 4;
    std::array<int, 6> flags{};
    for (size_t i = 0; i < 6; ++i) flags[i] = s.strFix[i] == '1' ? 1 : 0;
    // The case values are the flags read as decimal digits: "111000" becomes 111000 and "001000"
    // becomes 1000. A pattern such as "110000" matches no case and ends in class 4.
    switch (FlagsAsNumber(flags)) {
      case 111111:
        return 0;
      case 111000:
        return 1;
      case 1000:
        return 2;
      case 0:
        return 3;
      default:
        return 4;
    }
  };
  std::vector<std::string> options = {kSupportFixed, kSupportHinge, kSupportRoller, kSupportFree};
  // The comparison is by class, so two nodes with different patterns that both fall in class 4
  // count as alike.
  const int c0 = classOf(m_keys[0]);
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (classOf(m_keys[i]) != c0) {
      // The word goes in front, which makes index 0 the right selection whatever the classes are.
      options.insert(options.begin(), kVarious);
      m_list.AddComboItem(kSupportCond, options, nullptr, 0, TRUE);
      return;
    }
  // The extra entry lands at index 4, equal to its class code, so c0 serves directly as the
  // selection.
  if (c0 == 4) options.push_back(kUser);
  m_list.AddComboItem(kSupportCond, options, nullptr, c0, TRUE);
}

void CMembAttrDockDlg::AddFrameEndProp() {
  const UINT t = static_cast<UINT>(FirstType());
  // Two frame types, purlins and girths, and members with effective type 252 have no end release
  // row.
  if (!attrtypes::IsFrameType(t) || t == 215 || t == 224 || CClassMemb::IsPurlinGirth(t) ||
      EffectiveType(m_membs[0]) == 252)
    return;
  CClassFrls* pFrls = Table<CClassFrls>();
  const double tol = Tol();
  std::vector<bool> eligible(m_keys.size());
  bool bAnyAuto = false;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    std::string matl;
    GetMatlTypeText(m_keys[i], matl);
    // Whether a member may have automatic ends depends on its own type and its material text. One
    // such member is enough to put the automatic entry in the list.
    eligible[i] = CClassMemb::IsMemb4AutoBoundary(static_cast<UINT>(m_membs[i].nMembType), matl) != FALSE;
    bAnyAuto = bAnyAuto || eligible[i];
  }
  // PP to AT follow the order in which the options are added below, so these values double as list
  // positions. USER does not, because the AT entry may be missing.
  enum { PP, PF, FP, FF, AT, USER };
  auto classOf = [&](size_t i) {
    T_FRLS_D r;
    const bool bFound = pFrls && pFrls->Get(m_keys[i], r);
    // Without a record the ends count as unreleased, except for braces: their last two flags are
    // set at both ends, which reads as 000011, or 11, and so classes them as PP.
    if (!bFound) {
      r = T_FRLS_D{};
      if (CClassMemb::IsBrace(static_cast<UINT>(m_membs[i].nMembType)))
        r.nRelI[4] = r.nRelI[5] = r.nRelJ[4] = r.nRelJ[5] = 1;
    }
    // A release record of its own rules out the automatic class; that class is for members without
    // one.
    const bool bAuto = !bFound && (i == 0 ? bAnyAuto : eligible[i]);
    // Partial fixity at either end cannot be expressed by the named choices, so it is tested
    // before the flags.
    for (size_t k = 0; k < 6; ++k)
      if (std::fabs(r.dPartI[k]) > tol || std::fabs(r.dPartJ[k]) > tol) return static_cast<int>(USER);
    // The value 11 means that just the last two of the six flags are set. An end with 0 has none
    // set; any other number falls through to the last line.
    const int nI = FlagsAsNumber(r.nRelI), nJ = FlagsAsNumber(r.nRelJ);
    if (nI == 11 && nJ == 11) return static_cast<int>(PP);
    if (nI == 11 && nJ == 0) return static_cast<int>(PF);
    if (nI == 0 && nJ == 11) return static_cast<int>(FP);
    if (nI == 0 && nJ == 0) return static_cast<int>(bAuto ? AT : FF);
    return static_cast<int>(bAuto ? AT : USER);
  };
  std::vector<std::string> options;
  for (const char* key : {"IDS_MAIN_RELEASE_PP", "IDS_MAIN_RELEASE_PF", "IDS_MAIN_RELEASE_FP", "IDS_MAIN_RELEASE_FF"})
    options.push_back(CMsgDll::pfuncLoadStr(key));
  if (bAnyAuto) options.push_back(CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_AT"));
  const int c0 = classOf(0);
  for (size_t i = 1; i < m_keys.size(); ++i)
    if (classOf(i) != c0) {
      options.insert(options.begin(), kVarious);
      m_list.AddComboItem(kFrameEnd, options, nullptr, 0, TRUE);
      return;
    }
  int nSel = c0;
  if (c0 == USER) {
    options.push_back(kUser);
    // The position is taken from the list size because it moves: with the automatic entry present
    // the user entry is at 5, without it at 4.
    nSel = static_cast<int>(options.size()) - 1;
  }
  m_list.AddComboItem(kFrameEnd, options, nullptr, nSel, TRUE);
}

void CMembAttrDockDlg::AddEccentricityProps() {
  const int e = EffectiveType(m_membs[0]);
  if (e == 251 || e == 252) return;
  const UINT t = static_cast<UINT>(FirstType());
  CClassOffs* pOffs = Table<CClassOffs>();
  if (!pOffs) return;
  const double tol = Tol();
  // Columns, footings and pile caps show an X and Y pair; beams, walls and braces show one signed
  // distance for each end.
  const bool bColumn = CClassMemb::IsColumn(t, 0) || t == CClassMemb::MEMB_FOOTING || t == CClassMemb::MEMB_PILECAP;
  const bool bLine = CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t) || CClassMemb::IsBrace(t);
  if (!bColumn && !bLine) return;
  std::vector<double> a, b;
  for (UINT k : m_keys) {
    const T_OFFS_D o = OffsetOf(pOffs, k);
    // An offset given as a displacement already holds the signed end values, so it is used
    // directly. dEccJ counts only when nEndsDiffer is set; otherwise the J end repeats dEcc1.
    if (bLine && o.nOffsType == T_OFFS_D::OFFS_BY_DISPLACEMENT) {
      a.push_back(o.dEcc1);
      b.push_back(o.nEndsDiffer ? o.dEccJ : o.dEcc1);
      continue;
    }
    T_POFFS_D v;
    // One member that cannot be computed drops both rows, so the values shown cover the whole
    // selection.
    if (!pOffs->CalcOffs(k, o, v, 1)) return;
    if (bColumn) {
      a.push_back(v.dOffs[0]);
      b.push_back(v.dOffs[1]);
      continue;
    }
    double axes[3][3] = {};
    if (!m_pMemb->CalcMembLocalVector(k, axes)) return;
    // The local axis that gives the sign is the third one for walls and the first one for beams
    // and braces.
    const int nAxis = CClassMemb::IsWall(t) ? 2 : 0;
    const T_POINT3D axis{axes[nAxis][0], axes[nAxis][1], axes[nAxis][2]};
    const T_POINT3D vI{v.dOffs[0], v.dOffs[1], v.dOffs[2]}, vJ{v.dOffs[3], v.dOffs[4], v.dOffs[5]};
    const double sign = CMathFunc::mathCrossAngleNormalizeWithSign(vI, axis) < 0.0 ? -1.0 : 1.0;
    a.push_back(sign * CMathFunc::mathLength(vI));
    b.push_back(sign * CMathFunc::mathLength(vJ));
  }
  auto varies = [&](const std::vector<double>& v) {
    for (double x : v)
      if (std::fabs(x - v[0]) > tol) return true;
    return false;
  };
  AddLengthRow(m_list, bColumn ? kEccX : kEccI, varies(a), a[0], false);
  AddLengthRow(m_list, bColumn ? kEccY : kEccJ, varies(b), b[0], false);
}

void CMembAttrDockDlg::AddReferenceMemberProps() {
  const UINT t = static_cast<UINT>(FirstType());
  const int e = EffectiveType(m_membs[0]);
  if (!(CClassMemb::IsColumn(t, 0) || CClassMemb::IsBeam(t, 0) || CClassMemb::IsWall(t)) || e == 251 || e == 252)
    return;
  // A missing table is allowed here: OffsetOf then returns initialized records.
  CClassOffs* pOffs = Table<CClassOffs>();
  const T_OFFS_D o0 = OffsetOf(pOffs, m_keys[0]);
  bool bRefVar = false, bDirVar = false;
  for (size_t i = 1; i < m_keys.size(); ++i) {
    const T_OFFS_D o = OffsetOf(pOffs, m_keys[i]);
    bRefVar = bRefVar || o.nBaseMemb1 != o0.nBaseMemb1;
    bDirVar = bDirVar || o.nDir != o0.nDir;
  }
  // When both the reference and the direction differ there is nothing common to show, so both rows
  // are left out.
  if (bRefVar && bDirVar) return;
  std::string ref;
  if (bRefVar) {
    ref = kVarious;
  } else if (o0.nBaseMemb1 == 0) {
    ref = kNo;
  } else {
    // Records hold member keys while the row shows member numbers. A second reference is added
    // when there is one, as in "12, 15".
    const UINT n1 = m_pMemb->GetMembNoByKey(o0.nBaseMemb1);
    const UINT n2 = o0.nBaseMemb2 ? m_pMemb->GetMembNoByKey(o0.nBaseMemb2) : 0;
    ref = n2 ? FormatC("%u, %u", n1, n2) : FormatC("%u", n1);
  }
  m_list.AddTextItem(kRefMemberSub, ref, 0, FALSE);
  // The direction can be chosen when there is exactly one reference member. With differing
  // directions, no reference or two references the row is fixed text.
  if (bDirVar)
    m_list.AddTextItem(kRefDirectionSub, kVarious, 0, TRUE);
  else if (o0.nBaseMemb1 == 0)
    m_list.AddTextItem(kRefDirectionSub, kNo, 0, TRUE);
  else if (o0.nBaseMemb2 != 0)
    m_list.AddTextItem(kRefDirectionSub, kAutoText, 0, TRUE);
  else {
    // The codes equal the positions 0 and 1, so nDir is passed directly as the selection.
    const std::vector<UINT> codes = {0, 1};
    m_list.AddComboItem(kRefDirectionSub, {kRefLeft, kRefRight}, &codes, o0.nDir, FALSE);
  }
}

void CMembAttrDockDlg::AddNodeLinkProps() {
  const UINT t = static_cast<UINT>(FirstType());
  // With this setting the level shift rows appear even where the position test below would leave
  // them out.
  const bool bNormalAllowed = CProduct::GetTestEnvValue("Ovra210") == "yes";
  CClassOffs* pOffs = Table<CClassOffs>();
  CClassPont* pPont = m_pDB->GetClassPont();
  // A node key that is not found adds nothing to the text.
  auto number = [&](UINT nPont, std::string& text) {
    if (const T_PONT_D* p = pPont->Find(nPont)) AppendNumber(text, p->nNo);
  };
  const bool bWall = CClassMemb::IsWall(t) != FALSE;
  const bool bColumn = CClassMemb::IsColumn(t, 0) != FALSE;
  // Slab link and level shift of beams, walls and columns.
  auto linkAndShift = [&](bool bGateColumns) {
    auto effective = [&](const T_OFFS_D& own) {
      // A member linked to a slab shows the level shift from the slab's record. Columns and walls
      // whose own nLevelMode is 1 are the exception and keep their own values.
      const bool bKeepOwn = bColumn ? own.nLevelMode == 1 : (bWall && own.nLevelMode == 1);
      if (own.nLevelType == T_OFFS_D::LEVEL_LINKED && !bKeepOwn) return OffsetOf(pOffs, own.nLinkSlabK);
      return own;
    };
    const T_OFFS_D own0 = OffsetOf(pOffs, m_keys[0]);
    const T_OFFS_D o = effective(own0);
    bool bGate = true, bAllLinked = true, bDirVar = false, bDistVar = false, bLinkVar = false;
    for (size_t i = 0; i < m_keys.size(); ++i) {
      // Walls of this model stand upright: only columns and beams can close the gate.
      if (bGateColumns)
        bGate = bGate && m_pMemb->IsVertical(m_keys[i]);
      else if (!bWall)
        bGate = bGate && m_pMemb->IsLateral(m_keys[i], 0, 0);
      const T_OFFS_D own = OffsetOf(pOffs, m_keys[i]);
      // One member without a link ends the link comparison, since the linked slab row is shown
      // only when all members are linked.
      if (own.nLevelType != T_OFFS_D::LEVEL_LINKED) bAllLinked = false;
      const T_OFFS_D u = effective(own);
      // Direction and distance are compared on the effective records, so two members linked to
      // slabs with the same shift do not vary, even if their own records differ.
      bDirVar = bDirVar || u.nLevelMode != o.nLevelMode;
      bDistVar = bDistVar || u.dLevelDist != o.dLevelDist;
      if (bAllLinked) bLinkVar = bLinkVar || own.nLinkSlabK != own0.nLinkSlabK;
      if (bDirVar && bDistVar && bLinkVar && !bGate) break;
    }
    if (bAllLinked) {
      if (bLinkVar)
        m_list.AddTextItem(kLinkedSlab, kVarious, 0, TRUE);
      else
        m_list.AddTextItem(kLinkedSlab, FormatC("%u", m_pMemb->GetMembNoByKey(own0.nLinkSlabK)), 0, TRUE);
    }
    // The gate closes when a column is not vertical or a beam is not lateral; a single such member
    // hides the rows for the whole selection.
    if (bGate || bNormalAllowed) AddLevelShiftRows(o, bDirVar, bDistVar);
  };

  if (CClassMemb::IsGeometryLine(t)) {
    std::string listI, listJ;
    for (const T_MEMB_D& m : m_membs) {
      if (m.nodes.size() != 2) continue;
      number(m.nodes[0], listI);
      number(m.nodes[1], listJ);
    }
    if (!listI.empty()) m_list.AddTextItem(kNodeI, listI, 0, TRUE);
    if (!listJ.empty()) m_list.AddTextItem(kNodeJ, listJ, 0, TRUE);
    if (CClassMemb::IsBeam(t, 0) || bWall) linkAndShift(false);
    return;
  }
  if (bColumn) {
    // A column stands on its top node; its bottom is derived.
    std::string top, bottom;
    for (const T_MEMB_D& m : m_membs) {
      // Two nodes are stored bottom first. A lone node is the top one, so if each column has just
      // one node no bottom row is added.
      if (m.nodes.size() == 2) {
        number(m.nodes[0], bottom);
        number(m.nodes[1], top);
      } else if (m.nodes.size() == 1) {
        number(m.nodes[0], top);
      }
    }
    if (!top.empty()) m_list.AddTextItem(kNodeTop, top, 0, TRUE);
    if (!bottom.empty()) m_list.AddTextItem(kNodeBottom, bottom, 0, TRUE);
    linkAndShift(true);
    return;
  }
  // The list follows the members one after another, and a node shared by two of them appears
  // twice.
  std::string all;
  for (const T_MEMB_D& m : m_membs)
    for (UINT n : m.nodes) number(n, all);
  if (!all.empty()) m_list.AddTextItem(kNodeNumbers, all, 0, TRUE);
  if (!CClassMemb::IsSlab(t)) return;
  // Slabs are read from their own records without following a link, unlike the beams, walls and
  // columns above.
  const T_OFFS_D o = OffsetOf(pOffs, m_keys[0]);
  bool bGate = true, bDirVar = false, bDistVar = false;
  for (UINT k : m_keys) {
    bGate = bGate && m_pMemb->IsLateral(k, 0, 0);
    const T_OFFS_D u = OffsetOf(pOffs, k);
    bDirVar = bDirVar || u.nLevelMode != o.nLevelMode;
    bDistVar = bDistVar || u.dLevelDist != o.dLevelDist;
  }
  if (bGate || bNormalAllowed) AddLevelShiftRows(o, bDirVar, bDistVar);
}

void CMembAttrDockDlg::AddLevelShiftRows(const T_OFFS_D& o, bool bDirVaries, bool bDistVaries) {
  std::vector<std::string> options = {kVerticalDir};
  std::vector<UINT> codes = {0};
  // The second direction, code 1, is offered only under the test setting. Codes match positions
  // here, so nLevelMode also serves as the selection.
  if (CProduct::GetTestEnvValue("Ovra210") == "yes") {
    options.push_back(kNormalDir);
    codes.push_back(1);
  }
  if (bDirVaries)
    m_list.AddTextItem(kLevelMoveDirSub, kVarious, 0, FALSE);
  else
    m_list.AddComboItem(kLevelMoveDirSub, options, &codes, o.nLevelMode, FALSE);
  // The distance is a text row in both cases, so a typed value later reaches GetCurSelNumber as
  // text.
  m_list.AddTextItem(kLevelMoveDistSub,
                     bDistVaries ? std::string(kVarious) : FormatC("%g", attrunits::LengthToShown(o.dLevelDist)), 0,
                     FALSE);
}

// ---- Look ----------------------------------------------------------------------------------

namespace {

// The colour record of a member, or null.
const T_MCOR_D* ColorsOf(const CClassMcor* p, UINT nMembK) { return p ? p->Find(nMembK) : nullptr; }

}  // namespace

void CMembAttrDockDlg::AddFillColorProp() {
  int nType = FirstType();
  if (nType == CClassMemb::MEMB_SLAB) {
    CClassMbtp* pMbtp = Table<CClassMbtp>();
    T_MBTP_D a;
    // A slab whose attribute has kind 4 and value 1 or 2 takes the colours of a stair. The first
    // member decides this for the whole selection.
    if (pMbtp && pMbtp->Get(m_membs[0].nMbtpK, a) && a.nKind == 4 && (a.nValue == 1 || a.nValue == 2))
      nType = CClassMemb::MEMB_STAIR;
  }
  const UINT nDefault = ToColor(ExportDisplaySetting::GetMembFillColorByMembType(nType));
  CClassMcor* pMcor = Table<CClassMcor>();
  bool bByType = true, bVar = false;
  // Besides returning the colour, this clears bByType as soon as a member has a colour of its own.
  auto colorOf = [&](UINT k) {
    const T_MCOR_D* c = ColorsOf(pMcor, k);
    if (c && c->dFillUse != 0.0) {
      bByType = false;
      return static_cast<UINT>(c->dFillColor);
    }
    return nDefault;
  };
  const UINT c0 = colorOf(m_keys[0]);
  // Once a difference is found colorOf is no longer called and bByType may be out of date. That
  // does no harm, because the text below asks bByType only when nothing varies.
  for (size_t i = 1; i < m_keys.size(); ++i) bVar = bVar || colorOf(m_keys[i]) != c0;
  const std::string text = bVar ? CMsgDll::pfuncLoadStr("IDS_MAIN_VARIOUS") : bByType ? std::string(kByMembType) : "";
  // A mixed selection shows white. A member whose own colour happens to equal the default still
  // gets an empty text, not the "by type" one.
  m_list.AddColorItem(kMembColor, bVar ? 0xFFFFFFu : c0, text, kByMembType, nDefault, 0);
}

void CMembAttrDockDlg::AddEdgeColorProp() {
  const int nFirst = FirstType();
  // Members of the line type have no edge colour row, though they do get a fill colour row.
  if (nFirst == CClassMemb::MEMB_LINE) return;
  int nType = nFirst;
  if (nType == CClassMemb::MEMB_SLAB) {
    CClassMbtp* pMbtp = Table<CClassMbtp>();
    T_MBTP_D a;
    if (pMbtp && pMbtp->Get(m_membs[0].nMbtpK, a) && a.nKind == 4 && (a.nValue == 1 || a.nValue == 2))
      nType = CClassMemb::MEMB_STAIR;
  }
  const UINT nDefault = ToColor(ExportDisplaySetting::GetMembEdgeColorByMembType(nType));
  CClassMcor* pMcor = Table<CClassMcor>();
  bool bByType = true, bVar = false;
  auto colorOf = [&](UINT k) {
    const T_MCOR_D* c = ColorsOf(pMcor, k);
    if (c && c->dEdgeUse != 0.0) {
      bByType = false;
      return static_cast<UINT>(c->dEdgeColor);
    }
    return nDefault;
  };
  const UINT c0 = colorOf(m_keys[0]);
  // As with the fill colour, a found difference stops further lookups, so read bByType only after
  // bVar.
  for (size_t i = 1; i < m_keys.size(); ++i) bVar = bVar || colorOf(m_keys[i]) != c0;
  const std::string text = bVar ? std::string(kVarious) : bByType ? std::string(kByMembType) : "";
  m_list.AddColorItem(kBorderColor, bVar ? 0xFFFFFFu : c0, text, kByMembType, nDefault, 0);
}

void CMembAttrDockDlg::AddTransparencyProp() {
  if (FirstType() == CClassMemb::MEMB_LINE) return;
  GDisplaySetting setting;
  ExportDisplaySetting::GET(setting);
  // The stored share is multiplied by 100 and cut to a whole number: 0.5 gives 50 and 0.257 gives
  // 25.
  const int p0 = static_cast<int>(setting.m_dMembTransparency * 100.0);
  CClassMcor* pMcor = Table<CClassMcor>();
  bool bOverall = true, bVar = false;
  // Members without a transparency of their own take the overall percentage. bOverall is cleared
  // by the first one that has its own, even if the two values agree.
  auto percentOf = [&](UINT k) {
    const T_MCOR_D* c = ColorsOf(pMcor, k);
    if (c && c->dTransUse != 0.0) {
      bOverall = false;
      return static_cast<int>(c->dTransparency * 100.0);
    }
    return p0;
  };
  const int first = percentOf(m_keys[0]);
  for (size_t i = 1; i < m_keys.size(); ++i) bVar = bVar || percentOf(m_keys[i]) != first;
  std::vector<std::string> options;
  // The choices run from 10 to 100 in steps of ten.
  for (int v = 10; v <= 100; v += 10) options.push_back(FormatC("%g", static_cast<double>(v)));
  options.insert(options.begin(), kOverall);
  if (bVar) options.insert(options.begin(), kVarious);
  const int row = m_list.AddComboItem(kTransparency, options, nullptr, 0, TRUE);
  // A stored percentage such as 35 is not among the listed tens, so it cannot be selected by index
  // and is set as text instead.
  const std::string shown = bVar ? std::string(kVarious) : bOverall ? std::string(kOverall) : FormatC("%d", first);
  // The shown value replaces the chosen one and counts as committed.
  m_list.SetComboValue(row, shown);
  m_list.SetComboCommitted(row);
}

// ---- Slab link -----------------------------------------------------------------------------

void CMembAttrDockDlg::AddSlabLinkGroup() {
  // The group needs one member that is linked, and the slab it points to must have a record in the
  // same table; otherwise not even the heading appears.
  if (m_nMode != MODE_MEMB || m_bMixed || m_keys.size() != 1) return;
  CClassOffs* pOffs = Table<CClassOffs>();
  T_OFFS_D o;
  if (!pOffs || !pOffs->Get(m_keys[0], o) || o.nLevelType != T_OFFS_D::LEVEL_LINKED || !pOffs->Exist(o.nLinkSlabK))
    return;
  m_list.AddGroup(kGroupLink, 0);
  // The delete button sends the message that OnAttrLinkDel handles, and the row carries the key of
  // the linked slab.
  const int row =
      m_list.AddTextButtonItem(kSlabLinkSub, std::string(), {ID_ATTR_LINK_DEL()}, kBitmapDelete, o.nLinkSlabK, FALSE);
  const int sub = m_list.AddTextItem(kTargetSlab, FormatC("%u", o.nLinkSlabK), 0, TRUE);
  m_list.SetParentRow(sub, row);
}
