// The step functions of move (M), copy (CO), rotate (RO) and its copy, mirror (MI), project
// (PR) and its copy: each gathers the selection and its points, then hands them to one
// operation of the geometry service, which makes the undo step.
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// Button that M and RO check in the toolbar once the selection is settled and the base point is
// asked for.
constexpr UINT ID_SELECT_SINGLE = 33888;
// Passed to SetCurrentCommandId when "C" turns RO into its copy; ID_CMD_PROJECT_COPY does the same
// for PR.
constexpr UINT ID_CMD_ROTATE_COPY = 5;
constexpr UINT ID_CMD_PROJECT_COPY = 7;

// Two texts joined by a blank.
std::string Join(const char* key1, const char* key2) { return edit::Text(key1) + " " + edit::Text(key2); }

// Needs at least three values in v and does not check. ReadPointAnswer returns POINT_OK only with
// three or more, so call this after that test.
T_POINT3D FirstPoint(const std::vector<double>& v) { return {v[0], v[1], v[2]}; }

// The displacement of a CO or M answer: the numbers themselves, or, for a relative or polar
// answer, the first point read less the base point. The count of points read is the number of
// copies.
T_POINT3D Displacement(const std::string& answer, const std::vector<double>& v, const double base[3]) {
  // With base (10,0,0), a plain answer read as (5,0,0) is already the displacement. A relative
  // answer read as the point (15,0,0) must lose the base first, which again gives (5,0,0).
  if (answer.find('@') == std::string::npos && answer.find('<') == std::string::npos) return FirstPoint(v);
  return {v[0] - base[0], v[1] - base[1], v[2] - base[2]};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// M and CO

int CCommandHelper::CmdEditCopy(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  // The record is a member because each answer arrives in a new call: the keys gathered at step 2
  // and the base from step 3 must still be there at step 4.
  T_CL_MOVE_D& rec = m_clCopy;
  if (m_nStep <= 2) {
    // The last argument asks for truss expansion, so in truss edit mode the selected members are
    // replaced or joined by those of their truss set.
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2, true);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    // Waiting for a selection and a cancelled command both count as handled, hence TRUE; only a
    // missing view or main window gives FALSE here.
    if (r != edit::SEL_READY) return TRUE;
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_BASE_COORDINATE");
    m_nStep = 3;
    edit::SetPointInput(2, 3);
    return TRUE;
  }
  const std::string answer = text ? *text : std::string();
  std::vector<double> v;
  const int p = edit::ReadPointAnswer(*this, answer, v);
  // A snap keyword or an unreadable answer leaves m_nStep alone, so the next answer is read for
  // the same question.
  if (p != edit::POINT_OK) return TRUE;
  if (m_nStep == 3) {
    for (int i = 0; i < 3; ++i) rec.base[i] = v[static_cast<size_t>(i)];
    const T_POINT3D base{rec.base[0], rec.base[1], rec.base[2]};
    edit::ShowPromptKey(*this, "IDS_MAIN_Input_Distance");
    m_nStep = 4;
    edit::SetPointInput(26, 3);
    edit::SetRelativeBase(base);
    return TRUE;
  }
  // Step 4, repeated until cancelled: every displacement copies the first selection again.
  const T_POINT3D base{rec.base[0], rec.base[1], rec.base[2]};
  // ReadPointAnswer works on m_ptCurrent, so it is put back to the base here; otherwise the next
  // relative answer could start from the last target instead of the base.
  m_ptCurrent = base;
  rec.second = Displacement(answer, v, rec.base);
  // Three values make one point: six values give 2 copies, and a remainder is dropped by the
  // integer division. Only the first point sets the displacement, which all the copies share.
  const int nCopies = static_cast<int>(v.size() / 3);
  if (!edit::ModelDB()) return FALSE;
  // The keys come from rec, not from the view, so clearing the view's selection after a successful
  // copy does not disturb the next round. Neither rec nor the step is reset here.
  if (CModeler2::Instance().TR_CopyObjects(rec.aKeys1, rec.aKeys2, rec.second.x, rec.second.y, rec.second.z, nCopies,
                                           0, 1, 1, 1))
    edit::ClearModelSelection();
  edit::ShowPromptKey(*this, "IDS_MAIN_Input_Distance");
  edit::SetPointInput(26, 3);
  edit::SetRelativeBase(base);
  return TRUE;
}

// Runs the same steps as CmdEditCopy on its own record, but one displacement ends the command.
int CCommandHelper::CmdEditMove(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_MOVE_D& rec = m_clMove;
  if (m_nStep <= 2) {
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2, true);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    if (r != edit::SEL_READY) return TRUE;
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_BASE_COORDINATE");
    m_nStep = 3;
    edit::SetPointInput(2, 3);
    edit::SetToolbarCheck(ID_SELECT_SINGLE, TRUE);
    return TRUE;
  }
  const std::string answer = text ? *text : std::string();
  std::vector<double> v;
  if (edit::ReadPointAnswer(*this, answer, v) != edit::POINT_OK) return TRUE;
  if (m_nStep == 3) {
    for (int i = 0; i < 3; ++i) rec.base[i] = v[static_cast<size_t>(i)];
    edit::ShowPromptKey(*this, "IDS_MAIN_Input_Distance");
    m_nStep = 4;
    edit::SetPointInput(26, 3);
    edit::SetRelativeBase({rec.base[0], rec.base[1], rec.base[2]});
    return TRUE;
  }
  rec.second = Displacement(answer, v, rec.base);
  if (!edit::ModelDB()) return FALSE;
  // The selection is cleared only after a move that succeeded. A refused move short-circuits the
  // test and still goes on to end the command; FALSE is returned only when the move worked and the
  // selection could not be cleared.
  if (CModeler2::Instance().TR_MoveObjects(rec.aKeys1, rec.aKeys2, rec.second.x, rec.second.y, rec.second.z, 1) &&
      !edit::ClearModelSelection())
    return FALSE;
  edit::EndEdit(*this);
  rec.Reset();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// RO and the rotate copy

int CCommandHelper::CmdEditRotate(const std::string* text) {
  // Steps up to 2 gather the selection, step 3 takes the base point and step 4 the angle, or "C"
  // to change to the rotate copy.
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_ROTATE_D& rec = m_clRotate;
  if (m_nStep <= 2) {
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    if (r != edit::SEL_READY) return TRUE;
    edit::ShowPromptKey(*this, "IDS_MAIN_CMD_BASE_COORDINATE");
    m_nStep = 3;
    edit::SetPointInput(1, 3);
    edit::SetToolbarCheck(ID_SELECT_SINGLE, TRUE);
    return TRUE;
  }
  const std::string answer = text ? *text : std::string();
  if (m_nStep == 3) {
    std::vector<double> v;
    const int p = edit::ReadPointAnswer(*this, answer, v);
    if (p == edit::POINT_SNAP) return TRUE;
    if (p == edit::POINT_BAD) {
      // Going back to step 2 with the keys still in rec makes RunSelectionSteps return SEL_READY
      // at once, so the nested call just asks for the base point again.
      m_nStep = 2;
      return CmdEditRotate(nullptr);
    }
    // The rotation is given only x and y of the base, so the height of the picked point is
    // dropped.
    rec.base = {v[0], v[1], 0.0};
    SetPrompt(Join("IDS_MAIN_SPECIFY_ROTATION_ANGLE_NO_COLON", "IDS_MAIN_CMD_COPY_C"));
    m_nStep = 4;
    edit::SetPointInput(0, 0);
    return TRUE;
  }
  if (answer == "C") {
    // The step is not set here, and CmdEditRotateCopy accepts nothing but step 4, the angle step.
    // Keys and base are handed over before rec is reset, since the copy works from m_clRotateCopy
    // alone.
    SetCurrentCommandId(ID_CMD_ROTATE_COPY);
    m_clRotateCopy.aKeys1 = rec.aKeys1;
    m_clRotateCopy.aKeys2 = rec.aKeys2;
    m_clRotateCopy.base = rec.base;
    rec.Reset();
    edit::ShowPromptKey(*this, "IDS_MAIN_SPECIFY_ROTATION_ANGLE");
    edit::SetPointInput(0, 0);
    return TRUE;
  }
  // The angle is read leniently: "45" and "45 deg" both give 45, while an answer with no leading
  // number gives 0 and the operation is still called.
  rec.dAngle = edit::LeadingNumber(answer);
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  if (CModeler2::Instance().TR_RotateObjects(rec.aKeys1, rec.aKeys2, rec.dAngle, rec.base.x, rec.base.y, 1, 1, 1) &&
      !edit::ClearModelSelection())
    return FALSE;
  // False because point input was already switched off when the angle was asked for.
  edit::EndEdit(*this, false);
  rec.Reset();
  return TRUE;
}

int CCommandHelper::CmdEditRotateCopy(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_ROTATE_D& rec = m_clRotateCopy;
  // Reached only from RO's angle step; any other step has nothing to go on.
  if (m_nStep != 4) {
    EndCommand(TRUE, TRUE);
    return TRUE;
  }
  // This step has no "C" choice: whatever the answer is, it is read as an angle, and a null text
  // counts as 0.
  rec.dAngle = edit::LeadingNumber(text ? *text : std::string());
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  if (CModeler2::Instance().TR_RotateCopyObjects(rec.aKeys1, rec.aKeys2, 1, rec.dAngle, rec.base.x, rec.base.y, 1, 1,
                                                 1) &&
      !edit::ClearModelSelection())
    return FALSE;
  edit::EndEdit(*this, false);
  rec.Reset();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// MI

int CCommandHelper::CmdEditMirror(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_MIRROR_D& rec = m_clMirror;
  // Back to reference point 1, the selection kept.
  auto askFirstPointAgain = [&] {
    edit::ShowPromptKey(*this, "IDS_MAIN_MIRROR_REF_POINT_1");
    edit::SetPointInput(1, 3);
    m_nStep = 3;
    return TRUE;
  };
  if (m_nStep <= 2) {
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    if (r != edit::SEL_READY) return TRUE;
    return askFirstPointAgain();
  }
  const std::string answer = text ? *text : std::string();
  std::vector<double> v;
  if (m_nStep == 3) {
    const int p = edit::ReadPointAnswer(*this, answer, v);
    if (p == edit::POINT_SNAP) return TRUE;
    if (p == edit::POINT_BAD) {
      // The keys are kept, so the nested call passes through the selection step and ends in
      // askFirstPointAgain.
      m_nStep = 2;
      return CmdEditMirror(nullptr);
    }
    rec.p1 = {v[0], v[1], 0.0};
    edit::ShowPromptKey(*this, "IDS_MAIN_MIRROR_REF_POINT_2");
    m_nStep = 4;
    edit::SetPointInput(1, 3);
    return TRUE;
  }
  if (m_nStep == 4) {
    const int p = edit::ReadPointAnswer(*this, answer, v);
    if (p == edit::POINT_SNAP) return TRUE;
    // A bad second point discards the first as well: the user starts over at point 1, not at point
    // 2.
    if (p == edit::POINT_BAD) return askFirstPointAgain();
    rec.p2 = {v[0], v[1], 0.0};
    edit::ShowPromptKey(*this, "IDS_MAIN_MIRROR_OPTION");
    m_nStep = 5;
    edit::SetPointInput(0, 0);
    SetWaiting(TRUE);
    return TRUE;
  }
  // A null text was turned into an empty answer above, so it also means "N". The comparison is
  // exact, so a lower-case "y" is refused.
  if (answer.empty() || answer == "N") {
    rec.nOption = 0;
  } else if (answer == "Y") {
    rec.nOption = 1;
  } else {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_OPTION");
    // An invalid option costs both reference points, but not the selection.
    return askFirstPointAgain();
  }
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  CModeler2& modeler = CModeler2::Instance();
  // 2 in a story view and 1 otherwise; the mirror operation gets it along with the line through p1
  // and p2.
  const int nViewKind = edit::ViewKind();
  const int ok = rec.nOption == 0
                     ? modeler.TR_MirrorObjectsN(nViewKind, rec.aKeys1, rec.aKeys2, rec.p1, rec.p2, 1, 1, 1)
                     : modeler.TR_MirrorObjectsY(nViewKind, rec.aKeys1, rec.aKeys2, rec.p1, rec.p2, 1, 1, 1);
  if (ok && !edit::ClearModelSelection()) return FALSE;
  edit::EndEdit(*this);
  rec.Reset();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// PR and the project copy

namespace {

// Steps 3 and 4 of PR (bCopy false) and of the project copy. FALSE for the step function's
// FALSE; TRUE otherwise. Sets bRestart when step 2 must show its prompt again.
int RunProjectPoints(CCommandHelper& h, T_CL_REF_POINT_D& rec, const std::string& answer, bool bCopy, bool& bRestart) {
  // Shared by both commands, which differ only in rec and bCopy. A free function cannot tell which
  // step function to call again, so it reports that through bRestart and the caller repeats itself
  // with a null text.
  bRestart = false;
  std::vector<double> v;
  if (h.GetStep() == 3) {
    const int p = edit::ReadPointAnswer(h, answer, v);
    if (p == edit::POINT_SNAP) return TRUE;
    if (p == edit::POINT_BAD) {
      h.SetStep(2);
      bRestart = true;
      return TRUE;
    }
    rec.ref1 = {v[0], v[1], 0.0};
    edit::ShowPromptKey(h, "IDS_MAIN_Select_Ref_Point_2");
    h.SetStep(4);
    edit::SetPointInput(1, 3);
    return TRUE;
  }
  // Any step other than 3 is taken as the second point, so callers must have dealt with steps up
  // to 2 before.
  const int p = edit::ReadPointAnswer(h, answer, v);
  if (p == edit::POINT_SNAP) return TRUE;
  if (p == edit::POINT_BAD) {
    // As in step 3, a bad point leads back to the first reference point; rec keeps its keys, so
    // nothing has to be selected again.
    h.SetStep(2);
    bRestart = true;
    return TRUE;
  }
  rec.ref2 = {v[0], v[1], 0.0};
  if (!I_ModelBase::GetCurMySelfST()) return FALSE;
  if (CModeler2::Instance().TR_ProjectObjects(rec.aKeys1, rec.aKeys2, bCopy ? 1 : 0, rec.ref1, rec.ref2, 0.0, 0.0, 1,
                                              1, 1) &&
      !edit::ClearModelSelection())
    return FALSE;
  edit::EndEdit(h);
  // rec is the caller's own member record, so this empties m_clRefPoint or m_clRefCopy for the
  // next run.
  rec.Reset();
  return TRUE;
}

}  // namespace

int CCommandHelper::CmdEditProject(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_REF_POINT_D& rec = m_clRefPoint;
  if (m_nStep <= 2) {
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    if (r != edit::SEL_READY) return TRUE;
    SetPrompt(Join("IDS_MAIN_Select_Ref_Point_1_NO_COLON", "IDS_MAIN_CMD_COPY_C"));
    m_nStep = 3;
    edit::SetPointInput(1, 3);
    return TRUE;
  }
  const std::string answer = text ? *text : std::string();
  // "C" at the first reference point: the copy variant takes over with the same answer.
  if (m_nStep == 3 && answer == "C") {
    // Step 2 makes the copy variant go through its selection step, where an empty m_clRefCopy is
    // filled from the view's selection. That branch returns before the text is looked at, so the
    // "C" is not mistaken for a point.
    m_nStep = 2;
    SetCurrentCommandId(ID_CMD_PROJECT_COPY);
    return CmdEditProjectCopy(text);
  }
  bool bRestart = false;
  const int r = RunProjectPoints(*this, rec, answer, false, bRestart);
  // After a restart request the step is 2 and r says nothing, so the result of the repeated call
  // is returned instead.
  return bRestart ? CmdEditProject(nullptr) : r;
}

int CCommandHelper::CmdEditProjectCopy(const std::string* text) {
  if (!AfxGetMainWnd()) return FALSE;
  T_CL_REF_POINT_D& rec = m_clRefCopy;
  if (m_nStep <= 2) {
    const int r = edit::RunSelectionSteps(*this, rec.aKeys1, rec.aKeys2);
    if (r == edit::SEL_NO_VIEW) return FALSE;
    if (r != edit::SEL_READY) return TRUE;
    edit::ShowPromptKey(*this, "IDS_MAIN_Select_Ref_Point_1");
    m_nStep = 3;
    edit::SetPointInput(1, 3);
    return TRUE;
  }
  // "C" has no special meaning here: at steps 3 and 4 it goes to ReadPointAnswer like any other
  // text.
  bool bRestart = false;
  const int r = RunProjectPoints(*this, rec, text ? *text : std::string(), true, bRestart);
  return bRestart ? CmdEditProjectCopy(nullptr) : r;
}
