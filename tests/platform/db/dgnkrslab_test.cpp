// The slab design records: their defaults, their reset and their copies.
#include "platform/db/dgnkrslab.h"

#include <gtest/gtest.h>

namespace {

// Checks the values a fresh slab design record starts with, that Initialize restores them after
// changes at several depths, and that copies take over list lengths. The records nest, so a reset
// of the outer one has to reach the inner ones.
TEST(DgnkrSlab, AFreshSlabReportHasItsFlagsAndCheckValues) {
  const DGNKR_SLAB slab;
  std::array<std::uint8_t, DGNKR_SLAB::kFlags> flags{1, 1, 1, 0, 0, 0, 0, 1, 1, 1};
  EXPECT_EQ(slab.flags, flags);
  EXPECT_EQ(slab.check.dRatio, 0.5);
  EXPECT_EQ(slab.check.dTolerance, 0.001);
  EXPECT_EQ(slab.check.dLimit1, 360.0);
  EXPECT_EQ(slab.check.dLimit2, 180.0);
  EXPECT_EQ(slab.pref.data.dFactor, 1.5);
  EXPECT_EQ(slab.nSlabType, 0);
  EXPECT_EQ(slab.pDesign, nullptr);
  EXPECT_EQ(DGNSTL_SECTION{}.nValue, 1);
  EXPECT_EQ(DGNKR_SLAB_GROUP{}.dValues[2], 1.0);
}

TEST(DgnkrSlab, InitializeBringsBackEveryDefault) {
  DGNKR_COMMON common;
  for (const DGNKR_COMMON::PREF& p : common.prefs) EXPECT_EQ(p.dRatio, 0.04);
  common.nKey = 9;
  common.prefs[3].dRatio = 7;
  common.bTextFlag2 = 0;
  common.section1.sections1.resize(2);
  common.studBolts.resize(1);
  // A reset must also empty the lists, not just set their elements back.
  common.Initialize();
  for (const DGNKR_COMMON::PREF& p : common.prefs) EXPECT_EQ(p.dRatio, 0.04);
  EXPECT_EQ(common.nKey, 0);
  EXPECT_EQ(common.bTextFlag2, 1);
  EXPECT_TRUE(common.section1.sections1.empty());
  EXPECT_TRUE(common.studBolts.empty());

  DGNKR_SLAB slab;
  slab.flags.fill(0);
  slab.zones[4].dZone[0] = 3;
  // A value three levels down, in a zone's bar, shows whether the reset goes all the way.
  slab.zones[4].rebars[1].bar1.strName = "D13";
  slab.check.dLimit1 = 1;
  slab.common.prefs[0].dRatio = 1;
  slab.Initialize();
  EXPECT_EQ(slab.flags[0], 1);
  EXPECT_EQ(slab.zones[4].dZone[0], 0.0);
  EXPECT_EQ(slab.zones[4].rebars[1].bar1.strName, "");
  EXPECT_EQ(slab.check.dLimit1, 360.0);
  EXPECT_EQ(slab.common.prefs[0].dRatio, 0.04);
}

TEST(DgnkrSlab, AssigningAReportTakesTheSourcesListLengths) {
  DGNKR_SLAB three;
  three.common.section1.sections1.resize(3);
  three.common.section2.sections2.resize(3);
  DGNKR_SLAB five;
  five.common.section1.sections1.resize(5);
  five.common.section2.sections2.resize(5);
  // The target starts with the longer lists, 5 against 3; copying element by element without
  // resizing would leave 5.
  five = three;
  EXPECT_EQ(five.common.section1.sections1.size(), 3u);
  EXPECT_EQ(five.common.section2.sections2.size(), 3u);
  const DGNKR_SLAB copy(three);
  EXPECT_EQ(copy.common.section1.sections1.size(), 3u);
}

}  // namespace
