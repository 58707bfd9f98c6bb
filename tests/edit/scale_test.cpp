// Scale (SC): the point offsets from a base point multiplied per axis in one undo step, the
// node's level kept as a level of its story, and the points-only selection mode switched back.
#include "edit/edittestfixture.h"

namespace {

using ScaleTest = EditTest;

T_POINT3D Pos(DB_CDataBase* pDB, UINT node) {
  T_POINT3D p;
  pDB->GetClassPont()->Get3DPos(node, p);
  return p;
}

TEST_F(ScaleTest, OneFactorScalesXOnlyAndTooManyFactorsAreIgnored) {
  const UINT beam = Beam(1000, 500, 3000, 500);
  Settle();
  std::vector<UINT> nodes;
  DB()->GetClassMemb()->GetPontDList(beam, nodes);
  Select(nodes, {});
  Type("SC");
  EXPECT_EQ(Prompt(), T("IDS_VDRAW_PROMPT_BASE_POINT"));
  Type("A,B");
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], T("IDS_MAIN_COMMAND_INVALID_COOR"));
  EXPECT_EQ(Prompt(), T("IDS_VDRAW_PROMPT_BASE_POINT"));
  Type("0,0,0");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Input_Scale_Factor"));
  Type("1,2,3,4");
  EXPECT_EQ(h->GetStep(), 5);
  EXPECT_EQ(Undos(), 0);
  Type("2");
  EXPECT_EQ(PlanEnds(beam), (std::vector<long>{2000, 500, 6000, 500}));
  EXPECT_NEAR(Pos(DB(), nodes[0]).z, 4000.0, 1e-9);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), "Scale Point");
  EXPECT_EQ(h->GetStep(), 0);
}

// The z factor scales the node's level, which is stored back as its offset below the top of its
// story (1F's top lies at 4000).
TEST_F(ScaleTest, TheZFactorScalesTheLevelOfTheNode) {
  const UINT node = Node(1000, 0);
  Settle();
  ASSERT_NEAR(Pos(DB(), node).z, 4000.0, 1e-9);
  Select({node}, {});
  TypeAll({"SC", "0,0,1000", "1,1,2"});
  const T_POINT3D p = Pos(DB(), node);
  EXPECT_NEAR(p.x, 1000.0, 1e-9);
  EXPECT_NEAR(p.z, 7000.0, 1e-9);
  EXPECT_EQ(DB()->GetClassPont()->GetStorK(node), k1F);
}

TEST_F(ScaleTest, ThePointsOnlySelectionModeEndsWithTheCommand) {
  const UINT node = Node(1000, 0);
  Settle();
  // Cancelled while waiting for points.
  Type("SC");
  EXPECT_EQ(I_ModelBase::GetObjectSelectionModeST(), 135);
  h->EndCommand(TRUE, TRUE);
  EXPECT_EQ(I_ModelBase::GetObjectSelectionModeST(), 0);
  // Ended after scaling.
  Type("SC");
  Select({node}, {});
  TypeAll({"", "0,0,0", "2"});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(I_ModelBase::GetObjectSelectionModeST(), 0);
  EXPECT_NEAR(Pos(DB(), node).x, 2000.0, 1e-9);
}

}  // namespace
