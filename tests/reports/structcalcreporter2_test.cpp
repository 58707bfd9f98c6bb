// The calculation report builder over fake model answers and fake writers: the contents by the
// chapter rules, the page ranges and numbers, navigation, drawing to a PDF, the font face and the
// builder's own picture folder.
#include "src/reports/structcalcreporter2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <regex>

#include "platform/base/pdfprinttarget.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/base/pdftools.h"   // tests/platform/base
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "tests/reports/reportfakes.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// The order matters to the tests that cut this list by iterator: all.begin() + 1 drops the design
// load switch and so keeps chapter 2000, while all.end() - 1 drops the design report switch and so
// keeps group chapter 6000.
const char* const kAllSkips[] = {"[Ovra]SkipReport-DesignLoad", "[Ovra]SkipReport-FramingPlan",
                                 "[Ovra]SkipReport-MemberList", "[Ovra]SkipReport-AnalysisResult",
                                 "[Ovra]SkipReport-DesignReport"};

// Fixture shared by the tests. A test sets up the fakes in f first and then constructs a builder
// from f.Sources(), because the contents are already in place once the constructor returns; a
// switch or answer meant to shape them has to be set before that.
class ReportBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CTestEnvMgr::Reset();
  }
  // Undoes the process-wide state from SetUp. T() calls through the loader pointer cleared here,
  // so it can't be used after this runs.
  void TearDown() override {
    CTestEnvMgr::Reset();
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }
  // Only adds switches and clears none, so loops that build several models call
  // CTestEnvMgr::Reset() before it.
  static void SetSkips(const std::vector<std::string>& names) {
    for (const std::string& n : names) CTestEnvMgr::Set(n, "yes");
  }
  // Looks up the expected text by its catalogue key, so the assertions don't depend on the wording
  // or language of the titles.
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  static std::vector<int> Ids(CStructCalcReporter2& b) {
    std::vector<int> ids;
    for (const T_CONTENT_D& e : b.GetContents()) ids.push_back(e.nID);
    return ids;
  }
  // Returns the first entry with this id, as a pointer into the builder's own contents, so it must
  // not be kept longer than the builder. Null means the entry was not added, which several tests
  // check for.
  static const T_CONTENT_D* Find(CStructCalcReporter2& b, int id) {
    for (const T_CONTENT_D& e : b.GetContents())
      if (e.nID == id) return &e;
    return nullptr;
  }
  // Turns an id into a position in the contents, because nParent, nSibling and a page's m_nOwner
  // hold positions and not ids. An id that is not there gives -1.
  static int IndexOf(CStructCalcReporter2& b, int id) {
    const auto ids = Ids(b);
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
  }
  // The "(none)" text keeps a missing entry apart from one that exists but has no number, such as
  // cover 999, whose label is empty.
  static std::string Label(const T_CONTENT_D* e) {
    return e ? ReportNumberLabel(e->nChapter, e->nSection, e->nSubsection) : "(none)";
  }
  // Every entry's pages, then ranges, names and the number map, as the preview does.
  static void BuildAll(CStructCalcReporter2& b) {
    // Starts at 1 because entry 0 is the report itself, which gets no pages of its own.
    for (int i = 1; i < static_cast<int>(b.GetContents().size()); ++i) b.BuildContentPages(i);
    b.FinishPageRanges();
    b.RenamePages();
    b.BuildPageNumberMap();
  }
  // Draws the current page on a recording canvas of A4 size in points and returns the texts in
  // drawing order. Pass pDrawn to tell a page without text from a page that was not drawn at all.
  static std::vector<std::string> TextsOfCurrentPage(CStructCalcReporter2& b, BOOL* pDrawn = nullptr) {
    CRecordingCanvas dc(595, 842);
    const BOOL drawn = b.DrawCurrentPage(dc);
    if (pDrawn) *pDrawn = drawn;
    std::vector<std::string> texts;
    for (const CCanvasRecord& r : dc.GetRecords())
      if (r.kind == ECanvasOp::TextInRect || r.kind == ECanvasOp::Text) texts.push_back(r.text);
    return texts;
  }
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Declared before xdg, whose initializer reads this folder's path; members are initialized in
  // declaration order.
  CTempFolder config;
  CScopedEnv xdg{"XDG_CONFIG_HOME", config.Path().string()};
  CReportFixture f;
};

// Each case sets switches, mode and existing member kinds, builds a fresh builder and runs its own
// check on the resulting contents.
TEST_F(ReportBuilderTest, ContentsFollowTheChapterRules) {
  struct Case {
    const char* name;
    std::vector<std::string> skips;
    int mode;
    std::set<std::string> exists;
    std::function<void(CStructCalcReporter2&)> check;
  };
  const std::vector<std::string> all(std::begin(kAllSkips), std::end(kAllSkips));
  const std::vector<std::string> allButLoads(all.begin() + 1, all.end());
  const Case cases[] = {
      {"all skipped", all, 0, {"Wind", "Seis", "Beam"}, [](CStructCalcReporter2& b) {
         // Wind, Seis and Beam exist here, yet they add nothing because their chapters are
         // switched off. The summary chapter 1000 has no switch in this list and stays, with its
         // cover 999 directly after it.
         EXPECT_EQ(Ids(b), (std::vector<int>{0, 100, 110, 1000, 999, 1001, 1002, 1003, 1004, 1005, 1006, 10000}));
         EXPECT_EQ(Find(b, 1000)->nChapter, 1);
         EXPECT_EQ(Find(b, 1000)->strTitle, T("IDS_MAIN_STRUCT_CALC_DGN_SUM"));
         EXPECT_EQ(Label(Find(b, 999)), "");
         EXPECT_EQ(Label(Find(b, 1001)), "1.1");
         EXPECT_EQ(Label(Find(b, 1006)), "1.6");
         // The summary's sibling links form a ring over its six entries.
         EXPECT_EQ(Find(b, 1001)->nSibling, IndexOf(b, 1002));
         // In this case 1001 is at position 5 and 1006 at position 10, so the last link goes back
         // from 10 to 5. The cover stands outside the ring and has -1.
         EXPECT_EQ(Find(b, 1006)->nSibling, IndexOf(b, 1001));
         EXPECT_EQ(Find(b, 999)->nSibling, -1);
       }},
      {"design loads skipped", {"[Ovra]SkipReport-DesignLoad"}, 0, {}, [](CStructCalcReporter2& b) {
         EXPECT_EQ(Find(b, 2000), nullptr);
         // Chapter numbers come from the order of the chapters present and not from the ids: with
         // 2000 gone, 3000 moves up to 2 and 4000 to 3.
         EXPECT_EQ(Find(b, 3000)->nChapter, 2);
         EXPECT_EQ(Find(b, 4000)->nChapter, 3);
       }},
      {"loads with wind and snow", allButLoads, 0, {"Wind"}, [](CStructCalcReporter2& b) {
         const std::vector<int> ids = Ids(b);
         // The eleven entries before this point are the report, cover, contents and the summary
         // chapter with its cover and six sections, so position 11 is the first entry of the loads
         // chapter.
         EXPECT_EQ(std::vector<int>(ids.begin() + 11, ids.end()),
                   (std::vector<int>{2000, 1999, 2001, 2002, 2004, 2005, 2006, 10000}));
         // Section numbers close up over entries left out: 2001 is 2.1, 2002 is 2.2, and as 2003
         // is absent 2004 becomes 2.3.
         EXPECT_EQ(Label(Find(b, 2004)), "2.3");
       }},
      {"RC beams only", {}, 0, {"Beam"}, [](CStructCalcReporter2& b) {
         // With one material the section has kind 4 and no children. With both materials, as in
         // the column case below, it has kind 3 and one subsection for each.
         EXPECT_EQ(Find(b, 4003)->nKind, 4);
         EXPECT_EQ(Find(b, 4004), nullptr);
         EXPECT_EQ(Find(b, 4005), nullptr);
       }},
      {"steel and RC columns", {}, 0, {"Colm", "SteelColm"}, [](CStructCalcReporter2& b) {
         const T_CONTENT_D* colm = Find(b, 4006);
         ASSERT_NE(colm, nullptr);
         EXPECT_EQ(colm->nKind, 3);
         EXPECT_EQ(Label(Find(b, 4007)), Label(colm) + ".1");
         EXPECT_EQ(Label(Find(b, 4008)), Label(colm) + ".2");
         EXPECT_EQ(Find(b, 4007)->nParent, IndexOf(b, 4006));
       }},
      {"every member kind", {}, 0,
       {"Slab", "DeckSlab", "Beam", "SteelBeam", "Colm", "SteelColm", "Bolt", "BasePlate", "EmbdPlate", "Wall",
        "WallCol", "OuterWall", "DryWall", "Foun", "Stair", "Crane", "Truss", "PurlGirt", "StlStair", "Seis",
        "Bearing"},
       [](CStructCalcReporter2& b) {
         std::vector<int> results, analysis;
         for (int id : Ids(b)) {
           // The bounds leave out the chapter entries 4000 and 5000 as well as the covers, whose
           // id is one below their chapter's, so 4999 belongs to chapter 5000.
           if (id > 4000 && id < 4999) results.push_back(id);
           if (id > 5000 && id < 5999) analysis.push_back(id);
         }
         // The comparison is on order as well as presence: 4019 comes between 4015 and 4016, so
         // the ids don't rise steadily through the chapter.
         EXPECT_EQ(results, (std::vector<int>{4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011, 4013,
                                              4014, 4015, 4019, 4016, 4017, 4018, 4020, 4021, 4022}));
         EXPECT_EQ(analysis, (std::vector<int>{5001, 5002, 5004, 5006, 5007, 5008, 5009, 5010, 5012, 5013, 5014, 5015,
                                               5016, 5017, 5018, 5019, 5020, 5021, 5022, 5023, 5024}));
         EXPECT_EQ(Find(b, 5002)->nKind, 3);
         // Entries 5014 to 5024 are the eleven subsections of 5013, which makes the last one .11.
         EXPECT_EQ(Label(Find(b, 5024)), Label(Find(b, 5013)) + ".11");
       }},
      {"mode 1 adds the group chapter", std::vector<std::string>(all.begin(), all.end() - 1), 1, {},
       [](CStructCalcReporter2& b) {
         const std::vector<int> ids = Ids(b);
         // No groups have been added to the model yet, so the chapter holds just its own entry and
         // its cover before the back cover.
         EXPECT_EQ(std::vector<int>(ids.end() - 3, ids.end()), (std::vector<int>{6000, 5999, 10000}));
         EXPECT_EQ(Find(b, 6000)->nChapter, 2);
       }},
      {"mode 1 with the switch", all, 1, {}, [](CStructCalcReporter2& b) { EXPECT_EQ(Find(b, 6000), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the switches of the previous case; without it they would pile up and hide chapters
    // the next case expects.
    CTestEnvMgr::Reset();
    SetSkips(c.skips);
    f.checker.exists = c.exists;
    // Snow is tied to the case name, so renaming that case in the table also turns its snow off
    // and its expected ids no longer match.
    f.model.bSnow = std::string(c.name) == "loads with wind and snow";
    CStructCalcReporter2 b(c.mode, f.Sources());
    c.check(b);
  }
}

TEST_F(ReportBuilderTest, PlansWalkStoriesFromTheTopAndCranesCountDown) {
  SetSkips({"[Ovra]SkipReport-DesignLoad", "[Ovra]SkipReport-MemberList", "[Ovra]SkipReport-AnalysisResult"});
  // The keys are listed from the lowest story up, while the contents expect the reverse order.
  f.model.stories = {11, 12, 13};
  f.model.storyNames = {{11, "1F"}, {12, "2F"}, {13, "3F"}};
  f.model.storiesWithoutMembers = {12};
  f.model.cranes = {71, 72, 73};
  CStructCalcReporter2 b(0, f.Sources());
  const std::string plan = T("IDS_MAIN_STRUCT_CALC_STRUCT2D"), crane = T("IDS_MAIN_STRUCT_CALC_CRANE");
  std::vector<std::pair<int, std::string>> sections;
  for (const T_CONTENT_D& e : b.GetContents())
    if (e.nID > 3000 && e.nID < 4000) sections.push_back({e.nID, e.strTitle});
  // Story 12 has no members and gets no plan, but it still uses up its id: 13 becomes 3001, 3002
  // is skipped and 11 becomes 3003. The cranes also run backwards, with crane 73 first and titled
  // -3.
  EXPECT_EQ(sections, (std::vector<std::pair<int, std::string>>{{3001, "3F " + plan},
                                                                 {3003, "1F " + plan},
                                                                 {3501, crane + "-3 " + plan},
                                                                 {3502, crane + "-2 " + plan},
                                                                 {3503, crane + "-1 " + plan}}));
  EXPECT_EQ(b.GetPlanKeys(), (std::map<int, UINT>{{3001, 13}, {3003, 11}, {3501, 73}, {3502, 72}, {3503, 71}}));
  // Seven entries are the chapter, its cover, two story plans and three crane plans.
  EXPECT_EQ(b.GetChapterEntryCount(3000), 7);

  f.model.cranes = {71};
  CStructCalcReporter2 one(0, f.Sources());
  // A single crane gets no number in its title.
  EXPECT_EQ(Find(one, 3501)->strTitle, crane + " " + plan);

  // The plan pages come from the picture writer with the entry's key; the figure state is reset
  // once, after the first plan entry.
  BuildAll(one);
  // The first builder never built its pages, so the call log holds only what this second one asked
  // of the writers.
  EXPECT_EQ(std::count(f.script.calls.begin(), f.script.calls.end(), "ResetPlan"), 1);
  EXPECT_EQ(f.script.calls[0], "DesignSum");
  EXPECT_EQ(std::vector<std::string>(f.script.calls.begin() + 1, f.script.calls.begin() + 3),
            (std::vector<std::string>{"Plan13", "ResetPlan"}));
}

// Checks the three steps from groups to pages: which groups enter a list, which sections the lists
// produce, and what the group writer is finally given.
TEST_F(ReportBuilderTest, GroupChapterKeepsIncludedReportedGroupsInOrder) {
  SetSkips({"[Ovra]SkipReport-DesignLoad", "[Ovra]SkipReport-FramingPlan", "[Ovra]SkipReport-MemberList",
            "[Ovra]SkipReport-AnalysisResult"});
  f.model.options.bIncludeType[7] = 0;  // walls are not printed though groups exist
  f.model.AddGroup(7, 1);
  // Of the three beam groups only 21 is kept: 22 has its report flag off, and 23 has a material
  // value that fits neither the steel nor the RC list.
  f.model.AddGroup(1, 21, 1);
  f.model.AddGroup(1, 22, 1, /*bReport=*/0);
  f.model.AddGroup(1, 23, 2);  // neither concrete nor steel
  f.model.AddGroup(0, 31);
  f.model.AddGroup(0, 32);
  f.model.AddGroup(0, 33);
  // The flags are keyed by member, and a group's member key is ten times its group key, so these
  // two mark groups 32 and 33.
  f.model.kindFlags = {{320, 1}, {330, 1}};
  f.model.groups[34] = T_REPORT_GROUP_D{1, 0, {}};  // a group without analysis members
  f.model.groupsByType[0].push_back(34);
  CStructCalcReporter2 b(1, f.Sources());

  EXPECT_EQ(Find(b, 6017), nullptr);
  EXPECT_EQ(Find(b, 6003)->nKind, 4);
  EXPECT_EQ(Find(b, 6004), nullptr);
  EXPECT_EQ(b.GetGroupList(CStructCalcReporter2::GL_BEAM_STL), (std::vector<UINT>{21}));
  EXPECT_TRUE(b.GetGroupList(CStructCalcReporter2::GL_BEAM_RC).empty());
  // Flagged groups move ahead of the others and otherwise keep their order, so 31, 32, 33 becomes
  // 32, 33, 31. Group 34 is dropped because it has no members.
  EXPECT_EQ(b.GetGroupList(CStructCalcReporter2::GL_SLAB), (std::vector<UINT>{32, 33, 31}));

  BuildAll(b);
  const std::string beam = T("IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_BEAM"), slab = T("IDS_MAIN_STRUCT_CALC_DESIGN_CHECK_SLAB");
  // The writer gets a whole list in one call, in list order, with slabs before beams. Nothing is
  // logged for the walls or for the empty RC beam list.
  EXPECT_EQ(f.groupLog, (std::vector<std::string>{"Data " + slab + " [32,33,31] 1 0", "Data " + beam + " [21] 0 0"}));
  EXPECT_EQ(f.script.calls.back(), "SlabSupport");
}

// Gives each listed type one ordinary and one cold-formed group and expects the second to survive
// only for type 11. For type 7 the list is 107 without 207, while type 11 keeps both 111 and 211.
TEST_F(ReportBuilderTest, ColdFormedGroupsLeaveEveryTypeButPurlinsAndGirts) {
  SetSkips({"[Ovra]SkipReport-DesignLoad", "[Ovra]SkipReport-FramingPlan", "[Ovra]SkipReport-MemberList",
            "[Ovra]SkipReport-AnalysisResult"});
  using B = CStructCalcReporter2;
  const std::pair<int, B::EGroupList> types[] = {{0, B::GL_SLAB},       {5, B::GL_BASEPLATE}, {6, B::GL_EMBDPLATE},
                                                 {7, B::GL_WALL},       {8, B::GL_STAIR},     {9, B::GL_FOUN},
                                                 {10, B::GL_TRUSS},     {11, B::GL_PURLGIRT}, {12, B::GL_CRANE}};
  for (const auto& [type, list] : types) {
    f.model.AddGroup(type, 100 + type);
    f.model.AddGroup(type, 200 + type);
    // A group counts as cold-formed through its member, hence the group key times ten: group 207
    // is marked by member 2070.
    f.data.coldFormed.insert((200 + type) * 10);
  }
  CStructCalcReporter2 b(1, f.Sources());
  for (const auto& [type, list] : types) {
    SCOPED_TRACE(type);
    const std::vector<UINT> expected =
        type == 11 ? std::vector<UINT>{111, 211} : std::vector<UINT>{static_cast<UINT>(100 + type)};
    EXPECT_EQ(b.GetGroupList(list), expected);
  }
}

// Fixture with a fixed number of pages per writer, so that the page numbers in its tests can be
// worked out by hand.
class ReportPagesTest : public ReportBuilderTest {
 protected:
  // Report, cover, contents, the summary (3 pages), design loads with wind (floor 1, wind none,
  // ground 1, combinations 2) and the back cover.
  void SetUp() override {
    // The base class must run first because it resets the switches; any set before this call would
    // be lost.
    ReportBuilderTest::SetUp();
    SetSkips({"[Ovra]SkipReport-FramingPlan", "[Ovra]SkipReport-MemberList", "[Ovra]SkipReport-AnalysisResult"});
    f.checker.exists = {"Wind"};
    f.script.pages = {{"DesignSum", 3}, {"LoadFloor", 1}, {"LoadGround", 1}, {"LoadCombi", 2}};
  }
};

TEST_F(ReportPagesTest, ChaptersSpanTheirPagesAndTheNumbersHaveNoGap) {
  CStructCalcReporter2 b(0, f.Sources());
  BuildAll(b);
  // The twelve are cover 1, contents 1, summary title 1, summary 3, loads title 1, floor 1, ground
  // 1, combinations 2 and back cover 1.
  ASSERT_EQ(b.GetPages().size(), 12u);
  struct Range {
    int id, first, last;
  };
  // The summary sections share one block of pages, so 1001 and 1006 both span 4 to 6. An entry
  // without pages, here 2002, has a last page one below its first: 9 and 8, where 9 is the page
  // the next entry starts on.
  for (const Range& r : {Range{100, 1, 1}, Range{110, 2, 2}, Range{1000, 3, 6}, Range{999, 3, 3}, Range{1001, 4, 6},
                         Range{1006, 4, 6}, Range{2000, 7, 11}, Range{1999, 7, 7}, Range{2001, 8, 8},
                         Range{2002, 9, 8}, Range{2005, 9, 9}, Range{2006, 10, 11}, Range{10000, 12, 12}}) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(Find(b, r.id)->nFirstPage, r.first);
    EXPECT_EQ(Find(b, r.id)->nLastPage, r.last);
  }
  // A chapter's title page belongs to its cover; only the first summary page to 1001.
  EXPECT_EQ(b.GetPages()[2]->m_nOwner, IndexOf(b, 999));
  EXPECT_EQ(b.GetPages()[6]->m_nOwner, IndexOf(b, 1999));
  EXPECT_EQ(b.GetPages()[3]->m_nOwner, IndexOf(b, 1001));
  EXPECT_EQ(b.m_nLastPageNum, 12);
  // Page numbers start at 1 and page indexes at 0; a number that no page carries gives -1.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(b.GetPageIndex(n), n - 1) << n;
  EXPECT_EQ(b.GetPageIndex(13), -1);

  // A chapter cover draws its chapter's number; a summary page the chapter's only.
  b.GoToContent(2000);
  EXPECT_EQ(b.m_nCurPageNum, 7);
  EXPECT_TRUE(Contains(TextsOfCurrentPage(b), "2. " + T("IDS_MAIN_STRUCT_CALC_DGN_LOAD")));
  b.GoToContent(1003);
  // Section 1003 has no page of its own, so the jump lands on the first page of the shared summary
  // block.
  EXPECT_EQ(b.m_nCurPageNum, 4);
  EXPECT_TRUE(Contains(TextsOfCurrentPage(b), "1 DesignSum"));
  b.GoToContent(2006);
  EXPECT_TRUE(Contains(TextsOfCurrentPage(b), "2.4 LoadCombi"));
}

// Reads the ranges straight after the build, without FinishPageRanges, to see what
// BuildContentPages itself leaves behind.
TEST_F(ReportPagesTest, AFailingWriterLeavesItsEntryAndTheNextIntact) {
  f.script.failing = {"LoadFloor"};
  CStructCalcReporter2 b(0, f.Sources());
  const int floor = IndexOf(b, 2001);
  // The loop goes on after the failure, since the entries that follow must still succeed.
  for (int i = 1; i < static_cast<int>(b.GetContents().size()); ++i) EXPECT_EQ(b.BuildContentPages(i), i != floor) << i;
  EXPECT_EQ(b.GetContents()[floor].nFirstPage, 8);
  // The failed entry keeps its first page, 8, but its last page is 1. The page it had still
  // counts, because the next entry with pages starts at 9 and the back cover remains at 12.
  EXPECT_EQ(b.GetContents()[floor].nLastPage, 1);
  EXPECT_EQ(Find(b, 2005)->nFirstPage, 9);
  EXPECT_EQ(Find(b, 2005)->nLastPage, 9);
  EXPECT_EQ(Find(b, 10000)->nFirstPage, 12);
}

TEST_F(ReportPagesTest, NavigationFindsPagesAndLeavesWhatItCannotFind) {
  CStructCalcReporter2 b(0, f.Sources());
  BuildAll(b);
  b.GetContents()[IndexOf(b, 100)].bPrint = 0;
  // Changing bPrint has no effect on page lookups until the number map is rebuilt.
  b.BuildPageNumberMap();
  EXPECT_EQ(b.GetPageIndex(1), -1);
  b.m_nCurPageNum = 2;
  b.GoToPrevPage();
  // Stepping back still reaches number 1 although no page is mapped to it any more; drawing there
  // reports FALSE and leaves the canvas without text.
  EXPECT_EQ(b.m_nCurPageNum, 1);
  BOOL drawn = TRUE;
  EXPECT_TRUE(TextsOfCurrentPage(b, &drawn).empty());
  EXPECT_FALSE(drawn);

  b.m_nCurPageNum = 5;
  b.GoToContent(4242);
  // An id that is not in the contents leaves the current page where it was.
  EXPECT_EQ(b.m_nCurPageNum, 5);
  b.GoToNextPage();
  EXPECT_EQ(b.m_nCurPageNum, 6);
  b.m_nCurPageNum = 12;
  b.GoToNextPage();
  EXPECT_EQ(b.m_nCurPageNum, 12);
  EXPECT_FALSE(b.IsCurrentPageLandscape());
}

// Drawing pulls a number beyond the end back to the last page and stores it, so 20 becomes 12.
// This differs from a number within the range that has no page, which draws nothing.
TEST_F(ReportPagesTest, APageNumberPastTheLastDrawsTheLastPage) {
  CStructCalcReporter2 b(0, f.Sources());
  BuildAll(b);
  b.m_bShowTotalPage = 1;
  b.m_nCurPageNum = 20;
  BOOL drawn = FALSE;
  const std::vector<std::string> texts = TextsOfCurrentPage(b, &drawn);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(b.m_nCurPageNum, 12);
  EXPECT_TRUE(Contains(texts, "12 / 12"));
}

// CountContents works out the number of entries separately from adding them, so the two have to
// agree for every mix of switches, mode and members. A chapter rule changed in one place must be
// changed in the other.
TEST_F(ReportBuilderTest, CountMatchesTheEntriesAddedAndChaptersCountTheirEntries) {
  struct Model {
    std::vector<std::string> skips;
    int mode;
    std::set<std::string> exists;
    bool bGroups;
  };
  const Model models[] = {
      {{}, 0, {}, false},
      {{}, 1, {"Wind", "Seis", "Bearing", "Beam", "SteelBeam", "Crane"}, true},
      {{"[Ovra]SkipReport-AnalysisResult"}, 1, {"Slab", "Colm", "Foun", "Truss"}, true},
      {std::vector<std::string>(std::begin(kAllSkips), std::end(kAllSkips)), 1, {"Wind"}, true},
  };
  for (const Model& m : models) {
    CTestEnvMgr::Reset();
    SetSkips(m.skips);
    f.checker.exists = m.exists;
    f.model.stories = {1, 2};
    f.model.cranes = {9};
    // The groups stay in f.model for the later rounds, so the one model without groups has to come
    // first in the table.
    if (m.bGroups) {
      f.model.AddGroup(1, 5, 0);
      f.model.AddGroup(1, 6, 1);
      f.model.AddGroup(4, 7);
      f.data.bolts[1] = {8};
    }
    CStructCalcReporter2 b(m.mode, f.Sources());
    const int built = static_cast<int>(b.GetContents().size());
    EXPECT_EQ(b.CountContents(), built);
    int sum = 0;
    for (int id : {100, 110, 1000, 2000, 3000, 4000, 5000, 6000, 10000}) sum += b.GetChapterEntryCount(id);
    // For this sum to hold, a chapter that was left out must count zero entries.
    EXPECT_EQ(sum + 1, built);  // the report entry belongs to no chapter
    EXPECT_EQ(b.GetChapterEntryCount(100), 1);
    EXPECT_EQ(b.GetChapterEntryCount(110), 1);
    // Eight entries are the chapter, its cover and six sections, whatever the switches are.
    EXPECT_EQ(b.GetChapterEntryCount(1000), 8);
    EXPECT_EQ(b.GetChapterEntryCount(10000), 1);
  }
}

// Answers "no wind" while the contents are counted and "wind" while they are added.
struct CChangingChecker : CFakeChecker {
  // Mutable because ExistWind is const. Just the first call answers no; every later one answers
  // yes.
  mutable int nCalls = 0;
  bool ExistWind() const override { return nCalls++ > 0; }
};

TEST_F(ReportBuilderTest, ContentsHoldWhatWasAddedWhenTheAnswersChangeOnTheWay) {
  CChangingChecker checker;
  T_STRUCT_CALC_REPORT_SOURCES s = f.Sources();
  // The builder uses this object through a pointer, so the checker is declared before the builder
  // and outlives it.
  s.pChecker = &checker;
  CStructCalcReporter2 b(0, s);
  // These entries depend on wind and appear because the answer given while adding decides, not the
  // earlier one given while counting.
  for (int id : {2002, 5005, 5011}) EXPECT_NE(Find(b, id), nullptr) << id;
  int sum = 0;
  for (int id : {100, 110, 1000, 2000, 3000, 4000, 5000, 10000}) sum += b.GetChapterEntryCount(id);
  // The chapter counts must follow the entries really added; counts kept from the first pass would
  // fall short here.
  EXPECT_EQ(sum + 1, static_cast<int>(b.GetContents().size()));
  EXPECT_EQ(b.GetContents().back().nID, 10000);
}

TEST_F(ReportBuilderTest, TheFontFaceComesFromTheProfileElseAnInstalledPreferredFace) {
  struct Case {
    const char* profile;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    bool (*installed)(const std::string&);
    const char* face;
  } const cases[] = {
      {"", [](const std::string&) { return false; }, ""},
      {"", [](const std::string& n) { return n == "MS UI Gothic"; }, "MS UI Gothic"},
      {"", [](const std::string&) { return true; }, "맑은 고딕"},
      {"NanumMyeongjo", [](const std::string&) { return true; }, "NanumMyeongjo"},
  };
  for (const Case& c : cases) {
    // The value stays in the profile between rounds, so each round writes its own before the
    // builder is constructed. In the table, 맑은 고딕 wins when every face is installed, which puts it
    // ahead of MS UI Gothic, and a face named in the profile wins over both.
    CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\ENV_REPORT", "FontFace", c.profile);
    T_STRUCT_CALC_REPORT_SOURCES s = f.Sources();
    s.pfnIsFaceInstalled = c.installed;
    CStructCalcReporter2 b(0, s);
    EXPECT_EQ(b.GetPageOptionData().strFontFace, c.face) << c.profile;
  }
}

TEST_F(ReportBuilderTest, TwelveEntriesDrawnToAPdfShowCoverContentsAndPageNumbers) {
  SetSkips(std::vector<std::string>(std::begin(kAllSkips), std::end(kAllSkips)));
  f.script.pages = {{"DesignSum", 1}};
  f.model.building.strDate = "2026. 12. 16.";
  CStructCalcReporter2 b(0, f.Sources());
  ASSERT_EQ(b.GetContents().size(), 12u);
  EXPECT_EQ(b.GetPageOptionData().strFontFace, "");
  BuildAll(b);
  // Five pages: cover, contents, summary title, one summary page and back cover.
  ASSERT_EQ(b.m_nLastPageNum, 5);

  CTempFolder out;
  const fs::path pdf = out.Path() / "report.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  ASSERT_GT(target.StartDoc("report", pdf), 0);
  // The builder's own current page number is the loop variable, because DrawCurrentPage takes the
  // page from it.
  for (b.m_nCurPageNum = 1; b.m_nCurPageNum <= b.m_nLastPageNum; ++b.m_nCurPageNum) {
    ASSERT_GT(target.StartPage(), 0);
    ICanvas& dc = *target.GetPageCanvas();
    // The builder draws in points, 72 to the inch, so the canvas is scaled to the device
    // resolution; at 600 dpi the factor would be about 8.33. It is applied again for every page's
    // canvas.
    dc.Scale(target.GetDeviceCaps().dpiX / 72.0, target.GetDeviceCaps().dpiY / 72.0);
    EXPECT_TRUE(b.DrawCurrentPage(dc));
    ASSERT_GT(target.EndPage(), 0);
  }
  ASSERT_GT(target.EndDoc(), 0);
  const std::vector<std::string> pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 5u);
  for (const char* text : {"한빛 빌딩", "구조사무소", "홍길동", "2026. 12. 16."})
    EXPECT_NE(pages[0].find(text), std::string::npos) << text;
  // The contents list the chapter "1" with its title and first page, and its sections.
  const std::string contents = RunForOutput({"pdftotext", "-layout", "-f", "2", "-l", "2", pdf.string(), "-"});
  EXPECT_NE(contents.find(T("IDS_MAIN_STRUCT_CALC_CONTENTS")), std::string::npos) << contents;
  EXPECT_TRUE(std::regex_search(contents, std::regex("\\n *1 +" + T("IDS_MAIN_STRUCT_CALC_DGN_SUM") + " +3\\n")))
      << contents;
  EXPECT_TRUE(std::regex_search(
      contents, std::regex("\\n *1\\.1 +" + T("IDS_MAIN_STRUCT_CALC_DESIGN_SUM_BUILDING") + " +4\\n")))
      << contents;
  for (int n = 1; n <= 5; ++n) {
    const std::string& text = pages[n - 1];
    // Trims the trailing blanks and the form feed, then takes the last line, which must be the
    // page number. If the text has just one line, start is npos and start + 1 wraps to 0, so
    // substr still begins at the first character.
    const size_t end = text.find_last_not_of(" \n\f");
    const size_t start = text.find_last_of('\n', end);
    EXPECT_EQ(text.substr(start + 1, end - start), std::to_string(n)) << text;
  }
  // No face was chosen above, so this shows which font the PDF output falls back to.
  EXPECT_NE(RunForOutput({"pdffonts", pdf.string()}).find("NanumGothic"), std::string::npos);
}

TEST_F(ReportBuilderTest, EachBuilderHasItsOwnPictureFolderRemovedWithIt) {
  // Declared outside the block so the paths can still be checked after both builders are
  // destroyed.
  fs::path first, second;
  {
    CStructCalcReporter2 a(0, f.Sources());
    CStructCalcReporter2 b(0, f.Sources());
    first = a.GetTempFolder();
    second = b.GetTempFolder();
    ASSERT_TRUE(fs::is_directory(first));
    ASSERT_TRUE(fs::is_directory(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
    // Leaves a file behind so that the removal is also tested on a folder that isn't empty.
    std::ofstream(second / "isoview.emf") << "picture";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

// Mode 1 would normally add the group chapter, but without the table not even the report entry is
// made. The numbering and drawing calls must still cope with empty contents, giving last page 0
// and no drawing.
TEST_F(ReportBuilderTest, WithoutTheGroupTableThereAreNoContents) {
  f.model.bGroupTable = false;
  CStructCalcReporter2 b(1, f.Sources());
  EXPECT_TRUE(b.GetContents().empty());
  b.BuildPageNumberMap();
  EXPECT_EQ(b.m_nLastPageNum, 0);
  BOOL drawn = TRUE;
  TextsOfCurrentPage(b, &drawn);
  EXPECT_FALSE(drawn);
}

}  // namespace
