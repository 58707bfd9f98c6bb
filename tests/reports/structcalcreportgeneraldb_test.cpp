// The report's chapter tables over a real model: a four-story frame with static, story, modal and
// design results from a fixture. The writers' pages are read back as lines of cells; one report is
// built through the builder and its analysis chapter drawn to a PDF.
#include "src/reports/structcalcreportgeneraldb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/pdftools.h"   // tests/platform/base
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/base/testenv.h"
#include "platform/db/classbdgn.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classseis.h"
#include "platform/db/classstor.h"
#include "platform/db/classwlwz.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/reports/dgndatactrldb.h"
#include "src/reports/dgnreportdatadb.h"
#include "src/reports/dgnresultcheckerdb.h"
#include "src/reports/structcalcreporter2.h"
#include "src/reports/structcalcreportmodeldb.h"
#include "tests/platform/db/results/fixturetext.h"
#include "tests/reports/reportfakes.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Reads a text through the loader that SetUp installs, so expected lines follow the catalogue
// instead of repeating its wording. It has to be called while a test runs: static initialisers run
// before SetUp has set the loader.
std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The lines of each page: the texts of the items at one height joined by "|".
std::vector<Lines> PageLines(const CReportPageList& pages) {
  std::vector<Lines> out;
  for (const auto& p : pages) {
    Lines lines;
    // A page of another kind gives an empty list rather than being passed over, so index i of the
    // result stays page i of the input.
    const auto* g = dynamic_cast<const CReportGeneralPage*>(p.get());
    if (g) {
      // The map sorts by height, so lines come out in order of y whatever order the items were
      // added in. Items share a line only when their y values are exactly equal; the smallest
      // difference splits a row in two.
      std::map<double, std::string> byY;
      for (const auto& item : g->Items()) {
        std::string& line = byY[item.y];
        // Texts are joined in the order the items were added. The separator depends on the line
        // being non-empty so far, so an empty first cell leaves no trace: "" followed by "a" reads
        // "a", not "|a".
        line += (line.empty() ? "" : "|") + item.text;
      }
      for (auto& [y, line] : byY) lines.push_back(line);
    }
    out.push_back(std::move(lines));
  }
  return out;
}

// Puts the lines of the pages one after another, for tests to which page breaks do not matter.
Lines AllLines(const CReportPageList& pages) {
  Lines all;
  for (const Lines& page : PageLines(pages)) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// Holds the model, the page options and the page list that the writers under test share. The
// catalogue, the string loader and the document units are process-wide, so they are set before
// each test and put back after it.
class ReportTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp at once. Google Test then skips the test body but still
    // runs TearDown, which therefore must not depend on the frame having been built.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CUnitCtrl::ResetDocSettings();
    option.Initialize();
    option.ChangeUnitToPoint();
    BuildFrame();
  }
  void TearDown() override {
    CUnitCtrl::ResetDocSettings();
    // Drops the skip switches that the PDF test sets, which would otherwise leave chapters out of
    // reports built by later tests.
    CTestEnvMgr::Reset();
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }

  DB_CDataBase& Db() { return *mdb.GetDB(); }
  DB_CDataBase& Post() { return *mdb.GetDBPost(); }
  template <class TABLE, class T_REC>
  void Add(DB_CDataBase& db, UINT key, const T_REC& rec) {
    // ASSERT_TRUE returns from this helper, not from its caller, so a refused record is reported
    // with its key and the rest of the model is still built.
    ASSERT_TRUE(db.GetTable<TABLE>()->TR_Add(key, rec)) << key;
  }

  // Four stories over a base; two concrete beam groups and one steel column group, each of two
  // analysis members; the results of the fixture.
  void BuildFrame() {
    // Key 1 is the base with no height. Keys 2 to 5 are the stories 1F to 4F of 3000 each, so
    // names[k - 2] turns key 2 into "1F" and key 5 into "4F".
    Add<CClassStor>(Db(), 1, T_STOR_D{0.0, "Base"});
    const char* const names[] = {"1F", "2F", "3F", "4F"};
    for (UINT k = 2; k <= 5; ++k) Add<CClassStor>(Db(), k, T_STOR_D{3000.0, names[k - 2]});
    T_BDGN_D bdgn;
    bdgn.strProject = "한빛 빌딩";
    bdgn.strEtc = "지붕 태양광 패널 하중 포함";
    Add<CClassBdgn>(Db(), 1, bdgn);
    T_STND_D stnd;
    // The design summary is expected to name KDS 41 00 00 : 2019 for this kind, and the seismic
    // test fills code[2], the block that goes with it.
    stnd.nStandardKind = 3;
    Add<CClassStnd>(Db(), 1, stnd);
    Add<CClassMatl>(Db(), 1, T_MATL_D{"C27", "C", 26700.0, 0.2, 2.4e-5});
    Add<CClassMatl>(Db(), 2, T_MATL_D{"SS275", "S", 205000.0, 0.3, 7.85e-5});
    struct Group {
      UINT key;
      const char* name;
      int type;
      std::vector<UINT> members;
      // Members 1 to 4 belong to the two concrete groups and 5 and 6 to the steel one. The loop
      // over post members below uses the same division, so the two have to be changed together.
      int bRC;
    } const groups[] = {{10, "G1", 271, {1, 2}, 1}, {11, "G2", 271, {3, 4}, 1}, {12, "C1", 101, {5, 6}, 0}};
    for (const Group& g : groups) {
      T_MGRP_D rec;
      rec.strName = g.name;
      rec.nType = g.type;
      rec.prels = g.members;
      rec.bRC = g.bRC;
      // The two flags are kept as exact opposites, so a group is either concrete or not and never
      // both.
      rec.bNonRC = !g.bRC;
      Add<CClassMgrp>(Db(), g.key, rec);
    }
    fixturetext::Load(mdb, fixturetext::ReadFixtureFile("report.json"));
    T_PSECT_D beam, column;
    beam.strName = "B400x600";
    column.strName = "H-300x300x10x15";
    Add<CClassPSect>(Post(), 1, beam);
    Add<CClassPSect>(Post(), 2, column);
    Add<CClassPMatl>(Post(), 1, T_PMATL_D{"C27", "C", 26700.0, 0.2, 2.4e-5});
    Add<CClassPMatl>(Post(), 2, T_PMATL_D{"SS275", "S", 205000.0, 0.3, 7.85e-5});
    // Each analysis member holds one element with its own key. The elements of members 1 to 4
    // point to section 1 and material 1, those of 5 and 6 to section 2 and material 2; this is how
    // the group pages come to B400x600 for a beam group and SS275 for the column group.
    for (UINT m = 1; m <= 6; ++m) {
      const bool bColumn = m >= 5;
      T_PELEM_D e;
      e.nSectK = bColumn ? 2 : 1;
      e.nMatlK = bColumn ? 2 : 1;
      Add<CClassPElem>(Post(), m, e);
      T_PMEMB_D pm;
      pm.nMembType = bColumn ? 101 : 201;
      pm.elems = {m};
      Add<CClassPMemb>(Post(), m, pm);
    }
  }

  // Gives a writer the fixture's page list and options by address. What it writes then shows up in
  // pages, and clearing that list between writers gives the next one an empty start.
  template <class WRITER>
  void Attach(WRITER& w) {
    w.SetPageList(&pages);
    w.SetPageOption(&option);
  }

  CMDBCtrl mdb;
  PAGE_OPTION_D option;
  CReportPageList pages;
};

TEST_F(ReportTablesTest, StoryDriftListsEachStoryFromTheTopWithDriftRatioAndLimitInTheReportUnits) {
  struct Case {
    int nLengthUnit;
    Lines rows;
  } const cases[] = {
      {T_DOC_SETTINGS::LENGTH_MM,
       {"4F|3000.0|3.300|0.00110|-", "3F|3000.0|4.700|0.00157|-", "2F|3000.0|5.100|0.00170|-",
        "1F|3000.0|4.200|0.00140|-"}},
      {T_DOC_SETTINGS::LENGTH_MM + 2,
       {"4F|3.0|0.0033|0.00110|-", "3F|3.0|0.0047|0.00157|-", "2F|3.0|0.0051|0.00170|-", "1F|3.0|0.0042|0.00140|-"}},
  };
  for (const Case& c : cases) {
    // Changes a copy of the current settings, so everything but the length unit stays as it was.
    // This has to come before the writer runs, since the unit decides the numbers and their
    // decimals.
    T_DOC_SETTINGS settings = CUnitCtrl::GetDocSettings();
    settings.nCurLengthUnit = c.nLengthUnit;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(settings));
    pages.clear();
    CStructCalcReportGeneralDB w(Db(), Post());
    Attach(w);
    EXPECT_TRUE(w.Write_Anal_StoryDrift());
    w.EndPage();
    const Lines lines = AllLines(pages);
    // Title, engine line, load case and header come before the four stories. The assertion is
    // fatal because the checks below index into the list.
    ASSERT_EQ(lines.size(), 8u) << c.nLengthUnit;
    EXPECT_EQ(lines[0], T("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DRIFT"));
    EXPECT_EQ(lines[1], SubstituteMsgArgs(T("IDS_RPTGEN_ENGINE_s"), {"calyra-linear (fixture)"}));
    EXPECT_EQ(lines[2], "EX");
    EXPECT_NE(lines[3].find(T("IDS_RPTGEN_DRIFT_RATIO")), std::string::npos);
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), c.rows) << c.nLengthUnit;
  }
}

// Exposes the tool's running page to lay a table out directly.
struct CTableTool : CStructCalcReportTool {
  void Write(const CReportTable& t) {
    // The table asks for a page each time it needs room of height h, and PageWithRoom may answer
    // with a new one. The return type is spelled out because a deduced one would drop the
    // reference and return a copy of the page.
    t.Write([this](double h) -> CReportGeneralPage& { return PageWithRoom(h); }, m_dCurY);
  }
};

TEST_F(ReportTablesTest, ATableLongerThanAPageGoesOnUnderItsHeaderAndLosesNoRow) {
  CTableTool tool;
  Attach(tool);
  // The title takes one line above the table, which is why the header is looked for at index 1 on
  // the first page and at index 0 on the later ones.
  tool.WriteStyleTitle2("title", 1);
  CReportTable t({"story", "drift"});
  for (int i = 0; i < 120; ++i) t.AddRow({"S" + std::to_string(i), std::to_string(i)});
  tool.Write(t);
  const std::vector<Lines> byPage = PageLines(pages);
  // With three pages there is at least one in the middle, which both takes up the table from the
  // page before and passes it on.
  ASSERT_GE(byPage.size(), 3u);
  Lines rows;
  for (size_t p = 0; p < byPage.size(); ++p) {
    const Lines& lines = byPage[p];
    const size_t header = p == 0 ? 1 : 0;  // the first page begins with the title
    // Demands at least one row under the header, so a header left alone at the foot of a page
    // fails here. It also keeps the iterator arithmetic below inside the list.
    ASSERT_GT(lines.size(), header + 1) << p;
    EXPECT_EQ(lines[header], "story|drift") << p;
    rows.insert(rows.end(), lines.begin() + static_cast<long>(header) + 1, lines.end());
  }
  ASSERT_EQ(rows.size(), 120u);
  // Comparing row i with its own number finds lost, repeated and reordered rows alike; the count
  // above would miss a row that was swapped for a copy of another.
  for (int i = 0; i < 120; ++i) EXPECT_EQ(rows[i], "S" + std::to_string(i) + "|" + std::to_string(i));
  // Every row lies inside the body of its page.
  for (const auto& p : pages) {
    // The cast to a reference throws on a page of another kind, where PageLines would give an
    // empty list.
    const auto& g = dynamic_cast<const CReportGeneralPage&>(*p);
    // The small margin allows for rounding in the summed row heights.
    for (const auto& item : g.Items()) EXPECT_LE(item.y + item.h, g.Frame().bottom + 1e-6);
  }
}

TEST_F(ReportTablesTest, ModesListPeriodsAndParticipationAndReactionsEverySupportUnderTheEnvelope) {
  CStructCalcReportGeneralDB w(Db(), Post());
  Attach(w);
  EXPECT_TRUE(w.Write_Anal_ModeShape());
  w.EndPage();
  Lines lines = AllLines(pages);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], T("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_MODESHAPE"));
  // After the mode number and the period come the participation in three directions and then its
  // running sums, which for the first mode equal the participation itself.
  EXPECT_EQ(lines[3], "1|0.8000|72.00|5.00|10.00|72.00|5.00|10.00");
  // The sums add the mode before: 72 + 8 = 80, 5 + 70 = 75 and 10 + 6 = 16. The third mode goes on
  // to 85, 85 and 84.
  EXPECT_EQ(lines[4], "2|0.3000|8.00|70.00|6.00|80.00|75.00|16.00");
  EXPECT_EQ(lines[5], "3|0.2000|5.00|10.00|68.00|85.00|85.00|84.00");

  // The same writer is used again. Its page was ended above before the list is emptied, so the
  // reactions begin on a page of their own.
  pages.clear();
  EXPECT_TRUE(w.Write_Anal_Reaction());
  w.EndPage();
  lines = AllLines(pages);
  // Four lines lead the table, the third being the envelope's name; then four nodes follow with a
  // maximum and a minimum row each, 4 + 4 x 2 = 12.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], "강도조합 ENV");
  // Node 1 under 1.4DL, 1.2DL+1.0EX and 0.9DL-1.0EX, in kN and kN·mm.
  EXPECT_EQ(lines[4], "1|" + T("IDS_RPTGEN_MAX") + "|30.90|0.00|350.00|0.00|52000.00|0.00");
  // EX enters one combination with plus and another with minus, so the extreme moments mirror each
  // other at 52000 and -52000.
  EXPECT_EQ(lines[5], "1|" + T("IDS_RPTGEN_MIN") + "|-28.80|0.00|260.00|0.00|-52000.00|0.00");
  // The maximum row of node n is at 2 + 2n, so node 1 is at 4 and node 4 at 10. The separator is
  // part of the comparison so that a longer number beginning with the same digit does not match.
  for (int node = 1; node <= 4; ++node) EXPECT_EQ(lines[2 + 2 * node].substr(0, 2), std::to_string(node) + "|");
}

TEST_F(ReportTablesTest, StoryWeightsListFromTheTopWithTheRatioToTheHeavierNeighbour) {
  CStructCalcReportGeneralDB w(Db(), Post());
  Attach(w);
  EXPECT_TRUE(w.Write_Anal_IC_Mass());
  w.EndPage();
  const Lines lines = AllLines(pages);
  ASSERT_EQ(lines.size(), 7u);
  // The last column is the larger of the story's weight over each neighbour's, which means over
  // the lighter neighbour. For 3F that is 520 / 410 = 1.268 and not 520 / 540 = 0.963. The top and
  // bottom stories have a single neighbour: 410 / 520 = 0.788 and 540 / 540 = 1.000.
  EXPECT_EQ(Lines(lines.begin() + 3, lines.end()),
            (Lines{"4F|410.00|0.788", "3F|520.00|1.268", "2F|540.00|1.038", "1F|540.00|1.000"}));
}

TEST_F(ReportTablesTest, CombinationsListNameTypeAndFactors) {
  CStructCalcReportGeneralDB w(Db(), Post());
  Attach(w);
  EXPECT_TRUE(w.Write_DgnLoad_Combination("하중 조합", 0));
  w.EndPage();
  const Lines lines = AllLines(pages);
  const std::string strength = T("IDS_RPTGEN_STRENGTH");
  // The second line is taken from the result itself, so the header's wording is not checked here.
  // Using at() makes a page with a title alone throw instead of reading past the end. The
  // envelope's last cell names the combinations it spans in place of factors.
  const Lines expected{"하중 조합",
                       lines.at(1),
                       "1|1.4DL|" + strength + "|1.4DL",
                       "2|1.2DL+1.0EX|" + strength + "|1.2DL+1.0EX",
                       "3|0.9DL-1.0EX|" + strength + "|0.9DL-1.0EX",
                       "4|강도조합 ENV|" + strength + "|" +
                           SubstituteMsgArgs(T("IDS_RPTGEN_ENVELOPE_OF_s"), {"1.4DL, 1.2DL+1.0EX, 0.9DL-1.0EX"})};
  EXPECT_EQ(lines, expected);
}

TEST_F(ReportTablesTest, DesignLoadsShowTheLoadSettingsOfTheModel) {
  Add<CClassSltp>(Db(), 1, T_SLTP_D{"사무실", 0.0051, 0.0025});
  // The keys link the records below: the wind record has key 3 like load case WX, and both
  // pressures name load case 4, SNOW.
  Add<CClassPStld>(Post(), 3, T_PSTLD_D{"W", "WX"});
  Add<CClassPStld>(Post(), 4, T_PSTLD_D{"SB", "SNOW"});
  Add<CClassWind>(Db(), 3, T_WIND_D{90.0, 0});
  T_PRES_D pres;
  pres.nLcK = 4;
  // Two pressures on the same load case, so that the count in the snow row, "SNOW|SB|2", is more
  // than one.
  Add<CClassPres>(Db(), 1, pres);
  Add<CClassPres>(Db(), 2, pres);
  T_SEIS_D seis;  // follows the building information: the block of the standard (KDS 2019)
  seis.code[2].dZoneFactor = 0.11;
  // Four decimals go in and three are expected on the page: 0.4767 reads 0.477.
  seis.code[2].dSds = 0.4767;
  Add<CClassSeis>(Db(), 1, seis);
  T_GRND_D ground;
  ground.dWaterLevel = -4500.0;
  Add<CClassGrnd>(Db(), 1, ground);

  struct Case {
    // The snow and ground writers take a title and the others take nothing, so one member pointer
    // type would not fit them; the lambdas give them a common signature.
    std::function<BOOL(CStructCalcReportGeneralDB&)> write;
    Lines shown;
  } const cases[] = {
      {[](CStructCalcReportGeneralDB& w) { return w.Write_DgnLoad_Floor(); }, {"사무실|0.0051|0.0025"}},
      {[](CStructCalcReportGeneralDB& w) { return w.Write_DgnLoad_Wind(); }, {"WX|90.0"}},
      {[](CStructCalcReportGeneralDB& w) { return w.Write_DgnLoad_Seis(); },
       {T("IDS_RPTGEN_ZONE_FACTOR") + "|0.11", "SDS|0.477"}},
      {[](CStructCalcReportGeneralDB& w) { return w.Write_DgnLoad_Snow("적설하중"); }, {"SNOW|SB|2"}},
      {[](CStructCalcReportGeneralDB& w) { return w.Write_DgnLoad_Ground("토압"); },
       {T("IDS_RPTGEN_WATER_LEVEL") + " (mm)|-4500.0"}},
  };
  for (const Case& c : cases) {
    pages.clear();
    CStructCalcReportGeneralDB w(Db(), Post());
    Attach(w);
    EXPECT_TRUE(c.write(w));
    w.EndPage();
    const Lines lines = AllLines(pages);
    // The expected rows may stand anywhere on the pages. Titles, headers and further rows are not
    // compared.
    for (const std::string& line : c.shown)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

// Makes the group writer of a report over the test's model.
std::unique_ptr<CDgnReportData> MakeGroupWriter(void* ctx) {
  // The context must be the CMDBCtrl that the test stored in pGroupWriterContext. The cast from
  // void* cannot check this, and a pointer to anything else would be undefined behaviour. The
  // caller owns the writer it gets back.
  auto* mdb = static_cast<CMDBCtrl*>(ctx);
  return std::make_unique<CDgnReportDataDB>(*mdb->GetDB(), *mdb->GetDBPost());
}

TEST_F(ReportTablesTest, TheDesignSummaryPagesShowProjectCodeMaterialsAndEngineUnderTheSixEntries) {
  // The sources passed to the report are plain pointers to these objects. They are declared before
  // the report and so are destroyed after it.
  const CStructCalcReportModelDB model(Db(), Post());
  const CDgnResultCheckerDB checker(Db(), Post());
  const CDgnDataCtrlDB data(Post());
  CStructCalcReportGeneralDB general(Db(), Post());
  CReportFixture f;
  // Starts from the fixture's own sources and replaces the four that should read the real model.
  T_STRUCT_CALC_REPORT_SOURCES s = f.Sources();
  s.pModel = &model;
  s.pChecker = &checker;
  s.pDataCtrl = &data;
  s.pGeneral = &general;
  CStructCalcReporter2 report(0, s);
  // Entry 0 is left out; pages are built for the entries from 1 on. The page ranges are finished
  // afterwards, before nFirstPage and nLastPage are read.
  for (int i = 1; i < static_cast<int>(report.GetContents().size()); ++i) report.BuildContentPages(i);
  report.FinishPageRanges();
  const auto& contents = report.GetContents();
  const auto it = std::find_if(contents.begin(), contents.end(), [](const T_CONTENT_D& e) { return e.nID == 1001; });
  ASSERT_NE(it, contents.end());
  Lines summary;
  const std::vector<Lines> byPage = PageLines(report.GetPages());
  // Page numbers count from 1 and the list from 0, hence byPage[p - 1]; both ends of the range are
  // included.
  for (int p = it->nFirstPage; p <= it->nLastPage; ++p)
    summary.insert(summary.end(), byPage[p - 1].begin(), byPage[p - 1].end());
  // The summary is one run of pages standing for six entries, so the other five must give the same
  // range as 1001.
  for (int id = 1002; id <= 1006; ++id) {
    const auto sibling = std::find_if(contents.begin(), contents.end(), [id](const T_CONTENT_D& e) { return e.nID == id; });
    ASSERT_NE(sibling, contents.end());
    EXPECT_EQ(sibling->nFirstPage, it->nFirstPage) << id;
    EXPECT_EQ(sibling->nLastPage, it->nLastPage) << id;
  }
  // The six titles in order, and the contents they stand for.
  size_t at = 0;
  for (const char* key : {"IDS_MAIN_STRUCT_CALC_DESIGN_SUM_BUILDING", "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_STRUCTURE",
                          "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_DGNCODE", "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_MATERIAL",
                          "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_PROGRAM", "IDS_MAIN_STRUCT_CALC_DESIGN_SUM_SPECIAL"}) {
    // Each search begins at the title found before it, so a title that exists but stands too early
    // is not found and the order is checked as well.
    const auto title = std::find(summary.begin() + static_cast<long>(at), summary.end(), T(key));
    ASSERT_NE(title, summary.end()) << key;
    at = static_cast<size_t>(title - summary.begin());
  }
  // The 4F row gives the level the story stands on and its height: three stories of 3000 lie below
  // it, hence 9000.0. The story count is 4 although there are five records, because the base is
  // not counted.
  for (const std::string& line :
       {T("IDS_RPTGEN_PROJECT") + "|한빛 빌딩", std::string("건축구조기준 (KDS 41 00 00 : 2019)"),
        "C27|" + T("IDS_RPTGEN_CONCRETE") + "|26700.0|0.20", "SS275|" + T("IDS_RPTGEN_STEEL") + "|205000.0|0.30",
        T("IDS_RPTGEN_ANALYSIS_ENGINE") + "|calyra-linear (fixture)", T("IDS_RPTGEN_STORY_COUNT") + "|4",
        std::string("4F|9000.0|3000.0"), std::string("지붕 태양광 패널 하중 포함")})
    EXPECT_NE(std::find(summary.begin(), summary.end(), line), summary.end()) << line;
}

TEST_F(ReportTablesTest, GroupPagesShowEachGroupsRecordMarkedSimplifiedAndPlatesOrNoGroupsWriteNothing) {
  CDgnReportDataDB w(Db(), Post());
  Attach(w);
  EXPECT_TRUE(w.MakeReportData("철근콘크리트 보", {10, 11}, 1, 0));
  w.EndPage();
  const std::vector<Lines> byPage = PageLines(pages);
  ASSERT_EQ(byPage.size(), 2u);  // one page set per group
  const auto has = [](const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  struct Expect {
    const char* name;
    const char* ratio;
    const char* topI;
    const char* combination;
  } const expects[] = {{"G1", "0.740", "4-D22+2-D22", "1.2DL+1.0EX"}, {"G2", "0.550", "3-D22+2-D22", "0.9DL-1.0EX"}};
  for (size_t i = 0; i < 2; ++i) {
    const Lines& page = byPage[i];
    const Expect& e = expects[i];
    EXPECT_TRUE(has(page, e.name)) << i;
    EXPECT_TRUE(has(page, T("IDS_RPTGEN_STRENGTH_RATIO") + "|" + e.ratio)) << i;
    EXPECT_TRUE(has(page, T("IDS_RPTGEN_GOVERNING_COMBINATION") + "|" + e.combination)) << i;
    EXPECT_TRUE(has(page, T("IDS_RPTGEN_SECTION") + "|B400x600")) << i;
    EXPECT_TRUE(has(page, T("IDS_RPTGEN_SIMPLIFIED_CHECK"))) << i;
    // The bars and stirrups of the row come from the group's design record. Only the top bars
    // differ between the two groups, so the rest of the row is written out once.
    EXPECT_TRUE(has(page, T("IDS_RPTGEN_END_I") + "|" + e.topI + "|3-D19|2-D10@150")) << i;
  }
  EXPECT_TRUE(has(byPage[0], "철근콘크리트 보"));
  EXPECT_TRUE(has(byPage[0], SubstituteMsgArgs(T("IDS_RPTGEN_DESIGN_ENGINE_s"), {"calyra-linear (fixture)"})));

  // The steel column group has strength records and no design record of its own.
  pages.clear();
  // The material is reached through the group's members: group 12 holds 5 and 6, whose elements
  // point to material 2, SS275.
  EXPECT_TRUE(w.MakeReportData("강재 기둥", {12}, 1, 0));
  w.EndPage();
  const Lines steel = AllLines(pages);
  EXPECT_TRUE(has(steel, T("IDS_RPTGEN_STRENGTH_RATIO") + "|0.830"));
  EXPECT_TRUE(has(steel, T("IDS_RPTGEN_MATERIAL") + "|SS275"));
  EXPECT_TRUE(has(steel, T("IDS_RPTGEN_SIMPLIFIED_CHECK")));

  pages.clear();
  // Every call here reports success and leaves the list empty, so an entry with nothing to show
  // does not count as a failure. Group 10 did get a page above with 0 as the last argument; with 1
  // or 2 it gets none.
  EXPECT_TRUE(w.MakeReportData("보", {}, 1, 0));
  EXPECT_TRUE(w.MakeReportData("베이스 플레이트", {10}, 1, 1));
  EXPECT_TRUE(w.MakeReportData("매입 플레이트", {10}, 1, 2));
  EXPECT_TRUE(w.MakeReportDataBySect("볼트 접합부", {10}, 21, 1));
  EXPECT_TRUE(pages.empty());
}

TEST_F(ReportTablesTest, MatPicturesFollowTheirGroup) {
  CTempFolder folder;
  const fs::path picture = folder.Path() / "mat.png";
  CCairoCanvas png(200, 100);
  // Writes a real picture, so the path handed to the writer leads to a readable file.
  ASSERT_TRUE(png.WritePng(picture));
  CDgnReportDataDB w(Db(), Post());
  Attach(w);
  // Pictures are looked up by group key. Group 10 has no entry, so its page must come without a
  // picture.
  const std::map<UINT, std::vector<T_IMAGE_INFO>> images{{11, {{"G2 mat", picture.string()}}}};
  EXPECT_TRUE(w.MakeReportDataInsertImage("기초", {10, 11}, images, 1, 0));
  w.EndPage();
  // Items are taken in the order they were added, not sorted by height as in PageLines. That order
  // shows whether the picture comes after the name of its own group.
  std::vector<std::string> order;
  for (const auto& p : pages)
    for (const auto& item : dynamic_cast<const CReportGeneralPage&>(*p).Items())
      if (item.text == "G1" || item.text == "G2" || item.kind == CReportGeneralPage::ITEM_PICTURE)
        order.push_back(item.kind == CReportGeneralPage::ITEM_PICTURE ? "picture " + item.text : item.text);
  EXPECT_EQ(order, (std::vector<std::string>{"G1", "G2", "picture G2 mat"}));
}

TEST_F(ReportTablesTest, WritersWithoutResultsWriteTheirTitleAndTheNotPresentLine) {
  using Writer = BOOL (CStructCalcReport_General::*)();
  struct Case {
    Writer writer;
    const char* title;
    bool bEmptyModelOnly;  // the fixture has these results
  } const cases[] = {
      {&CStructCalcReport_General::Write_Anal_StoryEccen, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_ECCENTRICITY", false},
      {&CStructCalcReport_General::Write_Anal_IC_Strnth, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STRENGTH", false},
      {&CStructCalcReport_General::Write_Anal_IC_Torsion, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_TORSION_IRREGULAR", false},
      {&CStructCalcReport_General::Write_Anal_WindLoad, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WIND", false},
      {&CStructCalcReport_General::Write_Anal_StoryDrift, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DRIFT", true},
      {&CStructCalcReport_General::Write_Anal_StoryShear, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_SHEAR", true},
      {&CStructCalcReport_General::Write_Anal_ModeShape, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_MODESHAPE", true},
      {&CStructCalcReport_General::Write_Anal_Reaction, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_REACTION", true},
      {&CStructCalcReport_General::Write_Anal_IC_Mass, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT_WEIGHT", true},
  };
  // A controller without a single record, to show that the writers cope with missing tables of
  // results as well as with missing kinds of result.
  CMDBCtrl empty;
  for (CMDBCtrl* m : {&mdb, &empty})
    for (const Case& c : cases) {
      // Four writers have no results in the fixture either and run on both models; the other five
      // run on the empty one, which makes 13 runs in all.
      if (c.bEmptyModelOnly && m == &mdb) continue;
      pages.clear();
      CStructCalcReportGeneralDB w(*m->GetDB(), *m->GetDBPost());
      Attach(w);
      EXPECT_TRUE((w.*c.writer)()) << c.title;
      w.EndPage();
      // Compares the whole page, so an engine line or a bare table header left above the notice
      // would fail.
      EXPECT_EQ(AllLines(pages), (Lines{T(c.title), T("IDS_RPTGEN_NOT_PRESENT")})) << c.title;
    }
}

TEST_F(ReportTablesTest, TheAnalysisChapterDrawnToAPdfShowsStoriesDriftsAndTheEngine) {
  // Leaves out chapters this test does not look at. The switches are set before the report is
  // constructed, and TearDown clears them.
  for (const char* skip : {"[Ovra]SkipReport-DesignLoad", "[Ovra]SkipReport-FramingPlan", "[Ovra]SkipReport-MemberList"})
    CTestEnvMgr::Set(skip, "yes");
  const CStructCalcReportModelDB model(Db(), Post());
  const CDgnResultCheckerDB checker(Db(), Post());
  const CDgnDataCtrlDB data(Post());
  CStructCalcReportGeneralDB general(Db(), Post());
  CReportFixture f;
  T_STRUCT_CALC_REPORT_SOURCES s = f.Sources();
  s.pModel = &model;
  s.pChecker = &checker;
  s.pDataCtrl = &data;
  s.pGeneral = &general;
  // The factory casts the context back to CMDBCtrl, so these two fields belong together and must
  // be set as a pair.
  s.pfnMakeGroupWriter = &MakeGroupWriter;
  s.pGroupWriterContext = &mdb;
  CStructCalcReporter2 report(0, s);
  for (int i = 1; i < static_cast<int>(report.GetContents().size()); ++i) report.BuildContentPages(i);
  report.FinishPageRanges();
  report.RenamePages();
  report.BuildPageNumberMap();
  const auto& contents = report.GetContents();
  const auto chapter =
      std::find_if(contents.begin(), contents.end(), [](const T_CONTENT_D& e) { return e.nID == 5000; });
  ASSERT_NE(chapter, contents.end());

  CTempFolder out;
  const fs::path pdf = out.Path() / "analysis.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  ASSERT_GT(target.StartDoc("analysis", pdf), 0);
  // The loop counts with the report's own current page number, because DrawCurrentPage takes no
  // page argument and draws the page that number names.
  for (report.m_nCurPageNum = chapter->nFirstPage; report.m_nCurPageNum <= chapter->nLastPage;
       ++report.m_nCurPageNum) {
    ASSERT_GT(target.StartPage(), 0);
    ICanvas& dc = *target.GetPageCanvas();
    // The pages are laid out in points, 72 to the inch, and the device counts in its own dots. At
    // 600 dots per inch one point becomes 600 / 72 = 8.33 dots.
    dc.Scale(target.GetDeviceCaps().dpiX / 72.0, target.GetDeviceCaps().dpiY / 72.0);
    EXPECT_TRUE(report.DrawCurrentPage(dc));
    ASSERT_GT(target.EndPage(), 0);
  }
  // The document has to be ended before its text is read back from the file.
  ASSERT_GT(target.EndDoc(), 0);
  std::string text;
  for (const std::string& page : PdfPageTexts(pdf)) text += page;
  // 5.100 is the drift of 2F in millimetres and 0.00157 the ratio of 3F, 4.700 / 3000, so values
  // from two different rows have to reach the paper.
  for (const std::string& shown : {T("IDS_MAIN_STRUCT_CALC_ANAL_RESULT_STORY_DRIFT"), std::string("4F"),
                                   std::string("1F"), std::string("5.100"), std::string("0.00157"),
                                   std::string("calyra-linear (fixture)")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

}  // namespace
