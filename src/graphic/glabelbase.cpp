/*
 * Gives labels the camera of a render view; the camera's up is stored as a point, so the eye is
 * subtracted from it.
 */
#include "glabelbase.h"

#include "src/graphic/grenderview.h"

BOOL I_GLabel_Base::GetViewState(const I_ModelBase* pView, T_POINT3D& eye, T_POINT3D& up) {
  const auto* pRender = dynamic_cast<const GRenderView*>(pView);
  if (!pRender) return FALSE;
  const T3DG_VIEW_PARAM& cam = pRender->GetScene().GetCamera();
  eye = T_POINT3D{cam.eye.x, cam.eye.y, cam.eye.z};
  up = T_POINT3D{cam.up.x - cam.eye.x, cam.up.y - cam.eye.y, cam.up.z - cam.eye.z};
  return TRUE;
}
