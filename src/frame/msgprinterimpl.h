// The program's message printer: what the libraries print while they check, analyse or design
// goes to the command window's message pane through the main frame. At most one printer
// exists; it is made with the main frame and deleted with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/msgprinter.h"
#include "platform/base/types.h"

class CMainFrame;

class CMsgPrinterImpl : public CMsgPrinter {
 public:
  // The printer: an existing one is returned as it is (still bound to its frame); otherwise a
  // new one bound to the frame. Null when none could be made.
  static CMsgPrinterImpl* Instance(CMainFrame* pFrame);
  // Deletes the printer, if any.
  static void DestroyInstance();

  // Withdraws the printer from the libraries.
  ~CMsgPrinterImpl() override;
  CMsgPrinterImpl(const CMsgPrinterImpl&) = delete;
  CMsgPrinterImpl& operator=(const CMsgPrinterImpl&) = delete;

  // Mode 0 appends a line, mode 1 replaces the last line.
  void PrintMessage(const std::string& text, int mode) override;

  // Sends the text and a line feed to the external debug-output window, if one is there.
  virtual void PrintDebugText(const std::string& text);
  virtual void ClearOutput(int nIgnored);
  // Appends a line to the message pane.
  virtual void PrintLine(const std::string& text);
  virtual void PrintEmptyLine();
  // The same as PrintLine (the frame ignores the reserved argument that differs).
  virtual void PrintLine2(const std::string& text);
  virtual void PrintEmptyLine2();
  // Replaces the last line of the message pane (progress).
  virtual void PrintLineInPlace(const std::string& text);
  // Sets the frame's repaint-after-print switch; the previous value, 0 while unbound.
  virtual BOOL SetRepaintAfterPrint(BOOL bOn);

  CMainFrame* GetMainFrame() const { return m_pMainFrame; }

 private:
  // Becomes the libraries' printer.
  explicit CMsgPrinterImpl(CMainFrame* pFrame);

  CMainFrame* m_pMainFrame;
};

// The external debug-output message: a copy-data record tagged 0xFEFF whose data is the text
// in UTF-16 (little-endian) with its terminating zero.
inline constexpr const char* DEBUGOUT_WINDOW_CLASS = "Fu Ha Ha Ha  DebugOut Window";
inline constexpr std::uintptr_t DEBUGOUT_DATA_TAG = 0xFEFF;
// The formatting buffer in UTF-16 units, the terminating zero included.
inline constexpr size_t DEBUGOUT_MAX_UNITS = 2048;

struct T_DEBUGOUT_RECORD {
  std::uintptr_t dwData = DEBUGOUT_DATA_TAG;
  DWORD cbData = 0;
  std::vector<unsigned char> data;  // cbData bytes
};

// The record of a UTF-8 text: at most DEBUGOUT_MAX_UNITS - 1 units of text (never half a
// surrogate pair) and the terminating zero. Bytes that are not UTF-8 become U+FFFD.
T_DEBUGOUT_RECORD BuildDebugOutputRecord(const std::string& text);

// Formats (C locale) and sends one debug-output message; nothing without a debug-output window.
void SendDebugOutput(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The debug-output window, when one is there. There is none on this system unless a test or a
// tool installs one; empty removes it.
using DebugOutputWindow = std::function<void(const T_DEBUGOUT_RECORD&)>;
void SetDebugOutputWindow(DebugOutputWindow fn);
