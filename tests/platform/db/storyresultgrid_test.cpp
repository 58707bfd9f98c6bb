// The story result tables as grids: rows of the chosen case, lowest story first and in the
// model's units, no edits, and a line that says why a table has no rows.
#include "platform/db/storyresultgrid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/msgdll.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"

namespace {

using nlohmann::json;

// Stories 1F (key 2) and 2F (key 3); cases DL (with story displacements, in m) and LL (none).
std::string StoryFixture() {
  auto dsp = [](int k, int story, int node, double max, double avg) {
    return json{{"key", k},       {"setKey", 1},  {"entityKey", story}, {"moduleKey", 1},
                {"nodeKey", node}, {"max", max}, {"average", avg}};
  };
  json tables{
      {"PSTOR",
       {{{"key", 2}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}},
        {{"key", 3}, {"name", "2F"}, {"moduleKey", 1}, {"startLevel", 3.0}, {"height", 3.0}}}},
      {"PSTLD", {{{"key", 1}, {"type", "E"}, {"name", "DL"}}, {{"key", 2}, {"type", "L"}, {"name", "LL"}}}},
  };
  json sets = json::array();
  sets.push_back({{"key", 1},
                  {"kind", 1},
                  {"caseKey", 1},
                  {"stage", 0},
                  {"family", "static"},
                  {"values", {{"PDSP", {dsp(1, 2, 7, 0.002, 0.0015), dsp(2, 3, 9, -0.005, 0.004)}}}}});
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", "done"}, {"families", {"static"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

class StoryResultGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(StoryFixture(), "story.json", mdb, error)) << error;
  }
  CMDBCtrl mdb;
};

TEST_F(StoryResultGridTest, TheDisplacementsOfTheChosenCaseAreShownReadOnly) {
  CStoryResultGrid g(mdb.GetDBPost(), 15);
  EXPECT_EQ(g.GetCaseNames(), (std::vector<std::string>{"DL", "LL"}));
  ASSERT_EQ(g.GetColumns().size(), 4u);
  ASSERT_EQ(g.GetRowCount(), 2u);
  EXPECT_EQ(g.GetNote(), "");
  // Story, largest (with its sign), its node, average: millimetres.
  const std::vector<std::vector<std::string>> expected = {{"1F", "2", "7", "1.5"}, {"2F", "-5", "9", "4"}};
  for (size_t r = 0; r < 2; ++r)
    for (size_t c = 0; c < 4; ++c) EXPECT_EQ(g.GetCell(r, c), expected[r][c]) << r << "," << c;
  EXPECT_NE(g.SetCell(0, 1, "3"), "");
  EXPECT_EQ(g.GetCell(0, 1), "2");

  g.SetCase(1);
  EXPECT_EQ(g.GetRowCount(), 0u);
  EXPECT_EQ(g.GetNote(), SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RESULTS_s"), {"LL"}));
  g.SetCase(0);
  EXPECT_EQ(g.GetRowCount(), 2u);
}

TEST_F(StoryResultGridTest, TablesWithoutRowsSayWhy) {
  const std::string notComputed = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NOT_COMPUTED");
  const std::string noRun = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RUN");
  struct Case {
    int nKind;
    std::string note;
  };
  // Modes, spectrum and time-history shears and drifts: no engine computes them. Weights and
  // masses: this run wrote none.
  for (const Case& c : {Case{33, notComputed}, Case{29, notComputed}, Case{27, notComputed}, Case{30, notComputed},
                        Case{45, noRun}, Case{44, noRun}}) {
    SCOPED_TRACE(c.nKind);
    ASSERT_TRUE(CStoryResultGrid::IsStoryTableKind(c.nKind));
    CStoryResultGrid g(mdb.GetDBPost(), c.nKind);
    EXPECT_GT(g.GetColumns().size(), 1u) << "the table's columns";
    EXPECT_EQ(g.GetRowCount(), 0u);
    EXPECT_EQ(g.GetNote(), c.note);
  }
  EXPECT_FALSE(CStoryResultGrid::IsStoryTableKind(3)) << "reactions are no story table";
}

}  // namespace
