// Small helpers the report writers share: number texts and the zero test.
#pragma once

#include <string>

class CStructCalcReportUtil {
 public:
  // The text of a number as the reports print it, in the C locale: rounded half up (as the value
  // reads in decimal) to nDigits decimals, or, for a value below 1 in magnitude, to as many
  // decimals as show three significant digits when that is more, the zeros past nDigits
  // dropped. FormatNum (1234.567, 1) "1234.6", (0.0023456, 1) "0.00235", (0.5, 1) "0.5",
  // (12, 1) "12.0", (0, 1) "0.0". Not a number or an infinity gives "-".
  static std::string FormatNum(double dValue, int nDigits);
  static bool IsZero(double value) { return value > -1e-9 && value < 1e-9; }
};
