// The member attribute panel in its pane under a real X server: two beams selected through the
// kernel show their rows in the grid, which lies 10 pixels below the story box.
#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/attr/ui/membattrpane.h"
#include "src/frame/mainframe.h"
#include "ui/uitestapp.h"

namespace {

CMembAttrPanel* FindPanel(wxWindow* w) {
  if (!w) return nullptr;
  if (auto* p = dynamic_cast<CMembAttrPanel*>(w)) return p;
  for (wxWindow* c : w->GetChildren())
    if (CMembAttrPanel* p = FindPanel(c)) return p;
  return nullptr;
}

struct Seen {
  bool shown = false;
  std::string typeCaption;
  std::string storyCaption;
  std::vector<std::string> labels;
  std::string depth;
  int gap = -1;
};

void Act(CMembAttrPanel* panel, Seen& seen) {
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  {
    CDBCommandGuard step(db, "beams");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    const UINT k1F = CClassStor::kFirstStoryKey + 1;
    db->GetClassStor()->PrivateAdd(k1F, s);
    db->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, k1F, 1});
    db->GetClassPont()->PrivateAdd(2, {6000.0, 0.0, 0.0, 1, 0, k1F, 2});
    T_SECT_D sect;
    sect.strShape = "SB";
    sect.dSize[0] = 600.0;
    sect.dSize[1] = 300.0;
    db->GetTable<CClassSect>()->PrivateAdd(1, sect);
    for (UINT k : {1u, 2u}) {
      T_MEMB_D b;
      b.nMembType = 201;
      b.nNo = k;
      b.nSectK = 1;
      b.nStorK = k1F;
      b.nodes = {1, 2};
      db->GetClassMemb()->PrivateAdd(k, b);
    }
  }
  const std::vector<UINT> keys = {1, 2};
  db->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr);
  panel->Rebuild();  // what the scheduled rebuild does at the next idle pass
  seen.shown = panel->IsShownOnScreen();
  seen.typeCaption = panel->GetMembTypeBox()->GetValue().utf8_string();
  seen.storyCaption = panel->GetStoryBox()->GetValue().utf8_string();
  wxPropertyGrid* grid = panel->GetGrid();
  for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
    seen.labels.push_back((*it)->GetLabel().utf8_string());
  if (wxPGProperty* p = grid->GetPropertyByLabel(wxString::FromUTF8("I단 보 춤")))
    seen.depth = p->GetValueAsString().utf8_string();
  seen.gap = grid->GetPosition().y - (panel->GetStoryBox()->GetRect().GetBottom() + 1);
}

TEST(MembAttrPane, TwoSelectedBeamsShowTheirRowsBelowTheStoryBox) {
  CUiTestProgram program("calyra-ui-test-attrpanel");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !CDBDoc::m_pDBDoc) return;
    frame->ShowMembAttrBar(TRUE, TRUE);
    CMembAttrPanel* panel = FindPanel(CMainFrameWnd::Get());
    if (!panel || !panel->IsShownOnScreen()) return;
    act.Stop();
    Act(panel, seen);
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.typeCaption, "RC 보");
  EXPECT_EQ(seen.storyCaption, "1F");
  ASSERT_GE(seen.labels.size(), 3u);
  EXPECT_EQ(seen.labels[0], "형상특성");
  EXPECT_EQ(seen.labels[1], "I단 보 춤");
  EXPECT_EQ(seen.labels[2], "J단 보 춤");
  EXPECT_EQ(seen.depth, "600");
  EXPECT_EQ(seen.gap, 10);
}

}  // namespace
