#include "grenderview.h"

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"

IMPLEMENT_DYNCREATE(GRenderView, CView)

namespace {

constexpr UINT ID_SELECT_SINGLE = 33888;
constexpr UINT ID_SNAP_MEMBER_EDGE = 34834;
constexpr UINT ID_SELECT_SLAB = 33723;

}  // namespace

GRenderView::GRenderView() : CModelViewState(nullptr, s_b3DModelMode ? VIEW_STORY : VIEW_PLANE) {}

void GRenderView::SetWindowTitleNameMySelf() {
  const char* key = m_bWQMViewMode    ? "IDS_GR_RenderEngine__ViewTitle_Post"
                    : Is3DModelView() ? "IDS_GR_RenderEngine__ViewTitle_Model"
                                      : "IDS_GR_RenderEngine__ViewTitle_Story";
  SetWindowTitleName(CMsgDll::pfuncLoadStr(key));
}

void GRenderView::OnActivateView() { SetCurMySelfST(this); }

void GRenderView::OnCloseView() {
  if (GetCurMySelfST() == this) SetCurMySelfST(nullptr);
}

void GRenderView::OnInitialUpdate() { ShowCurrentStoryTracingLine(); }

DB_CDataBase* GRenderView::GetDatabase() const {
  CDBDoc* pDoc = dynamic_cast<CDBDoc*>(GetDocument());
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

void GRenderView::UnselectModeRect(int nOn) {
  CModelViewState::UnselectModeRect(nOn);
  m_unselShape = nOn ? UNSEL_RECT : UNSEL_NONE;
}

void GRenderView::SelectModeReset() {
  CModelViewState::SelectModeReset();
  m_unselShape = UNSEL_NONE;
}

BOOL GRenderView::IsViewToggleOn(UINT nID) const {
  switch (nID) {
    case ID_SELECT_SINGLE:
      return SelectModeIsSingle();
    case ID_SNAP_MEMBER_EDGE:
      return IsMemberEdgeSnap();
    case ID_SELECT_SLAB:
      return SelectModeIsSlab();
    default:
      return CModelViewState::IsViewToggleOn(nID);
  }
}

void GRenderView::SetViewToggle(UINT nID, BOOL bOn) {
  switch (nID) {
    case ID_SELECT_SINGLE:
      if (bOn)
        SelectModeSingle();
      else
        UnselectModeSingle();
      break;
    case ID_SNAP_MEMBER_EDGE:
      SetMemberEdgeSnap(bOn);
      break;
    case ID_SELECT_SLAB:
      if (bOn)
        SelectModeSlab();
      else
        UnselectModeSlab();
      break;
    default:
      CModelViewState::SetViewToggle(nID, bOn);
      break;
  }
}
