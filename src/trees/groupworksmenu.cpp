// The popups of the group tree, trimmed for the item and the mode, and the double-click. One
// class with groupworksctrl.cpp.
#include <algorithm>
#include <initializer_list>

#include "groupworksctrl.h"
#include "platform/base/docview.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"

namespace {

// Commands of the popups.
enum : UINT {
  IDM_GROUP_REDESIGN = 34963,
  IDM_GROUP_BASEPLATE_REDESIGN = 35001,
  IDM_GROUP_DELETE = 34964,
  IDM_GROUP_DELETE_SHEAR_REINF = 35073,
  IDM_GROUP_CREATE = 34966,
  IDM_GROUP_SELECT_BY_STRENGTH = 34967,
  IDM_GROUP_RENAME = 35003,
  IDM_GROUP_FIX_RESULT = 35029,
  IDM_GROUP_RELEASE_RESULT = 35030,
  IDM_GROUP_CREATE_SUB = 35071,
  IDM_GROUP_RESET_ALL = 35080,
  // No popup table holds this command or the next one. This one reaches the tree through
  // OnGroupCommand, while IDM_GROUP_PRECISION is sent to the main frame by OnDblclk.
  IDM_GROUP_DELETE_ITEMS = 34871,
  IDM_GROUP_PRECISION = 34959,
};

// Menu 953: popup 0 "Group" and popup 1 "GroupTree2", in their order.
constexpr T_GROUP_MENU_ENTRY kGroupPopup[] = {
    {IDM_GROUP_REDESIGN, "재설계"},
    {IDM_GROUP_BASEPLATE_REDESIGN, "베이스 플레이트 재설계"},
    {IDM_GROUP_DELETE, "삭제"},
    {IDM_GROUP_DELETE_SHEAR_REINF, "전단보강 설계결과 삭제"},
    {IDM_GROUP_CREATE, "생성..."},
    {IDM_GROUP_SELECT_BY_STRENGTH, "강도비 영역별 선택..."},
    {IDM_GROUP_RENAME, "이름 바꾸기"},
    {IDM_GROUP_FIX_RESULT, "설계결과 고정"},
    {IDM_GROUP_RELEASE_RESULT, "설계결과 고정 해제"},
    {IDM_GROUP_CREATE_SUB, "하부 그룹 생성"},
};
constexpr T_GROUP_MENU_ENTRY kGroupTreePopup[] = {{IDM_GROUP_RESET_ALL, "그룹핑 초기화"}};

// Compared with the nType of a group record; the command that deletes shear reinforcement results
// stays in the popup for this type alone.
constexpr int kMatFoundationType = 310;
// Used for two different fields, the nType of a group and the nMembType of its first member;
// IsWallBeamGroupItem wants both to match.
constexpr int kWallBeamType = 210;

// Replaces whatever the list held with a fresh copy of a table, so the trimming that follows never
// touches the constants. Any index other than 0 gives the second popup.
void LoadGroupPopup(int nPopup, std::vector<T_GROUP_MENU_ENTRY>& entries) {
  if (nPopup == 0)
    entries.assign(std::begin(kGroupPopup), std::end(kGroupPopup));
  else
    entries.assign(std::begin(kGroupTreePopup), std::end(kGroupTreePopup));
}

// Drops the listed commands and keeps the order of the rest. An id that is no longer there is
// passed over, so removals may overlap.
void MenuRemove(std::vector<T_GROUP_MENU_ENTRY>& entries, std::initializer_list<UINT> ids) {
  std::erase_if(entries,
                [&](const T_GROUP_MENU_ENTRY& e) { return std::find(ids.begin(), ids.end(), e.nID) != ids.end(); });
}

// The reverse of MenuRemove. The result follows the order of the table, not that of the ids, and
// an id missing from the entries is not added.
void MenuKeep(std::vector<T_GROUP_MENU_ENTRY>& entries, std::initializer_list<UINT> ids) {
  std::erase_if(entries,
                [&](const T_GROUP_MENU_ENTRY& e) { return std::find(ids.begin(), ids.end(), e.nID) == ids.end(); });
}

// Works on entries still present, so graying a command that was removed earlier has no effect.
void MenuGray(std::vector<T_GROUP_MENU_ENTRY>& entries, UINT nID) {
  for (T_GROUP_MENU_ENTRY& e : entries)
    if (e.nID == nID) e.bGrayed = true;
}

// The codes run in steps of 100 from 102 to 1302, but 502 is not among them. 1402 is left out too,
// because the two mode functions treat it differently and test it themselves.
bool IsGroupMenuItemCode(UINT nCode) {
  switch (nCode) {
    case 102:
    case 202:
    case 302:
    case 402:
    case 602:
    case 702:
    case 802:
    case 902:
    case 1002:
    case 1102:
    case 1202:
    case 1302:
      return true;
    default:
      return false;
  }
}

bool IsNamedUserGroupCode(UINT nCode) {
  return nCode == 103 || nCode == 203 || nCode == 303 || nCode == 403 || nCode == 703;
}

}  // namespace

BOOL CGroupWorksCtrl::ExistBasePlate(UINT nGroupK) const {
  const CClassMgrp* pMgrp = Mgrp();
  return pMgrp ? pMgrp->ExistBasePlate(nGroupK) : FALSE;
}

// Turns a tree item into group keys. A user group item expands to the groups the table lists for
// it, a group item gives its one key, and any other item gives an empty list. The user group map
// is asked first.
std::vector<UINT> CGroupWorksCtrl::ItemGroups(HTREEITEM hItem) const {
  std::vector<UINT> keys;
  const CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return keys;
  if (auto itU = m_ugrpItems.find(hItem); itU != m_ugrpItems.end())
    pMgrp->GetGroupListByUgrp(itU->second, keys, 0, 0);
  else if (auto it = m_groupItems.find(hItem); it != m_groupItems.end())
    keys.push_back(it->second);
  return keys;
}

BOOL CGroupWorksCtrl::IsRedesignableItem(HTREEITEM hItem) const {
  if (!IsPost()) return FALSE;
  const CClassMgrp* pMgrp = Mgrp();
  std::vector<UINT> pmembs;
  // ItemGroups returns nothing when the group table is missing, so the loop body runs only with a
  // valid pMgrp. Keep that guarantee if ItemGroups changes, here and in IsWallBeamGroupItem.
  for (UINT g : ItemGroups(hItem)) {
    const T_MGRP_D* pRec = pMgrp->Find(g);
    if (!pRec) continue;
    // One qualifying group is enough for the whole item. A zero bNonRC settles it without reading
    // members; otherwise the group must be one of four beam types whose first member is a
    // composite beam.
    if (pRec->bNonRC == 0) return TRUE;
    const bool bBeam = pRec->nType == 201 || pRec->nType == 205 || pRec->nType == 271 || pRec->nType == 272;
    if (bBeam && pMgrp->GetPMemberKeyList(g, pmembs) && !pmembs.empty() && IsCompositeBeam(pmembs.front())) return TRUE;
  }
  return FALSE;
}

BOOL CGroupWorksCtrl::IsWallBeamGroupItem(HTREEITEM hItem) const {
  if (!IsPost()) return FALSE;
  const CClassMgrp* pMgrp = Mgrp();
  const CClassPMemb* pPMemb = m_pMDB->GetDBPost()->GetTable<CClassPMemb>();
  std::vector<UINT> pmembs;
  for (UINT g : ItemGroups(hItem)) {
    const T_MGRP_D* pRec = pMgrp->Find(g);
    // The emptiness test has to come before front() is used below. Groups that fail any of these
    // tests are skipped, and the search goes on with the next one.
    if (!pRec || pRec->nType != kWallBeamType || !pMgrp->GetPMemberKeyList(g, pmembs) || pmembs.empty()) continue;
    // Beams whose analysis members are wall pieces.
    const T_PMEMB_D* pFirst = pPMemb ? pPMemb->Find(pmembs.front()) : nullptr;
    if (pFirst && pFirst->nMembType == kWallBeamType) return TRUE;
  }
  return FALSE;
}

// Fills the popup for the pre mode. False means that no popup is to appear, and each false return
// comes before a table is loaded, so entries stay as the caller passed them.
bool CGroupWorksCtrl::ShowPreContextMenu(HTREEITEM hItem, UINT nCode, int& nPopup,
                                         std::vector<T_GROUP_MENU_ENTRY>& entries) const {
  const CClassMgrp* pMgrp = Mgrp();
  const CClassUgrp* pUgrp = Ugrp();
  if (!pMgrp || !pUgrp) return false;
  nPopup = 0;
  if (IsMembTypeBranchCode(nCode)) {
    LoadGroupPopup(0, entries);
    MenuKeep(entries, {IDM_GROUP_DELETE, IDM_GROUP_CREATE});
    return true;
  }
  if (nCode == GroupCode::BY_MEMBER) {
    nPopup = 1;
    LoadGroupPopup(1, entries);
    return true;
  }
  if (IsGroupMenuItemCode(nCode) || nCode == 1402) {
    auto it = m_groupItems.find(hItem);
    const T_MGRP_D* pRec = it != m_groupItems.end() ? pMgrp->Find(it->second) : nullptr;
    // An item whose group record is gone gets no popup in this mode, whereas ShowPostContextMenu
    // still offers one with some commands grayed.
    if (!pRec) return false;
    LoadGroupPopup(0, entries);
    MenuKeep(entries, {IDM_GROUP_DELETE, IDM_GROUP_RENAME, IDM_GROUP_RELEASE_RESULT});
    // The three kept commands are narrowed step by step. For code 402 with nLockResult 0, Rename
    // goes first and Release next, which leaves Delete alone; for 1402 with nLockResult 0 only
    // Rename remains.
    if (nCode == 1402) MenuRemove(entries, {IDM_GROUP_DELETE});
    if (nCode == 402 || nCode == 702) MenuRemove(entries, {IDM_GROUP_RENAME});
    if (pRec->nLockResult == 0) MenuRemove(entries, {IDM_GROUP_RELEASE_RESULT});
    return true;
  }
  if (IsNamedUserGroupCode(nCode)) {
    LoadGroupPopup(0, entries);
    MenuKeep(entries, {IDM_GROUP_DELETE, IDM_GROUP_RENAME, IDM_GROUP_CREATE_SUB});
    return true;
  }
  if (nCode == 1403) {
    auto itU = m_ugrpItems.find(hItem);
    if (itU == m_ugrpItems.end() || !pUgrp->Exist(itU->second)) return false;
    entries.clear();  // shown empty
    return true;
  }
  return false;
}

// Fills the popup for the post mode by loading the full table and taking away what does not suit
// the item. False again means no popup.
bool CGroupWorksCtrl::ShowPostContextMenu(HTREEITEM hItem, UINT nCode, int& nPopup,
                                          std::vector<T_GROUP_MENU_ENTRY>& entries) const {
  ITreeKit* pTree = GetTreeKit();
  const CClassMgrp* pMgrp = Mgrp();
  if (!pTree || !pMgrp) return false;
  nPopup = 0;
  if (IsMembTypeBranchCode(nCode)) {
    LoadGroupPopup(0, entries);
    bool bRedesign = false;
    // The branch offers redesign as soon as one direct child can be redesigned, and the loop stops
    // at that child.
    for (HTREEITEM h = pTree->GetChildItem(hItem); h && !bRedesign; h = pTree->GetNextSiblingItem(h))
      bRedesign = IsRedesignableItem(h) != FALSE;
    if (!bRedesign) MenuRemove(entries, {IDM_GROUP_REDESIGN});
    // Fix and Release survive in all three cases, as does Delete. The truss branch loses both
    // Create and Rename, TRUSS + 2 keeps both, and the other branches keep Create but lose Rename.
    if (nCode == GroupCode::TRUSS)
      MenuRemove(entries, {IDM_GROUP_CREATE, IDM_GROUP_BASEPLATE_REDESIGN, IDM_GROUP_DELETE_SHEAR_REINF,
                           IDM_GROUP_SELECT_BY_STRENGTH, IDM_GROUP_RENAME, IDM_GROUP_CREATE_SUB});
    else if (nCode == GroupCode::TRUSS + 2)
      MenuRemove(entries, {IDM_GROUP_BASEPLATE_REDESIGN, IDM_GROUP_DELETE_SHEAR_REINF, IDM_GROUP_SELECT_BY_STRENGTH,
                           IDM_GROUP_CREATE_SUB});
    else
      MenuRemove(entries, {IDM_GROUP_BASEPLATE_REDESIGN, IDM_GROUP_DELETE_SHEAR_REINF, IDM_GROUP_SELECT_BY_STRENGTH,
                           IDM_GROUP_RENAME, IDM_GROUP_CREATE_SUB});
    return true;
  }
  if (nCode == GroupCode::BY_MEMBER) {
    nPopup = 1;
    LoadGroupPopup(1, entries);
    return true;
  }
  if (IsGroupMenuItemCode(nCode)) {
    LoadGroupPopup(0, entries);
    auto it = m_groupItems.find(hItem);
    const T_MGRP_D* pRec = it != m_groupItems.end() ? pMgrp->Find(it->second) : nullptr;
    // The two redesign commands exclude each other. A redesignable item keeps the general one;
    // otherwise the base plate one stays only for code 102 with an existing record and a base
    // plate.
    if (IsRedesignableItem(hItem)) {
      MenuRemove(entries, {IDM_GROUP_BASEPLATE_REDESIGN});
    } else {
      MenuRemove(entries, {IDM_GROUP_REDESIGN});
      if (!(nCode == 102 && pRec && ExistBasePlate(it->second))) MenuRemove(entries, {IDM_GROUP_BASEPLATE_REDESIGN});
    }
    if (!pRec || pRec->nType != kMatFoundationType) MenuRemove(entries, {IDM_GROUP_DELETE_SHEAR_REINF});
    MenuRemove(entries, {IDM_GROUP_CREATE});
    // A group without members and prels, or without a record, keeps these two commands visible but
    // grayed. OnContextMenu refuses a grayed choice, so they cannot run from the popup.
    if (!pRec || (pRec->membs.empty() && pRec->prels.empty())) {
      MenuGray(entries, IDM_GROUP_REDESIGN);
      MenuGray(entries, IDM_GROUP_SELECT_BY_STRENGTH);
    }
    if (nCode == 1002) MenuRemove(entries, {IDM_GROUP_SELECT_BY_STRENGTH});
    MenuRemove(entries, {IDM_GROUP_CREATE_SUB});
    // Codes 402 and 702 never offer Rename here. Codes 102, 202 and 302 offer it just for wall
    // beam groups, and the remaining item codes, such as 602, keep it.
    if (nCode == 402 || nCode == 702 || ((nCode == 102 || nCode == 202 || nCode == 302) && !IsWallBeamGroupItem(hItem)))
      MenuRemove(entries, {IDM_GROUP_RENAME});
    return true;
  }
  if (IsNamedUserGroupCode(nCode)) {
    LoadGroupPopup(0, entries);
    MenuKeep(entries, {IDM_GROUP_DELETE, IDM_GROUP_RENAME, IDM_GROUP_CREATE_SUB});
    return true;
  }
  if (nCode == 1402 || nCode == 1403) {
    LoadGroupPopup(0, entries);
    MenuKeep(entries, {IDM_GROUP_SELECT_BY_STRENGTH, IDM_GROUP_RENAME});
    return true;
  }
  return false;
}

// Clears the entries before anything can fail, so a false result always comes with an empty list.
// The document's mode then picks the function that fills it.
bool CGroupWorksCtrl::GetContextMenu(HTREEITEM hItem, int& nPopup, std::vector<T_GROUP_MENU_ENTRY>& entries) const {
  ITreeKit* pTree = GetTreeKit();
  entries.clear();
  if (!pTree || !hItem || !m_pDoc) return false;
  const UINT nCode = pTree->GetItemData(hItem);
  return m_pDoc->IsPreMode() ? ShowPreContextMenu(hItem, nCode, nPopup, entries)
                             : ShowPostContextMenu(hItem, nCode, nPopup, entries);
}

void CGroupWorksCtrl::OnContextMenu(int nX, int nY) {
  std::vector<HTREEITEM> selected;
  int nPopup = 0;
  std::vector<T_GROUP_MENU_ENTRY> entries;
  // The popup is built for the first selected item, even when more are selected.
  if (GetSelectedTreeItems(selected) == 0 || !GetContextMenu(selected.front(), nPopup, entries) || !m_fnPopup) return;
  const UINT nChosen = m_fnPopup(nPopup, entries, nX, nY);
  // The answer of the popup callback is checked against the entries that were offered. A 0 matches
  // no command, and a grayed or foreign id is dropped as well.
  const bool bOffered = std::any_of(entries.begin(), entries.end(),
                                    [nChosen](const T_GROUP_MENU_ENTRY& e) { return e.nID == nChosen && !e.bGrayed; });
  if (bOffered) OnGroupCommand(nChosen);
}

// TRUE tells that the id belongs to this tree, not that the command succeeded; the handlers report
// nothing back. FALSE leaves the id to the caller.
BOOL CGroupWorksCtrl::OnGroupCommand(UINT nID) {
  switch (nID) {
    case IDM_GROUP_REDESIGN:
      OnGroupRedesign();
      return TRUE;
    case IDM_GROUP_BASEPLATE_REDESIGN:
      OnGroupBasePlateRedesign();
      return TRUE;
    case IDM_GROUP_DELETE:
      OnGroupDelete();
      return TRUE;
    case IDM_GROUP_DELETE_SHEAR_REINF:
      OnGroupDeleteShearReinf();
      return TRUE;
    case IDM_GROUP_CREATE:
      CreateGroup();
      return TRUE;
    case IDM_GROUP_SELECT_BY_STRENGTH:
      OnGroupSelectByStrength();
      return TRUE;
    case IDM_GROUP_RENAME:
      OnGroupRename();
      return TRUE;
    case IDM_GROUP_FIX_RESULT:
      OnGroupFixResult();
      return TRUE;
    case IDM_GROUP_RELEASE_RESULT:
      OnGroupReleaseResult();
      return TRUE;
    case IDM_GROUP_CREATE_SUB:
      CreateSubGroup();
      return TRUE;
    case IDM_GROUP_RESET_ALL:
      OnGroupResetAll();
      return TRUE;
    case IDM_GROUP_DELETE_ITEMS: {
      std::vector<HTREEITEM> selected;
      if (GetSelectedTreeItems(selected) > 0) DeleteSelectedGroups(selected);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Handles a double-click on the first selected item. FALSE is returned only for branches and items
// with children; every other path returns TRUE, even when nothing could be selected.
BOOL CGroupWorksCtrl::OnDblclk() {
  ITreeKit* pTree = GetTreeKit();
  const HTREEITEM hItem = FirstSelectedItem();
  if (!pTree || !hItem) return TRUE;
  const UINT nCode = pTree->GetItemData(hItem);
  if (nCode == GroupCode::PRECISION) {
    if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, IDM_GROUP_PRECISION, 0);
    return TRUE;
  }
  // STAIRS + 1 is exempt, so it goes on to the member selection below even if it has children or
  // counts as a branch.
  if ((IsMembTypeBranchCode(nCode) || pTree->ItemHasChildren(hItem)) && nCode != GroupCode::STAIRS + 1) return FALSE;
  const CClassMgrp* pMgrp = Mgrp();
  if (!m_pDoc || !m_pMDB || !pMgrp) return TRUE;
  const std::vector<UINT> none;
  if (auto it = m_groupItems.find(hItem); it != m_groupItems.end()) {
    const UINT nGroupK = it->second;
    // A basement wall stands for the groups of its user group.
    std::vector<UINT> groups{nGroupK};
    if (nCode == 402 && IsBasementWallGroup(nGroupK)) pMgrp->GetKeyList_SameGrup(nGroupK, groups);
    std::vector<UINT> keys, list;
    // The mode decides three things together: which key list is read, which database supplies the
    // view, and which argument of Select carries the keys. They must stay in step, since the keys
    // of one mode mean nothing in the other.
    const bool bPost = !m_pDoc->IsPreMode();
    for (UINT g : groups) {
      if (bPost)
        pMgrp->GetPMemberKeyList(g, list);
      else
        pMgrp->GetMemberKeyList(g, list);
      keys.insert(keys.end(), list.begin(), list.end());
    }
    DB_CDataBase* pDB = bPost ? m_pMDB->GetDBPost() : m_pMDB->GetDB();
    // Before post mode the keys go in as the third argument, in post mode as the fifth. The other
    // lists are passed empty, not null.
    pDB->GetViewCtrl()->Select(nullptr, &none, bPost ? &none : &keys, &none, bPost ? &keys : &none, 0, 0, TRUE);
    return TRUE;
  }
  // Marker items carry their members in m_membListItems. One without such a list selects nothing,
  // yet the double-click still counts as handled.
  if (auto itM = m_markerItems.find(hItem); itM != m_markerItems.end()) {
    auto itL = m_membListItems.find(hItem);
    DB_CDataBase* pDB = m_pMDB->GetCurrentDB();
    if (itL != m_membListItems.end() && pDB)
      pDB->GetViewCtrl()->Select(nullptr, &none, &itL->second, &none, &none, 0, 0, TRUE);
  }
  return TRUE;
}
