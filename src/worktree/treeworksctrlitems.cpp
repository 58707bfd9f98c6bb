// The branch builders of the model works tree (the second file of CTreeWorksCtrl).
#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/base/msgdll.h"
#include "platform/db/classchkn.h"
#include "platform/db/classmatl.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modelbase.h"
#include "platform/db/results/resultmodel.h"
#include "treeworksctrl.h"

namespace {

// The layers of a layered tracing drawing in the order the tree lists them, with the index the
// view keeps its switch under.
struct T_LAYER_ROW {
  // The same number also indexes the drawing record's own nLayer array, so SetTreeItemGrid uses
  // one value to ask whether a layer exists and whether it is switched on.
  int nLayer;
  const char* szCaption;
};
constexpr T_LAYER_ROW kLayerRows[] = {
    {T_TRLN_D::LAYER_CENTRE, "IDS_MAIN_RIBBON_Center_Line"}, {T_TRLN_D::LAYER_WALL, "IDS_MAIN_RIBBON_Wall_Line"},
    {T_TRLN_D::LAYER_COLUMN, "IDS_MAIN_RIBBON_Column_LIne"}, {T_TRLN_D::LAYER_BUBBLE, "IDS_MAIN_RIBBON_Bubble_Line"},
    {T_TRLN_D::LAYER_OTHER, "IDS_MAIN_RIBBON_Etc_Line"},
};

std::string OnOff(bool bOn) { return CTreeWorksCodes::LoadText(bOn ? "IDS_TM_WORK__On" : "IDS_TM_WORK__Off"); }

// The name of a type id in parallel lists; empty when the id is not there.
std::string NameOfId(const std::vector<std::string>& names, const std::vector<int>& ids, int nId) {
  // The scan stops at the end of the shorter list, so an id without a matching name counts as
  // absent. With duplicate ids the first one wins.
  for (size_t i = 0; i < ids.size() && i < names.size(); ++i)
    if (ids[i] == nId) return names[i];
  return {};
}

}  // namespace

std::string CTreeWorksCtrl::ModeCaption(UINT nCode) const { return CTreeWorksCodes::GetCaption(nCode, IsPost()); }

// Rebuilds the whole tree from nothing. The header is created first because every branch builder
// hangs its items on m_hRoot and gives up when that is 0. m_nBuilt stays 0 until all branches are
// in place, also when the root cannot be inserted.
void CTreeWorksCtrl::SetTreeItemAll(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc) return;
  m_nBuilt = 0;
  pTree->DeleteAllItems();
  m_hRoot = 0;
  // The caches are keyed by item handles, and DeleteAllItems has just ended the life of those
  // handles.
  ClearItemCaches();
  pTree->Invalidate();

  const char* szMode = IsPost() ? "IDS_TM_WORK_s_Post_Mode" : "IDS_TM_WORK_s_Pre_Mode";
  m_hRoot = InsertTreeRootItem(
      pTree, CTreeWorksCodes::FormatText(szMode, {CTreeWorksCodes::LoadText("IDS_TM_WORK_Works")}), 0, 0);
  if (!m_hRoot) return;

  SetTreeItemInfo(bExpand);
  SetTreeItemGrid(bExpand);
  SetTreeItemStor(bExpand, 0);
  // The model's members by type (and the materials they use), read once for the materials and
  // the members' categories.
  if (!IsPost())
    if (DB_CDataBase* pDB = GetModelDB(); pDB && pDB->GetClassMemb())
      m_membsByType.Read(*pDB->GetClassMemb(), pDB->GetTable<CClassMbtp>());
  SetTreeItemStructMatl(bExpand);
  SetTreeItemFinishMatl(bExpand);
  SetTreeItemMemb(bExpand, 0);
  // SetTreeItemMemb drops the snapshot too, but not on its early returns. One left behind would
  // still match the table's address, and a later refresh would take its old contents for current
  // ones.
  m_membsByType = {};
  SetTreeItemBndr(bExpand);
  SetTreeItemLoad(bExpand);
  SetTreeItemChkn(bExpand);

  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  m_nBuilt = 1;
  RefreshItemColors();
  pTree->Invalidate();
}

// Builds the information branch from the code table: each row whose parent is INFO becomes an
// item, in table order, so a new row there needs no change here. The INFO row itself must exist,
// as its caption and image are read directly.
HTREEITEM CTreeWorksCtrl::SetTreeItemInfo(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_hRoot) return 0;
  const T_TREE_CODE* info = CTreeWorksCodes::Find(TreeCode::INFO);
  HTREEITEM hInfo = InsertTreeItem(pTree, m_hRoot, info->nCode, CTreeWorksCodes::LoadText(info->szCaption),
                                   info->nImage, info->nImage);
  if (!hInfo) return 0;
  const bool bCalyra = CDBLib::IsCalyra() != FALSE;
  for (const T_TREE_CODE& row : CTreeWorksCodes::GetAll()) {
    if (row.nParent != TreeCode::INFO) continue;
    if (row.nCondition == TCC_NOT_CALYRA && bCalyra) continue;
    InsertTreeItem(pTree, hInfo, row.nCode, CTreeWorksCodes::LoadText(row.szCaption), row.nImage, row.nImage);
  }
  if (IsPre() && bExpand) pTree->ExpandCompletely(hInfo);
  return hInfo;
}

// Gives a refresh its header. An existing header is kept and only emptied, so its handle, place
// and caption survive; a missing one is created at its proper place. A result of 0 means that
// there is no header, and most callers then insert one themselves.
HTREEITEM CTreeWorksCtrl::PrepareTopBranchItem(UINT nCode, int nCount, int nImage) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot) return 0;
  HTREEITEM hItem = FindChildItemByCode(m_hRoot, nCode);
  // A branch without records gets no new header here, and an existing one is just emptied. The
  // members branch is exempt because it shows its categories even when its caller passes a count
  // of 0.
  if (nCount == 0 && nCode != TreeCode::MEMBERS) {
    if (!hItem) return 0;
    pTree->DeleteChildren(hItem);
    // Check notes are the one branch that disappears altogether when its last record is gone.
    if (nCode == TreeCode::CHECK_NOTES) {
      pTree->DeleteItem(hItem);
      return 0;
    }
    return hItem;
  }
  if (hItem) {
    pTree->DeleteChildren(hItem);
    return hItem;
  }
  // This must be asked before the insertion, since afterwards the root has a child in any case.
  // Only the first branch opens the root; later ones leave its state alone.
  const bool bRootWasEmpty = !pTree->ItemHasChildren(m_hRoot);
  TV_INSERTSTRUCT ins;
  ins.hParent = m_hRoot;
  const HTREEITEM hAfter = FindInsertAfterBranch(nCode);
  // When no earlier branch is present to follow, the new one goes to the top.
  ins.hInsertAfter = hAfter ? hAfter : TVI_FIRST;
  ins.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.strText = ModeCaption(nCode);
  ins.iImage = ins.iSelectedImage = nImage;
  ins.lParam = nCode;
  hItem = pTree->InsertItem(ins);
  if (hItem && bRootWasEmpty) pTree->ExpandCompletely(m_hRoot);
  return hItem;
}

// Lists the stories of the model, or those of the results in result mode, and notes each item's
// key in the map for that mode. With bExpand set a new header is inserted; otherwise the existing
// one is emptied and refilled, which keeps its place in the tree.
HTREEITEM CTreeWorksCtrl::SetTreeItemStor(BOOL bExpand, int /*nReserved*/) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || !m_hRoot) return 0;
  m_itemStates.clear();
  m_storItems.clear();
  m_pstorItems.clear();

  const bool bPost = IsPost();
  const CClassStor* pStor = pDB->GetClassStor();
  const auto* pTrln = pDB->GetTable<CClassTrln>();
  const CClassPStor* pPStor = bPost ? m_pMDB->GetDBPost()->GetTable<CClassPStor>() : nullptr;
  // Result stories take their drawing from the current database, or from the modelling one when
  // the current database keeps no stories.
  DB_CDataBase* pCur = m_pMDB->GetCurrentDB();
  const bool bCurHasStories = bPost && pCur && pCur->GetClassStor();
  const CClassStor* pCurStor = bCurHasStories ? pCur->GetClassStor() : pStor;
  const auto* pCurTrln = bCurHasStories ? pCur->GetTable<CClassTrln>() : pTrln;
  std::vector<UINT> keys;
  if (bPost) {
    if (pPStor) pPStor->GetKeyListReverse(keys);
  } else if (pStor) {
    pStor->GetKeyListReverse(keys);
  }

  HTREEITEM hHeader = bExpand ? 0
                              : PrepareTopBranchItem(TreeCode::STORIES, static_cast<int>(keys.size()),
                                                     CTreeWorksCodes::GetRecreatedImage(TreeCode::STORIES));
  if (!hHeader)
    hHeader =
        InsertTreeItem(pTree, m_hRoot, TreeCode::STORIES, ModeCaption(TreeCode::STORIES), bPost ? 6 : 2, bPost ? 6 : 2);
  if (!hHeader) return 0;

  for (UINT nKey : keys) {
    std::string caption;
    T_STOR_D stor;
    T_TRLN_D trln;
    if (!bPost) {
      // pStor needs no check here, because keys can only have come from it.
      if (!pStor->Get(nKey, stor)) continue;
      // A drawing that cannot be read does not hide its story: the story shows its name alone.
      if (stor.nTrlnK != 0 && pTrln && pTrln->Get(stor.nTrlnK, trln))
        caption = stor.strName + " [" + trln.strName + "]";
      else
        caption = stor.strName;
    } else {
      T_PSTOR_D pstor;
      // A result story supplies the name, while the story record with the same key supplies the
      // drawing. Without that record the story is left out.
      if (!pPStor->Get(nKey, pstor) || !pCurStor || !pCurStor->Get(nKey, stor)) continue;
      std::string tracing;
      if (stor.nTrlnK != 0 && pCurTrln && pCurTrln->Get(stor.nTrlnK, trln)) tracing = "[" + trln.strName + "]";
      // For a story "3F" with drawing "A" both modes give "3F [A]". Without a drawing the
      // modelling caption is "3F", while this one keeps the blank after the name.
      caption = pstor.strName + " " + tracing;
    }
    HTREEITEM h = InsertTreeItem(pTree, hHeader, TreeCode::STORY, caption, 6, 6);
    if (h) (bPost ? m_pstorItems : m_storItems)[h] = nKey;
  }
  if (!bPost && bExpand && !keys.empty()) pTree->Expand(hHeader, TVE_EXPAND);
  return hHeader;
}

// Lists the plans with the names of their slab and wall types. Items of either plan code are
// entered in m_planItems, so the key is found the same way for both.
HTREEITEM CTreeWorksCtrl::SetTreeItemPlan(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || !m_hRoot) return 0;
  m_planItems.clear();
  // While this mode is on nothing is rebuilt: the caller gets the header that is already there, or
  // 0.
  if (IDBMode::Instance()->IsModeOn()) return FindChildItemByCode(m_hRoot, TreeCode::PLANS);

  const auto* pPlan = pDB->GetTable<CClassPlan>();
  std::vector<UINT> keys;
  if (pPlan) pPlan->GetKeyList(keys);
  HTREEITEM hHeader = bExpand ? 0
                              : PrepareTopBranchItem(TreeCode::PLANS, static_cast<int>(keys.size()),
                                                     CTreeWorksCodes::GetRecreatedImage(TreeCode::PLANS));
  if (!hHeader) hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::PLANS, ModeCaption(TreeCode::PLANS), 67, 67);
  if (!hHeader) return 0;
  if (!keys.empty()) {
    // The type lists are fetched once for all plans. A plan whose type id is not in them still
    // gets its item, with an empty name in that place.
    std::vector<std::string> wallNames, slabNames;
    std::vector<int> wallIds, slabIds;
    CDBLib::GetWallTypeList(1, wallNames, wallIds);
    CDBLib::GetSlabTypeList(1, 1, slabNames, slabIds);
    for (UINT nKey : keys) {
      T_PLAN_D plan;
      if (!pPlan->Get(nKey, plan)) continue;
      const std::string caption = CTreeWorksCodes::FormatText(
          "IDS_TM_WORK_s_Slab_s_Wall_s", {plan.strName, NameOfId(slabNames, slabIds, plan.nSlabTypeID),
                                          NameOfId(wallNames, wallIds, plan.nWallTypeID)});
      // The plan with key 1 carries a code of its own, so that other code can tell it from the
      // rest without looking up the key.
      const UINT nCode = nKey == 1 ? TreeCode::PLAN_BASE : TreeCode::PLAN;
      if (HTREEITEM h = InsertTreeItem(pTree, hHeader, nCode, caption, 67, 67)) m_planItems[h] = nKey;
    }
  }
  if (IsPre() && bExpand) pTree->ExpandCompletely(hHeader);
  return hHeader;
}

// Lists the tracing drawings with their On or Off state, and the layers of layered ones beneath
// them. A refresh deletes and recreates these items, so the expanded state is carried over by
// drawing key, as the handles do not survive.
HTREEITEM CTreeWorksCtrl::SetTreeItemGrid(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || !m_hRoot) return 0;

  // Which drawings were expanded, by key.
  std::set<UINT> expanded;
  // This must run before the map is cleared and before PrepareTopBranchItem deletes the old items,
  // since it needs both the handles and their keys.
  if (HTREEITEM hOld = FindChildItemByCode(m_hRoot, TreeCode::TRLNS))
    for (HTREEITEM h = FindChildItemByCode(hOld, TreeCode::TRLN); h; h = pTree->GetNextSiblingItem(h))
      if (auto it = m_trlnItems.find(h); it != m_trlnItems.end() && pTree->IsExpanded(h)) expanded.insert(it->second);
  m_trlnItems.clear();
  m_trlnLayerItems.clear();

  const auto* pTrln = pDB->GetTable<CClassTrln>();
  std::vector<UINT> keys;
  if (pTrln) pTrln->GetKeyListByStorOrder(keys);
  // The count only has to differ from 0 here: the header is then created in its ordered place even
  // when there are no drawings.
  HTREEITEM hHeader = bExpand ? 0 : PrepareTopBranchItem(TreeCode::TRLNS, 7, 7);
  if (!hHeader) hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::TRLNS, ModeCaption(TreeCode::TRLNS), 7, 7);
  if (!hHeader) return 0;

  if (!keys.empty()) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    std::vector<UINT> shownList;
    // Without a current view the list stays empty and every drawing reads as Off.
    if (pView) pView->GetShownTracingLines(shownList);
    const std::set<UINT> shown(shownList.begin(), shownList.end());
    for (UINT nKey : keys) {
      T_TRLN_D trln;
      if (!pTrln->Get(nKey, trln)) continue;
      HTREEITEM hLine = InsertTreeItem(
          pTree, hHeader, TreeCode::TRLN,
          CTreeWorksCodes::FormatText("IDS_TM_WORK_s_s", {trln.strName, OnOff(shown.count(nKey) != 0)}), 8, 8);
      if (!hLine) continue;
      m_trlnItems[hLine] = nKey;
      if (trln.nKind == T_TRLN_D::KIND_LAYERED) {
        // The zeros stand when there is no view to ask, so the layers are then listed as Off.
        int layers[I_ModelBase::kTracingLayerCount] = {0, 0, 0, 0, 0};
        if (pView) pView->GetTracingLineLayers(nKey, layers);
        for (const T_LAYER_ROW& row : kLayerRows) {
          // A layer that the drawing does not hold gets no item, whatever the view's switch says.
          if (!trln.nLayer[row.nLayer]) continue;
          HTREEITEM hLayer = InsertTreeItem(
              pTree, hLine, TreeCode::TRLN_LAYER,
              CTreeWorksCodes::FormatText("IDS_TM_WORK_s_s",
                                          {CTreeWorksCodes::LoadText(row.szCaption), OnOff(layers[row.nLayer] != 0)}),
              -1, -1);
          // The value kept is the layer index, not a drawing key; the key is found through the
          // parent item in m_trlnItems.
          if (hLayer) m_trlnLayerItems[hLayer] = static_cast<UINT>(row.nLayer);
        }
      }
      // Only after the layer items have been added is there something to open. Drawings that are
      // new since the last build are not in the set and are not opened.
      if (!bExpand && expanded.count(nKey)) pTree->Expand(hLine, TVE_EXPAND);
    }
  }
  if (IsPre() && bExpand) pTree->Expand(hHeader, TVE_COLLAPSE);
  return hHeader;
}

// Lists the materials that are defined together with those that members use, so that a key in use
// without a record still shows, as undefined.
HTREEITEM CTreeWorksCtrl::SetTreeItemStructMatl(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_pMDB || !m_hRoot) return 0;
  m_matlKeys.clear();
  m_pmatlKeys.clear();
  m_itemStates.clear();

  const bool bPost = IsPost();
  std::vector<UINT> defined, used;
  auto nameOf = [&](UINT nKey, std::string& name) {
    if (bPost) {
      T_PMATL_D rec;
      const auto* p = m_pMDB->GetDBPost()->GetTable<CClassPMatl>();
      if (!p || !p->Get(nKey, rec)) return false;
      name = rec.strName;
      return true;
    }
    T_MATL_D rec;
    const auto* p = GetModelDB()->GetTable<CClassMatl>();
    if (!p || !p->Get(nKey, rec)) return false;
    name = rec.strName;
    return true;
  };
  if (bPost) {
    // The result tables keep the materials they were made with; all of them are in use.
    if (const auto* p = m_pMDB->GetDBPost()->GetTable<CClassPMatl>()) p->GetKeyList(defined);
  } else if (const auto* p = GetModelDB()->GetTable<CClassMatl>()) {
    p->GetKeyList(defined);
    // The snapshot counts only if it was read from this very member table. When the branch is
    // refreshed on its own there is none, and the table works out the used keys itself.
    if (const CClassMemb* pMemb = GetModelDB()->GetClassMemb(); pMemb && m_membsByType.pMemb == pMemb)
      used = m_membsByType.usedMatls;
    else
      p->GetUsedKeyList(used);
  }

  // Only defined materials are counted. With none, an existing header comes back emptied and a
  // missing one is added by the insert below, so used but undefined keys are still listed.
  HTREEITEM hHeader = bExpand ? 0 : PrepareTopBranchItem(TreeCode::STRUCT_MATLS, static_cast<int>(defined.size()), 9);
  if (!hHeader)
    hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::STRUCT_MATLS, ModeCaption(TreeCode::STRUCT_MATLS), 9, 9);
  if (!hHeader) return 0;

  std::vector<UINT> merged;
  // set_union needs both lists in ascending order. With 1, 2, 4 defined and 2, 3 used it gives 1,
  // 2, 3, 4, and key 3 gets the undefined caption.
  std::set_union(defined.begin(), defined.end(), used.begin(), used.end(), std::back_inserter(merged));
  for (UINT nKey : merged) {
    std::string name;
    const std::string caption =
        nameOf(nKey, name) ? CTreeWorksCodes::FormatText("IDS_TM_WORK_Property_d__s", {std::to_string(nKey), name})
                           : CTreeWorksCodes::FormatText("IDS_TM_WORK_Property_Undefined", {std::to_string(nKey)});
    InsertTreeItem(pTree, hHeader, TreeCode::STRUCT_MATL, caption, 10, 10);
    (bPost ? m_pmatlKeys : m_matlKeys).push_back(nKey);
  }
  if (IsPre() && bExpand) pTree->Expand(hHeader, TVE_COLLAPSE);
  return hHeader;
}

// Builds the member categories in the order of the current mode. In a refresh the open categories
// are noted by code before their items are deleted and are opened again once refilled.
HTREEITEM CTreeWorksCtrl::SetTreeItemMemb(BOOL bExpand, int nValue) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_hRoot) return 0;
  m_membItems.clear();
  m_madjKeys.clear();
  if (IDBMode::Instance()->IsModeOn() && m_pMDB->IsCurrentDBPostFloor()) return 0;

  const bool bPost = IsPost();
  std::set<UINT> expanded;
  HTREEITEM hMembers = 0;
  if (bExpand) {
    hMembers = InsertTreeItem(pTree, m_hRoot, TreeCode::MEMBERS, ModeCaption(TreeCode::MEMBERS), 11, 11);
    if (!hMembers) return 0;
  } else {
    // Every category notes its own state, the pile mats included.
    if (HTREEITEM hOld = FindChildItemByCode(m_hRoot, TreeCode::MEMBERS))
      for (const T_TREE_MEMB_CATEGORY& cat : CTreeWorksCodes::GetMembCategories())
        if (HTREEITEM h = FindChildItemByCode(hOld, cat.nCode); h && pTree->IsExpanded(h)) expanded.insert(cat.nCode);
    hMembers = PrepareTopBranchItem(TreeCode::MEMBERS, 0, 11);
    if (!hMembers) hMembers = InsertTreeItem(pTree, m_hRoot, TreeCode::MEMBERS, ModeCaption(TreeCode::MEMBERS), 11, 11);
    if (!hMembers) return 0;
  }

  std::vector<const T_TREE_MEMB_CATEGORY*> order;
  // A step of 0 or less keeps a category out of that mode, and the other values give its rank.
  // Steps 2, 0 and 1 leave the third category first and the first one second.
  for (const T_TREE_MEMB_CATEGORY& cat : CTreeWorksCodes::GetMembCategories())
    if ((bPost ? cat.nPostStep : cat.nPreStep) > 0) order.push_back(&cat);
  std::sort(order.begin(), order.end(), [bPost](const T_TREE_MEMB_CATEGORY* a, const T_TREE_MEMB_CATEGORY* b) {
    return bPost ? a->nPostStep < b->nPostStep : a->nPreStep < b->nPreStep;
  });
  // The model's members by type, read once for all the categories.
  if (!bPost)
    if (DB_CDataBase* pDB = GetModelDB(); pDB && pDB->GetClassMemb() && m_membsByType.pMemb != pDB->GetClassMemb())
      m_membsByType.Read(*pDB->GetClassMemb(), pDB->GetTable<CClassMbtp>());
  for (const T_TREE_MEMB_CATEGORY* cat : order) {
    HTREEITEM hCat = SetTreeItemMembCategory(cat->nCode, hMembers, nValue);
    if (hCat && expanded.count(cat->nCode)) pTree->Expand(hCat, TVE_EXPAND);
  }
  // The snapshot is recognised by the table's address alone, which does not change when members
  // do, so it must not outlive this build.
  m_membsByType = {};
  if (!bPost && bExpand) pTree->Expand(hMembers, TVE_EXPAND);
  return hMembers;
}

// Lists the check notes. The header exists only while there are notes: a full build inserts none
// for an empty list, and a refresh has PrepareTopBranchItem remove the old one.
HTREEITEM CTreeWorksCtrl::SetTreeItemChkn(BOOL bExpand) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!pTree || !m_pDoc || !pDB || !m_hRoot) return 0;
  m_chknItems.clear();
  const auto* pChkn = pDB->GetTable<CClassChkn>();
  std::vector<UINT> keys;
  if (pChkn) pChkn->GetKeyList(keys);
  HTREEITEM hHeader = 0;
  if (!bExpand)
    hHeader = PrepareTopBranchItem(TreeCode::CHECK_NOTES, static_cast<int>(keys.size()), 13);
  else if (!keys.empty())
    hHeader = InsertTreeItem(pTree, m_hRoot, TreeCode::CHECK_NOTES, ModeCaption(TreeCode::CHECK_NOTES), 13, 13);
  if (!hHeader) return 0;
  for (UINT nKey : keys) {
    T_CHKN_D note;
    if (!pChkn->Get(nKey, note)) continue;
    // The calendar day of the note in local time.
    char date[128] = "";
    const time_t t = static_cast<time_t>(note.nTime);
    struct tm local {};
    // If the conversion or the formatting fails the date is left empty, and the item reads
    // "title(author:)".
    if (!localtime_r(&t, &local) || std::strftime(date, sizeof date, "%Y-%m-%d", &local) == 0) date[0] = '\0';
    const std::string text = FormatC("%s(%s:%s)", note.strTitle.c_str(), note.strAuthor.c_str(), date);
    if (HTREEITEM h = InsertTreeItem(pTree, hHeader, TreeCode::CHECK_NOTE, text, 13, 13)) m_chknItems[h] = nKey;
  }
  return hHeader;
}
