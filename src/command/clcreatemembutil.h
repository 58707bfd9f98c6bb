// What member creation and the command line share: the selection and object-snap keywords,
// the member type of a creation command, and the reader of typed or picked points.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class CCommandLineEdit;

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
  // picked ones are taken as they are. 0 when the text is not a position (point unchanged).
  int ParsePointInput(const std::string& text, T_POINT3D& point, std::vector<double>& values);
  BOOL ParseRelativeInput(const std::string& text, T_POINT3D& point, std::vector<double>& values);

  // Reads two or three comma-separated numbers (z is 0 when there are two); FALSE otherwise.
  static BOOL GetPosition(const std::string& text, T_POINT3D& point);
};
