// The stiffness properties of a frame section from its shape and sizes, in the section's own
// length unit: area, the second moments about the member's local y and z axes, and the torsion
// constant. The depth of a section runs along the member's local z, so Iy is the bending of the
// depth (the section's Ixx) and Iz that of the width (its Iyy).
//
// One rule per shape code:
//   "SB" rectangle, depth h and width b: A = bh, Iy = bh³/12, Iz = hb³/12 and, with b the
//        shorter side, J = h·b³·(1/3 − 0.21·(b/h)·(1 − (b/h)⁴/12)).
//   "SR" round, diameter d: A = πd²/4, Iy = Iz = πd⁴/64, J = πd⁴/32.
//   "H"  depth H, flange width B, web tw, flange tf: A = 2·B·tf + (H − 2tf)·tw,
//        Iy = (B·H³ − (B − tw)(H − 2tf)³)/12, Iz = (2·tf·B³ + (H − 2tf)·tw³)/12,
//        J = (2·B·tf³ + (H − 2tf)·tw³)/3.
//   "GEN" outline: A, Iy and Iz of the outline (CSectUtil::CalcSectData); J that of the
//        rectangle of the same area whose sides are in the proportion of the outline's extents.
#pragma once

#include "platform/db/results/resultmodel.h"

struct T_SECTION_PROPS {
  double A = 0.0;
  double Iy = 0.0;
  double Iz = 0.0;
  double J = 0.0;
};

class CSectionProperties {
 public:
  // False for a shape without a rule, or sizes that make no section.
  static bool Compute(const T_PSECT_D& sect, T_SECTION_PROPS& out);
  // The torsion constant of a solid rectangle of sides b and h (either order).
  static double RectangleTorsion(double b, double h);
};
