// The story calculators' row-count contract: 0 rows (not -1) while the database holds no story
// rows; -1 only when a table cannot be computed, which the capacity check always is, and every
// table is without a result database.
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
  std::vector<T_PDFT_D> dft{T_PDFT_D{}};
  std::vector<T_PSSFR_D> sfr{T_PSSFR_D{}};
  std::vector<T_PDSP_D> dsp{T_PDSP_D{}};
  std::vector<T_TSLD_D> sld{T_TSLD_D{}};
  std::vector<T_TSMS_D> sms{T_TSMS_D{}};
  std::vector<T_TSWT_D> swt{T_TSWT_D{}};
  for (int nKind : {1, 4, 30}) {
    SCOPED_TRACE(nKind);
    EXPECT_EQ(post.GetDFT(nKind, 1, dft), 0);
    EXPECT_TRUE(dft.empty());
    EXPECT_EQ(post.GetSFR(nKind, 1, sfr), 0);
    EXPECT_TRUE(sfr.empty());
    EXPECT_EQ(post.GetDSP(nKind, 1, dsp), 0);
    EXPECT_TRUE(dsp.empty());
  }
  EXPECT_EQ(post.GetTIC(4, 1, rows), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(story.GetSLD(1, lc, sld), 0);
  EXPECT_TRUE(sld.empty());
  EXPECT_EQ(story.GetSMS(sms), 0);
  EXPECT_TRUE(sms.empty());
  EXPECT_EQ(story.GetSWT(swt), 0);
  EXPECT_TRUE(swt.empty());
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

  const CStoryResult none(nullptr);
  const CStoryResultPost nonePost(nullptr);
  EXPECT_EQ(none.GetSWT(swt), -1);
  EXPECT_EQ(none.GetSMS(sms), -1);
  EXPECT_EQ(none.GetSLD(1, lc, sld), -1);
  EXPECT_EQ(nonePost.GetDFT(1, 1, dft), -1);
  EXPECT_EQ(nonePost.GetSFR(1, 1, sfr), -1);
  EXPECT_EQ(nonePost.GetDSP(1, 1, dsp), -1);
}

}  // namespace
