// Columns drawn by their outline (a rectangle, a circle, a polygon): the section they find or
// add, where the node goes among the tracing lines, and that a failed column reports failure.
#include <gtest/gtest.h>

#include "outlinetestfixture.h"

namespace {

class ColumnOutlineTest : public OutlineTest {
 protected:
  // The offset record of the member, if any.
  bool Offset(UINT memb, T_OFFS_D& offs) { return DB()->GetTable<CClassOffs>()->Get(memb, offs) != FALSE; }
};

TEST_F(ColumnOutlineTest, ARectangleAddsItsSectionOnceAndTheColumnStandsAtItsCentre) {
  TypeAll({"CC", "0,0", "450,700"});
  ASSERT_EQ(Of(101).size(), 1u);
  const UINT column = Of(101).front();
  const T_SECT_D sect = Sect(Memb(column).nSectK);
  EXPECT_EQ(sect.strName, "450X700");
  EXPECT_EQ(sect.strShape, "SB");
  EXPECT_EQ(sect.nDataType, T_SECT_D::DATA_OUTLINE);
  EXPECT_EQ(sect.dSize[0], 700);
  EXPECT_EQ(sect.dSize[1], 450);
  EXPECT_EQ(Nodes(column).back().x, 225);
  EXPECT_EQ(Nodes(column).back().y, 350);
  T_OFFS_D offs;
  EXPECT_FALSE(Offset(column, offs));
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(0), T("IDS_WG_CMD_MC_Create_Member"));

  const size_t nSections = Sections()->GetCount();
  TypeAll({"1000,0", "1450,700"});
  ASSERT_EQ(Of(101).size(), 2u);
  EXPECT_EQ(Memb(Of(101).back()).nSectK, Memb(column).nSectK) << "the same size reuses the section";
  EXPECT_EQ(Sections()->GetCount(), nSections);

  TypeAll({"C", "5000,0", "5300,0"});
  ASSERT_EQ(Of(101).size(), 3u);
  EXPECT_EQ(Sect(Memb(Of(101).back()).nSectK).strName, "D600");
  EXPECT_EQ(Sect(Memb(Of(101).back()).nSectK).strShape, "SR");
}

TEST_F(ColumnOutlineTest, TheNodeTakesTheNearestTracingCrossingAndTheOffsetPointsBack) {
  AddTracingGrid({0, 3000}, {0});
  struct Case {
    const char* p1;
    const char* p2;
    T_POINT2D node;
    bool bOffset;
    double ecc1, ecc2;
  };
  const Case cases[] = {
      {"-150,-200", "250,400", {0, 0}, true, 50, 100},     // local y = X, z = Y at 90 degrees
      {"2800,-300", "3200,301", {3000, 0.5}, false, 0, 0},  // within 1 mm of the crossing: centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1);
    TypeAll({"CC", c.p1, c.p2});
    Type("");
    const UINT column = Of(101).back();
    EXPECT_NEAR(Nodes(column).back().x, c.node.x, 1e-9);
    EXPECT_NEAR(Nodes(column).back().y, c.node.y, 1e-9);
    T_OFFS_D offs;
    ASSERT_EQ(Offset(column, offs), c.bOffset);
    if (c.bOffset) {
      EXPECT_EQ(offs.nOffsType, T_OFFS_D::OFFS_BY_DISPLACEMENT);
      EXPECT_NEAR(offs.dEcc1, c.ecc1, 1e-9);
      EXPECT_NEAR(offs.dEcc2, c.ecc2, 1e-9);
    }
  }
}

TEST_F(ColumnOutlineTest, APolygonGetsAGeneralSectionNamedByItsArea) {
  TypeAll({"CC", "PL", "0,0", "600,0", "600,0", "600,600", "0,600", "C"});
  ASSERT_EQ(Of(101).size(), 1u);
  const T_SECT_D sect = Sect(Memb(Of(101).front()).nSectK);
  EXPECT_EQ(sect.strName, "◇ 360000 비정형");
  EXPECT_EQ(sect.strShape, "GEN");
  EXPECT_EQ(sect.nDataType, T_SECT_D::DATA_POLYGON);
  EXPECT_NEAR(sect.dArea, 360000, 1e-6);
  EXPECT_EQ(Nodes(Of(101).front()).back().x, 300);
  EXPECT_EQ(Nodes(Of(101).front()).back().y, 300);
  EXPECT_EQ(Undos(), 1);
}

// A column that could not be made reports failure, whatever its step's cancel answered.
TEST_F(ColumnOutlineTest, AFailedColumnAnswersFalseAndLeavesNothing) {
  const size_t nSections = Sections()->GetCount();
  TypeAll({"CC", "0,0"});
  EXPECT_EQ(Type("400,0"), 0) << "a rectangle without depth makes no section";
  TypeAll({"", "CC", "PL", "0,0", "600,0", "600,0", "1200,0"});
  EXPECT_EQ(Type("C"), 0) << "an outline without area makes no section";
  EXPECT_TRUE(Of(101).empty());
  EXPECT_EQ(Sections()->GetCount(), nSections);
  EXPECT_EQ(Undos(), 0);
  EXPECT_EQ(Sections()->GetCurSectK(101), kColumnSect);
}

}  // namespace
