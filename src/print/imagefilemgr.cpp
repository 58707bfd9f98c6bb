/*
 * Turns a check note into one framed blob and back, and stores it by key through the record file.
 * Writing goes from GetBlobLength, which fixes the exact size, to CBlobWriter, which fills it
 * field by field; reading takes the same fields in the same order through CBlobReader. The order
 * of calls in EncodeNote and DecodeNote is therefore the format: a change to one needs the same
 * change in the other and in the length constants.
 */
#include "src/print/imagefilemgr.h"

#include <cairo.h>

#include <cstring>

namespace {

constexpr std::uint32_t kFrameBytes = 8;  // the length before and after a field
// Five frames cost 5 * 8 = 40 bytes; the 8-byte time and the 4-byte count bring that to 52.
constexpr std::uint64_t kHeadBytes = 52;  // the frames of picture, title and author, time and count
// Five frames again, 40 bytes, plus 4 for the kind, 8 for the offsets and 16 for the rectangle.
// DecodeNote also uses it as the least size of an item.
constexpr std::uint64_t kItemBytes = 68;  // the frames and fixed fields of one markup

// UTF-8 to UTF-16 code units; a byte that does not begin a valid sequence becomes U+FFFD.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // These defaults stand for a bad sequence: one byte is used up and decoding resumes at the
    // next, so each stray byte gives its own U+FFFD.
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else {
      std::size_t need = 0;
      // The least value that needs this many bytes, used to catch overlong forms: C0 80 decodes to
      // 0, below 0x80, and is refused.
      char32_t min = 0;
      if ((c & 0xE0) == 0xC0) {
        need = 1, cp = c & 0x1F, min = 0x80;
      } else if ((c & 0xF0) == 0xE0) {
        need = 2, cp = c & 0x0F, min = 0x800;
      } else if ((c & 0xF8) == 0xF0) {
        need = 3, cp = c & 0x07, min = 0x10000;
      }
      bool ok = need > 0;
      for (std::size_t k = 1; ok && k <= need; ++k) {
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) ok = false;
        else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      }
      if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) len = need + 1;
      else cp = 0xFFFD;
    }
    // Values beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
    // D83D and lower ten bits DE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// UTF-16LE bytes (an even count) to UTF-8; a lone surrogate becomes U+FFFD.
std::string FromUtf16Le(const unsigned char* p, std::size_t nBytes) {
  std::string out;
  const std::size_t n = nBytes / 2;
  auto unit = [p](std::size_t i) { return static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8)); };
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = unit(i);
    // The test of i + 1 < n comes before the look at the next unit, so a high surrogate at the
    // very end falls to the branch below instead of reading past the bytes.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t GetU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Writes framed fields into a buffer of the blob's computed length.
class CBlobWriter {
 public:
  explicit CBlobWriter(std::vector<unsigned char>& buf) : m_buf(buf) {}

  // Room for the whole field, both lengths included, is checked before the first byte goes in, so
  // PutU32 can store unchecked and a refused field leaves the position unmoved.
  bool Field(const void* p, std::size_t n) {
    if (m_pos > m_buf.size() || m_buf.size() - m_pos < n + kFrameBytes || n > 0xFFFFFFFFu) return false;
    PutU32(static_cast<std::uint32_t>(n));
    // An empty text has no bytes and its data pointer may be null, which memcpy does not accept
    // even for a count of zero.
    if (n > 0) std::memcpy(m_buf.data() + m_pos, p, n);
    m_pos += n;
    PutU32(static_cast<std::uint32_t>(n));
    return true;
  }
  bool Int32(std::int32_t v) { return Int(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)), 4); }
  bool Int64(std::int64_t v) { return Int(static_cast<std::uint64_t>(v), 8); }
  bool Ints(std::initializer_list<int> values) {
    unsigned char b[16];
    std::size_t n = 0;
    for (int v : values) {
      for (int i = 0; i < 4; ++i) b[n++] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
    return Field(b, n);
  }
  bool Text(const std::string& s) {
    const std::u16string u = ToUtf16(s);
    std::vector<unsigned char> b;
    b.reserve(u.size() * 2);
    for (char16_t c : u) {
      b.push_back(static_cast<unsigned char>(c & 0xFF));
      b.push_back(static_cast<unsigned char>(c >> 8));
    }
    return Field(b.data(), b.size());
  }
  bool AtEnd() const { return m_pos == m_buf.size(); }

 private:
  bool Int(std::uint64_t v, int nBytes) {
    unsigned char b[8];
    for (int i = 0; i < nBytes; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    return Field(b, static_cast<std::size_t>(nBytes));
  }
  void PutU32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_buf[m_pos++] = static_cast<unsigned char>(v >> (8 * i));
  }

  std::vector<unsigned char>& m_buf;
  std::size_t m_pos = 0;
};

// Reads framed fields; every frame must lie wholly inside the blob.
class CBlobReader {
 public:
  CBlobReader(const unsigned char* p, std::size_t n) : m_p(p), m_n(n) {}

  // The next field: its bytes and their count; false when its frame does not fit or the length
  // after it differs from the one before.
  bool Field(const unsigned char*& pBody, std::uint32_t& nLen) {
    if (m_n - m_pos < 4) return false;
    nLen = GetU32(m_p + m_pos);
    const std::size_t nLeft = m_n - m_pos - 4;
    // The order of these tests matters: nLen is known to fit before it is subtracted, and four
    // bytes are known to remain before the closing length is read. With 10 bytes left and a length
    // of 2, nLeft is 6 and exactly 4 remain.
    if (nLen > nLeft || nLeft - nLen < 4 || GetU32(m_p + m_pos + 4 + nLen) != nLen) return false;
    pBody = m_p + m_pos + 4;
    m_pos += std::size_t{nLen} + kFrameBytes;
    return true;
  }
  // A field of exactly nBytes bytes.
  bool Fixed(std::size_t nBytes, const unsigned char*& pBody) {
    std::uint32_t nLen = 0;
    // On a wrong width the field is already used up, so the caller has to give up on the blob
    // rather than try another type.
    return Field(pBody, nLen) && nLen == nBytes;
  }
  bool Int32(std::int32_t& v) {
    const unsigned char* b = nullptr;
    if (!Fixed(4, b)) return false;
    v = static_cast<std::int32_t>(GetU32(b));
    return true;
  }
  // A text field; the writer always writes whole UTF-16 units, so an odd length is refused.
  bool Text(std::string& s) {
    const unsigned char* b = nullptr;
    std::uint32_t nLen = 0;
    if (!Field(b, nLen) || nLen % 2 != 0) return false;
    s = FromUtf16Le(b, nLen);
    return true;
  }
  std::size_t Left() const { return m_n - m_pos; }

 private:
  const unsigned char* m_p;
  std::size_t m_n;
  std::size_t m_pos = 0;
};

struct CPngSource {
  const unsigned char* p;
  std::size_t n;
  std::size_t pos;
};

cairo_status_t ReadPngSource(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<CPngSource*>(closure);
  // A request beyond the remaining bytes means a truncated image, and it fails without a partial
  // copy.
  if (src->n - src->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, src->p + src->pos, length);
  src->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// True when the bytes decode as a PNG image.
bool DecodesAsPng(const unsigned char* p, std::size_t n) {
  CPngSource src{p, n, 0};
  cairo_surface_t* img = cairo_image_surface_create_from_png_stream(ReadPngSource, &src);
  const bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS;
  // Cairo hands back a surface object even on failure, in an error state, so it is released either
  // way.
  cairo_surface_destroy(img);
  return ok;
}

}  // namespace

void T_CHECK_NOTE_DATA::Clear() {
  picture.clear();
  strTitle.clear();
  strAuthor.clear();
  nTime = 0;
  items.clear();
}

std::uint64_t CImageFileMgr::GetBlobLength(const T_CHECK_NOTE_DATA& note) {
  if (note.picture.empty()) return 0;
  std::uint64_t n = kHeadBytes + note.picture.size() + 2 * ToUtf16(note.strTitle).size() +
                    2 * ToUtf16(note.strAuthor).size();
  for (const T_CHECK_NOTE_ITEM& item : note.items) {
    n += kItemBytes + 2 * ToUtf16(item.strText1).size() + 2 * ToUtf16(item.strText2).size();
    if (n > 0xFFFFFFFFu) return 0;
  }
  return n > 0xFFFFFFFFu ? 0 : n;
}

BOOL CImageFileMgr::EncodeNote(const T_CHECK_NOTE_DATA& note, std::vector<unsigned char>& blob) {
  blob.clear();
  const std::uint64_t nLen = GetBlobLength(note);
  if (nLen == 0) return FALSE;
  blob.assign(nLen, 0);
  CBlobWriter w(blob);
  // The cast of the count cannot overflow: at 68 bytes an item, a 32-bit length holds about 63
  // million of them.
  bool ok = w.Field(note.picture.data(), note.picture.size()) && w.Text(note.strTitle) && w.Text(note.strAuthor) &&
            w.Int64(note.nTime) && w.Int32(static_cast<std::int32_t>(note.items.size()));
  for (std::size_t i = 0; ok && i < note.items.size(); ++i) {
    const T_CHECK_NOTE_ITEM& it = note.items[i];
    ok = w.Int32(it.nKind) && w.Ints({it.nOffsetX, it.nOffsetY}) && w.Ints({it.nLeft, it.nTop, it.nRight, it.nBottom}) &&
         w.Text(it.strText1) && w.Text(it.strText2);
  }
  // A buffer not filled exactly means that the length and the fields disagree, and DecodeNote
  // would refuse such a blob.
  if (ok && w.AtEnd()) return TRUE;
  blob.clear();
  return FALSE;
}

BOOL CImageFileMgr::DecodeNote(const unsigned char* pBlob, std::size_t nLen, T_CHECK_NOTE_DATA& note) {
  note.Clear();
  if (!pBlob) return FALSE;
  CBlobReader r(pBlob, nLen);
  // Fields gather in a local note, so a failure at a later field leaves the caller's note empty,
  // not half filled.
  T_CHECK_NOTE_DATA out;
  const unsigned char* b = nullptr;
  std::uint32_t nPicture = 0;
  if (!r.Field(b, nPicture) || nPicture == 0) return FALSE;
  if (DecodesAsPng(b, nPicture)) out.picture.assign(b, b + nPicture);
  if (!r.Text(out.strTitle) || !r.Text(out.strAuthor)) return FALSE;
  if (!r.Fixed(8, b)) return FALSE;
  // The low half comes first; the high half is widened to 64 bits before the shift by 32.
  out.nTime = static_cast<std::int64_t>(GetU32(b) | (static_cast<std::uint64_t>(GetU32(b + 4)) << 32));
  std::int32_t nCount = 0;
  // Each item takes at least 68 bytes: a count that the rest of the blob cannot hold is refused
  // before the items are made.
  if (!r.Int32(nCount) || nCount < 0 || static_cast<std::uint64_t>(nCount) > r.Left() / kItemBytes) return FALSE;
  out.items.resize(static_cast<std::size_t>(nCount));
  for (T_CHECK_NOTE_ITEM& it : out.items) {
    if (!r.Int32(it.nKind)) return FALSE;
    if (!r.Fixed(8, b)) return FALSE;
    it.nOffsetX = static_cast<int>(GetU32(b));
    it.nOffsetY = static_cast<int>(GetU32(b + 4));
    if (!r.Fixed(16, b)) return FALSE;
    it.nLeft = static_cast<int>(GetU32(b));
    it.nTop = static_cast<int>(GetU32(b + 4));
    it.nRight = static_cast<int>(GetU32(b + 8));
    it.nBottom = static_cast<int>(GetU32(b + 12));
    if (!r.Text(it.strText1) || !r.Text(it.strText2)) return FALSE;
  }
  if (r.Left() != 0) return FALSE;
  note = std::move(out);
  return TRUE;
}

// Clears the note here as well, because a failed read returns before DecodeNote can.
BOOL CImageFileMgr::ReadNote(UINT nKey, T_CHECK_NOTE_DATA& note) {
  note.Clear();
  std::vector<unsigned char> blob;
  if (!m_file.Read(nKey, blob)) return FALSE;
  return DecodeNote(blob.data(), blob.size(), note);
}

BOOL CImageFileMgr::WriteNote(UINT nKey, const T_CHECK_NOTE_DATA& note) {
  std::vector<unsigned char> blob;
  if (!EncodeNote(note, blob)) return FALSE;
  return m_file.Write(nKey, blob.data(), static_cast<UINT>(blob.size()));
}
