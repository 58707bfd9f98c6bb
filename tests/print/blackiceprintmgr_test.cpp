// The print-capture manager over a recording driver: arming by the printer's name, the notice
// channel opened once per run and closed at its end, the files of the notices, the next output
// file's number, the waits (scripted pump, no real time) and the progress dialog.
#include "src/print/blackiceprintmgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "src/print/printprogressdlg.h"

namespace fs = std::filesystem;

namespace {

// Logs every call; hands out a record unless told not to.
class CRecordingDriver : public ICaptureDriver {
 public:
  // The caller holds the record until it hands it back to ReleaseSettings, which deletes it. The
  // null return plays a printer whose settings can't be loaded.
  CCaptureSettings* LoadSettings(const std::string& printer) override {
    log.push_back("load " + printer);
    if (!bHasRecord) return nullptr;
    auto* p = new CCaptureSettings;
    p->nPipeNumber = 7;
    p->pipeText = "cap";
    return p;
  }
  void ReleaseSettings(CCaptureSettings* p) override {
    log.push_back("release");
    delete p;
  }
  void StoreSettings(const std::string&, CCaptureSettings*) override { log.push_back("store"); }
  // The log shows the order among all driver calls, while the record keeps just its own number and
  // value pairs. A null record is still logged, so a test can see that such a call was made.
  void ApplySetting(CCaptureSettings* p, int nSetting, int nValue) override {
    log.push_back(std::to_string(nSetting) + "(" + std::to_string(nValue) + ")");
    if (p) p->settings.emplace_back(nSetting, nValue);
  }
  int GetPipeNumber(CCaptureSettings* p) override { return p->nPipeNumber; }
  std::string GetPipeText(CCaptureSettings* p) override { return p->pipeText; }
  void SetOutputFolder(CCaptureSettings*, const std::string& folder) override { log.push_back("folder " + folder); }
  void SetOutputFileName(CCaptureSettings*, const std::string& name) override { log.push_back("file " + name); }
  void StartCapture(const std::string& pipe, HWND, UINT nMessage) override {
    log.push_back("start " + pipe + " " + std::to_string(nMessage));
  }
  void SetCaptureOption(int n) override { log.push_back("option " + std::to_string(n)); }
  void StopCapture(const std::string& pipe) override { log.push_back("stop " + pipe); }

  bool bHasRecord = true;
  std::vector<std::string> log;
};

// The manager is a single instance shared by all these tests, so both SetUp and TearDown begin an
// unarmed run to keep state from passing from one test to the next.
class PrintCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr->SetDriver(&driver);
    mgr->SetWaitHooks([this] { Pass(); }, [] {});
    // The driver has to be set before this, since beginning a run may close a channel left open,
    // and that goes through the driver. The log is cleared afterwards so that a test sees only its
    // own calls.
    mgr->BeginPrint(0, "");  // a clean run
    driver.log.clear();
  }
  void TearDown() override {
    // This comes while the driver is still attached, so that a channel left open can be closed.
    // The driver dies with the fixture, so the manager must then let go of it.
    mgr->BeginPrint(0, "");
    mgr->SetOutputFieldsForTest(0, false, "", "", "", "");
    mgr->SetDriver(nullptr);
    mgr->SetWaitHooks(nullptr, nullptr);
  }
  // One pass of a wait: the notice scripted for it arrives.
  void Pass() {
    // Passes count from 1 and add up over several waits, so a test that waits twice sets the count
    // back to 0 in between.
    ++passes;
    auto it = noticeAtPass.find(passes);
    if (it != noticeAtPass.end()) mgr->AddFileFromNotice4(it->second);
  }

  CBlackIcePrintMgr_VLX* mgr = CBlackIcePrintMgr_VLX::GetInstance();
  CRecordingDriver driver;
  int passes = 0;
  std::map<int, std::string> noticeAtPass;
};

// The calls of one arming in order: load the record, apply five settings as number(value), then
// store before release.
const std::vector<std::string> kArming = {"load velorDrawing File Printer", "59(36)", "459(0)", "95(3)", "50(0)",
                                          "118(0)", "store", "release"};

TEST_F(PrintCaptureTest, OnlyTheCapturePrinterArmsARunWhateverItsCase) {
  EXPECT_EQ(I_BlackIcePrintMgr_LNKVLX::Instance(), mgr);
  const struct {
    const char* device;
    bool armed;
  } cases[] = {{"velorDrawing File Printer", true},
               {"VELORDRAWING FILE PRINTER", true},
               {"velordrawing file printer", true},
               {"HP LaserJet", false},
               {"", false}};
  // The runs follow each other without EndPrint, so an ordinary name right after an armed run must
  // also switch capturing off.
  for (const auto& c : cases) {
    driver.log.clear();
    mgr->BeginPrint(0, c.device);
    EXPECT_EQ(mgr->IsCapturing(), c.armed) << c.device;
    EXPECT_EQ(driver.log, c.armed ? kArming : std::vector<std::string>{}) << c.device;
  }
  // Without a settings record the run is armed all the same and nothing is applied.
  driver.bHasRecord = false;
  driver.log.clear();
  mgr->BeginPrint(0, "velorDrawing File Printer");
  EXPECT_TRUE(mgr->IsCapturing());
  // Only the load is logged: with no record there is nothing to store or release.
  EXPECT_EQ(driver.log, std::vector<std::string>{"load velorDrawing File Printer"});
}

TEST_F(PrintCaptureTest, AnArmedRunOpensTheChannelOnceAndClosesItAtTheEnd) {
  mgr->BeginPrint(0, "velorDrawing File Printer");
  driver.log.clear();
  mgr->StartJob(nullptr);
  mgr->StartJob(nullptr);
  EXPECT_EQ(mgr->GetJobCount(), 2);
  EXPECT_TRUE(mgr->IsPipeOpen());
  // The channel name is the pipe prefix, the record's text and its number: "cap" and 7 give cap7.
  // Two jobs leave a single start in the log, so the second one finds the channel open and calls
  // nothing.
  EXPECT_EQ(driver.log, (std::vector<std::string>{"load velorDrawing File Printer", "441(0)", "store",
                                                  "start \\\\.\\pipe\\cap7 2032", "option 15", "release"}));
  noticeAtPass = {{1, "/out/a.pdf"}, {2, "/out/b.pdf"}};
  driver.log.clear();
  mgr->EndPrint();
  EXPECT_EQ(passes, 2) << "the wait ends once both outputs are in";
  EXPECT_FALSE(mgr->IsPipeOpen());
  EXPECT_FALSE(mgr->IsCapturing());
  EXPECT_EQ(driver.log.back(), "release");
  // Entry 0 is the load: the record is fetched again to rebuild the channel's name before the
  // stop.
  EXPECT_EQ(driver.log[1], "stop \\\\.\\pipe\\cap7");

  // No job: no wait, nothing to stop.
  mgr->BeginPrint(0, "velorDrawing File Printer");
  driver.log.clear();
  passes = 0;
  mgr->EndPrint();
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(driver.log.empty());

  // An ordinary printer: jobs are counted, the channel stays closed and the end is at once.
  mgr->BeginPrint(0, "HP LaserJet");
  mgr->StartJob(nullptr);
  mgr->EndPrint();
  // The count fell from 2 to 0 at BeginPrint and then took this one job. EndPrint leaves it
  // readable.
  EXPECT_EQ(mgr->GetJobCount(), 1);
  EXPECT_FALSE(mgr->IsPipeOpen());
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(driver.log.empty());
}

TEST_F(PrintCaptureTest, AChannelThatCannotBeClosedStaysOpenUntilTheNextRunClosesIt) {
  mgr->BeginPrint(0, "velorDrawing File Printer");
  mgr->StartJob(nullptr);
  noticeAtPass = {{1, "/out/a.pdf"}};
  // Without the record EndPrint can't learn the channel's name, so it ends the run with the
  // channel still marked open.
  driver.bHasRecord = false;
  mgr->EndPrint();
  EXPECT_TRUE(mgr->IsPipeOpen());
  driver.bHasRecord = true;
  driver.log.clear();
  // The left-over channel is closed even though the new run is for an ordinary printer.
  mgr->BeginPrint(0, "HP LaserJet");
  EXPECT_FALSE(mgr->IsPipeOpen());
  ASSERT_GE(driver.log.size(), 2u);
  EXPECT_EQ(driver.log[1], "stop \\\\.\\pipe\\cap7");
}

TEST_F(PrintCaptureTest, WaitsEndAfterTheirIdleLimitOrOnThePassAfterTheLastOutput) {
  mgr->BeginPrint(0, "velorDrawing File Printer");
  mgr->StartJob(nullptr);
  mgr->StartJob(nullptr);
  mgr->EndPrint();
  // No notice is scripted, so the wait gives up after 500 passes in a row without an output.
  EXPECT_EQ(passes, 500);

  // Outputs that keep coming reset the idle count.
  mgr->BeginPrint(0, "velorDrawing File Printer");
  mgr->StartJob(nullptr);
  mgr->StartJob(nullptr);
  passes = 0;
  // The gaps are 400 and 450 passes, both under the limit of 500, though the total of 850 is over
  // it. Without the reset at pass 400 the wait would stop at 500 and miss the second file.
  noticeAtPass = {{400, "/out/a.pdf"}, {850, "/out/b.pdf"}};
  mgr->EndPrint();
  EXPECT_EQ(passes, 850);

  mgr->BeginPrint(0, "HP LaserJet");
  mgr->StartJob(nullptr);
  passes = 0;
  // One job is outstanding, but an unarmed run expects no notices, so the wait returns without a
  // pass.
  mgr->WaitForJobs();
  EXPECT_EQ(passes, 0);
}

TEST_F(PrintCaptureTest, TheUserWaitsWithTheRunWhileItsOutputsAreAwaited) {
  CWinApp app;
  CFrameWnd main;
  app.m_pMainWnd = &main;
  std::vector<bool> enabled;
  // This hook replaces Pass, so no notice arrives and the wait runs its full 500 passes, each one
  // sampling whether the main window takes input.
  mgr->SetWaitHooks([&] { enabled.push_back(main.IsWindowEnabled()); }, [] {});
  mgr->BeginPrint(0, "velorDrawing File Printer");
  mgr->StartJob(nullptr);
  mgr->EndPrint();
  ASSERT_EQ(enabled.size(), 500u);
  EXPECT_EQ(std::count(enabled.begin(), enabled.end(), true), 0);
  EXPECT_TRUE(main.IsWindowEnabled());
  // main is destroyed before app, so the pointer is cleared first.
  app.m_pMainWnd = nullptr;
}

TEST_F(PrintCaptureTest, NoticesKeepEachFileOnceInTheirOwnList) {
  mgr->AddFileFromNotice4("/out/a.pdf");
  mgr->AddFileFromNotice4("/out/a.pdf");
  // File paths are compared with their case, unlike printer names, so this counts as a second
  // file.
  mgr->AddFileFromNotice4("/out/A.pdf");
  mgr->AddFileFromNotice3("/out/a.pdf");
  mgr->AddFileFromNotice3("/out/a.pdf");
  EXPECT_EQ(mgr->GetFirstFiles(), (std::vector<std::string>{"/out/a.pdf", "/out/A.pdf"}));
  // Only the files of notice 4 count towards ending a wait; those of notice 3 stay in the second
  // list.
  EXPECT_EQ(mgr->GetAwaitedOutputs(), mgr->GetFirstFiles());
  EXPECT_EQ(mgr->GetSecondFiles(), (std::vector<std::string>{"/out/a.pdf"}));
  // A new run starts with empty lists.
  mgr->BeginPrint(0, "HP LaserJet");
  EXPECT_TRUE(mgr->GetFirstFiles().empty());
  EXPECT_TRUE(mgr->GetSecondFiles().empty());

  CCaptureSettings record;
  mgr->ApplyCaptureSettings(&record);
  // These are the last three settings of the arming sequence, applied without its first two.
  EXPECT_EQ(record.settings, (std::vector<std::pair<int, int>>{{95, 3}, {50, 0}, {118, 0}}));
  driver.log.clear();
  mgr->ApplyCaptureSettings(nullptr);
  EXPECT_TRUE(driver.log.empty());
}

TEST_F(PrintCaptureTest, TheNextOutputFileTakesTheFirstFreeNumberFromTheJobCount) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("calyra-capture-next-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "a(3).emf") << "x";
  std::ofstream(dir / "a(4).emf") << "x";
  mgr->BeginPrint(0, "velorDrawing File Printer");
  // Three jobs make the search start at 3. a(3).emf and a(4).emf exist, so the first free name is
  // a(5).emf.
  for (int i = 0; i < 3; ++i) mgr->StartJob(nullptr);
  mgr->SetOutputFieldsForTest(0, false, "", dir.string(), "a", "emf");
  driver.log.clear();
  mgr->PrepareNextOutputFile();
  EXPECT_TRUE(driver.log.empty()) << "only with output control";
  mgr->EnableOutputControl();
  mgr->PrepareNextOutputFile();
  EXPECT_EQ(driver.log, (std::vector<std::string>{"load velorDrawing File Printer", "95(3)", "folder " + dir.string(),
                                                  "file a(5).emf", "store", "release"}));
  // The fixed name of the kinds that use one.
  mgr->SetOutputFieldsForTest(36, true, "fixed.emf", dir.string(), "a", "emf");
  driver.log.clear();
  mgr->PrepareNextOutputFile();
  // The fixed name is used as it stands, with no number added, although the job count is still 3.
  EXPECT_NE(std::find(driver.log.begin(), driver.log.end(), "file fixed.emf"), driver.log.end());
  EXPECT_EQ(mgr->GetJobFileName(), "fixed.emf");
  fs::remove_all(dir);
}

TEST_F(PrintCaptureTest, TheProgressDialogCountsCopiesAndPagesAndTellsTheCallerOfACancel) {
  mgr->BeginPrint(0, "velorDrawing File Printer");
  mgr->ShowProgress(3, 9);
  EXPECT_EQ(mgr->GetProgressDlg(), nullptr) << "only with output control";
  mgr->EnableOutputControl();
  mgr->ShowProgress(3, 9);
  CPrintProgressDlg* dlg = mgr->GetProgressDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCaption(), "인쇄 중...");
  EXPECT_EQ(dlg->GetItemText(CPrintProgressDlg::IDC_MESSAGE), "구조계산서를 출력중입니다....");
  // The arguments are the current copy and page; the totals 3 and 9 come from ShowProgress, so
  // copy 2 and page 5 later read 2/3 and 5/9.
  mgr->UpdateProgress(1, 1);
  EXPECT_EQ(dlg->GetItemText(CPrintProgressDlg::IDC_COPIES), "1/3");
  EXPECT_EQ(dlg->GetItemText(CPrintProgressDlg::IDC_PAGES), "1/9");
  mgr->UpdateProgress(2, 5);
  EXPECT_EQ(dlg->GetItemText(CPrintProgressDlg::IDC_COPIES), "2/3");
  EXPECT_EQ(dlg->GetItemText(CPrintProgressDlg::IDC_PAGES), "5/9");
  int cancel = 0;
  // The manager is given the address of the caller's own variable, and a cancel writes 1 through
  // it.
  mgr->SetCancelFlag(&cancel);
  EXPECT_FALSE(mgr->IsProgressCancelled());
  dlg->OnCancel();
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(mgr->IsProgressCancelled());
  // A new run forgets the cancel and drops the dialog, so dlg must not be used after this.
  mgr->BeginPrint(0, "velorDrawing File Printer");
  EXPECT_FALSE(mgr->IsProgressCancelled());
  EXPECT_EQ(mgr->GetProgressDlg(), nullptr);
}

}  // namespace
