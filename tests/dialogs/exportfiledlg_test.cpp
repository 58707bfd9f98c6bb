// The export save dialog's check box and the folder dialog, answered through the modal function.
#include "src/dialogs/exportfiledlg.h"

#include <gtest/gtest.h>

#include "dialogtesthelpers.h"
#include "platform/base/msgdll.h"
#include "shippedcatalogue.h"

namespace {

// Answers are queued and requests recorded under this same string, so both sides must use it.
constexpr const char* kKind = CMainExportFileDlg::kClassName;

CMainExportFileDlg MakeExportDlg() {
  return CMainExportFileDlg(FALSE, ".hqv", "/m/house.hqv", 0x4 | 0x2 | 0x200000,
                            "Text Files(*.hqv)|*.hqv|All File(*.*)|*.*||");
}

TEST(ExportFileDlg, TheBoxStartsUncheckedAtEveryOpening) {
  ASSERT_TRUE(LoadShippedCatalogue());
  // Set before the dialog is built, because its check text is compared with the catalogue's right
  // after construction.
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  CScriptedDialogs dialogs;
  CMainExportFileDlg dlg(FALSE, ".hqv", "/m/house.hqv", 0, "Text Files(*.hqv)|*.hqv||");
  EXPECT_EQ(dlg.GetCheckText(), CMsgDll::pfuncLoadStr("IDS_EXPORT_HXQFILE_DEFAULT_CHK_STATIC"));
  dlg.SetCheckText("내보내기 후 실행");
  dialogs.Answer(kKind, IDOK, {{"checked", "1"}}, "/m/house.hqv");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.GetCheckState());
  EXPECT_EQ(dlg.GetPathName(), "/m/house.hqv");

  // This answer carries no "checked" value. The TRUE left by the first opening would therefore
  // survive if opening the dialog did not reset it.
  dialogs.Answer(kKind, IDOK, {}, "/m/house.hqv");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(dlg.GetCheckState());
  const auto& shown = dialogs.shown[kKind];
  ASSERT_EQ(shown.size(), 2u);
  // Both requests must offer the box unchecked, the second one too, although the first closed with
  // it checked. The text set by the caller lasts across openings.
  for (const auto& s : shown) {
    EXPECT_EQ(s.at("checked"), "0");
    EXPECT_EQ(s.at("checkText"), "내보내기 후 실행");
    EXPECT_EQ(s.at("open"), "0");
  }
  CMsgDll::SetLoadStrFunc(nullptr);
}

// Calls the handlers directly, without a modal request, so only the click handling decides the
// state.
TEST(ExportFileDlg, CheckingAndUncheckingLeavesFalse) {
  CMainExportFileDlg dlg = MakeExportDlg();
  dlg.OnInitDialog();
  dlg.OnCheckClicked(TRUE);
  dlg.OnCheckClicked(FALSE);
  EXPECT_FALSE(dlg.GetCheckState());
}

TEST(ExportFileDlg, CancelGivesNoPathSoTheCallerStartsNothing) {
  CScriptedDialogs dialogs;
  CMainExportFileDlg dlg = MakeExportDlg();
  // A first accepted run leaves a path behind. Without it the empty path below would also hold for
  // a dialog that never clears anything.
  dialogs.Answer(kKind, IDOK, {}, "/m/first.hqv");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Cancelled with the box checked.
  dialogs.Answer(kKind, IDCANCEL, {{"checked", "1"}}, "/m/house.hqv");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetPathName(), "");
}

TEST(FolderDialog, AnswersTheChosenFolderOrCancel) {
  CScriptedDialogs dialogs;
  CFolderDialog dlg("폴더 선택", "", nullptr, 0x41);
  dialogs.Answer(CFolderDialog::kClassName, IDOK, {}, "/out/dwg");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_szSelectedPath, "/out/dwg");
  EXPECT_EQ(dialogs.shown[CFolderDialog::kClassName].at(0).at("folder"), "");
  // Nothing is queued for this second run, so it is cancelled. Unlike the export dialog's path,
  // the folder chosen before stays.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_szSelectedPath, "/out/dwg");
}

}  // namespace
