// Enhanced metafiles read back as pictures: the records are checked first (sizes, counts and
// offsets inside their records, an end record), then turned into SVG with libemf2svg, which the
// canvases draw (as vectors on cairo). A damaged metafile gives no picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

class CEmfPicture {
 public:
  // The bytes begin with a metafile header.
  static bool IsEmf(const std::vector<unsigned char>& bytes);
  // Every record lies inside the file, its counts and offsets inside the record, and the last
  // record ends the file.
  static bool IsSound(const std::vector<unsigned char>& bytes);
  // The metafile as SVG text; false when it is damaged or cannot be converted.
  static bool ToSvg(const std::vector<unsigned char>& bytes, std::string& svg);
  // The metafile as a picture with its own size in pixels; false when it cannot be read.
  static bool Load(const std::vector<unsigned char>& bytes, CCanvasPicture& picture, int& width, int& height);
  static bool Load(const std::filesystem::path& path, CCanvasPicture& picture, int& width, int& height);
};
