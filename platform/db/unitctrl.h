// Units of the model. Every length in the database is in the current length unit; the model
// length unit is the one the user types and reads in the command line. Values given in another
// unit (a "target" unit: a force unit and a length unit) convert to and from the current units
// by their quantity kind.
//
// Length unit codes: 0 mm, 1 cm, 2 m. Force unit codes: 0 kgf, 1 N, 2 kN, 3 tonf.
// Quantity kinds: 1 length, 9 area, 17 pressure (force / length^2), 18 unit weight
// (force / length^3). The force unit matters only for kinds 17 and 18. A value of any other
// kind, or given with an unknown unit code, comes back unchanged.
//
// The settings are one set for the process (the open model's); tests reset them.
#pragma once

#include <string>

#include "docsettings.h"

class CUnitCtrl {
 public:
  static constexpr int KIND_LENGTH = 1;
  static constexpr int KIND_AREA = 9;
  static constexpr int KIND_PRESSURE = 17;
  static constexpr int KIND_UNIT_WEIGHT = 18;

  // The units and tolerances in force.
  static const T_DOC_SETTINGS& GetDocSettings();
  // false (and nothing changes) when a unit code is unknown or a tolerance is negative or not a number.
  static bool SetDocSettings(const T_DOC_SETTINGS& settings);
  // Back to the defaults: mm, mm, kN and the default tolerances.
  static void ResetDocSettings();

  // v given in force unit nForceUnit and length unit nLengthUnit, in the current units.
  static double ConvValueTgtUnit2CurUnit(int nForceUnit, int nLengthUnit, int nKind, double v);
  static double ConvertTgtUnitData2CurUnit(int nForceUnit, int nLengthUnit, int nKind, double v);
  // v in the current units, given in force unit nForceUnit and length unit nLengthUnit.
  static double ConvValueCurUnit2TgtUnit(int nForceUnit, int nLengthUnit, int nKind, double v);
  static double ConvertCurUnitData2TgtUnit(int nForceUnit, int nLengthUnit, int nKind, double v);

  // A value typed in the model length unit, in the current unit (forces stay in the current
  // force unit), and back for showing.
  static double ConvValueModelLengthUnit2CurUnit(int nKind, double v);
  static double ConvValueCurUnit2ModelLengthUnit(int nKind, double v);
  // A value given in a target unit, in the model length unit (for notices in the command line).
  static double ConvValueTgtUnit2ModelLengthUnit(int nForceUnit, int nLengthUnit, int nKind, double v);

  // The text of a unit: kind 2 gives the current length unit ("mm", "cm", "m"); other kinds
  // give an empty text.
  static std::string GetUnitSystem(int nKind);
  // The text of a length unit code; empty for an unknown code.
  static std::string GetLengthUnitText(int nLengthUnit);

  // How many current units one model length unit is (1 when both are the same).
  static double GetModelLengthFactor();
  // Picks the model length unit that is factor current units (1000 with mm current: m).
  // false, and nothing changes, when no length unit is that factor.
  static bool SetModelLengthFactor(double factor);

 private:
  static double Convert(int nFromForce, int nFromLength, int nToForce, int nToLength, int nKind, double v);
};
