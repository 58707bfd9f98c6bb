// The story calculators' row-count contract: 0 rows (not -1) while the database holds no story
// rows; -1 only when a table cannot be computed, which the capacity check always is.
#include "platform/db/results/storyresult.h"

#include <gtest/gtest.h>

#include "platform/db/mdbctrl.h"

namespace {

TEST(StoryResult, WithoutStoryRowsEveryTableIsEmptyButTheCapacityCheckCannotBeComputed) {
  CMDBCtrl mdb;
  const CStoryResult story(mdb.GetDBPost());
  const CStoryResultPost post(mdb.GetDBPost());
  T_PLCOM_D lc;
  StoryRows rows{T_STORY_ROW{1, {1.0}}};  // a stale row the call must clear
  EXPECT_EQ(post.GetDFT(4, 1, rows), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(post.GetSFR(4, 1, rows), 0);
  EXPECT_EQ(post.GetDSP(4, 1, rows), 0);
  EXPECT_EQ(post.GetTIC(4, 1, rows), 0);
  EXPECT_EQ(story.GetSLD(1, lc, rows), 0);
  EXPECT_EQ(story.GetSMS(rows), 0);
  EXPECT_EQ(story.GetSWT(rows), 0);
  EXPECT_EQ(story.GetSFC(lc, rows), 0);
  EXPECT_EQ(story.GetSIC(lc, rows, 1, nullptr, 0), 0);
  EXPECT_EQ(story.GetSIG(lc, rows, 1), 0);
  double dRatio = 7.0;
  EXPECT_EQ(story.GetAllowShearWeightRatio(dRatio, 1, nullptr, 0, 0), 0);
  EXPECT_EQ(dRatio, 7.0);

  rows.push_back({2, {2.0}});
  EXPECT_EQ(story.GetCIC(lc, rows, 1, nullptr, 0), -1);
  EXPECT_TRUE(rows.empty());
  EXPECT_FALSE(CPostCtrl4StoryResult::m_bIsThreadContinue.load()) << "no story rows are being read";
}

}  // namespace
