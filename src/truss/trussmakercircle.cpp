/*
 * Builds a two-layer circular truss, the upper layer at the given height and the lower at zero,
 * joined by diagonals and in pattern 2 also by verticals. Make checks the record, then passes one
 * writer to the method of the pattern. Each method writes its nodes before its members, because
 * members refer to node keys. Patterns 1 and 3 leave a central opening and keep the keys in rows
 * of points; pattern 2 fills the disc and computes them.
 */
#include "src/truss/trussmakercircle.h"

#include <cmath>

BOOL CTrussMakerCircle::Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  const double D = param.dCircleOuterD;
  const double d = param.dCircleInnerD;
  const int m = param.nCircleDivM;
  const int n = param.nCircleDivN;
  const int p = param.nPattern;
  // Both divisions are checked before the pattern, so m = 3 gives this message even with an
  // unknown pattern.
  if (m <= 3) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE5");
  if (n <= 1) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE6");
  if (p == 1 || p == 3) {
    // No opening would put every inner point on the centre: members of no length.
    if (d <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE2");
    // Together with the check above this keeps the radial step of patterns 1 and 3 greater than
    // zero.
    if (D <= d) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE3");
  } else if (p == 2) {
    if (D <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE1");
  } else {
    return FALSE;
  }

  // The counters start at zero; the key formula in Pattern2 relies on the first node having key 1.
  CWriter w{nodes, elems};
  if (p == 2) {
    Pattern2(w, D, m, n, param.dCircleHeight);
    return TRUE;
  }
  nodes.RemoveAll();
  elems.RemoveAll();
  if (p == 1)
    Pattern1(w, D, d, m, n, param.dCircleHeight);
  else
    Pattern3(w, D, d, m, n, param.dCircleHeight);
  return TRUE;
}

void CTrussMakerCircle::Place(CWriter& w, T_Pos3& pos, double r, double phi, double z) {
  pos.dX = r * std::cos(phi);
  pos.dY = r * std::sin(phi);
  pos.dZ = z;
  pos.nNode = static_cast<int>(w.Node(pos));
}

// A radial grid: upper rows on the angles s·beta, lower rows half a step between them.
void CTrussMakerCircle::Pattern1(CWriter& w, double D, double d, int m, int n, double h) {
  const double beta = 2 * kTrussPi / m;
  // The width between the two radii in n parts: D = 20, d = 10, n = 5 give 1, so upper radii run
  // from 5 to 10 and lower ones from 5.5 to 9.5.
  const double step = (D - d) / (2 * n);
  CRows U(m, T_Seg(n + 1)), L(m, T_Seg(n));
  for (int s = 0; s < m; ++s)
    for (int i = 0; i <= n; ++i) Place(w, U[s][i], d / 2 + i * step, s * beta, h);
  for (int s = 0; s < m; ++s)
    for (int i = 0; i < n; ++i) Place(w, L[s][i], d / 2 + (i + 0.5) * step, (s + 0.5) * beta, 0.0);

  // The length is taken from the rows because upper rows have n + 1 points and lower rows n.
  auto layer = [&](const CRows& rows, int nKind) {
    const int count = static_cast<int>(rows[0].size());
    for (int s = 0; s < m; ++s) {
      for (int i = 0; i + 1 < count; ++i) w.Elem(rows[s][i].nNode, rows[s][i + 1].nNode, nKind);
      if (s < m - 1)
        for (int i = 0; i < count; ++i) w.Elem(rows[s][i].nNode, rows[s + 1][i].nNode, nKind);
    }
    // Closes the circle between the last row and the first, which the loop above leaves out.
    for (int i = 0; i < count; ++i) w.Elem(rows[0][i].nNode, rows[m - 1][i].nNode, nKind);
  };
  layer(U, kTrussUpperChord);
  layer(L, kTrussLowerChord);

  for (int s = 0; s < m; ++s) {
    // Lower row s lies between upper rows s and s + 1, but the last lies between m - 1 and 0: with
    // m = 6, s = 5 gives p = 0 and q = 5.
    const int p = s < m - 1 ? s : 0;
    const int q = s < m - 1 ? s + 1 : m - 1;
    for (int i = 0; i < n; ++i) {
      const UINT low = L[s][i].nNode;
      w.Elem(low, U[p][i].nNode, kTrussDiagonal);
      w.Elem(low, U[q][i].nNode, kTrussDiagonal);
      w.Elem(low, U[p][i + 1].nNode, kTrussDiagonal);
      w.Elem(low, U[q][i + 1].nNode, kTrussDiagonal);
    }
  }
}

// A triangulated disc in each layer: a centre and rings of k·m nodes, upper layer first.
void CTrussMakerCircle::Pattern2(CWriter& w, double D, int m, int n, double h) {
  const double a = D / (2 * n);
  const UINT nLayer = 1 + m * n * (n + 1) / 2;
  // Must follow the writing order below. With m = 6 the centre is 1, ring 1 has 2 to 7 and ring 2
  // starts at 1 + 6 + 0 + 1 = 8; with n = 2 a layer holds 19 nodes, so the lower centre is 20.
  auto index = [m](int k, int t) -> UINT { return k == 0 ? 1 : 1 + m * k * (k - 1) / 2 + t + 1; };
  for (double z : {h, 0.0}) {
    w.Node(0.0, 0.0, z);
    for (int k = 1; k <= n; ++k)
      for (int t = 0; t < k * m; ++t) {
        const double phi = 2 * kTrussPi * t / (k * m);
        w.Node(k * a * std::cos(phi), k * a * std::sin(phi), z);
      }
  }
  auto upper = [&](int k, int t) { return index(k, t); };
  auto lower = [&](int k, int t) { return nLayer + index(k, t); };
  AddDiscMembers(w, m, n, kTrussUpperChord, upper);
  AddDiscMembers(w, m, n, kTrussLowerChord, lower);

  for (int j = 1; j <= n; ++j)
    for (int c = 0; c < m; ++c) {
      // Node c·j is where spoke c meets ring j; the lower ends of the diagonals are such nodes or
      // the centre.
      const int t = c * j;
      const int ring = j * m;
      w.Elem(upper(j, t), lower(j - 1, c * (j - 1)), kTrussDiagonal);
      w.Elem(upper(j, (t + 1) % ring), lower(j, t), kTrussDiagonal);
      // Adding ring first avoids a negative remainder: t = 0 in a ring of 12 gives 11.
      w.Elem(upper(j, (t - 1 + ring) % ring), lower(j, t), kTrussDiagonal);
    }
  w.Elem(upper(0, 0), lower(0, 0), kTrussVertical);
  for (int j = 1; j <= n; ++j)
    for (int c = 0; c < m; ++c) w.Elem(upper(j, c * j), lower(j, c * j), kTrussVertical);
}

// Radial lines that zigzag between the angles (s + 1/2)·beta and (s + 1)·beta.
void CTrussMakerCircle::Pattern3(CWriter& w, double D, double d, int m, int n, double h) {
  const double beta = 2 * kTrussPi / m;
  const double step = (D - d) / (2 * n);
  CRows U(m, T_Seg(n + 1)), L(m, T_Seg(n));
  for (int s = 0; s < m; ++s)
    for (int i = 0; i <= n; ++i) Place(w, U[s][i], d / 2 + i * step, (i % 2 == 0 ? s + 1 : s + 0.5) * beta, h);
  // The angles alternate opposite to the upper ones, and the third of a step puts each lower node
  // beneath the middle of an upper triangle.
  for (int s = 0; s < m; ++s)
    for (int i = 0; i < n; ++i)
      Place(w, L[s][i], d / 2 + step / 3 + i * step, (i % 2 == 0 ? s + 0.5 : s + 1) * beta, 0.0);
  auto u = [&](int s, int i) -> UINT { return U[s][i].nNode; };
  auto l = [&](int s, int i) -> UINT { return L[s][i].nNode; };

  for (int s = 0; s < m; ++s) {
    const int t = (s + 1) % m;
    for (int i = 0; i < n; ++i) w.Elem(u(s, i), u(s, i + 1), kTrussUpperChord);
    for (int i = 0; i <= n; ++i) {
      // Even points also make the slanting members to the next line's odd points; odd points add
      // only their ring member, or those would be doubled.
      if (i % 2 == 0) {
        if (i >= 1) w.Elem(u(s, i), u(t, i - 1), kTrussUpperChord);
        w.Elem(u(s, i), u(t, i), kTrussUpperChord);
        if (i < n) w.Elem(u(s, i), u(t, i + 1), kTrussUpperChord);
      } else {
        w.Elem(u(s, i), u(t, i), kTrussUpperChord);
      }
    }
  }
  for (int s = 0; s < m; ++s) {
    const int t = (s + 1) % m;
    for (int i = 0; i + 1 < n; ++i) w.Elem(l(s, i), l(s, i + 1), kTrussLowerChord);
    for (int i = 0; i < n; ++i) {
      // Only the innermost and outermost lower points get ring members.
      if (i == 0 || i == n - 1) w.Elem(l(s, i), l(t, i), kTrussLowerChord);
      if (i % 2 == 1) {
        w.Elem(l(s, i), l(t, i - 1), kTrussLowerChord);
        if (i < n - 1) w.Elem(l(s, i), l(t, i + 1), kTrussLowerChord);
      }
    }
  }
  for (int s = 0; s < m; ++s) {
    const int t = (s + 1) % m;
    for (int i = 0; i < n; ++i) {
      w.Elem(u(s, i), l(s, i), kTrussDiagonal);
      w.Elem(l(s, i), u(s, i + 1), kTrussDiagonal);
    }
    // The third diagonal of each lower node, whose remaining upper corner is on the previous line
    // for even i and on the next for odd i.
    for (int i = 0; i < n; ++i) {
      if (i % 2 == 0)
        w.Elem(u(s, i), l(t, i), kTrussDiagonal);
      else
        w.Elem(l(s, i), u(t, i), kTrussDiagonal);
    }
  }
}
