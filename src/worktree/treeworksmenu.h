// The context menus of the model works tree: menu 834 as one table of 34 sub-menus, addressed by
// position, and the choice of a sub-menu and its trimming by the first selected item's code, the
// mode and the selection. The removals go by position (counted after the removals before them)
// and by command id, in a fixed order per code, so every entry keeps its place in the table.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// One entry of a menu: a command with its text, or a separator (id 0, no text).
struct T_TREE_MENU_ENTRY {
  UINT nID = 0;
  std::string strText;
  bool bGrayed = false;

  bool IsSeparator() const { return nID == 0; }
  bool operator==(const T_TREE_MENU_ENTRY&) const = default;
};

// What the choice depends on besides the code and the mode.
struct T_TREE_MENU_QUERY {
  UINT nCode = 0;
  bool bPost = false;
  int nSelected = 1;          // number of selected items
  std::string strLoadCase;    // the type of the load case of a case item (code 1399)
  bool bTracingUsed = true;   // a tracing drawing (code 113) is some story's
};

class CTreeWorksMenu {
 public:
  static constexpr UINT IDR_MENU = 834;
  static constexpr int kSubMenuCount = 34;

  // The sub-menu's title; empty outside 0 to 33.
  static std::string GetSubMenuTitle(int nPos);
  // The sub-menu's entries as the table holds them; empty outside 0 to 33.
  static std::vector<T_TREE_MENU_ENTRY> LoadSubMenu(int nPos);
  // The sub-menu shown for the query and its entries after the removals; -1 (and no entries)
  // when the code shows no menu.
  static int Choose(const T_TREE_MENU_QUERY& query, std::vector<T_TREE_MENU_ENTRY>& entries);

  // Removals of the table: the entry at a position (nothing when there is none) and every entry
  // of a command id.
  static void RemoveAt(std::vector<T_TREE_MENU_ENTRY>& entries, int nPos);
  static void RemoveID(std::vector<T_TREE_MENU_ENTRY>& entries, UINT nID);
};
