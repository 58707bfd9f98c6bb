// Divide (DIV) and distance (DI): members divided at references, into equal parts and at wall
// openings in one undo step, refusals that leave the model as it was, and the measured line.
#include "edit/edittestfixture.h"

#include "platform/db/classawop.h"

namespace {

// Adds a wall with one opening, and a node count, to the editing fixture. The tests type the
// commands as a user would and then compare plan ends, member types and undo entries.
class DivideTest : public EditTest {
 protected:
  // A 6000 wall of 1F (height 3000, thickness 200) with an opening 1000 wide and 1200 high
  // whose left edge lies 2000 from the wall's start, 900 above its base.
  UINT WallWithOpening() {
    // Member type 202 is the wall; the opening below is created as type 302 on the same line.
    const UINT wall = LineMemb(0, 0, 6000, 0, 202);
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 2;
    p.nMembType = 302;
    p.dOpeningHeight = 1200;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateWallByPoints({{2000, 0, 1900}, {3000, 0, 1900}}, p, 1, nullptr, 1, 0,
                                                            &keys));
    return wall;
  }
  UINT NodeCount() {
    std::vector<UINT> keys;
    DB()->GetClassPont()->GetKeyList(keys);
    return static_cast<UINT>(keys.size());
  }
};

// A count of 0 is refused but the command stays at step 5, so the next input is taken as a new
// count. Dividing 9000 by 3 gives parts of 3000, and the two new division points join the two ends
// to make four nodes.
TEST_F(DivideTest, EqualPartsMakeNodesAndMembersInOneStepAfterARefusedCount) {
  const UINT beam = Beam(0, 0, 9000, 0);
  Settle();
  Select({}, {beam});
  TypeAll({"DIV", "E"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Input_Count"));
  Type("0");
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], T("IDS_MAIN_COMMAND_INVALID_MEMBERID"));
  EXPECT_EQ(h->GetStep(), 5);
  Type("3");
  EXPECT_EQ(AllPlanEnds(201),
            (std::vector<std::vector<long>>{{0, 0, 3000, 0}, {3000, 0, 6000, 0}, {6000, 0, 9000, 0}}));
  EXPECT_EQ(NodeCount(), 4u);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), "Divide Member");
}

// A member whose division point cannot be made (its span overflows) takes back the whole
// division, the other members' parts included.
TEST_F(DivideTest, EqualPartsTakeEverythingBackWhenADivisionNodeCannotBeMade) {
  const UINT beam = Beam(0, 0, 9000, 0);
  const UINT huge = Beam(0, 3000, 6000, 3000);
  {
    CDBCommandGuard step(DB(), "far ends");
    const std::vector<UINT>& ends = DB()->GetClassMemb()->Find(huge)->nodes;
    // The span from -1e308 to 1e308 is 2e308, beyond the largest double of about 1.8e308, so it
    // becomes infinite and no division point can be computed from it.
    for (const auto& [node, x] : {std::pair{ends.front(), -1e308}, std::pair{ends.back(), 1e308}}) {
      T_PONT_D rec;
      ASSERT_TRUE(DB()->GetClassPont()->Get(node, rec));
      rec.x = x;
      ASSERT_TRUE(DB()->GetClassPont()->PrivateModify(node, rec));
    }
  }
  Settle();
  // Counted after the far ends are in place, so any division node left behind would show as a
  // difference.
  const UINT nodes = NodeCount();
  Select({}, {beam, huge});
  TypeAll({"DIV", "E", "3"});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(NodeCount(), nodes);
  EXPECT_EQ(Membs(201).size(), 2u);
  EXPECT_EQ(PlanEnds(beam), (std::vector<long>{0, 0, 9000, 0}));
  EXPECT_EQ(Undos(), 0);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], T("IDS_MAIN_GROUP_MEMB_SELECT_PONT_NOTCREAT"));
}

// The member selected beforehand is the one to divide, and the selection is then cleared to take
// the references. The beam keeps its key for the part from 0 to 4000. Three members in all means
// two parts plus the reference, which is not divided itself.
TEST_F(DivideTest, ReferenceMembersDivideAtTheirCrossings) {
  const UINT beam = Beam(0, 0, 9000, 0);
  const UINT cross = Beam(4000, -1000, 4000, 1000);
  Settle();
  Select({}, {beam});
  Type("DIV");
  EXPECT_EQ(Prompt(), "기준 부재 지정 [균등 분할(E)]");
  EXPECT_TRUE(SelectedMembs().empty());
  Select({}, {cross});
  Type("");
  EXPECT_EQ(PlanEnds(beam), (std::vector<long>{0, 0, 4000, 0}));
  EXPECT_EQ(Membs(201).size(), 3u);
  EXPECT_EQ(Undos(), 1);
}

// Dividing by references refuses a wall with an opening and leaves it whole, even though the
// reference at x = 4000 misses the opening, which spans 2000 to 3000.
TEST_F(DivideTest, AWallWithOpeningsIsRefusedByReferences) {
  const UINT wall = WallWithOpening();
  const UINT cross = Beam(4000, -1000, 4000, 1000);
  Settle();
  Select({}, {wall});
  Type("DIV");
  Select({}, {cross});
  Type("");
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], T("IDS_MAIN_GROUP_MEMB_SELECT_WALL_OPEN_EX"));
  EXPECT_EQ(AllPlanEnds(202), (std::vector<std::vector<long>>{{0, 0, 6000, 0}}));
  EXPECT_EQ(Undos(), 0);
}

// The wall splits around the opening into 0 to 2000 and 3000 to 6000. The lintel above it is 3000
// - 900 - 1200 = 900 deep, which with the wall's thickness of 200 gives the section name 200X900.
// The sill below keeps the 900 under the opening.
TEST_F(DivideTest, OpeningsBecomeALintelAndASillWall) {
  const UINT wall = WallWithOpening();
  Settle();
  CClassSect* pSect = DB()->GetTable<CClassSect>();
  std::vector<UINT> before;
  pSect->GetKeyList(before);
  Select({}, {wall});
  TypeAll({"DIV", "E"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Input_Count_with_Open"));
  Type("O");
  EXPECT_TRUE(modal.empty());
  EXPECT_EQ(AllPlanEnds(202), (std::vector<std::vector<long>>{{0, 0, 2000, 0}, {3000, 0, 6000, 0}}));
  const std::vector<UINT> lintels = Membs(201);
  ASSERT_EQ(lintels.size(), 1u);
  EXPECT_EQ(PlanEnds(lintels[0]), (std::vector<long>{2000, 0, 3000, 0}));
  T_SECT_D sect;
  ASSERT_TRUE(pSect->Get(DB()->GetClassMemb()->Find(lintels[0])->nSectK, sect));
  EXPECT_EQ(sect.strName, "200X900");
  EXPECT_EQ(sect.nMembType, 201);
  const std::vector<UINT> sills = Membs(218);
  ASSERT_EQ(sills.size(), 1u);
  EXPECT_EQ(PlanEnds(sills[0]), (std::vector<long>{2000, 0, 3000, 0}));
  EXPECT_NEAR(DB()->GetClassMemb()->calcWallHeight(sills[0]), 900.0, 1e-6);
  EXPECT_EQ(Undos(), 1);

  // A second wall of the same opening takes the lintel section made for the first.
  std::vector<UINT> sections;
  pSect->GetKeyList(sections);
  EXPECT_EQ(sections.size(), before.size() + 1);
  const UINT wall2 = LineMemb(0, 5000, 6000, 5000, 202);
  T_MODELER2_PARAM_MEMB p;
  p.nViewKind = 2;
  p.nMembType = 302;
  p.dOpeningHeight = 1200;
  // Same opening size and position along the wall, so the lintel again needs 200X900 and the
  // section count must stay at one more than before.
  ASSERT_TRUE(CModeler2::Instance().TR_CreateWallByPoints({{2000, 5000, 1900}, {3000, 5000, 1900}}, p, 1, nullptr));
  Select({}, {wall2});
  TypeAll({"DIV", "E", "O"});
  pSect->GetKeyList(sections);
  EXPECT_EQ(sections.size(), before.size() + 1);
  EXPECT_EQ(Membs(201).size(), 2u);
}

TEST_F(DivideTest, DistanceWritesLengthComponentsAndAngle) {
  // The plan offsets 3000 and 4000 give a length of 5000 and an angle of atan(4000 / 3000) = 53.13
  // degrees.
  TypeAll({"DI", "0,0,0", "3000,4000,0"});
  EXPECT_TRUE(HistoryEndsWith(CCLCreateMembUtil::FormatMsg(T("IDS_MAIN_CMD_DIMENSION_INFO"),
                                                           {"5000", "3000", "4000", "0", "53.13"})));
  EXPECT_EQ(h->GetStep(), 0);

  // Inside the pile-length command the plan length goes to the side being measured.
  h->SetCurrentCommandId(16);
  // The value 1 directs the result to d2, and d1 must stay 0. The second point also rises by 500,
  // which would make the spatial length about 5025, so exactly 5000 shows that only the plan
  // length is taken.
  h->m_pileLengthReduce.n2 = 1;
  const std::string first = "0,0,0", second = "@3000,4000,500";
  // The call with a null pointer starts the command; the two after it pass the points.
  h->CmdDistanceMeasure(nullptr);
  h->CmdDistanceMeasure(&first);
  h->CmdDistanceMeasure(&second);
  EXPECT_DOUBLE_EQ(h->m_pileLengthReduce.d2, 5000.0);
  EXPECT_DOUBLE_EQ(h->m_pileLengthReduce.d1, 0.0);
}

}  // namespace
