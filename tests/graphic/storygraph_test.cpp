// The story graphs: per mode, the value of each story of each case that has story rows, in the
// current units and lowest story first; the overturning moment summed from the top; the lines
// drawn through the points of the values; and a line instead of a graph without story rows.
#include "src/graphic/storygraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/msgdll.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultfixture.h"
#include "tests/graphic/storygraphfixture.h"

namespace {

using storygraphfixture::StoryFixture;

class StoryGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(StoryFixture(), "story.json", mdb, error)) << error;
  }
  CMDBCtrl mdb;
};

double F(double n) { return CPostCtrl::ToForce(n); }
double L(double m) { return CPostCtrl::ToLength(m); }
const double kNone = std::nan("");

TEST_F(StoryGraphTest, EachModePlotsItsValueOfEveryStoryPerCase) {
  struct Case {
    int nMode;
    std::vector<std::vector<double>> expected;  // per case with rows: 1F, 2F
  };
  const Case cases[] = {
      {CStoryGraph::MODE_SHEAR_RATIO, {{0.6, 0.8}, {1.0, 1.0}}},
      {CStoryGraph::MODE_SHEAR, {{F(20000.0), F(10000.0)}, {F(-5000.0), F(-2000.0)}}},
      {CStoryGraph::MODE_DRIFT, {{L(0.003), L(0.0015)}, {kNone, L(-0.002)}}},
      {CStoryGraph::MODE_DRIFT_ANGLE, {{0.001, 0.0005}, {kNone, -0.0007}}},
      // 2F: 10 kN × 3 m; 1F: that and 20 kN × 3 m. WX has no height of 1F, so no moments.
      {CStoryGraph::MODE_OVERTURNING, {{F(L(90000.0)), F(L(30000.0))}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode);
    ASSERT_TRUE(CStoryGraph::IsStoryGraphMode(c.nMode));
    CStoryGraph g(mdb.GetDBPost(), c.nMode);
    EXPECT_EQ(g.GetStories(), (std::vector<std::string>{"1F", "2F"}));
    EXPECT_EQ(g.GetNote(), "");
    ASSERT_EQ(g.GetSeries().size(), c.expected.size());
    for (size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_EQ(g.GetSeries()[k].strName, k == 0 ? "DL" : "WX");
      ASSERT_EQ(g.GetSeries()[k].values.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        const double got = g.GetSeries()[k].values[i], want = c.expected[k][i];
        if (std::isnan(want))
          EXPECT_TRUE(std::isnan(got)) << k << "," << i;
        else
          EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << k << "," << i;
      }
    }
  }
  EXPECT_FALSE(CStoryGraph::IsStoryGraphMode(7303));
}

TEST_F(StoryGraphTest, EachCaseIsALineThroughItsValuesLowestStoryAtTheBottom) {
  CStoryGraph g(mdb.GetDBPost(), CStoryGraph::MODE_DRIFT);
  CRecordingCanvas dc(600, 400);
  g.Draw(dc, true);
  const CStoryGraph::T_PLOT p = g.GetPlot(dc);
  EXPECT_LE(p.vMin, L(-0.002));
  EXPECT_GE(p.vMax, L(0.003));

  std::vector<CCanvasRecord> lines;
  std::vector<std::string> texts;
  for (const CCanvasRecord& r : dc.GetRecords()) {
    if (r.kind == ECanvasOp::Polyline) lines.push_back(r);
    if (r.kind == ECanvasOp::Text) texts.push_back(r.text);
  }
  // DL through both stories; WX has one point only, so no line.
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].points.size(), 2u);
  const double ys[2] = {CStoryGraph::StoryY(p, 0, 2), CStoryGraph::StoryY(p, 1, 2)};
  EXPECT_GT(ys[0], ys[1]) << "1F below 2F";
  const double want[2] = {L(0.003), L(0.0015)};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(lines[0].points[i].y, ys[i], 1e-9);
    // The point's place between the ends of the axis is the value's place in the range.
    EXPECT_NEAR((lines[0].points[i].x - p.left) / (p.right - p.left), (want[i] - p.vMin) / (p.vMax - p.vMin), 1e-9);
  }
  for (const std::string& s : {std::string("1F"), std::string("2F"), std::string("DL"), std::string("WX"),
                               CStoryGraph::FormatValue(L(0.003)), CStoryGraph::FormatValue(L(-0.002))})
    EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << s;

  CRecordingCanvas bare(600, 400);
  g.Draw(bare, false);
  size_t nTexts = 0;
  for (const CCanvasRecord& r : bare.GetRecords()) nTexts += r.kind == ECanvasOp::Text;
  EXPECT_EQ(nTexts + 3, texts.size()) << "values off: the three values are not written";
}

TEST(StoryGraphWithoutRows, SaysSoInOneLineAndDrawsNoGraph) {
  CMDBCtrl mdb;  // no run
  CStoryGraph g(mdb.GetDBPost(), CStoryGraph::MODE_SHEAR);
  EXPECT_TRUE(g.GetSeries().empty());
  EXPECT_EQ(g.GetNote(), CMsgDll::pfuncLoadStr("IDS_STORYGRAPH_NO_RESULTS"));
  CRecordingCanvas dc(400, 300);
  g.Draw(dc, true);
  std::vector<std::string> texts;
  for (const CCanvasRecord& r : dc.GetRecords()) {
    EXPECT_NE(r.kind, ECanvasOp::Polyline);
    if (r.kind == ECanvasOp::Text) texts.push_back(r.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{g.GetTitle(), g.GetNote()}));
}

}  // namespace
