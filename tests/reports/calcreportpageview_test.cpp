// The calculation report's preview without its window: building the pages while the steps are
// reported, the numbered contents tree, the page drawn at the zoom, printing over the PDF file,
// the capture printer and a printer of the test's own, and the options handed back.
#include "src/reports/calcreportpageview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/base/modal.h"
#include "platform/base/pdftools.h"   // tests/platform/base
#include "platform/base/printersettings.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/recordingprinttarget.h"
#include "platform/base/registry.h"
#include "platform/base/appprofile.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/base/testenv.h"
#include "src/print/blackiceprintmgr.h"
#include "src/print/capturefileprinter.h"
#include "src/reports/calcreportpreview.h"
#include "src/reports/reportbuildsteps.h"
#include "src/reports/reportfontfaces.h"
#include "src/reports/reportoptdata.h"
#include "src/reports/reportoptresult.h"
#include "src/reports/structcalcreporter2.h"
#include "tests/reports/reportfakes.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Writes each reported step as "id:done/total", such as "1000:2/9", so that the order and the
// counters can be compared as plain text.
struct CStepLog : IReportBuildSteps {
  std::vector<std::string> steps;
  void StepIt(const ReportStep& s) override {
    steps.push_back(std::to_string(s.id) + ":" + std::to_string(s.done) + "/" + std::to_string(s.total));
  }
};

// What the test printer was asked to do; EndPage of page nFailPage (from 1) fails.
struct T_JOB {
  // Kept outside the printer because the print code creates the printer through a factory and the
  // test never holds it. A nFailPage of 0 fails nothing, since the count is already 1 at the first
  // comparison.
  int nEndDoc = 0, nAbortDoc = 0, nPagesEnded = 0, nFailPage = 0;
};
T_JOB g_job;

class CFailingPrinter : public CRecordingPrintTarget {
 public:
  explicit CFailingPrinter(const CPrinterSettings& s) : CRecordingPrintTarget(s) {}
  // The base class still records the end of the page; only the returned value turns into 0, which
  // the caller takes as failure.
  int EndPage() override {
    const int r = CRecordingPrintTarget::EndPage();
    return ++g_job.nPagesEnded == g_job.nFailPage ? 0 : r;
  }
  int EndDoc() override {
    ++g_job.nEndDoc;
    return CRecordingPrintTarget::EndDoc();
  }
  int AbortDoc() override {
    ++g_job.nAbortDoc;
    return CRecordingPrintTarget::AbortDoc();
  }
};
constexpr const char* kTestPrinter = "Calc Report Test Printer";
// A plain function, since the printer is registered by name together with the function that makes
// it.
std::unique_ptr<IPrintTarget> MakeFailingPrinter(const CPrinterSettings& s) { return std::make_unique<CFailingPrinter>(s); }

// Builds a full report from scripted pages, then lets the tests use the preview's view, the tree
// and the option result on it. The modal handler plays the printer dialog, the file dialog and
// message boxes, with answers taken from members that a test sets before it prints.
class CalcReportPreviewTest : public ::testing::Test {
 protected:
  // Cover, contents, the summary over nine pages (3 to 12), the design loads (13 to 17) and the
  // back cover (18).
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // Settings of an earlier test are cleared first; the skips have to be in place before the
    // pages are built below.
    CTestEnvMgr::Reset();
    CRegistry::Reload();
    for (const char* s : {"[Ovra]SkipReport-FramingPlan", "[Ovra]SkipReport-MemberList", "[Ovra]SkipReport-AnalysisResult"})
      CTestEnvMgr::Set(s, "yes");
    f.checker.exists = {"Wind"};
    // Each part comes to one page more than scripted here: the summary has 1 + 9 = 10 pages, 3 to
    // 12, and the design loads 1 + 1 + 1 + 2 = 5, 13 to 17.
    f.script.pages = {{"DesignSum", 9}, {"LoadFloor", 1}, {"LoadGround", 1}, {"LoadCombi", 2}};
    RegisterProgramPrinter(kTestPrinter, &MakeFailingPrinter);
    g_job = T_JOB{};
    // Empty hooks stand in for the manager's waiting, so printing does not hold up the tests.
    mgr->SetWaitHooks([] {}, [] {});
    CCaptureFilePrinter::Get().SetCaptureFolderForTest(m_tmp.Path() / "capture");
    fs::create_directories(m_tmp.Path() / "capture");
    m_before = SetModalHandler([this](const ModalRequest& r) {
      ModalResult res{IDOK, {}, {}};
      if (r.kind == "CPrinterDialog") {
        // Logs the range the view offered, then answers with the test's own range. The log
        // therefore shows the preview's limits, whatever range was chosen.
        m_dialogs.push_back(r.params.at("from") + "-" + r.params.at("to") + " of " + r.params.at("max"));
        res.values = {{"printer", m_printer}, {"from", m_from}, {"to", m_to}, {"printToFile", "0"}};
      } else if (r.kind == "FileDialog") {
        res.path = m_output.string();
      } else {
        m_boxes.push_back(r.kind + " " + r.text);
      }
      return res;
    });
    m_pBuilder = std::make_unique<CStructCalcReporter2>(0, f.Sources());
    CCalcReportPreview::BuildPages(*m_pBuilder, &m_steps);
    // Page numbers are looked up through this map, so it is built after the pages and again
    // whenever a test changes the numbering.
    m_pBuilder->BuildPageNumberMap();
    m_view.SetBuilder(m_pBuilder.get());
    m_view.SetZoom(0.9);
  }
  // The print manager, the capture printer and the test settings are shared by the whole process,
  // so they are put back here for the next test.
  void TearDown() override {
    SetModalHandler(m_before);
    CCaptureFilePrinter::Get().SetCaptureFolderForTest({});
    mgr->SetWaitHooks(nullptr, nullptr);
    mgr->BeginPrint(0, "");
    CTestEnvMgr::Reset();
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CRegistry::Reload();
  }
  // Position of an entry in the contents, or -1. Callers use it directly as an index, so they have
  // to pass an id that the report contains.
  int IndexOf(int id) const {
    const auto& c = m_pBuilder->GetContents();
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i].nID == id) return static_cast<int>(i);
    return -1;
  }
  std::vector<fs::path> Captured() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(m_tmp.Path() / "capture"))
      if (e.path().extension() == ".pdf") files.push_back(e.path());
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  CBlackIcePrintMgr_VLX* mgr = CBlackIcePrintMgr_VLX::GetInstance();
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  // The builder gets its sources from this fixture and the view points to the builder. Members are
  // destroyed in reverse order, so this declaration order keeps each one alive for its user.
  CReportFixture f;
  CStepLog m_steps;
  std::unique_ptr<CStructCalcReporter2> m_pBuilder;
  CCalcReportPageView m_view;
  ModalHandler m_before;
  std::string m_printer = PdfPrinterName();
  std::string m_from = "1", m_to = "1";
  fs::path m_output = m_tmp.Path() / "out.pdf";
  std::vector<std::string> m_dialogs;
  std::vector<std::string> m_boxes;
};

// Checks the step log written during SetUp, then leaves one entry out of the print and builds the
// tree from the contents.
TEST_F(CalcReportPreviewTest, TheBuildReportsEachEntryAndTheTreeShowsThePrintedEntriesNumbered) {
  // The counter restarts at every part with the part's entry count as its total.
  ASSERT_GE(m_steps.steps.size(), 4u);
  EXPECT_EQ(m_steps.steps[0], "100:1/1");
  EXPECT_EQ(m_steps.steps[1], "110:1/1");
  EXPECT_EQ(m_steps.steps[2], "1000:1/" + std::to_string(m_pBuilder->GetChapterEntryCount(1000)));
  EXPECT_EQ(m_steps.steps[3], "1000:2/" + std::to_string(m_pBuilder->GetChapterEntryCount(1000)));
  EXPECT_EQ(m_steps.steps.back(), "10000:1/1");
  EXPECT_EQ(m_pBuilder->m_nLastPageNum, 18);

  // Entry 2001 loses its print mark before the tree is made, which is what keeps it out.
  m_pBuilder->GetContents()[static_cast<size_t>(IndexOf(2001))].bPrint = 0;
  const std::vector<CCalcReportPreview::CTreeItem> items = CCalcReportPreview::TreeItems(m_pBuilder->GetContents());
  auto find = [&](int id) {
    return std::find_if(items.begin(), items.end(), [id](const auto& i) { return i.id == id; });
  };
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].parent, -1);
  EXPECT_EQ(items[0].label, T("IDS_MAIN_STRUCT_CALC_REPORT"));
  ASSERT_NE(find(2000), items.end());
  ASSERT_NE(find(2006), items.end());
  EXPECT_EQ(find(2000)->label, "2 " + T("IDS_MAIN_STRUCT_CALC_DGN_LOAD"));
  EXPECT_EQ(find(2000)->parent, 0);
  // A parent is a position in the item list, not an id, so it has to be looked up there.
  EXPECT_EQ(items[static_cast<size_t>(find(2006)->parent)].id, 2000);
  EXPECT_EQ(find(2006)->label.rfind("2.", 0), 0u) << find(2006)->label;
  EXPECT_EQ(find(2001), items.end()) << "an entry left out is not in the tree";
}

// Sizes are in twips, 20 to a point. A page 595 points wide gives 11900, and the scroll width at
// zoom 0.9 is 11900 * 0.9 + 400 = 11110.
TEST_F(CalcReportPreviewTest, ThePageIsDrawnAtTheZoomAndALandscapePageSwapsTheScrollSizes) {
  m_pBuilder->m_nCurPageNum = 4;
  int w = 0, h = 0;
  m_view.GetPageSize(w, h);
  EXPECT_EQ(w, static_cast<int>(m_pBuilder->GetPageOptionData().dWidth * 20));
  EXPECT_EQ(h, static_cast<int>(m_pBuilder->GetPageOptionData().dHeight * 20));
  const T_SCROLL_SIZES portrait = m_view.GetScrollSizes();
  EXPECT_EQ(portrait.nTotalX, static_cast<int>(w * 0.9 + 400));
  EXPECT_EQ(portrait.nPageY, portrait.nTotalY / 2);

  CRecordingCanvas dc(20000, 20000);
  m_view.DrawScreen(dc, 20000, 20000);
  bool scaled = false;
  for (const CCanvasRecord& r : dc.GetRecords())
    if (r.kind == ECanvasOp::Scale) scaled = std::abs(r.points[0].x - 0.9 * 20) < 1e-9;
  EXPECT_TRUE(scaled) << "100 in the zoom box shows a point as 0.9 of 20 twips";

  // Turns the finished page itself; page numbers and list positions differ, hence the lookup
  // through GetPageIndex.
  m_pBuilder->GetPages()[static_cast<size_t>(m_pBuilder->GetPageIndex(4))]->m_bLandscape = TRUE;
  const T_SCROLL_SIZES landscape = m_view.GetScrollSizes();
  EXPECT_EQ(landscape.nTotalX, portrait.nTotalY);
  EXPECT_EQ(landscape.nTotalY, portrait.nTotalX);
}

// The design loads move to 20 to 24 and the back cover to 25, so the numbers 13 to 19 have no
// page. Asking for 10 to 22 prints 10, 11, 12, 20, 21 and 22.
TEST_F(CalcReportPreviewTest, PrintingARangeSkipsNumbersWithoutAPageAndGivesTheViewBack) {
  // The design loads start on page 20 while the summary ends on page 12.
  CReportOptData data(m_pBuilder->GetContents());
  ASSERT_EQ(data.ChangeFirstPage(IndexOf(2000), 20), CReportOptData::PAGE_CHANGED);
  // The option data worked on its own contents; the change counts once they are handed back and
  // the map is rebuilt.
  m_pBuilder->GetContents() = data.Contents();
  m_pBuilder->BuildPageNumberMap();
  m_pBuilder->m_nCurPageNum = 5;
  m_from = "10";
  m_to = "22";
  EXPECT_TRUE(m_view.Print("tower"));
  const std::vector<std::string> texts = PdfPageTexts(m_output);
  ASSERT_EQ(texts.size(), 6u);
  // The fourth printed page is number 20, where the design loads begin.
  EXPECT_NE(texts[3].find(T("IDS_MAIN_STRUCT_CALC_DGN_LOAD")), std::string::npos) << texts[3];
  EXPECT_EQ(m_dialogs, std::vector<std::string>{"1-25 of 25"});
  // Printing moves through the pages and uses a zoom of its own, so both have to be restored
  // afterwards.
  EXPECT_EQ(m_pBuilder->m_nCurPageNum, 5);
  EXPECT_DOUBLE_EQ(m_view.GetZoom(), 0.9);
}

// Pages 2 to 4 give three files of one page each, where the PDF printer would write one file.
TEST_F(CalcReportPreviewTest, TheCapturePrinterGetsOneFilePerPage) {
  m_printer = CBlackIcePrintMgr_VLX::CapturePrinterName();
  m_from = "2";
  m_to = "4";
  EXPECT_TRUE(m_view.Print("tower"));
  const std::vector<fs::path> files = Captured();
  ASSERT_EQ(files.size(), 3u);
  for (const fs::path& file : files) {
    EXPECT_EQ(file.filename().string().rfind("vel@rDrawing_", 0), 0u) << file;
    EXPECT_EQ(PdfPageTexts(file).size(), 1u) << file;
  }
}

// The range is 1 to 2 and just the second page is turned, so the paper size has to be set for each
// page and not once for the job.
TEST_F(CalcReportPreviewTest, ALandscapePagePrintsOnALandscapePdfPage) {
  m_pBuilder->GetPages()[static_cast<size_t>(m_pBuilder->GetPageIndex(2))]->m_bLandscape = TRUE;
  m_to = "2";
  ASSERT_TRUE(m_view.Print("tower"));
  const std::string info = RunForOutput({"pdfinfo", "-f", "1", "-l", "2", m_output.string()});
  EXPECT_NE(info.find("Page    1 size:  595.276 x 841.89"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  841.89 x 595.276"), std::string::npos) << info;
}

// A failure on page 1 must still count after pages 2 and 3 succeed. The job runs through its three
// pages and then ends in exactly one call, EndDoc or AbortDoc.
TEST_F(CalcReportPreviewTest, AnyFailedPageAbortsTheDirectJob) {
  m_printer = kTestPrinter;
  m_to = "3";
  struct Case {
    int nFailPage;
    bool ok;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
    SCOPED_TRACE(c.nFailPage);
    // The counters add up over print jobs, so each case starts from zero.
    g_job = T_JOB{};
    g_job.nFailPage = c.nFailPage;
    EXPECT_EQ(m_view.Print("tower") != FALSE, c.ok);
    EXPECT_EQ(g_job.nPagesEnded, 3) << "every page is tried";
    EXPECT_EQ(g_job.nEndDoc, c.ok ? 1 : 0);
    EXPECT_EQ(g_job.nAbortDoc, c.ok ? 0 : 1);
  }
}

// The zoom during printing follows from the paper height and is the same at each resolution; the
// device scale then grows with it, by 300 / 72 or about 4.17 at 300 dpi and twice that at 600.
TEST_F(CalcReportPreviewTest, ThePrintedPageIsScaledByTheTargetsResolution) {
  m_pBuilder->m_nCurPageNum = 3;
  for (int dpi : {300, 600, 1200}) {
    SCOPED_TRACE(dpi);
    CPrintDeviceCaps caps;
    caps.dpiX = caps.dpiY = dpi;
    m_view.OnBeginPrinting(caps);
    const double zoom = 297.0 * CCalcReportPageView::kTwipsPerMM / CCalcReportPageView::kPageHeight;
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), zoom);
    CRecordingCanvas dc(caps.horzRes, caps.vertRes);
    EXPECT_TRUE(m_view.DrawPrint(dc, caps));
    m_view.OnEndPrinting();
    double scale = 0;
    // Takes the first scaling alone, which is the one for the whole page.
    for (const CCanvasRecord& r : dc.GetRecords())
      if (r.kind == ECanvasOp::Scale && scale == 0) scale = r.points[0].x;
    // An A4 page of 595 points fills the paper's width in device pixels.
    EXPECT_NEAR(scale, zoom * dpi / 72.0, 1e-9);
  }
  EXPECT_DOUBLE_EQ(m_view.GetZoom(), 0.9);
}

// The result is a copy of the builder's options, so edits to it change nothing until ApplyTo. That
// call also writes the font to the profile, here in the temporary folder.
TEST_F(CalcReportPreviewTest, ConfirmedOptionsReachTheBuilderAndTheProfile) {
  CReportOptResult r = CReportOptResult::Of(*m_pBuilder);
  r.strFontFace = "NanumGothic";
  r.bShowPageNum = 0;
  r.contents[static_cast<size_t>(IndexOf(2000))].bPrint = 0;
  r.ApplyTo(*m_pBuilder);
  EXPECT_EQ(m_pBuilder->GetPageOptionData().strFontFace, "NanumGothic");
  EXPECT_EQ(CRegistry::GetProfileStringW(GetAppProfileKey("ENV_REPORT"), "FontFace", ""), "NanumGothic");
  EXPECT_EQ(m_pBuilder->m_bShowPageNum, 0);
  EXPECT_EQ(m_pBuilder->GetContents()[static_cast<size_t>(IndexOf(2000))].bPrint, 0);
}

// Case does not matter: "dejavu" finds index 0, the first of two matches. An empty name selects
// nothing, although it would be a prefix of each face.
TEST(ReportFontFaces, TheFaceBoxChoosesTheFirstFaceStartingWithTheName) {
  const std::vector<std::string> faces = {"DejaVu Sans", "DejaVu Sans Mono", "NanumGothic", "나눔고딕"};
  struct Case {
    const char* prefix;
    int index;
  };
  for (const Case& c : {Case{"dejavu", 0}, Case{"Nanum", 2}, Case{"나눔", 3}, Case{"Arial", -1}, Case{"", -1}})
    EXPECT_EQ(CReportFontFaces::SelectByPrefix(faces, c.prefix), c.index) << c.prefix;
  const std::vector<std::string> installed = CReportFontFaces::TrueTypeFaces();
  EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end()));
  // Reads the fonts of the machine, so the test needs NanumGothic installed.
  EXPECT_NE(std::find(installed.begin(), installed.end(), "NanumGothic"), installed.end());
}

}  // namespace
