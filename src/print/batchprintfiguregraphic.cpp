/*
 * Runs the options page of the batch figure print: eleven figure kinds, each with an on/off switch
 * and its own sub-page, plus an empty page shown when no kind is on. The switches in m_sw are a
 * working copy of the dialog's kind switches, loaded on initialisation or LoadOptions and written
 * back by CommitOptions. Changing pages through ShowPage commits the page being left to the
 * dialog's records, then loads the new one from them. Page index i stands for figure kind i + 1
 * throughout.
 */
#include "src/print/batchprintfiguregraphic.h"

#include "src/print/batchprintfiguredlg.h"

const std::array<CBatchPrintFigureGraphic::T_KIND_ROW, CBatchPrintFigureGraphic::PAGE_COUNT>&
CBatchPrintFigureGraphic::KindRows() {
  // Row order matches m_pages, so a row and its page must move together; the last row belongs to
  // the empty page.
  static const std::array<T_KIND_ROW, PAGE_COUNT> rows{{
      {1462, 1456, "구조 평면 간략도"},
      {1472, 1470, "하중 간략도"},
      {1463, 1457, "설계 필요 철근량"},
      {1474, 1473, "실배근도"},
      {1464, 1458, "처짐"},
      {1331, 1329, "균열폭"},
      {1465, 1468, "기둥 축압비"},
      {1453, 1454, "하중 조건별\n부재 표준 내력도"},
      {1466, 1459, "하중 조합별\n부재 설계 내력도"},
      {1467, 1460, "밑층 기둥, 벽체\n최대조합내력 간략도"},
      {1455, 1461, "구조 2D 진동모드 간략도"},
      {0, 1471, "DUMMY"},
  }};
  return rows;
}

CBatchPrintFigureGraphic::CBatchPrintFigureGraphic(CBatchPrintFigureDlg* pDlg) : m_pDlg(pDlg) {
  m_pages[0] = std::make_unique<CBatchPrintCtrlPageFigureMember>(this);
  m_pages[1] = std::make_unique<CBatchPrintCtrlPageFigureLoad>(this);
  m_pages[2] = std::make_unique<CBatchPrintCtrlPageFigureSteel>(this);
  m_pages[3] = std::make_unique<CBatchPrintCtrlPageFigureRebar>(this);
  m_pages[4] = std::make_unique<CBatchPrintCtrlPageFigureDeform>(this);
  m_pages[5] = std::make_unique<CBatchPrintCtrlPageFigureCrack>(this);
  m_pages[6] = std::make_unique<CBatchPrintCtrlPageFigureAxial>(this);
  m_pages[7] = std::make_unique<CBatchPrintCtrlPageFigureMembForce>(this);
  m_pages[8] = std::make_unique<CBatchPrintCtrlPageFigureDsgnForce>(this);
  m_pages[9] = std::make_unique<CBatchPrintCtrlPageFigureReaction>(this);
  m_pages[10] = std::make_unique<CBatchPrintCtrlPageFigureMode>(this);
  m_pages[11] = std::make_unique<CBatchPrintCtrlPageFigureDummy>(this);
  m_checkEnabled.fill(true);
}

CBatchPrintFigureGraphic::~CBatchPrintFigureGraphic() = default;

void CBatchPrintFigureGraphic::SwitchesFromDlg() {
  for (int i = 0; i < BatchKind::COUNT; ++i) m_sw[i] = m_pDlg->KindSwitch(i + 1) ? 1 : 0;
}

void CBatchPrintFigureGraphic::SwitchesToDlg() {
  for (int i = 0; i < BatchKind::COUNT; ++i) m_pDlg->KindSwitch(i + 1) = m_sw[i] ? 1 : 0;
}

// The dialog's m_bConcreteDesign and m_bDrawInfo must be set before this runs. Index 3 needs both;
// the other listed kinds need only the design results. Switches are read before ApplyCurrentPage,
// which derives the button states from them.
void CBatchPrintFigureGraphic::OnInitDialog() {
  const bool bDesign = m_pDlg->m_bConcreteDesign != 0;
  m_checkEnabled.fill(true);
  for (int i : {2, 4, 5, 6, 8, 9}) m_checkEnabled[i] = bDesign;
  m_checkEnabled[3] = bDesign && m_pDlg->m_bDrawInfo != 0;
  for (auto& page : m_pages) page->OnInitDialog();
  SwitchesFromDlg();
  ApplyCurrentPage();
}

void CBatchPrintFigureGraphic::LoadOptions() {
  SwitchesFromDlg();
  ApplyCurrentPage();
}

// Switches are stored even from the empty page, but FALSE is then returned and nCurPage keeps the
// last real page.
BOOL CBatchPrintFigureGraphic::CommitOptions() {
  SwitchesToDlg();
  if (m_nCurPage == PAGE_EMPTY) return FALSE;
  m_pages[m_nCurPage]->CommitOptions();
  m_pDlg->m_Graphic.nCurPage = m_nCurPage;
  return TRUE;
}

// Loads without committing the outgoing page, whose old contents would otherwise overwrite the
// records just restored. An nCurPage out of range, such as 12 or -1, falls back to page 0.
void CBatchPrintFigureGraphic::ApplyCurrentPage() {
  int nIndex = m_pDlg->m_Graphic.nCurPage;
  if (nIndex < 0 || nIndex >= PAGE_COUNT) nIndex = 0;
  m_nPressed = nIndex;
  m_nCurPage = nIndex;
  m_pages[nIndex]->LoadOptions();
  m_bShownOnce = true;
  for (int i = 0; i < BatchKind::COUNT; ++i) m_buttonEnabled[i] = m_sw[i] != 0;
  m_buttonEnabled[PAGE_EMPTY] = true;
}

void CBatchPrintFigureGraphic::ShowPage(int nIndex) {
  if (nIndex < 0 || nIndex >= PAGE_COUNT) return;
  m_nPressed = nIndex;
  if (m_bShownOnce && nIndex == m_nCurPage) return;
  // Must precede the change of m_nCurPage, which still names the page to be stored.
  CommitOptions();
  m_nCurPage = nIndex;
  m_bShownOnce = true;
  m_pages[nIndex]->LoadOptions();
}

void CBatchPrintFigureGraphic::ShowFirstCheckedPage() {
  for (int i = 0; i < BatchKind::COUNT; ++i)
    if (m_sw[i]) {
      ShowPage(i);
      return;
    }
  ShowPage(PAGE_EMPTY);
}

// Expects m_sw[nIndex] to hold the new state already. With kinds 1 and 4 on, clearing index 3
// moves to page 0; clearing the last one shows the empty page.
void CBatchPrintFigureGraphic::OnKindCheck(int nIndex) {
  if (nIndex < 0 || nIndex >= BatchKind::COUNT) return;
  if (m_sw[nIndex]) {
    m_buttonEnabled[nIndex] = true;
    ShowPage(nIndex);
  } else {
    m_buttonEnabled[nIndex] = false;
    ShowFirstCheckedPage();
  }
}

void CBatchPrintFigureGraphic::SelectAllFigures(int nState) {
  const int v = nState ? 1 : 0;
  m_sw.fill(v);
  // Without design results, only indexes 0, 1, 7 and 10 stay on.
  if (v && !m_pDlg->m_bConcreteDesign)
    for (int i : {2, 3, 4, 5, 6, 8, 9}) m_sw[i] = 0;
  if (!m_pDlg->m_bDrawInfo) m_sw[3] = 0;
  for (int i = 0; i < BatchKind::COUNT; ++i) m_buttonEnabled[i] = m_sw[i] != 0;

  CBatchPrintFigureDlg& d = *m_pDlg;
  auto setList = [v](CCheckList& list) {
    for (T_CHECK_LIST& item : list) item.bCheck = v;
  };
  // Every list and every switch of the records, as the pages' select-all would set them.
  for (int i = 0; i < PAGE_EMPTY; ++i)
    if (i != 8) m_pages[i]->ApplySelectAll(v);
  // The design forces: with combinations everything, else the stories and the envelopes.
  if (d.m_nLcomSwitch) {
    m_pages[8]->ApplySelectAll(v);
  } else {
    setList(d.m_DsgnForce.aStory);
    d.m_DsgnForce.nSlabMomentEnv = d.m_DsgnForce.nBeamMomentEnv = d.m_DsgnForce.nBeamShearEnv = v;
    // Stays 0 even when selecting, since only part of this record was set.
    d.m_DsgnForce.nSelectAll = 0;
  }

  // The shown page takes the records' new state first, so that leaving it commits nothing stale.
  m_pages[m_nCurPage]->LoadOptions();
  if (!v) {
    ShowPage(PAGE_EMPTY);
  } else if (m_nPressed >= 0 && m_nPressed < BatchKind::COUNT && m_sw[m_nPressed]) {
    // The page shown shows its record as it now is.
    m_nCurPage = m_nPressed;
    m_pages[m_nCurPage]->LoadOptions();
  } else if (m_sw[0]) {
    ShowPage(0);
  } else {
    ShowFirstCheckedPage();
  }
  // Needed because ShowPage returns early, without loading, when the page is already shown.
  m_pages[m_nCurPage]->LoadOptions();
}
