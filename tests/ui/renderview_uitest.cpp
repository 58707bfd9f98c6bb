// The model view's window under a real X server, with events sent to it: the cached picture
// shows the model in the colours of the display options, a click selects, a mouse move repaints
// from the cached picture only, the wheel zooms, a middle drag pans, and keys and clicks create a
// beam through the command line.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/dbdoc.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/dispoptmgr.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// The point must lie inside the bitmap; callers check that first. Alpha is set to 255 so that the
// result can be compared with an opaque display colour.
CCanvasColor PixelAt(const wxBitmap& bmp, int x, int y) {
  const wxImage img = bmp.ConvertToImage();
  return CCanvasColor{img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y), 255};
}

// The move comes first, as with a real mouse, so the view has seen the position before the button
// goes down.
void Click(wxWindow* w, int x, int y) {
  SendMouse(w, wxEVT_MOTION, x, y);
  SendMouse(w, wxEVT_LEFT_DOWN, x, y);
  SendMouse(w, wxEVT_LEFT_UP, x, y);
}

// Follows the order of a real key press: key down first, then a character event, but only for a
// printable character whose key down nobody handled. Return and Escape lie below the space
// character and go as key down alone.
void SendChar(wxWindow* w, wxChar ch) {
  wxKeyEvent down(wxEVT_KEY_DOWN);
  // Key down names the key, not the letter typed: 'c' (99) goes as 'C' (67), while m_uniChar keeps
  // the 'c'.
  down.m_keyCode = ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
  down.m_uniChar = ch;
  down.SetEventObject(w);
  if (w->GetEventHandler()->ProcessEvent(down) && ch >= ' ') return;
  if (ch < ' ') return;
  wxKeyEvent c(wxEVT_CHAR);
  c.m_keyCode = ch;
  c.m_uniChar = ch;
  c.SetEventObject(w);
  w->GetEventHandler()->ProcessEvent(c);
}

// Each step acts on the view and leaves its results in the locals for the next one. The paint
// count is noted before an action, and the following step returns false until Painted sees a newer
// paint; only then is the picture looked at.
TEST(RenderViewWnd, DrawsTheModelSelectsWithAClickRepaintsMouseMovesFromTheCacheZoomsAndPans) {
  const CCanvasColor beamColor = CDispOptMgr().GetColor(12);
  const CCanvasColor selectionColor = CDispOptMgr().GetColor(4);
  Fixture f;
  // -1 means the beam was not found among the drawn members; the range check below catches it.
  int mx = -1, my = -1, paints = 0, draws = 0;
  T_PIXEL origin;
  RunSteps("calyra-ui-test-renderview",
           {
               [&](CRenderViewWnd* wnd) {
                 f = BuildModel();
                 paints = wnd->GetPaintCount();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 // The beam's midpoint on the screen, as the last drawing placed the beam.
                 for (const T_DRAW_MEMB_INFO& m : wnd->GetView()->GetScene().GetMemberList())
                   if (m.nKey == f.nBeam && m.pts.size() == 2) {
                     mx = (m.pts[0].x + m.pts[1].x) / 2;
                     my = (m.pts[0].y + m.pts[1].y) / 2;
                   }
                 const wxBitmap& bmp = wnd->GetBackBuffer();
                 EXPECT_TRUE(mx >= 0 && my >= 0 && mx < bmp.GetWidth() && my < bmp.GetHeight()) << mx << "," << my;
                 // EXPECT only records a failure and goes on, so the range is tested again to keep
                 // PixelAt inside the picture.
                 if (mx < 0 || my < 0 || mx >= bmp.GetWidth() || my >= bmp.GetHeight()) return false;
                 EXPECT_EQ(PixelAt(bmp, mx, my), beamColor);

                 // Taken before the click, so that a repaint done during the click still counts as
                 // new.
                 paints = wnd->GetPaintCount();
                 Click(wnd, mx, my);
                 // The selection changes within the click itself; its colour shows only after the
                 // next paint, which the next step waits for.
                 EXPECT_TRUE(CDBDoc::m_pDBDoc->GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, f.nBeam));
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 EXPECT_EQ(PixelAt(wnd->GetBackBuffer(), mx, my), selectionColor);

                 // Two counters tell the cases apart: the mouse move must raise the paint count
                 // but leave the scene draw count as it is.
                 draws = wnd->GetSceneDrawCount();
                 paints = wnd->GetPaintCount();
                 SendMouse(wnd, wxEVT_MOTION, mx + 20, my + 20);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 EXPECT_EQ(wnd->GetSceneDrawCount(), draws) << "a mouse move drew the picture again";

                 const double before = wnd->GetView()->GetScene().GetCamera().scale;
                 paints = wnd->GetPaintCount();
                 SendMouse(wnd, wxEVT_MOUSEWHEEL, mx, my, 120);
                 EXPECT_GT(before, 0.0);
                 // 120 is one notch of the wheel, which multiplies the scale by 1.2, for example
                 // from 50 to 60. The camera changes within the event, so no paint has to be
                 // awaited.
                 EXPECT_NEAR(wnd->GetView()->GetScene().GetCamera().scale / before, 1.2, 1e-12);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 // A middle drag moves the picture with the mouse.
                 origin = wnd->GetView()->GetScene().WorldToScreen(C3DPoint{0, 0, 0});
                 paints = wnd->GetPaintCount();
                 SendMouse(wnd, wxEVT_MIDDLE_DOWN, 300, 300);
                 SendMouse(wnd, wxEVT_MOTION, 310, 305);
                 // Two moves show that the shifts don't pile up. The picture must end 30 and 20
                 // pixels away, the distance from press to release; adding each move's distance
                 // from the press would give 10 + 30 = 40 and 5 + 20 = 25.
                 SendMouse(wnd, wxEVT_MOTION, 330, 320);
                 SendMouse(wnd, wxEVT_MIDDLE_UP, 330, 320);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 EXPECT_EQ(wnd->GetView()->GetScene().WorldToScreen(C3DPoint{0, 0, 0}),
                           (T_PIXEL{origin.x + 30, origin.y + 20}));
                 return true;
               },
           });
}

// The layout around the view sends it its size again: the picture drawn for that size stays,
// and a new size draws it anew.
TEST(RenderViewWnd, ASizeItAlreadyHasKeepsThePictureAndANewSizeDrawsItAgain) {
  int paints = 0, draws = 0;
  wxSize size;
  RunSteps("calyra-ui-test-renderview-size",
           {
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd)) return false;
                 draws = wnd->GetSceneDrawCount();
                 paints = wnd->GetPaintCount();
                 size = wnd->GetSize();
                 // The event is built by hand because setting an unchanged size need not send one.
                 wxSizeEvent same(size, wnd->GetId());
                 same.SetEventObject(wnd);
                 wnd->ProcessWindowEvent(same);
                 // Asks for a paint, so the next step has something to wait for even though the
                 // size event must not cause a new drawing.
                 wnd->Refresh(false);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 EXPECT_EQ(wnd->GetSceneDrawCount(), draws) << "a size the view already had drew the picture again";
                 paints = wnd->GetPaintCount();
                 wnd->SetSize(wxSize(size.x - 40, size.y - 30));
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 // More than before, not exactly one more, since a resize may draw several times.
                 EXPECT_GT(wnd->GetSceneDrawCount(), draws);
                 EXPECT_EQ(wnd->GetBackBuffer().GetSize(), wnd->GetClientSize());
                 return true;
               },
           });
}

// Covers the way from the keyboard to the database: the typed command asks for points, two clicks
// near nodes answer it, and the member keys before and after show which beam was added.
TEST(RenderViewWnd, KeysTypedInTheViewStartCbAndTwoClicksOnNodesCreateABeam) {
  Fixture f;
  std::vector<UINT> before;
  int paints = 0;
  auto clickNode = [&](CRenderViewWnd* wnd, UINT node) {
    const T_DRAW_PONT_INFO* p = wnd->GetView()->GetScene().FindPoint(node);
    // The node's position is looked up at each click, in the scene as last drawn.
    EXPECT_NE(p, nullptr);
    if (!p) return;
    paints = wnd->GetPaintCount();
    // About 3.6 pixels off the node, so the beam can end on the node only if the click snaps to
    // it.
    Click(wnd, p->x + 3, p->y + 2);  // within the snap reach
  };
  RunSteps("calyra-ui-test-renderview-cb",
           {
               [&](CRenderViewWnd* wnd) {
                 f = BuildModel();
                 CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetClassMemb()->GetKeyList(before);
                 paints = wnd->GetPaintCount();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 wnd->SetFocus();
                 for (wxChar ch : {wxChar('c'), wxChar('b'), wxChar(WXK_RETURN)}) SendChar(wnd, ch);
                 // The key events are handled before SendChar returns, so the command must already
                 // be waiting for its first point; otherwise the clicks would not reach it.
                 EXPECT_TRUE(wnd->GetView()->IsPointAsked());
                 clickNode(wnd, f.nNode00);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 clickNode(wnd, f.nNode66);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 // Escape comes before the count, so the beam must already be in the database and
                 // stay there when the command is left.
                 SendChar(wnd, WXK_ESCAPE);
                 DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
                 std::vector<UINT> after;
                 db->GetClassMemb()->GetKeyList(after);
                 EXPECT_EQ(after.size(), before.size() + 1);
                 // The new beam's key is not known beforehand; it is the one that was not in the
                 // earlier list.
                 for (UINT k : after)
                   if (std::find(before.begin(), before.end(), k) == before.end()) {
                     const T_MEMB_D* m = db->GetClassMemb()->Find(k);
                     EXPECT_TRUE(m && m->nMembType == CClassMemb::MEMB_BEAM && m->nodes.size() == 2);
                     // Guards the node reads below, as the EXPECT above doesn't stop the loop.
                     if (!m || m->nodes.size() != 2) continue;
                     // The order of the clicks sets the beam's direction: first click, first node.
                     EXPECT_EQ(m->nodes[0], f.nNode00);
                     EXPECT_EQ(m->nodes[1], f.nNode66);
                   }
                 EXPECT_EQ(db->GetClassPont()->GetCount(), 3u) << "no new node";
                 return true;
               },
           });
}

}  // namespace
