// Numbers as the exchange files write them, the same whatever the process's locale: "%d" of a
// 32-bit value and "%g" (six significant digits, trailing zeros dropped, the exponent form below
// 1e-4 and from 1e6 on).
#pragma once

#include <cstdint>
#include <string>

// "%d": an unsigned key is written as the signed 32-bit value of its bits (4000000000 gives
// "-294967296"), as the files always held them.
std::string FormatD(std::int32_t nValue);
std::string FormatD(std::uint32_t nValue);
// "%g".
std::string FormatG(double dValue);
