// The seismic capacity report's input, its pre-check, the evaluation and its texts, and the
// reports' number text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classbdif.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classseis.h"
#include "platform/db/database.h"
#include "platform/db/initctrl.h"
#include "platform/db/mdbctrl.h"
#include "src/reports/seismicreportdata.h"
#include "src/reports/structcalcreportutil.h"
#include "src/reports/structseisreportinfodlg.h"

namespace {

// Follows the seismic input from the stored records to the report's texts: the pre-check, the
// reading of factors and user texts, the PGA with its range, and the formatting of numbers. The
// fixture writes load and seismic records into a fresh CMDBCtrl for each test, points the
// configuration folder at a temporary one and collects the text of every message box. The PGA is
// factor 1 × 2/3 × factor 2 × factor 3, rounded to three decimals before its range is looked up,
// so the tables choose factors whose product is easy to see. The capacity and number tests need no
// database and run without the fixture.
class SeismicReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The members are built before SetUp runs, so XDG_CONFIG_HOME already names the temporary
    // folder when the registry is loaded again.
    CRegistry::Reload();
    // Answers each message box with IDOK at once, so no test waits for a user, and keeps the
    // former handler for TearDown.
    m_previous = SetModalHandler([this](const ModalRequest& req) {
      m_messages.push_back(req.text);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
  }
  void TearDown() override {
    // The installed handler captures this, so it has to go before the fixture is destroyed.
    SetModalHandler(m_previous);
    CRegistry::Reload();
  }

  // Can be called repeatedly within a test: both records sit under a fixed key and are replaced.
  // The ASSERTs leave only this helper, not the test that called it.
  void SetSeismic(int bSeismicLoad, int nCodeType, double s, double i, double fa) {
    T_LDCT_D ldct;
    ldct.bSeismicLoad = bSeismicLoad;
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassLdct>()->TR_Replace(1, ldct));
    T_SEIS_D seis;
    seis.nCodeType = nCodeType;
    // Every block holds the values: the code type decides whether any is read.
    for (T_SEIS_CODE& c : seis.code) {
      c.dS = s;
      c.dImportance = i;
      c.dFa = fa;
    }
    ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassSeis>()->TR_Replace(CClassSeis::kKey, seis));
  }

  // Has to stay above m_xdg, whose initializer reads the path. Members are destroyed in reverse,
  // so the variable is restored before the folder object goes.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  CMDBCtrl m_mdb;
  ModalHandler m_previous;
  std::vector<std::string> m_messages;
};

// Lower limits belong to the range they open: 0.133 is in range 7, 0.132 still in 6. 0.22 × 2/3 ×
// 1.2 × 1.4 = 0.2464 gives 0.246, while the half in 0.36975 × 2/3 = 0.2465 goes up to 0.247. At
// 10000 nRange still reads 12 although nothing was found, so bFound is the field to test; the
// texts are then empty and the capacity text keeps only the dash and the number.
TEST(SeismicCapacity, ThePgaFindsItsRangeClassAndTexts) {
  struct Case {
    double s, i, fa;
    double pga;
    int nRange;
    bool bFound;
    const char* mmi;
    const char* range;
    const char* magnitude;
    const char* capacity;
  };
  // S alone with I = 1.5 and Fa = 1 gives S as the PGA (S × 2/3 × 1.5).
  const Case cases[] = {
      {0.133, 1.5, 1.0, 0.133, 7, true, "Ⅶ", "0.133이상 0.264미만", "5.0~5.9", "Ⅶ-0.133"},
      {0.132, 1.5, 1.0, 0.132, 6, true, "Ⅵ", "0.066이상 0.133미만", "5.0~5.9", "Ⅵ-0.132"},
      {0.0016, 1.5, 1.0, 0.002, 1, true, "Ⅰ", "0.002이상 0.004미만", "1.0~2.9", "Ⅰ-0.002"},
      {0.006, 1.5, 1.0, 0.006, 2, true, "Ⅱ", "0.004이상 0.008미만", "3.0~3.9", "Ⅱ-0.006"},
      {0.01, 1.5, 1.0, 0.01, 3, true, "Ⅲ", "0.008이상 0.017미만", "3.0~3.9", "Ⅲ-0.010"},
      {1.05, 1.5, 1.0, 1.05, 10, true, "Ⅹ", "1.050이상 2.100미만", "7.0이상", "Ⅹ-1.050"},
      {3.0, 1.5, 1.0, 3.0, 11, true, "XI", "2.100이상 4.191미만", "7.0이상", "XI-3.000"},
      {4.191, 1.5, 1.0, 4.191, 12, true, "XII", "4.191이상", "7.0이상", "XII-4.191"},
      {10000.0, 1.5, 1.0, 10000.0, 12, false, "", "", "", "-10000.000"},
      {0.22, 1.2, 1.4, 0.246, 7, true, "Ⅶ", "0.133이상 0.264미만", "5.0~5.9", "Ⅶ-0.246"},
      {0.36975, 1.0, 1.0, 0.247, 7, true, "Ⅶ", "0.133이상 0.264미만", "5.0~5.9", "Ⅶ-0.247"},
      // Decimal halves (0.2205, 0.28665) that the binary products miss by a little still round up.
      {0.2205, 1.0, 1.5, 0.221, 7, true, "Ⅶ", "0.133이상 0.264미만", "5.0~5.9", "Ⅶ-0.221"},
      {0.2205, 1.5, 1.3, 0.287, 8, true, "Ⅷ", "0.264이상 0.528미만", "6.0~6.9", "Ⅷ-0.287"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    T_SEISMIC_REPORT data;
    data.dFactor1 = c.s;
    data.dFactor2 = c.i;
    data.dFactor3 = c.fa;
    const T_SEISMIC_CAPACITY cap = CSeismicReportData::EvaluateSeismicCapacity(data);
    EXPECT_DOUBLE_EQ(cap.dPga, c.pga);
    EXPECT_EQ(cap.nRange, c.nRange);
    EXPECT_EQ(cap.bFound, c.bFound);
    EXPECT_EQ(CSeismicReportData::GetMmiText(cap), c.mmi);
    EXPECT_EQ(CSeismicReportData::GetRangeText(cap), c.range);
    EXPECT_EQ(CSeismicReportData::GetMagnitudeText(cap), c.magnitude);
    EXPECT_EQ(CSeismicReportData::GetCapacityText(cap), c.capacity);
  }
}

// The limit applies to the rounded PGA: 0.0014 becomes 0.001 and is refused, 0.0016 becomes 0.002,
// the start of the first range, and passes. Code type 0 is refused without any message.
TEST_F(SeismicReportTest, ThePreCheckRefusesWithoutSeismicLoadsAnUnknownCodeAndATooSmallPga) {
  struct Case {
    int bSeismic, nCode;
    double s;
    BOOL bOk;
    const char* message;  // the key the message box shows; empty: none
  };
  const Case cases[] = {
      {0, 3, 0.22, FALSE, "IDS_MAIN_CANNOT_PRINT_SAFE_REPORT"},
      {1, 0, 0.22, FALSE, ""},
      {1, 3, 0.0014, FALSE, "IDS_MAIN_CANNOT_PRINT_SAFE_REPORT_MIN"},
      {1, 4, 0.0014, FALSE, "IDS_MAIN_CANNOT_PRINT_SAFE_REPORT_MIN"},
      {1, 3, 0.0016, TRUE, ""},
      {1, 4, 0.0016, TRUE, ""},
      {1, 1, 0.22, TRUE, ""},
      {1, 2, 0.22, TRUE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bSeismic << " " << c.nCode << " " << c.s);
    // I = 1.5 and Fa = 1: the product is S.
    SetSeismic(c.bSeismic, c.nCode, c.s, 1.5, 1.0);
    // The handler only appends, so the messages of the previous row have to be dropped.
    m_messages.clear();
    EXPECT_EQ(CStructSeisReportInfoDlg::CheckSeismicData(m_mdb.GetDB()), c.bOk);
    // The expected text comes through the loader that is installed at the time, so the test does
    // not depend on the wording. An empty key gives an empty list, which also checks that nothing
    // was shown.
    const std::vector<std::string> expected =
        *c.message ? std::vector<std::string>{CMsgDll::pfuncLoadStr(c.message)} : std::vector<std::string>{};
    EXPECT_EQ(m_messages, expected);
  }
}

TEST_F(SeismicReportTest, ReadingTakesTheProjectNameTheFactorsOfTheCodeTypeAndTheUserTexts) {
  T_PREFERENCE pref;
  pref.Initialize();
  // The position decides the meaning: entry 0 is read back as the company, entry 4 as the signer
  // and entry 6 as the seal image.
  pref.strUserInfo = {"사무소", "주소", "전화", "표지", "설계자", "", "seal.png", "logo.png"};
  ASSERT_TRUE(CInitCtrl::SetPreference(pref));

  T_SEISMIC_REPORT data;
  SetSeismic(1, 2, 0.22, 1.2, 1.4);
  ASSERT_TRUE(CSeismicReportData::ReadSeismicData(m_mdb.GetDB(), data));
  EXPECT_EQ(data.strProject, "") << "no building information";
  EXPECT_EQ(data.dFactor1, 0.22);
  EXPECT_EQ(data.dFactor2, 1.2);
  EXPECT_EQ(data.dFactor3, 1.4);
  EXPECT_EQ(data.strCompany, "사무소");
  EXPECT_EQ(data.strSigner, "설계자");
  EXPECT_EQ(data.strSealImage, "seal.png");

  T_BDIF_D bdif;
  // The two sources of the project name are added in rising priority: first CClassBdif alone
  // supplies it, then the name in CClassBdgn takes its place while the other record is still
  // there.
  bdif.strProject = "건물 정보의 이름";
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassBdif>()->TR_Replace(CClassBdif::kKey, bdif));
  ASSERT_TRUE(CSeismicReportData::ReadSeismicData(m_mdb.GetDB(), data));
  EXPECT_EQ(data.strProject, "건물 정보의 이름");
  T_BDGN_D bdgn;
  bdgn.strProject = "개요의 이름";
  ASSERT_TRUE(m_mdb.GetDB()->GetTable<CClassBdgn>()->TR_Replace(CClassBdgn::kKey, bdgn));
  ASSERT_TRUE(CSeismicReportData::ReadSeismicData(m_mdb.GetDB(), data));
  EXPECT_EQ(data.strProject, "개요의 이름");

  // Code types 3 and 4 read the same block; an unknown type gives no factors.
  for (int nCode : {3, 4}) {
    SetSeismic(1, nCode, 0.22, 1.5, 1.3);
    ASSERT_TRUE(CSeismicReportData::ReadSeismicData(m_mdb.GetDB(), data));
    EXPECT_EQ(data.dFactor1, 0.22);
    EXPECT_EQ(data.dFactor3, 1.3);
  }
  SetSeismic(1, 0, 0.22, 1.5, 1.3);
  // The same data object still holds 0.22 and 1.3 from the loop, so the zeros below show that
  // reading resets the factors. An unknown code type does not make the reading fail.
  ASSERT_TRUE(CSeismicReportData::ReadSeismicData(m_mdb.GetDB(), data));
  EXPECT_EQ(data.dFactor1, 0.0);
  EXPECT_EQ(data.dFactor3, 0.0);
}

// Below one, the asked decimals give way to three significant digits: 0.0023456 with one decimal
// becomes 0.00235, and 0.0123 with none stays 0.0123. Halves go away from zero, -3.25 to -3.3, and
// 2.675 becomes 2.68 although its binary value lies slightly below the half.
TEST(ReportNumberText, KeepsTheAskedDecimalsAndThreeSignificantDigitsBelowOne) {
  struct Case {
    double v;
    int nDigits;
    const char* text;
  };
  const Case cases[] = {
      {1234.567, 1, "1234.6"}, {12.0, 1, "12.0"},       {0.5, 1, "0.5"},  {0.0023456, 1, "0.00235"},
      {-3.25, 1, "-3.3"},      {0.0, 1, "0.0"},         {2.675, 2, "2.68"}, {0.015, 1, "0.015"},
      {7.0, 0, "7"},           {0.0123, 0, "0.0123"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStructCalcReportUtil::FormatNum(c.v, c.nDigits), c.text) << c.v;
}

}  // namespace
