// A generated truss as the generators write it and the geometry service adds it to the model:
// nodes in the truss's own frame (z up) and members between them, both keyed by number.
#pragma once

#include "platform/base/mapex.h"
#include "platform/base/types.h"

// One node of a generated truss, in the truss's own frame (z up).
struct TW_NODE_D {
  double dX = 0.0;
  double dY = 0.0;
  double dZ = 0.0;
};

// The member kinds of TW_ELEM_D::nKind.
inline constexpr int kTrussUpperChord = 0;
inline constexpr int kTrussLowerChord = 1;
inline constexpr int kTrussDiagonal = 2;
inline constexpr int kTrussVertical = 3;

// One member: the keys of its two end nodes and its kind.
struct TW_ELEM_D {
  UINT nNodeI = 0;
  UINT nNodeJ = 0;
  int nKind = kTrussUpperChord;
};

using CTrussNodeMap = CMapEx<UINT, UINT, TW_NODE_D, TW_NODE_D&>;
using CTrussElemMap = CMapEx<UINT, UINT, TW_ELEM_D, TW_ELEM_D&>;
