/*
 * Sets the order in which curve, bubble and design-section records pass through the archive, and
 * defines their tables.
 */
#include "classdwgtables.h"

namespace {

// Passes the elements one by one without a count, so changing an array's length changes the record
// layout.
template <size_t N>
void Fields(CDBArchive& ar, std::array<double, N>& v) {
  for (double& d : v) ar.Field(d);
}
template <size_t N>
void Fields(CDBArchive& ar, std::array<int, N>& v) {
  for (int& n : v) ar.Field(n);
}

}  // namespace

void T_CURVE_D::Serialize(CDBArchive& ar) {
  ar.Field(dWidth);
  ar.Field(dSweep);
}

void T_BBLE_D::Serialize(CDBArchive& ar) {
  ar.Field(nTrlnK);
  ar.Field(strLabel);
  Fields(ar, dPlace);
  Fields(ar, nPlace);
  ar.Field(dOffset);
  Fields(ar, nStyle);
  Fields(ar, dStyle);
  Fields(ar, nFlags);
}

void T_DECS_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(strName);
  ar.Field(strShape);
  ar.Field(strMaterial);
  Fields(ar, dValue);
}

DB_DEFINE_TABLE(CClassCurv)
DB_DEFINE_TABLE(CClassBble)
DB_DEFINE_TABLE(CClassDecs)
