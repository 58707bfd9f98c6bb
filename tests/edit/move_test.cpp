// Move, copy, rotate, mirror and project typed into the interpreter over the real model: the
// members they leave, the undo entries, the prompts of the shared selection and point steps.
#include "edit/edittestfixture.h"
#include "src/truss/trusseditmemb.h"

namespace {

using Ends = std::vector<long>;

// Every test starts from one beam from (0,0) to (6000,0), so expected ends can be worked out by
// hand. Commands are typed as a user would type them, and step, prompt, plan ends and undo count
// show how far each one got.
class MoveTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    beam = Beam(0, 0, 6000, 0);
    // Keeps the creation of the beam out of the undo count; the zero move below expects exactly 0.
    Settle();
  }
  void SelectBeam() { Select({}, {beam}); }
  UINT beam = 0;
};

TEST_F(MoveTest, CopyRepeatsOnTheFirstSelectionUntilCancelled) {
  SelectBeam();
  Type("CO");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_BASE_COORDINATE")) << "a selection made before skips the selection prompt";
  // The prefix 3@ repeats the displacement, giving copies at y 1000, 2000 and 3000.
  TypeAll({"0,0,0", "3@0,1000,0"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Input_Distance"));
  EXPECT_EQ(Undos(), 1) << "three copies in one call";
  // Numbers alone are the displacement; a relative answer starts from the base point again.
  TypeAll({"0,500,0", "@0,-500"});
  EXPECT_EQ(h->GetStep(), 4);
  Type("");  // ESC
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(HistoryEndsWith(T("IDS_MAIN_Canceled")));
  // One entry for the three copies and one for each single copy; the cancel takes none of them
  // back.
  EXPECT_EQ(Undos(), 3);
  // The last copy lies at y -500. Had "@0,-500" been counted from the copy before it at y 500, it
  // would have landed on the original at y 0.
  EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{0, 0, 6000, 0},
                                                 {0, 1000, 6000, 1000},
                                                 {0, 2000, 6000, 2000},
                                                 {0, 3000, 6000, 3000},
                                                 {0, 500, 6000, 500},
                                                 {0, -500, 6000, -500}}));
}

TEST_F(MoveTest, MoveTakesTheDisplacementFromTheBasePointAndAZeroMoveChangesNothing) {
  struct Case {
    const char* displacement;
    Ends ends;
    int undos;
  } cases[] = {
      {"@0,0,0", {0, 0, 6000, 0}, 0},
      {"@0,1000", {0, 1000, 6000, 1000}, 1},
      {"500,0,0", {500, 0, 6500, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displacement);
    SelectBeam();
    // The base point is off the origin on purpose: "500,0,0" shifts the beam by 500, where reading
    // it as a target point would shift it by (400,-100).
    TypeAll({"M", "100,100,0", c.displacement});
    EXPECT_EQ(h->GetStep(), 0) << "M ends after one move";
    EXPECT_EQ(PlanEnds(beam), c.ends);
    EXPECT_EQ(Undos(), c.undos);
    if (c.undos) {
      EXPECT_EQ(LastUndoName(), T("IDS_MAIN_CMD_EDIT_MOVE"));
      // Puts the beam back at the origin, since the next case states its ends from there.
      DB()->GetUndoCtrl()->Undo();
    }
  }
}

TEST_F(MoveTest, WithNothingSelectedTheCommandWaitsAndEnterOnNothingCancelsIt) {
  Type("M");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target"));
  EXPECT_EQ(h->GetStep(), 2);
  SelectBeam();
  Type("");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_BASE_COORDINATE"));

  // Ends the waiting move and must leave nothing selected, otherwise RO would skip its selection
  // prompt and the empty line would not cancel it.
  h->EndCommand(TRUE, TRUE);
  Type("RO");
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(HistoryEndsWith(T("IDS_MAIN_Canceled")));
}

TEST_F(MoveTest, AnUnreadablePointKeepsMovesStepAndSnapKeywordsWait) {
  SelectBeam();
  // END is accepted silently as a snap keyword: no message, and the step still waits for the base
  // point.
  TypeAll({"M", "END"});
  EXPECT_TRUE(modal.empty());
  EXPECT_EQ(h->GetStep(), 3);
  // Four numbers are no point, so a message appears and the same prompt returns.
  Type("1,2,3,4");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_COOR")});
  EXPECT_EQ(h->GetStep(), 3);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_BASE_COORDINATE"));
}

TEST_F(MoveTest, RotateTurnsOrCopiesAboutTheBasePoint) {
  SelectBeam();
  TypeAll({"RO", "0,0"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_SPECIFY_ROTATION_ANGLE_NO_COLON") + " " + T("IDS_MAIN_CMD_COPY_C"));
  Type("C");
  EXPECT_EQ(h->GetCurrentCommandId(), 5u);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_SPECIFY_ROTATION_ANGLE"));
  Type("90");
  EXPECT_EQ(h->GetStep(), 0);
  // A quarter turn about (0,0) takes the end (6000,0) to (0,6000); the end on the base point
  // stays.
  EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{0, 0, 6000, 0}, {0, 0, 0, 6000}}));
  EXPECT_EQ(Undos(), 1);

  // Letters rotate by 0; a turn by 90 turns the beam itself.
  SelectBeam();
  TypeAll({"RO", "0,0", "ABC"});
  // Still the entry of the copy made above: a turn by 0 adds none.
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(PlanEnds(beam), (Ends{0, 0, 6000, 0}));
  SelectBeam();
  TypeAll({"RO", "0,0", "-90"});
  EXPECT_EQ(PlanEnds(beam), (Ends{0, 0, 0, -6000}));
}

TEST_F(MoveTest, MirrorKeepsOrMovesTheOriginalByItsOption) {
  struct Case {
    const char* option;
    std::vector<Ends> beams;
  } cases[] = {
      {"", {{0, 0, 6000, 0}, {20000, 0, 14000, 0}}},
      {"N", {{0, 0, 6000, 0}, {20000, 0, 14000, 0}}},
      {"Y", {{20000, 0, 14000, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    SelectBeam();
    TypeAll({"MI", "10000,0", "10000,5000"});
    EXPECT_EQ(Prompt(), T("IDS_MAIN_MIRROR_OPTION"));
    Type(c.option);
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_EQ(AllPlanEnds(201), c.beams);
    DB()->GetUndoCtrl()->Undo();
  }
}

TEST_F(MoveTest, AWrongMirrorOptionOrSecondPointAsksForTheFirstPointAgain) {
  for (const char* second : {"10000,5000", "X"}) {
    SCOPED_TRACE(second);
    // Messages pile up over the passes, and each pass compares the whole list.
    modal.clear();
    SelectBeam();
    TypeAll({"MI", "10000,0", second});
    // X already fails as the second point; only the pass with two valid points reaches the option
    // prompt, where Q is wrong.
    if (std::string(second) != "X") Type("Q");
    EXPECT_EQ(modal, std::vector<std::string>{T(std::string(second) == "X" ? "IDS_MAIN_COMMAND_INVALID_COOR"
                                                                          : "IDS_MAIN_COMMAND_INVALID_OPTION")});
    EXPECT_EQ(Prompt(), T("IDS_MAIN_MIRROR_REF_POINT_1"));
    EXPECT_EQ(h->GetStep(), 3);
    // The beam is not selected again: the command kept its selection and needs only the points and
    // the option.
    TypeAll({"10000,0", "10000,5000", "Y"});
    EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{20000, 0, 14000, 0}}));
    DB()->GetUndoCtrl()->Undo();
  }
}

TEST_F(MoveTest, ProjectMovesOntoTheLineAndOptionCMakesAProjectedCopy) {
  SelectBeam();
  Type("PR");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Ref_Point_1_NO_COLON") + " " + T("IDS_MAIN_CMD_COPY_C"));
  Type("C");
  EXPECT_EQ(h->GetCurrentCommandId(), 7u);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Ref_Point_1"));
  TypeAll({"0,0", "6000,6000"});
  EXPECT_EQ(h->GetStep(), 0);
  // On the line y = x the end (6000,0) falls on its foot point (3000,3000), while (0,0) already
  // lies on the line.
  EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{0, 0, 6000, 0}, {0, 0, 3000, 3000}}));

  DB()->GetUndoCtrl()->Undo();
  SelectBeam();
  // The two points are only 1 apart, yet the end at x 6000 lands on y 1000: they give a direction,
  // not the limits of a segment.
  TypeAll({"PR", "0,1000", "1,1000"});
  EXPECT_EQ(AllPlanEnds(201), (std::vector<Ends>{{0, 1000, 6000, 1000}}));
}

TEST_F(MoveTest, InTrussEditModeAMemberOfNoTrussSetIsDroppedAndTheMoveCancelled) {
  CTrussEditMemb::GetInstance()->SetEditMode(true);
  const UINT node = Node(9000, 9000);
  // A node is selected as well, so the test also shows that a point left over does not keep the
  // move going.
  Select({node}, {beam});
  Type("M");
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(HistoryEndsWith(T("IDS_MAIN_Canceled")));
  EXPECT_EQ(PlanEnds(beam), (Ends{0, 0, 6000, 0}));
}

}  // namespace
