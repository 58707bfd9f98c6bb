// Pictures of a render view outside its window: the model file's preview picture and the
// picture a view exports. The drawing is the view's own (GRenderView::RenderPicture); turning a
// drawing into PNG bytes needs a bitmap canvas, which the program's window layer installs
// (SetPngPainter). Without one no picture is made.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

class GRenderView;

// The size of the model file's preview picture.
inline constexpr int kPreviewWidth = 300;
inline constexpr int kPreviewHeight = 240;

// Draws a picture of w x h pixels with the function and gives its PNG bytes (empty on failure).
using PngPainter = std::function<std::vector<unsigned char>(int w, int h, const std::function<void(ICanvas&)>& draw)>;
// Installs the painter; returns the previous one.
PngPainter SetPngPainter(PngPainter fn);

// The view's picture as PNG: its own camera, or the fitted iso view (bIso). The view's camera
// is the one before afterwards. Empty without a painter.
std::vector<unsigned char> RenderViewPng(GRenderView& view, int w, int h, bool bIso);
// The model file's preview: the current model view's iso picture of kPreviewWidth x
// kPreviewHeight; empty without a current render view.
std::vector<unsigned char> MakeModelPreviewPng();
// Writes the bytes to the file (replacing it); false when the file could not be written whole.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
// Asks for the PNG file a picture is saved to; false when the user cancels.
bool AskPngSavePath(std::string& path);
