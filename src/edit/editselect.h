// The steps that the editing commands share: taking the selection made before the command or
// asking for one and waiting, reading a point answer (with the object-snap keywords), and
// ending. The step functions are members of CCommandHelper defined in src/edit/; these helpers
// use only the interpreter's public state, so every family of editing commands calls them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CCommandHelper;
class DB_CDataBase;
class CViewCtrl;

namespace edit {

// A catalogue text by key.
std::string Text(const char* key);
// The modelling database of the document, or null.
DB_CDataBase* ModelDB();
// The view control of the modelling database, or null.
CViewCtrl* ModelViewCtrl();
// The view kind the geometry service takes: 2 when the current model view shows stories, else 1.
int ViewKind();

// Reads the selected points and members of the current model view into the lists (both
// replaced). FALSE without a current model view (the lists are then left as they were).
BOOL ReadSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs);
// Clears the selection of the modelling database (CViewCtrl::UnselectAll (null, TRUE)). FALSE
// without a document, database or view control.
BOOL ClearModelSelection();

// Results of RunSelectionSteps.
enum ESelection : int {
  SEL_NO_VIEW = -1,  // no main window or no model view: the step function answers FALSE
  SEL_WAITING = 0,   // nothing selected: the selection prompt is shown, Enter runs step 2
  SEL_CANCELLED = 1, // nothing selected at step 2: the command was cancelled
  SEL_READY = 2,     // the lists hold a selection: go on with step 2
};
// Steps 1 and 2 of a command that acts on the selected points and members.
// Step 0 becomes 1. Step 1 reads the selection into the lists; with nothing selected it shows
// "%s" of promptKey, sets the step to 2 and the run-on-empty flag, and answers SEL_WAITING;
// otherwise the step becomes 2 and this call goes on with step 2 at once. Step 2 reads the
// selection again when both lists are empty (bTrussExpand: the truss-edit expansion of M and
// CO is applied then); still empty, the command is cancelled (EndCommand (TRUE, TRUE)). On
// SEL_READY the view's selection mode is reset and the run-on-empty flag cleared; the step is
// still 2, the caller shows its first prompt and moves on.
int RunSelectionSteps(CCommandHelper& h, std::vector<UINT>& ponts, std::vector<UINT>& membs,
                      bool bTrussExpand = false, const char* promptKey = "IDS_MAIN_Select_Target");
// While truss edit mode is on: the points are dropped, and each member is replaced by the
// members of its truss set that lie where it lies; a member of no truss set is dropped.
void ExpandTrussSelection(std::vector<UINT>& ponts, std::vector<UINT>& membs);

// Results of ReadPointAnswer.
enum EPointAnswer : int {
  POINT_BAD = -1,  // no point (a message box was shown when asked for)
  POINT_SNAP = 0,  // an object-snap keyword: the snap is asked for, the step and prompt stay
  POINT_OK = 1,    // values holds x, y, z of each point read (n points for "n@...")
};
// A point answer: "END", "MID", "INT", "CEN" or "PER" asks for that snap; anything else resets
// the snap and is read as a point from the interpreter's current point (h.m_ptCurrent, which is
// left at the last point read). bShowError: IDS_MAIN_COMMAND_INVALID_COOR when it is no point.
int ReadPointAnswer(CCommandHelper& h, const std::string& text, std::vector<double>& values,
                    bool bShowError = true);

// Point input of the input line: type 0 switches it off, else (type, sub-kind, on).
void SetPointInput(int nType, int nSubKind);
// The prompt line's relative base point.
void SetRelativeBase(const T_POINT3D& point);
// The prompt "%s" of a catalogue key (the text itself; never used as a format).
void ShowPromptKey(CCommandHelper& h, const char* key);
// Ends the command normally: step 0, idle prompt, point input off when asked, parameter tool
// released. The command resets its own record.
void EndEdit(CCommandHelper& h, bool bPointInputOff = true);

// Checks or unchecks a view toggle of the main frame's toolbars (33888 single select, 34834
// member-edge snap).
void SetToolbarCheck(UINT nID, BOOL bOn);

// C-runtime number reading of an answer: the leading number, 0 when it begins with none.
double LeadingNumber(const std::string& text);

}  // namespace edit
