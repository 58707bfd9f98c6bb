// SE: truss sets made from truss members, deleted by option R, and edited in truss edit mode
// through the dialog 8075 while it lives.
#include "edit/groupfixture.h"
#include "platform/db/classmemg.h"
#include "src/edit/edittrussset.h"
#include "src/truss/trusseditmemb.h"

namespace {

// SE is driven by typing and selecting, and its result is read from the member group table,
// filtered by the truss set kind. Editing goes further: the command finds the set of the selected
// members, opens a modeless dialog and ends, while CTrussEditMemb holds the set being edited until
// the dialog saves. The dialog thus outlives the command that opened it.
class TrussSetTest : public GroupTest {
 protected:
  void TearDown() override {
    // A test may end with the edit dialog still open, so it is destroyed while the document and
    // its dialog control still exist.
    doc.GetDlgCtrl()->DestroyAllModelessDlg();
    GroupTest::TearDown();
  }
  CClassMemg* Memg() { return DB()->GetTable<CClassMemg>(); }
  // Type 251 by default; the set test also uses 252, and both count as truss members.
  UINT Truss(double y, int type = 251) { return BeamAt(y, kSteelBeamSect, type); }
  std::vector<UINT> Sets() {
    std::vector<UINT> keys;
    Memg()->GetKeyListByType(T_MEMG_D::KIND_TRUSS_SET, keys);
    return keys;
  }
  // A set made by SE of the members.
  UINT MakeSet(const std::vector<UINT>& membs) {
    Select({}, membs);
    Type("SE");
    // The last key listed, or 0 when SE made no set.
    return Sets().empty() ? 0 : Sets().back();
  }
};

TEST_F(TrussSetTest, ASetHoldsTheTrussMembersOfTheSelectionOnly) {
  const UINT c1 = Column(0, 0), c2 = Column(6000, 0);
  const UINT t1 = Truss(1000), t2 = Truss(2000, 252);
  Settle();
  const UINT nSet = MakeSet({c1, t1, c2, t2});
  ASSERT_EQ(Sets().size(), 1u);
  const T_MEMG_D& set = *Memg()->Find(nSet);
  EXPECT_EQ(set.nKind, T_MEMG_D::KIND_TRUSS_SET);
  EXPECT_EQ(set.strName, "Truss_" + std::to_string(nSet));
  EXPECT_EQ(set.membs, (std::vector<UINT>{t1, t2}));
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_TRUE(SelectedMembs().empty());
}

TEST_F(TrussSetTest, OneTrussMemberIsRefusedAndTheCommandCancelled) {
  const UINT t1 = Truss(0);
  const UINT c1 = Column(0, 5000);
  Settle();
  Select({}, {t1, c1});
  Type("SE");
  const std::vector<std::string> hist = History();
  // Needed before the index below: with fewer than two lines, size() - 2 would wrap around, being
  // unsigned.
  ASSERT_GE(hist.size(), 2u);
  EXPECT_EQ(hist[hist.size() - 2], "2개 이상의 트러스 멤버를 선택하셔야 합니다.");
  EXPECT_EQ(hist.back(), T("IDS_MAIN_Canceled"));
  EXPECT_TRUE(Sets().empty());
}

TEST_F(TrussSetTest, OptionRDeletesEverySetOfTheSelectedMembers) {
  const UINT a1 = Truss(0), a2 = Truss(1000), b1 = Truss(2000), b2 = Truss(3000);
  Settle();
  MakeSet({a1, a2});
  MakeSet({b1, b2});
  ASSERT_EQ(Sets().size(), 2u);
  TypeAll({"SE", "R"});
  // One member of either set is enough: a1 stands for {a1, a2} and b2 for {b1, b2}.
  Select({}, {a1, b2});
  Type("");
  EXPECT_TRUE(Sets().empty());
}

TEST_F(TrussSetTest, EditModeLastsFromTheEditDialogsStartToItsEnd) {
  const UINT a1 = Truss(0), a2 = Truss(1000), extra = Truss(2000);
  Settle();
  const UINT nSet = MakeSet({a1, a2});
  TypeAll({"SE", "ED"});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_ENTER_TRUSS_SET_CMD"));
  Select({}, {a1});
  Type("");
  CMainTrussEditDlg* pDlg = CMainTrussEditDlg::Find();
  ASSERT_NE(pDlg, nullptr);
  EXPECT_EQ(doc.GetDlgCtrl()->GetDlg(CMainTrussEditDlg::IDD), pDlg);
  CTrussEditMemb* pTruss = CTrussEditMemb::GetInstance();
  EXPECT_TRUE(pTruss->IsEditMode());
  EXPECT_EQ(pTruss->GetTrussSetKey(), nSet);
  EXPECT_FALSE(h->IsCommandActive());

  // Add a member, cancel answered no keeps editing, save answered yes writes the set.
  Select({}, {extra});
  pDlg->OnAddTrussMemb();
  // The answer is set before the call because the question is asked and answered inside it.
  modalAnswer = IDNO;
  pDlg->OnCancelAllEdit();
  ASSERT_EQ(CMainTrussEditDlg::Find(), pDlg);
  EXPECT_TRUE(pTruss->IsEditMode());
  modalAnswer = IDYES;
  pDlg->OnSaveAllEdit();
  // pDlg is not used from here on; saving has closed the dialog.
  EXPECT_EQ(CMainTrussEditDlg::Find(), nullptr);
  EXPECT_FALSE(pTruss->IsEditMode());
  // The added member goes behind those the set already had.
  EXPECT_EQ(Memg()->Find(nSet)->membs, (std::vector<UINT>{a1, a2, extra}));
}

TEST_F(TrussSetTest, EditOnMembersOfNoSetWaitsForANewSelection) {
  const UINT a1 = Truss(0), a2 = Truss(1000), loose = Truss(2000);
  Settle();
  const UINT nSet = MakeSet({a1, a2});
  TypeAll({"SE", "ED"});
  Select({}, {loose});
  Type("");
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_ERR_NOT_SELECTED_TRUSS_SET")});
  EXPECT_EQ(Prompt(), T("IDS_MAIN_ENTER_TRUSS_SET_CMD"));
  EXPECT_TRUE(SelectedMembs().empty());
  EXPECT_TRUE(h->IsCommandActive());
  Select({}, {a2});
  Type("");
  // Still the one message of the first try: the second Enter found the set of a2 without a
  // complaint.
  EXPECT_EQ(modal.size(), 1u);
  ASSERT_NE(CMainTrussEditDlg::Find(), nullptr);
  EXPECT_EQ(CTrussEditMemb::GetInstance()->GetTrussSetKey(), nSet);
}

}  // namespace
