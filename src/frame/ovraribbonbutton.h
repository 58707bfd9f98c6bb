// Every button, drop-down and drop-down item of the ribbon. What the ribbon's buttons do beyond
// the kit's: a drop-down's list shows each item with its keyboard shortcut in a second column.
#pragma once

#include <string>
#include <vector>

#include "src/frame/ribbonmodel.h"

class COvraRibbonButton {
 public:
  // The label of an item in an opened list: its caption, " \t " and its shortcut text (nothing
  // after the tab when the command has none).
  static std::string GetListLabel(const T_RIBBON_ELEMENT& item);
  // The items an opened drop-down list shows: copies of the drop-down's items, each captioned
  // with its list label. The drop-down's own items keep their captions.
  static std::vector<T_RIBBON_ELEMENT> GetListItems(const T_RIBBON_ELEMENT& dropDown);
};
