// Single-layer domes: a spherical cap over a base circle of diameter D in the plane z = 0, its
// crown at z = f. Every member is an upper chord.
#pragma once

#include "src/truss/trussmaker.h"

class CTrussMakerSphere : public CTrussMaker {
 public:
  BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) override;

 private:
  // The sphere of one record and its rings.
  struct CDome {
    double R = 0.0;       // sphere radius
    double f = 0.0;       // rise
    double alpha = 0.0;   // polar angle of the base circle
    double theta0 = 0.0;  // polar angle of the opening
    int m = 0;
    int n = 0;
    bool bCrown = false;  // ring 0 is the single crown node
    // Ring i's node s (ring 0 is the crown when bCrown).
    UINT Ring(int i, int s) const;
    void Place(CWriter& w, double theta, double phi) const;
  };

  static void Pattern1(CWriter& w, const CDome& dome);
  // The rings of patterns 2 to 4 (turned half a step on even rings when bTurnEven) and their
  // ring members.
  static void AddRings(CWriter& w, const CDome& dome, bool bTurnEven);
  static void Pattern2(CWriter& w, const CDome& dome);
  static void Pattern3(CWriter& w, const CDome& dome);
  static void Pattern4(CWriter& w, const CDome& dome);
};
