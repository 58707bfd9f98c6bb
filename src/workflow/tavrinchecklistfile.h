// The checklist file of the project dialogs: which menu steps the user picked, as position keys of
// the menu-item tree.
//   <TAVRIN>
//   <ITEM> project-key </ITEM>
//   <ITEM> 3-2 </ITEM>          one line per checked item of the tree, in pre-order
//   </TAVRIN>
// Written in UTF-8 with "\n"; read with "\r\n" or "\n".
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CTavrinMenuTree;

class CTavrinChecklistFile {
 public:
  static constexpr const char* kFilter = "Text Files(*.kxf)|*.kxf|All File(*.*)|*.*||";
  static constexpr const char* kDefExt = "kxf";

  // Appends to ids the command of every ITEM line whose key the tree maps to a command; other
  // keys are dropped. FALSE without a message when the file cannot be opened; FALSE with the
  // read-error message when it has no "<TAVRIN>" line.
  static BOOL LoadChecklistFile(const std::string& path, const CTavrinMenuTree& tree, std::vector<UINT>& ids);
  // Writes the project key and the checked items of the tree. The file is replaced only once it
  // was written completely: on failure the previous file stays, a message names the cause and the
  // answer is FALSE.
  static BOOL SaveChecklistFile(const std::string& path, const std::string& projectKey, const CTavrinMenuTree& tree);
  // The file's text.
  static std::string FormatChecklist(const std::string& projectKey, const CTavrinMenuTree& tree);
};
