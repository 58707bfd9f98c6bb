/*
 * Computes soil and water pressures on a member and looks up static load cases. Levels come in the
 * current length unit, are converted to metres for the stress in kN/m2, and the pressures are
 * converted back at the end. Both calculations cut the member's top to the ground or water level
 * first.
 */
#include "classsprs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "unitctrl.h"

namespace {

constexpr double kWaterWeight = 9.81;  // kN/m3

// A length of the current unit in metres, and a pressure in kN/m2 in the current unit.
double ToMetre(double v) { return CUnitCtrl::ConvValueCurUnit2TgtUnit(2, 2, 1, v); }
double FromKNm2(double v) { return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, 17, v); }

}  // namespace

void T_SPRS_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(dH);
  ar.Field(dWaterLevel);
  ar.Field(nSoilKind);
  ar.Field(bAuto);
  ar.Field(dHp);
  ar.Field(dP1);
  ar.Field(dP2);
  ar.Field(dH2);
  ar.Field(dP3);
}

void T_WPRS_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(dWaterLevel);
  ar.Field(bAuto);
  ar.Field(dHq);
  ar.Field(dQ1);
  ar.Field(dQ2);
}

void T_STLD_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(strType);
}

void CClassStld::GetKeyList(std::vector<UINT>& keys, int /*nOrder*/, int /*nReserved*/) const {
  CRecordTable::GetKeyList(keys);
}

std::string CClassStld::GetFullLCName(UINT nKey) const {
  const T_STLD_D* p = Find(nKey);
  if (!p) return {};
  return p->strType.empty() ? p->strName : p->strName + "(" + p->strType + ")";
}

UINT CClassStld::GetKeyByType(const std::string& strType, int) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strType == strType) return k;
  return 0;
}

BOOL CClassSprs::CalcSoilPressureLoad(double h, double hw, double dUnitWeight, int nFriction, double top,
                                      double bottom, double dSurcharge, T_PRS_CALC& out) {
  // Cleared before the check, so a FALSE return also leaves two points of zero.
  out = T_PRS_CALC{};
  if (top < bottom) return FALSE;
  // A friction angle of 30 degrees gives 0.5, an angle of 0 gives 1.
  const double k0 = 1.0 - std::sin(nFriction * std::numbers::pi / 180.0);
  const double zTop = std::min(top, h);
  if (zTop <= bottom) {  // the member lies above the ground
    out.z[0] = out.z[1] = bottom;
    return TRUE;
  }
  // Vertical stress (kN/m2) at z: the surcharge, the soil above the water table and the
  // submerged soil below it.
  auto sigma = [&](double z) {
    // In metres, with h = 0, hw = -2, unit weight 18 and surcharge 10, z = -5 has 2 dry and 3
    // submerged: 10 + 36 + 8.19 * 3 = 70.57.
    const double dry = ToMetre(h - std::max(z, hw));
    const double wet = z < hw ? ToMetre(hw - z) : 0.0;
    return dSurcharge + dUnitWeight * std::max(dry, 0.0) + (dUnitWeight - kWaterWeight) * wet;
  };
  out.z[0] = zTop;
  out.p[0] = FromKNm2(k0 * sigma(zTop));
  out.z[1] = bottom;
  out.p[1] = FromKNm2(k0 * sigma(bottom));
  // Strict on both sides: a water table level with either end would only repeat that point.
  if (hw < zTop && hw > bottom) {
    out.nPoints = 3;
    out.z[2] = hw;
    out.p[2] = FromKNm2(k0 * sigma(hw));
  }
  return TRUE;
}

BOOL CClassWprs::CalcWaterPressureLoad(double hw, double top, double bottom, T_PRS_CALC& out) {
  out = T_PRS_CALC{};
  if (top < bottom) return FALSE;
  // Pressure starts from zero at the table: with top 0, hw = -2 and bottom = -5 in metres, it runs
  // from 0 to 29.43 kN/m2.
  const double zTop = std::min(top, hw);
  if (zTop < bottom) {  // above the water table
    out.z[0] = out.z[1] = bottom;
    return TRUE;
  }
  out.z[0] = zTop;
  out.p[0] = FromKNm2(kWaterWeight * ToMetre(hw - zTop));
  out.z[1] = bottom;
  out.p[1] = FromKNm2(kWaterWeight * ToMetre(hw - bottom));
  return TRUE;
}

DB_DEFINE_TABLE(CClassSprs)
DB_DEFINE_TABLE(CClassWprs)
DB_DEFINE_TABLE(CClassStld)
