// The safety and seismic capacity report previews without their windows: the zoom box and the
// wheel, the page buttons, where the page lies in the view, and printing the pages to the PDF
// file, to the capture printer and to printers of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/printersettings.h"
#include "platform/base/recordingprinttarget.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/base/pdftools.h"
#include "src/print/blackiceprintmgr.h"
#include "src/print/capturefileprinter.h"
#include "src/reports/structreportpageview.h"
#include "src/reports/structreportpreview.h"
#include "src/reports/structsafereporter.h"
#include "src/reports/structseisreporter.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// The dialog's state

TEST(StructReportPreview, TheZoomBoxGivesTheViewNineTenthsOfItsPercentage) {
  // The 0.3 handed to ApplyZoom is the view's fitting zoom. It matters only for the fit entry, so
  // the default of 100 % gives 0.9 whatever the window.
  CStructReportPreview preview(1);
  EXPECT_DOUBLE_EQ(preview.GetZoomValue(), 100.0);
  EXPECT_DOUBLE_EQ(preview.ApplyZoom(0.3), 0.9);
  const struct {
    const char* text;
    // The order of the rows matters, as one preview goes through them all. "37 %" gives 0.37 x 0.9
    // = 0.333, and the three texts after it must leave exactly that. A negative number counts as
    // unreadable too.
    double scale;
  } cases[] = {{"50%", 0.45}, {"200", 1.8}, {"37 %", 0.333}, {"abc", 0.333}, {"-5", 0.333}, {"", 0.333}};
  for (const auto& c : cases) {
    preview.SetZoomText(c.text);
    EXPECT_NEAR(preview.ApplyZoom(0.3), c.scale, 1e-12) << c.text;  // a text that does not read keeps the zoom
  }
  // The fit entry takes the view's fitting zoom.
  const auto& entries = CStructReportPreview::GetZoomEntries();
  // The fit entry is recognised by its negative value, so its place in the list may change without
  // touching this test.
  const auto fit = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.dValue < 0; });
  ASSERT_NE(fit, entries.end());
  preview.SelectZoom(static_cast<int>(fit - entries.begin()));
  // The fitting zoom is used as it is, without the nine tenths.
  EXPECT_DOUBLE_EQ(preview.ApplyZoom(0.3), 0.3);
}

TEST(StructReportPreview, CtrlWheelStepsThroughTheZoomEntriesAndStopsAtBothEnds) {
  const int nLast = static_cast<int>(CStructReportPreview::GetZoomEntries().size()) - 1;
  const struct {
    int nStart;
    bool bCtrl, bEnabled;
    int nDelta;
    bool bApplied;
    // A positive delta moves one entry up the list, a negative one down. At either end the wheel
    // still counts as handled but the index stays, and so it does for a delta of 0. Without Ctrl,
    // or when disabled, the call returns false and the index does not move.
    int nEnd;
  } cases[] = {
      {3, true, true, 120, true, 4},        {3, true, true, -120, true, 2},
      {nLast, true, true, 120, true, nLast}, {0, true, true, -120, true, 0},
      {3, false, true, 120, false, 3},      {3, true, false, 120, false, 3},
      {3, true, true, 0, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nStart << " " << c.bCtrl << c.bEnabled << " " << c.nDelta);
    CStructReportPreview preview(1);
    preview.SelectZoom(c.nStart);
    EXPECT_EQ(preview.OnMouseWheel(c.bCtrl, c.bEnabled, c.nDelta), c.bApplied);
    EXPECT_EQ(preview.GetZoomIndex(), c.nEnd);
  }
}

TEST(StructReportPreview, ThePageButtonsWalkTheTwoSeismicPagesAndDisableThemselvesAtTheEnds) {
  CStructReportPreview preview(2);
  // Page and both buttons are compared as one vector, so a step that moves the page but forgets a
  // button shows up.
  auto state = [&] { return std::vector<int>{preview.GetPage(), preview.IsPrevEnabled(), preview.IsNextEnabled()}; };
  EXPECT_EQ(state(), (std::vector<int>{0, false, true}));
  EXPECT_TRUE(preview.OnNextPage());
  EXPECT_EQ(state(), (std::vector<int>{1, true, false}));
  // At the last page the call returns false and changes neither the page nor the buttons;
  // OnPrevPage does the same at the first.
  EXPECT_FALSE(preview.OnNextPage());
  EXPECT_EQ(state(), (std::vector<int>{1, true, false}));
  EXPECT_TRUE(preview.OnPrevPage());
  EXPECT_EQ(state(), (std::vector<int>{0, false, true}));
  EXPECT_FALSE(preview.OnPrevPage());
  EXPECT_EQ(state(), (std::vector<int>{0, false, true}));
}

// ---------------------------------------------------------------------------------------------
// The view

TEST(StructReportPageView, ThePageIsCentredInAWiderClientAndStartsTwoHundredInANarrowerOne) {
  CStructReportPageView view(1, nullptr);
  view.SetScale(0.5);  // 5954.5 by 8417 twips
  const struct {
    // Each direction is centred only if the client exceeds the page plus 400, that is 200 on
    // either side. At a width of 6354.5 the page exactly fits and starts at 200; at 6355 it is
    // centred, (6355 - 5954.5) / 2 = 200.25.
    double cw, ch, x, y;
  } cases[] = {
      {20000, 20000, (20000 - 5954.5) / 2, (20000 - 8417) / 2.0},
      {6000, 8000, 200, 200},           // the page and its margin do not fit
      {6354.5, 8817, 200.0, 200.0},     // exactly its size and margin: not more
      {6355, 8818, 200.25, 200.5},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    view.GetPageOffset(c.cw, c.ch, x, y);
    EXPECT_DOUBLE_EQ(x, c.x) << c.cw;
    EXPECT_DOUBLE_EQ(y, c.y) << c.ch;
  }
  // The total is the scaled page plus 400, cut to whole numbers: 5954.5 + 400 gives 6354. A page
  // step is half of the total and a line step a hundredth, cut as well: 3177 and 63.
  const T_SCROLL_SIZES s = view.GetScrollSizes();
  EXPECT_EQ(std::vector<int>({s.nTotalX, s.nTotalY, s.nPageX, s.nPageY, s.nLineX, s.nLineY}),
            std::vector<int>({6354, 8817, 3177, 4408, 63, 88}));
  // The initial sizes ignore the scale of 0.5 and use the full page: 11909 + 400 = 12309 and 16834
  // + 400 = 17234.
  const T_SCROLL_SIZES first = view.GetInitialScrollSizes();
  EXPECT_EQ(std::vector<int>({first.nTotalX, first.nTotalY}), std::vector<int>({12309, 17234}));
}

// The fit entry fits the whole page into the window in real numbers, and a window too small for
// any page still gives a zoom that draws.
TEST(StructReportPageView, TheFitZoomFitsThePageIntoTheWindowAndNeverFallsToNothing) {
  CStructReportPageView view(1, nullptr);
  // The margin of 400 comes off both sides and the smaller ratio wins. Here the width gives 8600 /
  // 11909 = 0.722 and the height 13600 / 16834 = 0.808, so the width decides. In the window of
  // 30000 by 8000 below it is the height.
  const double fit = view.GetFitScale(9000.0, 14000.0);
  EXPECT_NEAR(fit, (9000.0 - 400) / 11909, 1e-12);
  view.SetScale(fit);
  double x = 0, y = 0;
  view.GetPageOffset(9000.0, 14000.0, x, y);
  EXPECT_GE(x, 0.0);
  EXPECT_LE(x + 11909 * fit, 9000.0);
  EXPECT_NEAR(view.GetFitScale(30000.0, 8000.0), (8000.0 - 400) / 16834, 1e-12);
  // Less than 400 leaves a negative size after the margin, so the lower limit takes over.
  EXPECT_DOUBLE_EQ(view.GetFitScale(100.0, 100.0), CStructReportPageView::kMinScale);
  EXPECT_DOUBLE_EQ(view.GetFitScale(0.0, 0.0), CStructReportPageView::kMinScale);
}

// ---------------------------------------------------------------------------------------------
// Printing

// What a test printer was asked to do.
struct T_FAKE_JOB {
  std::string docName;
  std::vector<std::shared_ptr<CRecordingCanvas>> pages;
  CPrintDeviceCaps caps;
  int nEndDoc = 0;
  int nAbortDoc = 0;
  int nFailPage = 0;  // EndPage of this page (from 1) fails; 0: none
  int nPagesEnded = 0;
};
T_FAKE_JOB g_job;

class CFakePrinterTarget : public CRecordingPrintTarget {
 public:
  // The resolution is forced to 300 before the base class sees the settings, so the device sizes
  // it derives follow from it.
  explicit CFakePrinterTarget(CPrinterSettings settings) : CRecordingPrintTarget(WithDpi(settings)) {}
  static CPrinterSettings WithDpi(CPrinterSettings s) {
    s.resolution = 300;
    return s;
  }
  int StartDoc(const std::string& docName, const fs::path& output) override {
    g_job.docName = docName;
    // Kept here because the sizes of the page are needed after the target is gone.
    g_job.caps = GetDeviceCaps();
    return CRecordingPrintTarget::StartDoc(docName, output);
  }
  int EndPage() override {
    // The base class ends the page first, so the recording stays in order, and only the reported
    // result turns into 0. Counting starts at 1, so an nFailPage of 0 never matches.
    const int r = CRecordingPrintTarget::EndPage();
    return ++g_job.nPagesEnded == g_job.nFailPage ? 0 : r;
  }
  int EndDoc() override {
    ++g_job.nEndDoc;
    // The shared pointers keep the recorded pages alive beyond the target. An aborted job does not
    // come through here and leaves the list empty.
    g_job.pages = GetPages();
    return CRecordingPrintTarget::EndDoc();
  }
  int AbortDoc() override {
    ++g_job.nAbortDoc;
    return CRecordingPrintTarget::AbortDoc();
  }
};
constexpr const char* kFakePrinter = "Test Printer";
std::unique_ptr<IPrintTarget> MakeFakeTarget(const CPrinterSettings& s) { return std::make_unique<CFakePrinterTarget>(s); }

// The largest x and y that the lines and shapes of a recorded page reach on the device.
void PageExtent(const CRecordingCanvas& page, double& maxX, double& maxY) {
  struct T_XFORM {
    double sx = 1, sy = 1, tx = 0, ty = 0;
  };
  std::vector<T_XFORM> stack;
  T_XFORM m;
  maxX = maxY = 0;
  for (const CCanvasRecord& r : page.GetRecords()) {
    switch (r.kind) {
      case ECanvasOp::Save:
        stack.push_back(m);
        break;
      case ECanvasOp::Restore:
        // A Restore without its Save is passed over and keeps the current transform.
        if (!stack.empty()) {
          m = stack.back();
          stack.pop_back();
        }
        break;
      case ECanvasOp::Scale:
        // Scales multiply, and a later shift is measured in the scaled units. After Scale 2 and
        // Translate 10, tx is 20 and a point at x = 5 lands on 20 + 2 x 5 = 30.
        m.sx *= r.points[0].x;
        m.sy *= r.points[0].y;
        break;
      case ECanvasOp::Translate:
        m.tx += m.sx * r.points[0].x;
        m.ty += m.sy * r.points[0].y;
        break;
      case ECanvasOp::Line:
      case ECanvasOp::Polyline:
      case ECanvasOp::Polygon:
        for (const CCanvasPoint& p : r.points) {
          maxX = std::max(maxX, m.tx + m.sx * p.x);
          maxY = std::max(maxY, m.ty + m.sy * p.y);
        }
        break;
      // Text and the remaining operations do not count towards the extent, though they may reach
      // further.
      default:
        break;
    }
  }
}

class StructReportPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // By now m_xdg has pointed the configuration folder at the temporary one, so the reload reads
    // from there and not from the user's own settings.
    CRegistry::Reload();
    RegisterProgramPrinter(kFakePrinter, &MakeFakeTarget);
    g_job = T_FAKE_JOB{};
    // Empty hooks take the place of the wait display, so no window is needed.
    mgr->SetWaitHooks([] {}, [] {});
    CCaptureFilePrinter::Get().SetCaptureFolderForTest(m_tmp.Path());
    // Answers the dialogs in place of a user. It reads the members at the moment of the request,
    // so a test can change printer, range or file between two prints. The range offered by the
    // printer dialog is noted before it is answered; other boxes are kept with their text and
    // confirmed with OK.
    m_before = SetModalHandler([this](const ModalRequest& r) {
      ModalResult res{IDOK, {}, {}};
      if (r.kind == "CPrinterDialog") {
        m_dialogs.push_back(r.params.at("from") + "-" + r.params.at("to") + " of " + r.params.at("max"));
        res.values = {{"printer", m_printer}, {"from", m_from}, {"to", m_to}, {"printToFile", "0"}};
      } else if (r.kind == "FileDialog") {
        res.path = m_output.string();
      } else {
        m_boxes.push_back(r.kind + " " + r.text);
      }
      return res;
    });
  }
  void TearDown() override {
    // The handler holds this fixture's pointer, so the earlier one has to be back before the
    // fixture ends.
    SetModalHandler(m_before);
    CCaptureFilePrinter::Get().SetCaptureFolderForTest({});
    mgr->SetWaitHooks(nullptr, nullptr);
    mgr->BeginPrint(0, "");
    CRegistry::Reload();
  }

  // The reporter is held by reference and must outlive the view; the tests declare it first for
  // that reason. The form has a single page, so the page number is ignored. The origin is passed
  // through the reporter's members before each drawing.
  static CStructReportPageView::DrawFunc SafeForm(CStructSafeReporter& reporter) {
    return [&reporter](ICanvas& dc, int, double x, double y) {
      reporter.m_dOriginX = x;
      reporter.m_dOriginY = y;
      return reporter.DrawPage(dc);
    };
  }
  static CStructReportPageView::DrawFunc SeisPages(CStructSeisReporter& reporter) {
    return [&reporter](ICanvas& dc, int nPage, double x, double y) {
      reporter.dOriginX = x;
      reporter.dOriginY = y;
      return reporter.DrawPage(dc, nPage);
    };
  }
  static T_SAFETY_REPORT SafetyData() {
    T_SAFETY_REPORT r;
    r.strProject = "한빛 빌딩";
    return r;
  }
  static T_SEISMIC_REPORT SeismicData() {
    T_SEISMIC_REPORT r;
    r.strProject = "한빛 빌딩";
    r.dFactor1 = 0.15;
    r.dFactor2 = 1.5;
    r.dFactor3 = 1.0;
    return r;
  }

  CBlackIcePrintMgr_VLX* mgr = CBlackIcePrintMgr_VLX::GetInstance();
  // Order matters: m_xdg and m_output take their paths from m_tmp and must come after it.
  // Destruction runs backwards, so the environment is restored before the folder object goes.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
  ModalHandler m_before;
  std::string m_printer = PdfPrinterName();
  std::string m_from = "1", m_to = "1";
  fs::path m_output = m_tmp.Path() / "out.pdf";
  std::vector<std::string> m_dialogs;
  std::vector<std::string> m_boxes;
};

TEST_F(StructReportPrintTest, TheSafetyFormPrintsOneA4PageAndTwoPrintsAreTheSame) {
  CStructSafeReporter reporter(SafetyData(), FALSE);
  CStructReportPageView view(1, SafeForm(reporter));
  // A zoom other than 1 shows two things: the printed page does not shrink with it, and printing
  // puts it back.
  view.SetScale(0.9);
  std::vector<std::vector<std::string>> texts;
  for (const char* name : {"first.pdf", "second.pdf"}) {
    m_output = m_tmp.Path() / name;
    EXPECT_TRUE(view.PrintReport("tower"));
    texts.push_back(PdfPageTexts(m_output));
    const std::string info = RunForOutput({"pdfinfo", m_output.string()});
    // The size in points of an A4 sheet: 210 mm / 25.4 x 72 = 595.276.
    EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;
  }
  ASSERT_EQ(texts[0].size(), 1u);
  EXPECT_NE(texts[0][0].find("한빛 빌딩"), std::string::npos);
  // Equal texts show that the first print left nothing behind in the reporter or the view that
  // changes the second.
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"1-1 of 1", "1-1 of 1"}));
  EXPECT_DOUBLE_EQ(view.GetScale(), 0.9) << "the zoom of the screen comes back";
}

TEST_F(StructReportPrintTest, TheSeismicReportPrintsTheChosenPagesOnly) {
  CStructSeisReporter reporter(SeismicData());
  CStructReportPageView view(2, SeisPages(reporter));
  // The printer dialog still offers 1 to 2, as the last check shows; only the answer narrows the
  // range to page 2.
  m_from = m_to = "2";
  EXPECT_TRUE(view.PrintReport("tower"));
  const std::vector<std::string> texts = PdfPageTexts(m_output);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("따라서"), std::string::npos);
  EXPECT_EQ(m_dialogs, std::vector<std::string>{"1-2 of 2"});
}

TEST_F(StructReportPrintTest, TheJobIsNamedAfterTheModelOrForTheCapturePrinterAfterItsNextFile) {
  CStructSafeReporter reporter(SafetyData(), FALSE);
  CStructReportPageView view(1, SafeForm(reporter));
  m_printer = kFakePrinter;
  EXPECT_TRUE(view.PrintReport("tower"));
  EXPECT_EQ(g_job.docName, "tower");
  EXPECT_EQ(g_job.nEndDoc, 1);

  m_printer = CBlackIcePrintMgr_VLX::CapturePrinterName();
  EXPECT_TRUE(view.PrintReport("tower"));
  // The capture folder is the temporary one. The job on the test printer wrote no PDF there, so
  // exactly one file is expected, and it must come from the second print.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(m_tmp.Path()))
    if (e.path().extension() == ".pdf") files.push_back(e.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the name open.
  EXPECT_EQ(files[0].rfind("vel@rDrawing_", 0), 0u) << files[0];
  EXPECT_EQ(PdfPageTexts(m_tmp.Path() / files[0]).size(), 1u);
}

TEST_F(StructReportPrintTest, APageThatFailsAbortsTheJobEvenWhenTheLastPageWasPrinted) {
  CStructSeisReporter reporter(SeismicData());
  CStructReportPageView view(2, SeisPages(reporter));
  m_printer = kFakePrinter;
  m_to = "2";
  // Set after SetUp has cleared the job. Page 1 fails and page 2 succeeds, so a result taken from
  // the last page alone would wrongly read as success.
  g_job.nFailPage = 1;
  EXPECT_FALSE(view.PrintReport("tower"));
  EXPECT_EQ(g_job.nPagesEnded, 2) << "every page is tried";
  EXPECT_EQ(g_job.nAbortDoc, 1);
  EXPECT_EQ(g_job.nEndDoc, 0);
}

// The form is drawn at the printer's own resolution: on a 300 dpi printer it fills the sheet as
// on any other.
TEST_F(StructReportPrintTest, ThePrintedFormFillsItsA4PageAtThePrintersResolution) {
  CStructSafeReporter reporter(SafetyData(), FALSE);
  CStructReportPageView view(1, SafeForm(reporter));
  m_printer = kFakePrinter;
  ASSERT_TRUE(view.PrintReport("tower"));
  ASSERT_EQ(g_job.pages.size(), 1u);
  // The limits below are in device dots, so this first makes sure that the job really ran at 300
  // dpi.
  ASSERT_EQ(g_job.caps.dpiX, 300);
  double maxX = 0, maxY = 0;
  PageExtent(*g_job.pages[0], maxX, maxY);
  // The lower limit catches a form drawn for a coarser device, which would fill only a corner of
  // the sheet; the upper one catches a form that runs off it.
  EXPECT_GT(maxX, 0.8 * g_job.caps.horzRes);
  EXPECT_LE(maxX, g_job.caps.horzRes);
  EXPECT_GT(maxY, 0.8 * g_job.caps.vertRes);
  EXPECT_LE(maxY, g_job.caps.vertRes);
}

TEST_F(StructReportPrintTest, CancellingThePrinterDialogPrintsNothingAndLeavesTheCaptureAlone) {
  CStructSafeReporter reporter(SafetyData(), FALSE);
  CStructReportPageView view(1, SafeForm(reporter));
  // Takes the place of the fixture's handler and cancels each request; TearDown puts back the one
  // from before the test.
  SetModalHandler([](const ModalRequest&) { return ModalResult{IDCANCEL, {}, {}}; });
  const int nJobs = mgr->GetJobCount();
  EXPECT_FALSE(view.PrintReport("tower"));
  EXPECT_FALSE(fs::exists(m_output));
  // The job count of the capture manager stays the same, so the cancelled print did not even begin
  // a job there.
  EXPECT_EQ(mgr->GetJobCount(), nJobs);
}

}  // namespace
