// The dialog print loop: pages in either direction into a PDF file, the printer and save dialogs,
// the job's name, and a job that fails to start or on a page.
#include "src/print/printpreviewdlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/recordingprinttarget.h"
#include "tests/platform/base/pdftools.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// A dialog of three pages, each drawing "페이지 n" in its drawing rectangle.
class CThreePageDlg : public CPrintPreviewDlg {
 public:
  CThreePageDlg() : CPrintPreviewDlg(100, nullptr) { SetWindowText("세 쪽 대화상자"); }

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    log.push_back("prepare");
    // The page limits go into pInfo before the base call; the tests expect them back as the min
    // and max of the printer dialog's request.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(nMaxPage);
    return CPrintPreviewDlg::OnPreparePrinting(pInfo);
  }
  void OnBeginPrinting(IPrintTarget*, CPrintInfo*) override { log.push_back("begin"); }
  void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) override {
    const CPrintRect& r = pInfo->m_rectDraw;
    CCanvasFont font;
    // All sizes derive from the drawing rectangle, so the text scales with the page: the font is a
    // fortieth of its height, and the text box starts halfway down.
    font.height = r.Height() / 40.0;
    pDC->GetPageCanvas()->SetFont(font);
    pDC->GetPageCanvas()->DrawTextInRect(r.left, r.top + r.Height() / 2.0, r.Width(), r.Height() / 10.0,
                                         "페이지 " + std::to_string(pInfo->m_nCurPage), CANVAS_ALIGN_CENTER);
    // Records whether the main window is disabled while a page is being drawn; without a main
    // window the entry has no suffix.
    const CFrameWnd* pMain = AfxGetMainWnd();
    log.push_back("print " + std::to_string(pInfo->m_nCurPage) + (pMain && !pMain->IsWindowEnabled() ? " disabled" : ""));
  }
  void OnEndPrinting(IPrintTarget*, CPrintInfo*) override { log.push_back("end"); }
  CDocument* GetPrintDocument() const override { return pDoc; }
  std::unique_ptr<IPrintTarget> CreatePrintTarget(CPrintInfo* pInfo, bool bToFile) override {
    // An empty fnTarget leaves the choice to the base class, so those tests go through to a real
    // PDF file; a set one swaps in a fake target.
    if (fnTarget) return fnTarget();
    return CPrintPreviewDlg::CreatePrintTarget(pInfo, bToFile);
  }

  int nMaxPage = 3;
  CDocument* pDoc = nullptr;
  std::function<std::unique_ptr<IPrintTarget>()> fnTarget;
  std::vector<std::string> log;
};

// A target that keeps the pages and logs the calls; it fails where told.
class CFakeTarget : public CRecordingPrintTarget {
 public:
  // nFailEndPageAt counts pages from 1: with 2, the first EndPage returns 1 and the second returns
  // 0. The tests pass 0 when no page is to fail.
  CFakeTarget(std::vector<std::string>& log, int nFailStartDoc, int nFailEndPageAt)
      : CRecordingPrintTarget(CPrinterSettings{}), m_log(log), m_bFailStartDoc(nFailStartDoc), m_nFailAt(nFailEndPageAt) {}
  int StartDoc(const std::string& name, const fs::path& out) override {
    // Logged before the outcome is decided, so a refused start still shows up in the log.
    m_log.push_back("StartDoc " + name);
    return m_bFailStartDoc ? SP_ERROR : CRecordingPrintTarget::StartDoc(name, out);
  }
  int EndPage() override {
    m_log.push_back("EndPage");
    // The base call comes first because the comparison below relies on m_pages already counting
    // the page that has just ended.
    CRecordingPrintTarget::EndPage();
    return static_cast<int>(m_pages.size()) == m_nFailAt ? 0 : 1;
  }
  int EndDoc() override {
    m_log.push_back("EndDoc");
    return CRecordingPrintTarget::EndDoc();
  }
  int AbortDoc() override {
    m_log.push_back("AbortDoc");
    return CRecordingPrintTarget::AbortDoc();
  }

 private:
  // A reference, so the test can read the calls after the print loop is done; the vector must
  // outlive the target.
  std::vector<std::string>& m_log;
  bool m_bFailStartDoc;
  int m_nFailAt;
};

// Runs the dialog without any user interface: each modal request is recorded in requests and
// answered from the fixture's fields. The fields are read when the request arrives, so a test can
// set them at any point before OnFilePrint.
class PrintLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("calyra-printloop-" + std::to_string(getpid()));
    fs::create_directories(dir);
    app.m_pMainWnd = &main;
    old = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      ModalResult r;
      if (req.kind == "CPrinterDialog") {
        r.code = printerAnswer;
        r.values = {{"printer", printer}, {"from", from}, {"to", to}, {"printToFile", toFile}};
      } else if (req.kind == "FileDialog") {
        // An empty savePath stands for a cancelled save dialog, and that is the default, so a test
        // that expects output has to set a path.
        r.code = savePath.empty() ? IDCANCEL : IDOK;
        r.path = savePath.string();
      } else {
        r.code = IDOK;
      }
      return r;
    });
  }
  void TearDown() override {
    // The installed handler captures this, so it must be replaced before the fixture is destroyed.
    SetModalHandler(old);
    CMsgDll::SetLoadStrFunc(nullptr);
    app.m_pMainWnd = nullptr;
    fs::remove_all(dir);
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (const ModalRequest& r : requests) k.push_back(r.kind);
    return k;
  }

  CWinApp app;
  CFrameWnd main;
  fs::path dir;
  ModalHandler old;
  std::vector<ModalRequest> requests;
  int printerAnswer = IDOK;
  // The printer dialog's answers are strings, page numbers included. By default they choose the
  // PDF printer and pages 1 to 3.
  std::string printer = PdfPrinterName(), from = "1", to = "3", toFile = "0";
  fs::path savePath;
};

}  // namespace

TEST_F(PrintLoopTest, PrintsTheChosenPagesInEitherDirectionIntoThePdfFile) {
  // A first page above the last prints backwards, so 3 to 1 gives 3, 2, 1. Pages outside the
  // limits are clamped: 0 to 9 with a maximum of 3 prints 1 to 3.
  const struct {
    const char *from, *to;
    int max;
    std::vector<std::string> pages;
  } cases[] = {
      {"1", "3", 3, {"페이지 1", "페이지 2", "페이지 3"}},
      {"3", "1", 3, {"페이지 3", "페이지 2", "페이지 1"}},
      {"0", "9", 3, {"페이지 1", "페이지 2", "페이지 3"}},
      {"2", "2", 3, {"페이지 2"}},
  };
  for (const auto& c : cases) {
    CThreePageDlg dlg;
    dlg.nMaxPage = c.max;
    from = c.from;
    to = c.to;
    // Each case gets its own file, such as 3-1.pdf, so the pages read back can't come from an
    // earlier case.
    savePath = dir / (std::string(c.from) + "-" + c.to + ".pdf");
    dlg.OnFilePrint();
    EXPECT_EQ(PdfPageTexts(savePath), c.pages) << c.from << " " << c.to;
    EXPECT_EQ(dlg.log.front(), "prepare");
    EXPECT_EQ(dlg.log.back(), "end");
    EXPECT_TRUE(main.IsWindowEnabled());
  }
  // The printer dialog was asked with the pages the dialog set.
  EXPECT_EQ(GetModalParam(requests[0], "min"), "1");
  EXPECT_EQ(GetModalParam(requests[0], "max"), "3");
}

TEST_F(PrintLoopTest, ACancelledPrinterOrSaveDialogPrintsNothing) {
  for (const bool bCancelPrinter : {true, false}) {
    // Both rounds share the fixture, so the first round's requests would otherwise be counted in
    // the second.
    requests.clear();
    CThreePageDlg dlg;
    printerAnswer = bCancelPrinter ? IDCANCEL : IDOK;
    savePath.clear();  // the save dialog is cancelled
    dlg.OnFilePrint();
    // A cancel in either dialog ends the job before OnBeginPrinting, so OnEndPrinting isn't called
    // either.
    EXPECT_EQ(dlg.log, std::vector<std::string>{"prepare"});
    const std::vector<std::string> asked = bCancelPrinter ? std::vector<std::string>{"CPrinterDialog"}
                                                          : std::vector<std::string>{"CPrinterDialog", "FileDialog"};
    EXPECT_EQ(Kinds(), asked);
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

TEST_F(PrintLoopTest, PrintToFileOnAQueueWritesThePdfThatTheSaveDialogNames) {
  CThreePageDlg dlg;
  toFile = "1";
  printer = "";  // the dialog keeps the first printer of its list
  savePath = dir / "out.pdf";
  dlg.OnFilePrint();
  EXPECT_EQ(PdfPageTexts(savePath).size(), 3u);
  // Fatal on a mismatch, because the next line indexes the second request.
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"CPrinterDialog", "FileDialog"}));
  EXPECT_EQ(GetModalParam(requests[1], "defext"), "pdf");
}

TEST_F(PrintLoopTest, APageThatFailsAbortsTheDocumentAndTheEndStillRuns) {
  CThreePageDlg dlg;
  std::vector<std::string> targetLog;
  dlg.fnTarget = [&] { return std::make_unique<CFakeTarget>(targetLog, false, 2); };
  savePath = dir / "fails.pdf";
  dlg.OnFilePrint();
  // The second EndPage fails, so page 3 is never started and the job closes with AbortDoc in place
  // of EndDoc.
  EXPECT_EQ(targetLog, (std::vector<std::string>{"StartDoc 세 쪽 대화상자", "EndPage", "EndPage", "AbortDoc"}));
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"prepare", "begin", "print 1 disabled", "print 2 disabled", "end"}));
  EXPECT_TRUE(main.IsWindowEnabled());
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"CPrinterDialog", "FileDialog"}));
}

TEST_F(PrintLoopTest, ADocumentThatDoesNotStartSaysSoOnce) {
  CThreePageDlg dlg;
  std::vector<std::string> targetLog;
  dlg.fnTarget = [&] { return std::make_unique<CFakeTarget>(targetLog, true, 0); };
  savePath = dir / "nostart.pdf";
  dlg.OnFilePrint();
  // After a failed StartDoc the target gets no further call, neither EndDoc nor AbortDoc, yet the
  // dialog's begin is still paired with its end.
  EXPECT_EQ(targetLog, std::vector<std::string>{"StartDoc 세 쪽 대화상자"});
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"prepare", "begin", "end"}));
  EXPECT_TRUE(main.IsWindowEnabled());
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"CPrinterDialog", "FileDialog", "MessageBox"}));
  EXPECT_EQ(requests[2].text, CMsgDll::pfuncLoadStr("AFX_IDP_FAILED_TO_START_PRINT"));
  // Rules out a lookup that merely hands back the identifier, which would let the comparison above
  // pass without a catalogue text.
  EXPECT_NE(requests[2].text, "AFX_IDP_FAILED_TO_START_PRINT");
}

TEST_F(PrintLoopTest, TheJobIsNamedAfterTheDocumentOrTheCaptionCutTo31Characters) {
  std::string caption;
  // Each of these characters takes three bytes in UTF-8, so a cut counted in bytes would give a
  // different name from the 31 whole characters expected below.
  for (int i = 0; i < 40; ++i) caption += "가";
  CDocument doc;
  doc.SetTitle("구조 계산서");
  // The cast gives both list elements the same type, without which the loop's list couldn't be
  // deduced.
  for (CDocument* pDoc : {static_cast<CDocument*>(nullptr), &doc}) {
    CThreePageDlg dlg;
    // The long caption is set in both rounds, so the second one shows that a document's title
    // takes precedence over it.
    dlg.SetWindowText(caption);
    dlg.pDoc = pDoc;
    std::vector<std::string> targetLog;
    dlg.fnTarget = [&] { return std::make_unique<CFakeTarget>(targetLog, false, 0); };
    savePath = dir / "named.pdf";
    dlg.OnFilePrint();
    ASSERT_FALSE(targetLog.empty());
    std::string expected = "StartDoc ";
    if (pDoc) {
      expected += "구조 계산서";
    } else {
      for (int i = 0; i < 31; ++i) expected += "가";
    }
    EXPECT_EQ(targetLog[0], expected);
  }
  // A cut never splits a character.
  EXPECT_EQ(PrintDocName(std::string(30, 'a') + "가나"), std::string(30, 'a') + "가");
}
