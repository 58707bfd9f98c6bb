// The program's own tooltip window: the title in bold above the description, shown after the
// pointer rests on a ribbon element or a toolbar button. It reports its shows and pops to the
// tooltip state (CRibbonTooltipCtrl), so that F1 opens the page of the command on screen.
#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

#include <string>

#include "platform/base/types.h"
#include "src/frame/ribbontooltipctrl.h"

// What a tooltip is shown for: the command of the toolbar button or of the ribbon element
// (0 when none), where it is on screen and its texts.
struct T_TOOLTIP_TARGET {
  UINT nToolbarButtonID = 0;
  UINT nRibbonElementID = 0;
  wxRect rcScreen;       // the tooltip shows below it
  bool bBeside = false;  // the tooltip shows at its right instead (a row of a list)
  std::string title;
  std::string description;

  // The same element of the same window.
  bool SameAs(const T_TOOLTIP_TARGET& o) const {
    return nToolbarButtonID == o.nToolbarButtonID && nRibbonElementID == o.nRibbonElementID && rcScreen == o.rcScreen;
  }
};

class CRibbonTooltipWnd : public wxPopupWindow {
 public:
  explicit CRibbonTooltipWnd(wxWindow* pParent);
  ~CRibbonTooltipWnd() override;

  // Shows the target's texts below its rectangle and reports the show. Nothing is drawn while
  // the tooltip option for menus is off; the show is reported all the same.
  void ShowTip(const T_TOOLTIP_TARGET& target);
  // Hides the tooltip and reports the pop, when one is up.
  void HideTip();
  bool IsTipShown() const { return m_bShown; }
  const T_TOOLTIP_TARGET& GetTarget() const { return m_target; }

  // The pointer rests on a target (or on nothing: null): the tooltip shows once it has rested
  // there for the hover delay, and goes when the pointer moves to something else.
  void Track(const T_TOOLTIP_TARGET* pTarget);

  static constexpr int kHoverDelayMs = 500;

 private:
  void OnPaint(wxPaintEvent& evt);
  void OnTimer(wxTimerEvent& evt);
  // Lays the texts out in lines no wider than the limit; the window's size.
  wxSize Layout(wxDC& dc);

  CRibbonTooltipCtrl m_ctrl;
  T_TOOLTIP_TARGET m_target;
  T_TOOLTIP_TARGET m_pending;
  bool m_bPending = false;
  bool m_bShown = false;
  wxTimer m_timer;
  wxFont m_titleFont;
  wxFont m_textFont;
  wxArrayString m_titleLines;
  wxArrayString m_textLines;
};
