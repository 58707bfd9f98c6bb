// The merge command (MG) over the real model, in its normal form and in the form of the test
// switch "Ovra210": what it merges, what it refuses, its undo entries, and the openings of a wall
// whose end it merges.
#include "edit/edittestfixture.h"
#include "platform/base/testenv.h"
#include "platform/db/classawop.h"

namespace {

using Ends = std::vector<long>;

class MergeTest : public EditTest {
 protected:
  UINT NodeAt(double x, double y) {
    for (const auto& [k, r] : DB()->GetClassPont()->GetRecords()) {
      T_POINT3D p;
      if (DB()->GetClassPont()->Get3DPos(k, p) && std::abs(p.x - x) < 1e-6 && std::abs(p.y - y) < 1e-6) return k;
    }
    return 0;
  }
};

TEST_F(MergeTest, PointsWithMembersAreRefusedAndTheSelectionAskedForAgain) {
  const UINT beam = Beam(0, 0, 3000, 0);
  const UINT node = Node(9000, 0);
  Settle();
  Select({node}, {beam});
  Type("MG");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_GROUP_MEMB_SELECT_ERROR")});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target"));
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_TRUE(SelectedMembs().empty());
}

TEST_F(MergeTest, BeamsInLineBecomeOneAndAColumnIsLeftOut) {
  const UINT a = Beam(0, 0, 3000, 0);
  const UINT b = Beam(3000, 0, 6000, 0);
  const UINT col = Column(9000, 9000);
  Settle();
  ASSERT_NE(NodeAt(3000, 0), 0u);
  Select({}, {b, col, a});
  Type("MG");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{0, 0, 6000, 0}}));
  EXPECT_EQ(Membs(101), std::vector<UINT>{col});
  EXPECT_EQ(NodeAt(3000, 0), 0u);
  EXPECT_EQ(Undos(), 1);

  // Only columns: nothing to merge, the selection is asked for again.
  Select({}, {col});
  Type("MG");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_BEAM_ISNOT_SELECTED")});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target"));
}

TEST_F(MergeTest, SelectedPointsMergeIntoTheLowestKey) {
  const UINT n1 = Node(0, 0);
  const UINT n2 = Node(1000, 0);
  {
    // Within the merge tolerance of n1, where the geometry service would not make a node.
    CDBCommandGuard step(DB(), "fixture");
    T_PONT_D r = *DB()->GetClassPont()->Find(n2);
    r.x = 0.0001;
    ASSERT_TRUE(DB()->GetClassPont()->PrivateModify(n2, r));
  }
  Settle();
  Select({n2, n1}, {});
  Type("MG");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(DB()->GetClassPont()->Exist(n1));
  EXPECT_FALSE(DB()->GetClassPont()->Exist(n2));
}

class MergePointsTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    CTestEnvMgr::Set("Ovra210", "yes");
    h->ResetForTest();
  }
};

TEST_F(MergePointsTest, PointsMergeIntoOneTargetInOneUndoEntry) {
  const UINT beamA = Beam(0, 0, 0, 3000);
  const UINT nodeB = Node(1000, 0);
  const UINT target = Node(5000, 5000);
  const UINT nodeA = DB()->GetClassMemb()->Find(beamA)->GetPontI();
  Settle();
  Select({nodeA, nodeB}, {});
  Type("MG");
  EXPECT_EQ(h->GetCurrentCommandId(), 18u);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target_Point"));
  Select({target}, {});
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(DB()->GetClassPont()->Exist(nodeA));
  EXPECT_FALSE(DB()->GetClassPont()->Exist(nodeB));
  EXPECT_EQ(DB()->GetClassMemb()->Find(beamA)->GetPontI(), target);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), "Merge Points");
}

TEST_F(MergePointsTest, AWallsEndGoingToTheTargetKeepsItsOpeningInPlaceOrNothingMerges) {
  struct Case {
    double y;        // the wall runs from (2000, y) to (8000, y), its opening over x 3000..4000
    double targetX;  // the target point on the wall's line
    bool bMerged;
    double dist;  // the opening's distance from the wall's first node afterwards
  };
  for (const Case& c : {Case{0, 1000, true, 2000}, Case{10000, 3500, false, 1000}}) {
    SCOPED_TRACE(c.targetX);
    const UINT wall = LineMemb(2000, c.y, 8000, c.y, 202);
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = k1F;
    p.nMembType = 302;
    std::vector<UINT> keys;
    const double sill = DB()->GetClassStor()->GetStorStartLevel(k1F) + 900;
    ASSERT_TRUE(CModeler2::Instance().TR_CreateWallByPoints({{3000, c.y, sill}, {4000, c.y, sill}}, p, 1, nullptr, 1, 0,
                                                            &keys));
    const UINT first = DB()->GetClassMemb()->Find(wall)->nodes.front();
    const UINT target = Node(c.targetX, c.y);
    Settle();
    Select({first}, {});
    Type("MG");
    Select({target}, {});
    Type("");
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_EQ(DB()->GetClassPont()->Exist(first), !c.bMerged);
    EXPECT_EQ(Undos(), c.bMerged ? 1 : 0);
    const T_AWOP_D* list = DB()->GetTable<CClassAwop>()->Find(wall);
    ASSERT_TRUE(list && list->items.size() == 1u);
    EXPECT_NEAR(list->items[0].dDist, c.dist, 1e-9) << "the opening's left edge stays at x 3000";
  }
}

TEST_F(MergePointsTest, TwoTargetsEndTheCommandWithoutMerging) {
  const UINT a = Node(0, 0);
  const UINT b = Node(1000, 0);
  const UINT t1 = Node(5000, 0);
  const UINT t2 = Node(6000, 0);
  Settle();
  Select({a, b}, {});
  Type("MG");
  Select({t1, t2}, {});
  Type("");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_ERROR_Select_Target_Point")});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(DB()->GetClassPont()->GetCount(), 4u);
  EXPECT_EQ(Undos(), 0);
}

}  // namespace
