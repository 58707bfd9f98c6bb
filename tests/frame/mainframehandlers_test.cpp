// The main frame's message handlers: help requests and links, the start-up messages, the
// in-process printer and font messages, the model-check end, update rules, building views and
// the close rule, with a windowless frame, recording panes and a recording process starter.
#include "src/frame/mainframehandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/base/usagecounter.h"
#include "platform/db/dbutil.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"
#include "src/common/regmsgs.h"
#include "src/common/webhelpurl.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/mainframe.h"
#include "src/frame/ribbontooltipctrl.h"
#include "src/frame/tooltiphelper.h"
#include "src/frame/viewclasses.h"
#include "src/print/blackiceprintmgr.h"
#include "src/print/capturefileprinter.h"
#include "src/print/printpreviewdlg.h"
#include "tests/platform/base/pdftools.h"
#include "src/tools/regressionutil.h"

namespace fs = std::filesystem;

namespace {

// Holds the pane state in plain fields that tests both set and read. lastActivate is overwritten
// by each ShowPane call, whether it shows or hides, so it tells about the latest call only.
class Pane : public IPaneWindow {
 public:
  bool IsPaneVisible() const override { return visible; }
  void ShowPane(bool bShow, bool, bool bActivate) override {
    visible = bShow;
    lastActivate = bActivate;
  }
  bool IsAutoHideMode() const override { return autoHide; }
  bool IsTabbed() const override { return tabbed; }
  bool visible = false, autoHide = false, tabbed = false, lastActivate = false;
};

// Installs itself on construction but does not take itself out. A test that makes one as a local
// therefore ends with SetInstance(nullptr), so that no pointer to it is left behind.
struct FakeDBUtil : IDBUtil {
  FakeDBUtil() { IDBUtil::SetInstance(this); }
  // Path and option are joined by a blank, so an import of /data/tower.wyk with option 0 is
  // recorded as "/data/tower.wyk 0".
  BOOL ImportWYKFile(const std::string& path, int nOption) override {
    imports.push_back(path + " " + std::to_string(nOption));
    return TRUE;
  }
  BOOL ImportWYKFileWithDialog() override {
    imports.push_back("dialog");
    return TRUE;
  }
  std::vector<std::string> imports;
};

struct HintListener : CDBUpdateConnector {
  std::vector<std::string> hints;
  void OnUpdate(CView*, long code, CObject* hint) override {
    // The cast gives null for an update without a hint as well as for a hint of another type, so
    // both are passed over before the code is compared.
    if (auto* h = dynamic_cast<T_UPDATE_HINT*>(hint); h && code == UPDATE_STEP_FINISHED) hints.push_back(h->strHint);
  }
};

// A child frame that only records that it was asked to close.
struct ClosingChild : CMDIChildWnd {
  int closes = 0;
  // The base class handler is not called, so the child stays in place and a later close can be
  // counted too.
  void OnClose() override { ++closes; }
};

// The live start page, with a script waiting for its answer or not.
struct WaitingStartPage : CStartPageViewNew {
  BOOL IsScriptWaiting() const override { return waiting; }
  BOOL waiting = TRUE;
};

class HandlersTest : public ::testing::Test {
 protected:
  // Shared state that outlives a test is reset first, then the replacements for dialogs,
  // processes, panes and the clock are installed, and the frame is made last. Loading the frame
  // already needs the pane factory, so the factory cannot be set later.
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgDll::SetLoadStrFunc(nullptr);  // message keys show as themselves, whatever ran before
    CMsgQueue::Clear();
    CWebHelpURL::Release();
    IUsageCounter::Reset();
    CFontUtil::GetInstance()->Reset();
    CMainFrameLinks::Get() = {};
    CProduct::SetProgramPathForTest(folder.Path());
    // The one row of the help table: context 300 leads to page/dialog300.html. kDialog300 is built
    // to match it.
    folder.Write("HelpURL.dat", "300;page/dialog300.html\n");
    // Answers every dialog without showing it and records it as "kind:text". modalAnswer is read
    // at the time of the dialog, so a test can change the answer between two steps.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.kind + ":" + r.text);
      return ModalResult{modalAnswer, {}, {}};
    });
    // Nothing is started. Only the last argument is kept, which is the address to open, and true
    // reports a successful start to the caller.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    // The map keeps a plain pointer under the pane's command ID, which is how tests reach the pane
    // behind a bar. The fixture itself does not delete these panes.
    MDockingControlBar::SetPaneWindowFactory([this](MDockingControlBar*, const T_PANE_CREATE& c) -> IPaneWindow* {
      auto* p = new Pane;
      panes[c.nID] = p;
      return p;
    });
    // Time moves only when a test changes now, so limits in milliseconds can be tested exactly and
    // without waiting.
    CMainFrame::SetClockForTest([this] { return now; });
    app.RegisterDocTemplates();
    frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr));
    app.m_pMainWnd = frame.get();
    AfxSetMainWndHandle(frame->GetSafeHwnd());
  }
  // Documents are closed while the frame still exists, and the application's pointer is cleared
  // before the frame is destroyed. The replaced handlers captured this fixture, so they have to be
  // removed before it goes away.
  void TearDown() override {
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    frame.reset();
    // This bar is a single shared instance and is not destroyed with the frame, so its pane has to
    // be removed separately.
    CDockDlgBarImpl::GetInstance().DestroyPaneWindow();
    MDockingControlBar::SetPaneWindowFactory(nullptr);
    CMainFrame::SetClockForTest(nullptr);
    calyra::SetProcessStarterForTest(nullptr);
    SetModalHandler(nullptr);
    CMainFrameLinks::Get() = {};
    CWebHelpURL::Release();
    CProduct::SetProgramPathForTest({});
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
  }

  // A sent message is handled before SendMessage returns, so a test can check the effect on the
  // next line without pumping the queue.
  void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
  // Gives null when no model document came of it, which is why the tests that use the result
  // assert it first.
  COvraDoc* NewModel() {
    app.OnFileNew();
    return dynamic_cast<COvraDoc*>(app.GetModelDocument());
  }
  // The frame's own update rule of a command.
  CCmdUI Update(UINT id) {
    // The qualified call skips the frame's own override and with it the routing to views and
    // documents. What comes back is the frame's rule alone.
    CCmdUI ui(id);
    frame->CCmdTarget::OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui;
  }
  HWND Hwnd() const { return frame->GetSafeHwnd(); }

  CTempFolder folder;
  // Points the configuration directory into the temporary folder for the length of the test. The
  // folder must be declared first because its path is used here.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  DWORD now = 100000;
  int modalAnswer = IDOK;
  std::vector<std::string> modal;
  std::vector<std::string> opened;
  std::map<UINT, Pane*> panes;
  FakeChildFactory children;
  COvraApp app;
  std::unique_ptr<CMainFrame> frame;
};

const std::string kManualHome = std::string(kOnlineManualAddress) + "100/M_main_menu/M00_Mainpage/Intro.htm";
// Address, "100" and the page from the help table are simply joined. The row has no leading slash,
// so the result reads "100page/dialog300.html".
const std::string kDialog300 = std::string(CWebHelpURL::kDefaultManualAddress) + "100page/dialog300.html";

}  // namespace

// A request is dropped only if it is the default one, follows a specific one and comes soon
// enough. A gap of 1500 ms still counts as soon and 2000 ms does not. Two defaults in a row both
// open, as does a specific request after a default.
TEST_F(HandlersTest, TheFramesDefaultHelpRightAfterASpecificRequestIsDropped) {
  struct Case {
    const char* name;
    DWORD first, second;
    DWORD gapMs;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"specific, then default within 1.5 s", 0x20000 + 300, HELP_CONTEXT_DEFAULT, 1500, {kDialog300}},
      {"specific, then default 2 s later", 0x20000 + 300, HELP_CONTEXT_DEFAULT, 2000, {kDialog300, kManualHome}},
      {"default twice within 1.5 s", HELP_CONTEXT_DEFAULT, HELP_CONTEXT_DEFAULT, 500, {kManualHome, kManualHome}},
      {"default, then specific at once", HELP_CONTEXT_DEFAULT, 0x20000 + 300, 0, {kManualHome, kDialog300}},
  };
  for (const Case& c : cases) {
    opened.clear();
    // Moves well past the 1.5 s limit, so that the last request of one case cannot affect the
    // first request of the next.
    now += 10000;
    frame->WinHelp(c.first, 1);
    now += c.gapMs;
    frame->WinHelp(c.second, 1);
    EXPECT_EQ(opened, c.pages) << c.name;
  }
  // The cases compare against a constant built from the same address the program uses. This line
  // fixes the actual end of that address.
  EXPECT_TRUE(kManualHome.ends_with("/kr/ovra/100/M_main_menu/M00_Mainpage/Intro.htm"));
}

TEST_F(HandlersTest, ARibbonTooltipsPageWinsOverTheContextWhileTheTooltipShows) {
  // The frame's ribbon registered the column button's page.
  CRibbonTooltipCtrl tooltip;
  tooltip.OnShow(0, 34724);
  frame->WinHelp(0x20000 + 300, 1);
  // The page name is itself a message key. With no text loader set the key stands for itself, so
  // it appears unchanged at the end of the address.
  EXPECT_EQ(opened, std::vector<std::string>{std::string(kOnlineManualAddress) + "100IDS_TOOLTIP_U_MODELING_COLUMN"});
  // Hidden again: the context's own page, though the frame still names the control.
  tooltip.OnPop();
  // The pointer to the tooltip is still set after OnPop. So the choice of page must depend on
  // whether the tooltip is showing and not on the pointer being non-null.
  ASSERT_EQ(frame->m_pShownTooltip, &tooltip);
  now += 10000;
  frame->WinHelp(0x20000 + 300, 1);
  EXPECT_EQ(opened.back(), kDialog300);
}

TEST_F(HandlersTest, HelpAndSupportLinksOpenTheirAddressesAndCountTheirUse) {
  // Each command opens exactly one address, and the indices below follow this order. The size is
  // asserted first because those indices would otherwise read past the end.
  for (UINT id : {34681u, 34682u, 34686u, 34684u, 35020u, 34928u, 34683u, 34685u}) Command(id);
  ASSERT_EQ(opened.size(), 8u);
  EXPECT_EQ(opened[0], std::string(kOnlineManualAddress) + "100/M_main_menu/M10_Vocabulary/가.htm");
  EXPECT_TRUE(opened[3].ends_with("/hc/ko/categories/19132794001049-이벤트"));
  EXPECT_TRUE(opened[7].ends_with("/hc/ko/p/gate_requests"));
  // Two of the links share the key HLPGUID, hence its count of 2. The counts listed add up to 6
  // for eight commands, so this table does not account for each of them.
  const std::map<std::string, int> counts{{"HLPDICT", 1}, {"HLPEDU", 1}, {"HLPGUID", 2}, {"HLPPROD", 1}, {"HLPSPT", 1}};
  for (const auto& [key, n] : counts) EXPECT_EQ(IUsageCounter::GetCount(key), n) << key;
}

TEST_F(HandlersTest, StartMessagesNeedExactlyTheSwitchAndAFile) {
  const std::string list = folder.Write("regress.txt", "a.tvlq\n").string();
  struct Case {
    std::vector<std::string> args;
    bool starts;
  };
  const Case cases[] = {
      {{}, false},
      {{"/batchregress"}, false},
      {{"/batchregress", list, "extra"}, false},
      {{"/batchregress", "  " + list + " \t"}, true},
  };
  for (const Case& c : cases) {
    // The runner belongs to the frame, so a new frame for each case starts with an empty list
    // file. An empty result then means that this case did not start the run.
    frame = std::make_unique<CMainFrame>();
    app.m_pMainWnd = frame.get();
    AfxSetMainWndHandle(frame->GetSafeHwnd());
    app.m_args = c.args;
    frame->SendMessage(WM_START_WITH_BATCH_REGRESS, 0, 0);
    // The runner got the trimmed list (whose one entry it passes over, so the run ends at once).
    EXPECT_EQ(frame->GetRegressionUtil()->GetListFile(), c.starts ? list : std::string()) << c.args.size();
  }

  FakeDBUtil util;
  // The switch without a file must do nothing at all: no import, and no new model left open
  // either.
  app.m_args = {"/wyk"};
  frame->SendMessage(WM_START_WITH_WYK_FILE, 0, 0);
  EXPECT_EQ(app.GetModelDocument(), nullptr);
  EXPECT_TRUE(util.imports.empty());

  // The blanks around the path are removed before the import. The model has to be created first,
  // since the import goes into the open document.
  app.m_args = {"/wyk", " /data/tower.wyk "};
  frame->SendMessage(WM_START_WITH_WYK_FILE, 0, 0);
  EXPECT_NE(app.GetModelDocument(), nullptr);
  EXPECT_EQ(util.imports, std::vector<std::string>{"/data/tower.wyk 0"});
  IDBUtil::SetInstance(nullptr);
}

// The kind decides where a notice goes: 3 adds to the second list, 4 to the first, 7 fills the
// caller's settings record and 9 changes neither list. The same file announced twice under kind 4
// is kept once.
TEST_F(HandlersTest, PrinterNoticesAreReadOnlyFromAnInProcessSend) {
  CBlackIcePrintMgr_VLX* mgr = CBlackIcePrintMgr_VLX::GetInstance();
  mgr->BeginPrint(0, "");  // a new run: empty lists
  const std::string run = "run";

  SendPrinterNotify(Hwnd(), {3, "/tmp/notice-kind3-" + run + ".pdf"}, 0);
  SendPrinterNotify(Hwnd(), {4, "/tmp/notice-kind4-" + run + ".pdf"}, 0);
  SendPrinterNotify(Hwnd(), {4, "/tmp/notice-kind4-" + run + ".pdf"}, 0);
  CCaptureSettings record;
  // The record is passed as a pointer and filled during the send, so it can be read as soon as the
  // call returns and need not outlive it.
  SendPrinterNotify(Hwnd(), {7, ""}, reinterpret_cast<LPARAM>(&record));
  SendPrinterNotify(Hwnd(), {7, ""}, 0);  // no record: nothing to apply
  SendPrinterNotify(Hwnd(), {9, "/tmp/notice-kind9-" + run + ".pdf"}, 0);
  EXPECT_EQ(mgr->GetSecondFiles(), std::vector<std::string>{"/tmp/notice-kind3-" + run + ".pdf"});
  EXPECT_EQ(mgr->GetFirstFiles(), std::vector<std::string>{"/tmp/notice-kind4-" + run + ".pdf"});
  EXPECT_EQ(record.settings, (std::vector<std::pair<int, int>>{{95, 3}, {50, 0}, {118, 0}}));

  // Refused: a name too long or with a NUL, and records that did not come through the sender.
  SendPrinterNotify(Hwnd(), {4, "/tmp/" + std::string(300, 'x')}, 0);
  // The length of 12 is given explicitly. Without it the string would end at the NUL and arrive as
  // the ordinary name "/tmp/a".
  SendPrinterNotify(Hwnd(), {4, std::string("/tmp/a\0b.pdf", 12)}, 0);
  // Kind and name would both be accepted from the proper sender. Only the way it is delivered
  // differs, so that alone must be the reason for refusing it.
  T_PRINTER_NOTIFY forged{4, "/tmp/forged.pdf"};
  frame->SendMessage(WM_PRINTER_NOTIFY, reinterpret_cast<WPARAM>(&forged), 0);
  frame->PostMessage(WM_PRINTER_NOTIFY, reinterpret_cast<WPARAM>(&forged), 0);
  // 0x1234 is not the address of any record, so the handler has to refuse the message before it
  // reads through the pointer.
  frame->PostMessage(WM_PRINTER_NOTIFY, 0x1234, 99);
  CMsgQueue::Pump();
  EXPECT_EQ(mgr->GetFirstFiles().size(), 1u);

  // 260 characters are fine, Korean ones too.
  std::string name = run;
  // Adds 257 Korean characters to the 3 of "run", which makes 260. In UTF-8 that is 3 + 257 * 3 =
  // 774 bytes, so the limit must be counted in characters and not in bytes.
  for (size_t i = run.size(); i < 260; ++i) name += "가";
  SendPrinterNotify(Hwnd(), {4, name}, 0);
  EXPECT_EQ(mgr->GetFirstFiles().back(), name);
  mgr->BeginPrint(0, "");
}

// A document printed to the capture printer through the dialog print loop: one PDF of its pages
// in the capture folder, announced to the frame, so the end of the run does not wait.
class CCapturedDlg : public CPrintPreviewDlg {
 public:
  // The window title becomes the base name of the PDF, as in "capture test(1).pdf".
  CCapturedDlg() : CPrintPreviewDlg(100, nullptr) { SetWindowText("capture test"); }
  // The page range is set before the base class runs, so that the print dialog is prepared with
  // pages 1 to 2.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(2);
    return CPrintPreviewDlg::OnPreparePrinting(pInfo);
  }
  // BeginPrint starts a new run with empty lists, and it has to come before the job, or the file
  // announced by this job would be lost.
  void OnBeginPrinting(IPrintTarget*, CPrintInfo* pInfo) override {
    I_BlackIcePrintMgr_LNKVLX* mgr = I_BlackIcePrintMgr_LNKVLX::Instance();
    mgr->BeginPrint(0, pInfo->m_pPD->m_settings.printer);
    mgr->StartJob(nullptr);
  }
  void OnPrint(IPrintTarget* pDC, CPrintInfo* pInfo) override {
    pDC->GetPageCanvas()->DrawTextInRect(100, 100, 1000, 100, "page " + std::to_string(pInfo->m_nCurPage), 0);
  }
  void OnEndPrinting(IPrintTarget*, CPrintInfo*) override { I_BlackIcePrintMgr_LNKVLX::Instance()->EndPrint(); }
};

TEST_F(HandlersTest, PrintingToTheCapturePrinterLeavesNumberedPdfsThatTheManagerCollects) {
  CBlackIcePrintMgr_VLX* mgr = CBlackIcePrintMgr_VLX::GetInstance();
  const std::vector<std::string> printers = ListPrinters();
  ASSERT_NE(std::find(printers.begin(), printers.end(), "velorDrawing File Printer"), printers.end());
  CCaptureFilePrinter::Get().SetCaptureFolderForTest(folder.Path());
  int passes = 0;
  // The first hook counts how often the manager had to wait for output. It stays at 0 when every
  // file was announced before EndPrint.
  mgr->SetWaitHooks([&passes] { ++passes; }, [] {});
  // Replaces the fixture's handler for this test. Only the printer dialog is accepted, with the
  // capture printer and pages 1 to 2. Any other dialog is cancelled.
  SetModalHandler([](const ModalRequest& r) {
    ModalResult result{IDCANCEL, {}, {}};
    if (r.kind == "CPrinterDialog") {
      result.code = IDOK;
      result.values = {{"printer", "velorDrawing File Printer"}, {"from", "1"}, {"to", "2"}, {"printToFile", "0"}};
    }
    return result;
  });
  std::vector<std::string> files;
  for (int run = 0; run < 2; ++run) {
    CCapturedDlg dlg;
    dlg.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // Each run begins by emptying the list, so one entry is expected both times and not two after
    // the second run. The name is copied out before the next run clears it.
    ASSERT_EQ(mgr->GetFirstFiles().size(), 1u) << run;
    files.push_back(mgr->GetFirstFiles()[0]);
  }
  EXPECT_EQ(passes, 0) << "every output was in before the end";
  EXPECT_FALSE(mgr->IsPipeOpen());
  EXPECT_EQ(files[0], (fs::path(folder.Path()) / "capture test(1).pdf").string());
  EXPECT_EQ(files[1], (fs::path(folder.Path()) / "capture test(2).pdf").string());
  for (const std::string& f : files) EXPECT_EQ(PdfPageTexts(f).size(), 2u) << f;
  // The capture printer and the manager are shared instances, and the hook refers to the local
  // passes, so all three settings are undone here.
  CCaptureFilePrinter::Get().SetCaptureFolderForTest({});
  mgr->SetWaitHooks(nullptr, nullptr);
  mgr->BeginPrint(0, "");
}

// A script of the start page runs the program's events while it waits: neither the page nor the
// program closes under it; their closes are kept and posted once the answer is in.
TEST_F(HandlersTest, TheStartPageAndTheProgramCloseOnlyOnceThePagesScriptHasItsAnswer) {
  WaitingStartPage page;
  CStartDocument startDoc;
  CFrameWnd pageFrame;
  EXPECT_FALSE(startDoc.CanCloseFrame(&pageFrame));
  frame->SendMessage(WM_CLOSE, 0, 0);
  // The program is asked to close twice on purpose: the list below expects a single close for it
  // once the script has its answer.
  frame->SendMessage(WM_CLOSE, 0, 0);
  // Pumping while the script still waits shows that the refused closes were not simply put in the
  // queue, because the frame would be gone otherwise.
  CMsgQueue::Pump();
  EXPECT_TRUE(frame->IsWindowAlive());

  page.waiting = FALSE;
  page.PostDeferredCloses();
  std::vector<HWND> closed;
  // The queue is inspected before it is pumped, since pumping would deliver the closes and remove
  // them. The page's frame comes first, in the order of the requests.
  for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
    if (m.message == WM_CLOSE) closed.push_back(m.hWnd);
  EXPECT_EQ(closed, (std::vector<HWND>{pageFrame.GetSafeHwnd(), Hwnd()}));
  EXPECT_TRUE(startDoc.CanCloseFrame(&pageFrame));
  CMsgQueue::Pump();
  EXPECT_FALSE(frame->IsWindowAlive());
}

// The upper limits differ: the dialog font goes from 120 to 96 and the ribbon font from 14 to 11,
// while the lower limit of 5 holds for both. The limited size is written back to the record and
// passed to the font utility.
TEST_F(HandlersTest, DisplayFontsAreClampedAndStoredBack) {
  COvraDoc* doc = NewModel();
  ASSERT_NE(doc, nullptr);
  T_DISP_FONTS* fonts = doc->GetDispOptFonts();
  fonts->dlg = {"Dialog Face", 120};
  fonts->ribbon = {"Ribbon Face", 14};
  SendApplyDispFonts(Hwnd(), nullptr);  // the model's display options
  EXPECT_EQ(fonts->dlg.nSize, 96);
  EXPECT_EQ(fonts->ribbon.nSize, 11);
  CFontUtil* fu = CFontUtil::GetInstance();
  EXPECT_EQ(fu->GetName_dlg(), "Dialog Face");
  EXPECT_EQ(fu->GetSize_dlg(), 96);
  EXPECT_EQ(fu->GetName_Ribbon(), "Ribbon Face");
  EXPECT_EQ(fu->GetSize_Ribbon(), 11);

  // A record of the caller's: small sizes come up to 5; a pending copy fills the second entry once.
  T_DISP_FONTS own;
  own.dlg = {"Small", 2};
  own.ribbon = {"Small", 3};
  fu->SetCopyPending(true);
  SendApplyDispFonts(Hwnd(), &own);
  EXPECT_EQ(own.dlg.nSize, 5);
  EXPECT_EQ(own.ribbon.nSize, 5);
  EXPECT_EQ(own.second.strFaceName, "Small");
  EXPECT_EQ(own.second.nSize, 5);
  EXPECT_FALSE(fu->IsCopyPending());

  // The same address sent or posted any other way is not read.
  own.dlg.nSize = 200;
  frame->SendMessage(WM_APPLY_DISP_FONTS, 0, reinterpret_cast<LPARAM>(&own));
  frame->PostMessage(WM_APPLY_DISP_FONTS, 0, reinterpret_cast<LPARAM>(&own));
  CMsgQueue::Pump();
  EXPECT_EQ(own.dlg.nSize, 200);
  EXPECT_EQ(fu->GetSize_dlg(), 5);
}

TEST_F(HandlersTest, CheckingEndBroadcastsKeepsTheRecordBesideASavedModelAndWarns) {
  COvraDoc* doc = NewModel();
  ASSERT_NE(doc, nullptr);
  // Drops what creating the model left in the queue, so that only the effects of the messages sent
  // here are seen.
  CMsgQueue::Clear();
  HintListener listener;
  std::vector<std::string> saved;
  bool needsReview = false;
  CMainFrameLinks::Get().saveCheckRecord = [&](const std::string& p) { saved.push_back(p); };
  CMainFrameLinks::Get().existNoGoodResult = [&] { return needsReview; };
  // The message number is assigned at run time from its name, so it is looked up by the same
  // string that the frame uses.
  const UINT checkingEnd = RegisterWindowMessage(mainframemsg::kCheckingEnd);

  // Without a path there is no place beside the model for a record, so none is saved. The
  // broadcast does not depend on that and goes out anyway.
  frame->SendMessage(checkingEnd, 0, 0);  // a model without a file
  EXPECT_EQ(listener.hints, std::vector<std::string>{"FINISH_CHECKING"});
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(modal.empty());

  const std::string path = (folder.Path() / "tower.tvlq").string();
  // From here the record has a place: its name is the model's with the extension replaced, so
  // tower.tvlq gives tower.bck. The false keeps the path out of the list of recent files.
  doc->SetPathName(path, false);
  needsReview = true;
  frame->SendMessage(checkingEnd, 0, 0);
  EXPECT_EQ(saved, std::vector<std::string>{(folder.Path() / "tower.bck").string()});
  EXPECT_EQ(modal, std::vector<std::string>{std::string("MessageBox:") + kCheckNeedsReviewText});
}

// Asks the frame's rule for a command without a model, in modelling mode and in result mode. 32771
// is the row that stays enabled without a model, while the view commands need one.
TEST_F(HandlersTest, UpdateRulesFollowTheModelAndItsMode) {
  struct Case {
    UINT id;
    int mode;  // 0 no model, else CDBDoc::MODE_PRE or MODE_POST
    bool enabled;
  };
  const Case cases[] = {
      {ID_VIEW_WORKSPACE, 0, false},
      {ID_NEW_STORY_VIEW, 0, false},
      {32771, 0, true},
      {32797, 0, false},
      {ID_NEW_PLAN_VIEW, CDBDoc::MODE_PRE, true},
      {ID_NEW_PLAN_VIEW, CDBDoc::MODE_POST, false},
      {ID_VIEW_MEMB_ATTR, CDBDoc::MODE_PRE, true},
      {ID_VIEW_MEMB_ATTR, CDBDoc::MODE_POST, false},
      {ID_VIEW_FIGURE, CDBDoc::MODE_PRE, false},
      {ID_VIEW_FIGURE, CDBDoc::MODE_POST, true},
      {ID_VIEW_CHECKER, CDBDoc::MODE_PRE, false},
      {ID_VIEW_OUTPUT, CDBDoc::MODE_PRE, true},
  };
  for (const Case& c : cases) {
    if (c.mode == 0) {
      app.CloseAllDocuments();
    } else {
      // The first row that needs a model creates it and the later rows reuse it, changing only its
      // mode.
      if (!app.GetModelDocument()) NewModel();
      CDBDoc::m_pDBDoc->SetMode(c.mode);
    }
    EXPECT_EQ(Update(c.id).m_bEnabled, c.enabled) << c.id << " mode " << c.mode;
  }

  // Check marks follow the panes; leaving result mode hides the result panes on the spot.
  Pane* figure = panes[ID_VIEW_FIGURE];
  Pane* works = panes[ID_VIEW_WORKSPACE];
  figure->visible = works->visible = true;
  CDBDoc::m_pDBDoc->SetMode(CDBDoc::MODE_POST);
  EXPECT_EQ(Update(ID_VIEW_FIGURE).m_nCheck, 1);
  EXPECT_EQ(Update(ID_VIEW_WORKSPACE).m_nCheck, 1);
  CDBDoc::m_pDBDoc->SetMode(CDBDoc::MODE_PRE);
  // Asking for the update state has a side effect here: it hides the figure pane once the model
  // has left result mode. The request must therefore come before the check of the pane.
  const CCmdUI ui = Update(ID_VIEW_FIGURE);
  EXPECT_FALSE(figure->visible);
  EXPECT_EQ(ui.m_nCheck, 0);
  EXPECT_FALSE(ui.m_bEnabled);
}

// No model is open, and the update rule for the workspace command would be disabled, yet the
// command toggles the pane. The handlers act on the pane state and do not ask the update rule.
TEST_F(HandlersTest, PaneCommandsToggleAndTheCommandLineTakesTheFocus) {
  Pane* works = panes[ID_VIEW_WORKSPACE];
  Pane* figure = panes[ID_VIEW_FIGURE];
  Pane* command = panes[ID_VIEW_OUTPUT];
  works->visible = false;
  Command(ID_VIEW_WORKSPACE);
  EXPECT_TRUE(works->visible);
  EXPECT_TRUE(works->lastActivate);
  // A tabbed result pane is shown without taking the front.
  figure->visible = false;
  // With this flag the pane must become visible but not be activated. The workspace pane above is
  // not tabbed and does get activated.
  figure->tabbed = true;
  Command(ID_VIEW_FIGURE);
  EXPECT_TRUE(figure->visible);
  EXPECT_FALSE(figure->lastActivate);

  CMembAttrWndBar* attr = frame->GetMembAttrBar();
  // Earlier steps may already have refreshed the list, so the count is taken now and only the
  // increase of one is checked.
  const int refreshes = attr->m_nPropListUpdates;
  Command(ID_VIEW_MEMB_ATTR);
  EXPECT_TRUE(panes[ID_VIEW_MEMB_ATTR]->visible);
  EXPECT_EQ(attr->m_nPropListUpdates, refreshes + 1);

  command->visible = true;
  // 502 hides the command line and 501 shows it. 34473 also shows it and in addition gives it the
  // focus.
  Command(502);
  EXPECT_FALSE(command->visible);
  Command(501);
  EXPECT_TRUE(command->visible);
  command->visible = false;
  Command(34473);
  EXPECT_TRUE(command->visible);
  EXPECT_TRUE(command->lastActivate);
}

TEST_F(HandlersTest, ANewModelGetsAStoryViewThenThePlanViewInFront) {
  COvraDoc* doc = NewModel();
  ASSERT_NE(doc, nullptr);
  // The views are requested by a posted message, so they do not exist until the queue is pumped.
  // This also leaves the queue empty for the count further down.
  CMsgQueue::Pump();  // the new model's request for its views
  std::vector<GKVWView*> views;
  for (CView* v : doc->GetViews())
    if (auto* k = dynamic_cast<GKVWView*>(v)) views.push_back(k);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_FALSE(views[0]->Is3DModelView());
  EXPECT_TRUE(views[1]->Is3DModelView());
  // The shared mode flag has to agree with the view in front, which is the one that is not 3D.
  EXPECT_FALSE(GRenderView::Is3DModelModeST());
  EXPECT_EQ(frame->GetActiveView(), views[0]);

  // After an open in modelling mode a story view is asked for; not in result mode.
  frame->SendMessage(CDocBase::WM_AFTER_OPEN_DOCUMENT, 0, 0);
  // The second open happens in result mode and must add nothing, so a single pending command is
  // expected after two messages.
  doc->SetMode(CDBDoc::MODE_POST);
  frame->SendMessage(CDocBase::WM_AFTER_OPEN_DOCUMENT, 0, 0);
  const auto pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].message, WM_COMMAND);
  EXPECT_EQ(pending[0].wParam, ID_NEW_STORY_VIEW);
}

// After an open the check record beside the model is looked for without making the hidden
// checker tree: a record shows the pane (whose tree reads it when made); without one the pane
// stays hidden and a result left beside the model goes.
TEST_F(HandlersTest, AnOpenedModelsCheckRecordShowsTheCheckerPaneWithoutItsTreeMade) {
  COvraDoc* doc = NewModel();
  ASSERT_NE(doc, nullptr);
  CMsgQueue::Pump();
  doc->SetMode(CDBDoc::MODE_POST);  // no story view asked for
  const fs::path model = folder.Path() / "model.tvlq";
  doc->SetPathName(model.string(), false);
  // Both names come from the model's path with only the extension changed: model.tvlq gives
  // model.bck for the record and model.bcr for the result.
  const fs::path record = fs::path(model).replace_extension(".bck");
  const fs::path result = fs::path(model).replace_extension(".bcr");
  // Each row gives the files present and then the outcome. The second row is the one that deletes:
  // a result without a record is removed and the pane stays hidden.
  const struct {
    bool bRecord, bResult;
    bool bShown, bResultKept;
  } cases[] = {
      {true, true, true, true},
      {false, true, false, false},
      {false, false, false, false},
  };
  for (const auto& c : cases) {
    // Removing a file that is not there is no error, so every case starts from the same empty
    // state whatever the one before it left.
    fs::remove(record);
    fs::remove(result);
    if (c.bRecord) folder.Write("model.bck", "record");
    if (c.bResult) folder.Write("model.bcr", "result");
    // The first case shows the pane, so it is hidden again here. Otherwise the later cases would
    // see the earlier result.
    panes[ID_VIEW_CHECKER]->visible = false;
    frame->SendMessage(CDocBase::WM_AFTER_OPEN_DOCUMENT, 0, 0);
    EXPECT_EQ(panes[ID_VIEW_CHECKER]->visible, c.bShown) << c.bRecord << c.bResult;
    EXPECT_EQ(fs::exists(result), c.bResultKept) << c.bRecord << c.bResult;
    // Asks only for a tree that has already been made, so the check does not create one itself.
    EXPECT_EQ(frame->GetCheckerBar()->GetMadeHostedCtrl(), nullptr);
  }
}

TEST_F(HandlersTest, TheFramesImportRunsOnlyIntoTheModelThatFileNewMade) {
  FakeDBUtil util;
  // The frame's own handler: the command reaches it while no model view is active.
  auto import = [this] { frame->CCmdTarget::OnCmdMsg(32831, CN_COMMAND, nullptr); };
  import();  // no model yet: New makes one, the import goes into it
  EXPECT_EQ(util.imports, std::vector<std::string>{"dialog"});
  ASSERT_NE(app.GetModelDocument(), nullptr);

  // An unsaved change is what makes New ask its question, and the question is what lets the next
  // two steps choose between keeping and replacing the model.
  app.GetModelDocument()->SetModifiedFlag(true);
  modalAnswer = IDCANCEL;  // the save question of New
  util.imports.clear();
  import();
  EXPECT_TRUE(util.imports.empty()) << "nothing goes into the model that stayed open";
  ASSERT_NE(app.GetModelDocument(), nullptr);
  // The flag also serves as a mark: if it is still set, the model is the one changed above. After
  // the answer IDNO it is gone, because a new document has taken its place.
  EXPECT_TRUE(app.GetModelDocument()->IsModified());

  modalAnswer = IDNO;  // not saved: New replaces the model
  import();
  EXPECT_EQ(util.imports, std::vector<std::string>{"dialog"});
  ASSERT_NE(app.GetModelDocument(), nullptr);
  EXPECT_FALSE(app.GetModelDocument()->IsModified());
  IDBUtil::SetInstance(nullptr);
}

TEST_F(HandlersTest, ASectionOfTheWorksTreeStartsTheSectionCommand) {
  CCommandHelper* h = CCommandHelper::GetInstance();
  // wParam carries the key of the section and lParam the type of member. Both reach the shared
  // command helper before the send returns.
  frame->SendMessage(WM_PROP_SECT_LIST, 12, 201);
  EXPECT_TRUE(h->IsSectItemMode());
  EXPECT_EQ(h->GetSectItemKey(), 12);
  EXPECT_EQ(h->GetSectItemMembType(), 201);
}

// The same close message has two possible targets. With the editor in front and the link answering
// true, only the child is asked to close. With false the program itself closes and the child's
// count stays at 1.
TEST_F(HandlersTest, ACloseFromInsideGoesToTheReportEditorWhenItIsInFront) {
  ClosingChild child;
  child.SetMDIFrame(frame.get());
  CAMRWordView editor;
  // The view and the child are linked in both directions before the child is activated, so that
  // the frame can get from its active child to the editor and back.
  editor.SetParentFrame(&child);
  child.SetActiveView(&editor);
  frame->MDIActivate(&child);

  bool takesClose = true;
  CMainFrameLinks::Get().reportEditorTakesClose = [&] { return takesClose; };
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(child.closes, 1);
  EXPECT_TRUE(frame->IsWindowAlive());

  takesClose = false;  // e.g. the close button of the program's caption
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(child.closes, 1);
  EXPECT_FALSE(frame->IsWindowAlive());
  // The child is a local and is destroyed before TearDown releases the frame, so it is detached
  // first and neither keeps a pointer to the other.
  child.SetMDIFrame(nullptr);
}
