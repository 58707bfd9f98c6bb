/*
 * Adds guarded item styling, a lasting background colour and whole-branch expansion to the
 * wxWidgets tree control. Both event handlers skip their event so that other handling still runs.
 * ExpandBranch raises m_bExpanding while it works, because its Expand calls raise the very event
 * that OnItemExpanded answers with ExpandBranch.
 */
#include "classtreewnd.h"

#include <deque>

CClassTreeWnd::CClassTreeWnd(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {
  Bind(wxEVT_TREE_ITEM_EXPANDED, &CClassTreeWnd::OnItemExpanded, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CClassTreeWnd::OnSysColourChanged, this);
}

void CClassTreeWnd::SetItemColor(const wxTreeItemId& item, const wxColour& colour) {
  if (item.IsOk()) SetItemTextColour(item, colour);
}

void CClassTreeWnd::SetItemBold(const wxTreeItemId& item, bool bBold) {
  if (item.IsOk()) wxTreeCtrl::SetItemBold(item, bBold);
}

void CClassTreeWnd::SetBkColor(const wxColour& colour) {
  // Kept so that OnSysColourChanged can apply it again.
  m_bkColor = colour;
  SetBackgroundColour(colour);
}

void CClassTreeWnd::ExpandBranch(const wxTreeItemId& item, bool bExpand) {
  if (!item.IsOk()) return;
  m_bExpanding = true;
  std::deque<wxTreeItemId> queue{item};
  while (!queue.empty()) {
    const wxTreeItemId next = queue.front();
    queue.pop_front();
    if (ItemHasChildren(next)) {
      if (bExpand)
        Expand(next);
      else
        Collapse(next);
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(next, cookie); child.IsOk(); child = GetNextChild(next, cookie))
      queue.push_back(child);
  }
  m_bExpanding = false;
}

void CClassTreeWnd::OnItemExpanded(wxTreeEvent& event) {
  event.Skip();
  if (m_bExpanding) return;
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk() || !IsExpanded(item)) return;
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = GetFirstChild(GetRootItem(), cookie);
  // If A is the first top item, B its child and C a child of B, expanding B opens everything below
  // it, while expanding A or C opens that item alone.
  if (first.IsOk() && GetItemParent(item) == first) ExpandBranch(item);
}

void CClassTreeWnd::OnSysColourChanged(wxSysColourChangedEvent& event) {
  event.Skip();
  // CallAfter delays this until the current event is done, so the stored colour is set last; if
  // none was ever set, the control keeps its own.
  if (m_bkColor.IsOk()) CallAfter([this] { SetBackgroundColour(m_bkColor); });
}
