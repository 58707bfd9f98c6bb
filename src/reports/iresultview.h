// The result view the calculation report takes its pictures from: a view of the analysis model that
// shows one load case, combination or mode of the active members, from a view point, as a deformed
// shape or a contour of one result component, and saves what it shows as a metafile. The report's
// own view (CReportResultView) implements it; a post-processing window of the program may too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

// Commands of the result view.
inline constexpr UINT RV_CMD_INITIAL_VIEW = 33753;
inline constexpr UINT RV_CMD_VIEW_ISO = 32788;
inline constexpr UINT RV_CMD_VIEW_FRONT = 32795;  // looking along +Y (from -Y)
inline constexpr UINT RV_CMD_VIEW_RIGHT = 32794;  // looking along -X (from +X)
inline constexpr UINT RV_CMD_VIEW_TOP = 32789;    // looking down (from +Z)
inline constexpr UINT RV_CMD_ACTIVATE_SELECTED = 33044;
inline constexpr UINT RV_CMD_ACTIVATE_ALL = 33047;

// Display switches of the result view.
enum EResultViewSwitch : int {
  RV_SW_HIDE_VIEWPOINT_ICON = 1,
  RV_SW_MODE_SHAPE = 2,
  RV_SW_DEFORMED = 3,
  RV_SW_MEMBER_LABELS = 4,   // the key of each member at its middle
  RV_SW_SECTION_LABELS = 5,  // the section or thickness key of each member
};

// Figure types.
inline constexpr int RV_FIGURE_DEFORMED = 2;
inline constexpr int RV_FIGURE_MODE_SHAPE = 4;

// Load kinds of the current load: the kinds of a case address (1 static case, 30 mode), 2 a
// combination, 31 an envelope combination.
inline constexpr int RV_LOAD_ENVELOPE = 31;

// The load the view shows: kind, key and, for an envelope, its part (1 largest, 2 smallest,
// 3 both).
struct T_RESULT_VIEW_LOAD {
  bool bOn = false;
  int nKind = 0;
  UINT nKey = 0;
  int nPart = 0;

  bool operator==(const T_RESULT_VIEW_LOAD&) const = default;
};

// How the view looks at the model.
enum EResultViewPoint : int {
  RV_VP_ISO = 0,
  RV_VP_FRONT,
  RV_VP_RIGHT,
  RV_VP_TOP,
  RV_VP_LEFT_TOP,
  RV_VP_DIRECTION,  // along the direction of dDir
};

// Everything a picture changes in the view; the report puts it back afterwards.
struct T_RESULT_VIEW_STATE {
  T_RESULT_VIEW_LOAD load;
  int nFigureType = 0;
  int nBarMode = 0;
  std::string strTitle;
  // Engines: the deformation engine with its component (-1 its own default), the force engine
  // with its plate force code and transfer-slab flag.
  bool bDeformEngine = false;
  int nComponent = -1;
  bool bForceEngine = false;
  int nForceCode = 0;
  int nTransferSlab = 0;
  // View point.
  int nViewPoint = RV_VP_ISO;
  double dDir[3] = {0.0, 0.0, 1.0};
  // Activation: every member, or only those listed.
  bool bAllActive = true;
  std::vector<UINT> active;
  std::map<int, bool> switches;
  // The size of the result values drawn, in percent.
  int nDisplaySize = 100;

  bool operator==(const T_RESULT_VIEW_STATE&) const = default;
};

class IResultView {
 public:
  virtual ~IResultView() = default;

  // A command of the view (RV_CMD_...): a view point, or the activation of the members selected
  // in the result database, or of all members.
  virtual void SendCommand(UINT nID) = 0;
  virtual T_RESULT_VIEW_STATE GetState() const = 0;
  virtual void SetState(const T_RESULT_VIEW_STATE& state) = 0;

  virtual void SetBarMode(int nMode) = 0;
  virtual void SetCurrentLoad(const T_RESULT_VIEW_LOAD& load) = 0;
  // Reads the results of the current load; FALSE when the view has none for it.
  virtual BOOL SelectLoad() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetFigureType(int nType) = 0;
  virtual void SetDisplaySwitch(int nSwitch, bool bOn) = 0;
  virtual bool GetDisplaySwitch(int nSwitch) const = 0;
  virtual int GetDisplaySize() const = 0;
  virtual void SetDisplaySize(int nSize) = 0;

  // Drops both engines.
  virtual void ResetEngines() = 0;
  // A new deformation engine with a new contour engine; nComponent -1 keeps its default.
  virtual void MakeDeformEngine(int nComponent) = 0;
  // A new force engine with a new contour engine, showing a plate force code.
  virtual void MakeForceEngine(int nForceCode, int nTransferSlab) = 0;

  // The width of the screen the view stands on, in pixels.
  virtual int GetScreenWidth() const = 0;
  // The colour scale's font sizes.
  virtual void InitFont(int nTitleSize, int nValueSize) = 0;
  // Clears the view's selection and picked members.
  virtual void ClearPicking() = 0;
  // Only these members are active (shown).
  virtual void Activate(const std::vector<UINT>& members) = 0;
  virtual void SetViewPoint_LT() = 0;
  virtual void SetViewPoint(double x, double y, double z) = 0;

  // Draws the current figure; FALSE when the view refuses (nothing it can show).
  virtual BOOL Render() = 0;
  // Writes what the view shows; FALSE when the file cannot be written.
  virtual BOOL SaveEmfFile(const std::string& path) = 0;
};

// Puts the view back as it was when made.
class CResultViewStateSaver {
 public:
  explicit CResultViewStateSaver(IResultView& view) : m_view(view), m_state(view.GetState()) {}
  ~CResultViewStateSaver() { m_view.SetState(m_state); }
  CResultViewStateSaver(const CResultViewStateSaver&) = delete;
  CResultViewStateSaver& operator=(const CResultViewStateSaver&) = delete;

 private:
  IResultView& m_view;
  T_RESULT_VIEW_STATE m_state;
};
