/*
 * Runs the batch subcommands without windows, standing in for the screen, the message boxes and
 * the timer of a run. Main picks the subcommand; SetUp builds the program object on first use,
 * with handlers that send its output to the two streams; a subcommand then starts a run and passes
 * it to RunToEnd. That loop feeds the run from the message queue and from m_nDue, the single
 * timer. m_lock guards m_nDue and m_bWoken, since a wake may come from another thread.
 */
#include "batchcli.h"

#include <chrono>
#include <cstdlib>
#include <ostream>

#include "batchsubcommands.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "platform/db/dbdoc.h"
#include "src/app/ovraapp.h"
#include "src/frame/childframe.h"
#include "src/frame/mainframe.h"

namespace {

std::function<void(CDBDoc*)>& AfterOpenHook() {
  static std::function<void(CDBDoc*)> fn;
  return fn;
}

// The message window: one line on standard output each.
class CStreamPrinter : public CMsgPrinter {
 public:
  explicit CStreamPrinter(std::ostream& out) : m_out(out), m_pPrev(CMsgPrinter::GetPrinter()) {
    CMsgPrinter::SetPrinter(this);
  }
  ~CStreamPrinter() override { CMsgPrinter::SetPrinter(m_pPrev); }
  void PrintMessage(const std::string& text, int /*mode*/) override { m_out << text << '\n' << std::flush; }

 private:
  std::ostream& m_out;
  CMsgPrinter* m_pPrev;
};

// The answer that changes nothing and loses nothing.
int SafeAnswer(UINT type) {
  // The button set is in the low four bits, beside icon and default-button flags: MB_YESNO with
  // MB_ICONQUESTION is 0x24, and the mask leaves 4, which answers IDNO.
  switch (type & 0x0F) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

// A child frame without a window.
struct CHeadlessChild : CChildFrame {
  std::unique_ptr<CView> view;
};

// The program's documents, opened and closed through the main window's commands as a user would.
class CCliDocHost : public CBatchDocHost {
 public:
  bool OpenModel(const std::string& path) override {
    const bool bOpen = CBatchDocHost::OpenModel(path);
    if (bOpen && AfterOpenHook()) AfterOpenHook()(CDBDoc::m_pDBDoc);
    return bOpen;
  }
};

int& SettleMs() {
  static int nMs = 3000;
  return nMs;
}

}  // namespace

struct CBatchCli::T_PROGRAM {
  explicit T_PROGRAM(CBatchCli& cli) {
    SetModalHandler([&cli](const ModalRequest& r) {
      ModalResult res;
      if (r.kind == "MessageBox") {
        cli.m_err << r.text << '\n' << std::flush;
        res.code = SafeAnswer(r.type);
      } else {
        cli.m_err << r.kind << ": not available without a display\n" << std::flush;
        res.code = IDCANCEL;
      }
      return res;
    });
    CDocTemplate::SetFrameFactory([this](CDocTemplate* t, CDocument* d) -> CFrameWnd* {
      auto child = std::make_unique<CHeadlessChild>();
      CView* pView = nullptr;
      if (const CRuntimeClass* c = t->GetViewClass()) pView = dynamic_cast<CView*>(c->CreateObject());
      // The child owns the view, and a template whose class yields no CView gets a plain one, so
      // the calls below have a view to work on.
      child->view.reset(pView ? pView : new CView);
      child->LoadFrame(t->GetResourceId(), 0, nullptr);
      child->view->SetParentFrame(child.get());
      child->SetActiveView(child->view.get());
      child->SetMDIFrame(&frame);
      d->AddView(child->view.get());
      // The children list owns the frame; the caller gets a bare pointer, which stays good when
      // the vector grows because only the unique_ptrs move.
      children.push_back(std::move(child));
      return children.back().get();
    });
    CMsgQueue::SetWakeHandler([&cli] {
      std::lock_guard<std::mutex> g(cli.m_lock);
      cli.m_bWoken = true;
      cli.m_wake.notify_all();
    });
    app.RegisterDocTemplates();
    frame.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr);
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
    // After the frame, which installs its own message window.
    printer = std::make_unique<CStreamPrinter>(cli.m_out);
  }
  ~T_PROGRAM() {
    app.CloseAllDocuments();
    CMsgQueue::Pump();
    CMsgQueue::SetWakeHandler(nullptr);
    CDocTemplate::SetFrameFactory(nullptr);
    // Views still tied to a document are taken off it before the children that own them are
    // destroyed.
    for (auto& c : children)
      if (c->view && c->view->GetDocument()) c->view->GetDocument()->RemoveView(c->view.get());
    children.clear();
    app.m_pMainWnd = nullptr;
    AfxSetMainWndHandle(0);
    SetModalHandler(nullptr);
    // Puts the earlier printer back while the frame still exists; left to member order, printer
    // would go last, after the frame.
    printer.reset();
  }

  std::unique_ptr<CStreamPrinter> printer;
  COvraApp app;
  CMainFrame frame;
  std::vector<std::unique_ptr<CHeadlessChild>> children;
  CCliDocHost host;
};

CBatchCli::CBatchCli(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

CBatchCli::~CBatchCli() = default;

void CBatchCli::SetAfterOpenHook(std::function<void(CDBDoc*)> fn) { AfterOpenHook() = std::move(fn); }

void CBatchCli::SetSettleMs(int nMs) { SettleMs() = nMs; }

void CBatchCli::SetUp() {
  if (!m_pProgram) m_pProgram = std::make_unique<T_PROGRAM>(*this);
}

IBatchDocHost& CBatchCli::Host() {
  SetUp();
  return m_pProgram->host;
}

CRegressionUtil* CBatchCli::RegressionUtil() {
  SetUp();
  return m_pProgram->frame.GetRegressionUtil();
}

int CBatchCli::Usage(const std::string& problem) {
  if (!problem.empty()) m_err << "calyra-batch: " << problem << '\n';
  m_err << "usage:\n";
  for (const T_BATCH_SUBCOMMAND& s : GetBatchSubcommands()) m_err << "  calyra-batch " << s.name << ' ' << s.usage << '\n';
  m_err << std::flush;
  return EXIT_USAGE;
}

int CBatchCli::Main(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no subcommand given");
  for (const T_BATCH_SUBCOMMAND& s : GetBatchSubcommands())
    if (args[0] == s.name) return s.fn(*this, std::vector<std::string>(args.begin() + 1, args.end()));
  return Usage("unknown subcommand " + args[0]);
}

bool CBatchCli::TakeTimeout(std::vector<std::string>& args, int& nSeconds) {
  nSeconds = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--timeout") continue;
    if (i + 1 >= args.size()) return false;
    char* end = nullptr;
    const long n = std::strtol(args[i + 1].c_str(), &end, 10);
    // The whole word must be a number from 1 to 604800: 60s, an empty word and 0 fail, and so does
    // a value too large for strtol, which gives LONG_MAX.
    if (!end || *end != '\0' || n <= 0 || n > 7 * 24 * 3600) return false;
    nSeconds = static_cast<int>(n);
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    // The next argument has moved into this place. At i = 0 the unsigned value wraps and ++i
    // brings it back to 0. A repeated --timeout is taken off too, and the last one counts.
    --i;
  }
  return true;
}

T_BATCH_TIMES CBatchCli::GetTimes(int nTimeoutSeconds) const {
  T_BATCH_TIMES t;
  t.nSettleMs = SettleMs();
  // Fits an int: the largest accepted --timeout, 604800 s, is 604800000 ms.
  t.nWaitLimitMs = nTimeoutSeconds > 0 ? nTimeoutSeconds * 1000 : CBatchRunBase::GetProfileWaitLimitMs();
  return t;
}

void CBatchCli::StartTimer(int nMs) {
  std::lock_guard<std::mutex> g(m_lock);
  // An absolute time, so a new start replaces the earlier one; -1 in StopTimer means none.
  m_nDue = NowMs() + (nMs > 0 ? nMs : 0);
}

void CBatchCli::StopTimer() {
  std::lock_guard<std::mutex> g(m_lock);
  m_nDue = -1;
}

long long CBatchCli::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void CBatchCli::SetFileLabel(const std::string& text) {
  m_out << text << '\n' << std::flush;
}

std::string CBatchCli::FitFileLabel(const std::string& path, int nNumber, int nCount) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_File___s__d__d_"),
                           {path, std::to_string(nNumber), std::to_string(nCount)});
}

// SetStatus only stores its text, so of all the statuses of a run just the last is printed.
void CBatchCli::OnRunEnd() { m_out << m_status << '\n' << std::flush; }

int CBatchCli::RunToEnd(CBatchRunBase& run) {
  while (run.IsRunning()) {
    if (CMsgQueue::Pump() > 0) continue;
    long long nDue;
    {
      std::lock_guard<std::mutex> g(m_lock);
      nDue = m_nDue;
    }
    if (nDue >= 0 && NowMs() >= nDue) {
      // Stopped first, because OnTimer may start the timer again and a stop after it would wipe
      // the new due time.
      StopTimer();
      run.OnTimer();
      continue;
    }
    // Nothing to do until the timer or a message from the engine's thread.
    std::unique_lock<std::mutex> g(m_lock);
    const long long nWait = m_nDue >= 0 ? m_nDue - NowMs() : 1000;
    // m_bWoken holds a wake that came after Pump, so it is not slept through; without one the wait
    // ends at the due time, or after a second when no timer runs.
    m_wake.wait_for(g, std::chrono::milliseconds(nWait > 0 ? nWait : 0), [this] { return m_bWoken; });
    m_bWoken = false;
  }
  const bool bAll = !run.WasStopped() && run.GetLastErrorCount() == 0;
  return bAll ? EXIT_ALL_DONE : EXIT_FAILED;
}
