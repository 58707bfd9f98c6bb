// A picture drawn from an SVG file.
#pragma once

#include <wx/bitmap.h>

#include <filesystem>

namespace calyra::ui {

// The file's picture at nSize by nSize pixels; an invalid bitmap when there is no such file or it
// cannot be read. Touches nothing shared: a worker may draw pictures with it.
wxBitmap ReadSvgPicture(const std::filesystem::path& file, int nSize);

}  // namespace calyra::ui
