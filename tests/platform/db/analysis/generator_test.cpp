// The analysis-model generator over a small frame: stories Base (200000, height 1000), 1F and 2F
// (3000 each); columns C1, C2, C3 of 1F at x 0, 6000 and 12000 (y 0) on the 1F nodes 11, 12,
// 13 (z 4000), fixed supports on the Base story's nodes 1, 2, 3 under them (z 1000); a concrete
// column section 1, concrete beam sections 2 and 3, concrete material 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/lineg.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/unitctrl.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

// Runs C3DModelGenerator over a small model and compares the analysis tables it writes with keys,
// nodes, elements, releases and offsets worked out by hand. The fixture fills the modelling
// database in Edit steps; Generate then derives the analysis records in the post database and the
// relations in CClassPrel, which tie a drawn member to its analysis members. Tests that predict
// the key of a new member piece read GetNewKey after adding their members and before generating,
// because the generator draws on the same key sequence. Tests that count undo entries clear the
// undo history first, so their set-up steps do not count.
constexpr UINT kColSect = 1, kBeamSect = 2, kBeamSect2 = 3;
constexpr UINT kC1 = 1, kC2 = 2, kC3 = 3;

using Printer = LinePrinter;
using Codes = UpdateCodes;

class GeneratorTest : public AnalysisFixture {
 protected:
  void BuildModel() override {
    doc.OnNewDocument();
    {
      // The braces end this guard's step before the loop below starts its own Edit steps.
      CDBCommandGuard step(Model(), "frame");
      PutFrameTables({{kColSect, 101}, {kBeamSect, 201}, {kBeamSect2, 201}});
    }
    for (UINT i = 0; i < 3; ++i) {
      AddNode(1 + i, 6000.0 * i, 0, kBase);
      AddNode(11 + i, 6000.0 * i, 0, k1F);
      // A column is given its top node alone, so C1 holds just 11; the generator has to find the
      // node under it.
      AddMember(kC1 + i, 101, {11 + i}, kColSect);
      Edit([&] { PutFixedSupport(1 + i); });
    }
    Model()->GetUndoCtrl()->Clear();
  }

  CClassPrel* Prel() { return Model()->GetTable<CClassPrel>(); }

  void AddNode(UINT k, double x, double y, UINT nStorK) {
    // The node's number is its key here, while a member's number is its key plus 100.
    Edit([&] { PutNode(k, x, y, nStorK, k); });
  }
  // A member of 1F (number k + 100); fn edits the record before it is added.
  template <class F = void (*)(T_MEMB_D&)>
  UINT AddMember(
      UINT k, int type, std::vector<UINT> nodes, UINT sect, F fn = [](T_MEMB_D&) {}) {
    Edit([&] { PutMember(k, type, nodes, sect, k + 100, k1F, fn); });
    return k;
  }
  UINT Beam(UINT k, UINT nI, UINT nJ) { return AddMember(k, 201, {nI, nJ}, kBeamSect); }
  // With nVerbose 1 a generation that does work prints one summary line and a failing one prints
  // one error line.
  BOOL Generate(int nVerbose = 1) {
    return C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, nVerbose);
  }
  BOOL IsAuto() { return C3DModelGenerator::IsAutoMembTypeMode(&doc); }
  std::vector<UINT> RelationsOf(UINT nMembK) {
    std::vector<UINT> keys;
    Prel()->GetKeyListFromMembK(nMembK, keys);
    return keys;
  }
  // Encodes both databases into one byte vector, so comparing two results shows whether a
  // generation changed anything in either of them.
  std::vector<unsigned char> Saved() { return CModelFile::Encode(*Model(), *Post()); }

  // Collects the printed lines for as long as the fixture lives; a test that generates earlier has
  // to clear them before it counts.
  Printer printer;
};

::testing::AssertionResult At(const T_PNODE_D& n, double x, double y, double z) {
  // The tolerance is absolute. It still holds at the largest coordinate used here, 4e8, where
  // neighbouring doubles lie about 6e-8 apart.
  if (std::fabs(n.x - x) < 1e-6 && std::fabs(n.y - y) < 1e-6 && std::fabs(n.z - z) < 1e-6)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "node at (" << n.x << ", " << n.y << ", " << n.z << ")";
}

TEST_F(GeneratorTest, BeamDrawnOverAColumnBecomesTwoAnalysisMembersUnderTheModelsKeys) {
  const UINT beam = Beam(10, 11, 13);
  // Has to be read before Generate, which gives this very key to the second piece; afterwards it
  // would name a later one.
  const UINT nNewMembK = Model()->GetClassMemb()->GetNewKey();
  ASSERT_TRUE(Generate());

  const auto& membs = Recs<CClassPMemb>();
  ASSERT_TRUE(membs.count(beam) && membs.count(nNewMembK));
  // The beam from x 0 to 12000 passes over C2 at 6000 and is cut there. The first piece keeps the
  // drawn member's key and the second takes the new one, and both refer back to the drawn beam
  // through nMembK.
  EXPECT_EQ(membs.at(beam).nodes, (std::vector<UINT>{11, 12}));
  EXPECT_EQ(membs.at(nNewMembK).nodes, (std::vector<UINT>{12, 13}));
  for (UINT k : {beam, nNewMembK}) {
    EXPECT_EQ(membs.at(k).elems.size(), 1u) << k;
    EXPECT_EQ(membs.at(k).nMembK, beam);
    EXPECT_EQ(membs.at(k).nMembType, 201);
    EXPECT_EQ(membs.at(k).strMatlType, "C");
    EXPECT_DOUBLE_EQ(membs.at(k).dLength, 6000.0);
  }
  for (UINT n : {11u, 12u, 13u}) EXPECT_TRUE(At(Recs<CClassPNode>().at(n), 6000.0 * (n - 11), 0.0, 4000.0)) << n;
  // A relation has the same key as its analysis member, so the two pieces give relations 10 and
  // the new key, and the lookups below must agree in both directions.
  EXPECT_EQ(RelationsOf(beam), (std::vector<UINT>{beam, nNewMembK}));
  EXPECT_EQ(Prel()->GetMembK(beam), beam);
  EXPECT_EQ(Prel()->GetMembK(nNewMembK), beam);
  EXPECT_EQ(Prel()->GetPMembKOfPrel(nNewMembK), nNewMembK);
  std::vector<UINT> pmembs;
  Prel()->GetPMembKeyListFromPrel(RelationsOf(beam), pmembs);
  EXPECT_EQ(pmembs, (std::vector<UINT>{beam, nNewMembK}));
  std::vector<UINT> rels;
  EXPECT_EQ(Prel()->GetKeyListFromPMembK(nNewMembK, rels), 1);
  EXPECT_EQ(Post()->GetTable<CClassPMemb>()->GetMembKFromPMembK(nNewMembK), beam);
  UINT matl = 0, sect = 0, thik = 0;
  EXPECT_TRUE(Post()->GetTable<CClassPMemb>()->GetMatlSectThik(nNewMembK, matl, sect, thik));
  // Material 1 and the drawn beam's section reach the new piece as well; a beam has no thickness,
  // hence the 0.
  EXPECT_EQ((std::vector<UINT>{matl, sect, thik}), (std::vector<UINT>{1, kBeamSect, 0}));
}

TEST_F(GeneratorTest, ColumnRunsFromTheBaseStorysNodeAndStoriesKeepTheModelsKeys) {
  ASSERT_TRUE(Generate());
  const T_PMEMB_D& c1 = Recs<CClassPMemb>().at(kC1);
  EXPECT_EQ(c1.nMembType, 101);
  // The lower node comes first: node 1 of the Base story lies directly below node 11, so it is
  // used and no new node is made.
  EXPECT_EQ(c1.nodes, (std::vector<UINT>{1, 11}));
  EXPECT_FALSE(Post()->GetTable<CClassPMemb>()->IsPedestal(kC1));
  EXPECT_TRUE(At(Recs<CClassPNode>().at(1), 0.0, 0.0, 1000.0));
  EXPECT_EQ(Recs<CClassPNode>().at(1).nStorK, kBase);
  EXPECT_TRUE(At(Recs<CClassPNode>().at(11), 0.0, 0.0, 4000.0));
  std::vector<UINT> stories;
  for (const auto& [k, s] : Recs<CClassPStor>()) stories.push_back(k);
  EXPECT_EQ(stories, (std::vector<UINT>{kBase, k1F, k2F}));
  // A story starts at the level of the one below: 1F runs from 1000 to 4000.
  EXPECT_DOUBLE_EQ(Recs<CClassPStor>().at(k1F).dStartLevel, 1000.0);
  EXPECT_EQ(Recs<CClassPCons>().at(1).strCons, "111111");
  EXPECT_GT(Recs<CClassPSect>().at(kColSect).dArea, 0.0) << "sections carry their derived values";
}

TEST_F(GeneratorTest, APedestalBecomesAColumnMarkedAsPedestalAndATallColumnIsCutAtTheStoryLevel) {
  // A pedestal of 1F at (0, 6000) on nothing, and a 2F column at (12000, 6000) from 1F's level.
  AddNode(20, 0, 6000, k1F);
  AddNode(21, 12000, 6000, k2F);
  // Read once the test's own nodes exist, so it is the first key the generator will give to a
  // node.
  const UINT nNewNodeK = Model()->GetClassPont()->GetNewKey();
  AddMember(30, 102, {20}, kColSect, [](T_MEMB_D& m) { m.dSectR = 1000; });  // 1000 deep
  AddMember(31, 101, {21}, kColSect, [](T_MEMB_D& m) {
    m.nStorK = k2F;
    // The 2F column would start at 4000; 3000 lower puts its base at 1000, so it spans two stories
    // up to its node at 7000.
    m.dBottomOffset = -3000;  // down to 1F's level
  });
  const UINT nNewMembK = Model()->GetClassMemb()->GetNewKey();
  ASSERT_TRUE(Generate());
  const auto& membs = Recs<CClassPMemb>();
  EXPECT_EQ(membs.at(30).nMembType, 101);
  EXPECT_TRUE(Post()->GetTable<CClassPMemb>()->IsPedestal(30));
  EXPECT_EQ(membs.at(30).nodes, (std::vector<UINT>{nNewNodeK, 20})) << "new nodes in member order";
  // The pedestal's node is at 4000 and its depth is 1000, which puts the base at 3000.
  EXPECT_TRUE(At(Recs<CClassPNode>().at(nNewNodeK), 0.0, 6000.0, 3000.0)) << "its depth below its node";
  // The tall column: base at 1000 (a new node), cut at 4000 with a node of 1F, top at 7000.
  ASSERT_TRUE(membs.count(31) && membs.count(nNewMembK));
  // Member 30 is handled before member 31, so the pedestal's base takes the first new node key and
  // this column's base the next. A change in the order of members would change these keys.
  EXPECT_EQ(membs.at(31).nodes.front(), nNewNodeK + 1);
  // The key of the cut node is not fixed by the test; it is read from the lower piece and must
  // then start the upper one.
  const UINT nCut = membs.at(31).nodes.back();
  EXPECT_TRUE(At(Recs<CClassPNode>().at(nCut), 12000.0, 6000.0, 4000.0));
  EXPECT_EQ(Recs<CClassPNode>().at(nCut).nStorK, k1F);
  EXPECT_EQ(membs.at(nNewMembK).nodes, (std::vector<UINT>{nCut, 21}));
}

TEST_F(GeneratorTest, CrossingBeamsMeetAtOneNewNodeAboveTheLargestKeyEverHeld) {
  AddNode(21, 0, 3000, k1F);
  AddNode(22, 6000, 3000, k1F);
  AddNode(23, 3000, 0, k1F);
  AddNode(24, 3000, 6000, k1F);
  AddNode(25, 9000, 9000, k1F);
  // Key 25 was the largest, and stays used up after the deletion, so the crossing below gets 26
  // and not 25.
  Edit([&] { Model()->GetClassPont()->PrivateDel(25); });  // its key is never used again
  const UINT a = Beam(40, 21, 22), b = Beam(41, 23, 24);
  ASSERT_TRUE(Generate());

  ASSERT_TRUE(Recs<CClassPNode>().count(26));
  EXPECT_TRUE(At(Recs<CClassPNode>().at(26), 3000.0, 3000.0, 4000.0));
  EXPECT_EQ(Recs<CClassPNode>().at(26).nStorK, k1F);
  // Three base nodes, three column tops, four beam ends and the crossing; the deleted node 25 does
  // not count.
  EXPECT_EQ(Recs<CClassPNode>().size(), 3u + 3u + 4u + 1u);
  for (UINT k : {a, b}) {
    // Unlike a column under a beam, a crossing does not cut the member: there is still one
    // relation and one analysis member, now with two elements and the crossing as its middle node.
    EXPECT_EQ(RelationsOf(k), std::vector<UINT>{k});
    const T_PMEMB_D& m = Recs<CClassPMemb>().at(k);
    EXPECT_EQ(m.elems.size(), 2u) << k;
    EXPECT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.nodes[1], 26u);
  }
}

// Pairs of beams of 1F that cross once each, laid out so that the crossing search meets them in
// a few plan cells, in many, as beams too long for the cells of the member table's plan index,
// and on a story whose crossings lie too far apart for cells of their own.
struct T_CROSS_CASE {
  const char* name;
  std::vector<std::array<double, 4>> beams;  // x1, y1, x2, y2; beam 2i crosses beam 2i + 1
  std::vector<std::array<double, 2>> at;     // where pair i crosses
};

// GoogleTest finds this overload by its name and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const T_CROSS_CASE& c, std::ostream* os) { *os << c.name; }

class GeneratorCrossTest : public GeneratorTest, public ::testing::WithParamInterface<T_CROSS_CASE> {};

TEST_P(GeneratorCrossTest, EachPairOfCrossingBeamsMeetsAtOneNodeWhereverTheBeamsLie) {
  const T_CROSS_CASE& c = GetParam();
  // Node keys from 100 and beam keys from 200 stay clear of the fixture's own. Beam 1, for
  // example, gets nodes 102 and 103 and key 201.
  UINT nNode = 100;
  std::vector<UINT> beams;
  for (const auto& xy : c.beams) {
    AddNode(nNode, xy[0], xy[1], k1F);
    AddNode(nNode + 1, xy[2], xy[3], k1F);
    beams.push_back(Beam(static_cast<UINT>(200 + beams.size()), nNode, nNode + 1));
    nNode += 2;
  }
  ASSERT_TRUE(Generate());
  for (size_t i = 0; i < beams.size(); ++i) {
    const T_PMEMB_D& m = Recs<CClassPMemb>().at(beams[i]);
    ASSERT_EQ(m.nodes.size(), 3u) << c.name << ", beam " << i;
    EXPECT_EQ(m.elems.size(), 2u) << c.name << ", beam " << i;
    // Beams 2i and 2i + 1 share one entry: beams 2 and 3 both look up at[1].
    const auto& at = c.at[i / 2];
    EXPECT_TRUE(At(Recs<CClassPNode>().at(m.nodes[1]), at[0], at[1], 4000.0)) << c.name << ", beam " << i;
    // The second beam of a pair must hold the same node key as the first; two separate nodes at
    // one position would pass the coordinate check but fail here.
    if (i % 2) {
      EXPECT_EQ(m.nodes[1], Recs<CClassPMemb>().at(beams[i - 1]).nodes[1]) << c.name;
    }
  }
}

// The layouts keep off the column nodes at y 0, so the crossing is the only inner node a beam can
// get. In the third, the diagonals of a square from 1000 to 141000 meet at its centre, 71000. The
// tests are named by index because GoogleTest does not accept the spaces and punctuation of the
// case names.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GeneratorCrossTest,
    ::testing::Values(T_CROSS_CASE{"in one cell", {{1000, 3000, 3500, 3000}, {2000, 1000, 2000, 3900}}, {{2000, 3000}}},
                      T_CROSS_CASE{"over many cells, the second from cells before the first's",
                                   {{1000, 20000, 41000, 20000}, {30000, -10000, 30000, 30000}},
                                   {{30000, 20000}}},
                      T_CROSS_CASE{"too long for the index's cells",
                                   {{1000, 1000, 141000, 141000}, {1000, 141000, 141000, 1000}},
                                   {{71000, 71000}}},
                      T_CROSS_CASE{"far apart on one story",
                                   {{1000, 3000, 5000, 3000},
                                    {3000, 1000, 3000, 5000},
                                    {4e8, 3000, 4e8 + 4000, 3000},
                                    {4e8 + 2000, 1000, 4e8 + 2000, 5000}},
                                   {{3000, 3000}, {4e8 + 2000, 3000}}}),
    [](const ::testing::TestParamInfo<T_CROSS_CASE>& info) { return "Case" + std::to_string(info.index); });

TEST_F(GeneratorTest, LevelDifferenceJEndHeightAndEccentricityBecomeEndOffsetsInLocalAxes) {
  struct Case {
    const char* name;
    double dLevelDiff, dJEndHeight, dEcc;
    std::array<double, 6> expected;
  };
  const Case cases[] = {
      {"level difference", 300, 0, 0, {0, 0, -300, 0, 0, -300}},
      {"J-end height added", 300, 200, 0, {0, 0, -300, 0, 0, -500}},
      {"eccentricity", 0, 0, 100, {0, 100, 0, 0, 100, 0}},
  };
  // At y 3000 the beam passes over no column, so it stays one element and one offset record
  // describes both of its ends.
  AddNode(21, 0, 3000, k1F);
  AddNode(22, 6000, 3000, k1F);
  UINT k = 40;
  for (const Case& c : cases) {
    AddMember(k, 201, {21, 22}, kBeamSect, [&](T_MEMB_D& m) {
      m.dLevelDiff = c.dLevelDiff;
      m.dJEndHeight = c.dJEndHeight;
    });
    // The eccentricity is no field of the member: it sits in a record of the offset table under
    // the member's key, added only where the case has one.
    if (c.dEcc != 0.0)
      Edit([&] {
        T_OFFS_D o;
        o.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
        o.dEcc1 = c.dEcc;
        Model()->GetTable<CClassOffs>()->PrivateAdd(k, o);
      });
    ASSERT_TRUE(Generate()) << c.name;
    const T_PMEMB_D& m = Recs<CClassPMemb>().at(k);
    ASSERT_EQ(m.elems.size(), 1u) << c.name;
    // Analysis offsets are keyed by element, not by member.
    ASSERT_TRUE(Recs<CClassPOffs>().count(m.elems.front())) << c.name;
    const auto& offs = Recs<CClassPOffs>().at(m.elems.front()).dOffs;
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(offs[i], c.expected[i], 1e-9) << c.name << " O" << i + 1;
    // The beam goes before the next case puts another on the same two nodes, so there is never
    // more than one between them.
    Edit([&] { Model()->GetClassMemb()->PrivateDelWithAttached(k); });
    ++k;
  }
}

TEST_F(GeneratorTest, ReleasesGoToTheOuterEndsOfTheSplitBeamAndSupportsToTheirNodes) {
  const UINT beam = Beam(10, 11, 13);
  Edit([&] {
    T_FRLS_D r;
    // Six flags for each end, with the last two released at both ends.
    r.nRelI = {0, 0, 0, 0, 1, 1};
    r.nRelJ = {0, 0, 0, 0, 1, 1};
    Model()->GetTable<CClassFrls>()->PrivateAdd(beam, r);
    // Node 3 stands on a spring downwards only.
    Model()->GetTable<CClassSpts>()->PrivateModify(3, {"110111", {0, 0, 5000, 0, 0, 0}, {0, 0, 2}});
  });
  const UINT nSecond = Model()->GetClassMemb()->GetNewKey();
  ASSERT_TRUE(Generate());
  const UINT eFirst = Recs<CClassPMemb>().at(beam).elems.front();
  const UINT eLast = Recs<CClassPMemb>().at(nSecond).elems.back();
  ASSERT_NE(eFirst, eLast);
  // The table is walked in key order and compared whole, so a release at the cut over C2 would
  // show up as an extra record or a different string.
  std::vector<std::pair<UINT, std::string>> frls;
  for (const auto& [k, r] : Recs<CClassPFrls>()) frls.emplace_back(k, r.strRelease);
  EXPECT_EQ(frls, (std::vector<std::pair<UINT, std::string>>{{eFirst, "000011000000"}, {eLast, "000000000011"}}));

  std::vector<UINT> supported;
  for (const auto& [k, c] : Recs<CClassPCons>()) {
    supported.push_back(k);
    if (k != 3) {
      EXPECT_EQ(c, T_PCONS_D{"111111"});
    }
  }
  // Only the base nodes are supported; the column tops get no record.
  EXPECT_EQ(supported, (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(Recs<CClassPCons>().at(3), (T_PCONS_D{"110111", {0, 0, 5000, 0, 0, 0}, 0, 0, 2}))
      << "spring values and directions are copied";
  EXPECT_EQ(Recs<CClassPMemb>().at(kC1).nodes.front(), 1u) << "the support's node is C1's base";
}

TEST_F(GeneratorTest, AnArcKeepsItsSegmentNodeAndBecomesTwoCurvedElements) {
  AddNode(40, 3000, 3000, k1F);
  T_LINE_G arc;
  // The three points lie on a half circle of radius 3000 about (3000, 0), at the level of 1F.
  ASSERT_TRUE(arc.SetArcBy3Points({0, 0, 4000}, {3000, 3000, 4000}, {6000, 0, 4000}));
  const T_CURV_D curv = arc.GetCurvData();
  const UINT k = AddMember(50, 201, {11, 12}, kBeamSect, [&](T_MEMB_D& m) {
    m.bCurved = 1;
    m.dArcWidth = curv.dWidth;
    m.dArcSweep = curv.dSweep;
    // Node 40 lies at the top of the arc; as a segment node it must come out between the two end
    // nodes.
    m.keys2.push_back(40);
  });
  ASSERT_TRUE(Generate());
  const T_PMEMB_D& m = Recs<CClassPMemb>().at(k);
  EXPECT_EQ(m.nodes, (std::vector<UINT>{11, 40, 12}));
  ASSERT_EQ(m.elems.size(), 2u);
  for (UINT e : m.elems) {
    const T_PELEM_D& el = Recs<CClassPElem>().at(e);
    EXPECT_TRUE(el.bCurve);
    ASSERT_TRUE(Recs<CClassPCurv>().count(el.nCurvK));
    // Each element is a quarter circle: its rise is 3000 * (1 - cos 45°) = 878.7 over a chord of
    // 4242.6, and 878.7 / 4242.6 = 0.2071.
    EXPECT_NEAR(Recs<CClassPCurv>().at(el.nCurvK).dRatio, 0.2071, 1e-4);
    EXPECT_EQ(Recs<CClassPCurv>().at(el.nCurvK).dSide, 0.0);
  }
  // The length follows the arc, half the circumference at radius 3000, and not the chord of 6000.
  EXPECT_NEAR(m.dLength, 3000.0 * 3.14159265358979, 1e-6);
}

TEST_F(GeneratorTest, GenerationIsOneNamedStepOrJoinsTheOpenOneAndIsNotRepeatedForAnUnchangedModel) {
  Beam(10, 11, 13);
  // Drops the step that added the beam, so the count of 1 below is the generation's own entry.
  Model()->GetUndoCtrl()->Clear();
  ASSERT_FALSE(IsAuto());
  ASSERT_TRUE(Generate(1));
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_GEN_STEP"));
  ASSERT_EQ(printer.lines.size(), 1u) << "the summary line";
  EXPECT_TRUE(IsAuto());

  // Unchanged: nothing written, no undo entry, the same tables.
  const std::vector<unsigned char> before = Saved();
  ASSERT_TRUE(Generate(1));
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(Saved(), before);

  // Its undo leaves the automatic mode.
  ASSERT_TRUE(Model()->GetUndoCtrl()->Undo());
  EXPECT_FALSE(IsAuto());
  // The relations are part of the modelling database, so undoing the generation's step removes
  // them, and without them the mode is no longer automatic.
  EXPECT_EQ(Prel()->GetCount(), 0u);

  // Inside an open step it makes no entry of its own.
  Model()->GetUndoCtrl()->Clear();
  {
    // This step stays open from Begin to Commit; the generation in between adds its changes to it,
    // and the single entry keeps the name "outer".
    CDBCommand outer(Model());
    ASSERT_TRUE(outer.SetCmd("outer", 0, 0, 1, 0));
    ASSERT_TRUE(outer.Begin());
    ASSERT_TRUE(Generate(0));
    ASSERT_TRUE(outer.Commit());
  }
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetCmdUndo(0), "outer");
  EXPECT_TRUE(IsAuto());

  // Removing the relations leaves the automatic mode as well.
  Edit([&] {
    // The keys are copied out first, so the table is not being walked while its records are
    // deleted.
    std::vector<UINT> keys;
    Prel()->GetKeyList(keys);
    for (UINT k : keys) Prel()->PrivateDel(k);
  });
  EXPECT_FALSE(IsAuto());
}

TEST_F(GeneratorTest, AMemberWhoseNodeIsMissingFailsWithOneLineAndChangesNeitherDatabase) {
  // Fills both databases first, so the failing run has earlier results that it could damage.
  ASSERT_TRUE(Generate(0));
  const UINT beam = Beam(10, 11, 20);  // node 20 was never made
  Model()->GetUndoCtrl()->Clear();
  const std::vector<unsigned char> before = Saved();
  printer.lines.clear();
  EXPECT_FALSE(Generate(1));
  ASSERT_EQ(printer.lines.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the line's
  // prefix.
  EXPECT_EQ(printer.lines[0].rfind("[오류]", 0), 0u) << printer.lines[0];
  // The message has to use the number 110, not the key 10.
  EXPECT_NE(printer.lines[0].find(std::to_string(beam + 100)), std::string::npos) << "names the member's number";
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 0);
}

TEST_F(GeneratorTest, GroupsLoseAGonePieceInTheSameStepAndAChangedSectionShowsUntilTheNextGeneration) {
  const UINT beam = Beam(10, 11, 13);
  const UINT nSecond = Model()->GetClassMemb()->GetNewKey();
  ASSERT_TRUE(Generate(0));
  Edit([&] {
    T_MGRP_D g;
    g.strName = "B";
    // The group lists relations, not members, so it refers to the second piece that is about to
    // disappear.
    g.prels = {beam, nSecond};
    Model()->GetTable<CClassMgrp>()->PrivateAdd(1, g);
  });
  // C2 moves off the beam.
  AddNode(14, 6000, 2000, k1F);
  Edit([&] {
    T_MEMB_D c2 = *Model()->GetClassMemb()->Find(kC2);
    c2.nodes.clear();
    c2.nodes.push_back(14);
    // The record carries coordinates of its own, which are brought in line with the new node
    // before it is stored.
    Model()->GetClassMemb()->UpdateCoords(c2);
    Model()->GetClassMemb()->PrivateModify(kC2, c2);
  });
  Model()->GetUndoCtrl()->Clear();
  // Created just before the generation, so the codes of the set-up steps are not among those
  // searched.
  Codes codes;
  ASSERT_TRUE(Generate(0));
  EXPECT_EQ(RelationsOf(beam), std::vector<UINT>{beam});
  EXPECT_EQ(Model()->GetTable<CClassMgrp>()->Find(1)->prels, std::vector<UINT>{beam});
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1) << "relations and groups in one step";
  const auto c45 = std::find(codes.codes.begin(), codes.codes.end(), 45L);
  ASSERT_NE(c45, codes.codes.end());
  // The search for the commit stops at the first code 45, so a commit that came only after it
  // would not be found.
  EXPECT_NE(std::find(codes.codes.begin(), c45, static_cast<long>(UPDATE_RECORDS_COMMITTED)), c45)
      << "code 45 follows the commit";

  EXPECT_FALSE(Prel()->Exist_ChangedSection(beam));
  Edit([&] {
    T_MEMB_D m = *Model()->GetClassMemb()->Find(beam);
    m.nSectK = kBeamSect2;
    Model()->GetClassMemb()->PrivateModify(beam, m);
  });
  EXPECT_TRUE(Prel()->Exist_ChangedSection(beam));
  // Changing the section after a generation makes the analysis model out of date, even though the
  // relations themselves are untouched.
  EXPECT_FALSE(IsAuto());
  ASSERT_TRUE(Generate(0));
  EXPECT_FALSE(Prel()->Exist_ChangedSection(beam));
}

}  // namespace
