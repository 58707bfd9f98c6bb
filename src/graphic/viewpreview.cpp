/*
 * Draws a render view into canvases other than its window and turns such drawings into PNG bytes.
 * RenderViewPng hands the installed painter a function that calls back into RenderPicture, and
 * from there RenderOffWindow borrows the view's camera and flags and puts them back.
 */
#include "viewpreview.h"

#include <fstream>

#include "grenderview.h"
#include "platform/base/modal.h"
#include "src/graphic/dispoptmgr.h"

namespace {

// A function-local static is created at first use, so a painter can be installed during static
// initialisation too.
PngPainter& Painter() {
  static PngPainter s_painter;
  return s_painter;
}

}  // namespace

PngPainter SetPngPainter(PngPainter fn) {
  PngPainter old = std::move(Painter());
  Painter() = std::move(fn);
  return old;
}

void GRenderView::RenderPicture(ICanvas& dc, bool bIso) { RenderOffWindow(dc, bIso, bIso); }

void GRenderView::RenderPrintPicture(ICanvas& dc) {
  // The scope object has to live until the drawing returns, so it is a named local.
  CPrintOptionsScope print;
  RenderOffWindow(dc, false, true);
}

void GRenderView::RenderOffWindow(ICanvas& dc, bool bIso, bool bFit) {
  // Saved before SyncScene, so a camera change made at any step below is undone as well.
  const T3DG_VIEW_PARAM camera = m_scene.GetCamera();
  const bool bFitPending = m_bFitPending;
  ICanvas* pSaveDC = m_pSaveImageDC;
  m_pSaveImageDC = nullptr;
  SyncScene();
  if (bIso) m_scene.GetCamera().SetEyeDirection(C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ));
  if (bFit) m_bFitPending = true;
  // The projection may still belong to the window's camera; DrawScene must not reuse it.
  m_scene.InvalidateProjection();
  DrawScene(dc);
  // The window's camera again; its stores are projected anew at the next pick or drawing.
  m_scene.GetCamera() = camera;
  m_bFitPending = bFitPending;
  m_pSaveImageDC = pSaveDC;
  m_scene.InvalidateProjection();
}

std::vector<unsigned char> RenderViewPng(GRenderView& view, int w, int h, bool bIso) {
  const PngPainter& paint = Painter();
  if (!paint || w <= 0 || h <= 0) return {};
  return paint(w, h, [&](ICanvas& dc) { view.RenderPicture(dc, bIso); });
}

std::vector<unsigned char> MakeModelPreviewPng() {
  auto* pView = dynamic_cast<GRenderView*>(I_ModelBase::GetCurMySelfST());
  if (!pView || !pView->GetDatabase()) return {};
  return RenderViewPng(*pView, kPreviewWidth, kPreviewHeight, true);
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write error that shows only then still reaches the fail()
  // test.
  out.close();
  return !out.fail();
}

bool AskPngSavePath(std::string& path) {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "0";
  req.params["defext"] = "png";
  req.params["filename"] = "";
  req.params["filter"] = "PNG (*.png)|*.png||";
  const ModalResult r = RunModal(req);
  if (r.code != IDOK || r.path.empty()) return false;
  path = r.path;
  return true;
}
