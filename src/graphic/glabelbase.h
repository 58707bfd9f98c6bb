// Labels of the model views ask the camera of a model view through here.
#pragma once

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class I_ModelBase;

class I_GLabel_Base {
 public:
  // The eye direction (toward the viewer) and the up vector of the model view's camera; FALSE
  // (both unchanged) when the view draws no picture of its own.
  static BOOL GetViewState(const I_ModelBase* pView, T_POINT3D& eye, T_POINT3D& up);
};
