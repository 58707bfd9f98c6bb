// The text model files in the program: makes the model library's text model utility the
// registered IDBUtil, types the "*COMMAND" lines of a ".wyk" file into the command line, and
// registers the utility's operations as the model-file operations of the document's commands.
#pragma once

class CTextModelUtil;

class CTextModelTargets {
 public:
  // Model-file operations by their place in the utility interface.
  static constexpr int OP_IMPORT_WYK = 2;
  static constexpr int OP_EXPORT_WYK = 4;
  static constexpr int OP_EXPORT_KXF = 7;

  // Registers the utility and the operations 2, 4 and 7 (again after CDocTargets::Reset).
  static void Install();
  static CTextModelUtil& GetUtil();
};
