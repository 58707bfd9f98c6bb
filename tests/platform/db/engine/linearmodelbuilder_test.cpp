// The linear-static input built from generated analysis models: a portal (against the same frame
// written by hand for the solver), wide columns of walls, the loads of each kind, and what the
// build refuses or takes otherwise than given. Units N and mm unless a test says otherwise, so
// that the concrete's E of 25000 is 25 GPa and its unit weight 24e-6 is 24 kN/m³.
#include "platform/db/engine/linearmodelbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classawop.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classplld.h"
#include "platform/db/classsprs.h"
#include "platform/db/classtwop.h"
#include "platform/db/classwlwz.h"
#include "platform/db/engine/sectionproperties.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultwriter.h"
#include "platform/solver/framesolver.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

// Builds small models, generates their analysis model and turns that into solver input, then
// checks the input, its load records and warnings, or the solved displacements and reactions. A
// test lays out its model with Portal, Wall, BeamAndWall or Bay and calls Built; it calls Generate
// and Build apart where an analysis table is replaced in between or a failure is expected. The
// recipes use fixed keys, so a second one in the same test needs NewModel first. Model values are
// in the model's units, solver input in N and m.
constexpr UINT kColSect = 1, kBeamSect = 2, kWallThik = 1;
// In SI, as the solver input holds them: 25000 N/mm² is 25e9 N/m².
constexpr double kE = 25e9, kNu = 0.2;

// The expected line is made from the message table, so a test depends on the key and the argument
// and not on the wording.
std::string Line(const char* key, const std::string& arg) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {arg});
}

class LinearBuilderTest : public AnalysisFixture {
 protected:
  // Leaves the model empty; each test lays out its own.
  void BuildModel() override { NewModel(T_DOC_SETTINGS::LENGTH_MM); }

  // An empty model whose current length unit is given and force unit N; u is that unit in mm.
  void NewModel(int nLengthUnit) {
    doc.OnNewDocument();
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurLengthUnit = s.nModelLengthUnit = nLengthUnit;
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    doc.SetDocSettings(s);
    // A length of L mm is stored as L * u, so 6000 becomes 6 in a model held in metres.
    u = nLengthUnit == T_DOC_SETTINGS::LENGTH_M ? 1e-3 : 1.0;
  }
  // Inside the caller's step: stories Base (1000) and 1F (3000), column section C400 (400 x
  // 400), beam section B300 (300 wide, 600 deep), wall thickness W200, concrete (E 25 GPa, ν
  // 0.2, 24 kN/m³) and load cases 1 to 8.
  void PutTables() {
    PutModuleAndPlan();
    // The heights add up: base nodes stand at z = 1000 and those of 1F at 1000 + 3000 = 4000, the
    // 1 m and 4 m of the frame written by hand.
    PutStories({{kBase, 1000 * u, "Base"}, {k1F, 3000 * u, "1F"}});
    T_STOR_D base = *Model()->GetClassStor()->Find(kBase);  // a new model's own
    base.dHeight = 1000 * u;
    Model()->GetClassStor()->PrivateModify(kBase, base);
    Model()->GetTable<CClassSect>()->PrivateAdd(kColSect, SolidSection(1, "C400", 101, 400 * u, 400 * u));
    // Depth comes before width. Exchanged, the beam's Iy and Iz would trade places.
    Model()->GetTable<CClassSect>()->PrivateAdd(kBeamSect, SolidSection(2, "B300", 201, 600 * u, 300 * u));
    Model()->GetTable<CClassThik>()->PrivateAdd(kWallThik, {1, "W200", 200 * u, 202});
    // The powers of u follow the unit: in metres E becomes 25000 / 1e-6 = 25e9 N/m² and the unit
    // weight 24e-6 / 1e-9 = 24000 N/m³.
    Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000 / (u * u), kNu, 24e-6 / (u * u * u)});
    // All eight cases exist in every model, loaded or not, so the built input has eight as well.
    for (UINT c = 1; c <= 8; ++c) Model()->GetTable<CClassStld>()->PrivateAdd(c, {"LC" + std::to_string(c), "D"});
  }
  // Node k (number k + 100) at (x, y) mm of story s.
  void Node(UINT k, double x, double y, UINT s) { PutNode(k, x * u, y * u, s, k + 100); }
  // A default argument takes no part in deduction, so F needs a default type of its own, to which
  // the empty lambda converts.
  template <class F = void (*)(T_MEMB_D&)>
  void Member(
      UINT k, int type, std::vector<UINT> nodes, UINT sect, F fn = [](T_MEMB_D&) {}) {
    // Messages name the number and not the key: member 30 is reported as 130, which lets a test
    // tell the two apart.
    PutMember(k, type, nodes, sect, k + 100, k1F, fn);
  }
  // The portal: columns 1 and 2 on nodes 3 and 4 over fixed nodes 1 and 2, beam 3 of 6000
  // between their tops; case 1 pushes node 3 by 10 kN along X.
  template <class F = void (*)(T_MEMB_D&)>
  void Portal(F beam = [](T_MEMB_D&) {}) {
    Edit([&] {
      PutTables();
      Node(1, 0, 0, kBase);
      Node(2, 6000, 0, kBase);
      Node(3, 0, 0, k1F);
      Node(4, 6000, 0, k1F);
      // A column is given by its top node alone; its element comes out 3 m long, down to the base
      // node below.
      Member(1, 101, {3}, kColSect);
      Member(2, 101, {4}, kColSect);
      Member(3, 201, {3, 4}, kBeamSect, beam);
      PutFixedSupport(1);
      PutFixedSupport(2);
      // Load case 1, node 3, then the three forces and three moments.
      Model()->GetTable<CClassPtld>()->PrivateAdd(1, {1, 3, {10000, 0, 0, 0, 0, 0}});
    });
  }
  // A wall 5 of len mm on 1F from node 11 over fixed nodes 1 and 2 of the base; with bDoor a
  // door 1200 wide and 2100 high from 1800 along it. Case 1 pushes node 11 by 100 kN along X.
  void Wall(double len, bool bDoor) {
    Edit([&] {
      PutTables();
      Node(1, 0, 0, kBase);
      Node(2, len, 0, kBase);
      Node(11, 0, 0, k1F);
      Node(12, len, 0, k1F);
      Member(5, 202, {11, 12}, kWallThik);
      PutFixedSupport(1);
      PutFixedSupport(2);
      if (bDoor) {
        // The opening's size is a record of its own; the wall's list, stored under the wall's key
        // 5, refers to it by key 1 and adds the distance along the wall.
        Model()->GetTable<CClassTwop>()->PrivateAdd(1, {0, 1200 * u, 2100 * u});
        T_AWOP_D a;
        a.items.push_back({0, 1800 * u, 1});
        Model()->GetTable<CClassAwop>()->PrivateAdd(5, a);
      }
      Model()->GetTable<CClassPtld>()->PrivateAdd(1, {1, 11, {100000, 0, 0, 0, 0, 0}});
    });
  }
  // A beam 30 from node 11 to 12 (6000) cut at 2000 by the column on node 13, and a wall 40 of
  // 6000 from node 21 to 22, on columns and base nodes all fixed.
  void BeamAndWall() {
    Edit([&] {
      PutTables();
      // Base nodes 1 to 3 have their column tops at 11 to 13. Node 13 stands at x = 2000 on the
      // line of beam 30, which gives the beam elements of 2 m and 4 m.
      const std::vector<std::pair<UINT, double>> plan = {{1, 0}, {2, 6000}, {3, 2000}};
      for (const auto& [k, x] : plan) {
        Node(k, x, 0, kBase);
        Node(k + 10, x, 0, k1F);
        Member(k + 10, 101, {k + 10}, kColSect);
        PutFixedSupport(k);
      }
      Node(4, 0, 6000, kBase);
      Node(5, 6000, 6000, kBase);
      Node(21, 0, 6000, k1F);
      Node(22, 6000, 6000, k1F);
      PutFixedSupport(4);
      PutFixedSupport(5);
      Member(30, 201, {11, 12}, kBeamSect);
      Member(40, 202, {21, 22}, kWallThik);
    });
  }
  // A line-type load of case c inside the caller's step.
  void LineLoad(UINT k, UINT c, int nKind, UINT nMembK, double w1, double w2, double d1 = 0, double d2 = 1,
                int nShape = T_LNLD_D::SHAPE_DISTRIBUTED) {
    T_LNLD_D l;
    l.nKind = nKind;
    l.nLcK = c;
    l.nMembK = nMembK;
    l.dW1 = w1;
    l.dW2 = w2;
    // Positions are fractions of the member's length: 0 to 1 loads the whole of it, 0.5 is its
    // middle.
    l.dD1 = d1;
    l.dD2 = d2;
    l.nShape = nShape;
    Model()->GetTable<CClassLnld>()->PrivateAdd(k, l);
  }

  BOOL Generate() { return C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0); }
  bool Build(T_LINEAR_MODEL& lm) { return CLinearModelBuilder::Build(*Post(), *Model(), lm); }
  // Generates and builds; the test stops when either fails.
  T_LINEAR_MODEL Built() {
    // EXPECT is used because ASSERT needs a function that returns void; after a failure the caller
    // still receives lm as Build left it.
    T_LINEAR_MODEL lm;
    EXPECT_TRUE(Generate()) << (printer.lines.empty() ? "" : printer.lines.back());
    EXPECT_TRUE(Build(lm)) << lm.strFailure;
    return lm;
  }
  // Replaces the records of a table of the analysis model, as a run would.
  template <class TABLE>
  void Replace(const typename TABLE::RecordMap& recs) {
    // Must come after Generate, whose records it exchanges for the whole table. A failed ASSERT
    // leaves this function only, not the test that called it.
    CResultWriter w(Post());
    T_PRUN_D run;
    run.nRunKind = RUN_KIND_FIXTURE;
    ASSERT_TRUE(w.Begin(run));
    ASSERT_TRUE(w.ReplaceTable<TABLE>(recs));
    ASSERT_TRUE(w.Commit());
  }

  double u = 1.0;
  LinePrinter printer;
};

// Solver ids are not positions in the list, so they go through NodeIndex first.
const T_FRAME_NODE& NodeOf(const CFrameModel& m, int nId) { return m.nodes.at(m.NodeIndex(nId)); }
// Measured from node to node; rigid ends are not taken off.
double LengthOf(const CFrameModel& m, const T_FRAME_ELEMENT& e) {
  return (NodeOf(m, e.nNodeJ).pos - NodeOf(m, e.nNodeI).pos).norm();
}
T_FRAME_RESULT Solved(const CFrameModel& m) {
  // A failed solve is recorded but still returned, so callers check bOk before they read the
  // cases.
  T_FRAME_RESULT r = CFrameSolver().Solve(m);
  EXPECT_TRUE(r.bOk) << "failure " << r.failure.kind << " case " << r.failure.nCase << " node " << r.failure.nNode
                     << " elem " << r.failure.nElem << " dof " << r.failure.nDof << " " << r.failure.value << " > "
                     << r.failure.limit;
  return r;
}
double DispOf(const CFrameModel& m, const T_FRAME_RESULT& r, int nNode, EFrameDof d, int nCase = 0) {
  // nCase is a position in the list: 0 is load case 1.
  return r.cases.at(nCase).displacements.at(m.NodeIndex(nNode))[d];
}

}  // namespace

TEST_F(LinearBuilderTest, ThePortalIsFourNodesAndThreeFramesInSIUnitsWhateverTheModelsLengthUnit) {
  Portal();
  const T_LINEAR_MODEL mm = Built();
  ASSERT_EQ(mm.model.nodes.size(), 4u);
  ASSERT_EQ(mm.model.elements.size(), 3u);
  std::vector<double> lengths;
  for (const T_FRAME_ELEMENT& e : mm.model.elements) {
    lengths.push_back(LengthOf(mm.model, e));
    EXPECT_FALSE(e.bTruss);
    EXPECT_EQ(mm.elemRefs.at(e.nId).role, T_LINEAR_ELEM_REF::ELEMENT);
    EXPECT_EQ(e.sec.Ay, 0.0) << "frames have no shear deformation";
  }
  // Sorted because the order of the elements is not part of what is checked.
  std::sort(lengths.begin(), lengths.end());
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lengths[i], (std::vector<double>{3, 3, 6})[i], 1e-12);
  ASSERT_EQ(mm.model.supports.size(), 2u);
  for (const T_FRAME_SUPPORT& s : mm.model.supports) {
    EXPECT_TRUE(s.nNode == 1 || s.nNode == 2);
    EXPECT_EQ(s.fixed, (std::array<bool, 6>{true, true, true, true, true, true}));
  }
  EXPECT_TRUE(mm.warnings.empty());

  // The same portal with lengths held in metres.
  NewModel(T_DOC_SETTINGS::LENGTH_M);
  Portal();
  const T_LINEAR_MODEL m = Built();
  ASSERT_EQ(m.model.nodes.size(), 4u);
  ASSERT_EQ(m.model.elements.size(), 3u);
  for (size_t i = 0; i < 4; ++i) {
    // Ids must agree as well as positions, since they come from the model's keys and not from its
    // units.
    EXPECT_EQ(m.model.nodes[i].nId, mm.model.nodes[i].nId);
    EXPECT_LT((m.model.nodes[i].pos - mm.model.nodes[i].pos).norm(), 1e-12);
  }
  for (size_t i = 0; i < 3; ++i) {
    const T_FRAME_SECTION &a = m.model.elements[i].sec, &b = mm.model.elements[i].sec;
    // Compared relative to the value, as E is near 1e10 and J near 1e-3.
    for (auto [x, y] : {std::pair{a.E, b.E}, {a.G, b.G}, {a.A, b.A}, {a.Iy, b.Iy}, {a.Iz, b.Iz}, {a.J, b.J}})
      EXPECT_NEAR(x, y, 1e-12 * std::fabs(y));
  }
  ASSERT_EQ(m.model.cases.size(), mm.model.cases.size());
  // Forces are in N in both models, so only lengths had to be converted.
  EXPECT_NEAR(m.model.cases[0].nodal.at(0).f[0], 10000.0, 1e-9);
}

TEST_F(LinearBuilderTest, ThePortalSwaysAsTheSameFrameWrittenByHand) {
  Portal();
  const T_LINEAR_MODEL lm = Built();
  const T_FRAME_RESULT built = Solved(lm.model);
  ASSERT_TRUE(built.bOk);

  CFrameModel hand;
  hand.AddNode(1, 0, 0, 1);
  hand.AddNode(2, 6, 0, 1);
  hand.AddNode(3, 0, 0, 4);
  hand.AddNode(4, 6, 0, 4);
  // E, G, A, Iy, Iz and J of the 0.4 m square: G = 25e9 / 2.4, A = 0.16 m².
  T_FRAME_SECTION col{kE,
                      kE / (2 * (1 + kNu)),
                      0.16,
                      0.4 * 0.4 * 0.4 * 0.4 / 12,
                      0.4 * 0.4 * 0.4 * 0.4 / 12,
                      CSectionProperties::RectangleTorsion(0.4, 0.4)};
  // Iy = 0.3 x 0.6³ / 12 = 5.4e-3 m⁴ resists bending under vertical load, Iz = 0.6 x 0.3³ / 12 =
  // 1.35e-3 m⁴ bending sideways.
  T_FRAME_SECTION beam{kE,
                       kE / (2 * (1 + kNu)),
                       0.18,
                       0.3 * 0.6 * 0.6 * 0.6 / 12,
                       0.6 * 0.3 * 0.3 * 0.3 / 12,
                       CSectionProperties::RectangleTorsion(0.3, 0.6)};
  // The columns name global X as their reference direction; with Iy equal to Iz it does not alter
  // their stiffness.
  hand.AddFrame(1, 1, 3, col, Eigen::Vector3d::UnitX());
  hand.AddFrame(2, 2, 4, col, Eigen::Vector3d::UnitX());
  hand.AddFrame(3, 3, 4, beam);
  hand.AddSupport(1, {true, true, true, true, true, true});
  hand.AddSupport(2, {true, true, true, true, true, true});
  T_FRAME_NODAL_LOAD push;
  push.nNode = 3;
  push.f[0] = 10000;
  for (UINT c = 1; c <= 8; ++c) hand.AddCase(static_cast<int>(c));
  hand.cases[0].nodal.push_back(push);
  const T_FRAME_RESULT byHand = Solved(hand);
  ASSERT_TRUE(byHand.bOk);

  const double sway = DispOf(hand, byHand, 3, FDOF_DX);
  // Plausible between two limits: with a rigid beam Ph³ / 24EI = 0.211 mm, as two free cantilevers
  // Ph³ / 6EI = 0.844 mm.
  EXPECT_NEAR(sway, 0.2886e-3, 0.00005e-3);
  // All 24 components are compared. Many are zero or nearly so, hence one tolerance taken from the
  // sway for all of them.
  for (int n = 1; n <= 4; ++n)
    for (int d = 0; d < 6; ++d)
      EXPECT_NEAR(DispOf(lm.model, built, n, static_cast<EFrameDof>(d)),
                  DispOf(hand, byHand, n, static_cast<EFrameDof>(d)), 1e-9 * sway)
          << "node " << n << " direction " << d;
}

TEST_F(LinearBuilderTest, ABeamWithALevelDifferenceHasRigidEndsDownwards) {
  Portal([](T_MEMB_D& m) { m.dLevelDiff = 300; });
  const T_LINEAR_MODEL lm = Built();
  // The beam is the only element longer than 5 m. Its nodes stay at the column tops, so the level
  // difference shows in the rigid ends alone.
  const T_FRAME_ELEMENT& beam = *std::find_if(lm.model.elements.begin(), lm.model.elements.end(),
                                              [&](const T_FRAME_ELEMENT& e) { return LengthOf(lm.model, e) > 5; });
  EXPECT_LT((beam.rigidI - Eigen::Vector3d(0, 0, -0.3)).norm(), 1e-12);
  EXPECT_LT((beam.rigidJ - Eigen::Vector3d(0, 0, -0.3)).norm(), 1e-12);
}

TEST_F(LinearBuilderTest, StiffnessFactorsScaleTheSectionAndLinksBecomeSpringsInTheirAxesOrRigidLinks) {
  Portal();
  // Generated once, then Build is called directly so that the tables replaced below are the ones
  // it reads.
  ASSERT_TRUE(Generate());
  // The factors act on area, shear, bending and torsion in that order; 0.7 applies to Iy and Iz
  // alike.
  Replace<CClassPFrsf>({{3, T_PFRSF_D{{0.5, 1.0, 0.7, 0.2}}}});
  // The first value is the link's type: 0 and 2 become springs, 2 with a warning, and 1 becomes a
  // rigid link. Link 2 runs from node 4 back to 3 to turn its axes round.
  Replace<CClassPElnk>({{1, T_PELNK_D{0, 3, 4, {1, 2, 3, 4, 5, 6}, 0}},
                        {2, T_PELNK_D{2, 4, 3, {1, 1, 1, 1, 1, 1}, 0}},
                        {3, T_PELNK_D{1, 1, 3, {}, 0}}});
  T_LINEAR_MODEL lm;
  ASSERT_TRUE(Build(lm)) << lm.strFailure;
  const T_FRAME_SECTION& beam =
      lm.model.elements.at(lm.model.ElementIndex(static_cast<int>(Recs<CClassPMemb>().at(3).elems.front()))).sec;
  EXPECT_NEAR(beam.A, 0.18 * 0.5, 1e-12);
  EXPECT_NEAR(beam.Iy, 5.4e-3 * 0.7, 1e-12);
  EXPECT_NEAR(beam.Iz, 1.35e-3 * 0.7, 1e-12);
  EXPECT_NEAR(beam.J, CSectionProperties::RectangleTorsion(0.3, 0.6) * 0.2, 1e-12);
  // A shear factor has nothing to act on, as frames carry no shear area.
  EXPECT_EQ(beam.Ay, 0.0);

  ASSERT_EQ(lm.model.springs.size(), 2u);
  const T_FRAME_SPRING& s = lm.model.springs[0];
  EXPECT_EQ(s.nNodeI, 3);
  EXPECT_EQ(s.nNodeJ, 4);
  // The stiffnesses 1 to 6 are in the model's units: 1 N/mm is 1000 N/m, 6 N·mm is 0.006 N·m.
  EXPECT_NEAR(s.k[0], 1000, 1e-9) << "N/mm to N/m";
  EXPECT_NEAR(s.k[5], 6e-3, 1e-15) << "N·mm to N·m";
  EXPECT_LT((s.axes.row(0) - Eigen::RowVector3d(1, 0, 0)).norm(), 1e-12) << "x from I to J";
  EXPECT_LT((lm.model.springs[1].axes.row(0) - Eigen::RowVector3d(-1, 0, 0)).norm(), 1e-12);
  ASSERT_EQ(lm.model.links.size(), 1u);
  // The rigid link's first node is the master.
  EXPECT_EQ(lm.model.links[0].nMaster, 1);
  EXPECT_EQ(lm.model.links[0].nSlave, 3);
  // A one-way link is still taken, as a spring that works both ways, and the line names it by its
  // key.
  EXPECT_EQ(lm.warnings, std::vector<std::string>{Line("IDS_LINEAR_ONE_WAY_LINK_s", "2")});
}

TEST_F(LinearBuilderTest, ACurvedBeamBecomesStraightPiecesOfAtMostTenDegreesOnItsArc) {
  // The beam is a half circle of radius 3 m about (3, 0) through node 40.
  Portal([&](T_MEMB_D& m) {
    Node(40, 3000, 3000, k1F);
    T_LINE_G arc;
    // The three points are start, middle and end at the top of 1F. The member keeps just the width
    // and sweep taken from the arc, with node 40 as a further key.
    arc.SetArcBy3Points({0, 0, 4000}, {3000, 3000, 4000}, {6000, 0, 4000});
    m.bCurved = 1;
    m.dArcWidth = arc.GetCurvData().dWidth;
    m.dArcSweep = arc.GetCurvData().dSweep;
    m.keys2.push_back(40);
  });
  const T_LINEAR_MODEL lm = Built();
  int nPieces = 0;
  for (const T_FRAME_ELEMENT& e : lm.model.elements) {
    if (lm.elemRefs.at(e.nId).role != T_LINEAR_ELEM_REF::PIECE) continue;
    ++nPieces;
    for (int n : {e.nNodeI, e.nNodeJ}) {
      const Eigen::Vector3d p = NodeOf(lm.model, n).pos;
      // Both ends of a piece must lie on the circle, so the bend is approached by chords from
      // inside.
      EXPECT_NEAR(std::hypot(p.x() - 3, p.y()), 3.0, 1e-9);
      EXPECT_NEAR(p.z(), 4.0, 1e-9);
    }
    // The chord of 10 degrees at radius 3 m is 6 x sin 5° = 0.523 m.
    EXPECT_LE(LengthOf(lm.model, e), 2 * 3.0 * std::sin(5.0 * std::numbers::pi / 180) + 1e-9);
  }
  EXPECT_EQ(nPieces, 18) << "two elements of 90 degrees, nine pieces each";
  EXPECT_TRUE(Solved(lm.model).bOk);
}

TEST_F(LinearBuilderTest, AWallIsAWideColumnAndADoorSplitsItIntoTwoPiersWithoutTheLintel) {
  Wall(3000, false);
  T_LINEAR_MODEL lm = Built();
  std::vector<int> piers;
  for (const auto& [id, ref] : lm.elemRefs)
    if (ref.role == T_LINEAR_ELEM_REF::PIER) piers.push_back(id);
  ASSERT_EQ(piers.size(), 1u);
  const T_FRAME_ELEMENT& pier = lm.model.elements.at(lm.model.ElementIndex(piers[0]));
  EXPECT_NEAR(LengthOf(lm.model, pier), 3.0, 1e-12);
  // The 3 m wall is replaced by one column on its centre line at x = 1.5.
  EXPECT_NEAR(NodeOf(lm.model, pier.nNodeI).pos.x(), 1.5, 1e-12) << "from the middle of the bottom edge";
  EXPECT_EQ(lm.model.elements.size(), 5u) << "the pier and an arm to each corner";
  T_FRAME_RESULT r = Solved(lm.model);
  ASSERT_TRUE(r.bOk);
  // For the wall of 0.2 x 3 m: I = 0.45 m⁴, area 0.6 m² and shear area 5/6 of it, 0.5 m².
  const double P = 100e3, h = 3.0, I = 0.2 * 27.0 / 12.0, G = kE / (2 * (1 + kNu)), As = 5.0 / 6.0 * 0.6;
  // A cantilever with shear: 0.080 mm from bending and 0.0576 mm from shear make 0.1376 mm.
  // Without the shear term a wall this squat would be over 40 percent too stiff.
  const double want = P * h * h * h / (3 * kE * I) + P * h / (G * As);
  EXPECT_NEAR(want, 0.1376e-3, 0.0001e-3);
  EXPECT_NEAR(DispOf(lm.model, r, 11, FDOF_DX), want, 0.01 * want);
  // The far corner must move with the pushed one, as the arms tie both to the top of the pier.
  EXPECT_NEAR(DispOf(lm.model, r, 12, FDOF_DX), want, 0.01 * want);

  // The wall's stiffness factors: axial, shear, bending.
  Replace<CClassPWssf>({{5, T_PWSSF_D{{1.0, 0.4, 0.5}}}});
  // Built from the same analysis model, so the pier keeps its id and piers[0] still finds it.
  ASSERT_TRUE(Build(lm)) << lm.strFailure;
  const T_FRAME_SECTION& scaled = lm.model.elements.at(lm.model.ElementIndex(piers[0])).sec;
  EXPECT_NEAR(scaled.A, 0.6, 1e-12);
  EXPECT_NEAR(scaled.Az, 0.5 * 0.4, 1e-12);
  EXPECT_NEAR(scaled.Iy, I * 0.5, 1e-12);
  // J is length x thickness³ / 3 = 0.008 m⁴; none of the three factors acts on it.
  EXPECT_NEAR(scaled.J, 3.0 * 0.008 / 3.0, 1e-12);

  NewModel(T_DOC_SETTINGS::LENGTH_MM);
  Wall(6000, true);
  lm = Built();
  std::vector<double> pierX;
  std::set<UINT> lintel;
  // Type 210 marks the generated piece of wall over the door.
  for (const auto& [k, m] : Recs<CClassPMemb>())
    if (m.nMembType == 210) lintel.insert(m.elems.begin(), m.elems.end());
  // Without this check the search below would pass on an empty set.
  ASSERT_FALSE(lintel.empty());
  for (const auto& [id, ref] : lm.elemRefs) {
    EXPECT_EQ(lintel.count(ref.nPElemK), 0u) << "the lintel adds nothing";
    if (ref.role == T_LINEAR_ELEM_REF::PIER)
      pierX.push_back(NodeOf(lm.model, lm.model.elements.at(lm.model.ElementIndex(id)).nNodeI).pos.x());
  }
  ASSERT_EQ(pierX.size(), 2u);
  // The door runs from 1.8 to 3.0 m, leaving piers of 0 to 1.8 and 3.0 to 6.0 with centres at 0.9
  // and 4.5.
  EXPECT_NEAR(pierX[0], 0.9, 1e-12);
  EXPECT_NEAR(pierX[1], 4.5, 1e-12);
  EXPECT_EQ(lm.model.elements.size(), 10u) << "two piers of four arms each";
  // The head of the door is at 1.0 + 2.1 = 3.1 m. A node left there would hang free, as the lintel
  // has no element.
  for (const T_FRAME_NODE& n : lm.model.nodes) EXPECT_GT(std::fabs(n.pos.z() - 3.1), 1e-9) << "no node at the head";
  EXPECT_TRUE(Solved(lm.model).bOk);
}

TEST_F(LinearBuilderTest, LoadsOfEachKindBecomeNodalAndElementLoadsAndTheAnalysisLoadsOfTheirCase) {
  BeamAndWall();
  Edit([&] {
    // Every kind of load gets a case of its own, 1 to 6, so that a total can be blamed on one
    // source. Cases 7 and 8 stay empty.
    Model()->GetTable<CClassPtld>()->PrivateAdd(1, {1, 12, {0, 0, -10000, 0, 0, 0}});
    LineLoad(1, 2, T_LNLD_D::KIND_BEAM, 30, -5, -5);
    LineLoad(2, 3, T_LNLD_D::KIND_BEAM, 30, 0, -10);
    Model()->GetTable<CClassSwgt>()->PrivateAdd(1, {4, {0, 0, -1}});
    LineLoad(3, 5, T_LNLD_D::KIND_WALL, 40, -10, -10);
    LineLoad(4, 6, T_LNLD_D::KIND_BEAM, 30, -10000, 0, 0.5, 0.5, T_LNLD_D::SHAPE_FORCE);
  });
  const T_LINEAR_MODEL lm = Built();
  ASSERT_EQ(lm.model.cases.size(), 8u);
  const CFrameModel& m = lm.model;
  // The element loads of a case on the beam's elements, by the element's first node.
  auto beamLoads = [&](int c) {
    // Keyed by the exact x of the element's first node, which is 0 for the 2 m element and 2.0 for
    // the 4 m one.
    std::map<double, std::vector<T_FRAME_ELEMENT_LOAD>> at;
    for (const T_FRAME_ELEMENT_LOAD& l : m.cases.at(m.CaseIndex(c)).element) {
      const T_FRAME_ELEMENT& e = m.elements.at(m.ElementIndex(l.nElem));
      if (lm.elemRefs.at(e.nId).role != T_LINEAR_ELEM_REF::ELEMENT) continue;
      // Solver elements lead back to the model's member through the element reference and the
      // analysis element.
      if (Recs<CClassPElem>().at(lm.elemRefs.at(e.nId).nPElemK).nMembK == 30)
        at[NodeOf(m, e.nNodeI).pos.x()].push_back(l);
    }
    return at;
  };
  auto nodalSum = [&](int c) {
    double fz = 0;
    for (const T_FRAME_NODAL_LOAD& n : m.cases.at(m.CaseIndex(c)).nodal) fz += n.f[2];
    return fz;
  };
  struct Row {
    const char* name;
    std::function<void()> check;
  };
  // Each check is a function so that it runs under its own trace; a failed ASSERT inside ends that
  // row and the next still runs.
  const std::vector<Row> rows = {
      {"a point load of 10 kN on a node",
       [&] {
         const auto& nodal = m.cases.at(m.CaseIndex(1)).nodal;
         ASSERT_EQ(nodal.size(), 1u);
         EXPECT_EQ(nodal[0].nNode, 12);
         EXPECT_EQ(nodal[0].f, (std::array<double, 6>{0, 0, -10000, 0, 0, 0}));
       }},
      {"a uniform 5 kN/m on a beam split in two",
       [&] {
         const auto at = beamLoads(2);
         ASSERT_EQ(at.size(), 2u);
         for (const auto& [x, loads] : at) {
           ASSERT_EQ(loads.size(), 1u);
           EXPECT_EQ(loads[0].kind, FLOAD_UNIFORM);
           EXPECT_EQ(loads[0].dir, FDIR_GLOBAL_Z);
           EXPECT_DOUBLE_EQ(loads[0].w1, -5000);
           // Each element is loaded over its full length, 2 m and 4 m.
           EXPECT_DOUBLE_EQ(loads[0].b - loads[0].a, x == 0 ? 2.0 : 4.0);
         }
       }},
      {"a trapezoid from 0 to 10 kN/m split at 2 m",
       [&] {
         const auto at = beamLoads(3);
         ASSERT_EQ(at.size(), 2u);
         const T_FRAME_ELEMENT_LOAD &a = at.at(0.0).at(0), &b = at.at(2.0).at(0);
         EXPECT_EQ(a.kind, FLOAD_TRAPEZOID);
         EXPECT_NEAR(a.w1, 0, 1e-9);
         // At 2 m of 6 the load has reached a third of 10 kN/m. Both elements must agree there, or
         // the trapezoid would have a step.
         EXPECT_NEAR(a.w2, -10000.0 / 3, 1e-9);
         EXPECT_NEAR(b.w1, -10000.0 / 3, 1e-9);
         EXPECT_NEAR(b.w2, -10000, 1e-9);
         EXPECT_NEAR(b.a, 0, 1e-12);
         EXPECT_NEAR(b.b, 4, 1e-12);
       }},
      {"self weight of the 6 m beam of 0.18 m² at 24 kN/m³",
       [&] {
         double total = 0;
         for (const auto& [x, loads] : beamLoads(4))
           for (const T_FRAME_ELEMENT_LOAD& l : loads) {
             EXPECT_EQ(l.dir, FDIR_GLOBAL_Z);
             total += l.w1 * (x == 0 ? 2.0 : 4.0);
           }
         // 0.18 m² x 24000 N/m³ = 4320 N/m, over 6 m 25920 N.
         EXPECT_NEAR(total, -25920, 1e-6);
       }},
      {"a wall load of 10 kN/m on the 6 m wall",
       [&] {
         // 10 kN/m over 6 m is 60 kN, shared equally by the two top corners.
         EXPECT_NEAR(nodalSum(5), -60000, 1e-6);
         for (const T_FRAME_NODAL_LOAD& n : m.cases.at(m.CaseIndex(5)).nodal) {
           EXPECT_TRUE(n.nNode == 21 || n.nNode == 22) << "on the top-edge nodes";
           EXPECT_NEAR(n.f[2], -30000, 1e-6);
         }
       }},
      {"a force of 10 kN at the middle of the beam",
       [&] {
         const auto at = beamLoads(6);
         ASSERT_EQ(at.size(), 1u);
         const T_FRAME_ELEMENT_LOAD& l = at.at(2.0).at(0);
         EXPECT_EQ(l.kind, FLOAD_FORCE);
         EXPECT_DOUBLE_EQ(l.w1, -10000);
         // The middle is 3 m along the beam, so 1 m along its second element; the first one gets
         // no load.
         EXPECT_NEAR(l.a, 1.0, 1e-12);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.check();
  }
  EXPECT_TRUE(Solved(m).bOk);

  // The analysis loads, written as a run writes them, counted as the result-mode tree counts.
  {
    CResultWriter w(Post());
    T_PRUN_D run;
    run.nRunKind = RUN_KIND_FIXTURE;
    // All load tables go into one run, between Begin and Commit, before the counts are read from
    // the database.
    ASSERT_TRUE(w.Begin(run));
    ASSERT_TRUE(w.ReplaceTable<CClassPCnld>(lm.loads.cnld));
    ASSERT_TRUE(w.ReplaceTable<CClassPBmld>(lm.loads.bmld));
    ASSERT_TRUE(w.ReplaceTable<CClassPWlld>(lm.loads.wlld));
    ASSERT_TRUE(w.ReplaceTable<CClassPSdsp>(lm.loads.sdsp));
    ASSERT_TRUE(w.Commit());
  }
  const auto* cnld = Post()->GetTable<CClassPCnld>();
  const auto* bmld = Post()->GetTable<CClassPBmld>();
  const auto* wlld = Post()->GetTable<CClassPWlld>();
  EXPECT_EQ(cnld->GetCountOfCase(1, PLOAD_KIND_POINT), 1);
  // One load of the modeller gives a record on each of the beam's two elements.
  EXPECT_EQ(bmld->GetCountOfCase(2, PLOAD_KIND_BEAM), 2);
  EXPECT_EQ(bmld->GetCountOfCase(3, PLOAD_KIND_BEAM), 2);
  EXPECT_EQ(bmld->GetCountOfCase(6, PLOAD_KIND_BEAM), 1);
  EXPECT_EQ(wlld->GetCountOfCase(5, PLOAD_KIND_WALL), 1);
  // One point load, five beam records and one wall record.
  EXPECT_EQ(cnld->GetCount() + bmld->GetCount() + wlld->GetCount(), 7u) << "self weight lists nothing";
  // The elements are 2000 and 4000 long, so an end beyond 3000 picks the second.
  const T_PBMLD_D& second = std::find_if(lm.loads.bmld.begin(), lm.loads.bmld.end(), [](const auto& kv) {
                              return kv.second.nLcK == 3 && kv.second.dD2 > 3000;
                            })->second;
  EXPECT_EQ(Recs<CClassPElem>().at(second.nElemK).nodes.front(), 13u) << "the beam's second element";
  EXPECT_EQ(second.nLoadKind, PLOAD_KIND_BEAM);
  EXPECT_EQ(second.nDir, 3);
  // Records keep the model's N/mm, while the solver input above has the same load as -3333 N/m.
  EXPECT_NEAR(second.dW1, -10.0 / 3, 1e-12);
  EXPECT_NEAR(second.dW2, -10, 1e-12);
  EXPECT_NEAR(second.dD1, 0, 1e-9);
  EXPECT_NEAR(second.dD2, 4000, 1e-9) << "in the model's units, along the element";
}

TEST_F(LinearBuilderTest, WhatTheSolverTakesOtherwiseGivesOneWarningLineEach) {
  BeamAndWall();
  Edit([&] {
    T_SPTS_D oneWay{"111111"};
    // Node 4 is held in all six components, but in Z one way only.
    oneWay.nDir = {0, 0, 1};
    Model()->GetTable<CClassSpts>()->PrivateModify(4, oneWay);
    Model()->GetTable<CClassCmld>()->PrivateAdd(1, {1, 11, 0.5, {0, 0, -1000, 0, 0, 0}});
  });
  ASSERT_TRUE(Generate());
  // A partial fixity at the I end of the beam's first element, about its local y.
  const UINT first = Recs<CClassPMemb>().at(30).elems.front();
  T_PFRLS_D rel;
  rel.dValue[4] = 0.5;
  Replace<CClassPFrls>({{first, rel}});
  T_LINEAR_MODEL lm;
  ASSERT_TRUE(Build(lm)) << lm.strFailure;
  const std::array<bool, 12> released = lm.model.elements.at(lm.model.ElementIndex(static_cast<int>(first))).releases;
  // The solver input knows only fixed or free, so half a fixity becomes a full release, and the
  // first warning says so.
  EXPECT_EQ(released, (std::array<bool, 12>{false, false, false, false, true}));
  // The order counts too: releases, then supports, then loads.
  EXPECT_EQ(lm.warnings, (std::vector<std::string>{Line("IDS_LINEAR_PARTIAL_RELEASE_s", "130"),
                                                   Line("IDS_LINEAR_ONE_WAY_SUPPORT_s", "104"),
                                                   Line("IDS_LINEAR_COLUMN_LOAD_TOP_s", "111")}));
  const auto& nodal = lm.model.cases.at(0).nodal;
  ASSERT_EQ(nodal.size(), 1u);
  // The load sat halfway up column 11 and is moved to its top node.
  EXPECT_EQ(nodal[0].nNode, 11) << "the column's top node";
  // The record still says that it came from a column load, although it now acts on a node.
  EXPECT_EQ(lm.loads.cnld.at(1).nLoadKind, PLOAD_KIND_COLUMN);
}

TEST_F(LinearBuilderTest, ItFailsNamingWhatItCannotTake) {
  struct Row {
    const char* name;
    std::function<void()> edit;
    std::string want;
  };
  const std::vector<Row> rows = {
      {"a section of a shape without a rule",
       [&] {
         T_SECT_D s = Model()->GetTable<CClassSect>()->GetRecords().at(kColSect);
         s.strShape = "CC";
         s.dSize = {400, 200, 20, 4};
         Model()->GetTable<CClassSect>()->PrivateModify(kColSect, s);
       },
       Line("IDS_LINEAR_NO_SECTION_RULE_s", "C400")},
      {"a specified displacement of a free component",
       [&] {
         T_SDSP_D d;
         d.nLcK = 1;
         d.nPontK = 11;
         // The string holds one digit per component, and the third is Z. Node 11 is a free column
         // top, so there is no support to prescribe a displacement for.
         d.strComp = "001000";
         d.dDisp[2] = -5;
         Model()->GetTable<CClassSdsp>()->PrivateAdd(1, d);
       },
       Line("IDS_LINEAR_DISP_FREE_s", "111")},
      {"a beam load on a wall", [&] { LineLoad(1, 1, T_LNLD_D::KIND_BEAM, 40, -5, -5); },
       Line("IDS_LINEAR_LOAD_NOTHING_s", "140")},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NewModel(T_DOC_SETTINGS::LENGTH_MM);
    BeamAndWall();
    Edit(r.edit);
    // The generator accepts these models; it is the build that refuses them.
    ASSERT_TRUE(Generate());
    T_LINEAR_MODEL lm;
    // A leftover line shows that a failed build clears the result it was given, apart from the
    // failure text.
    lm.warnings.push_back("left over");
    EXPECT_FALSE(Build(lm));
    EXPECT_EQ(lm.strFailure, r.want);
    EXPECT_TRUE(lm.model.nodes.empty() && lm.warnings.empty());
  }
  // A specified displacement of a restrained component is prescribed, in metres.
  NewModel(T_DOC_SETTINGS::LENGTH_MM);
  BeamAndWall();
  Edit([&] { Model()->GetTable<CClassSdsp>()->PrivateAdd(1, {1, 1, "001000", {0, 0, -5, 0, 0, 0}}); });
  const T_LINEAR_MODEL lm = Built();
  ASSERT_EQ(lm.model.cases.at(0).prescribed.size(), 1u);
  const T_FRAME_PRESCRIBED& p = lm.model.cases.at(0).prescribed[0];
  EXPECT_EQ(p.nNode, 1);
  EXPECT_EQ(p.dof, FDOF_DZ);
  // Node 1 is fixed, so the displacement is allowed; -5 mm becomes -0.005 m.
  EXPECT_DOUBLE_EQ(p.value, -0.005);
  EXPECT_EQ(lm.loads.sdsp.size(), 1u);
}

// The 6 x 6 m bay: columns 11 to 14 over fixed base nodes 1 to 4, beams 21 to 24 between their
// tops counter-clockwise from (0, 0), and slab 30 of 150 mm over them with a slab load type of
// 5 kN/m² dead; without beams, the slab rests on nothing but the column tops.
class FloorLoadTest : public LinearBuilderTest {
 protected:
  void Bay(bool bBeams = true, int nLoadType = 1, double dDir = 0.0) {
    Edit([&] {
      PutTables();
      const double xy[4][2] = {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
      for (UINT i = 0; i < 4; ++i) {
        Node(i + 1, xy[i][0], xy[i][1], kBase);
        Node(i + 11, xy[i][0], xy[i][1], k1F);
        Member(i + 11, 101, {i + 11}, kColSect);
        PutFixedSupport(i + 1);
      }
      // Beam 21 lies along y = 0, 22 along x = 6000, 23 along y = 6000 and 24 along x = 0; the
      // modulo closes the ring from node 14 back to 11.
      if (bBeams)
        for (UINT i = 0; i < 4; ++i) Member(i + 21, 201, {i + 11, (i + 1) % 4 + 11}, kBeamSect);
      Model()->GetTable<CClassThik>()->PrivateAdd(2, {2, "S150", 150 * u, 301});
      Member(30, 301, {11, 12, 13, 14}, 2, [&](T_MEMB_D& m) {
        // Load type 1 shares the load two ways; 0 carries it one way along dDir.
        m.nSlabLoadType = nLoadType;
        m.dLoadDirAngle = dDir;
      });
      Model()->GetTable<CClassSltp>()->PrivateAdd(1, {"Office", Pressure(5000), 0.0});
      // The record is keyed by the slab and lists the slab load types lying on it.
      Model()->GetTable<CClassSbla>()->PrivateAdd(30, {1});
    });
  }
  // A pressure of pa Pa in the current unit.
  static double Pressure(double pa) {
    // Divides by the factor from the current unit to Pa: with N and mm, 5000 Pa becomes 0.005
    // N/mm².
    return pa / CUnitCtrl::ConvValueCurUnit2TgtUnit(T_DOC_SETTINGS::FORCE_N, T_DOC_SETTINGS::LENGTH_M,
                                                    CUnitCtrl::KIND_PRESSURE, 1.0);
  }
};

TEST_F(FloorLoadTest, TheBaysSlabLoadReachesEachBeamAndTheSupportsWhole) {
  Bay();
  const T_LINEAR_MODEL lm = Built();
  // Total force of the slab loads listed per beam in case 1, N.
  std::map<UINT, double> perBeam;
  int nRecords = 0;
  for (const auto& [k, r] : lm.loads.bmld) {
    if (r.nLoadKind != PLOAD_KIND_SLAB || r.nLcK != 1) continue;
    ++nRecords;
    EXPECT_EQ(r.nDir, 3);
    // Mean intensity times loaded length, N/mm x mm. The sum goes to the model's beam, since one
    // beam may consist of several elements.
    perBeam
        [Post()->GetTable<CClassPMemb>()->GetRecords().at(lm.elemRefs.at(static_cast<int>(r.nElemK)).nPMembK).nMembK] +=
        (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  }
  EXPECT_GT(nRecords, 0);
  ASSERT_EQ(perBeam.size(), 4u);
  // 36 m² x 5 kN/m² = 180 kN, a quarter for each beam, negative because it points down.
  for (const auto& [beam, f] : perBeam) EXPECT_NEAR(f, -45000.0, 45000.0 * 1e-9) << beam;

  const T_FRAME_RESULT r = Solved(lm.model);
  double fz = 0.0;
  for (const auto& reac : r.cases.at(0).reactions) fz += reac[2];
  // The reactions show that the solver receives the whole load, not only the records listed for
  // display.
  EXPECT_NEAR(fz, 180000.0, 180000.0 * 1e-9);
}

TEST_F(FloorLoadTest, ASlabOnNoMemberFailsTheBuildWithItsLine) {
  Bay(false);
  ASSERT_TRUE(Generate());
  T_LINEAR_MODEL lm;
  // Column tops are points and not edges, so the load finds no receiver and the slab is named by
  // its number.
  EXPECT_FALSE(Build(lm));
  EXPECT_EQ(lm.strFailure, Line("IDS_LINEAR_FLOOR_NO_EDGE_s", "130"));
}

TEST_F(FloorLoadTest, EachSourceLoadsItsOwnCaseOverItsOwnRegion) {
  Bay();
  Edit([&] {
    // Self weight goes to case 2; the slab's share is 36 x 0.15 x 24000 = 129600 N.
    Model()->GetTable<CClassSwgt>()->PrivateAdd(1, {2, {0, 0, -1}});
    // A room over the left half with a 1.5 kN/m² dead finish.
    Node(41, 0, 0, k1F);
    Node(42, 3000, 0, k1F);
    Node(43, 3000, 6000, k1F);
    Node(44, 0, 6000, k1F);
    Member(45, 312, {41, 42, 43, 44}, 0);
    // 1.5 kN/m² over the room's 18 m² adds 27000 N to the 180000 N already in case 1.
    Model()->GetTable<CClassFmat>()->PrivateAdd(1, {"Tile", Pressure(1500), 0.0});
    Model()->GetTable<CClassFnld>()->PrivateAdd(45, {1});
    // An upward pressure of 2 kN/m² on the slab in case 3, and an area load of 4 kN/m² over a
    // quarter in case 4.
    Model()->GetTable<CClassPres>()->PrivateAdd(1, {3, 30, 3, Pressure(2000)});
    Node(51, 3000, 3000, k1F);
    Node(52, 6000, 3000, k1F);
    Node(53, 6000, 6000, k1F);
    Node(54, 3000, 6000, k1F);
    Member(55, 313, {51, 52, 53, 54}, 0);
    T_PLLD_D area;
    area.dValue = Pressure(4000);
    // The number carries the load case; 9 m² x 4 kN/m² = 36000 N.
    area.nNumber = 4;
    Model()->GetTable<CClassPlld>()->PrivateAdd(55, area);
  });
  const T_LINEAR_MODEL lm = Built();
  std::map<UINT, double> perCase;  // N, downwards
  for (const auto& [k, r] : lm.loads.bmld)
    if (r.nLoadKind == PLOAD_KIND_SLAB) perCase[r.nLcK] -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  // The upward pressure of 2 kN/m² over 36 m² comes out as -72000 N, since the sums count
  // downwards.
  const std::map<UINT, double> expected = {{1, 180000.0 + 27000.0}, {2, 129600.0}, {3, -72000.0}, {4, 36000.0}};
  ASSERT_EQ(perCase.size(), expected.size());
  for (const auto& [c, f] : expected) EXPECT_NEAR(perCase[c], f, std::fabs(f) * 1e-9) << "case " << c;
  // The pressures listed on the slab's plates, times their areas, are the same totals.
  std::map<UINT, double> listed;  // N, downwards
  const auto& nodes = Post()->GetTable<CClassPNode>()->GetRecords();
  for (const auto& [k, p] : lm.loads.ppres) {
    const T_PELEM_D& e = Post()->GetTable<CClassPElem>()->GetRecords().at(p.nElemK);
    EXPECT_EQ(e.nMembK, 30u);
    EXPECT_EQ(p.nDir, 3);
    double area = 0.0;
    // The shoelace formula, with j one corner behind i; the sign depends on the direction of the
    // corners and is dropped below.
    for (size_t i = 0, j = e.nodes.size() - 1; i < e.nodes.size(); j = i++) {
      const T_PNODE_D &a = nodes.at(e.nodes[j]), &b = nodes.at(e.nodes[i]);
      area += (a.x * b.y - b.x * a.y) / 2.0;
    }
    listed[p.nLcK] -= p.dValue * std::fabs(area);
  }
  ASSERT_EQ(listed.size(), expected.size());
  for (const auto& [c, f] : expected) EXPECT_NEAR(listed[c], f, std::fabs(f) * 1e-9) << "case " << c;
}

TEST_F(FloorLoadTest, ASlabBetweenABeamAndAWallGivesEachHalf) {
  BeamAndWall();
  Edit([&] {
    Model()->GetTable<CClassThik>()->PrivateAdd(2, {2, "S150", 150 * u, 301});
    // Edges 11-12 and 22-21 lie on the beam and the wall. The other two have no member, so the
    // load divides halfway at y = 3000: 18 m² x 5 kN/m² for each side.
    Member(50, 301, {11, 12, 22, 21}, 2, [](T_MEMB_D& m) { m.nSlabLoadType = 1; });
    Model()->GetTable<CClassSltp>()->PrivateAdd(1, {"Office", Pressure(5000), 0.0});
    Model()->GetTable<CClassSbla>()->PrivateAdd(50, {1});
  });
  const T_LINEAR_MODEL lm = Built();
  double beam = 0.0, wall = 0.0;  // N, downwards
  for (const auto& [k, r] : lm.loads.bmld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == 1) beam -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  // A wall's share is listed in a table of its own, so the beam records alone would show half the
  // load.
  for (const auto& [k, r] : lm.loads.wlld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == 1) wall -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  EXPECT_NEAR(beam, 90000.0, 90000.0 * 1e-9);
  EXPECT_NEAR(wall, 90000.0, 90000.0 * 1e-9);
  const T_FRAME_RESULT r = Solved(lm.model);
  double fz = 0.0;
  for (const auto& reac : r.cases.at(0).reactions) fz += reac[2];
  EXPECT_NEAR(fz, 180000.0, 180000.0 * 1e-9);
}

TEST_F(FloorLoadTest, AOneWaySlabLoadsOnlyTheBeamsAcrossItsDirection) {
  // At 90 degrees the slab spans along y and rests on the beams along x, which are 21 and 23.
  Bay(true, 0, 90.0);
  const T_LINEAR_MODEL lm = Built();
  std::map<UINT, double> perBeam;  // N, downwards
  for (const auto& [k, r] : lm.loads.bmld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == 1)
      perBeam[Post()
                  ->GetTable<CClassPMemb>()
                  ->GetRecords()
                  .at(lm.elemRefs.at(static_cast<int>(r.nElemK)).nPMembK)
                  .nMembK] -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  // The other two beams must have no record at all, not records of zero.
  ASSERT_EQ(perBeam.size(), 2u);
  EXPECT_NEAR(perBeam[21], 90000.0, 90000.0 * 1e-9);  // along y = 0
  EXPECT_NEAR(perBeam[23], 90000.0, 90000.0 * 1e-9);  // along y = 6000
}

TEST_F(FloorLoadTest, TheSnowWizardsSlabsCarryItsLoadInTheSnowCaseWhenSnowIsConsidered) {
  struct Row {
    const char* name;
    int bSnow;
    std::vector<UINT> set;
    double expected;  // N downwards in the snow case
  };
  const Row rows[] = {
      {"switch on, the slab chosen", 1, {21, 30}, 36000.0},
      {"switch off", 0, {30}, 0.0},
      {"the slab not chosen", 1, {21}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewModel(T_DOC_SETTINGS::LENGTH_MM);
    Bay();
    Edit([&] {
      // Case 5 is turned into the snow case; the other cases keep their dead type.
      Model()->GetTable<CClassStld>()->PrivateModify(5, {"SNOW", "SB"});
      T_LDCT_D ldct;
      ldct.bSnowLoad = row.bSnow;
      Model()->GetTable<CClassLdct>()->PrivateAdd(1, ldct);
      // The set may also name other members: beam 21 in it adds nothing, and without slab 30 there
      // is no snow load.
      Model()->GetTable<CClassSnwz>()->PrivateAdd(CClassSnwz::kKey, {Pressure(1000), {{}, row.set}});
    });
    const T_LINEAR_MODEL lm = Built();
    std::map<UINT, double> perCase;  // N, downwards
    for (const auto& [k, r] : lm.loads.bmld)
      if (r.nLoadKind == PLOAD_KIND_SLAB) perCase[r.nLcK] -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
    // A case without records reads as 0 here. The tolerance is absolute because the expected value
    // can be 0.
    EXPECT_NEAR(perCase[5], row.expected, 1e-9 * 36000.0);
    EXPECT_NEAR(perCase[1], 180000.0, 180000.0 * 1e-9);
  }
}

TEST_F(FloorLoadTest, LineFoundationsUnderASlabTakeItsLoad) {
  Edit([&] {
    PutTables();
    const double xy[4][2] = {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
    for (UINT i = 0; i < 4; ++i) {
      Node(i + 1, xy[i][0], xy[i][1], kBase);
      PutFixedSupport(i + 1);
    }
    // Member would put these on 1F, so PutMember is called with the base story. The foundations
    // close the same ring as the beams of the bay.
    for (UINT i = 0; i < 4; ++i) PutMember(i + 21, 215, {i + 1, (i + 1) % 4 + 1}, kBeamSect, i + 121, kBase);
    Model()->GetTable<CClassThik>()->PrivateAdd(2, {2, "S150", 150 * u, 301});
    PutMember(30, 301, {1, 2, 3, 4}, 2, 130, kBase, [](T_MEMB_D& m) { m.nSlabLoadType = 1; });
    Model()->GetTable<CClassSltp>()->PrivateAdd(1, {"Office", Pressure(5000), 0.0});
    Model()->GetTable<CClassSbla>()->PrivateAdd(30, {1});
  });
  const T_LINEAR_MODEL lm = Built();
  std::map<UINT, double> perMember;  // N, downwards
  for (const auto& [k, r] : lm.loads.bmld)
    if (r.nLoadKind == PLOAD_KIND_SLAB && r.nLcK == 1)
      perMember[Post()
                    ->GetTable<CClassPMemb>()
                    ->GetRecords()
                    .at(lm.elemRefs.at(static_cast<int>(r.nElemK)).nPMembK)
                    .nMembK] -= (r.dW1 + r.dW2) / 2.0 * (r.dD2 - r.dD1);
  ASSERT_EQ(perMember.size(), 4u);
  // Foundations receive like beams: a quarter of 180 kN each, although their nodes are all fixed.
  for (const auto& [memb, f] : perMember) EXPECT_NEAR(f, 45000.0, 45000.0 * 1e-9) << memb;
}
