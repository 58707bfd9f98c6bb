// Whether a menu command can run in the current state of the model: result tables only in result
// mode, the modelling-mode command only outside it, the result-mode command only with results,
// design tables only with concrete design results, pushover and nonlinear time-history tables only
// with such results. Every other command (and 0 or a negative id) is always available.
#pragma once

#include "platform/base/types.h"

// What availability reads of the document and its result controllers.
struct T_MENU_RESULT_STATE {
  bool bPostMode = false;      // the document is in result mode
  bool bPostEnable = false;    // static analysis results exist
  bool bDesignCtrl = false;    // a design-result controller exists
  bool bConcreteBeam = false;  // concrete design results of beams, columns, walls
  bool bConcreteColumn = false;
  bool bConcreteWall = false;
  bool bPushover = false;     // pushover results exist
  bool bTimeHistory = false;  // nonlinear time-history results exist
};

// The state of the current model document; false when there is none.
bool ReadMenuResultState(T_MENU_RESULT_STATE& state);

// Availability in a given state; null stands for "no document": then the commands that need
// result mode or results are unavailable and all others available.
BOOL IsMenuCommandAvailable(UINT nID, const T_MENU_RESULT_STATE* pState);
// Availability for the current model document (there may be none, as while a close is under way).
BOOL IsMenuCommandAvailable(UINT nID);
