// The elements of one ribbon panel on a wx button bar: buttons send their command, drop-downs
// open the list of their items, the update handlers enable (and check) them at idle time and
// the tooltip window shows their title and description.
#pragma once

#include <wx/ribbon/buttonbar.h>

#include <vector>

#include "platform/ui/cachedlook.h"
#include "src/frame/ribbonmodel.h"
#include "src/frame/ui/ribboncommand.h"

class CRibbonBarWnd;

class CRibbonPanelBar : public TCachedDefaultLook<wxRibbonButtonBar> {
 public:
  // Without pictures, the elements show blank ones of the same sizes (to measure the panel).
  CRibbonPanelBar(wxWindow* pParent, CRibbonBarWnd& owner, const T_RIBBON_PANEL& panel, UINT nSmallStrip,
                  UINT nLargeStrip, bool bPictures = true);

  size_t GetElementCount() const { return m_buttons.size(); }
  // The toolkit id of the first element with the command, wxNOT_FOUND when none.
  int FindButton(UINT nCmdID) const;
  // The element of a toolkit id, null when none.
  const T_RIBBON_ELEMENT* GetElement(int nWxID) const;
  // The state last given to the element (what it is drawn with).
  T_RIBBON_CMD_STATE GetButtonState(int nWxID) const;
  // Asks the update handlers of every element; a button changes only where its state differs.
  void UpdateStates();

 protected:
  // High enough for the column of four small elements the kit stacks.
  wxSize DoGetBestSize() const override;

 private:
  struct Button {
    T_RIBBON_ELEMENT element;
    T_RIBBON_CMD_STATE state;  // what the button is drawn with
  };
  // A button as the kit adds it: enabled, not checked.
  static constexpr T_RIBBON_CMD_STATE kAddedState{true, 0};

  // Called at idle time while the bar is on screen.
  void UpdateWindowUI(long flags) override;
  void OnClicked(wxRibbonButtonBarEvent& evt);
  void OnDropDown(wxRibbonButtonBarEvent& evt);
  void OnMotion(wxMouseEvent& evt);
  void OnLeave(wxMouseEvent& evt);
  void OnMouseDown(wxMouseEvent& evt);
  Button* ButtonOf(int nWxID);
  const Button* ButtonOf(int nWxID) const;
  void ApplyState(int nWxID, Button& b, const T_RIBBON_CMD_STATE& state);

  CRibbonBarWnd& m_owner;
  UINT m_nSmallStrip;
  int m_nStackHeight = 0;
  // Element i has the toolkit id i + 1 (ids of commands repeat within a panel).
  std::vector<Button> m_buttons;
};
