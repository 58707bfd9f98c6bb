/*
 * Presents the current units as a set of five codes. The length and force codes live in
 * CUnitCtrl's settings and are read from there each time, so a change made there shows here too;
 * the other three are kept in a static of this module.
 */
#include "unitindex.h"

#include "unitctrl.h"

namespace {

// The codes of the current unit set beyond the length and force units.
T_UNIT_INDEX& UnitIndexRest() {
  static T_UNIT_INDEX s;
  return s;
}

}  // namespace

T_UNIT_INDEX CUnitIndexCtrl::GetUnitIndexCurrent() {
  T_UNIT_INDEX index = UnitIndexRest();
  index.nLength = CUnitCtrl::GetDocSettings().nCurLengthUnit;
  index.nForce = CUnitCtrl::GetDocSettings().nCurForceUnit;
  return index;
}

bool CUnitIndexCtrl::SetUnitIndexCurrent(const T_UNIT_INDEX& index, int /*nFlag*/) {
  if (!T_DOC_SETTINGS::IsLengthUnit(index.nLength) || !T_DOC_SETTINGS::IsForceUnit(index.nForce)) return false;
  T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
  s.nCurLengthUnit = index.nLength;
  s.nCurForceUnit = index.nForce;
  if (!CUnitCtrl::SetDocSettings(s)) return false;
  // Stored only after the settings were accepted, so a refusal leaves both places as they were.
  UnitIndexRest() = index;
  return true;
}
