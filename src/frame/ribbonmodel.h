// The ribbon as the frame builds it, with every text already loaded: the application menu, the
// quick-access commands and the categories with their panels and elements. The UI layer draws it;
// nothing in it depends on the toolkit.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

enum class ERibbonElementKind {
  Button,    // sends its command when pressed
  DropDown,  // opens the list of its items; its own command is never sent
  Item,      // an entry of a drop-down's list
};

struct T_RIBBON_ELEMENT {
  ERibbonElementKind kind = ERibbonElementKind::Button;
  UINT nID = 0;
  std::string caption;
  int nSmallImage = -1;  // cell of the category's 16x16 strip, -1 for none
  int nLargeImage = -1;  // cell of the category's 32x32 strip, -1 for none: the element is shown small
  std::string tooltipTitle;
  std::string tooltipDescription;
  bool bAlwaysShowDescription = false;
  std::vector<T_RIBBON_ELEMENT> items;  // a drop-down's list, in order
};

struct T_RIBBON_PANEL {
  std::string name;
  // The panel is of the kit's default panel class (the extra results category's only panel).
  bool bDefaultPanelClass = false;
  std::vector<T_RIBBON_ELEMENT> elements;
};

struct T_RIBBON_CATEGORY {
  std::string name;
  UINT nSmallStrip = 0;  // bitmap ids of the category's image strips (skin-dependent)
  UINT nLargeStrip = 0;
  std::vector<T_RIBBON_PANEL> panels;
};

enum class ERibbonMenuEntryKind {
  Button,       // a command of the application menu
  DropDown,     // a button with a list of items
  Separator,
  RecentFiles,  // the list of recently used files
  Exit,         // the exit button at the bottom of the menu
};

struct T_RIBBON_MENU_ENTRY {
  ERibbonMenuEntryKind kind = ERibbonMenuEntryKind::Button;
  UINT nID = 0;
  std::string caption;  // for RecentFiles: the list's label
  int nSmallImage = -1;
  int nLargeImage = -1;
  int nWidth = 0;       // RecentFiles: the list's width in pixels
  bool bPins = false;   // RecentFiles: the list shows pins
  std::vector<T_RIBBON_ELEMENT> items;  // DropDown: its items
};

struct T_RIBBON_MODEL {
  // The application button and its menu.
  std::string mainButtonTooltip;
  std::string mainButtonDescription;
  std::string mainCategoryName;
  UINT nMainSmallStrip = 0;
  UINT nMainLargeStrip = 0;
  std::vector<T_RIBBON_MENU_ENTRY> appMenu;
  // The quick-access commands, in order.
  std::vector<UINT> quickAccess;
  // The categories (tabs), in order.
  std::vector<T_RIBBON_CATEGORY> categories;
  // Tooltips are shown ("Tooltip" and "Tooltip_menu" of the view settings both non-zero);
  // descriptions are always shown with them.
  bool bTooltips = true;
};
