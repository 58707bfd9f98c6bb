/*
 * Checks how preferences travel between a T_PREFERENCE record, CInitCtrl and the profile strings
 * under kKey. The record carries lengths in the current unit while the profile holds millimetres,
 * so both reading and writing convert. The registry contents and the document's unit are shared by
 * the whole process, which is why the fixture points the configuration folder at a temporary one
 * and resets both around each test.
 */
#include "platform/db/initctrl.h"

#include <gtest/gtest.h>

#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/unitctrl.h"

namespace {

constexpr const char* kKey = "Software\\VELOR\\Calyra\\Preference";

class PreferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry::Reload();
    CUnitCtrl::ResetDocSettings();
  }
  void TearDown() override {
    CRegistry::Reload();
    CUnitCtrl::ResetDocSettings();
  }

  // A failed ASSERT here leaves this helper but not the test that called it.
  static void UseMetres() {
    T_DOC_SETTINGS s;
    s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }

  // The order of these two members matters: m_xdg is initialised from m_tmp's path, and it is
  // destroyed first. Both exist before SetUp runs, so its Reload already looks in the temporary
  // folder.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
};

TEST_F(PreferenceTest, DefaultsWhenTheProfileHasNone) {
  T_PREFERENCE pref;
  // Values other than the defaults, to show that GetPreference overwrites what the record held.
  pref.dGridSpacingX = 5;
  pref.nMatch[19] = 0;
  ASSERT_TRUE(CInitCtrl::GetPreference(pref));
  EXPECT_EQ(pref.dGridSpacingX, 1000.0);
  EXPECT_EQ(pref.dGridSpacingY, 1000.0);
  EXPECT_EQ(pref.nEqualSpacing, 1);
  EXPECT_EQ(pref.dLevelMoveLimit, 3000.0);
  EXPECT_EQ(pref.dLengthTolerance, 1.0);
  for (int i = 0; i < T_PREFERENCE::MATCH_COUNT; ++i) EXPECT_EQ(pref.nMatch[i], 1) << i;

  // The same defaults in metres when the current unit is the metre.
  UseMetres();
  ASSERT_TRUE(CInitCtrl::GetPreference(pref));
  EXPECT_EQ(pref.dGridSpacingX, 1.0);
  EXPECT_EQ(pref.dLevelMoveLimit, 3.0);
  EXPECT_EQ(pref.dLengthTolerance, 0.001);
  T_PREFERENCE init;
  init.Initialize();
  // Initialize has to follow the current unit as well, or it would give 1000 here instead of 1.
  EXPECT_EQ(init, pref);
}

TEST_F(PreferenceTest, StoredPreferencesComeBackFromTheProfile) {
  T_PREFERENCE pref;
  pref.Initialize();
  pref.dGridSpacingX = 1250.5;
  pref.dGridSpacingY = 800;
  pref.nEqualSpacing = 0;
  pref.dLevelMoveLimit = 2500;
  pref.dLengthTolerance = 0.3;
  // Gives a mixed pattern: index 0 is stored as 0 and index 19 as 1, since 19 % 3 is 1. The
  // profile keys count from 1, so these are Match1 and Match20 below.
  for (int i = 0; i < T_PREFERENCE::MATCH_COUNT; ++i) pref.nMatch[i] = i % 3 == 0 ? 0 : 1;
  pref.strRebarGradeThreshold = "16";
  pref.nUseRebarGrade = 1;
  pref.strRebarGrade1 = "HD";
  pref.strRebarGrade2 = "SD";
  ASSERT_TRUE(CInitCtrl::SetPreference(pref, 1, 1, 1));

  CRegistry::Reload();  // read the file again
  T_PREFERENCE back;
  ASSERT_TRUE(CInitCtrl::GetPreference(back));
  EXPECT_EQ(back, pref);
  EXPECT_EQ(CRegistry::GetProfileStringW(kKey, "GridSpacingX"), "1250.5");
  // The fallback 7 is neither 0 nor 1, so a missing key cannot pass for a stored value.
  EXPECT_EQ(CRegistry::GetProfileInt(kKey, "Match1", 7), 0);
  EXPECT_EQ(CRegistry::GetProfileInt(kKey, "Match20", 7), 1);
}

TEST_F(PreferenceTest, ProfileHoldsMillimetresWhateverTheCurrentUnit) {
  UseMetres();
  T_PREFERENCE pref;
  pref.Initialize();
  pref.dGridSpacingX = 1.5;
  pref.dLevelMoveLimit = 4;
  ASSERT_TRUE(CInitCtrl::SetPreference(pref, 1, 1, 1));
  EXPECT_EQ(CRegistry::GetProfileStringW(kKey, "GridSpacingX"), "1500");
  EXPECT_EQ(CRegistry::GetProfileStringW(kKey, "LevelMoveLimit"), "4000");

  CUnitCtrl::ResetDocSettings();
  T_PREFERENCE mm;
  ASSERT_TRUE(CInitCtrl::GetPreference(mm));
  EXPECT_EQ(mm.dGridSpacingX, 1500.0);
  EXPECT_EQ(mm.dLevelMoveLimit, 4000.0);
  // The metre default 0.001 was written as 1 mm and is read back as such.
  EXPECT_EQ(mm.dLengthTolerance, 1.0);
}

TEST_F(PreferenceTest, ValuesThatAreNoNumbersTakeTheirDefaults) {
  // A leading number is not enough: the whole text must be one, and it must be finite, which rules
  // out "inf". A bad value costs just its own field; the good 0.25 is kept and GetPreference still
  // succeeds.
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kKey, "GridSpacingX", "12 mm"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kKey, "GridSpacingY", "inf"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kKey, "LengthTolerance", "0.25"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kKey, "Match3", "yes"));
  T_PREFERENCE pref;
  ASSERT_TRUE(CInitCtrl::GetPreference(pref));
  EXPECT_EQ(pref.dGridSpacingX, 1000.0);
  EXPECT_EQ(pref.dGridSpacingY, 1000.0);
  EXPECT_EQ(pref.dLengthTolerance, 0.25);
  EXPECT_EQ(pref.nMatch[2], 1);
}

}  // namespace
