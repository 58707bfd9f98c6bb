/*
 * Archives the ground record, supplies defaults when there is none, and looks up soil values by
 * kind.
 */
#include "classgrnd.h"

namespace {

struct T_SOIL_KIND {
  const char* name;
  double dUnitWeight;  // kN/m3
  int nFriction;       // degrees
};
// Records store a kind as its position here, so reordering the entries would change the soil of
// existing models.
constexpr T_SOIL_KIND kSoilKinds[] = {
    {"점토", 18.0, 20},
    {"모래", 19.0, 30},
    {"자갈", 20.0, 35},
};

}  // namespace

void T_GRND_D::Serialize(CDBArchive& ar) {
  ar.Field(dGroundLevel);
  ar.Field(dWaterLevel);
  ar.Field(nSoilKind);
  ar.Field(dSurcharge);
}

T_GRND_D CClassGrnd::GetData() const {
  const T_GRND_D* p = Find(kRecordKey);
  return p ? *p : T_GRND_D{};
}

// Returns TRUE even without a record; both levels are then the default 0.
BOOL CClassGrnd::GetGroundWaterLevel(double& dGround, double& dWater) const {
  const T_GRND_D d = GetData();
  dGround = d.dGroundLevel;
  dWater = d.dWaterLevel;
  return TRUE;
}

std::vector<std::string> CClassGrnd::GetSoilKindList() {
  std::vector<std::string> names;
  for (const T_SOIL_KIND& k : kSoilKinds) names.emplace_back(k.name);
  return names;
}

// Kinds count from 1: kind 2 reads entry 1, giving 19.0 and 30, while 0 and 4 return FALSE.
BOOL CClassGrnd::GetSoilPressureParameterBySoilKind(int nSoilKind, double& dUnitWeight, int& nFriction, int) {
  dUnitWeight = 0.0;
  nFriction = 0;
  if (nSoilKind < 1 || nSoilKind > static_cast<int>(std::size(kSoilKinds))) return FALSE;
  dUnitWeight = kSoilKinds[nSoilKind - 1].dUnitWeight;
  nFriction = kSoilKinds[nSoilKind - 1].nFriction;
  return TRUE;
}

DB_DEFINE_TABLE(CClassGrnd)
