// The running program with a new model and its model view in front, for the UI tests of the
// model view: the steps of a test run one after the other on the UI loop, handed the view's
// window. Also a small model (stories, a beam section, three nodes and a beam) and mouse events.
#pragma once

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/graphic/ui/renderviewwnd.h"
#include "ui/uitestapp.h"

namespace renderviewfixture {

inline CRenderViewWnd* FindViewWnd(wxWindow* w) {
  if (auto* r = dynamic_cast<CRenderViewWnd*>(w)) return r;
  for (wxWindow* child : w->GetChildren())
    if (CRenderViewWnd* r = FindViewWnd(child)) return r;
  return nullptr;
}

// Which model view the steps are handed.
enum class StepView {
  // The new model's plan view, its page brought to the front; every step waits for it.
  Plan,
  // The view of the page in front. Once the first step ran the others run on without a window
  // (null) too, e.g. while a print preview hides the view.
  InFront,
};

// The window of the model view once the program has settled and the view is in front, or null.
inline CRenderViewWnd* SettledViewWnd(StepView which) {
  CMainFrameWnd* main = CMainFrameWnd::Get();
  if (!main || CMsgQueue::GetPendingCount() != 0 || !CDBDoc::m_pDBDoc) return nullptr;
  wxAuiNotebook* book = main->GetNotebook();
  if (which == StepView::InFront) {
    wxWindow* page = book->GetCurrentPage();
    CRenderViewWnd* wnd = page ? FindViewWnd(page) : nullptr;
    return wnd && wnd->IsShownOnScreen() && wnd->GetClientSize().x > 100 ? wnd : nullptr;
  }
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

// A step of a test: runs when the loop comes to it and answers true when it is done (false: it
// waits for the next turn, e.g. for a paint).
using Step = std::function<bool(CRenderViewWnd*)>;

// Runs the program with a new model; once its model view is in front, the steps run one after
// the other on the UI loop, then the program closes.
inline void RunSteps(const char* configName, const std::vector<Step>& steps, StepView which = StepView::Plan) {
  CUiTestProgram program(configName);
  COvraApp app;
  ASSERT_TRUE(program.Start());
  wxTimer newModel;
  NewModelAfter(newModel, 300);
  size_t next = 0;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CRenderViewWnd* wnd = SettledViewWnd(which);
    if (!wnd && (which == StepView::Plan || next == 0)) return;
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

struct Fixture {
  UINT nStory1F = 0;
  UINT nBeam = 0;
  UINT nNode00 = 0, nNode60 = 0, nNode66 = 0;
};

// Stories Base, 1F and 2F (1F current), a beam section; on 1F nodes at (0, 0), (6000, 0) and (6000, 6000) and a
// beam from (0, 0) to (6000, 0). The view fits the model when the current story changes.
inline Fixture BuildModel() {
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
inline bool Painted(const CRenderViewWnd* wnd, int nAfterPaints = 0) {
  return wnd->GetPaintCount() > nAfterPaints && !wnd->IsBackBufferDirty();
}

inline void SendMouse(wxWindow* w, wxEventType type, int x, int y, int rotation = 0) {
  wxMouseEvent e(type);
  e.SetPosition(wxPoint(x, y));
  e.SetEventObject(w);
  e.m_leftDown = type == wxEVT_LEFT_DOWN;
  e.m_middleDown = type == wxEVT_MIDDLE_DOWN;
  if (type == wxEVT_MOUSEWHEEL) {
    e.m_wheelRotation = rotation;
    e.m_wheelDelta = 120;
    e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  }
  w->GetEventHandler()->ProcessEvent(e);
}

}  // namespace renderviewfixture
