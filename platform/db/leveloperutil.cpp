/*
 * Converts the level tolerance, held in millimetres, to the current length unit on every call.
 */
#include "leveloperutil.h"

#include "unitctrl.h"

double CLevelOperUtil::GetLevelTolerance() {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM,
                                             CUnitCtrl::KIND_LENGTH, CUnitCtrl::GetDocSettings().dLevelTolerance);
}
