// The ribbon as data: every panel and element of every category in the order the ribbon shows
// them, the application menu and the category strips. The builder (CMainFrame's ribbon part)
// reads these rows, loads their keys and applies their conditions.
#pragma once

#include <cstddef>
#include <span>

#include "platform/base/types.h"

enum class ERibbonRowKind {
  Panel,     // starts a panel of the category; text is its name key
  Button,    // AddRibbonButton
  DropDown,  // AddRibbonMenuButton (never a split button)
  Item,      // AddRibbonSubItem on the drop-down above it
};

// When a row is there.
enum class ERibbonCondition {
  Always,
  UseBatchOutput,   // test switch "UseBatchOutput" is "yes" (case-sensitive)
  Ovra2DDetail,     // profile value "Ovra2DDetail" of the TEST key reads "YES" (any case)
  EnableExportKxf,  // test switch "EnableExportKxf" is "yes" (case-sensitive)
  EnableImportKxf,  // test switch "EnableImportKxf" is "yes" (case-sensitive)
  EnableResultFixture,  // test switch "EnableResultFixture" is "yes" (case-sensitive)
};

struct T_RIBBON_ROW {
  ERibbonRowKind kind;
  UINT nID;
  const char* text;  // the caption key, or the caption itself when bLiteral
  bool bLiteral;
  int nSmallImage;  // cells of the category's strips, -1 for none
  int nLargeImage;
  const char* titleKey;        // null: no key (an empty text)
  const char* descriptionKey;  // null: no key
  const char* helpKey;         // null: no key; "": an empty page text
  ERibbonCondition condition;
};

enum class ERibbonCategory { Information, Modeling, Structure, Result, Tools, View, Window, Help, ExtraResults };

struct T_RIBBON_CATEGORY_ROW {
  ERibbonCategory category;
  const char* nameKey;
  size_t nSmallStripEntry;  // entries of CMainFrame::m_ImageIds
  size_t nLargeStripEntry;
  bool bDefaultPanelClass;  // its panels are of the kit's default panel class
};

// The categories in the order the ribbon shows them.
std::span<const T_RIBBON_CATEGORY_ROW> GetRibbonCategoryRows();
const T_RIBBON_CATEGORY_ROW& GetRibbonCategoryRow(ERibbonCategory category);
// The panels and elements of a category, in order.
std::span<const T_RIBBON_ROW> GetRibbonRows(ERibbonCategory category);

// The application menu, top to bottom.
enum class EAppMenuRowKind { Button, DropDown, Item, Separator, RecentFiles, Exit };

struct T_APP_MENU_ROW {
  EAppMenuRowKind kind;
  UINT nID;
  const char* textKey;  // null: an empty caption
  int nSmallImage;
  int nLargeImage;
  bool bAlwaysShowDescription;
  ERibbonCondition condition;
};

std::span<const T_APP_MENU_ROW> GetAppMenuRows();

// The application button's texts, the main category and the quick-access commands.
inline constexpr const char* kMainButtonTooltipKey = "IDS_MAIN_RIBBON_MAIN_TOOLTIP";
inline constexpr const char* kMainButtonDescriptionKey = "IDS_MAIN_RIBBON_MAIN_DESCRIP";
inline constexpr const char* kMainCategoryKey = "IDS_MAIN_RIBBON_MAIN_CATEGORY";
inline constexpr int kRecentFilesWidth = 300;
std::span<const UINT> GetQuickAccessCommands();
