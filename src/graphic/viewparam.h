// The camera of the model pictures and the projection built from it: the view matrix turns the
// model about the target so that the eye direction points along +Z (toward the viewer) and the
// up direction along +Y; the screen matrix maps view-space (x, y) to window pixels (y down).
// View-space z is the depth: larger is nearer to the viewer.
#pragma once

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/base/sortedmapkeys.h"
#include "platform/base/types.h"
#include "src/graphic/geometry.h"

// A window pixel.
struct T_PIXEL {
  int x = 0;
  int y = 0;
  bool operator==(const T_PIXEL&) const = default;
};

// The program's standard iso direction (seen from the -X, -Y, +Z side).
inline constexpr double kIsoEyeX = -0.89843674165517;
inline constexpr double kIsoEyeY = -1.2831006417787;
inline constexpr double kIsoEyeZ = 0.73923214507426;

// The perspective eye sits 400 units in front of the view-space origin: w = 1 - 0.0025 z.
inline constexpr double kPerspectiveFactor = 0.0025;
// A perspective divisor at or below this marks a point at or behind the eye: it cannot be
// projected, and the primitives that use it are left out.
inline constexpr double kMinPerspectiveDivisor = 1e-3;

struct T3DG_VIEW_PARAM {
  C2DPoint center;  // view-space (x, y) shown at the middle of the window
  double scale = 1.0;  // pixels per model unit
  int width = 0;       // client size in pixels
  int height = 0;
  C3DPoint eye{kIsoEyeX, kIsoEyeY, kIsoEyeZ};  // from the target toward the viewer, any length
  C3DPoint up;        // eye direction plus an up vector
  C3DPoint target;    // the model point the view turns about
  int nViewFlag = 1;  // not read by the projection

  T3DG_VIEW_PARAM() { SetDefaultUp(); }
  // The up point from the eye direction: +Y when looking along Z, else the direction across the
  // eye direction that points toward +Z.
  void SetDefaultUp();
  // The eye direction with its default up point.
  void SetEyeDirection(const C3DPoint& dir) {
    eye = dir;
    SetDefaultUp();
  }
  void BuildViewMatrix(double view[16]) const;
  void BuildScreenMatrix(double screen[9]) const;
};

// The view-space point of a model point: pt[3] is set to 1 first. With perspective x, y and z
// are divided by w = 1 - 0.0025 z; FALSE (out holds the undivided point) when w is not above
// kMinPerspectiveDivisor.
BOOL ProjectPointToView(const double view[16], double pt[4], int bPerspective, double out[4]);
BOOL ProjectPointToView(const double view[16], const C3DPoint& p, int bPerspective, double out[4]);
// The window pixel of a model point (coordinates truncated toward zero), its view-space (x, y)
// and its depth. pbValid (optional) receives FALSE when the perspective divisor failed.
T_PIXEL ProjectPointToScreen(const double view[16], const double screen[9], const C3DPoint& p, C2DPoint& viewXY,
                             double& depth, int bPerspective, BOOL* pbValid = nullptr);

// The vector turned about the axis through the origin by the angle (radians, right-hand rule);
// a zero axis turns about Z.
void RotateVectorAboutAxis(const double axis[3], const double v[3], double dAngle, double out[3]);
// Appends the 15 lines of the axis marker: the three axes of length 30 and a square of side 9
// across each axis at its end.
void AppendAxisTriadLines(std::vector<C3DLine>& lines);
