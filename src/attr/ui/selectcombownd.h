// The selection bars' combos on the selection toolbar: toolkit combo boxes that draw the state
// of their combo and hand typed text, Enter, focus loss and choices back to it.
#pragma once

#include <wx/combobox.h>
#include <wx/odcombo.h>

#include <memory>
#include <string>

#include "src/attr/selectcombo.h"

// The window of a selection kind's button: an editable combo box with the typed history.
class CSelectComboWnd : public wxComboBox {
 public:
  CSelectComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button);
  ~CSelectComboWnd() override;

  CSelectTBarCombo& GetCombo() const { return *m_pCombo; }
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

  std::unique_ptr<CSelectTBarCombo> m_pCombo;
  CWindowLink m_link{*this};
  bool m_bShowing = false;
};

// The window of the story button: a list whose drop-down is as wide as its longest entry and
// held to the button's drop-down height.
class CSelectStoryComboWnd : public wxOwnerDrawnComboBox {
 public:
  CSelectStoryComboWnd(wxWindow* pParent, const T_SELECT_COMBO_BUTTON& button);
  ~CSelectStoryComboWnd() override;

  CSelectTBarComboStory& GetCombo() const { return *m_pCombo; }
  void ShowState();
  // The drop-down's height limit and least width, in pixels.
  int GetDropDownHeight() const { return m_heightPopup; }
  int GetDropDownWidth() const { return m_widthMinPopup; }

 private:
  class CWindowLink : public ISelectComboWindow {
   public:
    explicit CWindowLink(CSelectStoryComboWnd& wnd) : m_wnd(wnd) {}
    void Refresh() override { m_wnd.ShowState(); }
    int GetTextWidth(const std::string& text) const override;
    int GetWindowWidth() const override { return m_wnd.GetSize().GetWidth(); }

   private:
    CSelectStoryComboWnd& m_wnd;
  };

  std::unique_ptr<CSelectTBarComboStory> m_pCombo;
  CWindowLink m_link{*this};
  bool m_bShowing = false;
};

// Makes the window of a selection toolbar's button class; null for another class.
wxControl* MakeSelectComboControl(wxWindow* pParent, const std::string& className);
