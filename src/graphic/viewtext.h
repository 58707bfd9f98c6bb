// Message texts of the catalogue with their arguments: each printf-style conversion of the text
// ("%d", "%s", "%u", "%ld" ...) takes the next argument as it stands, "%%" gives "%". The texts
// are never handed to printf, and the numbers are formatted by the caller in the C locale.
#pragma once

#include <string>
#include <vector>

std::string FormatTextArgs(const std::string& text, const std::vector<std::string>& args);
