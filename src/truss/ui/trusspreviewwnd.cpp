/*
 * Adapts the program's 3-D picture to the preview interface of the truss dialogs. The picture
 * object holds the scene and its window shows it; calls are passed on to the picture, with wire
 * frames first turned into its keyed maps.
 */
#include "trusspreviewwnd.h"

#include <map>

#include "src/graphic/3dgraphicwnd.h"
#include "src/graphic/ui/3dgraphicwndwnd.h"

// The picture is a member here, while its window belongs to its wx parent. The owner must
// therefore destroy that window before this object, or the window would keep a pointer to a
// picture that is gone.
struct CTrussPreviewWnd::Impl {
  C3DGraphicWnd picture;
  C3DGraphicWndWnd* pWnd = nullptr;
};

CTrussPreviewWnd::CTrussPreviewWnd(wxWindow* pPlaceholder) : m_p(std::make_unique<Impl>()) {
  m_p->pWnd = new C3DGraphicWndWnd(pPlaceholder, &m_p->picture);
  m_p->picture.SetReferenceMember(0);
  const wxSize size = m_p->pWnd->GetClientSize();
  m_p->picture.AttachToControl(m_p->pWnd, size.x, size.y);
}

CTrussPreviewWnd::~CTrussPreviewWnd() = default;

wxWindow* CTrussPreviewWnd::GetWindow() const { return m_p->pWnd; }

// The node and element numbers become map keys: if one occurs twice, the later entry replaces the
// earlier.
void CTrussPreviewWnd::SetWireFrame(const std::vector<T_TRUSS_WIRE_NODE>& nodes,
                                    const std::vector<T_TRUSS_WIRE_ELEM>& elems) {
  std::map<UINT, TW_NODE_D> n;
  std::map<UINT, TW_ELEM_D> e;
  for (const T_TRUSS_WIRE_NODE& w : nodes) n[w.nKey] = TW_NODE_D{w.x, w.y, w.z};
  for (const T_TRUSS_WIRE_ELEM& w : elems) e[w.nKey] = TW_ELEM_D{w.nNodeI, w.nNodeJ, w.nKind};
  m_p->picture.SetWireFrame(n, e);
}

void CTrussPreviewWnd::SetMarkedNodes(UINT nFirst, UINT nSecond) { m_p->picture.SetMarkedNodes(nFirst, nSecond); }
void CTrussPreviewWnd::ZoomFit() { m_p->picture.ZoomFit(); }
void CTrussPreviewWnd::SetStandardView(int nView) { m_p->picture.SetStandardView(nView); }
void CTrussPreviewWnd::SetInteractionMode(int nMode) { m_p->picture.SetInteractionMode(nMode); }
int CTrussPreviewWnd::GetInteractionMode() const { return m_p->picture.GetInteractionMode(); }
void CTrussPreviewWnd::ShowNodeNumbers(bool bShow) { m_p->picture.ShowNodeNumbers(bShow ? TRUE : FALSE); }
void CTrussPreviewWnd::ZoomStep(int nDelta) { m_p->picture.ZoomStep(nDelta); }
size_t CTrussPreviewWnd::GetNodeCount() const { return m_p->picture.GetNodes().size(); }
// Index 0 asks for the first marked node, any other value for the second.
UINT CTrussPreviewWnd::GetMarkedNode(int i) const {
  return i == 0 ? m_p->picture.GetMarkedNode1() : m_p->picture.GetMarkedNode2();
}
