// The text model files through the document's commands, the start-up message and the command
// line: answered file dialogs, the written files and the records of the new model.
#include "src/app/textmodeltargets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/doccommandfixture.h"
#include "platform/db/classmatl.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbutil.h"
#include "platform/db/textmodelutil.h"
#include "src/common/regmsgs.h"

namespace {

namespace fs = std::filesystem;

class TextModelTargetsTest : public doccmd::DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    CTextModelTargets::Install();
    // A folder of its own: the tests of this suite run side by side in separate processes.
    std::string tmpl = (fs::temp_directory_path() / "textmodeltargets-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // Every file dialog is answered with the next path.
    SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      ModalResult res{IDOK, {}, {}};
      if (r.kind == "FileDialog" && !answers.empty()) {
        res.path = answers.front();
        answers.erase(answers.begin());
      }
      return res;
    });
  }
  void TearDown() override {
    IDBUtil::SetInstance(nullptr);
    DocCommandTest::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  DB_CDataBase* DB() { return CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB(); }
  // Two nodes on the new model's base story, made in one step.
  void MakeModel() {
    CDBCommandGuard step(DB(), "model");
    T_PONT_D p;
    p.nStorK = DB()->GetClassStor()->GetBaseStor();
    p.nNo = 1;
    DB()->GetClassPont()->PrivateAdd(1, p);
    p.x = 5000;
    p.nNo = 2;
    DB()->GetClassPont()->PrivateAdd(2, p);
  }
  fs::path dir;
  std::vector<std::string> answers;
};

TEST_F(TextModelTargetsTest, ExportThenImportThroughTheFileCommands) {
  MakeModel();
  const auto before = DB()->GetClassPont()->GetRecords();
  const auto materials = DB()->GetTable<CClassMatl>()->GetRecords();
  const auto sections = DB()->GetTable<CClassSect>()->GetRecords();
  answers = {(dir / "m.wyk").string()};
  Command(32836);
  ASSERT_TRUE(fs::exists(dir / "m.wyk"));

  answers = {(dir / "m.wyk").string()};
  Command(32831);
  CMsgQueue::Pump();
  ASSERT_NE(nullptr, CDBDoc::m_pDBDoc);
  EXPECT_EQ(before, DB()->GetClassPont()->GetRecords());
  // The new model's own materials and sections are not added twice.
  EXPECT_EQ(materials, DB()->GetTable<CClassMatl>()->GetRecords());
  EXPECT_EQ(sections, DB()->GetTable<CClassSect>()->GetRecords());
  EXPECT_EQ(1, DB()->GetUndoCtrl()->GetUndoCount());

  answers = {(dir / "m.kxf").string()};
  doc = dynamic_cast<COvraDoc*>(CDBDoc::m_pDBDoc);
  Command(32837);
  std::ifstream in(dir / "m.kxf");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, text.find(", 2, 5, 0, 0, 1")) << text;  // metres

  printer.lines.clear();
  frame.printed.clear();
  Command(35005);
  EXPECT_TRUE(HistoryHas(NotAvailable(35005)));
}

TEST_F(TextModelTargetsTest, TheStartUpMessageImportsTheNamedFileIntoANewModel) {
  std::ofstream(dir / "start.wyk") << "*STORY\n  1F, 0, 3000\n*NODE\n  1, 1F, 1, 100, 200, 0, 1\n";
  app.m_args = {"startwithwyk", (dir / "start.wyk").string()};
  frame.SendMessage(WM_START_WITH_WYK_FILE, 0, 0);
  CMsgQueue::Pump();
  ASSERT_NE(nullptr, CDBDoc::m_pDBDoc);
  T_PONT_D p;
  ASSERT_TRUE(DB()->GetClassPont()->Get(1, p));
  EXPECT_EQ(100.0, p.x);
  EXPECT_EQ(200.0, p.y);
  app.m_args.clear();
}

TEST_F(TextModelTargetsTest, CommandLinesAddANodeAfterTheRecordsInTheSameUndoStep) {
  std::ofstream(dir / "step.wyk") << "*STORY\n  1F, 0, 3000\n*NODE\n  1, 1F, 1, 0, 0, 0, 1\n*COMMAND\nCP\n1000,2000\n\n";
  DB()->GetClassStor();
  ASSERT_TRUE(CTextModelTargets::GetUtil().ImportWYKFile((dir / "step.wyk").string(), 1));
  CMsgQueue::Pump();
  const auto& pont = DB()->GetClassPont()->GetRecords();
  ASSERT_EQ(2u, pont.size());
  const T_PONT_D& added = std::next(pont.begin())->second;
  EXPECT_EQ(1000.0, added.x);
  EXPECT_EQ(2000.0, added.y);
  EXPECT_EQ(1, DB()->GetUndoCtrl()->GetUndoCount());
}

}  // namespace
