// Pictures of a render view outside its window: the model file's preview and exported pictures.
#include "src/graphic/viewpreview.h"

#include <gtest/gtest.h>

#include "src/graphic/dispoptmgr.h"
#include "tests/graphic/viewopsfixture.h"

namespace {

using namespace viewopsfixture;

// Renders the view to canvases other than its window and checks that the window's state survives.
// One test draws straight to a recording canvas, the other goes through the PNG painter that the
// model preview calls. Both copy the camera first and compare it afterwards, as a picture borrows
// the view's scene at another size.
bool SameColor(const CCanvasColor& a, const CCanvasColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Width and height count too, so a picture's size left behind in the camera is noticed.
bool SameCamera(const T3DG_VIEW_PARAM& a, const T3DG_VIEW_PARAM& b) {
  return a.eye.x == b.eye.x && a.eye.y == b.eye.y && a.eye.z == b.eye.z && a.up.x == b.up.x && a.up.y == b.up.y &&
         a.up.z == b.up.z && a.target.x == b.target.x && a.target.y == b.target.y && a.target.z == b.target.z &&
         a.center.x == b.center.x && a.center.y == b.center.y && a.scale == b.scale && a.width == b.width &&
         a.height == b.height;
}

class ViewPreview : public ViewOpsTest {
 protected:
  // Runs before the base class removes the view from its document, as a test may have made the
  // view the current one.
  void TearDown() override {
    SetPngPainter(std::move(oldPainter));
    view.OnCloseView();
    ViewOpsTest::TearDown();
  }
  // Set while the fixture is constructed, so each test starts without a painter and the former one
  // is kept for TearDown.
  PngPainter oldPainter = SetPngPainter(nullptr);
};

TEST_F(ViewPreview, TheIsoPictureShowsTheMembersInsideItAndLeavesTheCameraAsItWas) {
  DrawFixtureCamera();
  const T3DG_VIEW_PARAM before = view.GetScene().GetCamera();
  CRecordingCanvas picture(kPreviewWidth, kPreviewHeight);
  view.RenderPicture(picture, true);
  EXPECT_TRUE(SameCamera(view.GetScene().GetCamera(), before));

  const auto& recs = picture.GetRecords();
  ASSERT_FALSE(recs.empty());
  ASSERT_EQ(recs.front().kind, ECanvasOp::GradientV);
  const CCanvasColor top = recs.front().color, bottom = recs.front().color2;
  // The beam's pen draws inside the picture, in a colour the background does not have.
  const CCanvasColor beam = CDispOptMgr::GetCur().GetColor(12);
  // If the beam shared a background colour, the count below would prove nothing.
  ASSERT_FALSE(SameColor(beam, top) || SameColor(beam, bottom));
  int inside = 0;
  for (const CCanvasRecord& r : recs) {
    if (r.kind != ECanvasOp::Line || !SameColor(r.pen.color, beam)) continue;
    for (const CCanvasPoint& p : r.points)
      if (p.x >= 0 && p.x <= kPreviewWidth && p.y >= 0 && p.y <= kPreviewHeight) ++inside;
  }
  // Two points are the ends of one line.
  EXPECT_GE(inside, 2);
  // At the view's own camera too.
  view.RenderPicture(picture, false);
  EXPECT_TRUE(SameCamera(view.GetScene().GetCamera(), before));
}

TEST_F(ViewPreview, TheModelPreviewIsTheCurrentViewsIsoPictureAtItsSize) {
  DrawFixtureCamera();
  int calls = 0;
  SetPngPainter([&](int w, int h, const std::function<void(ICanvas&)>& draw) {
    ++calls;
    EXPECT_EQ(w, kPreviewWidth);
    EXPECT_EQ(h, kPreviewHeight);
    CRecordingCanvas c(w, h);
    draw(c);
    return std::vector<unsigned char>{1, 2, 3};
  });
  // A painter alone is not enough: without a current view it is not even called.
  EXPECT_TRUE(MakeModelPreviewPng().empty());  // no current view
  EXPECT_EQ(calls, 0);
  view.OnActivateView();
  // Taken before the preview and clicked after it, so a projection left over from the preview
  // would miss the beam.
  const T_PIXEL beam = At(3000, 0);
  const T3DG_VIEW_PARAM before = view.GetScene().GetCamera();
  EXPECT_EQ(MakeModelPreviewPng(), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(SameCamera(view.GetScene().GetCamera(), before));
  // The window's picture still answers picks at its own camera.
  Click(beam);
  EXPECT_TRUE(MembSelected(kBeam));
  SetPngPainter(nullptr);
  EXPECT_TRUE(MakeModelPreviewPng().empty());  // no painter
}

}  // namespace
