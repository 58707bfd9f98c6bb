// The calculation report's options of member types and groups in the running program: "DRR" in
// result mode opens the dialog with the 13 report types; the button of a group's cell starts a
// pick, the picked analysis member comes back in the reopened dialog, and the view's active
// members are as before once the command ends.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/timer.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classimdr.h"
#include "platform/db/classmgrp.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/viewctrl.h"
#include "platform/ui/wxbridge.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/dialogs/ui/memberdesignresultoptwnd.h"
#include "tests/graphic/resultdiagramfixture.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

struct T_SHOWN {
  std::string title;
  std::vector<std::string> types;
  std::vector<std::string> columns;
  std::vector<std::string> groups;
  std::vector<int> groupChecks;
};

T_SHOWN Read(CMemberDesignResultOptWnd* w) {
  T_SHOWN s;
  s.title = FromWx(w->GetTitle());
  CPrintOptGrid* types = w->GetTypeGrid();
  CPrintOptGrid* groups = w->GetGroupGrid();
  for (int r = 0; r < types->GetNumberRows(); ++r) s.types.push_back(FromWx(types->GetCellValue(r, 1)));
  for (CPrintOptGrid* g : {types, groups})
    for (int c = 0; c < 2; ++c) s.columns.push_back(FromWx(g->GetColLabelValue(c)));
  for (int r = 0; r < groups->GetNumberRows(); ++r) s.groups.push_back(FromWx(groups->GetCellValue(r, 1)));
  s.groupChecks = groups->GetChecks();
  return s;
}

TEST(MemberDesignResultOptUi, DrrOpensTheThirteenTypesAndAPickComesBackWithTheViewAsBefore) {
  std::vector<T_SHOWN> shown;
  int nPickStep = -1;
  std::string pickPrompt;
  std::set<UINT> inactiveDuringPick, inactiveAfter, inactiveNodesAfter;
  std::unique_ptr<wxTimer> drive;
  // The first showing chooses the columns and clicks the button of the group's cell; the second
  // is read and cancelled.
  auto driveDialog = [&](wxTimerEvent&) {
    CMemberDesignResultOptWnd* w = CMemberDesignResultOptWnd::GetShown();
    if (!w || !w->IsShown() || shown.size() == 2 || (shown.size() == 1 && nPickStep < 0)) return;
    if (shown.empty()) {
      w->GetTypeGrid()->SetGridCursor(2, 1);
      shown.push_back(Read(w));
      CPrintOptGrid* groups = w->GetGroupGrid();
      if (groups->GetNumberRows() == 0) {
        w->EndModal(wxID_CANCEL);
        return;
      }
      const wxRect cell = groups->CellToRect(0, 1);
      wxGridEvent click(groups->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, groups, 0, 1, cell.GetRight() - 3,
                        cell.y + cell.height / 2);
      groups->ProcessWindowEvent(click);
      return;
    }
    shown.push_back(Read(w));
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    wxWindow* button = w->FindWindow(wxID_CANCEL);
    cancel.SetEventObject(button);
    button->ProcessWindowEvent(cancel);
  };
  RunSteps("calyra-ui-test-drr", {[&](CRenderViewWnd*) {
             std::string error;
             // The relations of the two analysis members (a relation's key is its member's).
             nlohmann::json fixture = nlohmann::json::parse(resultdiagramfixture::DiagramFixture());
             for (int k : {1, 2})
               fixture["tables"]["PREL"].push_back(
                   {{"key", k}, {"memberKey", 10 + k}, {"analysisMemberKey", k}, {"sectionKey", 1}, {"materialKey", 1}});
             EXPECT_TRUE(CResultFixture::LoadText(fixture.dump(), "diagram.json", *CDBDoc::m_pDBDoc->GetMDBCtrl(), error))
                 << error;
             DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
             {
               // A column group made of the cantilever's piece.
               CDBCommandGuard step(db, "a column group");
               T_MGRP_D g;
               g.strName = "C1";
               g.nType = 101;
               g.prels = {1};
               db->GetTable<CClassMgrp>()->PrivateAdd(1, g);
             }
             CDBDoc::m_pDBDoc->SetModePost();
             auto* pView = dynamic_cast<CModelViewState*>(I_ModelBase::GetCurMySelfST());
             EXPECT_NE(pView, nullptr);
             if (!pView) return true;
             // The user left a node of the simple beam inactive before.
             const std::vector<UINT> node = {3};
             I_ModelBase::GetCurMySelfST()->InactivateObjects(nullptr, nullptr, &node, nullptr);

             drive = std::make_unique<wxTimer>();
             drive->Bind(wxEVT_TIMER, driveDialog);
             drive->Start(50);
             CCommandHelper* h = CCommandHelper::GetInstance();
             h->OnCommandLineInput("DRR", TRUE);
             nPickStep = h->GetStep();
             pickPrompt = h->GetCommandLineEdit() ? h->GetCommandLineEdit()->GetPrompt() : "";
             inactiveDuringPick = pView->GetInactiveKeys(CViewCtrl::SEL_RESULT_MEMB);
             CDBDoc::m_pDBDoc->GetViewCtrl()->Select(CViewCtrl::SEL_RESULT_MEMB, 1);
             h->OnCommandLineInput("", TRUE);
             drive->Stop();
             EXPECT_EQ(h->GetStep(), 0);
             EXPECT_EQ(pView->GetActivationMode(), 0);
             inactiveAfter = pView->GetInactiveKeys(CViewCtrl::SEL_RESULT_MEMB);
             inactiveNodesAfter = pView->GetInactiveKeys(CViewCtrl::SEL_RESULT_NODE);
             return true;
           }});
  ASSERT_EQ(shown.size(), 2u);
  std::vector<std::string> types;
  for (int t = 0; t < 13; ++t) types.push_back(CClassImdr::GetImdrTypeName(t));
  EXPECT_EQ(shown[0].title, "통합 구조계산서 출력");
  EXPECT_EQ(shown[0].types, types);
  EXPECT_EQ(shown[0].columns, (std::vector<std::string>{"사용", "부재", "사용", "그룹"}));
  EXPECT_EQ(shown[0].groups, (std::vector<std::string>{"C1"}));
  EXPECT_EQ(nPickStep, 1);
  EXPECT_EQ(pickPrompt, CMsgDll::pfuncLoadStr("IDS_MAIN_SELECT_MEMBER"));
  EXPECT_EQ(inactiveDuringPick, (std::set<UINT>{2}));
  EXPECT_EQ(shown[1].groups, (std::vector<std::string>{"C1(1)"}));
  EXPECT_EQ(shown[1].groupChecks, (std::vector<int>{1}));
  // Active Previous brought back the view's active set of before the pick.
  EXPECT_EQ(inactiveAfter, std::set<UINT>{});
  EXPECT_EQ(inactiveNodesAfter, (std::set<UINT>{3}));
}

}  // namespace
