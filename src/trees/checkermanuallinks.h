// The pages of the online design-code manual that the check tree opens: one per code clause a
// check refers to (the entries of the check tree's menu, by command id), and the page of the
// check basis. An address is the manual's host, the manual's page script and the page.
#pragma once

#include <span>
#include <string>

#include "platform/base/types.h"

struct T_CHECK_MANUAL_LINK {
  UINT nID;             // the command
  const char* szMenu;   // its sub-menu
  const char* szEntry;  // its entry
  const char* szPage;   // the page, relative to the manual's tree
};

class CCheckManualLinks {
 public:
  // The command of the check-basis page, and its page.
  static constexpr UINT ID_CHECK_BASIS = 34554;
  static constexpr const char* kCheckBasisPage = "03/htm308/093.htm";
  // Where the code-clause commands lie.
  static constexpr UINT ID_FIRST_CLAUSE = 34617;
  static constexpr UINT ID_LAST_CLAUSE = 34698;

  // Every code-clause link, in the menu's order.
  static std::span<const T_CHECK_MANUAL_LINK> GetLinks();
  // The link of a command; null when the command opens no page.
  static const T_CHECK_MANUAL_LINK* Find(UINT nID);
  // The address of a page: the host of the online manual, the page script with "code/spec.htm"
  // as its main page, and the page as its tree page.
  static std::string GetPageURL(const std::string& page);
  // The host part of an address ("https://host"), the address itself when it has no path.
  static std::string GetHost(const std::string& url);
};
