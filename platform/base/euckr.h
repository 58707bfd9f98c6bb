// UTF-8 text to EUC-KR bytes (KS X 1001 with ASCII) through the C library's converter. The
// exchange files declare this encoding.
#pragma once

#include <string>
#include <string_view>

class CEucKrEncoder {
 public:
  CEucKrEncoder();
  ~CEucKrEncoder();
  CEucKrEncoder(const CEucKrEncoder&) = delete;
  CEucKrEncoder& operator=(const CEucKrEncoder&) = delete;

  // False when the C library has no EUC-KR converter.
  bool IsOpen() const;
  // Appends the EUC-KR bytes of utf8 to out. A character that EUC-KR lacks is written as a
  // hexadecimal character reference ("똠" as "&#xB620;"), never dropped or replaced. False, with
  // out holding what was converted before, when the converter is not open or utf8 is not UTF-8.
  bool Encode(std::string_view utf8, std::string& out);

 private:
  void* m_cd;  // iconv_t
};

// Decodes one UTF-8 character at the start of text: its code point and length, or length 0 when
// the bytes there are no well-formed UTF-8 (an overlong form, a surrogate, beyond U+10FFFF, cut
// short).
size_t DecodeUtf8Char(std::string_view text, char32_t& cp);
// Appends the UTF-8 bytes of a code point.
void AppendUtf8Char(std::string& out, char32_t cp);
