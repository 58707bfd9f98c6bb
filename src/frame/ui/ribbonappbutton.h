// The application button at the left of the ribbon's page tabs, and its menu: the model's
// application-menu entries in order (a drop-down as a sub-menu), the recently used files and
// exit at the bottom.
#pragma once

#include <wx/control.h>

#include <string>
#include <vector>

#include "platform/ui/cachedlook.h"

class CRibbonBarWnd;
class wxMenu;

class CRibbonAppButton : public TCachedDefaultLook<wxControl, CRibbonAppButton> {
 public:
  CRibbonAppButton(wxWindow* pParent, CRibbonBarWnd& owner);

  // The application menu as it is now (update handlers asked, recent files listed); the files
  // its recent-file entries open are put in files, by entry.
  wxMenu* MakeMenu(std::vector<std::string>& files) const;
  // Opens the menu below the button and carries out the choice: a command is sent, a recent
  // file opened.
  void ShowMenu();

  // Menu ids of the recent-file entries: kRecentFileBase + index in the list.
  static constexpr int kRecentFileBase = wxID_HIGHEST + 100;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& evt);
  void OnMouse(wxMouseEvent& evt);

  CRibbonBarWnd& m_owner;
  bool m_bHover = false;
};
