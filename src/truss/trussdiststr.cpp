/*
 * Writes spacings as text by counting equal neighbours, so {2, 2, 3, 4} with enough digits gives
 * "2@2, 3, 4".
 */
#include "trussdiststr.h"

#include "platform/base/msgdll.h"

std::string CTrussDistStr::ConvtDistArr2DistStr(const std::vector<double>& values, int nDigits) {
  std::string out;
  for (size_t i = 0; i < values.size();) {
    size_t j = i + 1;
    while (j < values.size() && values[j] == values[i]) ++j;
    // Negative zero equals 0.0 and is thus printed as 0, not -0.
    const std::string length = FormatC("%.*g", nDigits, values[i] == 0.0 ? 0.0 : values[i]);
    if (!out.empty()) out += ", ";
    out += j - i > 1 ? FormatC("%d@", static_cast<int>(j - i)) + length : length;
    i = j;
  }
  return out;
}
