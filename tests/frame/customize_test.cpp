// The customisation dialog's logic over a fake toolbar set: the list, the buttons, new / rename /
// delete / reset with their questions, customisation mode, and the tooltip options in the profile.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/fakemainframe.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "shippedcatalogue.h"
#include "src/command/commandinputedit.h"
#include "src/frame/customize.h"
#include "src/frame/tooltipbase.h"

namespace {

// Keeps toolbars in memory so that CStdToolBarPage can be driven without windows. The fixture
// fills it, the page reads and changes it through IToolBarSet, and the tests then compare both
// sides. State lives in `bars` by id, while `order` gives the listing order; Add and
// DeleteUserToolBar change both together, so they name the same ids. Calls that have no state
// here, such as restore, clearing images and the mode switch, are only recorded. Lookups go
// through `at`, so an unknown id throws instead of quietly making a toolbar.
class FakeToolBarSet : public IToolBarSet {
 public:
  // The defaults describe a visible built-in toolbar, so SetUp names just the fields that differ.
  // Designated initialisers must follow the order of these fields, so moving one can break the Add
  // calls.
  struct Bar {
    std::string title;
    bool visible = true;
    bool user = false;
    bool closable = true;
    bool restorable = true;
    bool dropDown = false;
    bool labels = false;
  };
  std::map<int, Bar> bars;
  // Kept beside the map, which sorts by id, so that toolbars are listed in the order they were
  // added.
  std::vector<int> order;
  std::vector<int> restored;
  int nClearImages = 0;
  std::vector<bool> modes;
  // Makes deletion fail even for a user toolbar, to reach the page's path for a refused delete.
  bool bDeleteFails = false;

  // Appends the id without looking for it first: adding one id twice would replace the toolbar but
  // list it twice.
  void Add(int id, Bar bar) {
    bars[id] = std::move(bar);
    order.push_back(id);
  }

  std::vector<int> GetToolBarIds() const override { return order; }
  std::string GetTitle(int id) const override { return bars.at(id).title; }
  void SetTitle(int id, const std::string& t) override { bars.at(id).title = t; }
  bool IsDropDown(int id) const override { return bars.at(id).dropDown; }
  bool IsVisible(int id) const override { return bars.at(id).visible; }
  void ShowToolBar(int id, bool b) override { bars.at(id).visible = b; }
  bool IsUserDefined(int id) const override { return bars.at(id).user; }
  bool CanBeClosed(int id) const override { return bars.at(id).closable; }
  bool CanBeRestored(int id) const override { return bars.at(id).restorable; }
  void RestoreOriginalState(int id) override { restored.push_back(id); }
  bool AllowsTextLabels(int) const override { return true; }
  bool ShowsTextLabels(int id) const override { return bars.at(id).labels; }
  void EnableTextLabels(int id, bool b) override { bars.at(id).labels = b; }
  int CreateUserToolBar(const std::string& t) override {
    // With the fixture's six toolbars the first new id is 40006, clear of the ids 1 to 6.
    const int id = 40000 + static_cast<int>(order.size());
    Bar bar;
    bar.title = t;
    bar.user = true;
    // Like toolbar 6 of the fixture, a new user toolbar can be renamed and deleted but not reset.
    bar.restorable = false;
    Add(id, bar);
    return id;
  }
  bool DeleteUserToolBar(int id) override {
    // A refusal leaves both containers as they were, so the page must keep its item too.
    if (bDeleteFails || !bars.at(id).user) return false;
    bars.erase(id);
    std::erase(order, id);
    return true;
  }
  void ClearAllCmdImages() override { ++nClearImages; }
  void SetCustomizeMode(bool b) override { modes.push_back(b); }
};

class CustomizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load function and the catalogue come first because the title of toolbar 3 is looked up a
    // few lines below.
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    LoadShippedCatalogue();
    // Each toolbar differs in its own way: 1 cannot be closed, 2 starts hidden, 3 has the tools
    // title, 4 is a drop-down, 5 has no title and 6 belongs to the user. The page should list 1, 2
    // and 6, at indices 0, 1 and 2.
    set.Add(1, {.title = "표준", .closable = false});
    set.Add(2, {.title = "보기", .visible = false});
    set.Add(3, {.title = CMsgDll::pfuncLoadStr("IDS_MAIN_RIBBON_TOOLS_Tools_8")});
    set.Add(4, {.title = "실행 ", .dropDown = true});
    set.Add(5, {.title = ""});
    set.Add(6, {.title = "내 툴바", .user = true, .restorable = false});
    // Records each request, then answers it with the next scripted pair. When the script is empty
    // the answer is IDCANCEL, so a question the test did not plan for is declined.
    SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      ModalResult res;
      res.code = answers.empty() ? IDCANCEL : answers.front().first;
      if (!answers.empty()) {
        res.values["name"] = answers.front().second;
        answers.erase(answers.begin());
      }
      return res;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is.
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
  }

  // The beep callback captures the fixture and not the page, so it stays valid when the page is
  // returned. Fill gets the title of the tools toolbar, which the list leaves out.
  CStdToolBarPage MakePage() {
    CStdToolBarPage page(&set, [this] { ++beeps; });
    page.Fill(CMsgDll::pfuncLoadStr("IDS_MAIN_RIBBON_TOOLS_Tools"));
    return page;
  }

  FakeToolBarSet set;
  int beeps = 0;
  std::vector<ModalRequest> requests;
  std::vector<std::pair<int, std::string>> answers;  // code and name of the next requests
};

}  // namespace

TEST_F(CustomizeTest, ListSkipsDropDownsUntitledAndToolsAndSetsButtonsPerToolbar) {
  CStdToolBarPage page = MakePage();
  ASSERT_EQ(page.GetItems().size(), 3u);
  EXPECT_EQ(page.GetItems()[0].nToolBar, 1);
  EXPECT_EQ(page.GetItems()[1].nToolBar, 2);
  EXPECT_EQ(page.GetItems()[2].nToolBar, 6);
  // Toolbar 2 was added hidden, so its box starts unchecked.
  EXPECT_FALSE(page.GetItems()[1].bChecked);
  EXPECT_EQ(page.GetSelection(), 0);

  struct Case {
    int index;
    bool reset, rename;
  };
  // Index 0 is a built-in toolbar and can only be reset, index 2 is the user's and can only be
  // renamed or deleted, and -1 selects nothing, which turns the buttons off. Text labels need just
  // a selection.
  for (const Case c : {Case{0, true, false}, Case{2, false, true}, Case{-1, false, false}}) {
    page.Select(c.index);
    EXPECT_EQ(page.GetButtons().bReset, c.reset) << c.index;
    EXPECT_EQ(page.GetButtons().bRename, c.rename) << c.index;
    EXPECT_EQ(page.GetButtons().bDelete, c.rename) << c.index;
    EXPECT_EQ(page.GetButtons().bTextLabels, c.index >= 0) << c.index;
  }
  // The last pass left the selection at -1, for which the toolbar id is 0.
  EXPECT_EQ(page.GetSelectedToolBar(), 0);

  // A page without a toolbar set must fill to an empty list with no selection.
  CStdToolBarPage none(nullptr, nullptr);
  none.Fill("도구");
  EXPECT_TRUE(none.GetItems().empty());
  EXPECT_EQ(none.GetSelection(), -1);
}

TEST_F(CustomizeTest, ChecksShowAndHideOnlyClosableToolbars) {
  CStdToolBarPage page = MakePage();
  // OnCheckChanged returns the state the box should end in, not whether the call worked: showing
  // gives true and hiding gives false. Index 1 is toolbar 2.
  EXPECT_TRUE(page.OnCheckChanged(1, true));
  EXPECT_TRUE(set.bars[2].visible);
  EXPECT_FALSE(page.OnCheckChanged(1, false));
  EXPECT_FALSE(set.bars[2].visible);
  EXPECT_TRUE(page.OnCheckChanged(0, false));  // cannot be closed: stays checked
  EXPECT_TRUE(set.bars[1].visible);
  EXPECT_EQ(beeps, 1);
  page.Select(0);
  // A double click toggles the selected toolbar. For toolbar 1 that means hiding it, which is
  // refused with the second beep; toolbar 2 was hidden above, so it comes back.
  page.OnDblClk();
  EXPECT_EQ(beeps, 2);
  page.Select(1);
  page.OnDblClk();
  EXPECT_TRUE(set.bars[2].visible);
  EXPECT_TRUE(page.GetItems()[1].bChecked);
}

TEST_F(CustomizeTest, NewRenameAndEmptyNames) {
  CStdToolBarPage page = MakePage();
  // Answers are scripted before the call, since the dialog is answered while the call runs.
  answers = {{IDOK, "새 툴바"}};
  page.OnNewToolbar();
  ASSERT_EQ(page.GetItems().size(), 4u);
  // The new toolbar goes after the three listed ones and is selected, and the rename below relies
  // on that selection.
  EXPECT_EQ(page.GetSelection(), 3);
  EXPECT_EQ(page.GetItems()[3].strTitle, "새 툴바");
  EXPECT_TRUE(page.GetItems()[3].bChecked);
  EXPECT_TRUE(page.GetButtons().bRename);
  EXPECT_EQ(requests.back().kind, "CToolbarNameDlg");
  EXPECT_EQ(requests.back().params.at("name"), "");

  answers = {{IDOK, "바뀐 이름"}};
  page.OnRenameToolbar();
  EXPECT_EQ(requests.back().params.at("name"), "새 툴바");
  EXPECT_EQ(set.GetTitle(page.GetSelectedToolBar()), "바뀐 이름");
  EXPECT_EQ(page.GetItems()[3].strTitle, "바뀐 이름");

  // The name is handed back even with IDCANCEL, so the page has to go by the code and not by the
  // value.
  answers = {{IDCANCEL, "무시"}};
  page.OnRenameToolbar();
  EXPECT_EQ(page.GetItems()[3].strTitle, "바뀐 이름");

  // The name dialog's OK refuses an empty name with its message.
  requests.clear();
  EXPECT_FALSE(CheckToolbarName(""));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, CMsgDll::pfuncLoadStr("IDS_MAIN_TOOLBARNAME_InputToolbarName"));
  // If the lookup gave back the key itself, the comparison above would still hold; this line rules
  // that out.
  EXPECT_NE(requests[0].text, "IDS_MAIN_TOOLBARNAME_InputToolbarName");
  EXPECT_TRUE(CheckToolbarName("x"));

  CStdToolBarPage orphan(nullptr, [this] { ++beeps; });
  answers = {{IDOK, "x"}};
  // With no set to create a toolbar in, the page beeps. This is the first beep of the test.
  orphan.OnNewToolbar();
  EXPECT_EQ(beeps, 1);
}

TEST_F(CustomizeTest, DeleteAndResetAskFirst) {
  CStdToolBarPage page = MakePage();
  page.Select(2);
  answers = {{IDNO, ""}};
  page.OnDeleteToolbar();
  EXPECT_EQ(page.GetItems().size(), 3u);
  EXPECT_EQ(requests.back().text, SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_STDTOOLBAR_CONFIRMDEL_FORMAT"), {"내 툴바"}));
  // Checks that the title really went into the question; a format without a place for it would
  // pass the comparison above.
  EXPECT_NE(requests.back().text.find("내 툴바"), std::string::npos);
  EXPECT_EQ(requests.back().type, MB_YESNO | MB_ICONQUESTION);

  // Here the user agrees but the set refuses: the list keeps its three items and the page beeps.
  set.bDeleteFails = true;
  answers = {{IDYES, ""}};
  page.OnDeleteToolbar();
  EXPECT_EQ(page.GetItems().size(), 3u);
  EXPECT_EQ(beeps, 1);

  set.bDeleteFails = false;
  answers = {{IDYES, ""}};
  page.OnDeleteToolbar();
  EXPECT_EQ(page.GetItems().size(), 2u);
  EXPECT_EQ(set.bars.count(6), 0u);
  // With toolbar 6 gone the selection falls back to index 0, so the resets below act on toolbar 1.
  EXPECT_EQ(page.GetSelection(), 0);

  answers = {{IDNO, ""}, {IDYES, ""}};
  page.OnResetToolbar();
  EXPECT_TRUE(set.restored.empty());
  page.OnResetToolbar();
  EXPECT_EQ(set.restored, std::vector<int>{1});

  set.restored.clear();
  // Toolbars 3, 4 and 5 are restorable in the set but not listed, and 2 no longer is restorable,
  // so resetting all should restore just 1.
  set.bars[2].restorable = false;
  answers = {{IDYES, ""}};
  page.OnResetAllToolbars();
  EXPECT_EQ(requests.back().text, CMsgDll::pfuncLoadStr("IDS_MAIN_STDTOOLBAR_CONFIRMRESET"));
  EXPECT_EQ(set.restored, std::vector<int>{1});
  // The count also covers the single reset above, which must therefore leave the command images
  // alone.
  EXPECT_EQ(set.nClearImages, 1);
}

TEST_F(CustomizeTest, CustomizeModeDisablesTheFrameAndGivesFocusBack) {
  struct Frame : ICustomizeFrame {
    std::vector<bool> enabled;
    int nFocus = 0;
    void EnableFrameWindows(bool b) override { enabled.push_back(b); }
    void FocusActiveChildFrame() override { ++nFocus; }
  } frame;
  // The frame gets the opposite of the mode: switching on disables its windows, switching off
  // enables them. Focus goes back to the child frame only on leaving, hence the count of 0 in
  // between.
  SetCustomizeMode(&frame, &set, true);
  EXPECT_EQ(frame.nFocus, 0);
  SetCustomizeMode(&frame, &set, false);
  EXPECT_EQ(frame.enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(set.modes, (std::vector<bool>{true, false}));
  EXPECT_EQ(frame.nFocus, 1);
  SetCustomizeMode(nullptr, nullptr, true);  // nothing to switch
}

namespace {

class ToolTipOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Members are built before SetUp runs, so XDG_CONFIG_HOME already points to the temporary
    // folder when the profile is reloaded.
    CRegistry::Reload();
    CToolTipBase::ResetForTest();
    app.app.m_pszAppName = "Calyra";
    app.app.SetRegistryKey("VELOR");
  }
  void TearDown() override {
    CToolTipBase::ResetForTest();
    CRegistry::Reload();
  }

  // Must be declared before `config`, which takes its path from it.
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  FakeMainFrame frame;
  FrameApp app{&frame};
};

}  // namespace

TEST_F(ToolTipOptionsTest, ShowToolTipsGovernsTheDescriptionBoxes) {
  CStdToolTipPage page;
  // Must have no effect: after Init the tooltips are still on.
  page.OnShowToolTips(false);  // busy until initialised
  page.Init();
  EXPECT_TRUE(page.IsShowToolTips());
  EXPECT_TRUE(page.AreDescriptionsEnabled());
  page.OnRibbonDescriptions(false);
  page.OnDialogTerms(false);
  page.OnShowToolTips(false);
  EXPECT_FALSE(page.AreDescriptionsEnabled());
  EXPECT_FALSE(page.IsRibbonDescriptions());
  // Switching the tooltips back on also sets both description boxes, although each was switched
  // off by itself before.
  page.OnShowToolTips(true);
  EXPECT_TRUE(page.IsRibbonDescriptions());
  EXPECT_TRUE(page.IsDialogTerms());
}

TEST_F(ToolTipOptionsTest, TheOptionsAreStoredWhereTheRibbonReadsThem) {
  EXPECT_TRUE(CToolTipBase::IsOnToolTip4Menu());
  {
    CStdToolTipPage page;
    page.Init();
    page.OnRibbonDescriptions(false);
    // OnDestroy stores the options and returns whether ribbon tooltips are on, here false and at
    // the end of the test true.
    EXPECT_FALSE(page.OnDestroy());  // ribbon tooltips stay off
  }
  const std::string view = GetAppProfileSection("ENV_VIEW");
  // The page and the ribbon must name the same section, or the ribbon would never see the stored
  // choice.
  EXPECT_EQ(CInitCtrl::GetViewSettingsKey(), view);
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(CRegistry::GetProfileInt(view, "Tooltip", -1), 1);
  EXPECT_EQ(CRegistry::GetProfileInt(view, "Tooltip_menu", -1), 0);
  EXPECT_FALSE(CToolTipBase::IsOnToolTip4Menu());

  CStdToolTipPage again;
  again.Init();
  EXPECT_TRUE(again.IsShowToolTips());
  EXPECT_FALSE(again.IsRibbonDescriptions());
  EXPECT_TRUE(again.IsDialogTerms());
  again.OnRibbonDescriptions(true);
  EXPECT_TRUE(again.OnDestroy());
}
