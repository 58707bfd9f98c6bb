/*
 * Stores lines up to a fixed limit and replays them on request, formatted text passing through the
 * same limit as plain text.
 */
#include "wykmsgmgr.h"

#include <cstdarg>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"

void CWykMsgMgr::AddLine(const std::string& text) {
  if (static_cast<int>(m_lines.size()) < kCapacity) m_lines.push_back(text);
}

void CWykMsgMgr::AddFormat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // Formatted even when AddLine then drops the line.
  std::string text = FormatCV(fmt, ap);
  va_end(ap);
  AddLine(text);
}

void CWykMsgMgr::Flush() const {
  for (const std::string& line : m_lines) {
    if (m_output)
      m_output(line);
    else
      GMsgOutNF(line);
  }
}
