/*
 * Passes the program's messages to the main frame and its debug text to an installed callback.
 * Constructing the printer registers it with CMsgPrinter, and destroying it withdraws it. The
 * frame pointer is only tested for null, so the frame must outlive the printer's use. Debug text
 * needs no frame: SendDebugOutput formats it, BuildDebugOutputRecord turns it into UTF-16 bytes,
 * and the callback receives the record.
 */
#include "msgprinterimpl.h"

#include <cstdarg>
#include <new>

#include "platform/base/msgdll.h"
#include "src/frame/mainframe.h"

namespace {

CMsgPrinterImpl*& TheInstance() {
  static CMsgPrinterImpl* p = nullptr;
  return p;
}

DebugOutputWindow& DebugWindow() {
  static DebugOutputWindow fn;
  return fn;
}

// Decodes one UTF-8 sequence at i; a malformed one gives U+FFFD and moves on by one byte.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0, min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  }
  // A length of 0 means that the byte cannot start a sequence. The size test keeps the loop below
  // from reading past the end.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Refuses overlong forms, values beyond Unicode and surrogates: C0 80 decodes to 0, below the
  // minimum of 0x80 for two bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

}  // namespace

CMsgPrinterImpl::CMsgPrinterImpl(CMainFrame* pFrame) : m_pMainFrame(pFrame) { CMsgPrinter::SetPrinter(this); }

CMsgPrinterImpl::~CMsgPrinterImpl() {
  // Withdraws only itself, so a printer registered later stays in place.
  if (CMsgPrinter::GetPrinter() == this) CMsgPrinter::SetPrinter(nullptr);
  if (TheInstance() == this) TheInstance() = nullptr;
}

// pFrame counts only in the call that creates the object; later calls return the existing one with
// its first frame.
CMsgPrinterImpl* CMsgPrinterImpl::Instance(CMainFrame* pFrame) {
  if (!TheInstance()) TheInstance() = new (std::nothrow) CMsgPrinterImpl(pFrame);
  return TheInstance();
}

void CMsgPrinterImpl::DestroyInstance() { delete TheInstance(); }

void CMsgPrinterImpl::PrintMessage(const std::string& text, int mode) {
  if (mode == 1)
    PrintLineInPlace(text);
  else
    PrintLine(text);
}

// The text goes in as an argument, so a percent sign in it is not read as a format.
void CMsgPrinterImpl::PrintDebugText(const std::string& text) { SendDebugOutput("%s\n", text.c_str()); }

void CMsgPrinterImpl::ClearOutput(int /*nIgnored*/) {
  if (m_pMainFrame) m_pMainFrame->ClearMessageWnd(0);
}

void CMsgPrinterImpl::PrintLine(const std::string& text) {
  if (m_pMainFrame) m_pMainFrame->PrintMessage(0, 0, text);
}

void CMsgPrinterImpl::PrintEmptyLine() { PrintLine({}); }

void CMsgPrinterImpl::PrintLine2(const std::string& text) {
  if (m_pMainFrame) m_pMainFrame->PrintMessage(1, 0, text);
}

void CMsgPrinterImpl::PrintEmptyLine2() { PrintLine2({}); }

void CMsgPrinterImpl::PrintLineInPlace(const std::string& text) {
  if (m_pMainFrame) m_pMainFrame->PrintMessage(1, 1, text);
}

BOOL CMsgPrinterImpl::SetRepaintAfterPrint(BOOL bOn) { return m_pMainFrame ? m_pMainFrame->SetPaintPump(bOn) : FALSE; }

T_DEBUGOUT_RECORD BuildDebugOutputRecord(const std::string& text) {
  std::u16string units;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeUtf8(text, i);
    const size_t need = cp >= 0x10000 ? 2 : 1;
    // Leaves room for the terminator and stops before a surrogate pair that would not fit whole.
    if (units.size() + need > DEBUGOUT_MAX_UNITS - 1) break;
    if (need == 2) {
      // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
  }
  units.push_back(u'\0');
  T_DEBUGOUT_RECORD rec;
  // Counts bytes, terminator included: "AB" gives 3 units and 6 bytes.
  rec.cbData = static_cast<DWORD>(units.size() * 2);
  rec.data.reserve(rec.cbData);
  for (char16_t u : units) {
    rec.data.push_back(static_cast<unsigned char>(u & 0xFF));
    rec.data.push_back(static_cast<unsigned char>(u >> 8));
  }
  return rec;
}

void SendDebugOutput(const char* fmt, ...) {
  const DebugOutputWindow& window = DebugWindow();
  // Without a callback the text is not even formatted.
  if (!window) return;
  va_list args;
  va_start(args, fmt);
  const std::string text = FormatCV(fmt, args);
  va_end(args);
  window(BuildDebugOutputRecord(text));
}

void SetDebugOutputWindow(DebugOutputWindow fn) { DebugWindow() = std::move(fn); }
