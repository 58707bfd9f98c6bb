// Tracing drawings and lines: the drawings in story order, and the crossings and polygon
// search the creation commands place members by.
#include "platform/db/classdmln.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/db/classtrln.h"

namespace {

// Drawing 1: two long horizontal lines A (y 0) and B (y 6000), a vertical line C through both
// at x 2000, a vertical line D at x 8000 that ends on A and on B, and a line E at x 5000 whose
// first flag is set. Drawing 2: a vertical line F at x 4000.
class TracingLineTest : public ::testing::Test {
 protected:
  enum : UINT { A = 1, B, C, D, E, F, G };
  void SetUp() override {
    CDBCommandGuard step(&db, "build");
    UINT pt = 1;
    auto line = [&](UINT key, UINT trln, int flag, double x1, double y1, double x2, double y2) {
      EXPECT_TRUE(dmpt->PrivateAdd(pt, {x1, y1}));
      EXPECT_TRUE(dmpt->PrivateAdd(pt + 1, {x2, y2}));
      EXPECT_TRUE(dmln->PrivateAdd(key, {trln, 0, flag, pt, pt + 1}));
      pt += 2;
    };
    line(A, 1, 0, 0, 0, 10000, 0);
    line(B, 1, 0, 0, 6000, 10000, 6000);
    line(C, 1, 0, 2000, -1000, 2000, 7000);
    line(D, 1, 0, 8000, 0, 8000, 6000);
    line(E, 1, 1, 5000, -1000, 5000, 7000);
    line(F, 2, 0, 4000, -1000, 4000, 7000);
    EXPECT_TRUE(dmln->PrivateAdd(G, {1, 0, 0, pt, 99}));  // its end point is missing
    EXPECT_TRUE(db.GetTable<CClassTrln>()->PrivateAdd(1, {"grid"}));
    EXPECT_TRUE(db.GetTable<CClassTrln>()->PrivateAdd(2, {"roof"}));
    T_STOR_D s1, s2;
    s1.dHeight = s2.dHeight = 3000;
    s1.nTrlnK = 1;
    EXPECT_TRUE(db.GetClassStor()->PrivateAdd(200000, s1));
    EXPECT_TRUE(db.GetClassStor()->PrivateAdd(200001, s2));
  }

  DB_CDataBase db;
  CClassDmln* dmln = db.GetTable<CClassDmln>();
  CClassDmpt* dmpt = db.GetTable<CClassDmpt>();
};

std::vector<std::pair<double, double>> Plan(const std::vector<T_POINT3D>& pts) {
  std::vector<std::pair<double, double>> out;
  for (const T_POINT3D& p : pts) out.push_back({p.x, p.y});
  return out;
}

}  // namespace

TEST_F(TracingLineTest, CrossingsAlongALineComeInOrderFromItsStart) {
  std::vector<T_POINT3D> pts;
  EXPECT_EQ(dmln->GetTracingLineIntersectPart(A, pts, 1), 2);
  EXPECT_EQ(Plan(pts), (std::vector<std::pair<double, double>>{{2000, 0}, {8000, 0}}))
      << "D's end on A counts; the flagged line and the other drawing's line do not";

  // Turned round, the same line lists them the other way.
  T_DMLN_D rev = *dmln->Find(A);
  std::swap(rev.nDmptK1, rev.nDmptK2);
  ASSERT_TRUE(dmln->TR_Modify(A, rev));
  dmln->GetTracingLineIntersectPart(A, pts, 1);
  EXPECT_EQ(Plan(pts), (std::vector<std::pair<double, double>>{{8000, 0}, {2000, 0}}));

  EXPECT_EQ(dmln->GetTracingLineIntersectPart(C, pts, 1), 2);
  EXPECT_EQ(Plan(pts), (std::vector<std::pair<double, double>>{{2000, 0}, {2000, 6000}}));
  EXPECT_EQ(dmln->GetTracingLineIntersectPart(F, pts, 1), 0) << "alone in its drawing";
  EXPECT_EQ(dmln->GetTracingLineIntersectPart(G, pts, 1), 0);

  T_LINE_G line;
  EXPECT_FALSE(dmln->GetLineInfo(G, line));
  ASSERT_TRUE(dmln->GetLineInfo(D, line));
  EXPECT_EQ(line.p1, (T_POINT3D{8000, 0, 0}));
  EXPECT_EQ(line.p2, (T_POINT3D{8000, 6000, 0}));
}

TEST_F(TracingLineTest, TwoLineCrossingsNameTheCandidateThePointAndWhetherItIsInsideBoth) {
  std::vector<UINT> crossed;
  std::vector<T_DMPT_D> points;
  std::vector<int> inner{42};
  EXPECT_EQ(dmln->GetIntersectPointBy2Dmln(A, crossed, points, inner, {B, F, D, C, E, G, A}, 0, 0), 4);
  EXPECT_EQ(crossed, (std::vector<UINT>{F, D, C, E})) << "in candidate order; the parallel B never crosses";
  EXPECT_EQ(points, (std::vector<T_DMPT_D>{{4000, 0, 5}, {8000, 0, 5}, {2000, 0, 5}, {5000, 0, 5}}));
  EXPECT_EQ(inner, (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(dmpt->GetCount(), 12u) << "crossings are not stored";
}

TEST_F(TracingLineTest, APolygonFindsTheLinesOfTheCurrentStorysDrawingThatReachIntoIt) {
  auto square = [](double x0, double y0, double x1, double y1) {
    return std::vector<T_POINT3D>{{x0, y0, 3000}, {x1, y0, 3000}, {x1, y1, 3000}, {x0, y1, 3000}};
  };
  std::vector<UINT> keys;
  ASSERT_TRUE(db.GetClassStor()->SetCurStor(200000));
  EXPECT_EQ(dmln->GetTracingLineByPolygon(square(1500, -500, 4500, 500), keys, 1), 2);
  EXPECT_EQ(keys, (std::vector<UINT>{A, C})) << "F crosses it too but belongs to another drawing";

  // D runs along the left edge of this square: it touches the outline only.
  dmln->GetTracingLineByPolygon(square(8000, 1000, 9000, 2000), keys, 1);
  EXPECT_EQ(keys, (std::vector<UINT>{D}));
  dmln->GetTracingLineByPolygon(square(8000, 1000, 9000, 2000), keys, 0);
  EXPECT_TRUE(keys.empty());

  // A line through the square with both ends outside and no end inside.
  dmln->GetTracingLineByPolygon(square(1000, 2000, 3000, 3000), keys, 1);
  EXPECT_EQ(keys, (std::vector<UINT>{C}));

  ASSERT_TRUE(db.GetClassStor()->SetCurStor(200001));
  EXPECT_EQ(dmln->GetTracingLineByPolygon(square(1500, -500, 4500, 500), keys, 1), 0)
      << "a story that shows no drawing";
  db.GetClassStor()->ResetCurStor();
  dmln->GetTracingLineByPolygon(square(1500, -500, 4500, 500), keys, 1);
  EXPECT_EQ(keys, (std::vector<UINT>{A, C, F})) << "without a current story every drawing counts";
}

TEST_F(TracingLineTest, DrawingsComeInTheOrderOfTheStoriesThatShowThem) {
  auto* trln = db.GetTable<CClassTrln>();
  ASSERT_TRUE(trln->TR_Add(3, {"unused"}));
  T_STOR_D s;
  s.dHeight = 3000;
  s.nTrlnK = 2;
  ASSERT_TRUE(db.GetClassStor()->TR_Modify(200000, s));
  s.nTrlnK = 1;
  ASSERT_TRUE(db.GetClassStor()->TR_Modify(200001, s));
  s.nTrlnK = 2;
  ASSERT_TRUE(db.GetClassStor()->TR_Add(200002, s));
  std::vector<UINT> keys;
  trln->GetKeyListByStorOrder(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{2, 1, 3}));

  dmln->GetKeyList(1, keys);
  EXPECT_EQ(keys, (std::vector<UINT>{A, B, C, D, E, G}));
}
