/*
 * Holds the feedback colours and the figure drawing shared by the picking states. XorLine and
 * XorRect find the view's overlay and toggle one figure in it, and the cross-hair is built from
 * them. Showing it remembers its pixel, and hiding it toggles the same figures there once more.
 */
#include "viewstatus.h"

#include "platform/db/dbdoc.h"
#include "src/graphic/dispoptmgr.h"

namespace {
constexpr CCanvasColor kNoDocCrossHair{255, 255, 255, 255};
constexpr CCanvasColor kNoDocRubber{0, 255, 255, 255};
constexpr int kCrossHairColourEntry = 2;
constexpr int kRubberColourEntry = 6;
}  // namespace

void CViewDrawingData::OnUpdate(CView*, long lHint, CObject*) {
  if (lHint == UPDATE_DISPLAY_OPTIONS) LoadColors();
}

void CViewDrawingData::LoadColors() {
  // The display options are asked only when a document exists.
  if (!CDBDoc::m_pDBDoc) {
    m_crossHair = kNoDocCrossHair;
    m_rubber = kNoDocRubber;
    return;
  }
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  m_crossHair = opt.GetColor(kCrossHairColourEntry);
  m_rubber = opt.GetColor(kRubberColourEntry);
}

int CViewStatusBase::XorLine(CWnd* pView, int x1, int y1, int x2, int y2, int nStyle, const CCanvasColor& colour,
                             int nWidth) {
  IViewStatusView* pTarget = ViewOf(pView);
  IViewOverlay* pOverlay = pTarget ? pTarget->GetOverlay() : nullptr;
  if (!pOverlay) return 0;
  pOverlay->Toggle(T_OVERLAY_FIGURE{T_OVERLAY_FIGURE::LINE, x1, y1, x2, y2, nStyle, colour, nWidth});
  return 1;
}

// The corners are passed on unsorted, so an erasing call must give them in the same order as the
// drawing call.
int CViewStatusBase::XorRect(CWnd* pView, int left, int top, int right, int bottom, int nStyle,
                             const CCanvasColor& colour) {
  IViewStatusView* pTarget = ViewOf(pView);
  IViewOverlay* pOverlay = pTarget ? pTarget->GetOverlay() : nullptr;
  if (!pOverlay) return 0;
  pOverlay->Toggle(T_OVERLAY_FIGURE{T_OVERLAY_FIGURE::RECT, left, top, right, bottom, nStyle, colour, 1});
  return 1;
}

// Three toggles: at (100, 100) a box from 97 to 103 and two lines from 70 to 130.
void CViewStatusBase::DrawCrossHair(CWnd* pView, const T_PIXEL& p) {
  const CCanvasColor& c = m_drawingData.m_crossHair;
  XorRect(pView, p.x - 3, p.y - 3, p.x + 3, p.y + 3, PS_SOLID, c);
  XorLine(pView, p.x - 30, p.y, p.x + 30, p.y, PS_SOLID, c, 1);
  XorLine(pView, p.x, p.y - 30, p.x, p.y + 30, PS_SOLID, c, 1);
}

void CViewStatusBase::ShowCrossHair(CWnd* pView, const C3DPoint& pt) {
  IViewStatusView* pTarget = ViewOf(pView);
  if (!pTarget) return;
  const T_PIXEL p = pTarget->WorldToScreen(pt);
  DrawCrossHair(pView, p);
  // The pixel is kept, not the model point, so hiding hits the drawn figures even if the view's
  // projection has changed since.
  m_crossHairPos = p;
  m_bCrossHair = TRUE;
}

void CViewStatusBase::HideCrossHair(CWnd* pView) {
  // Without this test a second call would draw the cross-hair again.
  if (!m_bCrossHair) return;
  DrawCrossHair(pView, m_crossHairPos);
  m_bCrossHair = FALSE;
}
