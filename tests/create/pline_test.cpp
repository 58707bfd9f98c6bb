// Members drawn as outlines through the polyline creator: a slab closed with C, a stair that
// asks its steps only when its outline climbs, and the lines it drops before creating.
#include <gtest/gtest.h>

#include "outlinetestfixture.h"
#include "src/create/clcreatemembbypline.h"

namespace {

using PLineTest = OutlineTest;

TEST_F(PLineTest, AClosedOutlineMakesOneSlabOnTheStoryPlane) {
  TypeAll({"CS", "PL", "0,0", "6000,0", "6000,0", "6000,6000", "0,6000", "C"});
  ASSERT_EQ(Of(301).size(), 1u);
  const std::vector<T_POINT3D> nodes = Nodes(Of(301).front());
  ASSERT_EQ(nodes.size(), 4u) << "the repeated point is no edge";
  for (const T_POINT3D& p : nodes) EXPECT_EQ(p.z, 4000) << "1F's plane";
  EXPECT_EQ(Memb(Of(301).front()).nStorK, k1F);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(PLineTest, AStairAsksItsStepsOnlyWhenItsOutlineClimbs) {
  struct Case {
    const char* corner;  // the third corner
    bool bAsks;
  };
  for (const Case& c : {Case{"3000,2000", false}, Case{"3000,2000,1500", true}}) {
    SCOPED_TRACE(c.corner);
    CModeler::Instance().TR_DeleteObjects(0, {}, 1, Of(306), 1);
    TypeAll({"CST", "0,0", "3000,0", c.corner, "0,2000", "C"});
    if (c.bAsks) {
      EXPECT_EQ(Line()->GetPrompt(), "단수 설정<0> : ");
      EXPECT_TRUE(Of(306).empty());
      Type("10");
    }
    ASSERT_EQ(Of(306).size(), 1u);
    EXPECT_EQ(Memb(Of(306).front()).nSlabDataI, c.bAsks ? 10 : 0);
    Type("");
  }
}

TEST_F(PLineTest, LinesWithoutLengthAreDroppedFromTheLastToTheFirst) {
  T_LINE_G a, zero, b;
  a.SetLine({0, 0, 0}, {100, 0, 0});
  zero.SetLine({100, 0, 0}, {100.5, 0, 0});
  b.SetLine({100.5, 0, 0}, {100.5, 100, 0});
  std::vector<T_LINE_G> lines{zero, a, zero, b, zero};
  CCLCreateMembByPLine::DropZeroLines(lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].p2, a.p2);
  EXPECT_EQ(lines[1].p2, b.p2);
}

}  // namespace
