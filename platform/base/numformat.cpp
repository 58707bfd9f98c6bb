#include "numformat.h"

#include <charconv>

std::string FormatD(std::int32_t nValue) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof(buf), nValue);
  return std::string(buf, res.ptr);
}

std::string FormatD(std::uint32_t nValue) { return FormatD(static_cast<std::int32_t>(nValue)); }

std::string FormatG(double dValue) {
  // General form with a precision is exactly printf's "%g" in the C locale.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof(buf), dValue, std::chars_format::general, 6);
  return std::string(buf, res.ptr);
}
