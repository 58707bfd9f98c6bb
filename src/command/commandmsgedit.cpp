/*
 * Keeps the message history twice, as one character string and as a list of lines, and passes each
 * change to the view as a new tail of the text. Finished lines end in a newline; a line still
 * being rewritten in place has none until the next append closes it. Both forms must change
 * together, and Changed comes after the edit because it reads the new text.
 */
#include "commandmsgedit.h"

#include <algorithm>

#include "src/command/commandlineedit.h"

CCommandMsgEdit::CCommandMsgEdit() : m_crBack(ReadMessageBackground()) {}

COLORREF CCommandMsgEdit::ReadMessageBackground() { return ReadDispOptColor("View\tMessage Background", 11974326); }

// Yields one entry more than there are newlines, so empty text still gives one empty line and
// "a\n" gives "a" and "".
std::vector<std::string> CCommandMsgEdit::SplitLines(const CmdText& text) {
  std::vector<std::string> lines;
  size_t b = 0;
  for (;;) {
    const size_t e = text.find(U'\n', b);
    lines.push_back(FromCmdText(text, b, (e == CmdText::npos ? text.size() : e) - b));
    if (e == CmdText::npos) break;
    b = e + 1;
  }
  return lines;
}

namespace {
// Line ends of the pane are "\n" alone.
CmdText WithoutCarriageReturns(const std::string& s) {
  CmdText t = ToCmdText(s);
  std::erase(t, U'\r');
  return t;
}
}  // namespace

void CCommandMsgEdit::AppendLine(const std::string& text, int* pLineCount) {
  // Taken before the in-place line is closed, so that the view also receives that closing newline.
  const int from = GetLength();
  if (m_bInPlace) {
    m_text.push_back(U'\n');
    m_bInPlace = false;
  }
  CmdText add = WithoutCarriageReturns(text);
  const size_t end = add.find_last_not_of(U" \t\n\v\f");
  // Trailing blanks and newlines go, since one newline is added below; blank text leaves an empty
  // line.
  add.resize(end == CmdText::npos ? 0 : end + 1);
  for (const std::string& line : SplitLines(add)) m_lines.push_back(line);
  m_text += add;
  m_text.push_back(U'\n');
  Changed(from);
  if (pLineCount) *pLineCount = GetLineCount();
}

void CCommandMsgEdit::ReplaceLastLine(const std::string& text, int* pLineCount) {
  if (!m_bInPlace) {
    // The line after the last one written (the very start of an empty pane).
    m_bInPlace = true;
    m_nInPlaceChar = GetLength();
    m_nInPlaceLine = m_lines.size();
  }
  m_text.resize(static_cast<size_t>(m_nInPlaceChar));
  m_text += WithoutCarriageReturns(text);
  m_lines.resize(m_nInPlaceLine);
  for (const std::string& line : SplitLines(m_text.substr(static_cast<size_t>(m_nInPlaceChar))))
    m_lines.push_back(line);
  Changed(m_nInPlaceChar);
  if (pLineCount) *pLineCount = GetLineCount();
}

void CCommandMsgEdit::Clear() {
  m_text.clear();
  m_lines.clear();
  m_bInPlace = false;
  m_nInPlaceChar = 0;
  m_nInPlaceLine = 0;
  Changed(0);
}

void CCommandMsgEdit::Changed(int nFrom) {
  const int n = GetLength();
  // Shortened text may end before the old selection, and GetSelText relies on both ends lying
  // within the text.
  m_nSelStart = std::min(m_nSelStart, n);
  m_nSelEnd = std::min(m_nSelEnd, n);
  if (m_pView) m_pView->ReplaceTail(nFrom, FromCmdText(m_text, static_cast<size_t>(nFrom), m_text.size()));
}

void CCommandMsgEdit::SetSel(int nStart, int nEnd) {
  const int n = GetLength();
  // Negative or too large positions mean the end of the text, so (0, -1) selects everything.
  m_nSelStart = (nStart < 0 || nStart > n) ? n : nStart;
  m_nSelEnd = (nEnd < 0 || nEnd > n) ? n : nEnd;
  if (m_nSelStart > m_nSelEnd) std::swap(m_nSelStart, m_nSelEnd);
  if (m_pView) m_pView->SetHistorySelection(m_nSelStart, m_nSelEnd);
}

std::string CCommandMsgEdit::GetSelText() const {
  return FromCmdText(m_text, static_cast<size_t>(m_nSelStart), static_cast<size_t>(m_nSelEnd - m_nSelStart));
}

bool CCommandMsgEdit::Copy(ICommandClipboard& clipboard) const { return clipboard.SetText(GetSelText()); }

bool CCommandMsgEdit::OnCommand(UINT nID, ICommandClipboard* pClipboard) {
  switch (nID) {
    case ID_CMDMSG_COPY:
      // Without a clipboard nothing is copied, yet the command still counts as handled.
      if (pClipboard) Copy(*pClipboard);
      return true;
    case ID_CMDMSG_SELECT_ALL:
      SelectAll();
      return true;
    case ID_CMDMSG_CLEAR:
      Clear();
      return true;
    default:
      return false;
  }
}

void CCommandMsgEdit::ApplyFontAndColours() {
  std::string face;
  int tenths = 0;
  GetCommandFontSetting(face, tenths);
  // Read again here because the setting may have changed since construction.
  m_crBack = ReadMessageBackground();
  if (m_pView) m_pView->ApplyFontAndColours(face, tenths, m_crBack);
}

void CCommandMsgEdit::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  if (!m_pView) return;
  if (lHint == UPDATE_FULL_RELOAD || lHint == UPDATE_DISPLAY_OPTIONS) ApplyFontAndColours();
}
