// The generator framework: which type gives which generator, refusals and their texts, and
// generation that depends on nothing but the record.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "src/truss/trussmakercircle.h"
#include "src/truss/trussmakercolface.h"
#include "src/truss/trussmakerplane.h"
#include "src/truss/trussmakerrect.h"
#include "src/truss/trussmakersphere.h"
#include "truss/trussfixture.h"

namespace {

// Checks the generators of all five truss types through CreateTrussMaker and Make, with the
// fixture's record builders as input. The factory test pins which class serves which type; the
// refusal tests run Make on maps filled beforehand and compare them afterwards; the last two tests
// generate accepted records and check the resulting members. Tests that use this fixture have the
// message catalogue installed for their duration, because the refusal texts are compared with it.
class TrussMakerTest : public TrussCatalogueTest {};

TEST(TrussParamTest, NewRecordIsRectangularPatternOneWithNothingElse) {
  const TW_PARAM_D p;
  EXPECT_EQ(p.nTrussType, 1);
  EXPECT_EQ(p.nPattern, 1);
  EXPECT_TRUE(p.aRectSpaceX.empty() && p.aRectSpaceY.empty());
  EXPECT_EQ(p.dRectHeight, 0.0);
  EXPECT_EQ(p.nPlanePanels, 0);
  EXPECT_FALSE(p.bPlaneMergeStraight);
  EXPECT_EQ(T_Pos3{}.nNode, -1);
}

TEST(TrussMakerFactoryTest, EachTypeHasItsGeneratorAndNoOtherTypeHasOne) {
  // A null type marks a number for which the factory must return no generator: 0 and 6 lie just
  // outside the range 1 to 5.
  const struct {
    int nType;
    const std::type_info* type;
  } cases[] = {{0, nullptr},
               {1, &typeid(CTrussMakerRect)},
               {2, &typeid(CTrussMakerCircle)},
               {3, &typeid(CTrussMakerSphere)},
               {4, &typeid(CTrussMakerColFace)},
               {5, &typeid(CTrussMakerPlane)},
               {6, nullptr},
               {-1, nullptr}};
  for (const auto& c : cases) {
    std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(c.nType, 1));
    if (!c.type) {
      EXPECT_EQ(maker, nullptr) << "type " << c.nType;
      continue;
    }
    // This must stop the test, since the next line dereferences the pointer. Applied to the
    // object, typeid gives the class actually created rather than CTrussMaker.
    ASSERT_NE(maker, nullptr) << "type " << c.nType;
    EXPECT_EQ(typeid(*maker), *c.type) << "type " << c.nType;
    EXPECT_TRUE(maker->m_strError.empty());
  }
}

// Maps that already hold something, to see that a refused record leaves them as they were.
void FillMaps(TrussRun& run) {
  run.nodes[77] = TW_NODE_D{1, 2, 3};
  // The member joins node 77 to itself, which ExpectSoundMembers would reject; these maps are only
  // compared after a refusal.
  run.elems[88] = TW_ELEM_D{77, 77, 2};
}
void ExpectMapsAsFilled(const TrussRun& run) {
  // Comparing the whole key list catches an added entry as well as a removed one.
  EXPECT_EQ(run.NodeKeys(), std::vector<UINT>{77});
  EXPECT_EQ(run.ElemKeys(), std::vector<UINT>{88});
  EXPECT_EQ(run.Node(77).dZ, 3.0);
  EXPECT_EQ(run.Elem(88).nKind, 2);
}
// Unlike RunTruss, this writes into maps the caller has already filled and does not check for a
// missing generator, so the record's type must be 1 to 5. The error text is copied out before the
// generator is destroyed.
BOOL MakeInto(TrussRun& run, const TW_PARAM_D& param) {
  std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(param.nTrussType, param.nPattern));
  run.bMade = maker->Make(param, run.nodes, run.elems);
  run.strError = maker->m_strError;
  return run.bMade;
}

TEST_F(TrussMakerTest, UnknownPatternAnswersFalseWithoutTextAndTouchesNothing) {
  // Each type is tried with pattern 0 and with the number just past its last pattern, for example
  // 8 for type 1, which has 7. The factory still returns a generator for these; it is Make that
  // refuses.
  const TW_PARAM_D cases[] = {
      RectParam(0, {1, 1}, {1, 1}),          RectParam(8, {1, 1}, {1, 1}),
      CircleParam(0, 8, 4, 4, 2),            CircleParam(4, 8, 4, 4, 2),
      SphereParam(0, 8, 0, 2, 4, 2),         SphereParam(5, 8, 0, 2, 4, 2),
      ColFaceParam(0),                       ColFaceParam(8),
      PlaneParam(0),                         PlaneParam(6),
  };
  for (const TW_PARAM_D& p : cases) {
    TrussRun run;
    FillMaps(run);
    EXPECT_FALSE(MakeInto(run, p)) << "type " << p.nTrussType << " pattern " << p.nPattern;
    EXPECT_EQ(run.strError, "") << "type " << p.nTrussType << " pattern " << p.nPattern;
    ExpectMapsAsFilled(run);
  }
}

// Each check of each type, in the order the checks run: the record fails the named check and
// passes every one before it.
TEST_F(TrussMakerTest, FirstFailingCheckGivesItsTextAndTouchesNothing) {
  auto rect = [](int pattern, std::vector<double> x, std::vector<double> y, double h) {
    return RectParam(pattern, std::move(x), std::move(y), h);
  };
  // Starts from a record that passes and changes only the named fields, so the other values cannot
  // cause the refusal. The pattern matters because the height is refused for patterns 6 and 7 but
  // may be 0 for 1 and 5.
  auto colface = [](std::function<void(TW_PARAM_D&)> change, int pattern = 1) {
    TW_PARAM_D p = ColFaceParam(pattern);
    change(p);
    return p;
  };
  auto plane = [](int b) { return PlaneParam(1, b); };
  // Many rows break several rules at once to pin the order. The first has a zero x space, a
  // negative y space and zero height, yet must report RECT1. Limits are approached from just
  // outside: a rise of 4.000001 against half the diameter 8, and 5.000001 against half the length
  // 10.
  const struct {
    TW_PARAM_D param;
    const char* key;
  } cases[] = {
      {rect(1, {1, 0}, {-1, 1}, 0), "IDS_MAIN_TRUSS_ERROR_RECT1"},
      {rect(1, {1, 1}, {1, -1}, 0), "IDS_MAIN_TRUSS_ERROR_RECT2"},
      {rect(1, {1, 1}, {1, 1}, 0), "IDS_MAIN_TRUSS_ERROR_RECT3"},
      {rect(1, {}, {}, 1), "IDS_MAIN_TRUSS_ERROR_RECT4"},
      {rect(7, {1}, {1, 1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT4"},
      {rect(3, {1, 1}, {1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT5"},
      {rect(2, {1, 1, 1, 1}, {1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT6"},
      {rect(4, {1}, {1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT6"},
      {rect(2, {1, 1, 1}, {1, 1, 1, 1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT7"},
      {rect(4, {1, 1, 1}, {1}, 1), "IDS_MAIN_TRUSS_ERROR_RECT7"},
      {CircleParam(1, 8, 4, 3, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE5"},
      {CircleParam(2, 8, 4, 3, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE5"},
      {CircleParam(3, 8, 4, 3, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE5"},
      {CircleParam(1, 8, 4, 4, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE6"},
      {CircleParam(1, 8, -1, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE2"},
      {CircleParam(1, 8, 0, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE2"},
      {CircleParam(3, 8, 0, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE2"},
      {CircleParam(3, 4, 4, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE3"},
      {CircleParam(2, 0, -1, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE1"},
      {SphereParam(1, 8, -1, 0, 3, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE4"},
      {SphereParam(1, 8, -1, 2, 3, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE5"},
      {SphereParam(1, 8, -1, 2, 4, 1), "IDS_MAIN_TRUSS_ERROR_SPHERE6"},
      {SphereParam(1, 8, -1, 4.000001, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE7"},
      {SphereParam(2, 8, -1, 2, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE2"},
      {SphereParam(4, 8, 8, 2, 4, 2), "IDS_MAIN_TRUSS_ERROR_SPHERE3"},
      {colface([](TW_PARAM_D& p) { p.dColFaceLenX = 0, p.nColFaceDivX = 1, p.dColFaceRise = 0; }),
       "IDS_MAIN_TRUSS_ERROR_COLFACE4"},
      {colface([](TW_PARAM_D& p) { p.nColFaceDivX = 1, p.nColFaceDivY = 1; }), "IDS_MAIN_TRUSS_ERROR_COLFACE1"},
      {colface([](TW_PARAM_D& p) { p.nColFaceDivY = 1, p.dColFaceRise = 0; }), "IDS_MAIN_TRUSS_ERROR_COLFACE2"},
      {colface([](TW_PARAM_D& p) { p.dColFaceRise = 0; }), "IDS_MAIN_TRUSS_ERROR_SPHERE4"},
      {colface([](TW_PARAM_D& p) { p.dColFaceRise = 5.000001, p.dColFaceHeight = 0; }, 6),
       "IDS_MAIN_TRUSS_ERROR_COLFACE3"},
      {colface([](TW_PARAM_D& p) { p.dColFaceHeight = 0; }, 6), "IDS_MAIN_TRUSS_ERROR_RECT3"},
      {colface([](TW_PARAM_D& p) { p.dColFaceHeight = -1; }, 7), "IDS_MAIN_TRUSS_ERROR_RECT3"},
      {plane(0), "IDS_MAIN_TRUSS_ERROR_PLANE1"},
  };
  for (const auto& c : cases) {
    TrussRun run;
    FillMaps(run);
    EXPECT_FALSE(MakeInto(run, c.param)) << c.key;
    // Text also fails when the catalogue has no entry for the key, so a missing text cannot pass
    // unnoticed.
    EXPECT_EQ(run.strError, Text(c.key)) << "type " << c.param.nTrussType << " pattern " << c.param.nPattern;
    ExpectMapsAsFilled(run);
  }
}

// Limits that are accepted: a sphere that is a hemisphere, a half cylinder, a circular pattern 2
// with any inner diameter, a single-layer vault with no height, a plane truss of one panel.
TEST_F(TrussMakerTest, LimitsThatPassTheChecks) {
  // These are the accepted neighbours of refused rows above: rise 4 for diameter 8 and rise 5 for
  // length 10 are exactly half. Circular pattern 2 takes an inner diameter equal to the outer one
  // or larger, 8 and 12 against 8, whereas pattern 3 refuses equal diameters.
  const TW_PARAM_D cases[] = {
      SphereParam(1, 8, 0, 4, 4, 2),   SphereParam(4, 8, 2, 4, 4, 2),     ColFaceParam(1, 6, 10, 5),
      ColFaceParam(5, 6, 10, 3, 3, 4, 0), CircleParam(2, 8, 8, 4, 2), CircleParam(2, 8, 12, 4, 2),
      ColFaceParam(1, 6, 10, 3, 2, 2, 0), PlaneParam(5, 1, 0.5), RectParam(2, {1, 1, 1}, {1, 1, 1}),
  };
  for (const TW_PARAM_D& p : cases) {
    const TrussRun run = RunTruss(p);
    EXPECT_TRUE(run.bMade) << "type " << p.nTrussType << " pattern " << p.nPattern << ": " << run.strError;
    EXPECT_GT(run.nodes.GetCount(), 0);
    // The size sets the shortest allowed member: 10 gives 1e-8.
    ExpectSoundMembers(run, 10);
  }
}

// Every pattern of every type, twice on fresh maps: the same keys, the same coordinates and
// members, and members that are sound.
TEST_F(TrussMakerTest, EveryPatternIsRepeatableAndSound) {
  std::vector<TW_PARAM_D> cases;
  // The spaces differ in both directions, so swapped or reordered spaces would change the
  // coordinates.
  for (int p = 1; p <= 7; ++p) cases.push_back(RectParam(p, {1, 2, 3}, {3, 4, 2}));
  for (int p = 1; p <= 3; ++p) cases.push_back(CircleParam(p, 8, 4, 4, 2));
  for (int p = 1; p <= 4; ++p) cases.push_back(SphereParam(p, 20, 6, 4, 6, 3));
  // Patterns 2 to 4 run again with inner diameter 0, beside the opening of 6 used above.
  for (int p = 2; p <= 4; ++p) cases.push_back(SphereParam(p, 20, 0, 4, 6, 3));
  for (int p = 1; p <= 7; ++p) cases.push_back(ColFaceParam(p));
  for (int p = 1; p <= 5; ++p) cases.push_back(PlaneParam(p, 5, 0.5));
  for (const TW_PARAM_D& p : cases) {
    SCOPED_TRACE(testing::Message() << "type " << p.nTrussType << " pattern " << p.nPattern);
    const TrussRun a = RunTruss(p);
    const TrussRun b = RunTruss(p);
    ASSERT_TRUE(a.bMade && b.bMade);
    // The key lists must agree before the loops below, which look up the keys of the first run in
    // the second.
    ASSERT_EQ(a.NodeKeys(), b.NodeKeys());
    ASSERT_EQ(a.ElemKeys(), b.ElemKeys());
    for (UINT k : a.NodeKeys()) {
      // Coordinates are compared exactly, without a tolerance: the same record must give the same
      // numbers, not merely close ones.
      EXPECT_EQ(a.Node(k).dX, b.Node(k).dX);
      EXPECT_EQ(a.Node(k).dY, b.Node(k).dY);
      EXPECT_EQ(a.Node(k).dZ, b.Node(k).dZ);
    }
    for (UINT k : a.ElemKeys()) {
      EXPECT_EQ(a.Elem(k).nNodeI, b.Elem(k).nNodeI);
      EXPECT_EQ(a.Elem(k).nNodeJ, b.Elem(k).nNodeJ);
      EXPECT_EQ(a.Elem(k).nKind, b.Elem(k).nKind);
    }
    // Checking one run is enough, as the second has just been compared with it.
    ExpectSoundMembers(a, 20);
  }
}

}  // namespace
