// A result page in the running program: the frame-force page, opened by its command on a fixture
// result in result mode, draws the moment diagram into the model view's picture.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "platform/db/dbdoc.h"
#include "platform/db/results/resultfixture.h"
#include "platform/ui/mainframewnd.h"
#include "src/dialogs/ui/modelformwnd.h"
#include "src/graphic/resultdisplay.h"
#include "tests/graphic/resultdiagramfixture.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

constexpr UINT ID_RESULT_FRAME_FORCE = 32934;  // opens page 7303

// Four steps share paints and before. A step that answers false is run again from its top on a
// later timer turn, so each one checks what it waits for before it changes anything.
TEST(ResultPagesUi, TheFrameForcePageDrawsTheMomentDiagramIntoTheModelView) {
  int paints = 0;
  wxImage before;
  RunSteps("calyra-ui-test-resultpages",
           {
               [&](CRenderViewWnd* wnd) {
                 // Counted first: the change of mode can paint the view before it returns.
                 paints = wnd->GetPaintCount();
                 std::string error;
                 EXPECT_TRUE(CResultFixture::LoadText(resultdiagramfixture::DiagramFixture(), "diagram.json",
                                                      *CDBDoc::m_pDBDoc->GetMDBCtrl(), error))
                     << error;
                 // The mode changes only once the result is loaded. The next step then waits for a
                 // paint beyond the count taken above.
                 CDBDoc::m_pDBDoc->SetModePost();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 // A fresh paint alone is not enough: the scene must also hold four points, so
                 // that the picture kept as the baseline is one of the loaded model.
                 if (!Painted(wnd, paints) || wnd->GetView()->GetScene().GetPointMap().size() != 4) return false;
                 before = wnd->GetBackBuffer().ConvertToImage();
                 // Posted, not run in place. The steps are handed no window while messages are
                 // pending, so the next one starts only after the queue has emptied.
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_RESULT_FRAME_FORCE, 0);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 CModelFormPanel* panel = CModelFormPanel::GetShown();
                 if (!panel) return false;
                 panel->SetValue("comp", "4");  // moment about y
                 // Taken before the apply action, so that a paint made during the action counts as
                 // new too.
                 paints = wnd->GetPaintCount();
                 EXPECT_EQ(panel->RunAction("apply"), "");
                 EXPECT_EQ(CResultDisplay::Get().GetSetting().nMode, 7303);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 const wxImage after = wnd->GetBackBuffer().ConvertToImage();
                 // Inside the cantilever's diagram: a tenth along it, halfway out to the outline.
                 const CModelScene& scene = wnd->GetView()->GetScene();
                 // Both ends of the member are projected to pixels, so the probe point follows
                 // whatever zoom the view has chosen.
                 const T_PIXEL a = scene.WorldToScreen(C3DPoint(0, 0, 0));
                 const T_PIXEL b = scene.WorldToScreen(C3DPoint(resultdiagramfixture::kCantileverL, 0, 0));
                 const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
                 // With more than 20 pixels, the point a tenth along lies over two pixels from the
                 // member's end.
                 EXPECT_GT(l, 20.0);
                 // A tenth along, 0.9 of the full height is left, and half of that lies midway
                 // between member and outline.
                 const double half = CResultDiagram::kDiagramPixels * 0.9 / 2.0;
                 // (-dy/l, dx/l) is the unit normal on screen. For dx = 200, dy = 0 the point is
                 // 20 pixels right of a and half pixels below it.
                 const int x = static_cast<int>(a.x + dx * 0.1 - dy / l * half);
                 const int y = static_cast<int>(a.y + dy * 0.1 + dx / l * half);
                 EXPECT_TRUE(x > 0 && y > 0 && x < after.GetWidth() && y < after.GetHeight()) << x << "," << y;
                 // EXPECT_TRUE does not stop the step, so it leaves here before a pixel outside
                 // the picture is read.
                 if (x <= 0 || y <= 0 || x >= after.GetWidth() || y >= after.GetHeight()) return true;
                 EXPECT_FALSE(after.GetRed(x, y) == before.GetRed(x, y) && after.GetGreen(x, y) == before.GetGreen(x, y) &&
                              after.GetBlue(x, y) == before.GetBlue(x, y))
                     << "the diagram's fill at " << x << "," << y;
                 CResultDisplay::Get().Clear();
                 return true;
               },
           });
}

}  // namespace
