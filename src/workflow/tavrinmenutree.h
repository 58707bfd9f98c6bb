// The program's menu as a keyed, checkable tree for the guided workflow: each item with its
// position key ("3" the third item of the menu bar, "3-2" the second item of that popup; a
// separator counts as a position but makes no item), its command id and a check mark; the kind of
// each command (a table, an analysis or design run, or none); and the process-wide set of
// position keys the project dialogs chose.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"
#include "src/common/menunode.h"

struct T_TREE_ITEM_VAL {
  virtual ~T_TREE_ITEM_VAL() = default;
  std::string strText;  // the item's text, "&&" made "&" (single "&" marks stay)
  std::string strKey;   // position key
  std::string strText1;
  std::string strText2;
  UINT nID = 0;  // 0 for a popup
  int nChecked = 0;
  int nSpare = 0;
};

// One item. It owns its value, its first child and its next sibling, so deleting the first
// top-level item frees the whole tree.
struct T_TREE_ITEM {
  T_TREE_ITEM() = default;
  T_TREE_ITEM(const T_TREE_ITEM&) = delete;
  T_TREE_ITEM& operator=(const T_TREE_ITEM&) = delete;
  virtual ~T_TREE_ITEM();

  // The next item in menu order after this item's subtree; null at the end.
  T_TREE_ITEM* GetNextAfterSubtree() const;

  T_TREE_ITEM_VAL* pVal = nullptr;
  T_TREE_ITEM* pParent = nullptr;
  T_TREE_ITEM* pFirstChild = nullptr;
  T_TREE_ITEM* pPrev = nullptr;
  T_TREE_ITEM* pNext = nullptr;
};

class CTavrinMenuTree {
 public:
  // Command kinds.
  static constexpr int KIND_NONE = -1;
  static constexpr int KIND_RUN = 0;    // runs analysis or design
  static constexpr int KIND_TABLE = 1;  // opens a result or data table

  CTavrinMenuTree() = default;
  CTavrinMenuTree(const CTavrinMenuTree&) = delete;
  CTavrinMenuTree& operator=(const CTavrinMenuTree&) = delete;
  virtual ~CTavrinMenuTree();

  // Rebuilds the tree from the menu of the id (676 the workflow's, 437 the project dialogs');
  // FALSE, with an empty tree, when the menu does not load. The key and kind maps keep their
  // entries, overwritten by the new build.
  BOOL Build(UINT nMenuID);
  // The same from a menu already at hand.
  BOOL Build(const CMenuNode& menu);
  // Adds one menu level below pParent (null: the top level).
  void AddMenuItems(T_TREE_ITEM* pParent, const CMenuNode& menu);

  int GetCommandKind(UINT nID) const;
  // Checks the command's item and every unchecked ancestor up to the first checked one; or
  // unchecks it and every ancestor left without a checked child. Nothing for an unknown id.
  void MarkItem(UINT nID, BOOL bOn);
  void ClearMarks();
  // Unchecks the sibling chain from pFirst on and everything below it.
  static void ClearMarksBelow(T_TREE_ITEM* pFirst);
  // The command at a position key, 0 when none.
  UINT FindIdByKey(const std::string& key) const;
  // The item of a command (its later place when it appears twice), null when none.
  T_TREE_ITEM* FindItem(UINT nID) const;

  T_TREE_ITEM* GetRoot() const { return m_pRoot; }
  const std::unordered_map<UINT, T_TREE_ITEM*>& GetItemMap() const { return m_itemMap; }
  const std::map<std::string, UINT>& GetKeyMap() const { return m_keyMap; }

  // The kind the program gives a command id, whether or not a menu holds it.
  static int GetKindOfCommand(UINT nID);

 private:
  void SetCommandKind(UINT nID);
  void DeleteTree();

  T_TREE_ITEM* m_pRoot = nullptr;
  std::unordered_map<UINT, T_TREE_ITEM*> m_itemMap;
  std::map<std::string, UINT> m_keyMap;
  std::unordered_map<UINT, int> m_kindMap;
};

// The position keys the project dialogs chose, for the whole process (empty at start-up).
void SetTavrinCheckedMenuKeys(const std::vector<std::string>& keys);
const std::map<std::string, BOOL>& GetTavrinCheckedMenuKeys();
