// Adding a generated truss to the model: its nodes placed through the node placement (so
// points already there are reused), its members as truss chords and webs, and one truss set
// holding them, in one step.
#pragma once

#include "platform/base/types.h"
#include "trussmodel.h"

class CModelerCore;
class CTextProgressCtrl;

// The truss's placement: turned by the angle about the vertical through base node 1, then
// moved so that base node 1 lies on the insertion point (no scaling).
struct T_TRUSS_PLACEMENT {
  double base[3] = {0, 0, 0};    // base node 1, truss frame
  double insert[3] = {0, 0, 0};  // insertion point 1, global
  double dAngle = 0.0;           // radians, counter-clockwise seen from above
  void Apply(const TW_NODE_D& n, double out[3]) const;
};

class CModelerTruss {
 public:
  static constexpr int kChordType = 251;
  static constexpr int kWebType = 252;

  explicit CModelerTruss(CModelerCore& core) : m_core(core) {}

  // Adds a generated truss to the geometry service's database (CModeler2::Instance) in one
  // step: placed rigidly with base node 1 on insertion point 1 and turned about the vertical so
  // that base 1 -> base 2 runs along insertion 1 -> insertion 2 in plan; chords become truss
  // chords (251) with the upper or lower chord section, webs truss webs (252) with the diagonal
  // section; all join one new truss set. The joint self-weight (percent) is taken but not kept:
  // the set record has no field for it yet. The bar, when given, steps once per member. Non-zero on success; 0 with one message line and
  // nothing changed on a refusal.
  static int CreateTruss(const CTrussNodeMap& nodes, const CTrussElemMap& elems, UINT nMatlK, UINT nSectUpper,
                         UINT nSectLower, UINT nSectDiagonal, double dJointWeight, UINT nBaseNode1, UINT nBaseNode2,
                         UINT nInsertPont1, UINT nInsertPont2, CTextProgressCtrl* pProgress);

  int Create(const CTrussNodeMap& nodes, const CTrussElemMap& elems, UINT nMatlK, const UINT sects[3],
             double dJointWeight, UINT nBase1, UINT nBase2, UINT nInsert1, UINT nInsert2,
             CTextProgressCtrl* pProgress);

  // The placement of base 1 -> base 2 onto insertion 1 -> insertion 2; the message key of the
  // refusal (null when placed).
  static const char* ComputePlacement(const TW_NODE_D& b1, const TW_NODE_D& b2, const double p1[3],
                                      const double p2[3], double dTol, T_TRUSS_PLACEMENT& out);

 private:
  CModelerCore& m_core;
};
