// Small comparisons of reals shared by the exchange converters. One absolute tolerance,
// kZeroTolerance (1e-6, in whatever unit the values are in), decides what counts as zero.
#pragma once

#include <cmath>

namespace math_lib {

inline constexpr double kZeroTolerance = 1.0e-6;

inline bool is_zero(double v) { return std::fabs(v) <= kZeroTolerance; }
inline bool is_not_zero(double v) { return !is_zero(v); }
// The distance of two points in plan.
inline double distance_2d(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace math_lib
