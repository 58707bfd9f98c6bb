/*
 * Builds the result in one pass from left to right, so a percent sign inside an argument is copied
 * and not read as a conversion.
 */
#include "viewtext.h"

#include <cctype>

std::string FormatTextArgs(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  size_t nArg = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Flags, width, precision and length, then the conversion letter.
    size_t j = i + 1;
    while (j < text.size() && !std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
    while (j < text.size() && (text[j] == 'l' || text[j] == 'h')) ++j;
    // A conversion cut off by the end of the text is kept as written.
    if (j >= text.size()) {
      out += text.substr(i);
      break;
    }
    // Without an argument left, the conversion vanishes: "%d/%d" with "3" gives "3/".
    if (nArg < args.size()) out += args[nArg];
    ++nArg;
    i = j;
  }
  return out;
}
