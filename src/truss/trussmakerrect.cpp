/*
 * Builds one of seven grid trusses from shared blocks. Make checks the input and turns the
 * spacings into grid lines and bay centres. A pattern then adds node blocks, keeps the base key
 * each one returns, and passes these bases to the member blocks, which compute node keys from them
 * through Grid and Centre. The node loops therefore have to run row by row with x innermost, as
 * those formulas assume.
 */
#include "src/truss/trussmakerrect.h"

#include <map>
#include <utility>

BOOL CTrussMakerRect::Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  // An empty list passes these loops and is refused by the bay counts further down.
  for (double s : param.aRectSpaceX)
    if (s <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT1");
  for (double s : param.aRectSpaceY)
    if (s <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT2");
  const double h = param.dRectHeight;
  if (h <= 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT3");

  CLayout g;
  g.nx = static_cast<int>(param.aRectSpaceX.size());
  g.ny = static_cast<int>(param.aRectSpaceY.size());
  const int p = param.nPattern;
  // An odd count gives the last bay an even index. In pattern 2 this puts lower chords along all
  // four sides; in pattern 4 it keeps i + j odd or even under mirroring, so the layout is
  // symmetric.
  if (p == 2 || p == 4) {
    if (g.nx < 3 || g.nx % 2 == 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT6");
    if (g.ny < 3 || g.ny % 2 == 0) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT7");
  } else if (p >= 1 && p <= 7) {
    if (g.nx < 2) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT4");
    if (g.ny < 2) return Refuse("IDS_MAIN_TRUSS_ERROR_RECT5");
  } else {
    return FALSE;
  }

  auto lines = [](const std::vector<double>& space, std::vector<double>& at, std::vector<double>& mid) {
    at.assign(1, 0.0);
    for (double s : space) {
      mid.push_back(at.back() + s / 2);
      at.push_back(at.back() + s);
    }
  };
  lines(param.aRectSpaceX, g.X, g.cx);
  lines(param.aRectSpaceY, g.Y, g.cy);

  CWriter w{nodes, elems};
  switch (p) {
    case 1: Pattern1(w, g, h); break;
    case 2: Pattern2(w, g, h); break;
    case 3: Pattern3(w, g, h); break;
    case 4: Pattern4(w, g, h); break;
    case 5: Pattern5(w, g, h); break;
    case 6: Pattern6(w, g, h); break;
    default: Pattern7(w, g, h); break;
  }
  return TRUE;
}

// The base is read before the first node is added. With nx = 3 and base 0, Grid(1, 2) is 0 + 1 * 4
// + 2 + 1 = 7.
UINT CTrussMakerRect::AddGrid(CWriter& w, const CLayout& g, double z) {
  const UINT nBase = w.nLastNode;
  for (int i = 0; i <= g.ny; ++i)
    for (int j = 0; j <= g.nx; ++j) w.Node(g.X[j], g.Y[i], z);
  return nBase;
}

// A row holds nx nodes here and not nx + 1, so these keys go with Centre and not with Grid.
UINT CTrussMakerRect::AddCentres(CWriter& w, const CLayout& g, double z) {
  const UINT nBase = w.nLastNode;
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j) w.Node(g.cx[j], g.cy[i], z);
  return nBase;
}

void CTrussMakerRect::AddGridChords(CWriter& w, const CLayout& g, UINT nGrid, int nKind) {
  for (int i = 0; i <= g.ny; ++i)
    for (int j = 0; j < g.nx; ++j) w.Elem(Grid(g, nGrid, i, j), Grid(g, nGrid, i, j + 1), nKind);
  for (int j = 0; j <= g.nx; ++j)
    for (int i = 0; i < g.ny; ++i) w.Elem(Grid(g, nGrid, i, j), Grid(g, nGrid, i + 1, j), nKind);
}

// Leaves the inner grid lines bare, for layers whose grid nodes are joined through the bay centres
// instead.
void CTrussMakerRect::AddBoundaryChords(CWriter& w, const CLayout& g, UINT nGrid, int nKind) {
  for (int i : {0, g.ny})
    for (int j = 0; j < g.nx; ++j) w.Elem(Grid(g, nGrid, i, j), Grid(g, nGrid, i, j + 1), nKind);
  for (int j : {0, g.nx})
    for (int i = 0; i < g.ny; ++i) w.Elem(Grid(g, nGrid, i, j), Grid(g, nGrid, i + 1, j), nKind);
}

// There is one centre for each bay, so a row has nx - 1 members and a column ny - 1.
void CTrussMakerRect::AddCentreChords(CWriter& w, const CLayout& g, UINT nCentres, int nKind) {
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j + 1 < g.nx; ++j) w.Elem(Centre(g, nCentres, i, j), Centre(g, nCentres, i, j + 1), nKind);
  for (int j = 0; j < g.nx; ++j)
    for (int i = 0; i + 1 < g.ny; ++i) w.Elem(Centre(g, nCentres, i, j), Centre(g, nCentres, i + 1, j), nKind);
}

// The kind decides the use: with centres in the plane of the grid the four members form a flat
// cross, with centres in the other layer a pyramid.
void CTrussMakerRect::AddCornerMembers(CWriter& w, const CLayout& g, UINT nGrid, UINT nCentres, int nKind) {
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j) {
      const UINT c = Centre(g, nCentres, i, j);
      w.Elem(Grid(g, nGrid, i, j), c, nKind);
      w.Elem(Grid(g, nGrid, i, j + 1), c, nKind);
      w.Elem(Grid(g, nGrid, i + 1, j), c, nKind);
      w.Elem(Grid(g, nGrid, i + 1, j + 1), c, nKind);
    }
}

// Pairs the k-th node of one block with the k-th of the other. Both blocks must come from the same
// Add method, or the members would not be vertical.
void CTrussMakerRect::AddVerticals(CWriter& w, UINT nUpper, UINT nLower, int nCount) {
  for (int k = 1; k <= nCount; ++k) w.Elem(nUpper + k, nLower + k, kTrussVertical);
}

void CTrussMakerRect::Pattern1(CWriter& w, const CLayout& g, double h) {
  const UINT nGrid = AddGrid(w, g, h);
  const UINT nCentres = AddCentres(w, g, 0.0);
  AddGridChords(w, g, nGrid, kTrussUpperChord);
  AddCentreChords(w, g, nCentres, kTrussLowerChord);
  AddCornerMembers(w, g, nGrid, nCentres, kTrussDiagonal);
}

// Lower centres only where the row or the column is even; they are numbered on without gaps.
void CTrussMakerRect::Pattern2(CWriter& w, const CLayout& g, double h) {
  const UINT nGrid = AddGrid(w, g, h);
  // The keys cannot be computed because bays are left out, so they are looked up by row and
  // column. With nx = 5 and ny = 3, bays (1, 1) and (1, 3) are missing and 13 centres remain.
  std::map<std::pair<int, int>, UINT> lower;
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j)
      if (i % 2 == 0 || j % 2 == 0) lower[{i, j}] = w.Node(g.cx[j], g.cy[i], 0.0);
  AddGridChords(w, g, nGrid, kTrussUpperChord);
  // Even rows have a centre in each column, so these lookups find existing entries. A lookup of a
  // missing bay would insert key 0, and the loop over the map below would then write diagonals to
  // it.
  for (int i = 0; i < g.ny; i += 2)
    for (int j = 0; j + 1 < g.nx; ++j) w.Elem(lower[{i, j}], lower[{i, j + 1}], kTrussLowerChord);
  // Every centre of an even column exists, so the column is one chain of ny - 1 members.
  for (int j = 0; j < g.nx; j += 2)
    for (int k = 0; k + 1 < g.ny; ++k) w.Elem(lower[{k, j}], lower[{k + 1, j}], kTrussLowerChord);
  for (const auto& [ij, key] : lower) {
    const auto [i, j] = ij;
    w.Elem(Grid(g, nGrid, i, j), key, kTrussDiagonal);
    w.Elem(Grid(g, nGrid, i, j + 1), key, kTrussDiagonal);
    w.Elem(Grid(g, nGrid, i + 1, j), key, kTrussDiagonal);
    w.Elem(Grid(g, nGrid, i + 1, j + 1), key, kTrussDiagonal);
  }
}

// An upper grid of bay-edge midpoints: A on the x-direction edges, B on the y-direction edges.
void CTrussMakerRect::Pattern3(CWriter& w, const CLayout& g, double h) {
  const UINT nA = w.nLastNode;
  for (int i = 0; i <= g.ny; ++i)
    for (int j = 0; j < g.nx; ++j) w.Node(g.cx[j], g.Y[i], h);
  const UINT nB = w.nLastNode;
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j <= g.nx; ++j) w.Node(g.X[j], g.cy[i], h);
  const UINT nCentres = AddCentres(w, g, 0.0);
  // A has nx nodes in a row and ny + 1 rows, B has nx + 1 in a row and ny rows; the row length in
  // each formula must match its loop.
  auto A = [&](int i, int j) { return nA + i * g.nx + j + 1; };
  auto B = [&](int i, int j) { return nB + i * (g.nx + 1) + j + 1; };

  // The rectangle's corners carry no node. The side chains end at the outermost midpoints, and A-B
  // members close the corners obliquely.
  for (int i : {0, g.ny})
    for (int j = 0; j + 1 < g.nx; ++j) w.Elem(A(i, j), A(i, j + 1), kTrussUpperChord);
  for (int j : {0, g.nx})
    for (int i = 0; i + 1 < g.ny; ++i) w.Elem(B(i, j), B(i + 1, j), kTrussUpperChord);
  // Each B node is joined to the A nodes left and right of it on the grid lines i and i + 1. On
  // the two outer x lines only one side exists, and the test on aj drops the other.
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j <= g.nx; ++j)
      for (const auto& [ai, aj] : {std::pair{i, j - 1}, {i, j}, {i + 1, j - 1}, {i + 1, j}})
        if (aj >= 0 && aj < g.nx) w.Elem(A(ai, aj), B(i, j), kTrussUpperChord);
  AddCentreChords(w, g, nCentres, kTrussLowerChord);
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j) {
      const UINT c = Centre(g, nCentres, i, j);
      w.Elem(A(i, j), c, kTrussDiagonal);
      w.Elem(A(i + 1, j), c, kTrussDiagonal);
      w.Elem(B(i, j), c, kTrussDiagonal);
      w.Elem(B(i, j + 1), c, kTrussDiagonal);
    }
}

// Lower centres on the outer ring and where i + j is odd, keyed by their place in the full block
// of centres, so the cells left out leave gaps in the keys.
void CTrussMakerRect::Pattern4(CWriter& w, const CLayout& g, double h) {
  const UINT nGrid = AddGrid(w, g, h);
  const UINT nCentres = w.nLastNode;
  // With 5 by 5 bays the cells (1, 1), (1, 3), (2, 2), (3, 1) and (3, 3) are left out and 20
  // remain.
  auto present = [&](int i, int j) { return (i + j) % 2 == 1 || i == 0 || i == g.ny - 1 || j == 0 || j == g.nx - 1; };
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j)
      if (present(i, j)) {
        // Written straight into the map under the computed key, without Node. Node does not count
        // these keys, so no further node block may follow in this pattern.
        TW_NODE_D& node = w.nodes[Centre(g, nCentres, i, j)];
        node.dX = g.cx[j];
        node.dY = g.cy[i];
        node.dZ = 0.0;
      }
  auto C = [&](int i, int j) { return Centre(g, nCentres, i, j); };

  AddGridChords(w, g, nGrid, kTrussUpperChord);
  // The outer ring is complete, so its chains can run straight through without asking for present.
  for (int i : {0, g.ny - 1})
    for (int j = 0; j + 1 < g.nx; ++j) w.Elem(C(i, j), C(i, j + 1), kTrussLowerChord);
  for (int j : {0, g.nx - 1})
    for (int i = 0; i + 1 < g.ny; ++i) w.Elem(C(i, j), C(i + 1, j), kTrussLowerChord);
  // Oblique chords link each odd cell to the row before it. Moving one row and one column keeps i
  // + j odd, so the other end exists too, and looking only backwards writes each member once.
  for (int i = 1; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j)
      if ((i + j) % 2 == 1) {
        if (j - 1 >= 0) w.Elem(C(i, j), C(i - 1, j - 1), kTrussLowerChord);
        if (j + 1 < g.nx) w.Elem(C(i, j), C(i - 1, j + 1), kTrussLowerChord);
      }
  for (int i = 0; i < g.ny; ++i)
    for (int j = 0; j < g.nx; ++j)
      if (present(i, j)) {
        w.Elem(Grid(g, nGrid, i, j), C(i, j), kTrussDiagonal);
        w.Elem(Grid(g, nGrid, i, j + 1), C(i, j), kTrussDiagonal);
        w.Elem(Grid(g, nGrid, i + 1, j), C(i, j), kTrussDiagonal);
        w.Elem(Grid(g, nGrid, i + 1, j + 1), C(i, j), kTrussDiagonal);
      }
}

void CTrussMakerRect::Pattern5(CWriter& w, const CLayout& g, double h) {
  const UINT nGrid = AddGrid(w, g, h);
  // Both centre blocks use the same loops, so the k-th upper centre stands right above the k-th
  // lower one, as AddVerticals needs.
  const UINT nUpperCentres = AddCentres(w, g, h);
  const UINT nLowerCentres = AddCentres(w, g, 0.0);
  AddBoundaryChords(w, g, nGrid, kTrussUpperChord);
  AddCornerMembers(w, g, nGrid, nUpperCentres, kTrussUpperChord);
  AddCentreChords(w, g, nLowerCentres, kTrussLowerChord);
  // Only the upper grid corners send diagonals down; the upper centres reach the lower layer
  // through the verticals.
  AddCornerMembers(w, g, nGrid, nLowerCentres, kTrussDiagonal);
  AddVerticals(w, nUpperCentres, nLowerCentres, g.nx * g.ny);
}

// Two equal grids joined by verticals alone, with no diagonals in the layers or between them.
void CTrussMakerRect::Pattern6(CWriter& w, const CLayout& g, double h) {
  const UINT nUpper = AddGrid(w, g, h);
  const UINT nLower = AddGrid(w, g, 0.0);
  AddGridChords(w, g, nUpper, kTrussUpperChord);
  AddGridChords(w, g, nLower, kTrussLowerChord);
  AddVerticals(w, nUpper, nLower, (g.nx + 1) * (g.ny + 1));
}

void CTrussMakerRect::Pattern7(CWriter& w, const CLayout& g, double h) {
  // Each layer is a grid block followed by a centre block. The four bases must stay apart, since
  // grids and centres differ in row length.
  const UINT nUpper = AddGrid(w, g, h);
  const UINT nUpperCentres = AddCentres(w, g, h);
  const UINT nLower = AddGrid(w, g, 0.0);
  const UINT nLowerCentres = AddCentres(w, g, 0.0);
  AddBoundaryChords(w, g, nUpper, kTrussUpperChord);
  AddCornerMembers(w, g, nUpper, nUpperCentres, kTrussUpperChord);
  AddBoundaryChords(w, g, nLower, kTrussLowerChord);
  AddCornerMembers(w, g, nLower, nLowerCentres, kTrussLowerChord);
  // The one set of members that slopes between the layers: from the upper grid corners to the
  // lower centres.
  AddCornerMembers(w, g, nUpper, nLowerCentres, kTrussDiagonal);
  // The counts are the sizes of the node blocks; a larger one would run on into the block that
  // follows.
  AddVerticals(w, nUpper, nLower, (g.nx + 1) * (g.ny + 1));
  AddVerticals(w, nUpperCentres, nLowerCentres, g.nx * g.ny);
}
