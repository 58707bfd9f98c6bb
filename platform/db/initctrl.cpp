/*
 * Moves the preference record between memory and the user profile. Lengths are stored in
 * millimetres and converted to the current length unit on reading and back on writing, while other
 * numbers pass through unconverted. The defaults come from a freshly built record, whose lengths
 * are also in millimetres, so stored and default values take the same path. The tooltip switches
 * go to a separate view key, and the reader and the writer must use the same names and keys.
 */
#include "initctrl.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/appprofile.h"
#include "platform/base/docview.h"
#include "platform/base/registry.h"
#include "unitctrl.h"

namespace {

// These names are the stored format: after a rename, values saved before read as missing and the
// defaults take their place.
constexpr const char* kGridSpacingX = "GridSpacingX";
constexpr const char* kGridSpacingY = "GridSpacingY";
constexpr const char* kEqualSpacing = "EqualSpacing";
constexpr const char* kLevelMoveLimit = "LevelMoveLimit";
constexpr const char* kLengthTolerance = "LengthTolerance";
constexpr const char* kRebarGradeThreshold = "RebarGradeThreshold";
constexpr const char* kUseRebarGrade = "UseRebarGrade";
constexpr const char* kRebarGrade1 = "RebarGrade1";
constexpr const char* kRebarGrade2 = "RebarGrade2";
constexpr const char* kZeroTolerance = "ZeroTolerance";
// These three are used with the view settings key, not with the preference key.
constexpr const char* kToolTip = "Tooltip";
constexpr const char* kToolTipMenu = "Tooltip_menu";
constexpr const char* kToolTipTerm = "Tooltip_term";

// The index counts from 0 and the stored name from 1, so index 0 gives "UserInfo1".
std::string UserInfoName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "UserInfo%d", i + 1);
  return buf;
}

// Index 0 gives "Match1" and index 19 gives "Match20".
std::string MatchName(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Match%d", i + 1);
  return buf;
}

double MMToCur(double v) {
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM,
                                             CUnitCtrl::KIND_LENGTH, v);
}

double CurToMM(double v) {
  return CUnitCtrl::ConvValueCurUnit2TgtUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_MM,
                                             CUnitCtrl::KIND_LENGTH, v);
}

// A plain number of the profile; dDefault when the value is missing or not a finite number.
double ReadNumber(const char* name, double dDefault) {
  const std::string text = CRegistry::GetProfileStringW(CInitCtrl::kPreferenceKey, name, "");
  double v = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole text must be one number: "12mm" stops before the end and is refused. The finite
  // check is needed because from_chars accepts "inf" and "nan".
  if (text.empty() || ec != std::errc() || ptr != last || !std::isfinite(v)) return dDefault;
  return v;
}

// The default must be in millimetres, because the conversion is applied after the choice between
// stored value and default.
double ReadLength(const char* name, double dDefaultMM) { return MMToCur(ReadNumber(name, dDefaultMM)); }

bool WriteNumber(const char* name, double v) {
  // The shortest text of a double takes at most 24 characters, so 32 are enough.
  char buf[32];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest exact text, no locale
  if (ec != std::errc()) return false;
  return CRegistry::WriteProfileStringW(CInitCtrl::kPreferenceKey, name, std::string(buf, ptr));
}

bool WriteLength(const char* name, double vCur) { return WriteNumber(name, CurToMM(vCur)); }

}  // namespace

void T_PREFERENCE::Initialize() {
  *this = T_PREFERENCE();
  // The reset above has put the member defaults back in millimetres. Without it a second call
  // would convert lengths that are already in the current unit. The zero tolerance has no unit and
  // stays as it is.
  dGridSpacingX = MMToCur(dGridSpacingX);
  dGridSpacingY = MMToCur(dGridSpacingY);
  dLevelMoveLimit = MMToCur(dLevelMoveLimit);
  dLengthTolerance = MMToCur(dLengthTolerance);
}

const std::string& T_PREFERENCE::GetUserInfo(int n) const {
  // The empty text is static because the function returns a reference, which must outlive the
  // call.
  static const std::string kEmpty;
  return n >= 1 && n <= USER_INFO_COUNT ? strUserInfo[static_cast<size_t>(n - 1)] : kEmpty;
}

BOOL CInitCtrl::GetPreference(T_PREFERENCE& pref) {
  // Deliberately not passed through Initialize(): ReadLength converts its default, and a length
  // already in the current unit would be converted twice.
  const T_PREFERENCE def;  // millimetres
  for (int i = 0; i < T_PREFERENCE::USER_INFO_COUNT; ++i)
    pref.strUserInfo[static_cast<size_t>(i)] = CRegistry::GetProfileStringW(kPreferenceKey, UserInfoName(i), "");
  pref.dGridSpacingX = ReadLength(kGridSpacingX, def.dGridSpacingX);
  pref.dGridSpacingY = ReadLength(kGridSpacingY, def.dGridSpacingY);
  pref.nEqualSpacing = CRegistry::GetProfileInt(kPreferenceKey, kEqualSpacing, def.nEqualSpacing);
  pref.dLevelMoveLimit = ReadLength(kLevelMoveLimit, def.dLevelMoveLimit);
  pref.dLengthTolerance = ReadLength(kLengthTolerance, def.dLengthTolerance);
  // Has no unit, so it is read without the length conversion.
  pref.dZeroTolerance = ReadNumber(kZeroTolerance, def.dZeroTolerance);
  for (int i = 0; i < T_PREFERENCE::MATCH_COUNT; ++i)
    pref.nMatch[i] = CRegistry::GetProfileInt(kPreferenceKey, MatchName(i), def.nMatch[i]);
  pref.strRebarGradeThreshold = CRegistry::GetProfileStringW(kPreferenceKey, kRebarGradeThreshold, def.strRebarGradeThreshold);
  pref.nUseRebarGrade = CRegistry::GetProfileInt(kPreferenceKey, kUseRebarGrade, def.nUseRebarGrade);
  pref.strRebarGrade1 = CRegistry::GetProfileStringW(kPreferenceKey, kRebarGrade1, def.strRebarGrade1);
  pref.strRebarGrade2 = CRegistry::GetProfileStringW(kPreferenceKey, kRebarGrade2, def.strRebarGrade2);
  const std::string view = GetViewSettingsKey();
  // Any non-zero stored value becomes 1, so a stored 5 reads as 1. SetPreference writes these
  // switches in the same reduced form.
  pref.nShowToolTip = CRegistry::GetProfileInt(view, kToolTip, def.nShowToolTip) != 0 ? 1 : 0;
  pref.nShowRibbonDescription = CRegistry::GetProfileInt(view, kToolTipMenu, def.nShowRibbonDescription) != 0 ? 1 : 0;
  pref.nShowDialogTerm = CRegistry::GetProfileInt(view, kToolTipTerm, def.nShowDialogTerm) != 0 ? 1 : 0;
  return TRUE;
}

BOOL CInitCtrl::SetPreference(const T_PREFERENCE& pref, int /*nFlag1*/, int /*nFlag2*/, int /*nFlag3*/) {
  bool ok = WriteLength(kGridSpacingX, pref.dGridSpacingX);
  // Here and below the write stands before "&& ok", so a failed write does not stop the later
  // ones. The result still remembers the failure, and the values that could be written remain in
  // the profile.
  for (int i = 0; i < T_PREFERENCE::USER_INFO_COUNT; ++i)
    ok = CRegistry::WriteProfileStringW(kPreferenceKey, UserInfoName(i), pref.strUserInfo[static_cast<size_t>(i)]) && ok;
  ok = WriteLength(kGridSpacingY, pref.dGridSpacingY) && ok;
  ok = CRegistry::WriteProfileInt(kPreferenceKey, kEqualSpacing, pref.nEqualSpacing) && ok;
  ok = WriteLength(kLevelMoveLimit, pref.dLevelMoveLimit) && ok;
  ok = WriteLength(kLengthTolerance, pref.dLengthTolerance) && ok;
  ok = WriteNumber(kZeroTolerance, pref.dZeroTolerance) && ok;
  for (int i = 0; i < T_PREFERENCE::MATCH_COUNT; ++i)
    ok = CRegistry::WriteProfileInt(kPreferenceKey, MatchName(i), pref.nMatch[i]) && ok;
  ok = CRegistry::WriteProfileStringW(kPreferenceKey, kRebarGradeThreshold, pref.strRebarGradeThreshold) && ok;
  ok = CRegistry::WriteProfileInt(kPreferenceKey, kUseRebarGrade, pref.nUseRebarGrade) && ok;
  ok = CRegistry::WriteProfileStringW(kPreferenceKey, kRebarGrade1, pref.strRebarGrade1) && ok;
  ok = CRegistry::WriteProfileStringW(kPreferenceKey, kRebarGrade2, pref.strRebarGrade2) && ok;
  // The switches go to the key that GetPreference reads them from.
  const std::string view = GetViewSettingsKey();
  ok = CRegistry::WriteProfileInt(view, kToolTip, pref.nShowToolTip != 0 ? 1 : 0) && ok;
  ok = CRegistry::WriteProfileInt(view, kToolTipMenu, pref.nShowRibbonDescription != 0 ? 1 : 0) && ok;
  ok = CRegistry::WriteProfileInt(view, kToolTipTerm, pref.nShowDialogTerm != 0 ? 1 : 0) && ok;
  return ok ? TRUE : FALSE;
}

std::string CInitCtrl::GetViewSettingsKey() {
  return GetAppProfileKey("ENV_VIEW");
}
