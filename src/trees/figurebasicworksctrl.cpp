/*
 * Builds the tree of basic and piloti figures from the figure generator's two lists, and turns a
 * selected node back into a list index so that its figure can be drawn. Nodes hold no list index,
 * so a kind is recovered by comparing texts with kKinds, first the node's own, then its parent's.
 * Double clicks and keys both go through ShowFirstSelectedLeaf and ShowFigure to
 * GetSelectedFigure. OnUpdate follows the document and, where the data changes, has
 * MakeDefaultFigureData refill the lists before Rebuild reads them. Rebuild slices the lists by
 * position, so its offsets must match the order in which the generator fills them.
 */
#include "figurebasicworksctrl.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/process.h"
#include "platform/base/usagecounter.h"
#include "platform/base/waitcursor.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dblib.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultcases.h"
#include "src/common/webhelpurl.h"
#include "src/graphic/wqmfigure.h"

namespace {

std::string FigureTreeText(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The ten kinds in the order their texts are compared.
struct T_KIND_ROW {
  int nKind;
  const char* szKey;
  const char* szUsage;
};
constexpr T_KIND_ROW kKinds[] = {
    {FigureKind::VERTICAL_AXIAL_CHECK, "IDS_OV_WQM_Figure_Vertical_AxialF_Check", "FGVERFCK"},
    {FigureKind::SOIL_FORCE_CHECK, "IDS_OV_WQM_Figure_Soil_Force_Check", "FGSOILCK"},
    {FigureKind::DESIGN_2D, "IDS_OV_WQM_Figure_Design2D", "FGDGN2D"},
    {FigureKind::STRUCT_2D, "IDS_OV_WQM_Figure_Struct2D", "FGSTRT2D"},
    {FigureKind::LOAD_BRIEF_SLAB, "IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", "FGSBLDBF"},
    {FigureKind::LOAD_BRIEF_BEAM, "IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", "FGBMLDBF"},
    {FigureKind::LOAD_BRIEF_LINE, "IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", "FGLNLDBF"},
    {FigureKind::PILOTI_AREA, "IDS_OV_WQM_FIGURE_PILOTI_MEMB_AREA", "FGPIAREA"},
    {FigureKind::PILOTI_SECT, "IDS_OV_WQM_FIGURE_PILOTI_MEMB_SECT", "FGPIMEMB"},
    {FigureKind::PILOTI_REBAR, "IDS_OV_WQM_FIGURE_PILOTI_MEMB_REBAR", "FGPIRBAR"},
};

constexpr UINT kBitmap = 926, kBitmapOldSkin = 14239;
constexpr int kImageCount = 8;

}  // namespace

CFigureBasicWorksCtrl::CFigureBasicWorksCtrl() = default;
CFigureBasicWorksCtrl::~CFigureBasicWorksCtrl() = default;

// Looked up again on each call and null unless GetAttached() is exactly 1, so callers test the
// result.
CDBDoc* CFigureBasicWorksCtrl::GetDocument() const { return GetAttached() == 1 ? CDBDoc::m_pDBDoc : nullptr; }

CWQMFigure* CFigureBasicWorksCtrl::GetFigure() const { return GetAttached() == 1 ? CWQMFigure::m_pMyself : nullptr; }

// Compares with the loaded texts, not the keys, so a node is recognised only while it shows what
// its key loads now. If two keys load the same text, the earlier row of kKinds wins.
int CFigureBasicWorksCtrl::GetKindOfText(const std::string& text) {
  for (const T_KIND_ROW& row : kKinds)
    if (FigureTreeText(row.szKey) == text) return row.nKind;
  return FigureKind::NONE;
}

// Gives an empty string, not null, for a kind outside the table, so GetSelectedFigure can test the
// first character directly.
const char* CFigureBasicWorksCtrl::GetUsageCode(int nKind) {
  for (const T_KIND_ROW& row : kKinds)
    if (row.nKind == nKind) return row.szUsage;
  return "";
}

void CFigureBasicWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

void CFigureBasicWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  pTree->SetImageStrips({{CDBLib::UseOldSkin() ? kBitmapOldSkin : kBitmap, 0xFFFFFF, kImageCount, kBitmap}});
}

void CFigureBasicWorksCtrl::OnCreate() {
  Rebuild(true);
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetTreeStyles(pTree->GetTreeStyles() & ~TVS_LINESATROOT);
}

void CFigureBasicWorksCtrl::ShowAndRebuild() {
  ShowBar(TRUE);
  HideAllItems(FALSE);
  Rebuild(true);
}

HTREEITEM CFigureBasicWorksCtrl::Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage) {
  return InsertTreeItem(GetTreeKit(), hParent, nCode, text, nImage, nImage);
}

// Takes entries nFrom up to but not including nFrom + nCount: from 4 with count 3 gives 4, 5 and
// 6.
void CFigureBasicWorksCtrl::InsertEntries(HTREEITEM hParent, UINT nCode, const std::vector<T_FIGURE_ENTRY>& list,
                                          size_t nFrom, size_t nCount) {
  // A list shorter than the layout ends the family there.
  for (size_t i = nFrom; i < nFrom + nCount && i < list.size(); ++i) Insert(hParent, nCode, list[i].strTitle, -1);
}

// Needs a tree and a valid m_hRoot, which Rebuild ensures. An empty group is refused with 0,
// except the default and piloti groups, which are inserted even without entries.
HTREEITEM CFigureBasicWorksCtrl::FindOrMakeGroup(UINT nCode, bool bHasEntries) {
  ITreeKit* pTree = GetTreeKit();
  HTREEITEM hFound = 0, hAfter = TVI_FIRST;
  UINT nAfterCode = 0;
  const bool bHadChildren = pTree->ItemHasChildren(m_hRoot);
  for (HTREEITEM h = pTree->GetChildItem(m_hRoot); h; h = pTree->GetNextSiblingItem(h)) {
    const UINT nChild = pTree->GetItemData(h);
    if (nChild == nCode) hFound = h;
    // Keeps the groups ordered by code: the new one goes after the sibling with the largest
    // smaller code, the last one if several share it. With 1010 present, 1020 lands behind it;
    // with only 1020 present, 1010 finds no smaller code and TVI_FIRST stands.
    if (nChild < nCode && (hAfter == TVI_FIRST || nChild >= nAfterCode)) {
      hAfter = h;
      nAfterCode = nChild;
    }
  }
  if (hFound) {
    // The group item keeps its handle and place; only its children go, ready to be filled again.
    pTree->DeleteChildren(hFound);
    return hFound;
  }
  if (!bHasEntries && nCode != FigureCode::DEFAULT_GROUP && nCode != FigureCode::PILOTI_GROUP) return 0;
  TV_INSERTSTRUCT ins;
  ins.hParent = m_hRoot;
  ins.hInsertAfter = hAfter;
  ins.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.strText = FigureTreeText(nCode == FigureCode::PILOTI_GROUP ? "IDS_TM_FIGURE_PILOTI" : "IDS_TM_FIGURE_DFLT");
  if (ins.strText.size() > 49) ins.strText.resize(49);
  ins.lParam = nCode;
  ins.iImage = ins.iSelectedImage = IMG_GROUP;
  const HTREEITEM h = pTree->InsertItem(ins);
  if (!bHadChildren) pTree->ExpandCompletely(m_hRoot);
  return h;
}

// Drops every node, so item handles taken earlier are void afterwards, and the selection ends on
// the root. Without a generator the tree is just the root.
void CFigureBasicWorksCtrl::Rebuild(bool bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  pTree->DeleteAllItems();
  m_hRoot = InsertTreeRootItem(pTree, FigureTreeText("IDS_TM_FIGURE_MAIN"), IMG_ROOT, IMG_ROOT);
  if (CWQMFigure* pFig = GetFigure()) {
    const std::vector<T_FIGURE_ENTRY>& basic = pFig->GetBasicList();
    const HTREEITEM hGroup = FindOrMakeGroup(FigureCode::DEFAULT_GROUP, !basic.empty());
    if (hGroup && !basic.empty()) {
      // The two key lists only size the slices. Without a class store both stay empty, so basic[0]
      // is the one entry inserted and the families have no entries.
      std::vector<UINT> floors, cranes;
      if (CDBDoc* pDoc = GetDocument())
        if (const CClassStor* pStor = pDoc->GetMDBCtrl()->GetDB()->GetClassStor()) {
          pStor->GetKeyListByFLMode(floors);
          pStor->GetKeyListByCrane(cranes);
        }
      const size_t e = floors.size(), h = cranes.size();
      constexpr UINT c = FigureCode::DEFAULT_ITEM;
      Insert(hGroup, c, basic[0].strTitle, IMG_FIRST);
      const HTREEITEM hBrief = Insert(hGroup, c, FigureTreeText("IDS_OV_WQM_Figure_Load_Brief_Diagram"), IMG_FAMILY);
      const char* briefs[] = {"IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", "IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam",
                              "IDS_OV_WQM_Figure_Load_Brief_Diagram_Line"};
      for (size_t i = 0; i < 3; ++i)
        InsertEntries(Insert(hBrief, c, FigureTreeText(briefs[i]), IMG_FAMILY), c, basic, 1 + i * e, e);
      const HTREEITEM hDesign = Insert(hGroup, c, FigureTreeText("IDS_OV_WQM_Figure_Design2D"), IMG_PLAN);
      InsertEntries(hDesign, c, basic, 3 * e + 1, e + h);
      const HTREEITEM hStruct = Insert(hGroup, c, FigureTreeText("IDS_OV_WQM_Figure_Struct2D"), IMG_PLAN);
      InsertEntries(hStruct, c, basic, 4 * e + h + 1, e + h);
      // Runs after the entries are in. The slab, beam and line families are not among these items;
      // opening them is left to bExpand.
      for (HTREEITEM hItem : {hBrief, hDesign, hStruct, hGroup}) pTree->Expand(hItem, TVE_EXPAND);
    }
    const std::vector<T_FIGURE_ENTRY>& piloti = pFig->GetPilotiList();
    if (!piloti.empty()) {
      const HTREEITEM hGroup2 = FindOrMakeGroup(FigureCode::PILOTI_GROUP, true);
      std::vector<UINT> stories, areaStories;
      // A negative count would become a huge size_t, so it is raised to 0 first. With a = 2 and n
      // = 3, the area family takes entries 0 and 1, the section family 2 to 4 and the rebar family
      // 5 to 7.
      const size_t n = static_cast<size_t>(std::max(0, pFig->GetPilotiStoryList(stories, areaStories)));
      const size_t a = areaStories.size();
      constexpr UINT c = FigureCode::PILOTI_ITEM;
      InsertEntries(Insert(hGroup2, c, FigureTreeText("IDS_OV_WQM_FIGURE_PILOTI_MEMB_AREA"), IMG_FAMILY), c, piloti,
                    0, a);
      InsertEntries(Insert(hGroup2, c, FigureTreeText("IDS_OV_WQM_FIGURE_PILOTI_MEMB_SECT"), IMG_FAMILY), c, piloti,
                    a, n);
      const HTREEITEM hRebar = Insert(hGroup2, c, FigureTreeText("IDS_OV_WQM_FIGURE_PILOTI_MEMB_REBAR"), IMG_FAMILY);
      InsertEntries(hRebar, c, piloti, a + n, n);
      pTree->Expand(hRebar, TVE_EXPAND);
      pTree->Expand(hGroup2, TVE_EXPAND);
    }
  }
  PaintGroupRows();
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  if (bExpand) pTree->ExpandCompletely(m_hRoot);
}

void CFigureBasicWorksCtrl::RebuildKeepingScroll(bool bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // A row number is kept, not an item handle, since Rebuild deletes every item. If the new tree
  // has no such row, the position is left as Rebuild made it.
  const int nFirst = pTree->GetFirstVisibleRow();
  Rebuild(bExpand);
  if (pTree->GetItemAtRow(nFirst)) pTree->SetFirstVisibleRow(nFirst);
}

void CFigureBasicWorksCtrl::AddFigureData(CWQMFigure* pFig, const std::vector<std::string>& first,
                                          const std::vector<std::string>& second) {
  pFig->AddDefaultFigureBasicData(first, second);
  pFig->AddDefaultFigurePilotiData();
}

// AddFigureData runs only once the descriptions of both lists are complete. If one fails, the
// generator is not touched, while m_lcomDescs holds those made up to there.
BOOL CFigureBasicWorksCtrl::MakeDefaultFigureData() {
  CWQMFigure* pFig = GetFigure();
  CPostCtrl4Dgn* pPost = CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST();
  CDBDoc* pDoc = GetDocument();
  if (!pFig || !pPost || !pDoc) return FALSE;
  std::vector<UINT> lists[2];
  pPost->Get_MaxForcesLcomCount(lists[0], lists[1]);
  const CClassPLcom* pLcom = pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPLcom>();
  if (!pLcom) return FALSE;
  for (auto& descs : m_lcomDescs) descs.clear();
  for (int i = 0; i < 2; ++i)
    for (UINT nKey : lists[i]) {
      std::string desc;
      if (!pLcom->MakeLcomDesc(nKey, desc)) return FALSE;
      m_lcomDescs[i].push_back(desc);
    }
  AddFigureData(pFig, m_lcomDescs[0], m_lcomDescs[1]);
  return TRUE;
}

// Scans the siblings of the first selected item in tree order. With A and C selected out of A, B,
// C, and A first in the selection, it returns A but gives C's text as the title. On 0, title and
// hParent stay as passed in.
HTREEITEM CFigureBasicWorksCtrl::GetSelectedTitle(std::string& title, HTREEITEM& hParent) const {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return 0;
  hParent = pTree->GetParentItem(selected[0]);
  HTREEITEM hLast = selected[0];
  for (HTREEITEM h = hParent ? pTree->GetChildItem(hParent) : pTree->GetRootItem(); h; h = pTree->GetNextSiblingItem(h))
    if (pTree->IsSelected(h)) hLast = h;
  title = pTree->GetItemText(hLast);
  return selected[0];
}

// Matches kind and title together, so a title that occurs in several families still leads to the
// entry of the selected one.
int CFigureBasicWorksCtrl::GetSelectedFigure(int nMode, int& nKind) {
  nKind = FigureKind::NONE;
  CWQMFigure* pFig = GetFigure();
  std::string title;
  HTREEITEM hParent = 0;
  if (!pFig || !GetSelectedTitle(title, hParent) || (nMode != 2 && nMode != 3)) return -1;
  nKind = GetKindOfText(title);
  if (nKind == FigureKind::NONE && hParent) nKind = GetKindOfText(GetTreeKit()->GetItemText(hParent));
  const char* szUsage = GetUsageCode(nKind);
  // Counted before the lookup, so a use is recorded even when no entry matches.
  if (*szUsage) IUsageCounter::Use(szUsage, 1);
  // An empty list is filled on demand; the reference below is taken afterwards and searched in its
  // new state.
  if ((nMode == 2 ? pFig->GetBasicList() : pFig->GetPilotiList()).empty()) MakeDefaultFigureData();
  const std::vector<T_FIGURE_ENTRY>& list = nMode == 2 ? pFig->GetBasicList() : pFig->GetPilotiList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].nKind == nKind && list[i].strTitle == title) return static_cast<int>(i);
  return -1;
}

void CFigureBasicWorksCtrl::ShowFigure(UINT nCode, bool bShow) {
  CWQMFigure* pFig = GetFigure();
  if (!pFig) return;
  CWQMFigure::nSelectMode = 2;
  int nMode = 0;
  if (nCode >= FigureCode::DEFAULT_GROUP && nCode <= FigureCode::DEFAULT_ITEM)
    nMode = 2;
  else if (nCode == FigureCode::PILOTI_GROUP || nCode == FigureCode::PILOTI_ITEM)
    nMode = 3;
  else
    return;
  int nKind = 0;
  const int nIndex = GetSelectedFigure(nMode, nKind);
  // Cleared before the index test, so a failed lookup does not leave the previous figure's story
  // pair behind.
  CWQMFigure::StoryIndex = {};
  if (nIndex < 0) return;
  const std::vector<T_FIGURE_ENTRY>& list = nMode == 2 ? pFig->GetBasicList() : pFig->GetPilotiList();
  const T_FIGURE_ENTRY& entry = list[nIndex];
  // These two kinds take the fixed pair {1, 1}; for the others the entry's title decides.
  if (entry.nKind == FigureKind::VERTICAL_AXIAL_CHECK || entry.nKind == FigureKind::SOIL_FORCE_CHECK)
    CWQMFigure::StoryIndex = {1, 1};
  else
    CWQMFigure::StoryIndex = pFig->GetStorIndex(entry.strTitle);
  if (bShow) pFig->DisplayFigureBasicDlgData_VDRAW({nIndex}, 0, nMode);
}

// Only the first selected item counts. Family nodes carry the same codes as the entries, so the
// test for children keeps filled families from being taken for figures.
void CFigureBasicWorksCtrl::ShowFirstSelectedLeaf() {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return;
  const UINT nCode = pTree->GetItemData(selected[0]);
  if (IsShowableCode(nCode) && !pTree->ItemHasChildren(selected[0])) ShowFigure(nCode, true);
}

// Both blocked states return TRUE after their message, so the click counts as handled. A missing
// generator or empty selection gives FALSE; a selected group gives TRUE although no figure is
// shown.
BOOL CFigureBasicWorksCtrl::OnDblclk() {
  CDBDoc* pDoc = GetDocument();
  if (pDoc && pDoc->IsPostSlabDetailMode()) {
    GMsgOutNF(FigureTreeText("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate"));
    return TRUE;
  }
  if (pDoc && !pDoc->GetPostCtrl()->IsPostEnable()) {
    GMsgOutNF(FigureTreeText("IDS_TM_POST_DISABLE"));
    return TRUE;
  }
  CWQMFigure* pFig = GetFigure();
  if (!pFig) return FALSE;
  pFig->SetFigureMode(0);
  CWaitCursor wait;
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return FALSE;
  ShowFirstSelectedLeaf();
  return TRUE;
}

BOOL CFigureBasicWorksCtrl::OnKeyDown(UINT nKey) {
  if (nKey == 46) return TRUE;  // Delete: the tree's own handling
  std::vector<HTREEITEM> selected;
  if (!GetFigure() || GetSelectedTreeItems(selected) == 0) return FALSE;
  // The figure shown is the one selected before the key moves the selection.
  ShowFirstSelectedLeaf();
  return TRUE;
}

void CFigureBasicWorksCtrl::OnContextMenu(int nX, int nY) {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return;
  // Family nodes of the default group carry DEFAULT_ITEM too, so they also get the menu. m_fnPopup
  // is tested because calling an empty std::function throws.
  if (pTree->GetItemData(selected[0]) != FigureCode::DEFAULT_ITEM || !m_fnPopup) return;
  if (m_fnPopup({{ID_FIGURE_CHANGE_TITLE, "제목변경"}}, nX, nY) == ID_FIGURE_CHANGE_TITLE) OnChangeTitle();
}

void CFigureBasicWorksCtrl::OnChangeTitle() {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return;
  if (pTree->GetItemData(selected[0]) != FigureCode::DEFAULT_ITEM) return;
  ModalRequest req;
  req.kind = "CFigureRefTitleDlg";
  if (RunModal(req).code != IDOK) return;
  CWQMFigure* pFig = GetFigure();
  if (!pFig) return;
  // Set even when no figure is current; only the two title calls below depend on one.
  pFig->m_bRefTitleChanged = 1;
  if (pFig->HasCurrentFigure()) {
    CWaitCursor wait;
    pFig->UpdateTitle();
    pFig->ApplyRefTitle();
  }
}

std::string CFigureBasicWorksCtrl::GetHelpAddress(int nKind) {
  // The last page is also the fallback for NONE and for kinds without a branch below.
  const char* szPage = kHelpPages[3];
  if (nKind == FigureKind::SOIL_FORCE_CHECK)
    szPage = kHelpPages[0];
  else if (nKind == FigureKind::DESIGN_2D)
    szPage = kHelpPages[1];
  else if (nKind == FigureKind::STRUCT_2D)
    szPage = kHelpPages[2];
  return std::string(CWebHelpURL::kDefaultManualAddress) + "100" + szPage;
}

BOOL CFigureBasicWorksCtrl::OnCommandHelp() {
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) == 0) return TRUE;
  // Uses the first selected item's own text, unlike GetSelectedFigure, which takes the last
  // selected sibling's. An entry that names no kind gets its parent's.
  int nKind = GetKindOfText(pTree->GetItemText(selected[0]));
  if (nKind == FigureKind::NONE)
    if (const HTREEITEM hParent = pTree->GetParentItem(selected[0]))
      nKind = GetKindOfText(pTree->GetItemText(hParent));
  calyra::OpenWithDesktop(GetHelpAddress(nKind));
  return TRUE;
}

DWORD CFigureBasicWorksCtrl::GetItemBkColor(HTREEITEM hItem) const {
  ITreeKit* pTree = GetTreeKit();
  // The m_hRoot test matters while no root is set: a top item's parent of 0 would otherwise equal
  // m_hRoot and take the title colour.
  if (pTree && hItem && pTree->GetParentItem(hItem) == m_hRoot && m_hRoot)
    return GetTitleBkColor(kDefaultTitleBkColor);
  return GetBkColor();
}

void CFigureBasicWorksCtrl::PaintGroupRows() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !GetFigure()) return;
  for (HTREEITEM h = pTree->GetChildItem(m_hRoot); h; h = pTree->GetNextSiblingItem(h))
    pTree->SetItemColors(h, TREE_DEFAULT_COLOR, GetItemBkColor(h));
}

// dynamic_cast gives null for a null hint or one of another type, and both count as no change. One
// watched code in the hint is enough.
bool CFigureBasicWorksCtrl::ChangesCombinations(CObject* pHint) {
  const auto* pCodes = dynamic_cast<const T_UPDATE_UNDOCODES*>(pHint);
  if (!pCodes) return false;
  const int watched[] = {CClassPStld::UR_PSTLD_ADD, CClassPStld::UR_PSTLD_DEL, CClassPStld::UR_PSTLD_MFD,
                         CClassPStld::UR_PSTLD_CMD, CClassPLcom::UR_PLCOM_ADD, CClassPLcom::UR_PLCOM_DEL,
                         CClassPLcom::UR_PLCOM_MFD, CClassPLcom::UR_PLCOM_CMD};
  return std::any_of(pCodes->codes.begin(), pCodes->codes.end(),
                     [&](int c) { return std::find(std::begin(watched), std::end(watched), c) != std::end(watched); });
}

void CFigureBasicWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
      ApplyColors();
      ShowBar(FALSE);
      break;
    case UPDATE_RECORDS_COMMITTED: {
      CDBDoc* pDoc = GetDocument();
      if (!pDoc || pDoc->IsPreMode() || !ChangesCombinations(pHint)) break;
      // Must come before the rebuild, which reads the generator's lists. The result is ignored: on
      // failure the tree is rebuilt from the lists as they stand.
      MakeDefaultFigureData();
      RebuildKeepingScroll(true);
      break;
    }
    case UPDATE_MODELLING_MODE:
      ShowBar(FALSE);
      // Both current-figure flags are cleared, but the lists are not remade here, unlike in the
      // result modes below.
      if (CWQMFigure* pFig = GetFigure()) pFig->m_bCurFigure[0] = pFig->m_bCurFigure[1] = 0;
      RebuildKeepingScroll(false);
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
      ShowBar(TRUE);
      MakeDefaultFigureData();
      RebuildKeepingScroll(false);
      break;
    case UPDATE_DISPLAY_OPTIONS:
      ApplyColors();
      pTree->Invalidate();
      break;
    default:
      break;
  }
}
