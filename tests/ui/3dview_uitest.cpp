// The temporary 3-D view in the running program: Help > New Plan View opens it titled after the
// story and its plan, a click on a node's pixel selects the node, and a double-click opens the
// option dialog (answered by the test's dialog handler).
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/mainframewnd.h"
#include "src/graphic/3dview.h"
#include "src/graphic/ui/3dviewwnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// Depth-first search that returns w itself when it already is a 3-D view, otherwise the first
// match below it. The children are read through w, so it must not be null.
C3DViewWnd* Find3DViewWnd(wxWindow* w) {
  if (auto* r = dynamic_cast<C3DViewWnd*>(w)) return r;
  for (wxWindow* child : w->GetChildren())
    if (C3DViewWnd* r = Find3DViewWnd(child)) return r;
  return nullptr;
}

// The temporary view's window once it is in front, drawn and fitted; else null.
C3DViewWnd* Settled3DView() {
  CMainFrameWnd* main = CMainFrameWnd::Get();
  // A message still in the queue may be the posted menu command, so the view counts as not ready
  // until the queue is empty.
  if (!main || CMsgQueue::GetPendingCount() != 0) return nullptr;
  wxWindow* page = main->GetNotebook()->GetCurrentPage();
  C3DViewWnd* wnd = page ? Find3DViewWnd(page) : nullptr;
  // The scene must have been drawn at least once, because the test reads projected node pixels and
  // the fitted scale from it.
  if (!wnd || !wnd->IsShownOnScreen() || wnd->GetClientSize().x < 100 || wnd->GetSceneDrawCount() == 0) return nullptr;
  return wnd;
}

// The event is handled before this returns, so its effect can be checked on the next line. The
// left button counts as held for a press and a double-click, not for a release.
void SendButton(wxWindow* w, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  e.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
  w->GetEventHandler()->ProcessEvent(e);
}

TEST(Temp3DViewWnd, OpensTitledAfterThePlanSelectsANodeByClickAndOpensItsOptionsOnADoubleClick) {
  Fixture f;
  int nOptionDialogs = 0;
  // These locals are captured by reference and carry results from one step to the next.
  ModalHandler previous;
  T_PIXEL node;
  RunSteps("calyra-ui-test-3dview",
           {
               [&](CRenderViewWnd*) {
                 f = BuildModel();
                 previous = SetModalHandler([&](const ModalRequest& req) {
                   // The option dialog is counted and answered with a default result. Other kinds
                   // go on to the earlier handler, if there was one.
                   if (req.kind == "C3DViewOptionDlg") {
                     ++nOptionDialogs;
                     return ModalResult{};
                   }
                   return previous ? previous(req) : ModalResult{};
                 });
                 ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, 33659, 0);
                 // The command is only posted, so the view opens after this step has returned and
                 // the next step has to wait for it.
                 return true;
               },
               [&](CRenderViewWnd*) {
                 C3DViewWnd* wnd = Settled3DView();
                 if (!wnd) return false;
                 C3DView* view = wnd->GetView();
                 const std::string expected = CMsgDll::pfuncLoadStr("IDS_MAIN_3DVIEW_PLAN") + "-1F(";
                 // rfind with position 0 matches only at the start, so whatever follows the story
                 // name and the bracket is left open.
                 EXPECT_EQ(view->GetParentFrame()->GetWindowText().rfind(expected, 0), 0u)
                     << view->GetParentFrame()->GetWindowText();
                 EXPECT_TRUE(view->IsPlanViewMode());
                 EXPECT_NE(view->GetCamera().scale, C3DView::kInitialScale);  // fitted
                 const T_DRAW_PONT_INFO* p = view->GetScene().FindPoint(f.nNode60);
                 EXPECT_NE(p, nullptr);
                 // The failed expectation is already recorded; ending the step here avoids reading
                 // through a null point.
                 if (!p) return true;
                 node = T_PIXEL{p->x, p->y};
                 // A full press and release comes first, so the double-click below arrives in the
                 // order a real mouse would give.
                 SendButton(wnd, wxEVT_LEFT_DOWN, node.x, node.y);
                 SendButton(wnd, wxEVT_LEFT_UP, node.x, node.y);
                 EXPECT_TRUE(CDBDoc::m_pDBDoc->GetViewCtrl()->IsSelected(CViewCtrl::SEL_PONT, f.nNode60));
                 SendButton(wnd, wxEVT_LEFT_DCLICK, node.x, node.y);
                 SendButton(wnd, wxEVT_LEFT_UP, node.x, node.y);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 if (nOptionDialogs == 0) return false;
                 EXPECT_EQ(nOptionDialogs, 1);
                 // The installed handler refers to locals of this test, so it must be replaced
                 // before they go out of scope.
                 SetModalHandler(previous);
                 return true;
               },
           },
           StepView::InFront);
}

}  // namespace
