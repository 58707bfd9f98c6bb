// The list a ribbon drop-down opens below itself: one row per item with its picture, its caption
// and, right-aligned, its keyboard shortcut (the text after the tab of its list label, shown as
// it is). Rows are enabled and checked as their update handlers say; a click on an enabled row
// or Enter chooses it, a click elsewhere or Escape closes the list. The pointer resting on a row
// shows the item's tooltip.
#pragma once

#include <wx/bitmap.h>
#include <wx/popupwin.h>

#include <functional>
#include <vector>

#include "platform/base/types.h"
#include "src/frame/ribbonmodel.h"

class CMainFrameBase;
class CRibbonBarWnd;

class CRibbonListPopup : public wxPopupTransientWindow {
 public:
  struct Row {
    const T_RIBBON_ELEMENT* pItem;  // the item of the list (its label is the list label)
    wxString caption;               // the list label before " \t "
    wxString shortcut;              // the list label after " \t "
    wxBitmap bmp;
    bool bEnabled;
    bool bChecked;
  };

  // The rows of the list's items (labels split at their tab, states from the update handlers).
  static std::vector<Row> MakeRows(const std::vector<T_RIBBON_ELEMENT>& items, UINT nSmallStrip,
                                   CMainFrameBase* pFrame);

  // The list keeps the items it shows; fnChoose gets the command of the row chosen.
  CRibbonListPopup(CRibbonBarWnd& owner, std::vector<T_RIBBON_ELEMENT> items, UINT nSmallStrip,
                   std::function<void(UINT)> fnChoose);

  // Opens the list below the rectangle (screen coordinates), at least as wide as it.
  void ShowBelow(const wxRect& rcScreen);
  const std::vector<Row>& GetRows() const { return m_rows; }
  // Chooses row i as a click does (nothing for a disabled row).
  void Choose(size_t i);

 protected:
  void OnDismiss() override;

 private:
  wxSize ComputeSize();
  int RowAt(const wxPoint& pt) const;
  wxRect RowRect(size_t i) const;
  void SetHover(int i);
  void OnPaint(wxPaintEvent& evt);
  void OnMouse(wxMouseEvent& evt);
  void OnKey(wxKeyEvent& evt);

  CRibbonBarWnd& m_owner;
  std::vector<T_RIBBON_ELEMENT> m_items;
  std::vector<Row> m_rows;
  std::function<void(UINT)> m_fnChoose;
  int m_nRowHeight = 22;
  int m_nCaptionWidth = 0;
  int m_nHover = -1;
};
