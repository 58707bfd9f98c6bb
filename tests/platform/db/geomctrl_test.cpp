// Local axes of line members: beams along x and y, columns, and the rotation angle.
#include "platform/db/geomctrl.h"

#include <gtest/gtest.h>

#include <cmath>

// Runs member end points and rotation angles through CalcFrameLocalVector and compares the
// resulting unit axes component by component. Local x points from the first end to the second, and
// the angle, in degrees, turns y and z about it: at 90, y takes the old z and z the old y
// reversed. Coinciding ends give no direction and must be refused.
TEST(GeomCtrl, FrameLocalVectorsOfBeamsAndColumnsTurnedByTheirAngle) {
  // Each non-zero component of a unit vector at 45 degrees, for the sloped beam.
  const double h = std::sqrt(0.5);
  struct Case {
    const char* name;
    T_POINT3D p1, p2;
    double angle;
    double axes[3][3];  // local x, y, z
  } cases[] = {
      {"beam along x", {0, 0, 3000}, {6000, 0, 3000}, 0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"beam along x, turned 90", {0, 0, 3000}, {6000, 0, 3000}, 90, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
      {"beam along -x", {6000, 0, 0}, {0, 0, 0}, 0, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
      {"beam along y", {0, 0, 0}, {0, 8000, 0}, 0, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
      {"beam along y, turned 90", {0, 0, 0}, {0, 8000, 0}, 90, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {"column", {500, 500, 0}, {500, 500, 3000}, 0, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}},
      {"column, turned 90", {500, 500, 0}, {500, 500, 3000}, 90, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {"sloped beam", {0, 0, 0}, {1000, 0, 1000}, 0, {{h, 0, h}, {0, 1, 0}, {-h, 0, h}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double axes[3][3] = {};
    ASSERT_TRUE(CGeomCtrl::CalcFrameLocalVector(c.p1, c.p2, c.angle, axes));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(c.axes[i][j], axes[i][j], 1e-12) << "axis " << i << ", component " << j;
  }
  // The sevens are no valid axes, so one still there shows the failed call did not write it.
  double axes[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_FALSE(CGeomCtrl::CalcFrameLocalVector({1, 2, 3}, {1, 2, 3}, 0, axes));
  EXPECT_EQ(7.0, axes[1][1]);
}
