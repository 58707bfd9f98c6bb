// Slab commands LR, DR and RR over the real model, with their dialogs answered through the one
// modal function.
#include "edit/edittestfixture.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classsdir.h"
#include "src/edit/slabdirdlg.h"
#include "edit/slabdirscript.h"


// Slabs are written straight into the tables, and the script stands in for the user at every
// dialog: answers queued under a dialog's class name are used in order, and what each showing
// contained is kept in script.shown. Answers must therefore be queued before the command that
// opens the dialog is typed.
class SlabDirTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    script.Install();
  }
  // A slab member of 1F over its own 3000 x 3000 square (the design model meshes it); a slab on
  // grade carries the flag in its member-type record.
  UINT Slab(int type, bool bOnGrade = false) {
    // Puts the direct table writes below into one step, which closes when the function returns.
    CDBCommandGuard step(DB(), "fixture");
    T_MEMB_D m;
    m.nMembType = type;
    m.nStorK = k1F;
    m.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(type, 200);
    // Spaces the slabs by the number of members already there: the third one starts at x 20000,
    // well clear of the 3000 wide square before it, so no two share a node.
    const double x0 = 10000.0 * DB()->GetClassMemb()->GetCount();
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, std::pair{3000.0, 0.0}, std::pair{3000.0, 3000.0}, std::pair{0.0, 3000.0}}) {
      T_PONT_D p;
      p.x = x0 + dx;
      p.y = dy;
      p.nStorK = k1F;
      const UINT nPontK = DB()->GetClassPont()->GetNewKey();
      DB()->GetClassPont()->PrivateAdd(nPontK, p);
      m.nodes.push_back(nPontK);
    }
    // Needs the four nodes stored and listed in the member, and must run before the member itself
    // is added from this copy.
    DB()->GetClassMemb()->UpdateCoords(m);
    if (bOnGrade) {
      T_MBTP_D t;
      t.nKind = T_MBTP_D::KIND_SLAB;
      t.nSlabOnGround = 1;
      CClassMbtp* pMbtp = DB()->GetTable<CClassMbtp>();
      // The link to the type record has to be set before the member is stored below.
      m.nMbtpK = pMbtp->GetNewKey();
      pMbtp->PrivateAdd(m.nMbtpK, t);
    }
    const UINT key = DB()->GetClassMemb()->GetNewKey();
    DB()->GetClassMemb()->PrivateAdd(key, m);
    return key;
  }
  const T_MEMB_D& Memb(UINT key) { return *DB()->GetClassMemb()->Find(key); }
  int Undo() const { return const_cast<SlabDirTest*>(this)->DB()->GetUndoCtrl()->GetUndoCount(); }
  std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  ScriptedModal script;
};

TEST_F(SlabDirTest, LoadDirectionTakesOrdinarySlabsAndTheAngleOfTwoPickedPoints) {
  const UINT slab = Slab(301), sog = Slab(301, true), deck = Slab(315);
  Settle();
  Select({}, {slab, sog, deck});
  // Two points asked for in the angle-input mode, then OK on the reopened dialog.
  script.Answer(CMainSlabLoadingTypeDlg::kClassName, IDCANCEL, {{"button", "1761"}, {"mode", "1"}});
  // Waits in the queue while the two points are typed; it is used when the dialog opens for the
  // second time.
  script.Answer(CMainSlabLoadingTypeDlg::kClassName, IDOK);
  Type("LR");
  EXPECT_TRUE(script.Logged(Text("IDS_NOTICE_SOG_SLAB_EXCLUDE_SELECT")));
  EXPECT_TRUE(script.Logged(Text("IDS_NOTICE_DECK_SLAB_EXCLUDE_SELECT")));
  ASSERT_EQ(script.shown[CMainSlabLoadingTypeDlg::kClassName].size(), 1u);
  EXPECT_EQ(script.shown[CMainSlabLoadingTypeDlg::kClassName][0].at("keys"), "1");
  // The dialog has closed for picking, and the command now waits for the first point.
  EXPECT_EQ(h->GetStep(), 3);

  Type("0,0");
  Type("0,5000");
  // The dialog is back with the same slab and the picked angle in its edit.
  const auto& shown = script.shown[CMainSlabLoadingTypeDlg::kClassName];
  // Stops the test here if the dialog did not reopen, as the checks below index its second
  // showing.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].at("keys"), "1");
  EXPECT_EQ(shown[1].at("mode"), "1");
  EXPECT_EQ(shown[1].at("edit"), "90");
  EXPECT_EQ(Memb(slab).nSlabLoadType, 0);
  // From (0,0) to (0,5000) the direction is straight along y, hence 90 degrees.
  EXPECT_DOUBLE_EQ(Memb(slab).dLoadDirAngle, 90.0);
  // The slab on grade was dropped from the selection, so its angle stays at the default.
  EXPECT_DOUBLE_EQ(Memb(sog).dLoadDirAngle, 0.0);
  EXPECT_EQ(Undo(), 1);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(SlabDirTest, LoadDirectionDialogDisablesTheDirectionForTwoWaySlabsAndAppliesOnce) {
  const UINT slab = Slab(301);
  Settle();
  CMainSlabLoadingTypeDlg dlg;
  dlg.m_data.aMembKeys = {slab};
  // The dialog is driven without DoModal, so its initialisation is called by hand, after the keys
  // it reads are set.
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetPicture(), CMainSlabLoadingTypeDlg::IDB_ONE_WAY);
  EXPECT_TRUE(dlg.IsComboEnabled());
  dlg.OnSelchangeLoadType(1);
  EXPECT_FALSE(dlg.IsDirectionEnabled());
  EXPECT_FALSE(dlg.IsComboEnabled());
  EXPECT_EQ(dlg.GetPicture(), CMainSlabLoadingTypeDlg::IDB_TWO_WAY);
  // The combo is disabled for the two-way type, yet Apply still stores its text as the angle along
  // with the type.
  dlg.SetComboText("15");
  EXPECT_TRUE(dlg.Apply());
  EXPECT_EQ(Memb(slab).nSlabLoadType, 1);
  EXPECT_DOUBLE_EQ(Memb(slab).dLoadDirAngle, 15.0);
  // The keys are used up: a second apply reports that nothing is selected.
  EXPECT_FALSE(dlg.Apply());
  EXPECT_TRUE(script.Logged(Text("IDS_MAIN_ERR_NOT_SELECTED_MEMBER")));
  // Back to the one-way type first: under two-way the combo is disabled anyway, and the check of
  // mode 1 would prove nothing.
  dlg.OnSelchangeLoadType(0);
  dlg.SetMode(1);
  EXPECT_FALSE(dlg.IsComboEnabled());
  EXPECT_TRUE(dlg.IsEditEnabled());
}

TEST_F(SlabDirTest, RebarTypeTakesALetterAndRefusesOthers) {
  const UINT slab = Slab(301);
  Settle();
  Select({}, {slab});
  Type("RR");
  EXPECT_TRUE(script.Logged(Text("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL")));
  EXPECT_EQ(h->GetStep(), 3);
  // An unknown letter is reported and leaves the step open, so the next answer goes to the same
  // question.
  Type("X");
  EXPECT_TRUE(script.Logged("슬래브 타입이 올바르지 않습니다."));
  EXPECT_EQ(h->GetStep(), 3);
  // Lower case is accepted, and A is stored as type 0 under the slab's own key.
  Type("a");
  const T_SRTP_D* rec = DB()->GetTable<CClassSrtp>()->Find(slab);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->nType, 0);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(SlabDirTest, RebarDirectionAutomaticKeepsTheStoredAngle) {
  const UINT slab = Slab(301), mat = Slab(310);
  // Gives the slab a stored direction of kind 1 at 30 degrees; the mat gets none, so both the
  // update and the creation of a record are covered.
  DB()->GetTable<CClassSdir>()->TR_Replace(slab, T_SDIR_D{1, 30.0});
  Settle();
  Select({}, {slab, mat});
  script.Answer(CMainSlabDirDefDlg::kClassName, IDOK, {{"mode", "0"}});
  Type("DR");
  EXPECT_EQ(DB()->GetTable<CClassSdir>()->Find(slab)->nKind, 0);
  // Mode 0 changes the kind only; losing the 30 here would mean the record had been rebuilt
  // instead of updated.
  EXPECT_DOUBLE_EQ(DB()->GetTable<CClassSdir>()->Find(slab)->dAngle, 30.0);
  ASSERT_NE(DB()->GetTable<CClassSdir>()->Find(mat), nullptr);
  EXPECT_EQ(h->GetStep(), 0);
}

TEST_F(SlabDirTest, RebarDirectionReselectionsKeepEachSlabOnce) {
  const UINT a = Slab(301), b = Slab(301);
  Settle();
  Select({}, {a});
  // Button 1721 closes the dialog to select more slabs. Queued twice, it sends the command through
  // two selections before the OK.
  script.Answer(CMainSlabDirDefDlg::kClassName, IDCANCEL, {{"button", "1721"}});
  script.Answer(CMainSlabDirDefDlg::kClassName, IDCANCEL, {{"button", "1721"}});
  script.Answer(CMainSlabDirDefDlg::kClassName, IDOK, {{"mode", "1"}, {"angle", "15"}});
  Type("DR");
  EXPECT_EQ(h->GetStep(), 2);
  // Slab a is already held from the start, and the second round repeats both slabs; the list must
  // still end as a, b.
  Select({}, {a, b});
  Type("");
  Select({}, {a, b});
  Type("");
  EXPECT_EQ(h->m_aSlabDirKeys, (CUIntArray{a, b}));
  EXPECT_EQ(script.shown[CMainSlabDirDefDlg::kClassName].size(), 3u);
  // Slab b joined only through a reselection, so its angle shows that the final OK covers added
  // slabs too.
  EXPECT_DOUBLE_EQ(DB()->GetTable<CClassSdir>()->Find(b)->dAngle, 15.0);
}

TEST_F(SlabDirTest, RebarDirectionStaysOpenWhenTheDirectionsCannotBeStored) {
  CMainSlabDirDefDlg dlg;
  dlg.m_data.aMembKeys = {0};  // no record can be stored under key 0
  // Only one OK is queued. Storing fails, the dialog is shown a second time, and with no answer
  // left that showing ends as IDCANCEL.
  script.Answer(CMainSlabDirDefDlg::kClassName, IDOK, {{"mode", "1"}, {"angle", "45"}});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(script.shown[CMainSlabDirDefDlg::kClassName].size(), 2u);
  EXPECT_TRUE(script.Logged(Text("IDS_SLABDIR_ERR_NOT_STORED")));
  // After the failure the key is still held, so the same slabs could be tried again.
  EXPECT_EQ(dlg.m_data.aMembKeys.size(), 1u);
}
