// Successive names from a start text.
#include "platform/base/autoidmaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AutoIDMaker, TrailingDigitsCountUpAndCarry) {
  const struct {
    const char* start;
    std::vector<std::string> next;
  } cases[] = {
      {"B0", {"B1", "B2"}}, {"B9", {"B10", "B11"}}, {"C09", {"C10"}},
      {"X99", {"X100"}},    {"G", {"G1", "G2"}},    {"2F-7", {"2F-8"}},
  };
  for (const auto& c : cases) {
    CAutoIDMaker maker;
    maker.SetStartID(c.start);
    for (const std::string& expected : c.next) EXPECT_EQ(maker.GetNextName(), expected) << c.start;
  }
}
