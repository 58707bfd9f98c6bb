/*
 * Rasterises one SVG file to a square bitmap through a wxBitmapBundle; the error_code overload
 * keeps a failed file check from throwing.
 */
#include "svgpicture.h"

#include <wx/bmpbndl.h>

#include <system_error>

namespace calyra::ui {

wxBitmap ReadSvgPicture(const std::filesystem::path& file, int nSize) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return wxBitmap();
  const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(file.string(), wxSize(nSize, nSize));
  return bundle.IsOk() ? bundle.GetBitmap(wxSize(nSize, nSize)) : wxBitmap();
}

}  // namespace calyra::ui
