/*
 * Writes two chords of b + 1 nodes each, then the chord members, the web and the verticals. All
 * members find their nodes through the key formulas U and W, so the first chord must be written
 * completely before the second. Merging comes last, because it decides from the finished diagonals
 * which chord nodes can go.
 */
#include "src/truss/trussmakerplane.h"

#include <cmath>
#include <set>
#include <vector>

BOOL CTrussMakerPlane::Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  const int b = param.nPlanePanels;
  const int p = param.nPattern;
  if (b < 1) return Refuse("IDS_MAIN_TRUSS_ERROR_PLANE1");
  if (p < 1 || p > 5) return FALSE;

  const double L = param.dPlaneLength;
  const double D = param.dPlaneD;
  const double E = param.dPlaneEndZ;
  CWriter w{nodes, elems};
  // Both chords are laid out step by step from their start.
  double x = 0.0;
  // The total climb includes E, so the chord ends at H2 + E, which is H2 above an end of the
  // second chord at E.
  double z = param.dPlaneH1;
  for (int i = 0; i <= b; ++i) {
    w.Node(x, 0.0, z);
    x += L / b;
    z += (param.dPlaneH2 - param.dPlaneH1 + E) / b;
  }
  const bool bBend = std::fabs(D) > 1e-5;
  x = 0.0;
  z = 0.0;
  for (int j = 0; j <= b; ++j) {
    if (j >= 1) {
      // The same additions as for the first chord, so opposite nodes have equal x and the
      // verticals stand upright.
      x += L / b;
      // With a bend the first step goes to D and the other b - 1 share the rest: b = 4, D = 1 and
      // E = 0.4 give 0, 1, 0.8, 0.6, 0.4. With b = 1 the division by b - 1 is not reached.
      if (!bBend)
        z += (E - D) / b;
      else if (j == 1)
        z = D;
      else
        z += (E - D) / (b - 1);
    }
    w.Node(x, 0.0, z);
  }
  // The first chord holds keys 1 to b + 1, the second b + 2 to 2b + 2.
  auto U = [](int i) -> UINT { return i + 1; };
  auto W = [b](int j) -> UINT { return b + 2 + j; };

  for (int i = 0; i < b; ++i) w.Elem(U(i), U(i + 1), kTrussUpperChord);
  for (int j = 0; j < b; ++j) w.Elem(W(j), W(j + 1), kTrussLowerChord);
  for (int i = 0; i < b; ++i) {
    const bool even = i % 2 == 0;
    // Rising from the second chord (W(i)-U(i+1)) or falling to it (U(i)-W(i+1)).
    auto rise = [&] { w.Elem(W(i), U(i + 1), kTrussDiagonal); };
    auto fall = [&] { w.Elem(U(i), W(i + 1), kTrussDiagonal); };
    // Patterns 1 and 2 zigzag and touch alternate nodes of each chord; 3 and 4 run parallel. The
    // last crosses both in each panel and alternates only the order of writing.
    switch (p) {
      case 1: even ? rise() : fall(); break;
      case 2: even ? fall() : rise(); break;
      case 3: fall(); break;
      case 4: rise(); break;
      default:
        if (even) {
          rise();
          fall();
        } else {
          fall();
          rise();
        }
        break;
    }
  }
  if (param.bPlaneVerticals)
    for (int i = 1; i < b; ++i) w.Elem(U(i), W(i), kTrussVertical);
  if (param.bPlaneEndVerticals) {
    w.Elem(U(b), W(b), kTrussVertical);
    w.Elem(U(0), W(0), kTrussVertical);
  }
  // An inner vertical would lose its node in the merge, so the two exclude each other. End
  // verticals stand on the chord ends, which are kept.
  if ((p == 1 || p == 2) && param.bPlaneMergeStraight && !param.bPlaneVerticals) MergeStraight(param, nodes, elems);
  return TRUE;
}

void CTrussMakerPlane::MergeStraight(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) {
  const int b = param.nPlanePanels;
  // The four chord ends stay whatever the web does.
  std::set<UINT> reached = {1, static_cast<UINT>(b + 1), static_cast<UINT>(b + 2), static_cast<UINT>(2 * b + 2)};
  // The second chord bends at its first inner node: that node stays.
  if (std::fabs(param.dPlaneD) > 1e-7) reached.insert(b + 3);
  elems.ForEach([&](UINT, const TW_ELEM_D& elem) {
    if (elem.nKind == kTrussDiagonal) {
      reached.insert(elem.nNodeI);
      reached.insert(elem.nNodeJ);
    }
  });
  // The key lists are taken once, so members removed later are still listed; the null check below
  // skips them.
  std::vector<UINT> nodeKeys, elemKeys;
  nodes.GetSortedKeys(nodeKeys);
  elems.GetSortedKeys(elemKeys);
  for (UINT node : nodeKeys) {
    if (reached.count(node)) continue;
    UINT nEnding = 0, nStarting = 0;
    for (UINT key : elemKeys) {
      const TW_ELEM_D* elem = elems.PLookup(key);
      if (!elem) continue;
      if (elem->nNodeJ == node) nEnding = key;
      if (elem->nNodeI == node) nStarting = key;
    }
    if (nEnding == 0 || nStarting == 0) continue;
    // Copied before the removals, which take the map entries away.
    const TW_ELEM_D ending = *elems.PLookup(nEnding);
    const TW_ELEM_D starting = *elems.PLookup(nStarting);
    elems.RemoveKey(nEnding);
    elems.RemoveKey(nStarting);
    // The merged member reuses a listed key and runs backwards: with b = 4 in pattern 1, node 3
    // goes and members 2-3 and 3-4 become 4-2. The neighbours of a dropped node are kept, so no
    // member is merged twice.
    TW_ELEM_D& merged = elems[nStarting];
    merged.nNodeI = starting.nNodeJ;
    merged.nNodeJ = ending.nNodeI;
    merged.nKind = starting.nKind;
    nodes.RemoveKey(node);
  }
}
