// Every command of the command table and of the document's command map, with no target
// registered anywhere (no program dialog, no library, no table, no file operation): each one
// acts (a box, a command to the main window, a prompt, a message, a change of the model or of
// the views) or writes its one not-available line. Dialogs are answered as the program's UI
// answers them: message boxes and file dialogs by the window, every other kind only when it is
// registered.
#include "app/doccommandfixture.h"
#include "platform/base/process.h"
#include "platform/db/classpont.h"

namespace doccmd {
namespace {

class EmptyTargetsTest : public DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    SetModalHandler([this](const ModalRequest& r) {
      if (r.kind == "MessageBox" || r.kind == "FileDialog" || r.kind == "CMainFileFinderNewDlg") {
        boxes.push_back(r.kind == "MessageBox" ? r.text : r.kind);
        return ModalResult{};  // cancelled, or "no"
      }
      return RunRegisteredDialog(r);
    });
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    h->EndCommand(TRUE, TRUE);  // what a command changed for its length goes back
    calyra::SetProcessStarterForTest(nullptr);
    DocCommandTest::TearDown();
  }

  // A fresh start for the next command: nothing running, a model in modelling mode, empty
  // recorders.
  void Reset() {
    h->EndCommand(TRUE, TRUE);
    h->ResetForTest();
    doc = dynamic_cast<COvraDoc*>(app.GetModelDocument());
    if (!doc) {
      app.OnFileNew();
      doc = dynamic_cast<COvraDoc*>(app.GetModelDocument());
    }
    ASSERT_NE(doc, nullptr);
    doc->GetRunCtrl()->CancelAndDiscard();
    if (!doc->IsPreMode()) doc->SetModePre();
    // Something to undo, something to redo and a free node: U, R and EP have their work.
    DB_CDataBase* db = doc->GetMDBCtrl()->GetDB();
    ASSERT_TRUE(db->GetClassPont()->TR_Add(++nKey, {1.0, 2.0, 3.0}));
    ASSERT_TRUE(db->GetClassPont()->TR_Add(++nKey, {4.0, 5.0, 6.0}));
    db->GetUndoCtrl()->Undo(1);
    Clear();
    started.clear();
    listener.codes.clear();
    nUndo = doc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount();
  }

  // Whatever the command did that a user sees, but lines of the history (judged apart).
  std::vector<std::string> Effects() {
    std::vector<std::string> out;
    for (const std::string& b : boxes) out.push_back("box " + b);
    for (UINT n : frame.sent) out.push_back("sent " + std::to_string(n));
    for (UINT n : Posted()) out.push_back("posted " + std::to_string(n));
    for (const std::string& l : printer.lines) out.push_back("message " + l);
    for (const std::string& l : log) out.push_back("target " + l);
    for (const auto& argv : started) out.push_back("started " + argv.front());
    if (!listener.codes.empty()) out.push_back("broadcast");
    if (h->IsCommandActive()) out.push_back("waits");
    if (CDBDoc::m_pDBDoc != doc)
      out.push_back("other model");
    else if (doc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount() != nUndo)
      out.push_back("model changed");
    return out;
  }

  std::string NotAvailableLine(const std::string& name) const {
    return DBFormatMessage(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), name);
  }

  Listener listener;
  std::vector<std::vector<std::string>> started;
  int nUndo = 0;
  UINT nKey = 0;
};

TEST_F(EmptyTargetsTest, EveryKeywordOfTheCommandTableActsOrSaysItIsNotAvailable) {
  h->RegisterCommands();
  const std::vector<T_COMMAND_HELP_INFO> table = h->GetTable();
  ASSERT_GT(table.size(), 100u);
  std::vector<std::string> silent;
  std::map<std::string, bool> notAvailable;
  for (const T_COMMAND_HELP_INFO& row : table) {
    if (row.strCommand.empty() || row.nKind == CMDKIND_HEADER) continue;
    SCOPED_TRACE(row.strCommand);
    Reset();
    // The program's own rows come from program code, the others are typed.
    h->OnCommandLineInput(row.strCommand, row.nKind == CMDKIND_PROGRAM ? FALSE : TRUE);
    const Log hist = History();
    const bool bSaid = std::find(hist.begin(), hist.end(), NotAvailableLine(row.strCommand)) != hist.end();
    notAvailable[row.strCommand] = bSaid;
    // The echo of a typed command says only that it started.
    const bool bOnlyEcho = hist.empty() || (hist.size() == 1 && hist[0] == Echo(row.strCommand));
    if (!bSaid && bOnlyEcho && Effects().empty()) silent.push_back(row.strCommand);
  }
  // The building data and the safety report act only in result mode and do nothing in the
  // modelling mode the model is in.
  EXPECT_EQ(silent, (std::vector<std::string>{"BIS", "SSR"}));
  // The commands whose dialog or subsystem is not there yet say so.
  for (const char* keyword : {"SI", "BI", "AI", "CAD", "CADLIST", "MR", "FR", "WR", "CRI", "BL", "AD", "LC", "AP",
                              "DRR", "MC", "OP", "QS", "DP", "DPO", "NS", "NR", "NA"})
    EXPECT_TRUE(notAvailable[keyword]) << keyword;
}

TEST_F(EmptyTargetsTest, EveryIdOfTheDocumentsCommandMapActsOrSaysItIsNotAvailable) {
  std::vector<UINT> silent;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) {
    SCOPED_TRACE(row.nID);
    Reset();
    // An id that the document shows disabled cannot be chosen.
    CCmdUI ui(row.nID);
    ui.DoUpdate(doc, TRUE);
    if (!ui.m_bEnabled) continue;
    Clear();
    Command(row.nID);
    const Log hist = History();
    const bool bSaid = std::find(hist.begin(), hist.end(), NotAvailable(row.nID)) != hist.end();
    if (!bSaid && hist.empty() && Effects().empty()) silent.push_back(row.nID);
  }
  EXPECT_EQ(silent, std::vector<UINT>{});
}

TEST_F(EmptyTargetsTest, ADialogThatIsRegisteredOpensAndTheLineIsNotWritten) {
  std::vector<std::string> opened;
  RegisterModalDialog("CCmdInfoBuildingDlg", [&](const ModalRequest& r) {
    opened.push_back(r.kind);
    return ModalResult{};
  });
  Reset();
  Type("BI");
  RegisterModalDialog("CCmdInfoBuildingDlg", nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"CCmdInfoBuildingDlg"});
  EXPECT_EQ(History(), Log{Echo("BI")});

  // The same command from the ribbon (34718 hands "BI" over), once the dialog is gone again.
  Reset();
  Command(34718);
  EXPECT_EQ(History(), (Log{Echo("BI"), NotAvailableLine("BI")}));
  EXPECT_FALSE(h->IsCommandActive());
}

}  // namespace
}  // namespace doccmd
