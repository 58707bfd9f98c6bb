// The developer dialog's actions over the program's document: the commands it sends reach the
// main window and run there, the checks that need result mode say so, the library dialogs it
// names open or say they are not there, and the result-model actions read the selection.
#include "src/tools/testautomembtypedlg.h"

#include "app/doccommandfixture.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classstor.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "src/tools/testautomembtypeactions.h"

namespace doccmd {
namespace {

using Dlg = CTestAutoMembTypeDlg;
using Actions = CTestAutoMembTypeActions;

// Fixture that drives the developer dialog without a window: Go sets the chosen action and presses
// the button, and the dialog asks back for the input text and the choice. Results are read from
// the recorded boxes, printed lines and sent commands of the base fixture. Node and Memb build the
// result model, which most of the actions work on.
class TestAutoMembTypeDlgTest : public DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    Dlg::SetHost({});
    // Both callbacks read the fields at the moment the dialog asks, so a test can change input or
    // chosen between two actions.
    dlg.SetWindow({[this] { return input; }, [this] { return chosen; }});
  }
  void TearDown() override {
    // Host callbacks set by a test refer to its local variables or to the fixture, so they must
    // not stay installed.
    Dlg::SetHost({});
    DocCommandTest::TearDown();
  }
  DB_CDataBase* Post() { return doc->GetMDBCtrl()->GetDBPost(); }
  // A result node and a result member between two nodes.
  void Node(UINT k, double x, double y, double z) {
    T_PNODE_D n;
    n.x = x;
    n.y = y;
    n.z = z;
    ASSERT_TRUE(Post()->GetTable<CClassPNode>()->TR_Add(k, n));
  }
  // The last two arguments link the piece to a member of the model and to a story; they matter to
  // the wall count and may be left at 0 elsewhere.
  void Memb(UINT k, int nType, UINT a, UINT b, UINT nMembK = 0, UINT nStorK = 0) {
    T_PMEMB_D m;
    m.nMembType = nType;
    m.nodes = {a, b};
    m.nMembK = nMembK;
    m.nStorK = nStorK;
    ASSERT_TRUE(Post()->GetTable<CClassPMemb>()->TR_Add(k, m));
  }
  // Each call replaces the former selection, and the table of wall cases relies on that.
  void SelectResultMembers(const std::vector<UINT>& keys) {
    Post()->GetViewCtrl()->Select(nullptr, nullptr, nullptr, nullptr, &keys, 0, 0, TRUE);
  }
  // An action of -1 stands for pressing Go with nothing chosen.
  void Go(int nAction) {
    chosen = nAction;
    dlg.OnGo();
  }

  Dlg dlg;
  std::string input;
  int chosen = -1;
};

TEST_F(TestAutoMembTypeDlgTest, TheSentCommandsRunBeforeGoReturns) {
  Go(Actions::ACT_VIEW_ANALYSIS_MODEL);
  EXPECT_EQ(frame.sent, std::vector<UINT>{32880});
  ASSERT_FALSE(printer.lines.empty());
  // Compares just the beginning of the line, so whatever follows the fixed text is left open.
  EXPECT_EQ(printer.lines.back().rfind("[알림] 해석모델 검토 완료: ", 0), 0u) << printer.lines.back();

  struct {
    int nAction;
    UINT nID;
  } cases[] = {{Actions::ACT_RUN_DESIGN_ONLY, 33654},
               {Actions::ACT_RUN_ANALYSIS_ONLY, 33652},
               {Actions::ACT_IMPORT_IFC, 35005}};
  for (const auto& c : cases) {
    frame.sent.clear();
    Go(c.nAction);
    EXPECT_EQ(frame.sent, std::vector<UINT>{c.nID}) << c.nAction;
  }
  // Nothing chosen, or the education export: nothing happens.
  Clear();
  Go(-1);
  Go(Actions::ACT_EDUCATION_EXPORT);
  EXPECT_TRUE(frame.sent.empty());
  EXPECT_TRUE(printer.lines.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TestAutoMembTypeDlgTest, WallHingeSelectTakesExactlyOneResultWall) {
  // Tried before switching to result mode, when the action has to stop at its mode check.
  Go(Actions::ACT_WALL_HINGE_SELECT);
  EXPECT_EQ(boxes, Log{"Set Post Mode and Try Again!"});

  ASSERT_TRUE(doc->SetMode(CDBDoc::MODE_POST));
  Node(1, 0, 0, 0);
  Node(2, 0, 0, 3000);
  Node(3, 4000, 0, 3000);
  // Members 10 and 12 have two different types, and both count as walls; member 11 has the type of
  // a beam and is refused even when selected alone.
  Memb(10, 209, 1, 2);
  Memb(11, 201, 2, 3);
  Memb(12, 202, 1, 3);
  struct {
    std::vector<UINT> selected;
    Log expected;
  } cases[] = {
      {{}, {"Select Only 1 Wall Element!"}},
      {{10, 12}, {"Select Only 1 Wall Element!"}},
      {{11}, {"Select Only 1 Wall Element!"}},
      {{10}, {"CMainRefMembDlg"}},
      {{12}, {"CMainRefMembDlg"}},
  };
  for (const auto& c : cases) {
    boxes.clear();
    SelectResultMembers(c.selected);
    Go(Actions::ACT_WALL_HINGE_SELECT);
    EXPECT_EQ(boxes, c.expected) << c.selected.size();
  }
}

TEST_F(TestAutoMembTypeDlgTest, LibraryDialogsOpenWhenRegisteredAndElseSaySo) {
  // Without a library behind them every one names itself as not there yet.
  input = "77";
  // No host is set at this point, so each action must print the name of its dialog instead of
  // failing.
  dlg.OnDebugTable();
  dlg.OnChangeTableColor();
  dlg.OnTemporaryTest();
  Go(Actions::ACT_KXF_SHELL);
  const Log none = {
      DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "CDebugDBTableDlg"),
      DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "CTBGridColorDlg"),
      DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "CMembDgnEditTabDlg"),
      DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "CKxfShellDlg"),
  };
  EXPECT_EQ(printer.lines, none);

  Clear();
  Dlg::T_HOST host;
  // Returning true reports that the dialog opened. The last argument is the number typed into the
  // input field, which just the temporary test passes on here.
  host.openLibDialog = [this](const std::string& key, bool bModeless, int nArg) {
    log.push_back(key + (bModeless ? " modeless " : " modal ") + std::to_string(nArg));
    return true;
  };
  Dlg::SetHost(host);
  dlg.OnDebugTable();
  dlg.OnTemporaryTest();
  Go(Actions::ACT_KXF_SHELL);
  dlg.OnDesignReport();
  // In modelling mode the report button gives this message and does not call the host, so the log
  // below holds a single entry for it.
  EXPECT_EQ(boxes, Log{"Run in Post Mode."});
  ASSERT_TRUE(doc->SetMode(CDBDoc::MODE_POST));
  dlg.OnDesignReport();
  EXPECT_EQ(log, (Log{"CDebugDBTableDlg modeless 0", "CMembDgnEditTabDlg modal 77", "CKxfShellDlg modeless 0",
                      "CDgnReportDlg modal 0"}));
  EXPECT_TRUE(printer.lines.empty());
}

TEST_F(TestAutoMembTypeDlgTest, ContinuousMembersFollowStraightChainsOfTheirKind) {
  // Beams 1-2-3-4 along x with a column at node 2, a beam turning off at node 4, and a column
  // stack 5-2-6.
  Node(1, 0, 0, 3000);
  Node(2, 4000, 0, 3000);
  Node(3, 8000, 0, 3000);
  Node(4, 12000, 0, 3000);
  Node(5, 4000, 0, 0);
  Node(6, 4000, 0, 6000);
  Node(7, 12000, 5000, 3000);
  Memb(21, 201, 1, 2);
  Memb(22, 201, 3, 2);  // drawn the other way
  Memb(23, 201, 3, 4);
  Memb(24, 201, 4, 7);  // turns
  Memb(31, 101, 5, 2);
  Memb(32, 101, 2, 6);
  ASSERT_TRUE(Post()->GetTable<CClassPElem>());

  std::vector<UINT> chain;
  // Starts at the middle beam and goes both ways: node 2 leads to 21 and node 3 to 23. Beam 24
  // shares node 4 but changes direction, so the chain ends there. The column at node 2 is of the
  // other kind and is ignored, and the reversed drawing of 22 makes no difference.
  Dlg::GetContinuousMembers(Post(), 22, true, chain);
  EXPECT_EQ(chain, (std::vector<UINT>{21, 22, 23}));
  // The flag selects the kind, false being columns. The vector is used again without clearing, so
  // the call must replace its contents.
  Dlg::GetContinuousMembers(Post(), 32, false, chain);
  EXPECT_EQ(chain, (std::vector<UINT>{31, 32}));
  Dlg::GetContinuousMembers(Post(), 31, true, chain);
  EXPECT_TRUE(chain.empty()) << "a column is no beam";

  Go(Actions::ACT_CONTINUOUS_BEAM);
  EXPECT_EQ(boxes, Log{"No Selected PMemb...!!"});
  SelectResultMembers({24, 21});
  Go(Actions::ACT_CONTINUOUS_BEAM);
  Go(Actions::ACT_CONTINUOUS_COLUMN);
  // There is one line for each selected member, in the order of selection. For columns just the
  // heading is printed, because both selected members are beams.
  EXPECT_EQ(printer.lines, (Log{"연속된 보 : , 24", "연속된 보 : , 21, 22, 23", "연속된 기둥 : ", "연속된 기둥 : "}));
  std::vector<UINT> still;
  Post()->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, still);
  EXPECT_EQ(still, (std::vector<UINT>{24, 21})) << "the selection stays as it was";
}

TEST_F(TestAutoMembTypeDlgTest, StoryCompareAgreesOnlyWithTheModelsStories) {
  Go(Actions::ACT_STORY_COMPARE);
  EXPECT_TRUE(boxes.empty()) << "modelling mode: nothing";
  ASSERT_TRUE(doc->SetMode(CDBDoc::MODE_POST));
  DB_CDataBase* pModel = doc->GetMDBCtrl()->GetDB();
  const CClassStor* pStor = pModel->GetClassStor();
  CClassPStor* pPStor = Post()->GetTable<CClassPStor>();
  // Copies the model's stories into the result model under the same keys. The start level comes
  // from the story table's own calculation, so both sides agree at first.
  for (const auto& [key, rec] : pStor->GetRecords())
    ASSERT_TRUE(pPStor->TR_Add(key, T_PSTOR_D{rec.strName, rec.nMdulK, pStor->GetStorStartLevel(key), rec.dHeight}));
  Go(Actions::ACT_STORY_COMPARE);
  const UINT first = pPStor->GetRecords().begin()->first;
  T_PSTOR_D moved = pPStor->GetRecords().begin()->second;
  // Moving one story by 100 is enough to turn the comparison from success into failure.
  moved.dStartLevel += 100;
  ASSERT_TRUE(pPStor->TR_Modify(first, moved));
  Go(Actions::ACT_STORY_COMPARE);
  EXPECT_EQ(boxes, (Log{"층비교가 성공 하였습니다.", "층비교가 실패 하였습니다."}));
}

TEST_F(TestAutoMembTypeDlgTest, GroupCompareFailsForAMemberThatIsGone) {
  ASSERT_TRUE(doc->SetMode(CDBDoc::MODE_POST));
  CClassMgrp* pMgrp = doc->GetMDBCtrl()->GetDB()->GetTable<CClassMgrp>();
  T_MGRP_D group;
  group.strName = "G1";
  ASSERT_TRUE(pMgrp->TR_Add(pMgrp->GetNewKey(), group));
  // A group without members has nothing that could be missing, so the comparison succeeds.
  Go(Actions::ACT_GROUP_COMPARE);
  group.strName = "G2";
  // No member has this key, so the second comparison must fail although the first group is still
  // fine.
  group.membs = {9999};
  ASSERT_TRUE(pMgrp->TR_Add(pMgrp->GetNewKey(), group));
  Go(Actions::ACT_GROUP_COMPARE);
  EXPECT_EQ(boxes, (Log{"그룹비교가 성공 하였습니다.", "그룹비교가 실패 하였습니다."}));
}

TEST_F(TestAutoMembTypeDlgTest, StaticCasesAreListedAndWallsCountTheirStories) {
  T_PSTLD_D dead;
  dead.strName = "DL";
  T_PSTLD_D live;
  live.strName = "LL";
  ASSERT_TRUE(Post()->GetTable<CClassPStld>()->TR_Add(1, dead));
  ASSERT_TRUE(Post()->GetTable<CClassPStld>()->TR_Add(2, live));
  // An empty input and a number without a load case both lead to the list of cases instead of a
  // display.
  for (const char* text : {"", "7"}) {
    input = text;
    Go(Actions::ACT_STATIC_LOAD_LABEL);
  }
  input = "2";
  Go(Actions::ACT_STATIC_LOAD_LABEL);
  // Two boxes for three runs: the input "2" names an existing case and leads to the printed line
  // instead.
  EXPECT_EQ(boxes, (Log{"DL : 1\nLL : 2\n", "DL : 1\nLL : 2\n"}));
  EXPECT_EQ(printer.lines,
            Log{DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), "Show Post Static Load Label")});

  // No analysis walls: nothing. Wall member 5 stands on two stories in three pieces.
  Clear();
  Go(Actions::ACT_PRINT_WUPS);
  EXPECT_TRUE(printer.lines.empty());
  // Three pieces of wall member 5 lie on stories 11, 11 and 12, which makes two different stories,
  // and each piece reports that count. Member 6 has one story. The last piece has a beam type and
  // is left out.
  Memb(40, 202, 1, 2, 5, 11);
  Memb(41, 202, 1, 2, 5, 11);
  Memb(42, 202, 1, 2, 5, 12);
  Memb(43, 202, 1, 2, 6, 11);
  Memb(44, 201, 1, 2, 7, 11);
  Go(Actions::ACT_PRINT_WUPS);
  EXPECT_EQ(printer.lines, (Log{"", " the count of story on the wall [WUPS] ===========================", "",
                                "(PMembK, CountOfStory) = (40, 2)", "(PMembK, CountOfStory) = (41, 2)",
                                "(PMembK, CountOfStory) = (42, 2)", "(PMembK, CountOfStory) = (43, 1)", "",
                                "End of the count of story on the wall [WUPS] ===========================", ""}));
}

TEST_F(TestAutoMembTypeDlgTest, TheStepCodesArePrintedWithTheCataloguesFormat) {
  Go(Actions::ACT_PRINT_CMD_LIST);
  // One line is expected for each table of the model's catalogue, so the count follows when tables
  // are added.
  const size_t nTables = doc->GetMDBCtrl()->GetDB()->GetClassList().size();
  ASSERT_EQ(printer.lines.size(), nTables);
  EXPECT_NE(std::find(printer.lines.begin(), printer.lines.end(), "125 : UR_PONT_CMD"), printer.lines.end());
  // The function stoi reads the number at the start of a line, so "125 : UR_PONT_CMD" counts as
  // 125. Comparing the lines as text would put 1000 before 125.
  EXPECT_TRUE(std::is_sorted(printer.lines.begin(), printer.lines.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  }));
}

TEST_F(TestAutoMembTypeDlgTest, TheViewStateTestNeedsARenderModel) {
  Go(Actions::ACT_VIEW_STATE_TEST);
  EXPECT_EQ(boxes, Log{"Have no I_Model!"});
  // Serves as the owner window just by its address; its value is not used.
  int owner = 0;
  // The two widths lie on either side of 10, below which the action prints two more lines.
  for (int width : {640, 8}) {
    Clear();
    Dlg::T_HOST host;
    host.getRenderViewWindow = [&](Dlg::T_VIEW_WINDOW& w) {
      w.pOwner = &owner;
      w.right = width;
      w.bottom = 480;
      return true;
    };
    Dlg::SetHost(host);
    Go(Actions::ACT_VIEW_STATE_TEST);
    // Stops the test before the lines are indexed if fewer than two were printed.
    ASSERT_GE(printer.lines.size(), 2u);
    EXPECT_EQ(printer.lines[0].rfind("Owner Wnd of I_Model : ", 0), 0u);
    EXPECT_EQ(printer.lines[1], "The size of Owner Wnd : (0, 0, " + std::to_string(width) + ", 480)");
    EXPECT_EQ(printer.lines.size(), width < 10 ? 4u : 2u);
    if (width < 10) EXPECT_EQ(printer.lines[2], "Bingo..!! : Owner Wnd Client rect size.");
  }
}

}  // namespace
}  // namespace doccmd
