// The check tree's HTML report and manual pages on an in-memory tree: the report folder beside
// the model with its pictures and page, the dialogs that show them, what an unsaved model and a
// failed folder or copy do, the report's lines, and the addresses of the manual pages.
#include <fstream>
#include <sstream>

#include "src/trees/checkermanuallinks.h"
#include "src/trees/checkerreportmaker.h"
#include "tests/trees/checkertreefixture.h"

namespace {

using namespace checktreetest;

using CheckReport = CheckTreeFixture;

// The file is read in binary so that pictures compare byte for byte with their templates. A path
// that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The common start of every manual address checked here. The tests append a page path such as
// 01/htm107/043.htm to it.
const std::string kManual = "https://manual.calyra.example/building/cn/velorbuilding.asp?strMainUrl=code/spec.htm&strTreeUrl=";

TEST_F(CheckReport, MakesTheFolderBesideTheModelWithItsPicturesAndPageAndShowsEachReportInANewDialog) {
  LoadResults();
  const fs::path folder = m_dir / "F";
  SaveAs(folder, "Tower");
  // DoubleClick also pumps the message queue, so whatever the tree posts has been delivered before
  // the folder is looked at.
  DoubleClick(CheckCode::PRINT_ALL);

  const fs::path report = folder / "Tower_CheckSystem";
  for (const char* szPicture : CCheckerWorksCtrl::kReportPictures)
    EXPECT_EQ(ReadFile(report / szPicture), ReadFile(fs::path(CALYRA_SOURCE_DIR) / "templates/Report" / szPicture))
        << szPicture;
  // The page name is the model name followed directly by a catalogue string, so the expected path
  // follows the catalogue.
  const fs::path page = report / ("Tower" + CMsgDll::pfuncLoadStr("IDS_CHK_REPORT_HTML_FILENAME"));
  EXPECT_EQ(CCheckerWorksCtrl::GetReportPagePath((folder / "Tower.tvlq").string()), page.string());
  const std::string html = ReadFile(page);
  EXPECT_NE(html.find("<span id=\"model\">Tower</span>"), std::string::npos);
  EXPECT_NE(html.find(CCheckerCtrl::GetCheckItemTitle(29)), std::string::npos);
  // This is an ASSERT because dialogs[0] is used next and must exist.
  ASSERT_EQ(Shown(), (std::vector<Strings>{{CCheckerWorksCtrl::MakeFileURL(page.string())}}));
  EXPECT_EQ(dialogs[0]->GetDlgType(), CChkHTMLResultDlg::DLG_TYPE_REPORT);
  EXPECT_TRUE(frame.commands.empty());

  // A second report overwrites the page and opens a dialog of its own.
  fs::remove(report / "Logo.Jpg");
  // The old text lets the later search for the doctype prove that the page was written anew and
  // not just left in place.
  std::ofstream(page) << "old";
  tree.OnCheckCommand(CCheckerWorksCtrl::ID_REPORT_NO_GOOD);
  EXPECT_TRUE(fs::exists(report / "Logo.Jpg"));
  EXPECT_NE(ReadFile(page).find("<!DOCTYPE html>"), std::string::npos);
  // The first dialog is still there, so a second window shows that reports do not reuse a dialog
  // as the code clause links do.
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(requests.empty());
}

TEST_F(CheckReport, AnUnsavedModelIsSavedFirstOrGetsNoReport) {
  LoadResults();
  // The recordings pile up in the fixture, so each pass clears them before it queues its single
  // answer.
  for (int nAnswer : {IDNO, IDYES}) {
    SCOPED_TRACE(nAnswer);
    requests.clear();
    frame.commands.clear();
    answers = {nAnswer};
    DoubleClick(CheckCode::PRINT_NO_GOOD);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, CMsgDll::pfuncLoadStr("IDS_CHK_REPORT_HTML_SAVE"));
    // Yes sends Save, which the recording frame does not do: still no path, no report.
    EXPECT_EQ(frame.commands, nAnswer == IDYES ? std::vector<UINT>{57603} : std::vector<UINT>{});
    // Dialogs are not cleared between the passes, so this covers both answers.
    EXPECT_TRUE(dialogs.empty());
  }
}

TEST_F(CheckReport, AFolderOrPictureThatCannotBeMadeIsReportedAndNoReportIsMade) {
  LoadResults();
  const fs::path folder = m_dir / "F";
  SaveAs(folder, "Tower");
  // A file stands where the folder goes.
  std::ofstream(folder / "Tower_CheckSystem") << "in the way";
  tree.MakeHtmlReport(1, 1);
  ASSERT_EQ(requests.size(), 1u);
  // The message has to name the folder that could not be made.
  EXPECT_NE(requests[0].text.find("Tower_CheckSystem"), std::string::npos);
  EXPECT_TRUE(dialogs.empty());

  // No pictures beside the program.
  fs::remove(folder / "Tower_CheckSystem");
  // Nothing creates this bin folder, so the report templates are not found under it. TearDown
  // resets the program path for the next test.
  CProduct::SetProgramPathForTest(m_dir / "bin");
  tree.MakeHtmlReport(1, 1);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[1].text.find("CheckSystemCover.Jpg"), std::string::npos);
  // The pictures are needed before the page: when they fail, no page is left behind.
  EXPECT_FALSE(fs::exists(CCheckerWorksCtrl::GetReportPagePath((folder / "Tower.tvlq").string())));
  EXPECT_TRUE(dialogs.empty());
}

// Separators, letters, underscores and dots stay as they are. A space becomes %20, # becomes %23,
// % becomes %25, and the Korean letter becomes its three UTF-8 bytes, ED 83 91.
TEST(CheckReportAddress, IsAFileURLOfTheAbsolutePathPercentEncoded) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/work/F/Tower_CheckSystem/Tower_a.html", "file:///work/F/Tower_CheckSystem/Tower_a.html"},
      {"/work/My Models/탑#1%.html", "file:///work/My%20Models/%ED%83%91%231%25.html"},
  };
  for (const auto& [path, url] : cases) EXPECT_EQ(CCheckerWorksCtrl::MakeFileURL(path), url);
}

// The mapping is not one to one: the check groups 2, 4 and -1 all give report group 1, while 1
// gives 3 and 9 gives 7.
TEST(CheckReportGroup, MapsTheCheckGroupToTheReportGroup) {
  const std::vector<std::pair<int, int>> cases = {{0, 2}, {1, 3}, {2, 1}, {4, 1}, {5, 5}, {6, 6}, {9, 7}, {-1, 1}};
  for (const auto& [nGroup, nReport] : cases) EXPECT_EQ(CCheckerWorksCtrl::GetReportGroupCode(nGroup), nReport) << nGroup;
}

TEST_F(CheckReport, ListsTheItemsOfTheFilterAndGroupWithTheirState) {
  LoadResults();
  // The model name holds a < so that the page below shows whether it is escaped.
  CCheckerReportMaker maker(CCheckerCtrl::GetChekCtrl(&doc), tree.GetCheckSettings(), "A<B", false);
  // The codes are collected in the order GetItems returns them, so the comparisons check the order
  // as well as the choice.
  auto codes = [&](int nFilter, int nGroup) {
    std::vector<UINT> out;
    for (const T_CHECK_REPORT_ITEM& item : maker.GetItems(nFilter, nGroup)) out.push_back(item.nCode);
    return out;
  };
  // Filter 1 also lists items without results, such as 39, 70 and 72. Item 135 passed in the
  // fixture's results but is not in the list.
  EXPECT_EQ(codes(1, 1), (std::vector<UINT>{28, 29, 39, 70, 71, 72}));
  // Filter 2 keeps the failed item alone.
  EXPECT_EQ(codes(2, 1), (std::vector<UINT>{29}));
  // Report group 3 is check group 1, the materials category, whose switched-on items are 28 and
  // 29.
  EXPECT_EQ(codes(1, 3), (std::vector<UINT>{28, 29}));
  const std::string html = maker.MakePage(1, 1, "2026-12-16");
  EXPECT_NE(html.find("<span id=\"model\">A&lt;B</span>"), std::string::npos);
  // The search text ends inside the second cell, so only the start of that cell is fixed here.
  EXPECT_NE(html.find("<tr class=\"ng\"><td>" + CCheckerCtrl::GetCheckItemTitle(29) + "</td><td>" +
                      CMsgDll::pfuncLoadStr("IDS_CHK_REPORT_HTML_NO_GOOD")),
            std::string::npos);
  EXPECT_NE(html.find("<tr class=\"na\"><td>" + CCheckerCtrl::GetCheckItemTitle(72)), std::string::npos);
}

TEST_F(CheckReport, CodeClauseLinksShareOneDialogAndTheCheckBasisOpensANewOneOnAnItemOnly) {
  LoadResults();
  // The tree's command map takes its own commands only.
  tree.OnCheckCommand(34625);
  EXPECT_TRUE(tree.OnCommand(34644, 0));
  EXPECT_FALSE(tree.OnCommand(34563, 0));
  // Both addresses stand in one inner list, which means that the second link went to the window
  // the first one had made.
  EXPECT_EQ(Shown(), (std::vector<Strings>{{kManual + "01/htm107/043.htm", kManual + "06/htm601/0304.htm"}}));
  EXPECT_EQ(dialogs[0]->GetDlgType(), CChkHTMLResultDlg::DLG_TYPE_MANUAL);

  // The root and a category are selected but are not check items, so neither has a basis to show.
  for (UINT nCode : {CheckCode::ROOT, CheckCode::MATL}) {
    Select(nCode);
    tree.OnCheckCommand(CCheckerWorksCtrl::ID_CHECK_BASIS);
  }
  kit.DeselectAllItems();
  tree.OnCheckCommand(CCheckerWorksCtrl::ID_CHECK_BASIS);
  EXPECT_EQ(Shown().size(), 1u);
  Select(28);
  tree.OnCheckCommand(CCheckerWorksCtrl::ID_CHECK_BASIS);
  tree.OnCheckCommand(CCheckerWorksCtrl::ID_CHECK_BASIS);
  // One manual dialog from the clause links and one for each of the two basis commands make three.
  ASSERT_EQ(Shown().size(), 3u);
  EXPECT_EQ(Shown()[2], Strings{kManual + "03/htm308/093.htm"});

  // Properties asks the main window for the check-mode page.
  tree.OnCheckCommand(CCheckerWorksCtrl::ID_CHECK_PROPERTIES);
  // The whole list is compared, so this also shows that no earlier command in the test reached the
  // main window.
  EXPECT_EQ(frame.commands, std::vector<UINT>{34563});
}

TEST_F(CheckReport, AManualDialogTheUserClosedIsForgottenAndTheNextLinkMakesANewOne) {
  tree.OnCheckCommand(34647);
  ASSERT_EQ(dialogs.size(), 1u);
  // The fake window has nothing to close, so the test sends the notification itself. The tree must
  // drop its pointer here, or the next link would go to a dialog that is gone.
  dialogs[0]->OnWindowDestroyed();
  EXPECT_EQ(tree.GetManualDlg(), nullptr);
  tree.OnCheckCommand(34698);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1], Strings{kManual + "06/htm601/061.htm"});
}

TEST(CheckManualLinks, HoldEveryCodeClauseOnceWithinTheTreesCommands) {
  std::set<UINT> ids;
  for (const T_CHECK_MANUAL_LINK& link : CCheckManualLinks::GetLinks()) {
    // insert reports false in second for an ID that is already in the set, which is how a repeated
    // clause is caught.
    EXPECT_TRUE(ids.insert(link.nID).second) << link.nID;
    EXPECT_GE(link.nID, CCheckManualLinks::ID_FIRST_CLAUSE);
    EXPECT_LE(link.nID, CCheckManualLinks::ID_LAST_CLAUSE);
  }
  // A clause added to or taken from the table changes this count.
  EXPECT_EQ(ids.size(), 45u);
  EXPECT_STREQ(CCheckManualLinks::Find(34624)->szPage, "03/htm311tw/t003.2.htm");
  // An ID without a clause gives null, so callers of Find have to check for it.
  EXPECT_EQ(CCheckManualLinks::Find(34618), nullptr);
}

}  // namespace
