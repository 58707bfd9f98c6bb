// Small text helpers.
#pragma once

#include <string>

namespace calyra {

// The text without white space (blank, tab, line ends, vertical tab, form feed) at both ends.
inline std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace calyra
