// The report page tool and its pages: pictures read by their type, titles, lines and pictures
// laid out over the pages of the shared list, landscape pages, and the footer's page number.
#include "src/reports/structcalcreporttool.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/emfcanvas.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/pdftools.h"  // tests/platform/base
#include "platform/base/recordingcanvas.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "src/reports/reportpicture.h"

namespace fs = std::filesystem;

namespace {

// A red JPEG of w x h pixels.
void WriteJpeg(const fs::path& path, int w, int h) {
  // libjpeg needs its error handler in place before jpeg_create_compress, which may already report
  // through it.
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  FILE* out = std::fopen(path.c_str(), "wb");
  // A failed ASSERT returns from this helper only; the caller goes on, with the failure recorded.
  ASSERT_NE(out, nullptr);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  // The vector starts as zeros, so setting the first of each three bytes gives pure red, (255, 0,
  // 0).
  for (int x = 0; x < w; ++x) row[x * 3] = 255;
  // jpeg_write_scanlines advances next_scanline itself, which ends the loop after h passes. The
  // same row serves for each of them.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing writes out what the compressor still buffers, so it has to come before fclose.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

class ReportToolTest : public ::testing::Test {
 protected:
  // The options are filled first and then turned into points, the unit in which the tests below
  // compare positions. The three pictures are a PNG twice as wide as high, a JPEG of 8 x 4 and an
  // .emf whose content is plain text, so that the name alone would promise a metafile.
  void SetUp() override {
    option.Initialize();
    option.ChangeUnitToPoint();
    tool.SetPageOption(&option);
    tool.SetPageList(&pages);
    CCairoCanvas png(200, 100);
    ASSERT_TRUE(png.WritePng(Png()));
    WriteJpeg(Jpeg(), 8, 4);
    std::ofstream(dir.Path() / "list.emf") << "not a picture this build reads";
  }
  fs::path Png() const { return dir.Path() / "wide.png"; }
  fs::path Jpeg() const { return dir.Path() / "red.jpg"; }
  // The cast is unchecked: it holds as long as the tool puts only general pages in the list. An
  // index past the end throws from at().
  CReportGeneralPage& Page(size_t i) { return static_cast<CReportGeneralPage&>(*pages.at(i)); }

  CTempFolder dir;
  PAGE_OPTION_D option;
  CReportPageList pages;
  CStructCalcReportTool tool;
};

TEST_F(ReportToolTest, PicturesAreReadByTheirType) {
  // The bytes are the start of a real JPEG, so the type is recognised and the decoder has to
  // notice the missing rest. The space after \xE0 also ends the hex escape; a "c" directly behind
  // it would be read as another digit.
  std::ofstream(dir.Path() / "cut.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 cut short";
  struct Case {
    const char* file;
    bool ok;
    int w, h;
  } const cases[] = {{"wide.png", true, 200, 100}, {"red.jpg", true, 8, 4}, {"list.emf", false, 0, 0},
                     {"cut.jpg", false, 0, 0},     {"missing.png", false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CCanvasPicture picture;
    int w = 0, h = 0;
    EXPECT_EQ(CReportPicture::Load(dir.Path() / c.file, picture, w, h), c.ok);
    // After a refused load only the return value counts; the sizes are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
  CCanvasPicture jpeg;
  int w = 0, h = 0;
  ASSERT_TRUE(CReportPicture::Load(Jpeg(), jpeg, w, h));
  // Four bytes a pixel, 8 x 4 x 4 = 128. JPEG is lossy, so red and green are checked against
  // limits and not exact values, while alpha, which JPEG does not carry, must be exactly 255.
  ASSERT_EQ(jpeg.rgba.size(), 8u * 4u * 4u);
  EXPECT_GT(jpeg.rgba[0], 240);
  EXPECT_LT(jpeg.rgba[1], 15);
  EXPECT_EQ(jpeg.rgba[3], 255);
}

TEST_F(ReportToolTest, LinesFlowOntoANewPageWhenTheBodyIsFull) {
  tool.WriteStyleTitle2("보 설계", 1);
  // With the title this makes 61 items, more than one body holds and fewer than three pages need.
  for (int i = 0; i < 60; ++i) tool.WriteStyleText("line " + std::to_string(i), 0);
  ASSERT_EQ(pages.size(), 2u);
  const CReportPageFrame f = CReportPage::FrameOf(option, false);
  // The small allowance absorbs the rounding of the line heights added up down the page.
  for (const auto& item : Page(0).Items()) EXPECT_LE(item.y + item.h, f.bottom + 1e-6) << item.text;
  const auto& second = Page(1).Items();
  ASSERT_FALSE(second.empty());
  EXPECT_DOUBLE_EQ(second.front().y, f.top);
  // No line is lost or written twice at the page break.
  EXPECT_EQ(Page(0).Items().size() + second.size(), 61u);

  tool.CreateHoriPage();
  tool.WriteStyleText("landscape", 1);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Page(2).m_bLandscape);
  // A landscape page swaps the sides of the sheet, so its width is the option's height.
  EXPECT_DOUBLE_EQ(Page(2).Frame().width, option.dHeight);
  // Ending the page also ends landscape: the next item opens page index 3, upright again.
  tool.EndPage();
  tool.WriteStyleText("upright again", 0);
  EXPECT_FALSE(Page(3).m_bLandscape);
}

TEST_F(ReportToolTest, PicturesTakeTheRestHalfOrTheirHeightOfTheBody) {
  const CReportPageFrame f = CReportPage::FrameOf(option, false);
  // A full picture below a title takes the rest of the title's page; the next item starts anew.
  tool.WriteStyleTitle2("평면도", 1);
  EXPECT_EQ(tool.WriteImagePage("캡션", Png().string(), 0, 0, 0, 0), 1);
  // A picture that cannot be read returns 0 and opens no page, so the list still has one page
  // although the picture before it filled that page.
  EXPECT_EQ(tool.WriteImagePage("캡션", (dir.Path() / "list.emf").string(), 0, 0, 0, 0), 0);
  ASSERT_EQ(pages.size(), 1u);
  // Item 0 is the title, the picture follows it.
  const auto& picture = Page(0).Items().at(1);
  EXPECT_EQ(picture.kind, CReportGeneralPage::ITEM_PICTURE);
  EXPECT_DOUBLE_EQ(picture.y + picture.h, f.bottom);
  EXPECT_EQ(picture.text, "캡션");

  // Two half pictures share a page, the third opens the next one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tool.WriteImageHalfPage("half", Jpeg().string()), 1);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Page(1).Items().size(), 2u);
  EXPECT_EQ(Page(2).Items().size(), 1u);
  // Closes the page that is still half empty, so that the next picture starts at the top of page
  // index 3.
  tool.EndPage();

  // A picture of no given height takes its own proportion over the body's width.
  double height = 0.0;
  // The height is both input and output. Zero asks for the picture's own proportion: 200 x 100
  // over the body's width gives half that width. A height above zero, as the 100 below, is kept
  // even though 8 x 4 would give another.
  EXPECT_EQ(tool.WriteImageHeight(Png().string(), height, "", 0), 1);
  EXPECT_NEAR(height, (f.right - f.left) / 2.0, 1e-6);
  height = 100.0;
  EXPECT_EQ(tool.WriteImageHeight(Jpeg().string(), height, "", 1), 1);
  EXPECT_DOUBLE_EQ(height, 100.0);
  ASSERT_EQ(pages.size(), 4u);
  // The second picture starts below the first one's height plus a gap of 6 points.
  EXPECT_DOUBLE_EQ(Page(3).Items().at(1).y, f.top + (f.right - f.left) / 2.0 + 6.0);
}

TEST_F(ReportToolTest, TheFooterShowsTheNumberOrTheNumberOfTheTotal) {
  struct Case {
    int bShow, bTotal;
    const char* footer;
  } const cases[] = {{1, 0, "7"}, {1, 1, "7 / 12"}, {0, 1, nullptr}};
  for (const Case& c : cases) {
    CReportGeneralPage page;
    page.m_pPageOption = &option;
    // The numbers are set by hand, so a single page can stand for the seventh of twelve without a
    // list. With bShow at 0 the total is not shown either, though bTotal is 1.
    page.m_nCurPage = 7;
    page.m_nLastPage = 12;
    page.m_bShowPageNum = c.bShow;
    page.m_bShowTotalPage = c.bTotal;
    page.SetTitle("한빛 빌딩");
    CRecordingCanvas dc(595, 842);
    ASSERT_TRUE(page.WritePage(dc));
    std::vector<std::string> texts;
    for (const CCanvasRecord& r : dc.GetRecords())
      if (r.kind == ECanvasOp::TextInRect) texts.push_back(r.text);
    // The vectors are compared whole, so the title must come before the number and no other text
    // may be drawn in a rectangle.
    std::vector<std::string> expected{"한빛 빌딩"};
    if (c.footer) expected.push_back(c.footer);
    EXPECT_EQ(texts, expected);
  }
}

TEST_F(ReportToolTest, AMetafileSheetIsPlacedAsADrawingWhoseTextReachesThePdf) {
  // A small sheet with a frame, a line and one text. The text is what the end of the test looks
  // for, since it can be found in the PDF only if it was passed on as text and not as pixels.
  CEmfCanvas sheet(793, 1120);
  sheet.SetPen(CCanvasPen{});
  sheet.SetBrush(CCanvasBrush::None());
  sheet.DrawPolygon({{24, 24}, {769, 24}, {769, 64}, {24, 64}});
  sheet.DrawLine(24, 44, 769, 44);
  CCanvasFont font;
  font.height = 14.0;
  sheet.SetFont(font);
  sheet.DrawText(30, 27, "기둥 C1");
  ASSERT_TRUE(sheet.Write(dir.Path() / "RC_Colm_1.emf"));
  // A metafile cut short is refused and places nothing.
  std::ifstream in(dir.Path() / "RC_Colm_1.emf", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Dropping the last 30 bytes leaves the header intact and takes away the end of the record list.
  std::ofstream(dir.Path() / "cut.emf", std::ios::binary) << bytes.substr(0, bytes.size() - 30);
  EXPECT_EQ(tool.WriteImagePage((dir.Path() / "cut.emf").string(), 0, 0, 0, 0), 0);
  EXPECT_TRUE(pages.empty());

  ASSERT_EQ(tool.WriteImagePage((dir.Path() / "RC_Colm_1.emf").string(), 0, 0, 0, 0), 1);
  ASSERT_EQ(pages.size(), 1u);
  const auto& item = Page(0).Items().at(0);
  // The metafile is held as SVG, which keeps it a drawing; its width of 793 is the sheet's own.
  EXPECT_FALSE(item.picture.svg.empty());
  EXPECT_EQ(item.picW, 793);

  const fs::path pdf = dir.Path() / "page.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  ASSERT_GT(target.StartDoc("page", pdf), 0);
  ASSERT_GT(target.StartPage(), 0);
  ICanvas& dc = *target.GetPageCanvas();
  // The page is laid out in points, 72 to the inch, and the target counts in device dots. At 600
  // dpi, for example, the factor would be 600 / 72 = 8.33.
  dc.Scale(target.GetDeviceCaps().dpiX / 72.0, target.GetDeviceCaps().dpiY / 72.0);
  EXPECT_TRUE(Page(0).WritePage(dc));
  ASSERT_GT(target.EndPage(), 0);
  ASSERT_GT(target.EndDoc(), 0);
  // The file is read only after EndDoc, which completes it.
  const std::vector<std::string> texts = PdfPageTexts(pdf);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("기둥 C1"), std::string::npos) << texts[0];
}

}  // namespace
