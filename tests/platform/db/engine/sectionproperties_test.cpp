// Stiffness properties of the section shapes against their closed forms.
#include "platform/db/engine/sectionproperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/unitctrl.h"

namespace {

// Compares the area, both bending inertias and the torsion constant from Compute with worked
// figures. Sections reach it either with a shape code and sizes set directly, or as four outline
// lines that FromModel converts, and the same rectangle must give the same numbers by both routes.
// Sections that cannot be computed must be refused.
T_PSECT_D Section(const std::string& shape, std::array<double, T_SECT_D::kSizeCount> sizes) {
  T_PSECT_D s;
  s.strName = shape;
  s.strShape = shape;
  s.dSize = sizes;
  return s;
}

// A general section whose outline is the rectangle of width b and depth h.
T_PSECT_D Outline(double b, double h) {
  T_SECT_D s;
  s.strShape = "GEN";
  s.nDataType = T_SECT_D::DATA_OUTLINE;
  // Taking i + 1 modulo 4 ends the fourth line at the first corner, so the outline closes.
  const double x[] = {0, b, b, 0}, y[] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) {
    T_LINE_G l;
    l.SetLine({x[i], y[i], 0}, {x[(i + 1) % 4], y[(i + 1) % 4], 0});
    s.lines.push_back(l);
  }
  return T_PSECT_D::FromModel(s);
}

}  // namespace

TEST(SectionProperties, EachShapeByItsRuleAndNoneWithoutOne) {
  CUnitCtrl::ResetDocSettings();
  struct Row {
    const char* name;
    T_PSECT_D sect;
    T_SECTION_PROPS want;
  };
  // SB takes depth before width: 0.6 by 0.3 gives Iy = 0.3 * 0.6^3 / 12 = 5.4e-3. Swapping the
  // sizes swaps Iy and Iz but leaves A and J.
  const std::vector<Row> rows = {
      {"rectangle 300 x 600 (m)", Section("SB", {0.6, 0.3}), {0.18, 5.4e-3, 1.35e-3, 3.708e-3}},
      {"the same rectangle lying flat", Section("SB", {0.3, 0.6}), {0.18, 1.35e-3, 5.4e-3, 3.708e-3}},
      {"round 500 (m)", Section("SR", {0.5}), {0.19635, 3.068e-3, 3.068e-3, 6.136e-3}},
      {"H 400 x 200 x 8 x 13 (mm)", Section("H", {400, 200, 8, 13}), {8192, 2.2965e8, 1.7349e7, 3.5676e5}},
      {"an outline of 300 x 600 (mm) as the rectangle", Outline(300, 600), {1.8e5, 5.4e9, 1.35e9, 3.708e9}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    T_SECTION_PROPS p;
    ASSERT_TRUE(CSectionProperties::Compute(r.sect, p));
    EXPECT_NEAR(p.A, r.want.A, 1e-4 * r.want.A);
    EXPECT_NEAR(p.Iy, r.want.Iy, 1e-4 * r.want.Iy);
    EXPECT_NEAR(p.Iz, r.want.Iz, 1e-4 * r.want.Iz);
    EXPECT_NEAR(p.J, r.want.J, 1e-4 * r.want.J);
  }
  // The preset values show that a refusal leaves A alone, even for a known shape with zero depth.
  T_SECTION_PROPS p{1, 2, 3, 4};
  for (const T_PSECT_D& bad : {Section("CC", {200, 80, 20, 3}), Section("SB", {0, 300}), Section("XYZ", {1, 1})}) {
    EXPECT_FALSE(CSectionProperties::Compute(bad, p)) << bad.strShape;
    EXPECT_EQ(p.A, 1.0) << "untouched";
  }
}
