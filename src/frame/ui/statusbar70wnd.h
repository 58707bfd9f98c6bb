// The plain status bar on screen: the six snap and grid toggles in pane 33111, the coordinate
// pane 8002 and the divided-snap slot 33110 with the fix-snap toggle.
#pragma once

#include <wx/statusbr.h>

#include <vector>

#include "src/frame/statusbar70.h"

class wxPanel;
class wxStaticText;
class wxToggleButton;
class CFixSnapButton;

class CStatusBar70Wnd : public wxStatusBar {
 public:
  CStatusBar70Wnd(wxWindow* pParent, CMainFrame* pFrame, CStatusBar70& bar);

  // Puts the snap buttons' states on screen.
  void ShowStates();
  wxToggleButton* GetSnapButton(size_t i) const { return m_buttons.at(i); }
  size_t GetSnapButtonCount() const { return m_buttons.size(); }
  wxPanel* GetSnapPanel() const { return m_pSnapPanel; }
  wxPanel* GetDivideSnapSlot() const { return m_pDivideSnap; }
  CFixSnapButton* GetFixSnapButton() const { return m_pFixSnap; }

 private:
  void PlaceChildren();
  void OnIdle(wxIdleEvent& evt);

  CMainFrame* m_pFrame;
  CStatusBar70& m_bar;
  wxPanel* m_pSnapPanel = nullptr;
  std::vector<wxToggleButton*> m_buttons;
  wxStaticText* m_pCoordinate = nullptr;
  wxPanel* m_pDivideSnap = nullptr;
  CFixSnapButton* m_pFixSnap = nullptr;
};

// Installs the maker of the plain status bar's window for every main frame made from now on.
void RegisterStatusBar70Window();
