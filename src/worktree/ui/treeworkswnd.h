// The model works tree on screen: a wx tree control (multiple selection, buttons, lines at the
// root, full-row highlight) that holds the items of CTreeWorksCtrl, made in the works pane.
#pragma once

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "src/worktree/treekit.h"

class CTreeWorksCtrl;
class MDockingControlBar;

class CWxTreeKit : public wxTreeCtrl, public ITreeKit {
 public:
  // The tree takes the control and gives it to the bar as its hosted control.
  CWxTreeKit(wxWindow* pParent, MDockingControlBar* pBar);
  // A tree for another works tree: the caller owns that tree's control and binds its events.
  explicit CWxTreeKit(wxWindow* pParent);
  ~CWxTreeKit() override;

  CTreeWorksCtrl* GetWorksCtrl() const { return m_pCtrl.get(); }
  // What shows the works tree's popup menus instead of the toolkit (tests): it gets the menu
  // and answers the chosen item's id, wxID_NONE for none. Null: the toolkit shows them.
  static void SetPopupMenuHook(std::function<int(wxMenu&)> fn);

  HTREEITEM InsertItem(const TV_INSERTSTRUCT& ins) override;
  bool DeleteItem(HTREEITEM hItem) override;
  void DeleteAllItems() override;
  HTREEITEM GetChildItem(HTREEITEM hItem) const override;
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const override;
  HTREEITEM GetParentItem(HTREEITEM hItem) const override;
  DWORD GetItemData(HTREEITEM hItem) const override;
  std::string GetItemText(HTREEITEM hItem) const override;
  int GetItemImage(HTREEITEM hItem) const override;
  bool Expand(HTREEITEM hItem, int nCode) override;
  bool IsExpanded(HTREEITEM hItem) const override;
  bool IsSelected(HTREEITEM hItem) const override;
  void SelectItem(HTREEITEM hItem, bool bSelect) override;
  void DeselectAllItems() override;
  void SetCaretItem(HTREEITEM hItem) override;
  HTREEITEM GetCaretItem() const override;
  int GetFirstVisibleRow() const override;
  void SetFirstVisibleRow(int nRow) override;
  DWORD GetTreeStyles() const override { return m_dwStyles; }
  void SetTreeStyles(DWORD dwStyles) override;
  void SetColors(const T_TREE_COLORS& colors) override;
  void SetImageStrips(const std::vector<T_TREE_IMAGE_STRIP>& strips) override;
  void Invalidate() override { Refresh(); }
  void SetItemTextColor(HTREEITEM hItem, DWORD cr) override;
  void SetItemBold(HTREEITEM hItem, bool bBold) override;
  void SetItemColors(HTREEITEM hItem, DWORD crText, DWORD crBack) override;
  void HideAllItems(bool bHide) override;
  bool GetItemScreenRect(HTREEITEM hItem, int& nLeft, int& nTop, int& nRight, int& nBottom) const override;
  HTREEITEM HitTestItem(int nX, int nY) const override;
  void GetTreeClientSize(int& nWidth, int& nHeight) const override;
  void SelectDropTarget(HTREEITEM hItem) override;
  void EnsureItemVisible(HTREEITEM hItem) override;
  void ScrollTreeLines(int nLines) override;
  // Cursor 201 (a drop allowed) shows a hand, 202 (refused) a no-entry sign, 0 the arrow.
  void SetDragCursor(UINT nCursorID) override;
  void SetMouseCapture(bool bCapture) override;

 private:
  static wxTreeItemId Id(HTREEITEM h) { return wxTreeItemId(reinterpret_cast<void*>(h)); }
  static HTREEITEM Handle(const wxTreeItemId& id) { return reinterpret_cast<HTREEITEM>(id.GetID()); }

  // Draws the picture of a cell of the strips the first time an item takes it.
  void UseCell(int nImage);
  void UseCellsOf(const wxTreeItemId& id);

  std::unique_ptr<CTreeWorksCtrl> m_pCtrl;
  MDockingControlBar* m_pBar;
  DWORD m_dwStyles = TVS_HASBUTTONS | TVS_HASLINES;
  wxImageList m_images;
  struct T_CELL {
    UINT nStrip;
    int nCell;
    bool bDrawn;
  };
  std::vector<T_CELL> m_cells;  // the strip and cell of each picture of m_images
  HTREEITEM m_hDropHighlight = 0;
};

// Makes the tree in the pane of that id (the works pane) whenever the pane gets its window.
void RegisterWorksTreePaneContent(UINT nPaneID);
