/*
 * Records which command's tooltip is showing in two globals and in the main frame's pointer;
 * OnShow sets them, while OnPop clears only the shown flag.
 */
#include "ribbontooltipctrl.h"

#include "src/frame/mainframe.h"
#include "src/frame/tooltipbase.h"

BOOL g_bRibbonTooltipShown = FALSE;
UINT g_nRibbonTooltipCmdID = 0;

CRibbonTooltipCtrl::~CRibbonTooltipCtrl() {
  g_bRibbonTooltipShown = FALSE;
  // The frame must not keep naming a control that is gone.
  if (CMainFrame* pFrame = CMainFrame::Get(); pFrame && pFrame->m_pShownTooltip == this)
    pFrame->m_pShownTooltip = nullptr;
}

void CRibbonTooltipCtrl::OnShow(UINT nToolbarButtonID, UINT nRibbonElementID) {
  CMainFrame* pFrame = CMainFrame::Get();
  if (pFrame) pFrame->m_pShownTooltip = nullptr;
  // Ids 0 and 500 give 500, 300 and 500 give 300, and 0 and 0 give 0, meaning no command.
  g_nRibbonTooltipCmdID = nToolbarButtonID != 0 ? nToolbarButtonID : nRibbonElementID;
  g_bRibbonTooltipShown = TRUE;
  if (pFrame) pFrame->m_pShownTooltip = this;
}

void CRibbonTooltipCtrl::OnPop() { g_bRibbonTooltipShown = FALSE; }

bool CRibbonTooltipCtrl::ShouldPaint() const { return CToolTipBase::IsOnToolTip4Menu() != FALSE; }
