// The modelling dialogs: grid and snap (SS), grouping precision (GRL), work plane and
// preliminary design, answered through the one modal function.
#include "command/commandtestfixture.h"
#include "edit/slabdirscript.h"
#include "platform/base/docview.h"
#include "platform/db/classpreg.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/initctrl.h"
#include "src/create/precisiondlg.h"
#include "src/create/predesigndlg.h"
#include "src/create/prefsnapdlg.h"
#include "src/create/workplanedlg.h"
#include "tests/platform/base/scopedenv.h"

namespace {

// A model view of the document that logs the snap modes it switches.
struct SnapView : CView, CModelViewState {
  // The id is logged before the base class acts on it, so the list holds every request in order,
  // while the real switching is left to the base class.
  BOOL ToggleSnapMode(UINT nID) override {
    toggled.push_back(nID);
    return CModelViewState::ToggleSnapMode(nID);
  }
  std::vector<UINT> toggled;
};

}  // namespace

class ModelDlgsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // Installed after the base SetUp, so that dialogs opened from here on are answered by this
    // script.
    script.Install();
    doc.AddView(&snap);
    // The second view is not the current one. It shows whether a setting reaches every view of the
    // document or just the one in use.
    doc.AddView(&second);
    I_ModelBase::SetCurMySelfST(&snap);
  }
  void TearDown() override {
    // The views are members of this class and are destroyed before the base class's document, so
    // they must leave it first. The static current-view pointer is cleared for the same reason.
    doc.RemoveView(&second);
    doc.RemoveView(&snap);
    I_ModelBase::SetCurMySelfST(nullptr);
    CommandTest::TearDown();
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }

  ScriptedModal script;
  SnapView snap, second;
  CTempFolder folder;
  // Preferences are written below this temporary folder and not in the user's own settings. It
  // must be declared after folder, whose path it reads while being constructed.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
};

TEST_F(ModelDlgsTest, GridSpacingFollowsXAndReachesEveryModelView) {
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  // Stored before the dialog opens, because this setting is what makes Y copy X.
  pref.nEqualSpacing = 1;
  ASSERT_TRUE(CInitCtrl::SetPreference(pref));
  // Only x is answered, so the 500 found in Y can come only from the copying.
  script.Answer(CPrefSnapDlg::kClassName, IDOK, {{"x", "500"}});
  Type("SS");
  CInitCtrl::GetPreference(pref);
  EXPECT_DOUBLE_EQ(pref.dGridSpacingX, 500.0);
  EXPECT_DOUBLE_EQ(pref.dGridSpacingY, 500.0);
  for (const SnapView* v : {&snap, &second}) {
    double x = 0, y = 0;
    v->GetGridSpace(x, y);
    EXPECT_DOUBLE_EQ(x, 500.0);
    EXPECT_DOUBLE_EQ(y, 500.0);
  }
  // The window copies X into Y while typing: the logic does the same.
  CPrefSnapDlg dlg;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.IsYReadOnly());
  dlg.OnChangeX(750.0);
  EXPECT_DOUBLE_EQ(dlg.m_dY, 750.0);
}

TEST_F(ModelDlgsTest, SnapTogglesOnlyWhatChangedAndNodeSnapFollowsTheMemberGroup) {
  // Switches the four modes on, so that a later toggle of any of them turns it off.
  for (UINT id : {1410u, 1407u, 1405u, 1454u}) snap.ToggleSnapMode(id);
  // Forgets the set-up toggles, leaving only those the dialog makes.
  snap.toggled.clear();
  script.Answer(CPrefSnapDlg::kClassName, IDOK);
  Type("SS");
  EXPECT_TRUE(snap.toggled.empty());

  // The two answers conflict: the member group goes off while node asks to be on. The group wins,
  // so 1410, 1407 and 1405 are each toggled once and 1454 is left alone.
  script.Answer(CPrefSnapDlg::kClassName, IDOK, {{"memb", "0"}, {"node", "1"}});
  Type("SS");
  EXPECT_EQ(snap.toggled, (std::vector<UINT>{1410, 1407, 1405}));
  EXPECT_FALSE(snap.IsSnapModeOn(1407));
  EXPECT_TRUE(snap.IsSnapModeOn(1454));
}

TEST_F(ModelDlgsTest, PrecisionKeepsLevelsPerTabAndShowsTheSlabCheckOnTheSlabTabOnly) {
  CPrecisionGroupDlg dlg;
  dlg.OnInitDialog();
  // The pair has a fixed order: OnTabChanging keeps the slider of the tab being left, then
  // OnTabChange loads that of the new tab. Without the first call, the 5 set on tab 1 would be
  // lost.
  dlg.OnTabChanging();
  dlg.OnTabChange(1);
  dlg.OnSliderMoved(5);
  EXPECT_EQ(dlg.GetLevelLabel(), "5 단계");
  dlg.OnTabChanging();
  dlg.OnTabChange(2);
  EXPECT_EQ(dlg.GetLevel(1), 5);
  // Tab 2 was never touched, so the slider goes back to the initial level 3 and does not carry
  // over the 5.
  EXPECT_EQ(dlg.GetSliderPos(), 3);
  EXPECT_FALSE(dlg.IsSlabGroupShown());
  dlg.OnTabChange(CPrecisionGroupDlg::kSlabTab);
  EXPECT_TRUE(dlg.IsSlabGroupShown());
  EXPECT_FALSE(dlg.IsWallOpeningGroupShown());
}

TEST_F(ModelDlgsTest, PrecisionOkWritesAnInitialisedRecordWhenNoneIsStored) {
  ASSERT_EQ(DB()->GetTable<CClassPreg>()->GetCount(), 0u);
  script.Answer(CPrecisionGroupDlg::kClassName, IDOK, {{"level1", "5"}, {"check1589", "1"}});
  Type("GRL");
  T_PREG_D rec;
  ASSERT_TRUE(DB()->GetTable<CClassPreg>()->Get(rec));
  // Only index 1 was answered. The other levels must hold the initial 3, not 0, although no record
  // existed to read them from.
  EXPECT_EQ(rec.nLevel, (std::array<int, 6>{3, 5, 3, 3, 3, 3}));
  EXPECT_EQ(rec.bBearingWallSlabGroup, 1);
  EXPECT_EQ(rec.bWallUnderOpeningGroup, 0);
  // An indeterminate box keeps the stored flag.
  script.Answer(CPrecisionGroupDlg::kClassName, IDOK, {{"check1589", "2"}});
  Type("GRL");
  ASSERT_TRUE(DB()->GetTable<CClassPreg>()->Get(rec));
  EXPECT_EQ(rec.bBearingWallSlabGroup, 1);
}

TEST_F(ModelDlgsTest, WorkPlaneStaysOpenOnTextAndShowsTheStoryLevel) {
  CClassStor* pStor = DB()->GetClassStor();
  T_STOR_D s;
  s.strName = "1F";
  s.dHeight = 3000;
  {
    CDBCommandGuard step(DB(), "fixture");
    pStor->PrivateAdd(200001, s);
  }
  pStor->SetCurStor(200001);
  // Answers are used in the order they are queued. The text is refused and the dialog asks again,
  // which uses up the 250.
  script.Answer(CMainWorkPlaneDlg::kClassName, IDOK, {{"eccentricity", "abc"}});
  script.Answer(CMainWorkPlaneDlg::kClassName, IDOK, {{"eccentricity", "250"}});
  CMainWorkPlaneDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const auto& shown = script.shown[CMainWorkPlaneDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].at("level"), FormatC("%g", pStor->GetStorStartLevel(200001)));
  // The level starts at -1, a value the story cannot give, so the check fails if GetLevel writes
  // nothing.
  double e = 0, l = -1;
  dlg.GetEccentricity(e);
  dlg.GetLevel(l);
  EXPECT_DOUBLE_EQ(e, 250.0);
  EXPECT_DOUBLE_EQ(l, pStor->GetStorStartLevel(200001));
}

TEST_F(ModelDlgsTest, PreDesignPagesSurviveTabSwitchesAndOkStartsThePreAnalysis) {
  CPreDesignDlg dlg;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetPage(0).IsRatioShown());
  EXPECT_FALSE(dlg.GetPage(1).IsRatioShown());
  EXPECT_EQ(dlg.GetPage(1).GetThirdRadioText(), "높이와 폭 동일");
  // Set on the page alone and not stored, so it can survive the switch to tab 1 and back only if
  // the page keeps it.
  dlg.GetPage(0).m_dHeight = 800.0;
  dlg.GetPage(0).OnLimit(2);
  EXPECT_TRUE(dlg.GetPage(0).IsRatioEnabled());
  ASSERT_TRUE(dlg.OnTabChanging());
  dlg.OnTabChange(1);
  dlg.GetPage(1).m_dWidth = 700.0;
  dlg.OnTabChanging();
  dlg.OnTabChange(0);
  EXPECT_DOUBLE_EQ(dlg.GetPage(0).m_dHeight, 800.0);
  // Closing stores nothing.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // No answer was queued, so the dialog ended as cancelled, and the 800 and 700 entered above must
  // not reach the table.
  EXPECT_EQ(DB()->GetTable<CClassPrdg>()->GetCount(), 0u);
  EXPECT_TRUE(Posted().empty());

  // The prefix names the page: p0 supplies the beam limits and p1 the column limits, and one OK
  // stores both in a single record.
  script.Answer(CPreDesignDlg::kClassName, IDOK, {{"p0.height", "800"}, {"p1.width", "700"}, {"p0.limit", "2"}});
  CPreDesignDlg run;
  ASSERT_EQ(run.DoModal(), IDOK);
  T_PRDG_D rec;
  ASSERT_TRUE(DB()->GetTable<CClassPrdg>()->Get(rec));
  EXPECT_DOUBLE_EQ(rec.dBeamMaxHeight, 800.0);
  EXPECT_DOUBLE_EQ(rec.dColumnMaxWidth, 700.0);
  EXPECT_EQ(rec.nBeamLimit, 2);
  // Exactly one command is posted, so the analysis is started once, by OK alone.
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, UINT>>{{CPreDesignDlg::ID_PRE_ANALYSIS, 0}}));
}
