// What the analysis-model generation copies from the model: load cases, stiffness factors on
// every piece, elastic links between the same nodes, member groups over analysis members.
#include "platform/db/analysis/analysiscopies.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/db/classelnk.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classsprs.h"
#include "platform/db/database.h"
#include "platform/db/results/resultwriter.h"

namespace {

T_PRUN_D Generation() {
  T_PRUN_D run;
  run.nRunKind = RUN_KIND_GENERATION;
  run.strEngineId = "generator";
  return run;
}

class AnalysisCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cases "DL" (D) and "LL" (L) under keys 4 and 2, a wind case between.
    ASSERT_TRUE(db.GetTable<CClassStld>()->TR_Add(4, {"DL", "D"}));
    ASSERT_TRUE(db.GetTable<CClassStld>()->TR_Add(2, {"LL", "L"}));
    ASSERT_TRUE(db.GetTable<CClassStld>()->TR_Add(3, {"WX", "W"}));
    // Beam 21 split in two (21, 101), wall 22, beam 23 one piece, member 24 without pieces.
    ASSERT_TRUE(db.GetTable<CClassFrsf>()->TR_Add(21, {{0.7, 0.7, 0.7, 0.7}}));
    ASSERT_TRUE(db.GetTable<CClassFrsf>()->TR_Add(24, {{0.5, 0.5, 0.5, 0.5}}));
    ASSERT_TRUE(db.GetTable<CClassWssf>()->TR_Add(22, {{0.35, 1.0, 0.7}}));
    // Links 3-9 and 3-77 (node 77 has no analysis node).
    T_ELNK_D link;
    link.nType = T_ELNK_D::TYPE_GENERAL;
    link.nPontI = 3;
    link.nPontJ = 9;
    link.dStiff = {1e5, 2e5, 3e5, 0, 0, 0};
    ASSERT_TRUE(db.GetTable<CClassElnk>()->TR_Add(1, link));
    link.nPontJ = 77;
    ASSERT_TRUE(db.GetTable<CClassElnk>()->TR_Add(2, link));
    // A truss set of 23 and 21, a group whose only member has no pieces.
    ASSERT_TRUE(db.GetTable<CClassMemg>()->TR_Add(5, {T_MEMG_D::KIND_TRUSS_SET, "T1", {23, 21}, 5}));
    ASSERT_TRUE(db.GetTable<CClassMemg>()->TR_Add(6, {T_MEMG_D::KIND_CONNECTED_BEAM, "C", {24}, 0}));
    pieces = {{21, {21, 101}}, {22, {22}}, {23, {23}}};
  }

  static UINT PNodeOf(UINT nPont) { return nPont == 77 ? 0 : nPont; }

  void BuildAndWrite() {
    CAnalysisCopies::Build(db, pieces, PNodeOf, copies);
    CResultWriter w(&post);
    ASSERT_TRUE(w.Begin(Generation()));
    ASSERT_TRUE(CAnalysisCopies::Write(w, copies));
    ASSERT_TRUE(w.Commit());
  }

  DB_CDataBase db;
  DB_CDataBase post{DBKIND_POST};
  T_PMEMB_PIECES pieces;
  T_ANALYSIS_COPIES copies;
};

TEST_F(AnalysisCopiesTest, EachTableIsCopiedOntoTheAnalysisModel) {
  BuildAndWrite();
  const CClassPStld* stld = post.GetTable<CClassPStld>();
  const CClassPFrsf* frsf = post.GetTable<CClassPFrsf>();
  const CClassPWssf* wssf = post.GetTable<CClassPWssf>();
  const CClassPElnk* elnk = post.GetTable<CClassPElnk>();
  const CClassPMemg* memg = post.GetTable<CClassPMemg>();
  {
    SCOPED_TRACE("load cases keep their keys, type and name");
    EXPECT_EQ(stld->GetRecords(), (CClassPStld::RecordMap{{2, {"L", "LL"}}, {3, {"W", "WX"}}, {4, {"D", "DL"}}}));
    EXPECT_EQ(stld->GetDeadCaseKey(), 4u);
    std::vector<UINT> keys;
    EXPECT_EQ(stld->GetLiveKeyList(keys), 1);
    EXPECT_EQ(keys, std::vector<UINT>{2});
    EXPECT_EQ(stld->GetKeyListByType("W", keys), 1);
    EXPECT_EQ(keys, std::vector<UINT>{3});
    EXPECT_TRUE(stld->IsDeadLoad(4));
    EXPECT_FALSE(stld->IsDeadLoad(2));
    EXPECT_TRUE(stld->IsLiveLoad(2));
    EXPECT_FALSE(stld->IsLiveLoad(99));
  }
  {
    SCOPED_TRACE("a stiffness factor is on every piece of its member, none for a member without pieces");
    const T_PFRSF_D f{{0.7, 0.7, 0.7, 0.7}};
    EXPECT_EQ(frsf->GetRecords(), (CClassPFrsf::RecordMap{{21, f}, {101, f}}));
    EXPECT_EQ(wssf->GetRecords(), (CClassPWssf::RecordMap{{22, {{0.35, 1.0, 0.7}}}}));
  }
  {
    SCOPED_TRACE("an elastic link joins the same nodes; one whose node has no analysis node is left out");
    ASSERT_EQ(elnk->GetCount(), 1u);
    const T_PELNK_D* p = elnk->Find(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nNodeI, 3u);
    EXPECT_EQ(p->nNodeJ, 9u);
    EXPECT_EQ(p->dStiff[2], 3e5);
  }
  {
    SCOPED_TRACE("a truss set lists the analysis members of its members in order");
    EXPECT_EQ(memg->GetRecords(), (CClassPMemg::RecordMap{{5, {T_PMEMG_D::KIND_TRUSS_SET, "T1", {23, 21, 101}, 5}}}));
    std::vector<UINT> keys;
    memg->GetKeyListByType(T_PMEMG_D::KIND_TRUSS_SET, keys);
    EXPECT_EQ(keys, std::vector<UINT>{5});
    memg->GetKeyListByType(T_PMEMG_D::KIND_CONNECTED_BEAM, keys);
    EXPECT_TRUE(keys.empty());
  }
}

// A later generation replaces the copies: what the model no longer holds is gone, even when the
// generation writes no copies at all.
TEST_F(AnalysisCopiesTest, ALaterGenerationReplacesTheCopies) {
  BuildAndWrite();
  ASSERT_TRUE(db.GetTable<CClassFrsf>()->TR_Del(21));
  BuildAndWrite();
  EXPECT_EQ(post.GetTable<CClassPFrsf>()->GetCount(), 0u);
  EXPECT_EQ(post.GetTable<CClassPStld>()->GetCount(), 3u);

  CResultWriter w(&post);
  ASSERT_TRUE(w.Begin(Generation()));
  ASSERT_TRUE(w.Commit());
  EXPECT_EQ(post.GetTable<CClassPWssf>()->GetCount(), 0u);
  EXPECT_EQ(post.GetTable<CClassPElnk>()->GetCount(), 0u);
  EXPECT_EQ(post.GetTable<CClassPMemg>()->GetCount(), 0u);
}

}  // namespace
