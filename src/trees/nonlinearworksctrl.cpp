/*
 * Fills the nonlinear tree from tables of the post database and keeps it in step with update
 * messages. OnUpdate either rebuilds the whole tree through BuildTree or lets
 * RefreshChangedBranches redo the branches whose tables changed; both ways end in BuildBranch,
 * which calls FillPushover or FillTimeHistory. The table pointers are a cache that LookupTables
 * refreshes before they are read, and each may be null. While items are inserted, their handles
 * are stored with record keys in m_itemKeys and the assignment maps, which the lookup and colour
 * methods use later. Those maps have to be cleared whenever their items are deleted.
 */
#include "nonlinearworksctrl.h"

#include <algorithm>
#include <cstdlib>

#include "nonlinearlabels.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/initctrl.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "src/graphic/dispoptmgr.h"

using namespace NonlinearCode;

namespace {

// The loader is called through pfuncLoadStr, so it has to be set before the first tree text is
// built.
std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
// Puts n into the message of the key as its single argument, so a heading's text changes with its
// record count.
std::string Count(const char* key, int n) { return SubstituteMsgArgs(T(key), {FormatC("%d", n)}); }

// Pictures of the strip.
constexpr int IMG_ROOT = 8, IMG_CATEGORY = 11;

// Codes of the group items whose expansion a partial rebuild keeps, by branch.
constexpr UINT kPoGroups[] = {PO_CASES, PO_FUNCS, PO_HINGES, PO_ASSIGNS};
// Must keep the same length as kPoGroups: BuildBranch picks one of the two in a conditional
// expression and binds a reference to it, which needs both to be const UINT[4].
constexpr UINT kThGroups[] = {TH_CASES, TH_FUNCS, TH_HINGES, TH_ASSIGNS};

}  // namespace

// The utility is created here and stays for the life of the control, so the methods use m_pUtil
// without a null check.
CNonlinearWorksCtrl::CNonlinearWorksCtrl() : m_pUtil(std::make_unique<CNonlinearWorksUtil>()) {}

CNonlinearWorksCtrl::~CNonlinearWorksCtrl() = default;

// Both the base class and the utility must take the attachment, since BuildBranch and LookupTables
// ask the utility for the document and its database.
void CNonlinearWorksCtrl::AttachDocument(int nAttach) {
  CWorksCtrlBase::AttachDocument(nAttach);
  m_pUtil->AttachDocument(nAttach);
}

void CNonlinearWorksCtrl::OnDocumentReady() {
  // A tree whose attach state is not 1 ignores the event. Otherwise the attachment is repeated
  // first, so that the reload after it reads the current document.
  if (GetAttached() != 1) return;
  AttachDocument(1);
  // A full reload reads neither the sender nor the hint, so both may be null.
  OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
}

// The colour comes from the installed IWorksTreeLooks if there is one, then from the profile
// value, then from kDefaultTextColor.
DWORD CNonlinearWorksCtrl::GetTextColor() const {
  if (const IWorksTreeLooks* pLooks = IWorksTreeLooks::Get())
    return pLooks->GetWorksTreeColor(IWorksTreeLooks::COLOR_TEXT);
  const std::string value = CRegistry::GetProfileStringW(CDispOptMgr::GetProfileKey(), "View\tWorktree Text:Value", "");
  // The stored value is read as decimal, so "255" gives 0x0000FF. Text that does not start with a
  // number gives 0, not the default colour.
  return value.empty() ? kDefaultTextColor : static_cast<DWORD>(std::strtol(value.c_str(), nullptr, 10));
}

// Sets the colours of the tree as a whole. Colours of single items come from ApplyItemLooks, and
// OnUpdate calls this one first.
void CNonlinearWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

void CNonlinearWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  pTree->SetImageStrips({{kBitmapID, 0xFFFFFF, kImageCount, kBitmapID}});
}

void CNonlinearWorksCtrl::OnCreate() {
  BuildTree(TRUE);
  // Clears the one style bit that draws lines at the root and keeps the other styles as they are.
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetTreeStyles(pTree->GetTreeStyles() & ~TVS_LINESATROOT);
}

void CNonlinearWorksCtrl::ShowAndRebuild() {
  // The items are made visible again before the rebuild. BFirst is FALSE, so a category row is
  // inserted even for a branch without records.
  HideAllItems(FALSE);
  BuildTree(FALSE);
}

// Looks the tables up again on each call instead of trusting old pointers, because the attached
// document may have changed. Without a control or a post database all nine become null, which is
// why the callers test each table before use. It is const, with mutable members, so that
// GetItemTextColor can call it.
void CNonlinearWorksCtrl::LookupTables() const {
  DB_CDataBase* pDB = m_pUtil->GetMDBCtrl() ? m_pUtil->GetMDBCtrl()->GetDBPost() : nullptr;
  m_pInld = pDB ? pDB->GetTable<CClassInld>() : nullptr;
  m_pPolc = pDB ? pDB->GetTable<CClassPolc>() : nullptr;
  m_pPofc = pDB ? pDB->GetTable<CClassPofc>() : nullptr;
  m_pPhgt = pDB ? pDB->GetTable<CClassPhgt>() : nullptr;
  m_pPhge = pDB ? pDB->GetTable<CClassPhge>() : nullptr;
  m_pThnl = pDB ? pDB->GetTable<CClassThnl>() : nullptr;
  m_pThnf = pDB ? pDB->GetTable<CClassThnf>() : nullptr;
  m_pIehp = pDB ? pDB->GetTable<CClassIehp>() : nullptr;
  m_pIehe = pDB ? pDB->GetTable<CClassIehe>() : nullptr;
}

double CNonlinearWorksCtrl::ZeroTolerance() const {
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  return pref.dZeroTolerance;
}

// Uses one picture for both the normal and the selected state. The code becomes the item data by
// which FindChildItem and the colour methods recognise the item.
HTREEITEM CNonlinearWorksCtrl::Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage) {
  return InsertTreeItem(GetTreeKit(), hParent, nCode, text, nImage, nImage);
}

// Starts from an empty tree, so expansion is not carried over: BuildBranch finds no old category
// below the new root. Use RefreshChangedBranches where the user's expanded items should stay open.
void CNonlinearWorksCtrl::BuildTree(BOOL bFirst) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  LookupTables();
  pTree->DeleteAllItems();
  // Cleared here as well as in BuildBranch, which returns before its own clearing when there is no
  // document; the maps would then keep handles of items deleted just above.
  for (auto* keys : {&m_thFuncKeys, &m_thCaseKeys, &m_poCaseKeys, &m_poFuncKeys, &m_poHingeKeys, &m_thHingeKeys})
    keys->clear();
  m_poAssigns.clear();
  m_thAssigns.clear();
  m_itemKeys[0].clear();
  m_itemKeys[1].clear();
  m_hRoot = InsertTreeRootItem(pTree, T("IDS_TM_NONLINEAR_MAIN"), IMG_ROOT, IMG_ROOT);
  BuildPushoverBranch(bFirst);
  BuildTimeHistoryBranch(bFirst);
  // The selection is emptied before the root is selected, so the root ends up as the only selected
  // item and as the caret.
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(m_hRoot, TVE_EXPAND);
  // Runs after both branches are filled, because it walks the inserted items and the handles in
  // m_itemKeys.
  ApplyItemLooks();
  pTree->Invalidate();
}

void CNonlinearWorksCtrl::BuildPushoverBranch(BOOL bFirst) { BuildBranch(true, bFirst); }
void CNonlinearWorksCtrl::BuildTimeHistoryBranch(BOOL bFirst) { BuildBranch(false, bFirst); }

// Adds up the records of one branch, the initial load counting as one. An initial load, two load
// cases and three hinge properties give 6. BuildBranch uses the sum to tell whether there is
// anything to show.
int CNonlinearWorksCtrl::CountBranch(bool bPushover) const {
  const CClassInld* pInld = m_pInld;
  int n = pInld && pInld->Exist(bPushover ? CClassInld::KEY_PUSHOVER : CClassInld::KEY_TIME_HISTORY) ? 1 : 0;
  if (bPushover) {
    // The casts give the list a single element type, which a braced list of different table
    // pointers would lack.
    for (const CClassBase* p : {static_cast<const CClassBase*>(m_pPolc), static_cast<const CClassBase*>(m_pPofc),
                                static_cast<const CClassBase*>(m_pPhgt), static_cast<const CClassBase*>(m_pPhge)})
      n += p ? static_cast<int>(p->GetCount()) : 0;
  } else {
    for (const CClassBase* p : {static_cast<const CClassBase*>(m_pThnl), static_cast<const CClassBase*>(m_pThnf),
                                static_cast<const CClassBase*>(m_pIehp), static_cast<const CClassBase*>(m_pIehe)})
      n += p ? static_cast<int>(p->GetCount()) : 0;
  }
  return n;
}

// Rebuilds one branch in a fixed order: clear its key lists, note what is expanded, empty or
// insert the category, fill it, then expand again what was open. The noting has to come before
// FindOrInsertCategory, which deletes the old children along with their state.
void CNonlinearWorksCtrl::BuildBranch(bool bPushover, BOOL bFirst) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pUtil->GetDocument()) return;
  if (bPushover) {
    m_poCaseKeys.clear();
    m_poFuncKeys.clear();
    m_poHingeKeys.clear();
    m_poAssigns.clear();
  } else {
    m_thFuncKeys.clear();
    m_thCaseKeys.clear();
    m_thHingeKeys.clear();
    m_thAssigns.clear();
  }
  // Only this branch's map is cleared; the items of the other branch survive a partial rebuild and
  // still need their keys.
  m_itemKeys[bPushover ? 0 : 1].clear();
  // In this mode no branch is filled, so after BuildTree the tree holds just its root.
  if (m_pUtil->IsPreModeView(0)) return;
  LookupTables();

  const int nCount = CountBranch(bPushover);
  const UINT nCategoryCode = bPushover ? PO_CATEGORY : TH_CATEGORY;
  const auto& groups = bPushover ? kPoGroups : kThGroups;
  const UINT nModuleCode = bPushover ? PO_MODULE : TH_MODULE;
  const UINT nAssignsCode = bPushover ? PO_ASSIGNS : TH_ASSIGNS;

  // What was expanded: the groups by code, the modules, stories and time-history cases by text.
  std::vector<UINT> expandedGroups;
  // Handles do not survive the rebuild, so the state is matched by text, and an item whose text
  // has changed comes back collapsed. The groups are matched by code instead because their texts
  // contain the record count: adding a fourth case would otherwise close the group that was open
  // with three.
  std::map<std::string, bool> expandedModules, expandedStories, expandedCases;
  HTREEITEM hCategory = 0;
  if (!bFirst) {
    if (HTREEITEM hOld = FindChildItem(m_hRoot, nCategoryCode)) {
      for (UINT nGroup : groups)
        if (HTREEITEM h = FindChildItem(hOld, nGroup); h && pTree->IsExpanded(h)) expandedGroups.push_back(nGroup);
      if (HTREEITEM hAssigns = FindChildItem(hOld, nAssignsCode))
        for (HTREEITEM hModule = pTree->GetChildItem(hAssigns); hModule; hModule = pTree->GetNextSiblingItem(hModule)) {
          expandedModules[pTree->GetItemText(hModule)] = pTree->IsExpanded(hModule);
          for (HTREEITEM hStory = pTree->GetChildItem(hModule); hStory; hStory = pTree->GetNextSiblingItem(hStory))
            expandedStories[pTree->GetItemText(hStory)] = pTree->IsExpanded(hStory);
        }
      if (!bPushover)
        if (HTREEITEM hCases = FindChildItem(hOld, TH_CASES))
          for (HTREEITEM h = pTree->GetChildItem(hCases); h; h = pTree->GetNextSiblingItem(h))
            expandedCases[pTree->GetItemText(h)] = pTree->IsExpanded(h);
    }
    // On any build but the first the category row is kept or inserted even when the count is 0,
    // and then stays empty. The first build inserts it only for a branch with data.
    hCategory = FindOrInsertCategory(nCategoryCode, nCount, IMG_CATEGORY);
  } else if (nCount != 0) {
    hCategory = FindOrInsertCategory(nCategoryCode, nCount, IMG_CATEGORY);
  }
  if (!hCategory || nCount == 0) return;

  if (bPushover)
    FillPushover(hCategory);
  else
    FillTimeHistory(hCategory);

  // A text that was not in the old tree counts as collapsed, so new items start closed.
  auto wasExpanded = [](const std::map<std::string, bool>& m, const std::string& text) {
    auto it = m.find(text);
    return it != m.end() && it->second;
  };
  // A group may have vanished with its last record, hence the second search for it.
  for (UINT nGroup : expandedGroups)
    if (HTREEITEM h = FindChildItem(hCategory, nGroup)) pTree->Expand(h, TVE_EXPAND);
  if (HTREEITEM hAssigns = FindChildItem(hCategory, nAssignsCode))
    for (HTREEITEM hModule = pTree->GetChildItem(hAssigns); hModule; hModule = pTree->GetNextSiblingItem(hModule)) {
      if (pTree->GetItemData(hModule) != nModuleCode) continue;
      if (wasExpanded(expandedModules, pTree->GetItemText(hModule))) pTree->Expand(hModule, TVE_EXPAND);
      for (HTREEITEM hStory = pTree->GetChildItem(hModule); hStory; hStory = pTree->GetNextSiblingItem(hStory))
        if (wasExpanded(expandedStories, pTree->GetItemText(hStory))) pTree->Expand(hStory, TVE_EXPAND);
    }
  if (!bPushover)
    if (HTREEITEM hCases = FindChildItem(hCategory, TH_CASES))
      for (HTREEITEM h = pTree->GetChildItem(hCases); h; h = pTree->GetNextSiblingItem(h))
        if (wasExpanded(expandedCases, pTree->GetItemText(h))) pTree->Expand(h, TVE_EXPAND);
}

// Searches direct children only and compares their item data. With no root, or a root without
// children, it returns 0 at once, as happens right after BuildTree has inserted a new root.
HTREEITEM CNonlinearWorksCtrl::FindChildItem(HTREEITEM hParent, UINT nCode) const {
  const ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot || !pTree->ItemHasChildren(m_hRoot)) return 0;
  for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
    if (pTree->GetItemData(h) == nCode) return h;
  return 0;
}

// An existing row keeps its handle and its place and loses only its children, so the caller must
// read any state it needs from them beforehand.
HTREEITEM CNonlinearWorksCtrl::FindOrInsertCategory(UINT nCode, int /*nCount*/, int nImage) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot) return 0;
  if (HTREEITEM h = FindChildItem(m_hRoot, nCode)) {
    pTree->DeleteChildren(h);
    return h;
  }
  // Looks for the sibling with the highest code below nCode and inserts after it, or first if
  // there is none. With only 2001 present, 1001 goes to the top; with 1001 present, 2001 goes
  // after it. The order therefore holds whichever branch is inserted first.
  HTREEITEM hAfter = TVI_FIRST;
  UINT nBest = 0;
  for (HTREEITEM h = pTree->GetChildItem(m_hRoot); h; h = pTree->GetNextSiblingItem(h)) {
    const UINT n = pTree->GetItemData(h);
    if (n < nCode && n >= nBest) {
      nBest = n;
      hAfter = h;
    }
  }
  TV_INSERTSTRUCT ins;
  ins.hParent = m_hRoot;
  ins.hInsertAfter = hAfter;
  ins.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  ins.strText = T(nCode == PO_CATEGORY ? "IDS_TREEMENU_Pushover_Analysis" : "IDS_TREEMENU_Nonlinear_Time_History_Analysis");
  ins.iImage = ins.iSelectedImage = nImage;
  // The code stored here is what FindChildItem compares when it looks for the category on the next
  // rebuild.
  ins.lParam = nCode;
  return pTree->InsertItem(ins);
}

// Expects an emptied category and current table pointers. A list group is inserted only if its
// table has records, whereas the group of assigned members is inserted in any case.
void CNonlinearWorksCtrl::FillPushover(HTREEITEM hCategory) {
  T_INLD_D inld;
  if (m_pInld && m_pInld->Get(CClassInld::KEY_PUSHOVER, inld))
    Insert(hCategory, PO_INITIAL_LOAD, CNonlinearLabels::InitialLoad(inld, ZeroTolerance()), 12);
  std::vector<UINT> keys;
  if (m_pPolc && m_pPolc->GetCount() > 0) {
    HTREEITEM hGroup =
        Insert(hCategory, PO_CASES, Count("IDS_MAIN_WORKSTREE_PUSHOVER_LOAD_CASE_d", static_cast<int>(m_pPolc->GetCount())), 13);
    for (const auto& [k, rec] : m_pPolc->GetRecords()) {
      // The handle map serves lookups from an item, the key list those by position; filling both
      // in one loop keeps them in the same order.
      m_itemKeys[0][Insert(hGroup, PO_CASE, CNonlinearLabels::PushoverCase(rec), 14)] = k;
      m_poCaseKeys.push_back(k);
    }
  }
  if (m_pPofc && m_pPofc->GetCount() > 0) {
    HTREEITEM hGroup = Insert(hCategory, PO_FUNCS,
                              Count("IDS_MAIN_WORKSTREE_INCREMENT_FUNCTION_FORMAT", static_cast<int>(m_pPofc->GetCount())), 15);
    for (const auto& [k, rec] : m_pPofc->GetRecords()) {
      m_itemKeys[0][Insert(hGroup, PO_FUNC, rec.strName, 16)] = k;
      m_poFuncKeys.push_back(k);
    }
  }
  if (m_pPhgt && m_pPhgt->GetCount() > 0) {
    HTREEITEM hGroup = Insert(hCategory, PO_HINGES,
                              Count("IDS_MAIN_PUSHOVER_HINGE_PROPERTIES_FORMAT", static_cast<int>(m_pPhgt->GetCount())), 15);
    for (const auto& [k, rec] : m_pPhgt->GetRecords()) {
      m_itemKeys[0][Insert(hGroup, PO_HINGE, CNonlinearLabels::HingeProperty(rec, false), 16)] = k;
      m_poHingeKeys.push_back(k);
    }
  }
  FillAssignments(true, hCategory);
}

void CNonlinearWorksCtrl::FillTimeHistory(HTREEITEM hCategory) {
  T_INLD_D inld;
  if (m_pInld && m_pInld->Get(CClassInld::KEY_TIME_HISTORY, inld))
    Insert(hCategory, TH_INITIAL_LOAD, CNonlinearLabels::InitialLoad(inld, ZeroTolerance()), 11);
  if (m_pThnl && m_pThnl->GetCount() > 0) {
    // The heading counts the records of the table, not the items below it: three cases, one of
    // them without ground entries, give a heading with 3 over two items.
    HTREEITEM hGroup = Insert(hCategory, TH_CASES,
                              Count("IDS_MAIN_WORKSTREE_Time_History_Load_Data_FORMAT", static_cast<int>(m_pThnl->GetCount())), 12);
    for (const auto& [k, rec] : m_pThnl->GetRecords()) {
      m_thCaseKeys.push_back(k);
      // A case without entries, or an entry whose function cannot be read, is left out; the
      // rest of the branch is built. The items keep their keys, so the list may hold more.
      if (rec.GetGroundCount() == 0) continue;
      HTREEITEM hCase = Insert(hGroup, TH_CASE, CNonlinearLabels::TimeHistoryCase(rec), 17);
      m_itemKeys[1][hCase] = k;
      for (int i = 0; i < rec.GetGroundCount(); ++i) {
        // Declared inside the loop so that each entry starts with an empty text.
        std::string text;
        if (CNonlinearLabels::GroundEntry(rec, rec.GetGround(i), m_pThnf, text)) Insert(hCase, TH_GROUND, text, 18);
      }
    }
  }
  if (m_pThnf && m_pThnf->GetCount() > 0) {
    HTREEITEM hGroup = Insert(hCategory, TH_FUNCS,
                              Count("IDS_MAIN_WORKSTREE_TIME_FORCING_FUNCTION_FORMAT", static_cast<int>(m_pThnf->GetCount())), 19);
    for (const auto& [k, rec] : m_pThnf->GetRecords()) {
      m_itemKeys[1][Insert(hGroup, TH_FUNC, CNonlinearLabels::ForcingFunction(rec), 6)] = k;
      m_thFuncKeys.push_back(k);
    }
  }
  if (m_pIehp && m_pIehp->GetCount() > 0) {
    HTREEITEM hGroup = Insert(hCategory, TH_HINGES,
                              Count("IDS_MAIN_INELASTIC_HINGE_PROPERTIES_FORMAT", static_cast<int>(m_pIehp->GetCount())), 5);
    for (const auto& [k, rec] : m_pIehp->GetRecords()) {
      m_itemKeys[1][Insert(hGroup, TH_HINGE, CNonlinearLabels::HingeProperty(rec, true), 7)] = k;
      m_thHingeKeys.push_back(k);
    }
  }
  FillAssignments(false, hCategory);
}

// Builds the levels module, story and member under one group. Modules are listed even when they
// have no stories, a story only if it has members, and a member only if it carries a hinge.
void CNonlinearWorksCtrl::FillAssignments(bool bPushover, HTREEITEM hCategory) {
  const CHingeAssignQueries* pAssign =
      bPushover ? static_cast<const CHingeAssignQueries*>(m_pPhge) : static_cast<const CHingeAssignQueries*>(m_pIehe);
  // Maps a member key to the key of its assignment. Its size, the number of members with a hinge,
  // is the count in the group's heading.
  std::map<UINT, UINT> membToAssign;
  if (pAssign) pAssign->GetKeyList(membToAssign);
  HTREEITEM hGroup = Insert(hCategory, bPushover ? PO_ASSIGNS : TH_ASSIGNS,
                            Count(bPushover ? "IDS_MAIN_ASSIGNED_PUSHOVER_HINGE_PROPERTIES_FORMAT"
                                            : "IDS_MAIN_ASSIGNED_INELASTIC_HINGE_PROPERTIES_FORMAT",
                                  static_cast<int>(membToAssign.size())),
                            bPushover ? 17 : 9);
  DB_CDataBase* pPost = m_pUtil->GetMDBCtrl() ? m_pUtil->GetMDBCtrl()->GetDBPost() : nullptr;
  const CClassPMdul* pMdul = pPost ? pPost->GetTable<CClassPMdul>() : nullptr;
  const CClassPStor* pStor = pPost ? pPost->GetTable<CClassPStor>() : nullptr;
  const CClassPMemb* pMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  // The group is already in the tree at this point, so its heading with the count shows even when
  // the model tables cannot be read.
  if (!hGroup || !pMdul || !pStor || !pMemb) return;
  auto& items = bPushover ? m_poAssigns : m_thAssigns;
  for (const auto& [nMdulK, mdul] : pMdul->GetRecords()) {
    HTREEITEM hModule = Insert(hGroup, bPushover ? PO_MODULE : TH_MODULE, mdul.strName, 8);
    std::vector<UINT> stories;
    for (const auto& [nStorK, stor] : pStor->GetRecords())
      if (stor.nMdulK == nMdulK) stories.push_back(nStorK);
    // Stories are shown in the reverse of the table's order: records read as 1, 2, 3 appear as 3,
    // 2, 1.
    for (auto it = stories.rbegin(); it != stories.rend(); ++it) {
      std::vector<UINT> membs;
      GetKeyListInStory(*pMemb, *it, membs);
      if (membs.empty()) continue;
      HTREEITEM hStory = Insert(hModule, bPushover ? PO_STORY : TH_STORY, pStor->Find(*it)->strName, 10);
      // With no assignments the modules and stories are still listed, without member items.
      if (membToAssign.empty()) continue;
      // Sorting makes the member items follow their keys, whatever order the story query returns.
      std::sort(membs.begin(), membs.end());
      for (UINT nMembK : membs) {
        // With members 7, 9 and 12 in the story and a map holding just 9 to 4, one item is added,
        // and it stores assignment 4 and member 9.
        auto found = membToAssign.find(nMembK);
        if (found == membToAssign.end()) continue;
        // pAssign cannot be null here: a member was found in the map, and the map is filled only
        // through pAssign.
        std::string name;
        // The names after one that cannot be read are not shown.
        if (!pAssign->GetPropertyName(found->second, name)) return;
        HTREEITEM hItem = Insert(hStory, bPushover ? PO_MEMB : TH_MEMB, name, 18);
        items[hItem] = T_ASSIGN_ITEM{found->second, nMembK};
      }
    }
  }
}

void CNonlinearWorksCtrl::RebuildKeepingTop() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // The position is saved as a row number because item handles become invalid when BuildTree
  // deletes everything.
  const int nTop = pTree->GetFirstVisibleRow();
  BuildTree(FALSE);
  pTree->SetFirstVisibleRow(nTop);
}

// Hints not listed here leave the tree as it is. The modes that rebuild get their item colours
// from BuildTree, while the other two must call ApplyItemLooks themselves.
void CNonlinearWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
      ApplyColors();
      ShowBar(FALSE);
      RebuildKeepingTop();
      break;
    case UPDATE_MODELLING_MODE:
      ShowBar(FALSE);
      RebuildKeepingTop();
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
    case UPDATE_DESIGN_FINISHED:
      ShowBar(TRUE);
      RebuildKeepingTop();
      break;
    case UPDATE_RECORDS_COMMITTED:
      // The refresh inserts items without their looks, so these are applied afterwards. That also
      // happens when no branch was rebuilt.
      RefreshChangedBranches(pHint);
      ApplyItemLooks();
      pTree->Invalidate();
      break;
    case UPDATE_DISPLAY_OPTIONS:
      ApplyColors();
      ApplyItemLooks();
      pTree->Invalidate();
      break;
    default:
      break;
  }
}

// Does nothing unless the hint is a change list for the post database of the attached document;
// changes in another database are ignored, even if their codes match.
void CNonlinearWorksCtrl::RefreshChangedBranches(CObject* pHint) {
  const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint);
  ITreeKit* pTree = GetTreeKit();
  if (!pChanges || !pTree) return;
  DB_CDataBase* pPost = m_pUtil->GetMDBCtrl() ? m_pUtil->GetMDBCtrl()->GetDBPost() : nullptr;
  if (!pPost || pChanges->pDB != pPost) return;
  // A change code is the class id times ten plus a last digit, which the integer division drops:
  // for class id 123 the codes 1230 to 1239 all match.
  auto isOf = [](int nCode, UINT nClassID) { return nCode / 10 == static_cast<int>(nClassID); };
  bool bPushover = false, bTimeHistory = false;
  for (int nCode : pChanges->codes) {
    // Both initial loads are records of this one table, and the code does not tell which was
    // changed, so both branches are rebuilt.
    if (isOf(nCode, CClassInld::m_nClassID)) bPushover = bTimeHistory = true;
    for (UINT n : {CClassPolc::m_nClassID, CClassPofc::m_nClassID, CClassPhgt::m_nClassID, CClassPhge::m_nClassID})
      if (isOf(nCode, n)) bPushover = true;
    for (UINT n : {CClassThnl::m_nClassID, CClassThnf::m_nClassID, CClassIehp::m_nClassID, CClassIehe::m_nClassID})
      if (isOf(nCode, n)) bTimeHistory = true;
  }
  if (!bPushover && !bTimeHistory) return;
  // Read once before either rebuild and restored after both, since each of them can shift the
  // rows.
  const int nTop = pTree->GetFirstVisibleRow();
  if (bPushover) BuildPushoverBranch(FALSE);
  if (bTimeHistory) BuildTimeHistoryBranch(FALSE);
  pTree->SetFirstVisibleRow(nTop);
}

// A handle is in at most one of the two maps, so the order of the search does not matter. The 0
// for an unknown item should not be taken for a record key.
UINT CNonlinearWorksCtrl::GetItemKey(HTREEITEM hItem) const {
  for (const auto& keys : m_itemKeys) {
    auto it = keys.find(hItem);
    if (it != keys.end()) return it->second;
  }
  return 0;
}

// On FALSE both output arguments are left untouched, so the caller must test the result before
// using them.
BOOL CNonlinearWorksCtrl::GetAssignment(HTREEITEM hItem, UINT& nAssignK, UINT& nMembK) const {
  for (const auto* items : {&m_poAssigns, &m_thAssigns}) {
    auto it = items->find(hItem);
    if (it == items->end()) continue;
    nAssignK = it->second.nAssignK;
    nMembK = it->second.nMembK;
    return TRUE;
  }
  return FALSE;
}

// Returns the cached pointer, which can be null, so LookupTables has to run before this is called.
const CHingeAssignQueries* CNonlinearWorksCtrl::AssignTable(UINT nHingeCode) const {
  if (nHingeCode == PO_HINGE) return m_pPhge;
  if (nHingeCode == TH_HINGE) return m_pIehe;
  return nullptr;
}

DWORD CNonlinearWorksCtrl::GetItemTextColor(HTREEITEM hItem) const {
  const ITreeKit* pTree = GetTreeKit();
  const DWORD crNormal = GetTextColor();
  if (!pTree || !m_pUtil->IsPostModeView(0)) return crNormal;
  // The colour depends on what the tables hold now, so they are looked up again instead of relying
  // on the last build.
  LookupTables();
  const UINT nCode = pTree->GetItemData(hItem);
  if (nCode != PO_HINGE && nCode != TH_HINGE) return crNormal;
  if (!m_pUtil->GetDocument()) return kUnassignedColor;
  const UINT nKey = GetItemKey(hItem);
  const CClassBase* pProps = nCode == PO_HINGE ? static_cast<const CClassBase*>(m_pPhgt) : m_pIehp;
  // Tested before the assignment, so a property that is gone gets the deleted colour even if
  // members still refer to it.
  if (!pProps || !pProps->Exist(nKey)) return kDeletedColor;
  const CHingeAssignQueries* pAssign = AssignTable(nCode);
  return pAssign && pAssign->IsAssigned(nKey) ? crNormal : kUnassignedColor;
}

// Gives the first-level rows the title background and the hinge items their own text colour; other
// items keep the tree's colours. It reads item data through the handles in m_itemKeys, so these
// must belong to items still in the tree.
void CNonlinearWorksCtrl::ApplyItemLooks() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_hRoot) return;
  const DWORD crTitle = GetTitleBackColor();
  for (HTREEITEM h = pTree->GetChildItem(m_hRoot); h; h = pTree->GetNextSiblingItem(h))
    pTree->SetItemColors(h, TREE_DEFAULT_COLOR, crTitle);
  for (const auto& keys : m_itemKeys)
    for (const auto& [h, k] : keys) {
      const UINT nCode = pTree->GetItemData(h);
      if (nCode == PO_HINGE || nCode == TH_HINGE) pTree->SetItemTextColor(h, GetItemTextColor(h));
    }
}
