// Point answers, member types of the creation commands.
#include "src/command/clcreatemembutil.h"

#include "command/commandtestfixture.h"

namespace {

struct PointCase {
  const char* text;
  T_POINT3D expected;
  std::vector<double> values;
};

TEST_F(CommandTest, PointAnswersAreReadAsAbsoluteRelativeOrPolarPoints) {
  const T_POINT3D base{1, 1, 0};
  const PointCase cases[] = {
      {"10,20", {10, 20, 0}, {10, 20, 0}},
      {"10,20,3", {10, 20, 3}, {10, 20, 3}},
      {" -1.5 , 2e1 ", {-1.5, 20, 0}, {-1.5, 20, 0}},
      {"@5,0", {6, 1, 0}, {6, 1, 0}},
      {"@0,0,2", {1, 1, 2}, {1, 1, 2}},
      {"@5<90", {1, 6, 0}, {1, 6, 0}},
      {"5<180", {-5, 0, 0}, {-5, 0, 0}},  // polar without "@": from the origin
      {"2@1000,0", {2001, 1, 0}, {1001, 1, 0, 2001, 1, 0}},
  };
  CCLCreateMembUtil util;
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.text);
    T_POINT3D p = base;
    std::vector<double> values;
    ASSERT_EQ(util.ParsePointInput(c.text, p, values), 1);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    EXPECT_NEAR(p.z, c.expected.z, 1e-9);
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-9);
  }
}

TEST_F(CommandTest, TextThatIsNoPositionLeavesThePointAlone) {
  CCLCreateMembUtil util;
  for (const char* text :
       {"", "abc", "10", "10,", "10,20,3,4", "1,2x", "@", "@x<1", "@5<", "x@1,0", "0@1,0", "5000@1,0", "@1,,2"}) {
    T_POINT3D p{7, 8, 9};
    std::vector<double> values;
    EXPECT_EQ(util.ParsePointInput(text, p, values), 0) << text;
    EXPECT_EQ(p, (T_POINT3D{7, 8, 9})) << text;
  }
}

TEST_F(CommandTest, OnlyTypedPointsAreConvertedFromTheModelLengthUnit) {
  CUnitCtrl::SetModelLengthFactor(1000.0);
  CCLCreateMembUtil util;
  struct Case {
    BOOL bTyped;
    const char* text;
    T_POINT3D expected;
  };
  const Case cases[] = {
      {TRUE, "1,2,3", {1000, 2000, 3000}},
      {FALSE, "1,2,3", {1, 2, 3}},
      {TRUE, "@1<0", {1001, 0, 0}},  // the distance is a length, the angle is not
      {FALSE, "@1<0", {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.bTyped ? " typed" : " picked"));
    Line()->SetTypedInput(c.bTyped);
    T_POINT3D p{1, 0, 0};
    std::vector<double> values;
    ASSERT_EQ(util.ParsePointInput(c.text, p, values), 1);
    EXPECT_NEAR(p.x, c.expected.x, 1e-9);
    EXPECT_NEAR(p.y, c.expected.y, 1e-9);
    EXPECT_NEAR(p.z, c.expected.z, 1e-9);
  }
  Line()->SetTypedInput(TRUE);
}

// No building reaches 1e9 mm from the origin: a point beyond that, typed or picked, absolute,
// relative or polar, in any unit, or one that the unit's conversion turns into infinity, is no
// position; the limit itself is one.
TEST_F(CommandTest, PointsBeyondTheModelExtentAreNoPosition) {
  CCLCreateMembUtil util;
  struct Case {
    double dModelFactor;  // current units per model length unit
    BOOL bTyped;
    const char* text;
    bool bPosition;
  };
  const Case cases[] = {
      {1, TRUE, "1e308,1e308", false},  // far beyond
      {1, TRUE, "1e12,1e12", false},    // beyond in plan
      {1, TRUE, "0,0,-2e9", false},     // beyond in height
      {1, FALSE, "1e12,0", false},      // picked
      {1, TRUE, "@1e9,0", false},       // from (1, 0, 0): one beyond
      {1, TRUE, "3@4e8,0", false},      // the third point beyond
      {1, TRUE, "1e300<45", false},     // polar
      {1, TRUE, "1e9,-1e9,1e9", true},  // the limit itself
      {1000, TRUE, "1e308,0", false},   // 1e311 mm: infinity
      {1000, TRUE, "1.5e6,0", false},   // 1.5e9 mm
      {1000, TRUE, "1e6,0", true},      // 1e9 mm
      {1000, FALSE, "1e6,0", true},     // picked: 1e6 mm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.bTyped ? " typed" : " picked") + " factor " + std::to_string(c.dModelFactor));
    CUnitCtrl::SetModelLengthFactor(c.dModelFactor);
    Line()->SetTypedInput(c.bTyped);
    T_POINT3D p{1, 0, 0};
    std::vector<double> values{42};
    EXPECT_EQ(util.ParsePointInput(c.text, p, values), c.bPosition ? 1 : 0);
    if (!c.bPosition) {
      EXPECT_EQ(p, (T_POINT3D{1, 0, 0}));
      EXPECT_EQ(values, std::vector<double>{42});
    }
  }
  Line()->SetTypedInput(TRUE);
}

TEST(CreateMembUtil, MemberTypeOfCreationCommands) {
  const std::pair<UINT, UINT> cases[] = {{120, 100}, {121, 101}, {157, 101}, {191, 101}, {122, 201},
                                         {136, 201}, {123, 202}, {128, 301}, {140, 102}, {159, 251},
                                         {181, 313}, {126, 0},   {1, 0},     {1170, 0}};
  for (auto [nID, nType] : cases) EXPECT_EQ(CCLCreateMembUtil::GetMembTypeOfCommand(nID), nType) << nID;
}

}  // namespace
