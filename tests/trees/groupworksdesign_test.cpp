// The design commands of the group tree on an in-memory tree: redesigning with its refusal and
// question, base plates, fixing and releasing results, the shear-reinforcement deletion and the
// selection by strength ratio.
#include <algorithm>
#include <memory>

#include "platform/db/results/resultreserved.h"
#include "tests/platform/db/results/postresults.h"
#include "tests/support/scriptedengine.h"
#include "tests/trees/grouptreefixture.h"

namespace {

using namespace grouptreetest;

constexpr const char* kNoResults = "그룹 설계 기능은 후처리에서만 사용가능합니다.";
constexpr const char* kAskRelease = "설계고정된 그룹이 존재합니다. 해제 후 계속 하시겠습니까?";
constexpr const char* kNoGroup = "선택된 그룹이 없습니다. 그룹을 선택하세요.!!";

// The update codes every listener heard.
class HeardCodes : public CDBUpdateConnector {
 public:
  std::vector<long> codes;
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
  size_t Count(long lHint) const { return std::count(codes.begin(), codes.end(), lHint); }
};

class GroupTreeDesignTest : public GroupTreeFixture {
 protected:
  void SetUp() override {
    GroupTreeFixture::SetUp();
    CDBCommandGuard step(db, "groups");
    const UINT u = AddUgrp("B", 271);
    // Both groups are created alike, with 1 as AddGroup's last argument. What sets them apart is
    // nLockResult, which the lines below write on B_1 alone.
    fixed = AddGroup("B_1", 271, u, {1}, 1);
    free = AddGroup("B_2", 271, u, {2}, 1);
    // The record is copied, changed and written back through PrivateModify inside the command
    // step; changing the copy alone would leave the database as it was.
    T_MGRP_D r = *Mgrp()->Find(fixed);
    r.nLockResult = 1;
    Mgrp()->PrivateModify(fixed, r);
  }
  // A failing ASSERT_TRUE leaves only this helper, not the test that called it. The fixture keeps
  // its own shared pointer to the engine, so a test can read the recorded calls after the run
  // controller has been given it.
  void GiveResultsAndEngine() {
    ASSERT_TRUE(postresults::GiveStaticResults(doc.GetMDBCtrl()->GetDBPost()));
    engine = std::make_shared<CScriptedEngine>();
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, engine);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const ModalRequest& r : requests) out.push_back(r.text);
    return out;
  }
  int Locked(UINT k) { return Mgrp()->Find(k)->nLockResult; }

  UINT fixed = 0, free = 0;
  std::shared_ptr<CScriptedEngine> engine;
  HeardCodes heard;
};

TEST_F(GroupTreeDesignTest, RedesignNeedsResultsAndAsksBeforeItReleasesFixedGroups) {
  Select({ItemOf(fixed), ItemOf(free)});
  EXPECT_FALSE(tree.RedesignSelectedGroups());
  // The selection holds a locked group, yet only the refusal appears, so the results are checked
  // before the release question is put.
  EXPECT_EQ(Texts(), Strings{kNoResults}) << "no question without results";

  GiveResultsAndEngine();
  requests.clear();
  answers.push_back({IDNO, {}, {}});
  Select({ItemOf(fixed), ItemOf(free)});
  EXPECT_FALSE(tree.RedesignSelectedGroups());
  EXPECT_EQ(Texts(), Strings{kAskRelease});
  // Answering no keeps the lock and starts no run.
  EXPECT_EQ(Locked(fixed), 1);
  EXPECT_TRUE(engine->GetCalls().empty());

  answers.push_back({IDYES, {}, {}});
  Select({ItemOf(fixed), ItemOf(free)});
  EXPECT_TRUE(tree.RedesignSelectedGroups());
  // Answering yes releases the lock and makes a single run that carries both keys, not one run for
  // each group.
  EXPECT_EQ(Locked(fixed), 0);
  ASSERT_EQ(engine->GetCalls().size(), 1u);
  EXPECT_EQ(engine->GetCalls()[0].type, ERunType::GroupDesign);
  EXPECT_EQ(engine->GetCalls()[0].groupKeys, (std::vector<UINT>{fixed, free}));
  EXPECT_EQ(heard.Count(UPDATE_GROUP_DESIGN_FINISHED), 1u);

  // A run that fails tells nobody; nothing selected only says so.
  doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_DESIGN, nullptr);
  // Only the unlocked group is selected, so no release question arises and no answer has to be
  // queued; the empty engine slot is what makes the call return FALSE.
  Select({ItemOf(free)});
  EXPECT_FALSE(tree.RedesignSelectedGroups());
  EXPECT_EQ(heard.Count(UPDATE_GROUP_DESIGN_FINISHED), 1u);
  requests.clear();
  Select({FindCode(GroupCode::PRECISION)});
  // An empty selection returns TRUE although nothing was designed, so TRUE is no proof that a run
  // took place.
  EXPECT_TRUE(tree.RedesignSelectedGroups());
  EXPECT_EQ(Texts(), Strings{kNoGroup});
}

TEST_F(GroupTreeDesignTest, BasePlatesAndFixingResultsTakeTheSelectionWithoutAQuestion) {
  Select({ItemOf(free)});
  tree.OnGroupBasePlateRedesign();
  EXPECT_EQ(Texts(), Strings{kNoResults});
  GiveResultsAndEngine();
  requests.clear();
  // The selected group is locked, which made the ordinary redesign ask; the base-plate command
  // runs without asking.
  Select({ItemOf(fixed)});
  tree.OnGroupBasePlateRedesign();
  EXPECT_TRUE(requests.empty());
  ASSERT_EQ(engine->GetCalls().size(), 1u);
  EXPECT_EQ(engine->GetCalls()[0].type, ERunType::BasePlateGroupDesign);
  EXPECT_EQ(heard.Count(UPDATE_GROUP_DESIGN_FINISHED), 1u);

  // A user-group item stands for every group under it.
  Select({FindCode(GroupCode::BEAMS + 2)});
  tree.OnGroupFixResult();
  // The first group was locked already and counts 1, so the sum reaches 2 only if the second went
  // from 0 to 1.
  EXPECT_EQ(Locked(fixed) + Locked(free), 2);
  Select({ItemOf(free)});
  tree.OnGroupReleaseResult();
  // The tens digit is the first group's lock and the units digit the second's: 10 means only the
  // selected group was released, while 1 would mean the wrong one was.
  EXPECT_EQ(Locked(fixed) * 10 + Locked(free), 10);
  EXPECT_TRUE(tree.ReleaseAllDesignResults());
  EXPECT_EQ(Locked(fixed) + Locked(free), 0);
  EXPECT_TRUE(tree.FixAllDesignResults());
  EXPECT_EQ(Locked(fixed) + Locked(free), 2);

  // Nothing selected (or no group at all) only says so; the shear-reinforcement deletion finds
  // no result to delete and changes nothing.
  requests.clear();
  Select({FindCode(GroupCode::PRECISION)});
  tree.OnGroupFixResult();
  tree.OnGroupDeleteShearReinf();
  Select({ItemOf(free)});
  const int nUndos = Undos();
  tree.OnGroupDeleteShearReinf();
  EXPECT_EQ(Undos(), nUndos);
  EXPECT_EQ(heard.Count(UPDATE_GROUP_DESIGN_FINISHED), 1u);
  {
    CDBCommandGuard step(db, "none");
    Mgrp()->PrivateDel(fixed);
    Mgrp()->PrivateDel(free);
  }
  EXPECT_TRUE(tree.FixAllDesignResults());
  // The three texts come from fixing and from deleting shear reinforcement with the precision item
  // selected, and from fixing all once both groups were gone. The deletion on a real group added
  // none.
  EXPECT_EQ(Texts(), (Strings{kNoGroup, kNoGroup, kNoGroup}));
}

TEST_F(GroupTreeDesignTest, SelectingByStrengthRatioSelectsTheGroupsAnalysisMembersWithinTheRange) {
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  UINT g = 0;
  {
    CDBCommandGuard step(db, "pieces");
    g = AddGroup("P", 101, AddUgrp("P", 101), {3}, 1);
    T_MGRP_D r = *Mgrp()->Find(g);
    r.prels = {61, 62, 63, 64};
    Mgrp()->PrivateModify(g, r);
  }
  {
    CDBCommandGuard step(post, "ratios");
    // Piece 64 belongs to the group but gets no ratio record. Of the other three, only 62 with 0.7
    // lies between 0.5 and 1.0; 0.3 falls below and 1.2 above.
    for (auto [k, d] : {std::pair<UINT, double>{61, 0.3}, {62, 0.7}, {63, 1.2}}) {
      T_PRSTR_D r;
      r.dRatio0 = d;
      post->GetTable<CClassPRstr>()->PrivateAdd(k, r);
    }
  }
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  Select({ItemOf(g)});
  // The answers are used in order: 1 to 0.5 runs backwards and brings the dialog up again, then
  // 0.5 to 1.0 is accepted.
  answers.push_back({IDOK, {}, {{"from", "1"}, {"to", "0.5"}}});
  answers.push_back({IDOK, {}, {{"from", "0.5"}, {"to", "1.0"}}});
  tree.OnGroupSelectByStrength();
  ASSERT_EQ(requests.size(), 2u) << "a range that runs backwards is asked again";
  EXPECT_EQ(requests[0].kind, "CCmdSelectMembStrengthDlg");
  EXPECT_EQ(GetModalParam(requests[0], "groupKey"), std::to_string(g));
  // The second request carries the "from" that was just entered, so the rejected input is offered
  // again.
  EXPECT_EQ(GetModalParam(requests[1], "from"), "1");
  std::vector<UINT> selected;
  post->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, selected);
  EXPECT_EQ(selected, std::vector<UINT>{62});
}

}  // namespace
