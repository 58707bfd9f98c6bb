// The combinations made from the static cases' types by the shipped table, their names, and a
// table that cannot be read.
#include "platform/db/results/autolcomctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultfixture.h"

namespace {

// Cases fills the result database from JSON text and Generate then reads the static cases from it,
// so a test calls them in that order. LoadTable is static and its table outlives a test's objects,
// which is why SetUp loads the shipped one again before each test.
class AutoLcomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(CAutoLcomCtrl::LoadTable(std::filesystem::path(CALYRA_SOURCE_DIR) / CAutoLcomCtrl::kTableFile, &err))
        << err;
  }
  // The static cases given as (key, type, name).
  void Cases(const std::vector<std::tuple<int, std::string, std::string>>& cases) {
    // Type and name go into the JSON unescaped, so they must not contain quotes or backslashes.
    // The comma is put before a row only when rows already holds one.
    std::string rows;
    for (const auto& [key, type, name] : cases)
      rows += (rows.empty() ? "" : ",") + std::string("{\"key\": ") + std::to_string(key) + ", \"type\": \"" + type +
              "\", \"name\": \"" + name + "\"}";
    const std::string text = R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
      "run": {"engineId": "linear", "state": "done", "families": []}, "tables": {"PSTLD": [)" +
                             rows + "]}, \"sets\": []}";
    std::string err;
    ASSERT_TRUE(CResultFixture::LoadText(text, "cases.json", mdb, err)) << err;
  }
  CClassPLcom::RecordMap Generate() {
    CClassPLcom::RecordMap combs;
    EXPECT_TRUE(CAutoLcomCtrl(mdb.GetDBPost()).Generate(combs));
    return combs;
  }
  // Keeps the map's order, which the exact lists in the tests rely on, and skips the envelopes,
  // which carry the same load type as their combinations.
  static std::vector<std::string> Names(const CClassPLcom::RecordMap& combs, int nLoadType) {
    std::vector<std::string> names;
    for (const auto& [key, c] : combs)
      if (c.nLoadType == nLoadType && !c.nEnvelope) names.push_back(c.strName);
    return names;
  }
  CMDBCtrl mdb;
};

TEST_F(AutoLcomTest, EveryDeadAndLiveCaseTakesItsFactorAndEachLateralCaseBothSigns) {
  Cases({{1, "D", "DL"}, {2, "D", "SDL"}, {3, "L", "LL"}, {4, "E", "EX"}, {5, "SB", "SN"}});
  const CClassPLcom::RecordMap combs = Generate();
  EXPECT_EQ(Names(combs, T_PLCOM_D::LOAD_STRENGTH),
            (std::vector<std::string>{"1.4DL+1.4SDL", "1.2DL+1.2SDL+1.6LL", "1.2DL+1.2SDL+1.0LL+1.0EX",
                                      "1.2DL+1.2SDL+1.0LL-1.0EX", "0.9DL+0.9SDL+1.0EX", "0.9DL+0.9SDL-1.0EX"}))
      << "no wind case: the wind rows make nothing; a snow case is in no row";
  const std::vector<std::string> allowable = Names(combs, T_PLCOM_D::LOAD_ALLOWABLE);
  EXPECT_EQ(allowable.size(), 8u);
  EXPECT_NE(std::find(allowable.begin(), allowable.end(), "1.0DL+1.0SDL+0.75LL-0.525EX"), allowable.end());

  // Each set's envelope follows its combinations and lists them.
  const auto env = std::find_if(combs.begin(), combs.end(), [](const auto& kv) { return kv.second.nEnvelope; });
  ASSERT_NE(env, combs.end());
  EXPECT_EQ(env->first, 7u);
  EXPECT_EQ(env->second.strName, "강도조합 ENV");
  EXPECT_EQ(env->second.caseKeys, (std::vector<UINT>{1, 2, 3, 4, 5, 6}));
  // The kinds are needed to read caseKeys: key 1 is both the static case DL and the combination
  // 1.4DL+1.4SDL, and only the kind tells which is meant.
  EXPECT_EQ(env->second.kinds, std::vector<UINT>(6, CASE_KIND_COMBINATION));
  // Combination 3 is 1.2DL+1.2SDL+1.0LL+1.0EX. caseKeys and factors run in parallel, so case 4
  // (EX) pairs with the fourth factor, 1.0.
  const T_PLCOM_D& one = combs.at(3);
  EXPECT_EQ(one.caseKeys, (std::vector<UINT>{1, 2, 3, 4}));
  EXPECT_EQ(one.factors, (std::vector<double>{1.2, 1.2, 1.0, 1.0}));
}

TEST_F(AutoLcomTest, WithoutADeadCaseNothingIsMade) {
  Cases({{1, "L", "LL"}, {2, "W", "WX"}});
  EXPECT_TRUE(Generate().empty());
  // Starts with one row to show that the call empties the list. Having nothing to combine still
  // counts as success.
  std::vector<T_LCOM_D> rows{T_LCOM_D{}};
  EXPECT_TRUE(CAutoLcomCtrl(mdb.GetDBPost()).GenerateLoadComb_ZQK(rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(AutoLcomTest, FactorsKeepOneDecimalAtLeastAndFourSignificantDigitsAtMost) {
  // 2/3 is cut by the four-digit limit to 0.6667, while 12 gains a decimal and becomes 12.0.
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.0"}, {0.6375, "0.6375"}, {1.3, "1.3"}, {0.525, "0.525"}, {2.0 / 3.0, "0.6667"}, {12.0, "12.0"}};
  for (const auto& [f, text] : cases) EXPECT_EQ(CClassPLcom::FormatFactor(f), text) << f;
  // A negative term brings its own sign, a positive one gets a plus unless it comes first.
  EXPECT_EQ(CClassPLcom::JoinTerms({{-0.9, "DL"}, {1.3, "WX"}, {-1.0, "EX"}}), "-0.9DL+1.3WX-1.0EX");
}

TEST_F(AutoLcomTest, ATableThatCannotBeReadIsRefusedAndTheOneInUseStays) {
  // The texts fail at different depths: no JSON at all, a foreign format name, a set without
  // envelope and rows, and a complete set whose only row joins W with E.
  const char* const bad[] = {"not json", R"({"format": "other", "version": 1, "sets": []})",
                             R"({"format": "calyra-load-combinations", "version": 1, "sets": [{"loadType": 0}]})",
                             R"({"format": "calyra-load-combinations", "version": 1, "sets": [{"loadType": 0,
                               "envelope": "E", "rows": [[{"type": "W", "factor": 1}, {"type": "E", "factor": 1}]]}]})"};
  for (const char* text : bad) {
    std::string err;
    EXPECT_FALSE(CAutoLcomCtrl::LoadTableText(text, &err)) << text;
    EXPECT_FALSE(err.empty()) << text;
  }
  std::string err;
  EXPECT_FALSE(CAutoLcomCtrl::LoadTable("/nonexistent/loadcombinations.json", &err));
  EXPECT_NE(err.find("/nonexistent/loadcombinations.json"), std::string::npos);
  // After five refused loads the table from SetUp must still answer. A single dead case gives only
  // 1.4DL, since the other strength rows need a live or lateral case.
  Cases({{1, "D", "DL"}});
  EXPECT_EQ(Names(Generate(), T_PLCOM_D::LOAD_STRENGTH), std::vector<std::string>{"1.4DL"});
}

}  // namespace
