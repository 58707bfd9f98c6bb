// The camera of the model pictures: view and screen matrices, the matrix inverse and the
// perspective divisor.
#include "src/graphic/viewparam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/graphic/matrix.h"

namespace {

void ExpectMatrix(const double* m, const double* expected, int n, const char* what) {
  for (int i = 0; i < n; ++i) EXPECT_NEAR(m[i], expected[i], 1e-12) << what << " element " << i;
}

C3DPoint ToView(const T3DG_VIEW_PARAM& cam, const C3DPoint& p) {
  double view[16], out[4];
  cam.BuildViewMatrix(view);
  ProjectPointToView(view, p, 0, out);
  return C3DPoint(out[0], out[1], out[2]);
}

TEST(ViewParam, EyeDirectionsTurnTheModelOntoTheScreen) {
  struct Case {
    C3DPoint eye;
    C3DPoint target;
    C3DPoint model;
    C3DPoint view;  // the model point in view space
  };
  const Case cases[] = {
      // Looking down: the identity whatever the target.
      {C3DPoint(0, 0, 1), C3DPoint(0, 0, 0), C3DPoint(3, 4, 5), C3DPoint(3, 4, 5)},
      {C3DPoint(0, 0, 1), C3DPoint(7, -2, 9), C3DPoint(3, 4, 5), C3DPoint(3, 4, 5)},
      // Looking up: the plan mirrored left to right.
      {C3DPoint(0, 0, -1), C3DPoint(0, 0, 0), C3DPoint(3, 4, 5), C3DPoint(-3, 4, -5)},
      // From the front (-Y): x stays, z is up, -y comes toward the viewer.
      {C3DPoint(0, -1, 0), C3DPoint(0, 0, 0), C3DPoint(3, 4, 5), C3DPoint(3, 5, -4)},
  };
  for (const Case& c : cases) {
    T3DG_VIEW_PARAM cam;
    cam.SetEyeDirection(c.eye);
    cam.target = c.target;
    const C3DPoint v = ToView(cam, c.model);
    EXPECT_NEAR(v.x, c.view.x, 1e-9) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
    EXPECT_NEAR(v.y, c.view.y, 1e-9) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
    EXPECT_NEAR(v.z, c.view.z, 1e-9) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
  }
  // The iso view: the eye direction points at the viewer, world Z stays upward on the screen.
  T3DG_VIEW_PARAM iso;
  const double len = std::sqrt(kIsoEyeX * kIsoEyeX + kIsoEyeY * kIsoEyeY + kIsoEyeZ * kIsoEyeZ);
  const C3DPoint eye = ToView(iso, C3DPoint(kIsoEyeX / len, kIsoEyeY / len, kIsoEyeZ / len));
  EXPECT_NEAR(eye.z, 1.0, 1e-9);
  EXPECT_NEAR(ToView(iso, C3DPoint(0, 0, 1)).x, 0.0, 1e-9);
  EXPECT_GT(ToView(iso, C3DPoint(0, 0, 1)).y, 0.0);
}

TEST(ViewParam, TheCentreLandsInTheMiddleAndOneUnitOverScaleIsOnePixel) {
  T3DG_VIEW_PARAM cam;
  cam.width = 801;
  cam.height = 600;
  cam.scale = 0.25;
  cam.center = C2DPoint(100, 200);
  double screen[9];
  cam.BuildScreenMatrix(screen);
  const double at[3] = {100, 200, 1};
  double px[3];
  CMatrix::MultVec3(at, screen, px);
  EXPECT_DOUBLE_EQ(px[0], 400.5);
  EXPECT_DOUBLE_EQ(px[1], 300.0);
  const double off[3] = {100 + 1 / 0.25, 200 + 1 / 0.25, 1};
  CMatrix::MultVec3(off, screen, px);
  EXPECT_DOUBLE_EQ(px[0], 401.5);  // one pixel right
  EXPECT_DOUBLE_EQ(px[1], 299.0);  // and one up
}

TEST(Matrix, InverseTurnsAQuarterTurnBackAndRefusesSingularMatrices) {
  double q[16], back[16];
  CMatrix::MakeRotate4(CMatrix::ROT_X, std::acos(0.0), q);
  CMatrix::MakeRotate4(CMatrix::ROT_X, -std::acos(0.0), back);
  ASSERT_TRUE(CMatrix::Inverse4(q));
  ExpectMatrix(q, back, 16, "quarter turn");

  // Singular, and singular up to rounding although no pivot is small before elimination: FALSE,
  // the matrix unchanged.
  const double cases[][9] = {
      {1, 2, 0, 2, 4, 0, 0, 0, 1},
      {1, 2, 0, 2, 4 + 1e-13, 0, 0, 0, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double m[9];
    std::copy(c, c + 9, m);
    EXPECT_FALSE(CMatrix::Inverse3(m)) << c[4];
    ExpectMatrix(m, c, 9, "unchanged");
  }
  // A matrix that needs its rows exchanged still inverts.
  double m[9] = {0, 1, 0, 1, 0, 0, 0, 0, 2};
  const double inv[9] = {0, 1, 0, 1, 0, 0, 0, 0, 0.5};
  ASSERT_TRUE(CMatrix::Inverse3(m));
  ExpectMatrix(m, inv, 9, "exchange");
}

TEST(ViewParam, PerspectiveRefusesPointsAtOrBehindTheEye) {
  double view[16], out[4];
  CMatrix::SetIdentity4(view);
  struct Case {
    double z;
    bool valid;
  };
  // The eye sits at view z 400.
  for (const Case& c : {Case{0, true}, Case{200, true}, Case{400, false}, Case{600, false}}) {
    EXPECT_EQ(ProjectPointToView(view, C3DPoint(10, 10, c.z), 1, out) != FALSE, c.valid) << c.z;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(out[0], 10 / (1 - 0.0025 * c.z));
    }
  }
  EXPECT_TRUE(ProjectPointToView(view, C3DPoint(10, 10, 400), 0, out));  // parallel: always
}

TEST(ViewParam, RotationAboutAnAxisFollowsTheRightHand) {
  struct Case {
    double axis[3];
    double v[3];
    double out[3];
  };
  const double q = std::acos(0.0);
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},  // no axis: about Z
      {{1, 1, 1}, {1, 0, 0}, {0.3333333333333333, 0.9106836025229591, -0.2440169358562924}},
  };
  for (const Case& c : cases) {
    double out[3];
    RotateVectorAboutAxis(c.axis, c.v, q, out);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-12) << c.axis[0] << c.axis[1] << c.axis[2];
  }
}

TEST(ViewParam, GeometryValuesAndHelpers) {
  const C2DRect r(5, 5, 1, 1);
  EXPECT_EQ(r.start.x, 5);
  EXPECT_EQ(r.GetKind(), CGeometry::KIND_2DRECT);
  EXPECT_FALSE(C3DPoint(0.1 + 0.2, 0, 0).IsEqual(C3DPoint(0.3, 0, 0)));
  std::vector<C3DLine> lines(1);
  AppendAxisTriadLines(lines);
  EXPECT_EQ(lines.size(), 16u);
  std::vector<UINT> keys{9};
  EXPECT_EQ(GetSortedMapKeys(std::unordered_map<UINT, int>{}, keys), 0);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(GetSortedMapKeys(std::unordered_map<UINT, int>{{30, 1}, {2, 1}, {17, 1}}, keys), 3);
  EXPECT_EQ(keys, (std::vector<UINT>{2, 17, 30}));
}

}  // namespace
