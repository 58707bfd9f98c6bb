// BA and the soil and water pressure dialog: the values shown, the records written per member,
// the members left out, and the ground-load option.
#include "edit/groupfixture.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classsprs.h"
#include "src/edit/editsprswprs.h"

namespace {

// The tests type BA with members selected, and check the soil and water records stored under each
// member's key. SetUp gives the model what the command asks for: the ground-load switch, the
// ground and water levels, and one load case per pressure type. The dialog opens inside
// Type("BA"), where the modal handler passes the running dialog to onDialog and then answers
// IDCANCEL. So onDialog has to be set before the command is typed, and the records come from the
// OnApply that the action calls.
class SprsWprsTest : public GroupTest {
 protected:
  void SetUp() override {
    GroupTest::SetUp();
    T_LCUG_D lcug;
    lcug.bGroundLoad = 1;
    DB()->GetTable<CClassLcug>()->TR_Replace(1, lcug);
    T_GRND_D ground;
    ground.dGroundLevel = 8000;
    ground.dWaterLevel = 5000;
    ground.nSoilKind = 2;
    DB()->GetTable<CClassGrnd>()->TR_Replace(CClassGrnd::kRecordKey, ground);
    // The keys matter: the tests expect soil records in case 1 (EH), water records of walls in
    // case 2 (WH) and those of slabs in case 3 (WV).
    for (const auto& [key, type] : {std::pair{1u, "EH"}, std::pair{2u, "WH"}, std::pair{3u, "WV"}}) {
      T_STLD_D lc;
      lc.strName = type;
      lc.strType = type;
      DB()->GetTable<CClassStld>()->TR_Add(key, lc);
    }
    Settle();
    // The dialog answers: the test's action runs on the open dialog, then it closes.
    SetModalHandler([this](const ModalRequest& r) {
      if (r.kind == "MessageBox") {
        modal.push_back(r.text);
        return ModalResult{IDOK, {}, {}};
      }
      modal.push_back(r.kind);
      // An empty onDialog or a modal without a running dialog is simply answered with the cancel
      // below.
      if (CMainSprsWprsDlg* pDlg = CMainSprsWprsDlg::GetRunning(); pDlg && onDialog) onDialog(*pDlg);
      return ModalResult{IDCANCEL, {}, {}};
    });
  }
  // A basement wall of the story from (0, y) to (6000, y), 3000 high.
  UINT Wall(double y, UINT nStorK, bool bBasement = true) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = nStorK;
    p.nMembType = 202;
    p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(202, 200);
    p.dTopHeight1 = p.dTopHeight2 = 3000;
    std::vector<UINT> keys;
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; a failed creation goes on with key 0.
    EXPECT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, y, 0}, {6000, y, 0}, p, 0, nullptr, 0, 0, 0, 0, 0,
                                                                &keys));
    const UINT k = keys.empty() ? 0 : keys.front();
    if (bBasement) EditMbtp(k, [](T_MBTP_D& r) { r.nBasement = 1; });
    Settle();
    return k;
  }
  // The soil record computed for a wall standing from bottom to top.
  T_PRS_CALC Soil(double top, double bottom) {
    // Soil kind 2 and the levels 8000 and 5000 repeat the ground record of SetUp, so the two must
    // be changed together.
    double gamma = 0;
    int phi = 0;
    CClassGrnd::GetSoilPressureParameterBySoilKind(2, gamma, phi);
    T_PRS_CALC c;
    CClassSprs::CalcSoilPressureLoad(8000, 5000, gamma, phi, top, bottom, 0, c);
    return c;
  }
  // May run more than once in a command, as the dialog is opened again after a selection. Locals
  // captured by reference must outlive the typing.
  std::function<void(CMainSprsWprsDlg&)> onDialog;
};

TEST_F(SprsWprsTest, WallsAtDifferentLevelsShowVaryingValuesAndGetRecordsOfTheirOwnDepth) {
  const UINT low = Wall(0, k1F), high = Wall(3000, k2F);
  std::map<std::string, std::string> shown;
  onDialog = [&](CMainSprsWprsDlg& dlg) {
    for (const char* f : {"p1", "p2", "p3", "Hp"}) shown[f] = dlg.GetText(f);
    EXPECT_TRUE(dlg.OnApply());
  };
  Select({}, {low, high});
  Type("BA");
  EXPECT_EQ(shown["p1"], CMainSprsWprsDlg::kVaries);
  EXPECT_EQ(shown["p2"], CMainSprsWprsDlg::kVaries);

  // Each wall's records carry its own pressures (walls 1000-4000 and 4000-7000, water at 5000).
  const T_PRS_CALC lowCalc = Soil(4000, 1000), highCalc = Soil(7000, 4000);
  // The upper wall spans 4000 to 7000 and so crosses the water level at 5000, which gives its
  // pressure line a third point.
  ASSERT_EQ(highCalc.nPoints, 3);
  struct Case {
    UINT wall;
    T_PRS_CALC calc;
  };
  for (const Case& c : {Case{low, lowCalc}, Case{high, highCalc}}) {
    T_SPRS_D soil;
    T_WPRS_D water;
    ASSERT_TRUE(DB()->GetTable<CClassSprs>()->Get(c.wall, soil));
    ASSERT_TRUE(DB()->GetTable<CClassWprs>()->Get(c.wall, water));
    EXPECT_EQ(soil.nLcK, 1u);
    EXPECT_EQ(water.nLcK, 2u);
    EXPECT_DOUBLE_EQ(soil.dP1, c.calc.p[0]);
    EXPECT_DOUBLE_EQ(soil.dP2, c.calc.p[1]);
    EXPECT_DOUBLE_EQ(soil.dWaterLevel, 5000);
  }
  // Guards the comparison above: with equal pressures a mix-up of the two walls would go
  // unnoticed.
  EXPECT_NE(DB()->GetTable<CClassSprs>()->Find(low)->dP1, DB()->GetTable<CClassSprs>()->Find(high)->dP1);
  // Four records in two tables, yet one undo step.
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), "추가: 수압/토압");
}

TEST_F(SprsWprsTest, AWallWithoutTheDesignationIsLeftOutWithANotice) {
  // Both walls are of one story, so that the designation alone tells them apart.
  const UINT marked = Wall(0, k1F), plain = Wall(3000, k1F, false);
  onDialog = [&](CMainSprsWprsDlg& dlg) { EXPECT_TRUE(dlg.OnApply()); };
  Select({}, {marked, plain});
  Type("BA");
  EXPECT_NE(std::find(modal.begin(), modal.end(), "[알림] 수압/토압 부재로 지정 되지 않은 부재는 제외됩니다."), modal.end());
  EXPECT_TRUE(DB()->GetTable<CClassSprs>()->Exist(marked));
  EXPECT_FALSE(DB()->GetTable<CClassSprs>()->Exist(plain));
  EXPECT_FALSE(DB()->GetTable<CClassWprs>()->Exist(plain));
}

TEST_F(SprsWprsTest, SlabModeWritesOnlyWaterRecordsOfCaseWV) {
  const UINT slab = Slab(0, 0, 6000, 6000);
  EditMbtp(slab, [](T_MBTP_D& r) { r.nBasement = 1; });
  onDialog = [&](CMainSprsWprsDlg& dlg) {
    // The member kind is switched before OnApply, which then looks at slabs instead of walls.
    dlg.SetMembKind(1);
    EXPECT_TRUE(dlg.OnApply());
  };
  Select({}, {slab});
  Type("BA");
  EXPECT_FALSE(DB()->GetTable<CClassSprs>()->Exist(slab));
  T_WPRS_D water;
  ASSERT_TRUE(DB()->GetTable<CClassWprs>()->Get(slab, water));
  EXPECT_EQ(water.nLcK, 3u);
  EXPECT_GT(water.dQ1, 0.0);
}

TEST_F(SprsWprsTest, WithTheGroundLoadOptionOffTheCommandEndsAfterItsMessage) {
  T_LCUG_D off;
  DB()->GetTable<CClassLcug>()->TR_Replace(1, off);
  const UINT wall = Wall(0, k1F);
  Select({}, {wall});
  Type("BA");
  // A dialog would have added its kind to this list, so the single entry also shows that none was
  // opened.
  EXPECT_EQ(modal, std::vector<std::string>{T("IDS_MAIN_ERR_SPRS_WPRS_OPTION_NEED")});
  EXPECT_FALSE(h->IsCommandActive());
  EXPECT_EQ(DB()->GetTable<CClassSprs>()->GetCount(), 0u);
}

TEST_F(SprsWprsTest, SelectingMembersKeepsTheSettingsForTheNextRun) {
  const UINT wall = Wall(0, k1F);
  onDialog = [&](CMainSprsWprsDlg& dlg) {
    // An opening without members is left untouched, so a selection is not requested again.
    if (dlg.GetMembers().empty()) return;
    dlg.SetLevels(9000, -2000);
    dlg.OnSelectMembers();
  };
  Select({}, {wall});
  Type("BA");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_SELECT_MEMBER"));
  EXPECT_TRUE(h->IsCommandActive());
  double h0 = 0;
  // Replaces the first action, so the reopened dialog is read instead of asking for members again.
  onDialog = [&](CMainSprsWprsDlg& dlg) { h0 = dlg.GetData().dH; };
  Type("");
  // 9000 is the level typed in the first run; the ground record still says 8000.
  EXPECT_DOUBLE_EQ(h0, 9000);
  EXPECT_FALSE(h->IsCommandActive());
}

}  // namespace
