/*
 * Vector, angle, rotation, rounding and intersection routines for points in model space. Angles go
 * in and out in degrees, except for mathCos, and m_trrad converts them to radians. Inputs without
 * usable length are caught by comparing with m_NormalZero, squared where squared lengths are
 * compared, before any division. Both line intersections share ClosestParams and differ in how
 * they treat the ends and the gap between the lines.
 */
#include "mathfunc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

T_POINT3D Sub(const T_POINT3D& a, const T_POINT3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const T_POINT3D& a, const T_POINT3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
T_POINT3D Cross(const T_POINT3D& a, const T_POINT3D& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
T_POINT3D Along(const T_POINT3D& p, const T_POINT3D& d, double t) {
  return {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
}
T_POINT3D Middle(const T_POINT3D& a, const T_POINT3D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// The parameters s (on a1 + s·da) and t (on b1 + t·db) of the closest points of two lines;
// false for parallel lines or a line without length.
bool ClosestParams(const T_POINT3D& a1, const T_POINT3D& da, const T_POINT3D& b1, const T_POINT3D& db, double& s,
                   double& t) {
  const double a = Dot(da, da);
  const double e = Dot(db, db);
  const double zero = CMathFunc::m_NormalZero * CMathFunc::m_NormalZero;
  if (a <= zero || e <= zero) return false;
  const double b = Dot(da, db);
  const T_POINT3D r = Sub(a1, b1);
  const double c = Dot(da, r);
  const double f = Dot(db, r);
  // This equals a·e times the squared sine of the angle between the lines, so the test below does
  // not depend on their lengths.
  const double denom = a * e - b * b;
  // Parallel when the sine of the angle between the lines is below 1e-9.
  if (denom <= 1e-18 * a * e) return false;
  // Both formulas follow from requiring the connecting segment to be perpendicular to da and to
  // db.
  s = (b * f - c * e) / denom;
  t = (a * f - b * c) / denom;
  return true;
}

// Adds one to a string of decimal digits ("" counts as 0).
std::string IncrementDigits(std::string digits) {
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return digits;
    }
  }
  // Reached when every digit was 9 or there was none: "99" gives "100" and "" gives "1".
  return "1" + digits;
}

}  // namespace

BOOL CMathFunc::mathNormalize(T_POINT3D& v) { return mathNormalize(v.x, v.y, v.z); }

BOOL CMathFunc::mathNormalize(double& x, double& y, double& z) {
  const double len = mathLength(x, y, z);
  // The negated test also refuses a NaN length; on failure the components stay as they were.
  if (!(len > m_NormalZero)) return FALSE;
  x /= len;
  y /= len;
  z /= len;
  return TRUE;
}

BOOL CMathFunc::mathNormalize(T_POINT2D& v) {
  double z = 0.0;
  return mathNormalize(v.x, v.y, z);
}

double CMathFunc::mathLength(double dx, double dy, double dz) { return std::sqrt(dx * dx + dy * dy + dz * dz); }

double CMathFunc::mathLength(const T_POINT3D& v) { return mathLength(v.x, v.y, v.z); }

double CMathFunc::mathLength(const T_POINT3D& a, const T_POINT3D& b) { return mathLength(Sub(b, a)); }

double CMathFunc::mathCrossAngle2D(const T_POINT3D& a, const T_POINT3D& b) {
  return mathCrossAngle2D(T_POINT2D{a.x, a.y}, T_POINT2D{b.x, b.y});
}

double CMathFunc::mathCrossAngle2D(const T_POINT2D& a, const T_POINT2D& b) {
  if (std::hypot(a.x, a.y) <= m_NormalZero || std::hypot(b.x, b.y) <= m_NormalZero) return 0.0;
  const double cross = b.x * a.y - b.y * a.x;  // positive when a lies counter-clockwise of b
  const double dot = a.x * b.x + a.y * b.y;
  const double deg = std::atan2(cross, dot) / m_trrad;
  // atan2 gives -180 for a cross of -0; the range is (-180, 180].
  return deg <= -180.0 ? 180.0 : deg;
}

double CMathFunc::mathCrossAngle(const T_POINT3D& a, const T_POINT3D& b) {
  if (mathLength(a) <= m_NormalZero || mathLength(b) <= m_NormalZero) return 0.0;
  // The arctangent of cross length and dot product stays accurate near 0 and 180, where an
  // arccosine loses digits. The result is unsigned, from 0 to 180.
  return std::atan2(mathLength(Cross(a, b)), Dot(a, b)) / m_trrad;
}

double CMathFunc::mathCrossAngleNormalizeWithSign(const T_POINT3D& v, const T_POINT3D& axis) {
  T_POINT3D a = v, b = axis;
  if (!mathNormalize(a) || !mathNormalize(b)) return 0.0;
  const double angle = mathCrossAngle(a, b);
  // The sign is that of the turn from axis to v seen from above: axis x with v along y gives 90,
  // the reverse -90. Without a vertical component in the cross product the angle stays positive.
  return Cross(b, a).z < -m_NormalZero ? -angle : angle;
}

double CMathFunc::mathCos(double dRadian) { return std::cos(dRadian); }

BOOL CMathFunc::mathRotate(double dAngle, const T_POINT3D& centre, const T_POINT3D& axis, T_POINT3D& pt) {
  T_POINT3D k = axis;
  if (!mathNormalize(k)) return FALSE;
  const double a = dAngle * m_trrad;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const T_POINT3D v = Sub(pt, centre);
  const T_POINT3D kv = Cross(k, v);
  // Rodrigues' formula: this is the part along the axis, which needs k at unit length.
  const double kd = Dot(k, v) * (1.0 - c);
  pt = {centre.x + v.x * c + kv.x * s + k.x * kd, centre.y + v.y * c + kv.y * s + k.y * kd,
        centre.z + v.z * c + kv.z * s + k.z * kd};
  return TRUE;
}

double CMathFunc::mathRoundOff(double v, int nDigits) {
  if (!std::isfinite(v) || v == 0.0) return v;
  // The shortest decimal that reads back as v: "d.ddde±x".
  char buf[64];
  // Rounding works on the decimal text because binary values sit slightly off: 2.675 to 2 digits
  // has digits "2675" and keep 3, so the 5 rounds "267" up to "268", giving 2.68.
  const auto res = std::to_chars(buf, buf + sizeof(buf), std::fabs(v), std::chars_format::scientific);
  const std::string text(buf, res.ptr);
  const std::size_t ePos = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i)
    if (text[i] != '.') digits += text[i];
  const int exp10 = std::stoi(text.substr(ePos + 1));
  // v = 0.<digits> · 10^(exp10 + 1); keep the digits down to the 10^-nDigits place.
  const int keep = exp10 + 1 + nDigits;
  if (keep >= static_cast<int>(digits.size())) return v;
  // The first digit lies at least two places below the last one kept, so it cannot round up.
  if (keep < 0) return 0.0;
  std::string kept = digits.substr(0, keep);
  // With keep 0 the first digit alone decides: for 2 digits, 0.006 turns the empty string into
  // "1", hence 0.01, while 0.004 becomes 0.
  if (digits[keep] >= '5') kept = IncrementDigits(kept);
  if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) return 0.0;
  const std::string rounded = kept + "e" + std::to_string(-nDigits);
  double out = 0.0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), out);
  return v < 0 ? -out : out;
}

int CMathFunc::mathIntersectLine(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                                 double dTol, T_POINT3D& pt) {
  const T_POINT3D da = Sub(a2, a1);
  const T_POINT3D db = Sub(b2, b1);
  double s = 0.0, t = 0.0;
  // s and t are not limited here, so the lines count as unbounded and may meet outside the given
  // points.
  if (!ClosestParams(a1, da, b1, db, s, t)) return 0;
  const T_POINT3D pa = Along(a1, da, s);
  const T_POINT3D pb = Along(b1, db, t);
  if (mathLength(pa, pb) > dTol) return 0;
  pt = Middle(pa, pb);
  return 1;
}

int CMathFunc::mathIntersectLine2(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2,
                                  double dTol, double& dDist, T_POINT3D& pt) {
  const T_POINT3D da = Sub(a2, a1);
  const T_POINT3D db = Sub(b2, b1);
  double s = 0.0, t = 0.0;
  if (!ClosestParams(a1, da, b1, db, s, t)) return 0;
  // Turns the tolerance into a share of each segment's length: 1 on a length of 10 allows s from
  // -0.1 to 1.1. ClosestParams has already ruled out zero lengths.
  const double ea = std::max(dTol, 0.0) / mathLength(da);
  const double eb = std::max(dTol, 0.0) / mathLength(db);
  if (s < -ea || s > 1.0 + ea || t < -eb || t > 1.0 + eb) return 0;
  const T_POINT3D pa = Along(a1, da, s);
  const T_POINT3D pb = Along(b1, db, t);
  // The gap is handed to the caller and not compared with dTol, unlike in mathIntersectLine.
  dDist = mathLength(pa, pb);
  pt = Middle(pa, pb);
  return 1;
}

int CMathFunc::mathIntersectPointToPlane(const T_POINT3D& dir, const T_POINT3D& pt, const T_POINT3D& normal,
                                         const T_POINT3D& planePt, T_POINT3D& out) {
  const double ld = mathLength(dir);
  const double ln = mathLength(normal);
  if (ld <= m_NormalZero || ln <= m_NormalZero) return 0;
  const double dn = Dot(dir, normal);
  // Compares the sine of the angle between line and plane, so the lengths of dir and normal do not
  // matter.
  if (std::fabs(dn) <= 1e-9 * ld * ln) return 0;
  // t may be negative: the plane is also found behind pt.
  const double t = Dot(Sub(planePt, pt), normal) / dn;
  out = Along(pt, dir, t);
  return 1;
}

BOOL CMathFunc::mathPLCrossPoint2D(const T_POINT3D& p, const T_POINT3D& l1, const T_POINT3D& l2, T_POINT3D& foot) {
  const T_POINT3D d = Sub(l2, l1);
  const double len2 = d.x * d.x + d.y * d.y;
  if (len2 <= m_NormalZero * m_NormalZero) return FALSE;
  // t comes from plan coordinates alone and is not clamped, so the foot may lie beyond either end;
  // its height follows the line's slope.
  const double t = ((p.x - l1.x) * d.x + (p.y - l1.y) * d.y) / len2;
  foot = Along(l1, d, t);
  return TRUE;
}

double CMathFunc::mathDistanceToLine(const T_POINT3D& l1, const T_POINT3D& l2, const T_POINT3D& p) {
  const T_POINT3D d = Sub(l2, l1);
  const double len2 = Dot(d, d);
  if (len2 <= m_NormalZero * m_NormalZero) return mathLength(l1, p);
  // Clamping measures to the nearer end when the perpendicular foot falls outside the segment.
  const double t = std::clamp(Dot(Sub(p, l1), d) / len2, 0.0, 1.0);
  return mathLength(Along(l1, d, t), p);
}

void CMathFunc::mathGCS2UCS(double& x, double& y, double& z, const double axes[3][3]) {
  // The inputs are overwritten one by one, so every row needs these copies.
  const double gx = x, gy = y, gz = z;
  x = axes[0][0] * gx + axes[0][1] * gy + axes[0][2] * gz;
  y = axes[1][0] * gx + axes[1][1] * gy + axes[1][2] * gz;
  z = axes[2][0] * gx + axes[2][1] * gy + axes[2][2] * gz;
}

// Newell's sum: the result is normal to the ring, with twice its area as length, and points up for
// a ring counter-clockwise from above. The unit square gives (0, 0, 2), an empty ring the zero
// vector.
T_POINT3D CMathFunc::mathAreaVector(const std::vector<T_POINT3D>& ring) {
  T_POINT3D n{0, 0, 0};
  for (size_t i = 0; i < ring.size(); ++i) {
    const T_POINT3D& u = ring[i];
    // The modulo closes the ring, so the first point need not be repeated at the end.
    const T_POINT3D& v = ring[(i + 1) % ring.size()];
    n.x += (u.y - v.y) * (u.z + v.z);
    n.y += (u.z - v.z) * (u.x + v.x);
    n.z += (u.x - v.x) * (u.y + v.y);
  }
  return n;
}
