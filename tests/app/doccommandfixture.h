// The document's command map without a display: an open model on the application's
// templates, a main frame that records the message window and the pinned command bar, the
// interpreter, and recording stand-ins behind every registry of command targets. Everything
// the commands reach is written to one log, in order.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/appfakes.h"
#include "app/fakemainframe.h"
#include "recorders.h"
#include "shippedcatalogue.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/base/updatebus.h"
#include "platform/db/modelbase.h"
#include "src/app/doccommandmap.h"
#include "src/app/doctargets.h"
#include "src/app/ovraapp.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"
#include "src/truss/trusseditmemb.h"

namespace doccmd {

using Log = std::vector<std::string>;

// The word that log lines use for a library, as in "lib Cmd". The "?" after the switch answers a
// value that no case names.
inline const char* LibName(EDlgLibrary lib) {
  switch (lib) {
    case EDlgLibrary::Cmd:
      return "Cmd";
    case EDlgLibrary::Load:
      return "Load";
    case EDlgLibrary::Dgn:
      return "Dgn";
    case EDlgLibrary::Wqm:
      return "Wqm";
    case EDlgLibrary::DB:
      return "DB";
    case EDlgLibrary::Chk:
      return "Chk";
  }
  return "?";
}

inline const char* CallName(EDlgCall call) {
  switch (call) {
    case EDlgCall::DoModal:
      return "DoModal";
    case EDlgCall::DoModal2:
      return "DoModal2";
    case EDlgCall::DoModal3:
      return "DoModal3";
    case EDlgCall::DoModeless:
      return "DoModeless";
  }
  return "?";
}

// IsOpen has a name here, but the recorders of RecordAllTargets answer that query before they
// build a line, so it does not appear in their log.
inline const char* OwnOpName(EOwnDlgOp op) {
  switch (op) {
    case EOwnDlgOp::DoModal:
      return "DoModal";
    case EOwnDlgOp::Check:
      return "Check";
    case EOwnDlgOp::IsOpen:
      return "IsOpen";
    case EOwnDlgOp::Activate:
      return "Activate";
    case EOwnDlgOp::Create:
      return "Create";
    case EOwnDlgOp::Close:
      return "Close";
    case EOwnDlgOp::SetMembType:
      return "SetMembType";
    case EOwnDlgOp::NextStep:
      return "NextStep";
  }
  return "?";
}

inline const char* RunName(ERunKind k) {
  switch (k) {
    case ERunKind::Analysis:
      return "Analysis";
    case ERunKind::AnalysisAndDesign:
      return "AnalysisAndDesign";
    case ERunKind::Design:
      return "Design";
    case ERunKind::PreDesign:
      return "PreDesign";
    case ERunKind::AnalysisAndPreDesign:
      return "AnalysisAndPreDesign";
    case ERunKind::Pushover:
      return "Pushover";
    case ERunKind::NLTMHist:
      return "NLTMHist";
    case ERunKind::SlabDetail:
      return "SlabDetail";
    case ERunKind::SlabDetailLdsp:
      return "SlabDetailLdsp";
    case ERunKind::FoundationPile:
      return "FoundationPile";
    case ERunKind::CheckAnalysisModel:
      return "CheckAnalysisModel";
    case ERunKind::GenerateDesignModel:
      return "GenerateDesignModel";
    case ERunKind::ColumnMound:
      return "ColumnMound";
    case ERunKind::StructureStiffness:
      return "StructureStiffness";
  }
  return "?";
}

// The run controller, recorded; its answers are the test's.
struct RecRun : IDocRunController {
  explicit RecRun(Log* l) : log(l) {}
  BOOL HasOperation(ERunKind) override { return TRUE; }
  // A pinned design run logs "run Design pinned" and answers 1. Only GenerateDesignModel answers
  // nGenerated, so a test can vary that result apart from the other runs.
  int Run(CDBDoc*, ERunKind kind, BOOL bPinned) override {
    log->push_back(std::string("run ") + RunName(kind) + (bPinned ? " pinned" : ""));
    return kind == ERunKind::GenerateDesignModel ? nGenerated : 1;
  }
  BOOL IsAutoMembTypeMode(CDBDoc*) override { return bAuto; }
  // The document keeps its mode: the call is only logged and reported as done. The same holds for
  // SetModePost.
  BOOL SetModePre(CDBDoc*) override {
    log->push_back("SetModePre");
    return TRUE;
  }
  BOOL SetModePost(CDBDoc*) override {
    log->push_back("SetModePost");
    return TRUE;
  }
  Log* log;
  BOOL bAuto = TRUE;
  int nGenerated = 1;
};

// The table library, recorded: every kind is known as "<family letter><kind>".
struct RecTables : ITableViews {
  explicit RecTables(Log* l) : log(l) {}
  // Pre takes P, so Post is R and Prop is Q, which keeps names distinct across families: Post kind
  // 3 is "R3" and Pre kind 3 is "P3".
  static char Letter(ETableFamily f) {
    switch (f) {
      case ETableFamily::Pre:
        return 'P';
      case ETableFamily::Post:
        return 'R';
      case ETableFamily::Prop:
        return 'Q';
      case ETableFamily::Rebar:
        return 'B';
    }
    return '?';
  }
  std::string GetTableName(ETableFamily f, int nKind) override { return Letter(f) + std::to_string(nKind); }
  void SetTable(CView* v, ETableFamily f, int nKind, const T_TB_HINGE_PARAM* p) override {
    // The letter is wrapped in a string because adding a char to a literal would move the pointer
    // instead of joining text. Pre kind 12 with a parameter of kind 4 and a null view logs
    // "SetTable P12 param 4 no view".
    log->push_back("SetTable " + std::string(1, Letter(f)) + std::to_string(nKind) +
                   (p ? " param " + std::to_string(p->nKind) : "") + (v ? "" : " no view"));
  }
  void SwitchTab(CView*, int nTab) override { log->push_back("tab " + std::to_string(nTab)); }
  void AddSheet(CView*, const std::string& op, int nArg) override {
    // A negative argument is left out of the line, so -1 logs the operation alone. ActivateSheet
    // has no such rule and would log the -1.
    log->push_back(op + (nArg >= 0 ? " " + std::to_string(nArg) : ""));
  }
  void ActivateSheet(CView*, const std::string& op, int nArg) override {
    log->push_back(op + " " + std::to_string(nArg));
  }
  // The parameter is left as the caller passed it; a test steers only the answer, through
  // nHingeAnswer.
  int RunHingeParamDialog(int nKind, T_TB_HINGE_PARAM&) override {
    log->push_back("hinge dialog " + std::to_string(nKind));
    return nHingeAnswer;
  }
  int GetCheckMode() override { return nCheckMode; }
  int GetCheckerItemValue() override { return nItemValue; }
  void StartTracerMode() override { log->push_back("StartTracerMode"); }
  void SetCheckerTableFlag() override { log->push_back("checker flag"); }
  BOOL HasDockView(UINT) override { return TRUE; }
  // Toggling or showing a dock view only logs, so this answer stays the same until the test
  // changes bDockVisible.
  BOOL IsDockViewVisible(UINT) override { return bDockVisible; }
  void ShowHideDockView(UINT n) override { log->push_back("toggle dock " + std::to_string(n)); }
  BOOL ShowDockView(UINT n) override {
    log->push_back("show dock " + std::to_string(n));
    return TRUE;
  }
  void SwitchDockTab(UINT n, int nTab) override {
    log->push_back("dock " + std::to_string(n) + " tab " + std::to_string(nTab));
  }
  void UpdateDockChecks(UINT n) override { log->push_back("checks dock " + std::to_string(n)); }

  Log* log;
  int nHingeAnswer = IDOK;
  int nCheckMode = 0;
  int nItemValue = 0;
  BOOL bDockVisible = FALSE;
};

// The main frame that records the pinned command bar into the log, and the commands sent to
// it (not into the log).
class CmdFrame : public FakeMainFrame {
 public:
  explicit CmdFrame(Log* l) : m_log(l) {}
  void PinCommandBar() override { m_log->push_back("pin"); }
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override {
    // Only real commands count, so a query for the state of the same id leaves no entry. The id is
    // noted before the base class routes it, so a command that nothing handles is recorded too.
    if (nCode == CN_COMMAND) sent.push_back(nID);
    return FakeMainFrame::OnCmdMsg(nID, nCode, pCmdUI);
  }

  std::vector<UINT> sent;

 private:
  Log* m_log;
};

class DocCommandTest : public ::testing::Test {
 protected:
  // The catalogue, printer, modal handler and templates are in place before OnFileNew opens the
  // model, so the texts and boxes of that step already reach the recorders. The final Clear drops
  // them, and each test starts with empty records.
  void SetUp() override {
    CTestEnvMgr::Reset();
    CMsgQueue::Clear();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgPrinter::SetPrinter(&printer);
    SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      // A message box is noted by its text, any other dialog by its kind. The answer is read at
      // each call, so a test can change modalAnswer between two commands.
      return ModalResult{modalAnswer, {}, {}};
    });
    // Views of closed frames wait in goLater instead of being deleted at once, so a command that
    // closes its own view can still return through it.
    children.bViewsGoLater = true;
    app.RegisterDocTemplates();
    app.m_pMainWnd = &frame;
    AfxSetMainWndHandle(frame.GetSafeHwnd());
    h = CCommandHelper::GetInstance();
    // The interpreter is a single shared instance, so what an earlier test left in it would
    // otherwise carry over into this one.
    h->ResetForTest();
    I_ModelBase::m_bCanSelectMode = false;
    CDocTargets::Get().Reset();
    app.OnFileNew();
    CMsgQueue::Pump();
    doc = dynamic_cast<COvraDoc*>(app.GetModelDocument());
    // A fatal failure in SetUp keeps the test body from running, so tests can use doc without
    // checking it.
    ASSERT_NE(doc, nullptr);
    Clear();
  }
  // The order matters. The recorders go first because they capture this fixture. Documents close
  // while the printer and the modal handler still stand, so lines and boxes from closing have
  // somewhere to go. The global pointers to members are cleared last, before those members are
  // destroyed.
  void TearDown() override {
    CDocTargets::Get().Reset();
    h->ResetForTest();
    CTrussEditMemb::GetInstance()->SetEditMode(false);
    I_ModelBase::m_bCanSelectMode = false;
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    SetModalHandler(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    CMsgQueue::Clear();
  }

  // Messages still waiting in the queue are dropped, not delivered, so a command posted earlier
  // never runs. The model and its views stay as they are.
  void Clear() {
    log.clear();
    boxes.clear();
    frame.sent.clear();
    frame.printed.clear();
    printer.lines.clear();
    CMsgQueue::Clear();
  }
  // Goes through the loader that SetUp installs, so expected lines are built from the shipped
  // catalogue and follow its wording.
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
  // The command as the frame's routing hands it to the document.
  void Command(UINT nID) { ASSERT_TRUE(doc->OnCmdMsg(nID, CN_COMMAND, nullptr)) << nID; }
  // TRUE marks the text as typed by the user, as opposed to a command handed over by program code.
  int Type(const std::string& text) { return h->OnCommandLineInput(text, TRUE); }
  Log History() const {
    Log out;
    for (const PrintedLine& l : frame.printed) out.push_back(l.text);
    return out;
  }
  bool HistoryHas(const std::string& line) const {
    const Log hist = History();
    return std::find(hist.begin(), hist.end(), line) != hist.end();
  }
  std::string NotAvailable(UINT nID) const {
    return DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), GetDocCommandName(nID));
  }
  std::string Echo(const std::string& keyword) const {
    T_COMMAND_HELP_INFO row;
    // The row supplies the command's name for the brackets, so the expected line follows the
    // command table.
    h->FindCommand(row, keyword);
    return DBFormatMessage(T("IDS_MAIN_CMD_COMMAND_s"), keyword) + " (" + row.strName + ")";
  }
  // The WM_COMMAND ids waiting in the queue, but the object-snap reset that ending a command
  // posts.
  std::vector<UINT> Posted() const {
    std::vector<UINT> out;
    // Looks at the queue without pumping it, so the commands stay pending. Only the low word of
    // wParam is the id; the high word is ignored.
    for (const CMsgQueue::Msg& m : CMsgQueue::GetPending())
      if (m.message == WM_COMMAND && LOWORD(m.wParam) != ID_CMD_OSNAP) out.push_back(LOWORD(m.wParam));
    return out;
  }

  // Recorders behind every library dialog, dialog-bar mode, program dialog and file operation
  // that a row of the map names; the run controller and the table library recorded too.
  void RecordAllTargets() {
    // SetUp does not call this: a test that leaves it out runs with the targets just reset.
    CDocTargets& t = CDocTargets::Get();
    for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) {
      const T_DOC_ACTION& a = row.action;
      if (a.kind == EDocAction::LibDialog) {
        const std::string name = std::string("lib ") + LibName(a.lib) + " " + a.key;
        // The name is built here and captured by value, because the loop variables are gone when
        // the dialog is called. Key "X" of Cmd, called by DoModal with 1, 2 and 3, logs "lib Cmd X
        // DoModal 1 2 3" and answers IDOK whatever modalAnswer holds.
        t.libDialogs.Register(a.lib, a.key, [this, name](const T_LIB_DLG_CALL& c) {
          log.push_back(name + " " + CallName(c.call) + " " + std::to_string(c.p1) + " " + std::to_string(c.p2) + " " +
                        std::to_string(c.p3));
          return IDOK;
        });
      }
      if (a.kind == EDocAction::DlgBarMode || a.kind == EDocAction::ChangeMemb) {
        // The mode is copied into the recorder for the same reason. The optional parts appear only
        // when their pointers are set: mode 5 with sub-kind 2 and no change logs "mode 5 sub 2".
        t.dlgBarModes.Register(a.nMode, [this, nMode = a.nMode](const T_DLGBAR_PARAM& p) {
          std::string line = "mode " + std::to_string(nMode);
          if (p.pSubKind) line += " sub " + std::to_string(*p.pSubKind);
          if (p.pChange) line += " change " + std::to_string(p.pChange->nChangeKind);
          log.push_back(line);
          return 1;
        });
      }
      if (a.kind == EDocAction::FileOperation)
        t.fileOps.Register(a.nFileOp, [this, nOp = a.nFileOp](int nArg) {
          log.push_back("file op " + std::to_string(nOp) + " " + std::to_string(nArg));
          return 1;
        });
    }
    t.dlgBarModes.SetCloser([this] { log.push_back("close bar"); });
    for (const char* name :
         {"CBatchPrintFigureDlg", "CRefDBMainDlg", "CBatchAnalDlg", "CStructSeisReportInfoDlg", "CFigureLayerOptDlg",
          "CPreDesignDlg", "CMainSlabEdgePosDlg", "CMainTrussWizardDlg", "CTavrinDlg", "CToolsDlg", "CCreateMembDlg2"})
      t.ownDialogs.Register(name, [this, n = std::string(name)](const T_OWN_DLG_CALL& c) {
        // A query, so it leaves no line. The lookup adds an unknown name as false, so a dialog
        // counts as closed until the test sets open; logging Create or Close does not change that.
        if (c.op == EOwnDlgOp::IsOpen) return open[n] ? 1 : 0;
        std::string line = "own " + n + " " + OwnOpName(c.op);
        if (c.op == EOwnDlgOp::SetMembType) line += " " + std::to_string(c.n1);
        log.push_back(line);
        return 1;
      });
    // From here the shared targets point at members of this fixture, so TearDown has to reset them
    // before the members go.
    t.pTables = &tables;
    t.SetRunController(&run);
  }

  CTempFolder folder;
  // Declared after folder because it reads its path, and before app so that the application is
  // constructed with the configuration folder already redirected. Destruction runs backwards, so
  // the variable is restored before the folder object goes.
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  // Stands before frame, run and tables, which keep its address.
  Log log;
  std::vector<std::string> boxes;
  int modalAnswer = IDOK;
  RecPrinter printer;
  FakeChildFactory children;
  COvraApp app;
  CmdFrame frame{&log};
  RecRun run{&log};
  RecTables tables{&log};
  std::map<std::string, bool> open;  // program dialogs that answer IsOpen
  CCommandHelper* h = nullptr;
  // Not owned. A command that closes or replaces the model leaves this pointer stale, so fetch it
  // again from the application afterwards.
  COvraDoc* doc = nullptr;
};

}  // namespace doccmd
