// The mat-reinforcement section of the drawing-data file: the governing bars of the lower-mat
// areas, the parts of an upper mat cut to their member, identifiers shared by equal bars.
#include "src/tools/drawingmatreinforcement.h"

#include <gtest/gtest.h>

#include "platform/db/classdsgnattrs.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/geomfunc.h"
#include "platform/db/results/fixturetext.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

using namespace fixturetext;

namespace {

// Checks the mat-reinforcement text of the drawing data against a small model built in memory. The
// slab results, the areas and the upper part come in as JSON, while the bar settings and the
// square mat member are added by hand to the two databases. The writer then reads both databases,
// and the tests compare its text or the bars it finds for a list of elements. Fixture lengths are
// in metres and node coordinates in millimetres; the factor 0.001 handed to the writer brings the
// output to metres. The polygon test at the end needs no document.
std::string Slab(int key, int elem, const std::string& sizes, const std::string& spacings) {
  return R"({"key": )" + std::to_string(key) + R"(, "ownerKind": 3, "ownerKey": )" + std::to_string(elem) +
         R"(, "hasResult": true, "kind": 2, "barSizes": [)" + sizes + R"(], "spacings": [)" + spacings +
         R"(], "values": []})";
}

// Areas 1 and 2 govern with the same bars (area 1 by its second element), area 3 with other
// bars, area 4 has two points. Mat member 9 (0..10 m square) has an upper part that half leaves it.
std::string MatFixture() {
  return Fixture(R"(["rcOther"])", R"({
    "RSLB": [)" + Slab(1, 11, "13, 13, 16, 0", "0.2, 0.2, 0.2, 0") +
                                       ", " + Slab(2, 12, "16, 13, 16, 0", "0.2, 0.2, 0.2, 0") + ", " +
                                       Slab(3, 21, "16, 13, 16, 0", "0.2, 0.2, 0.2, 0") + ", " +
                                       Slab(4, 31, "10, 0, 0, 0", "0.3, 0, 0, 0") + ", " +
                                       Slab(5, 41, "10, 0, 0, 0", "0.3, 0, 0, 0") + R"(],
    "CLMD": [{"key": 1, "analysisMemberKey": 9, "elementKeys": [11, 12], "outline": [0, 0, 5, 0, 5, 5]},
             {"key": 2, "analysisMemberKey": 9, "elementKeys": [21], "outline": [5, 0, 10, 0, 10, 5]},
             {"key": 3, "analysisMemberKey": 9, "elementKeys": [31], "outline": [0, 5, 5, 5, 5, 10]},
             {"key": 4, "analysisMemberKey": 9, "elementKeys": [41], "outline": [5, 5, 10, 10]}],
    "RUMD": [{"key": 1, "ownerKind": 2, "ownerKey": 9, "corners": [8, 8, 12, 8, 12, 12, 8, 12],
              "barSizes": [10, 0, 0, 0], "spacings": [0.3, 0, 0, 0]}]
  })");
}

class DrawingMatReinforcementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are static and outlive the document, so they are reset before the records are
    // loaded and again in TearDown.
    CUnitCtrl::ResetDocSettings();  // millimetres
    Load(*doc.GetMDBCtrl(), MatFixture());
    // Both guards live until SetUp returns, so each PrivateAdd below runs inside an open command
    // of its own database.
    CDBCommandGuard model(Model(), "defaults");
    CDBCommandGuard post(Post(), "analysis model");
    T_CTRD_D c;
    // The split bar itself takes the upper grade: 16 is written as "HD16", while 13 and 10 get the
    // lower grade and a plain "D".
    c.strSplitBarName = "D16";
    c.strUpperGrade = "SD400";
    c.strLowerGrade = "SD300";
    Model()->GetTable<CClassCtrd>()->PrivateAdd(CClassCtrd::kKey, c);
    const double corners[4][2] = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    T_PMEMB_D mat;
    mat.nMembType = 310;
    for (UINT n = 1; n <= 4; ++n) {
      // Only node 3 lies at -500. The -0.5 expected for the upper part can thus come from this
      // node alone; an average of the four would give -0.875.
      Post()->GetTable<CClassPNode>()->PrivateAdd(n,
                                                  {corners[n - 1][0], corners[n - 1][1], n == 3 ? -500.0 : -1000.0, 1});
      mat.nodes.push_back(n);
    }
    Post()->GetTable<CClassPMemb>()->PrivateAdd(9, mat);
  }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }
  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }

  CDBDoc doc;
};

// Four blocks are expected from five possible ones, since the area with two points is left out.
// The upper part has the same D10 bars as area 3 and so reuses "B".
TEST_F(DrawingMatReinforcementTest, EqualGoverningBarsShareAnIdentifierAcrossBothMats) {
  CDrawingDataText out;
  // The result tells whether a section was written, not how many blocks it has: 1 here for four
  // blocks, 0 for empty databases.
  EXPECT_EQ(CDrawingMatReinforcement(Model(), Post(), 0.001).Write(out), 1);
  // Area 1: element 12 governs A1 (D16 over D13), A2 is equal (the first stays); the grade of
  // A1 and B1 follows A1's size (D16 is the split bar: the upper grade), A2's and B2's A2's.
  const std::string bars = R"( "HD16", 0.2, "", 0, "HD16", 0.2, "D13", 0.2)";
  // The text does not follow the order of barSizes: the third and fourth bars come first, then the
  // first and second. The single D10 of element 31 therefore lands in the third pair.
  const std::string d10 = R"( "", 0, "", 0, "D10", 0.3, "", 0)";
  // The two numbers after the bars are 0 for a lower area or 1 for an upper part, then the point
  // count. The upper part 8..12 is cut at 10, which leaves the square 8..10.
  EXPECT_EQ(out.GetText(),
            "*MAT_REINFOCINGBAR\n"
            "  \"A\"," +
                bars +
                ", 0, 3\n  0, 0, 0\n  5, 0, 0\n  5, 5, 0\n"
                "  \"A\"," +
                bars +
                ", 0, 3\n  5, 0, 0\n  10, 0, 0\n  10, 5, 0\n"
                "  \"B\"," +
                d10 +
                ", 0, 3\n  0, 5, 0\n  5, 5, 0\n  5, 10, 0\n"
                "  \"B\"," +
                d10 +
                ", 1, 4\n  10, 8, -0.5\n  10, 10, -0.5\n  8, 10, -0.5\n  8, 8, -0.5\n"
                "\n");
}

TEST_F(DrawingMatReinforcementTest, ASingleGradeNamesEveryBarAndNoAreaWritesNothing) {
  T_CTRD_D c;
  c.bSingleGrade = 1;
  c.strSingleGrade = "SD500";
  std::string text;
  MAT_REBAR_TEXT_SET set;
  // Element 11 stands alone here, so its own 13 is kept where area 1 above showed the 16 of
  // element 12.
  ASSERT_TRUE(CDrawingMatReinforcement(Model(), Post(), 0.001).GetMatAreaRebarText({11}, c, text, set));
  EXPECT_EQ(text, R"( "SHD16", 0.2, "", 0, "SHD13", 0.2, "SHD13", 0.2)");
  EXPECT_EQ(set.texts[0][0], "SHD13");
  // The index into the set is not the index into barSizes: the 16 is the third size of element 11
  // but stands at texts[3].
  EXPECT_EQ(set.texts[3][0], "SHD16");
  EXPECT_FALSE(CDrawingMatReinforcement(Model(), Post(), 0.001).GetMatAreaRebarText({}, c, text, set));

  // These databases hold no records at all, not even bar settings; no keyword may be written then.
  CMDBCtrl bare;
  CDrawingDataText out;
  EXPECT_EQ(CDrawingMatReinforcement(bare.GetDB(), bare.GetDBPost(), 0.001).Write(out), 0);
  EXPECT_EQ(out.GetText(), "");
}

TEST(DrawingPolygonOverlap, TwoOutlinesOverlapInTheirCommonPart) {
  using P = std::vector<T_POINT2D>;
  const P square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const struct {
    const char* name;
    P other;
    bool bOverlap;
    double dArea;
  } cases[] = {
      {"a corner", {{8, 8}, {12, 8}, {12, 12}, {8, 12}}, true, 4.0},
      {"inside, clockwise", {{2, 2}, {2, 4}, {4, 4}, {4, 2}}, true, 4.0},
      {"touching along an edge", {{10, 0}, {12, 0}, {12, 10}, {10, 10}}, false, 0.0},
      {"apart", {{20, 20}, {30, 20}, {30, 30}}, false, 0.0},
      {"two points", {{1, 1}, {2, 2}}, false, 0.0},
  };
  for (const auto& c : cases) {
    std::vector<P> overlaps;
    // The BOOL is compared with FALSE so that any non-zero result counts as an overlap.
    EXPECT_EQ(CGeomFunc::Intersect2Polygon(square, c.other, overlaps, 0.001) != FALSE, c.bOverlap) << c.name;
    // Shoelace sum over the first overlap; without an overlap it stays 0. The corner case leaves
    // the square 8..10, whose sum is 8 in size, halved to 4.
    double area = 0.0;
    if (!overlaps.empty())
      for (size_t i = 0, n = overlaps[0].size(); i < n; ++i)
        area += overlaps[0][i].x * overlaps[0][(i + 1) % n].y - overlaps[0][(i + 1) % n].x * overlaps[0][i].y;
    // The sign of the sum depends on the direction of the outline, which the clockwise case may
    // turn, so only the size is compared.
    EXPECT_NEAR(std::abs(area) / 2.0, c.dArea, 1e-9) << c.name;
  }
}

}  // namespace
