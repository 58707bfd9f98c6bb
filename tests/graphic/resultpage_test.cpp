// The result pages of the docked dialog bar: their rows are the cases of the analysis, "apply"
// makes the fields the views' picture (one redraw), a bad field changes nothing, and a case without
// results is drawn as nothing with one line that says so.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "src/graphic/resultdisplay.h"
#include "src/graphic/resultpage.h"
#include "tests/graphic/resultdiagramfixture.h"
#include "tests/shippedcatalogue.h"

namespace {

class ResultPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(resultdiagramfixture::DiagramFixture(), "diagram.json", mdb, error)) << error;
    CResultDisplay::Get().Clear();
    CResultDisplay::Get().SetChangedHandler([this] { ++nRedraws; });
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CResultDisplay::Get().SetChangedHandler(nullptr);
    CResultDisplay::Get().Clear();
  }
  CMDBCtrl mdb;
  int nRedraws = 0;
};

TEST_F(ResultPageTest, ApplyMakesTheFieldsThePictureAndRedrawsOnce) {
  CResultPage page(mdb.GetDBPost(), T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE);
  const auto rows = page.GetRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "DL");
  EXPECT_EQ(rows[0][2], "있음");
  EXPECT_EQ(rows[1][2], "없음");

  T_FORM_VALUES v = page.GetRowValues(-1);
  v["comp"] = "4";  // moment y
  v["scale"] = "2.5";
  v["values"] = "0";
  EXPECT_EQ(page.Act("apply", -1, v), "");
  EXPECT_EQ(nRedraws, 1);
  T_RESULT_VIEW_SETTING want;
  want.nMode = T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE;
  want.nCaseK = 1;
  want.nComponent = FORCE_MOMENT_Y;
  want.dScale = 2.5;
  want.bValues = false;
  EXPECT_EQ(CResultDisplay::Get().GetSetting(), want);
  // The page opened again shows the picture it made.
  EXPECT_EQ(page.GetRowValues(-1).at("scale"), "2.5");
  EXPECT_EQ(page.GetRowValues(-1).at("comp"), "4");
}

TEST_F(ResultPageTest, BadFieldsChangeNothingAndACaseWithoutResultsSaysSo) {
  CResultPage page(mdb.GetDBPost(), T_RESULT_VIEW_SETTING::MODE_REACTION);
  const T_FORM_VALUES good = page.GetRowValues(-1);
  struct Case {
    const char* key;
    const char* value;
  };
  for (const Case& c : {Case{"scale", "0"}, Case{"scale", "x"}, Case{"reac", "1101"}, Case{"reac", "11a000"},
                        Case{"case", "2"}}) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    T_FORM_VALUES v = good;
    v[c.key] = c.value;
    EXPECT_NE(page.Act("apply", -1, v), "");
    EXPECT_EQ(nRedraws, 0);
    EXPECT_EQ(CResultDisplay::Get().GetSetting(), T_RESULT_VIEW_SETTING{});
  }

  // "LL" has no results: the picture becomes nothing, and the page says so.
  T_FORM_VALUES v = good;
  v["case"] = page.GetRowValues(1).at("case");
  const std::string message = page.Act("apply", 1, v);
  EXPECT_NE(message.find("LL"), std::string::npos) << message;
  EXPECT_EQ(nRedraws, 1);
  EXPECT_EQ(CResultDisplay::Get().GetSetting().nCaseK, 2u);
  EXPECT_FALSE(CResultDisplay::HasResults(mdb.GetDBPost(), 1, 2));
}

}  // namespace
