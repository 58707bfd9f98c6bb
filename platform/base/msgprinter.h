// Message output: the program implements CMsgPrinter (the message pane); the library's
// output calls print one line through the installed printer.
#pragma once

#include <string>

class CMsgPrinter {
 public:
  virtual ~CMsgPrinter() = default;
  // mode 0 appends a line, mode 1 replaces the last line.
  virtual void PrintMessage(const std::string& text, int mode) = 0;

  static void SetPrinter(CMsgPrinter* p);
  static CMsgPrinter* GetPrinter();
};

// One line through the printer (nothing without one). NF: not formatted, plain text.
void GMsgOutNF(const std::string& text);
// One line that waits when no printer is installed yet (start-up, before the message window
// exists): the next printer installed prints it first.
void GMsgOutDeferredNF(const std::string& text);
// An error line: the text with the prefix "[오류] ".
void GMsgOutError(const std::string& text);
// A warning line: the text with the prefix "[경고] ".
void GMsgOutWarning(const std::string& text);
// A printf-style line, formatted in the C locale.
void GMsgOutFormatNF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
