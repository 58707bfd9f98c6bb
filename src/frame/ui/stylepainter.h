// Drawing with the look's style on screen: the toolkit's colours standing in for unset values,
// the windows of docking dialogs coloured from the style, the styled tabs of the panes' tab
// groups, and the status bar's fix-snap button drawn from its pictures.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/control.h>

#include <memory>

#include "platform/ui/cachedlook.h"
#include "src/frame/visualmanager.h"

// A style colour as a toolkit colour; an invalid colour for an unset one.
wxColour StyleColour(COLORREF clr);
COLORREF ToStyleColor(const wxColour& clr);
// The toolkit's own colours for the values a look leaves unset.
CKitColors GetToolkitColors();

// The docking-dialog test over a toolkit window: a pane's panel stands for a control bar,
// windows named kFormViewName and kTreeChildDlgName for a form view and a tree child dialog.
inline constexpr const char* kFormViewName = "formview";
inline constexpr const char* kTreeChildDlgName = "treechilddlg";
class CStyleWindow : public IStyleWindow {
 public:
  explicit CStyleWindow(const wxWindow* pWnd) : m_pWnd(pWnd) {}
  bool HasHandle() const override;
  EKind GetKind() const override;
  const IStyleWindow* GetParentWindow() const override;

 private:
  const wxWindow* m_pWnd;
  mutable std::unique_ptr<CStyleWindow> m_pParent;
};
bool IsInDockingDialog(const wxWindow* pWnd);

// Colours pWnd and the windows below it that lie in a docking dialog (or are a docking dialog's
// own panel) with the current style: the dialog back colour on panels, the dialog text colours on
// labels, check boxes, radio buttons and group captions, and the edit and combo colours of their
// state. A colour the look leaves unset gives the window back its toolkit colour; a colour that
// the window's own code set is left alone.
void ApplyLookToWindow(wxWindow* pWnd);
// Draws every pane, tab group and fix-snap button of the program anew with the current style.
void ApplyLookToAll();

// The tabs of a pane tab group drawn with the TABS values of the style (the toolkit's tabs while
// no style is loaded).
class COvraTabArt : public wxAuiGenericTabArt {
 public:
  wxAuiTabArt* Clone() override { return new COvraTabArt(*this); }
  void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
  void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& rect, int closeButtonState,
               wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
  wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                    int closeButtonState, int* xExtent) override;
  int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages, const wxSize& requiredBmpSize) override;

  // The text colour of a tab; an invalid colour while no style is loaded.
  static wxColour GetTextColour(bool bActive, bool bHighlighted);

 private:
  // A styled tab's size; the text is measured on pDC, or on the window's own when it is null
  // and the text has not been measured before.
  wxSize StyledTabSize(wxDC* pDC, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                       int* xExtent);
};

// The fix-snap button of the status bar's divided-snap group: a toggle drawn from the look's
// FIX_BUTTON pictures (normal, highlighted, pressed, checked, checked highlighted, disabled), or
// as the toolkit's push button when the look has none. A click toggles it and sends
// wxEVT_TOGGLEBUTTON with its id.
class CFixSnapButton : public TCachedDefaultLook<wxControl, CFixSnapButton> {
 public:
  CFixSnapButton(wxWindow* pParent, wxWindowID nID);

  bool GetValue() const { return m_bChecked; }
  void SetValue(bool bChecked);
  // The picture drawn now; -1 when the look has no FIX_BUTTON image.
  int GetImageIndex() const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& evt);
  void OnMouse(wxMouseEvent& evt);

  bool m_bChecked = false;
  bool m_bHighlighted = false;
  bool m_bPressed = false;
};

// Installs the decoration of panes and tab groups and the redrawing on a change of look.
void RegisterStyleWindows();
