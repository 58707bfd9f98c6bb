// The command table of the render view (GKVWView): every menu, toolbar and key command the view
// handles, as data. A row names what the command does (an operation of the render view, a
// command keyword, a label flag, a dialog, or a special behaviour of the router), its update rule
// and check query, and whether truss edit mode refuses it.
#pragma once

#include <span>

#include "platform/base/displaysettinglabels.h"
#include "platform/base/types.h"
#include "src/graphic/viewcmdtarget.h"

// Update rules of the view's commands.
enum class EViewCmdRule {
  None,  // no update handler of the view
  S,     // selection: disabled in the free post-processing mode and while the view refuses a
         // change of selection mode; else enabled, checked by the query
  U,     // unselection: the same as S
  A,     // activity: enabled unless in the free post-processing mode
  V,     // view mode: always enabled, checked by the query
  Off,   // always disabled (the command has nothing to open yet)
};

enum class EViewCmdAction {
  Nothing,        // reaches the view and changes nothing
  Op,             // an operation of the render view
  Keyword,        // a command keyword, run as if typed
  CancelKeyword,  // the running command cancelled (no unselect), then a keyword
  Label,          // flips a label flag of the display settings
  Modeless,       // opens a modeless dialog of the program by its class name
  Special,        // the router's own handling for the id
};

using ViewCmdOp = void (IRenderViewOps::*)();
using ViewCmdCheck = BOOL (IRenderViewOps::*)() const;
using ViewLabelFlag = int GLabelView::*;

struct T_VIEW_CMD_ROW {
  UINT nID = 0;
  EViewCmdAction action = EViewCmdAction::Nothing;
  ViewCmdOp op = nullptr;           // Op
  const char* text = nullptr;       // Keyword, CancelKeyword: the keyword; Modeless: the dialog
  ViewLabelFlag label = nullptr;    // Label
  EViewCmdRule rule = EViewCmdRule::None;
  ViewCmdCheck check = nullptr;     // the check query of S, U and V rows (null: no check mark)
  bool bTrussRefused = false;       // asks the command engine first in truss edit mode
};

// Every row, ids ascending, each id once.
std::span<const T_VIEW_CMD_ROW> GetViewCmdRows();
// The row of an id, or null.
const T_VIEW_CMD_ROW* FindViewCmdRow(UINT nID);
