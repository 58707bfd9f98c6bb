// The project dialogs' checklist file: what is written, what is read back, and that a save that
// fails leaves the previous file as it was.
#include "src/workflow/tavrinchecklistfile.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "src/workflow/tavrinmenutree.h"
#include "tests/workflow/contenttree.h"

namespace {

// Saves and loads checklist files against a small menu tree and compares the text, the command ids
// and the messages shown. A saved file holds the project name and then the position keys of the
// marked items and their parents; loading turns keys back into ids and returns commands only. Keys
// count positions from 1 and a separator takes one too, so Beam, third in the first sub-menu, is
// 1-3, and Analysis is 2-1-1. Tests mark items in the tree before they save, and the base fixture
// collects the messages.
class ChecklistTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    using M = CMenuNode;
    ASSERT_TRUE(tree.Build(M::Popup("", {M::Popup("&Model", {M::Command("&Column", 101), M::Separator(),
                                                              M::Command("&Beam", 102)}),
                                         M::Popup("&Run", {M::Popup("&Perform", {M::Command("&Analysis", 201)})})})));
  }
  // Returns the file byte for byte, so line ends count in the comparison; a file that cannot be
  // opened gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  CTavrinMenuTree tree;
};

TEST_F(ChecklistTest, SavedThenLoadedGivesTheSameCommands) {
  tree.MarkItem(102, TRUE);
  tree.MarkItem(201, TRUE);
  const std::string path = Path("CheckList/mine.kxf");
  std::filesystem::create_directories(root / "CheckList");
  ASSERT_TRUE(CTavrinChecklistFile::SaveChecklistFile(path, "프로젝트", tree));
  EXPECT_EQ(Read(path),
            "<TAVRIN>\n<ITEM> 프로젝트 </ITEM>\n<ITEM> 1 </ITEM>\n<ITEM> 1-3 </ITEM>\n<ITEM> 2 </ITEM>\n"
            "<ITEM> 2-1 </ITEM>\n<ITEM> 2-1-1 </ITEM>\n</TAVRIN>\n");
  std::vector<UINT> ids;
  ASSERT_TRUE(CTavrinChecklistFile::LoadChecklistFile(path, tree, ids));
  // The file also lists the parents 1, 2 and 2-1, but they are sub-menus and yield no id.
  EXPECT_EQ(ids, (std::vector<UINT>{102, 201}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ChecklistTest, ReadingFilesOfOtherShapes) {
  struct Case {
    const char* name;
    const char* text;
    BOOL bOk;
    std::vector<UINT> ids;
    std::vector<std::string> messages;
  };
  // In the last case only 1-1 in the lower-case item tag counts: 9-9 is not in the tree, TITLE is
  // another tag, and 2-1-1, though a valid key, stands after the closing line.
  const Case cases[] = {
      {"no TAVRIN line", "<ITEM> 1-1 </ITEM>\n", FALSE, {}, {"IDS_MAIN_CHECKLIST_FILE_READ_ERROR"}},
      {"no ITEM lines", "<tavrin>\r\n</tavrin>\r\n", TRUE, {}, {}},
      {"unknown keys and other tags dropped, CRLF lines",
       "<TAVRIN>\r\n<ITEM> 9-9 </ITEM>\r\n<TITLE> 1-1 </TITLE>\r\n<item>1-1</item>\r\n</TAVRIN>\r\n<ITEM> 2-1-1 </ITEM>\r\n",
       TRUE, {101}, {}},
  };
  for (const Case& c : cases) {
    // The list gathers messages across calls, so it is emptied to let each case see its own.
    messages.clear();
    std::vector<UINT> ids;
    EXPECT_EQ(CTavrinChecklistFile::LoadChecklistFile(Write("c.kxf", c.text), tree, ids), c.bOk) << c.name;
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(messages, c.messages) << c.name;
  }
  messages.clear();
  std::vector<UINT> ids;
  EXPECT_FALSE(CTavrinChecklistFile::LoadChecklistFile(Path("missing.kxf"), tree, ids));
  // A missing file fails silently, whereas a file without the TAVRIN line fails with a message.
  EXPECT_TRUE(messages.empty());
}

// A save over a checklist the user may not write keeps it and says so, though the folder would let
// the file be removed. Under root the save runs as the user "nobody", whom the permissions bind.
TEST_F(ChecklistTest, AFailedSaveKeepsThePreviousFile) {
  const std::string previous = "<TAVRIN>\n<ITEM>  </ITEM>\n<ITEM> 1-1 </ITEM>\n</TAVRIN>\n";
  const std::string path = Write("open/mine.kxf", previous);
  ASSERT_EQ(::chmod(Path("open").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The marked command differs from the 1-1 in the old file, so a save that went through would
  // change the text compared below.
  tree.MarkItem(201, TRUE);
  const bool bRoot = ::geteuid() == 0;
  // Changes only the user id used for file access, so the process stays root and can switch back.
  // It is put back right after the save, before the file is read and the folders are removed.
  if (bRoot) ::setfsuid(65534);
  const BOOL bSaved = CTavrinChecklistFile::SaveChecklistFile(path, "", tree);
  if (bRoot) ::setfsuid(0);
  EXPECT_FALSE(bSaved);
  EXPECT_EQ(Read(path), previous);
  // One entry means that the failed save left no temporary file beside the checklist.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "open"), {}), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("IDS_MAIN_CHECKLIST_FILE_WRITE_ERROR_ss"), std::string::npos);
}

}  // namespace
