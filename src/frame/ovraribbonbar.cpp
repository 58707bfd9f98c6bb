/*
 * Keeps the ribbon's model and forwards realize and show requests to a window made by one
 * process-wide maker, which must be installed before Create for the bar to get a window.
 */
#include "ovraribbonbar.h"

#include <utility>

namespace {

RibbonWindowMaker& Maker() {
  static RibbonWindowMaker maker;
  return maker;
}

}  // namespace

void COvraRibbonBar::SetWindowMaker(RibbonWindowMaker fn) { Maker() = std::move(fn); }

BOOL COvraRibbonBar::Create(CMainFrameBase* pParent, UINT nID) {
  m_pParent = pParent;
  m_nID = nID;
  if (!Maker()) return TRUE;
  m_pWindow = Maker()(*this);
  return m_pWindow ? TRUE : FALSE;
}

T_RIBBON_CATEGORY* COvraRibbonBar::AddCategory(const std::string& name, UINT nSmallStrip, UINT nLargeStrip) {
  T_RIBBON_CATEGORY& category = m_model.categories.emplace_back();
  category.name = name;
  category.nSmallStrip = nSmallStrip;
  category.nLargeStrip = nLargeStrip;
  return &category;
}

void COvraRibbonBar::Realize() {
  if (m_pWindow) m_pWindow->Realize();
}

void COvraRibbonBar::ShowBar(BOOL bShow) {
  m_bVisible = bShow != FALSE;
  if (m_pWindow) m_pWindow->Show(m_bVisible);
}

BOOL COvraRibbonBar::IsBarVisible() const {
  // The window's own state wins; the stored flag, the last value asked for, answers only when
  // there is no window.
  if (m_pWindow) return m_pWindow->IsShown() ? TRUE : FALSE;
  return m_bVisible ? TRUE : FALSE;
}
