// What the guided workflow's logic asks of its windows: the dialog with its road-map pane and page
// view, the step tree inside the pane, and the small window that stands for the folded dialog. The
// wx windows implement them; tests fake them.
#pragma once

#include <string>

#include "platform/base/types.h"

// A window rectangle in screen pixels; right and bottom lie just outside.
struct T_TAVRIN_RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Intersects(const T_TAVRIN_RECT& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// A tree item as the tree window hands it out; null is none.
using TAVRIN_HITEM = void*;

class ITavrinTreeCtrl {
 public:
  virtual ~ITavrinTreeCtrl() = default;
  virtual void DeleteAllItems() = 0;
  // Appends an item after the last child of hParent (null: a top item); its data is nData.
  virtual TAVRIN_HITEM InsertItem(TAVRIN_HITEM hParent, const std::string& text, int nImage, int nData) = 0;
  virtual int GetItemData(TAVRIN_HITEM hItem) const = 0;
  virtual TAVRIN_HITEM GetFirstTopItem() const = 0;
  virtual TAVRIN_HITEM GetSelection() const = 0;
  // Selects the item; the window then tells the selection change as the user's would.
  virtual void SelectItem(TAVRIN_HITEM hItem) = 0;
  // Expands the item one level.
  virtual void Expand(TAVRIN_HITEM hItem) = 0;
  // Expands the item and every item below it.
  virtual void ExpandBranch(TAVRIN_HITEM hItem) = 0;
  virtual void SetItemImage(TAVRIN_HITEM hItem, int nImage) = 0;
  // Draws the item's text grey (a command that cannot run now) or in the tree's colour.
  virtual void SetItemGrey(TAVRIN_HITEM hItem, bool bGrey) = 0;
};

class ITavrinDlgWnd {
 public:
  virtual ~ITavrinDlgWnd() = default;
  virtual std::string GetWndTitle() const = 0;
  virtual void SetWndTitle(const std::string& title) = 0;
  virtual T_TAVRIN_RECT GetWindowRect() const = 0;
  virtual void MoveWindow(const T_TAVRIN_RECT& rect) = 0;
  // The road-map pane's rectangle and its move; RecalcLayout lays the frame out again.
  virtual T_TAVRIN_RECT GetPaneRect() const = 0;
  virtual void MovePane(const T_TAVRIN_RECT& rect) = 0;
  virtual void RecalcLayout() = 0;
  // The page view's client size; false when there is no page view.
  virtual bool GetViewClientSize(int& nWidth, int& nHeight) const = 0;
  // The top-left corner of the main window's view area when it has an active model window.
  virtual bool GetViewAreaOrigin(int& x, int& y) const = 0;
  virtual void ShowPage(const std::string& url) = 0;
  virtual void ShowWnd(bool bShow) = 0;
  virtual bool IsWndShown() const = 0;
  virtual void EnableWnd() = 0;
  virtual bool IsWndActive() const = 0;
  virtual void Activate() = 0;
  virtual void ActivateMainWindow() = 0;
  // Whether a window of the program activated after the dialog, and shown, lies over it.
  virtual bool IsCovered() const = 0;
  virtual void BringToTop() = 0;
  // Destroys the window (and the mini window); the dialog object is detached from it at once.
  virtual void DestroyWnd() = 0;
  virtual ITavrinTreeCtrl* GetTree() = 0;
};

class ITavrinMiniWnd {
 public:
  virtual ~ITavrinMiniWnd() = default;
  virtual void MoveTo(int x, int y) = 0;
  virtual void ShowNoActivate() = 0;
  virtual void HideWnd() = 0;
  virtual bool IsWndShown() const = 0;
};
