/*
 * Works out the stiffness properties of a section by a rule picked from its shape code, filling
 * the caller's struct only on success, so that it is unchanged when sizes or shape are refused.
 */
#include "sectionproperties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/db/classsect.h"

// Both sides must be positive, as r divides by the longer. A unit square has r = 1 and J = 1/3 −
// 0.21·11/12 ≈ 0.141.
double CSectionProperties::RectangleTorsion(double b, double h) {
  const double s = std::min(b, h), l = std::max(b, h);
  const double r = s / l;
  return l * s * s * s * (1.0 / 3.0 - 0.21 * r * (1.0 - r * r * r * r / 12.0));
}

bool CSectionProperties::Compute(const T_PSECT_D& sect, T_SECTION_PROPS& out) {
  const auto& d = sect.dSize;
  T_SECTION_PROPS p;
  if (sect.strShape == "SB") {
    const double h = d[0], b = d[1];
    // Written as a negated test so that NaN sizes are refused too.
    if (!(h > 0.0 && b > 0.0)) return false;
    p = {b * h, b * h * h * h / 12.0, h * b * b * b / 12.0, RectangleTorsion(b, h)};
  } else if (sect.strShape == "SR") {
    const double dia = d[0];
    if (!(dia > 0.0)) return false;
    const double i = std::numbers::pi * std::pow(dia, 4) / 64.0;
    p = {std::numbers::pi * dia * dia / 4.0, i, i, 2.0 * i};
  } else if (sect.strShape == "H") {
    const double h = d[0], b = d[1], tw = d[2], tf = d[3];
    if (!(h > 0.0 && b > 0.0 && tw > 0.0 && tf > 0.0 && 2.0 * tf < h && tw < b)) return false;
    const double hw = h - 2.0 * tf;
    p.A = 2.0 * b * tf + hw * tw;
    p.Iy = (b * h * h * h - (b - tw) * hw * hw * hw) / 12.0;
    p.Iz = (2.0 * tf * b * b * b + hw * tw * tw * tw) / 12.0;
    p.J = (2.0 * b * tf * tf * tf + hw * tw * tw * tw) / 3.0;
  } else if (sect.strShape == "GEN") {
    T_SECT_D s = sect.ToModel();
    if (!CSectUtil::CalcSectData(s) || !(s.dArea > 0.0 && s.dExtX > 0.0 && s.dExtY > 0.0)) return false;
    // Shrinks the extents until their rectangle has the outline's area: area 50 in extents 10 by
    // 20 gives 0.5, so sides 5 and 10.
    const double scale = std::sqrt(s.dArea / (s.dExtX * s.dExtY));
    p = {s.dArea, s.dIxx, s.dIyy, RectangleTorsion(scale * s.dExtX, scale * s.dExtY)};
  } else {
    return false;
  }
  out = p;
  return true;
}
