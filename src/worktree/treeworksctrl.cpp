/*
 * Keeps the model works tree in step with the attached document. Attaching a document, or an
 * update hint that calls for it, rebuilds the whole tree; other hints and committed record changes
 * rebuild just the branches they concern. Item handles do not survive a rebuild, so the selection
 * is remembered as record keys beforehand and found again by key afterwards, and the handle-to-key
 * maps are emptied along with the items. The helper object holds the document and database access,
 * and the control copies both pointers from it after each attach.
 */
#include "treeworksctrl.h"

#include <algorithm>

#include "platform/base/docview.h"
#include "platform/db/classbase.h"
#include "platform/db/classchkn.h"
#include "platform/db/classelnk.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmadj.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classoffs.h"
#include "platform/db/classplld.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeltables.h"

namespace {

// Branches that a committed step may touch.
enum EBranchFlag : unsigned {
  // One bit per branch, so that the changes of a whole step can be merged into a single mask and
  // each branch is rebuilt once.
  BR_STORIES = 1u << 0,
  BR_GRID = 1u << 1,
  BR_MATL = 1u << 2,
  BR_MEMB = 1u << 3,
  BR_BNDR = 1u << 4,
  BR_LOAD = 1u << 5,
  BR_CHKN = 1u << 6,
  BR_FINISH = 1u << 7,
};

// The branches each record table's changes rebuild; tables not listed rebuild nothing (the wall
// and slab openings among them).
struct T_TABLE_BRANCHES {
  // Compared with an undo code divided by ten, not with the undo code itself.
  UINT nClassID;
  unsigned nBranches;
};
// Give each table one row with all its branches combined, since the search stops at the first
// match. Points and members also touch the stories and loads; materials, sections and thicknesses
// touch the members as well.
constexpr T_TABLE_BRANCHES kTableBranches[] = {
    {CClassPont::m_nClassID, BR_STORIES | BR_MEMB | BR_LOAD},
    {CClassMemb::m_nClassID, BR_STORIES | BR_MEMB | BR_LOAD},
    {CClassTrln::m_nClassID, BR_GRID},
    {CClassPlan::m_nClassID, BR_STORIES},
    {CClassMdul::m_nClassID, BR_STORIES},
    {CClassStor::m_nClassID, BR_STORIES},
    {CClassMbtp::m_nClassID, BR_MEMB},
    {CClassMemg::m_nClassID, BR_MEMB},
    {CClassMatl::m_nClassID, BR_MATL | BR_MEMB},
    {CClassSect::m_nClassID, BR_MATL | BR_MEMB},
    {CClassThik::m_nClassID, BR_MATL | BR_MEMB},
    {CClassOffs::m_nClassID, BR_BNDR},
    {CClassSpts::m_nClassID, BR_BNDR},
    {CClassFrls::m_nClassID, BR_BNDR},
    {CClassElnk::m_nClassID, BR_BNDR},
    {CClassMadj::m_nClassID, BR_MEMB},
    {CClassChkn::m_nClassID, BR_CHKN},
    {CClassFnld::m_nClassID, BR_FINISH},
    {CClassFmat::m_nClassID, BR_FINISH},
    // Static loads and what their branch lists besides the cases.
    {CClassStld::m_nClassID, BR_LOAD},
    {CClassSwgt::m_nClassID, BR_LOAD},
    {CClassPtld::m_nClassID, BR_LOAD},
    {CClassCmld::m_nClassID, BR_LOAD},
    {CClassLnld::m_nClassID, BR_LOAD},
    {CClassPres::m_nClassID, BR_LOAD},
    {CClassSdsp::m_nClassID, BR_LOAD},
    {CClassSltp::m_nClassID, BR_LOAD},
    {CClassSbla::m_nClassID, BR_LOAD},
    {CClassSpkr::m_nClassID, BR_LOAD},
    {CClassErsq::m_nClassID, BR_LOAD},
    {CClassLdct::m_nClassID, BR_LOAD},
    {CClassActl::m_nClassID, BR_LOAD},
    {CClassPlld::m_nClassID, BR_LOAD},
};

// The last decimal digit of an undo code is dropped to get the table's class: codes 123 and 127
// would both belong to class 12. An unlisted class gives 0, which adds nothing to the caller's
// mask.
unsigned BranchesOfUndoCode(int nUndoCode) {
  const UINT nClassID = static_cast<UINT>(nUndoCode / 10);
  for (const T_TABLE_BRANCHES& row : kTableBranches)
    if (row.nClassID == nClassID) return row.nBranches;
  return 0;
}

// This command flips the point grid, so code that wants a definite state has to ask for the
// current one first.
constexpr UINT ID_POINT_GRID = 33052;

}  // namespace

// ---------------------------------------------------------------------------------------------

DB_CDataBase* CTreeWorksUtil::GetShownDB() const {
  // Either pointer can be null before a document is attached, and callers have to expect a null
  // database.
  if (!m_pDoc || !m_pMDB) return nullptr;
  // Result mode is decided first; whether the view is 3D matters in modelling only.
  if (!m_pDoc->IsPreMode()) return m_pMDB->GetDBPost();
  return IsCurrentView3D() ? m_pMDB->GetDBPre3D() : m_pMDB->GetDB();
}

// Reads the modelling database whatever mode is shown. 0 stands for no plan, so it also covers a
// missing database or table.
UINT CTreeWorksUtil::GetCurPlan() const {
  if (!m_pMDB) return 0;
  const auto* pPlan = m_pMDB->GetDB()->GetTable<CClassPlan>();
  return pPlan ? pPlan->GetCurPlan() : 0;
}

UINT CTreeWorksUtil::GetCurStor() const {
  if (!m_pMDB) return 0;
  const CClassStor* pStor = m_pMDB->GetDB()->GetClassStor();
  return pStor ? pStor->GetCurStor() : 0;
}

// Go by the returned count: without a document, or in result mode, the function returns 0 before
// it clears the list, and old keys stay in it.
int CTreeWorksUtil::GetStorKeysOfCurPlan(std::vector<UINT>& keys) const {
  if (!m_pDoc || !m_pMDB || !m_pDoc->IsPreMode()) return 0;
  keys.clear();
  const CClassStor* pStor = m_pMDB->GetDB()->GetClassStor();
  if (!pStor) return 0;
  const UINT nPlan = GetCurPlan();
  for (const auto& [k, s] : pStor->GetRecords())
    if (s.nPlanK == nPlan) keys.push_back(k);
  return static_cast<int>(keys.size());
}

// ---------------------------------------------------------------------------------------------

namespace {
// The works trees that exist, the last made last.
std::vector<CTreeWorksCtrl*>& LiveTrees() {
  // Created on the first call, so it exists even when a tree is constructed during static
  // initialisation. It holds plain pointers and owns none of the trees.
  static std::vector<CTreeWorksCtrl*> trees;
  return trees;
}
}  // namespace

// The tree becomes the current one at once, before it has a tree kit or a document, so users of
// GetCurrent must not assume either.
CTreeWorksCtrl::CTreeWorksCtrl() : m_pUtil(std::make_unique<CTreeWorksUtil>()) {
  LiveTrees().push_back(this);
  AddTreeCommandMap();
}

// Erases by value, so trees can be destroyed in any order; if the last made goes, the one made
// before it becomes current again.
CTreeWorksCtrl::~CTreeWorksCtrl() { std::erase(LiveTrees(), this); }

CTreeWorksCtrl* CTreeWorksCtrl::GetCurrent() { return LiveTrees().empty() ? nullptr : LiveTrees().back(); }

// Handles belong to the kit that issued them, so the root and all maps are dropped with the old
// kit. Nothing is built here; that waits for an attach or an update.
void CTreeWorksCtrl::SetTreeKit(ITreeKit* pTree) {
  CWorksCtrlBase::SetTreeKit(pTree);
  m_hRoot = 0;
  ClearItemCaches();
}

// The helper has to attach before the two pointers are read from it, and both must be set before
// the build, which works on them. Without a document the tree is emptied instead.
void CTreeWorksCtrl::AttachDocument(int nAttach) {
  CWorksCtrlBase::AttachDocument(nAttach);
  m_pUtil->AttachDocument(nAttach);
  m_pDoc = m_pUtil->GetDocument();
  m_pMDB = m_pUtil->GetMDBCtrl();
  if (m_pDoc) {
    SetTreeItemAll(TRUE);
    return;
  }
  if (ITreeKit* pTree = GetTreeKit()) pTree->DeleteAllItems();
  m_hRoot = 0;
  // Reset together with the root and the maps, so that no trace of the former document's tree is
  // carried into the next build.
  m_nBuilt = 0;
  ClearItemCaches();
}

void CTreeWorksCtrl::OnDocumentReady() {
  // Any other attach state is ignored. With state 1 the pointers are fetched again, because the
  // document may not have been there at the time of the attach.
  if (GetAttached() != 1) return;
  m_pUtil->AttachDocument(1);
  m_pDoc = m_pUtil->GetDocument();
  m_pMDB = m_pUtil->GetMDBCtrl();
  SetTreeItemAll(TRUE);
}

void CTreeWorksCtrl::ShowAndRebuild() {
  CWorksCtrlBase::ShowAndRebuild();
  ShowBar();
  SetTreeItemAll(TRUE);
}

void CTreeWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetWorksTreeBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

// Does nothing until a kit is set, so it has to be called again after the kit arrives or the skin
// changes.
void CTreeWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  pTree->SetImageStrips(GetImageStripsInUse());
}

// The strips keep the table's order and lengths in both skins; only the resource differs. A
// picture index therefore means the same picture under either skin.
std::vector<T_TREE_IMAGE_STRIP> CTreeWorksCtrl::GetImageStripsInUse() {
  const bool bOld = CDBLib::UseOldSkin() != FALSE;
  std::vector<T_TREE_IMAGE_STRIP> strips;
  for (const T_TREE_IMAGE_STRIP_ROW& row : CTreeWorksCodes::GetImageStrips())
    strips.push_back({bOld ? row.nOldSkinStrip : row.nStrip, row.crMask, row.nCount});
  return strips;
}

// Splits each used index by the strip lengths: 67 is past the first 64 pictures and becomes cell 3
// of the second strip. Unlike GetImageCell it reports the strip of the skin in use. An index
// beyond the last strip adds no cell.
std::vector<std::pair<UINT, int>> CTreeWorksCtrl::GetCellsInUse() {
  const std::vector<T_TREE_IMAGE_STRIP> strips = GetImageStripsInUse();
  std::vector<std::pair<UINT, int>> cells;
  for (int nImage : CTreeWorksCodes::GetUsedImages()) {
    int n = nImage;
    for (const T_TREE_IMAGE_STRIP& strip : strips) {
      if (n < strip.nCount) {
        // A strip can name another strip for its cells; 0 means that the cells go under its own
        // resource.
        cells.emplace_back(strip.nCellStrip ? strip.nCellStrip : strip.nResourceID, n);
        break;
      }
      n -= strip.nCount;
    }
  }
  return cells;
}

void CTreeWorksCtrl::OnCreate() {
  SetTreeItemAll(TRUE);
  // The style bit is flipped, not set, so running this a second time on the same kit would take
  // the root lines away again.
  ToggleTreeStyle(TVS_LINESATROOT);
}

void CTreeWorksCtrl::OnDestroy() {
  // An empty list makes the kit let go of the pictures while it can still be reached.
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetImageStrips({});
}

// Call this whenever all items are deleted or the kit changes. Most of these maps are keyed by
// item handle, and an entry left behind could give a new item the key of an old record. A new map
// of this sort has to be cleared here too.
void CTreeWorksCtrl::ClearItemCaches() {
  m_storItems.clear();
  m_pstorItems.clear();
  m_planItems.clear();
  m_trlnItems.clear();
  m_trlnLayerItems.clear();
  m_matlKeys.clear();
  m_pmatlKeys.clear();
  m_finishFloorItems.clear();
  m_finishColumnItems.clear();
  m_membItems.clear();
  m_madjKeys.clear();
  m_chknItems.clear();
  m_loadCaseItems.clear();
  for (auto& m : m_loadKindMaps) m.clear();
  m_itemStates.clear();
}

void CTreeWorksCtrl::ShowBar() {
  if (m_fnShowBar) m_fnShowBar();
}

DB_CDataBase* CTreeWorksCtrl::GetModelDB() const { return m_pMDB ? m_pMDB->GetDB() : nullptr; }

bool CTreeWorksCtrl::IsPre() const { return m_pUtil->IsPreModeView(0) != FALSE; }
bool CTreeWorksCtrl::IsPost() const { return m_pUtil->IsPostModeView(0) != FALSE; }

// ---------------------------------------------------------------------------------------------

UINT CTreeWorksCtrl::GetItemCode(HTREEITEM hItem) const {
  ITreeKit* pTree = GetTreeKit();
  // The code is kept as the item's data. A missing item gives 0, the same value as the root's
  // code.
  return pTree && hItem ? static_cast<UINT>(pTree->GetItemData(hItem)) : 0;
}

// Looks at direct children only and returns the first match, so for codes that repeat, such as
// stories, it gives the start of the run. 0 means not found.
HTREEITEM CTreeWorksCtrl::FindChildItemByCode(HTREEITEM hParent, UINT nCode) const {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot || !pTree->ItemHasChildren(m_hRoot)) return 0;
  for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
    if (pTree->GetItemData(h) == nCode) return h;
  return 0;
}

// Finds the top-level branch with the largest code below the given one, which keeps the branches
// in ascending order. With 70, 101 and 111 present, 104 goes after 101. 0 means that no branch has
// a smaller code, or that there is no tree.
HTREEITEM CTreeWorksCtrl::FindInsertAfterBranch(UINT nCode) const {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot) return 0;
  HTREEITEM hBest = 0;
  UINT nBest = 0;
  for (HTREEITEM h = pTree->GetChildItem(m_hRoot); h; h = pTree->GetNextSiblingItem(h)) {
    const UINT n = static_cast<UINT>(pTree->GetItemData(h));
    if (n < nCode && n > nBest) {
      nBest = n;
      hBest = h;
    }
  }
  return hBest;
}

int CTreeWorksCtrl::CollectChildItemsByCode(std::vector<HTREEITEM>& items, HTREEITEM hParent, UINT nCode) const {
  items.clear();
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot || !pTree->ItemHasChildren(m_hRoot)) return 0;
  int nPos = 0;
  // The wanted children must begin within the first four places. Others are stepped over at
  // positions 0 to 2, but from position 3 on the first child with another code ends the scan,
  // which saves walking a long list.
  for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h), ++nPos) {
    if (pTree->GetItemData(h) == nCode)
      items.push_back(h);
    else if (nPos >= 3)
      break;
  }
  return static_cast<int>(items.size());
}

// 0 stands for no key. The lookup goes through find because the map is const and an unknown handle
// must not add an entry.
UINT CTreeWorksCtrl::FindKey(const std::map<HTREEITEM, UINT>& map, HTREEITEM hItem) const {
  auto it = map.find(hItem);
  return it == map.end() ? 0 : it->second;
}

UINT CTreeWorksCtrl::GetStoryKeyOfItem(HTREEITEM hItem) const {
  // Each mode has its own map, so a handle from one mode gives 0 in the other.
  return FindKey(IsPost() ? m_pstorItems : m_storItems, hItem);
}
UINT CTreeWorksCtrl::GetPlanKeyOfItem(HTREEITEM hItem) const { return FindKey(m_planItems, hItem); }
UINT CTreeWorksCtrl::GetTrlnKeyOfItem(HTREEITEM hItem) const { return FindKey(m_trlnItems, hItem); }
int CTreeWorksCtrl::GetTrlnLayerOfItem(HTREEITEM hItem) const {
  auto it = m_trlnLayerItems.find(hItem);
  // Uses -1 for no layer, which leaves 0 free as a layer number.
  return it == m_trlnLayerItems.end() ? -1 : static_cast<int>(it->second);
}

// ---------------------------------------------------------------------------------------------

void CTreeWorksCtrl::RememberSelection(UINT& nCode, std::vector<UINT>& keys) const {
  nCode = 0;
  keys.clear();
  std::vector<HTREEITEM> items;
  if (GetSelectedTreeItems(items) == 0) return;
  // The first selected item decides the code for the whole selection. Keys are looked up for plans
  // and stories only, so any other selection yields a code with an empty key list, and items
  // missing from the map are left out.
  nCode = GetItemCode(items.front());
  for (HTREEITEM h : items) {
    UINT nKey = 0;
    if (nCode == TreeCode::PLAN) nKey = FindKey(m_planItems, h);
    if (nCode == TreeCode::STORY) nKey = FindKey(m_storItems, h);
    if (nKey) keys.push_back(nKey);
  }
}

// Runs in fixed steps: remember the selection, turn the hint into flags, rebuild, then restore the
// scroll position and selection. The switch mostly sets flags so that the rebuild order below is
// the same for each hint.
void CTreeWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_pMDB || !m_pMDB->GetCurrentDB()) return;
  // A change in a database other than the current one is ignored. A hint of another type, or one
  // without a database, goes on to the switch.
  if (const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint))
    if (pChanges->pDB && pChanges->pDB != m_pMDB->GetCurrentDB()) return;

  UINT nSelCode = 0;
  std::vector<UINT> selKeys;
  bool bReselect = false;
  if (IsPre()) {
    // Has to happen before anything is rebuilt, while the old handles still lead to their keys.
    RememberSelection(nSelCode, selKeys);
    bReselect = nSelCode != 0 || pTree->GetFirstSelectedItem() != 0;
  }

  bool bFull = false, bPlans = false, bStories = false, bGrid = false, bLoads = false, bExpand = false;
  switch (lHint) {
    case 0:
    case 1:
      ApplyColors();
      [[fallthrough]];
    case 7:
      bFull = bExpand = true;
      ShowBar();
      break;
    // Rebuilds everything like hint 7 but without expanding, and m_nBuilt is reset first.
    case 8:
    case 21:
      bFull = true;
      m_nBuilt = 0;
      ShowBar();
      break;
    // Sets no flags, because the hint itself says which tables changed and the branches are
    // rebuilt inside the call. Scroll position and selection are still handled below.
    case 3:
      RefreshChangedBranches(pHint);
      pTree->Invalidate();
      break;
    // Rebuilds nothing, but unlike an unknown hint it still clears the item states and marks the
    // paint buffer dirty.
    case 2:
      break;
    case 4:
      bStories = bLoads = true;
      break;
    case 11:
      ApplyColors();
      pTree->Invalidate();
      break;
    // Leaves the tree empty. Root and maps go with the items, since their handles are no longer
    // valid.
    case 18:
      pTree->DeleteAllItems();
      m_hRoot = 0;
      ClearItemCaches();
      pTree->Invalidate();
      break;
    // The old selection is dropped on purpose here; the other full rebuilds try to bring it back.
    case 19:
    case 20:
      bFull = true;
      bReselect = false;
      break;
    case 24:
      bPlans = bStories = bLoads = true;
      break;
    case 26:
      bStories = true;
      break;
    case 35:
      bGrid = true;
      break;
    default:
      // Unknown hints return here, so they restore a plan or story selection at most and leave
      // item states and paint buffer alone.
      if (bReselect && nSelCode && IsPre() && !selKeys.empty()) ReselectStoryItem(nSelCode, selKeys);
      return;
  }
  // What is drawn is worked out again once the branches are rebuilt.
  m_itemStates.clear();

  // Taken before the rebuild so that the view does not jump; it is a row number, not a handle, and
  // so outlives the items.
  const int nFirstRow = pTree->GetFirstVisibleRow();
  if (bFull) {
    SetTreeItemAll(bExpand ? TRUE : FALSE);
  } else {
    if (bPlans) SetTreeItemPlan(FALSE);
    if (bStories) SetTreeItemStor(bExpand ? TRUE : FALSE, 0);
    if (bGrid) SetTreeItemGrid(FALSE);
    // Members depend on the plans, so they follow the plan flag. In this branch bExpand is still
    // false, because the hints that set it also ask for a full rebuild.
    if (bPlans) SetTreeItemMemb(bExpand ? TRUE : FALSE, m_nMembFlag);
    // The boundary and static load branches exist only while IsCalyra is FALSE, so they are left
    // out otherwise. The load flag covers both.
    if (!CDBLib::IsCalyra() && bLoads) {
      SetTreeItemBndr(FALSE);
      SetTreeItemLoad(FALSE);
    }
  }
  // The tree may have become shorter, so the old row is restored only if it still exists.
  if (pTree->GetItemAtRow(nFirstRow)) pTree->SetFirstVisibleRow(nFirstRow);
  if (bReselect && nSelCode && IsPre() && !selKeys.empty()) ReselectStoryItem(nSelCode, selKeys);
  // States worked out while the branches were half built do not count.
  m_itemStates.clear();
  SetPaintBufferDirty(1);
}

void CTreeWorksCtrl::RefreshChangedBranches(CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint);
  // Only changes to the modelling database count; a step in the result database leaves the tree as
  // it is.
  if (!pTree || !m_pDoc || !pChanges || !pChanges->pDB || pChanges->pDB != GetModelDB()) return;
  if (pChanges->codes.empty()) return;

  unsigned nFlags = 0;
  // Merging the codes first means that a step with a hundred changed members rebuilds the member
  // branch once, not a hundred times.
  for (int nCode : pChanges->codes) nFlags |= BranchesOfUndoCode(nCode);
  // Leaves early when no listed table changed, so item states and scroll position are not
  // disturbed.
  if (!nFlags) return;
  m_itemStates.clear();

  const int nFirstRow = pTree->GetFirstVisibleRow();
  if (nFlags & BR_STORIES) SetTreeItemStor(FALSE, 0);
  if (nFlags & BR_GRID) SetTreeItemGrid(FALSE);
  if (nFlags & BR_MATL) SetTreeItemStructMatl(FALSE);
  if (nFlags & (BR_MEMB | BR_MATL)) SetTreeItemMemb(FALSE, m_nMembFlag);
  if (nFlags & BR_BNDR) SetTreeItemBndr(FALSE);
  if (nFlags & BR_LOAD) SetTreeItemLoad(FALSE);
  if (nFlags & BR_CHKN) SetTreeItemChkn(FALSE);
  if (nFlags & BR_FINISH) SetTreeItemFinishMatl(FALSE);
  if (pTree->GetItemAtRow(nFirstRow)) pTree->SetFirstVisibleRow(nFirstRow);
  // The grid branch is opened again after its rebuild, and it is looked up afresh because the
  // rebuild may have replaced its item.
  if (nFlags & BR_GRID)
    if (HTREEITEM hGrid = FindChildItemByCode(m_hRoot, TreeCode::TRLNS)) pTree->Expand(hGrid, TVE_EXPAND);
}

// Returns 0 and keeps the present selection if the item is null or has no row. The old selection
// is cleared only after these checks, so a failed search never leaves the tree with nothing
// selected.
int CTreeWorksCtrl::SelectOnlyItem(HTREEITEM hItem) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !hItem || pTree->GetRowIndex(hItem) < 0) return 0;
  pTree->DeselectAllItems();
  pTree->SelectItem(hItem, true);
  pTree->SetCaretItem(hItem);
  return 1;
}

// Finds the new item from the key's place in the database lists, since the old handle is gone.
// Only the first key is used, so a multiple selection comes back as one item. The result is 1 in
// each case, found or not.
int CTreeWorksCtrl::ReselectStoryItem(UINT nCode, const std::vector<UINT>& keys) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !pDB || keys.empty()) return 1;
  const UINT nKey = keys.front();
  const HTREEITEM hPlans = FindChildItemByCode(m_hRoot, TreeCode::PLANS);
  const HTREEITEM hStories = FindChildItemByCode(m_hRoot, TreeCode::STORIES);
  // Gives 0 when the siblings run out, which SelectOnlyItem then ignores.
  auto moveForward = [pTree](HTREEITEM h, size_t n) {
    for (size_t i = 0; h && i < n; ++i) h = pTree->GetNextSiblingItem(h);
    return h;
  };
  auto position = [](const std::vector<UINT>& list, UINT k) -> std::ptrdiff_t {
    auto it = std::find(list.begin(), list.end(), k);
    return it == list.end() ? -1 : it - list.begin();
  };
  auto storyUnder = [&](HTREEITEM hParent) -> HTREEITEM {
    // The run of stories can be followed by other items, so the code is checked on each sibling as
    // well as the key.
    for (HTREEITEM h = FindChildItemByCode(hParent, TreeCode::STORY); h; h = pTree->GetNextSiblingItem(h))
      if (pTree->GetItemData(h) == TreeCode::STORY && FindKey(m_storItems, h) == nKey) return h;
    return 0;
  };

  std::vector<UINT> list;
  switch (nCode) {
    case TreeCode::PLANS:
      SelectOnlyItem(hPlans);
      break;
    case TreeCode::PLAN_BASE:
      SelectOnlyItem(FindChildItemByCode(hPlans, TreeCode::PLAN_BASE));
      break;
    case TreeCode::PLAN: {
      pDB->GetTable<CClassPlan>()->GetKeyList(list);
      const std::ptrdiff_t i = position(list, nKey);
      HTREEITEM h = FindChildItemByCode(hPlans, TreeCode::PLAN);
      // The first PLAN item stands for position 1 of the key list, as position 0 belongs to the
      // base item. With keys 1, 2, 3 and key 3 the position is 2, so one step leads to the second
      // PLAN item. Positions 0 and 1 and an unknown key stay on the first.
      if (i >= 2) h = moveForward(h, static_cast<size_t>(i - 1));
      SelectOnlyItem(h);
      break;
    }
    case TreeCode::STORIES:
      SelectOnlyItem(hStories);
      break;
    case TreeCode::MODULE: {
      pDB->GetTable<CClassMdul>()->GetKeyList(list);
      const std::ptrdiff_t i = position(list, nKey);
      HTREEITEM h = FindChildItemByCode(hStories, TreeCode::MODULE);
      // Here position 0 is the first module item, so no offset is needed; an unknown key selects
      // nothing.
      if (i >= 0) SelectOnlyItem(moveForward(h, static_cast<size_t>(i)));
      break;
    }
    case TreeCode::STORY: {
      pDB->GetTable<CClassMdul>()->GetKeyList(list);
      if (list.empty()) break;
      const HTREEITEM hFirstModule = FindChildItemByCode(hStories, TreeCode::MODULE);
      // Stories stand directly under the branch unless it holds module items.
      if (list.size() == 1 || !hFirstModule) {
        SelectOnlyItem(storyUnder(hStories));
        break;
      }
      T_STOR_D stor;
      // A story deleted by the update has no record any more, and then nothing is selected.
      if (!pDB->GetClassStor()->Get(nKey, stor)) break;
      const std::ptrdiff_t i = position(list, stor.nMdulK);
      // The story's module gives the item to search under. If the module is not in the list, the
      // first module item is searched instead.
      const HTREEITEM hModule = i >= 0 ? moveForward(hFirstModule, static_cast<size_t>(i)) : hFirstModule;
      if (hModule) SelectOnlyItem(storyUnder(hModule));
      break;
    }
    default:
      break;
  }
  return 1;
}

void CTreeWorksCtrl::ToggleGridDisplay() {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_POINT_GRID, 0);
}

void CTreeWorksCtrl::ShowOnlyPointGrid(UINT nCode, int nKind) {
  // Accepts codes 111 to 114 only, the tracing line branch and what lies under it.
  if (nCode < TreeCode::TRLNS || nCode > TreeCode::TRLN_LAYER) return;
  CFrameWnd* pMain = AfxGetMainWnd();
  if (!pMain) return;
  auto isGridOn = [pMain] {
    // Asks the command for its check mark, as a menu would, so the answer reflects the frame's
    // state at that moment and no copy has to be kept here.
    CCmdUI ui(ID_POINT_GRID);
    pMain->OnCmdMsg(ID_POINT_GRID, CN_UPDATE_COMMAND_UI, &ui);
    return ui.m_nCheck != 0;
  };
  switch (nKind) {
    case 2:
      if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) {
        std::vector<UINT> shown;
        pView->GetShownTracingLines(shown);
        // Hides and redraws only if some line is shown, which spares a needless redraw. Kind 2
        // then goes on to switch the grid on like kind 1.
        if (!shown.empty()) {
          pView->HideAllTracingLines();
          pView->DoRedraw();
        }
      }
      [[fallthrough]];
    case 1:
      // Sent only while the grid is off, because the command would otherwise switch it off.
      if (!isGridOn()) pMain->SendMessage(WM_COMMAND, ID_POINT_GRID, 0);
      break;
    case 3:
    case 4:
      // The reverse case: kinds 3 and 4 need the grid off, so the toggle is sent only while it is
      // on.
      if (isGridOn()) pMain->SendMessage(WM_COMMAND, ID_POINT_GRID, 0);
      break;
    default:
      break;
  }
}

// Exclusive or flips just the given bit and keeps the other styles; a second call with the same
// bit restores the first state.
void CTreeWorksCtrl::ToggleTreeStyle(DWORD dwBit) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  pTree->SetTreeStyles(pTree->GetTreeStyles() ^ dwBit);
  pTree->Invalidate();
}
