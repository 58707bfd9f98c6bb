// The menu-path finder over the workflow's menu and over small menus.
#include "src/workflow/menufinderbypath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/testenv.h"
#include "src/command/commandtool.h"
#include "src/workflow/class2menuidmapper.h"
#include "src/workflow/menuresource.h"
#include "src/workflow/tavrinmodulemgr.h"

namespace {

// The interpreter's tool, a module manager of the test's own and the program folder at the
// source tree (res/menus), all put back at the end.
class FinderTest : public ::testing::Test {
 protected:
  // GetInstance registers its finder with the current module manager. Since mgr is new for each
  // test, the first GetInstance of a test makes a new finder, which loads its menu from the
  // program path set here.
  void SetUp() override {
    IMenuPathTool::SetMaker([] { return std::make_unique<CCommandTool>(); });
    SetTavrinModuleMgr(&mgr);
    CProduct::SetProgramPathForTest(CALYRA_SOURCE_DIR);
  }
  // The global manager pointer is cleared while mgr still exists; the fixture's members are
  // destroyed only after TearDown, and the pointer would dangle from then on.
  void TearDown() override {
    CProduct::SetProgramPathForTest({});
    SetTavrinModuleMgr(nullptr);
    IMenuPathTool::SetMaker(nullptr);
  }
  CDynModuleMgr mgr;
};

// Letter case, blanks round the separators and empty levels do not count: ">>Member>>Create
// Member>Column>" comes down to the same three levels as the plain path. A path that stops at a
// sub-menu or names nothing gives 0.
TEST_F(FinderTest, PathsOfTheWorkflowMenu) {
  CMenuFinderByPath* pFinder = CMenuFinderByPath::GetInstance();
  const std::pair<const char*, int> cases[] = {
      {"Member>Create Member>Column", 33730},
      {"member>create member>column", 33730},
      {" Member > Create Member > Column ", 33730},
      {">>Member>>Create Member>Column>", 33730},
      {"Member", 0},                                    // a sub-menu
      {"Member>Create Member>Column>Anything", 33730},  // levels after a command are ignored
      {"Analysis & Design>Perform>Analysis", 33652},    // the menu text escapes its ampersand
      {"", 0},
      {"Member>Create Member>Nothing", 0},
  };
  for (const auto& [path, id] : cases) EXPECT_EQ(pFinder->FindMenuId(path), id) << path;
}

TEST_F(FinderTest, OneFinderRegisteredUnderItsKey) {
  CMenuFinderByPath* pFinder = CMenuFinderByPath::GetInstance();
  EXPECT_EQ(CMenuFinderByPath::GetInstance(), pFinder);
  EXPECT_EQ(mgr.GetDynModule(CMenuFinderByPath::kModuleKey), pFinder);
  EXPECT_TRUE(CDynModuleMgr::IsModuleKey(CMenuFinderByPath::kModuleKey));
  EXPECT_TRUE(CDynModuleMgr::IsModuleKey(CClass2MenuIDMapper::kModuleKey));
  EXPECT_STRNE(CMenuFinderByPath::kModuleKey, CClass2MenuIDMapper::kModuleKey);
  // The key must hold no lower-case letter. The cast is needed because islower is undefined for a
  // negative char value.
  for (char c : std::string(CMenuFinderByPath::kModuleKey)) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
}

// Failing and succeeding lookups alternate on one finder. The first gets as far as Create Member
// before it fails, and a finder that stayed there would not find Member at the start of the next
// path.
TEST_F(FinderTest, AFailedLookupLeavesTheNextAtTheTop) {
  CMenuFinderByPath* pFinder = CMenuFinderByPath::GetInstance();
  EXPECT_EQ(pFinder->FindMenuId("Member>Create Member>No Such Item"), 0);
  EXPECT_EQ(pFinder->FindMenuId("Member>Properties>Material"), 32800);
  EXPECT_EQ(pFinder->FindMenuId("Member>Create Member"), 0);
  EXPECT_EQ(pFinder->FindMenuId("Load>Beam Load"), 33850);
}

TEST_F(FinderTest, MarksDotsAndShortcutsDoNotMatter) {
  using M = CMenuNode;
  // Built directly from a menu tree, without the manager or a file. The outer popup with the empty
  // text is the root and is not a level of the path, so paths start at View.
  CMenuFinderByPath finder(std::make_shared<const CMenuNode>(
      M::Popup("", {M::Popup("&View", {M::Command("Zoom &Fit", 34001), M::Command("Pushover Curve...", 34002),
                                       M::Command("&Redraw\tCtrl+R", 34003)})})));
  const std::pair<const char*, int> cases[] = {
      {"View>Zoom Fit", 34001}, {"View>Zoom &Fit", 34001}, {"View>Pushover Curve", 34002}, {"View>Redraw", 34003}};
  for (const auto& [path, id] : cases) EXPECT_EQ(finder.FindMenuId(path), id) << path;
}

TEST_F(FinderTest, AMenuThatDoesNotLoadLeavesAFinderAnsweringZero) {
  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "finder-no-menus";
  std::filesystem::create_directories(empty);
  // Must come before the first GetInstance of the test, which is when the menu is loaded; here
  // that folder holds no res/menus.
  CProduct::SetProgramPathForTest(empty);
  CMenuFinderByPath* pFinder = CMenuFinderByPath::GetInstance();
  // Callers get a usable, registered finder even though its menu did not load, so they need no
  // null check for this case.
  ASSERT_TRUE(pFinder);
  EXPECT_EQ(mgr.GetDynModule(CMenuFinderByPath::kModuleKey), pFinder);
  EXPECT_EQ(pFinder->FindMenuId("Member>Create Member>Column"), 0);
}

TEST_F(FinderTest, WithoutTheInterpretersToolEveryLookupIsZero) {
  IMenuPathTool::SetMaker(nullptr);
  // The program path still points at the source tree, so the menu itself can be loaded; what this
  // lookup lacks is the tool that walks it.
  CMenuFinderByPath finder(CMenuResource::Load(CMenuFinderByPath::kMenuID));
  EXPECT_EQ(finder.FindMenuId("Member>Create Member>Column"), 0);
}

}  // namespace
