/*
 * Fills the tree with one item per report name and turns a chosen item into a table lookup by its
 * text. Double-click and key press both go through OpenFirstSelectedLeaf to OpenReport, which
 * settles on one item and passes its text to HandleReport; that opens or closes the story dialog
 * and then names the first missing piece of data. OnUpdate adjusts bar and colours by the hint and
 * then rebuilds the tree, so item handles must not be kept across an update.
 */
#include "designworksctrl.h"

#include "platform/base/mainframeservice.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultcases.h"

namespace {

constexpr UINT kDesignBitmap = 732;
constexpr int kDesignImageCount = 2;

// The checks of the current document: design results by the post controller; design load
// combinations are the strength combinations of the result database. Walls for edge members and
// pattern loads are not kept by the model yet.
class CDocReportData : public IDesignReportData {
 public:
  bool IsDesignResultEnable() const override {
    const CPostCtrl4Dgn* p = CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST();
    // The current document is tested as well, because the controller pointer is fetched without
    // reference to any document.
    return CDBDoc::m_pDBDoc && p && p->IsDesignResultEnable();
  }
  bool HasWallsForEdgeMembers() const override { return false; }
  bool HasPatternLoad() const override { return false; }
  bool HasDesignLoadCombinations() const override {
    CDBDoc* pDoc = CDBDoc::m_pDBDoc;
    const CClassPLcom* pLcom = pDoc ? pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPLcom>() : nullptr;
    if (!pLcom) return false;
    // One strength combination is enough, so the scan stops at the first; an empty table gives
    // false.
    for (const auto& [k, rec] : pLcom->GetRecords())
      if (rec.nLoadType == T_PLCOM_D::LOAD_STRENGTH) return true;
    return false;
  }
};

// What a report needs: the story dialog, and its checks in order.
enum ECheck { CHECK_DESIGN, CHECK_EDGE, CHECK_PATTERN, CHECK_DESIGN_FORCE };
// The checks run in the listed order and the first failure ends them, so the order decides which
// message the user sees.
struct T_REPORT_RULE {
  const char* szKey;
  bool bOpenDialog;
  std::vector<ECheck> checks;
};

// Rows are found by key text, so their order is free and need not follow kReportKeys; a report
// added there needs a row here too, or choosing it ends in the "not exist" message.
const std::vector<T_REPORT_RULE>& ReportRules() {
  static const std::vector<T_REPORT_RULE> rules = {
      {"IDS_REPORT_TXT_FILE_BMASS", false, {}},
      {"IDS_REPORT_TXT_FILE_BZQ", false, {}},
      {"IDS_REPORT_TXT_FILE_BDISP", false, {}},
      {"IDS_REPORT_TXT_FILE_BPJ", true, {CHECK_DESIGN}},
      {"IDS_REPORT_TXT_FILE_SATBMB", false, {CHECK_DESIGN, CHECK_EDGE}},
      {"IDS_REPORT_TXT_FILE_BGCPJ", false, {CHECK_DESIGN}},
      {"IDS_REPORT_TXT_FILE_BNL", true, {}},
      {"IDS_REPORT_TXT_FILE_BPL", false, {CHECK_PATTERN}},
      {"IDS_REPORT_TXT_FILE_BDF", true, {CHECK_DESIGN_FORCE, CHECK_DESIGN}},
      {"IDS_REPORT_TXT_FILE_BDCNL", false, {CHECK_DESIGN}},
      {"IDS_REPORT_TXT_FILE_BV02Q", false, {}},
      {"IDS_REPORT_TXT_FILE_SATK", false, {}},
      {"IDS_REPORT_TXT_FILE_BFS", false, {}},
      {"IDS_REPORT_TXT_FILE_BV", false, {CHECK_DESIGN}},
  };
  return rules;
}

}  // namespace

CDesignWorksCtrl::CDesignWorksCtrl() {
  // The names are loaded once here and reused by each rebuild.
  for (int i = 0; i < kReportCount; ++i) m_names[i] = CMsgDll::pfuncLoadStr(kReportKeys[i]);
}

CDesignWorksCtrl::~CDesignWorksCtrl() = default;

CDBDoc* CDesignWorksCtrl::GetDocument() const { return GetAttached() == 1 ? CDBDoc::m_pDBDoc : nullptr; }

// A source set through SetReportData wins over the document. It is held as a plain pointer and not
// owned, so it must outlive its use here or be reset to null.
const IDesignReportData& CDesignWorksCtrl::Data() const {
  static const CDocReportData docData;
  return m_pData ? *m_pData : docData;
}

void CDesignWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

void CDesignWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  pTree->SetImageStrips({{kDesignBitmap, 0xFFFFFF, kDesignImageCount, kDesignBitmap}});
}

void CDesignWorksCtrl::OnCreate() {
  Rebuild(true);
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetTreeStyles(pTree->GetTreeStyles() & ~TVS_LINESATROOT);
}

void CDesignWorksCtrl::ShowAndRebuild() {
  ShowBar(TRUE);
  HideAllItems(FALSE);
  Rebuild(true);
}

void CDesignWorksCtrl::Rebuild(bool bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  pTree->DeleteAllItems();
  m_hRoot = InsertTreeRootItem(pTree, CMsgDll::pfuncLoadStr("IDS_TM_TEXT_MAIN"), IMG_ROOT, IMG_ROOT);
  const std::string fmt = CMsgDll::pfuncLoadStr("IDS_MAIN_FIGUREWORK_STR_FORMAT");
  // The item text later serves as the lookup key in HandleReport, so the format has to give back
  // the name unchanged for a report to be found.
  for (const std::string& name : m_names)
    InsertTreeItem(pTree, m_hRoot, DesignCode::REPORT, SubstituteMsgArgs(fmt, {name}), IMG_REPORT, IMG_REPORT);
  pTree->ExpandCompletely(m_hRoot);
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  if (bExpand) pTree->ExpandCompletely(m_hRoot);
  pTree->Invalidate();
}

void CDesignWorksCtrl::HandleReport(const std::string& text) {
  const IDesignReportData& data = Data();
  for (const T_REPORT_RULE& rule : ReportRules()) {
    if (CMsgDll::pfuncLoadStr(rule.szKey) != text) continue;
    // The dialog is switched before the checks run, so a failed check leaves it as the rule set
    // it.
    if (rule.bOpenDialog)
      I_MainFrameBase::CreateDesignDlg();
    else
      I_MainFrameBase::CloseDesignDlg();
    for (ECheck check : rule.checks) {
      const char* szFail = nullptr;
      switch (check) {
        case CHECK_DESIGN:
          if (!data.IsDesignResultEnable()) szFail = "IDS_TM_TEXT_DESIGN_RESULT_NOT_EXIST";
          break;
        case CHECK_EDGE:
          if (!data.HasWallsForEdgeMembers()) szFail = "IDS_TM_TEXT_EDGE_NOT_EXIST";
          break;
        case CHECK_PATTERN:
          if (!data.HasPatternLoad()) szFail = "IDS_TM_TEXT_PATTERNLOAD_NOT_EXIST";
          break;
        case CHECK_DESIGN_FORCE:
          if (!data.HasDesignLoadCombinations()) szFail = "IDS_TM_TEXT_DESIGN_FORCE_NOT_EXIST";
          break;
      }
      if (szFail) {
        AfxMessageBoxKey(szFail, MB_OK);
        // Leaves the check loop, so at most one message appears: the BDF report with neither load
        // combinations nor design results complains only about the combinations.
        break;
      }
    }
    return;
  }
  // Reached when no rule matches the text; a story dialog left from an earlier report is closed
  // first.
  I_MainFrameBase::CloseDesignDlg();
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_TM_TEXT_NOT_EXIST"), {text}), MB_OK);
}

void CDesignWorksCtrl::OpenReport(UINT nCode, bool bOpen) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || nCode < DesignCode::REPORT_FIRST || nCode > DesignCode::REPORT) return;
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return;
  const HTREEITEM hParent = pTree->GetParentItem(selected[0]);
  HTREEITEM hLast = selected[0];
  // Walks the siblings of the first selected item and keeps the last selected one, so with the
  // second and fifth reports selected the fifth opens. Items under another parent are not looked
  // at.
  for (HTREEITEM h = hParent ? pTree->GetChildItem(hParent) : pTree->GetRootItem(); h; h = pTree->GetNextSiblingItem(h))
    if (pTree->IsSelected(h)) hLast = h;
  if (bOpen) HandleReport(pTree->GetItemText(hLast));
}

void CDesignWorksCtrl::OpenFirstSelectedLeaf() {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return;
  const UINT nCode = pTree->GetItemData(selected[0]);
  // The code must fit and the item must have no children, so a grouping node does not open a
  // report.
  if ((nCode == 1011 || nCode == DesignCode::REPORT) && !pTree->ItemHasChildren(selected[0])) OpenReport(nCode, true);
}

BOOL CDesignWorksCtrl::OnDblclk() {
  CDBDoc* pDoc = GetDocument();
  // In slab detail mode the double-click is consumed with a message and no report opens.
  if (pDoc && pDoc->IsPostSlabDetailMode()) {
    GMsgOutNF(CMsgDll::pfuncLoadStr("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate"));
    return TRUE;
  }
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return FALSE;
  OpenFirstSelectedLeaf();
  return TRUE;
}

BOOL CDesignWorksCtrl::OnKeyDown(UINT nKey) {
  // 13 is Enter and 32 is Space; other keys are passed on to the tree. With nothing selected the
  // two keys are stopped here.
  if (nKey != 13 && nKey != 32) return TRUE;
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return FALSE;
  OpenFirstSelectedLeaf();
  return TRUE;
}

// The hint decides only the bar and the colours. Hints without a case of their own still reach the
// rebuild below.
void CDesignWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
      ApplyColors();
      ShowBar(FALSE);
      break;
    case UPDATE_MODELLING_MODE:
      ShowBar(FALSE);
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
    case UPDATE_DESIGN_FINISHED:
      ShowBar(TRUE);
      break;
    case UPDATE_DISPLAY_OPTIONS:
      ApplyColors();
      pTree->Invalidate();
      break;
    default:
      break;
  }
  // The scroll position is read before Rebuild deletes the items, and restored only if the new
  // tree still has a row at that index.
  const int nFirst = pTree->GetFirstVisibleRow();
  Rebuild(true);
  if (pTree->GetItemAtRow(nFirst)) pTree->SetFirstVisibleRow(nFirst);
}
