// The safety report's keyword "SSR" and the seismic capacity report's document command: what
// they check before the output options, the options dialog, and the outputs it starts.
#include <algorithm>
#include <filesystem>

#include "app/doccommandfixture.h"
#include "platform/base/process.h"
#include "platform/base/reporteditorlib.h"
#include "src/frame/loadwordlib.h"
#include "platform/db/classbdif.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classseis.h"
#include "platform/db/dlgmodelessmgr.h"
#include "src/app/viewcmdhost.h"
#include "src/reports/structreportoutput.h"

namespace fs = std::filesystem;

namespace doccmd {

// Fixture that replaces the options dialog, the preview windows and, where a test needs it, the
// process starter with recorders. A test sets the mode and the model data, chooses the dialog's
// reply in m_answer and m_output, runs a command, and then looks at the boxes, the previews made
// and shown, or the files written.
class StructReportCommandTest : public DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    // Message boxes are recorded by their text and answered with OK. Any other dialog is recorded
    // as kind, caption and proposed output, and gets the reply the test has chosen.
    SetModalHandler([this](const ModalRequest& r) {
      if (r.kind == "MessageBox") {
        boxes.push_back(r.text);
        return ModalResult{IDOK, {}, {}};
      }
      boxes.push_back(r.kind + " " + GetModalParam(r, "caption") + " " + GetModalParam(r, "output"));
      ModalResult res{m_answer, {}, {}};
      // The output code decides what happens after OK: in these tests "0" writes the workbook, "1"
      // the Word document, and "2" shows the preview.
      res.values["output"] = m_output;
      return res;
    });
    CStructReportOutput::SetPreviewWindows(
        [this](EStructReport kind, CDBDoc* pDoc) {
          ++m_made;
          // The counter's address takes the place of a window: it is registered under the
          // preview's id, and the show callback checks that it gets the same pointer back.
          pDoc->GetDlgCtrl()->Register(CStructReportOutput::PreviewId(kind), &m_made);
          return true;
        },
        [this](EStructReport kind, void* p) {
          m_shown.push_back(std::to_string(CStructReportOutput::PreviewId(kind)) + (p == &m_made ? " same" : " other"));
        });
  }
  // The callbacks refer to the fixture, so they are removed before it goes away. Settings that
  // just one test makes are reset here as well, which covers a test that stopped early.
  void TearDown() override {
    CStructReportOutput::SetPreviewWindows(nullptr, nullptr);
    calyra::SetProcessStarterForTest(nullptr);
    CProduct::SetProgramPathForTest("");
    IReportEditorLib::SetGetter(nullptr);
    CLoadWordLib::GetInstance().FreeEditorLibrary();
    DocCommandTest::TearDown();
  }
  // Switches the document mode and the 3D result view together, so that a check of either one
  // gives the same answer.
  void ResultMode(bool bOn) {
    doc->SetMode(bOn ? CDBDoc::MODE_POST : CDBDoc::MODE_PRE);
    doc->SetPost3DMode(bOn);
  }
  // An assertion in a helper ends the helper and not the calling test.
  void SetLoadControl(int bSeismic) {
    T_LDCT_D ldct;
    ldct.bSeismicLoad = bSeismic;
    ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetTable<CClassLdct>()->TR_Replace(1, ldct));
  }
  void SetSeismic(double s) {
    SetLoadControl(1);
    T_SEIS_D seis;
    seis.nCodeType = 3;
    // Fills in each code's entry alike, so the outcome does not depend on which entry the code
    // type selects.
    for (T_SEIS_CODE& c : seis.code) {
      c.dS = s;
      c.dImportance = 1.5;
      c.dFa = 1.0;
    }
    ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetTable<CClassSeis>()->TR_Replace(CClassSeis::kKey, seis));
  }

  int m_answer = IDOK;
  std::string m_output = "2";
  int m_made = 0;
  std::vector<std::string> m_shown;
};

TEST_F(StructReportCommandTest, SsrOpensItsOptionsOnlyInResultModeWithSeismicLoads) {
  // The 2 at the end is the output choice with which the dialog opens, as the modal handler
  // records it.
  const std::string options = "CStructReportInfoDlg 구조 안전 확인서 출력 옵션 2";
  const struct {
    const char* state;
    bool bDoc, bResult;
    int nLdct;  // -1: no load control record
    int nResult;
    std::vector<std::string> boxes;
  } cases[] = {
      {"no document", false, true, 1, 0, {}},
      {"modelling mode", true, false, 1, 1, {}},
      {"no load control", true, true, -1, 0, {}},
      {"no seismic loads", true, true, 0, 1, {T("IDS_MAIN_CANNOT_PRINT_SAFE_REPORT")}},
      {"seismic loads", true, true, 1, 1, {options}},
  };
  // Cancelling keeps the last row at the options dialog, so the check after the loop can expect no
  // preview.
  m_answer = IDCANCEL;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    ResultMode(c.bResult);
    // Rows run one after the other on the same document, so the record left by an earlier row has
    // to be deleted to get the state without load control.
    if (c.nLdct < 0)
      doc->GetMDBCtrl()->GetDB()->GetTable<CClassLdct>()->TR_Del(1);
    else
      SetLoadControl(c.nLdct);
    Clear();
    // The command looks at the global document pointer. It is cleared after the model was prepared
    // through doc, and put back straight after the run for the next row.
    CDBDoc::m_pDBDoc = c.bDoc ? doc : nullptr;
    T_COMMAND_HELP_INFO entry;
    ASSERT_TRUE(h->FindCommand(entry, "SSR"));
    // The results differ even where no box appears: 0 without a document or load control record, 1
    // in modelling mode.
    EXPECT_EQ(h->RunCommand(entry, nullptr), c.nResult);
    CDBDoc::m_pDBDoc = doc;
    EXPECT_EQ(boxes, c.boxes);
  }
  EXPECT_EQ(m_made, 0);
}

TEST_F(StructReportCommandTest, PrintViewMakesOnePreviewAndShowsItAgainAndCloseStartsNothing) {
  ResultMode(true);
  SetLoadControl(1);
  m_answer = IDCANCEL;  // "닫기"
  Type("SSR");
  EXPECT_EQ(m_made, 0);
  EXPECT_TRUE(m_shown.empty());
  m_answer = IDOK;
  // The first run makes and registers a preview; the second has to find it by its id and show it
  // again.
  for (int i = 0; i < 2; ++i) {
    Type("SSR");
    // A model edit between the two does not make a new preview.
    SetLoadControl(1);
  }
  EXPECT_EQ(m_made, 1);
  EXPECT_EQ(m_shown, (std::vector<std::string>{"7375 same", "7375 same"}));
  EXPECT_EQ(doc->GetDlgCtrl()->GetDlg(7375), &m_made);
  // A preview that cannot be made shows nothing.
  doc->GetDlgCtrl()->Remove(7375);
  // The new maker reports failure and registers nothing, so the show callback must not be reached
  // and the list keeps its two entries.
  CStructReportOutput::SetPreviewWindows([](EStructReport, CDBDoc*) { return false; },
                                         [this](EStructReport, void*) { m_shown.push_back("shown"); });
  Type("SSR");
  EXPECT_EQ(m_shown.size(), 2u);
}

TEST_F(StructReportCommandTest, TheWorkbookAndTheWordDocumentAreWrittenBesideTheModelAndOpened) {
  CProduct::SetProgramPathForTest(CALYRA_BINARY_DIR);
  CLoadWordLib::InstallReportEditorHost();
  std::vector<std::vector<std::string>> started;
  calyra::SetProcessStarterForTest([&started](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  ResultMode(true);
  SetLoadControl(1);
  T_BDIF_D bdif;
  bdif.strProject = "한빛 빌딩";
  ASSERT_TRUE(doc->GetMDBCtrl()->GetDB()->GetTable<CClassBdif>()->TR_Replace(CClassBdif::kKey, bdif));
  // The model's path decides where the report goes: "tower.tvlq" leads to "tower.xlsx" or
  // "tower.docx" in the same folder.
  doc->SetPathName((folder.Path() / "tower.tvlq").string(), false);
  doc->SetTitle("tower");
  const struct {
    const char* code;
    const char* file;
  } cases[] = {{"0", "tower.xlsx"}, {"1", "tower.docx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    started.clear();
    m_output = c.code;
    Type("SSR");
    const fs::path out = folder.Path() / c.file;
    EXPECT_TRUE(fs::exists(out));
    ASSERT_EQ(started.size(), 1u);
    // The file to open is the last argument; which program comes before it is not checked.
    EXPECT_EQ(started[0].back(), out.string());
  }
  EXPECT_EQ(m_made, 0);
}

TEST_F(StructReportCommandTest, TheSeismicReportCommandChecksTheSeismicDataInResultModeOnly) {
  CViewCmdHostImpl::Install();
  // Builds a new command state each time, so an earlier answer cannot carry over.
  auto enabled = [this] {
    CCmdUI ui(34839);
    ui.DoUpdate(doc, TRUE);
    return ui.m_bEnabled;
  };
  EXPECT_FALSE(enabled()) << "modelling mode";
  ResultMode(true);
  EXPECT_TRUE(enabled());

  // Far below the 0.15 used further down: the command shows the message about the minimum and does
  // not open the options.
  SetSeismic(0.0014);  // PGA 0.001
  Clear();
  Command(34839);
  EXPECT_EQ(boxes, std::vector<std::string>{T("IDS_MAIN_CANNOT_PRINT_SAFE_REPORT_MIN")});

  SetSeismic(0.15);
  Clear();
  m_answer = IDOK;
  Command(34839);
  EXPECT_EQ(boxes, std::vector<std::string>{"CStructReportInfoDlg 내진능력 확인서 출력 옵션 2"});
  // This report has a preview id of its own, so its window is kept apart from that of the safety
  // report.
  EXPECT_EQ(m_shown, std::vector<std::string>{"8080 same"});
}

}  // namespace doccmd
