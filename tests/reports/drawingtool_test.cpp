// The form drawing tool: splitting at emphasis markers, texts in rectangles, helpers without a
// font, and reading pictures for the forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "src/reports/drawingtool.h"
#include "src/reports/reportpage_drawobj.h"
#include "tests/reports/formtestcanvas.h"

namespace fs = std::filesystem;

namespace {

// Each entry pairs ordinary text with the emphasised text that follows it, and either half may be
// empty. A text without markers returns 1 with no entries; a split returns 0. A marker left open
// emphasises the rest, so "x {open" gives "x " and "open".
TEST(FormDrawingTool, SplitsATextAtTheEmphasisMarkers) {
  struct Case {
    std::string text;
    int nResult;
    std::vector<T_WORD_SUB_D> entries;
  };
  const Case cases[] = {
      {"plain text", 1, {}},
      {"", 1, {}},
      {"따라서 {Ⅶ-0.150g} 입니다.", 0, {{"따라서 ", "Ⅶ-0.150g"}, {" 입니다.", ""}}},
      {"{a}{b}c", 0, {{"", "a"}, {"", "b"}, {"c", ""}}},
      {"x {open", 0, {{"x ", "open"}}},
  };
  for (const Case& c : cases) {
    // Starts with an old entry to show that the list is emptied, even when there is nothing to
    // split.
    std::vector<T_WORD_SUB_D> entries{{"old", "old"}};
    EXPECT_EQ(CDrawingTool::GetSafetyWord(c.text, entries, "{", "}"), c.nResult) << c.text;
    EXPECT_EQ(entries, c.entries) << c.text;
  }
}

// Expected positions rest on the test canvas, which measures a character as half the font height,
// so they don't depend on installed fonts.
TEST(FormDrawingTool, TextsWrapAtBlanksAndBreakAtLineBreaksInsideTheirRectangle) {
  CDrawingTool tool;
  CCanvasFont font;
  font.height = 100;
  CFormTestCanvas dc;
  // 50 a character: "aaaa bbbb" is 450 wide and wraps in 300.
  EXPECT_TRUE(tool.DrawTextW(dc, "aaaa bbbb\ncc", &font, 2, 0xFF000000u, {0, 0, 300, 600}));
  const std::vector<const CCanvasRecord*> t = dc.Texts();
  // The blank at the wrap belongs to neither line, and the line break starts a third one.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0]->text, "aaaa");
  EXPECT_EQ(t[1]->text, "bbbb");
  EXPECT_EQ(t[2]->text, "cc");
  EXPECT_DOUBLE_EQ(t[0]->points[0].y, 150);  // three lines of 100 centred in 600
  EXPECT_DOUBLE_EQ(t[1]->points[0].y, 250);
  // "cc" is 2 * 50 = 100 wide, so against the right edge at 300 it begins at 200.
  EXPECT_DOUBLE_EQ(t[2]->points[2].x, 200);  // right-aligned
}

// A null font is refused before drawing: the calls return false and the canvas has no records, not
// even a font or state change.
TEST(FormDrawingTool, HelpersWithoutAFontDrawNothingAndFail) {
  CDrawingTool tool;
  CFormTestCanvas dc;
  double advance = 1, height = 1;
  EXPECT_FALSE(tool.DrawTextW(dc, "a", nullptr, 0, 0xFF000000u, {0, 0, 100, 100}));
  EXPECT_FALSE(tool.DrawSafetyText(dc, "a", nullptr, 0, 0xFF000000u, {0, 0, 100, 100}, advance, height, 0));
  EXPECT_FALSE(tool.Draw_SafetyContent(dc, "a", nullptr, {0, 0, 100, 100}, 0));
  EXPECT_FALSE(tool.Draw_SafetyContent2(dc, "a", nullptr, {0, 0, 100, 100}, 0));
  EXPECT_TRUE(dc.GetRecords().empty());
  EXPECT_EQ(tool.GetStringBound(dc, nullptr, "a"), T_REPORT_RECTF{});
}

// Unlike GetSafetyWord, which emphasises the rest after an open marker, this drawing keeps the
// text whole: one text record with the marker characters in it, and no ellipse.
TEST(FormDrawingTool, UnclosedMarkersAreOrdinaryCharacters) {
  CDrawingTool tool;
  CCanvasFont font;
  font.height = 100;
  CFormTestCanvas dc;
  EXPECT_TRUE(tool.Draw_SafetyContent2(dc, "a_b [c", &font, {0, 0, 2000, 200}, 0));
  ASSERT_EQ(dc.Texts().size(), 1u);
  EXPECT_EQ(dc.Texts()[0]->text, "a_b [c");
  EXPECT_TRUE(dc.Of(ECanvasOp::Ellipse).empty());
}

TEST(FormDrawingTool, PicturesAreReadByTheirContentAndUnreadableOnesSkipped) {
  CTempFolder tmp;
  const fs::path png = tmp.Path() / "seal.png";
  {
    CCairoCanvas pic(5, 3);
    ASSERT_TRUE(pic.WritePng(png));
  }
  // A 2 × 1 BMP of 24 bits: a red and a blue pixel.
  const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
  const fs::path bmpPath = tmp.Path() / "seal.bmp";
  // Named like a JPEG but holding plain text, so a reader that went by the extension would be
  // misled.
  const fs::path text = tmp.Path() / "seal.jpg";
  FILE* f = fopen(bmpPath.c_str(), "wb");
  fwrite(bmp, 1, sizeof bmp, f);
  // Closing writes out the buffered bytes; the picture could not be read fully before that.
  fclose(f);
  f = fopen(text.c_str(), "wb");
  fputs("not a picture", f);
  fclose(f);

  CCanvasPicture picture;
  ASSERT_TRUE(CReportPage_DrawObj::LoadPicture(png.string(), picture));
  EXPECT_EQ(picture.width, 5);
  EXPECT_EQ(picture.height, 3);
  // Four bytes a pixel: 5 * 3 * 4 = 60.
  EXPECT_EQ(picture.rgba.size(), 5u * 3 * 4);
  ASSERT_TRUE(CReportPage_DrawObj::LoadPicture(bmpPath.string(), picture));
  // The same picture object is used again, so this also shows that the earlier 60 bytes were
  // replaced by the 8 of the new picture.
  EXPECT_EQ(picture.rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 255}));
  // Three kinds of failure: content that is no picture, a path that does not exist, and a folder.
  // Drawing them reports false and leaves the canvas untouched.
  for (const fs::path& bad : {text, tmp.Path() / "missing.png", tmp.Path()}) {
    EXPECT_FALSE(CReportPage_DrawObj::LoadPicture(bad.string(), picture)) << bad;
    CFormTestCanvas dc;
    EXPECT_FALSE(CReportPage_DrawObj::DrawImageRect(dc, bad.string(), 0, 0, 10, 10, 0));
    EXPECT_TRUE(dc.GetRecords().empty());
  }
}

}  // namespace
