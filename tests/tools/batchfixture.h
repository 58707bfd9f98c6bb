// Batch runs over the program's own documents without windows: the application with its main
// frame, model files saved by the test, scripted engines put into every model the run opens,
// a fake clock for the run's timer, and a host whose answers a test can bend for one file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/appfakes.h"
#include "platform/base/modal.h"
#include "platform/base/msgprinter.h"
#include "platform/base/scopedenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmemb.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/runexecutor.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/frame/mainframe.h"
#include "src/tools/batchrunbase.h"
#include "support/scriptedengine.h"

namespace batchtest {

// The run's timer on a clock that moves only when the test lets the timer come.
class FakeTimer : public IBatchTimer {
 public:
  void StartTimer(int nMs) override { due = now + nMs; }
  void StopTimer() override { due = -1; }
  long long NowMs() override { return now; }
  long long now = 0;
  long long due = -1;
};

class RecView : public IBatchRunView {
 public:
  void SetStatus(const std::string& text) override { status = text; }
  void SetFileLabel(const std::string& text) override { label = text; }
  std::string FitFileLabel(const std::string& path, int, int) override { return path; }
  void OnRunEnd() override { ++ends; }
  std::string status, label;
  int ends = 0;
};

struct RecPrinter : CMsgPrinter {
  RecPrinter() : prev(CMsgPrinter::GetPrinter()) { CMsgPrinter::SetPrinter(this); }
  ~RecPrinter() override { CMsgPrinter::SetPrinter(prev); }
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
  CMsgPrinter* prev;
};

// The program's documents, with scripted engines in every model opened; per file a test may
// keep the model in result mode, keep it open, refuse its analysis, and so on.
class TestHost : public CBatchDocHost {
 public:
  bool OpenModel(const std::string& path) override {
    openTimes.push_back(timer ? timer->NowMs() : 0);
    opened.push_back(path);
    m_current = path;
    if (onOpen) onOpen(path);
    if (!CBatchDocHost::OpenModel(path)) return false;
    CRunCtrl* ctrl = CDBDoc::m_pDBDoc->GetRunCtrl();
    ctrl->SetExecutor(std::make_unique<CRunSyncExecutor>());
    ctrl->SetEngine(CRunCtrl::SLOT_ANALYSIS, analysis);
    ctrl->SetEngine(CRunCtrl::SLOT_DESIGN, design);
    if (withResults.count(path)) {
      // A file saved with analysis results: they are made here, before the run looks.
      CDBDoc::m_pDBDoc->RunAnalysis();
      while (CMsgQueue::Pump() > 0) {
      }
      if (withDesign.count(path)) {
        CDBDoc::m_pDBDoc->RunDesign();
        while (CMsgQueue::Pump() > 0) {
        }
      }
      CDBDoc::m_pDBDoc->SetModifiedFlag(false);
    }
    return true;
  }
  void CloseModel() override {
    if (!keepOpen.count(m_current)) CBatchDocHost::CloseModel();
  }
  void SwitchToModelling() override {
    if (!stayPost.count(m_current)) CBatchDocHost::SwitchToModelling();
  }
  bool IsPostMode() override { return stayPost.count(m_current) || CBatchDocHost::IsPostMode(); }
  bool AllowAnalysis() override { return !noAnalysis.count(m_current) && CBatchDocHost::AllowAnalysis(); }
  void StartRun(EBatchRun run) override {
    started.push_back(run);
    if (run == EBatchRun::Design && designNeverEnds) return;
    // No engine of the program makes pushover or time-history results: a scripted analysis
    // stands in, so that the run ends with its signals.
    if (run == EBatchRun::Pushover || run == EBatchRun::TimeHistory) run = EBatchRun::Analysis;
    CBatchDocHost::StartRun(run);
  }
  int GetPushoverCaseCount() override { return pushoverCases; }
  int GetTimeHistoryCaseCount() override { return timeHistoryCases; }
  bool IsAllUserDefinePushover() override { return userPushoverHinges; }
  bool IsAllUserDefineTimeHistory() override { return userTimeHistoryHinges; }
  bool WriteResultVerify(const std::string& path, int nVersion, bool bAnal, bool bDesign) override {
    written.push_back(path);
    if (failWrite) return false;
    return CBatchDocHost::WriteResultVerify(path, nVersion, bAnal, bDesign);
  }
  size_t Count(EBatchRun run) const { return static_cast<size_t>(std::count(started.begin(), started.end(), run)); }

  static std::shared_ptr<CScriptedEngine> Engine(T_RUN_PACKAGE pkg) {
    auto p = std::make_shared<CScriptedEngine>();
    p->SetPackage(std::move(pkg));
    return p;
  }
  std::shared_ptr<CScriptedEngine> analysis = Engine(CScriptedEngine::MakeStaticPackage({}, 0.0));
  std::shared_ptr<CScriptedEngine> design = Engine(CScriptedEngine::MakeDesignPackage({1}, 0.5));
  FakeTimer* timer = nullptr;
  std::function<void(const std::string&)> onOpen;
  std::set<std::string> keepOpen, stayPost, noAnalysis, withResults, withDesign;
  bool designNeverEnds = false;
  bool failWrite = false;
  int pushoverCases = 0, timeHistoryCases = 0;
  bool userPushoverHinges = false, userTimeHistoryHinges = false;
  std::vector<long long> openTimes;
  std::vector<std::string> opened, written;
  std::vector<EBatchRun> started;

 private:
  std::string m_current;
};

// Writes a model of one member, which may be analysed.
inline std::string SaveModel(const std::filesystem::path& folder, const std::string& name) {
  const std::string path = (folder / name).string();
  COvraDoc doc;
  doc.m_bAutoDelete = false;
  doc.CDBDoc::OnNewDocument();
  T_MEMB_D m;
  m.nMembType = 1;
  m.nSectK = 1;
  doc.GetMDBCtrl()->GetDB()->GetClassMemb()->TR_Add({1}, {m});
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

class BatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgQueue::Clear();
    SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.text);
      return ModalResult{IDCANCEL, {}, {}};
    });
    app.RegisterDocTemplates();
    frame.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr);
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
    printer = std::make_unique<RecPrinter>();
    host.timer = &timer;
  }
  void TearDown() override {
    printer.reset();
    host.keepOpen.clear();
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    AfxSetMainWndHandle(0);
    SetModalHandler(nullptr);
    CMsgQueue::Clear();
  }

  // Lets the run go to its end: the queue first, then the timer (the clock jumps to it).
  void Drive(CBatchRunBase& run) {
    for (int guard = 0; run.IsRunning() && guard < 10000; ++guard) {
      if (CMsgQueue::Pump() > 0) continue;
      if (timer.due < 0) break;
      timer.now = std::max(timer.now, timer.due);
      timer.due = -1;
      run.OnTimer();
    }
  }

  std::vector<std::string> Models(int n) {
    std::vector<std::string> paths;
    for (int i = 1; i <= n; ++i) paths.push_back(SaveModel(folder.Path(), "m" + std::to_string(i) + ".tvlq"));
    return paths;
  }
  std::string Missing(const std::string& name) const { return (folder.Path() / name).string(); }

  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  std::vector<std::string> boxes;
  FakeChildFactory children;
  COvraApp app;
  CMainFrame frame;
  std::unique_ptr<RecPrinter> printer;
  FakeTimer timer;
  RecView view;
  TestHost host;
};

}  // namespace batchtest
