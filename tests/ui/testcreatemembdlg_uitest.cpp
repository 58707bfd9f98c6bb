// The Create Members tool in the running program: Test (32777) in a temporary plan view opens
// the tool with the column kind chosen, and with the beam kind two clicks on nodes of the view
// make a beam between them.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/choice.h>

#include "platform/db/classmemb.h"
#include "platform/ui/mainframewnd.h"
#include "src/graphic/3dview.h"
#include "src/graphic/ui/3dviewwnd.h"
#include "src/graphic/ui/testcreatemembdlgwnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// Depth first, testing the given window before its children; the first match wins. The window must
// not be null.
C3DViewWnd* Find3DViewWnd(wxWindow* w) {
  if (auto* r = dynamic_cast<C3DViewWnd*>(w)) return r;
  for (wxWindow* child : w->GetChildren())
    if (C3DViewWnd* r = Find3DViewWnd(child)) return r;
  return nullptr;
}

// Gives null for as long as the view can't be clicked yet, so a step can call it again until it
// gets a window.
C3DViewWnd* Settled3DView() {
  CMainFrameWnd* main = CMainFrameWnd::Get();
  if (!main || CMsgQueue::GetPendingCount() != 0) return nullptr;
  wxWindow* page = main->GetNotebook()->GetCurrentPage();
  C3DViewWnd* wnd = page ? Find3DViewWnd(page) : nullptr;
  // A view that is hidden, narrower than 100 pixels or not drawn yet is refused, since the clicks
  // later take their positions from its scene.
  if (!wnd || !wnd->IsShownOnScreen() || wnd->GetClientSize().x < 100 || wnd->GetSceneDrawCount() == 0) return nullptr;
  return wnd;
}

// Only the press reports the left button as down; motion and release carry it as up, as real mouse
// events do. The position is in the window's client coordinates.
void SendButton(wxWindow* w, wxEventType type, int x, int y) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  e.m_leftDown = type == wxEVT_LEFT_DOWN;
  w->GetEventHandler()->ProcessEvent(e);
}

// SetSelection changes the choice without sending an event, so the event a user's pick would cause
// is sent by hand.
void Choose(wxChoice* combo, int n) {
  combo->SetSelection(n);
  wxCommandEvent e(wxEVT_CHOICE, combo->GetId());
  e.SetEventObject(combo);
  e.SetInt(n);
  combo->GetEventHandler()->ProcessEvent(e);
}

// Each step returns false while what it waits for isn't there and true once its work is done. The
// model and the view window live outside the steps because later steps use what earlier ones
// stored.
TEST(TestCreateMembDlgWnd, TestOpensTheToolOnColumnsAndTwoClicksOnNodesMakeABeam) {
  Fixture f;
  C3DViewWnd* wnd = nullptr;
  RunSteps("calyra-ui-test-testcreate",
           {
               [&](CRenderViewWnd*) {
                 f = BuildModel();
                 ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, 33659, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 // Kept for the next step, which sends its clicks to this window.
                 wnd = Settled3DView();
                 if (!wnd) return false;
                 ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, C3DView::ID_TEST_CREATE, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CTestCreateMembDlgWnd* dlg = CTestCreateMembDlgWnd::GetOpen();
                 if (!dlg) return false;
                 EXPECT_EQ(dlg->GetTemplateID(), 157u);
                 EXPECT_EQ(dlg->GetTitle(), "Create Members");
                 EXPECT_EQ(dlg->GetKindCombo()->GetSelection(), 0);
                 EXPECT_EQ(dlg->GetLogic().GetKind(), 101);
                 // Entry 0 stood for kind 101; entry 1 must switch the logic to 201, the type
                 // looked for among the members below.
                 Choose(dlg->GetKindCombo(), 1);
                 EXPECT_EQ(dlg->GetLogic().GetKind(), 201);
                 EXPECT_EQ(dlg->GetMethodCombo()->GetSelection(), 0);
                 C3DView* view = wnd->GetView();
                 for (UINT node : {f.nNode60, f.nNode66}) {
                   // Looked up anew for each node, so the second click uses the scene as it stands
                   // after the first.
                   const T_DRAW_PONT_INFO* p = view->GetScene().FindPoint(node);
                   EXPECT_NE(p, nullptr);
                   if (!p) return true;
                   SendButton(wnd, wxEVT_MOTION, p->x, p->y);
                   SendButton(wnd, wxEVT_LEFT_DOWN, p->x, p->y);
                   SendButton(wnd, wxEVT_LEFT_UP, p->x, p->y);
                 }
                 int nBeams = 0;
                 // The model already holds one beam, f.nBeam, which is left out so that only the
                 // tool's own beam is counted.
                 for (const auto& [k, m] : CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetClassMemb()->GetRecords())
                   if (m.nMembType == 201 && k != f.nBeam) {
                     ++nBeams;
                     EXPECT_EQ(m.GetPontI(), f.nNode60);
                     EXPECT_EQ(m.GetPontJ(), f.nNode66);
                   }
                 // Without this count the test would pass with no new beam at all, because the end
                 // checks above run only for a beam that was found.
                 EXPECT_EQ(nBeams, 1);
                 dlg->Close();
                 return true;
               },
               [&](CRenderViewWnd*) { return CTestCreateMembDlgWnd::GetOpen() == nullptr; },
           },
           StepView::InFront);
}

}  // namespace
