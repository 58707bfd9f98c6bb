// The selection bars' combos on the selection toolbar: a toolkit combo box that draws the state
// of its combo and hands typed text, Enter, focus loss and choices back to it.
#pragma once

#include <wx/combobox.h>

#include <memory>
#include <string>

#include "src/attr/selectcombo.h"

class CSelectComboWnd : public wxComboBox {
 public:
  // The window of a button of the selection toolbar (GetSelectComboButtons): editable for the
  // selection kinds, a list for the story combo.
  CSelectComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button);
  ~CSelectComboWnd() override;

  CSelectComboBase& GetCombo() const { return *m_pCombo; }
  // Draws the combo's state again.
  void ShowState();

 private:
  class CWindowLink : public ISelectComboWindow {
   public:
    explicit CWindowLink(CSelectComboWnd& wnd) : m_wnd(wnd) {}
    void Refresh() override { m_wnd.ShowState(); }
    int GetTextWidth(const std::string& text) const override;
    int GetWindowWidth() const override { return m_wnd.GetSize().GetWidth(); }

   private:
    CSelectComboWnd& m_wnd;
  };

  void OnEnter(wxCommandEvent& evt);
  void OnChoose(wxCommandEvent& evt);
  void OnKillFocus(wxFocusEvent& evt);
  void OnSetFocus(wxFocusEvent& evt);
  std::string Typed() const;

  std::unique_ptr<CSelectComboBase> m_pCombo;
  CWindowLink m_link{*this};
  CSelectTBarCombo* m_pSelect = nullptr;
  CSelectTBarComboStory* m_pStory = nullptr;
  bool m_bShowing = false;
};

// Makes the window of a selection toolbar's button class; null for another class.
wxControl* MakeSelectComboControl(wxWindow* pParent, const std::string& className);
