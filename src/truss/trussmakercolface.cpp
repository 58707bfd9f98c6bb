/*
 * Turns the vault parameters into the nodes and members of one of seven patterns. Make checks the
 * input before anything is written, reduces it to a CVault and hands that with a CWriter to one
 * pattern method. Each pattern writes all its nodes first and then joins them by key. Pattern1
 * stores the keys it gets; the others compute them, so their node loops and key formulas must
 * change together, and a base of 0 counts on the first node having key 1. Q places points on an
 * arc, Mean on the flat between given points.
 */
#include "src/truss/trussmakercolface.h"

#include <algorithm>
#include <cmath>
#include <utility>

BOOL CTrussMakerColFace::Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  const double X = param.dColFaceLenX;
  const double Y = param.dColFaceLenY;
  const double f = param.dColFaceRise;
  const int p = param.nPattern;
  if (X <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_COLFACE4");
  if (param.nColFaceDivX <= 1) return Refuse("IDS_MAIN_TRUSS_ERROR_COLFACE1");
  if (param.nColFaceDivY <= 1) return Refuse("IDS_MAIN_TRUSS_ERROR_COLFACE2");
  if (f <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_SPHERE4");
  // A positive rise of at most Y / 2 also proves Y positive. It keeps the arc within half a
  // circle, where the arcsine below gives the half angle.
  if (f > Y / 2) return Refuse("IDS_MAIN_TRUSS_ERROR_COLFACE3");
  if (p < 1 || p > 7) return FALSE;
  // Only the two patterns with a lower layer read the depth, so the others accept any value.
  if ((p == 6 || p == 7) && param.dColFaceHeight <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT3");

  CVault v;
  v.X = X;
  v.f = f;
  // The radius follows from chord and rise: Y = 8 and f = 2 give (4 + 16) / 4 = 5, and the half
  // angle is then asin(4 / 5), about 53 degrees.
  v.R = (f * f + (Y / 2) * (Y / 2)) / (2 * f);
  // Rounding may carry the ratio a little past 1 on a half cylinder.
  v.alpha = std::asin(std::clamp(Y / (2 * v.R), -1.0, 1.0));
  v.h = param.dColFaceHeight;
  v.nX = param.nColFaceDivX;
  v.nY = param.nColFaceDivY;

  CWriter w{nodes, elems};
  switch (p) {
    case 1: Pattern1(w, v); break;
    case 2: Pattern2(w, v); break;
    case 3: Pattern3(w, v); break;
    case 4: Pattern4(w, v); break;
    case 5: Pattern5(w, v); break;
    case 6: Pattern6(w, v); break;
    default: Pattern7(w, v); break;
  }
  return TRUE;
}

// The angle runs from pi/2 - alpha to pi/2 + alpha, so i = 0 lies at y = Y / 2 and i = nY at y =
// -Y / 2 when r = R. Subtracting R - f puts the feet at z = 0 and the crown at z = f: with R = 5
// and f = 2 the feet are at 5 * 0.6 - 3 = 0 and the crown at 5 - 3 = 2. A smaller r keeps the same
// centre, which makes the layers concentric.
T_Pos3 CTrussMakerColFace::CVault::Q(double x, double i, double r) const {
  const double phi = kTrussPi / 2 - alpha + i * 2 * alpha / nY;
  T_Pos3 pos;
  pos.dX = x;
  pos.dY = r * std::cos(phi);
  pos.dZ = r * std::sin(phi) - (R - f);
  return pos;
}

// Needs at least one point, since the sums are divided by the count. Two opposite corners of a
// quad give the same centre as all four, because they hold both x values and both arc rows once
// each.
T_Pos3 CTrussMakerColFace::Mean(std::initializer_list<T_Pos3> points) {
  T_Pos3 mean;
  for (const T_Pos3& p : points) {
    mean.dX += p.dX;
    mean.dY += p.dY;
    mean.dZ += p.dZ;
  }
  const double count = static_cast<double>(points.size());
  mean.dX /= count;
  mean.dY /= count;
  mean.dZ /= count;
  return mean;
}

namespace {

// Keys of the profile order G(j, i) (x line j outer) and of the row order H(i, j) (arc row i
// outer), counted on from nBase.
UINT G(UINT nBase, int nY, int j, int i) { return nBase + j * (nY + 1) + i + 1; }
// With nX = 3, row 1 and position 2 give 0 + 1 * 4 + 2 + 1 = 7.
UINT H(UINT nBase, int nX, int i, int j) { return nBase + i * (nX + 1) + j + 1; }

}  // namespace

// Arched ribs joined by V diagonals that turn at the crown.
void CTrussMakerColFace::Pattern1(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  T_Seg arc(nY + 1);
  // The arc is computed once and copied for each rib with only x and the key replaced, so the ribs
  // agree exactly in y and z.
  for (int i = 0; i <= nY; ++i) arc[i] = v.Q(0.0, i, v.R);
  std::vector<T_Seg> profiles;
  for (int j = 0; j <= nX; ++j) {
    T_Seg line;
    for (const T_Pos3& pos : arc) {
      line.push_back(pos);
      line.back().dX = v.XLine(j);
      line.back().nNode = static_cast<int>(w.Node(line.back()));
    }
    profiles.push_back(std::move(line));
  }
  auto g = [&](int j, int i) -> UINT { return profiles[j][i].nNode; };
  auto chain = [&](int j) {
    for (int i = 0; i < nY; ++i) w.Elem(g(j, i), g(j, i + 1), kTrussUpperChord);
  };
  // The row where the diagonals turn: 2 for nY = 4, and 3 for nY = 5, half a step past the crown.
  const int mu = (nY + 1) / 2;
  chain(0);
  for (int k = 1; k <= nX; ++k) {
    chain(k);
    for (int i = 0; i <= nY; ++i) {
      // Odd bays lead the diagonals towards row mu, even bays away from it. With nY = 4 an odd k
      // joins rows 0-1, 1-2, 3-2 and 4-3, an even k rows 1-0, 2-1, 2-3 and 3-4. Each quad gets one
      // diagonal, and the bounds on i keep i - 1 and i + 1 on the rib.
      const bool odd = k % 2 == 1;
      const bool below = odd ? i > mu : (i >= 1 && i <= mu);
      const bool above = odd ? i < mu : (i >= mu && i < nY);
      if (below) w.Elem(g(k - 1, i), g(k, i - 1), kTrussUpperChord);
      w.Elem(g(k - 1, i), g(k, i), kTrussUpperChord);
      if (above) w.Elem(g(k - 1, i), g(k, i + 1), kTrussUpperChord);
    }
  }
}

// A grid in row order with the members of its outline and a crossed centre in every quad.
void CTrussMakerColFace::Pattern2(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j <= nX; ++j) w.Node(v.Q(v.XLine(j), i, v.R));
  // Centres are counted on from the last grid node: with nX = 3 and nY = 2 the grid takes keys 1
  // to 12, and centre (1, 2) gets 12 + 3 + 2 + 1 = 18.
  const UINT nCentres = w.nLastNode;
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) w.Node(Mean({v.Q(v.XLine(j), i, v.R), v.Q(v.XLine(j + 1), i + 1, v.R)}));
  // Inner grid lines get no members; an inner grid node is held only by the centres of the four
  // quads around it.
  for (int i : {0, nY})
    for (int j = 0; j < nX; ++j) w.Elem(H(0, nX, i, j), H(0, nX, i, j + 1), kTrussUpperChord);
  for (int j : {0, nX})
    for (int i = 0; i < nY; ++i) w.Elem(H(0, nX, i, j), H(0, nX, i + 1, j), kTrussUpperChord);
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) {
      const UINT c = nCentres + i * nX + j + 1;
      w.Elem(H(0, nX, i, j), c, kTrussUpperChord);
      w.Elem(H(0, nX, i + 1, j + 1), c, kTrussUpperChord);
      w.Elem(H(0, nX, i, j + 1), c, kTrussUpperChord);
      w.Elem(H(0, nX, i + 1, j), c, kTrussUpperChord);
    }
}

// The diamond lattice of pattern 2 with straight ties through the quad centres of each row.
void CTrussMakerColFace::Pattern3(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j <= nX; ++j) w.Node(v.Q(v.XLine(j), i, v.R));
  // The two end midpoints of a row are numbered one after the other, x = 0 first, which is why E
  // steps by 2 for each row.
  const UINT nEnds = w.nLastNode;
  for (int i = 0; i < nY; ++i) {
    w.Node(Mean({v.Q(0.0, i, v.R), v.Q(0.0, i + 1, v.R)}));
    w.Node(Mean({v.Q(v.X, i, v.R), v.Q(v.X, i + 1, v.R)}));
  }
  const UINT nCentres = w.nLastNode;
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) w.Node(Mean({v.Q(v.XLine(j), i, v.R), v.Q(v.XLine(j + 1), i + 1, v.R)}));
  auto E = [&](int i, int side) -> UINT { return nEnds + 2 * i + side + 1; };
  auto M = [&](int i, int j) -> UINT { return nCentres + i * nX + j + 1; };

  // Unlike pattern 2, the inner arc rows get members along x too.
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j < nX; ++j) w.Elem(H(0, nX, i, j), H(0, nX, i, j + 1), kTrussUpperChord);
  // The end ribs are split at E, so that the ties of each row have a node to end on.
  for (int side = 0; side < 2; ++side) {
    const int j = side == 0 ? 0 : nX;
    for (int i = 0; i < nY; ++i) {
      w.Elem(H(0, nX, i, j), E(i, side), kTrussUpperChord);
      w.Elem(E(i, side), H(0, nX, i + 1, j), kTrussUpperChord);
    }
  }
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) {
      w.Elem(H(0, nX, i, j), M(i, j), kTrussUpperChord);
      w.Elem(H(0, nX, i + 1, j + 1), M(i, j), kTrussUpperChord);
      w.Elem(H(0, nX, i, j + 1), M(i, j), kTrussUpperChord);
      w.Elem(H(0, nX, i + 1, j), M(i, j), kTrussUpperChord);
    }
  // E and M of one row are both means of arc rows i and i + 1 and so share y and z. That makes the
  // tie a straight line of nX + 1 members.
  for (int i = 0; i < nY; ++i) {
    UINT prev = E(i, 0);
    for (int j = 0; j < nX; ++j) {
      w.Elem(prev, M(i, j), kTrussUpperChord);
      prev = M(i, j);
    }
    w.Elem(prev, E(i, 1), kTrussUpperChord);
  }
}

// A grid with one diagonal in each quad, mirrored about the middle in both directions.
void CTrussMakerColFace::Pattern4(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j <= nX; ++j) w.Node(v.Q(v.XLine(j), i, v.R));
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j < nX; ++j) w.Elem(H(0, nX, i, j), H(0, nX, i, j + 1), kTrussUpperChord);
  for (int j = 0; j <= nX; ++j)
    for (int i = 0; i < nY; ++i) w.Elem(H(0, nX, i, j), H(0, nX, i + 1, j), kTrussUpperChord);
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) {
      // On a 2 by 2 grid the four diagonals form a diamond (0,1), (1,2), (2,1), (1,0) round the
      // middle node. The halves are whole numbers: with nX = 5 two columns lie before the split
      // and three after it.
      const bool hi = j >= nX / 2 && i >= nY / 2;
      const bool lo = j < nX / 2 && i < nY / 2;
      if (hi || lo)
        w.Elem(H(0, nX, i, j + 1), H(0, nX, i + 1, j), kTrussUpperChord);
      else
        w.Elem(H(0, nX, i, j), H(0, nX, i + 1, j + 1), kTrussUpperChord);
    }
}

// Arched ribs with a crossed centre in every quad.
void CTrussMakerColFace::Pattern5(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  // Nodes run rib by rib here, so the keys come from G instead of H. The centres below follow the
  // same order, which the formula for c depends on.
  for (int j = 0; j <= nX; ++j)
    for (int i = 0; i <= nY; ++i) w.Node(v.Q(v.XLine(j), i, v.R));
  const UINT nCentres = w.nLastNode;
  for (int j = 0; j < nX; ++j)
    for (int i = 0; i < nY; ++i)
      w.Node(Mean({v.Q(v.XLine(j), i, v.R), v.Q(v.XLine(j + 1), i, v.R), v.Q(v.XLine(j), i + 1, v.R),
                   v.Q(v.XLine(j + 1), i + 1, v.R)}));
  auto chain = [&](int j) {
    for (int i = 0; i < nY; ++i) w.Elem(G(0, nY, j, i), G(0, nY, j, i + 1), kTrussUpperChord);
  };
  // The first rib is written ahead of the loop, because each pass adds rib k and then ties it back
  // to rib k - 1.
  chain(0);
  for (int k = 1; k <= nX; ++k) {
    chain(k);
    for (int i = 0; i <= nY; ++i) {
      w.Elem(G(0, nY, k - 1, i), G(0, nY, k, i), kTrussUpperChord);
      // Row nY only closes the last quad and has no centre of its own.
      if (i < nY) {
        const UINT c = nCentres + (k - 1) * nY + i + 1;
        w.Elem(c, G(0, nY, k - 1, i), kTrussUpperChord);
        w.Elem(c, G(0, nY, k, i), kTrussUpperChord);
        w.Elem(c, G(0, nY, k - 1, i + 1), kTrussUpperChord);
        w.Elem(c, G(0, nY, k, i + 1), kTrussUpperChord);
      }
    }
  }
}

// An upper grid on the arc over a lower grid of quad middles h inside it.
void CTrussMakerColFace::Pattern6(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j <= nX; ++j) w.Node(v.Q(v.XLine(j), i, v.R));
  const UINT nLower = w.nLastNode;
  // Placed by Q at half steps and not by Mean, so the lower nodes lie on a true arc of radius R -
  // h.
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) w.Node(v.Q(v.XMid(j), i + 0.5, v.R - v.h));
  auto L = [&](int i, int j) -> UINT { return nLower + i * nX + j + 1; };

  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j < nX; ++j) w.Elem(H(0, nX, i, j), H(0, nX, i, j + 1), kTrussUpperChord);
  for (int j = 0; j <= nX; ++j)
    for (int i = 0; i < nY; ++i) w.Elem(H(0, nX, i, j), H(0, nX, i + 1, j), kTrussUpperChord);
  // The lower layer has nX by nY nodes, one fewer each way than the upper, so its chains are one
  // member shorter.
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j + 1 < nX; ++j) w.Elem(L(i, j), L(i, j + 1), kTrussLowerChord);
  for (int j = 0; j < nX; ++j)
    for (int i = 0; i + 1 < nY; ++i) w.Elem(L(i, j), L(i + 1, j), kTrussLowerChord);
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) {
      w.Elem(H(0, nX, i, j), L(i, j), kTrussDiagonal);
      w.Elem(H(0, nX, i, j + 1), L(i, j), kTrussDiagonal);
      w.Elem(H(0, nX, i + 1, j), L(i, j), kTrussDiagonal);
      w.Elem(H(0, nX, i + 1, j + 1), L(i, j), kTrussDiagonal);
    }
}

// A diagonal upper grid of quad-edge midpoints (A across x, B along the arc) over a lower grid.
void CTrussMakerColFace::Pattern7(CWriter& w, const CVault& v) {
  const int nX = v.nX;
  const int nY = v.nY;
  for (int i = 0; i <= nY; ++i)
    for (int j = 0; j < nX; ++j) {
      // An inner A node is the mean of the B positions half a step before and after it, so it lies
      // on the flat between them, slightly inside the arc. The two outer rows have no half step
      // beyond them and are placed on the arc itself.
      if (i == 0 || i == nY)
        w.Node(v.Q(v.XMid(j), i, v.R));
      else
        w.Node(Mean({v.Q(v.XLine(j), i - 0.5, v.R), v.Q(v.XLine(j + 1), i + 0.5, v.R)}));
    }
  const UINT nB = w.nLastNode;
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j <= nX; ++j) w.Node(v.Q(v.XLine(j), i + 0.5, v.R));
  const UINT nLower = w.nLastNode;
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) w.Node(v.Q(v.XMid(j), i + 0.5, v.R - v.h));
  // A is the first block and needs no base. With nX = 3 and nY = 2, A takes keys 1 to 9, B 10 to
  // 17 and L 18 to 23.
  auto A = [&](int i, int j) -> UINT { return i * nX + j + 1; };
  auto B = [&](int i, int j) -> UINT { return nB + i * (nX + 1) + j + 1; };
  auto L = [&](int i, int j) -> UINT { return nLower + i * nX + j + 1; };

  // The corners of the outline carry no node: the edge chains stop at the first and last midpoint,
  // and an A-B member cuts each corner off.
  for (int i : {0, nY})
    for (int j = 0; j + 1 < nX; ++j) w.Elem(A(i, j), A(i, j + 1), kTrussUpperChord);
  for (int j : {0, nX})
    for (int i = 0; i + 1 < nY; ++i) w.Elem(B(i, j), B(i + 1, j), kTrussUpperChord);
  // A B node meets the A nodes on both sides of it in rows i and i + 1. At j = 0 and j = nX one
  // side falls outside the grid, which leaves two members instead of four.
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j <= nX; ++j)
      for (const auto& [ai, aj] : {std::pair{i, j - 1}, {i, j}, {i + 1, j - 1}, {i + 1, j}})
        if (aj >= 0 && aj < nX) w.Elem(A(ai, aj), B(i, j), kTrussUpperChord);
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j + 1 < nX; ++j) w.Elem(L(i, j), L(i, j + 1), kTrussLowerChord);
  for (int j = 0; j < nX; ++j)
    for (int i = 0; i + 1 < nY; ++i) w.Elem(L(i, j), L(i + 1, j), kTrussLowerChord);
  // Each lower node is tied to the midpoints of the four edges of its quad, A before and after it
  // along the arc and B on either side in x.
  for (int i = 0; i < nY; ++i)
    for (int j = 0; j < nX; ++j) {
      w.Elem(A(i, j), L(i, j), kTrussDiagonal);
      w.Elem(A(i + 1, j), L(i, j), kTrussDiagonal);
      w.Elem(B(i, j), L(i, j), kTrussDiagonal);
      w.Elem(B(i, j + 1), L(i, j), kTrussDiagonal);
    }
}
