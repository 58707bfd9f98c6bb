// The snow and wind wizard commands SN and WZ with their least wizards answered through the
// one modal function.
#include "edit/edittestfixture.h"
#include "edit/slabdirscript.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classsprs.h"
#include "platform/db/classwlwz.h"
#include "src/command/commandinputedit.h"
#include "src/edit/editwizard.h"

// SN and WZ are typed with their wizards replaced by ScriptedModal, which uses up one queued
// answer per opening and cancels when none is left. What a command keeps between two openings is
// checked through the fields the next opening is shown with. SetLoads comes first in a test, since
// the commands refuse to start while their load is switched off. Answers are queued before the
// typing that opens the wizard.
class WizardTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    // After the base SetUp, so that the script replaces the handler installed there.
    script.Install();
  }
  void SetLoads(int bSnow, int bWind) {
    T_LDCT_D rec;
    rec.bSnowLoad = bSnow;
    rec.bWindLoad = bWind;
    DB()->GetTable<CClassLdct>()->TR_Replace(1, rec);
    Settle();
  }
  // A static wind load case with its direction.
  UINT WindCase(double angle, int bReverse = 0) {
    CClassStld* pStld = DB()->GetTable<CClassStld>();
    const UINT key = pStld->GetNewKey();
    T_STLD_D s;
    s.strName = "W" + std::to_string(key);
    s.strType = "WH";
    pStld->TR_Add(key, s);
    // The direction is stored under the key of the load case, which ties the two records together.
    DB()->GetTable<CClassWind>()->TR_Add(key, T_WIND_D{angle, bReverse});
    return key;
  }
  BOOL EscapeEndsInput() { return Line()->GetInputEdit().IsEscapeEndsInput(); }

  // The installed handler holds a pointer to this object, so it lives as long as the fixture.
  ScriptedModal script;
};

TEST_F(WizardTest, LoadSwitchOffShowsTheLiteralErrorAndStartsNothing) {
  SetLoads(0, 0);
  Type("SN");
  EXPECT_TRUE(script.Logged(
      "[오류] 적설하중 고려 옵션이 설정이 되어 있지 않아서 기능을 수행할 수 없습니다.\n\n[해석] > [하중설정] > "
      "[기본하중설정]의 일반사항 탭에 \"적설하중 고려\"에서 \"적설하중\"을 체크하십시오."));
  Type("WZ");
  EXPECT_TRUE(script.Logged(
      "[오류] 풍하중 고려 옵션이 설정이 되어 있지 않아서 기능을 수행할 수 없습니다.\n\n[해석] > [하중설정] > "
      "[기본하중설정]의 일반사항 탭에 \"수평하중 고려\"에서 \"풍하중\"을 체크하십시오."));
  // Message boxes go to the log alone, so an empty map means that no wizard was opened.
  EXPECT_TRUE(script.shown.empty());
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(EscapeEndsInput());
}

TEST_F(WizardTest, WindWizardWithoutStoredDataStartsOnTheLastNinetyDegreeCase) {
  SetLoads(0, 1);
  WindCase(0.0);
  WindCase(90.0);
  // The third of five cases. Taking the reverse case or comparing the angle loosely would pick one
  // of the two added after it.
  const UINT last = WindCase(90.0);
  WindCase(90.0, 1);   // a reverse case does not count
  WindCase(89.999);    // nor does an angle near 90
  Settle();
  Type("WZ");
  ASSERT_EQ(script.shown[CWindLoadWizardDlg::kClassName].size(), 1u);
  EXPECT_EQ(script.shown[CWindLoadWizardDlg::kClassName][0].at("stld"), std::to_string(last));
}

TEST_F(WizardTest, WizardOkWithoutRequestEndsTheCommandAndRestoresEscape) {
  SetLoads(1, 1);
  for (const char* cmd : {"SN", "WZ"}) {
    SCOPED_TRACE(cmd);
    // An OK without a "select" field asks for no members, so the command has nothing left to do.
    script.Answer(std::string(cmd) == "SN" ? CSnowLoadWizardDlg::kClassName : CWindLoadWizardDlg::kClassName, IDOK);
    Type(cmd);
    EXPECT_EQ(h->GetStep(), 0);
    EXPECT_FALSE(h->IsCommandActive());
    EXPECT_FALSE(EscapeEndsInput());
  }
}

TEST_F(WizardTest, EscapeWhileSelectingReopensTheWizardWithItsSetUnchanged) {
  SetLoads(1, 0);
  const UINT a = Beam(0, 0, 6000, 0), b = Beam(0, 3000, 6000, 3000);
  Settle();
  // "select" asks for a selection, "set" is the index of the set being edited, "sets" their number
  // and "set0" the members of the first.
  script.Answer(CSnowLoadWizardDlg::kClassName, IDOK, {{"select", "1"}, {"set", "0"}, {"sets", "1"}, {"set0", std::to_string(a)}});
  Type("SN");
  EXPECT_EQ(h->GetStep(), 2);
  EXPECT_TRUE(EscapeEndsInput());
  // The user picks another member, then presses ESC: the answer is empty and the set stays.
  Select({}, {b});
  Line()->GetInputEdit().ForwardViewKey(VK_ESCAPE, false, false, "");
  // Accepts both ways: ESC alone may have reopened the wizard, or the empty input has to be
  // entered here.
  if (script.shown[CSnowLoadWizardDlg::kClassName].size() < 2) Type("");
  const auto& shown = script.shown[CSnowLoadWizardDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].at("set0"), std::to_string(a));
  EXPECT_FALSE(EscapeEndsInput());  // the wizard was closed this time
}

TEST_F(WizardTest, SelectionForTheWizardFillsTheSetBeingEdited) {
  SetLoads(1, 0);
  const UINT a = Beam(0, 0, 6000, 0), b = Beam(0, 3000, 6000, 3000);
  Settle();
  // Two sets with index 1 being edited, so a selection put into the first set would show.
  script.Answer(CSnowLoadWizardDlg::kClassName, IDOK, {{"select", "1"}, {"set", "1"}, {"sets", "2"}});
  Type("SN");
  Select({}, {a, b});
  Type("");
  const auto& shown = script.shown[CSnowLoadWizardDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].at("set1"), std::to_string(a) + "," + std::to_string(b));
  EXPECT_EQ(shown[1].at("set0"), "");
}

TEST_F(WizardTest, WindWizardKeepsItsEditedLoadCaseAndValuesWhileClosedForASelection) {
  SetLoads(0, 1);
  Settle();
  // No load case 77 is made here; the wizard's own value has to come back as it was.
  script.Answer(CWindLoadWizardDlg::kClassName, IDOK, {{"select", "1"}, {"stld", "77"}, {"value2", "1234"}});
  Type("WZ");
  ASSERT_EQ(h->GetStep(), 2);
  Type("");
  const auto& shown = script.shown[CWindLoadWizardDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].at("stld"), "77");
  EXPECT_EQ(shown[1].at("value2"), "1234");
}

TEST_F(WizardTest, SnowWizardKeepsItsSetsAndLoadInTheModelOnOkOnly) {
  SetLoads(1, 0);
  const UINT a = Beam(0, 0, 6000, 0);
  Settle();
  const CClassSnwz* pSnwz = DB()->GetTable<CClassSnwz>();
  // A model without the record starts on the default load and no sets.
  script.Answer(CSnowLoadWizardDlg::kClassName, IDOK, {{"load", "1.2"}, {"set", "0"}, {"sets", "1"}, {"set0", std::to_string(a)}});
  Type("SN");
  ASSERT_EQ(script.shown[CSnowLoadWizardDlg::kClassName].size(), 1u);
  EXPECT_EQ(script.shown[CSnowLoadWizardDlg::kClassName][0].at("load"), "0.5");
  EXPECT_EQ(script.shown[CSnowLoadWizardDlg::kClassName][0].at("sets"), "0");
  const T_SNWZ_D* pRec = pSnwz->Find(CClassSnwz::kKey);
  ASSERT_NE(pRec, nullptr);
  EXPECT_EQ(pRec->memberSets, std::vector<std::vector<UINT>>{{a}});
  // The wizard's text is per square metre: 1.2 / 1,000,000 = 1.2e-6 per square millimetre.
  EXPECT_DOUBLE_EQ(pRec->dLoad, 1.2e-6);  // kN/mm²
  // The next run starts on them; a negative load is refused, and a close keeps nothing.
  script.Answer(CSnowLoadWizardDlg::kClassName, IDCANCEL, {{"load", "3"}, {"sets", "0"}});
  Type("SN");
  script.Answer(CSnowLoadWizardDlg::kClassName, IDOK, {{"load", "-1"}});
  Type("SN");
  const auto& shown = script.shown[CSnowLoadWizardDlg::kClassName];
  // One opening per run: the refused load does not bring the wizard up again.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].at("load"), "1.2");
  EXPECT_EQ(shown[1].at("set0"), std::to_string(a));
  // The 3 entered before the cancel is gone; the -1 is checked by the stored record below.
  EXPECT_EQ(shown[2].at("load"), "1.2");
  EXPECT_DOUBLE_EQ(pSnwz->Find(CClassSnwz::kKey)->dLoad, 1.2e-6);
  EXPECT_EQ(pSnwz->Find(CClassSnwz::kKey)->memberSets, std::vector<std::vector<UINT>>{{a}});
}
