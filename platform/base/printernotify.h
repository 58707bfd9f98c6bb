// The capturing printer's notice to the main frame: kind 3 and 4 name a captured file, kind 7
// hands over a printer-settings record (the message's lParam). A notice carries the address of
// its record, so it is a call inside the program and nothing else: the frame reads a record only
// while SendPrinterNotify sends it, and ignores the message when it comes any other way (posted,
// or with any other address).
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/types.h"

inline constexpr UINT WM_PRINTER_NOTIFY = WM_USER + 1008;

struct T_PRINTER_NOTIFY {
  int nKind = 0;
  std::string fileName;
};
// The longest file name a notice may carry, in characters.
inline constexpr size_t PRINTER_NOTIFY_MAX_NAME = 260;

// Sends the notice to the frame's window; the frame's result.
LRESULT SendPrinterNotify(HWND hFrame, const T_PRINTER_NOTIFY& notify, LPARAM lValue);
// The notice being sent right now, or null.
const T_PRINTER_NOTIFY* GetSendingPrinterNotify();
