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

  // How far from the origin a coordinate of the model may lie: 1e9 mm (1,000 km) in every plan
  // and height direction, whatever the length unit.
  static constexpr double kModelExtentLimitMM = 1e9;
  static double GetModelExtentLimitCurrentUnit();
  // TRUE for a finite coordinate (in the current unit) within the extent limit.
  static bool IsCoordinateInExtent(double v);
};
