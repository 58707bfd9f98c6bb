#include "modeltables.h"

void T_ACTL_D::Serialize(CDBArchive& ar) {
  ar.Field(bTimeHistory);
  if (!ar.HasRecordVersion(2)) return;  // models saved before the erection-sequence switch
  ar.Field(bErectionSequence);
}
