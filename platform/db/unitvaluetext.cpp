/*
 * Turns values into the text a user reads and types, and back. Lengths are held in the current
 * unit but shown and typed in the model length unit, so Format and Parse convert in opposite
 * directions; other unit types pass through unscaled.
 */
#include "unitvaluetext.h"

#include <charconv>
#include <cmath>

#include "docsettings.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "unitctrl.h"

namespace {
// The kind of a length in the unit conversions.
constexpr int kKindLength = 1;
}  // namespace

std::string CUnitValueText::Format(int nUnitType, double dValue) {
  if (nUnitType == kUnitLength) dValue = CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(kKindLength, dValue);
  if (dValue == 0.0) dValue = 0.0;  // no "-0"
  // Ten significant digits hide rounding noise, so 0.1 + 0.2 shows as "0.3"; the text need not
  // read back as the same double.
  return FormatC("%.10g", dValue);
}

BOOL CUnitValueText::Parse(int nUnitType, const std::string& text, double& dValue) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return FALSE;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const char* last = t.data() + t.size();
  // With the plus stepped over, a lone "+" and a doubled sign such as "+-5" are refused here.
  if (first != t.data() && (first == last || *first == '-')) return FALSE;
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole text must be one finite number, which refuses "12 mm", "inf" and "1e400". dValue is
  // untouched on failure.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return FALSE;
  dValue = nUnitType == kUnitLength ? CUnitCtrl::ConvValueModelLengthUnit2CurUnit(kKindLength, v) : v;
  return TRUE;
}

BOOL CUnitValueText::ParseInt(const std::string& text, int& nValue) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return FALSE;
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const char* last = t.data() + t.size();
  if (first != t.data() && (first == last || *first == '-')) return FALSE;
  int v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // "12.5" stops at the point and is refused, as is a number too large for an int.
  if (ec != std::errc() || ptr != last) return FALSE;
  nValue = v;
  return TRUE;
}

std::string CUnitValueText::GetUnitText(int nUnitType) {
  if (nUnitType != kUnitLength) return {};
  return CUnitCtrl::GetLengthUnitText(CUnitCtrl::GetDocSettings().nModelLengthUnit);
}
