// Tooltip titles, descriptions and manual pages of the ribbon's commands, by command id: the
// ribbon fills it while it is built, the frame's help request asks it for the page of the
// command whose tooltip is on screen.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/base/types.h"

class CToolTipHelper {
 public:
  CToolTipHelper() = default;
  virtual ~CToolTipHelper() = default;

  // The one table of the process.
  static CToolTipHelper& Instance();

  // A later text for the same id replaces the earlier one. Each answers 1.
  int SetTitle(UINT nID, const std::string& text);
  int SetDescription(UINT nID, const std::string& text);
  // Stores the manual's base address, "100" and the page text, nothing between them.
  int SetHelpPage(UINT nID, const std::string& page);

  // Empties address; TRUE with the help address when the id has a title, a description and a
  // help address, FALSE otherwise.
  BOOL GetHelpAddress(UINT nID, std::string& address) const;

  // The texts as stored (empty when none), for the ribbon's tooltips and tests.
  std::string GetTitle(UINT nID) const;
  std::string GetDescription(UINT nID) const;

 private:
  std::unordered_map<UINT, std::string> m_titles;
  std::unordered_map<UINT, std::string> m_descriptions;
  std::unordered_map<UINT, std::string> m_helpAddresses;
};
