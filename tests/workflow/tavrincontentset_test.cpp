// The content shipped beside the program (templates/Tavrin): every item section reads and names
// commands of the workflow's menu or markers; the practice tree lists its subject.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "src/workflow/tavrindlgmodel.h"
#include "src/workflow/tavrinstarthtmlreader.h"
#include "src/workflow/tavrinstudyfolderfinder.h"
#include "tests/workflow/contenttree.h"

namespace {

using ShippedContentTest = ContentTreeTest;

// Taken from the source tree, so the tests read the content as it is kept there and need no
// installed copy.
const std::filesystem::path kTavrin = std::filesystem::path(CALYRA_SOURCE_DIR) / "templates" / "Tavrin";

// These three words stand where a command path could, so the checks below do not expect them to
// resolve to a menu id.
bool IsMarker(const std::string& text) { return text == "#Info#" || text == "#None#" || text == "#Plan#"; }

// Walks each folder below the root and follows what the items refer to: commands must resolve, a
// page must lie beside its Start.htm, and a step named s must have the file WYK/s.wyk there.
TEST_F(ShippedContentTest, EveryStartPageReadsAndNamesCommands) {
  int nPages = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kTavrin)) {
    if (e.path().filename() != "Start.htm") continue;
    ++nPages;
    CTavrinStartHtmlReader reader;
    ASSERT_TRUE(reader.ReadFile(e.path().string())) << e.path();
    EXPECT_FALSE(reader.m_items.empty()) << e.path();
    for (const T_TAVRIN_ITEM& item : reader.m_items) {
      const std::string where = e.path().string() + " item " + item.strItem;
      EXPECT_FALSE(item.strTitle.empty()) << where;
      if (!item.strFunction.empty() && !IsMarker(item.strFunction)) {
        // The reader has already resolved the function, so its stored id is checked; the step menu
        // is kept as text and is resolved here.
        EXPECT_GT(item.nMenuID, 0) << where;
      }
      if (!item.strStepMenu.empty() && !IsMarker(item.strStepMenu)) {
        EXPECT_GT(CTavrinStartHtmlReader::ResolveMenuId(item.strStepMenu), 0) << where;
      }
      if (!item.strPage.empty()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(e.path().parent_path() / item.strPage)) << where;
      }
      if (!item.strStep.empty()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(e.path().parent_path() / "WYK" / (item.strStep + ".wyk"))) << where;
      }
    }
  }
  // A lower bound, so that a walk which finds no start pages cannot pass with nothing checked.
  EXPECT_GE(nPages, 5);
  for (const char* page : {"Desc_Startup.htm", "Desc_Learning.htm", "Desc_Project.htm", "Desc_Review.htm"})
    EXPECT_TRUE(std::filesystem::is_regular_file(kTavrin / "Description" / page)) << page;
}

// A page's menu link posts its value URL-encoded; the page view decodes it, keeps "&&" and ends
// the value at a single "&". So a literal ampersand is written doubled ("&amp;&amp;" in the page).
TEST_F(ShippedContentTest, EveryMenuLinkOfAPageNamesACommand) {
  const std::regex link("value=\"MENU:([^\"]*)\"");
  int nLinks = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kTavrin)) {
    if (e.path().extension() != ".htm") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators keep positions inside this string, so it needs a name and must outlive
    // the loop.
    const std::string page = text.str();
    for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
      ++nLinks;
      std::string value = std::regex_replace((*it)[1].str(), std::regex("&amp;"), "&");
      // With the doubled ampersands removed, none may be left: "Analysis && Design" passes, while
      // "Analysis & Design" would be cut off after "Analysis ". The lookup below still gets the
      // doubled form.
      EXPECT_EQ(std::regex_replace(value, std::regex("&&"), "").find('&'), std::string::npos) << e.path() << " " << value;
      EXPECT_GT(CTavrinStartHtmlReader::ResolveMenuId(value), 0) << e.path() << " " << value;
    }
  }
  EXPECT_GE(nLinks, 5);
}

TEST_F(ShippedContentTest, PracticeSubjectsAndTheirSteps) {
  CTavrinStudyFolderFinder finder;
  ASSERT_EQ(finder.FindFolders((kTavrin / "Study").string() + "/"), 3);
  const std::string subject = finder.GetFolderPath(2);
  // The folder path ends with its separator, so the file name is appended directly.
  EXPECT_TRUE(std::filesystem::is_regular_file(subject + "Preview.htm"));
  CTavrinDlgModel model;
  int nFills = 0;
  // Takes the place of the dialog's tree fill. The load is expected to call it once, not once per
  // item.
  model.m_fnFillStepTree = [&] { ++nFills; };
  model.LoadPracticeItems(subject);
  EXPECT_EQ(nFills, 1);
  EXPECT_GE(model.m_items.size(), 3u);
}

TEST_F(ShippedContentTest, TheProjectFoldersLoad) {
  for (const char* folder : {"Project", "Project/Pushover", "Project/TimeHistory", "Project/NonLinearTimeHistory"}) {
    CTavrinDlgModel model;
    int nFills = 0;
    model.m_fnFillStepTree = [&] { ++nFills; };
    model.LoadProjectItems((kTavrin / folder).string());
    EXPECT_EQ(nFills, 1) << folder;
    ASSERT_FALSE(model.m_items.empty()) << folder;
    // A project list starts with the item of key "0", the summary, and the folder has to hold the
    // page for it.
    EXPECT_EQ(model.m_items[0].strItem, "0") << folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(kTavrin / folder / "Summary.htm")) << folder;
  }
  EXPECT_TRUE(std::filesystem::is_directory(kTavrin / "Project" / "CheckList"));
}

}  // namespace
