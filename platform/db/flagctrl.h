// The tolerances of the open model, each in the current length unit. They are kept in
// millimetres with the model's settings (CUnitCtrl::GetDocSettings).
#pragma once

class CFlagCtrl {
 public:
  // Node identity, zero-length edges, same line (1 mm by default).
  static double GetMergeToleranceCurrentUnit();
  // Same height, lateral and vertical tests (0.1 mm by default).
  static double GetGeneralCoordinateToleranceCurrentUnit();
  // Intersections of boundary geometry (1 mm by default).
  static double GetIntsToleranceCurrentUnit();
};
