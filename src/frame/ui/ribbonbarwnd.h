// The main frame's ribbon on screen: the model of COvraRibbonBar drawn on a wx ribbon, with the
// application-menu button and the quick-access strip at the left of the page tabs and one
// tooltip window for every element.
#pragma once

#include <wx/ribbon/bar.h>

#include <string>
#include <vector>

#include "platform/ui/cachedlook.h"
#include "platform/ui/heldpaints.h"
#include "src/frame/ovraribbonbar.h"
#include "src/frame/ui/ribbontooltipwnd.h"

class CMainFrameBase;
class CRibbonAppButton;
class CRibbonPanelBar;
class CRibbonQuickAccessBar;

class CRibbonBarWnd : public THeldPaints<TCachedDefaultLook<wxRibbonBar>> {
 public:
  CRibbonBarWnd(wxWindow* pParent, COvraRibbonBar& bar);
  ~CRibbonBarWnd() override;

  // Draws the bar's model: every page's tab, the application button and the quick-access
  // strip, and the panels and elements of the page in front. The panels of another page (and
  // their pictures) are made when the page is first shown or its elements are first asked for.
  void Build();
  // Makes the panels and elements of a page that has none yet.
  void BuildPage(size_t nPage);
  bool IsPageBuilt(size_t nPage) const { return nPage < m_built.size() && m_built[nPage]; }

  CMainFrameBase* GetFrame() const { return m_bar.GetParentFrame(); }
  const T_RIBBON_MODEL& GetModel() const { return m_bar.GetModel(); }
  // The pointer rests on a target, or on nothing (null); no tooltips when the model has them off.
  void TrackTooltip(const T_TOOLTIP_TARGET* pTarget);
  CRibbonTooltipWnd* GetTooltipWindow() const { return m_pTooltip; }

  // The first element with the command, page by page: its panel bar and toolkit id; null when
  // no element has it. The page that has it is made if it was not yet.
  CRibbonPanelBar* FindElement(UINT nCmdID, int* pWxID = nullptr) const;
  // The panel bars of a page, in order (the page is made if it was not yet).
  std::vector<CRibbonPanelBar*> GetPanelBars(size_t nPage) const;
  CRibbonAppButton* GetAppButton() const { return m_pAppButton; }
  CRibbonQuickAccessBar* GetQuickAccessBar() const { return m_pQuickAccess; }
  // Height of the row of page tabs.
  int GetTabRowHeight() const { return m_tab_height; }

  // The window drawn for a bar, null when it has none.
  static CRibbonBarWnd* FromBar(const COvraRibbonBar& bar);

 protected:
  // As high as the highest page, so that no page is cut whichever is in front.
  wxSize DoGetBestSize() const override;

 private:
  void PlaceTabRowControls();
  // The height of the highest page not made yet, measured without making the pages.
  int MeasureUnbuiltPages();
  void OnPageChanged(wxRibbonBarEvent& evt);
  void OnTabDoubleClick(wxRibbonBarEvent& evt);
  void OnResize(wxSizeEvent& evt);

  COvraRibbonBar& m_bar;
  CRibbonAppButton* m_pAppButton = nullptr;
  CRibbonQuickAccessBar* m_pQuickAccess = nullptr;
  CRibbonTooltipWnd* m_pTooltip = nullptr;
  // The pages, whether each has its panels yet, and the panel bars of each.
  std::vector<wxRibbonPage*> m_pageWnds;
  std::vector<bool> m_built;
  std::vector<std::vector<CRibbonPanelBar*>> m_pageBars;
  int m_nUnbuiltHeight = 0;
};

// Installs the maker of the ribbon's window (and with it the frame's keyboard shortcuts) for
// every main frame made from now on.
void RegisterRibbonWindow();
