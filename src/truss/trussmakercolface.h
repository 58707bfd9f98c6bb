// Barrel-vault trusses: a circular arc of chord Y and rise f in the y-z plane, swept straight
// along x over the length X. Patterns 1 to 5 are single-layer grids; 6 and 7 add a lower layer
// h inside the arc.
#pragma once

#include <initializer_list>

#include "src/truss/trussmaker.h"

class CTrussMakerColFace : public CTrussMaker {
 public:
  BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) override;

 private:
  struct CVault {
    double X = 0.0;
    double f = 0.0;
    double R = 0.0;      // arc radius
    double alpha = 0.0;  // half angle of the arc
    double h = 0.0;
    int nX = 0;
    int nY = 0;
    double XLine(int j) const { return j * X / nX; }
    double XMid(int j) const { return (XLine(j) + XLine(j + 1)) / 2; }
    // The point at x, arc position i (half steps allowed) and radius r.
    T_Pos3 Q(double x, double i, double r) const;
  };

  static T_Pos3 Mean(std::initializer_list<T_Pos3> points);

  static void Pattern1(CWriter& w, const CVault& v);
  static void Pattern2(CWriter& w, const CVault& v);
  static void Pattern3(CWriter& w, const CVault& v);
  static void Pattern4(CWriter& w, const CVault& v);
  static void Pattern5(CWriter& w, const CVault& v);
  static void Pattern6(CWriter& w, const CVault& v);
  static void Pattern7(CWriter& w, const CVault& v);
};
