/*
 * Stores the building record field by field and answers static lookups that turn its indices into
 * names and factors, and its address into a wind speed and seismic zone. The lookups read constant
 * tables and switches and never touch a record, so the caller passes in the index or address it
 * holds. A name index outside its table gives an empty string, while the factor switches send
 * unlisted values to their default case.
 */
#include "classbdif.h"

#include <vector>

namespace {

struct T_USE_ROW {
  const char* name;
  std::vector<const char*> uses;
};

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid. Records store a row's position, so reordering or inserting rows would change what
// saved indices mean.
const std::vector<T_USE_ROW>& UseTable() {
  static const std::vector<T_USE_ROW> rows = {
      {"주거시설", {"단독주택", "공동주택"}},
      {"근린생활시설", {"제1종 근린생활시설", "제2종 근린생활시설"}},
      {"업무시설", {"공공업무시설", "일반업무시설"}},
      {"교육연구시설", {"학교", "연구소"}},
      {"의료시설", {"병원", "격리병원"}},
      {"판매시설", {"도매시장", "소매시장"}},
      {"공장", {"공장"}},
      {"창고시설", {"창고", "물류터미널"}},
  };
  return rows;
}

constexpr const char* kStructTypes[] = {"모멘트골조", "전단벽 구조", "이중골조", "건물골조", "기타"};

struct T_PROVINCE_ROW {
  const char* name;
  double dSpeed;
  int nZone;
};

// Basic wind speeds of the provinces and their seismic zones (zone II: Gangwon's north-east and
// Jeolla-nam's south-west are taken as whole provinces, Jeju zone II).
constexpr T_PROVINCE_ROW kProvinces[] = {
    {"서울", 26.0, 0}, {"부산", 38.0, 0}, {"대구", 26.0, 0}, {"인천", 28.0, 0}, {"광주", 28.0, 0},
    {"대전", 28.0, 0}, {"울산", 34.0, 0}, {"세종", 28.0, 0}, {"경기", 28.0, 0}, {"강원", 30.0, 1},
    {"충북", 26.0, 0}, {"충남", 30.0, 0}, {"전북", 30.0, 0}, {"전남", 38.0, 1}, {"경북", 30.0, 0},
    {"경남", 36.0, 0}, {"제주", 44.0, 1},
};

}  // namespace

// The order of these calls is the saved layout; moving or inserting a field would misread records
// already written.
void T_BDIF_D::Serialize(CDBArchive& ar) {
  ar.Field(strProject);
  for (std::string& s : strAddress) ar.Field(s);
  ar.Field(nUseIndex1);
  ar.Field(nUseIndex2);
  ar.Field(dArea);
  ar.Field(nStructType);
  ar.Field(nMaterial);
  ar.Field(nExposure);
  ar.Field(nSiteClass);
  ar.Field(dSoilBearing);
  ar.Field(dWaterLevel);
  ar.Field(nZone);
  ar.Field(dZoneFactor);
  ar.Field(nImportance);
  ar.Field(bIgnoreWaterLevel);
}

int CClassBdif::GetBuildingImportance(int nIndex) { return nIndex >= 0 && nIndex <= 3 ? nIndex : -1; }

std::string CClassBdif::GetBuildingUseByIndexCategory1(int nIndex1) {
  const auto& rows = UseTable();
  return nIndex1 >= 0 && static_cast<size_t>(nIndex1) < rows.size() ? rows[static_cast<size_t>(nIndex1)].name : "";
}

std::string CClassBdif::GetBuildingUseByIndexCategory2(int nIndex1, int nIndex2) {
  const auto& rows = UseTable();
  // The category is checked before its row is opened, because each row has its own number of uses:
  // 6 and 0 give "공장", 6 and 1 an empty name.
  if (nIndex1 < 0 || static_cast<size_t>(nIndex1) >= rows.size()) return "";
  const auto& uses = rows[static_cast<size_t>(nIndex1)].uses;
  return nIndex2 >= 0 && static_cast<size_t>(nIndex2) < uses.size() ? uses[static_cast<size_t>(nIndex2)] : "";
}

std::string CClassBdif::GetStructTypeByIndex(int nIndex, int /*nReserved*/) {
  return nIndex >= 0 && static_cast<size_t>(nIndex) < std::size(kStructTypes) ? kStructTypes[nIndex] : "";
}

int CClassBdif::GetSeismicUseGroup(int nImportance) {
  switch (nImportance) {
    case 0:
      return 0;
    case 1:
      return 1;
    default:
      return 2;
  }
}

double CClassBdif::GetImportanceFactorSeismic(int nImportance) {
  switch (nImportance) {
    case 0:
      return 1.5;
    case 1:
      return 1.2;
    default:
      return 1.0;
  }
}

// Categories 0 and 1 share one factor here, unlike the seismic factors, which separate them; 3 and
// out-of-range values get 0.9.
double CClassBdif::GetImportanceFactorWind(int nImportance) {
  switch (nImportance) {
    case 0:
    case 1:
      return 1.0;
    case 2:
      return 0.95;
    default:
      return 0.9;
  }
}

BOOL CClassBdif::GetWindSpeedAndSeismicZoneFromAddress(const std::string& strAddress1, const std::string& /*strAddress2*/,
                                                       double& dSpeed, int& nZone) {
  // Searching backwards from position 0 tests only the start of the text, so "서울특별시" matches "서울"
  // and gives 26.0 and zone 0. No name begins another, so row order does not matter.
  for (const T_PROVINCE_ROW& r : kProvinces)
    if (strAddress1.rfind(r.name, 0) == 0) {
      dSpeed = r.dSpeed;
      nZone = r.nZone;
      return TRUE;
    }
  return FALSE;
}

DB_DEFINE_TABLE(CClassBdif)
