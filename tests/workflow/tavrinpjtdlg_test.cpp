// The workflow's project dialogs over the program's menu 437 and the starter project content:
// the site map's tabs, marks and pictures, the option boxes and radio buttons, checklists, and
// what OK does to the model and the workflow, failures included.
#include "src/workflow/tavrinpjtinfodlg.h"

#include <algorithm>
#include <set>

#include "platform/db/dbcommand.h"
#include "src/dialogs/filefinderdlg.h"
#include "src/workflow/tavrinmodedlgs.h"
#include "src/workflow/tavrinpjttaskpanedlg.h"
#include "tests/workflow/tavrinmodefixture.h"

namespace {

// These ids must agree with the program menu that the fixture copies in, because marks and tree
// nodes are looked up by them.
constexpr UINT kMaterial = 32800, kSection = 32808, kThickness = 32803, kBeam = 33731, kColumn = 33730;
constexpr UINT kLine = 33171, kAnalysis = 33652, kDesign = 33654, kFigureText = 33686, kAutoGen = 34076;

// Stands in for the dialog's window and records what the dialog asks of it. An ended value of 0
// means the dialog is still open, and a focused value of -1 that no combo was given the focus.
class FakePjtWnd : public ITavrinPjtWnd {
 public:
  void Refresh() override { ++refreshes; }
  void FocusCombo(int nCombo) override { focused = nCombo; }
  void EndDialog(int nResult) override { ended = nResult; }
  int refreshes = 0, focused = -1, ended = 0;
};

// Drives the dialog objects through their handlers, with no real window. The base fixture supplies
// the program menu, the application and the recorded modal requests; the helpers here read marks
// from the menu tree and pictures from the nodes of the tab being shown, which are two separate
// states.
class PjtDlgTest : public TavrinModeTest {
 protected:
  template <class DLG>
  void Open(DLG& dlg, const std::string& path = {}) {
    // Window, mode and model path are set before OnInitDialog, since that call fills the controls
    // from them. An empty path is passed on as null, meaning that no model file is given.
    dlg.Attach(&wnd);
    dlg.SetMode(2);
    dlg.SetModelOpen(TRUE);
    dlg.SetModelPath(path.empty() ? nullptr : path.c_str());
    dlg.OnInitDialog();
  }
  static bool Marked(const CTavrinPjtDlgBase& dlg, UINT nID) {
    const T_TREE_ITEM* p = dlg.GetSiteMap().GetMenuTree().FindItem(nID);
    // An id the menu does not hold counts as unmarked.
    return p && p->pVal->nChecked;
  }
  // The position keys of every checked menu item.
  static std::vector<std::string> MarkedKeys(const CTavrinPjtDlgBase& dlg) {
    std::vector<std::string> keys = dlg.GetSiteMap().CollectCheckedKeys("");
    // The collected list starts with the project key passed in, here an empty one, so the first
    // entry is dropped to leave just menu positions.
    keys.erase(keys.begin());
    return keys;
  }
  static std::vector<UINT> ShownCommands(const CTavrinPjtDlgBase& dlg) {
    std::vector<UINT> ids;
    for (const T_SITEMAP_NODE& n : dlg.GetSiteMap().GetNodes())
      if (n.nID) ids.push_back(n.nID);
    return ids;
  }
  static int ImageOf(const CTavrinPjtDlgBase& dlg, UINT nID) {
    const int n = dlg.GetSiteMap().FindNode(nID);
    // Gives -1 when the item is not among the nodes shown, otherwise its picture: 0 for unchecked,
    // 1 for checked.
    return n < 0 ? -1 : dlg.GetSiteMap().GetNodes()[n].nImage;
  }
  FakePjtWnd wnd;
};

TEST_F(PjtDlgTest, OpensCollapsedOnTheFirstTabsWholeTree) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  EXPECT_TRUE(dlg.IsCollapsed());
  EXPECT_TRUE(dlg.GetSiteMap().IsShowAll());  // "Show Selected" is the button shown
  EXPECT_FALSE(dlg.AreCombosEnabled());
  EXPECT_EQ(dlg.GetSiteMap().GetTabTexts(),
            (std::vector<std::string>{"Structure", "Member", "Analysis & Design", "Result", "Tools", "Others"}));
  std::vector<std::pair<std::string, int>> shown;
  for (const T_SITEMAP_NODE& n : dlg.GetSiteMap().GetNodes()) shown.emplace_back(n.strText, n.nParent);
  // The number is the index of the parent in the same list: "Line..." has 1, which is "Grid
  // System", and the tab's own menu has -1 as the top.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{
                       {"Structure", -1}, {"Grid System", 0}, {"Line...", 1}, {"Coordinate System", 0}, {"UCS/GCS...", 3}}));
  EXPECT_EQ(dlg.GetProjectKey(), "P");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dlg.GetInfo().GetCountText(i), "0");
}

TEST(TavrinSiteMapText, MenuTextsLoseTheirAccessMarks) {
  // A single ampersand is dropped, a doubled one becomes one, and the text is cut at the tab
  // before a shortcut: "&Line...\tCtrl+L" becomes "Line...".
  const std::pair<const char*, const char*> cases[] = {{"&Analysis && Design", "Analysis & Design"},
                                                       {"A&&D Control", "A&D Control"},
                                                       {"B&race", "Brace"},
                                                       {"&Line...\tCtrl+L", "Line..."},
                                                       {"Others", "Others"}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(CTavrinSiteMap::DisplayText(text), shown) << text;
}

TEST_F(PjtDlgTest, TheBeamOptionMarksItsCommandsAndUntickingLeavesWhatAnotherOptionNeeds) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  dlg.ToggleOption(1308, true);  // 보
  // The option itself brings four commands, 2-1-2 and 2-2-1 to 2-2-3. The keys 2, 2-1 and 2-2 are
  // their parents, checked along with them.
  EXPECT_EQ(MarkedKeys(dlg), (std::vector<std::string>{"2", "2-1", "2-1-2", "2-2", "2-2-1", "2-2-2", "2-2-3"}));
  dlg.ToggleOption(1309, true);  // 기둥
  dlg.ToggleOption(1308, false);
  // The properties go with the beam; the column keeps its branch.
  EXPECT_EQ(MarkedKeys(dlg), (std::vector<std::string>{"2", "2-1", "2-1-1"}));
  // The column was the last checked command, so its parents 2-1 and 2 lose their marks as well.
  dlg.ToggleOption(1309, false);
  EXPECT_TRUE(MarkedKeys(dlg).empty());
}

TEST_F(PjtDlgTest, ShowSelectedShowsOnlyMarkedItemsAndAnOptionBringsItsCommandsIn) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  dlg.OnTabChanged(1);  // Member
  dlg.OnShowSelected();
  EXPECT_FALSE(dlg.GetSiteMap().IsShowAll());
  EXPECT_TRUE(dlg.GetSiteMap().GetNodes().empty());  // nothing marked: an empty tree
  // Ticking an option while the filter is on has to rebuild the tree, because the newly marked
  // commands had no nodes until now.
  dlg.ToggleOption(1308, true);
  EXPECT_EQ(ShownCommands(dlg), (std::vector<UINT>{kBeam, kMaterial, kSection, kThickness}));
  for (UINT id : ShownCommands(dlg)) EXPECT_EQ(ImageOf(dlg, id), 1);
  // The filter stays on across a change of tab, so a tab without marks comes up empty until the
  // whole tree is asked for.
  dlg.OnTabChanged(0);  // Structure holds nothing marked
  EXPECT_TRUE(dlg.GetSiteMap().GetNodes().empty());
  dlg.OnShowAll();
  EXPECT_EQ(ShownCommands(dlg), (std::vector<UINT>{kLine, 32846}));
}

TEST_F(PjtDlgTest, ClickingACheckedParentUnchecksEverythingBelowIt) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  dlg.ToggleOption(1308, true);
  dlg.ToggleOption(1309, true);
  dlg.OnTabChanged(1);  // drawn again: the sub-menus show their marks
  // Held by reference because the pictures are read again after the clicks below; a copy would
  // keep showing the old ones.
  const auto& nodes = dlg.GetSiteMap().GetNodes();
  const int nCreate = static_cast<int>(std::find_if(nodes.begin(), nodes.end(), [](const T_SITEMAP_NODE& n) {
                                         return n.strText == "Create Member";
                                       }) - nodes.begin());
  ASSERT_EQ(nodes[nCreate].nImage, 1);
  dlg.OnTreeIconClick(nCreate);
  // Three of these commands were never checked, so the list also shows that the click does not
  // simply flip each child. Picture and menu mark are tested separately, as they could drift
  // apart.
  for (UINT id : {kColumn, kBeam, 33732u, 33733u, 33739u}) {
    EXPECT_EQ(ImageOf(dlg, id), 0) << id;
    EXPECT_FALSE(Marked(dlg, id)) << id;
  }
  EXPECT_TRUE(Marked(dlg, kMaterial));  // the other branch stays
  // Clicking a leaf checks it and the shown ancestors.
  dlg.OnTreeIconClick(dlg.GetSiteMap().FindNode(kColumn));
  // The parent's picture has to follow at once, without the tab being drawn again.
  EXPECT_EQ(nodes[nCreate].nImage, 1);
  EXPECT_TRUE(Marked(dlg, kColumn));
}

TEST_F(PjtDlgTest, OptionsWithoutCommandsChangeNothingElse) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  dlg.ToggleOption(1524, true);
  const std::vector<std::string> before = MarkedKeys(dlg);
  // Equal marks alone would not rule out a needless redraw; the build counter does.
  const int nBuilds = dlg.GetSiteMap().GetBuildCount();
  for (UINT id : {1258u, 1314u, 1315u}) {
    dlg.ToggleOption(id, true);
    dlg.ToggleOption(id, false);
  }
  EXPECT_EQ(MarkedKeys(dlg), before);
  EXPECT_EQ(dlg.GetSiteMap().GetBuildCount(), nBuilds);
}

TEST_F(PjtDlgTest, LoadingAChecklistReplacesEveryEarlierMark) {
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  dlg.ToggleOption(1308, true);
  // The entries are padded with blanks to show that they are trimmed. "P" is the project key and
  // marks nothing in the menu, while 1-1-1 also checks its parents 1 and 1-1. The beam option's
  // marks under 2 must be gone afterwards.
  AnswerFile("FileDialog", Write("Tavrin/Project/CheckList/line.kxf", "<TAVRIN>\n<ITEM> P </ITEM>\n<ITEM> 1-1-1 </ITEM>\n</TAVRIN>\n"));
  dlg.OnLoad();
  EXPECT_EQ(MarkedKeys(dlg), (std::vector<std::string>{"1", "1-1", "1-1-1"}));
  EXPECT_EQ(GetModalParam(requests.back(), "folder"), CTavrinPjtDlgBase::GetChecklistFolder());
}

TEST_F(PjtDlgTest, ChosenStepsOfAnEarlierOkComeBackChecked) {
  // Marks return key by key, not option by option: 2-1-2 brings back the beam command, but the
  // material command that the beam option would add stays unmarked, as its key is not in the list.
  SetTavrinCheckedMenuKeys({"P", "2-1-2", "3-2-1"});
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  EXPECT_TRUE(Marked(dlg, kBeam));
  EXPECT_TRUE(Marked(dlg, kAnalysis));
  EXPECT_FALSE(Marked(dlg, kMaterial));
}

TEST_F(PjtDlgTest, OkOpensTheModelStoresItsStructureAndStartsProjectMode) {
  T_MCTL_D mctl;
  mctl.nStructSystem = 3;
  mctl.nMaterialCode = 1;
  // Three stories belong to module 1 and one to module 2, which the dialog has to show as 3
  // stories above and 1 module.
  const std::string path = SaveModel("project.tvlq", &mctl, {1, 1, 1, 2});
  CTavrinPjtInfoDlg dlg;
  Open(dlg, path);
  EXPECT_EQ(dlg.GetPathText(), path);
  EXPECT_EQ(dlg.GetInfo().GetComboSel(CTavrinBuildingInfo::COMBO_STRUCT), 3);
  EXPECT_EQ(dlg.GetInfo().GetComboSel(CTavrinBuildingInfo::COMBO_MATERIAL), 1);
  EXPECT_EQ(dlg.GetInfo().GetCountText(CTavrinBuildingInfo::COUNT_ABOVE), "3");
  EXPECT_EQ(dlg.GetInfo().GetCountText(CTavrinBuildingInfo::COUNT_MODULES), "1");
  // The new selections differ from the values in the file, so the record read back after OK shows
  // that they were written.
  dlg.OnComboChanged(CTavrinBuildingInfo::COMBO_STRUCT, 5);
  dlg.OnComboChanged(CTavrinBuildingInfo::COMBO_MATERIAL, 2);
  dlg.ToggleOption(1308, true);

  dlg.OnOK();
  EXPECT_EQ(wnd.ended, IDOK);
  ASSERT_NE(CDBDoc::m_pDBDoc, nullptr);
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetPathName(), path);
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  T_MCTL_D stored;
  ASSERT_TRUE(db->GetTable<CClassMctl>()->Get(1, stored));
  EXPECT_EQ(stored.nStructSystem, 5);
  EXPECT_EQ(stored.nMaterialCode, 2);
  // Both changed fields go in as a single step, so one undo takes back the whole edit.
  EXPECT_EQ(db->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(db->GetUndoCtrl()->GetCmdUndo(), CTavrinBuildingInfo::kStoreStepName);
  EXPECT_EQ(GetTavrinMode(), TAVRIN_MODE_PROJECT_INFO);
  EXPECT_EQ(GetTavrinContentFolder(), GetTavrinProjectFolder());
  // The command is posted, not sent, so it is still waiting in the queue after OnOK has returned.
  EXPECT_TRUE(WorkflowCommandPosted());
  const auto& keys = GetTavrinCheckedMenuKeys();
  EXPECT_TRUE(keys.count("P"));
  EXPECT_TRUE(keys.count("2-1-2"));
  EXPECT_EQ(keys.size(), 8u);  // the project key and the seven marked items
  EXPECT_TRUE(messages.empty());
}

TEST_F(PjtDlgTest, AModelWithoutControlRecordGetsOneFromTheDefaults) {
  const std::string path = SaveModel("bare.tvlq", nullptr, {});
  CTavrinPjtInfoDlg dlg;
  Open(dlg, path);
  EXPECT_EQ(dlg.GetInfo().GetComboSel(CTavrinBuildingInfo::COMBO_STRUCT), 0);
  EXPECT_EQ(dlg.GetInfo().GetCountText(CTavrinBuildingInfo::COUNT_ABOVE), "0");
  dlg.OnComboChanged(CTavrinBuildingInfo::COMBO_MATERIAL, 3);
  dlg.OnOK();
  ASSERT_EQ(wnd.ended, IDOK);
  T_MCTL_D stored;
  ASSERT_TRUE(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetTable<CClassMctl>()->Get(1, stored));
  // Comparing the whole record with a freshly initialised one shows that the dialog fills the
  // missing record with defaults and changes nothing but the chosen material.
  T_MCTL_D expected;
  expected.Initialize();
  expected.nMaterialCode = 3;
  EXPECT_EQ(stored, expected);
}

TEST_F(PjtDlgTest, AWriteThatFailsIsReportedAndTheDialogStays) {
  T_MCTL_D mctl;
  mctl.nStructSystem = 2;
  const std::string path = SaveModel("refused.tvlq", &mctl, {});
  CTavrinPjtInfoDlg dlg;
  Open(dlg, path);
  dlg.OnComboChanged(CTavrinBuildingInfo::COMBO_STRUCT, 7);
  CDBDoc* pOpen = nullptr;
  // The model is opened before the refusal is armed, so nothing done during loading can use it up
  // and it meets the dialog's own write. The pointer kept here lets the record be read afterwards.
  ASSERT_NE(app.OpenDocumentFile(path), nullptr);
  pOpen = CDBDoc::m_pDBDoc;
  CDBCommand::RefuseNextBeginsForTest(1);
  dlg.OnOK();
  // Disarms the refusal in case it was not used, so that it cannot hit a later command.
  CDBCommand::RefuseNextBeginsForTest(0);
  EXPECT_EQ(wnd.ended, 0);
  EXPECT_EQ(messages, std::vector<std::string>{Text("IDS_MAIN_TAVRIN_MCTL_WRITE_FAILED")});
  T_MCTL_D stored;
  ASSERT_TRUE(pOpen->GetMDBCtrl()->GetDB()->GetTable<CClassMctl>()->Get(1, stored));
  // The record keeps its old 2 instead of the chosen 7, and since the write comes before the
  // handover, neither mode nor queue has changed.
  EXPECT_EQ(stored.nStructSystem, 2);
  EXPECT_EQ(GetTavrinMode(), 0);
  EXPECT_FALSE(WorkflowCommandPosted());
}

TEST_F(PjtDlgTest, AModelThatCannotBeHadIsReportedAndTheDialogStays) {
  struct Case {
    const char* name;
    bool bFile;  // a model file is given (and is damaged), else no model is open
    const char* key;
  };
  for (const Case& c : {Case{"damaged file", true, "IDS_MAIN_TAVRIN_MODEL_NOT_OPENED_s"},
                        Case{"no model", false, "IDS_MAIN_TAVRIN_NO_MODEL"}}) {
    // Messages, open documents and the window's result outlast one round of the loop, so they are
    // reset before each case.
    messages.clear();
    app.CloseAllDocuments();
    const std::string path = c.bFile ? Write("damaged.tvlq", "not a model") : std::string();
    CTavrinPjtInfoDlg dlg;
    wnd.ended = 0;
    Open(dlg, path);
    dlg.OnOK();
    EXPECT_EQ(wnd.ended, 0) << c.name;
    ASSERT_FALSE(messages.empty()) << c.name;
    // Only the last message is compared, which leaves room for others reported before it. The text
    // for the damaged file has the path filled in.
    EXPECT_EQ(messages.back(), c.bFile ? SubstituteMsgArgs(Text(c.key), {path}) : Text(c.key)) << c.name;
    EXPECT_EQ(GetTavrinMode(), 0) << c.name;
    EXPECT_FALSE(WorkflowCommandPosted()) << c.name;
  }
}

TEST_F(PjtDlgTest, ACancelledBrowseKeepsTheModelChosenBefore) {
  const std::string first = SaveModel("first.tvlq", nullptr, {});
  CTavrinPjtInfoDlg dlg;
  Open(dlg);
  AnswerFile(CMainFileFinderNewDlg::kClassName, first);
  dlg.OnBrowse();
  EXPECT_EQ(GetModalParam(requests.back(), "filter"), CTavrinPjtDlgBase::kModelFilter);
  // With its answer removed, the request falls back to the handler's default, a cancel.
  answers.erase(CMainFileFinderNewDlg::kClassName);
  dlg.OnBrowse();  // cancelled
  EXPECT_EQ(dlg.GetModelPath(), first);
  dlg.OnOK();
  ASSERT_EQ(wnd.ended, IDOK);
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetPathName(), first);
}

TEST_F(PjtDlgTest, AComboWithoutSelectionStopsOkWithItsMessage) {
  T_MCTL_D mctl;
  mctl.nMaterialCode = 9;  // no such material entry
  const std::string path = SaveModel("odd.tvlq", &mctl, {});
  CTavrinPjtInfoDlg dlg;
  Open(dlg, path);
  // Code 9 matches no entry, so the combo is left without a selection instead of falling back to
  // the first one.
  EXPECT_EQ(dlg.GetInfo().GetComboSel(CTavrinBuildingInfo::COMBO_MATERIAL), -1);
  dlg.OnOK();
  EXPECT_EQ(messages, std::vector<std::string>{Text("IDS_MAIN_GENERALINFO_NOT_SET")});
  EXPECT_EQ(wnd.focused, CTavrinBuildingInfo::COMBO_MATERIAL);
  EXPECT_EQ(wnd.ended, 0);
  // The record was read to fill the combos without making the file the current document, and the
  // check on the selections comes before OK would open it.
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST_F(PjtDlgTest, TheWorkflowCommandOpensNothingWhileAModeDialogIsOpen) {
  {
    // Constructing the dialog is enough to count as open, and leaving the block ends that. The
    // same command is sent both times, so the different outcome comes from the open dialog alone.
    CTavrinPjtTaskpaneDlg dlg;
    EXPECT_TRUE(IsTavrinModeDlgOpen());
    frame.SendMessage(WM_COMMAND, kTavrinCmd, 0);
    EXPECT_FALSE(Asked("CTavrinPrtSubjectDlg"));
  }
  EXPECT_FALSE(IsTavrinModeDlgOpen());
  frame.SendMessage(WM_COMMAND, kTavrinCmd, 0);
  EXPECT_TRUE(Asked("CTavrinPrtSubjectDlg"));
}

// The task pane.

TEST_F(PjtDlgTest, TheConstructionStageAnalysisOpensOnItsContentFolder) {
  const std::string path = SaveModel("pane.tvlq", nullptr, {});
  CTavrinPjtTaskpaneDlg dlg;
  Open(dlg, path);
  EXPECT_EQ(dlg.GetChecked(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS), -1);
  // Two keys are stored beforehand so that the count after OK can show them untouched; the project
  // info dialog would have replaced them with its own.
  SetTavrinCheckedMenuKeys({"P", "1-1-1"});
  dlg.SelectRadioOption(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS, 2);  // 시공단계해석
  dlg.OnOK();
  EXPECT_EQ(wnd.ended, IDOK);
  EXPECT_EQ(GetTavrinMode(), TAVRIN_MODE_PROJECT);
  EXPECT_EQ(GetTavrinContentFolder(), GetTavrinProjectFolder() + "NonLinearTimeHistory/");
  EXPECT_TRUE(WorkflowCommandPosted());
  EXPECT_EQ(GetTavrinCheckedMenuKeys().size(), 2u);  // the pane hands no steps over
  // The model was saved without a control record, so the pane stores one as well, again in one
  // undo step.
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount(), 1);
}

TEST_F(PjtDlgTest, SpecialAnalysesWithoutContentSaySoAndKeepTheDialog) {
  const std::string path = SaveModel("pane.tvlq", nullptr, {});
  for (int nIndex = -1; nIndex < 8; ++nIndex) {
    // Indexes 0 to 2 are passed over. What remains is -1, no choice, which keeps the dialog open
    // without a message, and 3 to 7, which each give exactly one.
    if (nIndex >= 0 && nIndex <= 2) continue;
    messages.clear();
    wnd.ended = 0;
    CTavrinPjtTaskpaneDlg dlg;
    Open(dlg, path);
    dlg.SelectRadioOption(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS, nIndex);
    dlg.OnOK();
    EXPECT_EQ(wnd.ended, 0) << nIndex;
    EXPECT_EQ(messages, nIndex < 0 ? std::vector<std::string>{}
                                   : std::vector<std::string>{Text("IDS_MAIN_TAVRIN_NO_GUIDE_CONTENT")})
        << nIndex;
    EXPECT_EQ(GetTavrinMode(), 0) << nIndex;
  }
  // No round opened the model, so the content is checked before the document is touched.
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST_F(PjtDlgTest, SwitchingRadioButtonsKeepsTheChosenCommandsAndTheDesignOnlyOnes) {
  CTavrinPjtTaskpaneDlg dlg;
  Open(dlg);
  dlg.OnShowSelected();
  dlg.OnTabChanged(2);  // Analysis & Design
  // The filter is already on and nothing is marked, so the design command can get a node only
  // through this choice.
  dlg.SelectRadioOption(CTavrinPjtTaskpaneDlg::GROUP_DESIGN, 1);
  EXPECT_NE(dlg.GetSiteMap().FindNode(kDesign), -1);  // brought into the tree
  dlg.SelectRadioOption(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS, 0);
  // Moving from 0 to 4 within the analysis group must leave that group's commands marked, and must
  // not take away those that just the design choice brought in.
  dlg.SelectRadioOption(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS, 4);
  EXPECT_EQ(dlg.GetChecked(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS), 4);
  for (UINT id : CTavrinPjtTaskpaneDlg::GetGroupCommands(CTavrinPjtTaskpaneDlg::GROUP_ANALYSIS))
    EXPECT_TRUE(Marked(dlg, id)) << id;
  EXPECT_TRUE(Marked(dlg, kDesign));
  EXPECT_TRUE(Marked(dlg, kFigureText));
  EXPECT_EQ(ImageOf(dlg, kAutoGen), 1);
}

}  // namespace
