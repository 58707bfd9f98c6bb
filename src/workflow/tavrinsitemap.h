// The "Site Map" of the project dialogs: the program's menu (menu 437) as a checkable tree, one
// tab per top-level menu, and the tree shown for the selected tab: every item, or only the
// checked ones. The shown tree is a list of nodes in pre-order; the window draws it and tells
// clicks on a node's check picture.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"
#include "src/workflow/tavrinmenutree.h"

struct T_SITEMAP_NODE {
  const T_TREE_ITEM* pItem = nullptr;
  std::string strText;
  int nParent = -1;   // index of the parent node, -1 for the root
  int nImage = 0;     // 0 unchecked, 1 checked
  UINT nID = 0;       // the command (0 for the root and the sub-menus)
  bool bHasChildren = false;
};

class CTavrinSiteMap {
 public:
  static constexpr UINT kMenuID = 437;
  static constexpr int IMAGE_UNCHECKED = 0;
  static constexpr int IMAGE_CHECKED = 1;

  // Builds the menu tree and the tabs; the first tab is selected, the tree not yet shown.
  BOOL Build();
  BOOL Build(const CMenuNode& menu);

  CTavrinMenuTree& GetMenuTree() { return m_menuTree; }
  const CTavrinMenuTree& GetMenuTree() const { return m_menuTree; }
  // A menu text as the site map shows it: "&&" gives "&", other "&" marks and a shortcut text
  // after a tab go.
  static std::string DisplayText(const std::string& menuText);
  // The texts of the tabs: the top-level menus.
  std::vector<std::string> GetTabTexts() const;
  int GetTab() const { return m_nTab; }
  // Selects a tab and shows its tree.
  void SelectTab(int nTab);
  bool IsShowAll() const { return m_bShowAll; }
  // Shows every item, or only the checked ones, and rebuilds the tree.
  void SetShowAll(bool bShowAll);

  // Rebuilds the shown tree of the selected tab.
  void BuildTree();
  const std::vector<T_SITEMAP_NODE>& GetNodes() const { return m_nodes; }
  // Counts the rebuilds, so a window knows when to draw the whole tree again.
  int GetBuildCount() const { return m_nBuilds; }
  // The node that shows a command, -1 when none does.
  int FindNode(UINT nID) const;

  // Checks or unchecks the commands in the menu tree. When checking and one of them is not
  // shown, the tree is rebuilt; otherwise the pictures of the shown commands follow.
  void MarkCommands(const std::vector<UINT>& ids, BOOL bOn);
  // A click on a node's picture: it turns over; a node with children hands the new state to
  // every node below it (their commands checked or unchecked); a checked node checks the shown
  // ancestors up to the first one already checked.
  void ClickIcon(int nNode);

  // Checks the commands whose position keys the map holds as chosen.
  void ApplyCheckedKeys(const std::map<std::string, BOOL>& keys);
  // The project key, then the position key of every checked menu item in pre-order.
  std::vector<std::string> CollectCheckedKeys(const std::string& projectKey) const;
  // Replaces every mark with the commands of a checklist file and rebuilds the tree; FALSE
  // (marks unchanged) when the file cannot be read.
  BOOL LoadChecklist(const std::string& path);

 private:
  void AddNodes(const T_TREE_ITEM* pItem, int nParent);
  void NoteDisplayTexts(const CMenuNode& menu, const std::string& parentKey);
  std::string TextOf(const T_TREE_ITEM* pItem) const;
  void SetImage(int nNode, int nImage);

  CTavrinMenuTree m_menuTree;
  std::vector<const T_TREE_ITEM*> m_tabs;
  std::map<std::string, std::string> m_displayTexts;  // by position key
  int m_nTab = 0;
  bool m_bShowAll = true;
  std::vector<T_SITEMAP_NODE> m_nodes;
  std::unordered_map<UINT, int> m_nodeOfCmd;
  int m_nBuilds = 0;
};
