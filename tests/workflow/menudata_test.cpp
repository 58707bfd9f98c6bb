// The workflow's menu files: they load, and every menu path that the workflow's steps and the
// project dialogs name resolves to its command in its menu.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/base/testenv.h"
#include "src/command/commandtool.h"
#include "src/workflow/menuresource.h"
#include "src/workflow/tavrinmenutree.h"

namespace {

// Checks the menu JSON files in res/menus against the ids the tests expect. Paths are looked up
// through a CCommandTool set to the parsed menu, while the kind checks build a CTavrinMenuTree
// from menu 676, and malformed files go to the same loader. The file name is the menu id in
// decimal, so 676 reads 676.json. A load that fails records the loader's error text as a non-fatal
// failure and still returns the null pointer, so callers must assert on the result before
// dereferencing it.
std::shared_ptr<const CMenuNode> LoadShipped(UINT nMenuID) {
  std::string error;
  auto p = CMenuResource::LoadFile(
      std::filesystem::path(CALYRA_SOURCE_DIR) / "res/menus" / (std::to_string(nMenuID) + ".json"), &error);
  EXPECT_TRUE(p) << error;
  return p;
}

// Counts the levels below a node by taking the deepest child: a command or separator adds 1, a
// sub-menu adds 1 plus its own depth. Member>Create Member>Column under the root gives 1 + 1 + 1 =
// 3; a node without items gives 0.
int Depth(const CMenuNode& node) {
  int n = 0;
  for (const CMenuNode& item : node.items) n = std::max(n, item.bPopup ? 1 + Depth(item) : 1);
  return n;
}

// Several commands are listed under both menus with the same id, such as Member>Create Member>Beam
// with 33731, so an id changed in one file must be changed in the other too.
TEST(MenuData, NamedPathsResolveInTheirMenus) {
  const struct {
    UINT menu;
    const char* path;
    UINT id;
  } cases[] = {
      // the steps of the workflow
      {676, "Structure>Model Control Data", 32823},
      {676, "Structure>Module", 32806},
      {676, "Member>Create Member>Column", 33730},
      {676, "Member>Create Member>Beam", 33731},
      {676, "Member>Create Member>Sub Beam", 33734},
      {676, "Member>Create Member>Wall", 33732},
      {676, "Member>Create Member>Slab", 33733},
      {676, "Member>Create Member>Brace", 33739},
      {676, "Member>Create Member>Create Wall Opening", 32859},
      {676, "Member>Create Member>Create Slab Opening", 33688},
      {676, "Member>Properties>Material", 32800},
      {676, "Member>Properties>Section", 32808},
      {676, "Member>Properties>Thickness", 32803},
      {676, "Boundary>Frame Member Release", 32978},
      {676, "Boundary>Member Offset", 33113},
      {676, "Boundary>Elastic Link", 33701},
      {676, "Load>Beam Load", 33850},
      {676, "Load>Slab Load", 33672},
      {676, "Analysis & Design>Perform>Analysis", 33652},
      {676, "Analysis & Design>Perform>Analysis & Design", 33653},
      {676, "Analysis & Design>Perform>Design", 33654},
      // the project dialogs
      {437, "Structure>Grid System>Line", 33171},
      {437, "Structure>Coordinate System>UCS/GCS", 32846},
      {437, "Tools>Navigator>Reference DB", 33796},
      {437, "Analysis & Design>Perform>Analysis", 33652},
      {437, "Analysis & Design>Perform>Analysis & Design", 33653},
      {437, "Analysis & Design>Perform>Design", 33654},
      {437, "Member>Properties>Material", 32800},
      {437, "Member>Properties>Section", 32808},
      {437, "Member>Properties>Thickness", 32803},
      {437, "Member>Create Member>Beam", 33731},
      {437, "Member>Create Member>Column", 33730},
      {437, "Member>Create Member>Wall", 33732},
      {437, "Member>Create Member>Slab", 33733},
      {437, "Member>Create Member>Brace", 33739},
      {437, "Analysis & Design>A&D Control>Analysis & Design Control", 33646},
      {437, "Others>Analysis & Design>Tables>Frame Stiffness SF", 33846},
      {437, "Analysis & Design>Member Type>Auto Generation", 34076},
      {437, "Result>Batch Print>Figure Text", 33686},
  };
  // The order matters: the lookup below takes index 0 for menu 676 and index 1 for 437.
  const std::shared_ptr<const CMenuNode> menus[] = {LoadShipped(676), LoadShipped(437)};
  ASSERT_TRUE(menus[0] && menus[1]);
  for (const auto& c : cases) {
    // A new tool for each path, so that no position left by one lookup can help or spoil the next.
    CCommandTool tool;
    // Any menu number other than 676 falls to the second entry; a case for a third menu needs this
    // choice extended.
    tool.SetMenu(menus[c.menu == 676 ? 0 : 1]);
    // No expected id is 0, so a lookup that leaves the output untouched fails the id check.
    UINT id = 0;
    EXPECT_EQ(tool.FindCommandId(c.path, nullptr, &id), 2) << c.menu << " " << c.path;
    EXPECT_EQ(id, c.id) << c.menu << " " << c.path;
  }
}

TEST(MenuData, WorkflowMenuHoldsItsTopLevelsAndTheTabledCommands) {
  const std::shared_ptr<const CMenuNode> pMenu = LoadShipped(676);
  ASSERT_TRUE(pMenu);
  std::vector<std::string> tops;
  // The normalized text is upper case, so the expected names are too. The vectors compare in
  // order: a top level that is moved fails just like one that is renamed.
  for (const CMenuNode& item : pMenu->items) tops.push_back(CCommandTool::GetNormalizedText(item.strText));
  EXPECT_EQ(tops, (std::vector<std::string>{"STRUCTURE", "MEMBER", "BOUNDARY", "LOAD", "ANALYSIS & DESIGN", "RESULT",
                                            "DETAIL ANALYSIS", "NONLINEAR ANALYSIS", "TOOLS", "VIEW", "WINDOWS", "HELP",
                                            "정보", "모델링", "STRUCTURE DETAIL"}));
  EXPECT_LE(Depth(*pMenu), 5);

  CTavrinMenuTree tree;
  CProduct::SetProgramPathForTest(CALYRA_SOURCE_DIR);
  // The result is kept rather than asserted here, because a failing ASSERT returns from the test
  // at once and would leave the program path set for the tests that follow.
  const BOOL bBuilt = tree.Build(676);
  CProduct::SetProgramPathForTest({});
  ASSERT_TRUE(bBuilt);
  // Every table and run command the menu holds has its kind; the three runs are there.
  int nTables = 0;
  for (const auto& [id, pItem] : tree.GetItemMap()) {
    // Compares the kind the built tree holds for an id with the kind derived from the id alone, so
    // a command that lost its kind while the tree was built shows up.
    EXPECT_EQ(tree.GetCommandKind(id), CTavrinMenuTree::GetKindOfCommand(id)) << id;
    // The comparison adds 1 for a table command and 0 for any other.
    nTables += tree.GetCommandKind(id) == CTavrinMenuTree::KIND_TABLE;
  }
  for (UINT id : {33652u, 33653u, 33654u}) EXPECT_EQ(tree.GetCommandKind(id), CTavrinMenuTree::KIND_RUN) << id;
  // An exact count: adding a table command to menu 676 or removing one means changing this number
  // as well.
  EXPECT_EQ(nTables, 54) << "the table commands of the menu";
}

// Each text breaks one rule of the format, and the loader must both return null and say why. A
// file that does not exist is refused too, and there the error argument is left out, so it is
// optional.
TEST(MenuData, UnsoundFilesDoNotLoad) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "menudata";
  std::filesystem::create_directories(dir);
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "{"},
      {"no items", R"({"menu": 1})"},
      {"a command without id", R"({"items": [{"text": "A"}]})"},
      {"an item without text", R"({"items": [{"id": 5}]})"},
      {"a negative id", R"({"items": [{"text": "A", "id": -5}]})"},
  };
  for (const auto& [what, text] : cases) {
    const std::filesystem::path file = dir / "bad.json";
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before LoadFile opens it. Opening truncates, which lets the cases share one file
    // name.
    std::ofstream(file) << text;
    // Declared inside the loop so that a message from an earlier case cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(CMenuResource::LoadFile(file, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  EXPECT_FALSE(CMenuResource::LoadFile(dir / "missing.json"));
}

}  // namespace
