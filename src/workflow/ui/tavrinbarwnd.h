// The road-map pane's window: the step tree with its 14 step pictures, which turns the tree's
// events into calls of the pane's logic (CTavrinBar) and does what the logic asks of the tree.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/treectrl.h>

#include "src/workflow/tavrindlgwnd.h"

class CClassTreeWnd;
class CTavrinBar;

class CTavrinBarWnd : public wxPanel, public ITavrinTreeCtrl {
 public:
  CTavrinBarWnd(wxWindow* parent, CTavrinBar* pBar);

  CClassTreeWnd* GetTreeWnd() const { return m_pTree; }
  // The bar's logic is gone (its dialog is being destroyed): events are no longer passed on.
  void Detach() { m_pBar = nullptr; }

  // ITavrinTreeCtrl
  void DeleteAllItems() override;
  TAVRIN_HITEM InsertItem(TAVRIN_HITEM hParent, const std::string& text, int nImage, int nData) override;
  int GetItemData(TAVRIN_HITEM hItem) const override;
  TAVRIN_HITEM GetFirstTopItem() const override;
  TAVRIN_HITEM GetSelection() const override;
  void SelectItem(TAVRIN_HITEM hItem) override;
  void Expand(TAVRIN_HITEM hItem) override;
  void ExpandBranch(TAVRIN_HITEM hItem) override;
  void SetItemImage(TAVRIN_HITEM hItem, int nImage) override;
  void SetItemGrey(TAVRIN_HITEM hItem, bool bGrey) override;

 private:
  void OnSelChanged(wxTreeEvent& event);
  void OnActivated(wxTreeEvent& event);
  void OnRightClick(wxTreeEvent& event);

  CTavrinBar* m_pBar;
  CClassTreeWnd* m_pTree;
  wxImageList m_images{16, 16, true, 0};
};
