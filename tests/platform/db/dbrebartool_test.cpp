// Slab bars: the area per unit length, the displayed name and the spacing of a bar arrangement.
#include "platform/db/dbrebartool.h"

#include <gtest/gtest.h>

#include "platform/db/matldb.h"

namespace {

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
    EXPECT_DOUBLE_EQ(CDB_RebarTool::Get_RebarArea_Slab_PerUnitLength(k.rebar), k.dArea) << k.name;
    EXPECT_EQ(CDB_RebarTool::Get_RebarName_Slab(k.rebar.strName1, k.rebar.strName2), k.name);
    EXPECT_EQ(CDB_RebarTool::Get_RebarSpace_Multi(k.rebar), k.dSpace) << k.name;
  }
  EXPECT_EQ(CMatlDB::Get_BarNameByBarSizeNo(22), "D22");
  EXPECT_EQ(CMatlDB::Get_BarNameByBarSizeNo(23), "");
}

}  // namespace
