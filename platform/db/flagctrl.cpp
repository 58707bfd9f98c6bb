/*
 * Converts the model's tolerances and its extent limit from millimetres into the current length
 * unit; settings are read again at each call and nothing is kept here.
 */
#include "flagctrl.h"

#include <cmath>

#include "unitctrl.h"

namespace {

double InCurrentUnit(double dMillimetres) {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM,
                                             CUnitCtrl::KIND_LENGTH, dMillimetres);
}

}  // namespace

double CFlagCtrl::GetMergeToleranceCurrentUnit() { return InCurrentUnit(CUnitCtrl::GetDocSettings().dMergeTolerance); }

double CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit() {
  return InCurrentUnit(CUnitCtrl::GetDocSettings().dCoordinateTolerance);
}

double CFlagCtrl::GetIntsToleranceCurrentUnit() {
  return InCurrentUnit(CUnitCtrl::GetDocSettings().dIntersectionTolerance);
}

double CFlagCtrl::GetModelExtentLimitCurrentUnit() { return InCurrentUnit(kModelExtentLimitMM); }

// NaN and infinity fail first; otherwise only the magnitude counts, and a value exactly at the
// limit passes.
bool CFlagCtrl::IsCoordinateInExtent(double v) {
  return std::isfinite(v) && std::fabs(v) <= GetModelExtentLimitCurrentUnit();
}
