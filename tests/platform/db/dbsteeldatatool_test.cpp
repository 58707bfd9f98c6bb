// The steel catalogue: the shipped table reads whole, a faulty one is refused with the place of
// its fault and leaves the catalogue in use, and the bolt layout of a two-group connection.
#include "platform/db/dbsteeldatatool.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Loads steel catalogues from a file or from text and reads them back through the static lookups,
// then lays out the bolts of a connection. The catalogue belongs to the tool and not to a test, so
// a load that succeeds replaces it for later callers. The tests that read it therefore load their
// own first.
const std::string kShipped = (std::filesystem::path(CALYRA_SOURCE_DIR) / "res" / "catalogues" / "steelbolts.json").string();

TEST(SteelDataTool, ShippedCatalogueHoldsEveryKind) {
  std::string error;
  ASSERT_TRUE(CDB_SteelDataTool::LoadCatalogue(kShipped, &error)) << error;
  std::vector<std::string> anchors, hts, studs;
  CDB_SteelDataTool::GetList_AnchorBolt(anchors);
  CDB_SteelDataTool::GetList_HighTensionBolt(hts);
  CDB_SteelDataTool::GetList_StudBolt(studs);
  EXPECT_FALSE(anchors.empty());
  EXPECT_FALSE(studs.empty());
  ASSERT_FALSE(hts.empty());
  EXPECT_EQ(CDB_SteelDataTool::GetDiameter_HTBolt("M20"), 20.0);
  EXPECT_EQ(CDB_SteelDataTool::GetThickness_HTBoltHead("M20"), 13.0);
  EXPECT_EQ(CDB_SteelDataTool::GetDiameter_HTBolt("M99"), 0.0);  // not in the catalogue
}

TEST(SteelDataTool, FaultyCatalogueIsRefusedAndTheOneInUseStays) {
  // A valid catalogue with one stud goes in first, so that the list read after the failed loads
  // shows whether any of them touched it.
  ASSERT_TRUE(CDB_SteelDataTool::LoadCatalogueText(R"({"studBolts": [{"name": "16", "stud": 16, "head": 32,
      "headThickness": 8, "minLength": 64}]})"));
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"[", "parse"},
      {R"({"studBolts": [{"name": "16", "stud": 16}]})", "studBolts[0].head: missing"},
      {R"({"anchorBolts": [{"bolt": 16}]})", "anchorBolts[0]: no name"},
      {R"({"highTensionBolts": [{"name": "M16", "bolt": -16, "nut": 27, "washer": 32, "nutThickness": 16,
          "washerThickness": 4.5, "headThickness": 10}]})", "highTensionBolts[0].bolt: not a size"},
      {R"({"anchorLayouts": [{"count": 2, "positions": [[-2, 0], [2, 0]]}]})", "beyond the plate"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(CDB_SteelDataTool::LoadCatalogueText(c.text, &error)) << c.text;
    // Only a part of the message is looked for: the path of the faulty entry with its index, or
    // the kind of fault.
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
  std::vector<std::string> studs;
  CDB_SteelDataTool::GetList_StudBolt(studs);
  EXPECT_EQ(studs, std::vector<std::string>{"16"});
  std::string error;
  // An unreadable file is reported with its path.
  EXPECT_FALSE(CDB_SteelDataTool::LoadCatalogue("/nonexistent/steelbolts.json", &error));
  EXPECT_NE(error.find("/nonexistent/steelbolts.json"), std::string::npos);
}

TEST(SteelDataTool, TwoGroupConnectionHasTwoColumnsAndFourColumnsOfBolts) {
  T_GUSBC_D c;
  c.nKind = 1;
  c.nBoltM = 2;
  c.dPitchM = 0.06;
  c.nBoltN = 3;
  c.dPitchN = {0.07, 0.05};
  c.dFurther = {0.1, 0.04};
  HTBOLT_COORDINATE h;
  CDB_SteelDataTool::CreateCoordinate_HTBolt(c, h);
  // The two x values lie one dPitchM apart, 0.04 + 0.06 = 0.1, and each has a bolt on both sides
  // of the axis.
  EXPECT_EQ(h.positions1, (std::vector<BOLT_COORDINATE>{{0.04, -0.05}, {0.04, 0.05}, {0.1, -0.05}, {0.1, 0.05}}));
  // Four columns of nBoltN = 3 bolts make 12.
  EXPECT_EQ(h.positions2.size(), 12u);
  EXPECT_EQ(h.lines[2].size(), 4u);  // four columns
  EXPECT_EQ(h.lines[3].size(), 3u);  // three rows
  EXPECT_TRUE(h.bGroup1 && h.bGroup2);
}

}  // namespace
