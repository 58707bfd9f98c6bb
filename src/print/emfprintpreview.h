// The small page sketch of the metafile print dialog: a grey panel, the page in white with a black
// frame in the shape of its orientation, the printable area framed in blue and the picture in red.
#pragma once

#include "platform/base/canvas.h"
#include "src/print/emfprintlayout.h"

class CPrintPreViewDlg {
 public:
  // The pane's own size in pixels.
  int m_nWidth = 0;
  int m_nHeight = 0;
  T_EMF_RECT m_area;   // printer pixels
  T_EMF_RECT m_image;  // printer pixels
  int m_nPageWidth = 0;  // printer pixels
  int m_nPageHeight = 0;
  int m_nImageWidth = 0;  // the scaled picture, printer pixels
  int m_nImageHeight = 0;
  bool m_bPortrait = true;

  // The page on the pane (x, y, w, h) in pane pixels.
  T_EMF_RECT GetPageRect() const;
  void OnPaint(ICanvas& dc) const;
  // What erasing the background does: white over the whole pane.
  void OnEraseBkgnd(ICanvas& dc) const;

  static constexpr double kPageAspect = 70.0 / 99.0;
};
