#include "ribbonicons.h"

#include <wx/artprov.h>
#include <wx/image.h>

#include <algorithm>
#include <future>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <tuple>

#include "platform/base/testenv.h"
#include "platform/ui/svgpicture.h"
#include "src/frame/imageids.h"

namespace {

// The generic commands and the theme's icon of each.
struct ArtRow {
  UINT nID;
  const char* art;
};
constexpr ArtRow kArt[] = {
    {57600, wxART_NEW},                 // new
    {57601, wxART_FILE_OPEN},           // open
    {57603, wxART_FILE_SAVE},           // save
    {57607, wxART_PRINT},               // print
    {57609, "document-print-preview"},  // print preview: the theme's own name
    {57643, wxART_UNDO},                // undo
    {57644, wxART_REDO},                // redo
    {57634, wxART_COPY},                // copy
    {57637, wxART_PASTE},               // paste
    {57632, wxART_DELETE},              // delete (clear)
    {57670, wxART_HELP},                // help
};

// Pictures already made, by (command or strip, cell, size); a command's key has strip 0.
using Key = std::tuple<UINT, UINT, int, int>;
std::map<Key, wxBitmap>& Cache() {
  static std::map<Key, wxBitmap> cache;
  return cache;
}

// Pictures being made on a worker: their keys (fixed while the worker runs) and the worker's
// result.
struct T_AHEAD {
  std::set<Key> keys;
  std::future<std::vector<std::pair<Key, wxBitmap>>> made;
};

T_AHEAD& Ahead() {
  static T_AHEAD ahead;
  return ahead;
}

// Puts what the worker made into the cache, after waiting for it.
void TakeAhead() {
  T_AHEAD& ahead = Ahead();
  if (!ahead.made.valid()) return;
  for (auto& [key, bmp] : ahead.made.get()) Cache().emplace(key, std::move(bmp));
  ahead.keys.clear();
}

}  // namespace

std::filesystem::path CRibbonIcons::GetIconFolder() {
  return std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons";
}

std::filesystem::path CRibbonIcons::GetIconFile(UINT nStrip, int nCell) {
  return GetIconFolder() / (std::to_string(GetNewSkinImageId(nStrip)) + "_" + std::to_string(nCell) + ".svg");
}

wxBitmap CRibbonIcons::GetArtIcon(UINT nCmdID, int nSize) {
  for (const ArtRow& row : kArt) {
    if (row.nID != nCmdID) continue;
    auto& cache = Cache();
    const Key key{nCmdID, 0, -1, nSize};
    auto it = cache.find(key);
    if (it == cache.end()) {
      wxBitmap bmp = wxArtProvider::GetBitmap(row.art, wxART_TOOLBAR, wxSize(nSize, nSize));
      // The theme may answer with another size: the picture is shown at the size asked for.
      if (bmp.IsOk() && (bmp.GetWidth() != nSize || bmp.GetHeight() != nSize))
        bmp = wxBitmap(bmp.ConvertToImage().Scale(nSize, nSize, wxIMAGE_QUALITY_HIGH));
      it = cache.emplace(key, bmp).first;
    }
    return it->second;
  }
  return wxBitmap();
}

wxBitmap CRibbonIcons::GetIcon(UINT nCmdID, UINT nStrip, int nCell, int nSize) {
  wxBitmap art = GetArtIcon(nCmdID, nSize);
  if (art.IsOk()) return art;
  if (nCell < 0 || nStrip == 0) return wxBitmap();
  auto& cache = Cache();
  const Key key{0, GetNewSkinImageId(nStrip), nCell, nSize};
  if (Ahead().keys.count(key)) TakeAhead();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, calyra::ui::ReadSvgPicture(GetIconFile(nStrip, nCell), nSize)).first;
  return it->second;
}

void CRibbonIcons::MakeAhead(const std::vector<std::pair<UINT, int>>& cells, int nSize) {
  TakeAhead();
  std::vector<std::pair<Key, std::filesystem::path>> files;
  std::set<Key> keys;
  for (const auto& [nStrip, nCell] : cells) {
    if (nCell < 0 || nStrip == 0) continue;
    const Key key{0, GetNewSkinImageId(nStrip), nCell, nSize};
    if (Cache().count(key) || !keys.insert(key).second) continue;
    files.emplace_back(key, GetIconFile(nStrip, nCell));
  }
  if (files.empty()) return;
  try {
    Ahead().made = std::async(std::launch::async, [files = std::move(files), nSize] {
      std::vector<std::pair<Key, wxBitmap>> made;
      made.reserve(files.size());
      for (const auto& [key, file] : files) made.emplace_back(key, calyra::ui::ReadSvgPicture(file, nSize));
      return made;
    });
    Ahead().keys = std::move(keys);
  } catch (const std::system_error&) {
    // No thread for it: each picture is made when asked for.
  }
}

wxBitmap CRibbonIcons::GetIconOrBlank(UINT nCmdID, UINT nStrip, int nCell, int nSize) {
  wxBitmap bmp = GetIcon(nCmdID, nStrip, nCell, nSize);
  return bmp.IsOk() ? bmp : MakeBlank(nSize);
}

wxBitmap CRibbonIcons::MakeBlank(int nSize) {
  wxImage img(nSize, nSize);
  img.InitAlpha();
  unsigned char* alpha = img.GetAlpha();
  std::fill(alpha, alpha + static_cast<size_t>(nSize) * static_cast<size_t>(nSize), 0);
  return wxBitmap(img);
}
