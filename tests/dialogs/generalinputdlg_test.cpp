// The value strips: which typed answers a line takes, and what the strips show and give back.
#include "src/dialogs/generalinputdlg.h"

#include <gtest/gtest.h>

#include "dialogtesthelpers.h"
#include "platform/db/unitctrl.h"
#include "shippedcatalogue.h"

namespace {

// The text loader and the unit settings are static and outlive a test. Each test therefore starts
// with the catalogue's texts, and the teardown resets both so that no unit choice leaks into the
// next one.
class GeneralInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CUnitCtrl::ResetDocSettings();
  }

  // Makes the two length units differ by a factor of 1000, so a missing conversion shows: 2.5
  // typed in m must become 2500 in mm. With equal units such an error would go unseen.
  static void UseModelLengthUnitM() {
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_MM;
    s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
};

TEST_F(GeneralInputTest, ALineTakesOnlyWhatItsModeAndChecksAllow) {
  UseModelLengthUnitM();
  auto intLine = [](BOOL bCheck) {
    CGeneralInputLine l;
    l.SetIntValue(5, 1, 100, bCheck);
    return l;
  };
  auto textLine = [] {
    CGeneralInputLine l;
    l.SetTextValue("", TRUE);
    return l;
  };
  // Built from the fields directly, with no range set, so only the number format can refuse an
  // answer.
  auto lengthLine = [] {
    CGeneralInputLine l;
    l.m_nInputMode = CGeneralInputLine::MODE_REAL;
    l.m_nUnitType = 2;
    return l;
  };
  struct Case {
    const char* what;
    CGeneralInputLine line;
    const char* typed;
    bool taken;
  };
  // Both bounds belong to the range: 1 and 100 pass, 0 and 101 do not. With the check off the same
  // 0 is taken. Text is refused when only blanks remain, and a number must use up the whole input,
  // so "2.5m" fails.
  const Case cases[] = {
      {"lowest", intLine(TRUE), "1", true},
      {"highest", intLine(TRUE), "100", true},
      {"below", intLine(TRUE), "0", false},
      {"above", intLine(TRUE), "101", false},
      {"no number", intLine(TRUE), "abc", false},
      {"not whole", intLine(TRUE), "2.5", false},
      {"range check off", intLine(FALSE), "0", true},
      {"blanks only", textLine(), "   ", false},
      {"text", textLine(), " A ", true},
      {"length", lengthLine(), "2.5", true},
      {"length no number", lengthLine(), "2.5m", false},
      {"length empty", lengthLine(), "", false},
  };
  for (const Case& c : cases) {
    // Accept writes its result into the line, so it works on a copy of the const case.
    CGeneralInputLine line = c.line;
    EXPECT_EQ(line.Accept(c.typed) != FALSE, c.taken) << c.what;
  }

  CGeneralInputLine text = textLine();
  ASSERT_TRUE(text.Accept(" A "));
  // The blanks around the text are removed before it is stored.
  EXPECT_EQ(text.m_strResultText, "A");
  CGeneralInputLine length = lengthLine();
  ASSERT_TRUE(length.Accept("2.5"));
  EXPECT_DOUBLE_EQ(length.m_dResultValue, 2500.0);  // 2.5 m in the current unit mm
  // A refused answer leaves the result as it was.
  CGeneralInputLine count = intLine(TRUE);
  // An accepted 7 comes first, so the check below can tell a kept result from the initial 5 or the
  // refused 101.
  ASSERT_TRUE(count.Accept("7"));
  EXPECT_FALSE(count.Accept("101"));
  EXPECT_EQ(count.m_nResultInt, 7);
}

TEST_F(GeneralInputTest, TheStripOpensWithItsDefaultsAndAsksAgainUntilTheAnswerPasses) {
  CScriptedDialogs dialogs;
  CMainGeneralInputDlg dlg;
  EXPECT_EQ(dlg.m_strLabel, CMsgDll::pfuncLoadStr("IDS_MAIN_MAINGENERALINPUT_INPUTVALUE"));
  dlg.m_nPosX = 40;
  dlg.m_nPosY = 61;
  dlg.SetIntValue(5, 1, 100, TRUE);
  // Two answers serve a single DoModal. 0 lies below the minimum of 1, so the strip asks again,
  // and 12 then closes it.
  dialogs.Answer(CMainGeneralInputDlg::kClassName, IDOK, {{"1.text", "0"}});
  dialogs.Answer(CMainGeneralInputDlg::kClassName, IDOK, {{"1.text", "12"}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  int n = 0;
  dlg.GetIntValue(n);
  EXPECT_EQ(n, 12);

  const auto& shown = dialogs.shown[CMainGeneralInputDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].at("posX"), "40");
  EXPECT_EQ(shown[0].at("posY"), "61");
  EXPECT_EQ(shown[0].at("1.text"), "5");
  EXPECT_EQ(shown[0].at("1.min"), "1");
  EXPECT_EQ(shown[0].at("1.max"), "100");
  // The refused answer comes back as it was typed.
  EXPECT_EQ(shown[1].at("1.text"), "0");
}

TEST_F(GeneralInputTest, TheLengthStripShowsAndTakesTheModelLengthUnit) {
  UseModelLengthUnitM();
  CScriptedDialogs dialogs;
  CMainGeneralInputDlg dlg;
  dlg.m_nInputMode = CGeneralInputLine::MODE_REAL;
  dlg.m_nUnitType = 2;
  // The initial value is in the current unit, mm, and is shown in the model unit: 1500 appears as
  // 1.5. The answer goes the other way.
  dlg.m_dInitValue = 1500.0;
  dialogs.Answer(CMainGeneralInputDlg::kClassName, IDOK, {{"1.text", "2.5"}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dResultValue, 2500.0);
  const auto& shown = dialogs.shown[CMainGeneralInputDlg::kClassName].at(0);
  EXPECT_EQ(shown.at("1.text"), "1.5");
  EXPECT_EQ(shown.at("1.unit"), "m");
  // No range was set on this line, so the request leaves the key out instead of sending a zero.
  EXPECT_EQ(shown.count("1.min"), 0u);
}

TEST_F(GeneralInputTest, EscapeChangesNothing) {
  CScriptedDialogs dialogs;
  CMainGeneralInputDlg dlg;
  dlg.SetTextValue("old", TRUE);
  dialogs.Answer(CMainGeneralInputDlg::kClassName, IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The filler proves that the getter writes. After a cancel it gives an empty text, not the
  // initial "old".
  std::string text = "unread";
  dlg.GetTextValue(text);
  EXPECT_EQ(text, "");
}

TEST_F(GeneralInputTest, TheDoubleStripClosesOnlyWhenBothLinesPass) {
  CScriptedDialogs dialogs;
  CMainGeneralDoubleInputDlg dlg;
  dlg.m_strSecondLabel = "복수 개수를 입력하세요.";
  dlg.SetFirstTextValue("", TRUE);
  dlg.SetSecondIntValue(1, 1, 100, TRUE);
  // First line empty, second valid: the strip stays open and nothing is read back.
  EXPECT_FALSE(dlg.OnOK("", "3"));
  std::string name = "unread";
  int n = -1;
  dlg.GetFirstTextValue(name);
  dlg.GetSecondIntValue(n);
  // The valid 3 must not be stored either: the number reads 0, neither 3 nor the filler -1.
  EXPECT_EQ(name, "");
  EXPECT_EQ(n, 0);
  // A valid first line does not help an invalid second one either.
  EXPECT_FALSE(dlg.OnOK("G1", "0"));
  dlg.GetFirstTextValue(name);
  EXPECT_EQ(name, "");

  // The first answer fails on its empty name alone and the strip asks again. The second passes,
  // and its name comes back without the blanks.
  dialogs.Answer(CMainGeneralDoubleInputDlg::kClassName, IDOK, {{"1.text", ""}, {"2.text", "3"}});
  dialogs.Answer(CMainGeneralDoubleInputDlg::kClassName, IDOK, {{"1.text", " G2 "}, {"2.text", "3"}});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  dlg.GetFirstTextValue(name);
  dlg.GetSecondIntValue(n);
  EXPECT_EQ(name, "G2");
  EXPECT_EQ(n, 3);
  const auto& shown = dialogs.shown[CMainGeneralDoubleInputDlg::kClassName];
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].at("lines"), "2");
  // Modes travel as numbers: "2" for the text line, "0" for the whole-number line.
  EXPECT_EQ(shown[0].at("1.mode"), "2");
  EXPECT_EQ(shown[0].at("2.mode"), "0");
  EXPECT_EQ(shown[0].at("2.label"), "복수 개수를 입력하세요.");
  EXPECT_EQ(shown[0].at("2.text"), "1");
}

}  // namespace
