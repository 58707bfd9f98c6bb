// FA: rooms (member type 312) with their finish record over rectangles and polygons; the
// dialog's OK goes on to the region, Cancel ends the command.
#include <gtest/gtest.h>

#include <algorithm>

#include "outlinetestfixture.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "src/create/createmembroom.h"
#include "src/create/finishmatldlg.h"

namespace {

// Runs the room command from its dialog to the finished member. The queued answer gives the
// region, where kind 3 leads to a rectangle and kind 4 to a polygon, and the finish, either by key
// or by a new name with its loads. The typed points then create a type 312 member whose finish
// record has the same key. The room command is a single shared instance, so it is reset before and
// after each test to keep one test's state out of the next.
class RoomTest : public OutlineTest {
 protected:
  void SetUp() override {
    OutlineTest::SetUp();
    CCreateMembRoom::GetInstance()->ResetForTest();
    {
      CDBCommandGuard step(DB(), "finish");
      T_FMAT_D m;
      m.strName = "타일";
      m.dDL = 1.2;
      m.dLL = 3.0;
      DB()->GetTable<CClassFmat>()->PrivateAdd(1, m);
    }
    DB()->GetUndoCtrl()->Clear();
  }
  void TearDown() override {
    CCreateMembRoom::GetInstance()->ResetForTest();
    OutlineTest::TearDown();
  }
  const T_FNLD_D* Finish(UINT memb) { return DB()->GetTable<CClassFnld>()->Find(memb); }
  bool Printed(const std::string& line) {
    const std::vector<std::string> h = History();
    return std::find(h.begin(), h.end(), line) != h.end();
  }
};

TEST_F(RoomTest, OKGoesOnToTheRectangleAndCancelEndsTheCommand) {
  AnswerOK({{"kind", "3"}, {"fmat", "1"}});
  Type("FA");
  EXPECT_TRUE(Printed("현재 마감 : 타일 (DL: 1.200, LL: 3.000)"));
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 모서리 점 지정 : ");
  TypeAll({"0,0", "6000,4000"});
  ASSERT_EQ(Of(312).size(), 1u);
  ASSERT_NE(Finish(Of(312).front()), nullptr);
  EXPECT_EQ(Finish(Of(312).front())->nFmatK, 1u);
  EXPECT_EQ(UndoName(), T("IDS_DB_ADD") + "마감하중");
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 모서리 점 지정 : ");
  // The placement repeats, so an empty line has to end it before FA can open the dialog again.
  Type("");

  Type("FA");  // the dialog is cancelled (no answer left)
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Of(312).size(), 1u);
}

TEST_F(RoomTest, APolygonRoomGetsItsFinishAndTheNextOutlineStartsAtOnce) {
  CCLCreateMembManager::GetInstance()->GetStatePtr()->dThickness = 150;
  AnswerOK({{"kind", "4"}, {"fmat", "1"}});
  TypeAll({"FA", "0,0", "6000,0", "6000,4000", "0,4000", "C"});
  ASSERT_EQ(Of(312).size(), 1u);
  EXPECT_EQ(CCLCreateMembManager::GetInstance()->GetStatePtr()->dThickness, 150) << "the user's settings stay";
  ASSERT_NE(Finish(Of(312).front()), nullptr);
  EXPECT_EQ(Finish(Of(312).front())->nFmatK, 1u);
  EXPECT_EQ(Line()->GetPrompt(), "시작점 지정 또는 [호(A)] : ");
  // Three corners and C are enough for a second room, without another dialog.
  TypeAll({"10000,0", "16000,0", "16000,4000", "C"});
  EXPECT_EQ(Of(312).size(), 2u);
  EXPECT_EQ(DialogRequests(CCmdFinishMatl_AssignDlg::kClassName).size(), 1u);
  // One entry for each room: the member and its finish record are undone together.
  EXPECT_EQ(Undos(), 2);
}

TEST_F(RoomTest, ANamedFinishIsAddedOnceAndUsed) {
  // Without an fmat key, the name and the two loads make a new finish record, whose key is read
  // back from the room.
  AnswerOK({{"kind", "3"}, {"name", "석재"}, {"dl", "2.5"}, {"ll", "4"}});
  TypeAll({"FA", "0,0", "3000,3000"});
  ASSERT_EQ(Of(312).size(), 1u);
  const UINT fmat = Finish(Of(312).front())->nFmatK;
  T_FMAT_D m;
  ASSERT_TRUE(DB()->GetTable<CClassFmat>()->Get(fmat, m));
  EXPECT_EQ(m.strName, "석재");
  EXPECT_EQ(m.dDL, 2.5);
  EXPECT_TRUE(Printed("현재 마감 : 석재 (DL: 2.500, LL: 4.000)"));
}

}  // namespace
