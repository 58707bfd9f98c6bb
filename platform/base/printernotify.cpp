/*
 * Sends a notice synchronously and exposes its address only meanwhile; the previous address is put
 * back afterwards, so a nested send leaves the outer notice current.
 */
#include "printernotify.h"

#include "platform/base/wndmsg.h"

namespace {
const T_PRINTER_NOTIFY* g_pSending = nullptr;
}  // namespace

LRESULT SendPrinterNotify(HWND hFrame, const T_PRINTER_NOTIFY& notify, LPARAM lValue) {
  const T_PRINTER_NOTIFY* pSaved = g_pSending;
  g_pSending = &notify;
  const LRESULT r = ::SendMessage(hFrame, WM_PRINTER_NOTIFY, reinterpret_cast<WPARAM>(&notify), lValue);
  g_pSending = pSaved;
  return r;
}

const T_PRINTER_NOTIFY* GetSendingPrinterNotify() { return g_pSending; }
