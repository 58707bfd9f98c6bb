// Pages drawn through the canvas into PDF files: the page size, the Korean text in the fallback
// face, positions mapped by the target's resolution; text alignment and replay on the recording
// canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/cairocanvas.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/recordingprinttarget.h"
#include "tests/platform/base/pdftools.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTwipsPerMM = 56.692913328;

class PdfPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("calyra-pdfpage-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The first dark pixel of a row of a grey PGM (P5) rendering, or -1.
int FirstDarkColumn(const std::string& pgm, int row) {
  int w = 0, h = 0, maxv = 0, consumed = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &maxv, &consumed) != 3 || row >= h) return -1;
  const size_t start = static_cast<size_t>(consumed) + 1 + static_cast<size_t>(row) * w;
  for (int x = 0; x < w; ++x)
    if (static_cast<unsigned char>(pgm[start + x]) < 128) return x;
  return -1;
}

}  // namespace

TEST_F(PdfPageTest, AnA4PageInTwipsKeepsItsSizeTextAndPositions) {
  CPrinterSettings settings;  // A4 upright at 600 dpi
  CPdfPrintTarget target(settings);
  const fs::path pdf = dir / "page.pdf";
  ASSERT_GT(target.StartDoc("확인서", pdf), 0);
  ASSERT_GT(target.StartPage(), 0);
  ICanvas& dc = *target.GetPageCanvas();
  const CPrintDeviceCaps caps = target.GetDeviceCaps();
  dc.Scale(caps.dpiX / 1440.0, caps.dpiY / 1440.0);
  // The page's own frame: 11905.51179888 by 16837.795258416 twips, clipped.
  dc.ClipRect(0, 0, 11905.51179888, 16837.795258416);
  CCanvasFont font;
  font.faceName = "맑은 고딕";
  font.height = 14 * 20.0;
  dc.SetFont(font);
  dc.DrawTextInRect(20 * kTwipsPerMM, 30 * kTwipsPerMM, 170 * kTwipsPerMM, 10 * kTwipsPerMM, "구조 안전 확인서",
                    CANVAS_ALIGN_CENTER);
  // A frame of a 2 mm pen whose outer edge lies 20 mm from the left edge of the sheet.
  CCanvasPen pen;
  pen.width = 2 * kTwipsPerMM;
  dc.SetPen(pen);
  dc.SetBrush(CCanvasBrush::None());
  const double l = 21 * kTwipsPerMM, t = 100 * kTwipsPerMM, r = 189 * kTwipsPerMM, b = 250 * kTwipsPerMM;
  dc.DrawPolygon({{l, t}, {r, t}, {r, b}, {l, b}});
  ASSERT_GT(target.EndPage(), 0);
  ASSERT_GT(target.EndDoc(), 0);

  const std::string info = RunForOutput({"pdfinfo", pdf.string()});
  // "Page size:       595.276 x 841.89 pts (A4)": the digits shown vary with the reader's version.
  double w = 0, h = 0;
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2) << info;
  EXPECT_NEAR(w, 595.28, 0.01);
  EXPECT_NEAR(h, 841.89, 0.01);
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("확인서"), std::string::npos) << info;  // the job's name is the title
  EXPECT_EQ(PdfPageTexts(pdf), std::vector<std::string>{"구조 안전 확인서"});
  EXPECT_NE(RunForOutput({"pdffonts", pdf.string()}).find("NanumGothic"), std::string::npos);

  // At 720 dpi a point is ten pixels: the frame's edge, 56.69 pt, starts at pixel 567.
  const std::string pgm = RunForOutput({"pdftoppm", "-r", "720", "-gray", "-f", "1", "-l", "1", pdf.string()});
  const int row = static_cast<int>(175 / 25.4 * 720);
  EXPECT_NEAR(FirstDarkColumn(pgm, row), 566.9, 1.0);
}

TEST_F(PdfPageTest, AnAbortedDocumentLeavesNoFileAndAnUnwritableOneDoesNotStart) {
  const fs::path pdf = dir / "aborted.pdf";
  {
    CPdfPrintTarget target{CPrinterSettings{}};
    ASSERT_GT(target.StartDoc("x", pdf), 0);
    ASSERT_GT(target.StartPage(), 0);
    target.GetPageCanvas()->DrawLine(0, 0, 100, 100);
    ASSERT_GT(target.EndPage(), 0);
    EXPECT_GT(target.AbortDoc(), 0);
  }
  EXPECT_TRUE(fs::is_empty(dir));
  CPdfPrintTarget target{CPrinterSettings{}};
  EXPECT_EQ(target.StartDoc("x", dir / "no-such-folder" / "a.pdf"), SP_ERROR);
  EXPECT_EQ(target.StartDoc("x", ""), SP_ERROR);
}

// The device comes from the page setup and its resolution: a resolution that is no count of dots
// (0, a negative code) gives the default one, never a zero or negative scale.
TEST(PrintDeviceCaps, FollowTheSettingsResolutionAndOrientation) {
  struct Case {
    int resolution, orientation;
    int dpi, horzRes, vertRes;
    double widthMM;
  } cases[] = {
      {600, DMORIENT_PORTRAIT, 600, 4960, 7015, 210.0},
      {300, DMORIENT_LANDSCAPE, 300, 3507, 2480, 297.0},
      {0, DMORIENT_PORTRAIT, 600, 4960, 7015, 210.0},
      {-3, DMORIENT_PORTRAIT, 600, 4960, 7015, 210.0},
  };
  for (const Case& c : cases) {
    CPrinterSettings s;
    s.resolution = c.resolution;
    s.orientation = c.orientation;
    for (const CPrintDeviceCaps caps : {DeviceCapsOf(s), CPdfPrintTarget(s).GetDeviceCaps()}) {
      EXPECT_EQ(caps.dpiX, c.dpi) << c.resolution;
      EXPECT_EQ(caps.horzRes, c.horzRes) << c.resolution;
      EXPECT_EQ(caps.vertRes, c.vertRes) << c.resolution;
      EXPECT_DOUBLE_EQ(caps.paperWidthMM, c.widthMM) << c.resolution;
    }
  }
}

TEST(RecordingCanvas, AlignsAMeasuredTextInItsRectangle) {
  CRecordingCanvas dc(1000, 1000);
  CCanvasFont font;
  font.height = 10;  // "abcd" measures 24 by 10
  dc.SetFont(font);
  const struct {
    int align;
    double x;
  } cases[] = {{CANVAS_ALIGN_LEFT, 100.0}, {CANVAS_ALIGN_CENTER, 238.0}, {CANVAS_ALIGN_RIGHT, 376.0}};
  for (const auto& c : cases) {
    dc.Clear();
    dc.DrawTextInRect(100, 50, 300, 40, "abcd", c.align);
    ASSERT_EQ(dc.GetRecords().size(), 1u);
    EXPECT_DOUBLE_EQ(dc.GetRecords()[0].points[2].x, c.x) << c.align;
    EXPECT_DOUBLE_EQ(dc.GetRecords()[0].points[2].y, 50.0);
  }
}

TEST(RecordingCanvas, ReplaysEveryCallWithItsPenBrushAndFont) {
  CRecordingCanvas dc(100, 100);
  CCanvasPen pen;
  pen.width = 3;
  pen.dashes = {4, 2};
  dc.SetPen(pen);
  dc.Save();
  dc.Scale(0.5, 0.25);
  dc.Translate(10, 20);
  dc.Rotate(90);
  dc.ClipRect(1, 2, 3, 4);
  dc.DrawArc(0, 0, 10, 20, {10, 10}, {5, 0});
  CCanvasPicture pic;
  pic.width = 1;
  pic.height = 1;
  pic.rgba = {255, 0, 0, 255};
  dc.DrawPicture(pic, 5, 6, 7, 8);
  dc.SetFont(CCanvasFont{1, 20.0, 700, "NanumGothic"});
  dc.DrawTextInRect(0, 0, 50, 10, "가", CANVAS_ALIGN_RIGHT);
  dc.DrawText(1, 2, "t", 30);
  dc.Restore();
  dc.DrawLine(0, 0, 1, 1);

  CRecordingCanvas copy(100, 100);
  dc.Replay(copy);
  ASSERT_EQ(copy.GetRecords().size(), dc.GetRecords().size());
  for (size_t i = 0; i < dc.GetRecords().size(); ++i) {
    const CCanvasRecord& a = dc.GetRecords()[i];
    const CCanvasRecord& b = copy.GetRecords()[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.points, b.points) << i;
    EXPECT_EQ(a.pen, b.pen) << i;
    EXPECT_EQ(a.font, b.font) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.angle, b.angle) << i;
    EXPECT_EQ(a.align, b.align) << i;
    EXPECT_EQ(a.picture, b.picture) << i;
  }
}

TEST(CairoCanvas, FaceThatIsNotInstalledFallsBackToNanumGothic) {
  EXPECT_EQ(CCairoCanvas::ResolveFace("맑은 고딕"), "NanumGothic");
  EXPECT_EQ(CCairoCanvas::ResolveFace(""), "NanumGothic");
  EXPECT_EQ(CCairoCanvas::ResolveFace("NanumMyeongjo"), "NanumMyeongjo");
}

TEST_F(PdfPageTest, AnImageCanvasWritesAPngOfItsSize) {
  CCairoCanvas dc(40, 20);
  CCanvasPicture pic;
  pic.width = 2;
  pic.height = 1;
  pic.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  dc.DrawPicture(pic, 0, 0, 40, 20);
  const fs::path png = dir / "p.png";
  ASSERT_TRUE(dc.WritePng(png));
  std::ifstream in(png, std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  // The header's width and height, big-endian.
  EXPECT_EQ(static_cast<unsigned char>(head[19]), 40);
  EXPECT_EQ(static_cast<unsigned char>(head[23]), 20);
}
