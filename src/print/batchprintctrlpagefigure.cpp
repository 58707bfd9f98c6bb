/*
 * Backs the pages of a batch print dialog, which offer lists and checks for a kind of figure. The
 * dialog owns the records; a page hands out pointers into them through its Record methods and lets
 * the user edit copies, m_listChecks and m_checks. LoadOptions copies from record to page,
 * CommitOptions from page to record, and printing or exporting commits first. Switches are matched
 * with the layout's checks by position alone, so both orders must agree in each page.
 * ApplyEnabling runs after loading because it decides from the loaded states.
 */
#include "src/print/batchprintctrlpagefigure.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "src/print/batchprintfiguredlg.h"
#include "src/print/batchprintfiguregraphic.h"

namespace {

T_PAGE_LIST kStories(int nID) { return {nID, "층"}; }

}  // namespace

// The parameter has been moved into m_layout, so m_checks takes its size from m_layout. Members
// are initialised in the order of their declaration, hence m_layout must be declared before
// m_checks. The checks start at 0 and the list rows stay empty until LoadOptions reads the record.
CBatchPrintCtrlPageFigure::CBatchPrintCtrlPageFigure(CBatchPrintFigureGraphic* pParent, T_PAGE_LAYOUT layout)
    : m_pParent(pParent), m_layout(std::move(layout)), m_checks(m_layout.checks.size(), 0) {
  m_listChecks.resize(m_layout.lists.size());
}

// Null for a page without a parent. The Record methods of the pages below use the result directly,
// so they need a page that has a dialog.
CBatchPrintFigureDlg* CBatchPrintCtrlPageFigure::Dlg() const { return m_pParent ? m_pParent->GetDlg() : nullptr; }

// An empty list still gets its inner vector, so the positions keep matching those in m_listChecks.
std::vector<std::vector<std::string>> CBatchPrintCtrlPageFigure::GetRowNames() {
  std::vector<std::vector<std::string>> names;
  for (CCheckList* list : RecordLists()) {
    names.emplace_back();
    for (const T_CHECK_LIST& item : *list) names.back().push_back(item.strName);
  }
  return names;
}

void CBatchPrintCtrlPageFigure::OnInitDialog() {
  LoadOptions();
  if (int32_t* p = RecordSelectAll()) m_nSelectAll = *p;
  ApplyEnabling();
}

// Refills the copies from the record and so drops edits not yet committed. Non-zero states become
// 1. m_listChecks is sized anew from the record's lists, while m_checks keeps the layout's size.
void CBatchPrintCtrlPageFigure::LoadOptions() {
  const std::vector<CCheckList*> lists = RecordLists();
  m_listChecks.assign(lists.size(), {});
  for (size_t i = 0; i < lists.size(); ++i)
    for (const T_CHECK_LIST& item : *lists[i]) m_listChecks[i].push_back(item.bCheck ? 1 : 0);
  const std::vector<int32_t*> sw = RecordSwitches();
  for (size_t i = 0; i < sw.size() && i < m_checks.size(); ++i) m_checks[i] = *sw[i] ? 1 : 0;
  if (int32_t* p = RecordSelectAll()) m_nSelectAll = *p;
}

// The reverse of LoadOptions. Disabled checks are written too, since disabling one does not change
// its state. The result is true in every case.
bool CBatchPrintCtrlPageFigure::CommitOptions() {
  const std::vector<CCheckList*> lists = RecordLists();
  // The bounds cover a record list whose length changed since the last load: rows without a copy
  // keep their state.
  for (size_t i = 0; i < lists.size() && i < m_listChecks.size(); ++i)
    for (size_t r = 0; r < lists[i]->size() && r < m_listChecks[i].size(); ++r)
      (*lists[i])[r].bCheck = m_listChecks[i][r] ? 1 : 0;
  const std::vector<int32_t*> sw = RecordSwitches();
  for (size_t i = 0; i < sw.size() && i < m_checks.size(); ++i) *sw[i] = m_checks[i] ? 1 : 0;
  if (int32_t* p = RecordSelectAll()) *p = m_nSelectAll ? 1 : 0;
  return true;
}

// Works on the record, not on the copies. The copies follow here only if RefreshOnSelectAll asks
// for it; OnSelectAll reloads them in any case.
void CBatchPrintCtrlPageFigure::ApplySelectAll(int nState) {
  for (CCheckList* list : RecordLists())
    for (T_CHECK_LIST& item : *list) item.bCheck = nState ? 1 : 0;
  for (int32_t* p : RecordSwitches()) *p = nState ? 1 : 0;
  m_nSelectAll = nState ? 1 : 0;
  if (int32_t* p = RecordSelectAll()) *p = m_nSelectAll;
  if (RefreshOnSelectAll()) LoadOptions();
}

// m_nSelectAll must already hold the state wanted, since nothing here toggles it. Enabling comes
// last because it reads the checks just loaded.
void CBatchPrintCtrlPageFigure::OnSelectAll() {
  const int nState = m_nSelectAll;
  if (int32_t* p = RecordSelectAll()) *p = nState;
  ApplySelectAll(nState);
  LoadOptions();
  ApplyEnabling();
}

// The caption names what the next click does: once all is selected it offers to unselect.
std::string CBatchPrintCtrlPageFigure::GetSelectAllCaption() const {
  return CMsgDll::pfuncLoadStr(m_nSelectAll ? "IDS_MAIN_CMD_UNSELECT_ALL" : "IDS_MAIN_SELECT_ALL");
}

// Overrides go before the layout's text, which lets a page set a caption at run time, as the
// reaction page does for 1443. An unknown ID gives an empty string.
std::string CBatchPrintCtrlPageFigure::GetCheckCaption(int nID) const {
  for (const auto& [id, text] : m_captionOverride)
    if (id == nID) return text;
  for (const T_PAGE_CHECK& c : m_layout.checks)
    if (c.nID == nID) return c.szCaption;
  return {};
}

// Commits first so that the dialog's records hold what the page shows. The figure kind is stored
// before HasSelection and MakeFigurePages, so both find this page's kind in the dialog.
void CBatchPrintCtrlPageFigure::OnPrint() {
  CommitOptions();
  CBatchPrintFigureDlg* pDlg = Dlg();
  if (!pDlg) return;
  pDlg->m_nFigureKind = GetFigureKind();
  if (!pDlg->HasSelection()) {
    AfxMessageBoxKey("IDS_MAIN_BATCH_PRINT_NO_SELECTION_TO_PRINT");
    return;
  }
  IBatchFigureMaker* pMaker = pDlg->GetFigureMaker();
  if (pMaker) pMaker->SetPrintMode(1);
  const BOOL bMade = pDlg->MakeFigurePages("P");
  // Runs whether or not the pages were made, so a failed run does not leave the maker in print
  // mode.
  if (pMaker) pMaker->SetFigureMode();
  if (bMade) pDlg->PrintGatheredPages();
}

// Goes like OnPrint up to the selection test, then makes the pages with "E" instead of "P". The
// maker's mode is not touched and PrintGatheredPages is not called.
void CBatchPrintCtrlPageFigure::OnExportToDWG() {
  CommitOptions();
  CBatchPrintFigureDlg* pDlg = Dlg();
  if (!pDlg) return;
  pDlg->m_nFigureKind = GetFigureKind();
  if (pDlg->HasSelection())
    pDlg->MakeFigurePages("E");
  else
    AfxMessageBoxKey("IDS_MAIN_BATCH_PRINT_NO_SELECTION_TO_EXPORT");
}

// Reads the page's copy, so an edit counts before it is committed. m_checks has one entry per
// layout check, which makes the index valid. An ID the layout lacks reads as unchecked.
int CBatchPrintCtrlPageFigure::GetCheck(int nID) const {
  for (size_t i = 0; i < m_layout.checks.size(); ++i)
    if (m_layout.checks[i].nID == nID) return m_checks[i];
  return 0;
}

// Changes the copy alone: the record waits for CommitOptions, and dependent checks for the next
// ApplyEnabling.
void CBatchPrintCtrlPageFigure::SetCheck(int nID, int nState) {
  for (size_t i = 0; i < m_layout.checks.size(); ++i)
    if (m_layout.checks[i].nID == nID) m_checks[i] = nState ? 1 : 0;
}

bool CBatchPrintCtrlPageFigure::IsEnabled(int nID) const {
  return std::find(m_disabled.begin(), m_disabled.end(), nID) == m_disabled.end();
}

// m_disabled lists the exceptions; an ID not in it is enabled. The two tests keep an ID from being
// listed twice, so one erase is enough to enable it again. The ID need not be a check of the
// layout.
void CBatchPrintCtrlPageFigure::Enable(int nID, bool bEnable) {
  auto it = std::find(m_disabled.begin(), m_disabled.end(), nID);
  if (bEnable && it != m_disabled.end()) m_disabled.erase(it);
  if (!bEnable && it == m_disabled.end()) m_disabled.push_back(nID);
}

// ---------------------------------------------------------------------------------------------
// Structure plan

CBatchPrintCtrlPageFigureMember::CBatchPrintCtrlPageFigureMember(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7355, BatchKind::MEMBER, {kStories(1392)},
                                          {{1589, "Beam"}, {1590, "Column"}, {1591, "Slab"}, {1641, "Wall-Column"},
                                           {1640, "Wall-Beam"}, {1592, "Brace"}, {1642, "Member Number"},
                                           {1643, "Section Name"}, {1644, "Material Name"}, {1649, "질심"},
                                           {1650, "강심"}},
                                          1694, 1346, 1509, 0, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureMember::RecordLists() { return {&Dlg()->m_Member.aStory}; }
// Matching goes by position, not by ID: the fourth check is 1641, Wall-Column, and the fifth 1640,
// Wall-Beam, so nWallColumn must stand before nWallBeam. A new check needs its switch at the same
// place here.
std::vector<int32_t*> CBatchPrintCtrlPageFigureMember::RecordSwitches() {
  T_CHK_PRINT_MEMBER& r = Dlg()->m_Member;
  return {&r.nBeam,   &r.nColumn,    &r.nSlab,     &r.nWallColumn, &r.nWallBeam,   &r.nBrace,
          &r.nMembNo, &r.nSectName,  &r.nMatlName, &r.nCenterMass, &r.nCenterRigid};
}
int32_t* CBatchPrintCtrlPageFigureMember::RecordSelectAll() { return &Dlg()->m_Member.nSelectAll; }

// ---------------------------------------------------------------------------------------------
// Floor loads

CBatchPrintCtrlPageFigureLoad::CBatchPrintCtrlPageFigureLoad(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7368, BatchKind::LOAD, {kStories(1607)},
                                          {{1589, "Slab Load"}, {1590, "Beam Load"}, {1591, "Line Load"},
                                           {1614, "Dead Load"}, {1615, "Live Load"}, {1613, "Self Weight"},
                                           {1617, "Value"}, {1618, "Label"}},
                                          1692, 1611, 1610, 1360, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureLoad::RecordLists() { return {&Dlg()->m_Load.aStory}; }
// IDs have a meaning within one page only: 1589 is the slab load here but the beam on the member
// page. They do not ascend either: 1613, the self weight, comes sixth, after 1614 and 1615.
std::vector<int32_t*> CBatchPrintCtrlPageFigureLoad::RecordSwitches() {
  T_CHK_PRINT_LOAD& r = Dlg()->m_Load;
  return {&r.nSlabLoad, &r.nBeamLoad, &r.nLineLoad, &r.nDeadLoad, &r.nLiveLoad, &r.nSelfWeight, &r.nValue, &r.nLabel};
}
int32_t* CBatchPrintCtrlPageFigureLoad::RecordSelectAll() { return &Dlg()->m_Load.nSelectAll; }

// ---------------------------------------------------------------------------------------------
// Required reinforcement

CBatchPrintCtrlPageFigureSteel::CBatchPrintCtrlPageFigureSteel(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7356, BatchKind::STEEL, {kStories(1394)},
                                          {{1395, "부재종류별 설계 필요 철근량"}, {1338, "Beam"}, {1339, "Column"},
                                           {1333, "Slab"}, {1340, "Wall Column"}, {1341, "Wall Beam"},
                                           {1334, "Brace"}, {1342, "벽 테두리부재 설계 필요 철근량"},
                                           {1675, "Edge Member"}, {1676, "Column"},
                                           {1343, "보 설계 필요 철근량 포락선도"}, {1346, "계단슬래브 설계 필요 철근량 "}},
                                          1698, 1344, 1507, 1345, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureSteel::RecordLists() { return {&Dlg()->m_Steel.aStory}; }
// Two checks read "Column": the third goes with nColumn, the tenth, 1676, with nEdgeColumn.
// Swapping the two would still build and load, but would store each choice under the other figure.
std::vector<int32_t*> CBatchPrintCtrlPageFigureSteel::RecordSwitches() {
  T_CHK_PRINT_STEEL& r = Dlg()->m_Steel;
  return {&r.nByKind,   &r.nBeam,        &r.nColumn,     &r.nSlab,          &r.nWallColumn, &r.nWallBeam,
          &r.nBrace,    &r.nWallEdge,    &r.nEdgeMember, &r.nEdgeColumn,    &r.nBeamEnvelope, &r.nStairSlab};
}
int32_t* CBatchPrintCtrlPageFigureSteel::RecordSelectAll() { return &Dlg()->m_Steel.nSelectAll; }
// 1395 governs the six member kinds and 1342 the two edge checks; the envelope 1343 and the stair
// slab 1346 depend on neither. With 1395 off and 1342 on, 1338 is disabled and 1675 enabled.
void CBatchPrintCtrlPageFigureSteel::ApplyEnabling() {
  const bool bByKind = GetCheck(1395) != 0;
  for (int id : {1338, 1339, 1333, 1340, 1341, 1334}) Enable(id, bByKind);
  const bool bEdge = GetCheck(1342) != 0;
  for (int id : {1675, 1676}) Enable(id, bEdge);
}

// ---------------------------------------------------------------------------------------------
// Actual reinforcement

CBatchPrintCtrlPageFigureRebar::CBatchPrintCtrlPageFigureRebar(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7371, BatchKind::REBAR, {kStories(1661)},
                                          {{1664, "부재종류별 실배근도"}, {1665, "Beam"}, {1666, "Column"},
                                           {1667, "Slab"}, {1668, "Wall Column"}, {1669, "Wall Beam"},
                                           {1675, "Brace"}, {1671, "벽 테두리부재 실배근도"}, {1673, "Edge Member"},
                                           {1674, "Column"}},
                                          1697, 1663, 1662, 1366, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureRebar::RecordLists() { return {&Dlg()->m_Rebar.aStory}; }
// "Edge Member" and "Column" of the wall boundary member are stored as the user checked them.
std::vector<int32_t*> CBatchPrintCtrlPageFigureRebar::RecordSwitches() {
  T_CHK_PRINT_REBAR& r = Dlg()->m_Rebar;
  return {&r.nByKind, &r.nBeam,     &r.nColumn,     &r.nSlab,      &r.nWallColumn,
          &r.nWallBeam, &r.nBrace,  &r.nWallEdge,   &r.nEdgeMember, &r.nEdgeColumn};
}
int32_t* CBatchPrintCtrlPageFigureRebar::RecordSelectAll() { return &Dlg()->m_Rebar.nSelectAll; }
// 1675 is the brace here, whereas the steel page uses it for the edge member, so the ID list of
// one page cannot serve the other.
void CBatchPrintCtrlPageFigureRebar::ApplyEnabling() {
  const bool bByKind = GetCheck(1664) != 0;
  for (int id : {1665, 1666, 1667, 1668, 1669, 1675}) Enable(id, bByKind);
}

// ---------------------------------------------------------------------------------------------
// Deflection

CBatchPrintCtrlPageFigureDeform::CBatchPrintCtrlPageFigureDeform(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7351, BatchKind::DEFORM, {kStories(1398), {1400, "하중조건"}},
                                          {{1355, "슬라브 탄성처짐"}, {1396, "보 탄성/장기 처짐"}, {1589, "탄성"},
                                           {1590, "장기"}, {1591, "탄성(상대)"}, {1592, "탄성(절대)"},
                                           {1593, "장기"}, {1594, "발생값 (1/000)"}, {1595, "발생값"}},
                                          1690, 1361, 1505, 1362, true}) {}
// The stories must come first and the loads second: ApplyEnabling takes m_listChecks[1] to be the
// loads.
std::vector<CCheckList*> CBatchPrintCtrlPageFigureDeform::RecordLists() {
  return {&Dlg()->m_Deform.aStory, &Dlg()->m_Deform.aLoad};
}
// The caption "장기" appears twice, as 1590 for the slab and 1593 for the beam; only the position
// ties each to its own switch.
std::vector<int32_t*> CBatchPrintCtrlPageFigureDeform::RecordSwitches() {
  T_CHK_PRINT_DEFORM& r = Dlg()->m_Deform;
  return {&r.nSlab,           &r.nBeam,           &r.nSlabElastic, &r.nSlabLongTerm, &r.nBeamElasticRel,
          &r.nBeamElasticAbs, &r.nBeamLongTerm,   &r.nRatio,       &r.nValue};
}
int32_t* CBatchPrintCtrlPageFigureDeform::RecordSelectAll() { return &Dlg()->m_Deform.nSelectAll; }
void CBatchPrintCtrlPageFigureDeform::ApplyEnabling() {
  // The long-term checks need the serviceability item among the checked loads.
  bool bLongTerm = false;
  const CCheckList& loads = Dlg()->m_Deform.aLoad;
  // The row states come from the page's copy, so a load just ticked counts before it is committed,
  // while the kind is read from the record. Row r must therefore mean the same item in both, which
  // holds after LoadOptions.
  for (size_t r = 0; r < loads.size() && r < m_listChecks[1].size(); ++r) {
    if (!m_listChecks[1][r]) continue;
    if (loads[r].nKind == T_CHECK_LIST::KIND_SERVICEABILITY) {
      bLongTerm = true;
      break;
    }
  }
  // With the slab on, the beam off and no serviceability load checked, 1589 is enabled and 1590 to
  // 1593 are disabled. 1594 and 1595 are not governed here.
  const bool bSlab = GetCheck(1355) != 0, bBeam = GetCheck(1396) != 0;
  Enable(1589, bSlab);
  Enable(1590, bSlab && bLongTerm);
  Enable(1591, bBeam);
  Enable(1592, bBeam);
  Enable(1593, bBeam && bLongTerm);
}

// ---------------------------------------------------------------------------------------------
// Crack width

CBatchPrintCtrlPageFigureCrack::CBatchPrintCtrlPageFigureCrack(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7354, BatchKind::CRACK, {kStories(1402)},
                                          {{1499, "슬래브 균열폭"}, {1418, "보 균열폭"}, {1589, "발생값"},
                                           {1590, "발생값/허용값"}, {1591, "발생값"}, {1592, "발생값/허용값"}},
                                          1689, 1359, 1504, 1360, true}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureCrack::RecordLists() { return {&Dlg()->m_Crack.aStory}; }
// 1589 and 1591 share one caption, as do 1590 and 1592; the first two belong to the slab, 1591 and
// 1592 to the beam.
std::vector<int32_t*> CBatchPrintCtrlPageFigureCrack::RecordSwitches() {
  T_CHK_PRINT_CRACK& r = Dlg()->m_Crack;
  return {&r.nSlab, &r.nBeam, &r.nSlabValue, &r.nSlabRatio, &r.nBeamValue, &r.nBeamRatio};
}
int32_t* CBatchPrintCtrlPageFigureCrack::RecordSelectAll() { return &Dlg()->m_Crack.nSelectAll; }
void CBatchPrintCtrlPageFigureCrack::ApplyEnabling() {
  for (int id : {1589, 1590}) Enable(id, GetCheck(1499) != 0);
  for (int id : {1591, 1592}) Enable(id, GetCheck(1418) != 0);
}

// ---------------------------------------------------------------------------------------------
// Column axial ratio

CBatchPrintCtrlPageFigureAxial::CBatchPrintCtrlPageFigureAxial(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7350, BatchKind::AXIAL, {kStories(1404)}, {}, 1695, 1365, 1239, 1366, true}) {}
// The layout has no checks, so the story rows and select-all are the choices this page stores.
std::vector<CCheckList*> CBatchPrintCtrlPageFigureAxial::RecordLists() { return {&Dlg()->m_Axial.aStory}; }
int32_t* CBatchPrintCtrlPageFigureAxial::RecordSelectAll() { return &Dlg()->m_Axial.nSelectAll; }

// ---------------------------------------------------------------------------------------------
// Member forces by load case

namespace {

// Shared by the member force and design force pages, so this order serves two layouts. The five
// main figures come first, then the parts: column top and bottom, wall column top and bottom, wall
// beam moment and shear. A change here needs the same change in both layouts.
std::vector<int32_t*> ForceSwitches(T_FORCE_SWITCHES& s) {
  return {&s.nSlabMoment,    &s.nBeamMoment,       &s.nBeamShear,       &s.nColumnForce,
          &s.nWallForce,     &s.nColumnTop,        &s.nColumnBottom,    &s.nWallColumnTop,
          &s.nWallColumnBottom, &s.nWallBeamMoment, &s.nWallBeamShear};
}

}  // namespace

CBatchPrintCtrlPageFigureMembForce::CBatchPrintCtrlPageFigureMembForce(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7352, BatchKind::MEMBFORCE, {kStories(1368), {1370, "하중조건"}},
                                          {{1482, "슬라브 휨 모멘트도"}, {1483, "보 휨 모멘트도"}, {1484, "보 전단력도"},
                                           {1485, "기둥 상부/하부 내력도"}, {1489, "벽 내력도"}, {1589, "상부"},
                                           {1590, "하부"}, {1591, "상부"}, {1592, "하부"}, {1593, "휨"},
                                           {1594, "전단"}},
                                          1693, 1389, 1508, 1390, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureMembForce::RecordLists() {
  return {&Dlg()->m_MembForce.aStory, &Dlg()->m_MembForce.aLoad};
}
std::vector<int32_t*> CBatchPrintCtrlPageFigureMembForce::RecordSwitches() { return ForceSwitches(Dlg()->m_MembForce.sw); }
int32_t* CBatchPrintCtrlPageFigureMembForce::RecordSelectAll() { return &Dlg()->m_MembForce.nSelectAll; }
// 1485 opens the column's top and bottom, 1489 the wall's four parts. 1492 and 1496 follow the
// wall too; they are not checks of the layout, which Enable allows.
void CBatchPrintCtrlPageFigureMembForce::ApplyEnabling() {
  for (int id : {1589, 1590}) Enable(id, GetCheck(1485) != 0);
  for (int id : {1492, 1591, 1592, 1496, 1593, 1594}) Enable(id, GetCheck(1489) != 0);
}

// ---------------------------------------------------------------------------------------------
// Design forces by combination

CBatchPrintCtrlPageFigureDsgnForce::CBatchPrintCtrlPageFigureDsgnForce(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7353, BatchKind::DSGNFORCE, {kStories(1407), {1409, "하중조합"}},
                                          {{1386, "슬라브 휨 모멘트 포락선도"}, {1389, "보 휨 모멘트 포락선도"},
                                           {1390, "보 전단력 포락선도"}, {1410, "슬라브 휨 모멘트도"},
                                           {1411, "보 휨 모멘트도"}, {1412, "보 전단력도"},
                                           {1413, "기둥 상부/하부 내력도"}, {1418, "벽 내력도"}, {1682, "상부"},
                                           {1683, "하부"}, {1684, "상부"}, {1685, "하부"}, {1686, "휨"},
                                           {1687, "전단"}},
                                          1691, 1473, 1506, 1474, false}) {}
std::vector<CCheckList*> CBatchPrintCtrlPageFigureDsgnForce::RecordLists() {
  return {&Dlg()->m_DsgnForce.aStory, &Dlg()->m_DsgnForce.aLoad};
}
// The three envelope switches go ahead of the eleven shared ones, as in the layout: the slab
// moment is at position 0 as an envelope and at position 3 by combination.
std::vector<int32_t*> CBatchPrintCtrlPageFigureDsgnForce::RecordSwitches() {
  T_CHK_PRINT_DSGNFORCE& r = Dlg()->m_DsgnForce;
  std::vector<int32_t*> sw{&r.nSlabMomentEnv, &r.nBeamMomentEnv, &r.nBeamShearEnv};
  for (int32_t* p : ForceSwitches(r.sw)) sw.push_back(p);
  return sw;
}
int32_t* CBatchPrintCtrlPageFigureDsgnForce::RecordSelectAll() { return &Dlg()->m_DsgnForce.nSelectAll; }
bool CBatchPrintCtrlPageFigureDsgnForce::CombinationsOn() const { return Dlg()->m_nLcomSwitch != 0; }

void CBatchPrintCtrlPageFigureDsgnForce::OnInitDialog() {
  // Must happen before the base call, which copies the record into the checks. The envelope
  // switches and the stories keep their stored states.
  if (!CombinationsOn()) Dlg()->m_DsgnForce.sw = T_FORCE_SWITCHES{};
  CBatchPrintCtrlPageFigure::OnInitDialog();
}

// With combinations on, the base does it all. With them off, only the stories and the three
// envelopes change; the combination list and the force switches, which ApplyEnabling disables,
// stay as they are.
void CBatchPrintCtrlPageFigureDsgnForce::ApplySelectAll(int nState) {
  if (CombinationsOn()) {
    CBatchPrintCtrlPageFigure::ApplySelectAll(nState);
    return;
  }
  T_CHK_PRINT_DSGNFORCE& r = Dlg()->m_DsgnForce;
  for (T_CHECK_LIST& item : r.aStory) item.bCheck = nState ? 1 : 0;
  r.nSlabMomentEnv = r.nBeamMomentEnv = r.nBeamShearEnv = nState ? 1 : 0;
  r.nSelectAll = 0;
  m_nSelectAll = nState ? 1 : 0;
  LoadOptions();
  m_nSelectAll = nState ? 1 : 0;
}

// List 1 is the combination list. A part needs both the combination switch and its heading check:
// with combinations off, 1682 stays disabled even if 1413 is checked.
void CBatchPrintCtrlPageFigureDsgnForce::ApplyEnabling() {
  const bool bComb = CombinationsOn();
  EnableList(1, bComb);
  for (int id : {1410, 1411, 1412, 1413, 1418}) Enable(id, bComb);
  for (int id : {1682, 1683}) Enable(id, bComb && GetCheck(1413) != 0);
  for (int id : {1422, 1684, 1685, 1424, 1686, 1687}) Enable(id, bComb && GetCheck(1418) != 0);
}

// ---------------------------------------------------------------------------------------------
// Lowest-story maximum combination forces

CBatchPrintCtrlPageFigureReaction::CBatchPrintCtrlPageFigureReaction(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7357, BatchKind::REACTION, {},
                                          {{1429, "Vymax"}, {1430, "Vzmax"}, {1431, "Nmax"}, {1432, "Nmin"},
                                           {1433, "Mymax"}, {1434, "Mzmax"}, {1435, "영구조합(DL+LL)"},
                                           {1436, "Vymax"}, {1437, "Vzmax"}, {1438, "Nmax"}, {1439, "Nmin"},
                                           {1440, "Mymax"}, {1441, "Mzmax"}, {1442, "영구조합(DL+LL)"},
                                           {1443, "1.0D+0.5L"}},
                                          1696, 1445, 1511, 1446, false}) {}
void CBatchPrintCtrlPageFigureReaction::OnInitDialog() {
  CBatchPrintCtrlPageFigure::OnInitDialog();
  if (IBatchFigureMaker* pMaker = Dlg()->GetFigureMaker()) {
    // Clearing first keeps a second initialisation from adding another entry for 1443, where the
    // older one would be found first and win.
    m_captionOverride.clear();
    m_captionOverride.emplace_back(1443, pMaker->GetQuasiPermanantLcomName());
  }
}
// The layout has two runs of seven checks and 1443 last, so nBasic and nStandard must have seven
// items each to fill positions 0 to 6 and 7 to 13, with nQuasiPermanent at 14.
std::vector<int32_t*> CBatchPrintCtrlPageFigureReaction::RecordSwitches() {
  T_CHK_PRINT_REACTION& r = Dlg()->m_Reaction;
  std::vector<int32_t*> sw;
  // The loop variable has to be a reference; the address of a copy would be dead once the loop
  // moves on.
  for (int32_t& v : r.nBasic) sw.push_back(&v);
  for (int32_t& v : r.nStandard) sw.push_back(&v);
  sw.push_back(&r.nQuasiPermanent);
  return sw;
}
int32_t* CBatchPrintCtrlPageFigureReaction::RecordSelectAll() { return &Dlg()->m_Reaction.nSelectAll; }

// ---------------------------------------------------------------------------------------------
// Mode shapes

CBatchPrintCtrlPageFigureMode::CBatchPrintCtrlPageFigureMode(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7358, BatchKind::MODE, {{1452, "모드"}}, {}, 1699, 1449, 1510, 1450, false}) {}
// Lists modes instead of stories, yet loading, committing and select-all treat the rows alike, as
// they only touch bCheck.
std::vector<CCheckList*> CBatchPrintCtrlPageFigureMode::RecordLists() { return {&Dlg()->m_Mode.aMode}; }
int32_t* CBatchPrintCtrlPageFigureMode::RecordSelectAll() { return &Dlg()->m_Mode.nSelectAll; }

// ---------------------------------------------------------------------------------------------
// The empty page

CBatchPrintCtrlPageFigureDummy::CBatchPrintCtrlPageFigureDummy(CBatchPrintFigureGraphic* pParent)
    : CBatchPrintCtrlPageFigure(pParent, {7359, 0, {}, {}, 0, 0, 0, 0, false}) {}
