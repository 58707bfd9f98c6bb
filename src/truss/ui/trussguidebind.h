// The events of the guide area that every truss dialog window shares: the picture and drawing
// modes, redraw, point numbers, the view buttons, the material and section "more" buttons, the
// base-point and insertion edits, the wheel over the preview, OK, Back, Cancel and closing.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CTrussGuide;
class wxWindow;

// ctrl finds a control of the dialog by id; preview answers the preview's window or null.
void BindTrussGuideEvents(wxWindow* pDlg, CTrussGuide* pGuide, const std::function<wxWindow*(UINT)>& ctrl,
                          const std::function<wxWindow*()>& preview);
