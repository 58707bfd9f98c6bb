// AL: area loads over rectangles and polygons of the current story, with the load from the
// dialog, each region one undo entry; the command's keyword reopens the dialog at any prompt.
#include <gtest/gtest.h>

#include <algorithm>

#include "outlinetestfixture.h"
#include "platform/db/classplld.h"
#include "src/create/createmembarea.h"

namespace {

// The area command is a singleton whose state outlives a test, so it is reset on both sides of
// each one.
class AreaLoadTest : public OutlineTest {
 protected:
  void SetUp() override {
    OutlineTest::SetUp();
    CCreateMembArea::GetInstance()->ResetForTest();
  }
  void TearDown() override {
    CCreateMembArea::GetInstance()->ResetForTest();
    OutlineTest::TearDown();
  }
  // Queues one OK answer for the next load dialog, so it has to be called once per expected dialog
  // and before the command opens it. Kind "1" leads to rectangles, "2" to polygons and "3" to
  // picking members.
  void AnswerLoad(const char* kind) { AnswerOK({{"kind", kind}, {"value", "5.0"}, {"number", "1"}}); }
  // A load is stored under the key of its region member; null means that the member has none.
  const T_PLLD_D* Load(UINT memb) { return DB()->GetTable<CClassPlld>()->Find(memb); }
};

TEST_F(AreaLoadTest, ARectangleGetsOneLoadRecordInOneEntryAndTheFirstCornerIsAskedAgain) {
  AnswerLoad("1");
  Type("AL");
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 점 지정 : ");
  Type("0,0");
  EXPECT_EQ(Line()->GetPrompt(), "대각선 모서리 점 지정 : ");
  Type("6000,4000");

  ASSERT_EQ(Of(313).size(), 1u);
  const UINT region = Of(313).front();
  EXPECT_EQ(Memb(region).nStorK, k1F);
  ASSERT_NE(Load(region), nullptr);
  EXPECT_EQ(Load(region)->dValue, 5.0);
  EXPECT_EQ(Load(region)->nNumber, 1);
  std::vector<T_POINT3D> corners = Nodes(region);
  ASSERT_EQ(corners.size(), 4u);
  // Starting from zero is enough because the rectangle has one corner at the origin and extends to
  // positive x and y.
  double xmax = 0, ymax = 0;
  for (const T_POINT3D& p : corners) {
    xmax = std::max(xmax, p.x);
    ymax = std::max(ymax, p.y);
  }
  EXPECT_EQ(xmax, 6000);
  EXPECT_EQ(ymax, 4000);
  // The region member and its load are undone together.
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(UndoName(), "Assign Area Load");
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 점 지정 : ");
  EXPECT_NE(h->GetStep(), 0) << "rectangles repeat until the command ends";
}

TEST_F(AreaLoadTest, TypingALAtACornerPromptReopensTheDialogAndIsNoPointNorSelectAll) {
  // With selecting allowed, the typed AL could also be taken as a select-all request, which would
  // show up as "all" in the view's log.
  I_ModelBase::m_bCanSelectMode = true;
  // One answer for the AL that starts the command and one for the AL typed at the second corner.
  AnswerLoad("1");
  AnswerLoad("1");
  TypeAll({"AL", "0,0", "AL"});
  EXPECT_EQ(DialogRequests(CCmdAreaLoad_AssignDlg::kClassName).size(), 2u);
  EXPECT_TRUE(std::find(view.log.begin(), view.log.end(), "all") == view.log.end());
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 점 지정 : ") << "the rectangle starts over";
  TypeAll({"1000,1000", "2000,2000"});
  ASSERT_EQ(Of(313).size(), 1u);
  for (const T_POINT3D& p : Nodes(Of(313).front())) EXPECT_GE(p.x, 1000) << "the first pick was dropped";

  // While members are picked for the load, AL reopens the dialog as well and selects nothing.
  AnswerLoad("3");
  AnswerLoad("1");
  TypeAll({"AL", "AL"});
  // Counted from the start of the test: two dialogs above and two here.
  EXPECT_EQ(DialogRequests(CCmdAreaLoad_AssignDlg::kClassName).size(), 4u);
  EXPECT_TRUE(std::find(view.log.begin(), view.log.end(), "all") == view.log.end());
  EXPECT_EQ(Line()->GetPrompt(), "첫 번째 점 지정 : ");
}

TEST_F(AreaLoadTest, APolygonKeepsTheUsersCreationSettingsAndDropsRepeatedPoints) {
  // A value set beforehand, to show that creating the region leaves the user's thickness as it
  // was.
  CCLCreateMembManager::GetInstance()->GetStatePtr()->dThickness = 150;
  AnswerLoad("2");
  // Five points are typed, but 6000,0 comes twice in a row, so the region has four nodes.
  TypeAll({"AL", "0,0", "6000,0", "6000,0", "6000,4000", "0,4000", "C"});
  ASSERT_EQ(Of(313).size(), 1u);
  EXPECT_EQ(Nodes(Of(313).front()).size(), 4u);
  ASSERT_NE(Load(Of(313).front()), nullptr);
  EXPECT_EQ(Load(Of(313).front())->nKind, 2);
  EXPECT_EQ(UndoName(), "Assign Area Load");
  EXPECT_EQ(CCLCreateMembManager::GetInstance()->GetStatePtr()->dThickness, 150);
  // No further answer is queued: the second polygon uses the load already given, and the dialog
  // count stays at one.
  TypeAll({"10000,0", "16000,0", "16000,4000", "C"});
  EXPECT_EQ(Of(313).size(), 2u) << "the next polygon starts at once";
  EXPECT_EQ(DialogRequests(CCmdAreaLoad_AssignDlg::kClassName).size(), 1u);
}

TEST_F(AreaLoadTest, ACancelledDialogOrAnUnknownInputKindEndsTheCommand) {
  for (const char* kind : {"", "7"}) {
    SCOPED_TRACE(kind);
    // The first round queues nothing, which acts as a cancelled dialog; the second confirms the
    // dialog with a kind the command does not know.
    if (*kind) AnswerLoad(kind);
    Type("AL");
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_TRUE(Of(313).empty());
  }
}

}  // namespace
