/*
 * Labels copies of a drop-down's items with their shortcuts at each call: caption "Open" with
 * shortcut "Ctrl+O" becomes "Open", space, tab, space, "Ctrl+O".
 */
#include "ovraribbonbutton.h"

#include "src/frame/convertaccelidtostring.h"

std::string COvraRibbonButton::GetListLabel(const T_RIBBON_ELEMENT& item) {
  std::string shortcut;
  GetAccelIDToString()->Lookup(item.nID, shortcut);
  return item.caption + " \t " + shortcut;
}

std::vector<T_RIBBON_ELEMENT> COvraRibbonButton::GetListItems(const T_RIBBON_ELEMENT& dropDown) {
  std::vector<T_RIBBON_ELEMENT> copies = dropDown.items;
  for (T_RIBBON_ELEMENT& copy : copies) copy.caption = GetListLabel(copy);
  return copies;
}
