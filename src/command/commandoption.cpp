/*
 * Converts between UTF-8 and text that holds one element per character, and finds the clickable
 * options of a prompt. ParseCommandOptions works on the converted form, so its positions count
 * characters and not bytes, and it turns just the keyword back into UTF-8. The functions share no
 * state: each reads its argument and returns a new value.
 */
#include "commandoption.h"

#include <algorithm>

CmdText ToCmdText(const std::string& s) {
  CmdText out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);  // a stray byte shows as a replacement character
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(n) >= s.size()) {  // a cut-off sequence at the end
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: EA B0 80 starts as 0xA, becomes 0x2B0 and ends as
      // 0xAC00.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps over the lead byte alone, so the byte that broke the sequence is read again as a
      // possible start: C3 41 gives U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

std::string FromCmdText(const CmdText& text, size_t pos, size_t count) {
  std::string out;
  // Limits count by subtraction before pos is added, so a huge count cannot wrap; a pos at or past
  // the end gives an empty string.
  const size_t end = pos + std::min(count, text.size() > pos ? text.size() - pos : 0);
  for (size_t i = pos; i < end; ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string FromCmdText(const CmdText& text) { return FromCmdText(text, 0, text.size()); }

std::vector<CCommandOption> ParseCommandOptions(const CmdText& prompt) {
  std::vector<CCommandOption> options;
  CCommandOption cur;
  bool bInBrackets = false, bInParens = false;
  auto reset = [&cur] { cur = CCommandOption(); };
  for (int i = 0; i < static_cast<int>(prompt.size()); ++i) {
    const char32_t c = prompt[static_cast<size_t>(i)];
    if (IsCmdSeparator(c) || c == kCmdBreakChar) continue;
    if (!bInBrackets) {
      if (c == U'[') bInBrackets = true;
      continue;
    }
    if (!bInParens) {
      if (c == U']') {
        bInBrackets = false;
        cur.nOptionStart = -1;
        continue;
      }
      if (cur.nOptionStart == -1) cur.nOptionStart = i;
      if (c == U'(') bInParens = true;
      continue;
    }
    // Set before the test for the closing parenthesis, so "()" gives an option with an empty
    // keyword of length 0.
    if (cur.nKeywordStart == -1) cur.nKeywordStart = i;
    if (c == U')') {
      // In "[단면변경(S)]" the option starts at 1, the keyword at 6 and the parenthesis closes at 7:
      // option length 7, keyword length 1.
      cur.nOptionLength = i - cur.nOptionStart + 1;
      cur.nKeywordLength = i - cur.nKeywordStart;
      CmdText keyword = prompt.substr(static_cast<size_t>(cur.nKeywordStart), static_cast<size_t>(cur.nKeywordLength));
      // Break characters leave the keyword but still count in nKeywordLength, which measures the
      // prompt.
      std::erase(keyword, kCmdBreakChar);
      cur.strKeyword = FromCmdText(keyword);
      options.push_back(cur);
      bInParens = false;
      reset();
    }
  }
  return options;
}
