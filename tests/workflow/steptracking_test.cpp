// Step completion tracking over the model kernel: a committed change names the steps whose data
// it touched, and each step's checker chooses its image.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/base/updatebus.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/modeltables.h"
#include "src/workflow/class2menuidmapper.h"
#include "src/workflow/tavrinmenutree.h"
#include "src/workflow/tavrinmodulemgr.h"
#include "src/workflow/treeimageupdator.h"

namespace {

// Keeps the change list of the latest code-3 broadcast.
class LastChanges : public CDBUpdateConnector {
 public:
  // Filters on both the hint's type and its code, then copies the list, so that a test can read it
  // after the broadcast has returned.
  void OnUpdate(CView*, long lHint, CObject* pHint) override {
    if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint); p && lHint == UPDATE_RECORDS_COMMITTED) hint = *p;
  }
  T_UPDATE_DBCHANGES hint;
};

// The road map's step tree: an item per ITEM key, holding its image.
class FakeStepTree : public ITavrinStepTree {
 public:
  // The item handed out is the address of the image inside the map, which stays valid while other
  // keys are added. A key without an item gives null.
  void* FindStepItem(const std::string& key) override {
    auto it = images.find(key);
    return it == images.end() ? nullptr : &it->second;
  }
  // Expects a pointer that came from FindStepItem and turns it back into the image it addresses.
  void SetStepImage(void* pItem, int nImage) override { *static_cast<int*>(pItem) = nImage; }
  std::map<std::string, int> images;
};

T_MEMB_D Member(int nType) {
  T_MEMB_D m;
  m.nMembType = nType;
  m.nStorK = CClassStor::kFirstStoryKey;
  return m;
}

// Runs the chain from a commit to an image: the database broadcasts its changes, the listener
// keeps them, the mapper turns them into menu ids, and UpdateStepImages sets the images of the
// steps with those ids.
class StepTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    // The new model already has a module and a plan, which is why MODULE and PLAN start with
    // images 2 and 3 while COLUMN and BEAM start with 1.
    db.InitNewModel();
    menuTree.Build(CMenuNode::Popup(
        "", {CMenuNode::Popup("Analysis & Design",
                              {CMenuNode::Command("Analysis", 33652), CMenuNode::Command("Reactions", 32884)})}));
    // Two steps are special: NOTE has menu id 0, and NOITEM has an id but gets no tree item, so
    // the update has to cope with a null item.
    steps = {{"COLUMN", 33730}, {"BEAM", 33731},  {"MODULE", 32806}, {"PLAN", 33931},
             {"RUN", 33652},    {"TABLE", 32884}, {"NOTE", 0},       {"NOITEM", 33733}};
    // -1 is an image no checker gives, so a step that the update passed over can be told from one
    // it set.
    for (const auto& step : steps)
      if (step.strItemKey != "NOITEM") tree.images[step.strItemKey] = -1;
    // A null id set stands for every step, unlike an empty set, for which AfterCommit does not run
    // the update.
    UpdateStepImages(steps, nullptr, &db, menuTree, tree);
  }
  // Runs the image update for the steps the latest commit concerns; the ids it named.
  std::set<UINT> AfterCommit() {
    std::set<UINT> ids;
    CClass2MenuIDMapper().CollectMenuIds(&changes.hint, ids);
    if (!ids.empty()) UpdateStepImages(steps, &ids, &db, menuTree, tree);
    return ids;
  }
  DB_CDataBase db;
  LastChanges changes;
  CTavrinMenuTree menuTree;
  std::vector<T_TAVRIN_STEP_REF> steps;
  FakeStepTree tree;
};

TEST_F(StepTracking, EveryStepWithAMenuIdGetsItsImage) {
  EXPECT_EQ(tree.images,
            (std::map<std::string, int>{
                {"COLUMN", 1}, {"BEAM", 1}, {"MODULE", 2}, {"PLAN", 3}, {"RUN", 5}, {"TABLE", 4}, {"NOTE", -1}}));
  const std::map<std::string, int> before = tree.images;
  UpdateStepImages(steps, nullptr, nullptr, menuTree, tree);  // no document: nothing to look at
  EXPECT_EQ(tree.images, before);
}

TEST_F(StepTracking, FirstColumnTurnsTheColumnStepOnly) {
  CClassMemb* pMemb = db.GetClassMemb();
  ASSERT_TRUE(pMemb->TR_Add(1, Member(CClassMemb::MEMB_COLUMN)));
  EXPECT_EQ(AfterCommit(), std::set<UINT>{33730});
  EXPECT_EQ(tree.images["COLUMN"], 3);
  EXPECT_EQ(tree.images["BEAM"], 1);

  ASSERT_TRUE(pMemb->TR_Del(1));  // a deleted member no longer tells its type
  // Tests for membership instead of equality: without the member's type the ids of other member
  // steps may be named as well.
  EXPECT_TRUE(AfterCommit().count(33730));
  EXPECT_EQ(tree.images["COLUMN"], 1);
}

TEST_F(StepTracking, PileAndUnwatchedTablesChangeNothing) {
  ASSERT_TRUE(db.GetClassMemb()->TR_Add(1, Member(CClassMemb::MEMB_PILE)));
  EXPECT_TRUE(AfterCommit().empty());
  ASSERT_TRUE(db.GetTable<CClassPlan>()->TR_Add(2, T_PLAN_D{"2F", 0, 0}));
  EXPECT_TRUE(AfterCommit().empty()) << "the plan table is not watched";
}

TEST_F(StepTracking, AddingAModuleGivesTwo) {
  // SetUp has already set this image to 2, so without the reset the last check would pass even if
  // the update did nothing.
  tree.images["MODULE"] = -1;
  ASSERT_TRUE(db.GetTable<CClassMdul>()->TR_Add(2, T_MDUL_D{"Module 2", 10.0}));
  EXPECT_EQ(AfterCommit(), std::set<UINT>{32806});
  EXPECT_EQ(tree.images["MODULE"], 2);
}

TEST(StepCheckers, PlanStepNeedsPlanOneOrTwoPlans) {
  DB_CDataBase db;
  CClassPlan* pPlan = db.GetTable<CClassPlan>();
  // Makes a new checker on each call, so the image reflects the tables as they are at that moment.
  // InitNewModel is not called in this test, so the plan table starts empty.
  auto image = [&] { return CreateTreeImageUpdator(33931, &db)->GetImage(); };
  EXPECT_EQ(image(), 1) << "no plan";
  ASSERT_TRUE(pPlan->TR_Add(5, T_PLAN_D{"5F", 0, 0}));
  EXPECT_EQ(image(), 1) << "one plan, not of key 1";
  ASSERT_TRUE(pPlan->TR_Add(6, T_PLAN_D{"6F", 0, 0}));
  EXPECT_EQ(image(), 3) << "two plans";
}

TEST(StepCheckers, TwentyIdsHaveCheckersAndAMissingTableCountsAsNoData) {
  DB_CDataBase db;
  int nCheckers = 0;
  // Walks the mapper's own rows, so a row added without a matching checker fails here. The
  // expected total below has to follow such a change.
  for (const CClass2MenuIDMapper::T_ROW& row : CClass2MenuIDMapper::GetRows()) {
    std::unique_ptr<CTreeImageUpdator> p = CreateTreeImageUpdator(row.nMenuID, &db);
    ASSERT_TRUE(p) << row.nMenuID;
    ++nCheckers;
    const int nImage = p->GetImage();
    EXPECT_TRUE(nImage == 1 || nImage == 2 || nImage == 3) << row.nMenuID;
  }
  EXPECT_EQ(nCheckers, 20);
  EXPECT_EQ(CreateTreeImageUpdator(32823, &db)->GetImage(), 1) << "the model has no model control table";
  // 33652 is a run command: its step gets an image in the fixture above, but not from a checker.
  EXPECT_FALSE(CreateTreeImageUpdator(33652, &db));
}

TEST(StepMapper, RowsInOrderAndOneMapperPerProcess) {
  CClass2MenuIDMapper mapper;
  // The lookup key is the class id times ten plus a command code. A class id of 12 would make 125
  // for code 5 and 121 for code 1, and member types are told apart only under code 5.
  EXPECT_EQ(mapper.GetMenuId(CClassMemb::m_nClassID * 10 + 5, CClassMemb::MEMB_BRACE), 33739u);
  EXPECT_EQ(mapper.GetMenuId(CClassMemb::m_nClassID * 10 + 5, CClassMemb::MEMB_PILE), 0u);
  EXPECT_EQ(mapper.GetMenuId(CClassMemb::m_nClassID * 10 + 1, CClassMemb::MEMB_BRACE), 0u) << "only the command code";
  std::set<UINT> ids;
  EXPECT_FALSE(mapper.CollectMenuIds(nullptr, ids));

  CDynModuleMgr mgr;
  SetTavrinModuleMgr(&mgr);
  CClass2MenuIDMapper* p = CClass2MenuIDMapper::GetInstance();
  EXPECT_EQ(CClass2MenuIDMapper::GetInstance(), p);
  EXPECT_EQ(mgr.GetDynModule(CClass2MenuIDMapper::kModuleKey), p);
  // Clears the global pointer before the local manager goes out of scope.
  SetTavrinModuleMgr(nullptr);
}

}  // namespace
