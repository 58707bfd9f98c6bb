// The page of "Reference DB" that imports from an existing file, in the running program: a folder
// search over a temporary tree with three matching files lists the heading and the three paths.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/modelfile.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/exportfiledlg.h"
#include "src/dialogs/refdbfinddlg.h"
#include "src/dialogs/ui/refdbfindpage.h"
#include "src/dialogs/ui/refdbwnd.h"
#include "ui/renderviewfixture.h"

namespace fs = std::filesystem;

namespace {

using namespace renderviewfixture;

TEST(RefDBFindUi, AFolderSearchListsTheHeadingAndTheThreeMatchingFiles) {
  std::string tmpl = (fs::temp_directory_path() / "refdbfind-ui-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  // Three low-rise models at three depths, a high-rise one the size filter leaves out, and a
  // file of another extension.
  auto write = [](const fs::path& path, int nStories) {
    // The files lie at different depths, so missing parent folders are made first; one that
    // already exists is no error.
    fs::create_directories(path.parent_path());
    DB_CDataBase db(DBKIND_MODEL);
    DB_CDataBase post(DBKIND_POST);
    // Storeys get the keys 1 to nStories with default data, so the models differ in their number
    // of storeys only.
    for (int i = 1; i <= nStories; ++i) db.GetTable<CClassStor>()->TR_Add(static_cast<UINT>(i), T_STOR_D{});
    return CModelFile::Write(path, db, post) == EModelFileStatus::Ok;
  };
  // Also the order the list must have: a folder's own file comes before those of its subfolders.
  const std::vector<std::string> expected = {(dir / "a.mcd").string(), (dir / "one" / "b.sec").string(),
                                             (dir / "one" / "two" / "c.lod").string()};
  for (const std::string& path : expected) ASSERT_TRUE(write(path, 5));
  ASSERT_TRUE(write(dir / "one" / "tall.thk", 40));
  // Five storeys like the matching files, so nothing but the extension can keep it out.
  ASSERT_TRUE(write(dir / "model.tvlq", 5));

  // The folder dialog answers the temporary folder; the program's own comes back afterwards.
  const ModalHandler* pFolder = FindModalDialog(CFolderDialog::kClassName);
  // A copy, not the pointer, because registering the test's handler below replaces the entry under
  // the same name. With none registered, an empty handler is kept.
  const ModalHandler keepFolder = pFolder ? *pFolder : ModalHandler();
  std::vector<std::string> listed;
  bool bClosed = false;
  std::unique_ptr<wxTimer> drive;
  RunSteps("calyra-ui-test-refdbfind",
           {[&](CRenderViewWnd*) {
              RegisterModalDialog(CFolderDialog::kClassName, [&](const ModalRequest&) {
                ModalResult r;
                r.code = IDOK;
                r.path = dir.string();
                return r;
              });
              drive = std::make_unique<wxTimer>();
              drive->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                CRefDBMainWnd* wnd = CRefDBMainWnd::GetShown();
                // Works as a latch: once entries are listed, later ticks leave the page alone.
                if (!wnd || !wnd->IsShown() || !listed.empty()) return;
                CRefDBFindPage* page = wnd->GetFindPage();
                wnd->GetTabCtrl()->SetSelection(1);
                // Must be chosen before the search runs. This entry has to let the models of 5
                // storeys through and drop the one of 40.
                page->GetFilterCombo(CRefDBFindDlg::FILTER_SIZE)->SetSelection(1);
                wxCommandEvent click(wxEVT_BUTTON, CRefDBFindDlg::IDC_SEARCH);
                click.SetEventObject(page->FindWindow(CRefDBFindDlg::IDC_SEARCH));
                // ProcessEvent runs the button's handler before it returns, so the target list can
                // be read straight afterwards. The folder question is answered by the handler
                // registered above, without a window.
                page->FindWindow(CRefDBFindDlg::IDC_SEARCH)->GetEventHandler()->ProcessEvent(click);
                wxComboBox* target = page->GetTargetCombo();
                for (unsigned i = 0; i < target->GetCount(); ++i) listed.push_back(FromWx(target->GetString(i)));
                page->OnCancel();
              });
              drive->Start(50);
              if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->GetFrame()->PostMessage(WM_COMMAND, 33796, 0);
              return true;
            },
            [&](CRenderViewWnd*) {
              if (listed.empty() || CRefDBMainWnd::GetShown()) return false;
              drive->Stop();
              drive.reset();
              bClosed = true;
              return true;
            }});
  // The test's handler refers to the local dir, so it must be replaced before the test returns.
  RegisterModalDialog(CFolderDialog::kClassName, keepFolder);
  std::error_code ec;
  fs::remove_all(dir, ec);

  // The heading carries the number of files found, here "3", and is followed by the three paths:
  // four entries in all.
  std::vector<std::string> want = {
      SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SELECTAFILE_INCOMBO_FORMAT"), {"3"})};
  want.insert(want.end(), expected.begin(), expected.end());
  EXPECT_EQ(listed, want);
  EXPECT_TRUE(bClosed);
}

}  // namespace
