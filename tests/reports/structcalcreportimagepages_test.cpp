// The picture writer's pages of the analysis chapter and the plans (floor loads, bearing with the
// mat reactions, wind and vertical deflections, mode shapes, structural plans) and of the member
// design results, written with a recording figure generator, result view and member-list writer
// onto real report pages, which the tests read back page by page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/emfcanvas.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classstor.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/unitctrl.h"
#include "src/reports/structcalcreportimagedb.h"
#include "tests/platform/db/results/fixturetext.h"
#include "tests/reports/resultviewfake.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;
using namespace fixturetext;

namespace {

// Writes a 40 by 30 picture with a single line, enough for a file that can be placed. The ASSERT
// leaves just this helper: when the write fails, the test is marked failed but its caller runs on.
void WriteSmallEmf(const std::string& path) {
  CEmfCanvas dc(40, 30);
  dc.DrawLine(0, 0, 40, 30);
  ASSERT_TRUE(dc.Write(path)) << path;
}

// Writes a picture the pages can place for every save but those whose path holds refuseSave.
struct PictureResultView : CRecordingResultView {
  // Holds a control character that the paths built in these tests do not contain, so by default no
  // save is refused. An empty string would be found in every path and refuse them all.
  std::string refuseSave = "\x01";
  // A refused save returns before the base class is called, so it leaves neither a recorded "save"
  // line nor a file. An accepted one is recorded first and then written to disk.
  BOOL SaveEmfFile(const std::string& path) override {
    if (path.find(refuseSave) != std::string::npos) return FALSE;
    CRecordingResultView::SaveEmfFile(path);
    WriteSmallEmf(path);
    return TRUE;
  }
};

// A figure generator that keeps the records it is given and leaves nFiles pictures per batch;
// the nFailAt-th batch fails.
struct RecordingFigure : IReportFigure {
  std::vector<std::string> log;
  std::vector<T_CHK_PRINT_LOAD> loads;
  std::vector<T_CHK_PRINT_MEMBER> members;
  std::vector<T_CHK_PRINT_BEARING> bearings;
  int nFiles = 1;
  // Counts from 1 over loads, plans and bearings together. The default 0 never matches, because
  // nBatches is raised before the comparison.
  int nFailAt = 0;
  int nBatches = 0;
  std::string folder;
  std::vector<std::string> files;

  // Names the files folder + kind + batch number + "_" + index, so the second load batch with one
  // file gives load2_1.emf. The number runs on over all kinds of batch. A failing batch is still
  // counted and logged but leaves no file, and its 0 is the result the writer sees.
  int Batch(const std::string& what) {
    ++nBatches;
    log.push_back(what);
    if (nBatches == nFailAt) return 0;
    for (int i = 1; i <= nFiles; ++i) {
      files.push_back(folder + what + std::to_string(nBatches) + "_" + std::to_string(i) + ".emf");
      WriteSmallEmf(files.back());
    }
    return 1;
  }
  void SetPrintMode(int nMode) override { log.push_back("mode " + std::to_string(nMode)); }
  // The folder is put directly before the file name in Batch, so it has to end with a separator.
  void SetDWGFilePath(const std::string& f) override { folder = f; }
  // The record is kept before the mode is looked at, so a call with a mode other than "E" shows up
  // in loads although it returns 0 and counts as no batch. The member and bearing calls below work
  // the same way.
  int MakeDWG4BatchPrint_Load(const T_CHK_PRINT_LOAD& rec, const std::string& mode, int, double, double, double,
                              double) override {
    loads.push_back(rec);
    return mode == "E" ? Batch("load") : 0;
  }
  int MakeDWG4BatchPrint_Member(const T_CHK_PRINT_MEMBER& rec, const std::string& mode, int, double, double, double,
                                double) override {
    members.push_back(rec);
    return mode == "E" ? Batch("plan") : 0;
  }
  int MakeDWG4BatchPrint_Bearing(const T_CHK_PRINT_BEARING& rec, const std::string& mode, int) override {
    bearings.push_back(rec);
    return mode == "E" ? Batch("bearing") : 0;
  }
  // Fixed extent of 8000 by 6000, the same 4:3 proportion as the small picture that Batch writes.
  void GetFigureBoundary(double& x1, double& y1, double& x2, double& y2) const override {
    x1 = 0, y1 = 0, x2 = 8000, y2 = 6000;
  }
  // Empties the list but leaves the files on disk. The "remove" line lets a test see that the
  // writer cleaned up after a failed batch.
  void RemoveDWGArray() override {
    files.clear();
    log.push_back("remove");
  }
  // The swap hands the files over and leaves the member empty, so the next batch starts without
  // the pictures of the one before.
  std::vector<std::string> TakeDWGFiles() override {
    std::vector<std::string> out;
    out.swap(files);
    return out;
  }
  void ResetReportState() override { log.push_back("reset"); }
};

// Member lists of nSheets[stem] sheets each; the stems asked, in order.
struct RecordingSheets : IReportSheetLists {
  // Looked up with operator[], so a stem that a test does not list gets the count 0: the call then
  // succeeds without adding a sheet.
  std::map<std::string, int> nSheets;
  std::vector<std::string> asked;
  BOOL MakeDwgList(const std::string& stem, std::vector<std::string>& files, const std::string& folder) override {
    asked.push_back(stem);
    for (int i = 1; i <= nSheets[stem]; ++i) {
      files.push_back(folder + stem + "_" + std::to_string(i) + ".emf");
      WriteSmallEmf(files.back());
    }
    return TRUE;
  }
  // The sheet count is looked up by group alone, as "Truss_List 1", while the log line also
  // carries the division, as "Truss_List 1/5". Tests must use the short form in nSheets and the
  // long form when comparing asked.
  BOOL MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder, UINT nGroup,
                              int nDivision) override {
    asked.push_back("Truss_List " + std::to_string(nGroup) + "/" + std::to_string(nDivision));
    for (int i = 1; i <= nSheets["Truss_List " + std::to_string(nGroup)]; ++i) {
      files.push_back(folder + "Truss_List_" + std::to_string(nGroup) + "_" + std::to_string(i) + ".emf");
      WriteSmallEmf(files.back());
    }
    return TRUE;
  }
};

// The pages as lines: "page" or "landscape", then one line per item: "title ...", "heading ...",
// "text ...", "picture <file name> | <caption>".
std::vector<std::string> Dump(const CReportPageList& pages) {
  // A page that is not a CReportGeneralPage gives its orientation line alone. Pictures are reduced
  // to the file name, so the temporary folder, which differs from run to run, stays out of the
  // expected lines.
  std::vector<std::string> out;
  for (const auto& p : pages) {
    out.push_back(p->m_bLandscape ? "landscape" : "page");
    const auto* g = dynamic_cast<const CReportGeneralPage*>(p.get());
    if (!g) continue;
    for (const CReportGeneralPage::CItem& it : g->Items()) {
      if (it.kind == CReportGeneralPage::ITEM_TITLE) out.push_back("title " + it.text);
      if (it.kind == CReportGeneralPage::ITEM_TEXT) out.push_back((it.nLevel ? "heading " : "text ") + it.text);
      if (it.kind == CReportGeneralPage::ITEM_PICTURE)
        out.push_back("picture " + fs::path(it.strPath).filename().string() + " | " + it.text);
    }
  }
  return out;
}

// A frame of two stories (columns 101 and beams 201, nodes 1 to 6) with the cases DL, LL and the
// wind cases of `wind`, each with its displacements, and the allowable-stress envelope.
std::string FrameFixture(const std::string& cases, const std::string& sets, const std::string& extra = "") {
  // The arguments are pasted into the JSON text unchecked: cases must be a whole array, and extra,
  // which follows it directly, must begin with a comma when it is not empty. Stories are 3000
  // high, which puts nodes 5 and 6 at the top, z = 6000.
  const std::string tables = R"({
    "PSTOR": [{"key": 200001, "name": "1F", "moduleKey": 1, "startLevel": 0.0, "height": 3000.0},
              {"key": 200002, "name": "2F", "moduleKey": 1, "startLevel": 3000.0, "height": 3000.0}],
    "PNODE": [{"key": 1, "x": 0.0, "y": 0.0, "z": 0.0, "storyKey": 200001},
              {"key": 2, "x": 6000.0, "y": 0.0, "z": 0.0, "storyKey": 200001},
              {"key": 3, "x": 0.0, "y": 0.0, "z": 3000.0, "storyKey": 200001},
              {"key": 4, "x": 6000.0, "y": 0.0, "z": 3000.0, "storyKey": 200001},
              {"key": 5, "x": 0.0, "y": 0.0, "z": 6000.0, "storyKey": 200002},
              {"key": 6, "x": 6000.0, "y": 0.0, "z": 6000.0, "storyKey": 200002}],
    "PSTLD": )" + cases + extra +
                             "}";
  return Fixture(R"(["static"])", tables, sets);
}

// nCaseK must be the key of a load case in the same fixture, and the rows, joined by commas, must
// carry the same nSetK as the set.
std::string DispSet(int nSetK, int nCaseK, const std::string& rows) {
  return R"({"key": )" + std::to_string(nSetK) + R"(, "kind": 1, "caseKey": )" + std::to_string(nCaseK) +
         R"(, "stage": 0, "family": "static", "values": {"DISP": [)" + rows + "]}}";
}

// Writes the three displacements followed by three zeros. The values are in metres: 0.0123 given
// here is expected as 12.3mm in a caption. %g keeps six significant digits.
std::string DispRow(int nRowK, int nSetK, int nNodeK, double dx, double dy, double dz) {
  return R"({"key": )" + std::to_string(nRowK) + R"(, "setKey": )" + std::to_string(nSetK) + R"(, "entityKey": )" +
         std::to_string(nNodeK) + R"(, "values": [)" + FormatC("%g, %g, %g", dx, dy, dz) + ", 0, 0, 0]}";
}

class ReportPageWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the folder unique, so tests running in parallel do not delete
    // each other's pictures.
    dir = fs::temp_directory_path() / ("calyra-pages-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "fixed");
    // These two pictures are placed from the fixed folder rather than drawn by a fake, so they
    // must exist before an entry asks for them.
    WriteSmallEmf((dir / "fixed" / "SlabSupport.emf").string());
    WriteSmallEmf((dir / "fixed" / "BaseWall_Shear.emf").string());
    // The catalogue has to be loaded before the string function that reads from it is installed. A
    // failure here ends SetUp, and googletest then skips the test body.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    option.Initialize();
    option.ChangeUnitToPoint();
  }
  void TearDown() override {
    // The string function and the test environment outlive the fixture object. Without putting
    // them back, a switch such as CraneReport would still be set in the next test of the same
    // process.
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    fs::remove_all(dir);
  }

  // Stories, groups and relations go into this database; the analysis members, nodes, reactions
  // and combinations go into the one of Post().
  DB_CDataBase& Db() { return *mdb->GetDB(); }
  DB_CDataBase& Post() { return *mdb->GetDBPost(); }
  // The base story and the floor stories of the keys.
  void Stories(std::vector<UINT> keys) {
    // The base story is added even when keys is empty, so the case without stories still has one
    // story in the table. It gets no page: three keys give three floor-load pages, and no keys
    // give none.
    CClassStor* pStor = Db().GetTable<CClassStor>();
    T_STOR_D base;
    base.strName = "Base";
    ASSERT_TRUE(pStor->TR_Add(200000, base));
    for (UINT k : keys) {
      T_STOR_D s;
      s.strName = "S" + std::to_string(k);
      s.dHeight = 3000.0;
      ASSERT_TRUE(pStor->TR_Add(k, s));
    }
  }
  void Memb(UINT k, int type, std::vector<UINT> nodes, UINT story = 200001) {
    T_PMEMB_D m;
    m.nMembType = type;
    m.nodes = std::move(nodes);
    m.nStorK = story;
    ASSERT_TRUE(Post().GetTable<CClassPMemb>()->TR_Add(k, m));
  }
  void Node(UINT k, double x, double y, double z) {
    T_PNODE_D n;
    n.x = x, n.y = y, n.z = z;
    ASSERT_TRUE(Post().GetTable<CClassPNode>()->TR_Add(k, n));
  }
  // A member group of the relation keys (analysis members), of a user group.
  void Group(UINT k, const std::string& name, int type, std::vector<UINT> prels, UINT ugrp = 0) {
    T_MGRP_D g;
    g.strName = name;
    g.nType = type;
    g.prels = std::move(prels);
    g.nUgrpK = ugrp;
    ASSERT_TRUE(Db().GetTable<CClassMgrp>()->TR_Add(k, g));
  }
  // Builds the writer at the first call and wires it to the fakes by address. Assigning new
  // contents to figure or sheets therefore needs no new writer, but replacing mdb does: the writer
  // holds the raw pointer, so such tests also call writer.reset().
  CStructCalcReportImageDB& Writer() {
    if (!writer) {
      writer = std::make_unique<CStructCalcReportImageDB>(mdb.get());
      writer->SetResultView(&view);
      writer->SetFigure(&figure);
      writer->SetSheetLists(&sheets);
      // The trailing slash is needed because the fakes join folder and file name without adding
      // one.
      writer->SetImagePath(dir.string() + "/", "");
      writer->SetFixedPictureFolder((dir / "fixed").string() + "/");
      writer->SetPageOption(&option);
      // The pages belong to the fixture and the writer adds to them. A test that writes twice and
      // compares the second result alone must clear the list in between.
      writer->SetPageList(&pages);
    }
    return *writer;
  }
  std::vector<std::string> Pages() { return Dump(pages); }

  // Members are destroyed in reverse order, so the writer, declared after the database, the fakes,
  // the option and the page list, goes before the objects it points to.
  std::unique_ptr<CMDBCtrl> mdb = std::make_unique<CMDBCtrl>();
  PictureResultView view;
  RecordingFigure figure;
  RecordingSheets sheets;
  PAGE_OPTION_D option;
  CReportPageList pages;
  std::unique_ptr<CStructCalcReportImageDB> writer;
  fs::path dir;
};

using Lines = std::vector<std::string>;

TEST_F(ReportPageWriterTest, FloorLoadsGiveALandscapePagePerStoryWithTheHeadingsOnTheFirst) {
  Stories({200001, 200002, 200003});
  ASSERT_TRUE(Writer().WriteFloorLoadPages());
  EXPECT_EQ(Pages(), (Lines{"landscape", "title 입력정보", "heading 바닥하중", "picture load1_1.emf | ", "landscape",
                            "picture load2_1.emf | ", "landscape", "picture load3_1.emf | "}));
  ASSERT_EQ(figure.loads.size(), 3u);
  // The print mode must reach the generator before the first batch, hence the check on the first
  // log line.
  EXPECT_EQ(figure.log.front(), "mode 1");
  const UINT keys[] = {200001, 200002, 200003};
  for (size_t i = 0; i < 3; ++i) {
    const T_CHK_PRINT_LOAD& r = figure.loads[i];
    // Each record names a single story, in the order of the story keys, rather than one record
    // covering all stories.
    EXPECT_EQ(r.aStory, (CCheckList{T_CHECK_LIST{0, static_cast<int32_t>(keys[i]), 1, 0, 1, ""}}));
    EXPECT_EQ((std::vector<int>{r.nSlabLoad, r.nBeamLoad, r.nLineLoad, r.nDeadLoad, r.nLiveLoad, r.nSelfWeight,
                                r.nValue, r.nLabel, r.nSelectAll}),
              (std::vector<int>{1, 0, 0, 1, 1, 1, 1, 0, 1}));
  }
}

TEST_F(ReportPageWriterTest, FloorLoadsFailOnAFigureOfOtherThanOneFileAndSucceedWithoutStories) {
  struct Case {
    std::vector<UINT> stories;
    int nFiles, nFailAt;
    BOOL bOk;
    size_t nPages;
  } cases[] = {
      {{200001, 200002}, 2, 0, FALSE, 1},  // the first story's page is made, then the entry fails
      {{200001, 200002}, 1, 2, FALSE, 1},  // the second figure fails: no page for it
      {{}, 1, 0, TRUE, 0},
  };
  // Each case starts from an empty database and page list, and with a writer bound to the new
  // database.
  for (const Case& c : cases) {
    mdb = std::make_unique<CMDBCtrl>();
    writer.reset();
    pages.clear();
    // A fresh generator sets the batch count back to 0, so nFailAt = 2 means the second story of
    // this case and not a batch counted from an earlier one.
    figure = RecordingFigure{};
    figure.nFiles = c.nFiles;
    figure.nFailAt = c.nFailAt;
    Stories(c.stories);
    EXPECT_EQ(Writer().WriteFloorLoadPages(), c.bOk) << c.nFiles << " " << c.nFailAt;
    EXPECT_EQ(pages.size(), c.nPages) << c.nFiles << " " << c.nFailAt;
    // Compares two truths: "remove" must be logged when a batch fails, and must not be when the
    // entry fails for having two files or when it succeeds.
    EXPECT_EQ(figure.nFailAt > 0, std::find(figure.log.begin(), figure.log.end(), "remove") != figure.log.end());
  }
}

class ReportBearingTest : public ReportPageWriterTest {
 protected:
  // Two mats on their own nodes; the first has a reaction, the second none.
  void Mats(const std::string& groupName, bool bEnvelope = true) {
    Stories({200001});
    // Odd nodes lie at x = 4000 and even ones at x = 0; y changes after every two nodes. Nodes 1
    // to 4 are (4000,0), (0,0), (4000,4000) and (0,4000), and 5 to 8 repeat these places. The
    // member order 1, 2, 4, 3 thus walks round the square instead of crossing it.
    for (UINT n = 1; n <= 8; ++n) Node(n, (n % 2) * 4000.0, ((n - 1) / 2 % 2) * 4000.0, 0.0);
    Memb(11, 310, {1, 2, 4, 3});
    Memb(12, 310, {5, 6, 8, 7});
    // The reaction sits on node 2, a corner of mat 11 and not of mat 12, which makes mat 12 the
    // one without a result.
    T_REAC_D r;
    r.nSetK = 1;
    r.nEntityK = 2;
    ASSERT_TRUE(Post().GetTable<CClassReac>()->TR_Add(1, r));
    Group(1, groupName, 310, {11});
    Group(2, "OTHER", 310, {12});
    T_PLCOM_D c;
    // Both variants keep the allowable load type and the envelope flag, and differ in the name
    // alone. The test that passes false therefore pins that the envelope is chosen by its name.
    c.strName = bEnvelope ? "허용응력조합 ENV" : "강도조합 ENV";
    c.nLoadType = T_PLCOM_D::LOAD_ALLOWABLE;
    c.nEnvelope = 1;
    ASSERT_TRUE(Post().GetTable<CClassPLcom>()->TR_Add(7, c));
    // A known starting value: the tests check that it is 100 again after the entry, on success as
    // well as on failure.
    view.state.nDisplaySize = 100;
  }
};

TEST_F(ReportBearingTest, WithoutAFloorStoryTheEntryFailsAfterItsHeadings) {
  // The database is empty here. Title and heading are already on the page when the missing story
  // is noticed, and they stay there although the entry returns FALSE.
  EXPECT_FALSE(Writer().WriteBearingCheckPage(0));
  EXPECT_EQ(Pages(), (Lines{"page", "title 구조 시스템 결과", "heading 지내력/지지력 검토"}));
  EXPECT_TRUE(figure.bearings.empty());
}

TEST_F(ReportBearingTest, WithoutTheMatFlagThePictureStandsAlone) {
  Mats("MAT-A");
  ASSERT_TRUE(Writer().WriteBearingCheckPage(0));
  EXPECT_EQ(Pages(),
            (Lines{"page", "title 구조 시스템 결과", "heading 지내력/지지력 검토", "picture bearing1_1.emf | "}));
  ASSERT_EQ(figure.bearings.size(), 1u);
  EXPECT_EQ(figure.bearings[0], (T_CHK_PRINT_BEARING{0, 200001, 1, 0, 1, "", 0}));
  // The mats, their reaction and the envelope are all present, so it is the argument 0 that keeps
  // the result view from saving a picture.
  EXPECT_TRUE(view.Lines("save").empty());
}

TEST_F(ReportBearingTest, MatsWithReactionsGetAHalfPageEachNamedAfterTheirGroup) {
  // A group name is the model's: in the file name it cannot leave the picture folder.
  const struct {
    // The caption keeps the group name as it is, while the file name has each slash and backslash
    // replaced by "_": "../B\C" becomes ".._B_C". An empty name turns into "-" in both.
    std::string group, caption, file;
  } cases[] = {
      {"MAT-A", "MAT-A", "MatReacResult_11_MAX_Z_MAT-A.emf"},
      {"", "-", "MatReacResult_11_MAX_Z_-.emf"},
      {"../B\\C", "../B\\C", "MatReacResult_11_MAX_Z__.._B_C.emf"},
  };
  for (const auto& c : cases) {
    mdb = std::make_unique<CMDBCtrl>();
    writer.reset();
    pages.clear();
    view.log.clear();
    // Has to be set again after the database is replaced, since the view control belongs to the
    // database that was just dropped.
    view.pSelection = Post().GetViewCtrl();
    Mats(c.group);
    ASSERT_TRUE(Writer().WriteBearingCheckPage(1)) << c.group;
    const Lines p = Pages();
    // Checked with ASSERT because p[5] is read next. The generator is not reset between cases, so
    // the bearing picture's number grows from case to case; the mat picture is the line compared.
    ASSERT_EQ(p.size(), 6u) << c.group;
    EXPECT_EQ(p[5], "picture " + c.file + " | " + c.caption + " 매트기초 해석결과 [ ENV MAX, 면반력-Z ]");
    EXPECT_TRUE(fs::exists(dir / c.file)) << c.file;
    // One save for two mats: mat 12 has no reaction and is left out.
    EXPECT_EQ(view.Lines("save").size(), 1u);
    EXPECT_EQ(view.Lines("title"), Lines{"title CB:MAX:허용응력조합 ENV"});
    // The 7 is the key of the envelope combination that Mats adds. The command lines below show
    // that the selection is [11], the mat alone, when the first command is sent.
    EXPECT_EQ(view.Lines("load"), Lines{"load 31 7 1"});
    EXPECT_EQ(view.Lines("cmd"), (Lines{"cmd 33044 [11]", "cmd 32789", "cmd 33047"}));
    EXPECT_EQ(view.state.nDisplaySize, 100);
  }
}

TEST_F(ReportBearingTest, WithoutTheAllowableStressEnvelopeTheMatsFail) {
  Mats("MAT-A", false);
  EXPECT_FALSE(Writer().WriteBearingCheckPage(1));
  EXPECT_TRUE(view.Lines("save").empty());
  EXPECT_EQ(view.state.nDisplaySize, 100);
}

class ReportDeflectionTest : public ReportPageWriterTest {
 protected:
  void Frame(const std::string& cases, const std::string& sets) {
    // Load comes first because it brings the nodes and stories that the columns refer to; the
    // fixture text has no members of its own.
    Load(*mdb, FrameFixture(cases, sets));
    view.pSelection = Post().GetViewCtrl();
    Memb(1, 101, {1, 3}, 200001);
    Memb(2, 101, {2, 4}, 200001);
    Memb(4, 101, {3, 5}, 200002);
    Memb(5, 101, {4, 6}, 200002);
  }
};

TEST_F(ReportDeflectionTest, WindDeflectionsShowTheFirstTwoWindCasesAtTheTopStory) {
  // Case 1 is a dead load and is passed over, and WZ is left out as the third wind case. For WX,
  // node 5 with 0.0123 beats node 6 with 0.0121, giving 12.3mm. For WY, node 3 moves 0.09 but lies
  // at z = 3000, below the top story, so node 5 gives -45.6mm, with its sign kept.
  Frame(R"([{"key": 1, "type": "D", "name": "DL"}, {"key": 3, "type": "W", "name": "WX"},
            {"key": 4, "type": "W", "name": "WY"}, {"key": 5, "type": "W", "name": "WZ"}])",
        "[" + DispSet(1, 3, DispRow(1, 1, 5, 0.0123, 0.001, 0) + "," + DispRow(2, 1, 6, 0.0121, 0, 0)) + "," +
            DispSet(2, 4, DispRow(3, 2, 5, 0.002, -0.0456, 0) + "," + DispRow(4, 2, 3, 0, 0.09, 0)) + "]");
  ASSERT_TRUE(Writer().WriteWindDisplacementPage());
  EXPECT_EQ(Pages(), (Lines{"page", "title 구조 시스템 결과", "heading 풍하중에 의한 변위",
                            "picture Deform.emf | a방향 풍하중에 의한 변위검토 : δx = 12.3mm", "page",
                            "picture Deform90.emf | a+90방향 풍하중에 의한 변위검토 : δy = -45.6mm"}));
  // The first case coloured by DX, the second by DY.
  EXPECT_EQ(view.Lines("load"), (Lines{"load 1 3 0", "load 1 4 0"}));
  // ASSERT guards the two index accesses that follow. The c0 and c1 in the saved lines tell which
  // displacement component coloured the picture.
  ASSERT_EQ(view.Lines("save").size(), 2u);
  EXPECT_NE(view.Lines("save")[0].find("Deform.emf c0"), std::string::npos);
  EXPECT_NE(view.Lines("save")[1].find("Deform90.emf c1"), std::string::npos);
}

TEST_F(ReportDeflectionTest, OneWindCaseFailsAfterTheHeadings) {
  // The single wind case has valid displacements, so the failure comes from the missing second
  // case and not from missing results.
  Frame(R"([{"key": 3, "type": "W", "name": "WX"}])", "[" + DispSet(1, 3, DispRow(1, 1, 5, 0.01, 0, 0)) + "]");
  EXPECT_FALSE(Writer().WriteWindDisplacementPage());
  EXPECT_EQ(Pages(), (Lines{"page", "title 구조 시스템 결과", "heading 풍하중에 의한 변위"}));
  EXPECT_TRUE(view.Lines("save").empty());
}

TEST_F(ReportDeflectionTest, VerticalDeflectionsNeedADeadAndALiveCase) {
  // Both values point downwards, yet the captions give them without a sign: -0.0021 becomes 2.1mm.
  // The wind captions keep theirs.
  const std::string sets =
      "[" + DispSet(1, 1, DispRow(1, 1, 5, 0, 0, -0.0021)) + "," + DispSet(2, 2, DispRow(2, 2, 6, 0, 0, -0.0008)) + "]";
  Frame(R"([{"key": 1, "type": "D", "name": "DL"}, {"key": 2, "type": "L", "name": "LL"}])", sets);
  ASSERT_TRUE(Writer().WriteVerticalDisplacementPage());
  EXPECT_EQ(Pages(), (Lines{"page", "title 구조 시스템 결과", "heading 연직하중에 의한 변위",
                            "picture DL.emf | z방향 고정하중에 의한 변위 : δz = 2.1mm", "page",
                            "picture LL.emf | z방향 활하중에 의한 변위 : δz = 0.8mm"}));
  EXPECT_EQ(view.Lines("load"), (Lines{"load 1 1 0", "load 1 2 0"}));

  // Two dead-load cases are no live-load case: the entry fails after its headings.
  mdb = std::make_unique<CMDBCtrl>();
  writer.reset();
  pages.clear();
  view.log.clear();
  // The displacement sets are the same as before; just the type of case 2 changes from L to D, so
  // the type alone decides the failure.
  Frame(R"([{"key": 1, "type": "D", "name": "DL"}, {"key": 2, "type": "D", "name": "DL2"}])", sets);
  EXPECT_FALSE(Writer().WriteVerticalDisplacementPage());
  EXPECT_EQ(Pages(), (Lines{"page", "title 구조 시스템 결과", "heading 연직하중에 의한 변위"}));
  EXPECT_TRUE(view.Lines("save").empty());
}

TEST_F(ReportPageWriterTest, TheFirstFourModesOfSixArePictured) {
  Load(*mdb, Fixture(R"(["eigen"])", R"({"PEIGV": )" + ModeRecords(6) + "}"));
  view.pSelection = Post().GetViewCtrl();
  ASSERT_TRUE(Writer().WriteModeShapePages());
  const Lines p = Pages();
  const Lines head = {"page", "title 구조 시스템 결과", "heading 고유치해석", "text - 모드별 변형형상", "text "};
  ASSERT_GE(p.size(), head.size());
  EXPECT_EQ(Lines(p.begin(), p.begin() + 5), head);
  // Collects the picture lines alone, so whatever texts or page breaks stand between them are not
  // fixed by this test.
  Lines pictures;
  for (const std::string& l : p)
    if (l.rfind("picture", 0) == 0) pictures.push_back(l);
  EXPECT_EQ(pictures, (Lines{"picture ModeShape1.emf | 제 1 모드 형상", "picture ModeShape2.emf | 제 2 모드 형상",
                             "picture ModeShape3.emf | 제 3 모드 형상", "picture ModeShape4.emf | 제 4 모드 형상"}));
  // Modes 5 and 6 have records but must not be loaded into the view.
  EXPECT_EQ(view.Lines("load"), (Lines{"load 30 1 0", "load 30 2 0", "load 30 3 0", "load 30 4 0"}));
}

TEST_F(ReportPageWriterTest, WithoutAModeNothingIsWrittenAndTheEntryFails) {
  // Unlike the deflection entries, this one finds out that it has nothing to show before it starts
  // a page, so not even a title remains.
  EXPECT_FALSE(Writer().WriteModeShapePages());
  EXPECT_TRUE(pages.empty());
}

TEST_F(ReportPageWriterTest, PlansOfAFloorStoryAndOfACraneLevel) {
  Stories({200001});
  Node(1, 0, 0, 0), Node(2, 6000, 0, 0), Node(3, 6000, 6000, 0), Node(4, 0, 6000, 0);
  Memb(1, 201, {1, 2}, 200001);
  Memb(2, 301, {1, 2, 3, 4}, 200001);
  Memb(3, 201, {3, 4}, 200002);

  // A floor story: one captioned picture with the slabs.
  ASSERT_TRUE(Writer().WriteStructuralPlanPages("1F 구조평면도", 200001, 1));
  // The last argument decides between the two forms: 1 treats the level as a floor story with
  // everything on one plan, 0 as a crane level.
  EXPECT_EQ(Pages(), (Lines{"landscape", "picture plan1_1.emf | 1F 구조평면도"}));
  ASSERT_EQ(figure.members.size(), 1u);
  const T_CHK_PRINT_MEMBER& a = figure.members[0];
  EXPECT_EQ(a.aStory, (CCheckList{T_CHECK_LIST{0, 200001, 1, 0, 1, ""}}));
  EXPECT_EQ((std::vector<int>{a.nBeam, a.nColumn, a.nSlab, a.nWallColumn, a.nWallBeam, a.nBrace}),
            (std::vector<int>{1, 1, 1, 1, 1, 1}));
  // Of these nine switches nHidden2 is the one left off.
  EXPECT_EQ((std::vector<int>{a.nHidden1, a.nHidden2, a.nHidden3, a.nMembNo, a.nSectName, a.nMatlName, a.nCenterMass,
                              a.nCenterRigid, a.nSelectAll}),
            (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 1, 1}));

  // A crane level holding a slab: the frame, then the slabs alone without a caption.
  pages.clear();
  // The records are cleared but the batch count is not, which is why the next pictures are plan2_1
  // and plan3_1.
  figure.members.clear();
  ASSERT_TRUE(Writer().WriteStructuralPlanPages("크레인 구조평면도", 200001, 0));
  EXPECT_EQ(Pages(),
            (Lines{"landscape", "picture plan2_1.emf | 크레인 구조평면도", "landscape", "picture plan3_1.emf | "}));
  ASSERT_EQ(figure.members.size(), 2u);
  EXPECT_EQ(figure.members[0].nSlab, 0);
  EXPECT_EQ(figure.members[0].nBeam, 1);
  const T_CHK_PRINT_MEMBER& b = figure.members[1];
  EXPECT_EQ((std::vector<int>{b.nBeam, b.nColumn, b.nSlab, b.nWallColumn, b.nWallBeam, b.nBrace}),
            (std::vector<int>{0, 0, 1, 0, 0, 0}));

  // A story without analysis members fails before any figure.
  pages.clear();
  EXPECT_FALSE(Writer().WriteStructuralPlanPages("3F", 200009, 1));
  EXPECT_TRUE(pages.empty());
  // One batch for the floor story and two for the crane level; the story without members must not
  // add a fourth.
  EXPECT_EQ(figure.nBatches, 3);

  ASSERT_TRUE(Writer().ResetPlanFigureState());
  EXPECT_EQ(figure.log.back(), "reset");
}

TEST_F(ReportPageWriterTest, AnalysisModelAndSlabSupportPages) {
  ASSERT_TRUE(Writer().WriteAnalysisModelPage());
  ASSERT_TRUE(Writer().WriteSlabSupportPage());
  // The middle page carries no item, so it shows as a bare "page" line between the title page and
  // the slab support picture.
  EXPECT_EQ(Pages(), (Lines{"page", "title 해석모델", "page", "page", "picture SlabSupport.emf | "}));
}

TEST_F(ReportPageWriterTest, MemberEntriesPlaceTheirSheetsOnePerPage) {
  const struct {
    // nID picks the entry, and a and b are its two switches. For 4003 they stand for concrete and
    // steel beams: 1, 1 leaves the sheets to the sub-items, 0, 1 places the steel sheets at once,
    // and 0, 0 fails with the title already written.
    int nID, a, b;
    std::map<std::string, int> sheets;
    BOOL bOk;
    Lines pages;
  } cases[] = {
      // An empty list leaves the title on a page of its own.
      {4001, 0, 0, {}, TRUE, {"page", "title 제목"}},
      {4001,
       0,
       0,
       {{"RC_Slab", 2}},
       TRUE,
       {"page", "title 제목", "picture RC_Slab_1.emf | ", "page", "picture RC_Slab_2.emf | "}},
      // Concrete and steel beams: a heading, and the sub-items bring their lines.
      {4003, 1, 1, {{"Stl_Beam", 1}}, TRUE, {"page", "title 제목"}},
      {4004, 1, 0, {{"Stl_Beam", 1}}, TRUE, {"page", "heading 제목", "picture Stl_Beam_1.emf | "}},
      // Steel beams only: their sheets follow the title.
      {4003, 0, 1, {{"Stl_Beam", 1}}, TRUE, {"page", "title 제목", "picture Stl_Beam_1.emf | "}},
      {4003, 0, 0, {{"Stl_Beam", 1}}, FALSE, {"page", "title 제목"}},
      {4005,
       0,
       0,
       {{"RC_Beam", 1}, {"RC_HorColm", 1}},
       TRUE,
       {"page", "picture RC_Beam_1.emf | ", "page", "picture RC_HorColm_1.emf | "}},
      // The shear figure ends the basement walls even without a wall sheet.
      {4015,
       1,
       0,
       {{"RC_Outer", 1}},
       TRUE,
       {"page", "title 제목", "picture RC_Outer_1.emf | ", "page", "picture BaseWall_Shear.emf | "}},
  };
  for (const auto& c : cases) {
    pages.clear();
    writer.reset();
    // Assigned anew for each case, because looking up a stem that is not listed also inserts it
    // with the count 0.
    sheets.nSheets = c.sheets;
    sheets.asked.clear();
    EXPECT_EQ(Writer().WriteDesignResultPages(c.nID, "제목", c.a, c.b), c.bOk) << c.nID;
    EXPECT_EQ(Pages(), c.pages) << c.nID << " " << c.a << " " << c.b;
  }
  // asked is emptied at the start of each case, so this sees the last one: RC_Bwal is asked after
  // RC_Outer although it has no sheets, and the shear figure still follows.
  EXPECT_EQ(sheets.asked, (Lines{"RC_Outer", "RC_Bwal"}));
}

TEST_F(ReportPageWriterTest, CranePicturesOnlyWithTheSwitch) {
  Stories({200001});
  Node(1, 0, 0, 6000), Node(2, 6000, 0, 6000), Node(3, 0, 0, 0);
  Memb(1, 231, {1, 2});
  Memb(2, 101, {3, 1});
  // The slash in the group name checks the file names: the pictures are called CG_1_gr and
  // CG_1_se, while the caption still says CG/1.
  Group(1, "CG/1", 231, {1});
  sheets.nSheets = {{"Crane_Girder", 1}};
  ASSERT_TRUE(Writer().WriteDesignResultPages(4018, "크레인", 0, 0));
  EXPECT_EQ(Pages(), (Lines{"page", "title 크레인", "picture Crane_Girder_1.emf | "}));
  EXPECT_TRUE(view.Lines("save").empty());

  pages.clear();
  // Set between two calls on the same writer, so the switch must be read when the entry runs and
  // not when the writer is built.
  CTestEnvMgr::Set("CraneReport", "yes");
  ASSERT_TRUE(Writer().WriteDesignResultPages(4018, "크레인", 0, 0));
  // The drawn pictures come first, one page each, and the title is then repeated on the page that
  // holds the girder sheet.
  EXPECT_EQ(Pages(),
            (Lines{"page", "title 크레인", "picture CG_1_gr.emf | Group Name : CG/1", "landscape",
                   "picture CG_1_se.emf | Section : ", "page", "title 크레인", "picture Crane_Girder_1.emf | "}));
}

TEST_F(ReportPageWriterTest, TrussImagesOfAQuarterHeightFillAPageByFour) {
  // "A/B:1" lies in the plane y = 0 (square to the view), "T2" is bent out of it (not square),
  // "T3" cannot be pictured. T3's first member is in an analysis member group: it comes first.
  Node(1, 0, 0, 0), Node(2, 6000, 0, 0), Node(3, 3000, 0, 2000);
  // Node 5 has y = 3000 while nodes 4 and 6 have y = 0. Together with node 7 this takes the second
  // truss out of the plane y = 0.
  Node(4, 0, 0, 0), Node(5, 6000, 3000, 0), Node(6, 3000, 0, 2000);
  Memb(1, 201, {1, 2}), Memb(2, 206, {1, 3});
  Memb(3, 201, {4, 5}), Memb(4, 206, {4, 6});
  Memb(5, 201, {1, 2});
  Node(7, 0, 3000, 2000);
  Memb(6, 206, {5, 7});
  CClassUgrp* pUgrp = Db().GetTable<CClassUgrp>();
  CClassPrel* pPrel = Db().GetTable<CClassPrel>();
  CClassMemg* pMemg = Db().GetTable<CClassMemg>();
  const char* names[] = {"A/B:1", "T2", "T3"};
  const std::vector<std::vector<UINT>> membs = {{1, 2}, {3, 4, 6}, {5}};
  for (UINT g = 1; g <= 3; ++g) {
    T_UGRP_D u;
    u.strName = names[g - 1];
    u.nType = 251;
    ASSERT_TRUE(pUgrp->TR_Add(g, u));
    T_MEMG_D mg;
    mg.nKind = T_MEMG_D::KIND_TRUSS_SET;
    for (UINT pm : membs[g - 1]) {
      T_PREL_D r;
      // An analysis member pm gets the relation key pm and the member key 100 + pm. Since relation
      // and analysis member share their key, the same list can be passed to Group as relation
      // keys.
      r.nMembK = 100 + pm;
      r.nPMembK = pm;
      ASSERT_TRUE(pPrel->TR_Add(pm, r));
      mg.membs.push_back(100 + pm);
    }
    ASSERT_TRUE(pMemg->TR_Add(g, mg));
    Group(g, names[g - 1], 251, membs[g - 1], g);
  }
  T_PMEMG_D pg;
  // Member 5 is the first member of T3. Putting it into an analysis member group moves T3 ahead of
  // the other two, as the asked order 3, 1, 2 shows.
  pg.pmembs = {5};
  ASSERT_TRUE(Post().GetTable<CClassPMemg>()->TR_Add(1, pg));
  sheets.nSheets = {{"Truss_List 1", 1}};
  // Refuses the model picture of T3 alone, which brings the text line saying that its image cannot
  // be drawn.
  view.refuseSave = "T3_Model";

  ASSERT_TRUE(Writer().WriteDesignResultPages(4020, "트러스", 0, 0));
  // T3 places no image, so its page ends at once; the picture of T2 counts as two and makes four.
  EXPECT_EQ(Pages(),
            (Lines{"page", "title 트러스", "text T3 의 트러스 이미지를 그릴 수 없습니다.", "page",
                   "picture A_B_1_Model.emf | A/B:1", "picture Truss_List_1_1.emf | ", "picture T2_Model.emf | T2"}));
  // The sheet list of T3 is asked for even though its picture was refused.
  EXPECT_EQ(sheets.asked, (Lines{"Truss_List 3/5", "Truss_List 1/5", "Truss_List 2/5"}));
  // A quarter of what the page leaves, twice that for the picture that is not square.
  const auto* second = dynamic_cast<const CReportGeneralPage*>(pages[1].get());
  ASSERT_NE(second, nullptr);
  const CReportPageFrame f = CReportPage::FrameOf(option, false);
  const double q =
      (f.bottom - f.top - 1.1 * CStructCalcReportImageDB::TRUSS_LINE_HEIGHT - 2 * CStructCalcReportImageDB::TRUSS_GAP) /
      4;
  // The heights are q for the first truss, q for its list sheet and 2q for T2, together 4q:
  // exactly the height that remains after the text line and the gaps, so a further picture would
  // need a new page.
  EXPECT_NEAR(second->Items()[0].h, q, 1e-9);
  EXPECT_NEAR(second->Items()[1].h, q, 1e-9);
  EXPECT_NEAR(second->Items()[2].h, 2 * q, 1e-9);
}

}  // namespace
