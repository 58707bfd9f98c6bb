// The offset command (OM) over the real model: eccentricity records by a displacement in the
// members' local axes or by base members, and the selections it refuses.
#include <map>

#include "edit/edittestfixture.h"
#include "platform/db/analysis/endtransfer.h"
#include "platform/db/classoffs.h"
#include "platform/db/results/resultmodel.h"
#include "src/frame/mainframebaseimpl.h"

namespace {

// The frame services with the toolbar toggles recorded; the newest services object is the live one.
class RecServices : public I_MainFrameBaseImpl {
 public:
  int IsToolbarButtonCheckedImpl(UINT nID) override { return toggles[nID]; }
  void SetCheckToolbarButtonImpl(UINT nID, BOOL bOn) override { toggles[nID] = bOn; }
  std::map<UINT, BOOL> toggles;
};

class OffsetTest : public EditTest {
 protected:
  T_OFFS_D Offs(UINT key) {
    const T_OFFS_D* p = DB()->GetTable<CClassOffs>()->Find(key);
    return p ? *p : T_OFFS_D{};
  }
  bool HasOffs(UINT key) { return DB()->GetTable<CClassOffs>()->Find(key) != nullptr; }
  std::string MembNo(UINT key) { return std::to_string(DB()->GetClassMemb()->GetMembNoByKey(key)); }
};

TEST_F(OffsetTest, ADisplacementAddsItsLocalComponentsToTheEccentricitiesEveryRun) {
  const UINT col = Column(0, 0);
  const UINT beam = Beam(1000, 0, 7000, 0);
  Settle();
  // A column's local z is global x and its local y is minus global y; a beam along x has
  // local y along global y, to its left, where its eccentricity counts positive.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Select({}, {col});
    Type("OM");
    EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_OFFSET_BASE_COORDINATE"));
    TypeAll({"0,0,0", "100,0,0"});
    EXPECT_EQ(h->GetStep(), 0);
    const T_OFFS_D c = Offs(col);
    EXPECT_EQ(c.nOffsType, T_OFFS_D::OFFS_BY_DISPLACEMENT);
    EXPECT_NEAR(c.dEcc1, 0.0, 1e-9);
    EXPECT_NEAR(c.dEcc2, 100.0 * run, 1e-9);
    EXPECT_EQ(Undos(), run);
  }
  Select({}, {beam});
  TypeAll({"OM", "0,0,0", "@0,100,0"});
  EXPECT_EQ(Offs(beam).nOffsType, T_OFFS_D::OFFS_BY_DISPLACEMENT);
  EXPECT_NEAR(Offs(beam).dEcc1, 100.0, 1e-9);
  EXPECT_NEAR(Offs(beam).dEcc2, 0.0, 1e-9);
}

// A displacement to a beam's left puts its analysis element on its left, where the analysis
// model reads a positive eccentricity.
TEST_F(OffsetTest, ADisplacementToTheLeftPutsTheAnalysisElementOnTheLeft) {
  const UINT beam = Beam(1000, 0, 7000, 0);
  Settle();
  Select({}, {beam});
  TypeAll({"OM", "0,0,0", "@0,100,0"});
  const T_OFFS_D r = Offs(beam);
  T_MEMB_D m;
  std::vector<T_POINT3D> ends;
  ASSERT_TRUE(DB()->GetClassMemb()->Get(beam, m));
  ASSERT_TRUE(DB()->GetClassMemb()->GetPontDList3D(beam, ends));
  T_POFFS_D out;
  ASSERT_TRUE(CAnalysisEndTransfer::CalcOffsets(m, &r, false, ends[0], ends[1], ends[0], ends[1], out));
  EXPECT_NEAR(out.dOffs[1], 100.0, 1e-9);  // local y of a beam along +X is global +Y
  EXPECT_NEAR(out.dOffs[4], 100.0, 1e-9);
}

// The member-edge snap is on while the points are asked, and off however the command ends.
TEST_F(OffsetTest, MemberEdgeSnapIsOnWhileThePointsAreAsked) {
  const UINT col = Column(0, 0);
  Settle();
  RecServices services;
  constexpr UINT kMemberEdgeSnap = 34834;
  for (const bool bCancel : {false, true}) {
    SCOPED_TRACE(bCancel);
    Select({}, {col});
    Type("OM");
    EXPECT_TRUE(services.toggles[kMemberEdgeSnap]);
    if (bCancel)
      h->EndCommand(TRUE, TRUE);
    else
      TypeAll({"0,0,0", "100,0,0"});
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_FALSE(services.toggles[kMemberEdgeSnap]);
  }
}

TEST_F(OffsetTest, ColumnsWithBeamsOrWallsAreRefusedAndWallsAloneAreTaken) {
  const UINT col = Column(0, 0);
  const UINT beam = Beam(1000, 0, 7000, 0);
  const UINT wall = LineMemb(0, 5000, 6000, 5000, 202);
  ASSERT_NE(wall, 0u);
  Settle();
  struct Case {
    std::vector<UINT> membs;
    const char* refusal;  // null: taken
  } cases[] = {
      {{col, beam}, "기둥부재와 보/벽을 같이 선택할 수 없습니다."},
      {{col, wall}, "기둥부재와 보/벽을 같이 선택할 수 없습니다."},
      {{wall}, nullptr},
      {{beam, wall}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.membs.size());
    modal.clear();
    Select({}, c.membs);
    Type("OM");
    if (c.refusal) {
      EXPECT_EQ(modal, std::vector<std::string>{c.refusal});
      EXPECT_EQ(h->GetStep(), 0);
      EXPECT_TRUE(HistoryEndsWith(T("IDS_MAIN_Canceled")));
    } else {
      EXPECT_TRUE(modal.empty());
      EXPECT_EQ(h->GetStep(), 3);
      EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_OFFSET_BASE_COORDINATE"));
      h->EndCommand(TRUE, TRUE);
    }
  }
  EXPECT_EQ(Undos(), 0);
}

TEST_F(OffsetTest, BaseMembersAndASideWriteOffsetKindZero) {
  const UINT col = Column(0, 0);
  const UINT beam = Beam(1000, 0, 7000, 0);
  const UINT beam2 = Beam(1000, 3000, 7000, 3000);
  const UINT beam3 = Beam(1000, 6000, 7000, 6000);
  Settle();

  // Beams: any member is a base; a wrong number or side keeps the step.
  Select({}, {beam, beam2});
  TypeAll({"OM", "M"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_OFFSET_BASE_MEMBER"));
  Type("0");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_COMMAND_INVALID_MEMBERID")});
  EXPECT_EQ(h->GetStep(), 5);
  Type(MembNo(col));
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_OFFSET_BASE_DIRECTION"));
  Type("X");
  EXPECT_EQ(h->GetStep(), 7);
  Type("R");
  EXPECT_EQ(h->GetStep(), 0);
  for (UINT k : {beam, beam2}) {
    EXPECT_EQ(Offs(k).nOffsType, T_OFFS_D::OFFS_BY_BASE_MEMB);
    EXPECT_EQ(Offs(k).nBaseMemb1, col);
    EXPECT_EQ(Offs(k).nDir, 1);
  }

  // Columns: "T" and two beams of one type; a column as base is refused.
  modal.clear();
  Select({}, {col});
  TypeAll({"OM", "M", "T", MembNo(col).c_str()});
  EXPECT_EQ(modal, std::vector<std::string>{"보 또는 벽체 타입의 부재를 선택하셔야 합니다."});
  TypeAll({MembNo(beam2).c_str(), MembNo(beam3).c_str()});
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_EQ(Offs(col).nOffsType, T_OFFS_D::OFFS_BY_BASE_MEMB);
  EXPECT_EQ(Offs(col).nBaseMemb1, beam2);
  EXPECT_EQ(Offs(col).nBaseMemb2, beam3);
  EXPECT_FALSE(HasOffs(beam3));
}

}  // namespace
