/*
 * Keeps three separate maps by command id, which the setters fill in whatever order they are
 * called; only GetHelpAddress joins them.
 */
#include "tooltiphelper.h"

#include "src/common/webhelpurl.h"

CToolTipHelper& CToolTipHelper::Instance() {
  static CToolTipHelper helper;
  return helper;
}

int CToolTipHelper::SetTitle(UINT nID, const std::string& text) {
  m_titles[nID] = text;
  return 1;
}

int CToolTipHelper::SetDescription(UINT nID, const std::string& text) {
  m_descriptions[nID] = text;
  return 1;
}

int CToolTipHelper::SetHelpPage(UINT nID, const std::string& page) {
  // Page "/a.htm" gives an address ending in "100/a.htm", so a separator has to come with the page
  // text.
  m_helpAddresses[nID] = std::string(CWebHelpURL::kDefaultManualAddress) + "100" + page;
  return 1;
}

BOOL CToolTipHelper::GetHelpAddress(UINT nID, std::string& address) const {
  address.clear();
  const auto it = m_helpAddresses.find(nID);
  // The test is for the key, not the text: an empty title that was set still counts.
  if (it == m_helpAddresses.end() || !m_titles.contains(nID) || !m_descriptions.contains(nID)) return FALSE;
  address = it->second;
  return TRUE;
}

std::string CToolTipHelper::GetTitle(UINT nID) const {
  const auto it = m_titles.find(nID);
  return it == m_titles.end() ? std::string() : it->second;
}

std::string CToolTipHelper::GetDescription(UINT nID) const {
  const auto it = m_descriptions.find(nID);
  return it == m_descriptions.end() ? std::string() : it->second;
}
