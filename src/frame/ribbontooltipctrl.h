// The state of the tooltip window of the whole user interface: which command's tooltip is on
// screen, so that the frame's help request opens that command's page. The UI layer's tooltip
// window owns one control and reports its shows, pops and paints here.
#pragma once

#include "platform/base/types.h"

// A tooltip of a control is on screen.
extern BOOL g_bRibbonTooltipShown;
// The command of the toolbar button or ribbon element whose tooltip is on screen; 0 for any
// other window. Kept until the next show.
extern UINT g_nRibbonTooltipCmdID;

class CRibbonTooltipCtrl {
 public:
  CRibbonTooltipCtrl() = default;
  // Clears the shown flag, and the main frame's pointer when it names this control.
  virtual ~CRibbonTooltipCtrl();
  CRibbonTooltipCtrl(const CRibbonTooltipCtrl&) = delete;
  CRibbonTooltipCtrl& operator=(const CRibbonTooltipCtrl&) = delete;

  // A tooltip is about to show: the id of the toolbar button it belongs to (0 when none) and of
  // the ribbon element (0 when none); the button's wins.
  void OnShow(UINT nToolbarButtonID, UINT nRibbonElementID);
  // The tooltip was hidden.
  void OnPop();
  // Whether a paint request draws the tooltip (the tooltip option for menus); without it the
  // window still completes the paint request and draws nothing.
  bool ShouldPaint() const;
};
