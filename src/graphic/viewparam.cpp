/*
 * Builds the two matrices that carry a model point to a window pixel, and applies them. Vectors
 * are rows with the matrix on their right, so in a product of matrices the first one named acts
 * first. BuildViewMatrix reads the eye, up and target, BuildScreenMatrix reads the centre, scale
 * and window size, and neither changes the camera. ProjectPointToScreen takes a point through
 * both, with the perspective division in between.
 */
#include "viewparam.h"

#include <cmath>

#include "src/graphic/matrix.h"

namespace {

constexpr double kAlongZ = 1e-10;

// The result must be a different array from a and b: out[0] is written before a[0] and b[0] are
// read.
void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// The unit normal of two vectors; FALSE (out zero) when they are parallel.
bool UnitNormal(const double a[3], const double b[3], double out[3]) {
  Cross(a, b, out);
  const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  if (len <= 1e-300) {
    out[0] = out[1] = out[2] = 0.0;
    return false;
  }
  for (int i = 0; i < 3; ++i) out[i] /= len;
  return true;
}

// R3 of the view matrix: the quarter turn about Z that brings the up point's image onto +Y.
void UpRotation(const C3DPoint& up, const double turn[16], double r3[16]) {
  // The up point is the eye direction plus the up vector. The turn has put the eye direction on Z,
  // so x and y of u1 come from the up vector alone.
  const double u[4] = {up.x, up.y, up.z, 1.0};
  double u1[4];
  CMatrix::MultVec4(u, turn, u1);
  // An up point on the eye axis gives no direction across it; the picture is then left without a
  // roll.
  const double a3 = (std::fabs(u1[0]) > 0.0 || std::fabs(u1[1]) > 0.0) ? std::atan2(-u1[0], u1[1]) : 0.0;
  CMatrix::MakeRotate4(CMatrix::ROT_Z, -a3, r3);
}

// The product is formed in a local array, so out may be a or b; callers rely on this to extend a
// matrix in place.
void Chain(const double a[16], const double b[16], double out[16]) {
  double t[16];
  CMatrix::Mult4(a, b, t);
  for (int i = 0; i < 16; ++i) out[i] = t[i];
}

}  // namespace

void T3DG_VIEW_PARAM::SetDefaultUp() {
  double u[3] = {0.0, 1.0, 0.0};
  // This is a squared length, so a horizontal part of up to 1e-5 still counts as looking along Z.
  if (eye.x * eye.x + eye.y * eye.y > kAlongZ) {
    const double z[3] = {0.0, 0.0, 1.0};
    const double d[3] = {eye.x, eye.y, eye.z};
    double n[3];
    // For eye (1, 0, 0), n is (0, 1, 0) and u is (0, 0, 1), so the up point becomes (1, 0, 1).
    UnitNormal(z, d, n);
    UnitNormal(d, n, u);
  }
  up = C3DPoint(eye.x + u[0], eye.y + u[1], eye.z + u[2]);
}

void T3DG_VIEW_PARAM::BuildViewMatrix(double view[16]) const {
  double tMinus[16], tPlus[16], turn[16], r3[16];
  CMatrix::MakeTranslate4Row(-target.x, -target.y, -target.z, tMinus);
  CMatrix::MakeTranslate4Row(target.x, target.y, target.z, tPlus);
  if (std::fabs(eye.x) > kAlongZ || std::fabs(eye.y) > kAlongZ) {
    // Q: a quarter turn about X; R1 about Y and R2 about X bring the eye direction onto +Z.
    double q[16], r1[16], r2[16];
    CMatrix::MakeRotate4SinCos(CMatrix::ROT_X_NEG, 1.0, 0.0, q);
    const double d[4] = {eye.x, eye.y, eye.z, 1.0};
    double d1[4], d2[4];
    CMatrix::MultVec4(d, q, d1);
    CMatrix::MakeRotate4(CMatrix::ROT_Y, -std::atan2(d1[0], d1[2]), r1);
    CMatrix::MultVec4(d1, r1, d2);
    CMatrix::MakeRotate4(CMatrix::ROT_X, -std::atan2(-d2[1], d2[2]), r2);
    Chain(q, r1, turn);
    Chain(turn, r2, turn);
  } else if (eye.z >= 0.0) {
    // A zero eye direction also ends here and gives the view from +Z.
    CMatrix::SetIdentity4(turn);
  } else {
    CMatrix::MakeRotate4SinCos(CMatrix::ROT_X, 0.0, -1.0, turn);  // half a turn about X
  }
  UpRotation(up, turn, r3);
  // The target goes to the origin, is turned there and goes back, so it keeps its model
  // coordinates in view space.
  Chain(tMinus, turn, view);
  Chain(view, r3, view);
  Chain(view, tPlus, view);
}

void T3DG_VIEW_PARAM::BuildScreenMatrix(double screen[9]) const {
  double m[9], t[9];
  CMatrix::MakeTranslate3(-center.x, -center.y, screen);
  CMatrix::MakeScale3(scale, scale, m);
  CMatrix::Mult3(screen, m, t);
  // The shift by -height prepares the flip of y at the end. With height 240 and scale 2, a point
  // 10 units above the centre gives 20 - 240 + 120 = -100, mirrored to pixel 100, which is 20
  // above the middle.
  CMatrix::MakeTranslate3(0.0, -static_cast<double>(height), m);
  CMatrix::Mult3(t, m, screen);
  CMatrix::MakeTranslate3(0.5 * width, 0.5 * height, m);
  CMatrix::Mult3(screen, m, t);
  CMatrix::MakeMirror3(1, m);
  CMatrix::Mult3(t, m, screen);
}

BOOL ProjectPointToView(const double view[16], double pt[4], int bPerspective, double out[4]) {
  pt[3] = 1.0;
  CMatrix::MultVec4(pt, view, out);
  if (!bPerspective) return TRUE;
  const double w = 1.0 - kPerspectiveFactor * out[2];
  // The negated test also refuses a NaN divisor. For z = 100, w is 0.75 and x = 30 becomes 40.
  if (!(w > kMinPerspectiveDivisor)) return FALSE;
  out[0] /= w;
  out[1] /= w;
  out[2] /= w;
  out[3] = 1.0;
  return TRUE;
}

BOOL ProjectPointToView(const double view[16], const C3DPoint& p, int bPerspective, double out[4]) {
  double pt[4] = {p.x, p.y, p.z, 1.0};
  return ProjectPointToView(view, pt, bPerspective, out);
}

T_PIXEL ProjectPointToScreen(const double view[16], const double screen[9], const C3DPoint& p, C2DPoint& viewXY,
                             double& depth, int bPerspective, BOOL* pbValid) {
  double v[4];
  const BOOL bValid = ProjectPointToView(view, p, bPerspective, v);
  if (pbValid) *pbValid = bValid;
  // After a failed division the depth, viewXY and pixel come from the undivided point, so callers
  // have to look at pbValid before using them.
  depth = v[2];
  viewXY = C2DPoint(v[0], v[1]);
  const double xy1[3] = {v[0], v[1], 1.0};
  double s[3];
  CMatrix::MultVec3(xy1, screen, s);
  return T_PIXEL{static_cast<int>(s[0]), static_cast<int>(s[1])};
}

// Turns the axis onto Z in two steps, rotates about Z by the angle and undoes the two steps in
// reverse order. Axis (0, 3, 4) has r = 5, so s1 = 0.6 and c1 = 0.8, and the second step is no
// turn at all.
void RotateVectorAboutAxis(const double axis[3], const double v[3], double dAngle, double out[3]) {
  const double r = std::sqrt(axis[1] * axis[1] + axis[2] * axis[2]);
  const double len = std::sqrt(axis[0] * axis[0] + r * r);
  const double s1 = std::fabs(r) > 1e-10 ? axis[1] / r : 0.0;
  const double c1 = std::fabs(r) > 1e-10 ? axis[2] / r : 1.0;
  const double s2 = std::fabs(len) > 1e-10 ? axis[0] / len : 0.0;
  const double c2 = std::fabs(len) > 1e-10 ? r / len : 1.0;
  double m[16], f[16];
  CMatrix::MakeRotate4SinCos(CMatrix::ROT_X, s1, c1, m);
  CMatrix::MakeRotate4SinCos(CMatrix::ROT_Y_NEG, s2, c2, f);
  Chain(m, f, m);
  CMatrix::MakeRotate4(CMatrix::ROT_Z, dAngle, f);
  Chain(m, f, m);
  CMatrix::MakeRotate4SinCos(CMatrix::ROT_Y, s2, c2, f);
  Chain(m, f, m);
  CMatrix::MakeRotate4SinCos(CMatrix::ROT_X_NEG, s1, c1, f);
  Chain(m, f, m);
  const double v4[4] = {v[0], v[1], v[2], 0.0};
  double r4[4];
  CMatrix::MultVec4(v4, m, r4);
  out[0] = r4[0];
  out[1] = r4[1];
  out[2] = r4[2];
}

void AppendAxisTriadLines(std::vector<C3DLine>& lines) {
  const C3DPoint o(0, 0, 0);
  lines.emplace_back(o, C3DPoint(0, 0, 30));
  lines.emplace_back(o, C3DPoint(30, 0, 0));
  lines.emplace_back(o, C3DPoint(0, 30, 0));
  // The first corner is repeated at the end so that corners[i + 1] closes the square.
  const double corners[5][2] = {{4.5, 4.5}, {-4.5, 4.5}, {-4.5, -4.5}, {4.5, -4.5}, {4.5, 4.5}};
  // Squares at z = 30 (x, y), at x = 30 (y, z) and at y = 30 (x, z).
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < 4; ++i) {
      auto at = [&](const double* c) {
        if (axis == 0) return C3DPoint(c[0], c[1], 30);
        if (axis == 1) return C3DPoint(30, c[0], c[1]);
        return C3DPoint(c[0], 30, c[1]);
      };
      lines.emplace_back(at(corners[i]), at(corners[i + 1]));
    }
}
