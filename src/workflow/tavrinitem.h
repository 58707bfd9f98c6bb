// The records of the guided workflow's content: a listed content folder and a step item read from
// a folder's item section. Both lists are plain vectors; a folder names its parent by index.
#pragma once

#include <string>

struct T_TAVRIN_FOLDER {
  std::string strTitle;       // first non-blank line of the folder's marker file, trimmed
  std::string strFolderName;  // last component of the folder's path
  int nHasStartPage = 0;      // 1 when the folder holds "Start.htm" (its subfolders are not walked)
  int nParent = -1;           // index in the same list of the containing folder, -1 for the walked root
};

struct T_TAVRIN_ITEM {
  // Menu ids that are no command.
  static constexpr int MENU_ID_EMPTY = -1;  // no FUNC text
  static constexpr int MENU_ID_INFO = -2;   // "#Info#"
  static constexpr int MENU_ID_NONE = -7;   // "#None#"

  std::string strItem;      // ITEM: the key ("0" is the summary step)
  std::string strParent;    // PARENT: key of the item above, empty for a top item
  std::string strTitle;     // TITLE
  std::string strStep;      // STEP: a command file of the folder's "WYK/", without extension
  std::string strFunction;  // FUNC: a menu path or a marker
  std::string strStepMenu;  // S_MENU
  std::string strStepCmd;   // S_CMD
  std::string strStepMsg;   // S_MSG
  std::string strPage;      // PAGE: relative to the folder of the "Start.htm"
  std::string strHelp;      // HELP
  int nMenuID = 0;          // what FUNC resolves to

  // All ten texts emptied, the menu id 0.
  void Reset() { *this = T_TAVRIN_ITEM(); }
};
