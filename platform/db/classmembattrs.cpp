/*
 * Passes the fields of the small member records to the archive one by one. The order of the calls
 * is the stored layout, so both have to stay in step.
 */
#include "classmembattrs.h"

namespace {
template <class T, size_t N>
void Fields(CDBArchive& ar, std::array<T, N>& a) {
  for (T& v : a) ar.Field(v);
}
}  // namespace

void T_FRLS_D::Serialize(CDBArchive& ar) {
  Fields(ar, nRelI);
  Fields(ar, nRelJ);
  // When this returns early, dPartI and dPartJ keep the values they had, 0 in a fresh record.
  if (!ar.HasRecordVersion(2)) return;  // models saved before the partial fixities
  Fields(ar, dPartI);
  Fields(ar, dPartJ);
}
void T_FRSF_D::Serialize(CDBArchive& ar) { Fields(ar, dFactor); }
void T_WSSF_D::Serialize(CDBArchive& ar) { Fields(ar, dFactor); }
void T_MCOR_D::Serialize(CDBArchive& ar) {
  for (double* v : {&dFillUse, &dFillColor, &dEdgeUse, &dEdgeColor, &dTransUse, &dTransparency}) ar.Field(*v);
}
void T_SINF_D::Serialize(CDBArchive& ar) {
  ar.Field(dValue1);
  ar.Field(dValue2);
}
void T_USWL_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(dValue);
}

DB_DEFINE_TABLE(CClassFrls)
DB_DEFINE_TABLE(CClassFrsf)
DB_DEFINE_TABLE(CClassWssf)
DB_DEFINE_TABLE(CClassMcor)
DB_DEFINE_TABLE(CClassSinf)
DB_DEFINE_TABLE(CClassUswl)
