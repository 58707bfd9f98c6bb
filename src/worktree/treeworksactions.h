// What the works tree's Properties, Table and Display / Undisplay commands start for an item, by
// the item's node-type code: one data row per code. The control (treeworksctrlcmds.cpp,
// treeworksctrllabel.cpp) reads the rows and carries them out.
#pragma once

#include "platform/base/types.h"

enum class ETreeAction {
  None,             // nothing
  Send,             // WM_COMMAND nValue to the main frame
  SendMainWindow,   // WM_COMMAND nValue to the application's main window
  Keyword,          // the command keyword szText, as if typed
  RecordDialog,     // the dialog szText for the item's record (key and member type)
  DlgBarMode,       // mode nValue of the dialog docking bar, for the item's record
  SectionList,      // "WM_PROP_SECT_LIST" with the item's section key and member type
  SectionDialog,    // the dialog szText for the item's section, by member type
  ThicknessDialog,  // the dialog szText for the item's thickness, by member type
  Special,          // decided by the control from the item and the model
};

struct T_TREE_ACTION_ROW {
  UINT nCode;
  ETreeAction action;
  UINT nValue;
  const char* szText;
};

class CTreeWorksActions {
 public:
  // The Properties row of a code; null for a code that starts nothing.
  static const T_TREE_ACTION_ROW* FindProperties(UINT nCode);
  // The command that Table sends for a code; 0 for none.
  static UINT FindTableCommand(UINT nCode);
  // The view's own label command that Display / Undisplay sends for a member category or a
  // boundary branch; 0 for none.
  static UINT FindDisplayCommand(UINT nCode);
  // The member type that a thickness dialog is opened for: wall-like types count as walls.
  static int ThicknessDialogMembType(int nMembType);
};
