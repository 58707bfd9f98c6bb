/*
 * Writes the concrete design of member groups as text sections for drawings, one section per
 * family. Write finds the family's row in kGdFamilies, checks that the databases and tables are
 * there, then describes each member group in a Group and passes those that meet the row's
 * condition through WriteGroup to the family's writer. The writer reads the design record stored
 * under the group key and emits its lines through GdLine. Groups and relations come from the model
 * database, analysis members, design records and results from the post database.
 */
#include "drawingconcretegroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/services.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/unitctrl.h"

// A concrete group that may be written: its record, its representative analysis member and
// what the family conditions ask of it.
struct CDrawingConcreteGroups::Group {
  UINT g = 0;
  T_MGRP_D rec;
  // Key of the analysis member behind the group's first relation. It stands for the whole group:
  // member type, section and thickness are taken from this one member.
  UINT k = 0;
  T_PMEMB_D pm;
  bool bBaseWall = false;    // a wall group of basement walls (earth on one side)
  bool bUserColumn = false;  // a column group of a section drawn by the user (outline or polygon)
};

namespace {

using GdGroup = CDrawingConcreteGroups::Group;

// Member-group types the families test.
constexpr int kGdColumn = 101;
constexpr int kGdWall = 202;
constexpr int kGdOuterWall = 226;
constexpr int kGdWallColumn = 222;
constexpr int kGdWallBeam = 221;
constexpr int kGdSlab = 301;
constexpr int kGdDeckSlab = 315;
constexpr int kGdMat = 310;
constexpr int kGdFooting = 103;
constexpr int kGdPileCap = 104;
constexpr int kGdLineFooting = 215;
// The beam groups of this model (docs/membergroups.md).
constexpr int kGdBeamGroups[] = {271, 272};
// The bar of the deck slab's closing pair.
constexpr const char* kGdDeckSlabBar = "D10";
// The request that decides whether a mat or flat slab is written as kind 2.
constexpr int kGdSlabKindRequest = 31;

template <class TABLE>
bool GdHasTable(DB_CDataBase* pPost) {
  // Serves as a plain function in the hasTables column of kGdFamilies. The writers use their
  // design table without testing the pointer, so a table used that way has to be named in the
  // family's row or checked in Write.
  return pPost->GetTable<TABLE>() != nullptr;
}

// GDCO accepts all three types, while GDGC tests for 101 alone.
bool GdIsColumnGroup(int gt) { return gt == kGdColumn || gt == 242 || gt == 243; }
bool GdIsBeamGroup(int gt) {
  // Type 221 is ruled out first, so a wall beam group is never written as GDBE, whatever IsBeam
  // answers for it; GDLW takes it.
  return gt != kGdWallBeam &&
         (CClassMemb::IsBeam(static_cast<UINT>(gt), 1) ||
          std::find(std::begin(kGdBeamGroups), std::end(kGdBeamGroups), gt) != std::end(kGdBeamGroups));
}

// The families: keyword, group condition and the design tables the section needs.
struct T_GD_FAMILY_ROW {
  CDrawingConcreteGroups::EFamily nFamily;
  const char* keyword;
  // Called only after Write has filled the whole Group, both flags included.
  bool (*condition)(const GdGroup&);
  // Asked of the post database before the keyword is written, so a missing table leaves no empty
  // section.
  bool (*hasTables)(DB_CDataBase*);
};

// Rows are found by index, kGdFamilies[nFamily], so they must stand in the order of EFamily; the
// nFamily column plays no part in the lookup.
const T_GD_FAMILY_ROW kGdFamilies[] = {
    {CDrawingConcreteGroups::GDWL_WALL, "*GDWL-WALL",
     [](const GdGroup& x) { return !x.bBaseWall && (x.rec.nType == kGdWall || x.rec.nType == kGdOuterWall); },
     GdHasTable<CClassGdwl>},
    {CDrawingConcreteGroups::GDWL_OUTWALL, "*GDWL-OUTWALL",
     [](const GdGroup& x) { return CClassMgrp::IsOutWallGroup(x.rec.nType) != FALSE; }, GdHasTable<CClassGdwl>},
    {CDrawingConcreteGroups::GDBW, "*GDBW", [](const GdGroup& x) { return x.bBaseWall; }, GdHasTable<CClassGdbw>},
    {CDrawingConcreteGroups::GDCO_WALLCOL, "*GDCO-WALLCOL",
     [](const GdGroup& x) { return !x.bBaseWall && x.rec.nType == kGdWallColumn; },
     [](DB_CDataBase* p) { return GdHasTable<CClassGdco>(p) && GdHasTable<CClassGdwl>(p); }},
    {CDrawingConcreteGroups::GDSL, "*GDSL",
     [](const GdGroup& x) { return x.rec.nType == kGdSlab && x.pm.nMembType != kGdDeckSlab; },
     [](DB_CDataBase* p) { return GdHasTable<CClassGdsl>(p) && GdHasTable<CClassPSlab>(p); }},
    {CDrawingConcreteGroups::GDDS, "*GDDS",
     [](const GdGroup& x) {
       // GDSL turns away a type 301 group whose member is of type 315, and this condition takes
       // it, so a 301 group falls into exactly one of the two families.
       return x.rec.nType == kGdDeckSlab || (x.rec.nType == kGdSlab && x.pm.nMembType == kGdDeckSlab);
     },
     GdHasTable<CClassGdds>},
    {CDrawingConcreteGroups::GDCO, "*GDCO",
     [](const GdGroup& x) { return GdIsColumnGroup(x.rec.nType) && !x.bUserColumn; }, GdHasTable<CClassGdco>},
    {CDrawingConcreteGroups::GDGC, "*GDGC", [](const GdGroup& x) { return x.rec.nType == kGdColumn && x.bUserColumn; },
     GdHasTable<CClassGdco>},
    {CDrawingConcreteGroups::GDBE, "*GDBE", [](const GdGroup& x) { return GdIsBeamGroup(x.rec.nType); },
     GdHasTable<CClassGdbe>},
    {CDrawingConcreteGroups::GDLW, "*GDLW", [](const GdGroup& x) { return x.rec.nType == kGdWallBeam; },
     GdHasTable<CClassGdbe>},
    {CDrawingConcreteGroups::GDFM, "*GDFM", [](const GdGroup& x) { return x.rec.nType == kGdMat; },
     [](DB_CDataBase* p) { return GdHasTable<CClassGdfm>(p) && GdHasTable<CClassPSlab>(p); }},
    {CDrawingConcreteGroups::GDFC, "*GDFC", [](const GdGroup& x) { return x.rec.nType == kGdFooting; },
     GdHasTable<CClassGdfc>},
    {CDrawingConcreteGroups::GDFP, "*GDFP", [](const GdGroup& x) { return x.rec.nType == kGdPileCap; },
     GdHasTable<CClassGdfp>},
    {CDrawingConcreteGroups::GDFL, "*GDFL", [](const GdGroup& x) { return x.rec.nType == kGdLineFooting; },
     GdHasTable<CClassGdfl>},
};
// Catches a missing or surplus row, but not two rows that have changed places.
static_assert(std::size(kGdFamilies) == CDrawingConcreteGroups::FAMILY_COUNT);

// A line of fields: "  " then the fields joined by ", ".
class GdLine {
 public:
  // The constructor opens the line and the destructor ends it. A chained temporary ends at its
  // semicolon, a named object at its closing brace, which is why some writers give it a block of
  // its own: the next line would otherwise begin inside this one.
  explicit GdLine(CDrawingDataText& out, const char* indent = "  ") : m_out(out) { m_out.Begin(indent); }
  ~GdLine() { m_out.End(); }
  GdLine& I(long long n) {
    m_out.Int(n);
    return *this;
  }
  GdLine& R(double d) {
    m_out.Real(d);
    return *this;
  }
  GdLine& Q(const std::string& s) {
    m_out.Quoted(s);
    return *this;
  }
  GdLine& B(const std::string& s) {
    m_out.Bare(s);
    return *this;
  }
  // A bar name and its spacing.
  GdLine& Pair(const std::string& bar, double dSpacing) { return Q(bar).R(dSpacing); }

 private:
  CDrawingDataText& m_out;
};

std::string GdBar(const std::string& bar, const std::string& grade) {
  return CDB_RebarTool::GetBarNamebyStrength(bar, grade);
}

// How many metres one current length unit is.
double GdCurToMetre() {
  return CUnitCtrl::ConvValueCurUnit2TgtUnit(0, T_DOC_SETTINGS::LENGTH_M, CUnitCtrl::KIND_LENGTH, 1.0);
}

// A length in metres rounded up to 50 mm, in metres.
double GdRoundUpMetres(double dMetres) {
  // The rounding works in the current unit, so the length goes there and back. With millimetres
  // current, 1.02 m becomes 1020, is rounded up to 1050 and returns as 1.05 m.
  const double toM = GdCurToMetre();
  return CDrawingConcreteGroups::RoundUpTo50mm(dMetres / toM) * toM;
}

template <class T>
T GdAt(const std::vector<T>& v, size_t i) {
  // A list shorter than expected yields 0 or an empty string, so the line keeps its number of
  // fields and no read goes past the end.
  return i < v.size() ? v[i] : T{};
}

}  // namespace

const char* CDrawingConcreteGroups::GetKeyword(EFamily nFamily) {
  return nFamily >= 0 && nFamily < FAMILY_COUNT ? kGdFamilies[nFamily].keyword : "";
}

double CDrawingConcreteGroups::RoundUpTo50mm(double dLength) {
  // The step is 50 mm expressed in the current unit. The small amount taken off the quotient below
  // absorbs floating-point noise: 3.0000000000000004 steps stay 3 (150 mm) instead of becoming 4
  // (200 mm).
  const double step =
      CUnitCtrl::ConvertTgtUnitData2CurUnit(0, T_DOC_SETTINGS::LENGTH_MM, CUnitCtrl::KIND_LENGTH, 1.0) * 50.0;
  // Written as a negation so that a step that is not a number is caught as well as zero, before
  // the division.
  if (!(step > 0.0)) return 0.0;
  // A length that is a multiple already stays, whatever the last bit of its quotient.
  return std::ceil(dLength / step - 1e-9) * step;
}

int CDrawingConcreteGroups::Write(EFamily nFamily, CDrawingDataText& out) const {
  // All checks that return 0 come before the first output, so 0 means that nothing was written. 1
  // means that the keyword and the closing empty line are there, even when no group produced a
  // line.
  if (nFamily < 0 || nFamily >= FAMILY_COUNT || !m_pModel || !m_pPost) return 0;
  const T_GD_FAMILY_ROW& row = kGdFamilies[nFamily];
  const CClassPMemb* pMemb = m_pPost->GetTable<CClassPMemb>();
  const CClassMgrp* pMgrp = m_pModel->GetTable<CClassMgrp>();
  const CClassPrel* pPrel = m_pModel->GetTable<CClassPrel>();
  if (!pMemb || !pMgrp || !pPrel || !row.hasTables(m_pPost) || !CPostCtrl4Dgn(m_pPost).IsConcreteDesignResultEnable())
    return 0;
  std::vector<UINT> keys;
  pMgrp->GetKeyList(keys);
  if (keys.empty()) return 0;

  // Optional, unlike the tables above: without it no group counts as a user-drawn column, and the
  // column groups stay with GDCO.
  const CClassPSect* pSect = m_pPost->GetTable<CClassPSect>();
  out.Keyword(row.keyword);
  for (UINT g : keys) {
    Group grp;
    grp.g = g;
    if (!pMgrp->Get(g, grp.rec) || grp.rec.bNonRC != 0) continue;
    std::vector<UINT> prels;
    pMgrp->GetPMemberKeyList(g, prels);
    if (prels.empty()) continue;
    // Key 0 means that the relation has no analysis member. Only the first relation is tried; the
    // group is skipped when that one leads nowhere.
    grp.k = pPrel->GetPMembKOfPrel(prels.front());
    if (grp.k == 0 || !pMemb->Get(grp.k, grp.pm)) continue;
    // Only type 202 can become a basement wall group. The flag moves the group from GDWL_WALL to
    // GDBW, so it must be set before the condition runs.
    grp.bBaseWall = grp.rec.nType == kGdWall && grp.pm.nBasement != 0;
    UINT nMatlK = 0, nSectK = 0, nThikK = 0;
    const T_PSECT_D* s = pSect && pMemb->GetMatlSectThik(grp.k, nMatlK, nSectK, nThikK) ? pSect->Find(nSectK) : nullptr;
    grp.bUserColumn = s && s->nDataType != T_SECT_D::DATA_NORMAL;
    if (!row.condition(grp)) continue;
    // The result is not needed: the writers return false before they emit anything, so a group
    // without a design record simply adds no line.
    WriteGroup(nFamily, grp, out);
  }
  out.EmptyLine();
  return 1;
}

bool CDrawingConcreteGroups::WriteGroup(EFamily nFamily, const Group& grp, CDrawingDataText& out) const {
  // Families that share a layout share a writer: the two GDWL families differ in the fifth field,
  // the three column families in the two flags (wall column, placed bars).
  switch (nFamily) {
    case GDWL_WALL:
      return WriteWall(grp, 0, out);
    case GDWL_OUTWALL:
      return WriteWall(grp, 1, out);
    case GDBW:
      return WriteBaseWall(grp, out);
    case GDCO_WALLCOL:
      return WriteColumn(grp, true, false, out);
    case GDSL:
      return WriteSlab(grp, out);
    case GDDS:
      return WriteDeckSlab(grp, out);
    case GDCO:
      return WriteColumn(grp, false, false, out);
    case GDGC:
      return WriteColumn(grp, false, true, out);
    case GDBE:
      return WriteBeam(grp, out);
    case GDLW:
      return WriteWallBeam(grp, out);
    case GDFM:
      return WriteMat(grp, out);
    case GDFC:
      return WriteFooting<CClassGdfc>(grp, out);
    case GDFP:
      return WriteFooting<CClassGdfp>(grp, out);
    case GDFL:
      return WriteLineFooting(grp, out);
    // Named instead of a default label, so a compiler that checks enum switches can point out a
    // family added without a case.
    case FAMILY_COUNT:
      break;
  }
  return false;
}

// The design records are read as stored (lengths in metres): an export never makes design data.

bool CDrawingConcreteGroups::WriteWall(const Group& x, int nFifth, CDrawingDataText& out) const {
  T_GDWL_D r;
  if (!m_pPost->GetTable<CClassGdwl>()->Get(x.g, r)) return false;
  // The line starts with the group key twice, then the member key and the group type; most other
  // writers start with member, group, member and the member type. The empty text and the 0 after
  // the fifth field are fixed.
  GdLine(out)
      .I(x.g)
      .I(x.g)
      .I(x.k)
      .I(x.rec.nType)
      .I(nFifth)
      .Q("")
      .R(0)
      .Pair(GdBar(r.strVerticalBar, r.strGrade), r.dVerticalSpacing)
      .Pair(GdBar(r.strHorizontalBar, r.strGrade), r.dHorizontalSpacing)
      .R(r.dValue)
      .I(r.nOption);
  return true;
}

bool CDrawingConcreteGroups::WriteBaseWall(const Group& x, CDrawingDataText& out) const {
  T_GDBW_D r;
  // One record covers several wall parts, each with its own member. Each part gives two lines,
  // bars first and dimensions second; a record without parts writes nothing.
  if (!m_pPost->GetTable<CClassGdbw>()->Get(x.g, r) || r.GetPartCount() == 0) return false;
  const CClassPrel* pPrel = m_pModel->GetTable<CClassPrel>();
  const CClassPStor* pStor = m_pPost->GetTable<CClassPStor>();
  // The entries (numbered from 1) in the order of the first line; those marked only with the
  // flag are empty without it.
  constexpr struct {
    size_t entry;
    bool bFlagged;
  } kEntries[] = {{1, false}, {2, false}, {6, false}, {3, false}, {4, false},
                  {7, false}, {8, true},  {12, true}, {9, false}, {10, true}};
  const double L = r.dLength;
  // A quarter of the length, rounded up: 4.1 m gives 1.025, written as 1.05. The same value serves
  // both ends, which leaves 4.1 - 2.1 = 2.0 m between them.
  const double C = GdRoundUpMetres(L * 0.25);
  const double D = C;
  for (size_t i = 0; i < r.GetPartCount(); ++i) {
    const UINT k = pPrel->GetPMembKOfPrel(r.memberKeys[i]);
    // A part without an analysis member is left out with both of its lines. The others still read
    // their own values, since the lists are indexed by part and not by lines written.
    if (k == 0) continue;
    T_PSTOR_D story;
    const std::string floor = pStor && pStor->Get(GdAt(r.floors, i), story) ? story.strName : std::string();
    {
      GdLine line(out);
      line.I(k).I(x.g).I(k).I(x.rec.nType).I(2).Q(floor).I(r.nFlag);
      for (const auto& e : kEntries) {
        // Each entry takes two neighbouring slots within its part's block: entry 6 of the first
        // part reads slots 10 and 11, entry 12 reads 22 and 23. The two bars and spacings are
        // merged into one pair below.
        const size_t j = i * T_GDBW_D::kLayerValues + 2 * (e.entry - 1);
        if (e.bFlagged && !r.nFlag) {
          // The empty pair holds the place, so the line has the same number of fields with and
          // without the flag.
          line.Pair("", 0.0);
          continue;
        }
        const std::string t1 = GdAt(r.layerBars, j), t2 = GdAt(r.layerBars, j + 1);
        const double s1 = GdAt(r.layerSpacings, j), s2 = GdAt(r.layerSpacings, j + 1);
        line.Pair(GdBar(CDB_RebarTool::Get_RebarName_Multi(t1, t2), r.strGrade),
                  CDB_RebarTool::Get_RebarSpace_Multi(t1, t2, s1, s2));
      }
      for (size_t e = 0; e < T_GDBW_D::kExtraEntries; ++e) {
        // Flags and bars have one slot per entry, the values two, hence 2 * j and 2 * j + 1. These
        // bars are written as stored, without the grade.
        const size_t j = i * T_GDBW_D::kExtraEntries + e;
        line.I(GdAt(r.extraFlags, j) == 1 ? 1 : 0)
            .Q(GdAt(r.extraBars, j))
            .R(GdAt(r.extraValues, 2 * j))
            .R(GdAt(r.extraValues, 2 * j + 1));
      }
    }
    const double H = GdAt(r.heights, i);
    // For a height of 3.2 m, a third rounds up to 1.10 and a quarter is 0.80. The middle is what
    // remains of the height after the rounded pieces, 1.30, so the three add up to 3.2 again.
    const double A = GdRoundUpMetres(H / 3.0);
    const double B = GdRoundUpMetres(H * 0.25);
    GdLine(out).R(H).R(B).R(A).R(H).R(H - (B + A)).R(L).R(C).R(D).R(L).R(L - (D + C)).R(B).R(A).R(C).R(D);
  }
  return true;
}

bool CDrawingConcreteGroups::WriteColumn(const Group& x, bool bWallColumn, bool bPlaced, CDrawingDataText& out) const {
  T_GDCO_D r;
  // The placed form (GDGC) also needs bar positions in the record; without bPlacedBars the group
  // writes nothing.
  if (!m_pPost->GetTable<CClassGdco>()->Get(x.g, r) || (bPlaced && !r.bPlacedBars)) return false;
  const std::string barA = GdBar(r.strBarA, r.strGrade1);
  {
    GdLine line(out);
    line.I(x.k).I(x.g).I(x.k).I(x.pm.nMembType);
    // Only the wall column line has this extra field, which shifts the later ones by one place.
    if (bWallColumn) line.I(3);
    line.Q(barA)
        .Q(barA)
        .Q(GdBar(r.strBarB, r.strGrade2))
        .Q(GdBar(r.strBarC, r.strGrade2))
        .R(r.dSpacingB)
        .R(r.dSpacingC)
        .Q("")
        .R(r.dValue);
  }
  if (!bPlaced) {
    // Without placed bars the second line is fixed and a third gives the first two counts. The
    // placed form below starts with 0 instead, followed by the number of position lines and of
    // pair lines.
    GdLine(out).I(2).I(0).I(0);
    GdLine(out).I(GdAt(r.countsA, 0)).I(GdAt(r.countsA, 1));
    return true;
  }
  // Positions are stored as x, y in turn. The stored count is capped by what is there: 8 bars with
  // 12 numbers give 6 lines, and the count written above them is 6 too.
  const size_t n = std::min<size_t>(r.nBarCount, r.positions.size() / 2);
  const size_t nPairs = r.pairs.size() / 2;
  GdLine(out).I(0).I(static_cast<long long>(n)).I(static_cast<long long>(nPairs));
  for (size_t i = 0; i < n; ++i)
    GdLine(out, "     ").R(r.positions[2 * i] + r.dOffset[0]).R(r.positions[2 * i + 1] + r.dOffset[1]);
  for (size_t i = 0; i < nPairs; ++i) GdLine(out, "     ").I(r.pairs[2 * i]).I(r.pairs[2 * i + 1]);
  return true;
}

bool CDrawingConcreteGroups::GetSlabThickness(UINT nPMembK, double& dThick) const {
  const CClassPSlab* pSlab = m_pPost->GetTable<CClassPSlab>();
  const CClassPThik* pThik = m_pPost->GetTable<CClassPThik>();
  T_PSLAB_D slab;
  if (!pSlab || !pSlab->Get(nPMembK, slab)) return false;
  UINT nMatlK = 0, nSectK = 0, nThikK = 0;
  T_PTHIK_D t;
  // Only a missing slab record makes the method fail. When the thickness cannot be found, it still
  // returns true with 0.0, and the caller writes that. A thickness found is scaled by m_dLength.
  dThick = pThik && m_pPost->GetTable<CClassPMemb>()->GetMatlSectThik(nPMembK, nMatlK, nSectK, nThikK) &&
                   pThik->Get(nThikK, t)
               ? t.dThickness * m_dLength
               : 0.0;
  return true;
}

bool CDrawingConcreteGroups::WriteSlab(const Group& x, CDrawingDataText& out) const {
  T_GDSL_D r;
  T_RSLB_D res;
  double T = 0.0;
  // The design record is looked up by group key, the result and the thickness by member key. All
  // three must be there before the first line is written.
  if (!m_pPost->GetTable<CClassGdsl>()->Get(x.g, r) ||
      !CPostCtrl4Dgn(m_pPost).ReadConcreteDesignResultSlab(x.k, 0, 1, res) || !GetSlabThickness(x.k, T))
    return false;
  // A slab on the ground is kind 1 whatever the result says. Otherwise result kinds 0 and 1 give
  // 0, and kinds 2 and 3 give 2, provided the service answers 1. A different answer or a different
  // kind leaves the group out.
  int K = 0;
  if (x.pm.nSlabOnGround == 1) {
    K = 1;
  } else if (res.nKind == 0 || res.nKind == 1) {
    K = 0;
  } else if (res.nKind == 2 || res.nKind == 3) {
    UINT nKey = x.k;
    if (CServiceHeadOffice::Instance()->Request("dgn", kGdSlabKindRequest, &nKey, nullptr) != 1) return false;
    K = 2;
  } else {
    return false;
  }
  GdLine(out).I(x.k).I(x.g).I(x.k).I(x.pm.nMembType).I(K).I(r.nLayout).I(r.nOption).R(r.dValue).R(T);
  // The record keeps two layers per direction (A1, A2, B1, B2): the third and fourth bar of each
  // direction are empty.
  auto bar = [&](size_t i) { return GdBar(GdAt(r.bars, i), r.strGrade); };
  GdLine(out)
      .Pair(bar(0), r.dSpacing[0])
      .Pair(bar(1), r.dSpacing[1])
      .Pair("", 0)
      .Pair("", 0)
      .Pair(bar(2), r.dSpacing[2])
      .Pair(bar(3), r.dSpacing[3])
      .Pair("", 0)
      .Pair("", 0);
  return true;
}

bool CDrawingConcreteGroups::WriteDeckSlab(const Group& x, CDrawingDataText& out) const {
  T_GDDS_D r;
  if (!m_pPost->GetTable<CClassGdds>()->Get(x.g, r)) return false;
  GdLine(out).I(x.k).I(x.g).I(x.k).I(x.pm.nMembType).R(r.dValue[0]).R(r.dValue[1]).I(r.nNumber).B(r.strText);
  GdLine line(out);
  // The bar names go out as stored, without GdBar, unlike those of the other slab families. The
  // closing pair after the loop has a fixed bar and repeats the first spacing.
  for (size_t i = 0; i < T_GDDS_D::kBars; ++i) line.Pair(GdAt(r.bars, i), r.dSpacing[i]);
  line.Pair(kGdDeckSlabBar, r.dSpacing[0]);
  return true;
}

void CDrawingConcreteGroups::WriteBeamLine(CDrawingDataText& out, UINT k, UINT g, int t, const T_GDBE_D& r,
                                           const T_RBEM_D& res) {
  GdLine line(out);
  line.I(k).I(g).I(k).I(t).I(r.nKind);
  // Bars 1, 2 and 4 go with the first grade, the stirrup (3) with the second.
  for (size_t i = 0; i < T_GDBE_D::kBars; ++i) line.Q(GdBar(GdAt(r.bars, i), i == 2 ? r.strGrade2 : r.strGrade1));
  // The counts, numbers and stirrup counts are read through GdAt, so short lists are filled with
  // zeros and the fields after them keep their places.
  for (size_t i = 0; i < T_GDBE_D::kCounts; ++i) line.I(GdAt(r.counts, i));
  for (size_t i = 0; i < 3; ++i) line.I(GdAt(r.numbers, i));
  for (double d : r.dValues) line.R(d);
  line.I(r.bSingleLeg ? 1 : 0);
  for (size_t i = 0; i < kBeamLocations; ++i) {
    // Each location has two leg values, compared by size without sign: -5 and 3 give 3, while 3
    // and -5 give 2. Equal values, such as two zeros, also give 2. A single leg gives 1 at every
    // location.
    const double a = res.dLegValues[2 * i], b = res.dLegValues[2 * i + 1];
    line.I(r.bSingleLeg ? 1 : (std::fabs(a) > std::fabs(b) ? 3 : 2));
  }
  UINT nMost = 0;
  // The largest of the three stirrup counts is written for all three: 2, 3, 2 becomes 3, 3, 3.
  for (size_t i = 0; i < 3; ++i) nMost = std::max(nMost, GdAt(r.stirrupCounts, i));
  line.I(nMost).I(nMost).I(nMost).R(r.dValue);
  for (double d : res.dTrailing) line.R(d);
}

bool CDrawingConcreteGroups::WriteBeam(const Group& x, CDrawingDataText& out) const {
  T_GDBE_D r;
  if (!m_pPost->GetTable<CClassGdbe>()->Get(x.g, r)) return false;
  T_RBEM_D res;
  // The result is optional. Without its table or an entry for this group, the line is still
  // written, with the values that Initialize sets.
  res.Initialize();
  const CClassRbem* pRbem = m_pPost->GetTable<CClassRbem>();
  if (const T_RBEM_D* p = pRbem ? pRbem->FindByOwner(DESIGN_OWNER_GROUP, x.g) : nullptr) res = *p;
  WriteBeamLine(out, x.k, x.g, x.pm.nMembType, r, res);
  return true;
}

bool CDrawingConcreteGroups::WriteWallBeam(const Group& x, CDrawingDataText& out) const {
  T_GDBE_D r;
  if (!m_pPost->GetTable<CClassGdbe>()->Get(x.g, r)) return false;
  // The field order is that of WriteWall with a fifth field of 0, but the data comes from the beam
  // table: the two spacings are the first two entries of dValues.
  GdLine(out)
      .I(x.g)
      .I(x.g)
      .I(x.k)
      .I(x.rec.nType)
      .I(0)
      .Q("")
      .R(0)
      .Pair(GdBar(GdAt(r.bars, 0), r.strGrade1), r.dValues[0])
      .Pair(GdBar(GdAt(r.bars, 1), r.strGrade1), r.dValues[1])
      .R(r.dValues[2])
      .I(0);
  return true;
}

bool CDrawingConcreteGroups::WriteMat(const Group& x, CDrawingDataText& out) const {
  T_GDFM_D r;
  double T = 0.0;
  if (!m_pPost->GetTable<CClassGdfm>()->Get(x.g, r) || !GetSlabThickness(x.k, T)) return false;
  GdLine(out).I(x.k).I(x.g).I(x.k).I(x.pm.nMembType).R(r.dValue[0]).R(T).R(r.dValue[1]);
  GdLine line(out);
  // The third and fourth bars go first, then the first and second; each keeps its own spacing.
  for (size_t i : {2, 3, 0, 1}) line.Pair(GdBar(GdAt(r.bars, i), r.strGrade), r.dSpacing[i]);
  return true;
}

template <class TABLE>
bool CDrawingConcreteGroups::WriteFooting(const Group& x, CDrawingDataText& out) const {
  // Serves the footing and pile cap tables alike, and relies on both records having dValue,
  // strBar, strGrade and dSpacing.
  typename TABLE::Record r;
  if (!m_pPost->GetTable<TABLE>()->Get(x.g, r)) return false;
  {
    GdLine line(out);
    line.I(x.k).I(x.g).I(x.k).I(x.pm.nMembType);
    for (double d : r.dValue) line.R(d);
  }
  const std::string bar = GdBar(r.strBar, r.strGrade);
  // One bar fills all four pairs: the first two take the first spacing, the last two the second.
  GdLine(out).Pair(bar, r.dSpacing[0]).Pair(bar, r.dSpacing[0]).Pair(bar, r.dSpacing[1]).Pair(bar, r.dSpacing[1]);
  return true;
}

bool CDrawingConcreteGroups::WriteLineFooting(const Group& x, CDrawingDataText& out) const {
  T_GDFL_D r;
  if (!m_pPost->GetTable<CClassGdfl>()->Get(x.g, r)) return false;
  // The length comes from the analysis member and is scaled by m_dLength; the values around it
  // come from the design record and go out as stored.
  GdLine(out)
      .I(x.k)
      .I(x.g)
      .I(x.k)
      .I(x.pm.nMembType)
      .R(r.dValue[0])
      .R(r.dValue[1])
      .R(x.pm.dLength * m_dLength)
      .R(r.dValue[2]);
  const std::string bar1 = GdBar(r.strBar1, r.strGrade), bar2 = GdBar(r.strBar2, r.strGrade);
  // Each bar is written twice with its own spacing, so the line has four pairs like that of
  // WriteFooting.
  GdLine(out).Pair(bar1, r.dSpacing1).Pair(bar1, r.dSpacing1).Pair(bar2, r.dSpacing2).Pair(bar2, r.dSpacing2);
  return true;
}
