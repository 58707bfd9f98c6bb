/*
 * Reads three factors and the report's names from the model and the preferences, multiplies the
 * factors to a ground acceleration and finds its row in a table of ranges. ReadSeismicData fills
 * the record that EvaluateSeismicCapacity takes, and the text functions work from that result
 * alone. Nothing is kept between calls.
 */
#include "seismicreportdata.h"

#include <iterator>

#include "platform/base/msgdll.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbdif.h"
#include "platform/db/classseis.h"
#include "platform/db/database.h"
#include "platform/db/initctrl.h"
#include "platform/db/mathfunc.h"

namespace {

struct T_PGA_RANGE {
  double dLow;
  double dHigh;
  const char* mmi;
  double dMagLow;
  double dMagHigh;
};

// Ranges of the peak ground acceleration (g, lower bound included) and their intensity classes
// (U+2160 to U+2169, then Latin letters) with the magnitudes they stand for.
constexpr T_PGA_RANGE kRanges[] = {
    {0.002, 0.004, "Ⅰ", 1.0, 2.9}, {0.004, 0.008, "Ⅱ", 3.0, 3.9}, {0.008, 0.017, "Ⅲ", 3.0, 3.9},
    {0.017, 0.033, "Ⅳ", 4.0, 4.9}, {0.033, 0.066, "Ⅴ", 4.0, 4.9}, {0.066, 0.133, "Ⅵ", 5.0, 5.9},
    {0.133, 0.264, "Ⅶ", 5.0, 5.9}, {0.264, 0.528, "Ⅷ", 6.0, 6.9}, {0.528, 1.05, "Ⅸ", 6.0, 6.9},
    {1.05, 2.1, "Ⅹ", 7.0, 7.0},    {2.1, 4.191, "XI", 7.0, 7.0},    {4.191, 10000.0, "XII", 7.0, 7.0},
};
// The rows adjoin, each upper bound being the next lower bound, so a value from 0.002 to below
// 10000 meets exactly one row. A changed bound must be changed in both rows.
constexpr int kRangeCount = static_cast<int>(std::size(kRanges));

}  // namespace

BOOL CSeismicReportData::ReadSeismicData(const DB_CDataBase* pDB, T_SEISMIC_REPORT& data) {
  data.Reset();
  if (pDB) {
    const CClassBdif* pBdif = pDB->GetTable<CClassBdif>();
    T_BDIF_D bdif;
    if (pBdif && pBdif->Get(bdif)) {
      const CClassBdgn* pBdgn = pDB->GetTable<CClassBdgn>();
      T_BDGN_D bdgn;
      data.strProject = pBdgn && pBdgn->Get(bdgn) ? bdgn.strProject : bdif.strProject;
    }
    T_SEIS_D seis;
    const CClassSeis* pSeis = pDB->GetTable<CClassSeis>();
    // A model without a seismic record goes on with the values Initialize sets.
    if (!pSeis || !pSeis->Get(seis)) seis.Initialize();
    // A null code leaves the factors at 0, so the acceleration becomes 0 and no range is found.
    if (const T_SEIS_CODE* pCode = seis.GetCode()) {
      data.dFactor1 = pCode->dS;
      data.dFactor2 = pCode->dImportance;
      data.dFactor3 = pCode->dFa;
    }
  }
  // These texts come from the preferences, so they are filled even when pDB is null.
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  data.strCompany = pref.GetUserInfo(1);
  data.strSigner = pref.GetUserInfo(5);
  data.strSealImage = pref.GetUserInfo(7);
  return TRUE;
}

double CSeismicReportData::CalcPga(double dFactor1, double dFactor2, double dFactor3) {
  // Factors 0.22, 1.2 and 1.4 give 0.2464, which the rounding below turns into 0.246.
  const double p = dFactor1 * 0.6666666666666666 * dFactor2 * dFactor3;
  // The product first to nine decimals, so that a decimal half the binary product misses by a
  // few units of its last place (0.2465 held as 0.24649999...) still rounds up.
  return CMathFunc::mathRoundOff(CMathFunc::mathRoundOff(p, 9), 3);
}

T_SEISMIC_CAPACITY CSeismicReportData::EvaluateSeismicCapacity(const T_SEISMIC_REPORT& data) {
  T_SEISMIC_CAPACITY cap;
  cap.dPga = CalcPga(data.dFactor1, data.dFactor2, data.dFactor3);
  for (int i = 0; i < kRangeCount; ++i) {
    const T_PGA_RANGE& r = kRanges[i];
    // The rounded value is compared: a product of 0.1326 counts as 0.133 and lands in row 7, not
    // in row 6.
    if (r.dLow <= cap.dPga && cap.dPga < r.dHigh) {
      cap.nRange = i + 1;
      cap.dRangeLow = r.dLow;
      cap.dRangeHigh = r.dHigh;
      cap.strMmi = r.mmi;
      cap.dMagnitudeLow = r.dMagLow;
      cap.dMagnitudeHigh = r.dMagHigh;
      cap.bFound = true;
      return cap;
    }
  }
  // The number is 12 here as it is for the top row. Only bFound tells the two apart, which is why
  // the range and magnitude texts test it first.
  cap.nRange = kRangeCount;
  return cap;
}

std::string CSeismicReportData::GetPgaText(const T_SEISMIC_CAPACITY& cap) { return FormatC("%.3f", cap.dPga); }

std::string CSeismicReportData::GetRangeText(const T_SEISMIC_CAPACITY& cap) {
  if (!cap.bFound) return "";
  // The last row prints as a lower limit, so its upper bound of 10000 does not show in the text.
  if (cap.nRange == kRangeCount) return FormatC("%.3f이상", cap.dRangeLow);
  return FormatC("%.3f이상 %.3f미만", cap.dRangeLow, cap.dRangeHigh);
}

std::string CSeismicReportData::GetCapacityText(const T_SEISMIC_CAPACITY& cap) {
  return cap.strMmi + "-" + GetPgaText(cap);
}

std::string CSeismicReportData::GetMagnitudeText(const T_SEISMIC_CAPACITY& cap) {
  if (!cap.bFound) return "";
  // Rows 10 to 12 have both magnitude bounds at 7.0 and print as a lower limit; row 7 prints both
  // ends, "5.0~5.9".
  if (cap.nRange <= 9) return FormatC("%.1f~%.1f", cap.dMagnitudeLow, cap.dMagnitudeHigh);
  return FormatC("%.1f이상", cap.dMagnitudeLow);
}
