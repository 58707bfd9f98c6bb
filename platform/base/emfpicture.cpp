/*
 * Checks a metafile held in memory record by record, then has libemf2svg turn it into SVG that
 * becomes a canvas picture. The file form of Load reads the bytes and passes them to the byte
 * form, which calls ToSvg, which converts only what IsSound accepts. IsSound walks the records
 * from the header to the end record and asks RecordSound about each one. No state is kept between
 * calls, and failure is a false result.
 */
#include "platform/base/emfpicture.h"

#include <emf2svg.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/base/svgpicture.h"

namespace emf_picture_local {
namespace {

constexpr uint32_t kSignature = 0x464D4520;
// 256 MiB, or 268435456 bytes. Only the path form of Load applies it, before anything is read.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Reads four bytes, lowest first, without a range check, so the caller must have shown that at + 4
// lies inside b.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

// Whether a span of n items of the given size from offset lies inside a record of that size.
bool Inside(uint64_t offset, uint64_t n, uint64_t itemSize, uint64_t recordSize) {
  // Dividing the space left avoids the overflow that n * itemSize could have. With offset 28,
  // items of 8 and a record of 52, (52 - 28) / 8 = 3 items fit and a fourth is refused.
  return offset <= recordSize && n <= (recordSize - offset) / (itemSize ? itemSize : 1);
}

// The record's own fields against its size and the header's object count; records of other
// types are left to the converter.
bool RecordSound(const std::vector<unsigned char>& b, size_t at, uint32_t type, uint32_t size, uint32_t nHandles) {
  // A field past the record's end reads as UINT64_MAX, which no 32-bit field can hold. As an
  // offset or a count it then fails Inside, and as an index it fails the comparison with nHandles.
  auto field = [&](size_t off) -> uint64_t { return off + 4 <= size ? U32(b, at + off) : UINT64_MAX; };
  switch (type) {
    case 37: case 40: {  // select and delete: an object of the table or a stock object
      // The high bit marks a stock object, which has no place in the table. Index 0 is refused, so
      // table objects run from 1 to nHandles - 1.
      const uint64_t index = field(8);
      return index != UINT64_MAX && ((index & 0x80000000u) || (index > 0 && index < nHandles));
    }
    case 49: case 93: case 94:  // palette and pattern brushes: made into the table
      if (field(8) == 0 || field(8) >= nHandles) return false;
      return true;
    case 2: case 3: case 4: case 5: case 6:  // polylines and polygons, 32-bit points
      return size >= 28 && Inside(28, field(24), 8, size);
    case 85: case 86: case 87: case 88: case 89:  // the same with 16-bit points
      return size >= 28 && Inside(28, field(24), 4, size);
    case 7: case 8: case 90: case 91: {  // poly-polylines and poly-polygons
      if (size < 32) return false;
      const uint64_t nPolys = field(24), nPoints = field(28);
      if (!Inside(32, nPolys, 4, size)) return false;
      // The sum is 64 bits wide, so 32-bit counts cannot wrap round to a matching total. Two
      // polygons of 3 and 4 points need nPoints = 7; their points start at 32 + 8 = 40, so with
      // 8-byte points the record needs at least 96 bytes.
      uint64_t sum = 0;
      for (uint64_t i = 0; i < nPolys; ++i) sum += U32(b, at + 32 + 4 * i);
      return sum == nPoints && Inside(32 + 4 * nPolys, nPoints, type <= 8 ? 8 : 4, size);
    }
    case 83: case 84: {  // text
      if (size < 76) return false;
      const uint64_t chars = field(44), offString = field(48), offDx = field(72);
      const uint64_t unit = type == 84 ? 2 : 1;
      if (!Inside(offString, chars, unit, size)) return false;
      // An offset of 0 means there is no spacing array; otherwise it needs one 4-byte entry per
      // character.
      return offDx == 0 || Inside(offDx, chars, 4, size);
    }
    case 82:  // font
      return size >= 104 && field(8) > 0 && field(8) < nHandles;
    case 38: return size >= 28 && field(8) > 0 && field(8) < nHandles;  // pen
    case 39: return size >= 24 && field(8) > 0 && field(8) < nHandles;  // brush
    case 95: {  // extended pen
      if (size < 52 || field(8) == 0 || field(8) >= nHandles) return false;
      return Inside(field(12), field(16), 1, size) && Inside(field(20), field(24), 1, size) &&
             Inside(52, field(48), 4, size);
    }
    case 76: case 77: case 80: case 81: {  // bitmaps
      size_t offBmi = 0;
      if (type == 81) offBmi = 48;
      else if (type == 80) offBmi = 48;
      else if (type == 76) offBmi = 84;
      else offBmi = 84;
      // The four fields from offBmi on take 16 bytes and must all be present.
      if (size < offBmi + 16) return false;
      const uint64_t bmi = field(offBmi), cbBmi = field(offBmi + 4), bits = field(offBmi + 8),
                     cbBits = field(offBmi + 12);
      if (!Inside(bmi, cbBmi, 1, size) || !Inside(bits, cbBits, 1, size)) return false;
      if (cbBmi == 0) return type == 76 || type == 77;  // a plain raster operation
      // At least 40 bytes of bitmap header, already known to lie inside the record, make the
      // unchecked U32 reads up to bmi + 20 valid.
      if (cbBmi < 40) return false;
      const int32_t w = static_cast<int32_t>(U32(b, at + bmi + 4)), h = static_cast<int32_t>(U32(b, at + bmi + 8));
      const uint32_t planesBits = U32(b, at + bmi + 12), compression = U32(b, at + bmi + 16);
      const uint64_t bpp = planesBits >> 16;
      // A negative height is allowed and counts by its absolute value. The limits also keep stride
      // times height far below 64 bits.
      if (w <= 0 || h == 0 || std::llabs(h) > 100000 || w > 100000) return false;
      if (compression != 0 && compression != 3) return false;  // only plain bits
      // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
      // words, so 16 bytes, and 10 rows need 160.
      const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
      return bpp != 0 && stride * uint64_t(std::llabs(h)) <= cbBits;
    }
    default:
      return true;
  }
}

}  // namespace
}  // namespace emf_picture_local

using namespace emf_picture_local;

bool CEmfPicture::IsEmf(const std::vector<unsigned char>& b) {
  // The size test comes first because U32 does not check its range.
  return b.size() >= 88 && U32(b, 0) == 1 && U32(b, 40) == kSignature;
}

bool CEmfPicture::IsSound(const std::vector<unsigned char>& b) {
  if (!IsEmf(b)) return false;
  const uint32_t headerSize = U32(b, 4), total = U32(b, 48);
  // The total may be smaller than b, so bytes after it are tolerated, but it must leave at least
  // 20 bytes after the header for records.
  if (headerSize < 88 || headerSize % 4 || headerSize > b.size() || total > b.size() || total < headerSize + 20)
    return false;
  const uint32_t nHandles = uint32_t(b[56]) | (uint32_t(b[57]) << 8);
  const uint32_t nDescription = U32(b, 60), offDescription = U32(b, 64);
  if (nDescription && !Inside(offDescription, nDescription, 2, headerSize)) return false;
  size_t at = headerSize;
  while (at + 8 <= total) {
    const uint32_t type = U32(b, at), size = U32(b, at + 4);
    // A size of at least 8 makes the walk advance, and at never exceeds total, so total - at
    // cannot wrap.
    if (size < 8 || size % 4 || size > total - at) return false;
    if (type == 1 || !RecordSound(b, at, type, size, nHandles)) return false;
    // With a 108-byte header and a total of 128, a 20-byte end record at 108 is accepted; one that
    // stops short of the total is not.
    if (type == 14) return at + size == total;  // the end record ends the file
    at += size;
  }
  return false;
}

bool CEmfPicture::ToSvg(const std::vector<unsigned char>& bytes, std::string& svg) {
  if (!IsSound(bytes)) return false;
  generatorOptions options{};
  options.nameSpace = const_cast<char*>("svg");
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = 0;
  options.imgHeight = 0;
  // The converter takes a non-const pointer, so it gets its own copy of the bytes.
  std::vector<char> contents(bytes.begin(), bytes.end());
  char* out = nullptr;
  size_t outLength = 0;
  const int ok = emf2svg(contents.data(), contents.size(), &out, &outLength, &options);
  if (out) {
    if (ok) svg.assign(out, outLength);
    // The output buffer belongs to the caller and is released whether or not the conversion
    // succeeded.
    std::free(out);
  }
  return ok && !svg.empty();
}

bool CEmfPicture::Load(const std::vector<unsigned char>& bytes, CCanvasPicture& picture, int& width, int& height) {
  std::string svg;
  double w = 0.0, h = 0.0;
  if (!ToSvg(bytes, svg) || !CSvgPicture::GetSize(svg, w, h)) return false;
  // The outputs are touched only from here on, so a failed load leaves the caller's picture and
  // size as they were.
  picture = CCanvasPicture{};
  picture.svg = std::move(svg);
  // Rounded to whole pixels but at least 1, so a width of 0.3 gives 1 and not 0.
  picture.width = std::max(1, static_cast<int>(std::lround(w)));
  picture.height = std::max(1, static_cast<int>(std::lround(h)));
  width = picture.width;
  height = picture.height;
  return true;
}

bool CEmfPicture::Load(const std::filesystem::path& path, CCanvasPicture& picture, int& width, int& height) {
  std::error_code ec;
  // The error code form does not throw; a missing file simply gives false.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Load(bytes, picture, width, height);
}
