// The quick-access strip beside the application button: one small picture button per command
// of the model's quick-access list, sending its command and enabled by its update handler.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/ui/cachedlook.h"
#include "src/frame/ui/ribboncommand.h"

class CRibbonBarWnd;

class CRibbonQuickAccessBar : public TCachedDefaultLook<wxControl, CRibbonQuickAccessBar> {
 public:
  CRibbonQuickAccessBar(wxWindow* pParent, CRibbonBarWnd& owner);

  size_t GetButtonCount() const { return m_buttons.size(); }
  UINT GetCommand(size_t i) const { return m_buttons[i].nID; }
  T_RIBBON_CMD_STATE GetButtonState(size_t i) const { return m_buttons[i].state; }
  // Asks the update handlers; repaints only when a state changed.
  void UpdateStates();
  // Presses button i, as a click does.
  void Press(size_t i);

  static constexpr int kButtonSize = 22;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  struct Button {
    UINT nID;
    std::string caption;  // the tooltip's title: the command's caption in the application menu
    int nCell;            // the picture's cell in the application menu's strip, -1 for none
    wxBitmap bmp;         // drawn when the bar is first painted
    wxBitmap bmpDisabled;
    T_RIBBON_CMD_STATE state;  // drawn enabled until the update handler says otherwise
  };

  void UpdateWindowUI(long flags) override;
  void OnPaint(wxPaintEvent& evt);
  // The buttons' pictures (the theme's icons, most of them), made when first drawn.
  void MakePictures();
  void OnMouse(wxMouseEvent& evt);
  int ButtonAt(const wxPoint& pt) const;

  CRibbonBarWnd& m_owner;
  std::vector<Button> m_buttons;
  int m_nHover = -1;
  bool m_bPictures = false;
};
