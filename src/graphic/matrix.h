// Matrix toolbox of the model pictures: 3 x 3 matrices for the screen mapping and 4 x 4
// matrices for the 3-D view, both row-major (element (r, c) at 3r + c and 4r + c). Points are row
// vectors multiplied from the left (v' = v · M), so translations sit in the last row and a
// product A · B applies A first. Every output must be a buffer distinct from the inputs.
#pragma once

#include "platform/base/types.h"

class CMatrix {
 public:
  // Rotation types: about X (1: +Y toward +Z), Y (2: +Z toward +X), Z (3: +X toward +Y), and
  // the same axes in the opposite sense (7, 8, 9).
  static constexpr int ROT_X = 1;
  static constexpr int ROT_Y = 2;
  static constexpr int ROT_Z = 3;
  static constexpr int ROT_X_NEG = 7;
  static constexpr int ROT_Y_NEG = 8;
  static constexpr int ROT_Z_NEG = 9;

  virtual ~CMatrix() = default;

  static void SetIdentity3(double out[9]);
  static void SetIdentity4(double out[16]);
  // Inverse in place by Gauss-Jordan elimination with partial pivoting. FALSE, the matrix
  // unchanged, when it is singular: a pivot at or below 1e-12 times the largest entry.
  static BOOL Inverse3(double m[9]);
  static BOOL Inverse4(double m[16]);
  static void MultVec3(const double v[3], const double m[9], double out[3]);
  static void MultVec4(const double v[4], const double m[16], double out[4]);
  static void Mult3(const double a[9], const double b[9], double out[9]);
  static void Mult4(const double a[16], const double b[16], double out[16]);
  static void MakeScale3(double sx, double sy, double out[9]);
  static void MakeTranslate3(double tx, double ty, double out[9]);
  // Type 0: diag(-1, -1, 1); 1: diag(1, -1, 1); 2: diag(-1, 1, 1); any other t: diag(t, t, 1).
  static void MakeMirror3(int nType, double out[9]);
  // Identity with the last row (tx, ty, tz, 1).
  static void MakeTranslate4Row(double tx, double ty, double tz, double out[16]);
  // Identity with the last column (a, b, c, 1): the perspective divisor.
  static void MakeTranslate4Col(double a, double b, double c, double out[16]);
  static void MakeRotate4(int nType, double dAngle, double out[16]);
  static void MakeRotate4SinCos(int nType, double s, double c, double out[16]);
};
