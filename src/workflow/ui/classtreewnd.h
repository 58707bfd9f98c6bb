// The tree control of the guided workflow's windows: per-item text colour and bold type, a
// background colour that survives theme changes, and expansion of a whole branch (breadth
// first). Expanding a child of the first top item expands its whole branch.
#pragma once

#include <map>

#include <wx/treectrl.h>

class CClassTreeWnd : public wxTreeCtrl {
 public:
  CClassTreeWnd(wxWindow* parent, wxWindowID id, long style);

  void SetItemColor(const wxTreeItemId& item, const wxColour& colour);
  void SetItemBold(const wxTreeItemId& item, bool bBold);
  void SetBkColor(const wxColour& colour);
  // Expands or collapses the item and every item below it.
  void ExpandBranch(const wxTreeItemId& item, bool bExpand = true);

 private:
  void OnItemExpanded(wxTreeEvent& event);
  void OnSysColourChanged(wxSysColourChangedEvent& event);

  wxColour m_bkColor;
  bool m_bExpanding = false;
};
