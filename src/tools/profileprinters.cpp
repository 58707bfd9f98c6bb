/*
 * Sends profiler lines to message output; "%s" keeps percent signs literal.
 */
#include "profileprinters.h"

#include "platform/base/msgprinter.h"

void CMyProfilePrinter::PrintLine(const std::string& line) { GMsgOutNF(line); }

void CProfileMsgOut::PrintLine(const std::string& line) { GMsgOutFormatNF("%s", line.c_str()); }
