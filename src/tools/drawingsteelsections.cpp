/*
 * Turns stored design results and computed bolt, rib and stair data into keyword-headed text
 * blocks, one writer per block, all through the CDrawingDataText passed in. Writers that depend on
 * tables or services fetch these first and return early when one is missing, so a keyword is put
 * out only after those checks. Three group sections share one template that takes a condition and
 * a record writer; the others have their own loops. The free function near the end builds the
 * object from a document's two databases and a millimetre factor, and WriteAll fixes the order of
 * the blocks.
 */
#include "drawingsteelsections.h"

#include <algorithm>

#include "platform/base/services.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classsset.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/dbsteeldatatool.h"
#include "platform/db/dgnkrdrawing.h"
#include "platform/db/docsettings.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

constexpr int kStairGroupType = 306;
constexpr int kCraneGirderType = 231;
// This list and the next are compared with the group's nType alone; the crane girder test also
// accepts the type of the analysis member.
constexpr int kGirderTypes[] = {201, 204, 205, 210};
constexpr int kPurlinGirtTypes[] = {261, 262};

// The object behind pIn carries both the question and the answer, so callers read the result back
// from what they passed. The returned number is judged per request: the drawing requests must give
// exactly 1, while the design requests fail or decline with 0.
int Ask(const char* agency, int nCode, void* pIn) {
  return CServiceHeadOffice::Instance()->Request(agency, nCode, pIn, nullptr);
}

// N is deduced from the array, so a type number added to a list is searched without any other
// change.
template <size_t N>
bool IsOneOf(int n, const int (&list)[N]) {
  return std::find(std::begin(list), std::end(list), n) != std::end(list);
}

// A steel member group with members and its representative analysis member (the analysis member
// of its first member); false when the group is not one or the member cannot be read.
bool ReadSteelGroup(const CClassMgrp* pMgrp, const CClassPrel* pPrel, const CClassPMemb* pPMemb, UINT nGrpK,
                    T_MGRP_D& grp, UINT& nPMembK, T_PMEMB_D& pmemb) {
  // The test for an empty group must stay ahead of front() below, which is undefined on an empty
  // vector.
  if (!pMgrp->Get(nGrpK, grp) || !grp.bNonRC || grp.membs.empty()) return false;
  nPMembK = pPrel->GetPMembKOfPrel(grp.membs.front());
  // Key 0 means that the first member has no analysis member, so it is refused before the lookup.
  return nPMembK != 0 && pPMemb->Get(nPMembK, pmemb);
}

// A steel beam is designed as a composite beam when its group carries a composite-beam design.
bool IsCompositeBeamGroup(const CClassGdcb* pGdcb, UINT nGrpK) { return pGdcb && pGdcb->Exist(nGrpK); }

// The stair's bar named by the bars' strength. The bar texts come named from the drawing
// service; a bar without a text stays empty.
std::string StairBarName(const std::string& bar, double dStrength) {
  return CDB_RebarTool::GetBarNamebyStrength(bar, dStrength);
}

void Line(CDrawingDataText& out, std::initializer_list<double> reals) {
  out.Begin();
  for (double d : reals) out.Real(d);
  out.End();
}

}  // namespace

bool CDrawingSteelSections::IsSteelDesigned() const {
  return m_pPost && CPostCtrl4Dgn(m_pPost).IsSteelDesignResultEnable();
}

// One service call fills the records of all stair groups. Each group's stair sets are then merged
// part by part, and every part with a readable first member gives two lines: keys and length, then
// the bars.
int CDrawingSteelSections::WriteStairGroups(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost) return 0;
  const CClassSset* pSset = m_pModel->GetTable<CClassSset>();
  const CClassMgrp* pMgrp = m_pModel->GetTable<CClassMgrp>();
  const CClassCtrd* pCtrd = m_pModel->GetTable<CClassCtrd>();
  const CClassPMemb* pPMemb = m_pPost->GetTable<CClassPMemb>();
  if (!pSset || !pMgrp || !m_pModel->GetTable<CClassPrel>() || !pCtrd || !pPMemb) return 0;

  std::vector<UINT> groups;
  pMgrp->GetFilterdMemb(groups, kStairGroupType, 0);
  if (groups.empty()) return 0;
  CGurstMap stairs;
  stairs.InitHashTable(kDrawingRecordBuckets);
  // The keys tell the service which groups are wanted, so the blank records must be in place
  // before the request.
  for (UINT k : groups) stairs[k] = T_GURST_D();
  if (Ask(kDrawingAgency, REQ_DRAW_STAIRS, &stairs) != 1) return 0;

  const T_CTRD_D ctrd = pCtrd->GetOrDefault();
  out.Keyword("*GDST_LIST");
  for (UINT nGrpK : groups) {
    T_MGRP_D grp;
    const T_GURST_D* stair = stairs.PLookup(nGrpK);
    if (!pMgrp->Get(nGrpK, grp) || !stair) continue;
    std::vector<UINT> sets;
    if (pSset->GetKeyListInStairGroup(nGrpK, sets) == 0) continue;
    // Member keys are gathered per part over all sets of the group, so a pair of lines stands for
    // the part in the whole group and not for one set.
    std::array<std::vector<UINT>, T_SSET_D::kParts> parts;
    for (UINT nSetK : sets) {
      T_SSET_D set;
      T_STAIR_SET_INFO2 info;
      if (!pSset->Get(nSetK, set) || !CClassSset::GetStairSetInfo(set, info)) continue;
      // Two sets whose part 0 holds {11, 12} and {21} give {11, 12, 21}. The first key, here 11,
      // represents the part below, so the order of the sets matters.
      for (size_t p = 0; p < parts.size(); ++p) parts[p].insert(parts[p].end(), info.parts[p].begin(), info.parts[p].end());
    }
    for (size_t p = 0; p < parts.size(); ++p) {
      T_PMEMB_D pmemb;
      if (parts[p].empty() || !pPMemb->Get(parts[p].front(), pmemb)) continue;
      const UINT nPMembK = parts[p].front();
      const GURST_BAR_SET& bars = stair->barSets[p];
      out.Begin();
      out.Int(nPMembK);
      out.Int(nGrpK);
      out.Int(nPMembK);
      out.Int(pmemb.nMembType);
      // Parts without members leave no lines, so the index is needed to tell which part a line
      // belongs to.
      out.Int(static_cast<long long>(p));
      out.Real(ctrd.dStairValue);
      // The record holds millimetres; with metres as the current unit the factor is 0.001 and 2500
      // becomes 2.5.
      out.Real(stair->dPartLength[p] * m_dMm);
      out.End();
      out.Begin();
      auto entry = [&](size_t e) {
        out.Quoted(StairBarName(bars.entries[e].strBar1, stair->dBarStrength));
        out.Real(bars.entries[e].dSpacing * m_dMm);
      };
      auto blank = [&] {
        out.Quoted("");
        out.Real(0.0);
      };
      // Eight pairs of bar name and spacing stand in fixed places: entries 0 and 1, two blanks,
      // entries 2 and 3, two blanks. The blanks keep the later columns where they belong.
      entry(0);
      entry(1);
      blank();
      blank();
      entry(2);
      entry(3);
      blank();
      blank();
      // Unless bStairBar is exactly 1, a zero and an empty text fill the two extra columns, so the
      // line keeps its length.
      const bool bExtra = ctrd.bStairBar == 1;
      out.Int(bExtra ? ctrd.nStairBarValue : 0);
      out.Quoted(bExtra ? StairBarName(ctrd.strStairBar, stair->dBarStrength) : std::string());
      out.End();
    }
  }
  out.EmptyLine();
  return 1;
}

int CDrawingSteelSections::WriteBoltCatalogue(CDrawingDataText& out) const {
  std::vector<std::string> anchors, hts, studs;
  CDB_SteelDataTool::GetList_AnchorBolt(anchors);
  CDB_SteelDataTool::GetList_HighTensionBolt(hts);
  CDB_SteelDataTool::GetList_StudBolt(studs);
  out.Keyword("*BoltInfo");
  out.Begin();
  out.Int(static_cast<long long>(anchors.size()));
  out.Int(static_cast<long long>(hts.size()));
  out.Int(static_cast<long long>(studs.size()));
  out.End();
  using T = CDB_SteelDataTool;
  for (const std::string& n : anchors) {
    out.Begin("    ");
    out.Quoted(n);
    // The order inside the braces is the column order. An anchor bolt has five values, a
    // high-tension bolt six and a stud four.
    for (double d : {T::GetDiameter_AnchorBolt(n), T::GetDiameter_AnchorNut(n), T::GetDiameter_AnchorWasher(n),
                     T::GetThickness_AnchorNut(n), T::GetThickness_AnchorWasher(n)})
      out.Real(d);
    out.End();
  }
  for (const std::string& n : hts) {
    out.Begin("    ");
    out.Quoted(n);
    for (double d : {T::GetDiameter_HTBolt(n), T::GetDiameter_HTNut(n), T::GetDiameter_HTWasher(n),
                     T::GetThickness_HTNut(n), T::GetThickness_HTWasher(n), T::GetThickness_HTBoltHead(n)})
      out.Real(d);
    out.End();
  }
  for (const std::string& n : studs) {
    out.Begin("    ");
    out.Quoted(n);
    for (double d : {T::GetDiameter_StudBolt(n), T::GetDiameter_StudHead(n), T::GetThickness_StudHead(n),
                     T::GetMinLength_StudBolt(n)})
      out.Real(d);
    out.End();
  }
  out.EmptyLine();
  return 1;
}

// The text and the three values on each line come from the one ctrd record and are the same for
// every group; only the keys and the member type differ.
int CDrawingSteelSections::WriteSteelGirderGroups(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost) return 0;
  const CClassMgrp* pMgrp = m_pModel->GetTable<CClassMgrp>();
  const CClassPrel* pPrel = m_pModel->GetTable<CClassPrel>();
  const CClassCtrd* pCtrd = m_pModel->GetTable<CClassCtrd>();
  const CClassPMemb* pPMemb = m_pPost->GetTable<CClassPMemb>();
  if (!pMgrp || !pPrel || !pCtrd || !pPMemb) return 0;
  if (!IsSteelDesigned()) return 1;  // nothing to list
  std::vector<UINT> groups;
  pMgrp->GetKeyList(groups);
  if (groups.empty()) return 0;
  out.Keyword("*GDSG");
  const T_CTRD_D ctrd = pCtrd->GetOrDefault();
  // With this switch off the section still appears, as its keyword and the empty line.
  if (ctrd.bGirderDrawing) {
    // May be null, unlike the tables above: no group then counts as a composite beam.
    const CClassGdcb* pGdcb = m_pPost->GetTable<CClassGdcb>();
    for (UINT nGrpK : groups) {
      T_MGRP_D grp;
      UINT nPMembK = 0;
      T_PMEMB_D pmemb;
      // ReadSteelGroup has to run first, because it fills the grp that the type test reads.
      // Composite beams are passed over here since they have a section of their own.
      if (!ReadSteelGroup(pMgrp, pPrel, pPMemb, nGrpK, grp, nPMembK, pmemb) || !IsOneOf(grp.nType, kGirderTypes) ||
          IsCompositeBeamGroup(pGdcb, nGrpK))
        continue;
      // The service gets the address of a copy, so nothing it does to the value can change the
      // group key written below.
      UINT nAsk = nGrpK;
      if (Ask(kDesignAgency, REQ_GIRDER_LISTED, &nAsk) == 0) continue;
      out.Begin();
      out.Int(nPMembK);
      out.Int(nGrpK);
      out.Int(nPMembK);
      out.Int(pmemb.nMembType);
      out.Quoted(ctrd.strGirderText);
      out.Int(ctrd.nGirderValue);
      out.Real(ctrd.dGirderValue1);
      out.Real(ctrd.dGirderValue2);
      out.End();
    }
  }
  out.EmptyLine();
  return 1;
}

namespace {

// The scheme of the steel group sections: the keyword once there are groups, a line per steel
// group that meets the condition and carries a design record, then the empty line.
template <class TABLE, class COND, class WRITE>
int WriteSteelGroupSection(DB_CDataBase* pModel, DB_CDataBase* pPost, bool bSteelDesigned, const char* keyword,
                           COND meets, WRITE write, CDrawingDataText& out) {
  if (!pModel || !pPost) return 0;
  const CClassMgrp* pMgrp = pModel->GetTable<CClassMgrp>();
  const CClassPrel* pPrel = pModel->GetTable<CClassPrel>();
  const CClassPMemb* pPMemb = pPost->GetTable<CClassPMemb>();
  // TABLE picks both the result table and, through TABLE::Record, the record type handed to write.
  // Its records are looked up by group key.
  const TABLE* pTable = pPost->GetTable<TABLE>();
  if (!pMgrp || !pPrel || !pPMemb || !pTable || !bSteelDesigned) return 0;
  std::vector<UINT> groups;
  pMgrp->GetKeyList(groups);
  if (groups.empty()) return 0;
  out.Keyword(keyword);
  for (UINT nGrpK : groups) {
    T_MGRP_D grp;
    UINT nPMembK = 0;
    T_PMEMB_D pmemb;
    if (!ReadSteelGroup(pMgrp, pPrel, pPMemb, nGrpK, grp, nPMembK, pmemb) || !meets(grp, pmemb)) continue;
    // Only a stored design record: reading never makes one.
    typename TABLE::Record rec;
    if (!pTable->Get(nGrpK, rec)) continue;
    // The line is opened only once the record is found, so a skipped group leaves no partial line.
    // After the four common columns, write adds its own values to the same line and must not begin
    // or end one itself.
    out.Begin();
    out.Int(nPMembK);
    out.Int(nGrpK);
    out.Int(nPMembK);
    out.Int(pmemb.nMembType);
    write(rec);
    out.End();
  }
  out.EmptyLine();
  return 1;
}

}  // namespace

// The condition lets every steel group through: having a CClassGdcb record is what marks a
// composite beam, and the template's lookup tests that. The same table keeps these groups out of
// "*GDSG".
int CDrawingSteelSections::WriteCompositeBeamGroups(CDrawingDataText& out) const {
  return WriteSteelGroupSection<CClassGdcb>(
      m_pModel, m_pPost, IsSteelDesigned(), "*GDCB", [](const T_MGRP_D&, const T_PMEMB_D&) { return true; },
      [&](const T_GDCB_D& r) {
        out.Quoted(r.strText);
        out.Int(r.nNumber);
        out.Real(r.dValue[0]);
        out.Real(r.dValue[1]);
      },
      out);
}

// The type may sit on the group or on its representative analysis member, so a group of another
// type still counts when that member is a crane girder.
int CDrawingSteelSections::WriteCraneGirderGroups(CDrawingDataText& out) const {
  return WriteSteelGroupSection<CClassGdcg>(
      m_pModel, m_pPost, IsSteelDesigned(), "*GDCG",
      [](const T_MGRP_D& g, const T_PMEMB_D& m) { return g.nType == kCraneGirderType || m.nMembType == kCraneGirderType; },
      [&](const T_GDCG_D& r) {
        out.Real(r.dValue[0]);
        out.Real(r.dValue[1]);
        out.Real(r.dValue[2]);
        // Derived here from the second value and not stored: 300 gives 150.
        out.Real(r.dValue[1] * 0.5);
        out.Int(0);  // the crane girder's design result flag: the results keep no crane-girder record
        out.Int(r.bFlag ? 1 : 0);
      },
      out);
}

int CDrawingSteelSections::WritePlateGirderGroups(CDrawingDataText& out) const {
  return WriteSteelGroupSection<CClassGdpg>(
      m_pModel, m_pPost, IsSteelDesigned(), "*GDPG",
      [](const T_MGRP_D& g, const T_PMEMB_D&) { return IsOneOf(g.nType, kPurlinGirtTypes); },
      [&](const T_GDPG_D& r) {
        out.Int(r.nNumber1);
        out.Int(r.nNumber2);
        out.Real(r.dValue);
      },
      out);
}

// The design service names the groups, the drawing service fills a plate record for each, and the
// result control supplies the group's result and members. Only a group that passes all three
// stages is written, as a run of lines in which counts announce the rib and bolt lines.
int CDrawingSteelSections::WriteBasePlateGroups(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost) return 0;
  const CClassMgrp* pMgrp = m_pModel->GetTable<CClassMgrp>();
  if (!pMgrp || !m_pPost->GetTable<CClassPMemb>() || !IsSteelDesigned()) return 0;
  std::vector<UINT> keys;
  if (Ask(kDesignAgency, REQ_BASEPLATE_GROUPS, &keys) == 0 || keys.empty()) return 0;
  CGusbpMap plates;
  plates.InitHashTable(kDrawingRecordBuckets);
  for (UINT k : keys) plates[k] = T_GUSBP_D();
  if (Ask(kDrawingAgency, REQ_DRAW_BASEPLATES, &plates) != 1) return 0;

  const CPostCtrl4Dgn dgn(m_pPost);
  out.Keyword("*GDBP");
  for (UINT nGrpK : keys) {
    T_MGRP_D grp;
    const T_GUSBP_D* plate = plates.PLookup(nGrpK);
    if (!pMgrp->Get(nGrpK, grp) || !plate) continue;
    T_RSBP_D res;
    res.Initialize();
    std::vector<UINT> members;
    // The result serves only as a filter; the sizes written below come from the plate record, and
    // the members from this call.
    if (!dgn.GetStlBPMaxResultByGroup(nGrpK, res, members) || !res.bResult || members.empty()) continue;
    out.Begin();
    out.Int(nGrpK);
    out.Int(nGrpK);
    out.Int(static_cast<long long>(members.size()));
    out.End();
    out.IntList({members.begin(), members.end()});
    out.Begin();
    out.Int(plate->nShapeKind);
    out.Real(plate->GetSizeX());
    out.Real(plate->GetSizeY());
    out.Real(plate->dThickness);
    out.End();

    std::vector<DGN_RIBPLATE_D> ribs;
    // The ribs are worked out before their line is begun, because their number is written ahead of
    // them. The anchor bolts below follow the same pattern.
    CDB_SteelDataTool::CreateRibPlate(*plate, ribs);
    out.Begin();
    out.Int(plate->nRibKind);
    for (double d : plate->dRibValues) out.Real(d);
    out.Int(static_cast<long long>(ribs.size()));
    out.End();
    for (const DGN_RIBPLATE_D& r : ribs) Line(out, {r.dX1, r.dY1, r.dX2, r.dY2});

    // The two sizes apply only to an "H" column with bRib set; otherwise a zero flag and two zero
    // sizes hold the columns.
    const bool bColumnRib = plate->strColumnShape == "H" && plate->bRib;
    out.Begin();
    out.Int(bColumnRib ? 1 : 0);
    out.Real(bColumnRib ? plate->dRibSizes[0] : 0.0);
    out.Real(bColumnRib ? plate->dRibSizes[1] : 0.0);
    out.End();

    std::vector<BOLT_COORDINATE> bolts;
    CDB_SteelDataTool::CreateCoordinate_AnchorBolt(*plate, bolts);
    out.Begin();
    out.Quoted(plate->strAnchorBolt);
    out.Real(plate->dAnchorValue);
    out.Int(static_cast<long long>(bolts.size()));
    out.End();
    for (const BOLT_COORDINATE& b : bolts) Line(out, {b.x, b.y});

    out.Begin();
    out.Quoted(plate->strPlateMaterial);
    out.Quoted(plate->strAnchorMaterial);
    out.End();
  }
  out.EmptyLine();
  return 1;
}

namespace {

// The first number is the bolt count stated by the caller, the second the number of coordinate
// lines that follow; they are independent. With 4 positions, 2 xs and 2 ys, eight lines follow the
// header.
void WriteBoltGroup(CDrawingDataText& out, long long nBolts, const std::vector<BOLT_COORDINATE>& positions,
                    const std::vector<double>& xs, const std::vector<double>& ys) {
  out.Begin();
  out.Int(nBolts);
  out.Int(static_cast<long long>(positions.size()));
  out.Int(static_cast<long long>(xs.size()));
  out.Int(static_cast<long long>(ys.size()));
  out.End();
  for (const BOLT_COORDINATE& p : positions) Line(out, {p.x, p.y});
  for (double d : xs) Line(out, {d});
  for (double d : ys) Line(out, {d});
}

}  // namespace

// The lines follow the order in which ForEach visits the filled map, not the order of the key
// list.
int CDrawingSteelSections::WriteBoltedConnections(CDrawingDataText& out) const {
  if (!m_pModel || !m_pPost || !IsSteelDesigned()) return 0;
  std::vector<UINT> keys;
  if (Ask(kDesignAgency, REQ_CONNECTIONS, &keys) == 0 || keys.empty()) return 0;
  CGusbcMap conns;
  conns.InitHashTable(kDrawingRecordBuckets);
  for (UINT k : keys) conns[k] = T_GUSBC_D();
  if (Ask(kDrawingAgency, REQ_DRAW_CONNECTIONS, &conns) != 1 || conns.IsEmpty()) return 0;

  out.Keyword("*GDBC");
  HTBOLT_COORDINATE layout;
  layout.Clear();
  conns.ForEach([&](UINT nKey, const T_GUSBC_D& c) {
    // Must run before the lines below, which read the computed layout.
    CDB_SteelDataTool::CreateCoordinate_HTBolt(c, layout);
    // Kind 2 has a single bolt group: the two further values and the second group's bolt count are
    // then written as zero.
    const bool bOneGroup = c.nKind == 2;
    out.Begin();
    // The key packs two values: its low 31 bits are written first, then its top bit as 0 or 1. So
    // 0x80000005 gives 5 and 1, and plain 5 gives 5 and 0.
    out.Int(nKey & 0x7FFFFFFFu);
    out.Int(nKey >> 31);
    out.Quoted(c.strName);
    out.Int(c.nKind);
    out.Int(c.bFlagA ? 1 : 0);
    out.Quoted(c.strText2);
    out.End();
    Line(out, {c.dPitchM, bOneGroup ? 0.0 : c.dFurther[0], bOneGroup ? 0.0 : c.dFurther[1]});
    out.Begin();
    for (double d : layout.dGroup1) out.Real(d);
    out.End();
    out.Begin();
    for (double d : layout.dGroup2) out.Real(d);
    out.End();
    out.Begin();
    out.Quoted(c.strAfterReals);
    out.Int(layout.bGroup1 ? 1 : 0);
    out.Int(layout.bGroup2 ? 1 : 0);
    out.Quoted(c.strAfterForces);
    out.End();
    // Outside kind 2 the stored counts are multiplied: nBoltM = 6 gives 12 here and nBoltN = 4
    // gives 16 on the next line. With kind 2 the same record gives 6 and 0. The LL factors carry
    // out the products in long long.
    WriteBoltGroup(out, bOneGroup ? c.nBoltM : 2LL * c.nBoltM, layout.positions1, layout.lines[0], layout.lines[1]);
    WriteBoltGroup(out, bOneGroup ? 0 : 4LL * c.nBoltN, layout.positions2, layout.lines[2], layout.lines[3]);
  });
  out.EmptyLine();
  return 1;
}

void WriteDrawingSteelSections(CDBDoc* pDoc, CDrawingDataText& out) {
  if (!pDoc || !pDoc->IsPostMode()) return;
  CMDBCtrl* pMdb = pDoc->GetMDBCtrl();
  // One millimetre is converted once, and the writers multiply by the result.
  const double dMm = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, T_DOC_SETTINGS::LENGTH_MM, CUnitCtrl::KIND_LENGTH, 1.0);
  CDrawingSteelSections(pMdb->GetDB(), pMdb->GetDBPost(), dMm).WriteAll(out);
}

// The returned numbers are not looked at, so a section that writes nothing does not stop those
// after it. Reordering these calls changes the file's layout.
void CDrawingSteelSections::WriteAll(CDrawingDataText& out) const {
  WriteStairGroups(out);
  WriteBoltCatalogue(out);
  WriteSteelGirderGroups(out);
  WriteCompositeBeamGroups(out);
  WriteBasePlateGroups(out);
  WriteBoltedConnections(out);
  WriteCraneGirderGroups(out);
  WritePlateGirderGroups(out);
}
