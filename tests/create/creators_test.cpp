// The two-point, one-point and arc creators, driven by answers typed into the interpreter over
// the real model: the records they make, the chains they keep, and what they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "command/commandtestfixture.h"
#include "platform/db/classclwz.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/mainwallheightdlg.h"

namespace {

// SetUp stores only 1F and 2F, so this key has to match the story that the document already holds.
constexpr UINT kBase = 200000;
constexpr UINT k1F = 200001;
constexpr UINT k2F = 200002;
// Sections of the fixture.
constexpr UINT kBeamSect = 1;        // concrete, 201
constexpr UINT kSteelColSect = 2;    // steel H, 101
constexpr UINT kConcColSect = 3;     // concrete, 101
constexpr UINT kDiagonalSect = 4;    // steel H, 252
constexpr UINT kCraneConcSect = 5;   // concrete, 231
constexpr UINT kCraneSteelSect = 6;  // steel H, 231
constexpr UINT kCrane = 1;

// Stands for the application's Undo: the view in front, which the main frame asks first for
// the Undo command that "U" of a beam command sends.
struct UndoView : CView {
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override {
    // Only the Undo command is claimed, and only while a document is current. Other messages keep
    // their normal routing through CView.
    if (nID != ID_EDIT_UNDO || nCode != CN_COMMAND || !CDBDoc::m_pDBDoc) return CView::OnCmdMsg(nID, nCode, pCmdUI);
    ++undos;
    // Undo's own result becomes the handled flag, so an undo that fails reports the command as not
    // handled even though the counter has risen.
    return CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->Undo();
  }
  int undos = 0;
};

// The command fixture with stories Base, 1F and 2F (heights 1000, 3000, 3000), 1F current in a
// plan view (work plane at 1000), a concrete beam section, steel and concrete column sections,
// a truss diagonal section, concrete and steel crane girder sections and a crane.
class CreatorTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The manager is a singleton, so points and flags left by an earlier test would otherwise
    // become the start of this test's first chain. TearDown resets it again for the same reason.
    CCLCreateMembManager::GetInstance()->ResetForTest();
    {
      // The stories, sections and crane are written inside one command step. The inner block ends
      // that step before any of them is made current.
      CDBCommandGuard step(DB(), "fixture");
      for (const auto& [key, name] : {std::pair{k1F, "1F"}, std::pair{k2F, "2F"}}) {
        T_STOR_D s;
        // With Base 1000 high, 1F starts at 1000, 2F starts at 4000 and 2F's top is at 7000. The z
        // values expected in the tests come from these sums.
        s.dHeight = 3000;
        s.strName = name;
        DB()->GetClassStor()->PrivateAdd(key, s);
      }
      AddSection(kBeamSect, 201, 1, "SB");
      AddSection(kSteelColSect, 101, 2, "H");
      AddSection(kConcColSect, 101, 1, "SB");
      AddSection(kDiagonalSect, 252, 2, "H");
      AddSection(kCraneConcSect, 231, 1, "SB");
      AddSection(kCraneSteelSect, 231, 2, "H");
      T_CLWZ_D crane;
      crane.strName = "CR1";
      DB()->GetTable<CClassClwz>()->PrivateAdd(kCrane, crane);
    }
    // Comes before view.SetDatabase, so that the view takes its work plane from 1F.
    DB()->GetClassStor()->SetCurStor(k1F);
    // Type 101 has two sections, so one must be chosen. Type 231 also has two, and the crane test
    // chooses between them itself.
    Sections()->SetCurSectK(kSteelColSect, 101);
    DB()->GetTable<CClassClwz>()->SetCurClwzK(kCrane);
    // Drops the fixture's own step, so that Undos() counts only what the commands under test have
    // stored.
    DB()->GetUndoCtrl()->Clear();
    view.SetDatabase(DB());  // the plan view's work plane lies at 1F's level
  }
  void TearDown() override {
    CMainWallHeightDlg::DestroyAll();
    CCLCreateMembManager::GetInstance()->ResetForTest();
    CommandTest::TearDown();
  }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  CClassSect* Sections() { return DB()->GetTable<CClassSect>(); }
  void AddSection(UINT key, int type, int kind, const char* shape) {
    T_SECT_D s;
    s.nID = static_cast<int>(key);
    s.nKind = kind;
    s.nMembType = type;
    s.strName = shape;
    s.strShape = shape;
    s.dSize = {500, 300, 10, 15, 0, 0};
    Sections()->PrivateAdd(key, s);
  }
  // Returns a snapshot. It does not follow later input, so the tests call it again after each
  // answer whose effect they check.
  T_CLCREATE_STATE State() const {
    T_CLCREATE_STATE s;
    CCLCreateMembManager::GetInstance()->GetState(s);
    return s;
  }
  // The members of a type, in key order.
  std::vector<UINT> Membs(int type) {
    // The keys are copied, so a list taken earlier still names members that have since been undone
    // or deleted.
    std::vector<UINT> out;
    for (const auto& [k, r] : DB()->GetClassMemb()->GetRecords())
      if (r.nMembType == type) out.push_back(k);
    return out;
  }
  // The key must exist, because the result of Find is dereferenced without a check. The tests pass
  // keys that come from Membs.
  const T_MEMB_D& Memb(UINT key) { return *DB()->GetClassMemb()->Find(key); }
  std::vector<T_POINT3D> Ends(UINT key) {
    std::vector<T_POINT3D> pts;
    DB()->GetClassMemb()->GetPontDList3D(key, pts);
    return pts;
  }
  // Matches a whole line, not a part of one, so the expected text must be complete, including any
  // prefix.
  bool HistoryHas(const std::string& line) const {
    for (const std::string& l : History())
      if (l == line) return true;
    return false;
  }
  // The lines the modeller wrote through the message output.
  const std::vector<std::string>& ModellerLines() const { return printer.lines; }
  int Undos() { return DB()->GetUndoCtrl()->GetUndoCount(); }
  // Each string is entered as a separate answer, in order. The results of Type are dropped, so a
  // test that needs one calls Type directly.
  void TypeAll(std::initializer_list<const char*> answers) {
    for (const char* a : answers) Type(a);
  }
};

TEST_F(CreatorTest, ABeamChainSharesItsNodesAndUndoTakesBackTheLastBeamOnly) {
  Type("CB");
  EXPECT_EQ(Line()->GetPrompt(), T("IDS_MAIN_CMD_BEAM") + " " + T("IDS_MAIN_CMD_START_PT2"));
  TypeAll({"0,0", "6000,0"});
  // Once a first beam exists the command asks for the next point and offers an arc, and it repeats
  // this prompt after each further beam.
  EXPECT_EQ(Line()->GetPrompt(), "다음점 지정 또는 [호(A)] : ");
  Type("6000,6000");
  EXPECT_EQ(Line()->GetPrompt(), "다음점 지정 또는 [호(A)] : ");

  const std::vector<UINT> beams = Membs(201);
  ASSERT_EQ(beams.size(), 2u);
  // Each beam is a step of its own. That is why a single undo can take back the second beam and
  // leave the first.
  EXPECT_EQ(Undos(), 2);
  const T_MEMB_D& a = Memb(beams[0]);
  const T_MEMB_D& b = Memb(beams[1]);
  EXPECT_EQ(a.nSectK, kBeamSect);
  EXPECT_EQ(a.nStorK, k1F);
  EXPECT_EQ(a.GetPontJ(), b.GetPontI()) << "the second beam starts on the first one's end";
  const std::vector<T_POINT3D> ends = Ends(beams[1]);
  // The points are typed in plan, yet the beams lie at 4000: the level of 1F, 1000, plus its
  // height of 3000.
  EXPECT_EQ(ends, (std::vector<T_POINT3D>{{6000, 0, 4000}, {6000, 6000, 4000}}));

  EXPECT_GT(Line()->GetPointHistoryCount(), 1);
  UndoView undo;
  frame.SetActiveView(&undo);
  Type("U");
  frame.SetActiveView(nullptr);
  EXPECT_EQ(undo.undos, 1);
  EXPECT_EQ(Membs(201), std::vector<UINT>{beams[0]});
  // An empty answer ends the command, and step 0 means that no command is running.
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
}

// A point beyond the model's extent is refused with the invalid-coordinate message and leaves
// the chain where it was: no first point is taken, no beam is made, nothing is stored.
TEST_F(CreatorTest, ABeamPointBeyondTheModelExtentIsRefusedAndTheChainGoesOn) {
  const std::string invalid = T("IDS_MAIN_COMMAND_INVALID_COOR");
  Type("CB");
  // This is still a finite double, but squaring it in a length calculation would overflow.
  Type("1e308,1e308");
  EXPECT_EQ(modal, std::vector<std::string>{invalid});
  EXPECT_TRUE(State().arrPoints.empty());
  Type("0,0");
  // The three forms are an absolute point, an offset from the last point, and a distance with an
  // angle. Each has to pass the same limit, whatever way the coordinates were worked out.
  for (const char* far : {"1e12,1e12", "@0,2e9", "1e300<90"}) {
    SCOPED_TRACE(far);
    modal.clear();
    Type(far);
    EXPECT_EQ(modal, std::vector<std::string>{invalid});
    // The start point is still held alone. Its z is 0 because chain points are kept relative to
    // the work plane, not as global heights.
    EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{0, 0, 0}}));
    EXPECT_TRUE(Membs(201).empty());
  }
  // Refused points must leave no orphan nodes behind. Even the accepted start has no node until a
  // beam uses it.
  EXPECT_EQ(DB()->GetClassPont()->GetCount(), 0u);
  EXPECT_EQ(Undos(), 0);
  // Only the end point is typed here, so the beam can come out right only if the start at 0,0
  // outlived the refusals.
  Type("6000,0");
  ASSERT_EQ(Membs(201).size(), 1u);
  EXPECT_EQ(Ends(Membs(201).front()), (std::vector<T_POINT3D>{{0, 0, 4000}, {6000, 0, 4000}}));
}

TEST_F(CreatorTest, APointMakesANodeOnceAndAColumnOnceWithItsRotation) {
  TypeAll({"CP", "1000,2000", "1000,2000"});
  EXPECT_EQ(DB()->GetClassPont()->GetCount(), 1u);
  // The repeated point adds neither a node nor an empty undo step.
  EXPECT_EQ(Undos(), 1);
  for (const std::string& line : History()) EXPECT_EQ(line.find("단면"), std::string::npos) << "no settings for nodes";
  Type("");

  frame.printed.clear();
  TypeAll({"CC", "0,0"});
  ASSERT_EQ(Membs(101).size(), 1u);
  const UINT column = Membs(101).front();
  // No angle was typed, so 90 is what the command gives by itself.
  EXPECT_EQ(Memb(column).dAngle, 90);
  EXPECT_EQ(Memb(column).nSectK, kSteelColSect);
  EXPECT_EQ(Ends(column).back().z, 4000) << "up to 2F's floor, the dialog's first choice";
  // Cleared so that the comparison below sees only what the second, duplicate column causes.
  printer.lines.clear();
  Type("0,0");
  EXPECT_EQ(Membs(101).size(), 1u);
  EXPECT_EQ(ModellerLines(), std::vector<std::string>{T("IDS_DB_MODELER_COLUMN_EXISTS")});
}

TEST_F(CreatorTest, AVerticalMemberRunsFromThePointByTheDialogsHeightUpOrDown) {
  struct Case {
    double height;
    std::vector<T_POINT3D> ends;  // none: nothing made
  };
  // The work plane is at 1000. A height of -1500 runs down to 1000 - 1500 = -500, and 2000 runs up
  // to 3000. The higher end comes first in both cases, whichever way the member was drawn.
  for (const Case& c :
       {Case{0, {}}, Case{-1500, {{0, 0, 1000}, {0, 0, -500}}}, Case{2000, {{0, 0, 3000}, {0, 0, 1000}}}}) {
    SCOPED_TRACE(c.height);
    TypeAll({"CDI", "P"});
    ASSERT_EQ(h->GetStep(), 1);
    CMainWallHeightDlg* dlg = CMainWallHeightDlg::Find();
    ASSERT_NE(dlg, nullptr);
    // The level entry has to be chosen for the typed height to count, since a story entry takes
    // its height from the story.
    dlg->SelectItemByData(CMainWallHeightDlg::ITEM_LEVEL);
    dlg->SetEditValue(c.height);
    Type("0,0");
    const std::vector<UINT> membs = Membs(252);
    if (c.ends.empty()) {
      EXPECT_TRUE(membs.empty());
    } else {
      ASSERT_EQ(membs.size(), 1u);
      EXPECT_EQ(Ends(membs.front()), c.ends);
    }
    Type("");
    // Removes this pass's member so that the next pass again finds at most one. After the zero
    // height the list is empty.
    CModeler::Instance().TR_DeleteObjects(0, {}, 1, membs, 1);
  }
}

TEST_F(CreatorTest, OptionPOfAPromptGoesToTheCommandEvenWhileSelectionKeywordsAreOn) {
  // With this flag on, "P" could also be read as the keyword for the previous selection, and the
  // view would log that as "previous".
  I_ModelBase::m_bCanSelectMode = true;
  Sections()->SetCurSectK(kConcColSect, 101);
  Type("CC");
  ASSERT_EQ(h->GetStep(), 14);
  Type("P");
  // The move from step 14 to step 1 shows that the column command itself took the "P".
  EXPECT_EQ(h->GetStep(), 1);
  Type("0,0");
  EXPECT_EQ(Membs(101).size(), 1u);
  Type("");
  TypeAll({"CDI", "P"});
  EXPECT_EQ(h->GetStep(), 1);
  for (const std::string& call : view.log) EXPECT_NE(call, "previous") << "no previous selection was asked for";
}

TEST_F(CreatorTest, ArcsChainAndAFailedArcStartsAgainFromItsStart) {
  // The answers are start, middle and end: a half circle of radius 3000 about 3000,0.
  TypeAll({"CB", "A", "0,0", "3000,3000", "6000,0"});
  ASSERT_EQ(Membs(201).size(), 1u);
  EXPECT_TRUE(Memb(Membs(201).front()).bCurved);
  // Only the arc's end is kept, as the start of the next one.
  EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{6000, 0, 0}}));

  // Three points in a line make no arc; the next arc starts from the same point.
  TypeAll({"9000,0", "12000,0"});
  EXPECT_EQ(Membs(201).size(), 1u);
  EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{6000, 0, 0}}));
  // The current point must go back along with the list, or the next arc would be drawn from
  // 12000,0.
  EXPECT_EQ(State().ptCurrent, (T_POINT3D{6000, 0, 0}));
  // Only a middle and an end are typed. With the kept start they form a half circle about 9000,0.
  TypeAll({"9000,3000", "12000,0"});
  ASSERT_EQ(Membs(201).size(), 2u);
  EXPECT_EQ(Ends(Membs(201).back()).front(), (T_POINT3D{6000, 0, 4000}));
  // Step 8 waits for the middle point of the next arc.
  EXPECT_EQ(h->GetStep(), 8);
}

TEST_F(CreatorTest, AnArcByItsCentreIsFollowedByArcsByThreePoints) {
  TypeAll({"CB", "A", "CE"});
  ASSERT_EQ(h->GetStep(), 9);
  // The second point lies 3000 from both of the others, which fits a half circle centred on it.
  TypeAll({"0,0", "3000,0", "6000,0"});
  ASSERT_EQ(Membs(201).size(), 1u);
  // The centre method holds for one arc only. The chain returns to the three-point step, whose
  // prompt offers CE again.
  EXPECT_EQ(h->GetStep(), 8);
  EXPECT_EQ(State().ptCurrent, (T_POINT3D{6000, 0, 0}));
  EXPECT_EQ(Line()->GetPrompt(), "호의 중간점 지정 또는 [호의 중심점(CE)/ 선(L)] : ");
}

TEST_F(CreatorTest, AWallRisesByTheDialogsHeightAndAZeroHeightMakesNoWall) {
  struct Case {
    int choice;  // item data of the dialog's entry
    double edit;
    double top;  // 0: no wall
  };
  // Walls start from the work plane at 1000, so the first case reaches 1000 + 3000 = 4000 and the
  // second 1000 + 2400 = 3400.
  const std::vector<Case> cases = {
      {static_cast<int>(k1F), 0, 4000},              // "2F FL"
      {CMainWallHeightDlg::ITEM_LEVEL, 2400, 3400},  // "레벨 지정"
      {static_cast<int>(kBase), 0, 0},               // "1F FL": Base's top is the work plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    modal.clear();
    printer.lines.clear();
    Type("CW");
    CMainWallHeightDlg* dlg = CMainWallHeightDlg::Find();
    ASSERT_NE(dlg, nullptr);
    dlg->SelectItemByData(c.choice);
    // Set in every case, but it matters only for the level entry: the first case passes 0 and
    // still gets a wall 3000 high.
    dlg->SetEditValue(c.edit);
    TypeAll({"0,0", "6000,0"});
    const std::vector<UINT> walls = Membs(202);
    if (c.top == 0) {
      EXPECT_TRUE(walls.empty());
      EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_ERR_WALL_HEIGHT_ZERO")});
      EXPECT_TRUE(ModellerLines().empty()) << "the wall is refused before the modeller";
      EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{0, 0, 0}}));
    } else {
      ASSERT_EQ(walls.size(), 1u);
      // The two points read from a wall are those of its top edge, so both carry the top height.
      EXPECT_EQ(Ends(walls.front()), (std::vector<T_POINT3D>{{0, 0, c.top}, {6000, 0, c.top}}));
      EXPECT_TRUE(modal.empty());
    }
    Type("");
    // The command is ended first and the wall then deleted, so that the next pass starts with no
    // walls and counts only its own.
    CModeler::Instance().TR_DeleteObjects(0, {}, 1, walls, 1);
  }
}

TEST_F(CreatorTest, ACraneGirderNeedsASteelHSectionAndJoinsTheCurrentCrane) {
  Sections()->SetCurSectK(kCraneConcSect, 231);
  TypeAll({"CCG", "0,0", "6000,0"});
  EXPECT_TRUE(Membs(231).empty());
  EXPECT_TRUE(HistoryHas("[오류] 크레인 주행보는 철골 단면이어야만 합니다."));
  // Unlike a refused beam or wall, which keeps its start point, a refused girder drops the whole
  // chain and both points must be typed again.
  EXPECT_TRUE(State().arrPoints.empty()) << "the girder starts over";

  Sections()->SetCurSectK(kCraneSteelSect, 231);
  // The command is still running after the refusal, so the points are typed without "CCG".
  TypeAll({"0,0", "6000,0"});
  ASSERT_EQ(Membs(231).size(), 1u);
  T_CLWZ_D crane;
  DB()->GetTable<CClassClwz>()->Get(kCrane, crane);
  EXPECT_EQ(crane.girders, Membs(231));
  EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{6000, 0, 0}}));

  // A girder the modeller cannot make starts over too.
  Type("6000,0");
  // The repeated point would give a girder of no length, so the count stays at one.
  EXPECT_EQ(Membs(231).size(), 1u);
  EXPECT_TRUE(State().arrPoints.empty());
  // The girder and its entry in the crane's list share one step, and neither failed attempt adds
  // another.
  EXPECT_EQ(Undos(), 1);
}

TEST_F(CreatorTest, ALineFoundationWithoutASectionIsAFailure) {
  // The fixture has no section of type 215, so the failure comes only when the second point asks
  // for the member.
  TypeAll({"FL", "L", "0,0"});
  ASSERT_EQ(h->GetStep(), 2);
  // The return value of Type is what reports the failure here, so it is checked along with the
  // database.
  EXPECT_EQ(Type("6000,0"), 0);
  EXPECT_TRUE(Membs(215).empty());
  EXPECT_EQ(Undos(), 0);
}

TEST_F(CreatorTest, AMemberWithoutItsSectionIsNotMadeAndTheChainWaitsAtItsStart) {
  {
    CDBCommandGuard step(DB(), "no beam section");
    Sections()->PrivateDel(kBeamSect);
  }
  ASSERT_FALSE(Sections()->Exist(kBeamSect));
  // The only section of type 201 is gone, so the current key reads 0, meaning none.
  ASSERT_EQ(Sections()->GetCurSectK(201), 0u);
  TypeAll({"CB", "0,0", "6000,0"});
  EXPECT_TRUE(Membs(201).empty());
  EXPECT_TRUE(HistoryHas("Section이 존재하지 않습니다."));
  // The start point stays, so the beam could be finished once a section exists.
  EXPECT_EQ(State().arrPoints, (std::vector<T_POINT3D>{T_POINT3D{0, 0, 0}}));
}

}  // namespace
