/*
 * Converts UTF-8 to EUC-KR with iconv and supplies the UTF-8 decoding and encoding of single
 * characters. Encode lets iconv run as far as it can; where it stops on a character,
 * DecodeUtf8Char tells a valid one, written as a reference, from malformed input, which ends the
 * call. The converter is opened once per object and reset for each use, so one object must not
 * encode on two threads at once.
 */
#include "euckr.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace {

// iconv_open reports failure with this value, not with null.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

size_t DecodeUtf8Char(std::string_view text, char32_t& cp) {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t n;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (text.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum for each length rejects overlong forms: C0 80 decodes to 0, below 0x80. On failure
  // cp may already have been changed, so only the returned length counts.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// The code point is not checked; the caller must pass a valid one.
void AppendUtf8Char(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

CEucKrEncoder::CEucKrEncoder() : m_cd(iconv_open("EUC-KR", "UTF-8")) {}

CEucKrEncoder::~CEucKrEncoder() {
  if (IsOpen()) iconv_close(static_cast<iconv_t>(m_cd));
}

bool CEucKrEncoder::IsOpen() const { return static_cast<iconv_t>(m_cd) != kNoConverter; }

bool CEucKrEncoder::Encode(std::string_view utf8, std::string& out) {
  if (!IsOpen()) return false;
  const auto cd = static_cast<iconv_t>(m_cd);
  // Returns the converter to its initial state, so nothing carries over from an earlier call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  // EUC-KR never takes more bytes than UTF-8 for the same text; a reference takes at most 10.
  char buf[1024];
  while (inLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof(buf);
    const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    // Saved at once, because the append below may change errno.
    const int err = errno;
    out.append(buf, static_cast<size_t>(dst - buf));
    if (rc != static_cast<size_t>(-1)) break;
    // The buffer was full; in and inLeft have already moved on, so the next round continues from
    // there.
    if (err == E2BIG) continue;
    // EILSEQ (or EINVAL at the end): a character EUC-KR lacks, or no UTF-8 at all.
    char32_t cp = 0;
    const size_t n = DecodeUtf8Char(std::string_view(in, inLeft), cp);
    if (n == 0) return false;
    // The longest reference, "&#x10FFFF;", is 10 characters plus the terminator.
    char ref[16];
    const int len = std::snprintf(ref, sizeof(ref), "&#x%X;", static_cast<unsigned>(cp));
    out.append(ref, static_cast<size_t>(len));
    in += n;
    inLeft -= n;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}
