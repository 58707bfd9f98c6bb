// The font faces the report may be written in: the TrueType families that fontconfig knows, and
// the choice of a face by the start of its name, as the options' font box chooses.
#pragma once

#include <string>
#include <vector>

class CReportFontFaces {
 public:
  // Every TrueType family once, by its first name, in alphabetical order.
  static std::vector<std::string> TrueTypeFaces();
  // The first face from the top whose name starts with `prefix` (ASCII letters in any case);
  // -1 when there is none or the prefix is empty.
  static int SelectByPrefix(const std::vector<std::string>& faces, const std::string& prefix);
};
