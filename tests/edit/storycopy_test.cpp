// Story copy (SCO) and drawing members (DM): the selection's story, the story names, the
// records written, and the selection keywords switched back however the commands end.
#include "edit/edittestfixture.h"

#include "platform/db/classmems.h"

namespace {

class StoryCopyTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // 2F on a plan of its own, so that naming it copies to it alone.
    T_STOR_D s;
    DB()->GetClassStor()->Get(k2F, s);
    s.nPlanK = 2;
    DB()->GetClassStor()->TR_Modify(k2F, s);
    Settle();
  }
  // A beam of 2F.
  UINT Beam2F(double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = k2F;
    p.nMembType = 201;
    p.nSectK = kBeamSect;
    std::vector<UINT> keys;
    CModeler2::Instance().TR_CreateLineMemberBy2Pos({x1, y1, 0}, {x2, y2, 0}, p, 0, nullptr, 0, 0, 0, 0, 0, &keys);
    return keys.empty() ? 0 : keys.front();
  }
  std::vector<std::vector<long>> PlanEndsOn(UINT story, int type) {
    std::vector<std::vector<long>> out;
    for (UINT k : Membs(type))
      if (DB()->GetClassMemb()->GetStorK(k) == story) out.push_back(PlanEnds(k));
    return out;
  }
  UINT NodesOn(UINT story) { return DB()->GetClassPont()->CountOfStory(story); }
  CClassMems* Mems() { return DB()->GetTable<CClassMems>(); }
};

TEST_F(StoryCopyTest, CopiesTheSelectionToTheNamedStoryInOneStep) {
  const UINT beam = Beam(0, 0, 6000, 0);
  Settle();
  Select({}, {beam});
  Type("SCO");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_STORY_COPY_HELP"));
  Type("2F");
  EXPECT_EQ(PlanEndsOn(k2F, 201), (std::vector<std::vector<long>>{{0, 0, 6000, 0}}));
  EXPECT_EQ(NodesOn(k2F), 2u);
  EXPECT_EQ(PlanEndsOn(k1F, 201).size(), 1u);
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(StoryCopyTest, RefusesASelectionOfTwoStoriesAndUnknownStoryNames) {
  const UINT node = Node(5000, 0);
  const UINT upper = Beam2F(0, 0, 3000, 0);
  Settle();
  Select({node}, {upper});
  Type("SCO");
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], T("IDS_TM_STOR_ERROR_You_can_select_point_at_one_story"));
  EXPECT_TRUE(SelectedMembs().empty());
  EXPECT_EQ(h->GetStep(), 2);

  // A new selection of one story is taken at Enter; a name of no story is asked again.
  Select({node}, {});
  Type("");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_STORY_COPY_HELP"));
  Type("XX");
  EXPECT_EQ(h->GetStep(), 3);
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_STORY_COPY_HELP"));
  bool bLine = false;
  for (const std::string& l : History()) bLine = bLine || l == DBFormatMessage(T("IDS_MAIN_CMD_STORY_COPY_NO_STORY_s"), "XX");
  EXPECT_TRUE(bLine);
  EXPECT_EQ(Undos(), 0);
  Type("2F");
  EXPECT_EQ(NodesOn(k2F), 3u);  // the 2F beam's two nodes and the copied node
  EXPECT_EQ(Undos(), 1);
}

// SCO and DM read story names with the selection keywords off, and switch them back on every
// end: a normal one and a cancel.
TEST_F(StoryCopyTest, SelectionKeywordsComeBackAfterEveryEnd) {
  struct Case {
    const char* command;
    const char* last;  // "" cancels at the story prompt
  };
  for (const Case& c : {Case{"SCO", "2F"}, Case{"SCO", ""}, Case{"DM", "RR"}, Case{"DM", ""}}) {
    SCOPED_TRACE(std::string(c.command) + " " + c.last);
    const UINT beam = Beam(0, 1000 * (Membs(201).size() + 1), 6000, 1000 * (Membs(201).size() + 1));
    Select({}, {beam});
    I_ModelBase::m_bCanSelectMode = true;
    Type(c.command);
    EXPECT_FALSE(I_ModelBase::m_bCanSelectMode);
    Type(c.last);
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_TRUE(I_ModelBase::m_bCanSelectMode);
  }
}

TEST_F(StoryCopyTest, DrawingMembersRecordTheLastStoryAndAreRemovedWithOptionR) {
  const UINT b1 = Beam(0, 0, 6000, 0);
  const UINT b2 = Beam(0, 3000, 6000, 3000);
  const UINT col = Column(0, 6000);
  const UINT brace = LineMemb(0, 0, 6000, 3000, 206);
  {
    T_MEMS_D old;
    old.nStorKind = T_MEMS_D::STORY_BY_NAME;
    old.nStorK = k1F;
    Mems()->TR_Add(b2, old);
  }
  Settle();
  Select({}, {b1, b2, col, brace});
  TypeAll({"DM", "RR"});
  for (UINT k : {b1, b2, col}) {
    T_MEMS_D rec;
    ASSERT_TRUE(Mems()->Get(k, rec));
    EXPECT_EQ(rec.nStorKind, T_MEMS_D::STORY_LAST);
    EXPECT_EQ(rec.nStorK, k2F);
  }
  EXPECT_FALSE(Mems()->Exist(brace));
  EXPECT_EQ(Undos(), 1);

  // R: the chosen members' records go; the story answer is not read.
  Select({}, {});
  TypeAll({"DM", "R"});
  Select({}, {b1, col});
  TypeAll({"", "ANY"});
  EXPECT_FALSE(Mems()->Exist(b1));
  EXPECT_FALSE(Mems()->Exist(col));
  EXPECT_TRUE(Mems()->Exist(b2));
  EXPECT_EQ(h->GetStep(), 0);

  // Braces alone: nothing to record.
  Select({}, {brace});
  Type("DM");
  EXPECT_EQ(h->GetStep(), 0);
  bool bLine = false;
  for (const std::string& l : History()) bLine = bLine || l == T("IDS_MAIN_ERR_DRAW_MEMB_NO");
  EXPECT_TRUE(bLine);
}

// When its step cannot be opened, DM writes no record and ends, even while an open step of
// another caller would take the records.
TEST_F(StoryCopyTest, DrawingMembersWriteNothingWhenTheStepIsRefused) {
  const UINT beam = Beam(0, 0, 6000, 0);
  Settle();
  Select({}, {beam});
  I_ModelBase::m_bCanSelectMode = true;
  Type("DM");
  CDBCommand outer(DB());
  ASSERT_TRUE(outer.Begin());
  CDBCommand::RefuseNextBeginsForTest(1);
  Type("RR");
  CDBCommand::RefuseNextBeginsForTest(0);
  EXPECT_FALSE(Mems()->Exist(beam));
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_TRUE(I_ModelBase::m_bCanSelectMode);
}

}  // namespace
