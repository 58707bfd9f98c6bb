#include "modeltables.h"

void T_ACTL_D::Serialize(CDBArchive& ar) {
  ar.Field(bTimeHistory);
  if (!ar.HasRecordVersion(2)) return;  // models saved before the erection-sequence switch
  ar.Field(bErectionSequence);
  if (!ar.HasRecordVersion(3)) return;  // models saved before the eigenvalue and P-delta switches
  ar.Field(bEigenValue);
  ar.Field(bPDelta);
}

DB_DEFINE_TABLE(CClassActl)
