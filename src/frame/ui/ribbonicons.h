// Pictures of the ribbon: the program's own SVG files, one per cell of an image strip, and the
// desktop theme's icons for the generic file and edit commands. An element without either shows
// its caption beside an empty picture of the same size.
#pragma once

#include <wx/bitmap.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class CRibbonIcons {
 public:
  static constexpr int kSmall = 16;
  static constexpr int kLarge = 32;

  // "res/icons" beside the program.
  static std::filesystem::path GetIconFolder();
  // The file of a strip's cell: "<new-skin strip id>_<cell>.svg" in the icon folder (an old-skin
  // strip id is taken as its new-skin one, both skins draw the same pictures).
  static std::filesystem::path GetIconFile(UINT nStrip, int nCell);
  // The theme's icon of a generic command (new, open, save, print, print preview, undo, redo,
  // copy, paste, delete, help); an invalid bitmap for other commands.
  static wxBitmap GetArtIcon(UINT nCmdID, int nSize);
  // The picture of an element at nSize pixels: the theme's icon for a generic command, else the
  // strip's cell file; an invalid bitmap when it has neither (or nCell is -1).
  static wxBitmap GetIcon(UINT nCmdID, UINT nStrip, int nCell, int nSize);
  // The same, or a transparent picture of the size when there is none.
  static wxBitmap GetIconOrBlank(UINT nCmdID, UINT nStrip, int nCell, int nSize);
  static wxBitmap MakeBlank(int nSize);
  // Starts making the pictures of the strips' cells (strip, cell) at nSize pixels on a worker
  // thread, for pictures that will be asked for soon; the first GetIcon of one of them takes the
  // lot (waiting for the worker when it is not done). The theme's icons are not made ahead.
  static void MakeAhead(const std::vector<std::pair<UINT, int>>& cells, int nSize);
};
