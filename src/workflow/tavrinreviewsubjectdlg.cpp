/*
 * Shows the review items of Start.htm as a tree with checks and hands the checked ones to the
 * workflow. LoadReviewItems fills m_items, the flat list from which the tree is built again when
 * needed. The tree may show just a part of it, while m_checkState and m_sectionOff remember the
 * choices by key. Section buttons take out or put back whole branches, and a click carries its
 * check to the items below and, when checking, above. m_pool owns the nodes; m_tops, m_nodeMap and
 * the children lists hold plain pointers into it. OnOK collects the checked keys, gets a model and
 * posts the workflow's command.
 */
#include "tavrinreviewsubjectdlg.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/base/waitcursor.h"
#include "platform/base/wndmsg.h"
#include "src/dialogs/filefinderdlg.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindescdlg.h"
#include "src/workflow/tavrinmenutree.h"
#include "src/workflow/tavrinmodelopener.h"
#include "src/workflow/tavrinstarthtmlreader.h"

CTavrinReviewSubjectDlg* g_pTavrinReviewSubjectDlg = nullptr;

// Nothing is put between the parts, so the content folder has to end in a separator.
std::string GetTavrinReviewFolder() { return GetTavrinFolder() + "Review/"; }

namespace {

// Blanks inside the text stay, and text of blanks alone gives an empty string. For "  7 " both
// positions are 2, so one character, "7", is returned.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

CTavrinReviewSubjectDlg::CTavrinReviewSubjectDlg() {
  g_pTavrinReviewSubjectDlg = this;
  m_info.m_mctl.Initialize();
}

CTavrinReviewSubjectDlg::~CTavrinReviewSubjectDlg() {
  if (g_pTavrinReviewSubjectDlg == this) g_pTavrinReviewSubjectDlg = nullptr;
}

const std::vector<T_REVIEW_SECTION>& CTavrinReviewSubjectDlg::GetSections() {
  // The first field is compared with item keys from Start.htm, so a key changed on one side cuts
  // the button off from its section.
  static const std::vector<T_REVIEW_SECTION> kSections = {
      {"1", 1250, "모델 총 정보", 0},        {"2", 1251, "구조표준층 + 층 정보", 0},
      {"3", 1252, "표준 구조평면 + 단면", 0}, {"4", 1267, "재료", 0},
      {"5", 1201, "단면", 0},                {"6", 1254, "경계조건", 0},
      {"7", 1197, "하중", 0},                {"8", 1257, "하중조합", 1},
      {"9", 1269, "Control Data", 1},        {"10", 1255, "Member Type", 1},
      {"11", 1256, "부재별 조정계수", 1},    {"12", 1270, "Figure Result", 2},
      {"13", 1259, "System Result", 2},      {"14", 1262, "Story Result", 2},
      {"15", 1263, "Member Result", 2},      {"16", 1264, "Time History Result", 2},
      {"17", 1266, "Nonlinear Result", 2},   {"18", 1272, "Detail Result", 2},
      {"19", 1258, "전문가 의견", 2},        {"20", 1271, "도면 결과", 2},
  };
  return kSections;
}

UINT CTavrinReviewSubjectDlg::GetSectionButtonId(const std::string& key) {
  // The whole key must match, so "1" doesn't find section "10". The 0 for no match doubles as
  // false in the callers' tests.
  for (const T_REVIEW_SECTION& s : GetSections())
    if (key == s.pKey) return s.nID;
  return 0;
}

int CTavrinReviewSubjectDlg::GetItemImage(int nMenuID) {
  switch (nMenuID) {
    case 0:
    case -1:
      return 0;
    case -2:
      return 5;
    case -3:
      return 10;
    case -4:
      return 11;
    case -5:
      return 7;
    case -6:
      return 9;
    case -7:
      return 4;
    // Positive command IDs land here, as does any negative value not listed above.
    default:
      return 8;
  }
}

// With '.' as separator, the key "12. Figure" in double quotes is cut to a quote and 12, then
// loses the quote and gives 12. Without a separator in it the whole key is used.
std::string CTavrinReviewSubjectDlg::GetNamePrefix(const std::string& key, char cSep) {
  std::string part = key.substr(0, key.find(cSep));
  part.erase(std::remove(part.begin(), part.end(), '"'), part.end());
  return Trim(part);
}

bool CTavrinReviewSubjectDlg::IsSectionChecked(UINT nButtonID) const {
  auto it = m_buttonChecked.find(nButtonID);
  return it != m_buttonChecked.end() && it->second;
}

// Returns 0 for a section that is on, 1 for one that is off, and -1 for a key that is no section.
int CTavrinReviewSubjectDlg::GetSectionOff(const std::string& key) const {
  auto it = m_sectionOff.find(key);
  return it == m_sectionOff.end() ? -1 : it->second;
}

const T_REVIEW_NODE* CTavrinReviewSubjectDlg::FindNode(const std::string& key) const {
  auto it = m_nodeMap.find(key);
  return it == m_nodeMap.end() ? nullptr : it->second;
}

void CTavrinReviewSubjectDlg::Refresh() {
  if (m_pWnd) m_pWnd->Refresh();
}

void CTavrinReviewSubjectDlg::OnInitDialog() {
  m_bOkEnabled = false;
  m_bShowAllVisible = false;
  m_info.Reset();
  // The buttons start as on, whatever the stored selection says; the tree's checks come from that
  // selection.
  for (const T_REVIEW_SECTION& s : GetSections()) m_buttonChecked[s.nID] = true;
  LoadReviewItems(GetTavrinReviewFolder());
  if (m_nRestore == 1 && !m_strReviewFile.empty()) {
    m_strPathText = m_strReviewFile;
    ReadBuildingInfo();
    m_bOkEnabled = true;
  }
  Refresh();
}

void CTavrinReviewSubjectDlg::ReadBuildingInfo() { m_info.ReadFromFile(m_strReviewFile); }

BOOL CTavrinReviewSubjectDlg::LoadReviewItems(const std::string& folder) {
  m_items.clear();
  m_sectionKeys.clear();
  m_posMap.clear();
  m_sectionOff.clear();
  m_checkState.clear();
  m_buttonKeys.clear();
  CTavrinStartHtmlReader reader;
  if (!reader.ReadFile(folder + "Start.htm") || reader.m_items.empty()) return FALSE;
  // The first item is the root. CollectCheckedItems uses its key to tell where a section ends.
  m_strRootKey = reader.m_items.front().strItem;
  for (const T_TAVRIN_ITEM& item : reader.m_items) {
    m_items.push_back(item);
    // The map gives the item's index in m_items; if a key occurs twice, the later position stays.
    m_posMap[item.strItem] = static_cast<int>(m_items.size()) - 1;
    if (const UINT nID = GetSectionButtonId(item.strItem)) {
      m_buttonKeys[nID] = item.strItem;
      m_sectionOff[item.strItem] = 0;
      // Keeps the order of Start.htm, which ToggleSection relies on to find a section's earlier
      // neighbours.
      m_sectionKeys.push_back(item.strItem);
    }
  }
  BuildTreeFromSelection();
  return TRUE;
}

T_REVIEW_NODE* CTavrinReviewSubjectDlg::NewNode(int nPos, bool bChecked) {
  const T_TAVRIN_ITEM& item = m_items[nPos];
  auto node = std::make_unique<T_REVIEW_NODE>();
  node->strKey = item.strItem;
  node->nPos = nPos;
  node->nImage = GetItemImage(item.nMenuID);
  node->bChecked = bChecked;
  // The pool owns the node through a pointer, so the node's address stays valid while the pool
  // grows.
  m_pool.push_back(std::move(node));
  return m_pool.back().get();
}

// An item must come after its parent: if the parent isn't in m_nodeMap yet, the item becomes a top
// row.
T_REVIEW_NODE* CTavrinReviewSubjectDlg::InsertNode(int nPos, bool bChecked) {
  T_REVIEW_NODE* pNode = NewNode(nPos, bChecked);
  auto parent = m_nodeMap.find(m_items[nPos].strParent);
  if (!m_items[nPos].strParent.empty() && parent != m_nodeMap.end()) {
    pNode->pParent = parent->second;
    parent->second->children.push_back(pNode);
  } else {
    m_tops.push_back(pNode);
  }
  m_nodeMap[pNode->strKey] = pNode;
  // Counts changes of the tree's structure; a changed check mark doesn't raise it.
  ++m_nShape;
  return pNode;
}

void CTavrinReviewSubjectDlg::ForgetKeys(const T_REVIEW_NODE* pNode) {
  auto it = m_nodeMap.find(pNode->strKey);
  // Another node with the same key may have taken the entry since, and that one must stay
  // findable.
  if (it != m_nodeMap.end() && it->second == pNode) m_nodeMap.erase(it);
  for (const T_REVIEW_NODE* c : pNode->children) ForgetKeys(c);
}

// Takes the whole branch out of m_nodeMap, but unhooks just its top node; the nodes below stay
// linked to each other.
void CTavrinReviewSubjectDlg::DeleteNode(T_REVIEW_NODE* pNode) {
  ForgetKeys(pNode);
  std::vector<T_REVIEW_NODE*>& siblings = pNode->pParent ? pNode->pParent->children : m_tops;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), pNode), siblings.end());
  ++m_nShape;
  // The node stays in the pool until the tree is emptied: nothing refers to it any more.
}

// Frees the nodes, so a node pointer taken earlier must not be used after this.
void CTavrinReviewSubjectDlg::DeleteAll() {
  m_tops.clear();
  m_nodeMap.clear();
  m_pool.clear();
  ++m_nShape;
}

void CTavrinReviewSubjectDlg::BuildTreeFromSelection() {
  DeleteAll();
  const std::map<std::string, BOOL>& chosen = GetTavrinCheckedMenuKeys();
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    const std::string& key = m_items[i].strItem;
    // A key counts as chosen by being in the map at all; its BOOL isn't looked at. For a chosen
    // section "7" the mark is 1, the node is checked and its off value becomes 0.
    const int nMark = chosen.count(key) ? 1 : 0;
    InsertNode(i, nMark == 1);
    m_checkState[key] = nMark;
    if (GetSectionButtonId(key)) m_sectionOff[key] = 1 - nMark;
  }
}

void CTavrinReviewSubjectDlg::ToggleSection(UINT nButtonID, bool bChecked) {
  // Recorded even if Start.htm has no item for the button, as OnShowAll asks for this state too.
  m_buttonChecked[nButtonID] = bChecked;
  auto button = m_buttonKeys.find(nButtonID);
  if (button == m_buttonKeys.end()) {
    Refresh();
    return;
  }
  const std::string key = button->second;
  if (!bChecked) {
    m_sectionOff[key] = 1;
    auto it = m_nodeMap.find(key);
    // The branch leaves the tree, but the check states of its lower items are kept in
    // m_checkState.
    if (it != m_nodeMap.end()) DeleteNode(it->second);
    Refresh();
    return;
  }
  auto pos = m_posMap.find(key);
  if (pos == m_posMap.end()) {
    Refresh();
    return;
  }
  // Removes a section that is already shown, together with its items; otherwise the insertion
  // below would show them twice.
  if (auto shown = m_nodeMap.find(key); shown != m_nodeMap.end()) DeleteNode(shown->second);
  // The section goes after the nearest earlier section that is shown, or first.
  T_REVIEW_NODE* pAfter = nullptr;
  auto self = std::find(m_sectionKeys.begin(), m_sectionKeys.end(), key);
  // Walks back through the sections in file order. If "5" is turned on while "4" is hidden and "3"
  // is shown, "5" goes right behind "3".
  for (auto it = self; it != m_sectionKeys.begin();) {
    --it;
    if (it->empty()) break;
    auto found = m_nodeMap.find(*it);
    if (found != m_nodeMap.end()) {
      pAfter = found->second;
      break;
    }
  }
  const int nFirst = pos->second;
  T_REVIEW_NODE* pSection = NewNode(nFirst, true);
  auto parent = m_nodeMap.find(m_items[nFirst].strParent);
  // The neighbour's parent comes first, then the parent named by the item; with neither in the
  // tree the section becomes a top row.
  T_REVIEW_NODE* pParent = pAfter ? pAfter->pParent : (parent != m_nodeMap.end() ? parent->second : nullptr);
  std::vector<T_REVIEW_NODE*>& siblings = pParent ? pParent->children : m_tops;
  auto at = pAfter ? std::find(siblings.begin(), siblings.end(), pAfter) : siblings.end();
  pSection->pParent = pParent;
  // Without an earlier neighbour the search result is the end of the list, which is turned into
  // its front here.
  siblings.insert(at == siblings.end() ? siblings.begin() : at + 1, pSection);
  // Must be set before the items are inserted, because InsertNode looks up their parent in this
  // map.
  m_nodeMap[key] = pSection;
  m_checkState[key] = 1;
  m_sectionOff[key] = 0;
  ++m_nShape;
  // Then the section's own items: those that follow it up to the next item of the root (or of
  // the summary item "0").
  for (int i = nFirst + 1; i < static_cast<int>(m_items.size()); ++i) {
    const std::string& parentKey = m_items[i].strParent;
    if (parentKey == "0" || parentKey == m_strRootKey) break;
    InsertNode(i, true);
    m_checkState[m_items[i].strItem] = 1;
  }
  Refresh();
}

// nOld is the state of the clicked node before the click and serves as the off value: checking
// passes true and 0, unchecking passes false and 1.
void CTavrinReviewSubjectDlg::SetChildrenCheck(T_REVIEW_NODE* pNode, bool bNew, int nOld) {
  for (T_REVIEW_NODE* c : pNode->children) {
    c->bChecked = bNew;
    m_checkState[c->strKey] = bNew ? 1 : 0;
    if (auto it = m_sectionOff.find(c->strKey); it != m_sectionOff.end()) it->second = nOld;
    SetChildrenCheck(c, bNew, nOld);
  }
}

void CTavrinReviewSubjectDlg::CheckAncestors(T_REVIEW_NODE* pNode) {
  // Stops at the first ancestor that is already checked and leaves those above it unexamined.
  for (T_REVIEW_NODE* p = pNode->pParent; p && !p->bChecked; p = p->pParent) {
    p->bChecked = true;
    if (auto it = m_sectionOff.find(p->strKey); it != m_sectionOff.end()) it->second = 0;
    m_checkState[p->strKey] = 1;
  }
}

void CTavrinReviewSubjectDlg::OnTreeClick(const T_REVIEW_NODE* pConstNode) {
  auto it = pConstNode ? m_nodeMap.find(pConstNode->strKey) : m_nodeMap.end();
  // A node deleted from the tree, or replaced by another with its key, fails this test and the
  // click is ignored. The node must still be in the pool, since its key is read first.
  if (it == m_nodeMap.end() || it->second != pConstNode) return;
  T_REVIEW_NODE* pNode = it->second;
  const int nOld = pNode->bChecked ? 1 : 0;
  const bool bNew = nOld == 0;
  pNode->bChecked = bNew;
  if (auto off = m_sectionOff.find(pNode->strKey); off != m_sectionOff.end()) off->second = nOld;
  m_checkState[pNode->strKey] = bNew ? 1 : 0;
  SetChildrenCheck(pNode, bNew, nOld);
  // Unchecking doesn't climb: a parent stays checked even when its last checked child is cleared.
  if (bNew) CheckAncestors(pNode);
  Refresh();
}

void CTavrinReviewSubjectDlg::OnShowSelected() {
  m_bShowAllVisible = true;
  // Everything after the first top item, in visible order: an unchecked item goes with all
  // below it.
  std::vector<T_REVIEW_NODE*> stack;
  // Pushed in reverse so that the first top row is popped first; it is the one row kept without a
  // look at its check.
  for (auto it = m_tops.rbegin(); it != m_tops.rend(); ++it) stack.push_back(*it);
  bool bFirst = true;
  while (!stack.empty()) {
    T_REVIEW_NODE* p = stack.back();
    stack.pop_back();
    if (!bFirst && !p->bChecked) {
      // The stack holds its own copies of the pointers, so taking the node out of its parent's
      // list doesn't disturb the walk. m_checkState is left alone, which lets OnShowAll bring the
      // item back unchecked.
      DeleteNode(p);
      continue;
    }
    bFirst = false;
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) stack.push_back(*it);
  }
  Refresh();
}

void CTavrinReviewSubjectDlg::OnShowAll() {
  m_bShowAllVisible = false;
  DeleteAll();
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    const std::string& key = m_items[i].strItem;
    if (key != m_strRootKey) {
      // The part of the key before the separator names the section, so items with prefix "7" stay
      // out while button 1197 is off.
      const UINT nButton = GetSectionButtonId(GetNamePrefix(key));
      if (nButton && !IsSectionChecked(nButton)) continue;
    }
    auto state = m_checkState.find(key);
    // Restores the remembered check; a key without a remembered state counts as checked.
    InsertNode(i, state == m_checkState.end() || state->second == 1);
  }
  Refresh();
}

void CTavrinReviewSubjectDlg::OnBrowseReviewFile() {
  CMainFileFinderNewDlg dlg(TRUE, "tvlq", "*.tvlq", 6, "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||");
  dlg.SetOptionFlag(FALSE);
  if (dlg.DoModal() != IDOK) return;  // the file chosen before stays
  m_strReviewFile = dlg.GetPathName();
  if (!m_strReviewFile.empty()) {
    m_strPathText = m_strReviewFile;
    ReadBuildingInfo();
    m_bOkEnabled = true;
  }
  Refresh();
}

void CTavrinReviewSubjectDlg::OnHelp() {
  // An open description dialog keeps its page and is just shown again.
  if (g_pCurrentTavrinDescDlg) {
    ShowTavrinDescDlgNoActivate();
    return;
  }
  SetTavrinDescPage(kDescPageReview);
  ShowTavrinDescDlg();
}

void CTavrinReviewSubjectDlg::OnDestroyed() {
  if (g_pCurrentTavrinDescDlg) CloseTavrinDescDlg();
}

std::vector<std::string> CTavrinReviewSubjectDlg::CollectCheckedItems() const {
  // The root key goes in first, whether or not the root is checked.
  std::vector<std::string> keys{m_strRootKey};
  for (const std::string& section : m_sectionKeys) {
    // A section that is off is left out with all its items, even those still marked as checked.
    if (GetSectionOff(section) != 0) continue;
    auto pos = m_posMap.find(section);
    if (pos == m_posMap.end()) continue;
    for (int i = pos->second; i < static_cast<int>(m_items.size()); ++i) {
      // The section may itself be a child of the root, so its own position is exempt; without that
      // the run would end before the first item.
      if (i != pos->second && m_items[i].strParent == m_strRootKey) break;
      const T_REVIEW_NODE* pNode = FindNode(m_items[i].strItem);
      // Items hidden from the tree have no node and are not collected.
      if (pNode && pNode->bChecked) keys.push_back(m_items[i].strItem);
    }
  }
  return keys;
}

void CTavrinReviewSubjectDlg::OnOK() {
  CWaitCursor wait;
  const std::string folder = GetTavrinReviewFolder();
  // The selection is stored before the model is opened and stays stored if that fails.
  SetTavrinCheckedMenuKeys(CollectCheckedItems());
  // Without a review file the review starts on a new model; with one, that file's model is used.
  const BOOL bModel = m_strReviewFile.empty() ? CTavrinModelOpener::MakeNewModel()
                                             : CTavrinModelOpener::EnsureModel(m_strReviewFile);
  if (!bModel) return;
  // Set once a model is there and before the command is posted, whose handler runs later from the
  // message queue.
  SetTavrinModeFolder(TAVRIN_MODE_REVIEW, folder);
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, kTavrinCmd, 0);
  if (m_pWnd) m_pWnd->EndDialog(IDOK);
}
