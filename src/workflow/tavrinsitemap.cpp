/*
 * Holds a menu as a checkable tree with one tab per top-level menu, and flattens the selected tab
 * into a pre-order node list for a window to draw. The marks live in m_menuTree, while the node
 * list and the command index are a view that BuildTree derives from them. Build has to run first;
 * SelectTab or SetShowAll then fills the list. Tabs and nodes hold raw pointers into the menu
 * tree, so Build drops both when it replaces that tree.
 */
#include "tavrinsitemap.h"

#include "src/workflow/menuresource.h"
#include "src/workflow/tavrinchecklistfile.h"

namespace {

// Descends below unchecked items too, so a checked item under an unchecked parent is still
// collected.
void CollectChecked(const T_TREE_ITEM* pFirst, std::vector<std::string>& keys) {
  for (const T_TREE_ITEM* p = pFirst; p; p = p->pNext) {
    if (p->pVal->nChecked) keys.push_back(p->pVal->strKey);
    CollectChecked(p->pFirstChild, keys);
  }
}

}  // namespace

BOOL CTavrinSiteMap::Build() {
  const std::shared_ptr<const CMenuNode> pMenu = CMenuResource::Load(kMenuID);
  if (!pMenu) {
    m_menuTree.Build(CMenuNode());
    m_tabs.clear();
    m_displayTexts.clear();
    m_nodes.clear();
    m_nodeOfCmd.clear();
    return FALSE;
  }
  return Build(*pMenu);
}

// For "&Save && E&xit\tCtrl+S" the cut at the tab leaves "&Save && E&xit" and the loop gives "Save
// & Exit"; a lone "&" at the end is dropped.
std::string CTavrinSiteMap::DisplayText(const std::string& menuText) {
  const std::string text = menuText.substr(0, menuText.find('\t'));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

void CTavrinSiteMap::NoteDisplayTexts(const CMenuNode& menu, const std::string& parentKey) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const CMenuNode& item = menu.items[i];
    if (item.IsSeparator()) continue;
    // Positions count from 1 and include separators: in the second menu, the entry after a
    // separator in place 2 gets "2-3". The keys must match strKey in the menu tree, or TextOf
    // falls back to the item's own strText.
    const std::string key = (parentKey.empty() ? "" : parentKey + "-") + std::to_string(i + 1);
    m_displayTexts[key] = DisplayText(item.strText);
    if (item.bPopup) NoteDisplayTexts(item, key);
  }
}

std::string CTavrinSiteMap::TextOf(const T_TREE_ITEM* pItem) const {
  auto it = m_displayTexts.find(pItem->pVal->strKey);
  return it == m_displayTexts.end() ? pItem->pVal->strText : it->second;
}

BOOL CTavrinSiteMap::Build(const CMenuNode& menu) {
  m_tabs.clear();
  m_displayTexts.clear();
  NoteDisplayTexts(menu, "");
  const BOOL bOk = m_menuTree.Build(menu);
  for (const T_TREE_ITEM* p = m_menuTree.GetRoot(); p; p = p->pNext) m_tabs.push_back(p);
  m_nTab = 0;
  m_nodes.clear();
  m_nodeOfCmd.clear();
  return bOk;
}

std::vector<std::string> CTavrinSiteMap::GetTabTexts() const {
  std::vector<std::string> texts;
  for (const T_TREE_ITEM* p : m_tabs) texts.push_back(TextOf(p));
  return texts;
}

void CTavrinSiteMap::SelectTab(int nTab) {
  if (nTab < 0 || nTab >= static_cast<int>(m_tabs.size())) return;
  m_nTab = nTab;
  BuildTree();
}

void CTavrinSiteMap::SetShowAll(bool bShowAll) {
  m_bShowAll = bShowAll;
  BuildTree();
}

void CTavrinSiteMap::BuildTree() {
  m_nodes.clear();
  m_nodeOfCmd.clear();
  // Counted before the early returns, since a tree that has become empty must be drawn again as
  // well.
  ++m_nBuilds;
  if (m_nTab < 0 || m_nTab >= static_cast<int>(m_tabs.size())) return;
  const T_TREE_ITEM* pTop = m_tabs[m_nTab];
  if (!m_bShowAll && !pTop->pVal->nChecked) return;
  T_SITEMAP_NODE root;
  root.pItem = pTop;
  root.strText = TextOf(pTop);
  root.nImage = IMAGE_UNCHECKED;
  m_nodes.push_back(root);
  AddNodes(pTop->pFirstChild, 0);
}

void CTavrinSiteMap::AddNodes(const T_TREE_ITEM* pFirst, int nParent) {
  for (const T_TREE_ITEM* p = pFirst; p; p = p->pNext) {
    if (!m_bShowAll && !p->pVal->nChecked) continue;  // with its whole subtree
    T_SITEMAP_NODE node;
    node.pItem = p;
    node.strText = TextOf(p);
    node.nParent = nParent;
    node.nImage = p->pVal->nChecked ? IMAGE_CHECKED : IMAGE_UNCHECKED;
    node.nID = p->pVal->nID;
    // Indexed afresh instead of through a kept reference, because push_back can move the nodes.
    // The flag tells of shown children only.
    m_nodes[nParent].bHasChildren = true;
    m_nodes.push_back(node);
    const int nIndex = static_cast<int>(m_nodes.size()) - 1;
    // A command that appears twice in the tab is found at its last node.
    if (node.nID) m_nodeOfCmd[node.nID] = nIndex;
    AddNodes(p->pFirstChild, nIndex);
  }
}

int CTavrinSiteMap::FindNode(UINT nID) const {
  auto it = m_nodeOfCmd.find(nID);
  return it == m_nodeOfCmd.end() ? -1 : it->second;
}

void CTavrinSiteMap::SetImage(int nNode, int nImage) {
  if (nNode >= 0 && nNode < static_cast<int>(m_nodes.size())) m_nodes[nNode].nImage = nImage;
}

void CTavrinSiteMap::MarkCommands(const std::vector<UINT>& ids, BOOL bOn) {
  bool bMissing = false;
  for (UINT nID : ids) {
    m_menuTree.MarkItem(nID, bOn);
    if (FindNode(nID) < 0) bMissing = true;
  }
  // BuildTree takes the pictures from the marks just set, so no update per node is needed after
  // it. Unchecking does not rebuild: in checked-only mode the node stays listed with an unchecked
  // picture until the next rebuild.
  if (bOn && bMissing) {
    BuildTree();
    return;
  }
  for (UINT nID : ids) SetImage(FindNode(nID), bOn ? IMAGE_CHECKED : IMAGE_UNCHECKED);
}

void CTavrinSiteMap::ClickIcon(int nNode) {
  if (nNode < 0 || nNode >= static_cast<int>(m_nodes.size())) return;
  const int nNew = m_nodes[nNode].nImage == IMAGE_CHECKED ? IMAGE_UNCHECKED : IMAGE_CHECKED;
  const BOOL bOn = nNew == IMAGE_CHECKED ? TRUE : FALSE;
  m_nodes[nNode].nImage = nNew;
  if (m_nodes[nNode].bHasChildren) {
    // The nodes below lie right after it in pre-order, up to the first that is not below it.
    for (int i = nNode + 1; i < static_cast<int>(m_nodes.size()); ++i) {
      // A parent's index is smaller than its child's, so the climb ends exactly on nNode only for
      // nodes below it. With nNode 2 and parents 2, 3 and 0 for nodes 3, 4 and 5, nodes 3 and 4
      // are changed and node 5 ends the loop.
      int a = m_nodes[i].nParent;
      while (a > nNode) a = m_nodes[a].nParent;
      if (a != nNode) break;
      m_nodes[i].nImage = nNew;
      if (!m_nodes[i].bHasChildren) m_menuTree.MarkItem(m_nodes[i].nID, bOn);
    }
  } else {
    m_menuTree.MarkItem(m_nodes[nNode].nID, bOn);
  }
  if (bOn)
    for (int a = m_nodes[nNode].nParent; a >= 0 && m_nodes[a].nImage != IMAGE_CHECKED; a = m_nodes[a].nParent)
      m_nodes[a].nImage = IMAGE_CHECKED;
}

void CTavrinSiteMap::ApplyCheckedKeys(const std::map<std::string, BOOL>& keys) {
  // Only adds marks and leaves the shown nodes alone, so BuildTree has to follow before the
  // pictures agree.
  for (const auto& [key, nID] : m_menuTree.GetKeyMap()) {
    if (!nID) continue;
    auto it = keys.find(key);
    if (it != keys.end() && it->second) m_menuTree.MarkItem(nID, TRUE);
  }
}

std::vector<std::string> CTavrinSiteMap::CollectCheckedKeys(const std::string& projectKey) const {
  std::vector<std::string> keys{projectKey};
  CollectChecked(m_menuTree.GetRoot(), keys);
  return keys;
}

BOOL CTavrinSiteMap::LoadChecklist(const std::string& path) {
  std::vector<UINT> ids;
  // Read before ClearMarks, as clearing first would lose the old marks when the read fails.
  if (!CTavrinChecklistFile::LoadChecklistFile(path, m_menuTree, ids)) return FALSE;
  m_menuTree.ClearMarks();
  for (UINT nID : ids) m_menuTree.MarkItem(nID, TRUE);
  BuildTree();
  return TRUE;
}
