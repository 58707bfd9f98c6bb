// The calculation report's options of member types and groups ("DRR"): loading them from a
// result-mode model, the mirrored plate types, a pick of a representative member through the
// command, and the save as one step.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "command/commandtestfixture.h"
#include "platform/db/classimdr.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/undoctrl.h"
#include "platform/db/viewctrl.h"
#include "src/dialogs/memberdesignresultoptnewdlg.h"
#include "src/reports/structcalcreportrun.h"
#include "tests/platform/db/results/fixturetext.h"

namespace {

using CDlg = CMemberDesignResultOptNewDlg;
using Rows = std::vector<CDlg::T_ROW>;

class GroupReportTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Beam group 5, column groups 7 (two analysis members, printed) and 8 (none, not printed),
    // stair group 9. The relations of the analysis model come from a result fixture.
    AddGroup(5, "B1", 271, {21}, 1);
    AddGroup(7, "C1", 101, {22, 23}, 1);
    AddGroup(8, "C2", 101, {}, 0);
    AddGroup(9, "ST1", 316, {24}, 1);
    fixturetext::Load(*doc.GetMDBCtrl(), fixturetext::Fixture(R"(["static"])", R"({"PREL": [
        {"key": 21, "memberKey": 0, "analysisMemberKey": 121, "sectionKey": 0, "materialKey": 0},
        {"key": 22, "memberKey": 0, "analysisMemberKey": 122, "sectionKey": 0, "materialKey": 0},
        {"key": 23, "memberKey": 0, "analysisMemberKey": 123, "sectionKey": 0, "materialKey": 0},
        {"key": 24, "memberKey": 0, "analysisMemberKey": 124, "sectionKey": 0, "materialKey": 0}]})"));
    for (UINT k : {121u, 122u, 123u, 124u}) {
      T_PMEMB_D m;
      m.nMembType = 101;
      ASSERT_TRUE(Post()->GetTable<CClassPMemb>()->TR_Add(k, m));
    }
    doc.SetMode(CDBDoc::MODE_POST);
    doc.SetPost3DMode(TRUE);
    // The report run's windows: only whether it ran, and in which mode.
    CStructCalcReportRun::SetWindows({[] {}, [this](CDBDoc*, int nMode) { reportModes.push_back(nMode); }});
    // The dialog must be registered for the command to run it; the test's handler answers it.
    RegisterModalDialog(CDlg::kClassName, [](const ModalRequest&) { return ModalResult{}; });
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      if (r.kind != CDlg::kClassName) return ModalResult{modalAnswer, {}, {}};
      CDlg* dlg = CDlg::GetRunning();
      EXPECT_NE(dlg, nullptr);
      if (!dlg || script.empty()) return ModalResult{};
      auto step = script.front();
      script.erase(script.begin());
      dlg->OnInitDialog();
      return ModalResult{step(*dlg), {}, {}};
    });
  }
  void TearDown() override {
    CStructCalcReportRun::SetWindows({});
    RegisterModalDialog(CDlg::kClassName, nullptr);
    CommandTest::TearDown();
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  void AddGroup(UINT key, const std::string& name, int nType, std::vector<UINT> prels, int bReport) {
    T_MGRP_D g;
    g.strName = name;
    g.nType = nType;
    g.prels = std::move(prels);
    g.bReport = bReport;
    ASSERT_TRUE(DB()->GetTable<CClassMgrp>()->TR_Add(key, g));
  }
  T_MGRP_D Group(UINT key) {
    T_MGRP_D g;
    EXPECT_TRUE(DB()->GetTable<CClassMgrp>()->Get(key, g));
    return g;
  }
  int UndoCount() { return DB()->GetUndoCtrl()->GetUndoCount(); }
  std::vector<int> Checks(const Rows& rows) {
    std::vector<int> v;
    for (const CDlg::T_ROW& r : rows) v.push_back(r.bCheck ? 1 : 0);
    return v;
  }
  // The calculation report, which cannot run yet, says so in the history when it is started.
  // The report run started in the mode of the member design results.
  bool ReportStarted() { return reportModes == std::vector<int>{1}; }
  std::vector<int> reportModes;

  // What the window does each time it is shown: the answer it closes with.
  std::vector<std::function<int(CDlg&)>> script;
  T_CL_GROUP_REPORT_D record;
};

TEST_F(GroupReportTest, LoadGivesThirteenTypesAndThePlateTypesMirrorTheirGroupsDisabled) {
  CDlg dlg;
  dlg.SetRecord(&record);
  ASSERT_EQ(dlg.LoadGroupReportOptions(), 1);
  ASSERT_EQ(record.aTypes.size(), 13u);
  EXPECT_EQ(dlg.GetTypeRows().size(), 13u);
  EXPECT_EQ(dlg.GetTypeRows()[2], (CDlg::T_ROW{"기둥", true, true}));
  EXPECT_EQ(record.aTypes[2].aGroupKeys, (std::vector<UINT>{7, 8}));
  EXPECT_EQ(record.aTypes[5].aGroupKeys, (std::vector<UINT>{7, 8, 9}));
  EXPECT_EQ(record.aTypes[6].aGroupKeys, (std::vector<UINT>{5}));

  // The columns' ticks change; the base plates show them, then the stair's, and take no input.
  ASSERT_TRUE(dlg.OnMemberTypeChanged(2, {}));
  EXPECT_EQ(dlg.GetGroupRows(), (Rows{{"C1", true, true}, {"C2", false, true}}));
  ASSERT_TRUE(dlg.OnMemberTypeChanged(5, {0, 1}));
  EXPECT_EQ(dlg.GetGroupRows(), (Rows{{"C1 베이스 플레이트", false, false},
                                      {"C2 베이스 플레이트", true, false},
                                      {"ST1 베이스 플레이트", true, false}}));
  // Back on the columns the ticks made before the switch are still there.
  ASSERT_TRUE(dlg.OnMemberTypeChanged(2, {1, 1, 1}));
  EXPECT_EQ(Checks(dlg.GetGroupRows()), (std::vector<int>{0, 1}));
  EXPECT_FALSE(dlg.OnMemberTypeChanged(2, {1, 1})) << "the same type";
  EXPECT_FALSE(dlg.OnMemberTypeChanged(13, {1, 1}));
  EXPECT_EQ(Checks(dlg.GetGroupRows()), (std::vector<int>{0, 1}));
}

TEST_F(GroupReportTest, APickedMemberComesBackAsNameAndNumberTickedAndConfirmSavesOneStep) {
  Rows shownAfterPick;
  int nModeDuringPick = -1;
  std::set<UINT> inactiveDuringPick;
  script = {[&](CDlg& dlg) {
              dlg.OnMemberTypeChanged(2, {});
              dlg.ReadGroups({0, 1});
              return dlg.OnGroupButton(0) ? IDCANCEL : IDOK;
            },
            [&](CDlg& dlg) {
              shownAfterPick = dlg.GetGroupRows();
              return dlg.OnConfirm() ? IDCANCEL : IDOK;
            }};
  const int nUndo = UndoCount();
  Type("DRR");
  // Closed for the pick: the prompt asks for a member, only the group's members are active.
  EXPECT_EQ(h->GetStep(), 1);
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_SELECT_MEMBER"));
  nModeDuringPick = view.GetActivationMode();
  inactiveDuringPick = view.GetInactiveKeys(CViewCtrl::SEL_RESULT_MEMB);
  EXPECT_EQ(nModeDuringPick, 1);
  EXPECT_EQ(inactiveDuringPick, (std::set<UINT>{121, 124}));

  doc.GetViewCtrl()->Select(CViewCtrl::SEL_RESULT_MEMB, 23);
  Type("");
  EXPECT_EQ(view.GetActivationMode(), 0) << "the reopened dialog ended the pick";
  EXPECT_EQ(shownAfterPick, (Rows{{"C1(123)", true, true}, {"C2", true, true}}));
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(UndoCount(), nUndo + 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), T("IDS_DB_MODIFY") + T("IDS_MAIN_MEMB_DGN_RES"));
  EXPECT_EQ(Group(7).nReportMembK, 23u);
  EXPECT_EQ(Group(7).bReport, 1);
  EXPECT_EQ(Group(8).bReport, 1);
  EXPECT_FALSE(ReportStarted());
}

TEST_F(GroupReportTest, CancelSavesNothingAndPrintSavesAndEndsTheCommand) {
  struct T_CASE {
    const char* szName;
    std::function<int(CDlg&)> answer;
    int nSteps;
    int bReportOfC2;
    bool bReport;
  } cases[] = {
      {"cancel", [](CDlg&) { return IDCANCEL; }, 0, 0, false},
      {"print", [](CDlg& dlg) { return dlg.OnOK() ? IDOK : IDCANCEL; }, 1, 1, true},
  };
  for (const T_CASE& c : cases) {
    SCOPED_TRACE(c.szName);
    frame.printed.clear();
    reportModes.clear();
    script = {[&](CDlg& dlg) {
      dlg.OnMemberTypeChanged(2, {});
      dlg.ReadGroups({1, 1});
      dlg.m_nMatOption = 1;
      return c.answer(dlg);
    }};
    const int nUndo = UndoCount();
    Type("DRR");
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_EQ(UndoCount(), nUndo + c.nSteps);
    EXPECT_EQ(Group(8).bReport, c.bReportOfC2);
    T_IMDR_D options;
    EXPECT_EQ(DB()->GetTable<CClassImdr>()->Get(options) != 0, c.nSteps == 1);
    if (c.nSteps == 1) {
      EXPECT_EQ(options.bMatResult, 1);
    }
    EXPECT_EQ(ReportStarted(), c.bReport);
  }
}

TEST_F(GroupReportTest, AGroupThatCannotBeReadStartsNoPickAndFailsTheSaveWithNothingChanged) {
  CDlg dlg;
  dlg.SetRecord(&record);
  dlg.LoadGroupReportOptions();
  dlg.OnMemberTypeChanged(2, {});
  // Group 8 has no analysis members; group 7 goes after the load.
  EXPECT_FALSE(dlg.OnGroupButton(1));
  EXPECT_EQ(record.bPicking, 0);
  ASSERT_TRUE(DB()->GetTable<CClassMgrp>()->TR_Del(7));
  EXPECT_FALSE(dlg.OnGroupButton(0));
  EXPECT_EQ(record.bPicking, 0);
  EXPECT_EQ(view.GetActivationMode(), 0);

  const int nUndo = UndoCount();
  dlg.ReadGroups({1, 1});
  EXPECT_EQ(dlg.SaveGroupReportOptions(), 0);
  EXPECT_FALSE(dlg.OnConfirm());
  EXPECT_EQ(UndoCount(), nUndo);
  EXPECT_EQ(Group(8).bReport, 0);
  EXPECT_EQ(DB()->GetTable<CClassImdr>()->GetCount(), 0u);
}

TEST_F(GroupReportTest, APickWithoutSelectionAsksAgainAndEndingTheCommandRestoresTheViewOnce) {
  script = {[](CDlg& dlg) {
    dlg.OnMemberTypeChanged(2, {});
    return dlg.OnGroupButton(0) ? IDCANCEL : IDOK;
  }};
  view.SetActivationMode(3);
  Type("DRR");
  ASSERT_EQ(h->GetStep(), 1);
  EXPECT_EQ(view.GetActivationMode(), 1);
  Type("");
  EXPECT_EQ(modal.back(), "선택된 부재가 없습니다.");
  EXPECT_EQ(h->GetStep(), 1);
  EXPECT_TRUE(script.empty()) << "no dialog without a pick";

  h->EndCommand(TRUE, TRUE);
  EXPECT_EQ(view.GetActivationMode(), 3);
  // The record went with the command: a later command's end leaves the view alone.
  view.SetActivationMode(7);
  h->EndCommand(TRUE, TRUE);
  EXPECT_EQ(view.GetActivationMode(), 7);
}

TEST_F(GroupReportTest, InModellingModeNoDialogOpens) {
  doc.SetMode(CDBDoc::MODE_PRE);
  script = {[](CDlg&) { return IDOK; }};
  Type("DRR");
  EXPECT_EQ(script.size(), 1u);
  CDlg dlg;
  dlg.SetRecord(&record);
  dlg.LoadGroupReportOptions();
  dlg.OnMemberTypeChanged(2, {});
  EXPECT_FALSE(dlg.OnGroupButton(0)) << "no pick outside result mode";
}

}  // namespace
