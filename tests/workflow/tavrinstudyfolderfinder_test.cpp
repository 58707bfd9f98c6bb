// The walk over content folders: which folders are listed, in which order, with which parents.
#include "src/workflow/tavrinstudyfolderfinder.h"

#include <filesystem>

#include "tests/workflow/contenttree.h"

namespace {

using FinderWalkTest = ContentTreeTest;

// Lists the folder names in the order the finder hands them out. GetNext moves pos on itself, so
// the loop has no step, and an empty finder starts at -1 and gives an empty list.
std::vector<std::string> Names(const CTavrinStudyFolderFinder& finder) {
  std::vector<std::string> names;
  for (int pos = finder.GetHeadPosition(); pos >= 0;) names.push_back(finder.GetNext(pos).strFolderName);
  return names;
}

TEST_F(FinderWalkTest, SubfoldersInNameOrderWithoutRegardToCase) {
  // The title comes from the first line that is not blank, without the spaces and line end around
  // it: here the third line, read as the bare word.
  Write("S/TavrinStudy.txt", "\n  \n  연습 \r\n");
  for (const char* name : {"beta", "Alpha", "alpha2"}) Write(std::string("S/") + name + "/TavrinStudy.txt", name);
  Write("S/unmarked/x.txt", "");
  CTavrinStudyFolderFinder finder;
  ASSERT_EQ(finder.FindFolders(Path("S")), 4);
  EXPECT_EQ(Names(finder), (std::vector<std::string>{"S", "Alpha", "alpha2", "beta"}));
  EXPECT_EQ(finder.GetFolders()[0].strTitle, "연습");
  EXPECT_EQ(finder.GetFolders()[0].nParent, -1);
  EXPECT_EQ(finder.GetFolders()[3].nParent, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FinderWalkTest, AFolderWithAStartPageIsALeaf) {
  Write("S/TavrinStudy.txt", "root");
  Write("S/G/TavrinStudy.txt", "group");
  Write("S/G/L/TavrinStudy.txt", "leaf");
  Write("S/G/L/Start.htm", "");
  // Inner is marked like the others, so only the Start.htm beside it in L keeps the walk out: S, G
  // and L make 3.
  Write("S/G/L/Inner/TavrinStudy.txt", "never");
  CTavrinStudyFolderFinder finder;
  ASSERT_EQ(finder.FindFolders(Path("S")), 3);
  const auto& folders = finder.GetFolders();
  EXPECT_EQ(Names(finder), (std::vector<std::string>{"S", "G", "L"}));
  EXPECT_EQ(folders[1].nHasStartPage, 0);
  EXPECT_EQ(folders[2].nHasStartPage, 1);
  EXPECT_EQ(folders[2].nParent, 1);
}

TEST_F(FinderWalkTest, ARootWithoutATitleListsNothing) {
  // A null marker means that no TavrinStudy.txt is written; the second case has one with nothing
  // but white space. Both count as a missing title.
  const std::pair<const char*, const char*> cases[] = {{"none", nullptr}, {"blank", " \n\t\r\n\n"}};
  for (const auto& [name, marker] : cases) {
    const std::string rel = name;
    if (marker) Write(rel + "/TavrinStudy.txt", marker);
    // The subfolder has a title in both cases, so the 0 shows that an untitled root also ends the
    // search below it.
    Write(rel + "/A/TavrinStudy.txt", "below");
    CTavrinStudyFolderFinder finder;
    EXPECT_EQ(finder.FindFolders(Path(rel)), 0) << name;
    EXPECT_EQ(finder.GetHeadPosition(), -1) << name;
  }
}

TEST_F(FinderWalkTest, FolderPathsAndATrailingSeparator) {
  Write("S/TavrinStudy.txt", "root");
  Write("S/A/TavrinStudy.txt", "a");
  Write("S/A/B/TavrinStudy.txt", "b");
  Write("S/A/B/C/TavrinStudy.txt", "c");
  CTavrinStudyFolderFinder plain, slashed;
  ASSERT_EQ(plain.FindFolders(Path("S")), 4);
  ASSERT_EQ(slashed.FindFolders(Path("S") + "/"), 4);
  EXPECT_EQ(plain.GetBaseFolder(), Path("S"));
  EXPECT_EQ(slashed.GetBaseFolder(), Path("S"));
  EXPECT_EQ(Names(plain), Names(slashed));
  // Index 3 is C, and its path names each parent down from the base folder. Folder paths end in a
  // separator, though the base folder is kept without one.
  EXPECT_EQ(plain.GetFolderPath(3), Path("S") + "/A/B/C/");
  EXPECT_EQ(plain.GetFolderPath(1), Path("S") + "/A/");
  EXPECT_EQ(plain.GetFolderPath(0), Path("S") + "/");
}

// A link back up the tree, or to a folder listed elsewhere, is not followed: the walk ends and
// lists every real folder once.
TEST_F(FinderWalkTest, LinksAreNotFollowed) {
  Write("S/TavrinStudy.txt", "root");
  Write("S/A/TavrinStudy.txt", "a");
  Write("S/B/TavrinStudy.txt", "b");
  // Followed, this link would lead to S/A/up/A/up and so on without end.
  std::filesystem::create_directory_symlink(root / "S", root / "S/A/up");
  std::filesystem::create_directory_symlink(root / "S/B", root / "S/A/toB");
  CTavrinStudyFolderFinder finder;
  EXPECT_EQ(finder.FindFolders(Path("S")), 3);
  EXPECT_EQ(Names(finder), (std::vector<std::string>{"S", "A", "B"}));
}

}  // namespace
