// What the prompt line is made of: the clickable options parsed from a prompt, the runs
// of laid-out text, and the text type the line counts in (one element per character).
#pragma once

#include <string>
#include <vector>

// Text as the prompt line counts it: one element per character.
using CmdText = std::u32string;

CmdText ToCmdText(const std::string& utf8);
std::string FromCmdText(const CmdText& text);
std::string FromCmdText(const CmdText& text, size_t pos, size_t count);

struct CPoint {
  int x = 0;
  int y = 0;
  bool operator==(const CPoint&) const = default;
};

struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool PtInRect(CPoint pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const CRect&) const = default;
};

// One clickable option of a prompt: "단면변경(S)" has the keyword "S". Positions count
// characters of the prompt.
struct CCommandOption {
  std::string strKeyword;  // what a click submits
  int nKeywordStart = -1;
  int nKeywordLength = -1;  // up to, not including, the closing parenthesis
  int nOptionStart = -1;
  int nOptionLength = -1;  // up to and including the closing parenthesis
};

// One laid-out run of text; a run never spans two visual lines.
struct CTextRect {
  int nStart = 0;
  int nLength = 0;
  CRect rect;
};

// Characters that separate words and never belong to an option, and the character that
// forces a new visual line (it is never drawn).
inline constexpr char32_t kCmdBreakChar = U'\v';
inline bool IsCmdSeparator(char32_t c) { return c == U' ' || c == U'/'; }

// The options of a prompt in text order. Options exist only inside brackets: each is the word
// from its first character up to the ")" that closes its parenthesis.
std::vector<CCommandOption> ParseCommandOptions(const CmdText& prompt);
