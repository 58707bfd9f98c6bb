// The creation manager, the creator base and the creation steps, driven by answers typed into
// the interpreter over the real model: the mode, command id and prompt each answer leads to,
// the settings that last the session, point answers, and the refusals of the manager and the
// utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/commandtestfixture.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/mainwallheightdlg.h"

namespace {

constexpr UINT k1F = 200001;
constexpr UINT k2F = 200002;
constexpr UINT kBeamSect = 1;      // concrete, 201
constexpr UINT kSteelColSect = 2;  // steel, 101
constexpr UINT kConcColSect = 3;   // concrete, 101
// The same number as kBeamSect does not clash: sections and thicknesses are keyed in separate
// tables.
constexpr UINT kWallThik = 1;      // 200, 202

// Stories Base, 1F, 2F (1000, 3000, 3000) with 1F current in a plan view, a concrete beam
// section, steel and concrete column sections (the steel one current) and a wall thickness.
class CreateMembTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The manager is a single instance whose settings outlast a command, so values from an earlier
    // test would otherwise change the prompts and members here.
    Manager()->ResetForTest();
    {
      // The raw PrivateAdd calls are grouped in one command step, and the braces end it before the
      // current story, section and thickness are chosen from the new records.
      CDBCommandGuard step(DB(), "fixture");
      for (const auto& [key, name] : {std::pair{k1F, "1F"}, std::pair{k2F, "2F"}}) {
        T_STOR_D s;
        s.dHeight = 3000;
        s.strName = name;
        DB()->GetClassStor()->PrivateAdd(key, s);
      }
      AddSection(kBeamSect, 201, T_SECT_D::KIND_CONCRETE);
      AddSection(kSteelColSect, 101, T_SECT_D::KIND_STEEL);
      AddSection(kConcColSect, 101, T_SECT_D::KIND_CONCRETE);
      DB()->GetTable<CClassThik>()->PrivateAdd(kWallThik, T_THIK_D{1, "W200", 200, 202});
    }
    DB()->GetClassStor()->SetCurStor(k1F);
    view.SetDatabase(DB());
    Sections()->SetCurSectK(kSteelColSect, 101);
    DB()->GetTable<CClassThik>()->SetCurThikK(kWallThik, 202);
    // The fixture's own step is removed from the undo list, so a test starts with an empty one.
    DB()->GetUndoCtrl()->Clear();
  }
  // The height dialogs and the manager's state are cleared while the document of the base fixture
  // still exists; the base is torn down last.
  void TearDown() override {
    CMainWallHeightDlg::DestroyAll();
    Manager()->ResetForTest();
    CommandTest::TearDown();
  }

  static CCLCreateMembManager* Manager() { return CCLCreateMembManager::GetInstance(); }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  CClassSect* Sections() { return DB()->GetTable<CClassSect>(); }
  // The sections differ only in key, member type and kind, so a prompt that changes with the
  // current column section changes because of its kind.
  void AddSection(UINT key, int type, int kind) {
    T_SECT_D s;
    s.nID = static_cast<int>(key);
    s.nKind = kind;
    s.nMembType = type;
    s.strName = s.strShape = "SB";
    s.dSize = {500, 300, 0, 0, 0, 0};
    Sections()->PrivateAdd(key, s);
  }
  // Returns a copy. A test that wants to change the manager's state has to hand the copy back
  // through SetState.
  T_CLCREATE_STATE State() const {
    T_CLCREATE_STATE s;
    Manager()->GetState(s);
    return s;
  }
  void TypeAll(std::initializer_list<const char*> answers) {
    for (const char* a : answers) Type(a);
  }
  // Collects keys by the stored member type, in the order of the record table.
  std::vector<UINT> Membs(int type) {
    std::vector<UINT> out;
    for (const auto& [k, r] : DB()->GetClassMemb()->GetRecords())
      if (r.nMembType == type) out.push_back(k);
    return out;
  }
};

TEST_F(CreateMembTest, AnswersLeadToTheirCommandIdModeAndPrompt) {
  const std::string rectColumn =
      "첫번째 모서리 점 지정 또는 [원기둥(C)/ 배치점(P)/ 선(L)/ 다각형(PL)/ 단면변경(S)/ 새 단면등록(N)] : ";
  // nID and nMode are what the handler reports after the last answer. An option may change either
  // one or both: CB starts as 122 in mode 2, D turns it into 145 in the same mode, and a second D
  // moves 145 to mode 18.
  struct Case {
    bool bConcreteColumn;
    std::vector<const char*> answers;
    UINT nID;
    int nMode;
    std::string prompt;
    const char* messageKey = nullptr;  // a refusal
  };
  // The list covers first prompts, options that switch the command, and options that ask for a
  // value. After CS, the answer O keeps id and mode but drops the S.O.G choice from the prompt, so
  // there the prompt alone shows that the answer was taken.
  const Case cases[] = {
      {false, {"CC"}, 121, 1, "기둥 배치점 지정 또는 [선(L)/ 단면변경(S)/ 새 단면등록(N)] : "},
      {true, {"CC"}, 121, 14, rectColumn},
      {true, {"CC", "L"}, 121, 2, T("IDS_MAIN_CMD_START_PT")},
      {true, {"CC", "PL"}, 157, 4, "시작점 지정 : "},
      {true, {"CC", "P"}, 121, 1, "기둥 배치점 지정 또는 [선(L)/ 단면변경(S)/ 새 단면등록(N)] : "},
      {true, {"CC", "C"}, 121, 15, "중심점 지정 : "},
      {false, {"CS"}, 128, 14,
       "첫번째 모서리 점 지정 또는 [다각형(PL)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)/ S.O.G(O)] : "},
      {false, {"CS", "O"}, 128, 14, "첫번째 모서리 점 지정 또는 [다각형(PL)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)] : "},
      {false, {"CST"}, 131, 4, "시작점 지정 또는 [호(A)/ 단면변경(S)/ 새 단면등록(N)] : "},
      {false, {"FI"}, 141, 28, T("IDS_MAIN_CMD_SELECT_COLUMN") + " " + T("IDS_MAIN_CMD_SECT_REG")},
      {false, {"FL"}, 142, 28, T("IDS_MAIN_CMD_SELECT_WALL") + " " + T("IDS_MAIN_CMD_LINE_ARC_SECT_REG")},
      {false, {"FP"}, 144, 28, T("IDS_MAIN_CMD_SELECT_COLUMN") + " " + T("IDS_MAIN_CMD_SECT_REG")},
      {false, {"CB"}, 122, 2, T("IDS_MAIN_CMD_BEAM") + " " + T("IDS_MAIN_CMD_START_PT2")},
      // Without the test switch "T" is no option: it is read as a point.
      {false, {"CB", "T"}, 122, 2, T("IDS_MAIN_CMD_BEAM") + " " + T("IDS_MAIN_CMD_START_PT2"),
       "IDS_MAIN_COMMAND_INVALID_COOR"},
      {false, {"CB", "D"}, 145, 2, T("IDS_MAIN_CMD_BEAM2") + " " + T("IDS_MAIN_CMD_START_PT2")},
      {false, {"CB", "D", "D"}, 145, 18, "단차이 설정 : "},
      {false, {"CB", "A"}, 122, 8, "호의 시작점 지정 또는 [호의 중심점(CE)/ 선(L)] : "},
      {false, {"CW", "I"}, 123, 37, "교차시 분할 방법 [분할함(D), 분할하지 않음(UD)] : "},
      {false, {"CWO", "H"}, 129, 12, "개구부 높이 설정 : "},
      {false, {"CD", "SU"}, 156, 24, "시공시 서포트 [없음(N), 있음(Y)] : <없음> "},
      {false, {"MW", "L"}, 148, 2, "시작점 지정 또는 [호(A)/ 두께 변경(T)] : "},
      {false, {"CPL", "MM"}, 161, 3, T("IDS_MAIN_CMD_SELECT_FIRST_MEMB")},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const char* a : c.answers) trace += std::string(a) + " ";
    SCOPED_TRACE(trace);
    // The kind of the current column section decides how CC begins: steel asks for a placement
    // point in mode 1, concrete asks for the first corner of an outline in mode 14. It has to be
    // set before the command is typed.
    Sections()->SetCurSectK(c.bConcreteColumn ? kConcColSect : kSteelColSect, 101);
    for (const char* a : c.answers) Type(a);
    EXPECT_EQ(h->GetCurrentCommandId(), c.nID);
    EXPECT_EQ(h->GetStep(), c.nMode);
    EXPECT_EQ(Line()->GetPrompt(), c.prompt);
    // A case without a message key expects an empty list, so an unexpected message fails the
    // accepted answers too.
    EXPECT_EQ(modal, c.messageKey ? std::vector<std::string>{T(c.messageKey)} : std::vector<std::string>{});
    modal.clear();
    // Ends the command so that the next case's first answer is read as a command name and not as
    // an answer to this prompt.
    h->EndCommand(TRUE, TRUE);
  }
}

TEST_F(CreateMembTest, TheEndHeightOptionAndItsPromptComeWithTheTestSwitchOnly) {
  // The switch has to be set before CB is typed, because the very first prompt already differs.
  // With it T leads to command 158; without it the same answer is refused as a coordinate and the
  // id stays 122.
  CTestEnvMgr::Set("Ovra210", "yes");
  TypeAll({"CB"});
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_BEAM_NEW") + " " + T("IDS_MAIN_CMD_START_PT2"));
  Type("T");
  EXPECT_EQ(h->GetCurrentCommandId(), 158u);
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_BEAM6") + " " + T("IDS_MAIN_CMD_START_PT2"));
}

TEST_F(CreateMembTest, ALevelDifferenceIsStoredInMetresAndTheLineModeComesBack) {
  // The first D selects the beam with a level difference, the second asks for its value, and 300
  // answers that in millimetres: 300 / 1000 = 0.3. Taking the value closes mode 18 and returns to
  // line drawing in mode 2 under the same id 145.
  TypeAll({"CB", "D", "D", "300"});
  EXPECT_EQ(h->GetCurrentCommandId(), 145u);
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_DOUBLE_EQ(State().dLevelDiff, 0.3);
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_BEAM2") + " " + T("IDS_MAIN_CMD_START_PT2"));
}

// "P" is both an option of some prompts and the select-previous keyword: the prompt decides.
TEST_F(CreateMembTest, AnOptionOfThePromptGoesToTheStepBeforeTheSelectionKeywords) {
  I_ModelBase::m_bCanSelectMode = true;
  // Only the concrete prompt of CC offers P; with the steel section current, P would be no option
  // there.
  Sections()->SetCurSectK(kConcColSect, 101);
  struct Case {
    const char* command;
    int nStepAfterP;
    bool bPrevious;
  };
  // In CC the answer P is the placement option and moves mode 14 to 1, with no selection made. The
  // beam prompt has no P, so the answer falls through to select-previous and the beam stays in
  // mode 2.
  for (const Case& c : {Case{"CC", 1, false}, Case{"CB", 2, true}}) {
    SCOPED_TRACE(c.command);
    // The view log is emptied so that the count covers this command alone.
    view.log.clear();
    TypeAll({c.command, "P"});
    EXPECT_EQ(h->GetStep(), c.nStepAfterP);
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "previous"), c.bPrevious ? 1 : 0);
    h->EndCommand(TRUE, TRUE);
  }
}

// Commands without a first mode and modes that take no answer are refused with one message.
TEST_F(CreateMembTest, RefusedModesAndIdsWithoutAFirstModeGiveNoCreator) {
  for (UINT nID : {136u, 137u, 138u, 139u}) {
    modal.clear();
    // ProcessInput takes id, text and mode by reference and may rewrite them, so each call gets
    // variables of its own. Mode 0 means that no mode has been chosen yet, and it must still be 0
    // after the refusal.
    UINT id = nID;
    int mode = 0;
    std::string text;
    EXPECT_EQ(Manager()->ProcessInput(id, text, mode), nullptr) << nID;
    EXPECT_EQ(mode, 0) << nID;
    EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_OPTION")}) << nID;
  }
  for (int mode : {11, 19, 29, 32, 38}) {
    modal.clear();
    EXPECT_EQ(Manager()->GetCreator(mode), nullptr) << mode;
    EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_OPTION")}) << mode;
  }
  modal.clear();
  // A null creator is therefore not always an error. Mode 18, the level difference, only takes a
  // value, so callers cannot treat every null as a refusal.
  EXPECT_EQ(Manager()->GetCreator(18), nullptr);
  EXPECT_TRUE(modal.empty()) << "a value mode has no creator and no message";
}

// The masonry kind asked by id 152: bricks go on as id 147, blocks as 148, both drawing lines.
TEST_F(CreateMembTest, TheMasonryKindLeadsToBricksOrBlocks) {
  for (const auto& [answer, nExpected] : {std::pair{"R", 147u}, std::pair{"L", 148u}}) {
    UINT id = 152;
    int mode = 0;
    std::string text;
    // With mode 0 the first call only picks the opening mode, 23, which asks for the kind. The
    // answer goes in with the second call, which changes all three variables.
    Manager()->ProcessInput(id, text, mode);
    ASSERT_EQ(mode, 23);
    EXPECT_EQ(Manager()->MakePrompt(id, text, mode), "조적벽 종류 선택 [벽돌(R)/ 블록(L)] : ");
    text = answer;
    EXPECT_NE(Manager()->ProcessInput(id, text, mode), nullptr) << answer;
    EXPECT_EQ(id, nExpected) << answer;
    EXPECT_EQ(mode, 2) << answer;
    EXPECT_EQ(text, "") << "the keyword is no point";
    // The state is shared through the manager, so it is reset before the other kind is tried.
    Manager()->ResetState();
  }
}

TEST_F(CreateMembTest, SettingsTypedInOneCommandAreTheStartOfTheNext) {
  TypeAll({"NW", "T", "150", "0,0", "6000,0", ""});
  // No T this time: the 150 has to come from the previous command. The empty answer ends each run
  // of walls.
  TypeAll({"NW", "0,3000", "6000,3000", ""});
  const std::vector<UINT> walls = Membs(218);
  ASSERT_EQ(walls.size(), 2u);
  // Walls of this type carry their thickness in dSectR, in millimetres as typed.
  for (UINT k : walls) EXPECT_DOUBLE_EQ(DB()->GetClassMemb()->Find(k)->dSectR, 150);
  EXPECT_DOUBLE_EQ(State().dThickness, 150);

  frame.printed.clear();
  // A wall along x = 10000, clear of the two earlier walls, which end at x = 6000.
  TypeAll({"CW", "10000,-3000", "10000,6000", ""});
  ASSERT_EQ(Membs(202).size(), 1u);
  // The command is left open here so that the settings line can be read before the points are
  // typed.
  TypeAll({"CW", "I", "UD"});
  const std::vector<std::string> lines = History();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "현재 설정 단면 : 1 (W200), 교차시 분할 방법 : 분할하지 않음"), lines.end());
  // This wall crosses the first one at (10000, 1000). Undivided, the count is 1 + 1 = 2; a split
  // at the crossing would leave more than two walls.
  TypeAll({"7000,1000", "13000,1000", ""});
  EXPECT_EQ(Membs(202).size(), 2u) << "neither the crossed wall nor the new one is split";
  EXPECT_EQ(State().bDivideAtCross, 0);
}

// The creator base reads point answers from the current point; a tiny creator stands for the
// real ones.
struct RecordingCreator : CCLCreateMembBase {
  using CCLCreateMembBase::CCLCreateMembBase;
  // Execute does nothing but succeed, so what the test sees in the state comes from the reading of
  // the text in the base class.
  int Execute(UINT, const std::string&, void*) override { return 1; }
};

TEST_F(CreateMembTest, PointAnswersAddEveryPointFromTheCurrentPointOrAreRefused) {
  struct Case {
    const char* text;
    T_POINT3D current;
    std::vector<T_POINT3D> added;  // none: refused
  };
  // A count before @ repeats the step: 3@1000,0 adds 1000, 2000 and 3000. Without @ the polar
  // answer is measured from the origin, so the current x of 500 is ignored; with @ it is added,
  // giving (500, 100). In the last case the count is not a number.
  const Case cases[] = {
      {"3@1000,0", {0, 0, 0}, {{1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}}},
      {"100<90", {500, 0, 0}, {{0, 100, 0}}},
      {"@100<90", {500, 0, 0}, {{500, 100, 0}}},
      {"x@1,0", {500, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    modal.clear();
    T_CLCREATE_STATE state;
    state.nInputMode = 2;
    state.ptCurrent = c.current;
    RecordingCreator creator(&state);
    // The result is 1 for a refused answer as well, so a refusal shows only in the message and in
    // the missing points.
    EXPECT_EQ(creator.InputText(122, c.text), 1);
    ASSERT_EQ(state.arrPoints.size(), c.added.size());
    for (size_t i = 0; i < c.added.size(); ++i) {
      EXPECT_NEAR(state.arrPoints[i].x, c.added[i].x, 1e-9);
      EXPECT_NEAR(state.arrPoints[i].y, c.added[i].y, 1e-9);
    }
    if (c.added.empty()) {
      EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_COOR")});
      // A refused answer must not move the current point, or the next relative answer would start
      // from the wrong place.
      EXPECT_EQ(state.ptCurrent, c.current);
    } else {
      EXPECT_NEAR(state.ptCurrent.x, c.added.back().x, 1e-9);
      EXPECT_NEAR(state.ptCurrent.y, c.added.back().y, 1e-9);
    }
  }
}

TEST_F(CreateMembTest, MemberNumbersAndCountsAreRefusedWithTheirOwnMessages) {
  T_CLCREATE_STATE state;
  // In mode 3 the answers are plain numbers, and each is kept as the x of an entry in arrPoints.
  state.nInputMode = 3;
  RecordingCreator creator(&state);
  for (const auto& [text, key] : {std::pair{"abc", "IDS_MAIN_COMMAND_INVALID_MEMBERID"}, std::pair{"0", "IDS_MAIN_COMMAND_INVALID_MEMBERID"}}) {
    modal.clear();
    creator.InputText(124, text);
    EXPECT_EQ(modal, std::vector<std::string>{T(key)}) << text;
  }
  // Two member numbers fill the first two entries, which makes the third answer a division count.
  // The same "0" is then refused with a different message, so the meaning of an answer depends on
  // how many entries are already held.
  creator.InputText(124, "7");
  creator.InputText(124, "8");
  modal.clear();
  creator.InputText(124, "0");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_DIVIDE_NUM")});
  creator.InputText(124, "3");
  // The refused answers left no entry behind: only 7, 8 and the count 3 are stored.
  EXPECT_EQ(state.arrPoints, (std::vector<T_POINT3D>{{7, 0, 0}, {8, 0, 0}, {3, 0, 0}}));
}

TEST_F(CreateMembTest, AnObjectSnapKeywordIsPostedAndEchoedOnceInThePrompt) {
  TypeAll({"CB", "0,0"});
  const std::string prompt = Line()->GetPrompt();
  // Messages posted while the command started are dropped, so the snap request is the only one
  // compared.
  CMsgQueue::Clear();
  Type("END");
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{ID_CMD_OSNAP, OSNAP_END}}));
  EXPECT_EQ(Line()->GetPrompt(), prompt + " END of ");
  Type("MID");
  // The second keyword replaces the echo of the first; both are appended to the plain prompt.
  EXPECT_EQ(Line()->GetPrompt(), prompt + " MID of ");
  // A snap keyword is neither a point nor a mode change: the start point stays alone and the line
  // goes on waiting for its end.
  EXPECT_EQ(State().arrPoints.size(), 1u);
  EXPECT_EQ(h->GetStep(), 2);
}

// A take-back of a point: the segment's start stays, a finished segment opens again, a lone
// point goes.
TEST_F(CreateMembTest, UndoingThePointKeepsTheStartOrOpensTheLastSegment) {
  struct Case {
    std::vector<T_POINT3D> points;
    int nSegments;
    size_t nPointsAfter;
    int nSegmentsAfter;
  };
  // With two points the last one goes. With one point and two finished segments the point stays
  // and the count drops to 1. With one point and no segment nothing is left.
  for (const Case& c : {Case{{{1, 0, 0}, {2, 0, 0}}, 0, 1, 0}, Case{{{1, 0, 0}}, 2, 1, 1}, Case{{{1, 0, 0}}, 0, 0, 0}}) {
    // Starts from a copy of the live state, so only the three fields under test differ when it is
    // set back.
    T_CLCREATE_STATE state = State();
    state.arrPoints = c.points;
    state.nSegments = c.nSegments;
    // A position unlike any of the points, so it shows whether the take-back moved the current
    // point to the remaining one.
    state.ptCurrent = {9, 9, 9};
    Manager()->SetState(state);
    Manager()->UndoLastPoint();
    EXPECT_EQ(State().arrPoints.size(), c.nPointsAfter);
    EXPECT_EQ(State().nSegments, c.nSegmentsAfter);
    if (c.nPointsAfter == 1) {
      EXPECT_EQ(State().ptCurrent, (T_POINT3D{1, 0, 0}));
    }
  }
}

// A beam without a current section is not made: the record cannot be filled.
TEST_F(CreateMembTest, FillingTheRecordWithoutASectionStopsTheCreation) {
  T_SECT_D beam;
  // The record is saved before the deletion because the same one is put back for the second half.
  ASSERT_TRUE(Sections()->Get(kBeamSect, beam));
  ASSERT_TRUE(Sections()->TR_Del(std::vector<UINT>{kBeamSect}));
  CCLCreateMembUtil util;
  T_MODELER2_PARAM_MEMB param;
  EXPECT_FALSE(util.FillMembParam(122, param));
  // This failure is written to the command history and not shown as a message box.
  EXPECT_EQ(History(), std::vector<std::string>{"Section이 존재하지 않습니다."});

  ASSERT_TRUE(Sections()->TR_Add(kBeamSect, beam));
  // Clears what the failed attempt may have left in the parameters. The section is not made
  // current by hand after it is added again; filling must still find it, together with the current
  // story.
  param.Initialize();
  EXPECT_TRUE(util.FillMembParam(122, param));
  EXPECT_EQ(param.nSectK, kBeamSect);
  EXPECT_EQ(param.nStorK, k1F);
  EXPECT_EQ(param.nMembType, 201);
}

TEST_F(CreateMembTest, ANegativeMatEndDistanceIsRefusedAndAskedAgain) {
  TypeAll({"FM", "W"});
  EXPECT_EQ(h->GetStep(), 1);
  // The empty answer is accepted although nothing is selected, and leads on to the end distance,
  // whose prompt shows the current value, 0.
  Type("");
  const std::string ask = CCLCreateMembUtil::FormatMsg(T("IDS_MAIN_CMD_NOTIFY_CUR_ENDDIST_d"), {"0"});
  EXPECT_EQ(Line()->GetPrompt(), ask);
  Type("-5");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_DISTANCE")});
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_EQ(Line()->GetPrompt(), ask);
  // The refused value is not stored, so the repeated question still offers 0.
  EXPECT_DOUBLE_EQ(h->m_dMatEndDist, 0.0);
}

TEST_F(CreateMembTest, PedestalsTakeTheBaseStoryHeightUntilADepthIsTyped) {
  const std::string depthAsk = T("IDS_MAIN_Select_Column2") + " " + T("IDS_MAIN_CMD_SPECIFY_DEPTH_OPT");
  Type("PD");
  EXPECT_EQ(Line()->GetPrompt(), depthAsk);
  // The 1000 is the height of the Base story; no depth has been typed yet.
  EXPECT_EQ(History().back(), CCLCreateMembUtil::FormatMsg(T("IDS_MAIN_CMD_NOTIFY_CUR_PEDESTAL_DEPTH_d"), {"1000"}));
  // Without a selected column the answer is refused but the command stays open in the same step,
  // so the depth can still be typed below.
  Type("");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_COLUMN_ISNOT_SELECTED")});
  EXPECT_EQ(h->GetStep(), 2);

  TypeAll({"D", "500"});
  EXPECT_EQ(History().back(), CCLCreateMembUtil::FormatMsg(T("IDS_MAIN_CMD_NOTIFY_CUR_PEDESTAL_DEPTH_d"), {"500"}));
  EXPECT_EQ(Line()->GetPrompt(), depthAsk);

  std::vector<UINT> column;
  T_MODELER2_PARAM_MEMB param;
  param.nMembType = 101;
  param.nStorK = k1F;
  param.nSectK = kSteelColSect;
  param.dTopHeight1 = 3000;
  // The column is made directly through the modeler, so the pedestal command is not interrupted.
  // It stands at z = 1000, the level of 1F above the Base story.
  ASSERT_TRUE(CModeler2::Instance().TR_CreateColumnByPos({0, 0, 1000}, param, column, 1));
  doc.GetViewCtrl()->SelectMemb(nullptr, column);
  Type("");
  ASSERT_EQ(Membs(102).size(), 1u);
  // Step 0 shows that the command ended by itself once the pedestal was made, unlike after the
  // refusal above.
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
}

}  // namespace
