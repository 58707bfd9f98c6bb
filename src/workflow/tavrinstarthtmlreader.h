// The item section of a content page ("Start.htm"): the lines between the first "<TAVRIN>" line
// and "</TAVRIN>" (or the end of the file), one element a line, ITEM starting each step item.
// Every item's FUNC is resolved to a menu id through the menu-path finder.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/workflow/tavrinitem.h"

class CTavrinStartHtmlReader {
 public:
  CTavrinStartHtmlReader() = default;
  virtual ~CTavrinStartHtmlReader() = default;

  // Reads the first item section of the file into the list (emptied first): TRUE when a
  // "<TAVRIN>" line was found, FALSE when the file cannot be opened or has none.
  BOOL ReadFile(const std::string& path);

  // One element line: an opening tag from the first "<" to the first ">", a closing tag from the
  // last "<" to the last ">" whose name is "/" and the tag's; the tag name from upper (the line
  // upper-cased), the value from line between the two tags, both trimmed. tag and value are
  // emptied first and filled only when the line matches.
  static BOOL ParseTagLine(const std::string& upper, const std::string& line, std::string& tag, std::string& value);

  // The menu id of a FUNC text: -1 empty, -2 "#Info#", -7 "#None#" (case ignored), else the
  // finder's command id or 0.
  static int ResolveMenuId(const std::string& function);

  std::vector<T_TAVRIN_ITEM> m_items;
};
