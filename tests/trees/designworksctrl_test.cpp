#include "src/trees/designworksctrl.h"

#include <filesystem>
#include <fstream>

#include "src/frame/mainframebaseimpl.h"
#include "src/trees/designdetaildlg.h"
#include "src/trees/designpage.h"
#include "tests/trees/figuretreefixture.h"

namespace figuretreetest {
namespace {

// The checks' data, set by the test.
struct FakeData : IDesignReportData {
  // Everything starts as absent, so a test switches on just the data it needs and can stop a
  // report at a chosen check.
  bool bDesign = false, bEdge = false, bPattern = false, bForce = false;
  bool IsDesignResultEnable() const override { return bDesign; }
  bool HasWallsForEdgeMembers() const override { return bEdge; }
  bool HasPatternLoad() const override { return bPattern; }
  bool HasDesignLoadCombinations() const override { return bForce; }
};

// The frame's story dialog calls, recorded.
struct DlgFrame : I_MainFrameBaseImpl {
  // The calls are kept in order, so a test sees both which call came and how often.
  Strings calls;
  void OpenDesignDetailDlg() override { calls.push_back("open"); }
  void CloseDesignDetailDlg() override { calls.push_back("close"); }
};

class DesignTreeTest : public FigureTreeFixture {
 protected:
  void SetUp() override {
    FigureTreeFixture::SetUp();
    // The report names are read when the tree is made, from the catalogue loaded above.
    pTree = std::make_unique<CDesignWorksCtrl>();
    pTree->SetTreeKit(&kit);
    pTree->AttachDocument(1);
    pTree->SetReportData(&data);
    pTree->SetShowBarHandler([this](BOOL b) { bar.push_back(b ? "show" : "hide"); });
    // The rebuild comes last, once the kit, the document, the report data and the bar handler are
    // all in place.
    pTree->Rebuild(true);
  }
  // Double-clicks the report of the key; the message-box texts it showed.
  Strings Open(const char* key) {
    // Boxes and frame calls from before are dropped, so the texts returned, and the frame calls a
    // test reads afterwards, belong to this report alone.
    requests.clear();
    frame.calls.clear();
    Select(Find(T(key)));
    pTree->OnDblclk();
    Strings texts;
    for (const ModalRequest& r : requests) texts.push_back(r.text);
    return texts;
  }

  // The tree is destroyed before the base fixture takes down its surroundings. It must not be left
  // to the member destructors either: data and bar are declared after pTree, so they would be
  // destroyed before it.
  void TearDown() override {
    pTree.reset();
    FigureTreeFixture::TearDown();
  }

  std::unique_ptr<CDesignWorksCtrl> pTree;
  FakeData data;
  DlgFrame frame;
  Strings bar;
};

TEST_F(DesignTreeTest, TheFourteenReportsStandUnderTheRootInTheirOrder) {
  Strings names;
  // The expected names come from the control's own key table, so this checks the order and the
  // texts but not which keys the table holds.
  for (const char* key : CDesignWorksCtrl::kReportKeys) names.push_back(T(key));
  EXPECT_EQ(Children(kit.GetRootItem()), names);
  EXPECT_EQ(kit.GetItemText(kit.GetRootItem()), T("IDS_TM_TEXT_MAIN"));
  EXPECT_EQ(kit.GetItemData(kit.GetChildItem(kit.GetRootItem())), DesignCode::REPORT);
}

TEST_F(DesignTreeTest, EachReportChecksItsDataAndOpensOrClosesTheStoryDialog) {
  const std::string noDesign = T("IDS_TM_TEXT_DESIGN_RESULT_NOT_EXIST");
  struct Case {
    const char* key;
    const char* dialog;
    Strings without;  // the boxes without any data
  } cases[] = {
      {"IDS_REPORT_TXT_FILE_BMASS", "close", {}},
      {"IDS_REPORT_TXT_FILE_BNL", "open", {}},
      {"IDS_REPORT_TXT_FILE_BPJ", "open", {noDesign}},
      {"IDS_REPORT_TXT_FILE_SATBMB", "close", {noDesign}},
      {"IDS_REPORT_TXT_FILE_BPL", "close", {T("IDS_TM_TEXT_PATTERNLOAD_NOT_EXIST")}},
      {"IDS_REPORT_TXT_FILE_BDF", "open", {T("IDS_TM_TEXT_DESIGN_FORCE_NOT_EXIST")}},
      {"IDS_REPORT_TXT_FILE_BV", "close", {noDesign}},
      {"IDS_REPORT_TXT_FILE_SATK", "close", {}},
  };
  for (const Case& c : cases) {
    // The dialog call depends on the report and not on its data: BPJ still opens the dialog
    // although it shows the box about missing design results.
    EXPECT_EQ(Open(c.key), c.without) << c.key;
    EXPECT_EQ(frame.calls, Strings{c.dialog}) << c.key;
  }
  // With design results: the edge walls and then the design results of BDF are asked for.
  data.bDesign = true;
  // With design results present, SATBMB gets past its first check and stops at the second, the
  // edge walls.
  EXPECT_EQ(Open("IDS_REPORT_TXT_FILE_SATBMB"), Strings{T("IDS_TM_TEXT_EDGE_NOT_EXIST")});
  data.bForce = true;
  data.bDesign = false;
  // BDF asks for the load combinations first, so the missing design results show only once bForce
  // is set.
  EXPECT_EQ(Open("IDS_REPORT_TXT_FILE_BDF"), Strings{noDesign});
  data.bDesign = data.bEdge = true;
  // With both kinds of data present no box is left.
  EXPECT_TRUE(Open("IDS_REPORT_TXT_FILE_SATBMB").empty());
}

TEST_F(DesignTreeTest, AnUnknownTextClosesTheDialogAndSaysItIsMissing) {
  // The text is handed over directly because no tree item carries it.
  pTree->HandleReport("없는 보고서");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, SubstituteMsgArgs(T("IDS_TM_TEXT_NOT_EXIST"), {"없는 보고서"}));
  EXPECT_EQ(frame.calls, Strings{"close"});
}

TEST_F(DesignTreeTest, TheRootOpensNothingAndSlabDetailModeSaysSo) {
  Select(kit.GetRootItem());
  pTree->OnDblclk();
  EXPECT_TRUE(frame.calls.empty());
  doc.SetPostSlabDetailMode(TRUE);
  // BNL would normally open the dialog. Here the refusal is a printed line, so the box texts that
  // Open returns are not needed.
  Open("IDS_REPORT_TXT_FILE_BNL");
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_EQ(printer.lines, Strings{T("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate")});
}

TEST_F(DesignTreeTest, EnterAndSpaceOpenTheReportOtherKeysGoToTheTree) {
  Select(Find(T("IDS_REPORT_TXT_FILE_BNL")));
  // 13 is Enter, 32 is Space and 40 is Down. All three return true, but the two recorded calls
  // show that Down opens nothing.
  EXPECT_TRUE(pTree->OnKeyDown(13));
  EXPECT_TRUE(pTree->OnKeyDown(32));
  EXPECT_TRUE(pTree->OnKeyDown(40));
  EXPECT_EQ(frame.calls, (Strings{"open", "open"}));
  kit.DeselectAllItems();
  // Without a selection the key is not passed on.
  EXPECT_FALSE(pTree->OnKeyDown(13));
}

TEST_F(DesignTreeTest, EveryCodeRebuildsKeepingTheFirstRowAndTheModeCodesMoveTheBar) {
  const long codes[] = {UPDATE_RESULT_MODE, 99, UPDATE_DESIGN_FINISHED, UPDATE_MODELLING_MODE, UPDATE_FULL_RELOAD};
  for (long code : codes) {
    // The tree is emptied before each code, so finding the reports again proves a rebuild. The row
    // is set after that, so the value checked is the one the rebuild had to keep.
    kit.DeleteAllItems();
    kit.SetFirstVisibleRow(3);
    pTree->OnUpdate(nullptr, code, nullptr);
    EXPECT_EQ(Children(kit.GetRootItem()).size(), 14u) << code;
    EXPECT_EQ(kit.GetFirstVisibleRow(), 3) << code;
  }
  // Five codes give only four bar calls, so a rebuild does not by itself move the bar.
  EXPECT_EQ(bar, (Strings{"show", "show", "hide", "hide"}));
}

using StoryDialogTest = FigureTreeFixture;

TEST_F(StoryDialogTest, TheStoryComboListsNeitherTheBaseNorEmptyStories) {
  {
    // The braces end the command before the dialog reads the stories.
    CDBCommandGuard step(db, "members");
    db->GetClassMemb()->PrivateDel(1);  // the crane girder: 2F is left empty
    // The base 200000, 1F and 3F each get a member under a key of their own, such as 200011 for
    // 1F. 2F, 200002, gets none.
    for (UINT k : {200000u, 200001u, 200003u}) {
      T_MEMB_D m;
      m.nMembType = 201;
      m.nStorK = k;
      db->GetClassMemb()->PrivateAdd(k + 10, m);
    }
  }
  CDesignDetailDlg dlg;
  dlg.OnInitDialog(db);
  // The base is left out although it has a member, and 2F is left out because it has none.
  EXPECT_EQ(dlg.GetStories(), (std::vector<std::pair<UINT, std::string>>{{200001, "1F"}, {200003, "3F"}}));
  // The index counts the listed stories, so 1 means 3F and not 2F.
  dlg.OnSelChangeStory(1);
  EXPECT_EQ(dlg.GetChosenStory(), 200003u);
  // An index past the end shows a box and leaves the chosen story as it was.
  dlg.OnSelChangeStory(5);
  EXPECT_EQ(dlg.GetChosenStory(), 200003u);
  CDesignDetailDlg empty;
  // This dialog was never initialised and lists no stories, so even index 0 is refused, with a
  // message of its own.
  empty.OnSelChangeStory(0);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].text, T("IDS_OV_WQM_Invalid_Story"));
  EXPECT_EQ(requests[1].text, T("IDS_OV_WQM_Story_do_not_exist"));
}

using DesignPageTest = FigureTreeFixture;

TEST_F(DesignPageTest, ThePagesLieBesideTheModelAndAMissingOneGetsAPageOfOurOwn) {
  // The two optimum pages share a folder named after the model, while the expert page lies
  // directly beside the model file.
  EXPECT_EQ(CDesignPage::GetPagePath(CDesignPage::OPTIMUM_DESIGN, "C/Tower.tvlq"),
            "C/Tower_Optimum/Tower" + CMsgDll::pfuncLoadStr("IDS_DGN_OPTIMUM_DESIGN_HTML_FILENAME"));
  EXPECT_EQ(CDesignPage::GetPagePath(CDesignPage::OPTIMUM_SECT, "C/Tower.tvlq"),
            "C/Tower_Optimum/Tower" + CMsgDll::pfuncLoadStr("IDS_DGN_OPTIMUM_SECT_HTML_FILENAME"));
  EXPECT_EQ(CDesignPage::GetPagePath(CDesignPage::EXPERT_OFFER, "C/Tower.tvlq"),
            "C/Tower" + CMsgDll::pfuncLoadStr("IDS_DGN_EXPERT_OFFER_HTML_FILENAME"));
  // A model without a path gives an empty page path.
  EXPECT_TRUE(CDesignPage::GetPagePath(CDesignPage::EXPERT_OFFER, "").empty());

  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "designpage<x>";
  std::filesystem::create_directories(folder);
  const std::string model = (folder / "Tower.tvlq").string();
  const CDesignPage::T_PAGE_SOURCE missing = CDesignPage::Resolve(CDesignPage::EXPERT_OFFER, model);
  EXPECT_FALSE(missing.bFile);
  EXPECT_NE(missing.strHtml.find("designpage&lt;x&gt;"), std::string::npos) << "the path, escaped";
  // The temporary stream is closed at the end of the statement, so the page is on disk before
  // Resolve looks for it.
  std::ofstream(CDesignPage::GetPagePath(CDesignPage::EXPERT_OFFER, model)) << "<html></html>";
  const CDesignPage::T_PAGE_SOURCE there = CDesignPage::Resolve(CDesignPage::EXPERT_OFFER, model);
  EXPECT_TRUE(there.bFile);
  // For a page that exists only the file is used, and the HTML text stays empty.
  EXPECT_TRUE(there.strHtml.empty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace figuretreetest
