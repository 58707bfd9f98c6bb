// Slab bars: the area per unit length, the displayed name and the spacing of a bar arrangement.
#include "platform/db/dbrebartool.h"

#include <gtest/gtest.h>

#include "platform/db/matldb.h"

namespace {

// Runs tables of bar names, spacings and grades through the static rebar helpers and compares
// areas, names and sizes. The slab helpers and the grade prefix rest on the bar table of CMatlDB,
// where an unknown size yields an empty name or 0 instead of an error.
TEST(DbRebarTool, ASlabsBarsGiveTheirAreaPerLengthNameAndSpacing) {
  const struct {
    T_GSLAB_REBAR rebar;
    double dArea;
    const char* name;
    double dSpace;
  } cases[] = {
      {{"D13", 200.0, "", 0.0}, 126.7 / 200.0, "D13", 200.0},
      {{"D13", 200.0, "D16", 400.0}, 126.7 / 200.0 + 198.6 / 400.0, "D13+D16", 200.0},
      {{"X99", 100.0, "D10", 0.0}, 0.0, "X99+D10", 100.0},  // unknown name, no spacing: no area
      {{"", 0.0, "", 0.0}, 0.0, "", 0.0},
  };
  for (const auto& k : cases) {
    // Each bar adds its area over its spacing: 126.7 / 200 + 198.6 / 400 = 0.6335 + 0.4965 = 1.13.
    // A spacing of 0 adds nothing.
    EXPECT_DOUBLE_EQ(CDB_RebarTool::Get_RebarArea_Slab_PerUnitLength(k.rebar), k.dArea) << k.name;
    EXPECT_EQ(CDB_RebarTool::Get_RebarName_Slab(k.rebar.strName1, k.rebar.strName2), k.name);
    EXPECT_EQ(CDB_RebarTool::Get_RebarSpace_Multi(k.rebar), k.dSpace) << k.name;
  }
  EXPECT_EQ(CMatlDB::Get_BarNameByBarSizeNo(22), "D22");
  EXPECT_EQ(CMatlDB::Get_BarNameByBarSizeNo(23), "");
}

TEST(DbRebarTool, ABarTakesThePrefixOfItsGradeAndItsSizeFromItsName) {
  const struct {
    const char* bar;
    const char* grade;
    const char* name;
  } cases[] = {
      {"D13", "SD400", "HD13"},  {"HD13", "SD300", "D13"},  {"D13+D16", "SD500", "SHD13+SHD16"},
      {"D22", "SD600", "UHD22"}, {"D10", "unknown", "D10"}, {"", "SD400", ""},
      {"X", "SD400", "X"},
  };
  // An old prefix is dropped before the new one is set, so HD13 in SD300 becomes D13.
  for (const auto& c : cases)
    EXPECT_EQ(CDB_RebarTool::GetBarNamebyStrength(c.bar, c.grade), c.name) << c.bar << c.grade;
  EXPECT_EQ(CMatlDB::Get_BarSizeNoByBarName("HD16"), 16);
  EXPECT_EQ(CMatlDB::Get_BarSizeNoByBarName("D17"), 0);
  // Digits without a bar prefix are no bar name.
  EXPECT_EQ(CMatlDB::Get_BarSizeNoByBarName("16"), 0);
  EXPECT_DOUBLE_EQ(CMatlDB::Get_RebarArea(13), 126.7);
  EXPECT_EQ(CMatlDB::Get_RebarArea(14), 0.0);
}

}  // namespace
