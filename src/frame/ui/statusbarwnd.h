// The main frame's status bar on screen: a hidden progress gauge, the six snap and grid toggles,
// the coordinate pane and the divided-snap slot, in fields from left to right.
#pragma once

#include <wx/statusbr.h>

#include <vector>

#include "src/frame/statusbar.h"

class wxGauge;
class wxPanel;
class wxStaticText;
class wxToggleButton;
class CFixSnapButton;

class CStatusBarWnd : public wxStatusBar {
 public:
  CStatusBarWnd(wxWindow* pParent, COvraStatusBar& bar);

  // Puts the bar's element states on screen.
  void Refresh(bool bEraseBackground = true, const wxRect* pRect = nullptr) override;
  // The slot the render views fill with their divided-snap controls.
  wxPanel* GetDivideSnapSlot() const { return m_pDivideSnap; }
  // The divided-snap group's fix-snap toggle, at the slot's left.
  CFixSnapButton* GetFixSnapButton() const { return m_pFixSnap; }
  wxToggleButton* GetSnapButton(size_t i) const { return m_buttons.at(i); }
  wxStaticText* GetCoordinatePane() const { return m_pCoordinate; }
  wxGauge* GetProgress() const { return m_pProgress; }
  COvraStatusBar& GetBar() const { return m_bar; }

  enum { FIELD_MAIN, FIELD_BUTTONS, FIELD_COORDINATE, FIELD_DIVIDE_SNAP, FIELD_COUNT };
  // The rectangle of one of the four parts in client pixels (the first takes what is left).
  bool GetPartRect(int nPart, wxRect& rc) const;
  std::vector<int> m_widths;

 private:
  void PlaceChildren();
  void OnSize(wxSizeEvent& evt);
  void OnIdle(wxIdleEvent& evt);

  COvraStatusBar& m_bar;
  wxGauge* m_pProgress = nullptr;
  std::vector<wxToggleButton*> m_buttons;
  wxStaticText* m_pCoordinate = nullptr;
  wxPanel* m_pDivideSnap = nullptr;
  CFixSnapButton* m_pFixSnap = nullptr;
  bool m_bInRefresh = false;
};

// Installs the maker of the status bar's window for every main frame made from now on.
void RegisterStatusBarWindow();
