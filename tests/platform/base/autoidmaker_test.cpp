// Successive names from a start text.
#include "platform/base/autoidmaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One maker carries on from its own last result: "B9" gives "B10", then "B11". Zero padding is
// kept while the number fits, so "C09" gives "C10", and "X99" widens to "X100". A start text
// without digits gets a 1 appended.
TEST(AutoIDMaker, TrailingDigitsCountUpAndCarry) {
  const struct {
    const char* start;
    std::vector<std::string> next;
  } cases[] = {
      {"B0", {"B1", "B2"}},
      {"B9", {"B10", "B11"}},
      {"C09", {"C10"}},
      {"X99", {"X100"}},
      {"G", {"G1", "G2"}},
      {"2F-7", {"2F-8"}},
      // The last run of digits counts, wherever it stands.
      {"0F", {"1F", "2F"}},
      {"9F", {"10F"}},
      {"B1-9", {"B1-10"}},
      {"M0", {"M1"}},
      {"P1-a", {"P2-a"}},
  };
  for (const auto& c : cases) {
    CAutoIDMaker maker;
    maker.SetStartID(c.start);
    for (const std::string& expected : c.next) EXPECT_EQ(maker.GetNextName(), expected) << c.start;
  }
}

// The two-argument form needs no maker and adds the step in one go, keeping what follows the
// digits: "9F" with step 2 gives "11F".
TEST(AutoIDMaker, TheNameAfterANameStepsFromItsLastDigits) {
  const struct {
    const char* name;
    int nStep;
    const char* next;
  } cases[] = {
      {"1F", 1, "2F"}, {"M1", 1, "M2"}, {"B1-9", 1, "B1-10"}, {"A", 1, "A1"}, {"P0", 3, "P3"}, {"9F", 2, "11F"},
  };
  for (const auto& c : cases) EXPECT_EQ(CAutoIDMaker::GetNextName(c.name, c.nStep), c.next) << c.name;
}
