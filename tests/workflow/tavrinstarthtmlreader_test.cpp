// The item section of a content page, as a table of small files.
#include "src/workflow/tavrinstarthtmlreader.h"

#include "tests/workflow/contenttree.h"

namespace {

using ReaderTest = ContentTreeTest;

// Writes small content pages to disk and checks what the reader makes of them. A table covers the
// section and item rules; every row names the expected result of ReadFile, the item keys, and
// through a function pointer the one field it compares. Two further tests look at the menu id
// derived from an item's FUNC text and at the parsing of a single tag line.
struct SectionCase {
  const char* name;
  const char* text;
  BOOL bRead;
  std::vector<std::pair<std::string, std::string>> items;  // key and the field the case looks at
  std::string (*field)(const T_TAVRIN_ITEM&);
};

// Plain functions rather than lambdas in each row, so that a row can pick the title or the page by
// name.
std::string TitleOf(const T_TAVRIN_ITEM& i) { return i.strTitle; }
std::string PageOf(const T_TAVRIN_ITEM& i) { return i.strPage; }

TEST_F(ReaderTest, ElementLinesAndSections) {
  // Item boundaries come from ITEM lines, even empty ones, and a later element overwrites an
  // earlier one of the same item. A line whose closing tag does not match changes nothing, which
  // is why "old" survives the line with "new".
  const SectionCase cases[] = {
      {"tags in either case, value trimmed",
       "<html><!--\r\n<tavrin>\r\n<ITEM>1</ITEM>\r\n  <title>  벽 만들기 \t</TITLE> tail\r\n</TAVRIN>\r\n", TRUE,
       {{"1", "벽 만들기"}}, TitleOf},
      {"a shortened closing tag is ignored", "<TAVRIN>\n<ITEM>1</ITEM>\n<TITLE>old</TITLE>\n<TITLE>new</TIT>\n</TAVRIN>\n",
       TRUE, {{"1", "old"}}, TitleOf},
      {"a value holding brackets is kept whole", "<TAVRIN>\n<ITEM>1</ITEM>\n<TITLE>a > b <c</TITLE>\n", TRUE,
       {{"1", "a > b <c"}}, TitleOf},
      {"an empty ITEM starts an item", "<TAVRIN>\n<ITEM>1</ITEM>\n<ITEM></ITEM>\n<TITLE>second</TITLE>\n</TAVRIN>\n",
       TRUE, {{"1", ""}, {"", "second"}}, TitleOf},
      {"a second PAGE wins, backslashes read as slashes",
       "<TAVRIN>\n<ITEM>1</ITEM>\n<PAGE>a.htm</PAGE>\n<PAGE>sub\\b.htm</PAGE>\n</TAVRIN>\n", TRUE, {{"1", "sub/b.htm"}},
       PageOf},
      {"elements before the first ITEM are dropped", "<TAVRIN>\n<TITLE>lost</TITLE>\n<ITEM>1</ITEM>\n</TAVRIN>\n", TRUE,
       {{"1", ""}}, TitleOf},
      {"only the first section",
       "<TAVRIN>\n<ITEM>1</ITEM>\n</TAVRIN>\n<TAVRIN>\n<ITEM>2</ITEM>\n</TAVRIN>\n", TRUE, {{"1", ""}}, TitleOf},
      {"a section without its end reads to the end", "<TAVRIN>\n<ITEM>1</ITEM>\n<ITEM>2</ITEM>", TRUE,
       {{"1", ""}, {"2", ""}}, TitleOf},
      {"an empty section", "x\n<TAVRIN>\n</TAVRIN>\n", TRUE, {}, TitleOf},
      {"no section", "<html><ITEM>1</ITEM></html>\n", FALSE, {}, TitleOf},
  };
  for (const SectionCase& c : cases) {
    CTavrinStartHtmlReader reader;
    // All rows reuse the name Start.htm, so each write replaces the page of the row before.
    EXPECT_EQ(reader.ReadFile(Write("Start.htm", c.text)), c.bRead) << c.name;
    // Must be an ASSERT: the loop below indexes the reader's list by the expected size.
    ASSERT_EQ(reader.m_items.size(), c.items.size()) << c.name;
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(reader.m_items[i].strItem, c.items[i].first) << c.name;
      EXPECT_EQ(c.field(reader.m_items[i]), c.items[i].second) << c.name;
    }
  }
  // Each read starts from an empty list.
  CTavrinStartHtmlReader reader;
  ASSERT_TRUE(reader.ReadFile(Write("Start.htm", "<TAVRIN>\n<ITEM>1</ITEM>\n")));
  // The same reader still holds one item from the read above, so a failed read has to empty the
  // list too.
  EXPECT_FALSE(reader.ReadFile(Path("missing.htm")));
  EXPECT_TRUE(reader.m_items.empty());
}

TEST_F(ReaderTest, MenuIdsOfFunctions) {
  CTavrinStartHtmlReader reader;
  ASSERT_TRUE(reader.ReadFile(Write("Start.htm",
                                    "<TAVRIN>\n"
                                    "<ITEM>1</ITEM>\n<FUNC>#info#</FUNC>\n"
                                    "<ITEM>2</ITEM>\n<FUNC> #NONE# </FUNC>\n"
                                    "<ITEM>3</ITEM>\n<FUNC></FUNC>\n"
                                    "<ITEM>4</ITEM>\n<FUNC>Member>No Such>Item</FUNC>\n"
                                    "<ITEM>5</ITEM>\n<FUNC>#Plan#</FUNC>\n"
                                    "<ITEM>6</ITEM>\n<FUNC>Member>Create Member>Column</FUNC>\n"
                                    "<ITEM>7</ITEM>\n")));
  std::vector<int> ids;
  for (const T_TAVRIN_ITEM& item : reader.m_items) ids.push_back(item.nMenuID);
  // In item order: "#info#" gives -2 in any case, "#NONE#" gives -7 after trimming, an empty or
  // absent FUNC gives -1, and an unknown menu path or unknown "#" word gives 0. Only the path
  // found in the menus yields a real command id.
  EXPECT_EQ(ids, (std::vector<int>{-2, -7, -1, 0, 0, 33730, -1}));
}

TEST_F(ReaderTest, ParseTagLineNeedsFourDistinctBrackets) {
  struct Case {
    const char* line;
    BOOL bOk;
    const char* tag;
    const char* value;
  };
  const Case cases[] = {
      {"<Item> 3-2 </item>", TRUE, "ITEM", "3-2"}, {"<X>v</X>", TRUE, "X", "v"},   {"<ITEM>", FALSE, "", ""},
      {"<ITEM>v</ITEM", FALSE, "", ""},              {"ITEM>v</ITEM>", FALSE, "", ""}, {"", FALSE, "", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start filled, so the failing rows prove that they are cleared and not just left
    // alone.
    std::string tag = "old", value = "old";
    const std::string line = c.line;
    std::string upper = line;
    // The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The caller passes the line twice: the tag is returned in upper case, while the value keeps
    // its own case, as "<X>v</X>" gives "X" and "v".
    EXPECT_EQ(CTavrinStartHtmlReader::ParseTagLine(upper, line, tag, value), c.bOk) << c.line;
    EXPECT_EQ(tag, c.tag) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

}  // namespace
