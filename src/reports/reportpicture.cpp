/*
 * Loads a picture file by looking at its first bytes, not its extension. A PNG is kept encoded and
 * only its size is read, a metafile goes to CEmfPicture, and a JPEG is decoded here into RGBA
 * pixels with libjpeg.
 */
#include "src/reports/reportpicture.h"

#include <jpeglib.h>

#include <csetjmp>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/emfpicture.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace report_picture_local {
namespace {

using Bytes = std::vector<unsigned char>;

// The 24 bytes asked for cover the signature and the header chunk up to the width at offset 16 and
// the height at 20, so Load can read both without another length check.
bool IsPng(const Bytes& b) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 24 && std::equal(sig, sig + 8, b.begin());
}

bool IsJpeg(const Bytes& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

unsigned ReadBigEndian32(const Bytes& b, size_t at) {
  return (unsigned(b[at]) << 24) | (unsigned(b[at + 1]) << 16) | (unsigned(b[at + 2]) << 8) | unsigned(b[at + 3]);
}

// The libjpeg manager must stay the first member: OnJpegError gets a pointer to it and casts that
// to the whole struct to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process; the jump
// goes back to DecodeJpeg, which then returns false.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// RGBA pixels of a JPEG; false when it does not decode.
bool DecodeJpeg(const Bytes& bytes, CCanvasPicture& picture) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  // Declared before the jump point: an error jumps back over nothing that needs destroying.
  Bytes rgba;
  Bytes row;
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Set after the header, which fills in default output settings, and before the start, which
  // fixes them; the loop below relies on three bytes per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const unsigned w = cinfo.output_width, h = cinfo.output_height;
  if (w == 0 || h == 0 || w > 20000 || h > 20000 || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  rgba.resize(size_t(w) * h * 4);
  row.resize(size_t(w) * 3);
  while (cinfo.output_scanline < h) {
    // Taken before the read, since jpeg_read_scanlines advances output_scanline.
    const unsigned y = cinfo.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    for (unsigned x = 0; x < w; ++x) {
      unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = row[x * 3];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3 + 2];
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // The caller's picture is replaced only now, so a failed decode leaves it as it was.
  picture = CCanvasPicture{};
  picture.rgba = std::move(rgba);
  picture.width = static_cast<int>(w);
  picture.height = static_cast<int>(h);
  return true;
}

}  // namespace
}  // namespace report_picture_local

using namespace report_picture_local;

bool CReportPicture::Load(const std::filesystem::path& path, CCanvasPicture& picture, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (IsPng(bytes)) {
    // The size from the header chunk; the canvas decodes the rest when it draws.
    const unsigned w = ReadBigEndian32(bytes, 16), h = ReadBigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 100000 || h > 100000) return false;
    picture = CCanvasPicture{};
    // The encoded file moves into the picture, and its size goes out through width and height
    // alone.
    picture.png = std::move(bytes);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (CEmfPicture::IsEmf(bytes)) return CEmfPicture::Load(bytes, picture, width, height);
  if (IsJpeg(bytes) && DecodeJpeg(bytes, picture)) {
    width = picture.width;
    height = picture.height;
    return true;
  }
  return false;
}
