// Tracing move (TM): the tracing level of the stories that show the picked lines (or of the
// current story) in one step, and the member-edge snap switched off however the command ends.
#include "edit/edittestfixture.h"

#include "platform/db/classdmln.h"
#include "platform/db/classtrln.h"

namespace {

class TracingTest : public EditTest {
 protected:
  static constexpr UINT kBase = 200000;
  static constexpr UINT kDrawing = 1;
  static constexpr UINT kLine = 1;
  // A drawing with one line, shown by the base story, 1F and 2F.
  void SetUp() override {
    EditTest::SetUp();
    CDBCommandGuard step(DB(), "fixture");
    T_TRLN_D drawing;
    drawing.strName = "A";
    DB()->GetTable<CClassTrln>()->PrivateAdd(kDrawing, drawing);
    T_DMLN_D line;
    line.nTrlnK = kDrawing;
    DB()->GetTable<CClassDmln>()->PrivateAdd(kLine, line);
    for (UINT k : {kBase, k1F, k2F}) {
      T_STOR_D s;
      DB()->GetClassStor()->Get(k, s);
      s.nTrlnK = kDrawing;
      s.nTracingLvlType = 2;
      s.dTracingOffset = 150;
      DB()->GetClassStor()->PrivateModify(k, s);
    }
  }
  void TearDown() override {
    EditTest::TearDown();
  }
  T_STOR_D Story(UINT key) {
    T_STOR_D s;
    DB()->GetClassStor()->Get(key, s);
    return s;
  }
};

TEST_F(TracingTest, BottomOnAPickedLineSetsEveryStoryShowingItInOneStep) {
  Settle();
  Type("TM");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Tracing"));
  view.AddPickedTracingLine(kLine);
  Type("");
  EXPECT_EQ(Prompt(), "거리 입력(dz) [최하부(B)/ 최상부(T)] :");
  EXPECT_FALSE(view.IsTracingLinePick());
  EXPECT_TRUE(view.IsViewToggleOn(34834));
  Type("B");
  for (UINT k : {kBase, k1F, k2F}) {
    EXPECT_EQ(Story(k).nTracingLvlType, 1);
    EXPECT_DOUBLE_EQ(Story(k).dTracingOffset, 0.0);
  }
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(view.IsViewToggleOn(34834));
}

TEST_F(TracingTest, ADistanceIsAddedToTheCurrentStorysOffset) {
  {
    T_STOR_D s = Story(k1F);
    s.nTracingLvlType = 1;
    s.dTracingOffset = 0;
    DB()->GetClassStor()->TR_Modify(k1F, s);
  }
  Settle();
  TypeAll({"TM", "", "300"});
  TypeAll({"TM", "", "300"});
  EXPECT_EQ(Story(k1F).nTracingLvlType, 2);
  EXPECT_DOUBLE_EQ(Story(k1F).dTracingOffset, 600.0);
  EXPECT_DOUBLE_EQ(Story(k2F).dTracingOffset, 150.0);
  EXPECT_EQ(Undos(), 2);
  EXPECT_FALSE(view.IsViewToggleOn(34834));

  // Neither a number nor T or B: the command ends and nothing is written.
  TypeAll({"TM", "", "X"});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_DOUBLE_EQ(Story(k1F).dTracingOffset, 600.0);
  EXPECT_EQ(Undos(), 2);
  EXPECT_FALSE(view.IsViewToggleOn(34834));
}

}  // namespace
