// The render view without a window: a document's model drawn on a recording canvas, clicks that
// answer the command line's point requests or select, and keys that go to the command line.
#include "src/graphic/grenderview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/base/recordingcanvas.h"
#include "platform/db/dbdoc.h"
#include "src/command/commandwnd.h"
#include "src/graphic/glabelbase.h"
#include "src/graphic/statusdividesnapdlg.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"

namespace {

using namespace scenefixture;

class RenderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildModel(*doc.GetMDBCtrl()->GetDB());
    doc.AddView(&view);
    view.OnInitialUpdate();
    line = wnd.GetCommandLineEdit();
  }
  void TearDown() override { doc.RemoveView(&view); }
  // Draws the picture and puts the camera of the fixture on it.
  void DrawFixtureCamera() {
    view.DrawScene(canvas);
    LookDown(view.GetScene());
    view.DrawScene(canvas);
  }
  void Click(const T_PIXEL& p, bool bAlt = false) {
    view.OnLButtonDown(p.x, p.y, bAlt);
    view.OnLButtonUp(p.x, p.y, bAlt);
  }
  CViewCtrl* Selection() { return doc.GetMDBCtrl()->GetDB()->GetViewCtrl(); }

  CTempProfile profile;
  CRecordingPort port;
  CDBDoc doc;
  GRenderView view;
  CCommandWnd wnd;
  CCommandLineEdit* line = nullptr;
  CRecordingCanvas canvas{kSize, kSize};
};

TEST_F(RenderViewTest, ANewPlanViewSnapsToEverythingAndFitsTheModel) {
  EXPECT_TRUE(view.IsQPWPointSnap() && view.IsNodeSnap() && view.IsMemberSnap() && view.IsPointGridSnap() &&
              view.IsTraceLineCenterSnap() && view.IsTraceLineWallSnap());
  view.DrawScene(canvas);
  const CModelScene& scene = view.GetScene();
  T_POINT3D eye, up;
  ASSERT_TRUE(I_GLabel_Base::GetViewState(&view, eye, up));
  EXPECT_EQ(eye, (T_POINT3D{0, 0, 1}));
  EXPECT_EQ(up, (T_POINT3D{0, 1, 0}));
  EXPECT_EQ(scene.GetStory(), k1F);
  // The model (tracing lines from (-3000, -5000) to the column at (6000, 6000)) fills the
  // window less 40 pixels along its longer side.
  const T_PIXEL lo = scene.WorldToScreen(C3DPoint(-3000, -5000, 4000));
  const T_PIXEL hi = scene.WorldToScreen(C3DPoint(6000, 6000, 4000));
  EXPECT_NEAR(lo.y - hi.y, kSize - 40, 1);
  EXPECT_NEAR((lo.x + hi.x) / 2.0, kSize / 2.0, 1);
  EXPECT_NEAR((lo.y + hi.y) / 2.0, kSize / 2.0, 1);
}

// A view first drawn while the model is empty (a new model) fits the model made in it afterwards,
// at its next drawing, however the model came (a step, a file, stories added).
TEST(RenderViewFit, AViewFirstDrawnOnAnEmptyModelFitsTheModelMadeAfterwards) {
  CTempProfile profile;
  CDBDoc doc;
  GRenderView view;
  doc.AddView(&view);
  view.OnInitialUpdate();
  CRecordingCanvas canvas{kSize, kSize};
  view.DrawScene(canvas);
  const double emptyScale = view.GetScene().GetCamera().scale;
  BuildModel(*doc.GetMDBCtrl()->GetDB());
  view.OnUpdate(nullptr, UPDATE_RECORDS_COMMITTED, nullptr);
  view.DrawScene(canvas);
  const CModelScene& scene = view.GetScene();
  EXPECT_EQ(scene.GetStory(), k1F);
  EXPECT_NE(scene.GetCamera().scale, emptyScale);
  // The camera is the one Zoom All gives: the nodes of 1F are well inside the window.
  const T3DG_VIEW_PARAM camera = scene.GetCamera();
  view.ZoomFit();
  EXPECT_DOUBLE_EQ(scene.GetCamera().scale, camera.scale);
  EXPECT_DOUBLE_EQ(scene.GetCamera().center.x, camera.center.x);
  EXPECT_DOUBLE_EQ(scene.GetCamera().center.y, camera.center.y);
  view.DrawScene(canvas);
  const T_PIXEL lo = scene.WorldToScreen(C3DPoint(0, 0, 4000));
  const T_PIXEL hi = scene.WorldToScreen(C3DPoint(6000, 6000, 4000));
  EXPECT_GT(lo.y - hi.y, (kSize - 40) * 9 / 10);
  EXPECT_TRUE(lo.x >= 0 && hi.x < kSize && hi.y >= 0 && lo.y < kSize);
  // Once fitted, a later change keeps the camera (auto fit is off).
  const double fitted = scene.GetCamera().scale;
  view.OnUpdate(nullptr, UPDATE_RECORDS_COMMITTED, nullptr);
  view.OnMouseWheel(kSize / 2, kSize / 2, 1);
  view.DrawScene(canvas);
  EXPECT_DOUBLE_EQ(scene.GetCamera().scale, fitted * 1.2);
  doc.RemoveView(&view);
}

TEST_F(RenderViewTest, ClicksAnswerThePointAskedWithSnapsOnTheWorkPlane) {
  DrawFixtureCamera();
  line->ActivateParamTool(TRUE);
  line->SetParamType(1, 0, 0);
  // Typing pauses picking; the next press takes it up again and its point replaces the text.
  view.OnKeyDown('7', false, false, "7");
  EXPECT_FALSE(view.IsPointAsked());
  const T_PIXEL corner = PixelOf(6000, 0);
  const T_PIXEL crossing = PixelOf(-1000, -2000);
  const T_PIXEL empty{100, 700};
  struct Case {
    T_PIXEL at;
    std::string answer;
  };
  const Case cases[] = {
      {T_PIXEL{corner.x + 6, corner.y}, "6000,0,0"},       // the node 6 pixels away
      {PixelOf(6000, 6000), "6000,6000,0"},                // the node over the column
      {T_PIXEL{crossing.x + 3, crossing.y + 4}, "-1000,-2000,0"},  // the tracing-line crossing
      {empty, "-3300,-4300,0"},                            // the work plane under the cursor
  };
  for (const Case& c : cases) {
    Click(c.at);
    ASSERT_FALSE(port.inputs.empty());
    EXPECT_EQ(port.inputs.back().first, c.answer) << c.at.x << "," << c.at.y;
    EXPECT_FALSE(line->IsTypedInput());
  }
  EXPECT_EQ(port.inputs.size(), 4u);
  EXPECT_TRUE(Selection()->IsEmpty());  // answering a point selects nothing
  // While the cursor moves the view shows where a click lands and the line from the base point.
  line->SetRelativeBasePoint(T_POINT3D{0, 0, 1000});
  view.OnMouseMove(corner.x + 4, corner.y + 3, false);
  const T_SCENE_CURSOR& cur = view.GetCursorState();
  EXPECT_TRUE(cur.bCrossHair && cur.bSnapped && cur.bRubber);
  EXPECT_EQ(cur.land, view.GetScene().WorldToScreen(C3DPoint(6000, 0, 1000)));
  EXPECT_EQ(cur.base, PixelOf(0, 0));
  // Relative input: the offset from the base point.
  line->SetParamType(27, 0, 0);
  Click(corner);
  EXPECT_EQ(port.inputs.back().first, "@6000,0,0");
}

// The cross-hair, the snap marker and the rubber line go as soon as the command stops asking for
// a point (it ended, or asks for text), not at the next mouse move; the window draws the feedback
// again without drawing the picture anew.
TEST_F(RenderViewTest, ThePointFeedbackGoesWhenTheCommandStopsAskingForAPoint) {
  DrawFixtureCamera();
  int overlays = 0, redraws = 0;
  view.SetOverlayHandler([&] { ++overlays; });
  view.SetRedrawHandler([&](int, int) { ++redraws; });
  const T_PIXEL corner = PixelOf(6000, 0);
  line->ActivateParamTool(TRUE);
  line->SetParamType(1, 0, 0);
  line->SetRelativeBasePoint(T_POINT3D{0, 0, 1000});
  view.OnMouseMove(corner.x + 4, corner.y + 3, false);
  const T_SCENE_CURSOR& cur = view.GetCursorState();
  ASSERT_TRUE(cur.bCrossHair && cur.bSnapped && cur.bRubber);
  CRecordingCanvas overlay{kSize, kSize};
  view.DrawOverlay(overlay);
  EXPECT_FALSE(overlay.GetRecords().empty());
  EXPECT_EQ(overlays, 0);

  // The end of a command takes the point tool away.
  line->ActivateParamTool(FALSE);
  EXPECT_FALSE(cur.bCrossHair || cur.bSnapped || cur.bRubber);
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(redraws, 0);
  overlay.Clear();
  view.DrawOverlay(overlay);
  EXPECT_TRUE(overlay.GetRecords().empty());
  // A point asked again shows the feedback at the next move.
  line->ActivateParamTool(TRUE);
  EXPECT_EQ(overlays, 1);
  view.OnMouseMove(corner.x + 4, corner.y + 3, false);
  EXPECT_TRUE(cur.bCrossHair);
  line->ActivateParamTool(FALSE);
}

TEST_F(RenderViewTest, TheDividedSnapBoxAddsTheDivisionPointsOfLineMembers) {
  CStatusDivideSnapDlg& box = CStatusDivideSnapDlg::GetCur();
  EXPECT_EQ(box.GetDivideCount(), 2);
  line->ActivateParamTool(TRUE);
  line->SetParamType(1, 0, 0);
  struct Case {
    int count;
    double x;  // a click 4 pixels above the beam there
    bool snapped;
  };
  const Case cases[] = {{3, 2000, true}, {3, 4000, true}, {1, 2000, false}, {2, 2000, false}};
  for (const Case& c : cases) {
    box.SetDivideCount(c.count);
    DrawFixtureCamera();
    const T_PIXEL p = PixelOf(c.x, 0);
    BOOL bSnapped = FALSE;
    const T_POINT3D pt = view.GetClickPoint(p.x, p.y - 4, &bSnapped);
    EXPECT_EQ(bSnapped != FALSE, c.snapped) << c.count << " " << c.x;
    if (c.snapped) {
      EXPECT_EQ(pt.x, c.x) << c.count;
      EXPECT_EQ(pt.y, 0.0) << c.count;
    }
  }
  box.SetDivideCount(CStatusDivideSnapDlg::kDefaultCount);
}

TEST_F(RenderViewTest, TracingLinesFollowTheViewsDrawingsAndLayerSwitches) {
  struct Case {
    std::function<void()> change;
    size_t lines;
  };
  const Case cases[] = {
      {[] {}, 2},  // a new view shows the current story's drawing
      {[&] { view.SetTracingLineLayer(kDrawing, T_TRLN_D::LAYER_CENTRE, FALSE); }, 0},
      {[&] { view.SetTracingLineLayer(kDrawing, T_TRLN_D::LAYER_CENTRE, TRUE); }, 2},
      {[&] { view.HideAllTracingLines(); }, 0},
      {[&] { view.ShowTracingLine(kDrawing, TRUE); }, 2},
  };
  for (const Case& c : cases) {
    c.change();
    view.DrawScene(canvas);
    EXPECT_EQ(view.GetScene().GetDmlnList(0).size(), c.lines);
  }
}

TEST_F(RenderViewTest, KeysTypedInTheViewGoToTheCommandLine) {
  view.OnKeyDown('C', false, false, "C");
  view.OnKeyDown('B', false, false, "B");
  view.OnKeyDown(VK_RETURN, false, false, "");
  EXPECT_EQ(port.inputs, (std::vector<std::pair<std::string, BOOL>>{{"CB", TRUE}}));
}

TEST_F(RenderViewTest, WithoutAPointAskedClicksAndDragsSelect) {
  DrawFixtureCamera();
  const T_PIXEL mid = PixelOf(3000, 0);
  view.OnLButtonDown(mid.x, mid.y, false);
  view.OnLButtonUp(mid.x + 2, mid.y - 3, false);  // within 3 pixels: a single pick
  EXPECT_TRUE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  Click(mid, true);  // Alt takes it out
  EXPECT_FALSE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  // A drag to the left crosses the beam; the drag box shows while the button is held.
  const T_PIXEL from = PixelOf(4000, 1000), to = PixelOf(2000, -1000);
  view.OnLButtonDown(from.x, from.y, false);
  view.OnMouseMove(to.x, to.y, true);
  EXPECT_TRUE(view.GetCursorState().bDragBox);
  view.OnLButtonUp(to.x, to.y, false);
  EXPECT_TRUE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  EXPECT_FALSE(Selection()->IsSelected(CViewCtrl::SEL_PONT, kNode00));
  // Inactive objects are neither drawn nor picked.
  Selection()->UnselectAll();
  const std::vector<UINT> beam{kBeam};
  view.InactivateObjects(nullptr, &beam);
  view.DrawScene(canvas);
  Click(mid);
  EXPECT_FALSE(Selection()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
}

TEST_F(RenderViewTest, TheWheelZoomsAboutTheCursorAndRedrawsAreAskedFor) {
  DrawFixtureCamera();
  int redraws = 0;
  view.SetRedrawHandler([&](int, int) { ++redraws; });
  const CModelScene& scene = view.GetScene();
  const double before = scene.GetCamera().scale;
  const T_PIXEL node = PixelOf(6000, 6000);
  view.OnMouseWheel(node.x, node.y, 1);
  EXPECT_DOUBLE_EQ(scene.GetCamera().scale, before * 1.2);
  view.DrawScene(canvas);
  EXPECT_EQ(scene.WorldToScreen(C3DPoint(6000, 6000, 4000)), node);
  view.PanByPixels(10, -5);
  view.DrawScene(canvas);
  EXPECT_EQ(scene.WorldToScreen(C3DPoint(6000, 6000, 4000)), (T_PIXEL{node.x + 10, node.y - 5}));
  // A selection change comes back as a model update.
  Selection()->Select(CViewCtrl::SEL_MEMB, kBeam);
  EXPECT_EQ(redraws, 3);
}

}  // namespace
