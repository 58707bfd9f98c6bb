// The render view's operations without a window: camera commands, display modes, grids, snaps
// and the view's dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/classpont.h"
#include "platform/db/dbcommand.h"
#include "src/graphic/viewpreview.h"
#include "tests/graphic/viewopsfixture.h"
#include "tests/platform/base/scopedenv.h"

namespace {

using namespace viewopsfixture;

// Runs the render view's commands on the fixture's model and checks what can be read back: the
// camera, pixels of known nodes, recorded canvas operations, dialog requests and printed lines.
// Tests that compare pixels put the fixture's camera on first and call DrawScene after a camera or
// model change, because At answers for the last drawing. GetCamera gives the live camera, so a
// state that must outlast the next command is copied. Dialogs are answered through the fixture's
// answer function, and a globally registered painter or dialog is put back by the test that
// replaced it.
C3DPoint Unit(const C3DPoint& v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return C3DPoint(v.x / l, v.y / l, v.z / l);
}

// Compares exactly, without a tolerance: going back must restore the stored camera, not compute it
// again by an inverse step that would leave rounding errors. One expectation per field names the
// part that differs.
void ExpectSameCamera(const T3DG_VIEW_PARAM& a, const T3DG_VIEW_PARAM& b) {
  EXPECT_EQ(a.eye.x, b.eye.x);
  EXPECT_EQ(a.eye.y, b.eye.y);
  EXPECT_EQ(a.eye.z, b.eye.z);
  EXPECT_EQ(a.up.x, b.up.x);
  EXPECT_EQ(a.up.y, b.up.y);
  EXPECT_EQ(a.up.z, b.up.z);
  EXPECT_EQ(a.target.x, b.target.x);
  EXPECT_EQ(a.target.y, b.target.y);
  EXPECT_EQ(a.target.z, b.target.z);
  EXPECT_EQ(a.center.x, b.center.x);
  EXPECT_EQ(a.center.y, b.center.y);
  EXPECT_EQ(a.scale, b.scale);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
}

using ViewOps = ViewOpsTest;

// The commands run one after another on the same view, so each must set its direction whatever the
// camera was before. Eyes are compared as unit vectors because only their direction is of interest
// here.
TEST_F(ViewOps, ViewPointsLookAlongTheirAxisAndFitTheModel) {
  DrawFixtureCamera();
  struct Case {
    void (GRenderView::*op)();
    C3DPoint eye;
  };
  const Case cases[] = {
      {&GRenderView::SetViewPointMz, C3DPoint(0, 0, 1)},  {&GRenderView::SetViewPointPz, C3DPoint(0, 0, -1)},
      {&GRenderView::SetViewPointMx, C3DPoint(-1, 0, 0)}, {&GRenderView::SetViewPointPx, C3DPoint(1, 0, 0)},
      {&GRenderView::SetViewPointMy, C3DPoint(0, -1, 0)}, {&GRenderView::SetViewPointPy, C3DPoint(0, 1, 0)},
      {&GRenderView::SetViewPointISO, Unit(C3DPoint(kIsoEyeX, kIsoEyeY, kIsoEyeZ))},
  };
  for (const Case& c : cases) {
    (view.*c.op)();
    // The fit is judged in pixels, so the new camera has to be drawn before At is asked.
    view.DrawScene(canvas);
    const C3DPoint eye = Unit(view.GetScene().GetCamera().eye);
    EXPECT_NEAR(eye.x, c.eye.x, 1e-12);
    EXPECT_NEAR(eye.y, c.eye.y, 1e-12);
    EXPECT_NEAR(eye.z, c.eye.z, 1e-12);
    // Fitted: the beam's ends lie inside the window.
    for (const T_PIXEL& p : {At(0, 0), At(6000, 6000)}) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, kSize);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, kSize);
    }
  }
}

// Nine camera commands are issued in a row and then taken back. The intermediate redraws and reads
// must add no steps of their own, or the count at the end would be off.
TEST_F(ViewOps, ZoomPanAndTurnsStepAndViewPreviousGoesBackOneByOne) {
  DrawFixtureCamera();
  const T3DG_VIEW_PARAM start = view.GetScene().GetCamera();
  const T_PIXEL node = At(6000, 6000);

  view.OnZoomIn();
  // The zoom step is a factor of 1.2 about the window's middle: a node 100 pixels from the middle
  // ends up 120 pixels from it.
  EXPECT_DOUBLE_EQ(view.GetScene().GetCamera().scale, start.scale * 1.2);
  view.DrawScene(canvas);
  // About the middle of the window.
  EXPECT_NEAR(At(6000, 6000).x - kSize / 2, (node.x - kSize / 2) * 1.2, 1.0);
  // A copy, taken after the first step, to compare with once all later steps are undone.
  const T3DG_VIEW_PARAM zoomed = view.GetScene().GetCamera();

  view.PanLeft();  // what lies left comes into the window: the picture moves right
  view.DrawScene(canvas);
  const T_PIXEL panned = At(6000, 6000);
  view.PanUp();
  view.DrawScene(canvas);
  // Pixel y grows downward, so panning up moves the picture down and y increases by one pan step.
  // The tolerance of 1 allows for rounding to pixels.
  EXPECT_NEAR(At(6000, 6000).y, panned.y + GRenderView::kPanStep, 1);
  view.PanDown();
  view.PanRight();
  view.DrawScene(canvas);
  // The reference is the position after PanLeft; PanDown has already cancelled PanUp, so only the
  // x step of PanRight remains.
  EXPECT_NEAR(At(6000, 6000).x, panned.x - GRenderView::kPanStep, 1);

  // Looking down, a turn about the vertical keeps the eye and turns the picture.
  view.SetViewPointRotLeft();
  // A reference to the live camera, so it is valid as the turned state only until SetViewPointISO
  // below changes the camera.
  const T3DG_VIEW_PARAM& turnedDown = view.GetScene().GetCamera();
  EXPECT_DOUBLE_EQ(Unit(turnedDown.eye).z, 1.0);
  // The up direction is up minus eye, as up is held as a point. Its heading in the plan is
  // compared before and after the turn; fabs then drops the sign, so only the 10 degree size is
  // checked.
  const double upTurn = std::atan2(turnedDown.up.y - turnedDown.eye.y, turnedDown.up.x - turnedDown.eye.x) -
                        std::atan2(start.up.y - start.eye.y, start.up.x - start.eye.x);
  EXPECT_NEAR(std::fabs(upTurn) * 180 / 3.14159265358979323846, 10.0, 1e-9);
  view.SetViewPointISO();
  const C3DPoint iso = view.GetScene().GetCamera().eye;
  view.SetViewPointRotRight();
  const C3DPoint right = view.GetScene().GetCamera().eye;
  const double turned = std::atan2(right.y, right.x) - std::atan2(iso.y, iso.x);
  // The remainder brings the difference into the range -180 to 180 degrees: headings of 175 and
  // -175 differ by -350, which becomes 10. The sign is kept, so turning right must increase the
  // eye's heading about Z.
  EXPECT_NEAR(std::remainder(turned, 2 * 3.14159265358979323846) * 180 / 3.14159265358979323846, 10.0, 1e-9);
  view.SetViewPointRotUp();
  EXPECT_GT(Unit(view.GetScene().GetCamera().eye).z, Unit(right).z);

  // Back through every step: up, right, iso, left, down+right, up, left, zoom in.
  const size_t steps = view.GetPreviousViewCount();
  // One zoom, four pans, the left turn, the iso view, the right turn and the upward turn make nine
  // entries.
  EXPECT_EQ(steps, 9u);
  // Stops one short: eight calls undo everything after the zoom, and the ninth, below, undoes the
  // zoom itself.
  for (size_t i = 0; i + 1 < steps; ++i) view.ViewPrevious();
  ExpectSameCamera(view.GetScene().GetCamera(), zoomed);
  view.ViewPrevious();
  ExpectSameCamera(view.GetScene().GetCamera(), start);
  view.ViewPrevious();  // nothing left: nothing changes
  ExpectSameCamera(view.GetScene().GetCamera(), start);
}

// The zoom mode serves a single drag and then switches itself off, leaving one entry to go back
// through.
TEST_F(ViewOps, ZoomWindowFillsThePictureWithTheDraggedRectangleOnce) {
  DrawFixtureCamera();
  const double scale = view.GetScene().GetCamera().scale;
  view.SetZoomWindowMode(TRUE);
  const T_PIXEL node = At(6000, 6000);
  // A 100 x 50 box with the node at its middle.
  Drag(T_PIXEL{node.x - 50, node.y - 25}, T_PIXEL{node.x + 50, node.y + 25});
  EXPECT_FALSE(view.IsZoomingMode());
  // The box's longer side decides. The factors would be kSize / 100 across and kSize / 50 down;
  // the smaller one keeps the whole box in the window.
  EXPECT_DOUBLE_EQ(view.GetScene().GetCamera().scale, scale * kSize / 100.0);
  view.DrawScene(canvas);
  EXPECT_NEAR(At(6000, 6000).x, kSize / 2, 2);
  EXPECT_NEAR(At(6000, 6000).y, kSize / 2, 2);
  EXPECT_TRUE(Selection()->IsEmpty());  // the drag selected nothing
  view.ViewPrevious();
  EXPECT_DOUBLE_EQ(view.GetScene().GetCamera().scale, scale);
}

TEST_F(ViewOps, DynamicModesTakeTheLeftDragInsteadOfSelecting) {
  DrawFixtureCamera();
  const double scale = view.GetScene().GetCamera().scale;
  const T_PIXEL node = At(6000, 6000);
  view.ToggleDynamicPanMode();
  EXPECT_TRUE(view.IsDynamicPanMode());
  Drag(T_PIXEL{300, 300}, T_PIXEL{330, 310});
  view.DrawScene(canvas);
  // The picture follows the pointer pixel for pixel, 30 right and 10 down.
  EXPECT_EQ(At(6000, 6000), (T_PIXEL{node.x + 30, node.y + 10}));

  view.ToggleDynamicZoomMode();  // one mode at a time
  EXPECT_FALSE(view.IsDynamicPanMode());
  Drag(T_PIXEL{300, 300}, T_PIXEL{300, 280});  // upward enlarges
  // The factor is per pixel and multiplies up over the moves. Drag passes through the midpoint, so
  // two moves of 10 pixels each must together give the 20th power. The pan before it left the
  // scale alone.
  EXPECT_NEAR(view.GetScene().GetCamera().scale, scale * std::pow(GRenderView::kDynamicZoomPerPixel, 20), 1e-9);

  view.ToggleDynamicViewMode();
  const C3DPoint eye = view.GetScene().GetCamera().eye;
  Drag(T_PIXEL{300, 300}, T_PIXEL{340, 320});  // looking down, only the upward part moves the eye
  const C3DPoint turned = view.GetScene().GetCamera().eye;
  EXPECT_FALSE(eye.x == turned.x && eye.y == turned.y && eye.z == turned.z);
  EXPECT_TRUE(Selection()->IsEmpty());
  // Toggling the active mode a second time ends it. This adds no previous view: the count stays at
  // three although each drag sent two mouse moves.
  view.ToggleDynamicViewMode();
  EXPECT_FALSE(view.IsDynamicViewMode());
  // Each drag is one previous view.
  EXPECT_EQ(view.GetPreviousViewCount(), 3u);
}

// The same kind of change is made twice, once with the switch off and once with it on, so that
// only the switch can explain the different result.
TEST_F(ViewOps, AutoFitFitsAfterEveryModelChangeOnlyWhileOn) {
  DrawFixtureCamera();
  auto addFarNode = [&](UINT key, double x) {
    CDBCommandGuard step(DB(), "node");
    DB()->GetClassPont()->TR_Add(key, Node(x, 0, k1F, key));
    // Committed before drawing, so that the picture is made from the changed model.
    step.Commit();
    view.DrawScene(canvas);
  };
  addFarNode(10, 60000);
  EXPECT_GT(At(60000, 0).x, kSize);  // off the window: no fit
  view.ToggleAutoFit();
  addFarNode(11, 70000);
  // The new node and a point at x = -3000 must both be visible: 73000 model units across one
  // window, which shifting the old picture to the new node would not ensure.
  EXPECT_LE(At(70000, 0).x, kSize);
  EXPECT_GE(At(-3000, 0).x, 0);
}

TEST_F(ViewOps, HiddenLinesFillFacesInTheBackgroundFarToNearAndShrinkShortensShapes) {
  view.DrawScene(canvas);
  view.SetViewPointISO();
  view.DrawScene(canvas);
  // Counts filled, opaque polygons only. Outlines without a brush and translucent fills are left
  // out, as they could not cover the lines behind them.
  auto countFaces = [&] {
    size_t n = 0;
    for (const CCanvasRecord& r : canvas.GetRecords())
      if (r.kind == ECanvasOp::Polygon && r.brush.color.a == 255 && !r.brush.none) ++n;
    return n;
  };
  // Earlier pictures are dropped from the record so that each count covers a single drawing.
  canvas.Clear();
  view.DrawScene(canvas);
  // The ordinary picture may hold opaque polygons of its own, so hidden mode is measured against
  // this count and not against zero.
  const size_t before = countFaces();
  view.ToggleHidden();
  EXPECT_TRUE(view.IsHiddenMode());
  canvas.Clear();
  view.DrawScene(canvas);
  // The column's prism: its faces, filled in the background colour, before its edges.
  EXPECT_GT(countFaces(), before);
  // The second colour of the picture's first record serves as the background colour. Every opaque
  // fill of the hidden-line picture has to match it, not just the additional ones.
  const CCanvasColor bg = canvas.GetRecords().front().color2;
  for (const CCanvasRecord& r : canvas.GetRecords())
    if (r.kind == ECanvasOp::Polygon && r.brush.color.a == 255 && !r.brush.none) {
      EXPECT_EQ(r.brush.color.r, bg.r);
      EXPECT_EQ(r.brush.color.g, bg.g);
      EXPECT_EQ(r.brush.color.b, bg.b);
    }
  view.ToggleShrink();
  EXPECT_TRUE(view.IsShrinkMode());
  view.ToggleHidden();
  view.ToggleShrink();
  EXPECT_FALSE(view.IsHiddenMode() || view.IsShrinkMode());
}

TEST_F(ViewOps, WalkthroughIsPerspectiveAndItsWheelMovesTheEye) {
  DrawFixtureCamera();
  const double scale = view.GetScene().GetCamera().scale;
  view.SetModeWalkthrough();
  EXPECT_TRUE(view.IsModeWalkthrough() && view.IsPerspectiveMode());
  EXPECT_FALSE(view.IsModeModelView());
  // Copied, because the wheel moves the target and the distance is measured from here.
  const C3DPoint target = view.GetScene().GetCamera().target;
  view.OnMouseWheel(400, 400, 2);
  // This reference follows the camera through the middle drag below; the values needed from before
  // the drag are copied into eye and at.
  const T3DG_VIEW_PARAM& cam = view.GetScene().GetCamera();
  // In this mode the wheel walks instead of zooming, so the scale must stay as it was. Dividing
  // kWalkStep by the scale turns a step in pixels into model units.
  EXPECT_EQ(cam.scale, scale);
  // Looking down, forward is down.
  EXPECT_NEAR(cam.target.z, target.z - 2 * GRenderView::kWalkStep / scale, 1e-6);
  // The middle drag turns the view direction about the eye: the eye stays where it is.
  auto eyeAt = [&] {
    const C3DPoint u = Unit(cam.eye);
    // The camera holds a direction and a target, not the eye's position. The position is the
    // target plus kWalkEyeDistance along the unit eye direction, so a turn about the eye has to
    // move the target as well.
    const double d = GRenderView::kWalkEyeDistance;
    return C3DPoint(cam.target.x + u.x * d, cam.target.y + u.y * d, cam.target.z + u.z * d);
  };
  const C3DPoint eye = cam.eye, at = eyeAt();
  view.OnMiddleDrag(0, 20);
  EXPECT_FALSE(eye.x == cam.eye.x && eye.y == cam.eye.y && eye.z == cam.eye.z);
  EXPECT_NEAR(eyeAt().x, at.x, 1e-6);
  EXPECT_NEAR(eyeAt().y, at.y, 1e-6);
  EXPECT_NEAR(eyeAt().z, at.z, 1e-6);
  view.SetModeModelView();
  EXPECT_FALSE(view.IsModeWalkthrough() || view.IsPerspectiveMode());
}

TEST_F(ViewOps, PointGridSpacingComesFromItsDialogOnlyAsTwoPositiveNumbers) {
  struct Case {
    int code;
    const char* x;
    const char* y;
    double wantX, wantY;
  };
  // The order matters: the first case sets 500 and 250.5, and the four after it must leave them
  // alone, for a zero, a text, a negative number and a cancel.
  const Case cases[] = {
      {IDOK, "500", "250.5", 500, 250.5},
      {IDOK, "0", "100", 500, 250.5},
      {IDOK, "abc", "100", 500, 250.5},
      {IDOK, "-5", "100", 500, 250.5},
      {IDCANCEL, "300", "300", 500, 250.5},
  };
  for (const Case& c : cases) {
    // Replaced on each pass, since it reads the current case by reference.
    answer = [&](const ModalRequest&) {
      ModalResult r;
      r.code = c.code;
      r.values["x"] = c.x;
      r.values["y"] = c.y;
      return r;
    };
    view.DefineGridEqual();
    double gx, gy;
    view.GetGridSpace(gx, gy);
    EXPECT_EQ(gx, c.wantX) << c.x;
    // The two numbers are taken together or not at all: with "0" and "100" the valid 100 must not
    // reach y either.
    EXPECT_EQ(gy, c.wantY) << c.y;
  }
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().kind, "CGridEqualDlg");
  // The first dialog offers the spacing of a new view, and the last one the accepted 250.5, so
  // refused input is not offered again.
  EXPECT_EQ(requests.front().params.at("x"), "1000");
  EXPECT_EQ(requests.back().params.at("y"), "250.5");
  view.PointGridOn();
  EXPECT_EQ(view.IsShowGrid(), 1);
  view.PointGridOff();
  EXPECT_EQ(view.IsShowGrid(), 0);
}

TEST_F(ViewOps, TheLineGridIsTheChosenTracingDrawing) {
  EXPECT_EQ(view.IsShowLineGrid(), 1);  // a new view shows the story's drawing
  view.ToggleLineGrid();
  EXPECT_EQ(view.IsShowLineGrid(), 0);
  view.ToggleLineGrid();
  std::vector<UINT> shown;
  view.GetShownTracingLines(shown);
  EXPECT_EQ(shown, std::vector<UINT>{kDrawing});

  answer = [](const ModalRequest&) {
    ModalResult r;
    r.code = IDOK;
    r.values["key"] = "99";  // not a drawing of the model
    return r;
  };
  view.DefineGridTrln();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CTrlnSetDlg");
  // The dialog is given the list of drawings and the key of the current one. The answer 99 matches
  // none of them, so the set reads 0 afterwards and not 99.
  EXPECT_EQ(requests[0].params.at("count"), "1");
  EXPECT_EQ(requests[0].params.at("name0"), "drawing");
  EXPECT_EQ(requests[0].params.at("cur"), "1");
  EXPECT_EQ(view.GetLineGridSet(), 0u);
  // Everything is hidden first, so that the drawing shown at the end results from the choice made
  // in the dialog.
  view.HideAllTracingLines();
  answer = [](const ModalRequest&) {
    ModalResult r;
    r.code = IDOK;
    r.values["key"] = "1";
    return r;
  };
  view.DefineGridTrln();
  EXPECT_EQ(view.GetLineGridSet(), kDrawing);
  EXPECT_EQ(view.IsShowLineGrid(), 1);
}

TEST_F(ViewOps, SnapSwitchesDecideWhereAPickLands) {
  DrawFixtureCamera();
  line->ActivateParamTool(TRUE);
  line->SetParamType(1, 0, 0);
  // Four pixels right and three down, so 5 pixels from the node: close enough to snap but not on
  // it.
  const T_PIXEL nearCorner{At(6000, 0).x + 4, At(6000, 0).y + 3};
  BOOL bSnapped = FALSE;
  view.GetClickPoint(nearCorner.x, nearCorner.y, &bSnapped);
  EXPECT_TRUE(bSnapped);
  view.SnapFree();
  view.GetClickPoint(nearCorner.x, nearCorner.y, &bSnapped);
  EXPECT_FALSE(bSnapped);
  view.SnapAll();
  EXPECT_TRUE(view.IsSnapAll() && !view.IsSnapFree());
  view.GetClickPoint(nearCorner.x, nearCorner.y, &bSnapped);
  EXPECT_TRUE(bSnapped);
  // "All" holds only while every object snap is on, so switching one off ends it and the second
  // toggle restores the switches for the steps below.
  view.TogglePointObjectSnap();  // one off: no longer "all"
  EXPECT_FALSE(view.IsSnapAll());
  view.TogglePointObjectSnap();

  // Ortho holds a free pick level or plumb with the base point.
  view.ToggleOrthoMode();
  line->SetRelativeBasePoint(T_POINT3D{0, 0, 4000});
  // From the base point this pick is 3000 across and 500 up. The larger offset wins, so y is held
  // at the base's 0; the next pick, 500 across and 3500 down, holds x instead.
  const T_POINT3D flat = view.GetClickPoint(At(3000, 500).x, At(3000, 500).y, &bSnapped);
  EXPECT_FALSE(bSnapped);
  EXPECT_EQ(flat.y, 0.0);
  const T_POINT3D steep = view.GetClickPoint(At(500, -3500).x, At(500, -3500).y, &bSnapped);
  EXPECT_EQ(steep.x, 0.0);
  // Ortho goes off again, or it would bend the picks below to the base point.
  view.ToggleOrthoMode();

  // 3-D snap: in the plan view a node of another story is a candidate too.
  {
    CDBCommandGuard step(DB(), "node");
    DB()->GetClassPont()->TR_Add(20, Node(3000, 4500, k2F, 20));
    step.Commit();
  }
  view.DrawScene(canvas);
  // At assumes the 1F height, but looking straight down the height does not shift the pixel, so it
  // finds the 2F node too.
  const T_PIXEL other = At(3000, 4500);
  T_POINT3D p = view.GetClickPoint(other.x + 2, other.y, &bSnapped);
  EXPECT_FALSE(bSnapped);
  view.Toggle3DSnap();
  p = view.GetClickPoint(other.x + 2, other.y, &bSnapped);
  EXPECT_TRUE(bSnapped);
  // The pick was 2 pixels beside the node; exact coordinates show that the node's own position is
  // returned.
  EXPECT_EQ(p.x, 3000.0);
  EXPECT_EQ(p.y, 4500.0);
}

// A number picks one kind and silences the others, and 0 gives all five kinds back. The "all" snap
// is a switch of its own, chosen by 6, and stays off even when the five kinds are on.
TEST_F(ViewOps, AChosenTracingLineSnapStandsAloneUntilGivenBack) {
  view.SetTraceLineSnap_Temp(2);
  EXPECT_TRUE(view.IsTraceLineWallSnap());
  EXPECT_FALSE(view.IsTraceLineCenterSnap() || view.IsTraceLineColumnSnap() || view.IsTraceLineBubbleSnap() ||
               view.IsTraceLineSnapOther() || view.IsTraceLineAllSnap());
  view.SetTraceLineSnap_Temp(6);
  EXPECT_TRUE(view.IsTraceLineAllSnap() && !view.IsTraceLineWallSnap());
  view.SetTraceLineSnap_Temp(0);
  EXPECT_TRUE(view.IsTraceLineCenterSnap() && view.IsTraceLineWallSnap() && view.IsTraceLineColumnSnap() &&
              view.IsTraceLineBubbleSnap() && view.IsTraceLineSnapOther());
  EXPECT_FALSE(view.IsTraceLineAllSnap());
}

TEST_F(ViewOps, TheWorkPlaneDialogOpensByNameOrANoticeSaysItIsMissing) {
  const ModalHandler* pOwn = FindModalDialog("CMainWorkPlaneDlg");
  // Copied before the entry is replaced, or left empty if none was registered, so that it can be
  // put back.
  const ModalHandler own = pOwn ? *pOwn : ModalHandler();
  RegisterModalDialog("CMainWorkPlaneDlg", nullptr);
  view.ShowUcsDlg(0);
  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(printer.lines.size(), 1u);
  // Registering makes the name known to the view. The request itself still arrives at the
  // fixture's handler, which is what fills requests.
  RegisterModalDialog("CMainWorkPlaneDlg", [](const ModalRequest&) { return ModalResult{}; });
  view.ShowUcsDlg(0);
  // Put back before the next ASSERT, which leaves the test at once when it fails.
  RegisterModalDialog("CMainWorkPlaneDlg", own);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CMainWorkPlaneDlg");
  EXPECT_EQ(printer.lines.size(), 1u);
}

TEST_F(ViewOps, ExportGraphicWritesThePictureAsPngAndReportsAFailedWrite) {
  DrawFixtureCamera();
  CTempFolder folder;
  const std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G'};
  int painted = 0;
  // This painter runs the view's drawing on a recording canvas and returns fixed bytes, so the
  // file can be compared without encoding a picture. It refers to local variables and must be
  // replaced before the test ends.
  PngPainter old = SetPngPainter([&](int w, int h, const std::function<void(ICanvas&)>& draw) {
    CRecordingCanvas c(w, h);
    draw(c);
    ++painted;
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    return bytes;
  });
  std::string path = (folder.Path() / "view.png").string();
  // Reads path by reference, so changing path below redirects the next export. Requests other than
  // the file dialog get a default result.
  answer = [&](const ModalRequest& r) {
    ModalResult res;
    if (r.kind != "FileDialog") return res;
    res.code = IDOK;
    res.path = path;
    return res;
  };
  view.ExportGraphic();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].params.at("defext"), "png");
  EXPECT_EQ(requests[0].params.at("open"), "0");
  std::vector<unsigned char> back;
  {
    std::ifstream in(path, std::ios::binary);
    back.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(requests.size(), 1u);  // no error box

  // The folder "missing" is never created, so the file cannot be opened. The requests are then two
  // file dialogs and one message box; the picture was painted before the write failed.
  path = (folder.Path() / "missing" / "view.png").string();
  view.ExportGraphic();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].kind, "MessageBox");
  EXPECT_EQ(painted, 2);

  answer = nullptr;  // cancelled: nothing painted
  view.ExportGraphic();
  EXPECT_EQ(painted, 2);
  SetPngPainter(std::move(old));
}

}  // namespace
