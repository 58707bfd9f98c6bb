/*
 * Turns page size, resolution, margins and alignment into two rectangles in printer pixels: the
 * margins set the area first, then the picture is fitted, scaled and aligned against it.
 */
#include "src/print/emfprintlayout.h"

#include <cmath>

namespace {
constexpr double kMMPerInch = 25.4;

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }
}  // namespace

T_EMF_LAYOUT ComputeEmfLayout(const T_EMF_LAYOUT_INPUT& in) {
  T_EMF_LAYOUT out;
  const double kx = (in.nDpiX > 0 ? in.nDpiX : 600) / kMMPerInch;
  const double ky = (in.nDpiY > 0 ? in.nDpiY : 600) / kMMPerInch;
  T_EMF_RECT& a = out.area;
  a.left = Trunc(in.dLeft * kx);
  a.top = Trunc(in.dTop * ky);
  a.right = Trunc(in.nPageWidth - in.dRight * kx);
  a.bottom = Trunc(in.nPageHeight - in.dBottom * ky);

  // The picture keeps its own aspect inside the area, touching two of its sides.
  const double aw = a.Width(), ah = a.Height();
  const bool bFrame = in.dFrameWidth > 0.0 && in.dFrameHeight > 0.0;
  const double fw = bFrame ? in.dFrameWidth : aw;
  const double fh = bFrame ? in.dFrameHeight : ah;
  int w = a.Width(), h = a.Height();
  // Cross-multiplying finds which side is the tighter fit. An area of 4000 by 6000 with a frame of
  // 200 by 100 keeps w at 4000 and gets h = 2000.
  if (fw > 0.0 && fh > 0.0) {
    if (aw * fh <= ah * fw)
      h = Trunc(aw * fh / fw);
    else
      w = Trunc(ah * fw / fh);
  }

  const double s = in.nScale / 100.0;
  const int sw = Trunc(w * s);
  const int sh = Trunc(h * s);
  int x = a.left, y = a.top;
  // Above 100 per cent aw - sw can turn negative, and a centred picture then overhangs both sides.
  if (in.nAlignH == EMF_ALIGN_CENTER) x = Trunc((aw - sw) * 0.5 + a.left);
  if (in.nAlignH == EMF_ALIGN_FAR) x = a.right - sw;
  if (in.nAlignV == EMF_ALIGN_CENTER) y = Trunc((ah - sh) * 0.5 + a.top);
  if (in.nAlignV == EMF_ALIGN_FAR) y = a.bottom - sh;
  out.image = T_EMF_RECT{x, y, x + sw, y + sh};
  return out;
}
