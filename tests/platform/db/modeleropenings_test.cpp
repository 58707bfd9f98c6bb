// Wall openings follow their wall through delete, copy, split, merge and extend and stay in place
// when the wall's ends move; merging a node reaches the segment nodes of curved line members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/db/classawop.h"
#include "platform/db/classmbtp.h"
#include "platform/db/undoctrl.h"

namespace {

// Every record the openings touch.
struct OpeningSnapshot {
  ModelSnapshot model;
  // Keyed by the wall: a record holds that wall's openings as items, each with the key of the
  // opening member.
  DBRecordMap<T_AWOP_D> awop;
  // The member-type records that members name through nMbtpK. A copied opening has to bring a new
  // one, and a deleted opening takes its own away.
  DBRecordMap<T_MBTP_D> mbtp;
  // Compares all three parts, so one EXPECT_EQ after an undo covers the opening lists and
  // member-type records along with the model.
  bool operator==(const OpeningSnapshot&) const = default;
};

class ModelerOpeningsTest : public ModelerFixture {
 protected:
  // Follows from the heights ModelerFixture::SetUp gives the stories: Base takes 0 to 1000, so 1F
  // starts at 1000 and, being 3000 high, ends at 4000. Change both constants when those heights
  // change.
  static constexpr double kLevel1F = 1000.0;
  static constexpr double kTop1F = 4000.0;

  CClassAwop* Awop() const { return db.GetTable<CClassAwop>(); }
  CClassMbtp* Mbtp() const { return db.GetTable<CClassMbtp>(); }
  // The member must exist, as the lookup's result is dereferenced at once; where a member may be
  // gone, the tests ask Exist or Find first.
  const T_MEMB_D& Rec(UINT k) const { return *db.GetClassMemb()->Find(k); }
  OpeningSnapshot SnapAll() const { return {Snap(db), Awop()->GetRecords(), Mbtp()->GetRecords()}; }
  int UndoCount() const { return db.GetUndoCtrl()->GetUndoCount(); }
  // Lets one test run several cases on the same fixture object. The contents go first because
  // SetUp adds the module, plan and stories under fixed keys; SetUp then empties the undo history
  // as well.
  void Reset() {
    db.ClearContents();
    SetUp();
  }

  // A straight wall of 1F from the story's level up 3000, not divided at crossings.
  UINT Wall(double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_WALL, 5, 1);
    // Equal heights at both ends give a level top at 1000 + 3000 = 4000, the height at which Node
    // puts its points.
    p.dTopHeight1 = p.dTopHeight2 = 3000;
    std::vector<UINT> keys;
    EXPECT_TRUE(M().TR_CreateWallByPoints({{x1, y1, kLevel1F}, {x2, y2, kLevel1F}}, p, 1, nullptr, 1, 0, &keys));
    // at() throws on an empty list, so a wall that was not made ends the test here instead of
    // passing a wrong key on to later steps.
    return keys.at(0);
  }
  // An opening of 1F on the line, 900 above the story's level; its member.
  UINT Opening(double x1, double y1, double x2, double y2) {
    // The same call makes walls and openings; the member type in the parameter tells them apart.
    // The tests lay the line along a wall made before, which then lists the opening.
    T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_OPENING, 0, 1);
    std::vector<UINT> keys;
    EXPECT_TRUE(M().TR_CreateWallByPoints({{x1, y1, kLevel1F + 900}, {x2, y2, kLevel1F + 900}}, p, 1, nullptr, 1, 0,
                                          &keys));
    // Unlike Wall, a failed creation gives 0, which callers can check with the name of their case.
    return keys.empty() ? 0 : keys[0];
  }
  UINT Node(double x, double y) {
    UINT key = 0;
    EXPECT_TRUE(M().TR_CreatePoint({x, y, kTop1F}, T_MODELER2_PARAM_PONT{}, key));
    return key;
  }
  std::vector<UINT> MembsOfType(int type) const {
    std::vector<UINT> keys = Keys(db.GetClassMemb());
    db.GetClassMemb()->FilterByMembType(type, keys);
    return keys;
  }
  // The plan point at distance d along the wall from its first node.
  T_POINT3D Along(UINT wall, double d) const {
    // Direction matters: distances count from the first node, whichever way the wall runs. From
    // (2000, 0) to (8000, 0), d = 1000 gives x = 2000 + 1000 * 6000 / 6000 = 3000; from 6000 back
    // to 2000, d = 2000 gives 4000. The ends must differ in plan, since the length divides. Height
    // is left at 0 because the callers compare x and y alone.
    const T_POINT3D a = Pos(Rec(wall).nodes.front()), b = Pos(Rec(wall).nodes.back());
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return {a.x + d * (b.x - a.x) / len, a.y + d * (b.y - a.y) / len, 0.0};
  }

  // The wall lists openings at these left distances, each a member of its own that names the
  // wall and stands on its story; their keys in left-edge order.
  std::vector<UINT> ExpectOwnOpenings(UINT wall, const std::vector<double>& dists) const {
    std::vector<T_AWOP_INFO> infos;
    EXPECT_TRUE(Awop()->GetWallOpeningInfo(wall, infos)) << "wall " << wall;
    std::vector<UINT> keys;
    EXPECT_EQ(infos.size(), dists.size()) << "wall " << wall;
    // Bounded by the shorter list, so a wrong number of openings is reported above without reading
    // past either end.
    for (size_t i = 0; i < infos.size() && i < dists.size(); ++i) {
      EXPECT_NEAR(infos[i].dDist, dists[i], 1e-6) << "wall " << wall;
      const T_MEMB_D* o = db.GetClassMemb()->Find(infos[i].nOpenK);
      // A listed key without a member is reported and left out of the result; the checks below
      // would dereference it.
      if (!o) {
        ADD_FAILURE() << "opening " << infos[i].nOpenK << " of wall " << wall << " is missing";
        continue;
      }
      EXPECT_EQ(o->nMembType, CClassMemb::MEMB_OPENING);
      // An opening has no nodes of its own: its place comes from the wall's list, and keys2 leads
      // back to the wall. That is why changing a wall's ends has to change the stored distances.
      EXPECT_TRUE(o->nodes.empty());
      EXPECT_EQ(o->keys2, std::vector<UINT>{wall});
      EXPECT_EQ(o->nStorK, Rec(wall).nStorK);
      keys.push_back(infos[i].nOpenK);
    }
    return keys;
  }
  // Every opening member is listed by the one wall it names, and every list names existing
  // walls and openings only once.
  void ExpectNoStrayOpenings() const {
    // Checks the link from both sides: from the lists to the members here, then from the opening
    // members back to the lists. The count per key shows an opening listed by two walls or twice
    // by one.
    std::map<UINT, int> listed;
    for (const auto& [wall, rec] : Awop()->GetRecords()) {
      EXPECT_TRUE(db.GetClassMemb()->Exist(wall) && CClassMemb::IsWall(Rec(wall).nMembType)) << "list " << wall;
      for (const T_AWOP_ITEM& it : rec.items) {
        ++listed[it.nOpenK];
        const T_MEMB_D* o = db.GetClassMemb()->Find(it.nOpenK);
        EXPECT_TRUE(o && o->keys2 == std::vector<UINT>{wall}) << "opening " << it.nOpenK << " of wall " << wall;
      }
    }
    // Indexing the map adds a 0 for an opening that no wall lists, so it fails here. The loop
    // after this one covers listed keys that are not opening members.
    for (UINT k : MembsOfType(CClassMemb::MEMB_OPENING)) EXPECT_EQ(listed[k], 1) << "opening " << k;
    for (const auto& [k, n] : listed) EXPECT_EQ(n, 1) << "opening " << k;
  }
};

TEST_F(ModelerOpeningsTest, DeletingAWallTakesItsOpeningMembersAlongAndOneUndoBringsThemBack) {
  struct Case {
    const char* name;
    std::function<int(UINT wall)> del;
  };
  // The wall goes in three ways: named itself, through one of its nodes with no member named, and
  // by merging its two nodes. The 7000 given to the merge exceeds the 6000 between them, so both
  // ends become one node and no wall can remain.
  const std::vector<Case> cases = {
      {"the wall", [&](UINT wall) { return CModeler::Instance().TR_DeleteObjects(0, {}, 1, {wall}, 1); }},
      {"a node of the wall",
       [&](UINT wall) { return CModeler::Instance().TR_DeleteObjects(0, {Rec(wall).nodes[0]}, 1, {}, 1); }},
      {"its ends merged", [&](UINT wall) { return M().TR_MergePoints(Rec(wall).nodes, 7000.0); }},
  };
  for (const Case& c : cases) {
    Reset();
    const UINT wall = Wall(0, 0, 6000, 0);
    ASSERT_NE(Opening(1000, 0, 2000, 0), 0u) << c.name;
    ASSERT_NE(Opening(3000, 0, 4000, 0), 0u) << c.name;
    // Taken once the openings stand, so undoing the deletion alone has to lead back exactly here.
    const OpeningSnapshot before = SnapAll();
    const int undo = UndoCount();
    ASSERT_TRUE(c.del(wall)) << c.name;
    EXPECT_FALSE(db.GetClassMemb()->Exist(wall)) << c.name;
    EXPECT_TRUE(MembsOfType(CClassMemb::MEMB_OPENING).empty()) << c.name;
    EXPECT_EQ(Awop()->GetCount(), 0u) << c.name;
    EXPECT_EQ(Mbtp()->GetCount(), 0u) << c.name << ": the openings' member-type records go too";
    EXPECT_EQ(UndoCount(), undo + 1) << c.name;
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(SnapAll(), before) << c.name;
  }
}

TEST_F(ModelerOpeningsTest, DeletingAnOpeningTakesItOutOfItsWallsList) {
  const UINT wall = Wall(0, 0, 6000, 0);
  const UINT first = Opening(1000, 0, 2000, 0);
  const UINT second = Opening(3000, 0, 4000, 0);
  const OpeningSnapshot before = SnapAll();
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {}, 1, {first}, 1));
  // The remaining opening keeps its distance of 3000: removing its neighbour must not shift it.
  EXPECT_EQ(ExpectOwnOpenings(wall, {3000}), std::vector<UINT>{second});
  ExpectNoStrayOpenings();
  // The wall and the second opening.
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 2u);
  // Its place is free again.
  const UINT again = Opening(1000, 0, 2000, 0);
  EXPECT_NE(again, 0u);
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {}, 1, {again, second}, 1));
  EXPECT_FALSE(Awop()->Exist(wall)) << "an emptied list goes";
  EXPECT_TRUE(db.GetClassMemb()->Exist(wall));
  // Three steps were made since the snapshot: deleting the first opening, making it again, and
  // deleting both.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(3));
  EXPECT_EQ(SnapAll(), before);
}

TEST_F(ModelerOpeningsTest, CopiesOfAWallGetOpeningMembersOfTheirOwnAtTheMappedPlace) {
  using Map = std::function<T_POINT3D(size_t copy, const T_POINT3D&)>;
  struct Case {
    const char* name;
    size_t copies;
    // Runs the operation on the wall (and one of its openings) and returns the new walls.
    std::function<std::vector<UINT>(UINT wall, UINT open)> op;
    // Written out per case independently of the modeler, so the expected place does not come from
    // the code under test.
    Map map;  // where a plan point of the original lands in copy i
  };
  const std::vector<Case> cases = {
      {"copy twice, an opening given too", 2,
       [&](UINT wall, UINT open) {
         // The opening is selected beside its wall, yet the call must return two walls and leave
         // two openings on each: naming it must not copy it a second time. The copies land at y =
         // 2000 + 6000 = 8000 and at 14000.
         std::vector<UINT> keys;
         EXPECT_TRUE(M().TR_CopyObjects({}, {wall, open}, 0, 6000, 0, 2, 0, 1, 1, 1, &keys));
         return keys;
       },
       [](size_t i, const T_POINT3D& p) { return T_POINT3D{p.x, p.y + 6000.0 * double(i + 1), 0}; }},
      {"rotate copy", 1,
       [&](UINT wall, UINT) {
         // A quarter turn about the origin takes (x, y) to (-y, x): the wall's first node (1000,
         // 2000) goes to (-2000, 1000).
         std::vector<UINT> keys;
         EXPECT_TRUE(M().TR_RotateCopyObjects({}, {wall}, 1, 90, 0, 0, 1, 1, 1, &keys));
         return keys;
       },
       [](size_t, const T_POINT3D& p) { return T_POINT3D{-p.y, p.x, 0}; }},
      {"mirror keeping the original", 1,
       [&](UINT wall, UINT) {
         // The mirror line is x = 10000, so x becomes 20000 - x. The wall's first node goes from
         // 1000 to 19000 and the opening's left edge from 2000 to 18000, still 1000 apart, so the
         // stored distances stay valid although the wall now runs the other way.
         std::vector<UINT> keys;
         EXPECT_TRUE(M().TR_MirrorObjectsN(1, {}, {wall}, {10000, 0, 0}, {10000, 5000, 0}, 1, 1, 1, &keys));
         return keys;
       },
       [](size_t, const T_POINT3D& p) { return T_POINT3D{20000 - p.x, p.y, 0}; }},
      {"story copy", 2,
       [&](UINT wall, UINT) {
         // A story copy keeps the plan position and returns no keys, so the new walls are found by
         // their type.
         T_CL_STORY_COPY_D rec;
         rec.targetPlanKeys = {1};
         rec.membs = {wall};
         EXPECT_TRUE(M().TR_CopyStory(rec));
         std::vector<UINT> walls = MembsOfType(CClassMemb::MEMB_WALL);
         // Drops the original, which was made first; this relies on the key list starting with the
         // smallest key.
         walls.erase(walls.begin());
         return walls;
       },
       [](size_t, const T_POINT3D& p) { return p; }},
  };
  for (const Case& c : cases) {
    Reset();
    const UINT wall = Wall(1000, 2000, 7000, 2000);
    const UINT a = Opening(2000, 2000, 3000, 2000);
    // Drawn from right to left on purpose. The left edge is the end nearer the wall's first node
    // whichever way the opening is drawn: 4500 - 1000 = 3500, not 5500 - 1000.
    const UINT b = Opening(5500, 2000, 4500, 2000);
    const OpeningSnapshot before = SnapAll();
    const int undo = UndoCount();
    const std::vector<UINT> copies = c.op(wall, a);
    ASSERT_EQ(copies.size(), c.copies) << c.name;
    // The original must keep its own two openings under their old keys; the copies may not take
    // them over.
    EXPECT_EQ(ExpectOwnOpenings(wall, {1000, 3500}), (std::vector<UINT>{a, b})) << c.name;
    for (size_t i = 0; i < copies.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + ", copy " + std::to_string(i));
      const std::vector<UINT> own = ExpectOwnOpenings(copies[i], {1000, 3500});
      for (UINT k : own) {
        EXPECT_TRUE(k != a && k != b);
        EXPECT_NE(Rec(k).nMbtpK, 0u);
        // A record shared with an original would tie the copy to it, and deleting a wall removes
        // the member-type records of its openings.
        EXPECT_NE(Rec(k).nMbtpK, Rec(a).nMbtpK);
        EXPECT_NE(Rec(k).nMbtpK, Rec(b).nMbtpK);
      }
      // Each opening's left edge lands where the operation takes the original's.
      for (double d : {1000.0, 3500.0}) {
        // Compares the original's place taken through the map with the place the copy's own nodes
        // and distance give, so a right distance on a wrongly directed wall still fails.
        const T_POINT3D want = c.map(i, Along(wall, d)), got = Along(copies[i], d);
        EXPECT_NEAR(got.x, want.x, 1e-6);
        EXPECT_NEAR(got.y, want.y, 1e-6);
      }
    }
    // Two openings for the original and two per copy: 6 after two copies, 4 after one.
    EXPECT_EQ(MembsOfType(CClassMemb::MEMB_OPENING).size(), 2 * (1 + c.copies)) << c.name;
    ExpectNoStrayOpenings();
    EXPECT_EQ(UndoCount(), undo + 1) << c.name;
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(SnapAll(), before) << c.name;
  }
}

TEST_F(ModelerOpeningsTest, SplitsLeaveEachOpeningInThePieceItLiesInMeasuredFromThatPiece) {
  const UINT wall = Wall(0, 0, 10000, 0);
  const UINT o1 = Opening(1000, 0, 2000, 0), o2 = Opening(4000, 0, 5000, 0), o3 = Opening(7000, 0, 8000, 0);
  std::vector<UINT> pieces;
  // The nodes are given out of order, but the pieces come back in order along the wall: 0 to 3000,
  // 3000 to 6000 and 6000 to 10000. The left edges at 1000, 4000 and 7000 each lie 1000 past the
  // start of their piece, so all three distances are 1000.
  ASSERT_TRUE(M().TR_DivideMemberAtPoints(1, {Node(6000, 0), Node(3000, 0)}, wall, pieces, 0));
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(ExpectOwnOpenings(pieces[0], {1000}), std::vector<UINT>{o1});
  EXPECT_EQ(ExpectOwnOpenings(pieces[1], {1000}), std::vector<UINT>{o2});
  EXPECT_EQ(ExpectOwnOpenings(pieces[2], {1000}), std::vector<UINT>{o3});
  ExpectNoStrayOpenings();

  // A node a hair past an opening's left edge (as computed positions land) starts the piece
  // that holds the opening, at distance 0; one at its right edge leaves it where it is.
  UINT right = 0, far = 0;
  // Strictly, this node is 0.0000001 inside the opening over 4000 to 5000. The split must take it
  // as the edge and not refuse it as a cut through the opening; the distance then is 0 within the
  // 1e-6 that ExpectOwnOpenings allows.
  ASSERT_TRUE(M().TR_SplitMemberAtPoint(1, Node(4000.0000001, 0), pieces[1], right, 1, 0));
  // What remains of this piece, 3000 to 4000, has no opening, so its list must be gone and not
  // merely empty.
  EXPECT_TRUE(Awop()->Find(pieces[1]) == nullptr);
  EXPECT_EQ(ExpectOwnOpenings(right, {0}), std::vector<UINT>{o2});
  // The piece now runs from 4000 to 6000 and is cut at the opening's right edge: the opening stays
  // in the first part, and the new one from 5000 on gets no list.
  ASSERT_TRUE(M().TR_SplitMemberAtPoint(1, Node(5000, 0), right, far, 1, 0));
  EXPECT_EQ(ExpectOwnOpenings(right, {0}), std::vector<UINT>{o2});
  EXPECT_FALSE(Awop()->Exist(far));
  ExpectNoStrayOpenings();
}

TEST_F(ModelerOpeningsTest, AWallIsNeverSplitInsideAnOpening) {
  const UINT wall = Wall(0, 0, 6000, 0);
  Opening(2000, 0, 3500, 0);
  const UINT inside = Node(3000, 0), outside = Node(1000, 0);
  // Taken after both nodes are made, so that they do not count as a change by the refused splits.
  const OpeningSnapshot before = SnapAll();
  const int undo = UndoCount();
  UINT piece = 0;
  EXPECT_FALSE(M().TR_SplitMemberAtPoint(1, inside, wall, piece, 1, 0));
  std::vector<UINT> pieces;
  // A cut at 1000 would be allowed by itself. With 3000 in the same call nothing may be cut, so
  // the nodes have to be checked before the first piece is made or the work taken back.
  EXPECT_FALSE(M().TR_DivideMemberAtPoints(1, {outside, inside}, wall, pieces, 0));
  EXPECT_EQ(SnapAll(), before);
  EXPECT_EQ(UndoCount(), undo);
}

TEST_F(ModelerOpeningsTest, MergedWallsKeepEveryOpeningInPlaceOnTheSurvivingWall) {
  struct Span {
    double x1, x2;
  };
  struct Case {
    const char* name;
    Span first, second;          // the walls along y = 0, the first made first (the survivor)
    std::vector<Span> openings;  // each on the wall it lies in
    std::vector<double> dists;   // the survivor's opening distances afterwards
  };
  // The distances are measured again from the survivor's first node after the merge. In the third
  // case the opening over 4000 to 5500 lay 8000 - 5500 = 2500 along its own wall and lies 4000
  // along the survivor. In the last the survivor runs from 8000 down to 0, so left edges are the
  // larger x: 8000 - 5500 = 2500 and 8000 - 2000 = 6000.
  const std::vector<Case> cases = {
      {"the survivor reaches on", {0, 3000}, {3000, 8000}, {{1000, 2000}, {4000, 5000}}, {1000, 4000}},
      {"the survivor gains a new first node", {3000, 8000}, {0, 3000}, {{4000, 5000}, {1000, 2000}}, {1000, 4000}},
      {"the other wall runs the other way", {0, 3000}, {8000, 3000}, {{1000, 2000}, {4000, 5500}}, {1000, 4000}},
      {"the survivor runs the other way", {3000, 0}, {3000, 8000}, {{1000, 2000}, {4000, 5500}}, {2500, 6000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const UINT first = Wall(c.first.x1, 0, c.first.x2, 0);
    const UINT second = Wall(c.second.x1, 0, c.second.x2, 0);
    // The cases count on the first wall surviving, and it is the one with the lower key.
    ASSERT_LT(first, second);
    std::vector<UINT> opens;
    for (const Span& o : c.openings) opens.push_back(Opening(o.x1, 0, o.x2, 0));
    ASSERT_TRUE(Awop()->Exist(first) && Awop()->Exist(second));
    // One opening per wall beforehand, so the merge really has to join two lists.
    ASSERT_EQ(Awop()->Find(first)->items.size() + Awop()->Find(second)->items.size(), 2u);
    const OpeningSnapshot before = SnapAll();
    const int undo = UndoCount();
    ASSERT_TRUE(M().TR_MergeMembers({first, second}, -1.0, 1, 1, 0));
    ASSERT_FALSE(db.GetClassMemb()->Exist(second));
    std::vector<UINT> kept = ExpectOwnOpenings(first, c.dists);
    // The result comes in left-edge order while opens is in order of creation; in the second case
    // these differ, as the opening at 4000 is made first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, opens);
    EXPECT_FALSE(Awop()->Exist(second));
    ExpectNoStrayOpenings();
    EXPECT_EQ(UndoCount(), undo + 1);
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(SnapAll(), before);
  }
}

TEST_F(ModelerOpeningsTest, ExtendingAWallAtItsFirstNodeKeepsItsOpeningsInPlace) {
  struct Case {
    const char* name;
    double x1, x2;     // the wall along y = 0 with an opening over x 3000..4000
    double boundaryX;  // a wall across y = 0
    bool bShared;      // another wall stands on the wall's first node
    double dist;       // the opening's distance afterwards
  };
  // Only a moved first node changes the distance. With the wall from 2000 to 6000 extended to 0,
  // the left edge at 3000 goes from 1000 to 3000. A wall from 6000 back to 2000 has its left edge
  // at 4000: extending its last node keeps 6000 - 4000 = 2000, and moving its first node to 10000
  // gives 6000.
  const std::vector<Case> cases = {
      {"first node moves", 2000, 6000, 0, false, 3000},
      {"first node shared, a new one taken", 2000, 6000, 0, true, 3000},
      {"last node moves", 6000, 2000, 0, false, 2000},
      {"first node of a wall running back", 6000, 2000, 10000, false, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const UINT wall = Wall(c.x1, 0, c.x2, 0);
    const UINT boundary = Wall(c.boundaryX, -2000, c.boundaryX, 2000);
    // This wall starts at the same point and so shares the first node. Moving that node would drag
    // this wall along, which is why the extended wall takes a new one.
    if (c.bShared) Wall(c.x1, 0, c.x1, 1500);
    const UINT open = Opening(3000, 0, 4000, 0);
    const double leftX = c.x1 < c.x2 ? 3000 : 4000;  // the opening's left edge along the wall
    const OpeningSnapshot before = SnapAll();
    const int undo = UndoCount();
    ASSERT_TRUE(M().TR_ExtendMembers({wall}, boundary));
    ASSERT_EQ(ExpectOwnOpenings(wall, {c.dist}), std::vector<UINT>{open});
    EXPECT_NEAR(Along(wall, c.dist).x, leftX, 1e-6);
    ExpectNoStrayOpenings();
    EXPECT_EQ(UndoCount(), undo + 1);
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(SnapAll(), before);
  }
}

TEST_F(ModelerOpeningsTest, MovingOrMergingAWallsEndKeepsItsOpeningsInPlaceOrRefusesTheWholeStep) {
  // The wall runs from (2000, 0) to (8000, 0) with an opening over x 3000..4000 (distance 1000).
  struct Case {
    const char* name;
    double rawX;  // a node of 1F put there first (0: none), where no node would be made
    std::function<int(UINT wall)> op;
    double dist;     // the opening's distance afterwards
    T_POINT3D left;  // where its left edge is then
    bool bRefused;   // as before, with the refusal written
  };
  // The end is looked up when the case runs, not when the table is built: Reset makes a new wall
  // for each case, and none exists yet at this point.
  const auto first = [&](UINT wall) { return Rec(wall).nodes.front(); };
  const auto last = [&](UINT wall) { return Rec(wall).nodes.back(); };
  const auto move = [&](auto end, double dx, double dy) {
    // Captures by value because the returned function outlives this call: it is stored in the
    // table and runs in the loop below.
    return [=, this](UINT w) { return M().TR_MoveObjects({end(w)}, {}, dx, dy, 0, 1); };
  };
  // The left edge is 5000 from the last end. With the first node at (2000, -6000) the wall rises
  // at 45 degrees to (8000, 0), so 5000 back from there is 5000 / sqrt(2), about 3535.5, in both x
  // and y. The wall is then about 8485.3 long, which makes the distance from the first node about
  // 3485.3.
  const double r = 5000 / std::sqrt(2.0);
  // An opening has to stay between the wall's ends. Moving the first node by 800 leaves 3000 -
  // 2800 = 200, and the last node may come in to 4500, still past the right edge at 4000. A first
  // node at 3500 would lie beyond the left edge at 3000, and a last node at 3500 would cut the
  // opening, so those steps are refused whole.
  const std::vector<Case> cases = {
      {"first node moved outwards along the wall", 0, move(first, -1000, 0), 2000, {3000, 0, 0}, false},
      {"first node moved inwards", 0, move(first, 800, 0), 200, {3000, 0, 0}, false},
      {"first node moved off the line: the distance from the last end stays",
       0,
       move(first, 0, -6000),
       std::hypot(6000.0, 6000.0) - 5000,
       {8000 - r, -r, 0},
       false},
      {"last node moved inwards", 0, move(last, -3500, 0), 1000, {3000, 0, 0}, false},
      {"the whole wall moved",
       0,
       [&](UINT w) { return M().TR_MoveObjects({}, {w}, 0, 1000, 0, 1); },
       1000,
       {3000, 1000, 0},
       false},
      {"the whole wall mirrored",
       0,
       [&](UINT w) {
         // This mirror moves the wall itself, so wall and opening keep their keys. About x = 10000
         // the first node goes from 2000 to 18000 and the left edge from 3000 to 17000: the
         // distance stays 1000.
         return M().TR_MirrorObjectsY(1, {}, {w}, {10000, 0, 0}, {10000, 5000, 0}, 1, 1, 1);
       },
       1000,
       {17000, 0, 0},
       false},
      {"first node merged into a node 0.8 farther out",
       1999.2,
       [&](UINT w) { return M().TR_MergePoints({first(w)}, -1.0); },
       1000.8,
       {3000, 0, 0},
       false},
      {"first node moved past the opening's left edge", 0, move(first, 1500, 0), 1000, {3000, 0, 0}, true},
      {"last node moved into the opening", 0, move(last, -4500, 0), 1000, {3000, 0, 0}, true},
      {"first node merged past the opening's left edge",
       3500,
       [&](UINT w) { return M().TR_MergePoints({first(w)}, 2000.0); },
       1000,
       {3000, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const UINT wall = Wall(2000, 0, 8000, 0);
    const UINT open = Opening(3000, 0, 4000, 0);
    ASSERT_NE(open, 0u);
    if (c.rawX != 0.0) {
      CClassPont* pPont = db.GetClassPont();
      // Put straight into the table at the height of the wall's top, so that it can lie as near to
      // the wall's first node as 0.8 and be the target of the merge.
      T_PONT_D rec = pPont->ConvertGCSToPosOfStory(c.rawX, 0, kTop1F, k1F);
      rec.nNo = pPont->GetNewNo();
      ASSERT_TRUE(pPont->TR_Add(pPont->GetNewKey(), rec));
    }
    // Taken after the extra node, whose TR_Add is a step of its own and must not count towards the
    // operation's.
    const OpeningSnapshot before = SnapAll();
    const int undo = UndoCount();
    // Set up after the model is built, so it collects the operation's lines alone; it gives the
    // previous printer back at the end of the case.
    LinePrinter printer;
    EXPECT_EQ(c.op(wall) != 0, !c.bRefused);
    // Checked for refused cases too: there the distance must still be the 1000 from before.
    ASSERT_EQ(ExpectOwnOpenings(wall, {c.dist}), std::vector<UINT>{open});
    const T_POINT3D left = Along(wall, c.dist);
    EXPECT_NEAR(left.x, c.left.x, 1e-6);
    EXPECT_NEAR(left.y, c.left.y, 1e-6);
    ExpectNoStrayOpenings();
    if (c.bRefused) {
      ASSERT_EQ(printer.lines.size(), 1u);
      EXPECT_EQ(printer.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_OPENING_LEAVES_WALL"));
      EXPECT_EQ(SnapAll(), before) << "nothing half-done";
      EXPECT_EQ(UndoCount(), undo);
    } else {
      EXPECT_TRUE(printer.lines.empty());
      EXPECT_EQ(UndoCount(), undo + 1);
      ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
      EXPECT_EQ(SnapAll(), before);
    }
  }
}

TEST_F(ModelerOpeningsTest, MergingANodeRewritesItAmongAnArcsSegmentNodes) {
  CClassPont* pPont = db.GetClassPont();
  CClassMemb* pMemb = db.GetClassMemb();
  const UINT a = Node(0, 0), b = Node(6000, 0), seg = Node(3000, 1000), into = Node(3000, 5000);
  UINT arc = 0, open = 0;
  {
    CDBCommandGuard step(&db, "build");
    T_MEMB_D m = Memb(CClassMemb::MEMB_BEAM, a, b, 1, 1, k1F, 0.0);
    // For a curved member keys2 holds the segment nodes between its ends, while for an opening it
    // holds the wall. Code that replaces node keys in it must therefore look at the member first.
    m.bCurved = 1;
    m.keys2 = {seg};
    arc = pMemb->GetNewKey();
    ASSERT_TRUE(pMemb->PrivateAdd(arc, m));
    // An opening whose wall key happens to equal the node's key: no node of it.
    T_MEMB_D o;
    o.nMembType = CClassMemb::MEMB_OPENING;
    o.nStorK = k1F;
    o.keys2 = {seg};
    open = pMemb->GetNewKey();
    ASSERT_TRUE(pMemb->PrivateAdd(open, o));
  }
  {
    CDBCommandGuard step(&db, "merge");
    // Called on the node table directly, so the members have to be rewritten by the table's own
    // merge and not by the modeler.
    ASSERT_TRUE(pPont->PrivateMerge(seg, into));
  }
  EXPECT_FALSE(pPont->Exist(seg));
  EXPECT_EQ(Rec(arc).keys2, std::vector<UINT>{into});
  EXPECT_EQ(Rec(arc).nodes, (std::vector<UINT>{a, b}));
  // The opening still has this number in keys2, so the question has to be answered by member kind,
  // not by searching every keys2.
  EXPECT_FALSE(pMemb->IsNodeUsed(seg));
  std::vector<UINT> users;
  pMemb->GetMembsOfNode(into, users);
  // The arc counts as a user of the node through its segment nodes alone, as its ends are a and b.
  EXPECT_EQ(users, std::vector<UINT>{arc});
  EXPECT_EQ(Rec(open).keys2, std::vector<UINT>{seg});
}

}  // namespace
