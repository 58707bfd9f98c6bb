#include "structcalcreportutil.h"

#include <algorithm>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/db/mathfunc.h"

std::string CStructCalcReportUtil::FormatNum(double dValue, int nDigits) {
  if (!std::isfinite(dValue)) return "-";
  if (nDigits < 0) nDigits = 0;
  int nDecimals = nDigits;
  const double a = std::fabs(dValue);
  if (a > 0.0 && a < 1.0) {
    // The place of the first significant digit, counted after the point (0.0023: 3).
    const int nFirst = static_cast<int>(std::floor(-std::log10(a))) + 1;
    nDecimals = std::max(nDigits, nFirst + 2);
  }
  const double r = CMathFunc::mathRoundOff(dValue, nDecimals);
  std::string text = FormatC("%.*f", nDecimals, r == 0.0 ? 0.0 : r);
  // Zeros past the asked decimals go.
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    size_t keep = text.size();
    const size_t least = point + 1 + static_cast<size_t>(nDigits);
    while (keep > least && text[keep - 1] == '0') --keep;
    if (keep == point + 1) --keep;  // no decimals asked and none left
    text.erase(keep);
  }
  return text;
}
