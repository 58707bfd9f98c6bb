// The step-function tables of the folders (src/create, src/edit): every id has one row in one
// table, so no row shadows another, and the creation members come from the creation table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/command/commandhelper.h"

namespace {

TEST(StepFunctions, EveryIdHasOneRowInOneTable) {
  std::map<UINT, int> rowsOfId;
  std::vector<std::string> faults;
  for (auto table : GetStepFunctionTables()) {
    for (const T_STEP_FUNCTION_ROW& row : table()) {
      if (row.first > row.last || row.fn == nullptr)
        faults.push_back("row " + std::to_string(row.first) + "-" + std::to_string(row.last));
      for (UINT id = row.first; id <= row.last && id - row.first < 10000; ++id) ++rowsOfId[id];
    }
  }
  for (const auto& [id, n] : rowsOfId)
    if (n != 1) faults.push_back("id " + std::to_string(id) + " in " + std::to_string(n) + " rows");
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  EXPECT_EQ(GetStepFunctionTables().size(), 2u);
}

TEST(StepFunctions, CreateMembIdsAreTheCreationTablesRowsOfCmdCreateMemb) {
  const struct {
    UINT nID;
    bool bCreateMemb;
  } cases[] = {{120, true},  {125, true}, {126, false}, {131, true},  {140, false}, {143, false}, {145, true},
               {146, false}, {147, true}, {165, true},  {166, false}, {167, true},  {2, false}};
  for (const auto& c : cases) EXPECT_EQ(CCommandHelper::IsCreateMembId(c.nID), c.bCreateMemb) << c.nID;
}

}  // namespace
