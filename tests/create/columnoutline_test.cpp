// Columns drawn by their outline (a rectangle, a circle, a polygon): the section they find or
// add, the turn of a rectangle drawn at an angle, where the node goes among the tracing lines,
// and that a failed column reports failure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "outlinetestfixture.h"
#include "platform/base/msgdll.h"
#include "platform/db/geomtypes.h"
#include "platform/db/mathfunc.h"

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

TEST_F(ColumnOutlineTest, ARectangleDrawnAtAnAngleMakesAColumnTurnedWithItsFrame) {
  // Column outlines in the tracing drawing, each from its first corner: the first edge at the
  // angle, of length a, the second edge b to the left of it; centre lines cross inside.
  struct Case {
    double angle, a, b;
    double rotation;
    const char* section;
  };
  const Case cases[] = {
      {30, 300, 500, 120, "300X500"},
      {120, 500, 300, 120, "300X500"},  // the same outline from its other edge
      {0, 450, 700, 90, "450X700"},     // along the axes, as without a drawing
      {90, 700, 450, 90, "450X700"},
  };
  struct Outline {
    T_POINT2D first, opposite, centre;
  };
  std::vector<Outline> outlines;
  std::vector<std::array<double, 4>> lines;
  for (const Case& c : cases) {
    const double r = c.angle * CMathFunc::m_trrad;
    const double ux = std::cos(r), uy = std::sin(r), vx = -uy, vy = ux;
    const double x1 = 1000 + 5000.0 * static_cast<double>(outlines.size()), y1 = 1000;
    const double x2 = x1 + c.a * ux, y2 = y1 + c.a * uy;
    const double x3 = x2 + c.b * vx, y3 = y2 + c.b * vy;
    const double x4 = x1 + c.b * vx, y4 = y1 + c.b * vy;
    const double cx = (x1 + x3) / 2, cy = (y1 + y3) / 2;
    outlines.push_back({{x1, y1}, {x3, y3}, {cx, cy}});
    for (const std::array<double, 4>& l :
         std::initializer_list<std::array<double, 4>>{{x1, y1, x2, y2},
                                                      {x2, y2, x3, y3},
                                                      {x3, y3, x4, y4},
                                                      {x4, y4, x1, y1},
                                                      {cx - ux * 1000, cy - uy * 1000, cx + ux * 1000, cy + uy * 1000},
                                                      {cx - vx * 1000, cy - vy * 1000, cx + vx * 1000, cy + vy * 1000}})
      lines.push_back(l);
  }
  AddTracingLines(lines);
  for (size_t i = 0; i < outlines.size(); ++i) {
    const Case& c = cases[i];
    const Outline& o = outlines[i];
    SCOPED_TRACE(c.angle);
    Type("CC");
    Type(FormatC("%.10f,%.10f", o.first.x, o.first.y));
    Type(FormatC("%.10f,%.10f", o.opposite.x, o.opposite.y));
    ASSERT_EQ(Of(101).size(), i + 1);
    const UINT column = Of(101).back();
    EXPECT_NEAR(Memb(column).dAngle, c.rotation, 1e-9);
    const T_SECT_D sect = Sect(Memb(column).nSectK);
    EXPECT_EQ(sect.strName, c.section);
    EXPECT_EQ(sect.strShape, "SB");
    EXPECT_NEAR(Nodes(column).back().x, o.centre.x, 1e-6);
    EXPECT_NEAR(Nodes(column).back().y, o.centre.y, 1e-6);
    T_OFFS_D offs;
    EXPECT_FALSE(Offset(column, offs)) << "the node is the centre crossing";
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
