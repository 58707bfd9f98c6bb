/*
 * Fills the group tree from the tables of member groups and user groups, and answers questions
 * about it: which keys a selection stands for, which branch to open, which mark or strength icon a
 * group gets. AttachDocument has to supply m_pDoc and m_pMDB first; until then the table getters
 * return null and BuildGroupTree does nothing. Each build empties the tree and the maps that tie
 * item handles to record keys, so a handle is good only until the next build. OnUpdate decides per
 * hint whether to rebuild or just repaint, and DrawItems colours the items from cached group
 * states.
 */
#include "groupworksctrl.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"

namespace {

// The image strips in list order: normal skin, old skin, pictures.
struct T_GROUP_STRIP {
  UINT nStrip;
  UINT nOldSkinStrip;
  int nCount;
};
// The old skin has its own strip numbers except in the last row, where both are 1003.
// InitColorsAndImages picks between the two columns.
constexpr T_GROUP_STRIP kStrips[] = {
    {927, 14241, 7}, {305, 14215, 96}, {962, 14244, 1}, {963, 14242, 1},
    {965, 14240, 1}, {966, 14243, 1},  {1003, 1003, 5},
};

// Codes of the items that stand for member groups, as the drawing knows them.
bool IsDrawnGroupCode(UINT nCode) {
  switch (nCode) {
    case 102:
    case 202:
    case 302:
    case 402:
    case 602:
    case 702:
    case 802:
    case 803:
    case 902:
    case 1002:
    case 1202:
    case 1302:
      return true;
    default:
      return false;
  }
}

// Whether a committed change touched a table of member or user groups.
bool IsGroupChange(int nUndoCode) {
  // The codes of one table differ only in their last digit, so dividing by 10 gives the table: 120
  // and 127 would both give 12. The two CMD codes belong to these tables but are left out, as
  // BeginStep uses one merely to name a step.
  const int nTable = nUndoCode / 10;
  if (nTable != CClassMgrp::UR_MGRP_ADD / 10 && nTable != CClassUgrp::UR_UGRP_ADD / 10) return false;
  return nUndoCode != CClassMgrp::UR_MGRP_CMD && nUndoCode != CClassUgrp::UR_UGRP_CMD;
}

}  // namespace

CGroupWorksCtrl::CGroupWorksCtrl() = default;

CGroupWorksCtrl::~CGroupWorksCtrl() {
  // The pointer is cleared only while it still refers to this object, so a bar registered later
  // stays in place.
  if (IGroupBar::Get() == this) IGroupBar::Set(nullptr);
}

void CGroupWorksCtrl::AttachDocument(int nAttach) {
  CWorksCtrlBase::AttachDocument(nAttach);
  // Both pointers are set or cleared in the same call. Any value but 1, or 1 with no document
  // present, clears them, which makes Mgrp() and Ugrp() return null.
  if (nAttach == 1 && CDBDoc::m_pDBDoc) {
    m_pDoc = CDBDoc::m_pDBDoc;
    m_pMDB = m_pDoc->GetMDBCtrl();
  } else {
    m_pDoc = nullptr;
    m_pMDB = nullptr;
  }
}

void CGroupWorksCtrl::OnDocumentReady() {
  // Attaching again picks up the document pointers that stay null if the first attach came before
  // there was a document.
  if (GetAttached() != 1) return;
  AttachDocument(1);
  BuildGroupTree(1);
}

bool CGroupWorksCtrl::IsPost() const { return m_pDoc && m_pDoc->IsPostMode(); }

// Null without a database. The command methods use this in reverse: once they hold a table they
// use m_pMDB without testing it.
CClassMgrp* CGroupWorksCtrl::Mgrp() const { return m_pMDB ? m_pMDB->GetDB()->GetTable<CClassMgrp>() : nullptr; }

CClassUgrp* CGroupWorksCtrl::Ugrp() const { return m_pMDB ? m_pMDB->GetDB()->GetTable<CClassUgrp>() : nullptr; }

void CGroupWorksCtrl::ApplyColors() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  T_TREE_COLORS colors;
  colors.crBack = GetBkColor();
  colors.crText = GetTextColor();
  colors.crSelText = 0xFFFFFF;
  pTree->SetColors(colors);
}

void CGroupWorksCtrl::InitColorsAndImages() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  ApplyColors();
  const bool bOld = CDBLib::UseOldSkin() != FALSE;
  std::vector<T_TREE_IMAGE_STRIP> strips;
  // Only the first field follows the skin. The last one is nStrip under both skins, so it does not
  // change when the pictures do.
  for (const T_GROUP_STRIP& row : kStrips)
    strips.push_back({bOld ? row.nOldSkinStrip : row.nStrip, 0xFFFFFF, row.nCount, row.nStrip});
  pTree->SetImageStrips(strips);
}

void CGroupWorksCtrl::OnCreate() {
  BuildGroupTree(1);
  // Clears one style bit and writes the others back as they were.
  if (ITreeKit* pTree = GetTreeKit()) pTree->SetTreeStyles(pTree->GetTreeStyles() & ~TVS_LINESATROOT);
}

HTREEITEM CGroupWorksCtrl::Insert(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage) {
  return InsertTreeItem(GetTreeKit(), hParent, nCode, text, nImage, nImage);
}

// The map entry is what makes an item count as a group. An item added with Insert alone has no
// key, so GetSelectedGroupKeys passes over it and DrawItems gives it the normal look.
HTREEITEM CGroupWorksCtrl::InsertGroup(HTREEITEM hParent, UINT nCode, const std::string& text, int nImage,
                                       UINT nGroupK) {
  const HTREEITEM h = Insert(hParent, nCode, text, nImage);
  if (h) m_groupItems[h] = nGroupK;
  return h;
}

void CGroupWorksCtrl::BuildGroupTree(int nExpandAll) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_pMDB) return;
  if (pTree->GetRootItem()) pTree->DeleteAllItems();
  m_hRoot = 0;
  // The maps and caches are keyed by item handle and must go together with the items. An entry
  // left behind could be taken for a new item that happens to receive the same handle.
  m_markerItems.clear();
  m_groupItems.clear();
  m_ugrpItems.clear();
  m_colorCache.clear();
  m_weightCache.clear();
  m_membListItems.clear();

  m_bDrawingPending = true;
  m_hRoot = InsertTreeRootItem(pTree, "그룹핑", 0, 0);
  if (!m_hRoot) return;
  Insert(m_hRoot, GroupCode::PRECISION, "정밀도 지정", 0);
  const HTREEITEM hByMember = Insert(m_hRoot, GroupCode::BY_MEMBER, "부재별 그룹핑", 0);
  if (!hByMember) return;
  pTree->Expand(hByMember, TVE_EXPAND);

  AddColumnBranch(hByMember);
  AddBeamBranch(hByMember);
  AddSmallBeamBranch(hByMember);
  AddWallBranch(hByMember);
  AddFlatBranch(hByMember, "가새", GroupCode::BRACES, 5, 206);
  AddSlabBranch(hByMember);
  AddStairBranch(hByMember);
  AddSteelStairBranch(hByMember);
  if (const HTREEITEM hFound = Insert(hByMember, GroupCode::FOUNDATIONS, "기초", 11)) {
    AddSingleGroupUserGroups(hFound, {GroupCode::FOUNDATIONS});
    AddFlatGroups(hFound, 902, 215, false, true);
    AddFlatGroups(hFound, 902, 104, false, true);
    AddFlatGroups(hFound, 902, 310, true, true);
  }
  if (const HTREEITEM hWalls = Insert(hByMember, GroupCode::NONSTRUCT_WALLS, "비구조 콘크리트벽", 27))
    AddSingleGroupUserGroups(hWalls, {GroupCode::NONSTRUCT_WALLS});
  AddFlatBranch(hByMember, "중도리", GroupCode::PURLINS, 74, 261);
  AddFlatBranch(hByMember, "띠장", GroupCode::GIRTS, 75, 262);
  AddTrussBranch(hByMember);
  // The connection lists are fetched once and shared by the three branches. Without m_pBoltConn
  // those branches are absent from the tree.
  if (m_pBoltConn) {
    std::map<UINT, int> kinds;
    std::map<UINT, std::vector<UINT>> members;
    m_pBoltConn->GetPossibleBoltConnectionGroupList(kinds, members);
    AddSteelConnectionBranch(hByMember, "철골 기둥이음", GroupCode::COLUMN_SPLICES, 1, kinds, members);
    AddSteelConnectionBranch(hByMember, "철골 보이음", GroupCode::BEAM_SPLICES, 0, kinds, members);
    AddSteelConnectionBranch(hByMember, "철골 전단접합", GroupCode::SHEAR_CONNECTIONS, 2, kinds, members);
  }

  // A rebuild does not bring back the former selection: the root ends up as the selected item and
  // the caret.
  pTree->DeselectAllItems();
  pTree->SelectItem(m_hRoot, true);
  pTree->SetCaretItem(m_hRoot);
  pTree->Expand(hByMember, TVE_EXPAND);
  if (nExpandAll) pTree->ExpandCompletely(m_hRoot);
}

// Walks all items in tree order, collapsed ones included, and sets weight and colours on each.
// Only the codes in IsDrawnGroupCode look up a group record; other items get normal weight and the
// text colour.
void CGroupWorksCtrl::DrawItems() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc) return;
  m_bDrawingPending = false;
  const CClassMgrp* pMgrp = Mgrp();
  const DWORD crText = GetTextColor();
  const DWORD crBack = GetBkColor();
  const DWORD crTitle = GetTitleBkColor(kDefaultTitleBkColor);
  for (HTREEITEM h = pTree->GetRootItem(); h; h = pTree->GetNextItemInOrder(h)) {
    int nColor = 1, nWeight = 0;
    if (IsDrawnGroupCode(pTree->GetItemData(h))) {
      auto it = m_groupItems.find(h);
      const T_MGRP_D* pRec = it != m_groupItems.end() && pMgrp ? pMgrp->Find(it->second) : nullptr;
      // The state is read from the record once and then kept until the next BuildGroupTree, so a
      // changed flag shows after a rebuild, not after a repaint. 0 stands for fixed and 1 for not
      // fixed; an item without a record counts as not fixed.
      if (auto c = m_colorCache.find(h); c != m_colorCache.end())
        nColor = c->second;
      else
        nColor = m_colorCache[h] = pRec && pRec->nFixGroup != 0 ? 0 : 1;
      if (auto w = m_weightCache.find(h); w != m_weightCache.end())
        nWeight = w->second;
      else
        nWeight = m_weightCache[h] = pRec && pRec->nGroupDesign != 0 ? 1 : 0;
    }
    pTree->SetItemBold(h, nWeight == 1);
    // The title background goes to the direct children of the root; the root itself and deeper
    // items get the normal one.
    const bool bTitleRow = m_hRoot && pTree->GetParentItem(h) == m_hRoot;
    pTree->SetItemColors(h, nColor == 0 ? kFixedGroupColor : crText, bTitleRow ? crTitle : crBack);
  }
}

void CGroupWorksCtrl::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // Read before the switch because a rebuild deletes the items and loses the scroll position.
  const int nFirstRow = pTree->GetFirstVisibleRow();
  auto rebuild = [&] { BuildGroupTree(1); };
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
    case UPDATE_MODELLING_MODE:
      if (lHint == UPDATE_FULL_RELOAD) ApplyColors();
      // The second argument is false here and true in ShowBar, so the callback can tell a mode
      // update from a direct request.
      if (m_fnShowBar) m_fnShowBar(TRUE, false);
      if (m_fnDesignPanel) m_fnDesignPanel(FALSE);
      rebuild();
      break;
    case UPDATE_RESULT_MODE:
    case UPDATE_RESULT_MODE_2:
      if (m_fnShowBar) m_fnShowBar(TRUE, false);
      if (m_fnDesignPanel) m_fnDesignPanel(TRUE);
      rebuild();
      break;
    case UPDATE_DESIGN_FINISHED:
    case UPDATE_GROUP_DESIGN_FINISHED:
    case UPDATE_GROUP_REBUILD:
      rebuild();
      break;
    case UPDATE_RECORDS_COMMITTED: {
      // Groups live in the modelling database in both modes: changes of another database
      // (the result database) only repaint.
      const auto* pChanges = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint);
      // A hint of another type makes the cast null and leads to a plain repaint. One group code
      // among the changes is enough to rebuild.
      if (m_pDoc && m_pMDB && pChanges && pChanges->pDB == m_pMDB->GetDB() && !pChanges->codes.empty()) {
        if (std::any_of(pChanges->codes.begin(), pChanges->codes.end(), IsGroupChange)) rebuild();
        pTree->SetFirstVisibleRow(nFirstRow);
      }
      pTree->Invalidate();
      return;
    }
    case UPDATE_DISPLAY_OPTIONS:
      // The caches can stay, since they hold states and not colours: the new colours are applied
      // to the same 0 and 1.
      ApplyColors();
      m_bDrawingPending = true;
      pTree->Invalidate();
      return;
    default:
      return;
  }
  // Reached by the cases that rebuilt the tree; the others have returned already.
  pTree->SetFirstVisibleRow(nFirstRow);
}

void CGroupWorksCtrl::ShowBar(BOOL bShow) {
  if (m_fnShowBar) m_fnShowBar(bShow, true);
}

namespace {

// The branch of a member type, and whether it is there in result mode only.
struct T_TYPE_BRANCH {
  int nMembType;
  UINT nBranch;
  bool bResultOnly;
};
// Several member types may share a branch, but each type has one row, so the search can stop at
// the first match.
constexpr T_TYPE_BRANCH kTypeBranches[] = {
    {101, GroupCode::COLUMNS, false},    {201, GroupCode::BEAMS, false},       {231, GroupCode::BEAMS, false},
    {271, GroupCode::BEAMS, false},      {205, GroupCode::SMALL_BEAMS, false}, {272, GroupCode::SMALL_BEAMS, false},
    {202, GroupCode::WALLS, false},      {206, GroupCode::BRACES, false},      {301, GroupCode::SLABS, false},
    {306, GroupCode::STAIRS, false},     {103, GroupCode::FOUNDATIONS, true},  {104, GroupCode::FOUNDATIONS, true},
    {215, GroupCode::FOUNDATIONS, true}, {310, GroupCode::FOUNDATIONS, true},  {210, GroupCode::BEAMS, true},
    {221, GroupCode::WALLS, true},       {222, GroupCode::WALLS, true},        {226, GroupCode::WALLS, true},
};

}  // namespace

BOOL CGroupWorksCtrl::ExpandBranch(UINT nBranch) {
  ITreeKit* pTree = GetTreeKit();
  // FindChildItemByCode accepts a zero parent and returns 0, so the two lookups can be chained and
  // tested together. A missing tree also ends in that test, before pTree is used.
  const HTREEITEM hByMember = pTree ? FindChildItemByCode(m_hRoot, GroupCode::BY_MEMBER) : 0;
  const HTREEITEM hBranch = FindChildItemByCode(hByMember, nBranch);
  if (!hByMember || !hBranch) return FALSE;
  pTree->Expand(hBranch, TVE_EXPAND);
  pTree->Invalidate();
  return TRUE;
}

BOOL CGroupWorksCtrl::ExpandBranchOfMembType(int nMembType) {
  for (const T_TYPE_BRANCH& row : kTypeBranches) {
    if (row.nMembType != nMembType) continue;
    // Result-only types are refused outside result mode: 210 gives FALSE there, although 201, in
    // the same branch, is opened.
    if (row.bResultOnly && !IsPost()) return FALSE;
    switch (row.nBranch) {
      case GroupCode::COLUMNS:
        return ExpandColumnBranch();
      case GroupCode::BEAMS:
        return ExpandGirderBranch();
      case GroupCode::SMALL_BEAMS:
        return ExpandSmallBeamBranch();
      case GroupCode::WALLS:
        return ExpandWallBranch();
      case GroupCode::BRACES:
        return ExpandBraceBranch();
      case GroupCode::SLABS:
        return ExpandSlabBranch();
      case GroupCode::STAIRS:
        return ExpandStairBranch();
      default:
        return ExpandFoundationBranch();
    }
  }
  return FALSE;
}

// Turns the selected items into member-group keys, without duplicates, and returns their number.
// Items that stand for no group add nothing, so the result can be 0 even with a selection.
int CGroupWorksCtrl::GetSelectedGroupKeys(std::vector<UINT>& keys) const {
  keys.clear();
  ITreeKit* pTree = GetTreeKit();
  std::vector<HTREEITEM> selected;
  if (!pTree || GetSelectedTreeItems(selected) < 1) return 0;
  // A key enters once: a delete of the list must not meet a group it already deleted.
  auto add = [&keys](UINT k) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  auto addItem = [&](HTREEITEM h) {
    if (auto it = m_groupItems.find(h); it != m_groupItems.end()) add(it->second);
  };
  // The code of the first selected item picks the rule for the whole selection. BY_MEMBER takes
  // every group in the tree, whatever else is selected.
  const DWORD dwFirst = pTree->GetItemData(selected.front());
  if (dwFirst == GroupCode::BY_MEMBER) {
    for (const auto& [h, k] : m_groupItems) add(k);
  } else if (dwFirst == GroupCode::STAIRS + 1) {
    // With this code first, each item gives its own key, even if it has children; the children are
    // not visited.
    for (HTREEITEM h : selected) addItem(h);
  } else {
    // An item without children gives its own key. One with children gives those of its children,
    // and a user group among them is opened one level further: a branch with group 3 and a user
    // group of 4 and 5 yields 3, 4, 5.
    for (HTREEITEM h : selected) {
      if (!pTree->ItemHasChildren(h)) {
        addItem(h);
        continue;
      }
      for (HTREEITEM c = pTree->GetChildItem(h); c; c = pTree->GetNextSiblingItem(c)) {
        if (IsUserGroupCode(pTree->GetItemData(c))) {
          for (HTREEITEM g = pTree->GetChildItem(c); g; g = pTree->GetNextSiblingItem(g)) addItem(g);
        } else {
          addItem(c);
        }
      }
    }
  }
  return static_cast<int>(keys.size());
}

// Appends without clearing, so the returned number includes what the list held before the call.
int CGroupWorksCtrl::GetChildItems(HTREEITEM hParent, std::vector<HTREEITEM>& items) const {
  ITreeKit* pTree = GetTreeKit();
  if (pTree && hParent)
    for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h)) items.push_back(h);
  return static_cast<int>(items.size());
}

// Looks at direct children only and returns the first match, or 0.
HTREEITEM CGroupWorksCtrl::FindChildItemByCode(HTREEITEM hParent, UINT nCode) const {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !hParent) return 0;
  for (HTREEITEM h = pTree->GetChildItem(hParent); h; h = pTree->GetNextSiblingItem(h))
    if (pTree->GetItemData(h) == nCode) return h;
  return 0;
}

// These are the codes for which GetCreateMembType gives a type; a branch added to one list needs
// adding to the other. 1103 is also in IsUserGroupCode, so the two tests do not exclude each
// other.
BOOL CGroupWorksCtrl::IsMembTypeBranchCode(UINT nCode) {
  switch (nCode) {
    case 101:
    case 201:
    case 301:
    case 401:
    case 601:
    case 701:
    case 801:
    case 901:
    case 1001:
    case 1101:
    case 1103:
    case 1201:
    case 1301:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CGroupWorksCtrl::IsUserGroupCode(UINT nCode) {
  switch (nCode) {
    case 103:
    case 203:
    case 303:
    case 403:
    case 703:
    case 903:
    case 1003:
    case 1103:
    case 1403:
      return TRUE;
    default:
      return FALSE;
  }
}

// A group that belongs to a user group shows the user group's name, not its own. The result is
// empty if either record cannot be found.
std::string CGroupWorksCtrl::GetGroupDisplayName(UINT nGroupK) const {
  const CClassMgrp* pMgrp = Mgrp();
  const T_MGRP_D* pRec = pMgrp ? pMgrp->Find(nGroupK) : nullptr;
  if (!pRec) return std::string();
  if (pRec->nUgrpK == 0) return pRec->strName;
  const T_UGRP_D* pU = Ugrp() ? Ugrp()->Find(pRec->nUgrpK) : nullptr;
  return pU ? pU->strName : std::string();
}

// Joins two independent states: M for design data edited by the user, F for a locked result. Both
// give "[MF]", neither gives an empty mark.
int CGroupWorksCtrl::GetGroupStateMark(int nLockResult, UINT nGroupK, std::string& mark) const {
  const bool bUser = IsUserDgnEditData(nGroupK) != FALSE;
  if (bUser)
    mark = nLockResult != 0 ? "[MF]" : "[M]";
  else
    mark = nLockResult != 0 ? "[F]" : "";
  return 1;
}

BOOL CGroupWorksCtrl::IsUserDgnEditData(UINT nGroupK) const {
  const CClassMgrp* pMgrp = Mgrp();
  return pMgrp ? pMgrp->IsUserDgnEditData(nGroupK, 1) : FALSE;
}

std::string CGroupWorksCtrl::Prefix(UINT nGroupK, const T_MGRP_D& rec) const {
  std::string mark;
  GetGroupStateMark(rec.nLockResult, nGroupK, mark);
  return mark;
}

// Finds the largest strength ratio over all members of the groups. bAny tells whether any member
// had a result, and the returned value means something only if it is true.
double CGroupWorksCtrl::MaxRatio(const std::vector<UINT>& groupKeys, bool bLandings, bool& bAny) const {
  bAny = false;
  double dMax = CPostCtrl4Dgn::NO_RESULT;
  const CClassMgrp* pMgrp = Mgrp();
  const CPostCtrl4Dgn* pPost = CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST();
  const CClassPMemb* pPMemb = m_pMDB ? m_pMDB->GetDBPost()->GetTable<CClassPMemb>() : nullptr;
  if (!pMgrp || !pPost) return dMax;
  auto take = [&](double d) {
    // The "no result" value must not enter the maximum as if it were a ratio.
    if (d == CPostCtrl4Dgn::NO_RESULT) return false;
    bAny = true;
    dMax = std::max(dMax, d);
    return true;
  };
  std::vector<UINT> pmembs;
  for (UINT g : groupKeys) {
    pMgrp->GetPMemberKeyList(g, pmembs);
    for (UINT pm : pmembs) {
      // The second ratio is asked for only when the first exists and landings are wanted. It
      // counts for members of type 316 that are steel stair landings, so the worse of their two
      // ratios decides.
      if (!take(pPost->GetResult4StrengthRatio(pm, 0)) || !bLandings || !pPMemb) continue;
      const T_PMEMB_D* pRec = pPMemb->Find(pm);
      if (pRec && pRec->nMembType == 316 && pPMemb->IsSteelStairLanding(pm))
        take(pPost->GetResult4StrengthRatio(pm, 1));
    }
  }
  return dMax;
}

namespace {

// Both limits belong to the middle icon: 0.5 and 1.0 give BETWEEN, 0.49 gives BELOW and 1.01 gives
// ABOVE.
int IconOfRatio(bool bAny, double dMax) {
  if (!bAny) return CGroupWorksCtrl::IMG_STRENGTH_NONE;
  if (dMax < 0.5) return CGroupWorksCtrl::IMG_STRENGTH_BELOW;
  if (dMax > 1.0) return CGroupWorksCtrl::IMG_STRENGTH_ABOVE;
  return CGroupWorksCtrl::IMG_STRENGTH_BETWEEN;
}

}  // namespace

// Rates the whole set that GetKeyList_SameGrup finds for the group, leaving out the second ratio
// of stair landings. -1 means no icon applies, as outside result mode; a group without results
// gets the NONE icon instead.
int CGroupWorksCtrl::GetStrengthIconOfGroup(UINT nGroupK) const {
  if (!IsPost() || nGroupK == 0 || !Mgrp()) return -1;
  std::vector<UINT> same;
  Mgrp()->GetKeyList_SameGrup(nGroupK, same);
  bool bAny = false;
  const double dMax = MaxRatio(same, false, bAny);
  return IconOfRatio(bAny, dMax);
}

// Takes the keys as given, without adding related groups, and does count the second ratio of stair
// landings.
int CGroupWorksCtrl::GetStrengthIconOfGroups(const std::vector<UINT>& groupKeys) const {
  if (groupKeys.empty() || !IsPost()) return -1;
  bool bAny = false;
  const double dMax = MaxRatio(groupKeys, true, bAny);
  return IconOfRatio(bAny, dMax);
}

// One basement wall among the members is enough. In result mode the flag is read from the members
// in the result database, otherwise from the member type records in the modelling database.
BOOL CGroupWorksCtrl::IsBasementWallGroup(UINT nGroupK) const {
  const CClassMgrp* pMgrp = Mgrp();
  const T_MGRP_D* pRec = pMgrp ? pMgrp->Find(nGroupK) : nullptr;
  if (!pRec || pRec->nType != 202) return FALSE;
  if (IsPost()) {
    const CClassPMemb* pPMemb = m_pMDB->GetDBPost()->GetTable<CClassPMemb>();
    std::vector<UINT> pmembs;
    pMgrp->GetPMemberKeyList(nGroupK, pmembs);
    for (UINT pm : pmembs)
      if (const T_PMEMB_D* p = pPMemb ? pPMemb->Find(pm) : nullptr)
        if (CClassMemb::IsWall(p->nMembType) && p->nBasement == 1) return TRUE;
    return FALSE;
  }
  const DB_CDataBase* pDB = m_pMDB->GetDB();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassMbtp* pMbtp = pDB->GetTable<CClassMbtp>();
  if (!pMemb || !pMbtp) return FALSE;
  for (UINT m : pRec->membs)
    if (const T_MBTP_D* t = pMbtp->Find(pMemb->GetSubMembTypeKey(m)))
      if (t->nKind == T_MBTP_D::KIND_WALL && t->nBasement == 1) return TRUE;
  return FALSE;
}

BOOL CGroupWorksCtrl::ClearViewSelection() {
  if (!m_pDoc || !m_pMDB) return FALSE;
  // The selection belongs to the view of one database, so the one matching the document's mode is
  // chosen; in neither mode it is the current database.
  DB_CDataBase* pDB = m_pDoc->IsPreMode()    ? m_pMDB->GetDB()
                      : m_pDoc->IsPostMode() ? m_pMDB->GetDBPost()
                                             : m_pMDB->GetCurrentDB();
  CViewCtrl* pView = pDB ? pDB->GetViewCtrl() : nullptr;
  if (!pView) return FALSE;
  pView->UnselectAll(nullptr, TRUE);
  return TRUE;
}

// Works on all groups in the table, whatever is selected in the tree, and sets their result lock
// to 0, the state in which GetGroupStateMark shows no F.
BOOL CGroupWorksCtrl::ReleaseAllDesignResults() {
  CClassMgrp* pMgrp = Mgrp();
  std::vector<UINT> keys;
  if (pMgrp) pMgrp->GetKeyList(keys);
  // This also catches a missing table, as keys then stays empty, so pMgrp is not null below.
  // Having no groups is reported to the user but still returns TRUE.
  if (keys.empty()) {
    AfxMessageBox("선택된 그룹이 없습니다. 그룹을 선택하세요.!!", MB_OK);
    return TRUE;
  }
  return pMgrp->SetLockGroupResult(keys, 0);
}
