// Nodes and line members of the geometry service: node merging, line members and arcs with
// the division at crossings, walls and wall openings, line foundations and crane girders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classawop.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classsect.h"
#include "platform/db/classtwop.h"
#include "platform/db/undoctrl.h"

namespace {

using V = std::vector<double>;

// Fixture whose helpers draw members through the service's own create calls. Nothing here clears
// the undo list, so UndoCount() also counts the members and points a test draws as preparation.
// Plan-view input is given at the 1F level of 1000, while the resulting beams lie on the story
// plane at 4000, so the heights put in and read back differ.
class ModelerLineTest : public ModelerFixture {
 protected:
  static constexpr double kTop1F = 4000.0;
  // Height of the 1F work plane, 3000 below the story plane. A wall with top heights of 3000
  // therefore reaches the story plane exactly.
  static constexpr double kLevel1F = 1000.0;

  int UndoCount() const { return db.GetUndoCtrl()->GetUndoCount(); }
  UINT MembCount() const { return db.GetClassMemb()->GetCount(); }
  UINT PontCount() const { return db.GetClassPont()->GetCount(); }
  const T_MEMB_D& Rec(UINT k) const { return *db.GetClassMemb()->Find(k); }
  const T_PONT_D& NodeRec(UINT k) const { return *db.GetClassPont()->Find(k); }

  // A beam of 1F drawn in the plan view between two plan points.
  std::vector<UINT> Beam(double x1, double y1, double x2, double y2, int divide, UINT sect = 1, UINT matl = 1,
                         int type = CClassMemb::MEMB_BEAM) {
    // Receives the pieces of the new member in order along it. One key means that the new member
    // was not divided.
    std::vector<UINT> keys;
    EXPECT_TRUE(M().TR_CreateLineMemberBy2Pos({x1, y1, kLevel1F}, {x2, y2, kLevel1F}, Param(type, sect, matl), divide,
                                              nullptr, 0, 0, 0, 0, 0, &keys));
    return keys;
  }
  // A wall of 1F from the work plane at the story's level up by the two top heights.
  std::vector<UINT> Wall(double x1, double y1, double x2, double y2, int divide, double h1 = 3000,
                         double h2 = 3000) {
    T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_WALL, 5, 1);
    p.dTopHeight1 = h1;
    p.dTopHeight2 = h2;
    p.bWallDivide = divide;
    std::vector<UINT> keys;
    // The result is not checked here, because one test calls this with zero heights and expects a
    // refusal; callers look at the returned keys.
    M().TR_CreateWallByPoints({{x1, y1, kLevel1F}, {x2, y2, kLevel1F}}, p, 1, nullptr, 1, 0, &keys);
    return keys;
  }
  // An opening on a line of 1F at the sill above the story's level.
  int Opening(double x1, double y1, double x2, double y2, double sill, std::vector<UINT>* keys = nullptr) {
    // Openings go through the same call as walls and are told apart by the member type. The sill
    // is passed as the height of the two points above the level.
    T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_OPENING, 0, 1);
    p.dOpeningHeight = 2100;
    return M().TR_CreateWallByPoints({{x1, y1, kLevel1F + sill}, {x2, y2, kLevel1F + sill}}, p, 1, nullptr, 1, 0,
                                     keys);
  }
  // The rounded 3-D ends of a line member, from its nodes.
  V Ends(UINT k) const {
    const T_POINT3D a = Pos(Rec(k).nodes.front()), b = Pos(Rec(k).nodes.back());
    return {std::round(a.x), std::round(a.y), std::round(a.z), std::round(b.x), std::round(b.y), std::round(b.z)};
  }
  // Every line member's plan ends, in key order.
  std::vector<V> AllPlanEnds() const {
    std::vector<V> v;
    // The size test has to come before Ends: an opening has no nodes, and front() on an empty
    // vector is undefined.
    for (UINT k : Keys(db.GetClassMemb()))
      if (Rec(k).nodes.size() == 2) {
        const V e = Ends(k);
        // Leaves out the heights, e[2] and e[5].
        v.push_back({e[0], e[1], e[3], e[4]});
      }
    return v;
  }
  // The member's coordinate list agrees with its nodes.
  void ExpectCoordsCurrent(UINT k) const {
    const T_MEMB_D& m = Rec(k);
    // Stops before the loop if the sizes differ, since the loop indexes coords by node position.
    ASSERT_EQ(m.coords.size(), m.nodes.size());
    for (size_t i = 0; i < m.nodes.size(); ++i) EXPECT_EQ(m.coords[i], Pos(m.nodes[i])) << "member " << k;
  }
};

TEST_F(ModelerLineTest, PointsMergeWithinTheToleranceAndOnlyCreatingCallsMakeUndoEntries) {
  T_MODELER2_PARAM_PONT p;
  p.nStorK = k1F;
  UINT first = 0, key = 0;
  // The input height of 1000 is not kept. In a plan view the node takes its height from the story
  // plane, which is why dOffset is 0 below.
  ASSERT_TRUE(M().TR_CreatePoint({1000, 2000, kLevel1F}, p, first));
  EXPECT_EQ(NodeRec(first).nStorK, k1F);
  EXPECT_EQ(NodeRec(first).dOffset, 0.0);  // a plan view puts the node on the story plane
  EXPECT_EQ(NodeRec(first).nPlanFlag, 1);
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"));

  struct Case {
    double x;
    bool same;
  };
  // The second point is 0.6 away, inside the merge tolerance, and returns the first node without
  // an undo entry. The third is 2 away and makes a node. Being last, it also leaves its key for
  // the check after the loop.
  for (const Case& c : {Case{1000, true}, Case{1000.6, true}, Case{1002, false}}) {
    const int undoBefore = UndoCount();
    ASSERT_TRUE(M().TR_CreatePoint({c.x, 2000, kLevel1F}, p, key)) << c.x;
    EXPECT_EQ(key == first, c.same) << c.x;
    EXPECT_EQ(UndoCount(), undoBefore + (c.same ? 0 : 1)) << c.x;
  }
  EXPECT_EQ(PontCount(), 2u);
  EXPECT_EQ(NodeRec(key).nNo, 2u);

  // View kind 2 takes the global point: z 5500 lies on 2F, 1500 below its top.
  p.nViewKind = 2;
  ASSERT_TRUE(M().TR_CreatePoint({0, 0, 5500}, p, key));
  EXPECT_EQ(NodeRec(key).nStorK, k2F);
  EXPECT_EQ(NodeRec(key).dOffset, 1500.0);
  EXPECT_EQ(NodeRec(key).nPlanFlag, 0);
}

TEST_F(ModelerLineTest, PointFromRecordTakesTheRecordsFieldsOrTheNodeAlreadyThere) {
  // The record stores height as a distance below the story plane: 4000 - 2500 = 1500.
  T_PONT_D rec = db.GetClassPont()->ConvertGCSToPosOfStory(500, 500, 2500, k1F);
  rec.nNo = 77;
  rec.nPlanFlag = 1;
  const UINT key = M().TR_CreatePointFromRecord(rec);
  ASSERT_NE(key, 0u);
  EXPECT_EQ(NodeRec(key).dOffset, 1500.0);
  EXPECT_EQ(NodeRec(key).nPlanFlag, 1);
  EXPECT_EQ(NodeRec(key).nNo, 1u);  // the next number, not the record's
  // Half a unit away is within the merge tolerance, so the call returns the existing key and the
  // undo count stays at 1.
  rec.x += 0.5;
  EXPECT_EQ(M().TR_CreatePointFromRecord(rec), key);
  EXPECT_EQ(UndoCount(), 1);

  // The position still matches the existing node, so the refusal has to come from the unknown
  // story and not from a failed search.
  rec.nStorK = 999;  // no such story
  const ModelSnapshot before = Snap(db);
  EXPECT_EQ(M().TR_CreatePointFromRecord(rec), 0u);
  EXPECT_EQ(Snap(db), before);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ModelerLineTest, CrossingBeamsDivideWithFlagOneAndUndoGivesBackTheFirstBeam) {
  const std::vector<UINT> first = Beam(0, 0, 6000, 0, 1, 1, 1);
  ASSERT_EQ(first.size(), 1u);
  // Taken before the crossing beam exists; undoing that beam must also join the first one together
  // again.
  const ModelSnapshot afterFirst = Snap(db);

  const std::vector<UINT> second = Beam(3000, -3000, 3000, 3000, 1, 2, 2);
  // The beams cross at (3000, 0), and both are cut there: four members, and five nodes made up of
  // four ends and the crossing.
  EXPECT_EQ(MembCount(), 4u);
  EXPECT_EQ(PontCount(), 5u);
  for (UINT n : Keys(db.GetClassPont())) {
    EXPECT_EQ(Pos(n).z, kTop1F);
    EXPECT_EQ(NodeRec(n).nStorK, k1F);
  }
  // The new member's pieces come back in order along it.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(Ends(second[0]), (V{3000, -3000, 4000, 3000, 0, 4000}));
  EXPECT_EQ(Ends(second[1]), (V{3000, 0, 4000, 3000, 3000, 4000}));
  for (UINT k : Keys(db.GetClassMemb())) {
    // Tells the pieces apart by position, since the split mixes the keys. Pieces on y = 0 come
    // from the first beam and must keep section and material 1; the others must have 2.
    const bool alongX = Ends(k)[1] == 0 && Ends(k)[4] == 0;
    EXPECT_EQ(Rec(k).nSectK, alongX ? 1u : 2u) << k;
    EXPECT_EQ(Rec(k).nMatlK, alongX ? 1u : 2u) << k;
    EXPECT_EQ(Rec(k).nStorK, k1F);
    ExpectCoordsCurrent(k);
  }
  // Drawing the second beam and cutting the first is one step, so there are two entries for two
  // calls.
  EXPECT_EQ(UndoCount(), 2);

  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Snap(db), afterFirst);
  EXPECT_EQ(MembCount(), 1u);
  EXPECT_EQ(PontCount(), 2u);
}

TEST_F(ModelerLineTest, FlagZeroLeavesCrossingsButAnEndInsideAMemberOfTheFamilySplitsIt) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    int divide;
    std::vector<V> ends;  // every member's plan ends afterwards, in key order
  };
  // Key order shows who keeps which key. A split beam keeps its key for the first part, the new
  // member comes next, and the cut-off rest of the beam comes last. The last two cases run through
  // the beam's end node, where the flag decides whether the new member is cut.
  const std::vector<Case> cases = {
      {"crossing, flag 0", 3000, -3000, 3000, 3000, 0, {{0, 0, 6000, 0}, {3000, -3000, 3000, 3000}}},
      {"end on the beam, flag 0",
       2000,
       0,
       2000,
       5000,
       0,
       {{0, 0, 2000, 0}, {2000, 0, 2000, 5000}, {2000, 0, 6000, 0}}},
      {"end on the beam, flag 1",
       2000,
       5000,
       2000,
       0,
       1,
       {{0, 0, 2000, 0}, {2000, 5000, 2000, 0}, {2000, 0, 6000, 0}}},
      {"over the beam's end, flag 1",
       6000,
       -2000,
       6000,
       2000,
       1,
       {{0, 0, 6000, 0}, {6000, -2000, 6000, 0}, {6000, 0, 6000, 2000}}},
      {"over the beam's end, flag 0", 6000, -2000, 6000, 2000, 0, {{0, 0, 6000, 0}, {6000, -2000, 6000, 2000}}},
  };
  for (const Case& c : cases) {
    // Each case needs an empty model. Clearing removes the stories too, so SetUp has to put them
    // back.
    db.ClearContents();
    SetUp();
    Beam(0, 0, 6000, 0, 1);
    Beam(c.x1, c.y1, c.x2, c.y2, c.divide, 2, 2);
    EXPECT_EQ(AllPlanEnds(), c.ends) << c.name;
  }
}

TEST_F(ModelerLineTest, OnlyMembersOfOneFamilyAtOneLevelDivideAndBracesNever) {
  struct Case {
    const char* name;
    int type;         // of the crossing member
    int viewKind;     // 2: drawn at z below
    double z;         // its height in view kind 2
    UINT expectMembs;  // after drawing it across the beam (0,0)-(6000,0)
  };
  // An expected count of 4 means both members were cut at the crossing, 2 that both stayed whole.
  // The two 3-D cases use the same type and differ in height alone: 2500 passes below the beam,
  // 4000 meets it.
  const std::vector<Case> cases = {
      {"sub-beam", 205, 1, 0, 4},
      {"crane girder does not divide at crossings", 231, 1, 0, 2},
      {"line", 200, 1, 0, 2},
      {"brace", 206, 1, 0, 2},
      {"beam at another level", 201, 2, 2500, 2},
      {"beam at the same level in 3-D", 201, 2, kTop1F, 4},
  };
  for (const Case& c : cases) {
    db.ClearContents();
    SetUp();
    Beam(0, 0, 6000, 0, 1);
    T_MODELER2_PARAM_MEMB p = Param(c.type, 2, 2);
    p.nViewKind = c.viewKind;
    const double z = c.viewKind == 2 ? c.z : kLevel1F;
    std::vector<UINT> keys;
    // Crane girders have a create call of their own, which takes no divide flag.
    if (c.type == 231)
      ASSERT_TRUE(M().TR_CreateCraneGirderBy2Pos({3000, -3000, z}, {3000, 3000, z}, p, keys)) << c.name;
    else
      ASSERT_TRUE(M().TR_CreateLineMemberBy2Pos({3000, -3000, z}, {3000, 3000, z}, p, 1, nullptr, 0, 0, 0, 0, 0, &keys))
          << c.name;
    EXPECT_EQ(MembCount(), c.expectMembs) << c.name;
  }
  // A wall and a beam on the same line never divide each other.
  db.ClearContents();
  SetUp();
  Beam(0, 0, 6000, 0, 1);
  // Drawn with the wall divide flag on, so the count of 2 comes from the difference in family and
  // not from the flag.
  Wall(3000, -3000, 3000, 3000, 1);
  EXPECT_EQ(MembCount(), 2u);
}

TEST_F(ModelerLineTest, NewMemberSplitsAtNodesOnItAndACraneGirderToo) {
  // Two free nodes on the line, one beside it and one below it in the story.
  T_MODELER2_PARAM_PONT pp;
  pp.nStorK = k1F;
  UINT n = 0;
  // Created in reverse order along the line, so the ordered pieces below show that the splitting
  // goes by position and not by key.
  ASSERT_TRUE(M().TR_CreatePoint({4000, 0, 0}, pp, n));
  ASSERT_TRUE(M().TR_CreatePoint({2000, 0, 0}, pp, n));
  // Five units beside the line, outside the merge tolerance, so it must not cause a split.
  ASSERT_TRUE(M().TR_CreatePoint({3000, 5, 0}, pp, n));
  // The plan view would lift the node to the story plane; view kind 2 keeps it at z = 2500, below
  // the girder.
  pp.nViewKind = 2;
  ASSERT_TRUE(M().TR_CreatePoint({2500, 0, 2500}, pp, n));

  std::vector<UINT> keys;
  // The parameters carry type 201 on purpose. The call puts in the crane girder type 231 itself
  // and takes the section from them unchanged.
  ASSERT_TRUE(M().TR_CreateCraneGirderBy2Pos({0, 0, kLevel1F}, {6000, 0, kLevel1F}, Param(201, 3, 4), keys));
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(Ends(keys[0]), (V{0, 0, 4000, 2000, 0, 4000}));
  EXPECT_EQ(Ends(keys[1]), (V{2000, 0, 4000, 4000, 0, 4000}));
  EXPECT_EQ(Ends(keys[2]), (V{4000, 0, 4000, 6000, 0, 4000}));
  for (UINT k : keys) {
    EXPECT_EQ(Rec(k).nMembType, 231);
    EXPECT_EQ(Rec(k).nSectK, 3u);
  }
  EXPECT_EQ(UndoCount(), 5);  // four nodes, one girder
}

TEST_F(ModelerLineTest, NewMembersGetTheParamsValuesAndAMemberTypeRecordOfTheirFamily) {
  struct Case {
    int type;
    int kind;
  };
  double y = 0;
  // Each family needs a different kind of member-type record. Type 214 shares the beam kind with
  // 201.
  for (const Case& c : {Case{201, T_MBTP_D::KIND_BEAM}, Case{214, T_MBTP_D::KIND_BEAM}, Case{206, T_MBTP_D::KIND_BRACE},
                        Case{215, T_MBTP_D::KIND_OTHER}}) {
    T_MODELER2_PARAM_MEMB p = Param(c.type, 6, 7);
    p.dAngle = 30;
    p.dLevelDiff = 150;
    p.dJEndHeight = 50;
    std::vector<UINT> keys;
    ASSERT_TRUE(M().TR_CreateLineMemberBy2Pos({0, y, kLevel1F}, {6000, y, kLevel1F}, p, 1, nullptr, 0, 0, 0, 0, 0,
                                              &keys));
    // The next line is 2000 away, so the members neither touch nor split one another and each call
    // returns one key.
    y += 2000;
    ASSERT_EQ(keys.size(), 1u);
    const T_MEMB_D& m = Rec(keys[0]);
    EXPECT_EQ(m.nMembType, c.type);
    EXPECT_EQ(m.nSectK, 6u);
    EXPECT_EQ(m.nMatlK, 7u);
    EXPECT_EQ(m.dAngle, 30.0);
    EXPECT_EQ(m.dLevelDiff, 150.0);
    EXPECT_EQ(m.dJEndHeight, 50.0);
    EXPECT_EQ(m.nStorK, k1F);
    const T_MBTP_D* t = db.GetTable<CClassMbtp>()->Find(m.nMbtpK);
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_EQ(t->nKind, c.kind) << c.type;
  }
  // The pieces of a split each get a record of their own.
  Beam(3000, -1000, 3000, 9000, 1);
  std::vector<UINT> mbtp;
  for (UINT k : Keys(db.GetClassMemb())) mbtp.push_back(Rec(k).nMbtpK);
  std::sort(mbtp.begin(), mbtp.end());
  // After sorting, equal keys would be neighbours, so end() means that no two members share a
  // record.
  EXPECT_EQ(std::adjacent_find(mbtp.begin(), mbtp.end()), mbtp.end());
  // As many records as members, so the splits have left no unused record behind either.
  EXPECT_EQ(db.GetTable<CClassMbtp>()->GetCount(), MembCount());
}

TEST_F(ModelerLineTest, PlacementFollowsTheViewKindAndTheFamily) {
  struct Case {
    const char* name;
    int type;
    int viewKind;
    T_POINT3D p1, p2;
    V ends;  // 3-D ends from the nodes
    UINT story;
    UINT story1;  // of the first node
  };
  // The plan brace rises from the level at 1000 to the story plane at 4000, and its lower node
  // belongs to Base, whose plane is at 1000. The vertical member keeps both given heights and its
  // lower end too. The last brace ends at 5500 on 2F, so the member belongs to 2F although its
  // first node is on 1F.
  const std::vector<Case> cases = {
      {"plan beam on the story plane", 201, 1, {0, 0, 1000}, {6000, 0, 1000}, {0, 0, 4000, 6000, 0, 4000}, k1F, k1F},
      {"plan brace from the work plane up", 206, 1, {0, 0, 1000}, {6000, 0, 1000}, {0, 0, 1000, 6000, 0, 4000}, k1F,
       kBase},
      {"plan vertical member at its heights", 252, 1, {0, 0, 4000}, {0, 0, 1000}, {0, 0, 4000, 0, 0, 1000}, k1F, k1F},
      {"3-D beam at its height", 201, 2, {0, 0, 2500}, {6000, 0, 2500}, {0, 0, 2500, 6000, 0, 2500}, k1F, k1F},
      {"3-D brace: story of the highest node", 206, 2, {0, 0, 4000}, {6000, 0, 5500}, {0, 0, 4000, 6000, 0, 5500},
       k2F, k1F},
  };
  for (const Case& c : cases) {
    db.ClearContents();
    SetUp();
    T_MODELER2_PARAM_MEMB p = Param(c.type);
    p.nViewKind = c.viewKind;
    std::vector<UINT> keys;
    ASSERT_TRUE(M().TR_CreateLineMemberBy2Pos(c.p1, c.p2, p, 1, nullptr, 0, 0, 0, 0, 0, &keys)) << c.name;
    ASSERT_EQ(keys.size(), 1u) << c.name;
    EXPECT_EQ(Ends(keys[0]), c.ends) << c.name;
    EXPECT_EQ(Rec(keys[0]).nStorK, c.story) << c.name;
    EXPECT_EQ(NodeRec(Rec(keys[0]).nodes.front()).nStorK, c.story1) << c.name;
  }
}

// Covers three ways to give an arc: three points on it, its centre with start and end, and a line
// with curve data. The sweep is positive counterclockwise, and its sign depends on the direction
// of drawing.
TEST_F(ModelerLineTest, ArcsKeepTheirArcDataAndAreNeverSplit) {
  Beam(3000, -1000, 3000, 5000, 1);  // crosses the arcs below
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateArcBy3Points({0, 0, kLevel1F}, {3000, 3000, kLevel1F}, {6000, 0, kLevel1F},
                                        Param(201, 2, 2), 1, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Rec(keys[0]).bCurved, 1);
  // The points lie on a half circle about (3000, 0) with radius 3000. Going from (0, 0) over the
  // top to (6000, 0) is clockwise, so the sweep is -180 and the width, equal to the radius here,
  // is negative too.
  EXPECT_NEAR(Rec(keys[0]).dArcSweep, -180.0, 1e-9);
  EXPECT_NEAR(Rec(keys[0]).dArcWidth, -3000.0, 1e-6);
  EXPECT_EQ(Ends(keys[0]), (V{0, 0, 4000, 6000, 0, 4000}));

  // The start point sets the radius of 2000. The end point at distance 5000 gives just the
  // direction, so the arc ends at (0, 2000).
  ASSERT_TRUE(M().TR_CreateArcByCenter({0, 0, kLevel1F}, {2000, 0, kLevel1F}, {0, 5000, kLevel1F}, nullptr,
                                       Param(201, 2, 2), 1, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_NEAR(Rec(keys[0]).dArcSweep, 90.0, 1e-9);
  EXPECT_EQ(Ends(keys[0]), (V{2000, 0, 4000, 0, 2000, 4000}));  // the end moved onto the circle

  // The second value is the sweep in degrees, which comes back in dArcSweep.
  const T_CURV_D curve{0.0, 90.0};
  ASSERT_TRUE(M().TR_CreateLineMemberBy2Pos({0, 8000, kLevel1F}, {6000, 8000, kLevel1F}, Param(201), 1, &curve, 0, 0,
                                            0, 0, 0, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_NEAR(Rec(keys[0]).dArcSweep, 90.0, 1e-9);
  EXPECT_EQ(MembCount(), 4u);  // the beam across the half circle stays whole too

  // Three points on a line make no arc, and nothing is left behind.
  const ModelSnapshot before = Snap(db);
  EXPECT_FALSE(M().TR_CreateArcBy3Points({0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, Param(201), 1, &keys));
  // The list still held the key of the last arc, so the failed call has to empty it.
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Snap(db), before);
}

TEST_F(ModelerLineTest, WallsRiseFromTheWorkPlaneByTheirTopHeights) {
  struct Case {
    double h1, h2;
    double offset2;  // of the end node on 1F
  };
  // The top is the level plus the height. 1000 + 3000 reaches the story plane with offset 0; 1000
  // + 2400 = 3400 lies 600 below it.
  for (const Case& c : {Case{3000, 3000, 0}, Case{3000, 2400, 600}}) {
    db.ClearContents();
    SetUp();
    const std::vector<UINT> keys = Wall(0, 0, 6000, 0, 0, c.h1, c.h2);
    ASSERT_EQ(keys.size(), 1u);
    const T_MEMB_D& w = Rec(keys[0]);
    EXPECT_EQ(w.nMembType, CClassMemb::MEMB_WALL);
    EXPECT_EQ(w.nStorK, k1F);
    // The wall stands directly on the work plane, so there is no gap at its foot. Different top
    // heights show up in the end nodes alone.
    EXPECT_EQ(w.dBottomOffset, 0.0);
    EXPECT_EQ(NodeRec(w.nodes[0]).nStorK, k1F);
    EXPECT_EQ(NodeRec(w.nodes[0]).dOffset, 0.0);
    EXPECT_EQ(NodeRec(w.nodes[1]).nStorK, k1F);
    EXPECT_EQ(NodeRec(w.nodes[1]).dOffset, c.offset2);
    EXPECT_EQ(db.GetTable<CClassMbtp>()->Find(w.nMbtpK)->nKind, T_MBTP_D::KIND_WALL);
  }

  // Collects the lines printed while it exists, so it is created just before the refused call to
  // catch that message alone.
  LinePrinter printer;
  const ModelSnapshot before = Snap(db);
  const int undo = UndoCount();
  EXPECT_TRUE(Wall(0, 5000, 6000, 5000, 0, 0, 0).empty());
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_EQ(printer.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_WALL_HEIGHT_ZERO"));
  EXPECT_EQ(Snap(db), before);
  EXPECT_EQ(UndoCount(), undo);
}

TEST_F(ModelerLineTest, CurvedWallsTakeTheirArcFromThreePointsOrTheCentre) {
  T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_WALL, 5, 1);
  p.dTopHeight1 = p.dTopHeight2 = 3000;
  std::vector<UINT> keys;
  // Mode 2 reads the points as start, a point on the arc, and end. It is the same half circle as
  // in the arc test, with a sweep of -180.
  ASSERT_TRUE(M().TR_CreateWallByPoints({{0, 0, kLevel1F}, {3000, 3000, kLevel1F}, {6000, 0, kLevel1F}}, p, 2,
                                        nullptr, 1, 0, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Rec(keys[0]).bCurved, 1);
  EXPECT_NEAR(Rec(keys[0]).dArcSweep, -180.0, 1e-9);
  // Mode 3 reads them as centre, start and end: radius 2000, a quarter turn counterclockwise from
  // (2000, 0) to (0, 2000).
  ASSERT_TRUE(M().TR_CreateWallByPoints({{0, 0, kLevel1F}, {2000, 0, kLevel1F}, {0, 2000, kLevel1F}}, p, 3, nullptr,
                                        1, 0, &keys));
  EXPECT_NEAR(Rec(keys[0]).dArcSweep, 90.0, 1e-9);
  EXPECT_EQ(Ends(keys[0]), (V{2000, 0, 4000, 0, 2000, 4000}));
}

TEST_F(ModelerLineTest, CrossingWallsDivideByTheWallFlagButNotInsideAnOpening) {
  Wall(0, 0, 6000, 0, 1);
  // The divide flag of the wall being drawn decides. This one has 0, so it crosses the first wall
  // without a cut even though that wall was drawn with 1.
  Wall(3000, -3000, 3000, 3000, 0);
  EXPECT_EQ(MembCount(), 2u);
  Wall(1000, -3000, 1000, 3000, 1);
  // The third wall cuts the first at x = 1000 and is cut there itself: two pieces each, plus the
  // uncut second wall.
  EXPECT_EQ(MembCount(), 5u);  // the first wall and the third split at (1000, 0)

  // An opening from x 4000 to 5500 keeps a wall at x 5000 from splitting the first wall there.
  ASSERT_TRUE(Opening(4000, 0, 5500, 0, 900));
  // Counted after the opening is made, because the opening is a member too.
  const UINT before = MembCount();
  Wall(5000, -3000, 5000, 3000, 1);
  // Neither wall is cut: the new one adds exactly one member although its flag is on.
  EXPECT_EQ(MembCount(), before + 1);
}

TEST_F(ModelerLineTest, OpeningSitsInTheWallUnderItsLineWithItsTypeAndFollowsASplit) {
  T_MODELER2_PARAM_PONT pp;
  UINT freeNode = 0;
  ASSERT_TRUE(M().TR_CreatePoint({9000, 9000, 0}, pp, freeNode));
  const UINT wall = Wall(0, 0, 6000, 0, 0).at(0);
  ASSERT_EQ(wall, freeNode);  // the same number as a node's key, on purpose
  std::vector<UINT> keys;
  // Drawn from right to left. The position in the wall is still measured from the wall's start, so
  // dDist is 4000 and the width comes out as a positive 1000.
  ASSERT_TRUE(Opening(5000, 0, 4000, 0, 900, &keys));
  ASSERT_EQ(keys.size(), 1u);
  const T_MEMB_D& open = Rec(keys[0]);
  EXPECT_EQ(open.nMembType, CClassMemb::MEMB_OPENING);
  EXPECT_TRUE(open.nodes.empty());
  // An opening has no nodes; keys2 names the wall that holds it. This list has to follow when the
  // wall is split.
  EXPECT_EQ(open.keys2, std::vector<UINT>{wall});
  EXPECT_EQ(open.nStorK, k1F);
  EXPECT_FALSE(db.GetClassMemb()->IsNodeUsed(freeNode));  // the wall's key in the list is no node
  std::vector<T_AWOP_INFO> infos;
  ASSERT_TRUE(db.GetTable<CClassAwop>()->GetWallOpeningInfo(wall, infos));
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].nOpenK, keys[0]);
  EXPECT_NEAR(infos[0].dDist, 4000, 1e-6);
  EXPECT_NEAR(infos[0].dSill, 900, 1e-6);
  EXPECT_NEAR(infos[0].dWidth, 1000, 1e-6);
  EXPECT_NEAR(infos[0].dHeight, 2100, 1e-6);
  // One entry each for the point, the wall and the opening.
  EXPECT_EQ(UndoCount(), 3);

  // A wall crossing at x 3000 splits the wall; the opening goes with the piece beyond.
  Wall(3000, -3000, 3000, 3000, 1);
  const std::vector<UINT> pieces = Keys(db.GetClassMemb());
  UINT beyond = 0;
  // Checks the type before calling Ends, because the opening is among these members and has no
  // nodes to read.
  for (UINT k : pieces)
    if (Rec(k).nMembType == CClassMemb::MEMB_WALL && Ends(k)[0] == 3000 && Ends(k)[3] == 6000) beyond = k;
  ASSERT_NE(beyond, 0u);
  // The opening data is stored per wall key. The old key has lost its only opening, so its record
  // must be gone instead of staying behind empty.
  EXPECT_FALSE(db.GetTable<CClassAwop>()->Exist(wall));
  ASSERT_TRUE(db.GetTable<CClassAwop>()->GetWallOpeningInfo(beyond, infos));
  // Measured from the start of the new piece: 4000 - 3000 = 1000.
  EXPECT_NEAR(infos.at(0).dDist, 1000.0, 1e-6);
  EXPECT_EQ(Rec(keys[0]).keys2, std::vector<UINT>{beyond});
}

TEST_F(ModelerLineTest, OpeningWithoutAWallPastItsEndsOrOverAnotherIsRefused) {
  Wall(0, 0, 6000, 0, 0);
  ASSERT_TRUE(Opening(1000, 0, 2000, 0, 0));
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    const char* key;
  };
  // The wall ends at x = 6000, and an opening already fills 1000 to 2000. The first case is 500
  // beside the wall, the second runs 500 past its end, and the third overlaps the existing opening
  // by 500.
  const std::vector<Case> cases = {
      {"no wall", 1000, 500, 2000, 500, "IDS_DB_MODELER_OPENING_NO_WALL"},
      {"past the end", 5500, 0, 6500, 0, "IDS_DB_MODELER_OPENING_OUT_OF_WALL"},
      {"over another", 1500, 0, 2500, 0, "IDS_DB_MODELER_OPENING_OVERLAP"},
  };
  for (const Case& c : cases) {
    // A fresh printer for each case, so the comparison sees exactly one message and none from the
    // cases before.
    LinePrinter printer;
    const ModelSnapshot before = Snap(db);
    const auto awop = db.GetTable<CClassAwop>()->GetRecords();
    const int undo = UndoCount();
    EXPECT_FALSE(Opening(c.x1, c.y1, c.x2, c.y2, 0)) << c.name;
    EXPECT_EQ(printer.lines, std::vector<std::string>{CMsgDll::pfuncLoadStr(c.key)}) << c.name;
    EXPECT_EQ(Snap(db), before) << c.name;
    EXPECT_EQ(db.GetTable<CClassAwop>()->GetRecords(), awop) << c.name;
    EXPECT_EQ(UndoCount(), undo) << c.name;
  }
  // Right next to the first one is fine.
  EXPECT_TRUE(Opening(2000, 0, 3000, 0, 0));
}

TEST_F(ModelerLineTest, LineFoundationTakesTheStoryPlaneTheSectionAndItsMaterial) {
  {
    CDBCommandGuard step(&db, "tables");
    T_SECT_D s;
    s.nMembType = 215;
    s.strShape = "SB";
    s.dSize = {500, 1200};
    db.GetTable<CClassSect>()->PrivateAdd(9, s);
    // The steel material has the lower key, so picking simply the first material in the table
    // would give 3 and fail the check for 4.
    db.GetTable<CClassMatl>()->PrivateAdd(3, {"SS275", "S", 210000, 0.3, 77});
    db.GetTable<CClassMatl>()->PrivateAdd(4, {"C24", "C", 25000, 0.2, 24});
  }
  std::vector<UINT> keys;
  // The points are given at z = 0, but the foundation takes its height from the Base story plane
  // at 1000.
  ASSERT_TRUE(M().TR_CreateLineFoundBy2Pos({0, 0, 0}, {6000, 0, 0}, kBase, 9, keys, 0));
  ASSERT_EQ(keys.size(), 1u);
  const T_MEMB_D& f = Rec(keys[0]);
  EXPECT_EQ(f.nMembType, CClassMemb::MEMB_LINEFOUND);
  EXPECT_EQ(f.nStorK, kBase);
  EXPECT_EQ(f.nSectK, 9u);
  EXPECT_EQ(f.nMatlK, 4u);  // the first concrete material for a concrete section
  EXPECT_EQ(Ends(keys[0]), (V{0, 0, 1000, 6000, 0, 1000}));
}

TEST_F(ModelerLineTest, FailureInsideAnOpenStepTakesBackOnlyItsOwnNodes) {
  // Opens the outer step by hand, so the calls below run inside it and the test decides when it is
  // committed.
  CDBCommand cmd(&db);
  cmd.SetCmd("outer", 2, 0, 1, CClassMemb::UR_MEMB_CMD);
  ASSERT_TRUE(db.BeginCommand(&cmd));
  Beam(0, 0, 6000, 0, 1);
  const ModelSnapshot inside = Snap(db);
  // Filled with a dummy key to show that the failing call empties the list instead of leaving it
  // alone.
  std::vector<UINT> keys{99};
  // Both ends merge into one node: no member, and its node is taken back.
  EXPECT_FALSE(M().TR_CreateLineMemberBy2Pos({1000, 5000, 0}, {1000.5, 5000, 0}, Param(201), 1, nullptr, 0, 0, 0, 0,
                                             0, &keys));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Snap(db), inside);
  ASSERT_TRUE(db.CommitCommand(&cmd));
  // The beam drawn inside and the refused call add no entries of their own; committing yields the
  // outer step alone.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), "outer");
}

TEST_F(ModelerLineTest, PlanIndexOfLineMembersFollowsUndoAndRedo) {
  const CClassMemb* pMemb = db.GetClassMemb();
  const UINT near = Beam(0, 0, 6000, 0, 1).at(0);
  Beam(100000, 0, 106000, 0, 1);
  std::vector<UINT> found;
  // The window encloses neither end node, since they lie at x = 0 and 6000. The beam has to be
  // found by its extent, while the second beam 100000 away stays out.
  pMemb->GetLineMembsInRect(k1F, 2999, -1, 3001, 1, found);
  EXPECT_EQ(found, std::vector<UINT>{near});
  pMemb->GetLineMembsInRect(k2F, 2999, -1, 3001, 1, found);
  EXPECT_TRUE(found.empty());

  ASSERT_TRUE(db.GetUndoCtrl()->Undo(2));
  // A window over the whole plan: after undoing both beams, the index must not hold a single
  // entry.
  pMemb->GetLineMembsInRect(k1F, -1e6, -1e6, 1e6, 1e6, found);
  EXPECT_TRUE(found.empty());
  // Redo has to put the members back into the index as well as into the table, otherwise the same
  // query would find nothing.
  ASSERT_TRUE(db.GetUndoCtrl()->Redo(2));
  pMemb->GetLineMembsInRect(k1F, 2999, -1, 3001, 1, found);
  EXPECT_EQ(found, std::vector<UINT>{near});

  // No ghost of an undone beam splits a new one.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(2));
  // Crosses the place where the first beam lay before the undo. A stale index entry would cut this
  // beam at (3000, 0) and give more than one member and two nodes.
  Beam(3000, -3000, 3000, 3000, 1);
  EXPECT_EQ(MembCount(), 1u);
  EXPECT_EQ(PontCount(), 2u);
}

}  // namespace
