// Metafiles written by the metafile canvas and read back through SVG: a sheet with a table is a
// sound metafile whose SVG holds its text and lines, the frame is the one asked for, and damaged
// metafiles are refused without a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/emfcanvas.h"
#include "platform/base/emfpicture.h"

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t U32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A sheet as the member lists draw it: a framed table of three rows with a group name.
Bytes TableSheet(double frameHeight = 0.0) {
  CEmfCanvas dc(793, 1120);
  dc.SetPen(CCanvasPen{});
  dc.SetBrush(CCanvasBrush{CCanvasColor{232, 236, 244, 255}, false});
  dc.DrawPolygon({{24, 24}, {769, 24}, {769, 84}, {24, 84}});
  for (double y : {44.0, 64.0}) dc.DrawLine(24, y, 769, y);
  dc.DrawLine(300, 24, 300, 84);
  CCanvasFont font;
  font.height = 11.0;
  font.weight = 700;
  dc.SetFont(font);
  dc.DrawText(28, 28, "기둥 C1");
  font.weight = 400;
  dc.SetFont(font);
  dc.DrawTextInRect(300, 48, 469, 20, "8-D22", CANVAS_ALIGN_CENTER);
  dc.DrawArc(400, 90, 40, 40, {440, 110}, {420, 90});
  return dc.GetBytes(0.0, frameHeight);
}

// The offset of the first record of the type after the header; 0 when there is none.
size_t FindRecord(const Bytes& b, uint32_t type) {
  for (size_t at = U32(b, 4); at + 8 <= b.size(); at += U32(b, at + 4)) {
    if (U32(b, at) == type) return at;
    if (U32(b, at + 4) == 0) break;
  }
  return 0;
}

TEST(EmfCanvasTest, ASheetWithATableIsASoundMetafileWhoseSvgHoldsItsTextAndLines) {
  const Bytes emf = TableSheet();
  ASSERT_TRUE(CEmfPicture::IsEmf(emf));
  EXPECT_TRUE(CEmfPicture::IsSound(emf));
  EXPECT_EQ(U32(emf, 48), emf.size());  // the header's byte count
  std::string svg;
  ASSERT_TRUE(CEmfPicture::ToSvg(emf, svg));
  EXPECT_NE(svg.find("기둥 C1"), std::string::npos) << svg.substr(0, 2000);
  EXPECT_NE(svg.find("8-D22"), std::string::npos);
  // The frame, two rules, the column line and the arc: at least five drawn shapes.
  const std::regex shape("<svg:(path|polyline|polygon|rect|line)\\b");
  EXPECT_GE(std::distance(std::sregex_iterator(svg.begin(), svg.end(), shape), std::sregex_iterator()), 5) << svg;
  // The font record names the face.
  EXPECT_NE(svg.find("NanumGothic"), std::string::npos);

  CCanvasPicture picture;
  int w = 0, h = 0;
  ASSERT_TRUE(CEmfPicture::Load(emf, picture, w, h));
  EXPECT_FALSE(picture.svg.empty());
  EXPECT_EQ(w, 793);
  EXPECT_EQ(h, 1120);
}

TEST(EmfCanvasTest, TheFrameIsTheOneAskedForInHundredthsOfAMillimetre) {
  const Bytes emf = TableSheet(224.0);
  EXPECT_EQ(U32(emf, 32), static_cast<uint32_t>(std::lround(793 * 2540.0 / 96.0)));
  EXPECT_EQ(U32(emf, 36), static_cast<uint32_t>(std::lround(224 * 2540.0 / 96.0)));
  EXPECT_EQ(U32(emf, 20), 224u);  // bounds
}

TEST(EmfPictureTest, DamagedMetafilesAreRefusedWithoutAPicture) {
  const Bytes good = TableSheet();
  const size_t text = FindRecord(good, 84), poly = FindRecord(good, 4), sel = FindRecord(good, 37);
  ASSERT_NE(text, 0u);
  ASSERT_NE(sel, 0u);
  ASSERT_NE(poly, 0u);
  const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages = {
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"end record missing", [](Bytes& b) { b.resize(b.size() - 20); Put32(b, 48, static_cast<uint32_t>(b.size())); }},
      {"byte count beyond the file", [](Bytes& b) { Put32(b, 48, static_cast<uint32_t>(b.size() + 64)); }},
      {"signature", [](Bytes& b) { b[40] ^= 0xFF; }},
      {"record size not whole words", [poly](Bytes& b) { Put32(b, poly + 4, U32(b, poly + 4) + 2); }},
      {"record size past the end", [poly](Bytes& b) { Put32(b, poly + 4, 0x7FFFFFF0u); }},
      {"point count past the record", [poly](Bytes& b) { Put32(b, poly + 24, 100000); }},
      {"text past the record", [text](Bytes& b) { Put32(b, text + 44, 0x40000000u); }},
      {"spacing past the record", [text](Bytes& b) { Put32(b, text + 72, U32(b, text + 4) - 4); }},
      {"object beyond the table", [sel](Bytes& b) { Put32(b, sel + 8, 7); }},
      {"garbage", [](Bytes& b) { b.assign(512, 0xAB); }},
  };
  for (const auto& [name, damage] : damages) {
    Bytes b = good;
    damage(b);
    EXPECT_FALSE(CEmfPicture::IsSound(b)) << name;
    std::string svg;
    EXPECT_FALSE(CEmfPicture::ToSvg(b, svg)) << name;
    CCanvasPicture picture;
    int w = 0, h = 0;
    EXPECT_FALSE(CEmfPicture::Load(b, picture, w, h)) << name;
  }
}

}  // namespace
