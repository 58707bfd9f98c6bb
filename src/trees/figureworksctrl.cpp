/*
 * Builds the result figure tree from the figure generator's list and leads a selected row back to
 * an index in that list for drawing. Rebuild places entries by their position: entry 0 first, then
 * the member forces, then the design forces. The way back goes by title: GetSelectedFigure
 * compares the selected row's title with the list, and ShowFigure hands the index it finds to the
 * generator. OnUpdate runs MakeDefaultFigureData before the rebuild, because Rebuild itself does
 * not fill the list.
 */
#include "figureworksctrl.h"

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/testenv.h"
#include "platform/base/waitcursor.h"
#include "platform/db/dblib.h"
#include "platform/db/dbdoc.h"
#include "src/graphic/wqmfigure.h"

namespace {
constexpr UINT kResultBitmap = 925;
constexpr int kResultImageCount = 9;
}  // namespace

void CFigureWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  pTree->SetImageStrips({{kResultBitmap, 0xFFFFFF, kResultImageCount, kResultBitmap}});
}

void CFigureWorksCtrl::AddFigureData(CWQMFigure* pFig, const std::vector<std::string>& first,
                                     const std::vector<std::string>& second) {
  pFig->AddDefaultFigureData(first, second);
  pFig->AddDefaultFigurePilotiData();
}

void CFigureWorksCtrl::Rebuild(bool bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  pTree->DeleteAllItems();
  m_hRoot = InsertTreeRootItem(pTree, CMsgDll::pfuncLoadStr("IDS_TM_FIGURE_MAIN"), IMG_ROOT, IMG_ROOT);
  if (CWQMFigure* pFig = GetFigure()) {
    const std::vector<T_FIGURE_ENTRY>& list = pFig->GetFigureList();
    const HTREEITEM hGroup = FindOrMakeGroup(FigureCode::DEFAULT_GROUP, !list.empty());
    if (hGroup && !list.empty()) {
      constexpr UINT c = FigureCode::DEFAULT_ITEM;
      Insert(hGroup, c, list[0].strTitle, IMG_FIRST_FIGURE);
      InsertEntries(Insert(hGroup, c, CMsgDll::pfuncLoadStr("IDS_OV_WQM_Figure_Member_Force"), IMG_MEMBER_FORCE), c,
                    list, 1, kMemberForceCount);
      // The start is 1 + 8 = 9, so with 12 design forces the two calls ask for entries 1 to 8 and
      // 9 to 20. The generator's order decides the branch, not an entry's kind.
      InsertEntries(Insert(hGroup, c, CMsgDll::pfuncLoadStr("IDS_OV_WQM_Figure_Design_Force"), IMG_DESIGN_FORCE), c,
                    list, 1 + kMemberForceCount, kDesignForceCount);
      pTree->ExpandCompletely(hGroup);
    }
  }
  PaintGroupRows();
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  if (bExpand) pTree->ExpandCompletely(m_hRoot);
}

int CFigureWorksCtrl::GetSelectedFigure(int nMode, int& nKind) {
  nKind = 0;
  CWQMFigure* pFig = GetFigure();
  std::string title;
  HTREEITEM hParent = 0;
  if (!pFig || nMode != 1 || !GetSelectedTitle(title, hParent)) return -1;
  // The fill comes before the reference below is taken and searched, so a first selection can
  // already find its entry.
  if (pFig->GetFigureList().empty()) MakeDefaultFigureData();
  const std::vector<T_FIGURE_ENTRY>& list = pFig->GetFigureList();
  // The title is the link between row and entry; the first equal one wins.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].strTitle == title) {
      nKind = list[i].nKind;
      return static_cast<int>(i);
    }
  return -1;
}

void CFigureWorksCtrl::ShowFigure(UINT nCode, bool bShow) {
  CWQMFigure* pFig = GetFigure();
  if (!pFig) return;
  // A static of the generator, reset even when the code is out of range or bShow is false.
  CWQMFigure::nDrawMode = 0;
  if (nCode < FigureCode::DEFAULT_GROUP || nCode > FigureCode::DEFAULT_ITEM) return;
  int nKind = 0;
  const int nIndex = GetSelectedFigure(1, nKind);
  if (nIndex >= 0 && bShow) pFig->DisplayFigureDlgData_VDRAW({nIndex}, 0);
}

BOOL CFigureWorksCtrl::OnDblclk() {
  CDBDoc* pDoc = GetDocument();
  if (pDoc && pDoc->IsPostSlabDetailMode()) {
    GMsgOutNF(CMsgDll::pfuncLoadStr("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate"));
    return TRUE;
  }
  CWQMFigure* pFig = GetFigure();
  if (!pFig) return FALSE;
  pFig->SetFigureMode(0);
  CWaitCursor wait;
  std::vector<HTREEITEM> selected;
  // Without a selection the result is FALSE, though the figure mode has already been set to 0.
  if (GetSelectedTreeItems(selected) == 0) return FALSE;
  ShowFirstSelectedLeaf();
  return TRUE;
}

void CFigureWorksCtrl::OnUpdate(CView* pSender, long lHint, CObject* pHint) {
  if (!GetTreeKit()) return;
  const bool bAfter = CTestEnvMgr::IsTestEnvYes("OvraAfter");
  if (lHint == UPDATE_RESULT_MODE || lHint == UPDATE_RESULT_MODE_2) {
    ShowBar(bAfter ? TRUE : FALSE);
    MakeDefaultFigureData();
    // The two result-mode hints end here and do not reach the base class.
    RebuildKeepingScroll(false);
    return;
  }
  CFigureBasicWorksCtrl::OnUpdate(pSender, lHint, pHint);
}
