// Flat double-layer trusses over a circle or an annulus centred on the z axis: the upper layer at
// z = h, the lower at z = 0.
#pragma once

#include "src/truss/trussmaker.h"

class CTrussMakerCircle : public CTrussMaker {
 public:
  BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) override;

 private:
  // One row of points for each angular step, inner point first.
  using CRows = std::vector<T_Seg>;

  // Places a point at radius r and angle phi and numbers it.
  static void Place(CWriter& w, T_Pos3& pos, double r, double phi, double z);

  static void Pattern1(CWriter& w, double D, double d, int m, int n, double h);
  static void Pattern2(CWriter& w, double D, int m, int n, double h);
  static void Pattern3(CWriter& w, double D, double d, int m, int n, double h);
};
