// The foundation file's export under a real X server: on an analysed model its command shows
// the options dialog, ticking the story box enables the story list, and the second story with OK
// writes the file for that story.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/modal.h"
#include "platform/db/classstor.h"
#include "platform/db/results/resultfixture.h"
#include "platform/ui/wxbridge.h"
#include "src/app/docexport.h"
#include "src/foundation/ui/zqkexportoptdlgwnd.h"
#include "src/foundation/zqkexportoptdlg.h"
#include "ui/renderviewfixture.h"

namespace {

namespace fs = std::filesystem;
using namespace renderviewfixture;

constexpr UINT ID_EXPORT_FOUNDATION_FILE = 34227;

// Searches the live top-level windows and skips a dialog that exists but is hidden, so null means
// that none is on screen. The second step uses this to wait for opening, the third to wait for
// closing.
CZQK_ExportOptDlgWnd* FindDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<CZQK_ExportOptDlgWnd*>(w); d && d->IsShown()) return d;
  return nullptr;
}

// The flags start at the opposite of what is expected, so a step that never ran fails the
// assertions instead of passing by default.
struct Seen {
  std::string title;
  int id = 0;
  bool listEnabledAtStart = true;
  bool listEnabledWhenTicked = false;
  std::vector<std::string> stories;
  UINT writtenStory = 99;
  // Holds the writer's return value. It starts at -1 because the last step waits for a value of 0
  // or more.
  int written = -1;
  std::vector<std::string> messages;
};

TEST(ZqkExportOptDlg, TheChosenStoryOfTheOptionsDialogIsTheStoryOfTheWrittenFile) {
  const fs::path folder = fs::temp_directory_path() / "calyra-ui-vqz";
  // The folder name is fixed, so leftovers of an earlier run are cleared first; a file found later
  // comes from this run.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "small.vqz";
  Seen seen;
  // Declared outside the steps because the installed handler calls it by reference long after the
  // first step has returned.
  ModalHandler program;
  RunSteps("calyra-ui-test-vqzexport",
           {
               [&](CRenderViewWnd*) {
                 CDBDoc* doc = CDBDoc::m_pDBDoc;
                 std::string error;
                 EXPECT_TRUE(CResultFixture::Load(
                     (fs::path(CALYRA_SOURCE_DIR) / "tests" / "fixtures" / "foundation" / "small.json").string(),
                     *doc->GetMDBCtrl(), error))
                     << error;
                 DB_CDataBase* db = doc->GetMDBCtrl()->GetDB();
                 CDBCommandGuard step(db, "stories");
                 for (UINT i : {1u, 2u}) {
                   T_STOR_D st;
                   st.strName = std::to_string(i) + "F";
                   st.dHeight = 3000;
                   db->GetClassStor()->PrivateAdd(CClassStor::kFirstStoryKey + i, st);
                 }
                 // The file dialog and the message boxes are answered here; the options dialog
                 // is the program's own window.
                 program = SetModalHandler([&](const ModalRequest& r) {
                   if (r.kind == "FileDialog") return ModalResult{IDOK, target.string(), {}};
                   if (r.kind == "MessageBox") {
                     seen.messages.push_back(r.text);
                     return ModalResult{IDOK, {}, {}};
                   }
                   // Other requests go to the handler that was installed before, which is how the
                   // real options dialog gets to open.
                   return program(r);
                 });
                 CDocExportTargets& t = CDocExportTargets::Get();
                 auto writer = t.foundationWriter;
                 // The original writer is captured by value, since the local variable ends with
                 // this step while the wrapper is called later. The wrapper notes the story key
                 // and still writes the file.
                 t.foundationWriter = [&seen, writer](CDBDoc* d, const std::string& path, UINT nStory, int bStage,
                                                      int bStiff) {
                   seen.writtenStory = nStory;
                   seen.written = writer(d, path, nStory, bStage, bStiff);
                   return seen.written;
                 };
                 // Posted, so the command runs after this step has returned and the guard on the
                 // story edits has ended.
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_EXPORT_FOUNDATION_FILE, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CZQK_ExportOptDlgWnd* dlg = FindDialog();
                 // Returning false leaves the step unfinished until the dialog appears.
                 if (!dlg) return false;
                 seen.title = FromWx(dlg->GetTitle());
                 seen.id = dlg->GetId();
                 wxChoice* list = dlg->GetStoryList();
                 seen.listEnabledAtStart = list->IsEnabled();
                 for (unsigned i = 0; i < list->GetCount(); ++i) seen.stories.push_back(FromWx(list->GetString(i)));
                 wxCheckBox* box = dlg->GetOtherStoryCheck();
                 box->SetValue(true);
                 // SetValue changes the box without sending an event, so the click is made by hand
                 // to reach the dialog's handler.
                 wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
                 tick.SetInt(1);
                 tick.SetEventObject(box);
                 box->GetEventHandler()->ProcessEvent(tick);
                 seen.listEnabledWhenTicked = list->IsEnabled();
                 // Index 1 is "2F", stored under kFirstStoryKey + 2, the key expected from the
                 // writer below.
                 list->SetSelection(1);
                 wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                 ok.SetEventObject(dlg->FindWindow(wxID_OK));
                 dlg->GetEventHandler()->ProcessEvent(ok);
                 return true;
               },
               [&](CRenderViewWnd*) { return seen.written >= 0 && !FindDialog(); },
           },
           StepView::InFront);
  // The handler refers to locals of this test, so it must be removed before they go out of scope.
  SetModalHandler(nullptr);

  EXPECT_EQ(seen.title, "Tarvel VQZ File");
  EXPECT_EQ(seen.id, 817);
  EXPECT_FALSE(seen.listEnabledAtStart);
  EXPECT_TRUE(seen.listEnabledWhenTicked);
  EXPECT_EQ(seen.stories, (std::vector<std::string>{"1F", "2F"}));
  EXPECT_EQ(seen.writtenStory, CClassStor::kFirstStoryKey + 2);
  EXPECT_EQ(seen.written, 1);
  std::ifstream in(target, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("<Key xsi:type=\"xsd:string\">ColumnTable</Key>"), std::string::npos);
  EXPECT_EQ(seen.messages.size(), 1u) << "the completion message";
  fs::remove_all(folder);
}

}  // namespace
