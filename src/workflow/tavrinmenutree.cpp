/*
 * Turns a menu into a linked tree of items with position keys and check marks, and indexes it by
 * maps from command id to item, from key to id and from id to kind. Build frees the old tree, then
 * AddMenuItems walks the menu recursively, linking items and filling the maps on the way. The item
 * map points into the tree and is emptied with it; the key and kind maps hold plain values and
 * outlive a rebuild. Marks are set through the item map, so a build must come first. The keys
 * chosen in the project dialogs are a separate set, shared by the whole process.
 */
#include "tavrinmenutree.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "src/workflow/menuresource.h"

namespace {

// Commands that open a result or data table.
constexpr std::array<UINT, 57> kTableCommands = {
    32861, 32884, 32885, 32967, 32977, 32983, 32986, 32990, 32991, 32992, 32996, 33009, 33011, 33012, 33014,
    33015, 33016, 33018, 33064, 33066, 33112, 33151, 33154, 33177, 33666, 33687, 33725, 33756, 33757, 33758,
    33760, 33761, 33767, 33768, 33769, 33770, 33771, 33773, 33779, 33780, 33781, 33789, 33842, 33846, 33847,
    33848, 33976, 34047, 34195, 34197, 34422, 34423, 34426, 34427, 34428, 34488, 34608};
// Commands that run analysis, analysis and design, or design.
constexpr std::array<UINT, 3> kRunCommands = {33652, 33653, 33654};

// Stepping past the kept "&" stops it from pairing with what follows, so "&&&&" becomes "&&" and
// not "&".
std::string ReplaceDoubleAmpersands(std::string s) {
  for (size_t pos = 0; (pos = s.find("&&", pos)) != std::string::npos; ++pos) s.erase(pos, 1);
  return s;
}

std::map<std::string, BOOL>& CheckedKeys() {
  static std::map<std::string, BOOL> keys;
  return keys;
}

}  // namespace

// Deleting an item also frees its later siblings, and does not unlink it from its parent or
// previous sibling; whoever holds a pointer to the chain must reset it.
T_TREE_ITEM::~T_TREE_ITEM() {
  // A long sibling chain is freed in a loop, not by a recursion as deep as the chain.
  T_TREE_ITEM* pNextItem = pNext;
  pNext = nullptr;
  while (pNextItem) {
    T_TREE_ITEM* pAfter = pNextItem->pNext;
    // With its link cut, the sibling's own destructor finds no chain, so recursion goes only as
    // deep as the menus are nested.
    pNextItem->pNext = nullptr;
    delete pNextItem;
    pNextItem = pAfter;
  }
  delete pFirstChild;
  delete pVal;
}

// Climbs until some ancestor has a next sibling: from "3-2", the last item of its popup, it goes
// up to "3" and returns "4".
T_TREE_ITEM* T_TREE_ITEM::GetNextAfterSubtree() const {
  for (const T_TREE_ITEM* p = this; p; p = p->pParent)
    if (p->pNext) return p->pNext;
  return nullptr;
}

CTavrinMenuTree::~CTavrinMenuTree() { DeleteTree(); }

void CTavrinMenuTree::DeleteTree() {
  delete m_pRoot;
  m_pRoot = nullptr;
  m_itemMap.clear();
}

BOOL CTavrinMenuTree::Build(UINT nMenuID) {
  DeleteTree();
  // The shared pointer keeps the menu alive during the walk; the items copy what they need and do
  // not refer to it afterwards.
  const std::shared_ptr<const CMenuNode> pMenu = CMenuResource::Load(nMenuID);
  if (!pMenu) return FALSE;
  AddMenuItems(nullptr, *pMenu);
  return TRUE;
}

BOOL CTavrinMenuTree::Build(const CMenuNode& menu) {
  DeleteTree();
  AddMenuItems(nullptr, menu);
  return TRUE;
}

void CTavrinMenuTree::AddMenuItems(T_TREE_ITEM* pParent, const CMenuNode& menu) {
  // New items go after those the level already has, but their positions count from 1 again.
  T_TREE_ITEM* pLast = pParent ? pParent->pFirstChild : m_pRoot;
  while (pLast && pLast->pNext) pLast = pLast->pNext;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const CMenuNode& item = menu.items[i];
    if (item.IsSeparator()) continue;  // no item, but its position counts
    auto* pItem = new T_TREE_ITEM;
    pItem->pVal = new T_TREE_ITEM_VAL;
    pItem->pParent = pParent;
    if (pLast) {
      pLast->pNext = pItem;
      pItem->pPrev = pLast;
    } else if (pParent) {
      pParent->pFirstChild = pItem;
    } else {
      m_pRoot = pItem;
    }
    pLast = pItem;

    T_TREE_ITEM_VAL& val = *pItem->pVal;
    // Taken from the index in the menu, not from the items made: an item, a separator and an item
    // below "3" give the keys "3-1" and "3-3".
    const int nPos = static_cast<int>(i) + 1;
    if (!pParent) {
      val.strKey = std::to_string(nPos);
    } else if (!pParent->pVal->strKey.empty()) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "-%d", nPos);
      val.strKey = pParent->pVal->strKey + buf;
    }
    val.strText = ReplaceDoubleAmpersands(item.strText);
    // A popup keeps id 0 and enters no map, so it is checked only through the commands below it.
    // Its key must be set before the recursion, which builds the children's keys from it.
    if (item.bPopup) {
      AddMenuItems(pItem, item);
    } else {
      val.nID = item.nID;
      m_itemMap[item.nID] = pItem;  // a later place of the same command wins
      m_keyMap[val.strKey] = item.nID;
      SetCommandKind(item.nID);
    }
  }
}

int CTavrinMenuTree::GetKindOfCommand(UINT nID) {
  if (std::find(kRunCommands.begin(), kRunCommands.end(), nID) != kRunCommands.end()) return KIND_RUN;
  if (std::find(kTableCommands.begin(), kTableCommands.end(), nID) != kTableCommands.end()) return KIND_TABLE;
  return KIND_NONE;
}

void CTavrinMenuTree::SetCommandKind(UINT nID) {
  const int nKind = GetKindOfCommand(nID);
  // Commands of no kind are not stored; GetCommandKind reads a missing entry as KIND_NONE.
  if (nKind != KIND_NONE) m_kindMap[nID] = nKind;
}

int CTavrinMenuTree::GetCommandKind(UINT nID) const {
  auto it = m_kindMap.find(nID);
  return it == m_kindMap.end() ? KIND_NONE : it->second;
}

T_TREE_ITEM* CTavrinMenuTree::FindItem(UINT nID) const {
  auto it = m_itemMap.find(nID);
  return it == m_itemMap.end() ? nullptr : it->second;
}

UINT CTavrinMenuTree::FindIdByKey(const std::string& key) const {
  auto it = m_keyMap.find(key);
  return it == m_keyMap.end() ? 0 : it->second;
}

void CTavrinMenuTree::MarkItem(UINT nID, BOOL bOn) {
  T_TREE_ITEM* pItem = FindItem(nID);
  if (!pItem) return;
  if (bOn) {
    // Stopping at the first checked item relies on the rule that a checked item's ancestors are
    // all checked, which both branches keep.
    for (T_TREE_ITEM* p = pItem; p && !p->pVal->nChecked; p = p->pParent) p->pVal->nChecked = 1;
    return;
  }
  pItem->pVal->nChecked = 0;
  // Goes up one level at a time and stops where a sibling is still checked: unchecking "3-2"
  // leaves "3" checked while "3-4" is.
  for (T_TREE_ITEM* p = pItem; p->pParent; p = p->pParent) {
    const T_TREE_ITEM* pFirst = p->pParent->pFirstChild;
    for (const T_TREE_ITEM* s = pFirst; s; s = s->pNext)
      if (s != p && s->pVal->nChecked) return;
    p->pParent->pVal->nChecked = 0;
  }
}

void CTavrinMenuTree::ClearMarks() { ClearMarksBelow(m_pRoot); }

void CTavrinMenuTree::ClearMarksBelow(T_TREE_ITEM* pFirst) {
  for (T_TREE_ITEM* p = pFirst; p; p = p->pNext) {
    p->pVal->nChecked = 0;
    ClearMarksBelow(p->pFirstChild);
  }
}

void SetTavrinCheckedMenuKeys(const std::vector<std::string>& keys) {
  std::map<std::string, BOOL>& map = CheckedKeys();
  // The new keys replace the old set, so an empty list clears it; duplicates fall together.
  map.clear();
  for (const std::string& key : keys) map[key] = TRUE;
}

const std::map<std::string, BOOL>& GetTavrinCheckedMenuKeys() { return CheckedKeys(); }
