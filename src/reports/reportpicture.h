// Pictures of the report pages read from files by their type: PNG, JPEG and enhanced metafiles
// (kept as drawings). A file of another type, or one that does not decode, gives no picture.
#pragma once

#include <filesystem>

#include "platform/base/canvas.h"

class CReportPicture {
 public:
  // The picture of the file and its size in pixels; false when it cannot be read.
  static bool Load(const std::filesystem::path& path, CCanvasPicture& picture, int& width, int& height);
};
