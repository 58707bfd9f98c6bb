/*
 * Holds the process-wide unit settings and converts values between unit pairs. The public
 * conversions differ only in which units they take from the settings and which from the caller;
 * all of them end in Convert, which works through millimetres and newtons. Results therefore
 * follow the settings at the moment of the call, and changing the settings converts no stored
 * value.
 */
#include "unitctrl.h"

#include <cmath>

namespace {

// Millimetres in one length unit, by code.
constexpr double kLengthMM[] = {1.0, 10.0, 1000.0};
// Newtons in one force unit, by code.
constexpr double kForceN[] = {9.80665, 1.0, 1000.0, 9806.65};
// Indexed by the same unit codes as the factor tables above, so the order of the entries must
// match in both.
constexpr const char* kLengthText[] = {"mm", "cm", "m"};
constexpr const char* kForceText[] = {"kgf", "N", "kN", "tonf"};
// Quantity kind 3: a force.
constexpr int kKindForce = 3;

// The one shared object, made on first use. The functions below read and change it through this
// reference, so a change is seen by the next conversion.
T_DOC_SETTINGS& Settings() {
  static T_DOC_SETTINGS s;
  return s;
}

}  // namespace

const T_DOC_SETTINGS& CUnitCtrl::GetDocSettings() { return Settings(); }

bool CUnitCtrl::SetDocSettings(const T_DOC_SETTINGS& s) {
  // Checked before the assignment, so the settings are replaced as a whole or not at all. The
  // codes index the tables above, which makes this check a precondition of the conversions.
  if (!s.IsValid()) return false;
  Settings() = s;
  return true;
}

void CUnitCtrl::ResetDocSettings() { Settings().Initialize(); }

double CUnitCtrl::Convert(int nFromForce, int nFromLength, int nToForce, int nToLength, int nKind, double v) {
  // Both length codes are checked whatever the kind, so even a force comes back unchanged when one
  // of them is unknown. Force codes are checked only in the cases that use them.
  if (!T_DOC_SETTINGS::IsLengthUnit(nFromLength) || !T_DOC_SETTINGS::IsLengthUnit(nToLength)) return v;
  const double from = kLengthMM[nFromLength];
  const double to = kLengthMM[nToLength];
  // Multiply by the source's millimetres, then divide by the target's: whole powers of ten stay
  // exact both ways (15 m is exactly 15000 mm and back).
  switch (nKind) {
    case KIND_LENGTH:
      return v * from / to;
    case KIND_AREA:
      // The factor is squared: 2 m² becomes 2 * 1000000 / 1 = 2000000 mm².
      return v * (from * from) / (to * to);
    case kKindForce:
      if (!T_DOC_SETTINGS::IsForceUnit(nFromForce) || !T_DOC_SETTINGS::IsForceUnit(nToForce)) return v;
      // 2 tonf in kN is 2 * 9806.65 / 1000 = 19.6133.
      return v * kForceN[nFromForce] / kForceN[nToForce];
    case KIND_PRESSURE:
    case KIND_UNIT_WEIGHT: {
      if (!T_DOC_SETTINGS::IsForceUnit(nFromForce) || !T_DOC_SETTINGS::IsForceUnit(nToForce)) return v;
      const double force = kForceN[nFromForce] / kForceN[nToForce];
      const double lengthFrom = nKind == KIND_PRESSURE ? from * from : from * from * from;
      const double lengthTo = nKind == KIND_PRESSURE ? to * to : to * to * to;
      // The length stands in the denominator, so its factors are swapped against the cases above.
      // 1 N/mm² in kN/m² is 1 * 0.001 * 1000000 / 1 = 1000.
      return v * force * lengthTo / lengthFrom;
    }
    default:
      return v;
  }
}

double CUnitCtrl::ConvValueTgtUnit2CurUnit(int nForceUnit, int nLengthUnit, int nKind, double v) {
  const T_DOC_SETTINGS& s = Settings();
  return Convert(nForceUnit, nLengthUnit, s.nCurForceUnit, s.nCurLengthUnit, nKind, v);
}

double CUnitCtrl::ConvertTgtUnitData2CurUnit(int nForceUnit, int nLengthUnit, int nKind, double v) {
  return ConvValueTgtUnit2CurUnit(nForceUnit, nLengthUnit, nKind, v);
}

double CUnitCtrl::ConvValueCurUnit2TgtUnit(int nForceUnit, int nLengthUnit, int nKind, double v) {
  const T_DOC_SETTINGS& s = Settings();
  return Convert(s.nCurForceUnit, s.nCurLengthUnit, nForceUnit, nLengthUnit, nKind, v);
}

double CUnitCtrl::ConvertCurUnitData2TgtUnit(int nForceUnit, int nLengthUnit, int nKind, double v) {
  return ConvValueCurUnit2TgtUnit(nForceUnit, nLengthUnit, nKind, v);
}

double CUnitCtrl::ConvValueModelLengthUnit2CurUnit(int nKind, double v) {
  const T_DOC_SETTINGS& s = Settings();
  // The force unit is the same on both sides and cancels, so only the length part changes. With m
  // as model unit and mm as current unit, a length of 15 becomes 15000.
  return Convert(s.nCurForceUnit, s.nModelLengthUnit, s.nCurForceUnit, s.nCurLengthUnit, nKind, v);
}

double CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(int nKind, double v) {
  const T_DOC_SETTINGS& s = Settings();
  return Convert(s.nCurForceUnit, s.nCurLengthUnit, s.nCurForceUnit, s.nModelLengthUnit, nKind, v);
}

double CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(int nForceUnit, int nLengthUnit, int nKind, double v) {
  const T_DOC_SETTINGS& s = Settings();
  // Converts directly, without a stop at the current length unit; a force part ends in the current
  // force unit. 500 mm with m as model unit gives 0.5.
  return Convert(nForceUnit, nLengthUnit, s.nCurForceUnit, s.nModelLengthUnit, nKind, v);
}

std::string CUnitCtrl::GetUnitSystem(int nKind) {
  const T_DOC_SETTINGS& s = Settings();
  const std::string length = GetLengthUnitText(s.nCurLengthUnit);
  const std::string force = T_DOC_SETTINGS::IsForceUnit(s.nCurForceUnit) ? kForceText[s.nCurForceUnit] : "";
  switch (nKind) {
    case 2:
    case KIND_LENGTH:
      return length;
    case kKindForce:
      return force;
    case KIND_AREA:
      return length.empty() ? length : length + "²";
    case KIND_PRESSURE:
      // A unit text needs both parts; when either code is unknown the result is empty rather than
      // half a unit such as "kN/".
      return force.empty() || length.empty() ? std::string() : force + "/" + length + "²";
    default:
      return std::string();
  }
}

std::string CUnitCtrl::GetLengthUnitText(int nLengthUnit) {
  return T_DOC_SETTINGS::IsLengthUnit(nLengthUnit) ? kLengthText[nLengthUnit] : std::string();
}

double CUnitCtrl::GetModelLengthFactor() { return ConvValueModelLengthUnit2CurUnit(KIND_LENGTH, 1.0); }

bool CUnitCtrl::SetModelLengthFactor(double factor) {
  T_DOC_SETTINGS& s = Settings();
  for (int u = T_DOC_SETTINGS::LENGTH_MM; u <= T_DOC_SETTINGS::LENGTH_M; ++u) {
    const double f = kLengthMM[u] / kLengthMM[s.nCurLengthUnit];
    // The tolerance is relative to the candidate, so 0.001 is matched as strictly as 1000. With cm
    // current, the factors accepted are 0.1, 1 and 100; a NaN matches none.
    if (std::fabs(f - factor) <= 1e-12 * f) {
      s.nModelLengthUnit = u;
      return true;
    }
  }
  return false;
}
