/*
 * Saves the seismic settings and result parameters, and works out design categories and base
 * shears. Saving and loading share one field order in each Serialize, which stops when ListCount
 * rejects a list's count. The result getters read through GetOrInitial, so a model without the
 * record gives zeros, and GetBaseShear builds on GetCsFinal.
 */
#include "classseis.h"

#include <cstdint>

namespace {

// The count of a list that follows; on reading, a count the bytes left cannot hold (each item at
// least nMinBytes) fails the archive instead of allocating.
template <class V>
bool ListCount(CDBArchive& ar, V& list, size_t nMinBytes) {
  std::uint32_t n = static_cast<std::uint32_t>(list.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // Dividing avoids the overflow that n * nMinBytes could meet: with 80 bytes left and 16 per
    // item, 5 passes and 6 fails.
    if (ar.IsFailed() || n > ar.GetRemaining() / nMinBytes) {
      ar.SetFailed();
      return false;
    }
    // Default items are made here so that the caller's one loop can fill them on loading and write
    // the existing ones on saving.
    list.assign(n, {});
  }
  return true;
}

void SerializeCode(CDBArchive& ar, T_SEIS_CODE& c) {
  ar.Field(c.nZone);
  ar.Field(c.dZoneFactor);
  ar.Field(c.dS);
  ar.Field(c.dFa);
  ar.Field(c.dSds);
  ar.Field(c.dSd1);
  ar.Field(c.nUseGroup);
  ar.Field(c.dImportance);
}

// The category of one spectral value against its four bounds: the bounds of categories B, C
// and D; use group 0 (special) takes one category more from C on and D from the C bound.
std::string Category(int nUseGroup, double v, const double (&bounds)[3]) {
  // n counts the bounds reached, and a value equal to a bound has reached it. A short-period 0.33
  // gives n = 2: category D for use group 0, C for groups 1 and 2.
  int n = 0;
  while (n < 3 && v >= bounds[n]) ++n;
  if (n == 0) return "A";
  if (n == 3) return "D";
  if (nUseGroup == 0) return n == 1 ? "C" : "D";
  return n == 1 ? "B" : "C";
}

}  // namespace

// The result points into this record's own array, so it must not outlive the record.
const T_SEIS_CODE* T_SEIS_D::GetCode() const {
  switch (nCodeType) {
    case 1:
      return &code[0];
    case 2:
      return &code[1];
    case 3:
    case 4:
      return &code[2];
    default:
      return nullptr;
  }
}

void T_SEIS_D::Serialize(CDBArchive& ar) {
  ar.Field(nCodeType);
  for (T_SEIS_CODE& c : code) SerializeCode(ar, c);
  if (!ListCount(ar, angles, 8)) return;
  for (T_SEIS_ANGLE& a : angles) {
    ar.Field(a.dAngle);
    for (int i = 0; i < 2; ++i) {
      ar.Field(a.strSystemA[i]);
      ar.Field(a.strSystemB[i]);
      ar.Field(a.dR[i]);
      ar.Field(a.dOmega[i]);
      ar.Field(a.dCd[i]);
    }
  }
}

void CClassSeis::GetInitDefaultSeisData(T_SEIS_D& rec) {
  rec.Initialize();
  rec.nCodeType = 3;
  for (T_SEIS_CODE& c : rec.code) {
    c.nZone = 0;
    c.dZoneFactor = 0.11;
    c.dS = 0.22;
    c.dFa = 1.3;
    c.dSds = 0.22 * 2.5 * 1.3 * 2.0 / 3.0;
    c.dSd1 = 0.22 * 1.5 * 2.0 / 3.0;
    c.nUseGroup = 1;
    c.dImportance = 1.2;
  }
  T_SEIS_ANGLE a;
  a.strSystemA = {"철근콘크리트", "철근콘크리트"};
  a.strSystemB = {"보통모멘트골조", "보통모멘트골조"};
  rec.angles.push_back(a);
}

BOOL CClassSeis::CalcKBC2009KBC2016SeisDesignCategory(int nUseGroup, double dSds, double dSd1, std::string& text1,
                                                      std::string& text2, std::string& text3) {
  if (nUseGroup < 0 || nUseGroup > 2) return FALSE;
  static constexpr double kShort[3] = {0.167, 0.33, 0.50};
  static constexpr double kOneSecond[3] = {0.067, 0.133, 0.20};
  text1 = Category(nUseGroup, dSds, kShort);
  text2 = Category(nUseGroup, dSd1, kOneSecond);
  // Single letters compare alphabetically, so the greater text is the more severe category. The
  // default data (0.477 and 0.22, use group 1) give C and D, hence D.
  text3 = text1 > text2 ? text1 : text2;
  return TRUE;
}

std::string CClassSeis::MakeNameResistanceSystemCategoryWithIndex(const std::string& strA, const std::string& strB) {
  if (strA.empty()) return strB;
  if (strB.empty()) return strA;
  return strA + " " + strB;
}

void T_SPFC_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  if (!ListCount(ar, points, 16)) return;
  for (auto& [t, v] : points) {
    ar.Field(t);
    ar.Field(v);
  }
}

void T_SPLC_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nDir);
  ar.Field(nSpfcK);
  ar.Field(dScale);
}

void T_RSTP_D::Serialize(CDBArchive& ar) {
  ar.Field(bDriftPair1);
  for (int i = 0; i < 2; ++i) {
    ar.Field(dCsFinal[i]);
    ar.Field(dApproxPeriod[i]);
  }
  // At least 12 bytes an item: a 4-byte key and an 8-byte value.
  if (!ListCount(ar, baseShearRS, 12)) return;
  for (auto& [k, v] : baseShearRS) {
    ar.Field(k);
    ar.Field(v);
  }
}

T_RSTP_D CClassRstp::GetOrInitial() const {
  T_RSTP_D rec;
  if (!Get(kKey, rec)) rec.Initialize();
  return rec;
}

double CClassRstp::GetCsFinal(int nDir) const {
  // The test also guards the array index; a direction such as 2 yields 0, and GetBaseShear then
  // returns two zeros.
  return nDir == 0 || nDir == 1 ? GetOrInitial().dCsFinal[static_cast<size_t>(nDir)] : 0.0;
}

double CClassRstp::GetApproximatePeriod(int nDir) const {
  return nDir == 0 || nDir == 1 ? GetOrInitial().dApproxPeriod[static_cast<size_t>(nDir)] : 0.0;
}

double CClassRstp::GetBaseShearByRS(UINT nSplcK) const {
  // Binding straight to the member keeps the temporary record alive for the whole loop. With
  // duplicate keys the first entry wins.
  for (const auto& [k, v] : GetOrInitial().baseShearRS)
    if (k == nSplcK) return v;
  return 0.0;
}

void CClassRstp::GetBaseShear(double dWeight, int nDir, double& dVa, double& dVb) const {
  dVa = GetCsFinal(nDir) * dWeight;
  dVb = 0.85 * dVa;
}

DB_DEFINE_TABLE(CClassSeis)
DB_DEFINE_TABLE(CClassSpfc)
DB_DEFINE_TABLE(CClassSplc)
DB_DEFINE_TABLE(CClassRstp)
