/*
 * Collects the values of the safety report from the model database and the result database into
 * one T_SAFETY_REPORT, which the workbook and Word writers turn into text. GatherReportData resets
 * the report and runs the Gather steps; the drift check comes after the seismic step because it
 * needs the use group found there and replaces the drifts stored there. Values without data keep
 * their reset state or a flag of 0, and the writers use those flags to print "-" or "해당없음". Drifts
 * and base shears are scaled to mm and kN, while other values carry the name of the current unit
 * beside them.
 */
#include "structsafetyreportdata.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/base/msgdll.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbdif.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classseis.h"
#include "platform/db/classstor.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/designcodename.h"
#include "platform/db/initctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/storyresult.h"
#include "platform/db/results/storyweight.h"
#include "platform/db/unitctrl.h"

namespace {

constexpr int kKindLength = 1;
constexpr int kKindForce = 3;
constexpr int kKindArea = 9;
constexpr int kKindPressure = 17;
// Target units for the conversion factors, unlike the kinds above, which say what sort of quantity
// is converted or named.
constexpr int kForceKN = 2;
constexpr int kLengthMM = 0;

// Reads the record stored under the table's own key. A null database, a missing table and a
// missing record all give false, so callers need just one test.
template <class TABLE, class T_REC>
bool ReadOne(const DB_CDataBase* pDB, T_REC& rec) {
  const TABLE* p = pDB ? pDB->template GetTable<TABLE>() : nullptr;
  return p && p->Get(TABLE::kKey, rec);
}

// Does not fail: a missing table gives a default-made record, and a missing record the table's
// initial one.
T_STND_D ReadStandard(const DB_CDataBase* pDB) {
  const CClassStnd* p = pDB ? pDB->GetTable<CClassStnd>() : nullptr;
  return p ? p->GetOrInitial() : T_STND_D{};
}

// The design code type of the model: 1 KBC2009, 2 KBC2016, 3 KDS 2019, 4 KDS 2022.
int CodeType(const T_STND_D& stnd) { return stnd.nStandardKind; }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. "from" must not be empty, because an empty text matches at every position
// and the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

// The largest magnitude of the three check-point drifts of the rows; false for no row.
bool LargestDrift(const std::vector<T_PDFT_D>& rows, bool bAllPoints, double& dMax) {
  bool bFound = false;
  for (const T_PDFT_D& r : rows) {
    // Starts from the third check point, which is the only one used unless bAllPoints is set.
    // Drifts of -5, 2 and 3 give 3 without the flag and 5 with it.
    double m = std::fabs(r.dDrift[2]);
    if (bAllPoints)
      for (double d : r.dDrift) m = std::max(m, std::fabs(d));
    // The first row replaces whatever the caller had in dMax; with no rows dMax is left as it was.
    dMax = bFound ? std::max(dMax, m) : m;
    bFound = true;
  }
  return bFound;
}

// A whole number read from s at pos (digits only); false when there is none.
bool ReadNumber(const std::string& s, size_t& pos, int& n) {
  // Takes at most six digits, which keeps n within the range of int. A seventh digit makes the
  // result false instead of cutting the number short.
  const size_t start = pos;
  n = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 6) n = n * 10 + (s[pos++] - '0');
  return pos > start && (pos >= s.size() || s[pos] < '0' || s[pos] > '9');
}

}  // namespace

// The two factors are found by converting 1.0 from the current units, so they hold only while
// those units stay the same; make the object right before gathering. With metres as the current
// unit the length factor is 1000, and a drift of 0.0123 becomes 12.3 mm.
CStructSafetyReportData::CStructSafetyReportData(const DB_CDataBase* pDB, const DB_CDataBase* pPost)
    : m_pDB(pDB),
      m_pPost(pPost),
      m_dLengthFactor(CUnitCtrl::ConvertCurUnitData2TgtUnit(0, kLengthMM, kKindLength, 1.0)),
      m_dForceFactor(CUnitCtrl::ConvertCurUnitData2TgtUnit(kForceKN, kLengthMM, kKindForce, 1.0)) {
  m_today = [] {
    // Flooring the system clock to whole days gives the day in UTC, not in the local time zone.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{days};
    return T_DATE{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day()))};
  };
}

// Reads record 1; without it the default record is returned, so callers can test the load switches
// directly.
T_LDCT_D CStructSafetyReportData::GetLoadControl() const {
  T_LDCT_D ldct;
  const CClassLdct* p = m_pDB ? m_pDB->GetTable<CClassLdct>() : nullptr;
  if (!p || !p->Get(1, ldct)) ldct = T_LDCT_D{};
  return ldct;
}

// Returns the keys of the static result cases of one type, in the table's record order. That order
// matters to callers that use the first two cases. Cases whose type equals the loaded "CS" text
// are left out.
std::vector<UINT> CStructSafetyReportData::GetStaticCases(const std::string& sType) const {
  std::vector<UINT> out;
  const CClassPStld* p = m_pPost ? m_pPost->GetTable<CClassPStld>() : nullptr;
  if (!p) return out;
  const std::string cs = CMsgDll::pfuncLoadStr("IDS_TB_POSTVIEW_CS");
  for (const auto& [k, rec] : p->GetRecords())
    if (rec.strType == sType && rec.strType != cs) out.push_back(k);
  return out;
}

// The order of the steps counts in one place: the allowable drift ratio further down depends on
// data.seis.nUseGroup, which GatherSeismic sets. The results of the single steps are not checked,
// so a step that ends early leaves its part partly filled and the rest is still gathered.
BOOL CStructSafetyReportData::GatherReportData(T_SAFETY_REPORT& data) {
  data.Reset();
  GatherGeneralInfo(data);
  GatherPileInfo(data.pile);
  GatherModes(data.mode);
  GatherSeismic(data.seis);
  GatherWind(data.wind);
  GatherDesigner(data.user);
  T_BDGN_D bdgn;
  if (ReadOne<CClassBdgn>(m_pDB, bdgn)) {
    data.strNonStructBuilding = bdgn.strNonStructBuilding;
    data.strNonStructMachine = bdgn.strNonStructMachine;
    data.strEtc = bdgn.strEtc;
  } else {
    data.strNonStructBuilding.clear();
    data.strNonStructMachine.clear();
    data.strEtc.clear();
  }
  std::vector<T_PDFT_D> rowsX, rowsY;
  // Both directions need rows. Otherwise the drifts that GatherSeismic stored remain, and no drift
  // ratio or allowable drift is computed.
  if (CollectStoryDrifts(rowsX, rowsY)) {
    // The allowable drift as a share of the story height: with use group 1, a height of 3000 mm
    // allows 3000 * 0.015 = 45 mm.
    const double ratio = data.seis.nUseGroup == 0 ? 0.01 : data.seis.nUseGroup == 1 ? 0.015 : 0.02;
    FillDriftCheck(data.seis.dir[0], rowsX, ratio);
    FillDriftCheck(data.seis.dir[1], rowsY, ratio);
  }
  data.strStoryLoad = GetStoryLoadText();
  data.strStoryLoadUnit = "kN";
  GatherTransferFlags(data);
  return TRUE;
}

// Returns before bGeneral is set when the building record is missing; the workbook writer then
// refuses to make a file and the Word writer prints "-". The design record, when present, takes
// precedence over the building record for the project, the address, the use and the height.
void CStructSafetyReportData::GatherGeneralInfo(T_SAFETY_REPORT& data) const {
  const T_STND_D stnd = ReadStandard(m_pDB);
  const int nCode = CodeType(stnd);
  const double zone = GetZoneFactor();
  T_BDIF_D bdif;
  if (!ReadOne<CClassBdif>(m_pDB, bdif)) return;
  const char* label = nCode > 2 ? "지역계수(Z)" : "지역계수";
  T_BDGN_D bdgn;
  const bool bGeneralData = ReadOne<CClassBdgn>(m_pDB, bdgn);
  if (bGeneralData) {
    data.strProject = bdgn.strProject;
    data.strLocation = FormatC("%s %s %s / %s = %g", bdgn.strAddress1.c_str(), bdgn.strAddress2.c_str(),
                               bdgn.strAddress3.c_str(), label, zone);
    data.strPurpose = bdgn.strUse;
  } else {
    data.strProject = bdif.strProject;
    data.strLocation = FormatC("%s %s %s / %s = %g", bdif.strAddress[0].c_str(), bdif.strAddress[1].c_str(),
                               bdif.strAddress[2].c_str(), label, zone);
    data.strPurpose = CClassBdif::GetBuildingUseByIndexCategory1(bdif.nUseIndex1) + "/" +
                      CClassBdif::GetBuildingUseByIndexCategory2(bdif.nUseIndex1, bdif.nUseIndex2);
  }
  // The project name is printed as one line, so line breaks in it become blanks.
  ReplaceAll(data.strProject, "\n", " ");
  data.bGeneral = 1;
  // The flag is the inverse of the stored switch: it is set when the water level is not ignored.
  data.bWaterLevel = bdif.bIgnoreWaterLevel == 0 ? 1 : 0;

  static const char* const kImportanceKeys[] = {"IDS_LD_Importance_Factor_SpeCial", "IDS_LD_Importance_Factor_1",
                                                "IDS_LD_Importance_Factor_2", "IDS_LD_Importance_Factor_3"};
  const int nImportance = CClassBdif::GetBuildingImportance(bdif.nImportance);
  // The importance index selects the text key, from 0 for the special class to 3; any other index
  // prints "-".
  data.strImportance = nImportance >= 0 && nImportance <= 3 ? CMsgDll::pfuncLoadStr(kImportanceKeys[nImportance]) : "-";

  data.dArea = bdif.dArea;
  data.strAreaUnit = CUnitCtrl::GetUnitSystem(kKindArea);

  // Stories above the base story; a basement story has its top at or below the ground (level 0).
  int nTotal = 0, nBasement = 0;
  double dTop = 0.0;
  if (const CClassStor* pStor = m_pDB->GetTable<CClassStor>()) {
    const UINT nBase = pStor->GetBaseStor();
    for (const auto& [k, rec] : pStor->GetRecords()) {
      // Example: a base story followed by stories with tops at -3, 0, 4 and 8 counts five records.
      // Taking off the base leaves four, two of them basements, which prints as "2층/2층" with the
      // height 8 if no design record gives another.
      const double top = pStor->GetStorTopLevel(k);
      if (nTotal == 0 && k == nBase) {
        dTop = top;
        ++nTotal;
        continue;
      }
      ++nTotal;
      dTop = std::max(dTop, top);
      if (top <= 0.0) ++nBasement;
    }
    if (nTotal > 0) --nTotal;  // the base story is a level, not a story
  }
  // The stored height of the design record wins; the highest story top is used only without that
  // record.
  const double height = bGeneralData ? bdgn.dHeight : dTop;
  const std::string unit = CUnitCtrl::GetUnitSystem(kKindLength);
  if (nBasement > 0)
    data.strStory = FormatC("%d층/%d층(%g%s)", nTotal - nBasement, nBasement, height, unit.c_str());
  else
    data.strStory = FormatC("%d층(%g%s)", nTotal - nBasement, height, unit.c_str());

  const std::string code = CDesignCodeName::GetStandardName(nCode);
  data.strCode = code.empty() ? std::string() : "건축구조기준 (" + code + ")";
  const char* material = bdif.nMaterial == 1 ? "RC" : bdif.nMaterial == 2 ? "Steel" : bdif.nMaterial == 3 ? "SRC" : "-";
  data.strStructType = FormatC("%s %s", material, CClassBdif::GetStructTypeByIndex(bdif.nStructType, 0).c_str());

  // Code types 3 and 4 name the soil classes S1 to S6, the earlier ones SA to SE, so class 2
  // prints as "S2" or "SB". A class outside the range leaves the text as the reset made it.
  if (nCode == 3 || nCode == 4) {
    if (bdif.nSiteClass >= 1 && bdif.nSiteClass <= 6) data.strSoilClass = FormatC("S%d", bdif.nSiteClass);
  } else if (bdif.nSiteClass >= 1 && bdif.nSiteClass <= 5) {
    static const char* const kClasses[] = {"SA", "SB", "SC", "SD", "SE"};
    data.strSoilClass = kClasses[bdif.nSiteClass - 1];
  }
  data.dWaterLevel = bdif.dWaterLevel;
  data.strWaterLevelUnit = CUnitCtrl::GetUnitSystem(kKindLength);
  data.dSoilBearing = bdif.dSoilBearing;
  data.strSoilBearingUnit = CUnitCtrl::GetUnitSystem(kKindPressure);

  data.bSoilBearing = 0;
  // One matching member is enough. Type 310 is split by bFoundation: without it the member counts
  // here, with it GatherPileInfo counts it as a pile foundation.
  if (const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr)
    for (const auto& [k, m] : pMemb->GetRecords())
      if (m.nMembType == 103 || m.nMembType == 215 || (m.nMembType == 310 && !m.bFoundation)) {
        data.bSoilBearing = 1;
        break;
      }
}

// Gives 0 when the model has no seismic load. Otherwise the zone comes from the spectrum record or
// the static seismic record, depending on the load switches, and type 0 in either one refers to
// the building record. For code types above 2 the stored factor is not used, only the zone number.
double CStructSafetyReportData::GetZoneFactor() const {
  const T_LDCT_D ldct = GetLoadControl();
  if (ldct.bSeismicLoad == 0) return 0.0;
  T_BDIF_D bdif;
  const bool bBdif = ReadOne<CClassBdif>(m_pDB, bdif);
  int nZone = 0;
  double dFactor = 0.0;
  if (ldct.bSpectrumLoad != 0) {
    T_SPKR_D spkr;
    const CClassSpkr* p = m_pDB->GetTable<CClassSpkr>();
    if (p && p->Get(1, spkr)) {
      if (spkr.nType == 0 && bBdif) {
        nZone = bdif.nZone;
        dFactor = bdif.dZoneFactor;
      } else if (spkr.nType == 5 || spkr.nType == 6) {
        nZone = spkr.code56.nZone;
        dFactor = spkr.code56.dZoneFactor;
      } else if (spkr.nType == 7 || spkr.nType == 8) {
        nZone = spkr.code78.nZone;
        dFactor = spkr.code78.dZoneFactor;
      }
    }
  } else {
    T_SEIS_D seis;
    const CClassSeis* p = m_pDB->GetTable<CClassSeis>();
    // A missing seismic record is replaced by the initial defaults, so the zone then follows
    // those.
    if (!p || !p->Get(seis)) CClassSeis::GetInitDefaultSeisData(seis);
    if (seis.nCodeType == 0) {
      if (bBdif) {
        nZone = bdif.nZone;
        dFactor = bdif.dZoneFactor;
      }
    } else if (const T_SEIS_CODE* c = seis.GetCode()) {
      nZone = c->nZone;
      dFactor = c->dZoneFactor;
    }
  }
  // Under these codes zone 0 gives 0.11 and every other zone 0.07; a zone that was not found above
  // is still 0 and so gives 0.11.
  if (CodeType(ReadStandard(m_pDB)) > 2) return nZone == 0 ? 0.11 : 0.07;
  return dFactor;
}

// Turns the category letter into the index 0 to 3 for A to D, which the writers use to pick their
// texts and bookmarks. A failed calculation gives 0, the same as category A.
int CStructSafetyReportData::GetSeismicDesignCategory(int nUseGroup, double dSds, double dSd1) {
  std::string t1, t2, t3;
  if (!CClassSeis::CalcKBC2009KBC2016SeisDesignCategory(nUseGroup, dSds, dSd1, t1, t2, t3)) return 0;
  if (t3 == "B") return 1;
  if (t3 == "C") return 2;
  if (t3 == "D") return 3;
  return 0;
}

void CStructSafetyReportData::GatherPileInfo(T_SAFETY_REPORT_PILE& pile) const {
  const CClassPMemb* pMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pMemb) return;
  // Stops at the first pile foundation member, since the diameter and the capacity come from the
  // design control record and not from the member. Without such a member the block stays untouched
  // and the writers print "해당없음".
  for (const auto& [k, m] : pMemb->GetRecords())
    if (m.nMembType == 104 || (m.nMembType == 310 && m.bFoundation)) {
      const CClassCtrd* pCtrd = m_pDB ? m_pDB->GetTable<CClassCtrd>() : nullptr;
      const T_CTRD_D ctrd = pCtrd ? pCtrd->GetOrDefault() : T_CTRD_D{};
      pile.bPile = 1;
      pile.dPileDiameter = ctrd.dPileDiameter;
      pile.dPileCapacity = ctrd.dPileCapacity;
      pile.strPileDiameterUnit = CUnitCtrl::GetUnitSystem(kKindLength);
      pile.strPileCapacityUnit = CUnitCtrl::GetUnitSystem(kKindForce) + "/ea";
      return;
    }
}

// Modes are reported only for a spectrum analysis with results. At most three are read, and n
// counts from 1 while the report's arrays start at 0.
void CStructSafetyReportData::GatherModes(T_SAFETY_REPORT_MODE& mode) const {
  if (GetLoadControl().bSpectrumLoad == 0 || !m_pPost) return;
  // The queries only read: the facade is made on the result database for them.
  CPostCtrl post(const_cast<DB_CDataBase*>(m_pPost));
  const int nModes = post.GetNumEigv();
  if (nModes < 1) return;
  mode.bEigen = 1;
  for (int n = 1; n <= 3 && n <= nModes; ++n) {
    T_MPAM_D mpam;
    // A mode that cannot be read keeps its flag at 0 and prints "-"; the following modes are still
    // tried.
    if (!post.GetEiMpam(n, mpam)) continue;
    const double x = mpam.dRatio[T_MPAM_D::TRAN_X], y = mpam.dRatio[T_MPAM_D::TRAN_Y];
    const double rz = mpam.dRatio[T_MPAM_D::ROTN_Z];
    const size_t i = static_cast<size_t>(n - 1);
    // The direction is the one with the largest share in this mode (dRatio), but the printed
    // figure is taken from dSum for that direction. Shares of 62, 3 and 1 give "TRAN-X". Both
    // comparisons are strict, so equal X and Y shares end in the rotation branch.
    if (x > y && x > rz) {
      mode.strDirection[i] = "TRAN-X";
      mode.dMassRatio[i] = mpam.dSum[T_MPAM_D::TRAN_X];
    } else if (y > x && y > rz) {
      mode.strDirection[i] = "TRAN-Y";
      mode.dMassRatio[i] = mpam.dSum[T_MPAM_D::TRAN_Y];
    } else {
      mode.strDirection[i] = "ROTN-Z";
      mode.dMassRatio[i] = mpam.dSum[T_MPAM_D::ROTN_Z];
    }
    T_FREQ_D freq;
    if (post.GetEiFreq(n, freq)) mode.dPeriod[i] = freq.dPeriod;
    mode.bMode[i] = 1;
  }
}

// Fills the seismic block along one of two ways, spectrum or static, chosen by the load control.
// bSeismic is set only when that way's record exists, so the writers can tell a missing record
// from real values. Results are stored as they are found, and an early FALSE keeps those already
// stored.
BOOL CStructSafetyReportData::GatherSeismic(T_SAFETY_REPORT_SEIS& seis) const {
  if (!m_pDB) return FALSE;
  const T_LDCT_D ldct = GetLoadControl();
  T_BDIF_D bdif;
  const bool bBdif = ReadOne<CClassBdif>(m_pDB, bdif);
  const CClassRstp* pRstp = m_pDB->GetTable<CClassRstp>();
  const CStoryResultPost story(m_pPost);
  const CClassPEclc* pEclc = m_pPost ? m_pPost->GetTable<CClassPEclc>() : nullptr;
  const bool bEigenCases = pEclc && pEclc->GetCount() > 0;
  // For records of type 0, which hold no code values of their own: the use group and the
  // importance factor follow from the building's importance.
  auto byBuilding = [&] {
    if (!bBdif) return;
    seis.nUseGroup = CClassBdif::GetSeismicUseGroup(bdif.nImportance);
    seis.nCategory = 0;
    seis.dImportance = CClassBdif::GetImportanceFactorSeismic(bdif.nImportance);
  };
  // A direction's running maximum: the first value found replaces the start value 0.
  auto takeDrift = [&](size_t d, double m) {
    T_SAFETY_REPORT_SEIS_DIR& dir = seis.dir[d];
    // The magnitude arrives in the current length unit and is stored in mm. The flag tells a true
    // drift of 0 from no drift at all.
    dir.dDriftMax = dir.bDriftFound ? std::max(dir.dDriftMax, m * m_dLengthFactor) : m * m_dLengthFactor;
    dir.bDriftFound = 1;
  };
  // Drifts of the eigen-analysis cases: the largest of the three check points per direction.
  auto eigenDrifts = [&] {
    for (const auto& [k, c] : pEclc->GetRecords()) {
      std::vector<T_PDFT_D> rows;
      story.GetDFT(CASE_KIND_EIGEN, k, rows);
      // Cases in neither the X nor the Y direction get -1 and are passed over.
      const int d = c.nDir == T_PECLC_D::DIR_X ? 0 : c.nDir == T_PECLC_D::DIR_Y ? 1 : -1;
      double m = 0.0;
      if (d >= 0 && LargestDrift(rows, true, m)) takeDrift(static_cast<size_t>(d), m);
    }
  };

  if (ldct.bSpectrumLoad != 0) {
    seis.bDynamic = 1;
    T_SPKR_D spkr;
    const CClassSpkr* pSpkr = m_pDB->GetTable<CClassSpkr>();
    if (pSpkr && pSpkr->Get(1, spkr)) {
      seis.bSeismic = 1;
      switch (spkr.nType) {
        case 0:
          byBuilding();
          break;
        case 5:
        case 6:
          seis.nUseGroup = spkr.code56.nUseGroup;
          seis.nCategory = GetSeismicDesignCategory(spkr.code56.nUseGroup, spkr.code56.dSds, spkr.code56.dSd1);
          seis.dImportance = spkr.code56.dImportance;
          break;
        case 7:
        case 8:
          seis.nUseGroup = spkr.code78.nUseGroup;
          seis.nCategory = GetSeismicDesignCategory(spkr.code78.nUseGroup, spkr.code56.dSds, spkr.code56.dSd1);
          seis.dImportance = spkr.code78.dImportance;
          break;
        default:
          break;
      }
      // The spectrum's directions, X first, carry one system each.
      for (size_t i = 0; i < 2 && i < spkr.angles.size(); ++i) {
        seis.dir[i].strSystem = spkr.angles[i].strSystem;
        seis.dir[i].dR = spkr.angles[i].dR;
        seis.dir[i].dOmega = spkr.angles[i].dOverstrength;
        seis.dir[i].dCd = spkr.angles[i].dCd;
      }
      for (int i = 0; i < 2; ++i) {
        // Both values stay 0 when the model has no table to read them from.
        seis.dir[static_cast<size_t>(i)].dCs = pRstp ? pRstp->GetCsFinal(i) : 0.0;
        seis.dir[static_cast<size_t>(i)].dPeriod = pRstp ? pRstp->GetApproximatePeriod(i) : 0.0;
      }
      double dWeight = 0.0;
      // The base shear below needs the building's weight. Without it the step ends here, with the
      // systems, factors, coefficients and periods above already stored.
      if (!CStoryWeight(m_pPost).GetBuildingWeight(dWeight)) return FALSE;
      const CClassSplc* pSplc = m_pDB->GetTable<CClassSplc>();
      if (pSplc && pRstp)
        for (const auto& [k, c] : pSplc->GetRecords()) {
          // nDir is used as the index into the two-element dir array, so cases of other directions
          // must be skipped first.
          if (c.nDir != T_SPLC_D::DIR_X && c.nDir != T_SPLC_D::DIR_Y) continue;
          const double vrs = pRstp->GetBaseShearByRS(k);
          double va = 0.0, vb = 0.0;
          pRstp->GetBaseShear(dWeight, c.nDir, va, vb);
          seis.dir[static_cast<size_t>(c.nDir)].dBaseShear = (vb >= vrs || va >= vrs ? vb : va) * m_dForceFactor;
        }
      // Eigen-analysis cases take precedence over the spectrum cases. They use the largest of the
      // three check points, the spectrum cases only the third one.
      if (bEigenCases) {
        eigenDrifts();
      } else if (pSplc) {
        for (const auto& [k, c] : pSplc->GetRecords()) {
          if (c.nDir != T_SPLC_D::DIR_X && c.nDir != T_SPLC_D::DIR_Y) continue;
          std::vector<T_PDFT_D> rows;
          double m = 0.0;
          if (story.GetDFT(CASE_KIND_SPECTRUM, k, rows) >= 0 && LargestDrift(rows, false, m))
            takeDrift(static_cast<size_t>(c.nDir), m);
        }
      }
    }
  } else {
    seis.bDynamic = 0;
    T_SEIS_D rec;
    const CClassSeis* pSeis = m_pDB->GetTable<CClassSeis>();
    if (pSeis && pSeis->Get(rec)) {
      seis.bSeismic = 1;
      if (rec.nCodeType == 0) {
        byBuilding();
      } else if (const T_SEIS_CODE* c = rec.GetCode()) {
        seis.nUseGroup = c->nUseGroup;
        seis.nCategory = GetSeismicDesignCategory(c->nUseGroup, c->dSds, c->dSd1);
        seis.dImportance = c->dImportance;
      }
      if (!rec.angles.empty()) {
        const T_SEIS_ANGLE& a = rec.angles.front();
        for (size_t i = 0; i < 2; ++i) {
          seis.dir[i].strSystem = CClassSeis::MakeNameResistanceSystemCategoryWithIndex(a.strSystemA[i], a.strSystemB[i]);
          seis.dir[i].dR = a.dR[i];
          seis.dir[i].dOmega = a.dOmega[i];
          seis.dir[i].dCd = a.dCd[i];
        }
      }
      // The equivalent static seismic loads (period, coefficient, base shear, drifts of the
      // earthquake cases) come from the seismic load generation, which this program does not have
      // yet: the step ends as when that generation fails.
      return FALSE;
    }
  }
  for (int i = 0; i < 2; ++i)
    seis.dir[static_cast<size_t>(i)].strSystem = BreakSystemName(seis.dir[static_cast<size_t>(i)].strSystem, i);

  // System discontinuity: the capacity checks of the static and spectrum cases.
  std::set<UINT> underground;
  if (const CClassStor* pStor = m_pDB->GetTable<CClassStor>())
    for (const auto& [k, rec] : pStor->GetRecords())
      if (pStor->GetStorTopLevel(k) <= 0.0) underground.insert(k);
  std::vector<UINT> windCases, seisCases, spectrumCases;
  story.GetLoadCaseKeyList4WindSeis(windCases, seisCases, spectrumCases);
  for (const auto& [nKind, cases] : {std::pair{CASE_KIND_STATIC, &seisCases}, {CASE_KIND_SPECTRUM, &spectrumCases}})
    for (UINT k : *cases) {
      // The flag is only ever raised: one discontinuous story in one case is enough, and later
      // cases cannot clear it.
      StoryRows rows;
      story.GetCIC(nKind, k, rows);
      if (IsSysDiscontinuity(rows, underground)) seis.bSysDiscontinuity = 1;
    }
  return TRUE;
}

// True as soon as one story outside the skipped keys has exactly 2.0 as its first value. A row
// without values is passed over.
bool CStructSafetyReportData::IsSysDiscontinuity(const StoryRows& rows, const std::set<UINT>& underground) {
  for (const T_STORY_ROW& r : rows) {
    if (underground.count(r.nStorK) || r.nStorK == 1 || r.nStorK == 200000 || r.nStorK == 250000) continue;
    if (!r.values.empty() && r.values[0] == 2.0) return true;
  }
  return false;
}

// Puts a line break into the long system names so that they fit a narrow cell, and returns other
// names unchanged. The ordinary shear wall name is broken only for direction 1: with nDir 0,
// "철근콘크리트 보통전단벽" stays on one line, with nDir 1 it takes two.
std::string CStructSafetyReportData::BreakSystemName(const std::string& strSystem, int nDir) {
  std::string s = strSystem;
  static const std::string kMoment = "철근콘크리트 중간모멘트골조";
  static const std::string kDual = "철근콘크리트 보통 전단벽-골조 상호작용 시스템";
  static const std::string kWall = "철근콘크리트 보통전단벽";
  if (s.find(kMoment) != std::string::npos)
    ReplaceAll(s, kMoment, "철근콘크리트\n중간모멘트골조");
  else if (s.find(kDual) != std::string::npos)
    ReplaceAll(s, "전단벽-골조 상호작용 시스템", "전단벽-골조\n상호작용 시스템");
  else if (nDir == 1 && s.find(kWall) != std::string::npos)
    ReplaceAll(s, kWall, "철근콘크리트\n보통전단벽");
  return s;
}

// Picks one source of drift rows: the eigen-analysis cases when there are any, else the spectrum
// cases under a spectrum load, else the static earthquake cases. TRUE needs rows in both
// directions, so a model analysed in one direction only gives FALSE although that direction's rows
// are filled.
BOOL CStructSafetyReportData::CollectStoryDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const {
  rowsX.clear();
  rowsY.clear();
  if (!m_pDB || !m_pDB->GetTable<CClassLdct>() || !m_pPost || !m_pPost->GetTable<CClassPEclc>()) return FALSE;
  const bool bEigenCases = m_pPost->GetTable<CClassPEclc>()->GetCount() > 0;
  if (GetLoadControl().bSpectrumLoad != 0) {
    if (bEigenCases) {
      CollectEigenCaseDrifts(rowsX, rowsY);
    } else if (const CClassSplc* pSplc = m_pDB->GetTable<CClassSplc>()) {
      const CStoryResultPost story(m_pPost);
      for (const auto& [k, c] : pSplc->GetRecords()) {
        if (c.nDir != T_SPLC_D::DIR_X && c.nDir != T_SPLC_D::DIR_Y) continue;
        std::vector<T_PDFT_D> rows;
        // A failed query ends the collection; the rows already taken from earlier cases remain.
        if (story.GetDFT(CASE_KIND_SPECTRUM, k, rows) < 0) break;
        auto& into = c.nDir == T_SPLC_D::DIR_X ? rowsX : rowsY;
        into.insert(into.end(), rows.begin(), rows.end());
      }
    }
  } else if (bEigenCases) {
    CollectEigenCaseDrifts(rowsX, rowsY);
  } else {
    CollectStaticCaseDrifts(rowsX, rowsY);
  }
  return !rowsX.empty() && !rowsY.empty() ? TRUE : FALSE;
}

// The direction follows from the position of the case in the table, not from its nDir: the first
// two cases go to X, the next two to Y, and later ones are ignored.
void CStructSafetyReportData::CollectEigenCaseDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const {
  const CClassPEclc* pEclc = m_pPost ? m_pPost->GetTable<CClassPEclc>() : nullptr;
  if (!pEclc) return;
  const CStoryResultPost story(m_pPost);
  int nPos = -1;
  for (const auto& [k, c] : pEclc->GetRecords()) {
    // Counted before the kind is tested, so a skipped case still uses up its position. If the
    // second of four cases has another kind, X gets the first case and Y still gets the third and
    // fourth.
    ++nPos;
    if (nPos >= 4) return;
    if (c.nKind != 0 && c.nKind != 1) continue;
    std::vector<T_PDFT_D> rows;
    if (story.GetDFT(CASE_KIND_EIGEN, k, rows) < 0) return;
    auto& into = nPos < 2 ? rowsX : rowsY;
    into.insert(into.end(), rows.begin(), rows.end());
  }
}

// The first earthquake case supplies X and the second Y. With a single case Y stays empty, and
// CollectStoryDrifts then reports FALSE.
void CStructSafetyReportData::CollectStaticCaseDrifts(std::vector<T_PDFT_D>& rowsX, std::vector<T_PDFT_D>& rowsY) const {
  const std::vector<UINT> cases = GetStaticCases("E");
  const CStoryResultPost story(m_pPost);
  for (size_t i = 0; i < 2 && i < cases.size(); ++i)
    if (story.GetDFT(CASE_KIND_STATIC, cases[i], i == 0 ? rowsX : rowsY) < 0) return;
}

// Finds the row with the largest drift ratio and takes the drift and the height from that same
// row. The three printed values thus belong to one story, which need not be the one with the
// largest drift. They replace what GatherSeismic stored in the block.
void CStructSafetyReportData::FillDriftCheck(T_SAFETY_REPORT_SEIS_DIR& block, const std::vector<T_PDFT_D>& rows,
                                             double dAllowRatio) const {
  const CClassRstp* pRstp = m_pDB ? m_pDB->GetTable<CClassRstp>() : nullptr;
  if (!pRstp) return;
  // The setting chooses which of the two stored ratio and drift pairs is checked; both columns
  // must come from the same pair.
  const bool bPair1 = pRstp->GetOrInitial().bDriftPair1 != 0;
  double best = 0.0, drift = 0.0, allow = 0.0;
  for (const T_PDFT_D& r : rows) {
    const double ratio = bPair1 ? r.dPairRatio1 : r.dPairRatio2;
    // Example with a limit of 0.015: of two rows with ratios 0.004 at height 3000 and 0.006 at
    // height 4000, the second wins and allows 4000 * 0.015 = 60. Of equal ratios the first row is
    // kept.
    if (ratio > best) {
      best = ratio;
      drift = bPair1 ? r.dPairDrift1 : r.dPairDrift2;
      allow = r.dHeight * dAllowRatio;
    }
  }
  block.dDriftMax = drift * m_dLengthFactor;
  block.dDriftRatio = best;
  block.dDriftAllow = allow * m_dLengthFactor;
  // If no ratio is above 0, the drift, ratio and limit are all stored as 0 and the writers print
  // "-" for the drift.
  block.bDriftFound = best > 0.0 ? 1 : 0;
}

// The basic speed, exposure and importance come from the building record and are given even
// without a wind load. The drifts and top displacements need the load and at least two wind cases;
// an early FALSE keeps what is already stored.
BOOL CStructSafetyReportData::GatherWind(T_SAFETY_REPORT_WIND& wind) const {
  T_BDIF_D bdif;
  if (ReadOne<CClassBdif>(m_pDB, bdif)) {
    double dSpeed = 0.0;
    int nZone = 0;
    if (CClassBdif::GetWindSpeedAndSeismicZoneFromAddress(bdif.strAddress[0], bdif.strAddress[1], dSpeed, nZone))
      wind.dBasicSpeed = dSpeed;
    wind.nExposure = bdif.nExposure;
    wind.strGustFactor = "-";
    wind.dImportance = CClassBdif::GetImportanceFactorWind(bdif.nImportance);
  }
  if (GetLoadControl().bWindLoad == 0) return TRUE;
  wind.bWindLoad = 1;
  const std::vector<UINT> cases = GetStaticCases("W");
  if (cases.size() < 2) return FALSE;
  // A wind case whose direction lies nearer the Y axis counts for Y, the others for X.
  const CClassWind* pWind = m_pDB->GetTable<CClassWind>();
  const CStoryResultPost story(m_pPost);
  UINT nCaseX = 0, nCaseY = 0;
  for (size_t i = 0; i < 2; ++i) {
    // Folding the angle into 0 to 180 makes opposite wind directions equal: 270 becomes 90 and
    // counts for Y, 200 becomes 20 and counts for X. An angle of exactly 45 or 135 counts for X.
    const double a = pWind ? std::fmod(std::fabs(pWind->GetAngleFromStldK(cases[i])), 180.0) : 0.0;
    const bool bY = a > 45.0 && a < 135.0;
    UINT& nCaseK = bY ? nCaseY : nCaseX;
    // The first case of each direction is remembered for the top displacement. This comes before
    // the drift query, so a case without drift rows can still serve there.
    if (!nCaseK) nCaseK = cases[i];
    std::vector<T_PDFT_D> drifts;
    std::vector<T_PDSP_D> disps;
    double m = 0.0;
    if (story.GetDFT(CASE_KIND_STATIC, cases[i], drifts) < 0 || story.GetDSP(CASE_KIND_STATIC, cases[i], disps) < 0 ||
        !LargestDrift(drifts, false, m))
      continue;
    double& d = bY ? wind.dDriftY : wind.dDriftX;
    int& found = bY ? wind.bDriftFoundY : wind.bDriftFoundX;
    d = found ? std::max(d, m * m_dLengthFactor) : m * m_dLengthFactor;
    found = 1;
  }
  // The top displacements: along X under the X wind case, along Y under the Y wind case.
  CPostCtrl post(const_cast<DB_CDataBase*>(m_pPost));
  auto topDisp = [&](UINT nCaseK, int nDir, double& dValue) {
    T_PLCOM_D lc;
    UINT nNodeK = 0;
    // The steps build on each other: the load combination is made from the case, then selected,
    // and only then can the top story be asked. A case key of 0 means that the direction has no
    // wind case and fails at once.
    return nCaseK && post.MakeLoadComb(CASE_KIND_STATIC, nCaseK, lc) && post.SelectLoadComb(lc, 0, 0) &&
           post.GetMaxDispAtTopStory(nDir, dValue, nNodeK);
  };
  double d1 = 0.0, d0 = 0.0;
  // The two displacements are stored together or not at all. If both wind cases lie in one
  // direction, the other key is 0 and neither is given, though the drifts found above stay.
  if (!topDisp(nCaseX, 1, d1) || !topDisp(nCaseY, 0, d0)) return FALSE;
  wind.dTopDispX = d1 * m_dLengthFactor;
  wind.dTopDispY = d0 * m_dLengthFactor;
  wind.bTopDispFound = 1;
  return TRUE;
}

bool CStructSafetyReportData::ParseDate(const std::string& text, T_DATE& date) {
  // Blanks around the parts are allowed; the separators are "." or "-", the same twice.
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  size_t pos = 0;
  int y = 0, m = 0, d = 0;
  // The year must be followed by something; a lone number is not a date.
  if (!ReadNumber(s, pos, y) || pos >= s.size()) return false;
  const char sep = s[pos];
  if (sep != '.' && sep != '-') return false;
  ++pos;
  if (!ReadNumber(s, pos, m) || pos >= s.size() || s[pos] != sep) return false;
  ++pos;
  if (!ReadNumber(s, pos, d)) return false;
  // After the day only one closing "." may follow, and only when the parts are separated by dots
  // as well.
  if (pos < s.size() && !(sep == '.' && pos + 1 == s.size() && s[pos] == '.')) return false;
  const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                        std::chrono::day(static_cast<unsigned>(d))};
  // The calendar check refuses days that do not exist, such as 30 February. The caller's date is
  // written only after every test has passed.
  if (y < 1 || !ymd.ok()) return false;
  date = {y, m, d};
  return true;
}

// The designer's data come from the program's preferences, not from the model; only the date is
// looked up in the model's design record.
void CStructSafetyReportData::GatherDesigner(T_SAFETY_REPORT_USER& user) const {
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  user.strName = pref.GetUserInfo(5);
  user.strAddress = pref.GetUserInfo(2);
  user.strPhone = pref.GetUserInfo(3);
  user.strSignImage = pref.GetUserInfo(7);
  T_DATE date;
  T_BDGN_D bdgn;
  // A missing record and a date text that cannot be read both lead to the current day from
  // m_today.
  if (!ReadOne<CClassBdgn>(m_pDB, bdgn) || !ParseDate(bdgn.strDate, date)) date = m_today();
  // The parts are padded with zeros, so month 3 is printed as "03".
  user.strYear = FormatC("%04d", date.nYear);
  user.strMonth = FormatC("%02d", date.nMonth);
  user.strDay = FormatC("%02d", date.nDay);
  // A run of blanks instead of an empty name makes the writers, which skip empty values, replace
  // the template's text at that place.
  if (user.strName.empty()) user.strName = "      ";
}

std::string CStructSafetyReportData::GetStoryLoadText() const {
  // The story seismic loads come from the seismic load generation, which this program does not
  // have yet: the text stays "-".
  return "-";
}

void CStructSafetyReportData::GatherTransferFlags(T_SAFETY_REPORT& data) const {
  // The stories of this program carry no transfer-story flag yet: no story is a transfer story.
  data.bPiloti = 0;
  data.bOffset = 0;
  data.bElemDiscontinuity = 0;
}
