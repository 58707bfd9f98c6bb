// A unit set of the model database: five unit codes, of which this program reads the first (the
// length unit code) and the third (the force unit code). The other three are kept as given.
// The export unit set of the exchange files is {0, 0, 2, 1, 0}: millimetres and kilonewtons.
#pragma once

struct T_UNIT_INDEX {
  int nLength = 0;  // length unit code (docs/units.md)
  int nValue2 = 0;
  int nForce = 2;   // force unit code
  int nValue4 = 1;
  int nValue5 = 0;
  bool operator==(const T_UNIT_INDEX&) const = default;
};

// The current unit set, over the unit control's settings (CUnitCtrl).
class CUnitIndexCtrl {
 public:
  // The current length and force unit codes, and the three other codes the last
  // SetUnitIndexCurrent gave ({0, 0, 2, 1, 0} before any).
  static T_UNIT_INDEX GetUnitIndexCurrent();
  // Makes the set's length and force units current (the model length unit and the tolerances
  // stay); false, and nothing changes, when a code is unknown. nFlag is not used. The values in
  // the database stay as they are: a reader converts them from the database's own length unit
  // (T_DOC_SETTINGS of the database) into the current one.
  static bool SetUnitIndexCurrent(const T_UNIT_INDEX& index, int nFlag = 0);
};
