// Pictures of the truss kinds and patterns, drawn from the generators' wire frames with the
// dialogs' default sizes: the picture buttons of the wizard's start dialog and the guide picture
// of the space-truss dialog. Space trusses are seen from above at an angle, plane trusses from
// the front.
#pragma once

#include <wx/bitmap.h>

#include "src/truss/trussmaker.h"

class CTrussPicture {
 public:
  // The record of the kind (1 to 5) and pattern (from 1) with the dialogs' default sizes in mm.
  static TW_PARAM_D DefaultParam(int nTrussType, int nPattern);
  // The truss fitted into w x h pixels on white; a blank picture when nothing is generated.
  static wxBitmap Draw(int nTrussType, int nPattern, int w, int h);
};
