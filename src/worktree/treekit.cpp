/*
 * Walks and edits a tree in two layers. The shared helpers work through the virtual calls for
 * children, siblings, parents, expansion and selection, so they serve any implementation. The
 * in-memory tree keeps its items in a map by handle, each with its parent and an ordered list of
 * child handles, while top-level items sit in a separate list and have parent 0. Inserting and
 * deleting must change the map and the parent's list together, because walks follow the lists and
 * then look the handles up. Dumps, row numbers and hit tests all rest on these walks.
 */
#include "treekit.h"

#include <algorithm>
#include <cstdio>

void ITreeKit::DeleteChildren(HTREEITEM hItem) {
  // Handle 0 equals TVI_ROOT, so without this check a missing item would empty the whole tree.
  if (!hItem) return;
  // The first child is fetched afresh each round because the previous one is gone; a refused
  // delete ends the loop, which would otherwise spin on the same child.
  while (HTREEITEM hChild = GetChildItem(hItem))
    if (!DeleteItem(hChild)) break;
}

void ITreeKit::ExpandCompletely(HTREEITEM hItem) {
  if (!hItem || !ItemHasChildren(hItem)) return;
  Expand(hItem, TVE_EXPAND);
  for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h)) ExpandCompletely(h);
}

HTREEITEM ITreeKit::GetNextItemInOrder(HTREEITEM hItem) const {
  if (!hItem) return 0;
  if (HTREEITEM hChild = GetChildItem(hItem)) return hChild;
  // Climbs from the item itself until a level has a next sibling. With A holding only B, and C
  // after A, B has none, so A yields C. A top-level item's parent is 0, which ends the climb.
  for (HTREEITEM h = hItem; h; h = GetParentItem(h))
    if (HTREEITEM hNext = GetNextSiblingItem(h)) return hNext;
  return 0;
}

HTREEITEM ITreeKit::GetFirstSelectedItem() const {
  HTREEITEM h = GetRootItem();
  while (h && !IsSelected(h)) h = GetNextItemInOrder(h);
  return h;
}

HTREEITEM ITreeKit::GetNextSelectedItem(HTREEITEM hItem) const {
  HTREEITEM h = GetNextItemInOrder(hItem);
  while (h && !IsSelected(h)) h = GetNextItemInOrder(h);
  return h;
}

int ITreeKit::GetRowIndex(HTREEITEM hItem) const {
  if (!hItem) return -1;
  int nRow = 0;
  HTREEITEM h = GetRootItem();
  while (h) {
    if (h == hItem) return nRow;
    ++nRow;
    // Only an expanded item leads to its children; otherwise the climb finds the next shown row.
    // With A collapsed over B and followed by C, A is row 0, C is row 1 and B gives -1.
    HTREEITEM hNext = (IsExpanded(h) ? GetChildItem(h) : 0);
    for (HTREEITEM p = h; !hNext && p; p = GetParentItem(p)) hNext = GetNextSiblingItem(p);
    h = hNext;
  }
  return -1;
}

HTREEITEM ITreeKit::GetItemAtRow(int nRow) const {
  if (nRow < 0) return 0;
  HTREEITEM h = GetRootItem();
  for (int i = 0; h && i < nRow; ++i) {
    // The same step as in GetRowIndex; the two must agree so that rows and items convert both
    // ways.
    HTREEITEM hNext = (IsExpanded(h) ? GetChildItem(h) : 0);
    for (HTREEITEM p = h; !hNext && p; p = GetParentItem(p)) hNext = GetNextSiblingItem(p);
    h = hNext;
  }
  return h;
}

// ---------------------------------------------------------------------------------------------

std::vector<HTREEITEM>& CMemTreeKit::ChildrenOf(HTREEITEM hParent) {
  // Throws std::out_of_range for an unknown handle, so InsertItem checks the parent first.
  return hParent == TVI_ROOT ? m_top : m_items.at(hParent).children;
}

const std::vector<HTREEITEM>* CMemTreeKit::ChildrenOf(HTREEITEM hParent) const {
  if (hParent == TVI_ROOT) return &m_top;
  auto it = m_items.find(hParent);
  return it == m_items.end() ? nullptr : &it->second.children;
}

HTREEITEM CMemTreeKit::InsertItem(const TV_INSERTSTRUCT& ins) {
  if (ins.hParent != TVI_ROOT && !m_items.count(ins.hParent)) return 0;
  std::vector<HTREEITEM>& siblings = ChildrenOf(ins.hParent);
  auto pos = siblings.end();
  if (ins.hInsertAfter == TVI_FIRST) {
    pos = siblings.begin();
  } else if (ins.hInsertAfter != TVI_LAST) {
    auto it = std::find(siblings.begin(), siblings.end(), ins.hInsertAfter);
    if (it == siblings.end()) return 0;
    pos = it + 1;
  }
  // Handles only count up, even across DeleteAllItems, so a stale handle does not match a later
  // item. The checks that can refuse the insert all come before this line.
  const HTREEITEM h = m_hNext++;
  Item item;
  item.hParent = ins.hParent;
  if (ins.mask & TVIF_TEXT) item.strText = ins.strText;
  if (ins.mask & TVIF_IMAGE) item.nImage = ins.iImage;
  if (ins.mask & TVIF_PARAM) item.dwData = ins.lParam;
  m_items.emplace(h, std::move(item));
  // The position is still valid because adding to a std::map leaves existing items, and so the
  // parent's child list, in place.
  siblings.insert(pos, h);
  m_nLastMask = ins.mask;
  return h;
}

// Removes descendants first: each nested call takes itself out of this item's child list, so the
// list shrinks until empty.
bool CMemTreeKit::DeleteItem(HTREEITEM hItem) {
  auto it = m_items.find(hItem);
  if (it == m_items.end()) return false;
  while (!it->second.children.empty()) DeleteItem(it->second.children.back());
  // Must precede erasing the map entry, since the parent is read from that entry.
  std::erase(ChildrenOf(it->second.hParent), hItem);
  if (m_hCaret == hItem) m_hCaret = 0;
  m_items.erase(hItem);
  return true;
}

void CMemTreeKit::DeleteAllItems() {
  m_items.clear();
  m_top.clear();
  m_hCaret = 0;
  m_nFirstRow = 0;
}

HTREEITEM CMemTreeKit::GetChildItem(HTREEITEM hItem) const {
  const std::vector<HTREEITEM>* children = ChildrenOf(hItem);
  return children && !children->empty() ? children->front() : 0;
}

HTREEITEM CMemTreeKit::GetNextSiblingItem(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  if (it == m_items.end()) return 0;
  const std::vector<HTREEITEM>& siblings = *ChildrenOf(it->second.hParent);
  auto pos = std::find(siblings.begin(), siblings.end(), hItem);
  return pos + 1 < siblings.end() ? *(pos + 1) : 0;
}

HTREEITEM CMemTreeKit::GetParentItem(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it == m_items.end() ? 0 : it->second.hParent;
}

DWORD CMemTreeKit::GetItemData(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it == m_items.end() ? 0 : it->second.dwData;
}

std::string CMemTreeKit::GetItemText(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it == m_items.end() ? std::string() : it->second.strText;
}

int CMemTreeKit::GetItemImage(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it == m_items.end() ? -1 : it->second.nImage;
}

bool CMemTreeKit::Expand(HTREEITEM hItem, int nCode) {
  auto it = m_items.find(hItem);
  if (it == m_items.end()) return false;
  // Any code other than TVE_EXPAND collapses.
  it->second.bExpanded = nCode == TVE_EXPAND;
  return true;
}

bool CMemTreeKit::IsExpanded(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it != m_items.end() && it->second.bExpanded;
}

bool CMemTreeKit::IsSelected(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it != m_items.end() && it->second.bSelected;
}

void CMemTreeKit::SelectItem(HTREEITEM hItem, bool bSelect) {
  auto it = m_items.find(hItem);
  if (it != m_items.end()) it->second.bSelected = bSelect;
}

void CMemTreeKit::DeselectAllItems() {
  for (auto& [h, item] : m_items) item.bSelected = false;
}

namespace {

// A colour (red in the low byte) as RRGGBB.
std::string HexColour(DWORD cr) {
  char buf[8];
  // Red comes from the low byte: 0x000080FF prints as FF8000.
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", static_cast<unsigned>(cr & 0xFF),
                static_cast<unsigned>((cr >> 8) & 0xFF), static_cast<unsigned>((cr >> 16) & 0xFF));
  return buf;
}

}  // namespace

void CMemTreeKit::SetItemTextColor(HTREEITEM hItem, DWORD cr) {
  auto it = m_items.find(hItem);
  if (it != m_items.end()) it->second.crText = cr;
}

DWORD CMemTreeKit::GetItemTextColor(HTREEITEM hItem) const {
  auto it = m_items.find(hItem);
  return it == m_items.end() ? TREE_DEFAULT_COLOR : it->second.crText;
}

std::string CMemTreeKit::Dump(bool bColors) const {
  std::string out;
  for (HTREEITEM h = GetRootItem(); h; h = GetNextItemInOrder(h)) {
    int nDepth = 0;
    for (HTREEITEM p = GetParentItem(h); p; p = GetParentItem(p)) ++nDepth;
    const Item& item = m_items.at(h);
    out += std::string(2 * nDepth, ' ') + std::to_string(item.dwData) + "|" + item.strText + "|" +
           std::to_string(item.nImage);
    if (bColors && item.crText != TREE_DEFAULT_COLOR) out += "|#" + HexColour(item.crText);
    out += "\n";
  }
  return out;
}

void CMemTreeKit::SetItemBold(HTREEITEM hItem, bool bBold) {
  auto it = m_items.find(hItem);
  if (it != m_items.end()) it->second.bBold = bBold;
}

void CMemTreeKit::SetItemColors(HTREEITEM hItem, DWORD crText, DWORD crBack) {
  auto it = m_items.find(hItem);
  if (it == m_items.end()) return;
  it->second.crText = crText;
  it->second.crBack = crBack;
}

std::string CMemTreeKit::DumpWithLooks() const {
  auto colour = [](DWORD cr) { return cr == TREE_DEFAULT_COLOR ? std::string("-") : HexColour(cr); };
  std::string out;
  for (HTREEITEM h = GetRootItem(); h; h = GetNextItemInOrder(h)) {
    int nDepth = 0;
    for (HTREEITEM p = GetParentItem(h); p; p = GetParentItem(p)) ++nDepth;
    const Item& item = m_items.at(h);
    // Every column is written, unlike Dump's optional colour, so an item without looks ends in
    // "|0|-|-".
    out += std::string(2 * nDepth, ' ') + std::to_string(item.dwData) + "|" + item.strText + "|" +
           std::to_string(item.nImage) + "|" + (item.bBold ? "1" : "0") + "|" + colour(item.crText) + "|" +
           colour(item.crBack) + "\n";
  }
  return out;
}

bool CMemTreeKit::GetItemScreenRect(HTREEITEM hItem, int& nLeft, int& nTop, int& nRight, int& nBottom) const {
  const int nRow = GetRowIndex(hItem);
  if (nRow < 0) return false;
  nLeft = 0;
  // Row 3 spans 48 to 64; the outputs stay untouched when the item is not shown.
  nTop = nRow * kRowHeight;
  nRight = kRowWidth;
  nBottom = nTop + kRowHeight;
  return true;
}

HTREEITEM CMemTreeKit::HitTestItem(int nX, int nY) const {
  if (nX < 0 || nY < 0 || nX >= kRowWidth || nY >= nClientRows * kRowHeight) return 0;
  // With first row 5, a y of 40 gives 40 / 16 = 2, so row 7 is looked up; past the last row the
  // result is 0.
  return GetItemAtRow(m_nFirstRow + nY / kRowHeight);
}

void CMemTreeKit::GetTreeClientSize(int& nWidth, int& nHeight) const {
  nWidth = kRowWidth;
  nHeight = nClientRows * kRowHeight;
}
