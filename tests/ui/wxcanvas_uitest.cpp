// The toolkit canvas draws into a bitmap with exact colours: no anti-aliasing, gradient rows by
// the integer rule, one- and two-pixel lines on the pixels of their points, translucent polygons
// blended, small ellipses with their outline and fill, text in the pen's colour.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "platform/ui/wxcanvas.h"
#include "ui/toolkitfixture.h"

namespace {

class WxCanvasTest : public ToolkitTest {
 protected:
  static CCanvasColor At(const wxImage& img, int x, int y) {
    return CCanvasColor{img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y), 255};
  }
};

constexpr CCanvasColor kWhite{255, 255, 255, 255};
constexpr CCanvasColor kRed{255, 0, 0, 255};
constexpr CCanvasColor kBlue{0, 0, 255, 255};

TEST_F(WxCanvasTest, DrawsExactPixelsByTheDeviceContextRules) {
  wxBitmap bmp(60, 40, 24);
  {
    CWxCanvas dc(bmp);
    ASSERT_TRUE(dc.IsOk());
    EXPECT_EQ(dc.GetWidth(), 60);
    EXPECT_EQ(dc.GetHeight(), 40);
    // Rows: top - row * (top - bottom) / height, truncated.
    dc.FillRectGradientV(0, 0, 60, 40, CCanvasColor{200, 100, 0, 255}, CCanvasColor{0, 20, 250, 255});
    dc.SetPen(CCanvasPen{kRed, 1.0});
    dc.DrawLine(10, 5, 40, 5);
    dc.DrawLine(50, 5, 50, 30);
    dc.SetPen(CCanvasPen{kBlue, 2.0});
    dc.DrawLine(10, 20, 40, 20);
    dc.SetPixel(3, 33, kRed);
    dc.SetPixel(4, 33, kRed);
    dc.SetPixel(5, 33, kBlue);
    dc.SetPixel(7, 33, kRed);
    dc.SetPixel(7, 33, kRed);  // twice: still set
  }
  const wxImage img = bmp.ConvertToImage();
  for (int row : {0, 1, 17, 39}) {
    const unsigned char r = static_cast<unsigned char>(200 - row * 200 / 40);
    const unsigned char g = static_cast<unsigned char>(100 - row * 80 / 40);
    const unsigned char b = static_cast<unsigned char>(0 + row * 250 / 40);
    EXPECT_EQ(At(img, 0, row), (CCanvasColor{r, g, b, 255})) << "row " << row;
  }
  const CCanvasColor background4 = At(img, 0, 4);
  for (int x : {12, 25, 38}) {
    EXPECT_EQ(At(img, x, 5), kRed) << x;  // exact: no blending at the edges
    EXPECT_EQ(At(img, x, 4), background4) << x;
    EXPECT_EQ(At(img, x, 6), At(img, 0, 6)) << x;
    int blueRows = 0;
    for (int y = 17; y <= 23; ++y) blueRows += At(img, x, y) == kBlue ? 1 : 0;
    EXPECT_EQ(blueRows, 2) << "a 2-pixel pen covers two rows at x " << x;
    EXPECT_EQ(At(img, x, 20), kBlue) << x;
  }
  for (int y : {8, 17, 28}) {
    EXPECT_EQ(At(img, 50, y), kRed) << y;
    EXPECT_NE(At(img, 49, y), kRed) << y;
    EXPECT_NE(At(img, 51, y), kRed) << y;
  }
  EXPECT_EQ(At(img, 3, 33), kRed);
  EXPECT_EQ(At(img, 4, 33), kRed);
  EXPECT_EQ(At(img, 5, 33), kBlue);
  EXPECT_EQ(At(img, 6, 33), At(img, 0, 33));
  EXPECT_EQ(At(img, 7, 33), kRed);
}

TEST_F(WxCanvasTest, BlendsTranslucentPolygonsAndDrawsEllipsesAndText) {
  wxBitmap bmp(80, 60, 24);
  {
    CWxCanvas dc(bmp);
    dc.FillRectGradientV(0, 0, 80, 60, kWhite, kWhite);
    dc.SetPen(CCanvasPen{kBlue, 1.0});
    dc.SetBrush(CCanvasBrush{CCanvasColor{255, 0, 0, 128}});
    dc.DrawPolygon({{5, 5}, {35, 5}, {35, 25}, {5, 25}});
    // Nodes: a 5 x 5 ellipse with a red fill and a blue outline, and one without a fill.
    dc.SetBrush(CCanvasBrush{kRed});
    dc.DrawEllipse(48, 8, 5, 5);
    dc.SetBrush(CCanvasBrush::None());
    dc.DrawEllipse(58, 8, 7, 7);
    dc.SetPen(CCanvasPen{CCanvasColor{0, 0, 0, 255}, 1.0});
    dc.SetFont(CCanvasFont{0, 14.0, 400});
    double w = 0, h = 0;
    dc.GetTextExtent("Ab", w, h);
    EXPECT_GT(w, 4.0);
    EXPECT_GT(h, 6.0);
    dc.DrawText(5, 35, "Ab");
  }
  const wxImage img = bmp.ConvertToImage();
  // Inside: half red over white.
  const CCanvasColor inside = At(img, 20, 15);
  EXPECT_EQ(inside.r, 255);
  EXPECT_NEAR(inside.g, 127, 2);
  EXPECT_NEAR(inside.b, 127, 2);
  EXPECT_EQ(At(img, 20, 5), kBlue);    // the outline
  EXPECT_EQ(At(img, 20, 27), kWhite);  // outside

  EXPECT_EQ(At(img, 50, 10), kRed);    // the centre of the filled node
  EXPECT_EQ(At(img, 50, 8), kBlue);    // its rim
  EXPECT_EQ(At(img, 48, 8), kWhite);   // the box's corner is outside the ellipse
  EXPECT_EQ(At(img, 61, 11), kWhite);  // the unfilled node's inside
  EXPECT_EQ(At(img, 61, 8), kBlue);

  int dark = 0;
  for (int y = 35; y < 55; ++y)
    for (int x = 5; x < 30; ++x) dark += At(img, x, y).r < 128 ? 1 : 0;
  EXPECT_GT(dark, 5) << "the text was drawn";
}

}  // namespace
