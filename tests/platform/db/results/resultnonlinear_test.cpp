// The input of the nonlinear analyses in the result database: hinge assignments replace a
// member's earlier one in one undoable step, and no run empties the input.
#include "platform/db/results/resultnonlinear.h"

#include <gtest/gtest.h>

#include "platform/db/dbcommand.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/undoctrl.h"

namespace {

// Exercises hinge assignments on the result database of a CMDBCtrl that gtest builds anew for each
// test. SetUp stores members 1 to 3 and the named properties 1 and 2, which the tests then pair
// through TR_Add_Replace and read back through Membs. One test follows the assignments through an
// undo, the other sends a generation run through CResultWriter and looks at which tables still
// hold records.
class NonlinearInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    post = mdb.GetDBPost();
    CDBCommandGuard step(post, "members");
    for (UINT k : {1u, 2u, 3u}) post->GetTable<CClassPMemb>()->PrivateAdd(k, T_PMEMB_D{});
    T_PHGT_D h;
    h.strName = "H1";
    post->GetTable<CClassPhgt>()->PrivateAdd(1, h);
    h.strName = "H2";
    post->GetTable<CClassPhgt>()->PrivateAdd(2, h);
  }
  CClassPhge* Phge() const { return post->GetTable<CClassPhge>(); }
  std::vector<UINT> Membs(UINT nProp) const {
    std::vector<UINT> m;
    Phge()->GetAssignedMembList(nProp, m);
    return m;
  }

  CMDBCtrl mdb;
  DB_CDataBase* post = nullptr;
};

TEST_F(NonlinearInputTest, AnAssignmentReplacesTheMembersEarlierOneInOneUndoableStep) {
  ASSERT_TRUE(Phge()->TR_Add_Replace(0, 1, {1, 2}));
  // Taken after the first assignment, so the entries left by SetUp and by that call do not enter
  // the comparison.
  const int nUndo = post->GetUndoCtrl()->GetUndoCount();
  // Member 9 is not in the analysis model and is passed over.
  ASSERT_TRUE(Phge()->TR_Add_Replace(0, 2, {2, 3, 9}));
  EXPECT_EQ(post->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(Membs(1), std::vector<UINT>{1});
  EXPECT_EQ(Membs(2), (std::vector<UINT>{2, 3}));
  // One record per assigned member: member 1 with property 1, members 2 and 3 with property 2.
  // Member 2 has moved, not gained a second record.
  EXPECT_EQ(Phge()->GetCount(), 3u);
  std::map<UINT, UINT> byMemb;
  // The map leads from a member to the key of its assignment record, which GetPropertyName takes,
  // not the property key.
  Phge()->GetKeyList(byMemb);
  std::string name;
  ASSERT_TRUE(Phge()->GetPropertyName(byMemb[3], name));
  EXPECT_EQ(name, "H2");
  EXPECT_TRUE(Phge()->IsAssigned(1));

  ASSERT_TRUE(post->GetUndoCtrl()->Undo());
  EXPECT_EQ(Membs(1), (std::vector<UINT>{1, 2}));
  EXPECT_TRUE(Membs(2).empty());
  EXPECT_FALSE(Phge()->TR_Add_Replace(0, 2, {7, 8}));  // no member of the analysis model
  EXPECT_EQ(Phge()->GetCount(), 2u);
}

TEST_F(NonlinearInputTest, AGenerationKeepsTheInput) {
  {
    // The block closes this step before the writer starts, since CResultWriter::Begin refuses
    // while a step is open.
    CDBCommandGuard step(post, "input");
    post->GetTable<CClassInld>()->PrivateAdd(CClassInld::KEY_PUSHOVER, T_INLD_D{1.0, 0.5});
    post->GetTable<CClassPolc>()->PrivateAdd(1, T_POLC_D{"PO1", 1, 2, 2});
    post->GetTable<CClassThnf>()->PrivateAdd(1, T_THNF_D{"EQ", 0.4, 0.2});
  }
  ASSERT_TRUE(Phge()->TR_Add_Replace(0, 1, {1}));
  CResultWriter w(post);
  T_PRUN_D run;
  run.nRunKind = RUN_KIND_GENERATION;
  run.strEngineId = "test";
  ASSERT_TRUE(w.Begin(run));
  ASSERT_TRUE(w.Commit());
  EXPECT_EQ(post->GetTable<CClassPMemb>()->GetCount(), 0u);  // the analysis model went
  for (const CClassBase* p : std::initializer_list<const CClassBase*>{
           post->GetTable<CClassInld>(), post->GetTable<CClassPolc>(), post->GetTable<CClassThnf>(),
           post->GetTable<CClassPhgt>(), Phge()})
    EXPECT_GT(p->GetCount(), 0u) << p->GetTableName();
}

}  // namespace
