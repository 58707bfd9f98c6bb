/*
 * Small dense matrix arithmetic on plain double arrays, all of it stateless, so calls can come in
 * any order. Two templates do the work for both sizes: one inverts in place, the other multiplies
 * into a separate buffer, and the public functions pick N as 3 or 4. The builders start from an
 * identity and overwrite the few entries that differ. A caller chains the results with Mult3 or
 * Mult4 and applies them to a point with MultVec3 or MultVec4.
 */
#include "matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

template <int N>
BOOL InverseN(double m[N * N]) {
  double a[N * N];
  double inv[N * N];
  // The elimination runs on this copy, and m is written just once, after the last pivot has
  // passed. That is what keeps m unchanged on a FALSE return.
  std::memcpy(a, m, sizeof(a));
  double largest = 0.0;
  for (int i = 0; i < N * N; ++i) {
    inv[i] = (i / N == i % N) ? 1.0 : 0.0;
    largest = std::max(largest, std::fabs(a[i]));
  }
  if (!(largest > 0.0) || !std::isfinite(largest)) return FALSE;
  // Relative to the largest entry, so the units of the matrix don't matter: diag(1, 1e-13) is
  // refused, while diag(1e-13, 1e-13) is inverted.
  const double threshold = 1e-12 * largest;
  for (int col = 0; col < N; ++col) {
    // The row with the largest entry in this column becomes the pivot row.
    int pivot = col;
    for (int r = col + 1; r < N; ++r)
      if (std::fabs(a[r * N + col]) > std::fabs(a[pivot * N + col])) pivot = r;
    // Written as a negated "greater than" so that a NaN pivot also ends here.
    if (!(std::fabs(a[pivot * N + col]) > threshold)) return FALSE;
    if (pivot != col)
      for (int c = 0; c < N; ++c) {
        std::swap(a[pivot * N + c], a[col * N + c]);
        std::swap(inv[pivot * N + c], inv[col * N + c]);
      }
    // Taken out first, because the loop turns this very entry into 1 when c reaches col.
    const double d = a[col * N + col];
    for (int c = 0; c < N; ++c) {
      a[col * N + c] /= d;
      inv[col * N + c] /= d;
    }
    for (int r = 0; r < N; ++r) {
      const double f = a[r * N + col];
      // The pivot row must be skipped: subtracting it from itself would wipe it out.
      if (r == col || f == 0.0) continue;
      for (int c = 0; c < N; ++c) {
        a[r * N + c] -= f * a[col * N + c];
        inv[r * N + c] -= f * inv[col * N + c];
      }
    }
  }
  std::memcpy(m, inv, sizeof(inv));
  return TRUE;
}

template <int N>
void MultN(const double* a, const double* b, double* out) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += a[r * N + k] * b[k * N + c];
      out[r * N + c] = s;
    }
}

}  // namespace

void CMatrix::SetIdentity3(double out[9]) {
  for (int i = 0; i < 9; ++i) out[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

void CMatrix::SetIdentity4(double out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

BOOL CMatrix::Inverse3(double m[9]) { return InverseN<3>(m); }
BOOL CMatrix::Inverse4(double m[16]) { return InverseN<4>(m); }

void CMatrix::MultVec3(const double v[3], const double m[9], double out[3]) {
  // Column c of m is m[c], m[3 + c], m[6 + c]. With the matrix of MakeTranslate3(5, 7), the vector
  // (1, 2, 1) becomes (6, 9, 1).
  for (int c = 0; c < 3; ++c) out[c] = v[0] * m[c] + v[1] * m[3 + c] + v[2] * m[6 + c];
}

void CMatrix::MultVec4(const double v[4], const double m[16], double out[4]) {
  for (int c = 0; c < 4; ++c) out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + v[3] * m[12 + c];
}

void CMatrix::Mult3(const double a[9], const double b[9], double out[9]) { MultN<3>(a, b, out); }
void CMatrix::Mult4(const double a[16], const double b[16], double out[16]) { MultN<4>(a, b, out); }

void CMatrix::MakeScale3(double sx, double sy, double out[9]) {
  SetIdentity3(out);
  out[0] = sx;
  out[4] = sy;
}

void CMatrix::MakeTranslate3(double tx, double ty, double out[9]) {
  SetIdentity3(out);
  out[6] = tx;
  out[7] = ty;
}

void CMatrix::MakeMirror3(int nType, double out[9]) {
  SetIdentity3(out);
  switch (nType) {
    case 0:
      out[0] = -1.0;
      out[4] = -1.0;
      break;
    case 1:
      out[4] = -1.0;
      break;
    case 2:
      out[0] = -1.0;
      break;
    default:
      out[0] = nType;
      out[4] = nType;
      break;
  }
}

void CMatrix::MakeTranslate4Row(double tx, double ty, double tz, double out[16]) {
  SetIdentity4(out);
  out[12] = tx;
  out[13] = ty;
  out[14] = tz;
}

void CMatrix::MakeTranslate4Col(double a, double b, double c, double out[16]) {
  SetIdentity4(out);
  // The fourth component of (x, y, z, 1) times this matrix is a·x + b·y + c·z + 1.
  out[3] = a;
  out[7] = b;
  out[11] = c;
}

void CMatrix::MakeRotate4(int nType, double dAngle, double out[16]) {
  // The angle is in radians, as std::sin and std::cos take it.
  MakeRotate4SinCos(nType, std::sin(dAngle), std::cos(dAngle), out);
}

void CMatrix::MakeRotate4SinCos(int nType, double s, double c, double out[16]) {
  SetIdentity4(out);
  auto at = [&](int r, int col) -> double& { return out[r * 4 + col]; };
  switch (nType) {
    case ROT_X:
      at(1, 1) = c, at(1, 2) = s, at(2, 1) = -s, at(2, 2) = c;
      break;
    case ROT_Y:
      at(0, 0) = c, at(0, 2) = -s, at(2, 0) = s, at(2, 2) = c;
      break;
    case ROT_Z:
      at(0, 0) = c, at(0, 1) = s, at(1, 0) = -s, at(1, 1) = c;
      break;
    // The three opposite senses are the cases above with the sign of s changed.
    case ROT_X_NEG:
      at(1, 1) = c, at(1, 2) = -s, at(2, 1) = s, at(2, 2) = c;
      break;
    case ROT_Y_NEG:
      at(0, 0) = c, at(0, 2) = s, at(2, 0) = -s, at(2, 2) = c;
      break;
    case ROT_Z_NEG:
      at(0, 0) = c, at(0, 1) = -s, at(1, 0) = s, at(1, 1) = c;
      break;
    default:
      break;
  }
}
