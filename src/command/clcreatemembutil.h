// What member creation and the command line share: the selection, object-snap and undo
// keywords, the reader of typed or picked points and lengths, prompts and history lines, the
// input line's point input and polyline collector, the member type of a creation command and
// the parameter records handed to the geometry service.
//
// The interpreter holds one, so the class is declared here; the operations on the creation
// state and the model records (FillMembParam, ShowCurrentSettings, SetCurrentSectionById,
// SetCurrentCraneById, ShowWallHeightDlg) are defined with member creation in
// src/create/clcreatemembutil.cpp.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/lineg.h"
#include "platform/db/point3d.h"

class CCommandLineEdit;
struct T_MODELER2_PARAM_MEMB;
struct T_MODELER2_PARAM_PONT;

// The idle prompt of member creation.
inline constexpr const char* kCreateIdlePrompt = "명령 : ";

// Notify codes of the object-snap command (WM_COMMAND 34965 to the main window).
inline constexpr UINT ID_CMD_OSNAP = 34965;
inline constexpr UINT OSNAP_NONE = 0;
inline constexpr UINT OSNAP_INT = 1451;
inline constexpr UINT OSNAP_CEN = 1452;
inline constexpr UINT OSNAP_END = 1454;
inline constexpr UINT OSNAP_MID = 1455;
inline constexpr UINT OSNAP_PER = 1456;

class CCLCreateMembUtil {
 public:
  virtual ~CCLCreateMembUtil() = default;

  // The prompt line of the main frame's command window, or null without a main frame.
  static CCommandLineEdit* GetCommandLineEdit();

  // P (previous), LA (last), AL (all), RE (remove mode), AD (add mode) on the active model
  // view, with one history line "<prompt> <keyword>(<meaning>)"; FALSE for any other text or
  // without a model view.
  BOOL RunSelectKeyword(const std::string& text);
  // END, MID, INT, CEN, PER: posts WM_COMMAND 34965 with the snap's notify code to the main
  // window; FALSE for any other text.
  BOOL RunOsnapKeyword(const std::string& text);
  // Posts WM_COMMAND 34965 with notify code 0 (no snap).
  void ResetOsnap();

  // The member type code a creation command makes; 0 for any other id.
  static UINT GetMembTypeOfCommand(UINT nCommandID);

  // A point answer. "x,y[,z]" is an absolute point; "@dx,dy[,dz]" is relative to point and
  // "@d<a" polar (distance, angle in degrees in the plan) from it; "d<a" is polar from the
  // origin; "n@..." repeats the step n times. point becomes the (last) point and values holds
  // x, y, z of every point made. Typed answers are in the model's length unit and converted;
  // picked ones are taken as they are. 0 when the text is not a position, or a point it makes
  // lies beyond the model's extent (CFlagCtrl::IsCoordinateInExtent): point and values unchanged.
  int ParsePointInput(const std::string& text, T_POINT3D& point, std::vector<double>& values);
  BOOL ParseRelativeInput(const std::string& text, T_POINT3D& point, std::vector<double>& values);

  // Reads two or three comma-separated numbers (z is 0 when there are two); FALSE otherwise.
  static BOOL GetPosition(const std::string& text, T_POINT3D& point);

  // For a snap keyword: shows "<prompt> <keyword> of " as the prompt, an earlier echo removed;
  // FALSE (nothing shown) for any other text.
  BOOL EchoOsnapKeyword(const std::string& text);
  // A number, converted like a typed coordinate when typed; FALSE (value 0) when none.
  BOOL ParseLengthInput(const std::string& text, double& value);
  // "U": 1 a point taken back, 2, 3, 4 handled with nothing more to do; -1 any other text, 0 none.
  int RunUndoKeyword(const std::string* text, UINT nCmdID);

  // Prompts and history. ShowPrompt writes the prompt it replaces to the history (unless empty
  // or the idle prompt); ShowPromptWithAnswer writes "<previous> <answer>"; SetPromptText
  // writes nothing. An empty prompt shows as kCreateIdlePrompt.
  void ShowPrompt(const std::string& prompt);
  void ShowPromptWithAnswer(const std::string& prompt, const std::string& answer);
  void SetPromptText(const std::string& prompt);
  std::string GetPromptText() const;
  void PrintLine(const std::string& text);
  // A catalogue text with its arguments, each already formatted: every "%s", "%d" or "%g"
  // takes the next one, "%%" gives "%"; the text is never used as a printf format.
  static std::string FormatMsg(const std::string& text, std::initializer_list<std::string> args);

  // Point input of the input line: kind 0 plain text, otherwise the parameter type and sub-kind.
  void SetInputParamType(int nKind, int nSubKind);
  // The input line's polyline collector.
  int GetPolyLines(std::vector<T_LINE_G>& lines);
  BOOL IsPolyInputFinished();
  void InitPolyInput(int nMode);
  void ResetPolyParamTool();
  void SetPolyEdgeMode(int nMode);
  void SetRelativeBasePoint(const T_POINT3D& point);
  void ResetRelativeBasePoint();
  // Converts the point to global coordinates and pushes it (bRecord: also into the history).
  BOOL PushPolyPoint(const T_POINT3D& point, BOOL bRecord);
  // Between the working plane of the current model view and global coordinates (the point
  // unchanged without a view).
  void ToGlobalPoint(const T_POINT3D& point, T_POINT3D& result);
  void ToWorkingPoint(const T_POINT3D& point, T_POINT3D& result);
  // The active view's selection mode back to adding.
  void ResetViewSelectMode();

  // Model records (defined in src/create/clcreatemembutil.cpp).
  // Fills the record for the command from the current story, section or thickness, material,
  // creation settings and the wall-height dialog. FALSE when the creation must stop: no current
  // section of a beam, column, purlin, girth or truss type ("Section이 존재하지 않습니다." in
  // the history), or the wall-height dialog refused.
  BOOL FillMembParam(UINT nCmdID, T_MODELER2_PARAM_MEMB& param);
  void FillPontParam(T_MODELER2_PARAM_PONT& param);
  // The current-settings notice in the history (bFocusOnly: only the works tree's focus).
  int ShowCurrentSettings(UINT nCmdID, int bFocusOnly);
  // Mode 10 and 26: a typed ID made current; FALSE with a message box when refused.
  BOOL SetCurrentSectionById(UINT nCmdID, const std::string& text);
  BOOL SetCurrentCraneById(UINT nCmdID, const std::string& text);
  // Shows (creating it on first use) or hides the wall-height dialog of the document.
  void ShowWallHeightDlg(BOOL bShow);
};
