// Length units of the model: what a typed length becomes in the current unit. The unit settings
// come later; until then one factor (1 by default) turns model length units into current ones.
#pragma once

class CUnitCtrl {
 public:
  // The value in the model's length unit converted to the current unit. nReserved: the unit
  // kind of the caller (1 for lengths), not read yet.
  static double ConvValueModelLengthUnit2CurUnit(int /*nReserved*/, double value) { return value * s_factor; }

  static void SetModelLengthFactor(double factor) { s_factor = factor; }
  static double GetModelLengthFactor() { return s_factor; }

 private:
  static inline double s_factor = 1.0;
};
