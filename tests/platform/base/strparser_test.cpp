/*
 * Shows how CStrParser turns text into one number, an exact pair or a distance list, and that
 * malformed text is refused as a whole.
 */
#include "platform/base/strparser.h"

#include <gtest/gtest.h>

TEST(StrParser, OneAndTwoNumbersTakeTheWholeText) {
  const std::pair<const char*, bool> one[] = {{"1.5", true},   {"+2", true},   {"-3e2", true}, {"", false},
                                              {"1.5x", false}, {"1 2", false}, {"inf", false}, {"abc", false}};
  for (auto [text, ok] : one) {
    // 7.0 marks the output beforehand, so a refused text that still wrote to v would show.
    double v = 7.0;
    EXPECT_EQ(CStrParser::GetFloatNumber(text, v), ok) << text;
    if (!ok) {
      EXPECT_EQ(v, 7.0) << text;
    }
  }
  double a = 0.0, b = 0.0;
  EXPECT_TRUE(CStrParser::Get2FloatNumber(" 1.2 , 3", a, b));
  EXPECT_EQ(a, 1.2);
  EXPECT_EQ(b, 3.0);
  for (const char* bad : {"1", "1, 2, 3", "1, x", ""}) EXPECT_FALSE(CStrParser::Get2FloatNumber(bad, a, b)) << bad;
}

TEST(StrParser, DistanceListsRepeatWithAnAt) {
  std::vector<double> v;
  ASSERT_TRUE(CStrParser::GetUEDistance("1, 2@0.5 3", v));
  EXPECT_EQ(v, (std::vector<double>{1.0, 0.5, 0.5, 3.0}));
  for (const char* bad : {"", " , ", "0@3", "x@3", "2@", "1, a"}) {
    v = {9.0};
    EXPECT_FALSE(CStrParser::GetUEDistance(bad, v)) << bad;
    EXPECT_EQ(v, std::vector<double>{9.0}) << bad;
  }
}
