// PI and PileLengthReduce: the pile-arrangement dialog's enabling and checks, the placements
// with their pile-group records (each its own undo entry), and the pile area's two lengths,
// typed or measured in the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "outlinetestfixture.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpnum.h"
#include "src/create/pilearrange.h"
#include "src/create/pilelengthreduce.h"

namespace {

// Exercises the pile arrangement and length dialogs, partly by building a dialog and calling its
// handlers, partly by running the whole command. In a command run, each dialog request takes one
// action from a queue, and that action works on the running dialog. The handler itself answers
// IDCANCEL, so what the command does next comes from what the action did to the dialog. The tests
// then read the model: members of type 105 under columns and type 224 along lines, the pile-group
// record of each, and the number of undo entries.
class PileTest : public OutlineTest {
 protected:
  void SetUp() override {
    // The base installs a handler of its own that answers from its queue. The one set below
    // replaces it, so the order matters and AnswerOK has no effect in these tests.
    OutlineTest::SetUp();
    // The two dialogs are answered by acting on the running dialog; message boxes say OK.
    SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      if (r.kind == "MessageBox") return ModalResult{IDOK, {}, {}};
      if (!actions.empty()) {
        // The action is copied and taken off the queue before it runs, so a dialog request raised
        // while it runs gets the next action, not the same one again.
        auto act = actions.front();
        actions.pop_front();
        act();
      }
      return ModalResult{IDCANCEL, {}, {}};
    });
  }
  // Dereferences the running dialog without a check, so it belongs inside an action, while the
  // dialog is up.
  static CMainPileArrangeDlg& Arrange() { return *CMainPileArrangeDlg::GetRunning(); }
  static CMainPileLengthReduceDlg& Reduce() { return *CMainPileLengthReduceDlg::GetRunning(); }
  // The pile-group record has the member's own key; null means that the member has no record.
  const T_PGRP_D* Group(UINT memb) { return DB()->GetTable<CClassPgrp>()->Find(memb); }
  void AssignPileNum(UINT column, int n) {
    CDBCommandGuard step(DB(), "pile number");
    T_PNUM_D rec;
    rec.nPileNum = n;
    DB()->GetTable<CClassPnum>()->PrivateAdd(column, rec);
    step.Commit();
    // Cleared after the commit, so that a test's Undos() counts only what follows.
    DB()->GetUndoCtrl()->Clear();
  }
  // Creates a line pile on 1F through the modeler, past the dialog, with both ends at z 4000. A
  // failure is recorded but does not stop the test, and the key is then 0. The undo entry stays,
  // so tests that count entries clear the list themselves.
  UINT AddLinePile(double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p;
    p.nMembType = 224;
    p.nStorK = k1F;
    p.nViewKind = 2;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({x1, y1, 4000}, {x2, y2, 4000}, p, 0, nullptr, 0, 0, 0,
                                                                0, 0, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  std::deque<std::function<void()>> actions;
};

TEST_F(PileTest, TheCountEnablesThePointLineAndArcPlacements) {
  struct Case {
    int index;  // in the count list: 0 as assigned (-1), then 1 to 10
    bool point, line, arc;
  };
  CMainPileArrangeDlg dlg{T_PILE_ARRANGE_DLG_D{}};
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.GetCountItems().size(), 11u);
  EXPECT_EQ(dlg.GetCountItems()[0], std::make_pair(T("IDS_DB_MEMB_ASSIGNED"), -1));
  EXPECT_EQ(dlg.GetDiaText(), "400") << "no diameter yet: the third of the list";
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, true, true, false},
                        Case{3, true, true, true}}) {
    SCOPED_TRACE(c.index);
    dlg.OnSelectCount(c.index);
    // A point needs one pile, a line two and an arc three. Columns stay enabled even as assigned,
    // since each can bring its own number.
    EXPECT_EQ(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_POINT), c.point);
    EXPECT_EQ(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_LINE), c.line);
    EXPECT_EQ(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_ARC), c.arc);
    EXPECT_TRUE(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_COLUMN));
  }
  // A typed count takes another way in than the list, and must enable the same buttons.
  dlg.OnEditCount("2");
  EXPECT_TRUE(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_LINE));
  EXPECT_FALSE(dlg.IsEnabled(CMainPileArrangeDlg::IDC_PLACE_ARC));
}

TEST_F(PileTest, LineAndArcButtonsCheckTheCountAndKeepTheDialogOpen) {
  struct Case {
    int count;
    bool arc;
    const char* message;  // empty: it closes with OK
  };
  for (const Case& c : {Case{1, false, "IDS_ERR_CHECK_PILE_INPUT_DATA_LINE"}, Case{2, false, ""},
                        Case{2, true, "IDS_ERR_CHECK_PILE_INPUT_DATA_ARC"}, Case{3, true, ""}}) {
    SCOPED_TRACE(testing::Message() << c.count << (c.arc ? " arc" : " line"));
    requests.clear();
    CMainPileArrangeDlg dlg{T_PILE_ARRANGE_DLG_D{}};
    dlg.OnInitDialog();
    dlg.OnSelectCount(c.count);
    // The handler is called directly, so its own check of the count is tested even where the
    // button would be disabled.
    c.arc ? dlg.OnPlaceArc() : dlg.OnPlaceLine();
    EXPECT_EQ(dlg.IsClosed(), !*c.message);
    if (*c.message) {
      ASSERT_EQ(MessageBoxes().size(), 1u);
      EXPECT_EQ(MessageBoxes().front(), T(c.message));
    } else {
      EXPECT_EQ(dlg.GetResult(), IDOK);
      EXPECT_EQ(dlg.GetData().bLine, 1);
      // Lines and arcs share the bLine flag; only bCurve tells them apart.
      EXPECT_EQ(dlg.GetData().line.bCurve, c.arc);
    }
  }
}

TEST_F(PileTest, ColumnPlacementAsAssignedTakesEachColumnsPileNumberOrWritesNothing) {
  const UINT c1 = AddColumn(0, 0), c2 = AddColumn(6000, 0);
  DB()->GetUndoCtrl()->Clear();
  AssignPileNum(c1, 4);
  T_PILE_ARRANGE_DLG_D data;
  // -1 takes the number assigned to each column. With c1 at 4 and c2 without one, nothing may be
  // placed, not even under c1.
  data.nPileNum = -1;
  data.bColumn = 1;
  data.aMembKeys = {c1, c2};
  {
    CMainPileArrangeDlg dlg(data);
    EXPECT_FALSE(dlg.Apply());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes().front(),
              CCLCreateMembUtil::FormatMsg(T("IDS_ERR_NOT_EXIST_PILE_NUM_d"), {std::to_string(Memb(c2).nNo)}));
    EXPECT_TRUE(Of(105).empty());
    EXPECT_EQ(Undos(), 0);
  }
  AssignPileNum(c2, 6);
  CMainPileArrangeDlg dlg(data);
  ASSERT_TRUE(dlg.Apply());
  ASSERT_EQ(Of(105).size(), 2u);
  std::vector<int> counts;
  for (UINT k : Of(105)) counts.push_back(Group(k)->nCount);
  // Sorted, so that the check does not depend on the order in which the piles were created.
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{4, 6}));
  EXPECT_TRUE(dlg.GetData().aMembKeys.empty());
  EXPECT_EQ(Undos(), 1);
}

TEST_F(PileTest, TwoPointRunsAreEntriesOfTheirOwnAndOKThenPlacesUnderTheColumnsAlone) {
  const UINT column = AddColumn(20000, 0);
  DB()->GetUndoCtrl()->Clear();
  // Queued before the command is typed, because the dialog opens and runs inside Type.
  actions.push_back([] {
    Arrange().OnSelectCount(2);
    Arrange().OnPlaceLine();
  });
  Type("PI");
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_FIRST_PT"));
  TypeAll({"0,0", "3000,0"});
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_FIRST_PT")) << "the placement repeats";
  TypeAll({"0,5000", "3000,5000", ""});
  EXPECT_EQ(h->GetStep(), 0);
  ASSERT_EQ(Of(224).size(), 2u);
  for (UINT k : Of(224)) {
    ASSERT_NE(Group(k), nullptr);
    EXPECT_EQ(Group(k)->nKind, 1);
    EXPECT_EQ(Group(k)->nCount, 2);
  }
  EXPECT_EQ(Undos(), 2);

  // The record was kept: the dialog reopens on line placement, and OK places under the picked
  // columns alone.
  actions.push_back([column] {
    EXPECT_EQ(Arrange().GetData().bLine, 1);
    Arrange().Data().aMembKeys = {column};
    Arrange().OnOK();
    EXPECT_TRUE(Arrange().IsClosed());
  });
  Type("PI");
  EXPECT_EQ(h->GetStep(), 0) << "OK after a successful apply ends the command";
  EXPECT_EQ(Of(224).size(), 2u);
  ASSERT_EQ(Of(105).size(), 1u);
  // The count of 2 comes from the first run's record; this action never sets it.
  EXPECT_EQ(Group(Of(105).front())->nCount, 2);
}

TEST_F(PileTest, PileLengthReduceShortensTheLinePilesInOneEntryAndSelectsThemAgain) {
  const UINT a = AddLinePile(0, 0, 6000, 0), b = AddLinePile(0, 3000, 6000, 3000);
  DB()->GetUndoCtrl()->Clear();
  Select({a, b});
  actions.push_back([] {
    Reduce().SetLeftText("500");
    Reduce().SetRightText("300");
    Reduce().OnOK();
  });
  h->OnCommandLineInput("PileLengthReduce", FALSE);  // as the attribute panel runs it
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Undos(), 1);
  for (UINT k : {a, b}) {
    // Each length moves its end inwards: 0 + 500 = 500 on the left, 6000 - 300 = 5700 on the
    // right.
    const auto [p, q] = PlanEnds(k);
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(q.x, 5700);
    EXPECT_TRUE(doc.GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, k));
  }
}

TEST_F(PileTest, PileLengthReduceWithoutLinePilesReportsAndStays) {
  const UINT column = AddColumn(0, 0);
  DB()->GetUndoCtrl()->Clear();
  Select({column});
  // Starts as true, so the test also fails if the action never runs.
  bool bClosed = true;
  actions.push_back([&bClosed] {
    Reduce().SetLeftText("500");
    Reduce().OnOK();
    bClosed = Reduce().IsClosed();
  });
  h->OnCommandLineInput("PileLengthReduce", FALSE);  // as the attribute panel runs it
  EXPECT_FALSE(bClosed);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes().front(), T("IDS_MAIN_ERR_NOT_SELECTED_MEMBER"));
  EXPECT_EQ(Undos(), 0);
}

TEST_F(PileTest, MeasuringTheLeftLengthKeepsTheRightOne) {
  const UINT a = AddLinePile(0, 0, 9000, 0);
  Select({a});
  std::string left, right;
  actions.push_back([] {
    Reduce().SetRightText("300");
    Reduce().OnMeasureLeft();
  });
  // The second action meets the dialog when it returns from measuring. It only reads the texts,
  // and the handler's IDCANCEL then ends the command.
  actions.push_back([&] {
    left = Reduce().GetLeftText();
    right = Reduce().GetRightText();
  });
  h->OnCommandLineInput("PileLengthReduce", FALSE);  // as the attribute panel runs it
  EXPECT_NE(h->GetStep(), 0) << "measuring";
  // The measured length is the distance between the points: the root of 3000² + 4000² is 5000.
  TypeAll({"0,0", "3000,4000"});
  EXPECT_EQ(left, "5000");
  EXPECT_EQ(right, "300");
  EXPECT_EQ(h->GetStep(), 0);
}

}  // namespace
