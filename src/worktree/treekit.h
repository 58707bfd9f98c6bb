// The tree control as the works trees see it, without a toolkit: items with a text, an image and
// one data word (the node-type code), multiple selection, a caret, expansion, rows and styles.
// The wx tree of the works pane implements it; CMemTreeKit keeps the items in memory for tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

using HTREEITEM = std::uintptr_t;  // 0: no item

// Insert positions besides an item.
inline constexpr HTREEITEM TVI_ROOT = 0;
inline constexpr HTREEITEM TVI_FIRST = ~HTREEITEM(0) - 1;
inline constexpr HTREEITEM TVI_LAST = ~HTREEITEM(0);

// What an insert record sets.
inline constexpr UINT TVIF_TEXT = 0x01;
inline constexpr UINT TVIF_IMAGE = 0x02;
inline constexpr UINT TVIF_PARAM = 0x04;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x20;

// Expansion codes.
inline constexpr int TVE_COLLAPSE = 1;
inline constexpr int TVE_EXPAND = 2;

// The tree's own styles.
inline constexpr DWORD TVS_HASBUTTONS = 0x01;
inline constexpr DWORD TVS_HASLINES = 0x02;
inline constexpr DWORD TVS_LINESATROOT = 0x04;
inline constexpr DWORD TVS_EDITLABELS = 0x08;

struct TV_INSERTSTRUCT {
  HTREEITEM hParent = TVI_ROOT;
  HTREEITEM hInsertAfter = TVI_LAST;
  UINT mask = 0;
  std::string strText;  // UTF-8
  int iImage = 0;
  int iSelectedImage = 0;
  DWORD lParam = 0;
};

// Colours of the tree (red in the low byte).
struct T_TREE_COLORS {
  DWORD crBack = 0;
  DWORD crText = 0;
  DWORD crSelText = 0xFFFFFF;
};

// One strip of the image list: nCount pictures of 16 by 16 from one bitmap resource.
struct T_TREE_IMAGE_STRIP {
  UINT nResourceID = 0;
  DWORD crMask = 0;
  int nCount = 0;
  UINT nCellStrip = 0;  // the strip whose cell pictures show it; 0: nResourceID's
};

// A per-item colour that leaves the tree's own colour in force.
inline constexpr DWORD TREE_DEFAULT_COLOR = 0xFFFFFFFF;

class ITreeKit {
 public:
  virtual ~ITreeKit() = default;

  // The new item, or 0 when it cannot be inserted. Without TVIF_IMAGE (TVIF_SELECTEDIMAGE) the
  // item keeps the control's default picture.
  virtual HTREEITEM InsertItem(const TV_INSERTSTRUCT& ins) = 0;
  // Deletes the item with everything under it.
  virtual bool DeleteItem(HTREEITEM hItem) = 0;
  virtual void DeleteAllItems() = 0;

  // The first child of the item; with TVI_ROOT the first top-level item.
  virtual HTREEITEM GetChildItem(HTREEITEM hItem) const = 0;
  virtual HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const = 0;
  virtual HTREEITEM GetParentItem(HTREEITEM hItem) const = 0;
  virtual DWORD GetItemData(HTREEITEM hItem) const = 0;
  virtual std::string GetItemText(HTREEITEM hItem) const = 0;
  // The picture, -1 for the control's default.
  virtual int GetItemImage(HTREEITEM hItem) const = 0;

  virtual bool Expand(HTREEITEM hItem, int nCode) = 0;
  virtual bool IsExpanded(HTREEITEM hItem) const = 0;

  virtual bool IsSelected(HTREEITEM hItem) const = 0;
  virtual void SelectItem(HTREEITEM hItem, bool bSelect) = 0;
  virtual void DeselectAllItems() = 0;
  virtual void SetCaretItem(HTREEITEM hItem) = 0;
  virtual HTREEITEM GetCaretItem() const = 0;

  // The row shown at the top (0 the first row).
  virtual int GetFirstVisibleRow() const = 0;
  virtual void SetFirstVisibleRow(int nRow) = 0;

  virtual DWORD GetTreeStyles() const = 0;
  virtual void SetTreeStyles(DWORD dwStyles) = 0;
  virtual void SetColors(const T_TREE_COLORS& colors) = 0;
  virtual void SetImageStrips(const std::vector<T_TREE_IMAGE_STRIP>& strips) = 0;
  virtual void EnableToolTips(bool /*bOn*/) {}
  virtual void Invalidate() {}
  // Per-item looks of the side trees: bold text, and text and background colours
  // (TREE_DEFAULT_COLOR: the tree's own).
  virtual void SetItemBold(HTREEITEM /*hItem*/, bool /*bBold*/) {}
  virtual void SetItemColors(HTREEITEM /*hItem*/, DWORD /*crText*/, DWORD /*crBack*/) {}
  // Hides every item (a closed side bar shows an empty tree) or shows them all again.
  virtual void HideAllItems(bool /*bHide*/) {}
  // The item's row rectangle in screen coordinates; false when the item is not shown.
  virtual bool GetItemScreenRect(HTREEITEM /*hItem*/, int& /*nLeft*/, int& /*nTop*/, int& /*nRight*/,
                                 int& /*nBottom*/) const {
    return false;
  }

  // The text colour of one item (red in the low byte), TREE_DEFAULT_COLOR for the tree's own.
  virtual void SetItemTextColor(HTREEITEM /*hItem*/, DWORD /*cr*/) {}

  // Dragging in a tree: the item at a point of the client area (0: none), the client area's
  // size, the drop-target highlight (0 takes it away), scrolling by lines (negative: up), the
  // cursor of the drag (a cursor resource id, 0 the arrow) and the mouse capture.
  virtual HTREEITEM HitTestItem(int /*nX*/, int /*nY*/) const { return 0; }
  virtual void GetTreeClientSize(int& nWidth, int& nHeight) const { nWidth = nHeight = 0; }
  virtual void SelectDropTarget(HTREEITEM /*hItem*/) {}
  virtual void EnsureItemVisible(HTREEITEM /*hItem*/) {}
  virtual void ScrollTreeLines(int /*nLines*/) {}
  virtual void SetDragCursor(UINT /*nCursorID*/) {}
  virtual void SetMouseCapture(bool /*bCapture*/) {}

  // Built on the above.
  HTREEITEM GetRootItem() const { return GetChildItem(TVI_ROOT); }
  bool ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != 0; }
  void DeleteChildren(HTREEITEM hItem);
  // Expands the item and every item below it.
  void ExpandCompletely(HTREEITEM hItem);
  // The next item in tree order (depth first, collapsed items included), 0 after the last.
  HTREEITEM GetNextItemInOrder(HTREEITEM hItem) const;
  // The selection in tree order.
  HTREEITEM GetFirstSelectedItem() const;
  HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
  // The item's row among the shown rows (every ancestor expanded); -1 when it is not shown.
  int GetRowIndex(HTREEITEM hItem) const;
  // The item shown at a row; 0 when there is none.
  HTREEITEM GetItemAtRow(int nRow) const;
};

// The tree in memory.
class CMemTreeKit : public ITreeKit {
 public:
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
  void SetCaretItem(HTREEITEM hItem) override { m_hCaret = hItem; }
  HTREEITEM GetCaretItem() const override { return m_hCaret; }
  int GetFirstVisibleRow() const override { return m_nFirstRow; }
  void SetFirstVisibleRow(int nRow) override { m_nFirstRow = nRow; }
  DWORD GetTreeStyles() const override { return m_dwStyles; }
  void SetTreeStyles(DWORD dwStyles) override { m_dwStyles = dwStyles; }
  void SetColors(const T_TREE_COLORS& colors) override { m_colors = colors; }
  void SetImageStrips(const std::vector<T_TREE_IMAGE_STRIP>& strips) override { m_strips = strips; }
  void EnableToolTips(bool bOn) override { m_bToolTips = bOn; }
  void SetItemBold(HTREEITEM hItem, bool bBold) override;
  void SetItemColors(HTREEITEM hItem, DWORD crText, DWORD crBack) override;
  void HideAllItems(bool bHide) override { m_bHidden = bHide; }
  // Rows of kRowHeight pixels from the screen's top-left corner, kRowWidth wide.
  static constexpr int kRowHeight = 16, kRowWidth = 200;
  bool GetItemScreenRect(HTREEITEM hItem, int& nLeft, int& nTop, int& nRight, int& nBottom) const override;
  // The client area: kRowWidth wide, nClientRows rows high; the first shown row at its top.
  HTREEITEM HitTestItem(int nX, int nY) const override;
  void GetTreeClientSize(int& nWidth, int& nHeight) const override;
  void SelectDropTarget(HTREEITEM hItem) override { m_hDropTarget = hItem; }
  void EnsureItemVisible(HTREEITEM hItem) override { m_ensured.push_back(hItem); }
  void ScrollTreeLines(int nLines) override { m_nFirstRow = std::max(0, m_nFirstRow + nLines); }
  void SetDragCursor(UINT nCursorID) override { m_nCursor = nCursorID; }
  void SetMouseCapture(bool bCapture) override { m_bCapture = bCapture; }
  int nClientRows = 20;
  HTREEITEM GetDropTarget() const { return m_hDropTarget; }
  UINT GetDragCursor() const { return m_nCursor; }
  bool HasMouseCapture() const { return m_bCapture; }
  // The items made visible for a drag, oldest first.
  const std::vector<HTREEITEM>& GetEnsuredItems() const { return m_ensured; }

  // One line per item in tree order, "code|text|image", indented by two blanks per level; with
  // bColors an item's own text colour follows as "|#RRGGBB".
  std::string Dump(bool bColors = false) const;
  void SetItemTextColor(HTREEITEM hItem, DWORD cr) override;
  DWORD GetItemTextColor(HTREEITEM hItem) const;
  // The same with the looks: "code|text|image|bold|text colour|background", each colour as
  // six hexadecimal digits RRGGBB or "-" for the tree's own.
  std::string DumpWithLooks() const;
  bool AreItemsHidden() const { return m_bHidden; }
  // The mask of the last insert.
  UINT GetLastInsertMask() const { return m_nLastMask; }
  const T_TREE_COLORS& GetColors() const { return m_colors; }
  const std::vector<T_TREE_IMAGE_STRIP>& GetImageStrips() const { return m_strips; }
  bool AreToolTipsOn() const { return m_bToolTips; }
  size_t GetItemCount() const { return m_items.size(); }

 private:
  struct Item {
    HTREEITEM hParent = 0;
    std::vector<HTREEITEM> children;
    std::string strText;
    int nImage = -1;
    DWORD dwData = 0;
    bool bExpanded = false;
    bool bSelected = false;
    bool bBold = false;
    DWORD crText = TREE_DEFAULT_COLOR;
    DWORD crBack = TREE_DEFAULT_COLOR;
  };
  std::vector<HTREEITEM>& ChildrenOf(HTREEITEM hParent);
  const std::vector<HTREEITEM>* ChildrenOf(HTREEITEM hParent) const;

  std::map<HTREEITEM, Item> m_items;
  std::vector<HTREEITEM> m_top;
  HTREEITEM m_hNext = 1;
  HTREEITEM m_hCaret = 0;
  int m_nFirstRow = 0;
  DWORD m_dwStyles = 0;
  UINT m_nLastMask = 0;
  T_TREE_COLORS m_colors;
  std::vector<T_TREE_IMAGE_STRIP> m_strips;
  bool m_bToolTips = false;
  bool m_bHidden = false;
  HTREEITEM m_hDropTarget = 0;
  UINT m_nCursor = 0;
  bool m_bCapture = false;
  std::vector<HTREEITEM> m_ensured;
};
