/*
 * Finds or creates wall-opening types, so that equal openings share a record.
 */
#include "classtwop.h"

#include <cmath>

#include "flagctrl.h"

void T_TWOP_D::Serialize(CDBArchive& ar) {
  ar.Field(dSill);
  ar.Field(dWidth);
  ar.Field(dHeight);
}

UINT CClassTwop::GetOrCreateOpeningType(double dSill, double dWidth, double dHeight) {
  // The negated comparisons refuse NaN too; a sill of 0 is valid, as for a door.
  if (!(dWidth > 0.0) || !(dHeight > 0.0) || !(dSill >= 0.0)) return 0;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  for (const auto& [k, r] : GetRecords())
    if (std::fabs(r.dSill - dSill) <= tol && std::fabs(r.dWidth - dWidth) <= tol &&
        std::fabs(r.dHeight - dHeight) <= tol)
      return k;
  // GetNewKey returning 0 means no key is available.
  const UINT nKey = GetNewKey();
  return (nKey != 0 && TR_Add(nKey, T_TWOP_D{dSill, dWidth, dHeight})) ? nKey : 0;
}

DB_DEFINE_TABLE(CClassTwop)
