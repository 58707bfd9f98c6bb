// Where a metafile lands on a printer page: the printable area inside the margins (millimetres
// turned into the printer's own pixels), the picture fitted into it by its own frame's aspect,
// scaled in per cent and aligned left, centre or right and top, centre or bottom.
#pragma once

struct T_EMF_RECT {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const T_EMF_RECT&) const = default;
};

enum { EMF_ALIGN_NEAR = 0, EMF_ALIGN_CENTER = 1, EMF_ALIGN_FAR = 2 };  // left or top, centre, right or bottom

struct T_EMF_LAYOUT_INPUT {
  int nPageWidth = 0;  // printer pixels
  int nPageHeight = 0;
  int nDpiX = 600;
  int nDpiY = 600;
  double dLeft = 7.0, dRight = 7.0, dTop = 7.0, dBottom = 7.0;  // millimetres
  int nScale = 100;  // per cent
  int nAlignH = EMF_ALIGN_CENTER;
  int nAlignV = EMF_ALIGN_CENTER;
  // The picture's own frame; the area's own shape when either is not positive.
  double dFrameWidth = 0.0;
  double dFrameHeight = 0.0;
};

struct T_EMF_LAYOUT {
  T_EMF_RECT area;   // the printable area
  T_EMF_RECT image;  // the picture, fitted, scaled and aligned
};

T_EMF_LAYOUT ComputeEmfLayout(const T_EMF_LAYOUT_INPUT& in);
