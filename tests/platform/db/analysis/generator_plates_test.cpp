// Walls, slabs, foundations and the copied tables of the analysis model, over the whole
// generator. Stories Base (200000, 1000), 1F and 2F (3000); nodes of Base 1 (0,0), 2 (6000,0),
// 3 (12000,0); of 1F 11 (0,0), 12 (6000,0), 13 (6000,6000), 14 (0,6000); of 2F 21 (0,0),
// 22 (6000,0); a column on 12, a wall 11-12 on 1F and 21-22 on 2F, beams round the bay on 1F.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classawop.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

// Sections and thicknesses live in separate tables, so both can start at key 1. AddMember takes
// either through its sect argument, and the member's type decides which one is meant.
constexpr UINT kColSect = 1, kBeamSect = 2, kWallThik = 1, kSlabThik = 2;
constexpr UINT kColumn = 1, kWall1 = 5, kWall2 = 6, kSlab = 7;

using Printer = LinePrinter;

// Holds the model described above. A test adds its own nodes and members, calls Generate, which
// reads the modelling database, and then looks at the generated tables of the post database
// through Recs.
class GeneratorPlatesTest : public AnalysisFixture {
 protected:
  void BuildModel() override {
    doc.OnNewDocument();
    Edit([&] {
      PutFrameTables({{kColSect, 101}, {kBeamSect, 201}});
      Model()->GetTable<CClassThik>()->PrivateAdd(kWallThik, {1, "W200", 200.0, 202});
      Model()->GetTable<CClassThik>()->PrivateAdd(kSlabThik, {1, "S150", 150.0, 301});
    });
    // Nodes go in before the members that name them, since PutMember runs UpdateCoords on each
    // record before adding it.
    for (UINT i = 0; i < 3; ++i) AddNode(1 + i, 6000.0 * i, 0, kBase);
    AddNode(11, 0, 0, k1F);
    AddNode(12, 6000, 0, k1F);
    AddNode(13, 6000, 6000, k1F);
    AddNode(14, 0, 6000, k1F);
    AddNode(21, 0, 0, k2F);
    AddNode(22, 6000, 0, k2F);
    AddMember(kColumn, 101, {12}, kColSect);
    AddMember(kWall1, 202, {11, 12}, kWallThik);
    AddMember(kWall2, 202, {21, 22}, kWallThik, k2F);
    // Leaves the tests with an empty undo history, free of the set-up steps.
    Model()->GetUndoCtrl()->Clear();
  }

  // The key also serves as the node's number.
  void AddNode(UINT k, double x, double y, UINT nStorK) {
    Edit([&] { PutNode(k, x, y, nStorK, k); });
  }
  // Member k (number k + 100) on story nStorK; fn edits the record before it is added.
  template <class F = void (*)(T_MEMB_D&)>
  void AddMember(UINT k, int type, std::vector<UINT> nodes, UINT sect, UINT nStorK = k1F, F fn = [](T_MEMB_D&) {}) {
    Edit([&] { PutMember(k, type, nodes, sect, k + 100, nStorK, fn); });
  }
  // An opening of the 1F wall: its left edge at 1800, 1200 wide, 2100 high.
  void AddWallOpening(double dSill) {
    // The size and the place are separate records: the opening's own record holds sill, width and
    // height, and the list under the wall's key puts it at 1800. A sill of 0 makes it a door.
    Edit([&] {
      Model()->GetTable<CClassTwop>()->PrivateAdd(1, {dSill, 1200, 2100});
      T_AWOP_D a;
      a.items.push_back({0, 1800, 1});
      Model()->GetTable<CClassAwop>()->PrivateAdd(kWall1, a);
    });
  }
  void AddBay() {
    // The beams run round the same four nodes as the slab, counter-clockwise from the origin, and
    // enclose 6000 x 6000. The first one lies along the top of the 1F wall.
    AddMember(20, 201, {11, 12}, kBeamSect);
    AddMember(21, 201, {12, 13}, kBeamSect);
    AddMember(22, 201, {13, 14}, kBeamSect);
    AddMember(23, 201, {14, 11}, kBeamSect);
    AddMember(kSlab, 301, {11, 12, 13, 14}, kSlabThik);
  }
  BOOL Generate() { return C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 1); }
  T_POINT3D PosOf(UINT n) {
    // at throws on an unknown key, so an element or member that names a node without a record
    // fails the test.
    const T_PNODE_D& p = Recs<CClassPNode>().at(n);
    return {p.x, p.y, p.z};
  }
  // The plan area of an element (positive counter-clockwise).
  double AreaOf(const T_PELEM_D& e) {
    // Shoelace sum over x and y, closed by the modulo. The plain bay gives (36e6 + 36e6) / 2 =
    // 36e6; an upright wall would give 0.
    double a = 0.0;
    for (size_t i = 0; i < e.nodes.size(); ++i) {
      const T_POINT3D p = PosOf(e.nodes[i]), q = PosOf(e.nodes[(i + 1) % e.nodes.size()]);
      a += p.x * q.y - q.x * p.y;
    }
    return a / 2.0;
  }

  // Collects messages as long as the fixture lives, so a failed generation can show its last line.
  Printer printer;
};

TEST_F(GeneratorPlatesTest, ADoorGivesTwoPanelsAndAWallBeamAndStackedWallsShareNodes) {
  AddWallOpening(0);
  // Has to be read before generating: the wall's first piece keeps the wall's key, and the next
  // piece takes the first free member key, which is this one.
  const UINT nNewMembK = Model()->GetClassMemb()->GetNewKey();
  ASSERT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
  const auto& membs = Recs<CClassPMemb>();
  const auto& elems = Recs<CClassPElem>();

  const T_PMEMB_D& w1 = membs.at(kWall1);
  EXPECT_EQ(w1.nMembType, 202);
  ASSERT_EQ(w1.corners.size(), 4u);
  // Corners go bottom left, bottom right, top left, top right, unlike an element's nodes, which
  // run round the panel.
  const T_POINT3D corners[] = {{0, 0, 1000}, {6000, 0, 1000}, {0, 0, 4000}, {6000, 0, 4000}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(PosOf(w1.corners[i]), corners[i]) << "corner " << i + 1;
  // The corners fall on nodes the model already has, so those keys are used again and no second
  // node is made at the same place.
  EXPECT_EQ(w1.corners, (std::vector<UINT>{1, 2, 11, 12}));
  // Two 201 panels over [0, 1800] and [3000, 6000], their first two nodes the bottom edge.
  ASSERT_EQ(w1.elems.size(), 2u);
  // The door starts at 1800 and is 1200 wide, so the second panel begins at 3000.
  const double spans[][2] = {{0, 1800}, {3000, 6000}};
  for (size_t i = 0; i < 2; ++i) {
    const T_PELEM_D& e = elems.at(w1.elems[i]);
    EXPECT_EQ(e.nElemType, 201);
    EXPECT_EQ(e.nSectK, kWallThik);
    ASSERT_EQ(e.nodes.size(), 4u);
    EXPECT_EQ(PosOf(e.nodes[0]), (T_POINT3D{spans[i][0], 0, 1000}));
    EXPECT_EQ(PosOf(e.nodes[1]), (T_POINT3D{spans[i][1], 0, 1000}));
    EXPECT_EQ(PosOf(e.nodes[2]), (T_POINT3D{spans[i][1], 0, 4000}));
  }
  // The wall-beam over the door: member 210 keyed as a further piece, one 211 element.
  const T_PMEMB_D& wb = membs.at(nNewMembK);
  EXPECT_EQ(wb.nMembType, 210);
  EXPECT_EQ(wb.nMembK, kWall1);
  ASSERT_EQ(wb.elems.size(), 1u);
  const T_PELEM_D& e = elems.at(wb.elems[0]);
  EXPECT_EQ(e.nElemType, 211);
  // The door's top is at 1000 + 0 + 2100 = 3100, and the wall-beam fills the rest up to the
  // story's top at 4000.
  EXPECT_EQ(PosOf(e.nodes[0]), (T_POINT3D{1800, 0, 3100}));
  EXPECT_EQ(PosOf(e.nodes[1]), (T_POINT3D{3000, 0, 3100}));
  EXPECT_EQ(PosOf(e.nodes[2]), (T_POINT3D{3000, 0, 4000}));
  // Stacked walls share nodes: the 2F wall's bottom corners are the 1F wall's top corners.
  const T_PMEMB_D& w2 = membs.at(kWall2);
  EXPECT_EQ(w2.corners[0], w1.corners[2]);
  EXPECT_EQ(w2.corners[1], w1.corners[3]);
  // Wall sequence ids in analysis member key order.
  const auto* pWall = Post()->GetTable<CClassPWall>();
  EXPECT_EQ(pWall->GetWallSeqId(kWall1), 1u);
  EXPECT_EQ(pWall->GetWallSeqId(kWall2), 2u);
  // The wall-beam counts as a wall here too and comes last, since its new key is greater than
  // those of both walls.
  EXPECT_EQ(pWall->GetWallSeqId(nNewMembK), 3u);
  const T_PWALL_D& rec = Recs<CClassPWall>().at(1);
  // The length is that of the whole wall, with the door's 1200 included.
  EXPECT_EQ(rec.dLength, 6000.0);
  EXPECT_EQ(rec.dHeight, 3000.0);
  EXPECT_EQ(rec.dThickness, 200.0);
  // The relations lead from the wall to both.
  std::vector<UINT> rels;
  Model()->GetTable<CClassPrel>()->GetKeyListFromMembK(kWall1, rels);
  EXPECT_EQ(rels, (std::vector<UINT>{kWall1, nNewMembK}));
}

TEST_F(GeneratorPlatesTest, AWindowAlsoHasAPanelUnderItsSill) {
  // The window's top is at 1000 + 900 + 2100 = 4000, the top of the wall, so no wall-beam is
  // expected above it.
  AddWallOpening(900);
  ASSERT_TRUE(Generate());
  std::vector<std::pair<double, double>> zs;
  for (UINT k : Recs<CClassPMemb>().at(kWall1).elems) {
    const T_PELEM_D& e = Recs<CClassPElem>().at(k);
    EXPECT_EQ(PosOf(e.nodes[0]).z, 1000.0);
    // Pairs the left edge of a panel with its top: node 0 is the bottom left and node 3 the top
    // left. The panel under the sill ends at 1000 + 900 = 1900.
    zs.emplace_back(PosOf(e.nodes[0]).x, PosOf(e.nodes[3]).z);
  }
  EXPECT_EQ(zs, (std::vector<std::pair<double, double>>{{0, 4000}, {1800, 1900}, {3000, 4000}}));
}

TEST_F(GeneratorPlatesTest, TheSlabIsOneQuadOrTrianglesOverItsEdgeNodesLessItsOpening) {
  struct Case {
    std::string what;
    bool bEdgeBeam;
    bool bOpening;
    // 0 leaves the count unchecked; the area and the nodes used then have to show that the slab is
    // right.
    size_t nElems;
    double dArea;
  };
  // The node on the edge makes five outline nodes, so 5 - 2 = 3 triangles. The opening of 1000 x
  // 1000 takes 1e6 from 36e6.
  const Case cases[] = {
      {"plain bay", false, false, 1, 36e6},
      {"beam node at (6000, 3000)", true, false, 3, 36e6},
      {"opening at the centre", false, true, 0, 35e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once for this test. Running it again starts a new
    // document, so a case does not inherit the beams, nodes or opening of the one before.
    SetUp();
    AddBay();
    if (c.bEdgeBeam) {
      AddNode(15, 6000, 3000, k1F);
      AddNode(16, 9000, 3000, k1F);
      // Runs from the slab's edge outwards to x = 9000, so it touches the slab in node 15 only.
      AddMember(30, 201, {15, 16}, kBeamSect);
    }
    if (c.bOpening) {
      AddNode(41, 2500, 2500, k1F);
      AddNode(42, 3500, 2500, k1F);
      AddNode(43, 3500, 3500, k1F);
      AddNode(44, 2500, 3500, k1F);
      // The opening is a member of its own over four nodes and has no section, hence the 0.
      AddMember(40, 302, {41, 42, 43, 44}, 0);
    }
    ASSERT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
    const T_PMEMB_D& slab = Recs<CClassPMemb>().at(kSlab);
    EXPECT_EQ(slab.nMembType, 301);
    if (c.nElems) {
      EXPECT_EQ(slab.elems.size(), c.nElems);
    }
    double area = 0.0;
    std::set<UINT> used;
    for (UINT k : slab.elems) {
      const T_PELEM_D& e = Recs<CClassPElem>().at(k);
      EXPECT_LE(e.nodes.size(), 4u);
      // A positive area also shows that the element's nodes run counter-clockwise, which the test
      // for the centre below relies on.
      EXPECT_GT(AreaOf(e), 1.0);
      area += AreaOf(e);
      used.insert(e.nodes.begin(), e.nodes.end());
      if (c.bOpening) {
        // No element holds the centre.
        bool bIn = true;
        for (size_t i = 0; i < e.nodes.size(); ++i) {
          const T_POINT3D p = PosOf(e.nodes[i]), q = PosOf(e.nodes[(i + 1) % e.nodes.size()]);
          // A point is inside a counter-clockwise element when it lies left of each edge, that is,
          // when each cross product is positive. One edge with the centre (3000, 3000) on its
          // right or on its line clears the flag.
          bIn = bIn && (q.x - p.x) * (3000 - p.y) - (q.y - p.y) * (3000 - p.x) > 0;
        }
        EXPECT_FALSE(bIn);
      }
    }
    EXPECT_NEAR(area, c.dArea, 1.0);
    // Edge nodes must be element nodes as well; otherwise the slab would not be joined there to
    // the beam that ends on it.
    for (UINT n : slab.nodes) EXPECT_TRUE(used.count(n)) << "outline node " << n;
    if (c.bEdgeBeam) {
      // The four corners and node 15, which the slab member itself does not list.
      EXPECT_EQ(slab.nodes.size(), 5u);
    }
  }
}

// A concrete stair is read as a slab that is a stair; a steel stair keeps its type.
TEST_F(GeneratorPlatesTest, StairsLandInTheStairListsAndNotInTheSlabList) {
  struct Case {
    const char* what;
    int nType;
    int nPMembType;
    BOOL bStair;
  };
  const Case cases[] = {
      {"concrete stair", 306, 301, TRUE},
      {"steel stair", 316, 316, TRUE},
      {"slab", 301, 301, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    AddMember(kSlab, c.nType, {11, 12, 13, 14}, kSlabThik);
    ASSERT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
    // A concrete stair and a plain slab end up with the same type 301, so only IsStair tells them
    // apart.
    EXPECT_EQ(Recs<CClassPMemb>().at(kSlab).nMembType, c.nPMembType);
    EXPECT_EQ(Post()->GetTable<CClassPMemb>()->IsStair(kSlab, 1), c.bStair);
    EXPECT_EQ(Recs<CClassPMemb>().at(kSlab).elems.size(), 1u);
  }
}

TEST_F(GeneratorPlatesTest, APileGoesDownItsLengthAndAFootingIsOneNode) {
  // For a pile dSectR is the length, which puts the second node 12000 below node 1.
  AddMember(50, 105, {1}, kColSect, kBase, [](T_MEMB_D& m) { m.dSectR = 12000; });
  AddMember(51, 103, {3}, kColSect, kBase);
  ASSERT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
  const T_PMEMB_D& pile = Recs<CClassPMemb>().at(50);
  ASSERT_EQ(pile.nodes.size(), 2u);
  ASSERT_EQ(pile.elems.size(), 1u);
  EXPECT_EQ(pile.nodes[0], 1u);
  EXPECT_EQ(PosOf(pile.nodes[1]), (T_POINT3D{0, 0, 1000 - 12000}));
  // The pile is not divided: its single element has the same two nodes in the same order, head
  // first.
  EXPECT_EQ(Recs<CClassPElem>().at(pile.elems[0]).nodes, pile.nodes);
  EXPECT_TRUE(pile.bFoundation);
  const T_PMEMB_D& footing = Recs<CClassPMemb>().at(51);
  EXPECT_EQ(footing.nodes, std::vector<UINT>{3});
  EXPECT_TRUE(footing.elems.empty());
}

TEST_F(GeneratorPlatesTest, CasesAndStiffnessFactorsAreCopiedOntoEveryPiece) {
  // A beam over the column's node: two pieces.
  AddNode(15, 12000, 0, k1F);
  // Names only its end nodes 11 and 15; node 12 at (6000, 0) lies between them, and that is where
  // it is split.
  AddMember(30, 201, {11, 15}, kBeamSect);
  Edit([&] {
    Model()->GetTable<CClassStld>()->PrivateAdd(1, {"DL", "D"});
    Model()->GetTable<CClassStld>()->PrivateAdd(2, {"LL", "L"});
    Model()->GetTable<CClassFrsf>()->PrivateAdd(30, {{0.7, 0.7, 0.7, 0.7}});
  });
  ASSERT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
  EXPECT_EQ(Post()->GetTable<CClassPStld>()->GetDeadCaseKey(), 1u);
  EXPECT_EQ(Recs<CClassPStld>().at(2).strName, "LL");
  std::vector<UINT> rels;
  Model()->GetTable<CClassPrel>()->GetKeyListFromMembK(30, rels);
  ASSERT_EQ(rels.size(), 2u);
  // The relation keys are also the keys of the analysis members, so each one leads straight to the
  // factors of its piece.
  for (UINT k : rels) EXPECT_EQ(Recs<CClassPFrsf>().at(k).dFactor[0], 0.7) << k;
}

TEST_F(GeneratorPlatesTest, SlabDirectionsUnderTheSlabsRelationKeySurviveARegeneration) {
  AddBay();
  ASSERT_TRUE(Generate());
  std::vector<UINT> rels;
  Model()->GetTable<CClassPrel>()->GetKeyListFromMembK(kSlab, rels);
  ASSERT_EQ(rels.size(), 1u);
  // The direction hangs on the relation's key, so it stays with the slab only if the next
  // generation gives the slab that key again.
  Edit([&] { Model()->GetTable<CClassSdir>()->PrivateAdd(rels[0], {1, 30.0}); });
  // A column elsewhere moves; the model is generated again.
  AddNode(16, 12000, 0, k1F);
  Edit([&] {
    // Works on a copy of the record and brings its coordinates up to date after the change of
    // node, before the copy replaces the stored one.
    T_MEMB_D m = *Model()->GetClassMemb()->Find(kColumn);
    m.nodes = {16};
    Model()->GetClassMemb()->UpdateCoords(m);
    Model()->GetClassMemb()->PrivateModify(kColumn, m);
  });
  ASSERT_TRUE(Generate());
  // The relation is looked up afresh instead of keeping the old key, so a changed key would show
  // as a missing direction. The call refills the list, so one entry is still expected.
  Model()->GetTable<CClassPrel>()->GetKeyListFromMembK(kSlab, rels);
  ASSERT_EQ(rels.size(), 1u);
  const T_SDIR_D* d = Model()->GetTable<CClassSdir>()->Find(rels[0]);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dAngle, 30.0);
  // The kept key must also name an analysis member of the new generation; otherwise the direction
  // would belong to nothing.
  EXPECT_TRUE(Recs<CClassPMemb>().count(rels[0]));
}

}  // namespace
