// Member creation from the command line: the creation state that lives as long as the process,
// and the manager that turns each answer of a creation command into an input mode, a command
// variant or a changed setting, picks the creator of that mode and makes the next prompt.
//
// One answer runs: CCLCreateMembManager::ProcessInput -> (a creator) -> MakePrompt -> the
// creator's Execute -> the creator's input mode becomes the command's step -> ShowStepCountPrompt.
// The interpreter's step functions (createmembsteps.cpp) drive it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CCLCreateMembBase;
struct T_MODELER2_PARAM_MEMB;

// The creation state. Points, segments and the option text belong to the running command; the
// settings from dOpeningHeight on last the session (a thickness typed in one command is the
// start value of the next).
struct T_CLCREATE_STATE {
  int nInputMode = 0;               // the current input mode
  std::vector<T_POINT3D> arrPoints;  // points (and numbers, as (n, 0, 0)) taken so far, in order
  T_POINT3D ptCurrent;               // relative and polar answers are measured from it
  int nSegments = 0;                 // finished polyline segments
  std::string strOption;             // option text of the creators
  double dOpeningHeight = 2.1;       // wall openings: height, length unit 2
  double dOpeningBottom = 0.0;       // wall openings: floor to the opening's bottom, length unit 2
  double dJEndHeight = 0.0;          // members 249 and 250: J-end height, length unit 2
  double dLevelDiff = 0.0;           // members 214 and 228: level difference, length unit 2
  double dThickness = 100.0;         // non-structural walls and slabs: thickness, length unit 0
  double dUnitWeight = 300.0;        // user walls and user slabs (219, 314), as typed
  double dSteelUnitWeight = 76.98;   // steel stairs (316), as typed
  double dSpacing = 0.0;             // purlins and girths in mode 35, current unit
  int nStepCount = 0;                // steps of a stair
  int bSupport = 0;                  // deck slab supported during construction
  double dRibAngle = 0.0;            // deck slab rib direction, degrees
  int bSlabOnGrade = 0;              // slab on grade (option O); cleared when a command starts
  int bHeightByMember = 0;           // the wall-height dialog takes the top from boundary members
  int bDivideAtCross = 1;            // new walls are divided where they cross walls

  int GetPickedPoints(std::vector<T_POINT3D>& points) const {
    points = arrPoints;
    return static_cast<int>(points.size());
  }
  void AddPickedPoint(const T_POINT3D& pt) { arrPoints.push_back(pt); }
  // Empties the points, the segment count and the option text.
  void ClearPicks() {
    arrPoints.clear();
    nSegments = 0;
    strOption.clear();
  }
  int GetPickCount() const { return static_cast<int>(arrPoints.size()); }
};

class CCLCreateMembManager {
 public:
  static CCLCreateMembManager* GetInstance();
  CCLCreateMembManager(const CCLCreateMembManager&) = delete;
  CCLCreateMembManager& operator=(const CCLCreateMembManager&) = delete;

  // Updates mode, command id and settings from the answer, stores the mode, and hands the
  // answer to the mode's creator. An option that changed the mode or the id is consumed (text
  // emptied). Null when no creator runs for this answer: a value mode, a refused mode, an
  // object-snap keyword, or a boundary-member command still waiting for its selection.
  CCLCreateMembBase* ProcessInput(UINT& nCmdID, std::string& text, int& nInputMode);
  // The creator of an input mode; refused modes (0, 11, 19, 29 to 32, above 37) show
  // IDS_MAIN_COMMAND_INVALID_OPTION and give null, other modes without a creator null.
  CCLCreateMembBase* GetCreator(int nInputMode);
  void UpdateInputMode(UINT& nCmdID, std::string& text, int& nInputMode);
  // The command's first input mode (0 for ids without one); clears bSlabOnGrade.
  void SetInitialInputMode(UINT nCmdID, int& nInputMode);
  // The prompt after an answer (empty: the idle prompt).
  std::string MakePrompt(UINT nCmdID, const std::string& text, int nInputMode);
  std::string MakeTwoPickPrompt(UINT nCmdID, int n, int bBetween);
  std::string MakeArcPrompt(UINT nCmdID, int n, int bThreePoint);
  std::string MakePolylinePrompt(UINT nCmdID, int n, int nEdgeKind, int nSegments);
  std::string MakeMembsPrompt(UINT nCmdID);
  // Empties the points, the segment count and the option text, hides the wall-height dialog.
  void ResetState();
  // "U": takes the last point back.
  void UndoLastPoint();
  // Stairs: the step-count prompt once the outline is finished.
  void ShowStepCountPrompt(UINT& nCmdID, const std::string& text, int& nInputMode);

  // A copy of the state, and the copy written back (the wall-height dialog's flag).
  void GetState(T_CLCREATE_STATE& state) const { state = m_state; }
  void SetState(const T_CLCREATE_STATE& state) { m_state = state; }
  // The state the creators work on (not owned by them).
  T_CLCREATE_STATE* GetStatePtr() { return &m_state; }

  // TRUE when the last answer ended the command itself (an option whose work comes with a
  // later change); the step function then leaves the interpreter as it is.
  bool IsCommandEnded() const { return m_bCommandEnded; }

  // The start values of a new process (tests).
  void ResetForTest();

  // --- Automatic creation (autocreatebeams.cpp, autocreategeometry.cpp, subbeams.cpp)
  // Option G of the beam command: beams along the shown tracing lines between consecutive
  // columns, sized by their span, in one undo step. 1 when it succeeded or had nothing to do.
  int AutoCreateBeams(T_MODELER2_PARAM_MEMB& param);
  // The selected columns standing at the current story's tracing level; bSelected tells
  // whether anything was selected. The number of columns.
  int CollectSelectedColumns(int& bSelected, std::set<UINT>& columns);
  // Beam depth for a span, rounded to 50 (current unit).
  static double GetBeamDepthBySpan(double dSpan);
  // The nearest multiple of the step (length unit 0 values, current unit in and out); an exact
  // half step rounds down.
  static double RoundToStep(double dValue, double dStep);
  // The concrete "SB" section width x depth of a beam type, added ("%dX%d") when missing; 0
  // for other types or when adding failed.
  UINT FindOrAddRectBeamSection(double dWidth, double dDepth, int nMembType);
  // Appends the lateral members at the nodes below the members (each once); the list stays as
  // it was when a member cannot be read.
  void AddBaseLateralMembers(std::vector<UINT>& membs);
  // The positions of the outline's nodes where it turns by at least 1 degree, in order.
  void GetOutlineCorners(const std::vector<UINT>& nodes, std::vector<T_POINT3D>& corners);
  // Division points of the two edges next to the longest edge of a closed outline, paired so
  // that (a[k], b[k]) runs parallel to the longest edge of a rectangle.
  void SplitLongestEdges(const std::vector<T_POINT3D>& outline, std::vector<T_POINT3D>& a, std::vector<T_POINT3D>& b);
  // The count - 1 inner points dividing from-to into count equal parts.
  static void DividePoints(const T_POINT3D& from, const T_POINT3D& to, int nCount, std::vector<T_POINT3D>& out);
  // Option G of the sub-beam command: sub-beams in every closed four-sided bay, one undo step.
  // Non-zero when the step was committed with at least one bay filled.
  int CreateSubBeamsInBays(T_MODELER2_PARAM_MEMB& param);

 private:
  CCLCreateMembManager();
  void InitState();

  void ApplyValueInput(UINT& nCmdID, std::string& text, int& nInputMode);
  void ApplyCommandOption(UINT& nCmdID, std::string& text, int& nInputMode, UINT nCmdIDAtEntry);
  void ApplySectionOption(UINT& nCmdID, std::string& text, int& nInputMode);
  void ApplyLineOption(UINT& nCmdID, std::string& text, int& nInputMode);
  void ApplyAreaOption(UINT& nCmdID, std::string& text, int& nInputMode);
  void ApplyFoundationOption(UINT& nCmdID, std::string& text, int& nInputMode);
  void ApplyCloseOption(UINT& nCmdID, std::string& text, int& nInputMode);
  // The boundary-member condition of ProcessInput and MakePrompt (n = 0 is checked by them).
  bool NeedsBoundaryMembers(UINT nCmdID, int nInputMode) const;

  T_CLCREATE_STATE m_state;
  bool m_bCommandEnded = false;
};
