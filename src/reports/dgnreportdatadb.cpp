/*
 * Writes the design pages of member groups. The entry points lead to WriteGroups, which puts the
 * title and engine line first and then runs WriteGroup for each group, followed by its pictures if
 * there are any. WriteGroup summarises the members and their strength records, then
 * WriteDesignRecord adds the tables of the first kind of design result it finds. Groups come from
 * m_db, results and analysis members from m_post, so the keys must agree between the two. Missing
 * data shows as a dash, a bare key or a note instead of stopping the report.
 */
#include "src/reports/dgnreportdatadb.h"

#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classmgrp.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/unitctrl.h"
#include "src/reports/structcalcreportgeneraldb.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace group_report_local {
namespace {

// Loads a text by its key, so the labels below are keys and not the words printed.
std::string GrpText(const std::string& key) { return CMsgDll::pfuncLoadStr(key); }

std::string GrpNum(double v, int nDigits) { return CStructCalcReportUtil::FormatNum(v, nDigits); }

// A spacing of the current length unit in whole millimetres.
std::string GrpMm(double v) {
  const double mm =
      CUnitCtrl::ConvValueCurUnit2TgtUnit(CUnitCtrl::GetDocSettings().nCurForceUnit, 0, CUnitCtrl::KIND_LENGTH, v);
  return FormatC("%.0f", mm);
}

// "4-D22", "4-D22+2-D22"; "-" without bars.
std::string GrpBars(UINT nSize, UINT nCount1, UINT nCount2) {
  if (!nSize || (!nCount1 && !nCount2)) return "-";
  std::string s = FormatC("%u-D%u", nCount1, nSize);
  if (nCount2) s += FormatC("+%u-D%u", nCount2, nSize);
  return s;
}

// "D13@200", "2-D10@150" with legs; "-" without a bar.
std::string GrpSpaced(UINT nSize, double dSpacing, UINT nLegs = 0) {
  if (!nSize) return "-";
  const std::string bar = FormatC("D%u@", nSize) + GrpMm(dSpacing);
  return nLegs ? FormatC("%u-", nLegs) + bar : bar;
}

// The only value of the argument b for which groups are written. For others the entry points
// return TRUE, as having nothing to write is no failure.
constexpr int kMemberCaseGroups = 0;

}  // namespace
}  // namespace group_report_local

using namespace group_report_local;

void CDgnReportDataDB::WriteTable(const CReportTable& table) {
  // The table asks for its pages through this callback, giving the height it needs.
  table.Write([this](double h) -> CReportGeneralPage& { return PageWithRoom(h); }, m_dCurY);
}

std::string CDgnReportDataDB::CombinationName(UINT nLcomK) const {
  if (!nLcomK) return "-";
  const CClassPLcom* p = m_post.GetTable<CClassPLcom>();
  const T_PLCOM_D* c = p ? p->Find(nLcomK) : nullptr;
  // Key 0 means no combination and gives "-". A key the table does not know is printed as a
  // number, so 12 gives "12".
  return c ? c->strName : std::to_string(nLcomK);
}

BOOL CDgnReportDataDB::MakeReportData(const std::string& title, const std::vector<UINT>& groups, int, int b) {
  // Base plates and embedded plates have no design records of their groups.
  if (b != kMemberCaseGroups) return TRUE;
  return WriteGroups(title, groups, nullptr);
}

BOOL CDgnReportDataDB::MakeReportDataBySect(const std::string&, const std::vector<UINT>&, int, int) {
  // Bolted connections have no design records.
  return TRUE;
}

BOOL CDgnReportDataDB::MakeReportDataInsertImage(const std::string& title, const std::vector<UINT>& groups,
                                                 const std::map<UINT, std::vector<T_IMAGE_INFO>>& images, int,
                                                 int b) {
  if (b != kMemberCaseGroups) return TRUE;
  return WriteGroups(title, groups, &images);
}

BOOL CDgnReportDataDB::WriteGroups(const std::string& title, const std::vector<UINT>& groups,
                                   const std::map<UINT, std::vector<T_IMAGE_INFO>>* pImages) {
  // Leaving before the title keeps a heading with nothing under it out of the report.
  if (groups.empty()) return TRUE;
  WriteStyleTitle2(title, 1);
  const std::string engine = CStructCalcReportGeneralDB::EngineText(m_post, RESULT_FAMILY_DESIGN);
  // The engine's text fills the placeholder of the message; without one the line is left out.
  if (!engine.empty()) WriteStyleText(SubstituteMsgArgs(GrpText("IDS_RPTGEN_DESIGN_ENGINE_s"), {engine}), 0);
  bool bFirst = true;
  for (UINT k : groups) {
    // Each group begins a page set of its own.
    if (!bFirst) EndPage();
    // The page ends before each later group, not after each one, so the first group stays with the
    // title and no page end follows the last.
    bFirst = false;
    WriteGroup(k);
    // Pictures are optional twice over: the call may bring no map, and the map may lack this
    // group.
    if (!pImages) continue;
    const auto it = pImages->find(k);
    if (it == pImages->end()) continue;
    for (const T_IMAGE_INFO& image : it->second) WriteImageHalfPage(image.strCaption, image.strPath);
  }
  return TRUE;
}

void CDgnReportDataDB::WriteGroup(UINT nMgrpK) {
  const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
  const T_MGRP_D* group = pMgrp ? pMgrp->Find(nMgrpK) : nullptr;
  // A group that is not found or has no name is headed by its key.
  WriteStyleText(group && !group->strName.empty() ? group->strName : std::to_string(nMgrpK), 1);
  std::vector<UINT> members;
  if (pMgrp) pMgrp->GetPMemberKeyList(nMgrpK, members);

  // The section and the material of the first member's first element.
  std::string section = "-", material = "-";
  const CClassPMemb* pMemb = m_post.GetTable<CClassPMemb>();
  const CClassPElem* pElem = m_post.GetTable<CClassPElem>();
  // Each step of this chain depends on the one before it. A group without members, a member
  // without elements or a missing table leaves elem null, and section and material stay "-".
  const T_PMEMB_D* first = pMemb && !members.empty() ? pMemb->Find(members.front()) : nullptr;
  const T_PELEM_D* elem = first && pElem && !first->elems.empty() ? pElem->Find(first->elems.front()) : nullptr;
  if (elem) {
    if (const CClassPSect* p = m_post.GetTable<CClassPSect>())
      if (const T_PSECT_D* s = p->Find(elem->nSectK)) section = s->strName;
    if (const CClassPMatl* p = m_post.GetTable<CClassPMatl>())
      if (const T_PMATL_D* m = p->Find(elem->nMatlK)) material = m->strName;
  }

  // The strength ratio: the largest of the members' strength records.
  const CClassPRstr* pRstr = m_post.GetTable<CClassPRstr>();
  // Points into the table and stays null when no member has a strength record; later code uses
  // that as the test for the ratio rows.
  const T_PRSTR_D* governing = nullptr;
  bool bSimplified = false;
  if (pRstr)
    for (UINT m : members)
      if (const T_PRSTR_D* r = pRstr->Find(m)) {
        // Only a larger ratio replaces the record, so the first of equals governs: ratios 0.82,
        // 0.95, 0.95 keep the second member's combination.
        if (!governing || r->dRatio0 > governing->dRatio0) governing = r;
        // One simplified record is enough to print the note for the group, even if it does not
        // govern.
        bSimplified = bSimplified || r->bSimplified;
      }

  std::string keys;
  // Members 3, 5 and 8 give the cell "3 (3, 5, 8)"; an empty group gives just "0".
  for (UINT m : members) keys += (keys.empty() ? "" : ", ") + std::to_string(m);
  CReportTable info({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
  info.AddRow({GrpText("IDS_RPTGEN_MEMBERS"), FormatC("%zu", members.size()) + (keys.empty() ? "" : " (" + keys + ")")});
  info.AddRow({GrpText("IDS_RPTGEN_SECTION"), section});
  info.AddRow({GrpText("IDS_RPTGEN_MATERIAL"), material});
  if (governing) {
    info.AddRow({GrpText("IDS_RPTGEN_STRENGTH_RATIO"), FormatC("%.3f", governing->dRatio0)});
    info.AddRow({GrpText("IDS_RPTGEN_GOVERNING_COMBINATION"), CombinationName(governing->nGovCombK)});
  }
  WriteTable(info);
  if (bSimplified) WriteStyleText(GrpText("IDS_RPTGEN_SIMPLIFIED_CHECK"), 0);
  // WriteDesignRecord must stay on the left: it writes the tables as it is evaluated, and with the
  // operands swapped a group with a strength record would skip them. The note appears only when
  // neither kind of result exists.
  if (!WriteDesignRecord(nMgrpK) && !governing) WriteStyleText(GrpText("IDS_RPTGEN_NOT_PRESENT"), 0);
}

// Tries beam, column, wall, foundation and slab in that order and stops at the first that has a
// result, so a group gets the tables of one kind. Returns true once it has written them.
bool CDgnReportDataDB::WriteDesignRecord(UINT nMgrpK) {
  const CPostCtrl4Dgn dgn(&m_post);
  // The heading follows the current length unit, so "mm" becomes "mm²".
  const std::string area = CStructCalcReportGeneralDB::LengthUnit() + "²";
  // Shared by the kinds that print a ratio, so its two rows look alike in each; slabs do not use
  // it.
  auto ratioRows = [this](CReportTable& t, double dRatio, UINT nGovCombK) {
    t.AddRow({GrpText("IDS_RPTGEN_DESIGN_RATIO"), FormatC("%.3f", dRatio)});
    t.AddRow({GrpText("IDS_RPTGEN_GOVERNING_COMBINATION"), CombinationName(nGovCombK)});
  };

  T_RBEM_D beam;
  // The fetch must succeed and the record must be marked as having a result; otherwise the next
  // kind is tried.
  if (dgn.GetBeamMaxResultByGroup(nMgrpK, beam) && beam.bResult) {
    static const char* const places[] = {"IDS_RPTGEN_END_I", "IDS_RPTGEN_MIDDLE", "IDS_RPTGEN_END_J"};
    CReportTable t({GrpText("IDS_RPTGEN_PLACE"), GrpText("IDS_RPTGEN_TOP_BAR"), GrpText("IDS_RPTGEN_BOTTOM_BAR"),
                    GrpText("IDS_RPTGEN_STIRRUP")});
    // The index i picks the label and the bar data together, so places needs at least
    // kBeamLocations entries in the record's order.
    for (size_t i = 0; i < kBeamLocations; ++i)
      t.AddRow({GrpText(places[i]), GrpBars(beam.topBarSize[i], beam.topCount1[i], beam.topCount2[i]),
                GrpBars(beam.bottomBarSize[i], beam.bottomCount1[i], beam.bottomCount2[i]),
                GrpSpaced(beam.stirrupSize[i], beam.dStirrupSpacing[i], beam.stirrupLegs[i])});
    WriteTable(t);
    CReportTable r({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
    ratioRows(r, beam.dRatio, beam.nGovCombK);
    WriteTable(r);
    return true;
  }

  T_RCOL_D col;
  if (dgn.GetColmMaxResultByGroup(nMgrpK, col) && col.bResult) {
    CReportTable t({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
    // A column has one count of main bars, so the second count is 0 and the "+" part is left out.
    t.AddRow({GrpText("IDS_RPTGEN_MAIN_BAR"), GrpBars(col.nMainBarSize, col.nMainBarCount, 0)});
    // Both tie rows use one bar size; only the spacing differs, with index 0 for the ends and 1
    // for the middle.
    t.AddRow({GrpText("IDS_RPTGEN_TIE_END"), GrpSpaced(col.nTieBarSize, col.dMajorTieSpacing[0])});
    t.AddRow({GrpText("IDS_RPTGEN_TIE_MIDDLE"), GrpSpaced(col.nTieBarSize, col.dMajorTieSpacing[1])});
    ratioRows(t, col.dRatio, col.nGovCombK);
    WriteTable(t);
    // The order must match the area pairs in the record, with at least AREA_COUNT labels.
    static const char* const areas[] = {"IDS_RPTGEN_AREA_CORNER",     "IDS_RPTGEN_AREA_MAJOR",
                                        "IDS_RPTGEN_AREA_MINOR",      "IDS_RPTGEN_AREA_MAJOR_TIE_MIDDLE",
                                        "IDS_RPTGEN_AREA_MINOR_TIE_MIDDLE", "IDS_RPTGEN_AREA_MAJOR_TIE_END",
                                        "IDS_RPTGEN_AREA_MINOR_TIE_END"};
    CReportTable a({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_REQUIRED_AREA") + " (" + area + ")",
                    GrpText("IDS_RPTGEN_PROVIDED_AREA") + " (" + area + ")"});
    // The array holds required and provided areas in turn: row 0 reads elements 0 and 1, row 1
    // reads 2 and 3.
    for (size_t i = 0; i < T_RCOL_D::AREA_COUNT; ++i)
      a.AddRow({GrpText(areas[i]), GrpNum(col.dRequiredArea[2 * i], 2), GrpNum(col.dRequiredArea[2 * i + 1], 2)});
    WriteTable(a);
    return true;
  }

  T_RWAL_D wall;
  if (dgn.GetWallMaxResultByGroup(nMgrpK, wall) && wall.bResult) {
    CReportTable t({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
    t.AddRow({GrpText("IDS_RPTGEN_VERTICAL_BAR"), GrpSpaced(wall.nVerticalBarSize, wall.dVerticalSpacing)});
    t.AddRow({GrpText("IDS_RPTGEN_HORIZONTAL_BAR"), GrpSpaced(wall.nHorizontalBarSize, wall.dHorizontalSpacing)});
    // V and H tell the two rows apart, because they share one label. Only required areas are
    // printed for walls.
    t.AddRow({GrpText("IDS_RPTGEN_REQUIRED_AREA") + " V (" + area + ")", GrpNum(wall.dVerticalArea, 2)});
    t.AddRow({GrpText("IDS_RPTGEN_REQUIRED_AREA") + " H (" + area + ")", GrpNum(wall.dHorizontalArea, 2)});
    ratioRows(t, wall.dRatio, wall.nGovCombK);
    WriteTable(t);
    return true;
  }

  T_RFND_D fnd;
  if (dgn.GetFndMaxResultByGroup(nMgrpK, fnd) && fnd.bResult) {
    CReportTable t({GrpText("IDS_RPTGEN_ITEM"), GrpText("IDS_RPTGEN_CONTENT")}, {1.0, 3.0});
    // Each direction has its own bar size and spacing; a size of 0 prints "-" for that direction
    // alone.
    t.AddRow({GrpText("IDS_RPTGEN_BAR_DIR1"), GrpSpaced(fnd.nBarSize1, fnd.dSpacing1)});
    t.AddRow({GrpText("IDS_RPTGEN_BAR_DIR2"), GrpSpaced(fnd.nBarSize2, fnd.dSpacing2)});
    ratioRows(t, fnd.dRatio, fnd.nGovCombK);
    WriteTable(t);
    return true;
  }

  T_RSLB_D slab;
  if (dgn.GetSlabMaxResultByGroup(nMgrpK, slab) && slab.bResult) {
    static const char* const layers[] = {"A1", "A2", "B1", "B2"};
    CReportTable t({GrpText("IDS_RPTGEN_LAYER"), GrpText("IDS_RPTGEN_BAR")});
    // Each layer is a row, even one without a bar, which shows "-". The labels are fixed texts and
    // are not loaded by key.
    for (size_t i = 0; i < T_RSLB_D::LAYER_COUNT; ++i) t.AddRow({layers[i], GrpSpaced(slab.barSize[i], slab.dSpacing[i])});
    WriteTable(t);
    return true;
  }
  // No kind had a result. WriteGroup then prints its note, unless a strength record was found.
  return false;
}
