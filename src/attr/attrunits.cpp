/*
 * Passes each value to CUnitCtrl with the kind of quantity it is: lengths and areas convert
 * between the current unit and the model length unit, unit weights between the current units and
 * the fixed force and length codes below.
 */
#include "attrunits.h"

#include "platform/db/unitctrl.h"

namespace attrunits {

namespace {
constexpr int kWeightForce = 0;   // kgf
constexpr int kWeightLength = 2;  // m
}  // namespace

double LengthToShown(double dStored) {
  return CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, dStored);
}

double LengthToStored(double dShown) {
  return CUnitCtrl::ConvValueModelLengthUnit2CurUnit(CUnitCtrl::KIND_LENGTH, dShown);
}

double AreaToShown(double dStored) {
  return CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_AREA, dStored);
}

double UnitWeightToShown(double dStored) {
  return CUnitCtrl::ConvertCurUnitData2TgtUnit(kWeightForce, kWeightLength, CUnitCtrl::KIND_UNIT_WEIGHT, dStored);
}

double UnitWeightToStored(double dShown) {
  return CUnitCtrl::ConvertTgtUnitData2CurUnit(kWeightForce, kWeightLength, CUnitCtrl::KIND_UNIT_WEIGHT, dShown);
}

}  // namespace attrunits
