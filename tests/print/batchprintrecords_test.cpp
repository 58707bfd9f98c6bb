// The batch print option records: their initial switches, and the per-model store that keeps
// them between openings of the batch print.
#include "src/print/batchprintrecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "src/print/dlgstatectrl.h"

namespace {

// n switches from byte nFrom on (after the lists), read as the int32 run the callers rely on.
template <class T>
std::vector<int32_t> Ints(const T& rec, size_t nFrom, size_t n) {
  // The offset is in bytes, so a caller passes the size of the lists ahead of the switches. The
  // switches must lie side by side as int32 with no gap, and n must stay inside the record. The
  // tests therefore pin the order of the fields as well as their values.
  const auto* p = reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(&rec) + nFrom);
  return std::vector<int32_t>(p, p + n);
}

TEST(BatchPrintRecords, InitialisersGiveTheStatedSwitches) {
  T_CHK_GRAPHIC g;
  g.nSteel = 1;
  g.nCurPage = 7;
  g.Initialize();
  EXPECT_EQ(Ints(g, 0, 12), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}));

  T_CHECK_TEXT t;
  // 7 is neither of the two initial values, so a switch that Initialize left untouched would show
  // up among the 14.
  t.nSwitch.fill(7);
  t.aList2 = {3};
  t.Initialize();
  EXPECT_EQ(t.nSwitch, (std::array<int32_t, 14>{1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(t.aList1.empty() && t.aList2.empty() && t.aList3.empty());

  T_CHK_PRINT_MEMBER m;
  // A row reads key first, kind fourth, check fifth and name last.
  m.aStory.push_back({2, 0, 0, 0, 1, "1F"});
  // Each field is set to the opposite of its initial value: these start at 0, while nDisplay3
  // below starts at 1.
  m.nBeam = m.nHidden2 = m.nCenterMass = m.nSelectAll = 1;
  m.nDisplay3 = 0;
  m.Initialize();
  EXPECT_TRUE(m.aStory.empty());
  // Six kinds, four display switches, three hidden ones, five labels, select-all.
  EXPECT_EQ(Ints(m, sizeof(CCheckList), 19),
            (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  T_CHK_PRINT_REACTION r;
  r.nBasic.fill(1);
  r.nQuasiPermanent = r.nSelectAll = 1;
  r.Initialize();
  EXPECT_EQ(Ints(r, 0, 16), std::vector<int32_t>(16, 0));

  T_CHK_PRINT_DSGNFORCE d;
  d.aLoad.push_back({5, 0, 0, T_CHECK_LIST::KIND_LCOM_0, 1, "LC1"});
  d.sw.nWallBeamShear = d.nBeamShearEnv = 1;
  d.Initialize();
  EXPECT_TRUE(d.aStory.empty() && d.aLoad.empty());
  // Two lists come before the switches here, so the reading starts after both of them.
  EXPECT_EQ(Ints(d, 2 * sizeof(CCheckList), 15), std::vector<int32_t>(15, 0));
}

TEST(BatchPrintRecords, TheStoreKeepsACopyPerModelWithItsItemsInOrder) {
  // The addresses are made up and serve only as keys, so nothing behind ForDoc or ReleaseDoc may
  // read through them.
  const CDBDoc* docA = reinterpret_cast<const CDBDoc*>(0x1000);
  const CDBDoc* docB = reinterpret_cast<const CDBDoc*>(0x2000);
  CDlgStateCtrl& store = CDlgStateCtrl::ForDoc(docA);
  EXPECT_EQ(&store, &CDlgStateCtrl::ForDoc(docA)) << "one store per model";

  T_CHK_PRINT_MEMBFORCE in;
  in.aStory = {{3, 0, 0, 0, 1, "지상2층"}, {2, 0, 0, 0, 0, "지상1층"}};
  in.aLoad = {{1, 0, 0, T_CHECK_LIST::KIND_STATIC, 1, "DL"}, {7, 0, 0, T_CHECK_LIST::KIND_LCOM_1, 0, "1.0D+1.0L"}};
  in.sw.nBeamMoment = 1;
  store.SetBatchPrintFigure_MembForce(in);
  in.aStory.clear();  // the store keeps its own copy

  T_CHK_PRINT_MEMBFORCE out;
  store.GetBatchPrintFigure_MembForce(out);
  ASSERT_EQ(out.aStory.size(), 2u);
  EXPECT_EQ(out.aStory[0].strName, "지상2층");
  EXPECT_EQ(out.aStory[1].bCheck, 0);
  ASSERT_EQ(out.aLoad.size(), 2u);
  EXPECT_EQ(out.aLoad[0].nKind, T_CHECK_LIST::KIND_STATIC);
  EXPECT_EQ(out.aLoad[1].nKind, T_CHECK_LIST::KIND_LCOM_1);
  EXPECT_EQ(out.aLoad[1].nKey, 7);
  EXPECT_EQ(out.sw.nBeamMoment, 1);

  T_CHK_GRAPHIC g;
  g.nDeform = 1;
  g.nCurPage = 4;
  store.SetBatchPrintFigure_Graphic(g);
  T_CHK_GRAPHIC gOut;
  store.GetBatchPrintFigure_Graphic(gOut);
  EXPECT_EQ(gOut, g);

  // The other model's store is its own, and a model closed drops its store.
  T_CHK_PRINT_MEMBFORCE other;
  CDlgStateCtrl::ForDoc(docB).GetBatchPrintFigure_MembForce(other);
  EXPECT_TRUE(other.aStory.empty());
  // From here on the reference in store must not be used, so the next line asks ForDoc again. out
  // still holds two stories, so the empty result shows that the new store overwrites what the
  // caller passes in.
  CDlgStateCtrl::ReleaseDoc(docA);
  CDlgStateCtrl::ForDoc(docA).GetBatchPrintFigure_MembForce(out);
  EXPECT_TRUE(out.aStory.empty());
  // Asking for docA after its release made a new store, hence the second release. Stores outlive
  // the test unless they are dropped.
  CDlgStateCtrl::ReleaseDoc(docA);
  CDlgStateCtrl::ReleaseDoc(docB);
}

TEST(BatchPrintRecords, TheThreeFlagsStartClearAndStaySet) {
  CDlgStateCtrl store;
  EXPECT_FALSE(store.GetInit() || store.GetInit_Analysis() || store.GetInit_Design());
  store.SetInit_Analysis();
  EXPECT_FALSE(store.GetInit());
  EXPECT_TRUE(store.GetInit_Analysis());
  EXPECT_FALSE(store.GetInit_Design());
  store.SetInit();
  store.SetInit_Design();
  // A second call must leave the flag set, which a toggle would not.
  store.SetInit_Analysis();
  EXPECT_TRUE(store.GetInit() && store.GetInit_Analysis() && store.GetInit_Design());
}

}  // namespace
