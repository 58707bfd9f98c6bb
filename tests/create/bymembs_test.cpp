// Foundations on selected members: footings under columns (FI), line foundations under walls
// (FL) and a mat over the convex outline of walls (FM, option W).
#include <gtest/gtest.h>

#include "create/autocreatetestfixture.h"

namespace {

using ByMembsTest = AutoCreateTest;

// The plan position of a point member.
T_POINT2D PlanOf(CClassMemb* membs, UINT key) {
  std::vector<T_POINT3D> pts;
  membs->GetPontDList3D(key, pts);
  // A member without points gives (-1, -1), a position none of these tests expects, so the
  // comparison fails instead of pts[0] being read from an empty vector.
  return pts.empty() ? T_POINT2D{-1, -1} : T_POINT2D{pts[0].x, pts[0].y};
}

TEST_F(ByMembsTest, FootingsGoUnderTheSelectedColumnsInTheirOrderAndTheSelectionIsCleared) {
  const UINT left = AddColumn(0, 0);
  const UINT right = AddColumn(6000, 0);
  const UINT beam = AddBeam(0, 0, 6000, 0);
  // The right column comes first although it was made second, so the footings can only match by
  // following the selection, not the order of creation. The beam between the columns must be
  // passed over.
  Select({right, beam, left});
  // The empty answer closes the selection, so the command works on what was selected beforehand.
  TypeAll({"FI", ""});

  const std::vector<UINT> footings = Of(103);
  ASSERT_EQ(footings.size(), 2u);
  EXPECT_EQ(PlanOf(Membs(), footings[0]), (T_POINT2D{6000, 0})) << "the first selected column first";
  EXPECT_EQ(PlanOf(Membs(), footings[1]), (T_POINT2D{0, 0}));
  EXPECT_EQ(Membs()->Find(footings[0])->nSectK, kFootingSect);
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
  EXPECT_TRUE(modal.empty());

  // Line foundations under walls the same way.
  const UINT w1 = AddWall(k1F, 0, 6000, 6000, 6000);
  const UINT w2 = AddWall(k1F, 6000, 6000, 6000, 12000);
  // The footing command is ended first, so that FL starts from a fresh state with its own
  // selection.
  h->EndCommand(FALSE, TRUE);
  Select({w1, w2});
  TypeAll({"FL", ""});
  // The walls meet at (6000, 6000), yet each gets a line foundation of its own.
  EXPECT_EQ(Of(215).size(), 2u);
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
}

TEST_F(ByMembsTest, ASelectionWithoutTheRightMembersIsRefusedAndKept) {
  const UINT column = AddColumn(0, 0);
  const UINT beam = AddBeam(0, 0, 6000, 0);
  const UINT w1 = AddWall(k1F, 0, 6000, 6000, 6000);
  const UINT w2 = AddWall(k1F, 6000, 6000, 12000, 6000);
  struct Case {
    std::vector<const char*> answers;
    std::vector<UINT> selection;
    const char* message;
  };
  // FM takes two empty answers: one closes the selection, the other accepts the offered end
  // distance. The last case has walls, but both lie on y = 6000 from x = 0 to 12000, so their hull
  // is a line without area.
  for (const Case& c : {Case{{"FI", ""}, {beam}, "IDS_MAIN_COMMAND_COLUMN_ISNOT_SELECTED"},
                        Case{{"FL", ""}, {column, beam}, "IDS_MAIN_COMMAND_WALL_ISNOT_SELECTED"},
                        Case{{"FM", "W", "", ""}, {beam}, "IDS_MAIN_COMMAND_WALL_ISNOT_SELECTED"},
                        Case{{"FM", "W", "", ""}, {w1, w2}, "IDS_MAIN_CMD_FOUN_MAT_INVALID_WALL_SELECTION"}}) {
    // The command and the messages of the previous case are dropped, because each case expects
    // exactly one message.
    h->EndCommand(FALSE, TRUE);
    modal.clear();
    Select(c.selection);
    for (const char* a : c.answers) Type(a);
    EXPECT_EQ(modal, (std::vector<std::string>{T(c.message)})) << c.answers[0];
    std::vector<UINT> kept;
    doc.GetViewCtrl()->GetAllSelectedMemb(kept);
    EXPECT_EQ(kept, c.selection) << c.answers[0];
  }
  // Checked once after all the cases: no refusal may have left a footing, a line foundation or a
  // mat behind.
  EXPECT_TRUE(Of(103).empty());
  EXPECT_TRUE(Of(215).empty());
  EXPECT_TRUE(Of(310).empty());
}

TEST_F(ByMembsTest, TheMatOfWallsAtTwoLevelsLiesAtTheLowerBase) {
  const UINT low = AddWall(k1F, 0, 0, 6000, 0);
  const UINT high = AddWall(k2F, 6000, 0, 6000, 6000);
  // The upper wall is selected first, so taking the base of the first wall would give the wrong
  // level.
  Select({high, low});
  TypeAll({"FM", "W", "", ""});

  const std::vector<UINT> mats = Of(310);
  ASSERT_EQ(mats.size(), 1u);
  std::vector<T_POINT3D> corners;
  Membs()->GetPontDList3D(mats[0], corners);
  // The walls share (6000, 0), so the four wall ends give three distinct points and the hull is a
  // triangle.
  ASSERT_EQ(corners.size(), 3u);
  for (const T_POINT3D& p : corners) EXPECT_DOUBLE_EQ(p.z, 1000) << "1F's level, the base of the lower wall";
  std::vector<std::pair<double, double>> plan;
  for (const T_POINT3D& p : corners) plan.push_back({p.x, p.y});
  // Sorting makes the comparison independent of the corner the outline starts at and of its
  // direction.
  std::sort(plan.begin(), plan.end());
  EXPECT_EQ(plan, (std::vector<std::pair<double, double>>{{0, 0}, {6000, 0}, {6000, 6000}}));
  // For a mat, nSectK holds a thickness key, not a section key.
  EXPECT_EQ(Membs()->Find(mats[0])->nSectK, kMatThik);
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
}

TEST_F(ByMembsTest, AWallWithFewerThanTwoNodesIsLeftOutOfTheMat) {
  // Three sides of a 6000 by 4000 rectangle; the hull has to close the open side at x = 0.
  std::vector<UINT> walls{AddWall(k1F, 0, 0, 6000, 0), AddWall(k1F, 6000, 0, 6000, 4000),
                          AddWall(k1F, 6000, 4000, 0, 4000)};
  {
    CDBCommandGuard step(DB(), "damaged wall");
    T_MEMB_D broken;
    broken.nMembType = 202;
    broken.nStorK = k1F;
    // One node only, borrowed from the first wall, so this record has no second end to give to the
    // outline.
    broken.nodes.push_back(Membs()->Find(walls[0])->GetPontI());
    const UINT key = Membs()->GetNewKey();
    ASSERT_TRUE(Membs()->PrivateAdd(key, broken));
    // Placed first, so the damaged wall is met before the sound ones and must not stop the
    // command.
    walls.insert(walls.begin(), key);
  }
  Select(walls);
  TypeAll({"FM", "W", "", "500"});

  const std::vector<UINT> mats = Of(310);
  ASSERT_EQ(mats.size(), 1u);
  std::vector<T_POINT3D> corners;
  Membs()->GetPontDList3D(mats[0], corners);
  std::vector<std::pair<double, double>> plan;
  for (const T_POINT3D& p : corners) plan.push_back({p.x, p.y});
  std::sort(plan.begin(), plan.end());
  // The hull runs from 0 to 6000 in x and from 0 to 4000 in y; 500 on each side gives -500 to 6500
  // and -500 to 4500.
  EXPECT_EQ(plan, (std::vector<std::pair<double, double>>{{-500, -500}, {-500, 4500}, {6500, -500}, {6500, 4500}}))
      << "the walls' hull grown by the end distance";
}

}  // namespace
