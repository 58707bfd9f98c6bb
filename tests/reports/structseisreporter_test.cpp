// The seismic capacity report's two pages: the layout of the criteria page, the grid tables, the
// conclusion and magnitude sentences of the result page, the seal, the fonts and the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/scopedenv.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/pdftools.h"   // tests/platform/base
#include "tests/reports/formtestcanvas.h"
#include "src/reports/structseisreporter.h"

namespace fs = std::filesystem;

namespace {

// Line heights of the 9, 10 and 12 point texts, in 1/1440 inch. Each equals the point size ×
// 20.0126 plus 56.693: 12 × 20.0126 = 240.1512, the font height checked further down, and the sum
// is 296.844.
constexpr double L9 = 236.806, L10 = 256.819, L12 = 296.844;

// S × 2/3 × I × Fa with I = 1.5 and Fa = 1 is S.
T_SEISMIC_REPORT Report(double pga, const std::string& project = "한빛 빌딩") {
  // The other two factors cancel the 2/3, so the argument is the acceleration the report prints:
  // 0.15 × 2/3 × 1.5 × 1 = 0.15, shown as "0.150g".
  T_SEISMIC_REPORT r;
  r.strProject = project;
  r.strCompany = "구조사무소";
  r.strSigner = "홍길동";
  r.dFactor1 = pga;
  r.dFactor2 = 1.5;
  r.dFactor3 = 1.0;
  return r;
}

// Keeps the stored order, so comparing the result with a list checks the sequence as well as the
// wording.
std::vector<std::string> TextsOf(const RPT_DATA& block) {
  std::vector<std::string> out;
  for (const RPT_TEXT& t : block.arrTexts) out.push_back(t.strText);
  return out;
}

// The boundaries (tops and the last bottom) of the rows of a grid block of the given columns.
std::vector<double> RowBounds(const RPT_DATA& block, size_t nCols) {
  // Relies on cells being stored row by row: every nCols-th cell starts a row. The block must have
  // at least one cell, since the last one supplies the closing edge. Seven rows give eight
  // boundaries.
  std::vector<double> b;
  for (size_t i = 0; i < block.arrRects.size(); i += nCols) b.push_back(block.arrRects[i].rect.y);
  const T_REPORT_RECTF& last = block.arrRects.back().rect;
  b.push_back(last.y + last.h);
  return b;
}

TEST(SeismicReportPages, PageOneHoldsHeadingStatementTitleTableAndCriteriaBoxInOrder) {
  CStructSeisReporter rep(Report(0.15));
  ASSERT_EQ(rep.arrPages.size(), 2u);
  // The line heights come first because the later expectations on this page are multiples of them.
  EXPECT_NEAR(rep.dSize9, L9, 1e-3);
  EXPECT_NEAR(rep.dSize10, L10, 1e-3);
  EXPECT_NEAR(rep.dSize12, L12, 1e-3);
  // The block order is the drawing order, not the order down the page: the table is block 3 and
  // the criteria box block 4, yet the table stands below the box.
  const std::vector<RPT_DATA>& blocks = rep.arrPages[0].arrBlocks;
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(TextsOf(blocks[0]), std::vector<std::string>{"<<내진능력 확인서>>"});
  // A search from the end limited to position 0 answers 0 only if the text starts with these
  // words, so the rest of the statement is left open.
  EXPECT_EQ(blocks[1].arrTexts.at(0).strText.rfind("본 내진 능력 확인서는", 0), 0u);
  EXPECT_EQ(TextsOf(blocks[2]), std::vector<std::string>{"내진능력 산정 기준 (제60조의2 관련)"});
  EXPECT_EQ(blocks[3].arrTexts.at(0).strText, "최대지반가속도(g)");

  // The criteria box: 22 lines, an empty one at a short pitch, the four blanks at a text pitch.
  const std::vector<RPT_TEXT>& lines = blocks[4].arrTexts;
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0].strText, "1. 내진능력 표기방법");
  EXPECT_EQ(lines[2].strText, "소수점 이하 4번째 자리에서 반올림하여 소수점 이하 3번째 자리까지 표기한다. (예시 : Ⅶ-0.150g)");
  EXPECT_EQ(lines[17].strText.back(), ' ');
  EXPECT_EQ(lines[21].strText, "   가 해당되는 범위에 대응하는 수정 메르칼리 진도 등급(MMI 등급)으로 한다.");
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const bool bEmpty = i == 3 || i == 10;
    EXPECT_EQ(lines[i].strText.empty(), bEmpty);
    EXPECT_NEAR(lines[i].rect.h, bEmpty ? 0.75 * L9 : 1.35 * L10, 1e-2);
    if (i > 0) {
      EXPECT_NEAR(lines[i].rect.y, lines[i - 1].rect.y + lines[i - 1].rect.h, 1e-2);
    }
  }
  // Four blanks are not an empty string, so this line gets the full text height and leaves room in
  // the box.
  EXPECT_EQ(lines[19].strText, "    ");

  // The table: 13 rows of 1.4 × L10, L9 × 0.75 below the end of the last line.
  const RPT_DATA& mmi = blocks[3];
  ASSERT_EQ(mmi.arrRects.size(), 26u);
  EXPECT_NEAR(mmi.arrRects[0].rect.y, lines[21].rect.y + lines[21].rect.h + 0.75 * L9, 1e-2);
  for (const RPT_RECT& cell : mmi.arrRects) EXPECT_NEAR(cell.rect.h, 1.4 * L10, 1e-2);
  EXPECT_EQ(mmi.arrTexts[1].strText, "내진능력(MMI 등급)");
  EXPECT_EQ(mmi.arrTexts.back().strText, "XII");

  // Drawn, the texts come in the blocks' order.
  CFormTestCanvas dc;
  EXPECT_TRUE(rep.DrawPage(dc, 0));
  const int heading = dc.IndexOf("<<내진능력 확인서>>"), title = dc.IndexOf("내진능력 산정 기준 (제60조의2 관련)");
  const int table = dc.IndexOf("최대지반가속도(g)"), box = dc.IndexOf("1. 내진능력 표기방법");
  // A text that is not found has index -1 and breaks the chain of comparisons, so no separate
  // check for presence is needed.
  EXPECT_TRUE(heading == 0 && heading < title && title < table && table < box) << heading << title << table << box;
  EXPECT_EQ(dc.Texts().back()->text, "   가 해당되는 범위에 대응하는 수정 메르칼리 진도 등급(MMI 등급)으로 한다.");
}

TEST(SeismicReportPages, TablesDrawInnerLinesOnceAndTheMagnitudeRowsFallOnIntensityRows) {
  CStructSeisReporter rep(Report(0.15));
  struct Case {
    int nPage, nBlock;
    size_t nCols, nRows;
    bool bRight;
  };
  // The MMI table; the magnitude and the intensity table (page 2, after the caption).
  const Case cases[] = {{0, 3, 2, 13, true}, {1, 5, 1, 7, false}, {1, 6, 3, 13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nPage << "/" << c.nBlock);
    const RPT_DATA& block = rep.arrPages[c.nPage].arrBlocks.at(c.nBlock);
    ASSERT_EQ(block.arrRects.size(), c.nCols * c.nRows);
    for (size_t i = 0; i < block.arrRects.size(); ++i) {
      const RPT_RECT& cell = block.arrRects[i];
      // Row and column follow from the storage order: in a table of three columns, cell 5 is row
      // 1, column 2.
      const size_t r = i / c.nCols, col = i % c.nCols;
      // An edge between two cells belongs to one of them. Only the first row draws tops and only
      // the first column left sides; elsewhere the bottom of the cell above and the right side of
      // the cell before do the work.
      EXPECT_EQ(cell.bTop, r == 0 ? 1 : 0);
      EXPECT_EQ(cell.bLeft, col == 0 ? 1 : 0);
      EXPECT_EQ(cell.bBottom, 1);
      EXPECT_EQ(cell.bRight, c.bRight ? 1 : 0);
    }
  }
  const RPT_DATA& magnitude = rep.arrPages[1].arrBlocks[5];
  const RPT_DATA& intensity = rep.arrPages[1].arrBlocks[6];
  EXPECT_EQ(TextsOf(magnitude), (std::vector<std::string>{"규모", "1.0~2.9", "3.0~3.9", "4.0~4.9", "5.0~5.9",
                                                          "6.0~6.9", "7.0이상"}));
  // Row 7 of three columns, first cell: the heading is row 0, so the class number equals the row
  // number.
  EXPECT_EQ(intensity.arrTexts.at(3 * 7).strText, "VII");
  const std::vector<double> mag = RowBounds(magnitude, 1), inten = RowBounds(intensity, 3);
  // Heading, I, II to III, IV to V, VI to VII, VIII to IX, X to XII.
  const size_t at[] = {0, 1, 2, 4, 6, 8, 10, 13};
  ASSERT_EQ(mag.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(mag[i], inten[at[i]], 0.05) << i;
  // The intensity table closes the magnitude table on its right.
  EXPECT_NEAR(intensity.arrRects[0].rect.x, magnitude.arrRects[0].rect.x + magnitude.arrRects[0].rect.w, 0.05);

  // Drawn: each set side once, nothing for the cleared ones.
  CFormTestCanvas dc;
  CStructSeisReporter one(Report(0.15));
  // The page is reduced to the table alone, so the line count below has no share from other
  // blocks.
  one.arrPages[0].arrBlocks = {rep.arrPages[0].arrBlocks[3]};
  EXPECT_TRUE(one.DrawPage(dc, 0));
  // 26 cells draw a bottom and a right side, 52 lines; the first row adds 2 tops and the first
  // column 13 left sides, 67 together.
  EXPECT_EQ(dc.Of(ECanvasOp::Line).size(), 26u * 2 + 2 + 13);
}

TEST(SeismicReportPages, GridCellTextsAreOrderedByColumnThenRowAndTheLastOneKept) {
  CStructSeisReporter rep(Report(0.15));
  CStructSeisReporter::CellMap cells;
  // The key is column first, then row, and a cell holds text, font and alignment. The second text
  // stored at {0, 0} replaces the first.
  cells[{1, 0}] = {"b", nullptr, 0};
  cells[{0, 1}] = {"c", nullptr, 2};
  cells[{0, 0}] = {"x", nullptr, 1};
  cells[{0, 0}] = {"a", nullptr, 1};
  std::vector<std::string> order;
  for (const auto& [key, cell] : cells) order.push_back(cell.strText);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b"}));
  RPT_DATA block;
  block.arrRects.resize(3);  // replaced
  // Columns are 250 and 750 wide, rows 200 high. The last cell is at x = 100 + 250 = 350 and y =
  // 200 + 200 = 400. It has no text but still gets its rectangle, hence four rectangles and three
  // texts. The text "c", column 0 of row 1, lies at 100, 400.
  rep.AddGridTable(100, 200, 1000, 400, {0.25, 0.75}, {0.5, 0.5}, cells, block);
  ASSERT_EQ(block.arrRects.size(), 4u);
  EXPECT_EQ(block.arrRects[3].rect, (T_REPORT_RECTF{350, 400, 750, 200}));
  ASSERT_EQ(TextsOf(block), (std::vector<std::string>{"a", "b", "c"}));  // laid out row by row
  EXPECT_EQ(block.arrTexts[2].rect, (T_REPORT_RECTF{100, 400, 250, 200}));
  EXPECT_EQ(block.arrTexts[2].nAlign, 2);
  EXPECT_NE(block.arrTexts[2].pFont, nullptr);  // the default font
}

TEST(SeismicReportPages, TheConclusionWrapsPastFortyFiveCharactersAndMovesWhatFollows) {
  struct Case {
    std::string project;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"한빛 빌딩", {"따라서 한빛 빌딩의 내진능력은 {Ⅶ-0.150g} 입니다."}},
      {"", {"따라서 본 건축물의 내진능력은 {Ⅶ-0.150g} 입니다."}},
      {"서울특별시 중구 세종대로 한빛타워 신축공사 제2공구 업무시설동 본관 1동",
       {"따라서 서울특별시 중구 세종대로 한빛타워 신축공사 제2공구 업무시설동 본관 1동의 ",
        "내진능력은 {Ⅶ-0.150g} 입니다."}},
  };
  // The place of the magnitude sentence under a conclusion of one line, the reference for the
  // shifts below.
  const double firstY = CStructSeisReporter(Report(0.15)).arrPages[1].arrBlocks[2].arrTexts[0].rect.y;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    CStructSeisReporter rep(Report(0.15, c.project));
    const std::vector<RPT_DATA>& blocks = rep.arrPages[1].arrBlocks;
    // The long name fills the first line with 45 characters before its trailing blank, and the
    // rest wraps. The count is in characters, not UTF-8 bytes, of which the one-line sentences
    // have more than 45 as well. An empty project is replaced by a general wording.
    EXPECT_EQ(TextsOf(blocks[1]), c.lines);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_NEAR(blocks[1].arrTexts[i].rect.h, L12, 1e-3);
    // The magnitude sentence moves down one line height per added line.
    EXPECT_NEAR(blocks[2].arrTexts[0].rect.y, firstY + (c.lines.size() - 1) * L12, 1e-2);
  }

  // The notation is drawn in the bold 12-point font, without its braces.
  CStructSeisReporter rep(Report(0.15, ""));
  CFormTestCanvas dc;
  EXPECT_TRUE(rep.DrawPage(dc, 1));
  const CCanvasRecord* notation = dc.Find("Ⅶ-0.150g");
  ASSERT_NE(notation, nullptr);
  EXPECT_EQ(notation->font.weight, 700);
  // This is the height of the letters, 12 × 20.0126, which is smaller than the line height used
  // for the spacing.
  EXPECT_NEAR(notation->font.height, 240.1512, 1e-3);
  EXPECT_EQ(dc.Find("따라서 본 건축물의 내진능력은 ")->font.weight, 400);
  // The braces only mark where the bold part begins and ends, so they must not reach the canvas.
  EXPECT_EQ(dc.Joined().find_first_of("{}"), std::string::npos);
}

TEST(SeismicReportPages, TheMagnitudeSentenceAndTheClassFollowTheRange) {
  struct Case {
    double pga;
    std::string emphasis, second, mmi;
  };
  // The second line of the sentence depends on where the first one breaks, so it differs between
  // ranges. At 20000 no class applies and the text "ERROR" appears in its place.
  const Case cases[] = {
      {0.6, "규모 6.0~6.9 수준의 지진에 저항", "있습니다.", "Ⅸ"},
      {1.5, "규모 7.0이상 수준의 지진에 저항", "습니다.", "Ⅹ"},
      {20000.0, "", "습니다.", "ERROR"},  // no range: only the class is checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pga);
    CStructSeisReporter rep(Report(c.pga));
    const std::vector<RPT_DATA>& blocks = rep.arrPages[1].arrBlocks;
    // Without this test the last case would look for a pair of empty braces.
    if (!c.emphasis.empty()) {
      EXPECT_NE(blocks[2].arrTexts[0].strText.find("{" + c.emphasis + "}"), std::string::npos);
    }
    EXPECT_EQ(blocks[3].arrTexts[0].strText, c.second);
    // The class has to agree in the opening sentence and in the notation of the conclusion, which
    // stand in separate blocks.
    EXPECT_NE(blocks[0].arrTexts[0].strText.find("(MMI등급)은 " + c.mmi + "입니다."), std::string::npos);
    EXPECT_NE(blocks[1].arrTexts[0].strText.find("{" + c.mmi + "-"), std::string::npos);
  }
}

TEST(SeismicReportPages, TheSealIsDrawnOnlyForAPictureFileThatExists) {
  CTempFolder tmp;
  const fs::path png = tmp.Path() / "seal.png";
  {
    CCairoCanvas pic(4, 4);
    ASSERT_TRUE(pic.WritePng(png));
  }
  // A file that exists but cannot be read as a picture: existence alone must not lead to a seal.
  const fs::path broken = tmp.Path() / "broken.png";
  {
    FILE* f = fopen(broken.c_str(), "wb");
    fputs("not a picture", f);
    fclose(f);
  }
  struct Case {
    std::string path;
    bool bDrawn;
  };
  const Case cases[] = {{"", false}, {(tmp.Path() / "missing.png").string(), false}, {broken.string(), false},
                        {png.string(), true}};
  // The same page without a seal. Equal numbers of texts and lines show that the seal adds a
  // picture and leaves the rest in place.
  CFormTestCanvas bare;
  CStructSeisReporter plain(Report(0.15));
  plain.DrawPage(bare, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    T_SEISMIC_REPORT data = Report(0.15);
    data.strSealImage = c.path;
    CStructSeisReporter rep(data);
    // Set after construction, so the shift has to be applied while drawing. Two different values
    // reveal swapped axes.
    rep.dOriginX = 10;
    rep.dOriginY = 20;
    CFormTestCanvas dc;
    EXPECT_TRUE(rep.DrawPage(dc, 1));
    const std::vector<const CCanvasRecord*> pictures = dc.Of(ECanvasOp::Picture);
    ASSERT_EQ(pictures.size(), c.bDrawn ? 1u : 0u);
    EXPECT_EQ(dc.Texts().size(), bare.Texts().size());
    EXPECT_EQ(dc.Of(ECanvasOp::Line).size(), bare.Of(ECanvasOp::Line).size());
    if (c.bDrawn) {
      // The left edge is 600 before the inner right edge and the seal is 1000 wide, so it reaches
      // 400 past that edge. Its bottom rests on nLastY, shifted by the top margin and the origin.
      const double x = rep.dPageWidth + 10 - rep.dInset - 600, y = rep.nLastY + 20 + rep.dTop - rep.dSealHeight;
      EXPECT_NEAR(pictures[0]->points[0].x, x, 1e-6);
      EXPECT_NEAR(pictures[0]->points[0].y, y, 1e-6);
      EXPECT_NEAR(pictures[0]->points[1].x, x + 1000, 1e-6);
      EXPECT_NEAR(pictures[0]->points[1].y, y + rep.dSealHeight, 1e-6);
      EXPECT_EQ(pictures[0]->picture.width, 4);
      // Four bytes for each of the 4 × 4 pixels, 64 in all.
      EXPECT_EQ(pictures[0]->picture.rgba.size(), 4u * 4 * 4);
      EXPECT_EQ(dc.GetRecords().back().kind, ECanvasOp::Picture);  // on top of the page
    }
  }
}

TEST(SeismicReportPages, APageOutsideTheTwoDrawsNothingAndAnswersFalse) {
  CStructSeisReporter rep(Report(0.15));
  // -1 and 2 are the nearest numbers outside the valid 0 and 1; 7 is farther off. The canvas must
  // stay empty, so the page number has to be checked before the first stroke.
  for (int nPage : {-1, 2, 7}) {
    CFormTestCanvas dc;
    EXPECT_FALSE(rep.DrawPage(dc, nPage)) << nPage;
    EXPECT_TRUE(dc.GetRecords().empty()) << nPage;
  }
}

TEST(SeismicReportPages, AFaceThatIsNotInstalledDrawsInTheDefaultKoreanFace) {
  CStructSeisReporter rep(Report(0.15));
  CFormTestCanvas dc;
  EXPECT_TRUE(rep.DrawPage(dc, 0));
  EXPECT_TRUE(rep.DrawPage(dc, 1));
  const std::vector<const CCanvasRecord*> texts = dc.Texts();
  // Both pages were recorded on one canvas. The lower limit keeps the loop below from passing on a
  // nearly empty recording.
  ASSERT_GT(texts.size(), 60u);
  // The expected face is resolved by the same function instead of being written down, since the
  // outcome depends on the fonts installed where the test runs.
  const std::string face = CCairoCanvas::ResolveFace("맑은 고딕");
  for (const CCanvasRecord* t : texts) EXPECT_EQ(t->font.faceName, face) << t->text;
  // The two functions differ in how they treat an unknown face: the first answers null, which the
  // caller has to handle, the second returns the default font.
  EXPECT_EQ(CDrawingTool::CreateFont("no such face 83", 200, false), nullptr);
  EXPECT_EQ(CDrawingTool::CreateFontOrDefault("no such face 83", 200, true)->faceName, "NanumGothic");
}

TEST(SeismicReportPages, APdfOfThePagesHasTwoPagesThatReadAsTheReport) {
  CStructSeisReporter rep(Report(0.15));
  CTempFolder out;
  const fs::path pdf = out.Path() / "seismic.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  ASSERT_GT(target.StartDoc("seismic", pdf), 0);
  // Each page is opened and closed on its own, and its canvas is fetched and scaled inside the
  // loop, so both pages are drawn in 1/1440 inch.
  for (int n = 0; n < 2; ++n) {
    ASSERT_GT(target.StartPage(), 0);
    ICanvas& dc = *target.GetPageCanvas();
    dc.Scale(target.GetDeviceCaps().dpiX / 1440.0, target.GetDeviceCaps().dpiY / 1440.0);
    EXPECT_TRUE(rep.DrawPage(dc, n));
    ASSERT_GT(target.EndPage(), 0);
  }
  ASSERT_GT(target.EndDoc(), 0);
  const std::vector<std::string> pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("<<내진능력 확인서>>"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("4.191 이상"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Ⅶ-0.150g"), std::string::npos) << pages[1];
  // Checks in the finished file, too, that the emphasis markers are gone, as the text read back
  // from it is what a reader could copy.
  EXPECT_EQ(pages[1].find_first_of("{}"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("홍길동 (인)"), std::string::npos) << pages[1];
}

}  // namespace
