// The drawn model picture: what it collects, what it draws on a recording canvas, and what a
// click picks and selects.
#include "src/graphic/modelscene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/base/recordingcanvas.h"
#include "platform/base/updatebus.h"
#include "platform/db/dbchange.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/dispoptmgr.h"
#include "tests/graphic/scenefixture.h"
#include "tests/platform/base/scopedenv.h"

namespace {

using namespace scenefixture;

// Checks CModelScene against small databases, reading the outcome from the scene's own lists, its
// snap index and a canvas that records drawing calls. The SceneTest fixture builds one model, ties
// the scene to it and looks straight down, so that PixelOf can tell where a world point lands.
// Tests that need other data build their own database and scene. Edits go in as one database step,
// and Draw or RefreshSnapIndex then makes the scene collect what it needs. Picking works on what
// was collected, so the picking tests draw first and draw again after the camera moves.
CCanvasColor Entry(int n) { return CDispOptMgr::GetCur().GetColor(n); }

// Changes its own copy, so the caller's colour keeps its alpha. Fills are looked up with this,
// because their pen and brush carry alpha 30 where the outlines use the plain entry.
CCanvasColor WithAlpha(CCanvasColor c, unsigned char a) {
  c.a = a;
  return c;
}

// Keeps the order of the list and any repeated key, so comparing the result also checks the
// collecting order and that nothing was collected twice.
std::vector<UINT> Keys(const std::vector<T_DRAW_PONT_INFO>& list) {
  std::vector<UINT> keys;
  for (const auto& p : list) keys.push_back(p.nKey);
  return keys;
}

std::vector<UINT> Keys(const std::vector<T_DRAW_MEMB_INFO>& list) {
  std::vector<UINT> keys;
  for (const auto& m : list) keys.push_back(m.nKey);
  return keys;
}

// Hands the committed steps of a database to a scene, as its view does.
class SceneFeeder : public CDBUpdateConnector {
 public:
  // Holds the scene by reference, so the scene has to outlive the feeder. A test declares the
  // feeder after the scene and never calls it; the database's notifications have to reach it
  // through its base class.
  explicit SceneFeeder(CModelScene& scene) : m_scene(scene) {}
  void OnUpdate(CView*, long lHint, CObject* pHint) override {
    // The cast gives null both for a null hint and for a hint of another type, so only a committed
    // step with its list of changes reaches the scene.
    if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint); p && lHint == UPDATE_RECORDS_COMMITTED)
      m_scene.ApplyCommittedChanges(*p);
  }

 private:
  CModelScene& m_scene;
};

// Each test gets a fresh database, scene and canvas, so selections, options and edits of one test
// don't reach the next.
class SceneTest : public ::testing::Test {
 protected:
  // The model is built before the scene is tied to it, and the story is set before the camera. The
  // result database stays null until a test supplies one.
  void SetUp() override {
    BuildModel(db);
    scene.SetDatabases(&db, nullptr);
    scene.SetStory(k1F);
    LookDown(scene);
  }
  // Adds records in one step.
  template <class Fn>
  void Edit(Fn fn) {
    // The guard lives until fn has returned, so everything fn adds falls in one step, and that
    // step is over before the caller draws.
    CDBCommandGuard step(&db, "edit");
    fn();
  }
  // Clears the canvas first, so the records belong to this drawing alone. The returned reference
  // is to the shared canvas, and the next call replaces what it shows.
  const CRecordingCanvas& Draw() {
    canvas.Clear();
    scene.Draw(canvas);
    return canvas;
  }
  // Searches the records of the last Draw and returns copies, which stay valid when the canvas is
  // cleared. Only the pen's colour is compared; width, brush and points are left to the caller.
  std::vector<CCanvasRecord> Find(ECanvasOp kind, const CCanvasColor& pen) const {
    std::vector<CCanvasRecord> out;
    for (const CCanvasRecord& r : canvas.GetRecords())
      if (r.kind == kind && r.pen.color == pen) out.push_back(r);
    return out;
  }

  // The order of these members matters. The folder must exist before its path goes into the
  // environment variable, which moves the user's configuration directory there, and the database
  // is declared before the scene that points to it, so the scene is destroyed first.
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  DB_CDataBase db;
  CModelScene scene;
  CRecordingCanvas canvas{kSize, kSize};
};

// ---------------------------------------------------------------------------------------------
// Collection

TEST(SceneCollection, NodeHeightsFollowTheirOffsetReference) {
  struct Case {
    int reference;
    double z;
  };
  // The module starts at 10 and the story is 3 high. Reference 1 measures the offset down from the
  // story's top, 10 + 3 - 0.5 = 12.5; reference 0 measures it up from the foot, 10 + 0.5 = 10.5.
  for (const Case& c : {Case{1, 12.5}, Case{0, 10.5}}) {
    DB_CDataBase db;
    {
      // The guard has its own block, so the step is finished before the scene below reads the
      // tables.
      CDBCommandGuard step(&db, "model");
      db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 10.0});
      T_STOR_D story;
      story.dHeight = 3.0;
      db.GetClassStor()->PrivateAdd(kBase, story);
      T_PONT_D p = Node(1, 2, kBase, 1);
      p.dOffset = 0.5;
      p.nOffsetRef = c.reference;
      db.GetClassPont()->PrivateAdd(1, p);
    }
    CModelScene scene;
    scene.SetDatabases(&db, nullptr);
    scene.SetStory(kBase);
    LookDown(scene);
    scene.RefreshSnapIndex();
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(scene.GetPointMap().size(), 1u) << c.reference;
    EXPECT_DOUBLE_EQ(scene.GetPointMap()[0].dDepth, c.z) << c.reference;  // looking down: depth is z
  }
}

TEST_F(SceneTest, APlanViewKeepsTheFlaggedObjectsOfItsStory) {
  // Each added pair breaks one condition only: the objects with key 10 are on the shown story but
  // have their last argument set to 0, and those with key 11 keep the default but belong to k2F.
  Edit([&] {
    db.GetClassPont()->PrivateAdd(10, Node(100, 100, k1F, 10, 0));
    db.GetClassPont()->PrivateAdd(11, Node(200, 200, k2F, 11));
    db.GetClassMemb()->PrivateAdd(10, Member(201, {10, kNode00}, k1F, 10, 0));
    db.GetClassMemb()->PrivateAdd(11, Member(201, {11, 11}, k2F, 11));
  });
  struct Case {
    bool plan;
    std::vector<UINT> points, membs;
  };
  const Case cases[] = {
      {true, {1, 2, 3}, {kBeam, kColumn, kSlab}},
      {false, {1, 2, 3, 10, 11}, {kBeam, kColumn, kSlab, 10, 11}},
  };
  for (const Case& c : cases) {
    // The same scene is switched from plan to full view, so the second case also shows that the
    // change of mode leads to a new collection.
    scene.SetPlanViewMode(c.plan);
    scene.RefreshSnapIndex();
    EXPECT_EQ(Keys(scene.GetPointMap()), c.points) << c.plan;
    EXPECT_EQ(Keys(scene.GetMemberList()), c.membs) << c.plan;
  }
}

TEST_F(SceneTest, AMemberWithTooFewPointsIsLeftOutAndTheRestCollected) {
  // Beams and walls need two nodes and a slab three. The sound member has the highest key, so it
  // would be missing if a bad one ended the collection instead of being skipped.
  Edit([&] {
    db.GetClassMemb()->PrivateAdd(10, Member(201, {kNode00}, k1F, 10));            // a beam on one node
    db.GetClassMemb()->PrivateAdd(11, Member(301, {kNode00, kNode60}, k1F, 11));   // a slab of two
    db.GetClassMemb()->PrivateAdd(12, Member(202, {kNode60}, k1F, 12));            // a wall of one
    db.GetClassMemb()->PrivateAdd(13, Member(205, {kNode60, kNode66}, k1F, 13));  // and a sound one
  });
  scene.RefreshSnapIndex();
  EXPECT_EQ(Keys(scene.GetMemberList()), (std::vector<UINT>{kBeam, kColumn, kSlab, 13}));
}

TEST_F(SceneTest, ACommittedStepIsReadBackOnlyForTheRecordsItChanged) {
  SceneFeeder feeder(scene);
  // The first drawing reads the whole model. Without it the count below would include that first
  // reading and not just the changed records.
  Draw();
  const int before = scene.GetReadCount();
  // Works on a copy of the record. TR_Modify is called outside Edit, and its committed step is
  // what the feeder passes on to the scene.
  T_PONT_D moved = *db.GetClassPont()->Find(kNode60);
  moved.x = 5000;
  ASSERT_TRUE(db.GetClassPont()->TR_Modify(kNode60, moved));
  Draw();
  // The node and the two members on it; the column elsewhere is not read again.
  EXPECT_EQ(scene.GetReadCount() - before, 3);
  // The beam has the lowest position in the member list, and its second point is the end at
  // kNode60.
  const auto& beam = scene.GetMemberList()[0];
  EXPECT_EQ(beam.pts[1], PixelOf(5000, 0));
  EXPECT_EQ(scene.FindPoint(kNode60)->x, PixelOf(5000, 0).x);
}

// A model large enough to be read in runs of stories side by side: every record is read once,
// each node at its own story's height (as a scene that reads one story at a time places it), and
// a member that cannot be shaped is left out.
TEST_F(SceneTest, ALargeModelReadSideBySideHoldsEveryRecordOnceAtItsStorysHeight) {
  constexpr UINT kCols = 120, kRows = 50;
  const UINT stories[] = {kBase, k1F, k2F};
  std::vector<UINT> points{kNode00, kNode60, kNode66}, membs{kBeam, kColumn, kSlab};
  // The fixture's own three nodes and three members.
  int nRecords = 6;
  Edit([&] {
    for (UINT j = 0; j < 3; ++j) {
      // Keys start at 100000, 200000 and 300000. A story uses offsets up to 6000, so the ranges
      // don't meet.
      const UINT first = 100000 * (j + 1);
      for (UINT i = 0; i < kCols * kRows; ++i) {
        db.GetClassPont()->PrivateAdd(first + i, Node(40.0 * (i % kCols), 40.0 * (i / kCols), stories[j], i));
        points.push_back(first + i);
        // The last node of a row has no neighbour to its right; without this test its beam would
        // run to the start of the next row.
        if (i % kCols + 1 < kCols) {
          db.GetClassMemb()->PrivateAdd(first + i, Member(201, {first + i, first + i + 1}, stories[j], i));
          membs.push_back(first + i);
        }
      }
      // Offset 6000 is free, because the grid stops at 5999. The key is not put into membs, yet
      // the record is counted below, since it has to be read before it can be rejected.
      db.GetClassMemb()->PrivateAdd(first + kCols * kRows, Member(201, {first}, stories[j], 0));  // on one node
      // Per story 6000 nodes, 119 x 50 = 5950 beams and the one bad member make 11951 records, so
      // the whole model has 3 x 11951 + 6 = 35859.
      nRecords += static_cast<int>(kCols * kRows + (kCols - 1) * kRows + 1);
    }
  });
  // Outside plan view the scene takes all stories at once, which is what makes the model large
  // enough for this test.
  scene.SetPlanViewMode(false);
  const int before = scene.GetReadCount();
  scene.RefreshSnapIndex();
  EXPECT_EQ(scene.GetReadCount() - before, nRecords);
  EXPECT_EQ(Keys(scene.GetPointMap()), points);
  EXPECT_EQ(Keys(scene.GetMemberList()), membs);

  std::map<UINT, double> depths;
  for (const T_DRAW_PONT_INFO& p : scene.GetPointMap()) depths[p.nKey] = p.dDepth;
  // A second scene that stays in its initial mode and visits the stories in turn. The check on
  // nCompared holds only if each node turns up in exactly one of the three visits.
  CModelScene oneByOne;
  oneByOne.SetDatabases(&db, nullptr);
  LookDown(oneByOne);
  size_t nCompared = 0, nOther = 0;
  for (UINT story : stories) {
    oneByOne.SetStory(story);
    oneByOne.RefreshSnapIndex();
    for (const T_DRAW_PONT_INFO& p : oneByOne.GetPointMap()) {
      ++nCompared;
      // The count is tested first because depths[...] would insert a zero for an unknown key.
      // Differences are summed, so a failure prints one line and not thousands.
      nOther += depths.count(p.nKey) == 0 || depths[p.nKey] != p.dDepth;
    }
  }
  EXPECT_EQ(nCompared, points.size());
  EXPECT_EQ(nOther, 0u);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(SceneDrawing, AnEmptyModelGivesTheGradientAndTheAxesOnly) {
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  DB_CDataBase db;
  db.InitNewModel();
  CModelScene scene;
  scene.SetDatabases(&db, nullptr);
  scene.EnsureStory();
  LookDown(scene);
  CRecordingCanvas canvas(kSize, kSize);
  scene.Draw(canvas);
  const auto& recs = canvas.GetRecords();
  // An exact count: any further record would mean that something besides the background and the
  // two visible axes was drawn.
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].kind, ECanvasOp::GradientV);
  EXPECT_EQ(recs[0].color, Entry(1));   // top
  EXPECT_EQ(recs[0].color2, Entry(0));  // bottom
  // X to the right border and Y to the top from the origin; Z looks at the viewer: none.
  const T_PIXEL o = PixelOf(0, 0);
  EXPECT_EQ(recs[1].kind, ECanvasOp::Line);
  EXPECT_EQ(recs[1].pen.color, (CCanvasColor{255, 0, 0, 255}));
  EXPECT_EQ(recs[1].points, (std::vector<CCanvasPoint>{{double(o.x), double(o.y)}, {double(kSize), double(o.y)}}));
  EXPECT_EQ(recs[2].pen.color, (CCanvasColor{0, 255, 0, 255}));
  EXPECT_EQ(recs[2].points, (std::vector<CCanvasPoint>{{double(o.x), double(o.y)}, {double(o.x), 0.0}}));
}

TEST_F(SceneTest, TheBeamTakesItsTypePenAndTheWiderSelectionPenWhenSelected) {
  const T_PIXEL a = PixelOf(0, 0), b = PixelOf(6000, 0);
  const std::vector<CCanvasPoint> line{{double(a.x), double(a.y)}, {double(b.x), double(b.y)}};
  struct Case {
    bool selected;
    CCanvasColor colour;
    double width;
  };
  for (const Case& c : {Case{false, Entry(12), 1.0}, Case{true, Entry(4), 2.0}}) {
    // The selection is changed between drawings without invalidating the scene, so the pen has to
    // follow the selection at the time of drawing.
    db.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, kBeam, c.selected ? TRUE : FALSE);
    Draw();
    const auto lines = Find(ECanvasOp::Line, c.colour);
    // The slab's edge runs along the same two points but is drawn as a polyline, so it isn't
    // counted here. Exactly one match also means that the search below finds a record to
    // dereference.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [&](const CCanvasRecord& r) { return r.points == line; }), 1)
        << c.selected;
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const CCanvasRecord& r) { return r.points == line; });
    EXPECT_EQ(it->pen.width, c.width);
  }
}

TEST_F(SceneTest, ASlabTheModelCallsAStairIsOutlinedAsAStairAndFilledAsASlab) {
  // The stair is made through the type record alone: the slab keeps its member type and only
  // refers to record 7, a slab kind with value 1.
  Edit([&] {
    T_MBTP_D stair;
    stair.nKind = T_MBTP_D::KIND_SLAB;
    stair.nValue = 1;
    db.GetTable<CClassMbtp>()->PrivateAdd(7, stair);
    T_MEMB_D slab = *db.GetClassMemb()->Find(kSlab);
    slab.nMbtpK = 7;
    db.GetClassMemb()->PrivateModify(kSlab, slab);
  });
  Draw();
  const auto outline = Find(ECanvasOp::Polyline, Entry(49));
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].points.size(), 4u);  // closed: back to the first point
  // The fill is told from an outline by its alpha of 30 in both pen and brush. The last check of
  // this test looks for the opaque slab pen, which would mean a second outline.
  const auto fill = Find(ECanvasOp::Polygon, WithAlpha(Entry(45), 30));
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].brush.color, WithAlpha(Entry(44), 30));
  EXPECT_TRUE(Find(ECanvasOp::Polyline, Entry(45)).empty());
}

TEST_F(SceneTest, AnOpeningOfFourPointsShowsItsDiagonalsAndOfFiveNone) {
  Edit([&] {
    db.GetClassPont()->PrivateAdd(4, Node(0, 6000, k1F, 4));
    db.GetClassPont()->PrivateAdd(5, Node(3000, 7000, k1F, 5));
  });
  struct Case {
    // Nodes 1 to 4 are the corners of a 6000 square. Node 5 lies above its upper side, so it
    // stands between 3 and 4 in the list to keep the outline from crossing itself.
    std::vector<UINT> nodes;
    size_t diagonals;
  };
  UINT key = 20;
  for (const Case& c : {Case{{1, 2, 3, 4}, 2}, Case{{1, 2, 3, 5, 4}, 0}}) {
    Edit([&] { db.GetClassMemb()->PrivateAdd(key, Member(302, c.nodes, k1F, key)); });
    Draw();
    EXPECT_EQ(Find(ECanvasOp::Line, Entry(61)).size(), c.diagonals) << c.nodes.size();
    EXPECT_EQ(Find(ECanvasOp::Polyline, Entry(61)).size(), 1u);
    Edit([&] { db.GetClassMemb()->PrivateDel(key); });
    // No feeder is attached here, so the scene isn't told about the deletion. Invalidating makes
    // the next drawing read the model again; a leftover opening would give two outlines.
    scene.InvalidateAll();
    ++key;
  }
}

TEST_F(SceneTest, AGridDenserThanFivePixelsGivesNoPixelsAndNoSnapPoints) {
  Draw();
  // Snap points of the model alone, taken with the grid off, so that the difference below is the
  // grid's share.
  const int without = scene.GetSnapIndex().GetCount();
  struct Case {
    double spacing;  // 1/16 pixel a unit
    bool drawn;
  };
  // At 16 units a pixel the spacings are 62.5, 6.25 and 3.75 pixels; only the last is under five.
  for (const Case& c : {Case{1000, true}, Case{100, true}, Case{60, false}}) {
    scene.GetOptions().bPointGrid = 1;
    scene.GetOptions().dGridX = scene.GetOptions().dGridY = c.spacing;
    Draw();
    const auto& recs = canvas.GetRecords();
    const auto pixels = std::count_if(recs.begin(), recs.end(), [](const auto& r) { return r.kind == ECanvasOp::Pixel; });
    EXPECT_EQ(pixels > 0, c.drawn) << c.spacing;
    // Every grid pixel drawn must also be one snap point, and a grid that is too dense adds none.
    EXPECT_EQ(scene.GetSnapIndex().GetCount() - without, pixels) << c.spacing;
  }
}

TEST_F(SceneTest, TheColumnIsDrawnAsItsSquareSection) {
  Draw();
  // The section is 400 wide around the node at (6000, 6000), which makes 25 pixels. Screen y runs
  // downwards, so lo.y is the larger pixel value.
  const T_PIXEL lo = PixelOf(5800, 5800), hi = PixelOf(6200, 6200);
  const std::vector<std::vector<CCanvasPoint>> edges = {
      {{double(lo.x), double(lo.y)}, {double(hi.x), double(lo.y)}},
      {{double(hi.x), double(lo.y)}, {double(hi.x), double(hi.y)}},
      {{double(hi.x), double(hi.y)}, {double(lo.x), double(hi.y)}},
      {{double(lo.x), double(hi.y)}, {double(lo.x), double(lo.y)}},
  };
  const auto lines = Find(ECanvasOp::Line, Entry(9));
  for (const auto& e : edges)
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CCanvasRecord& r) { return r.points == e; }))
        << e[0].x << "," << e[0].y;
  // The edges may be drawn more than once, but every line in the column's pen has to end on the
  // corners of the square.
  for (const CCanvasRecord& r : lines)
    for (const CCanvasPoint& p : r.points) {
      EXPECT_TRUE(p.x == lo.x || p.x == hi.x);
      EXPECT_TRUE(p.y == lo.y || p.y == hi.y);
    }
}

TEST_F(SceneTest, AWallIsOutlinedAroundItsFaceNotAcrossIt) {
  Edit([&] { db.GetClassMemb()->PrivateAdd(10, Member(202, {kNode00, kNode60}, k1F, 10)); });
  scene.SetPlanViewMode(false);
  // The camera is turned before the collection, because the member's points are stored as pixels
  // of the current view.
  scene.GetCamera().SetEyeDirection(C3DPoint(0, -1, 0));  // from the front
  scene.RefreshSnapIndex();
  const auto& list = scene.GetMemberList();
  const auto wall = std::find_if(list.begin(), list.end(), [](const auto& m) { return m.nKey == 10; });
  ASSERT_NE(wall, list.end());
  // Start bottom, end bottom, end top, start top.
  const std::vector<T_PIXEL> expected = {
      scene.WorldToScreen(C3DPoint(0, 0, 1000)), scene.WorldToScreen(C3DPoint(6000, 0, 1000)),
      scene.WorldToScreen(C3DPoint(6000, 0, 4000)), scene.WorldToScreen(C3DPoint(0, 0, 4000))};
  // The order is part of the check. With the two top points swapped, the outline would cross the
  // wall's face.
  EXPECT_EQ(wall->pts, expected);
}

TEST(SceneDrawing, PerspectiveLeavesOutMembersReachingBehindTheEye) {
  DB_CDataBase db;
  {
    CDBCommandGuard step(&db, "model");
    db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", -3000.0});
    T_STOR_D story;
    story.dHeight = 3000;  // the top at 0
    db.GetClassStor()->PrivateAdd(kBase, story);
    db.GetClassPont()->PrivateAdd(1, Node(0, 0, kBase, 1));
    db.GetClassPont()->PrivateAdd(2, Node(100, 0, kBase, 2));
    T_PONT_D high = Node(100, 100, kBase, 3);
    // Reference 0 counts from the story's foot: -3000 + 3500 = 500. The two other nodes stay at
    // the top, at 0.
    high.nOffsetRef = 0;
    high.dOffset = 3500;  // z 500: behind the eye at 400
    db.GetClassPont()->PrivateAdd(3, high);
    db.GetClassMemb()->PrivateAdd(1, Member(201, {1, 2}, kBase, 1));
    db.GetClassMemb()->PrivateAdd(2, Member(206, {1, 3}, kBase, 2));
  }
  struct Case {
    int perspective;
    std::vector<UINT> membs;
  };
  // Without perspective both members are collected. With it the second is dropped whole, not cut,
  // because one end lies behind the eye, where a perspective projection no longer gives a usable
  // point.
  for (const Case& c : {Case{0, {1, 2}}, Case{1, {1}}}) {
    CModelScene scene;
    scene.SetDatabases(&db, nullptr);
    scene.SetStory(kBase);
    LookDown(scene);
    scene.SetPlanViewMode(false);
    scene.GetOptions().bPerspective = c.perspective;
    scene.RefreshSnapIndex();
    EXPECT_EQ(Keys(scene.GetMemberList()), c.membs) << c.perspective;
  }
}

// ---------------------------------------------------------------------------------------------
// Picking and selection

TEST_F(SceneTest, AClickSnapsWithinTenPixels) {
  Draw();
  const T_PIXEL p = PixelOf(6000, 0);
  struct Case {
    int dx;
    bool snapped;
    double x;  // the node's, or the plane's under the pixel
  };
  // Ten pixels still snap and eleven don't. Pixel 400 stands at x 1500 and a pixel covers 16
  // units, so the free point lies 176 units right of the node's own rounded pixel.
  for (const Case& c : {Case{10, true, 6000}, Case{11, false, 1500.0 + (p.x + 11 - 400) * 16.0}}) {
    C3DPoint pt;
    BOOL bSnapped = FALSE;
    scene.GetPickPoint(T_PIXEL{p.x + c.dx, p.y}, pt, FALSE, &bSnapped);
    EXPECT_EQ(bSnapped != FALSE, c.snapped) << c.dx;
    EXPECT_DOUBLE_EQ(pt.x, c.x) << c.dx;
    EXPECT_DOUBLE_EQ(pt.z, 4000) << c.dx;  // the node, or the story's plane (its top)
  }
}

TEST_F(SceneTest, OfCandidatesOnOnePixelTheNearerIsPicked) {
  Draw();
  // The node on the column's top, the column's foot and its middle share the pixel.
  C3DPoint pt;
  scene.GetPickPoint(PixelOf(6000, 6000), pt, FALSE);
  EXPECT_DOUBLE_EQ(pt.z, 4000);
  // From above the order of depth is top, middle, foot; from below it is reversed, so the same
  // pixel has to give z 1000. PixelOf fits only the fixture's view, hence WorldToScreen for the
  // second pick.
  scene.GetCamera().SetEyeDirection(C3DPoint(0, 0, -1));  // from below the foot is nearer
  scene.GetCamera().center = C2DPoint(-1500, 500);  // the mirrored plan stays in the window
  Draw();
  scene.GetPickPoint(scene.WorldToScreen(C3DPoint(6000, 6000, 1000)), pt, FALSE);
  EXPECT_DOUBLE_EQ(pt.z, 1000);
}

TEST_F(SceneTest, ASingleClickTakesANodeBeforeALineBeforeAnArea) {
  Draw();
  struct Case {
    T_PIXEL at;
    std::vector<UINT> points, membs;
  };
  // The last case is six pixels above the beam, or 96 units into the slab, so the beam is out of
  // reach and the area under the cursor is taken.
  const Case cases[] = {
      {PixelOf(0, 0), {kNode00}, {}},         // the node on the beam and the slab
      {PixelOf(3000, 0), {}, {kBeam}},         // the beam on the slab's edge
      {PixelOf(5000, 500), {}, {kSlab}},       // inside the slab
      {PixelOf(-4000, 5000), {}, {}},          // nothing
      {T_PIXEL{PixelOf(3000, 0).x, PixelOf(3000, 0).y - 6}, {}, {kSlab}},  // beyond the box
  };
  for (const Case& c : cases) {
    T_SCENE_PICK pick;
    pick.press = pick.release = c.at;
    std::vector<UINT> points, membs;
    scene.GetPickedObjects(pick, points, membs);
    EXPECT_EQ(points, c.points) << c.at.x << "," << c.at.y;
    EXPECT_EQ(membs, c.membs) << c.at.x << "," << c.at.y;
  }
}

TEST_F(SceneTest, OfOverlappingSlabsAtOneDepthTheSmallerOnTheScreenIsPicked) {
  Edit([&] {
    UINT k = 10;
    // Squares of 2000 and 1000 units with the same centre, at the same height. Depth can't decide
    // between them, and neither slab's edge is near the clicked centre.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {-3000, 3000}, {-1000, 3000}, {-1000, 5000}, {-3000, 5000},  // the larger, made first
             {-2500, 3500}, {-1500, 3500}, {-1500, 4500}, {-2500, 4500}}) {
      db.GetClassPont()->PrivateAdd(k, Node(x, y, k1F, k));
      ++k;
    }
    db.GetClassMemb()->PrivateAdd(10, Member(301, {10, 11, 12, 13}, k1F, 10));
    db.GetClassMemb()->PrivateAdd(11, Member(301, {14, 15, 16, 17}, k1F, 11));
  });
  Draw();
  T_SCENE_PICK pick;
  pick.press = PixelOf(-2000, 4000);
  std::vector<UINT> points, membs;
  scene.GetPickedObjects(pick, points, membs);
  EXPECT_EQ(membs, (std::vector<UINT>{11}));
}

TEST_F(SceneTest, ABandToTheRightTakesWhatIsInsideAndToTheLeftWhatItTouches) {
  Draw();
  const T_PIXEL a = PixelOf(2000, 1000), b = PixelOf(8000, -1000);  // around half the beam
  const T_PIXEL c = PixelOf(5000, 500), d = PixelOf(5200, 300);     // inside the slab
  struct Case {
    T_PIXEL press, release;
    std::vector<UINT> points, membs;
  };
  // The first band holds the node at (6000, 0) but only half the beam. The small one lies wholly
  // within the slab and crosses none of its edges, and dragged leftwards it still takes the slab.
  const Case cases[] = {
      {a, b, {kNode60}, {}},
      {b, a, {kNode60}, {kBeam, kSlab}},
      {c, d, {}, {}},
      {d, c, {}, {kSlab}},
  };
  for (const Case& k : cases) {
    T_SCENE_PICK pick;
    pick.bRange = true;
    pick.press = k.press;
    pick.release = k.release;
    std::vector<UINT> points, membs;
    scene.GetPickedObjects(pick, points, membs);
    EXPECT_EQ(points, k.points) << k.press.x << " to " << k.release.x;
    EXPECT_EQ(membs, k.membs) << k.press.x << " to " << k.release.x;
  }
}

TEST_F(SceneTest, APickAddsToTheSelectionAndWithAltRemoves) {
  Draw();
  T_SCENE_PICK pick;
  pick.press = PixelOf(3000, 0);
  // A plain click needs only the press point; bRange keeps its default and release is not set.
  ASSERT_EQ(scene.SelectAtPick(pick), 1);
  EXPECT_TRUE(db.GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  pick.bRemove = true;
  scene.SelectAtPick(pick);
  EXPECT_FALSE(db.GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  // Members only: the node under the cursor does not stop the beam.
  pick.bRemove = false;
  pick.press = PixelOf(0, 0);
  pick.nObjSelectMode = CModelScene::OBJSEL_MEMBERS;
  // The slab also has a corner here, and the filter on type 201 keeps it out. The beam was
  // deselected above, so finding it selected must come from this pick.
  pick.fnMembFilter = [](int t) { return t == 201; };
  scene.SelectAtPick(pick);
  EXPECT_TRUE(db.GetViewCtrl()->IsSelected(CViewCtrl::SEL_MEMB, kBeam));
  EXPECT_FALSE(db.GetViewCtrl()->IsSelected(CViewCtrl::SEL_PONT, kNode00));
}

TEST_F(SceneTest, InResultModeAClickSelectsResultNodesAndElements) {
  DB_CDataBase post(DBKIND_POST);
  {
    CDBCommandGuard step(&post, "results");
    T_PNODE_D n;
    n.z = 4000;
    // The two result nodes lie where the ends of the model's beam are, so a click there could hit
    // either database.
    post.GetTable<CClassPNode>()->PrivateAdd(1, n);
    n.x = 6000;
    post.GetTable<CClassPNode>()->PrivateAdd(2, n);
    T_PELEM_D e;
    e.nodes = {1, 2};
    post.GetTable<CClassPElem>()->PrivateAdd(1, e);
  }
  scene.SetDatabases(&db, &post);
  scene.SetPostMode(true);
  Draw();
  const auto elems = Find(ECanvasOp::Line, CCanvasColor{255, 0, 0, 255});
  EXPECT_EQ(elems.size(), 1u);
  T_SCENE_PICK pick;
  pick.press = PixelOf(6000, 0);
  scene.SelectAtPick(pick);
  pick.press = PixelOf(3000, 0);
  scene.SelectAtPick(pick);
  EXPECT_TRUE(post.GetViewCtrl()->IsSelected(CViewCtrl::SEL_RESULT_NODE, 2));
  EXPECT_TRUE(post.GetViewCtrl()->IsSelected(CViewCtrl::SEL_RESULT_MEMB, 1));
  // The model's selection must stay empty: in result mode the picks go to the selection of the
  // result database.
  EXPECT_TRUE(db.GetViewCtrl()->IsEmpty());
}

}  // namespace
