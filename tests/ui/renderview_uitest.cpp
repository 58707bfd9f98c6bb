// The model view's window under a real X server, with events sent to it: the cached picture
// shows the model in the colours of the display options, a click selects, a mouse move repaints
// from the cached picture only, the wheel zooms, a middle drag pans, and keys and clicks create a
// beam through the command line.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "ui/uitestapp.h"

namespace {

CRenderViewWnd* FindViewWnd(wxWindow* w) {
  if (auto* r = dynamic_cast<CRenderViewWnd*>(w)) return r;
  for (wxWindow* child : w->GetChildren())
    if (CRenderViewWnd* r = FindViewWnd(child)) return r;
  return nullptr;
}

// The window of the new model's plan view once it has settled and is in front, or null. The plan
// view's page is brought to the front.
CRenderViewWnd* SettledViewWnd() {
  CMainFrameWnd* main = CMainFrameWnd::Get();
  if (!main || CMsgQueue::GetPendingCount() != 0 || !CDBDoc::m_pDBDoc) return nullptr;
  wxAuiNotebook* book = main->GetNotebook();
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    CRenderViewWnd* wnd = FindViewWnd(book->GetPage(i));
    if (!wnd || wnd->GetView()->Is3DModelView()) continue;
    if (book->GetSelection() != static_cast<int>(i)) {
      book->SetSelection(i);
      return nullptr;
    }
    return wnd->IsShownOnScreen() && wnd->GetClientSize().x > 100 ? wnd : nullptr;
  }
  return nullptr;
}

struct Fixture {
  UINT nStory1F = 0;
  UINT nBeam = 0;
  UINT nNode00 = 0, nNode60 = 0, nNode66 = 0;
};

// Stories Base, 1F and 2F (1F current), a beam section; on 1F nodes at (0, 0), (6000, 0) and (6000, 6000) and a
// beam from (0, 0) to (6000, 0). The view fits the model when the current story changes.
Fixture BuildModel() {
  Fixture f;
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  CClassStor* stor = db->GetClassStor();
  {
    CDBCommandGuard step(db, "stories and a beam section");
    for (const char* name : {"1F", "2F"}) {
      T_STOR_D r;
      r.dHeight = 3000;
      r.strName = name;
      stor->PrivateAdd(stor->GetNewKey(), r);
    }
    T_SECT_D sect;
    sect.nID = 1;
    sect.nKind = 1;
    sect.nMembType = CClassMemb::MEMB_BEAM;
    sect.strName = sect.strShape = "SB";
    sect.dSize = {500, 300, 10, 15, 0, 0};
    db->GetTable<CClassSect>()->PrivateAdd(1, sect);
  }
  std::vector<UINT> stories;
  stor->GetKeyListWithoutBase(stories);
  f.nStory1F = stories.at(0);
  stor->SetCurStor(f.nStory1F);
  CModeler2& m = CModeler2::Instance();
  m.SetDataBase(db);
  {
    CDBCommandGuard step(db, "nodes and beam");
    T_MODELER2_PARAM_PONT pp;
    pp.nStorK = f.nStory1F;
    m.TR_CreatePoint({0, 0, 0}, pp, f.nNode00);
    m.TR_CreatePoint({6000, 0, 0}, pp, f.nNode60);
    m.TR_CreatePoint({6000, 6000, 0}, pp, f.nNode66);
    T_MODELER2_PARAM_MEMB mp;
    mp.nStorK = f.nStory1F;
    mp.nMembType = CClassMemb::MEMB_BEAM;
    std::vector<UINT> keys;
    m.TR_CreateLineMemberBy2Pos({0, 0, 0}, {6000, 0, 0}, mp, 0, nullptr, 0, 0, 0, 0, 0, &keys);
    if (!keys.empty()) f.nBeam = keys.front();
  }
  CDBDoc::m_pDBDoc->UpdateAllViews(nullptr, UPDATE_CURRENT_STORY);
  return f;
}

// True once the window was painted (after a given count) with an up-to-date picture.
bool Painted(const CRenderViewWnd* wnd, int nAfterPaints = 0) {
  return wnd->GetPaintCount() > nAfterPaints && !wnd->IsBackBufferDirty();
}

CCanvasColor PixelAt(const wxBitmap& bmp, int x, int y) {
  const wxImage img = bmp.ConvertToImage();
  return CCanvasColor{img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y), 255};
}

void SendMouse(wxWindow* w, wxEventType type, int x, int y, int rotation = 0) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  e.m_leftDown = type == wxEVT_LEFT_DOWN;
  if (type == wxEVT_MOUSEWHEEL) {
    e.m_wheelRotation = rotation;
    e.m_wheelDelta = 120;
    e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  }
  w->GetEventHandler()->ProcessEvent(e);
}

void Click(wxWindow* w, int x, int y) {
  SendMouse(w, wxEVT_MOTION, x, y);
  SendMouse(w, wxEVT_LEFT_DOWN, x, y);
  SendMouse(w, wxEVT_LEFT_UP, x, y);
}

void SendChar(wxWindow* w, wxChar ch) {
  wxKeyEvent down(wxEVT_KEY_DOWN);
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

// A step of a test: runs when the loop comes to it and answers true when it is done (false: it
// waits for the next turn, e.g. for a paint).
using Step = std::function<bool(CRenderViewWnd*)>;

// Runs the program with a new model; once its model view is in front, the steps run one after
// the other on the UI loop, then the program closes.
void RunSteps(const char* configName, const std::vector<Step>& steps) {
  CUiTestProgram program(configName);
  COvraApp app;
  ASSERT_TRUE(program.Start());
  wxTimer newModel;
  NewModelAfter(newModel, 300);
  size_t next = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CRenderViewWnd* wnd = SettledViewWnd();
    if (!wnd) return;
    while (next < steps.size() && steps[next](wnd)) ++next;
    if (next < steps.size() && !::testing::Test::HasFatalFailure()) return;
    timer.Stop();
    CModeler2::Instance().SetDataBase(nullptr);
    // The test's model is not to be saved.
    if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  timer.Start(50);
  EXPECT_EQ(program.RunUntilExit(), 0);
  EXPECT_EQ(next, steps.size()) << "steps done";
}

TEST(RenderViewWnd, DrawsTheModelSelectsWithAClickRepaintsMouseMovesFromTheCacheZoomsAndPans) {
  const CCanvasColor beamColor = CDispOptMgr().GetColor(12);
  const CCanvasColor selectionColor = CDispOptMgr().GetColor(4);
  Fixture f;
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
                 if (mx < 0 || my < 0 || mx >= bmp.GetWidth() || my >= bmp.GetHeight()) return false;
                 EXPECT_EQ(PixelAt(bmp, mx, my), beamColor);

                 paints = wnd->GetPaintCount();
                 Click(wnd, mx, my);
                 EXPECT_TRUE(CDBDoc::m_pDBDoc->GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, f.nBeam));
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 EXPECT_EQ(PixelAt(wnd->GetBackBuffer(), mx, my), selectionColor);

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

TEST(RenderViewWnd, KeysTypedInTheViewStartCbAndTwoClicksOnNodesCreateABeam) {
  Fixture f;
  std::vector<UINT> before;
  int paints = 0;
  auto clickNode = [&](CRenderViewWnd* wnd, UINT node) {
    const T_DRAW_PONT_INFO* p = wnd->GetView()->GetScene().FindPoint(node);
    EXPECT_NE(p, nullptr);
    if (!p) return;
    paints = wnd->GetPaintCount();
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
                 SendChar(wnd, WXK_ESCAPE);
                 DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
                 std::vector<UINT> after;
                 db->GetClassMemb()->GetKeyList(after);
                 EXPECT_EQ(after.size(), before.size() + 1);
                 for (UINT k : after)
                   if (std::find(before.begin(), before.end(), k) == before.end()) {
                     const T_MEMB_D* m = db->GetClassMemb()->Find(k);
                     EXPECT_TRUE(m && m->nMembType == CClassMemb::MEMB_BEAM && m->nodes.size() == 2);
                     if (!m || m->nodes.size() != 2) continue;
                     EXPECT_EQ(m->nodes[0], f.nNode00);
                     EXPECT_EQ(m->nodes[1], f.nNode66);
                   }
                 EXPECT_EQ(db->GetClassPont()->GetCount(), 3u) << "no new node";
                 return true;
               },
           });
}

}  // namespace
