// Sections, thicknesses and materials: derived section values, numbering, lookups, the current
// section of a type, and which of them the members use.
#include "platform/db/classsect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dbtesthelpers.h"
#include "platform/db/classmatl.h"
#include "platform/db/classthik.h"
#include "platform/db/geomtypes.h"
#include "platform/db/unitctrl.h"

namespace {

// A rectangle of a section: lower-left corner and size.
struct Rect {
  double x, y, w, h;
};

// The values of a figure made of rectangles that do not overlap, by the parallel-axis rule.
struct Expected {
  // The centroid is measured from the lower-left corner of the figure's extents, and the inertias
  // are taken about the centroid. Ixx sums distances along y, Iyy distances along x.
  double area, cx, cy, ixx, iyy, ixy, perimeter, extX, extY;
};

// Two passes are needed, because the inertias can only be summed once the centroid is known. For
// the L below, the areas are 2400 and 1600, so cx is (2400 * 1060 + 1600 * 1010) / 4000 = 1040,
// which is 40 from the left edge. The perimeter is passed in, since edges where rectangles touch
// are not part of the outline. The list must hold some area, or the centroid divides by zero.
Expected Composite(const std::vector<Rect>& rects, double perimeter) {
  Expected e{};
  double sx = 0, sy = 0, minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Rect& r : rects) {
    e.area += r.w * r.h;
    sx += r.w * r.h * (r.x + r.w / 2);
    sy += r.w * r.h * (r.y + r.h / 2);
    minX = std::min(minX, r.x);
    minY = std::min(minY, r.y);
    maxX = std::max(maxX, r.x + r.w);
    maxY = std::max(maxY, r.y + r.h);
  }
  const double cx = sx / e.area, cy = sy / e.area;
  for (const Rect& r : rects) {
    const double a = r.w * r.h, dx = r.x + r.w / 2 - cx, dy = r.y + r.h / 2 - cy;
    // Each rectangle adds its own inertia and its area times the squared distance to the common
    // centroid. The product of inertia has no own term, because a rectangle is symmetric about its
    // own axes.
    e.ixx += r.w * r.h * r.h * r.h / 12 + a * dy * dy;
    e.iyy += r.h * r.w * r.w * r.w / 12 + a * dx * dx;
    e.ixy += a * dx * dy;
  }
  e.cx = cx - minX;
  e.cy = cy - minY;
  e.perimeter = perimeter;
  e.extX = maxX - minX;
  e.extY = maxY - minY;
  return e;
}

std::vector<T_LINE_G> Outline(const std::vector<T_POINT2D>& corners) {
  std::vector<T_LINE_G> lines;
  for (size_t i = 0; i < corners.size(); ++i) {
    const T_POINT2D& a = corners[i];
    // The index wraps round, so the last line runs back to the first corner and the outline is
    // closed.
    const T_POINT2D& b = corners[(i + 1) % corners.size()];
    lines.emplace_back();
    lines.back().SetLine({a.x, a.y, 0}, {b.x, b.y, 0});
  }
  return lines;
}

// Sizes not given are 0, and the derived values stay unset until CalcSectData is called on the
// record.
T_SECT_D Sect(const char* shape, std::array<double, 6> sizes, int membType = 201) {
  T_SECT_D s;
  s.strShape = shape;
  s.dSize = sizes;
  s.nMembType = membType;
  return s;
}

void ExpectClose(double actual, double expected, const char* what) {
  // The tolerance grows with the value but never drops below 1e-9. An inertia of 5.4e9 may be off
  // by 5.4, while an expected 0 still has some room.
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

TEST(SectUtil, ShapesGiveTheirKnownAreaCentroidInertiasAndPerimeter) {
  const double pi = std::numbers::pi;
  const double t = 2.3;
  T_SECT_D gen = Sect("GEN", {});
  // An L with a 120-wide foot and a 20-wide leg, drawn away from the origin.
  gen.lines = Outline({{1000, 2000}, {1120, 2000}, {1120, 2020}, {1020, 2020}, {1020, 2100}, {1000, 2100}});
  // The rectangles of each built-up shape meet without overlapping. The H web, for example, is 400
  // - 2 * 13 = 374 high and starts at x = (200 - 8) / 2 = 96. Its perimeter comes to 800 - 16 +
  // 800 = 1584. The L has the perimeter of its 120 by 100 bounding box, because cutting out a
  // corner does not change the length of the outline.
  struct Case {
    const char* name;
    T_SECT_D sect;
    Expected expected;
  } cases[] = {
      {"SB: depth 600, width 300",
       Sect("SB", {600, 300}),
       {180000, 150, 300, 300.0 * 600 * 600 * 600 / 12, 600.0 * 300 * 300 * 300 / 12, 0, 1800, 300, 600}},
      {"SR: diameter 400",
       Sect("SR", {400}),
       {pi * 400 * 400 / 4, 200, 200, pi * std::pow(400, 4) / 64, pi * std::pow(400, 4) / 64, 0, pi * 400, 400, 400}},
      {"H 400 x 200 x 8 x 13", Sect("H", {400, 200, 8, 13}),
       Composite({{0, 0, 200, 13}, {96, 13, 8, 374}, {0, 387, 200, 13}}, 4 * 200 - 2 * 8 + 2 * 400)},
      {"CC 100 x 50 x 20 x 2.3, lipped", Sect("CC", {100, 50, 20, t}),
       Composite({{0, 0, t, 100},
                  {t, 0, 50 - t, t},
                  {t, 100 - t, 50 - t, t},
                  {50 - t, t, t, 20 - t},
                  {50 - t, 100 - 20, t, 20 - t}},
                 2 * 100 + 4 * 50 + 4 * 20 - 6 * t)},
      {"CC 100 x 50 x 0 x 2.3, no lips", Sect("CC", {100, 50, 0, t}),
       Composite({{0, 0, t, 100}, {t, 0, 50 - t, t}, {t, 100 - t, 50 - t, t}}, 2 * 100 + 4 * 50 - 2 * t)},
      {"GEN: an L outline", gen, Composite({{1000, 2000, 120, 20}, {1000, 2020, 20, 80}}, 2 * 120 + 2 * 100)},
  };
  // The cases are not const because CalcSectData writes its results into the record.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CSectUtil::CalcSectData(c.sect));
    const Expected& e = c.expected;
    const T_SECT_D& s = c.sect;
    ExpectClose(s.dArea, e.area, "area");
    ExpectClose(s.dCx, e.cx, "cx");
    ExpectClose(s.dCy, e.cy, "cy");
    ExpectClose(s.dIxx, e.ixx, "Ixx");
    ExpectClose(s.dIyy, e.iyy, "Iyy");
    // Symmetric shapes have an Ixy of 0, where a relative tolerance means nothing, so the allowed
    // error is scaled by Ixx.
    EXPECT_NEAR(s.dIxy, e.ixy, 1e-6 * e.ixx) << "Ixy";
    ExpectClose(s.dRx, std::sqrt(e.ixx / e.area), "rx");
    ExpectClose(s.dRy, std::sqrt(e.iyy / e.area), "ry");
    ExpectClose(s.dPerimeter, e.perimeter, "perimeter");
    ExpectClose(s.dExtX, e.extX, "width extent");
    ExpectClose(s.dExtY, e.extY, "depth extent");
  }
  // A general section's two first sizes are its extents: depth (along y), then width.
  EXPECT_DOUBLE_EQ(cases[5].sect.dSize[0], 100);
  EXPECT_DOUBLE_EQ(cases[5].sect.dSize[1], 120);
}

TEST(SectUtil, SizesThatMakeNoSectionAreRefusedAndLeaveTheRecordAlone) {
  T_SECT_D open = Sect("GEN", {});
  open.lines = Outline({{0, 0}, {100, 0}, {100, 100}});
  // Dropping the closing line leaves a triangle with two sides, whose end does not meet its start.
  open.lines.pop_back();
  // Several cases sit exactly on the limit: flanges of 2 * 13 use up a depth of 26, and two lips
  // of 50 meet in a depth of 100. The limits themselves are therefore refused too.
  const std::pair<const char*, T_SECT_D> cases[] = {
      {"SB without depth", Sect("SB", {0, 300})},
      {"SR with a negative diameter", Sect("SR", {-400})},
      {"H whose flanges fill the depth", Sect("H", {26, 200, 8, 13})},
      {"H whose web is as wide as the flanges", Sect("H", {400, 200, 200, 13})},
      {"CC whose lip is not longer than the thickness", Sect("CC", {100, 50, 2, 2.3})},
      {"CC whose lips meet", Sect("CC", {100, 50, 50, 2.3})},
      {"an unknown shape", Sect("XX", {600, 300})},
      {"GEN with an open outline", open},
  };
  for (const auto& [name, sect] : cases) {
    SCOPED_TRACE(name);
    T_SECT_D s = sect;
    // The mark -7 shows whether a refused calculation still wrote to the record.
    s.dArea = -7.0;
    EXPECT_FALSE(CSectUtil::CalcSectData(s));
    EXPECT_EQ(s.dArea, -7.0);
  }
}

// A prismatic section's two ends come from its sizes and derived values; what they do not give
// (the section-database name, the second name, the other stiffness values) stays.
TEST(SectUtil, APrismaticSectionGetsBothEndsFromItsSizesAndDerivedValues) {
  T_SECT_D s = Sect("SB", {600, 400});
  s.strName = "C1";
  // These three values are set on one end only, so the checks below can tell a value that was kept
  // from one copied to both ends.
  s.sectI.strDBName = "KS";
  s.sectJ.strName2 = "J";
  s.sectI.dStiff[1] = 9;  // Asy
  ASSERT_TRUE(CSectUtil::CalcSectData(s));
  for (const T_SECT_END_D* e : {&s.sectI, &s.sectJ}) {
    SCOPED_TRACE(e == &s.sectI ? "I" : "J");
    EXPECT_EQ(e->strShape, "SB");
    EXPECT_EQ(e->strName, "C1");
    EXPECT_EQ(std::vector<double>(e->dSize.begin(), e->dSize.begin() + 3), (std::vector<double>{600, 400, 0}));
    EXPECT_DOUBLE_EQ(e->dPeriOut, 2000);
    EXPECT_DOUBLE_EQ(e->dStiff[0], 240000);                   // Area
    // With depth 600 and width 400 this is 7.2e9, and about the other axis 3.2e9, so swapped axes
    // would be noticed.
    EXPECT_NEAR(e->dStiff[4], 400.0 * 600 * 600 * 600 / 12, 1);  // Ryy: about the width axis
    EXPECT_NEAR(e->dStiff[5], 600.0 * 400 * 400 * 400 / 12, 1);  // Rzz
    // Half the width, 400 / 2, while Czm below is half the depth, 600 / 2.
    EXPECT_DOUBLE_EQ(e->dStiff[6], 200);                       // Cyp
    EXPECT_DOUBLE_EQ(e->dStiff[9], 300);                       // Czm
    EXPECT_EQ(e->dStiff[T_SECT_END_D::kScaleFirst], 1.0);
    EXPECT_DOUBLE_EQ(e->dDesign[1], 300);                      // ZBar
    EXPECT_NEAR(e->dDesign[6], 600 / std::sqrt(12.0), 1e-9);  // Roy
  }
  // What the sizes do not give stays each end's own.
  EXPECT_EQ(s.sectI.strDBName, "KS");
  EXPECT_EQ(s.sectJ.strDBName, "");
  EXPECT_EQ(s.sectJ.strName2, "J");
  EXPECT_EQ(s.sectI.dStiff[1], 9);
  EXPECT_EQ(s.sectJ.dStiff[1], 0);
  // The section's own stiffness list follows end I, including the 9 that was set there by hand.
  EXPECT_EQ(s.dStiff, s.sectI.dStiff);
  EXPECT_DOUBLE_EQ(s.dPeriOut, 2000);
}

namespace {

// The document settings belong to no single database and outlive a test, so they are reset both
// before and after each one. The last test changes the length unit, which would otherwise carry
// over.
class SectTableTest : public ::testing::Test {
 protected:
  void SetUp() override { CUnitCtrl::ResetDocSettings(); }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }

  // Each call makes one undo entry, which later undo counts include. The checks are EXPECT and not
  // ASSERT because gtest's ASSERT macros need a function that returns void.
  UINT AddSect(UINT key, int membType, int id, const char* shape, std::array<double, 6> sizes) {
    T_SECT_D s = Sect(shape, sizes, membType);
    s.nID = id;
    s.strName = "S" + std::to_string(id);
    EXPECT_TRUE(CSectUtil::CalcSectData(s));
    EXPECT_TRUE(sect->TR_Add(key, s));
    return key;
  }

  // The database must stay declared above the table pointers, since members are initialised in
  // declaration order and the pointers are fetched from it.
  DB_CDataBase db;
  CClassSect* sect = db.GetTable<CClassSect>();
  CClassThik* thik = db.GetTable<CClassThik>();
  CClassMatl* matl = db.GetTable<CClassMatl>();
};

}  // namespace

TEST_F(SectTableTest, SectionsOfATypeAreNumberedAndListedByTheirID) {
  AddSect(1, 201, 7, "SB", {600, 300});
  AddSect(2, 101, 20, "SB", {500, 500});
  AddSect(3, 201, 3, "SB", {500, 300});
  AddSect(4, 201, 5, "SB", {700, 400});

  // The new ID is one above the highest of the type, 7 + 1. Gaps such as 4 and 6 are not filled,
  // and a type without sections starts at 1.
  EXPECT_EQ(sect->GetNewID(201, 1), 8);
  EXPECT_EQ(sect->GetNewID(101, 1), 21);
  EXPECT_EQ(sect->GetNewID(206, 1), 1);

  std::vector<UINT> keys;
  // With 1 the list is ordered by ID, where 3, 5 and 7 belong to keys 3, 4 and 1. With 0 it is
  // ordered by key.
  sect->GetKeyListByMembType(keys, 201, 1, 0);
  EXPECT_EQ(keys, (std::vector<UINT>{3, 4, 1}));
  sect->GetKeyListByMembType(keys, 201, 0, 0);
  EXPECT_EQ(keys, (std::vector<UINT>{1, 3, 4}));
  EXPECT_EQ(sect->GetSectKeyByID(5, 201), 4u);
  EXPECT_EQ(sect->GetSectKeyByID(20, 201), 0u) << "an ID of another type";

  T_SECT_D rec;
  ASSERT_TRUE(sect->Get(4, rec));
  // AddSect never sets nKey, so the key in the copy was filled in on the way.
  EXPECT_EQ(rec.nKey, 4u);
}

TEST_F(SectTableTest, TheSameSectionIsFoundByItsDefinitionNotItsNameOrID) {
  AddSect(1, 201, 1, "SB", {600, 300});
  AddSect(2, 201, 2, "SB", {500, 300});
  AddSect(3, 205, 1, "SB", {600, 300});
  T_SECT_D gen = Sect("GEN", {}, 101);
  gen.lines = Outline({{0, 0}, {300, 0}, {300, 200}, {0, 200}});
  gen.nDataType = T_SECT_D::DATA_POLYGON;
  ASSERT_TRUE(CSectUtil::CalcSectData(gen));
  ASSERT_TRUE(sect->TR_Add(4, gen));

  T_SECT_D probe = Sect("SB", {600, 300});
  probe.nID = 99;
  probe.strName = "another name";
  ASSERT_TRUE(CSectUtil::CalcSectData(probe));
  EXPECT_EQ(sect->GetSameSectK(201, probe), 1u);
  EXPECT_EQ(sect->GetSameSectK(205, probe), 3u) << "the type chooses among the sections";
  // Only the width changes and the derived values keep their old numbers, so a match by area or
  // inertia alone would wrongly find section 1.
  probe.dSize[1] = 350;
  EXPECT_EQ(sect->GetSameSectK(201, probe), 0u);
  probe.dSize[1] = 300;
  probe.nKind = T_SECT_D::KIND_STEEL;
  EXPECT_EQ(sect->GetSameSectK(201, probe), 0u);
  // The sizes equal those of section 1, which leaves the shape to tell them apart.
  probe = Sect("SR", {600, 300});
  EXPECT_EQ(sect->GetSameSectK(201, probe), 0u);

  T_SECT_D sameOutline = gen;
  sameOutline.strName = "copy";
  EXPECT_EQ(sect->GetSameSectK(101, sameOutline), 4u);
  // Moving one end of one line is enough to make it a different outline.
  sameOutline.lines[1].p2.y = 250;
  EXPECT_EQ(sect->GetSameSectK(101, sameOutline), 0u);
}

TEST_F(SectTableTest, TheCurrentSectionOfATypeFallsBackToItsFirstSectionWhileUnsetOrGone) {
  EXPECT_EQ(sect->GetCurSectK(201), 0u);
  AddSect(1, 201, 2, "SB", {600, 300});
  AddSect(2, 201, 1, "SB", {500, 300});
  AddSect(3, 101, 1, "SB", {500, 500});
  // Key 2 has ID 1 and key 1 has ID 2, so the fallback goes by ID and not by the lowest key.
  EXPECT_EQ(sect->GetCurSectK(201), 2u) << "the first in list order (by ID)";
  EXPECT_TRUE(sect->SetCurSectK(1, 201));
  EXPECT_EQ(sect->GetCurSectK(201), 1u);
  EXPECT_EQ(sect->GetCurSectK(101), 3u) << "each type has its own";
  EXPECT_FALSE(sect->SetCurSectK(77, 201));
  EXPECT_EQ(sect->GetCurSectK(201), 1u);
  // Deleting the section that is set as current brings the fallback into play again, which gives
  // key 2.
  ASSERT_TRUE(sect->TR_Del(1));
  EXPECT_EQ(sect->GetCurSectK(201), 2u);
  // Three adds and one delete make the 4 entries.
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 4) << "the setting makes no undo entry";
}

TEST_F(SectTableTest, SectionsThicknessesAndMaterialsAreUsedByTheMembersOfTheirKind) {
  AddSect(5, 201, 1, "SB", {600, 300});
  ASSERT_TRUE(thik->TR_Add(5, {1, "W200", 200, 202}));
  ASSERT_TRUE(thik->TR_Add(6, {2, "W250", 250, 202}));
  ASSERT_TRUE(matl->TR_Add(1, {"C24", "C", 25000, 0.2, 24e-6}));
  ASSERT_TRUE(matl->TR_Add(2, {"SS275", "S", 205000, 0.3, 77e-6}));
  EXPECT_FALSE(sect->IsUsedSect(5));

  // A beam of section 5 and a wall of thickness 5: the same key in two tables.
  ASSERT_TRUE(db.GetClassMemb()->TR_Add(10, Memb(201, 1, 2, 5, 2, 0, 0)));
  ASSERT_TRUE(db.GetClassMemb()->TR_Add(11, Memb(202, 3, 4, 5, 1, 0, 0)));
  EXPECT_TRUE(sect->IsUsedSect(5));
  EXPECT_TRUE(thik->IsUsedThik(5));
  EXPECT_FALSE(thik->IsUsedThik(6));
  std::vector<std::pair<int, UINT>> refs;
  sect->GetAttrList(5, refs);
  EXPECT_EQ(refs, (std::vector<std::pair<int, UINT>>{{CClassMemb::UR_MEMB_CMD, 10}}));
  thik->GetAttrList(5, refs);
  EXPECT_EQ(refs, (std::vector<std::pair<int, UINT>>{{CClassMemb::UR_MEMB_CMD, 11}}));
  EXPECT_TRUE(matl->IsUsedMatl(1));
  EXPECT_TRUE(matl->IsUsedMatl(2));
  ASSERT_TRUE(db.GetClassMemb()->TR_Del(10));
  // The wall still carries key 5, but it means a thickness there, so the section is free once the
  // beam has gone.
  EXPECT_FALSE(sect->IsUsedSect(5));
  EXPECT_FALSE(matl->IsUsedMatl(2));
}

TEST_F(SectTableTest, NewSectionsTakeTheFirstMaterialOfTheirKind) {
  EXPECT_EQ(matl->GetBSectMatlK(), 0u);
  ASSERT_TRUE(matl->TR_Add(3, {"SS275", "S", 205000, 0.3, 77e-6}));
  ASSERT_TRUE(matl->TR_Add(4, {"C24", "C", 25000, 0.2, 24e-6}));
  ASSERT_TRUE(matl->TR_Add(7, {"C30", "C", 27000, 0.2, 24e-6}));
  // Keys 4 and 7 are both of type "C" and the lower one is taken. Key 3 comes earlier but is of
  // type "S".
  EXPECT_EQ(matl->GetBSectMatlK(), 4u);
  EXPECT_EQ(matl->GetPSectMatlK(), 4u);
  EXPECT_EQ(matl->GetLCSectMatlK(), 3u);
  std::vector<UINT> keys;
  matl->GetKeyListByType("C", keys);
  EXPECT_EQ(keys, (std::vector<UINT>{4, 7}));
}

TEST_F(SectTableTest, AThicknessIsReusedWithinTheToleranceElseMadeInAStepOfItsOwn) {
  const UINT a = thik->TR_GetOrCreateThikKByThickness(218, 200);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(*thik->Find(a), (T_THIK_D{1, "200", 200, 218}));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  // A difference of 0.05 counts as the same thickness, while 250 below is far enough away to get a
  // record of its own.
  EXPECT_EQ(thik->TR_GetOrCreateThikKByThickness(218, 200.05), a);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1) << "finding one writes nothing";
  const UINT b = thik->TR_GetOrCreateThikKByThickness(218, 250);
  EXPECT_NE(b, a);
  EXPECT_EQ(thik->Find(b)->nID, 2);
  const UINT c = thik->TR_GetOrCreateThikKByThickness(202, 200);
  EXPECT_NE(c, a) << "another member type has its own thicknesses";
  // IDs are counted within a member type, so the first thickness of 202 starts at 1 again,
  // although 218 already has 1 and 2.
  EXPECT_EQ(thik->Find(c)->nID, 1);
  EXPECT_EQ(thik->TR_GetOrCreateThikKByThickness(218, 0), 0u);
  // Only the three calls that created a thickness made entries. The reuse and the refused 0 made
  // none, so three undos empty the table.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(3));
  EXPECT_EQ(thik->GetCount(), 0u);

  // Named in millimetres whatever the current unit.
  T_DOC_SETTINGS s;
  s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  // With metres as the current unit, 0.15 is 150 mm, which gives the name "150".
  const UINT d = thik->TR_GetOrCreateThikKByThickness(301, 0.15);
  ASSERT_NE(d, 0u);
  EXPECT_EQ(thik->Find(d)->strName, "150");
}
