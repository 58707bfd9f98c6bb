#include "grenderview.h"

#include "platform/base/msgdll.h"

IMPLEMENT_DYNCREATE(GRenderView, CView)

GRenderView::GRenderView() : m_b3DModelView(s_b3DModelMode) {}

void GRenderView::SetWindowTitleNameMySelf() {
  const char* key = m_bWQMViewMode   ? "IDS_GR_RenderEngine__ViewTitle_Post"
                    : m_b3DModelView ? "IDS_GR_RenderEngine__ViewTitle_Model"
                                     : "IDS_GR_RenderEngine__ViewTitle_Story";
  SetWindowTitleName(CMsgDll::pfuncLoadStr(key));
}
