// Labels on a recording canvas: turned along lines and never upside down, centroid and point
// labels where they belong, and the member label texts from the fixture model's records.
#include "src/graphic/viewlabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/base/displaysettinglabels.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/classplld.h"
#include "platform/db/classspts.h"
#include "platform/db/dbdoc.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"

namespace {

using namespace scenefixture;

std::vector<CCanvasRecord> Texts(const CRecordingCanvas& dc) {
  std::vector<CCanvasRecord> out;
  for (const CCanvasRecord& r : dc.GetRecords())
    if (r.kind == ECanvasOp::Text) out.push_back(r);
  return out;
}

TEST(ViewLabelsTest, LineLabelsAreTurnedAlongTheLineAndNeverUpsideDown) {
  struct Case {
    T_PIXEL p1, p2;
    double angle;
  };
  const Case cases[] = {
      {{100, 100}, {200, 100}, 0},    // left to right
      {{200, 100}, {100, 100}, 0},    // right to left reads the same way
      {{100, 200}, {100, 100}, 90},   // drawn upward
      {{100, 100}, {100, 200}, -90},  // drawn downward
      {{100, 100}, {200, 0}, 45},
      {{200, 0}, {100, 100}, 45},     // the same line drawn back
      {{200, 100}, {100, 0}, -45},
      {{150, 150}, {150, 150}, 0},    // zero length: unturned
  };
  for (const Case& c : cases) {
    CRecordingCanvas dc(400, 400);
    DrawLabelAlongLine(dc, CCanvasFont{}, {c.p1, c.p2}, "B1");
    const std::vector<CCanvasRecord> t = Texts(dc);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_DOUBLE_EQ(t[0].angle, c.angle) << c.p1.x << "," << c.p1.y << " " << c.p2.x << "," << c.p2.y;
    EXPECT_GE(t[0].angle, -90.0);
    EXPECT_LE(t[0].angle, 90.0);
  }
  // The zero-length line's label is centred on its pixel, the baseline there.
  CRecordingCanvas dc(400, 400);
  DrawLabelAlongLine(dc, CCanvasFont{}, {{150, 150}, {150, 150}}, "B1");
  double w = 0, h = 0;
  dc.GetTextExtent("B1", w, h);
  const CCanvasRecord t = Texts(dc).at(0);
  EXPECT_DOUBLE_EQ(t.points[0].x, 150 - w / 2);
  EXPECT_DOUBLE_EQ(t.points[0].y, 150 - h);
  // Fewer than two points: nothing.
  CRecordingCanvas none(400, 400);
  DrawLabelAlongLine(none, CCanvasFont{}, {{1, 1}}, "x");
  EXPECT_TRUE(Texts(none).empty());
}

TEST(ViewLabelsTest, CentroidPointAndTracingLineLabels) {
  CRecordingCanvas dc(400, 400);
  // Integer mean of (0,0), (11,0), (11,11): (7, 3) after truncation.
  DrawLabelAtCentroid(dc, {{0, 0}, {11, 0}, {11, 10}}, "S1");
  double w = 0, h = 0;
  dc.GetTextExtent("S1", w, h);
  CCanvasRecord t = Texts(dc).at(0);
  EXPECT_DOUBLE_EQ(t.points[0].x, 7 - w / 2);
  EXPECT_DOUBLE_EQ(t.points[0].y, 3 - h);
  EXPECT_EQ(t.angle, 0.0);

  CRecordingCanvas pts(400, 400);
  DrawPointLabels(pts, {{7, 12, {50, 60}}}, 0);
  DrawPointLabels(pts, {{7, 12, {50, 60}}}, 1);
  const std::vector<CCanvasRecord> p = Texts(pts);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, "12");
  EXPECT_EQ(p[1].text, "7");
  EXPECT_EQ(p[0].points[0], (CCanvasPoint{53, 62}));
  EXPECT_EQ(p[0].font.face, 0);

  // Column lines (4) get no key; centre lines come before wall lines.
  CRecordingCanvas lines(400, 400);
  DrawDmlnNumbers(lines, {{31, 2, {0, 0}, {10, 0}}, {32, 4, {0, 0}, {10, 0}}, {33, 0, {0, 0}, {0, 10}}});
  const std::vector<CCanvasRecord> l = Texts(lines);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].text, "33");
  EXPECT_EQ(l[1].text, "31");
  EXPECT_EQ(l[0].font.face, 1);
}

class MemberLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildModel(*doc.GetMDBCtrl()->GetDB()); }
  std::string Text(UINT nKey, int nKind, int nNumber = 0) {
    T_LABEL_MEMB m;
    m.nKey = nKey;
    m.nNumber = nNumber;
    return GetMemberLabelText(doc.GetMDBCtrl()->GetDB(), m, nKind);
  }
  CTempProfile profile;
  CDBDoc doc;
};

TEST_F(MemberLabelTest, KindsReadTheMemberRecords) {
  EXPECT_EQ(Text(kColumn, 1, 17), "17");
  EXPECT_EQ(Text(kColumn, 2), "2");
  EXPECT_EQ(Text(kColumn, 4), "1");
  EXPECT_EQ(Text(kColumn, 5), "400x400");
  EXPECT_EQ(Text(kColumn, 6), "");  // a column has no thickness
  EXPECT_EQ(Text(kColumn, 7), "");
  EXPECT_EQ(Text(kSlab, 5), "");
  EXPECT_EQ(Text(kSlab, 7), "0");  // no thickness record
  EXPECT_EQ(Text(kColumn, 8), "");
  EXPECT_EQ(Text(999, 4), "");  // a missing member reads as a default record
}

TEST_F(MemberLabelTest, MembersAreLabelledByTheirTypes) {
  CRecordingCanvas dc(400, 400);
  std::vector<T_LABEL_MEMB> membs = {
      {kBeam, 1, 201, {{0, 0}, {0, 100}}},              // along
      {kSlab, 3, 301, {{0, 0}, {30, 0}, {30, 30}}},     // centroid
      {kColumn, 2, 999, {{0, 0}, {0, 10}}},             // no label
  };
  DrawMemberLabels(dc, doc.GetMDBCtrl()->GetDB(), membs, 1);
  const std::vector<CCanvasRecord> t = Texts(dc);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "1");
  EXPECT_EQ(std::abs(t[0].angle), 90.0);
  EXPECT_EQ(t[1].text, "3");
  EXPECT_EQ(t[1].angle, 0.0);

  CRecordingCanvas el(400, 400);
  DrawElementLabels(el, {{1, 5, 27, {{0, 0}, {10, 10}}}, {2, 6, 25, {{0, 0}, {9, 9}}}, {3, 7, 3, {{0, 0}, {1, 1}}}});
  const std::vector<CCanvasRecord> e = Texts(el);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].text, "5");
  EXPECT_DOUBLE_EQ(e[0].angle, -45.0);
  EXPECT_EQ(e[1].text, "6");
}

// Draws the 1F plan of the model seen from above, as the view does before its labels.
CRecordingCanvas DrawPlanOf1F(CModelScene& scene, DB_CDataBase& db) {
  scene.SetDatabases(&db, nullptr);
  scene.SetStory(k1F);
  LookDown(scene);
  CRecordingCanvas picture(kSize, kSize);
  scene.Draw(picture);
  return picture;
}

TEST(ViewLabelsSceneTest, FlagsDrawPointNumbersTheLowestMemberKindAndOneFamily) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  CModelScene scene;
  const CRecordingCanvas picture = DrawPlanOf1F(scene, db);
  EXPECT_TRUE(Texts(picture).empty());  // no label switched on

  GLabelView flags;
  flags.m_nPointNum = 1;
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  const T_PIXEL p = PixelOf(6000, 6000);
  bool bFound = false;
  for (const CCanvasRecord& t : Texts(dc))
    if (t.text == "3" && t.points[0] == CCanvasPoint{p.x + 3.0, p.y + 2.0}) bFound = true;
  EXPECT_TRUE(bFound);
  EXPECT_EQ(Texts(dc).size(), 3u);

  // Numbers and keys both on: only the numbers (the lower kind).
  flags = GLabelView{};
  flags.m_nMemberNum = 1;
  flags.m_nMember = 1;
  CRecordingCanvas membs(kSize, kSize);
  DrawViewLabels(membs, scene, flags);
  std::vector<std::string> texts;
  for (const CCanvasRecord& t : Texts(membs)) texts.push_back(t.text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3"}));

  // The column family's numbers only.
  flags = GLabelView{};
  flags.m_nMemberColumnNum = 1;
  CRecordingCanvas columns(kSize, kSize);
  DrawViewLabels(columns, scene, flags);
  ASSERT_EQ(Texts(columns).size(), 1u);
  EXPECT_EQ(Texts(columns)[0].text, "2");
}

TEST(ViewLabelsSceneTest, AreaLoadsFillTheShownStorysRegionsOnly) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  {
    // A region on 1F over the three nodes, one on 2F over a node of its own.
    CDBCommandGuard step(&db, "area loads");
    db.GetClassPont()->PrivateAdd(10, Node(0, 6000, k2F, 10));
    db.GetClassMemb()->PrivateAdd(20, Member(313, {kNode00, kNode60, kNode66}, k1F, 20));
    db.GetClassMemb()->PrivateAdd(21, Member(313, {10, 10, 10}, k2F, 21));
    db.GetTable<CClassPlld>()->PrivateAdd(20, T_PLLD_D{5.0, 1, 2});
    db.GetTable<CClassPlld>()->PrivateAdd(21, T_PLLD_D{5.0, 1, 2});
    step.Commit();
  }
  CModelScene scene;
  DrawPlanOf1F(scene, db);

  GLabelView flags;
  CRecordingCanvas off(kSize, kSize);
  DrawViewLabels(off, scene, flags);
  EXPECT_TRUE(off.GetRecords().empty());

  flags.m_nLoadArld = 1;
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  std::vector<CCanvasRecord> fills;
  for (const CCanvasRecord& r : dc.GetRecords())
    if (r.kind == ECanvasOp::Polygon) fills.push_back(r);
  ASSERT_EQ(fills.size(), 1u);
  const CCanvasRecord& f = fills[0];
  EXPECT_EQ(f.brush.color, (CCanvasColor{255, 128, 0, 80}));
  EXPECT_EQ(f.pen.color, (CCanvasColor{0, 0, 0, 255}));
  std::vector<CCanvasPoint> expected;
  for (const T_PIXEL& p : {PixelOf(0, 0), PixelOf(6000, 0), PixelOf(6000, 6000)})
    expected.push_back(CCanvasPoint{double(p.x), double(p.y)});
  EXPECT_EQ(f.points, expected);
}

TEST(ViewLabelsSceneTest, SupportsAreTrianglesBelowTheSupportedPointsOfThePicture) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  {
    // A fixed and a pinned support on 1F, and one on a 2F node the plan of 1F does not show.
    CDBCommandGuard step(&db, "supports");
    db.GetClassPont()->PrivateAdd(10, Node(0, 6000, k2F, 10));
    db.GetTable<CClassSpts>()->PrivateAdd(kNode00, T_SPTS_D{"111111"});
    db.GetTable<CClassSpts>()->PrivateAdd(kNode66, T_SPTS_D{"111000"});
    db.GetTable<CClassSpts>()->PrivateAdd(10, T_SPTS_D{"111111"});
    step.Commit();
  }
  CModelScene scene;
  DrawPlanOf1F(scene, db);
  ASSERT_EQ(scene.FindPoint(10), nullptr);

  GLabelView flags;
  CRecordingCanvas off(kSize, kSize);
  DrawViewLabels(off, scene, flags);
  EXPECT_TRUE(off.GetRecords().empty());

  flags.m_nBndrSprt = 1;
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  // Nothing but the two triangles is drawn for the flag.
  const std::vector<CCanvasRecord>& symbols = dc.GetRecords();
  ASSERT_EQ(symbols.size(), 2u);
  // Fixed and pinned supports get the same closed triangle: apex on the point, base 6 below.
  const T_PIXEL at[] = {PixelOf(0, 0), PixelOf(6000, 6000)};
  for (size_t i = 0; i < 2; ++i) {
    const double x = at[i].x, y = at[i].y;
    EXPECT_EQ(symbols[i].points, (std::vector<CCanvasPoint>{{x, y}, {x - 6, y + 6}, {x + 6, y + 6}, {x, y}}));
    EXPECT_EQ(symbols[i].kind, ECanvasOp::Polyline);
    EXPECT_EQ(symbols[i].pen.color, (CCanvasColor{0, 192, 0, 255}));
  }
}

TEST(ViewLabelsSceneTest, SectionShapesSitOnTheMembersWithASection) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  {
    CDBCommandGuard step(&db, "a beam with a section");
    T_MEMB_D beam = Member(201, {kNode60, kNode66}, k1F, 30);
    beam.nSectK = 1;
    db.GetClassMemb()->PrivateAdd(30, beam);
    step.Commit();
  }
  CModelScene scene;
  DrawPlanOf1F(scene, db);
  GLabelView flags;
  flags.m_nPropSectShap = 1;
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  // The column and the new beam (upright on the screen) have the section; the first beam and
  // the slab get nothing.
  std::vector<double> angles;
  for (const CCanvasRecord& t : Texts(dc)) {
    EXPECT_EQ(t.text, "SB");
    angles.push_back(std::abs(t.angle));
  }
  std::sort(angles.begin(), angles.end());
  EXPECT_EQ(angles, (std::vector<double>{0.0, 90.0}));
}

}  // namespace

namespace {

// Names of a point, the beam and the slab of the fixture.
void NameThem(DB_CDataBase& db) {
  CDBCommandGuard step(&db, "names");
  T_PONT_D p = *db.GetClassPont()->Find(kNode00);
  p.strName = "N1";
  db.GetClassPont()->PrivateModify(kNode00, p);
  for (auto [k, name] : {std::pair{kBeam, "B1"}, std::pair{kSlab, "S1"}}) {
    T_MEMB_D m = *db.GetClassMemb()->Find(k);
    m.strName = name;
    db.GetClassMemb()->PrivateModify(k, m);
  }
  step.Commit();
}

const CCanvasRecord* FindText(const std::vector<CCanvasRecord>& texts, const std::string& text) {
  for (const CCanvasRecord& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

}  // namespace

TEST(ViewLabelsSceneTest, NamesStandBesideTheNumbersOfTheFamiliesSwitchedOn) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  NameThem(db);
  CModelScene scene;
  DrawPlanOf1F(scene, db);

  // The beam's names (33562) with the member numbers: "B1" hangs under the beam where its
  // number stands on it; the slab's name is not switched on.
  GLabelView flags;
  flags.m_nMemberNum = 1;
  flags.m_nBeamName = 1;
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  const std::vector<CCanvasRecord> texts = Texts(dc);
  const CCanvasRecord* name = FindText(texts, "B1");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(FindText(texts, "S1"), nullptr);
  const CCanvasRecord* number = nullptr;
  const T_PIXEL mid = PixelOf(3000, 0);
  for (const CCanvasRecord& t : texts)
    if (t.text == "1" && std::abs(t.points[0].x - mid.x) < 30) number = &t;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(name->angle, 0.0);
  EXPECT_DOUBLE_EQ(name->points[0].y, mid.y);
  EXPECT_LT(number->points[0].y, mid.y);
  EXPECT_LT(std::abs(name->points[0].x - mid.x), 30.0);

  // Slab and point names; a member family without names draws nothing more.
  flags = GLabelView{};
  flags.m_nSlabName = 1;
  flags.m_nPointName = 1;
  flags.m_nColumnName = 1;
  CRecordingCanvas other(kSize, kSize);
  DrawViewLabels(other, scene, flags);
  const std::vector<CCanvasRecord> names = Texts(other);
  std::vector<std::string> shown;
  for (const CCanvasRecord& t : names) shown.push_back(t.text);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"N1", "S1"}));
  const CCanvasRecord* point = FindText(names, "N1");
  ASSERT_NE(point, nullptr);
  const T_PIXEL p = PixelOf(0, 0);
  EXPECT_EQ(point->points[0].x, p.x + 3.0);
  EXPECT_GT(point->points[0].y, p.y + 2.0) << "under the place of the number";
}

TEST(ViewLabelsSceneTest, AStoryViewNamesEachStoryAtTheLeftEndOfItsLevel) {
  CTempProfile profile;
  DB_CDataBase db;
  BuildModel(db);
  CModelScene scene;
  DrawPlanOf1F(scene, db);
  GLabelView flags;
  flags.m_nStoryName = 1;  // 33729
  CRecordingCanvas plan(kSize, kSize);
  DrawViewLabels(plan, scene, flags);
  EXPECT_TRUE(Texts(plan).empty()) << "a plan view shows no story names";

  scene.SetPlanViewMode(false);
  scene.GetCamera().SetEyeDirection(C3DPoint(0, -1, 0));  // from the front
  CRecordingCanvas picture(kSize, kSize);
  scene.Draw(picture);
  CRecordingCanvas dc(kSize, kSize);
  DrawViewLabels(dc, scene, flags);
  const std::vector<CCanvasRecord> texts = Texts(dc);
  ASSERT_EQ(texts.size(), 3u);
  int left = kSize;
  for (const T_DRAW_PONT_INFO& pt : scene.GetPointMap()) left = std::min(left, pt.x);
  std::map<std::string, double> ys;
  for (const CCanvasRecord& t : texts) {
    EXPECT_LT(t.points[0].x, left) << t.text;
    ys[t.text] = t.points[0].y;
  }
  ASSERT_EQ(ys.size(), 3u);
  // Higher stories higher on the screen, each a story height apart (3000 / 16 pixels).
  EXPECT_LT(ys.at("2F"), ys.at("1F"));
  EXPECT_LT(ys.at("1F"), ys.at("Base"));
  EXPECT_NEAR(ys.at("1F") - ys.at("2F"), 3000.0 / 16.0, 1.0);
}
