// The result pictures drawn from a fixture result: the force diagrams stand at their closed-form
// values, the deformed shape moves by the stored displacements times the scale, the reactions show
// the chosen components, and a case without results draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/recordingcanvas.h"
#include "platform/db/docsettings.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/unitctrl.h"
#include "src/graphic/resultdiagram.h"
#include "tests/graphic/resultdiagramfixture.h"

using namespace resultdiagramfixture;

namespace {

// Plan of the XZ plane: 50 pixels a metre, z up (y is folded onto the screen's height too, so the
// two beams lie apart).
CCanvasPoint Project(const C3DPoint& p) { return {100.0 + 50.0 * p.x, 300.0 - 50.0 * p.z - 20.0 * p.y}; }

class ResultDiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_KN;
    s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(DiagramFixture(), "diagram.json", mdb, error)) << error;
  }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }

  bool Select(UINT nCaseK) {
    T_PLCOM_D lc;
    return post.MakeLoadComb(1, nCaseK, lc) && post.SelectLoadComb(lc, 0, 0);
  }
  std::vector<CCanvasRecord> DrawOf(ECanvasOp op) const {
    std::vector<CCanvasRecord> out;
    for (const CCanvasRecord& r : canvas.GetRecords())
      if (r.kind == op) out.push_back(r);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const CCanvasRecord& r : DrawOf(ECanvasOp::Text)) out.push_back(r.text);
    return out;
  }
  void Draw(const T_RESULT_VIEW_SETTING& s) {
    CResultDiagram diagram(mdb.GetDBPost(), post, &Project);
    diagram.Draw(canvas, s);
  }

  CMDBCtrl mdb;
  CPostCtrl post{mdb.GetDBPost()};
  CRecordingCanvas canvas{800, 600};
};

TEST_F(ResultDiagramTest, FrameDiagramsStandAtTheirClosedFormValuesAtEveryStation) {
  ASSERT_TRUE(Select(1));
  T_RESULT_VIEW_SETTING s;
  s.nMode = T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE;
  s.nComponent = FORCE_MOMENT_Y;
  s.dScale = 2.0;
  Draw(s);

  const std::vector<CCanvasRecord> polys = DrawOf(ECanvasOp::Polygon);
  ASSERT_EQ(polys.size(), 2u) << "one filled diagram per member";
  // The largest moment of the picture (the cantilever's fixed end, 40 kN·m) lies 40 px × scale off.
  const double k = CResultDiagram::kDiagramPixels * s.dScale / (kP * kCantileverL / 1000.0);
  struct Member {
    double L, y;
    double (*f)(double);
  };
  const Member members[] = {{kCantileverL, 0.0, &CantileverMy}, {kSpanL, 5.0, &SpanMy}};
  for (size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    const std::vector<CCanvasPoint>& pts = polys[m].points;
    ASSERT_EQ(pts.size(), T_STRG_D::kSegments + 3) << "the member's ends and nine stations";
    for (size_t i = 0; i <= T_STRG_D::kSegments; ++i) {
      const double x = members[m].L * i / T_STRG_D::kSegments;
      const CCanvasPoint on = Project(C3DPoint(x, members[m].y, 0.0));
      EXPECT_NEAR(pts[i + 1].x, on.x, 1e-9);
      // Along +y of the screen (the normal of a member drawn left to right), in kN·m.
      EXPECT_NEAR((pts[i + 1].y - on.y) / k, members[m].f(x) / 1000.0, 1e-9) << "station " << i;
    }
  }
  // Values at the ends and at the extreme station: the simple beam's midspan moment.
  const std::vector<std::string> texts = Texts();
  for (const char* v : {"40.00", "0.00", "-22.50"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), v), texts.end()) << v;
  EXPECT_EQ(texts.size(), 5u) << "two ends each, and the simple beam's extreme";

  // Shear: the simple beam runs from -15 at I to +15 at J; values can be switched off.
  canvas.Clear();
  s.nComponent = FORCE_SHEAR_Z;
  s.bValues = false;
  Draw(s);
  ASSERT_EQ(DrawOf(ECanvasOp::Polygon).size(), 2u);
  const std::vector<CCanvasPoint> span = DrawOf(ECanvasOp::Polygon)[1].points;
  const double ks = CResultDiagram::kDiagramPixels * s.dScale / 15.0;
  EXPECT_NEAR((span[1].y - Project(C3DPoint(0, 5, 0)).y) / ks, -15.0, 1e-9);
  EXPECT_NEAR((span[9].y - Project(C3DPoint(kSpanL, 5, 0)).y) / ks, 15.0, 1e-9);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(ResultDiagramTest, DeformedShapeMovesTheTipByTheDisplacementTimesTheScale) {
  ASSERT_TRUE(Select(1));
  T_RESULT_VIEW_SETTING s;
  s.nMode = T_RESULT_VIEW_SETTING::MODE_DEFORMED;
  for (double scale : {1.0, 25.0}) {
    SCOPED_TRACE(scale);
    canvas.Clear();
    s.dScale = scale;
    Draw(s);
    // The veil over the undeformed picture comes first, then the displaced elements.
    ASSERT_FALSE(DrawOf(ECanvasOp::Polygon).empty());
    EXPECT_LT(DrawOf(ECanvasOp::Polygon)[0].brush.color.a, 255);
    const std::vector<CCanvasRecord> lines = DrawOf(ECanvasOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    const CCanvasPoint tip = Project(C3DPoint(kCantileverL, 0.0, -0.02 * scale));
    EXPECT_NEAR(lines[0].points[0].y, Project(C3DPoint(0, 0, 0)).y, 1e-9) << "the fixed end stays";
    EXPECT_NEAR(lines[0].points[1].x, tip.x, 1e-9);
    EXPECT_NEAR(lines[0].points[1].y, tip.y, 1e-9);
    // The largest displacement written at its node, in metres.
    EXPECT_EQ(Texts(), std::vector<std::string>{"0.02"});
  }
}

TEST_F(ResultDiagramTest, ReactionsShowTheChosenComponentsPointingAlongTheirSign) {
  ASSERT_TRUE(Select(1));
  T_RESULT_VIEW_SETTING s;
  s.nMode = T_RESULT_VIEW_SETTING::MODE_REACTION;
  Draw(s);
  EXPECT_EQ(Texts(), std::vector<std::string>{"FZ=10.00"}) << "FX and FY are zero, moments not chosen";
  // FZ is up: the arrow's shaft ends at the node and comes from below it on the screen.
  const std::vector<CCanvasRecord> lines = DrawOf(ECanvasOp::Line);
  ASSERT_FALSE(lines.empty());
  const CCanvasPoint node = Project(C3DPoint(0, 0, 0));
  EXPECT_EQ(lines[0].points[1], node);
  EXPECT_NEAR(lines[0].points[0].y - node.y, CResultDiagram::kArrowPixels, 1e-9);

  canvas.Clear();
  s.reactions = {false, false, false, false, true, false};
  Draw(s);
  EXPECT_EQ(Texts(), std::vector<std::string>{"MY=-40.00"});
}

TEST_F(ResultDiagramTest, NothingIsDrawnWithoutResultsOfTheCase) {
  T_RESULT_VIEW_SETTING s;
  for (int mode : {T_RESULT_VIEW_SETTING::MODE_REACTION, T_RESULT_VIEW_SETTING::MODE_DEFORMED,
                   T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE, T_RESULT_VIEW_SETTING::MODE_WALL_FORCE}) {
    s.nMode = mode;
    Draw(s);  // nothing selected
  }
  EXPECT_FALSE(Select(7)) << "no such case";
  Draw(s);
  EXPECT_TRUE(canvas.GetRecords().empty());
}

}  // namespace
