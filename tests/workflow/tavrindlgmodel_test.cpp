// The workflow dialog's content: the project tree's step list, a practice subject's step list and
// the page size the content asks for.
#include "src/workflow/tavrindlgmodel.h"

#include "src/workflow/tavrin.h"
#include "tests/workflow/contenttree.h"

namespace {

// Runs the dialog model without a window. SetUp plugs two counting callbacks into it, so a test
// can tell whether a load asked for the step tree to be filled and for the step images to be
// updated.
class DlgModelTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    // The callbacks capture this fixture, which also owns the model, so the pointer stays valid
    // for as long as the model can call them.
    model.m_fnFillStepTree = [this] { ++nFills; };
    model.m_fnUpdateStepImages = [this] { ++nImageUpdates; };
  }
  void TearDown() override {
    // The mode lives outside the fixture. Without the reset, a test that sets mode 2 or 3 would
    // change which page file the next test reads.
    SetTavrinMode(0);
    ContentTreeTest::TearDown();
  }
  // A step folder with its marker and a section of two steps keyed prefix-1 and prefix-2.
  void StepFolder(const std::string& rel, const std::string& prefix) {
    Write(rel + "/TavrinProject.txt", prefix);
    // The section sits inside an HTML comment here, while other tests write it bare; the loader
    // has to find it either way.
    Write(rel + "/Start.htm", "<!--\n<TAVRIN>\n<ITEM>" + prefix + "-1</ITEM>\n<PAGE>one.htm</PAGE>\n<ITEM>" + prefix +
                                  "-2</ITEM>\n<PAGE>two.htm</PAGE>\n</TAVRIN>\n-->\n");
  }
  std::vector<std::string> KeysAndPages() const {
    std::vector<std::string> out;
    for (const T_TAVRIN_ITEM& item : model.m_items) out.push_back(item.strItem + " " + item.strPage);
    return out;
  }

  CTavrinDlgModel model;
  int nFills = 0;
  int nImageUpdates = 0;
};

TEST_F(DlgModelTest, ProjectStepsFollowTheSummaryInWalkOrder) {
  Write("P/TavrinProject.txt", "\n 사무소 건물 \n");
  StepFolder("P/B", "b");
  // B is written before A, yet A's steps are expected first, so the order comes from the walk and
  // not from creation. G has a marker but no start page: it adds no steps, but its subfolder C is
  // still entered. Unmarked has a start page but no marker and is left out.
  StepFolder("P/A", "a");
  Write("P/G/TavrinProject.txt", "group");
  StepFolder("P/G/C", "c");
  Write("P/Unmarked/Start.htm", "<TAVRIN>\n<ITEM>x</ITEM>\n</TAVRIN>\n");
  model.LoadProjectItems(Path("P"));
  EXPECT_EQ(model.m_strContentFolder, Path("P") + "/");
  EXPECT_EQ(KeysAndPages(), (std::vector<std::string>{"0 Summary.htm", "a-1 A/one.htm", "a-2 A/two.htm", "b-1 B/one.htm",
                                                      "b-2 B/two.htm", "c-1 G/C/one.htm", "c-2 G/C/two.htm"}));
  EXPECT_EQ(model.m_items[0].strTitle, "사무소 건물");
  EXPECT_EQ(model.m_items[0].nMenuID, 0);
  // The index counts folders, not steps. A, B, G and G/C follow the root, so G takes a number
  // although it has no steps; the step at index 4 would be b-2 in folder B.
  EXPECT_EQ(model.GetFolderRelPath(4), "G/C/");
  EXPECT_EQ(nFills, 1);
  EXPECT_EQ(nImageUpdates, 0);
}

TEST_F(DlgModelTest, AStepFolderWithoutASectionStopsTheLoading) {
  Write("P/TavrinProject.txt", "project");
  StepFolder("P/A", "a");
  Write("P/B/TavrinProject.txt", "b");
  // A marked folder whose start page lacks the section ends the walk, unlike a marked folder with
  // no start page at all. The steps of A, already read, stay; C is not reached, and the fill
  // callback is not called.
  Write("P/B/Start.htm", "<html>no section</html>\n");
  StepFolder("P/C", "c");
  model.LoadProjectItems(Path("P") + "/");
  EXPECT_EQ(KeysAndPages(), (std::vector<std::string>{"0 Summary.htm", "a-1 A/one.htm", "a-2 A/two.htm"}));
  EXPECT_EQ(nFills, 0);
}

TEST_F(DlgModelTest, AProjectRootWithoutAMarkerGivesNoSteps) {
  StepFolder("P/A", "a");
  model.LoadProjectItems(Path("P"));
  EXPECT_TRUE(model.m_items.empty());
  EXPECT_TRUE(model.m_folders.empty());
  // The fill callback still runs for the empty result, in contrast to a walk that is broken off.
  EXPECT_EQ(nFills, 1);
}

TEST_F(DlgModelTest, PracticeStepsAsTheyStand) {
  // A practice subject gets no summary row in front, and the backslash in its STEP value is turned
  // into a slash.
  Write("S/Start.htm", "<TAVRIN>\n<ITEM>1</ITEM>\n<PAGE>p1.htm</PAGE>\n<STEP>WYK\\s1</STEP>\n</TAVRIN>\n");
  model.LoadPracticeItems(Path("S"));
  EXPECT_EQ(KeysAndPages(), (std::vector<std::string>{"1 p1.htm"}));
  EXPECT_EQ(model.m_items[0].strStep, "WYK/s1");
  EXPECT_EQ(nFills, 1);
  EXPECT_EQ(nImageUpdates, 1);

  // A missing folder still clears the steps of the load before it, but neither callback runs
  // again, so both counters stay at 1.
  model.LoadPracticeItems(Path("missing"));
  EXPECT_TRUE(model.m_items.empty());
  EXPECT_EQ(nFills, 1);
  EXPECT_EQ(nImageUpdates, 1);
}

TEST_F(DlgModelTest, PageSize) {
  struct Case {
    const char* name;
    const char* text;
    int nWidth, nHeight;
  };
  // Limits are inclusive, and one bad value rejects the pair: 1300,700 gives 640 by 480, not 1280
  // by 700. A line without a comma, without its closing tag or with a lower-case tag is skipped,
  // but a complete element settles the result even when its values are unusable.
  const Case cases[] = {
      {"too wide", "<SIZE>1300,700</SIZE>", 640, 480},
      {"the largest", "<p><SIZE> 1280 , 1024 </SIZE></p>", 1280, 1024},
      {"the smallest", "<SIZE>100,100</SIZE>", 100, 100},
      {"too high", "<SIZE>800,1025</SIZE>", 640, 480},
      {"an empty width ends the search", "<SIZE> ,600</SIZE>\n<SIZE>800,600</SIZE>", 640, 480},
      {"only the first element counts", "<SIZE>99,600</SIZE>\n<SIZE>800,600</SIZE>", 640, 480},
      {"incomplete lines are passed over", "<SIZE>800</SIZE>\n<SIZE>800,600\n<size>900,700</size>\n<SIZE>700,500</SIZE>",
       700, 500},
      {"no element", "<html></html>", 640, 480},
  };
  for (const Case& c : cases) {
    Write("F/Start.htm", c.text);
    // Starting from zero shows that the function writes the defaults itself when it finds no
    // usable size.
    int nWidth = 0, nHeight = 0;
    ReadTavrinPageSize(Path("F"), &nWidth, &nHeight, 640, 480);
    EXPECT_EQ(nWidth, c.nWidth) << c.name;
    EXPECT_EQ(nHeight, c.nHeight) << c.name;
  }
  int nWidth = 0, nHeight = 0;
  ReadTavrinPageSize(Path("nothing"), &nWidth, &nHeight, 640, 480);
  EXPECT_EQ(nWidth, 640);
}

TEST_F(DlgModelTest, ProjectModeTakesThePageSizeFromProjectHtm) {
  Write("P/Start.htm", "<SIZE>800,600</SIZE>");
  Write("P/Project.htm", "<SIZE>1024,768</SIZE>");
  int nWidth = 0, nHeight = 0;
  // Both files are in the same folder, so the mode alone decides: mode 2 reads Project.htm, mode 3
  // goes back to Start.htm.
  SetTavrinMode(2);
  ReadTavrinPageSize(Path("P") + "/", &nWidth, &nHeight, 640, 480);
  EXPECT_EQ(std::make_pair(nWidth, nHeight), std::make_pair(1024, 768));
  SetTavrinMode(3);
  ReadTavrinPageSize(Path("P") + "/", &nWidth, &nHeight, 640, 480);
  EXPECT_EQ(std::make_pair(nWidth, nHeight), std::make_pair(800, 600));
}

}  // namespace
