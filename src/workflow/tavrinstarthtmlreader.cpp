/*
 * Turns the tagged section of a content page into a list of step items. ReadFile skips to the
 * opening marker, splits each following line with ParseTagLine and gathers the values in one
 * working item, which is stored when the next ITEM begins or the section ends. Menu ids are
 * resolved in a last pass over the finished list.
 */
#include "tavrinstarthtmlreader.h"

#include "platform/base/textutil.h"
#include "src/workflow/menufinderbypath.h"
#include "src/workflow/tavrintextfile.h"

namespace {

// The field of an element's tag, null for a tag that is not one of the item's.
std::string* FieldOf(T_TAVRIN_ITEM& item, const std::string& tag) {
  if (tag == "PARENT") return &item.strParent;
  if (tag == "TITLE") return &item.strTitle;
  if (tag == "STEP") return &item.strStep;
  if (tag == "FUNC") return &item.strFunction;
  if (tag == "S_MENU") return &item.strStepMenu;
  if (tag == "S_CMD") return &item.strStepCmd;
  if (tag == "S_MSG") return &item.strStepMsg;
  if (tag == "PAGE") return &item.strPage;
  if (tag == "HELP") return &item.strHelp;
  return nullptr;
}

}  // namespace

// The list is emptied before the file is opened, so a failed read leaves no earlier items behind.
// Text on the marker line itself is not parsed.
BOOL CTavrinStartHtmlReader::ReadFile(const std::string& path) {
  m_items.clear();
  CTavrinTextFile file;
  if (!file.Open(path)) return FALSE;
  std::string line;
  bool bFound = false;
  while (file.ReadLine(line)) {
    if (CTavrinTextFile::Upper(line).find("<TAVRIN>") != std::string::npos) {
      bFound = true;
      break;
    }
  }
  if (!bFound) return FALSE;

  T_TAVRIN_ITEM item;
  bool bItem = false;
  while (file.ReadLine(line)) {
    const std::string upper = CTavrinTextFile::Upper(line);
    if (upper.find("</TAVRIN>") != std::string::npos) break;
    std::string tag, value;
    // Lines that are not a complete element are skipped without ending the section.
    if (!ParseTagLine(upper, line, tag, value)) continue;
    if (tag == "ITEM") {
      // An ITEM line closes the item before it; values read ahead of the first ITEM are never
      // stored on their own.
      if (bItem) m_items.push_back(item);
      item.Reset();
      item.strItem = value;
      bItem = true;
    } else if (std::string* pField = FieldOf(item, tag)) {
      *pField = (tag == "PAGE" || tag == "STEP") ? CTavrinTextFile::Slashes(value) : value;
    }
  }
  // No further ITEM line follows the last item, so it is stored here.
  if (bItem) m_items.push_back(item);

  for (T_TAVRIN_ITEM& it : m_items) it.nMenuID = ResolveMenuId(it.strFunction);
  return TRUE;
}

BOOL CTavrinStartHtmlReader::ParseTagLine(const std::string& upper, const std::string& line, std::string& tag,
                                          std::string& value) {
  tag.clear();
  value.clear();
  // Offsets found in upper are used to cut line, which works only while both have the same length.
  if (upper.size() != line.size()) return FALSE;
  const size_t nOpen = upper.find('<');
  const size_t nOpenEnd = upper.find('>');
  const size_t nClose = upper.rfind('<');
  const size_t nCloseEnd = upper.rfind('>');
  if (nOpen == std::string::npos || nOpenEnd == std::string::npos) return FALSE;
  // A line with a single tag has the same first and last bracket and is refused.
  if (nOpen == nClose || nOpenEnd == nCloseEnd) return FALSE;
  // Each tag's brackets in order, the value between the tags.
  if (nOpen > nOpenEnd || nClose > nCloseEnd || nOpenEnd > nClose) return FALSE;
  const std::string name = calyra::Trim(upper.substr(nOpen + 1, nOpenEnd - nOpen - 1));
  const std::string closing = calyra::Trim(upper.substr(nClose + 1, nCloseEnd - nClose - 1));
  if (closing != "/" + name) return FALSE;
  tag = name;
  // Cut from line to keep the value's case: "<Title> Node </Title>" has nOpenEnd 6 and nClose 13,
  // so the six characters " Node " are taken and trimmed to "Node".
  value = calyra::Trim(line.substr(nOpenEnd + 1, nClose - nOpenEnd - 1));
  return TRUE;
}

int CTavrinStartHtmlReader::ResolveMenuId(const std::string& function) {
  if (function.empty()) return T_TAVRIN_ITEM::MENU_ID_EMPTY;
  const std::string upper = CTavrinTextFile::Upper(function);
  if (upper == "#INFO#") return T_TAVRIN_ITEM::MENU_ID_INFO;
  if (upper == "#NONE#") return T_TAVRIN_ITEM::MENU_ID_NONE;
  return CMenuFinderByPath::GetInstance()->FindMenuId(function);
}
