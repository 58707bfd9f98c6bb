/*
 * Turns a dome record into the nodes and members of a spherical cap. Make refuses records the
 * geometry cannot carry, derives the sphere radius and the polar angles of opening and base, then
 * hands them to one of four patterns. Nodes are placed ring by ring from the top down, and members
 * name their nodes by computed key, so the placing order and the key formulas must change
 * together.
 */
#include "src/truss/trussmakersphere.h"

#include <algorithm>
#include <cmath>

namespace {

// asin of a ratio that rounding may carry a little past 1 on a hemisphere.
double AsinOfRatio(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

}  // namespace

BOOL CTrussMakerSphere::Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  const double D = param.dSphereOuterD;
  const double d = param.dSphereInnerD;
  const double f = param.dSphereRise;
  const int p = param.nPattern;
  if (f <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE4");
  if (param.nSphereDivM <= 3) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE5");
  if (param.nSphereDivN <= 1) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE6");
  // A larger rise would pass the hemisphere, where asin returns the angle of the smaller cap
  // instead. D = 32 allows a rise up to 16.
  if (f > D / 2) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE7");
  if (p >= 2 && p <= 4) {
    if (d < 0) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE2");
    if (D <= d) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE3");
  } else if (p != 1) {
    return FALSE;
  }

  CDome dome;
  dome.f = f;
  // Follows from R² = (R - f)² + (D/2)². D = 32 and f = 4.28719 give R = 32, so alpha =
  // asin(32/64), 30 degrees.
  dome.R = (f * f + (D / 2) * (D / 2)) / (2 * f);
  dome.alpha = AsinOfRatio(D / (2 * dome.R));
  dome.theta0 = AsinOfRatio(d / (2 * dome.R));
  dome.m = param.nSphereDivM;
  dome.n = param.nSphereDivN;
  dome.bCrown = d < 1e-10;

  CWriter w{nodes, elems};
  switch (p) {
    case 1: Pattern1(w, dome); break;
    case 2: Pattern2(w, dome); break;
    case 3: Pattern3(w, dome); break;
    default: Pattern4(w, dome); break;
  }
  return TRUE;
}

// Keys start at 1. With m = 24, ring 1 starts at 25 below an opening but at 2 below a crown, which
// takes a single key.
UINT CTrussMakerSphere::CDome::Ring(int i, int s) const {
  if (!bCrown) return 1 + i * m + s;
  return i == 0 ? 1 : 2 + (i - 1) * m + s;
}

void CTrussMakerSphere::CDome::Place(CWriter& w, double theta, double phi) const {
  // Lowering the sphere by R - f puts theta = 0 at z = f and theta = alpha at z = 0.
  w.Node(R * std::sin(theta) * std::cos(phi), R * std::sin(theta) * std::sin(phi), R * std::cos(theta) - (R - f));
}

// Rings of k·m nodes around the crown, triangulated as a disc.
void CTrussMakerSphere::Pattern1(CWriter& w, const CDome& dome) {
  const int m = dome.m;
  const int n = dome.n;
  dome.Place(w, 0.0, 0.0);
  for (int k = 1; k <= n; ++k)
    for (int t = 0; t < k * m; ++t) dome.Place(w, k * dome.alpha / n, 2 * kTrussPi * t / (k * m));
  // Ring k follows the crown and m·k(k - 1)/2 nodes of inner rings: with m = 6, ring 1 starts at
  // key 2 and ring 2 at 8.
  AddDiscMembers(w, m, n, kTrussUpperChord,
                 [m](int k, int t) -> UINT { return k == 0 ? 1 : 1 + m * k * (k - 1) / 2 + t + 1; });
}

void CTrussMakerSphere::AddRings(CWriter& w, const CDome& dome, bool bTurnEven) {
  const double beta = 2 * kTrussPi / dome.m;
  for (int i = 0; i <= dome.n; ++i) {
    if (i == 0 && dome.bCrown) {
      dome.Place(w, 0.0, 0.0);
      continue;
    }
    const double theta = dome.theta0 + i * (dome.alpha - dome.theta0) / dome.n;
    const double turn = bTurnEven && i % 2 == 0 ? 0.5 : 0.0;
    for (int s = 0; s < dome.m; ++s) dome.Place(w, theta, (s + turn) * beta);
  }
  for (int i = dome.bCrown ? 1 : 0; i <= dome.n; ++i)
    for (int s = 0; s < dome.m; ++s) w.Elem(dome.Ring(i, s), dome.Ring(i, (s + 1) % dome.m), kTrussUpperChord);
}

// Rings joined by meridians.
void CTrussMakerSphere::Pattern2(CWriter& w, const CDome& dome) {
  AddRings(w, dome, false);
  for (int i = 0; i < dome.n; ++i)
    for (int s = 0; s < dome.m; ++s) w.Elem(dome.Ring(i, s), dome.Ring(i + 1, s), kTrussUpperChord);
}

// Rings turned against each other by half a step, joined by triangles.
void CTrussMakerSphere::Pattern3(CWriter& w, const CDome& dome) {
  const int m = dome.m;
  AddRings(w, dome, true);
  for (int i = 0; i < dome.n; ++i) {
    if (i == 0 && dome.bCrown) {
      for (int s = 1; s <= m; ++s) w.Elem(dome.Ring(0, 0), dome.Ring(1, s % m), kTrussUpperChord);
      continue;
    }
    for (int s = 0; s < m; ++s) {
      // A node of a turned even ring lies between s and s + 1 of the next ring, one of an odd ring
      // between s - 1 and s. Adding m keeps s = 0 from giving a negative index.
      if (i % 2 == 0) {
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, s), kTrussUpperChord);
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, (s + 1) % m), kTrussUpperChord);
      } else {
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, (s - 1 + m) % m), kTrussUpperChord);
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, s), kTrussUpperChord);
      }
    }
  }
}

// Rings and meridians, with a cross brace from every other node to the next ring.
void CTrussMakerSphere::Pattern4(CWriter& w, const CDome& dome) {
  const int m = dome.m;
  Pattern2(w, dome);
  const int i0 = dome.bCrown ? 1 : 0;
  // The crown is left out because the meridians already join it to ring 1. The parity shifts with
  // each ring, so for even m braces leave the nodes where those from above arrive.
  for (int i = i0; i < dome.n; ++i)
    for (int s = 0; s < m; ++s)
      if ((s - (i - i0)) % 2 == 0) {
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, (s - 1 + m) % m), kTrussUpperChord);
        w.Elem(dome.Ring(i, s), dome.Ring(i + 1, (s + 1) % m), kTrussUpperChord);
      }
}
