// Delete (E) and extend (EX) over the real model.
#include "edit/edittestfixture.h"
#include "platform/db/classoffs.h"

namespace {

using Ends = std::vector<long>;

// With a selection already made, E deletes at once without a prompt. Only the free node is
// selected as a point, yet the point table ends up empty, because the end nodes of the beam and
// column go with their members. The beam's offset record goes as well, and a single undo brings
// back all three tables.
TEST_F(EditTest, DeleteTakesSelectedPointsAndMembersWithTheirRecordsInOneUndoEntry) {
  const UINT beam = Beam(0, 0, 6000, 0);
  const UINT col = Column(9000, 0);
  const UINT node = Node(0, 9000);
  T_OFFS_D offs;
  offs.Initialize();
  offs.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
  offs.dEcc1 = 50;
  ASSERT_TRUE(DB()->GetTable<CClassOffs>()->TR_Add(std::vector<UINT>{beam}, std::vector<T_OFFS_D>{offs}, 1));
  Settle();
  const UINT nodes = DB()->GetClassPont()->GetCount();

  Select({node}, {beam, col});
  Type("E");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_COMMAND_COLON"));
  EXPECT_EQ(DB()->GetClassMemb()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetClassPont()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetTable<CClassOffs>()->GetCount(), 0u);
  EXPECT_EQ(Undos(), 1);

  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(DB()->GetClassMemb()->GetCount(), 2u);
  EXPECT_EQ(DB()->GetClassPont()->GetCount(), nodes);
  EXPECT_EQ(DB()->GetTable<CClassOffs>()->Find(beam)->dEcc1, 50);
}

// The empty input stands for Enter. Ending the selection with nothing chosen leaves the command
// without a message or an undo entry.
TEST_F(EditTest, DeleteWithNothingSelectedWaitsAndEndsQuietly) {
  Beam(0, 0, 6000, 0);
  Settle();
  Type("E");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target"));
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Undos(), 0);
  EXPECT_EQ(DB()->GetClassMemb()->GetCount(), 1u);
}

// A single preselected member answers the boundary question, so the command goes straight to step
// 3. The beam ends at x = 4000 and grows to the boundary at x = 6000.
TEST_F(EditTest, ExtendTakesOneSelectedMemberAsTheBoundaryAndExtendsToIt) {
  const UINT boundary = Beam(6000, -3000, 6000, 3000);
  const UINT beam = Beam(0, 0, 4000, 0);
  Settle();
  Select({}, {boundary});
  Type("EX");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Extend_Member"));
  EXPECT_EQ(h->GetStep(), 3);
  Select({}, {beam});
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(PlanEnds(beam), (Ends{0, 0, 6000, 0}));
  EXPECT_EQ(Undos(), 1);
}

// Step 2 asks for the boundary and step 3 for the members to extend. Choosing two boundaries gives
// a message and stays at step 2, whereas Enter without members at step 3 cancels the whole
// command.
TEST_F(EditTest, ExtendAsksForOneBoundaryAndCancelsWithoutMembersToExtend) {
  const UINT boundary = Beam(6000, -3000, 6000, 3000);
  const UINT beam = Beam(0, 0, 4000, 0);
  Settle();
  // Two members selected before: the selection goes and the boundary is asked for.
  Select({}, {boundary, beam});
  Type("EX");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Boundary"));
  EXPECT_TRUE(SelectedMembs().empty());
  Select({}, {boundary, beam});
  Type("");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_CMD_MA_Pick_one_orginal_member")});
  EXPECT_EQ(h->GetStep(), 2);
  Select({}, {boundary});
  Type("");
  EXPECT_EQ(h->GetStep(), 3);
  Type("");
  EXPECT_EQ(modal.back(), T("IDS_MAIN_COMMAND_MEMBER_ISNOT_SELECTED"));
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(HistoryEndsWith(T("IDS_MAIN_Canceled")));
  EXPECT_EQ(Undos(), 0);
}

}  // namespace
