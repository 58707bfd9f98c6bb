#include "msgprinter.h"

#include <atomic>
#include <cstdarg>

#include "msgdll.h"

namespace {
std::atomic<CMsgPrinter*>& Slot() {
  static std::atomic<CMsgPrinter*> printer{nullptr};
  return printer;
}
}  // namespace

void CMsgPrinter::SetPrinter(CMsgPrinter* p) { Slot().store(p); }

CMsgPrinter* CMsgPrinter::GetPrinter() { return Slot().load(); }

void GMsgOutNF(const std::string& text) {
  if (CMsgPrinter* p = CMsgPrinter::GetPrinter()) p->PrintMessage(text, 0);
}

void GMsgOutError(const std::string& text) { GMsgOutNF("[오류] " + text); }

void GMsgOutFormatNF(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = FormatCV(fmt, args);
  va_end(args);
  GMsgOutNF(text);
}
