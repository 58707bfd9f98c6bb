// The export dialog of the batch figure print: what it hands the figure generator, and the
// messages with which it stays open.
#include "src/print/batchprintexport2dwg.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "shippedcatalogue.h"
#include "src/dialogs/exportfiledlg.h"

namespace fs = std::filesystem;

namespace {

// Tests the export dialog without a screen: a fake target logs the folder and extension it is
// given, and a Boxes object answers modal requests and logs them. The fixture connects the target
// to the dialog and makes a root folder named after the process, so parallel runs do not share it.
// A test sets the folder text and file type row, runs a handler and compares both logs. Boxes must
// exist before a handler that may ask something, since it installs the modal handler for its own
// lifetime.
struct FakeFigure : IDWGFileTarget {
  std::vector<std::string> calls;
  void SetDWGFilePath(const std::string& folder) override { calls.push_back("path " + folder); }
  void SetDWGFileExt(const std::string& ext) override { calls.push_back("ext " + ext); }
};

// Answers every modal request from a queue (empty: OK for a question, the folder browser
// cancelled) and keeps the kind and text of each.
class Boxes {
 public:
  // The handler captures this object, so it must not stay installed after the object is gone; the
  // destructor puts the earlier handler back.
  Boxes() {
    m_old = SetModalHandler([this](const ModalRequest& req) {
      // A message box is logged as its text alone, another request as its kind, title and starting
      // folder, such as "<kind> <title> @/m/".
      shown.push_back(req.kind == "MessageBox" ? req.text : req.kind + " " + GetModalParam(req, "title") + " @" +
                                                                 GetModalParam(req, "folder"));
      ModalResult r;
      r.code = req.kind == "MessageBox" ? IDOK : IDCANCEL;
      if (!answers.empty()) {
        r = answers.front();
        answers.pop_front();
      }
      return r;
    });
  }
  ~Boxes() { SetModalHandler(std::move(m_old)); }
  std::vector<std::string> shown;
  std::deque<ModalResult> answers;

 private:
  ModalHandler m_old;
};

// Expected texts are read from the same catalogue as the dialog's, so this works only after SetUp
// has set the load function.
std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

class BatchPrintExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    root = fs::temp_directory_path() / ("calyra-export716-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same number may have left behind.
    fs::remove_all(root);
    fs::create_directories(root);
    dlg.m_pFigure = &figure;
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    fs::remove_all(root);
  }

  fs::path root;
  // Declared before dlg, which keeps a pointer to it, so the target is destroyed later than the
  // dialog.
  FakeFigure figure;
  CBatchPrintExport2DWG dlg;
};

TEST_F(BatchPrintExportTest, OpensOnTheDxfRowAndTheModelFilesFolder) {
  EXPECT_EQ(CBatchPrintExport2DWG::GetFileTypes(),
            (std::vector<std::string>{"AutoCAD Drawing (*.dwg)", "AutoCAD DXF (*.dxf)"}));
  dlg.OnInitDialog("/m/tower.tvlq");
  EXPECT_EQ(dlg.m_nFileType, CBatchPrintExport2DWG::ROW_DXF);
  EXPECT_EQ(dlg.m_strFolder, "/m/") << "the model's folder, not the model file's path";
  dlg.OnInitDialog("");
  EXPECT_EQ(dlg.m_strFolder, "") << "a model never saved has no folder";
}

TEST_F(BatchPrintExportTest, ExportHandsTheFolderWithASeparatorAndTheDxfExtension) {
  Boxes boxes;
  dlg.OnInitDialog("/m/tower.tvlq");
  dlg.m_strFolder = root.string();  // typed without a separator
  ASSERT_TRUE(dlg.OnExport());
  EXPECT_EQ(figure.calls, (std::vector<std::string>{"path " + root.string() + "/", "ext .dxf"}));
  EXPECT_EQ(dlg.GetAcceptedFolder(), root.string() + "/");
  // An existing folder raises no question.
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BatchPrintExportTest, EveryRefusalShowsItsMessageAndKeepsTheDialogOpen) {
  fs::create_directories(root / "file-parent");
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // cases run.
  std::ofstream(root / "a-file") << "x";
  struct Case {
    const char* name;
    std::string folder;
    int row;
    std::vector<int> answers;  // the questions' answers
    std::vector<std::string> shown;
  };
  // A folder cannot be made beneath a regular file, so creation fails even after the user agrees.
  // That case therefore shows two boxes: the question, then the failure.
  const std::string blocked = (root / "a-file" / "sub").string();
  const std::string declined = (root / "new").string();
  const Case cases[] = {
      {"empty folder", "", 1, {}, {T("IDS_REPORT_TXT_PLSSELPATH")}},
      {"the DWG row", root.string(), 0, {}, {T("IDS_BATCHPRINT_DWG_NOT_WRITABLE")}},
      {"creation declined", declined, 1, {IDCANCEL}, {SubstituteMsgArgs(T("IDS_REPORT_TXT_NOPATH"), {declined})}},
      {"cannot be created",
       blocked,
       1,
       {IDOK, IDOK},
       {SubstituteMsgArgs(T("IDS_REPORT_TXT_NOPATH"), {blocked}),
        SubstituteMsgArgs(T("IDS_REPORT_TXT_CANNOTCRTPATH"), {blocked})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case starts with an empty log and leaves no unused answers for the
    // next case.
    Boxes boxes;
    for (int a : c.answers) boxes.answers.push_back(ModalResult{a, {}, {}});
    figure.calls.clear();
    dlg.m_strFolder = c.folder;
    dlg.m_nFileType = c.row;
    EXPECT_FALSE(dlg.OnExport());
    EXPECT_EQ(boxes.shown, c.shown);
    EXPECT_TRUE(figure.calls.empty()) << "nothing handed over";
    EXPECT_EQ(dlg.m_strFolder, c.folder) << "the folder text stays";
  }
  // Declining the question must leave the disk as it was.
  EXPECT_FALSE(fs::exists(declined));
}

TEST_F(BatchPrintExportTest, AMissingFolderThreeLevelsDeepIsAskedForCreatedAndHandedOver) {
  // With no answers queued the question gets OK. One question covers the three missing levels a, b
  // and c.
  Boxes boxes;
  const fs::path deep = root / "a" / "b" / "c";
  dlg.m_strFolder = deep.string();
  // Set by hand because this test does not call OnInitDialog, which would choose the row.
  dlg.m_nFileType = CBatchPrintExport2DWG::ROW_DXF;
  ASSERT_TRUE(dlg.OnExport());
  EXPECT_EQ(boxes.shown, std::vector<std::string>{SubstituteMsgArgs(T("IDS_REPORT_TXT_NOPATH"), {deep.string()})});
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(figure.calls, (std::vector<std::string>{"path " + deep.string() + "/", "ext .dxf"}));
}

TEST_F(BatchPrintExportTest, BrowseStartsAtTheFolderTextAndTakesTheChosenFolderWithASeparator) {
  Boxes boxes;
  dlg.m_strFolder = "/m/";
  ModalResult chosen;
  chosen.code = IDOK;
  chosen.path = "/out/dwg";
  boxes.answers.push_back(chosen);
  dlg.OnBrowse();
  EXPECT_EQ(dlg.m_strFolder, "/out/dwg/");
  // The queue is empty by now, so the browser returns IDCANCEL and the text stays.
  dlg.OnBrowse();  // cancelled
  EXPECT_EQ(dlg.m_strFolder, "/out/dwg/");
  const std::string browser = std::string(CFolderDialog::kClassName) + " " + T("IDS_REPORT_TXT_FILE_OPENFOLDER");
  // The second browser starts at /out/dwg/, the folder taken from the first.
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{browser + " @/m/", browser + " @/out/dwg/"}));
}

}  // namespace
