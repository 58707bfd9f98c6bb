// The shapes the model pictures draw members and analysis elements with.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/geomctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"

namespace {

// Builds small databases and checks the polygons that CGeomCtrl makes from them. The fixture
// supplies a story, two points and two sections; each test adds its members, then reads the result
// from a Shape. There, counts gives the corners of each polygon, edges holds one flag per polygon
// side, 1 for drawn, and coords is a flat list of x, y, z. Analysis elements are tested apart, on
// a results database of their own.
struct Shape {
  int polys = 0;
  std::vector<int> counts, indices, edges;
  std::vector<double> coords;
};

class ShapeTest : public ::testing::Test {
 protected:
  // Points 1 and 2 differ only in x, 0 and 1000, because p is reused after the first add. Members
  // refer to these keys, to the story and to sections 1 (round) and 2 (box), so changing a size
  // here changes the figures expected below. GoogleTest builds a new fixture for each test, so
  // member keys do not clash between tests.
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    CDBCommandGuard step(&db, "model");
    db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
    T_STOR_D story;
    story.dHeight = 3000;
    db.GetClassStor()->PrivateAdd(CClassStor::kFirstStoryKey, story);
    T_PONT_D p;
    p.nStorK = CClassStor::kFirstStoryKey;
    db.GetClassPont()->PrivateAdd(1, p);
    p.x = 1000;
    db.GetClassPont()->PrivateAdd(2, p);
    T_SECT_D round;
    round.strShape = "SR";
    round.dSize[0] = 500;
    db.GetTable<CClassSect>()->PrivateAdd(1, round);
    T_SECT_D box;
    box.strShape = "SB";
    box.dSize[0] = 600;  // depth
    box.dSize[1] = 200;  // width
    db.GetTable<CClassSect>()->PrivateAdd(2, box);
  }
  // Opens its own command for each member. A sect of 0 stands for no section.
  void AddMember(UINT key, int type, std::vector<UINT> nodes, UINT sect, double angle = 0.0) {
    CDBCommandGuard step(&db, "member");
    T_MEMB_D m;
    m.nMembType = type;
    m.nodes = std::move(nodes);
    m.nSectK = sect;
    m.dAngle = angle;
    m.nStorK = CClassStor::kFirstStoryKey;
    db.GetClassMemb()->PrivateAdd(key, m);
  }
  // Asks for the solid shape, not the line option, with a shrink factor of 0.9 that matters only
  // when bShrink is set. A Shape may be reused, since each call must replace the earlier contents.
  int Make(UINT key, int bAllEdges, int bShrink, Shape& s) {
    return CGeomCtrl::MakeShapeMember(&db, key, bAllEdges, 0, 0, s.polys, s.counts, s.indices, s.edges, s.coords,
                                      bShrink, 0.9);
  }
  DB_CDataBase db;
};

TEST_F(ShapeTest, ColumnsArePrismsOfTheirSectionAndOtherMembersHaveNone) {
  AddMember(1, CClassMemb::MEMB_COLUMN, {1}, 1);
  AddMember(2, CClassMemb::MEMB_COLUMN, {2}, 2, 90.0);
  AddMember(3, CClassMemb::MEMB_SLAB, {1, 2, 1}, 2);
  Shape s;
  // A round column: bottom, top and 16 sides; its side edges hidden unless all are asked for.
  ASSERT_EQ(Make(1, 0, 0, s), 1);
  EXPECT_EQ(s.polys, 18);
  EXPECT_EQ(s.coords.size(), 32u * 3);
  EXPECT_EQ(static_cast<size_t>(std::accumulate(s.counts.begin(), s.counts.end(), 0)), s.edges.size());
  // The two rims have 16 edges each, 32 in all. Asking for all edges adds the 16 upright ones,
  // giving 48, although each edge borders two faces and so has two entries among the 96 flags.
  EXPECT_EQ(std::count(s.edges.begin(), s.edges.end(), 1), 32);
  Make(1, 1, 0, s);
  EXPECT_EQ(std::count(s.edges.begin(), s.edges.end(), 1), 48);
  // Shrunk to 0.9 of its height about its middle: from 150 to 2850.
  Make(1, 1, 1, s);
  // The column stands on one node and takes its height from the story: 1500 - 0.9 * 1500 = 150 and
  // 1500 + 0.9 * 1500 = 2850. The bottom ring's 16 points come first, so the top ring starts at
  // point 16.
  EXPECT_DOUBLE_EQ(s.coords[2], 150.0);
  EXPECT_DOUBLE_EQ(s.coords[16 * 3 + 2], 2850.0);
  // A box turned a quarter: its depth now runs along x.
  ASSERT_EQ(Make(2, 1, 0, s), 1);
  double xmin = 1e9, xmax = -1e9;
  for (size_t i = 0; i < s.coords.size(); i += 3) {
    xmin = std::min(xmin, s.coords[i]);
    xmax = std::max(xmax, s.coords[i]);
  }
  EXPECT_NEAR(xmax - xmin, 600.0, 1e-9);
  // The slab has a valid section, so its type alone rules out a shape. The coordinates left from
  // the box must also be cleared.
  EXPECT_EQ(Make(3, 1, 0, s), 0);
  EXPECT_TRUE(s.coords.empty());
}

TEST_F(ShapeTest, BeamsArePrismsBelowTheirAxisOrTheAxisAloneAndWallsTheirPanel) {
  AddMember(4, CClassMemb::MEMB_BEAM, {1, 2}, 2);
  AddMember(5, CClassMemb::MEMB_WALL, {1, 2}, 0);
  AddMember(6, CClassMemb::MEMB_BEAM, {1, 2}, 0);
  Shape s;
  // Start cap, end cap and four sides; 200 wide across the beam, 600 deep below its axis.
  ASSERT_EQ(Make(4, 1, 0, s), 1);
  EXPECT_EQ(s.counts, (std::vector<int>{4, 4, 4, 4, 4, 4}));
  double ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
  for (size_t i = 0; i < s.coords.size(); i += 3) {
    ymin = std::min(ymin, s.coords[i + 1]);
    ymax = std::max(ymax, s.coords[i + 1]);
    zmin = std::min(zmin, s.coords[i + 2]);
    zmax = std::max(zmax, s.coords[i + 2]);
  }
  EXPECT_NEAR(ymax - ymin, 200.0, 1e-9);
  EXPECT_NEAR(zmax - zmin, 600.0, 1e-9);
  // The line option: the axis's two ends, with or without a section.
  for (UINT key : {4u, 6u}) {
    // The z values are compared with themselves, which leaves the height of the axis open; x, y
    // and the count of six numbers are fixed.
    ASSERT_EQ(CGeomCtrl::MakeShapeMember(&db, key, 1, 1, 0, s.polys, s.counts, s.indices, s.edges, s.coords, 0, 0.9), 1);
    EXPECT_EQ(s.coords, (std::vector<double>{0, 0, s.coords[2], 1000, 0, s.coords[5]})) << key;
  }
  EXPECT_EQ(Make(6, 1, 0, s), 0) << "a beam without a section has no prism";
  // A wall: start bottom, end bottom, end top, start top.
  ASSERT_EQ(Make(5, 1, 0, s), 1);
  ASSERT_EQ(s.coords.size(), 12u);
  EXPECT_EQ(s.coords[0], 0.0);
  EXPECT_EQ(s.coords[3], 1000.0);
  EXPECT_EQ(s.coords[6], 1000.0);
  EXPECT_EQ(s.coords[9], 0.0);
  // Index 2 is the z of the start bottom corner and index 8 that of the end top corner.
  EXPECT_LT(s.coords[2], s.coords[8]);
}

TEST(ShapeElement, AnElementIsOneFaceThroughItsNodes) {
  DB_CDataBase post(DBKIND_POST);
  {
    // The inner block ends this command before any shape is made.
    CDBCommandGuard step(&post, "results");
    for (UINT k = 1; k <= 3; ++k) {
      T_PNODE_D n;
      n.x = k;
      post.GetTable<CClassPNode>()->PrivateAdd(k, n);
    }
    T_PELEM_D e;
    e.nodes = {1, 2};
    post.GetTable<CClassPElem>()->PrivateAdd(1, e);
    e.nodes = {1, 2, 3};
    post.GetTable<CClassPElem>()->PrivateAdd(2, e);
    // Node 9 does not exist, so element 3 must give no face at all, not one through node 1 only.
    e.nodes = {1, 9};
    post.GetTable<CClassPElem>()->PrivateAdd(3, e);
  }
  struct Case {
    UINT elem;
    int result;
    std::vector<int> edges;
  };
  // With two nodes the closing side would run back over the first, so its flag is 0; with three,
  // the side from node 3 to node 1 is a real edge and is drawn.
  for (const Case& c : {Case{1, 1, {1, 0}}, Case{2, 1, {1, 1, 1}}, Case{3, 0, {}}}) {
    Shape s;
    EXPECT_EQ(CGeomCtrl::MakeShapeElement(&post, c.elem, 1, 0, 0, s.polys, s.counts, s.indices, s.edges, s.coords),
              c.result);
    EXPECT_EQ(s.edges, c.edges) << c.elem;
  }
}

}  // namespace
