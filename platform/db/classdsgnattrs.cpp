/*
 * Stores the design attributes: records for factors, lengths, limits and densities, and the two
 * settings records with their defaults. Each Serialize lists its fields in the saved order, and
 * the settings records that grew over time stop at the version they were written with. The
 * GetOrDefault methods return a copy, so changing it does not alter the table.
 */
#include "classdsgnattrs.h"

#include <iterator>

namespace {
// Writes the elements without a count, so changing an array's size changes the saved layout.
template <class T, size_t N>
void Fields(CDBArchive& ar, std::array<T, N>& a) {
  for (T& v : a) ar.Field(v);
}
}  // namespace

void T_SSSF_D::Serialize(CDBArchive& ar) { Fields(ar, dFactor); }

void T_KFAC_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(dKx);
  ar.Field(dKy);
}

void T_LTSR_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(dLimit1);
  ar.Field(dLimit2);
}

void T_MRFT_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  ar.Field(dFactor);
}

void T_LENG_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembK);
  Fields(ar, dLength);
  ar.Field(nTwoValues);
}

void T_CTRD_D::Serialize(CDBArchive& ar) {
  ar.Field(dMomentRedist);
  ar.Field(nSlabRebarType);
  // Each check ends the record for older models: a version 3 record is read up to
  // nSpaceLimitFootingBeam and no further. New fields therefore belong at the end, behind a check
  // of their own, with the version raised.
  if (!ar.HasRecordVersion(2)) return;  // models saved before the pile values
  ar.Field(dPileDiameter);
  ar.Field(dPileCapacity);
  if (!ar.HasRecordVersion(3)) return;  // models saved before the covers and limits
  ar.Field(dBeamCover);
  ar.Field(dColumnCover);
  ar.Field(dWallDe);
  ar.Field(dWallDw);
  ar.Field(dFootingDo);
  ar.Field(dPileCapDo);
  ar.Field(dFlatSlabDo);
  ar.Field(nSpaceLimitBeam);
  ar.Field(nSpaceLimitColumn);
  ar.Field(nSpaceLimitBrace);
  ar.Field(nSpaceLimitFootingBeam);
  if (!ar.HasRecordVersion(4)) return;  // models saved before the bar grades
  ar.Field(bSingleGrade);
  ar.Field(strSplitBarName);
  ar.Field(strLowerBarName);
  ar.Field(strUpperGrade);
  ar.Field(strLowerGrade);
  ar.Field(strSingleGrade);
  if (!ar.HasRecordVersion(5)) return;  // models saved before the drawing-data values
  ar.Field(bGirderDrawing);
  ar.Field(strGirderText);
  ar.Field(nGirderValue);
  ar.Field(dGirderValue1);
  ar.Field(dGirderValue2);
  ar.Field(dStairValue);
  ar.Field(bStairBar);
  ar.Field(nStairBarValue);
  ar.Field(strStairBar);
}

T_CTRD_D CClassCtrd::GetOrDefault() const {
  T_CTRD_D rec;
  // A model without the record gets the initial values, so callers need not handle its absence.
  if (!Get(kKey, rec)) rec.Initialize();
  return rec;
}

void T_DCTL_D::Serialize(CDBArchive& ar) {
  ar.Field(dCover);
  if (!ar.HasRecordVersion(2)) return;  // models saved before the grades
  ar.Field(nColMainGradeK);
  ar.Field(nColStirrupGradeK);
  ar.Field(nWallVertGradeK);
  ar.Field(nWallHorzGradeK);
  if (!ar.HasRecordVersion(3)) return;  // models saved before the lists
  ar.Field(membs);
  ar.Field(groups);
  ar.Field(stories);
}

std::string CClassDctl::GetGradeStringByKey(UINT nGradeK) {
  static const char* const kGrades[] = {"SD300", "SD350", "SD400", "SD500", "SD600"};
  // Keys count from 1: 1 gives SD300 and 5 gives SD600, while 0 and 6 give an empty string.
  // Testing for 1 first keeps the unsigned subtraction from wrapping.
  return nGradeK >= 1 && nGradeK <= std::size(kGrades) ? kGrades[nGradeK - 1] : std::string();
}

T_DCTL_D CClassDctl::GetOrDefault() const {
  T_DCTL_D rec;
  if (!Get(kKey, rec)) rec.Initialize();
  return rec;
}

void T_MASN_D::Serialize(CDBArchive& ar) { ar.Field(dDensity); }

double CClassMasn::GetMembDensity(UINT nMembK) const {
  T_MASN_D rec;
  // A result of 0.0 stands both for a member without a record and for a stored density of zero.
  return Get(nMembK, rec) ? rec.dDensity : 0.0;
}

void T_PGRW_D::Serialize(CDBArchive& ar) {
  ar.Field(nRowsLeft);
  ar.Field(nRowsRight);
}

DB_DEFINE_TABLE(CClassSssf)
DB_DEFINE_TABLE(CClassKfac)
DB_DEFINE_TABLE(CClassLtsr)
DB_DEFINE_TABLE(CClassMrft)
DB_DEFINE_TABLE(CClassLeng)
DB_DEFINE_TABLE(CClassCtrd)
DB_DEFINE_TABLE(CClassDctl)
DB_DEFINE_TABLE(CClassMasn)
DB_DEFINE_TABLE(CClassPgrw)
