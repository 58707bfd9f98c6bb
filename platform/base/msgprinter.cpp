/*
 * Sends message lines to the one installed printer, whose pointer sits in an atomic slot. Plain,
 * error, warning and formatted lines all go through GMsgOutNF and are dropped when no printer is
 * set. A deferred line is queued first, and SetPrinter or the next deferred call that finds a
 * printer empties the queue.
 */
#include "msgprinter.h"

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <vector>

#include "msgdll.h"

namespace {
std::atomic<CMsgPrinter*>& Slot() {
  static std::atomic<CMsgPrinter*> printer{nullptr};
  return printer;
}

struct Deferred {
  std::mutex mutex;
  std::vector<std::string> lines;
};
Deferred& Waiting() {
  static Deferred d;
  return d;
}

// Prints the waiting lines through the installed printer, if there is one; each line once.
void PrintWaitingLines() {
  CMsgPrinter* p = Slot().load();
  if (!p) return;
  std::vector<std::string> lines;
  {
    // Swapping under the lock takes the whole queue at once, so two threads cannot print the same
    // line. PrintMessage then runs unlocked, so a printer may itself defer a line without a
    // deadlock.
    std::lock_guard<std::mutex> lock(Waiting().mutex);
    lines.swap(Waiting().lines);
  }
  for (const std::string& line : lines) p->PrintMessage(line, 0);
}
}  // namespace

void CMsgPrinter::SetPrinter(CMsgPrinter* p) {
  Slot().store(p);
  PrintWaitingLines();
}

CMsgPrinter* CMsgPrinter::GetPrinter() { return Slot().load(); }

void GMsgOutNF(const std::string& text) {
  if (CMsgPrinter* p = CMsgPrinter::GetPrinter()) p->PrintMessage(text, 0);
}

void GMsgOutDeferredNF(const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(Waiting().mutex);
    Waiting().lines.push_back(text);
  }
  PrintWaitingLines();
}

void GMsgOutError(const std::string& text) { GMsgOutNF("[오류] " + text); }

void GMsgOutWarning(const std::string& text) { GMsgOutNF("[경고] " + text); }

void GMsgOutFormatNF(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = FormatCV(fmt, args);
  va_end(args);
  GMsgOutNF(text);
}
