/*
 * Checks the document settings and moves them to or from an archive, through one field sequence
 * for both directions.
 */
#include "docsettings.h"

#include <cmath>
#include <cstdint>

namespace {

// Zero passes; infinities and NaN are rejected along with negative values.
bool IsTolerance(double v) { return std::isfinite(v) && v >= 0.0; }

}  // namespace

bool T_DOC_SETTINGS::IsValid() const {
  return IsLengthUnit(nCurLengthUnit) && IsLengthUnit(nModelLengthUnit) && IsForceUnit(nCurForceUnit) &&
         IsTolerance(dMergeTolerance) && IsTolerance(dCoordinateTolerance) && IsTolerance(dIntersectionTolerance) &&
         IsTolerance(dLevelTolerance);
}

void T_DOC_SETTINGS::Serialize(CDBArchive& ar) {
  // Loading fills this copy, so a failed or invalid read leaves the record unchanged.
  T_DOC_SETTINGS v = *this;
  std::int32_t nCurLength = v.nCurLengthUnit;
  std::int32_t nModelLength = v.nModelLengthUnit;
  std::int32_t nCurForce = v.nCurForceUnit;
  ar.Field(nCurLength);
  ar.Field(nModelLength);
  ar.Field(nCurForce);
  ar.Field(v.dMergeTolerance);
  ar.Field(v.dCoordinateTolerance);
  ar.Field(v.dIntersectionTolerance);
  ar.Field(v.dLevelTolerance);
  // Storing ends here, without a validity check; a failed load leaves before its values are used.
  if (ar.IsStoring() || ar.IsFailed()) return;

  v.nCurLengthUnit = nCurLength;
  v.nModelLengthUnit = nModelLength;
  v.nCurForceUnit = nCurForce;
  if (!v.IsValid()) {
    ar.SetFailed();
    return;
  }
  *this = v;
}
