// The spacing lists of the truss dialogs as text: the inverse of the spacing parser, so that a
// list read from "2@2, 3, 4" is written back the same way.
#pragma once

#include <string>
#include <vector>

class CTrussDistStr {
 public:
  // Runs of equal lengths as "n@d", single lengths as "d", in order, joined by ", "; each length
  // with nDigits significant digits in the C locale. An empty list gives "".
  static std::string ConvtDistArr2DistStr(const std::vector<double>& values, int nDigits);
};
