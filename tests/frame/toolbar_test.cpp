// The frame's toolbars: which exist, their order, rows, images, resets, context menu, tooltips,
// the toolbox, the window-skin loader and the toolbar set the customisation dialog works on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frame/toolbar_fixture.h"
#include "src/frame/imageids.h"
#include "src/frame/toolbars.h"

namespace {

// Loads the frame under chosen settings and reads its toolbars back as lists of numbers, buttons,
// menu entries and visibility, which are compared with fixed values. A toolbar goes by several
// ids: the undo toolbar, for example, has number 15, resource id 275 and window id 59405, and the
// calls differ in which one they take. The toolbox has to be filtered out wherever numbered
// toolbars are listed. The window maker, customisation hook and button classes are static state
// that a test must install before the step that uses them and remove itself.
std::vector<int> Numbers(const CFrameToolBars& bars) {
  std::vector<int> n;
  for (const auto& bar : bars.GetAll())
    if (!bar->IsToolBox()) n.push_back(bar->GetNumber());
  return n;
}

// Gives the first button with the id, or null when the bar has none, so a caller that dereferences
// the result must know that the button is there.
const T_TOOLBAR_BUTTON* FindButton(const COvraToolBar& bar, UINT nID) {
  for (const T_TOOLBAR_BUTTON& b : bar.GetButtons())
    if (b.nID == nID) return &b;
  return nullptr;
}

// Records what the frame asks of the toolbars' windows.
struct RecToolBarWindow : IToolBarWindow {
  explicit RecToolBarWindow(std::vector<std::string>* log, int n) : m_log(log), m_n(n) {}
  void Refresh() override {}
  // Writes row, position and number, so toolbar 15 at position 1 of row 0 gives "0:1:15". The log
  // pointer is not checked: the test that passes null relies on creation failing before any
  // toolbar is docked.
  void DockAt(int nRow, int nPosition) override {
    m_log->push_back(std::to_string(nRow) + ":" + std::to_string(nPosition) + ":" + std::to_string(m_n));
  }
  std::vector<std::string>* m_log;
  int m_n;
};

}  // namespace

TEST_F(ToolBarFrameTest, RunToolBarSwitchDecidesToolbarNineteenAndTheRunDropDown) {
  for (const bool bRun : {false, true}) {
    SCOPED_TRACE(bRun);
    // Set before Load because the switch decides which toolbars are created.
    CTestEnvMgr::Set("RunToolBar", bRun ? "yes" : "");
    Load();
    CFrameToolBars& bars = frame->GetToolBars();
    std::vector<int> expected = {15, 11, 0, 19, 10, 8, 1, 16, 6, 18, 17, 7, 5, 9, 13, 4, 2, 3, 14, 12};
    if (!bRun) std::erase_if(expected, [](int n) { return n == 0 || n == 19; });
    EXPECT_EQ(Numbers(bars), expected);

    std::set<int> visible;
    for (const auto& bar : bars.GetAll())
      if (!bar->IsToolBox() && bar->IsVisible()) visible.insert(bar->GetNumber());
    std::set<int> expectedVisible = {1, 4, 6, 8, 9, 11, 13, 14, 15, 19};
    // Only 19 leaves the visible set, although 0 is missing too: toolbar 0 starts hidden even with
    // the switch on.
    if (!bRun) expectedVisible.erase(19);
    EXPECT_EQ(visible, expectedVisible);

    // The reset of resource 514: the "Run etc. " drop-down in place of 34046, only with the switch.
    std::vector<T_TOOLBAR_BUTTON> run = {{34046}};
    // The reset works on any button list given with a resource id, so it can be checked on this
    // one-button list even when the frame has no toolbar 514.
    ResetToolBarButtons(514, run);
    if (bRun) {
      const T_TOOLBAR_BUTTON expectedButton{34046, EToolBarButtonKind::DropDown,
                                            "CDropDownToolbarButton", "Run etc. ", 637};
      EXPECT_EQ(run.front(), expectedButton);
      ASSERT_TRUE(bars.Find(514));
      EXPECT_EQ(*FindButton(*bars.Find(514), 34046), expectedButton);
      // 637 is the last value of the drop-down button above. The set knows it as a drop-down while
      // that button exists and doesn't find it otherwise.
      EXPECT_TRUE(bars.IsDropDown(637));
    } else {
      EXPECT_EQ(run.front(), T_TOOLBAR_BUTTON{34046});
      EXPECT_FALSE(bars.Find(514));
      EXPECT_FALSE(bars.Find(637));
    }
    // Succeeds in both passes, so resetting a toolbar that was not created is not an error.
    EXPECT_EQ(bars.OnResetToolBar(514), 0);
    // The same order as in TearDown: the application lets go of the frame before it is destroyed,
    // and the next pass loads a new one.
    app.m_pMainWnd = nullptr;
    frame.reset();
  }
}

TEST_F(ToolBarFrameTest, ToolbarsDockInTheirTwoRows) {
  CTestEnvMgr::Set("RunToolBar", "yes");
  std::vector<std::string> log;
  // The maker is called while the frame loads and keeps a reference to the local log, so it is
  // installed before Load and removed straight after it.
  CFrameToolBars::SetWindowMaker([&log](CMainFrameBase*, COvraToolBar& bar) -> std::unique_ptr<IToolBarWindow> {
    return std::make_unique<RecToolBarWindow>(&log, bar.GetNumber());
  });
  Load();
  CFrameToolBars::SetWindowMaker(nullptr);
  std::vector<std::string> expected;
  // The rows hold 13 and 6 toolbars, 19 in all. Toolbar 0 exists with the switch on but is not
  // docked, so it must not appear in the log.
  const std::vector<std::vector<int>> rows = {{19, 15, 11, 14, 8, 1, 4, 13, 6, 9, 2, 10, 5}, {12, 18, 17, 7, 16, 3}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t i = 0; i < rows[r].size(); ++i)
      expected.push_back(std::to_string(r) + ":" + std::to_string(i) + ":" + std::to_string(rows[r][i]));
  // Comparing the whole log also fixes the sequence of the DockAt calls, which runs along the
  // first row and then the second, not in creation order.
  EXPECT_EQ(log, expected);
}

TEST_F(ToolBarFrameTest, AToolbarWindowThatCannotBeMadeFailsTheFrame) {
  CFrameToolBars::SetWindowMaker([](CMainFrameBase*, COvraToolBar& bar) -> std::unique_ptr<IToolBarWindow> {
    if (bar.GetNumber() == 16) return nullptr;
    return std::make_unique<RecToolBarWindow>(nullptr, bar.GetNumber());
  });
  // Load is not used here because it asserts that LoadFrame succeeds.
  frame = std::make_unique<CMainFrame>();
  EXPECT_FALSE(frame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr));
  CFrameToolBars::SetWindowMaker(nullptr);
  EXPECT_EQ(modal, std::vector<std::string>{"MessageBox:Failed at Create_ToolBar()"});
  // Creation stopped at the View Point toolbar: the ones after it were never made.
  EXPECT_EQ(Numbers(frame->GetToolBars()), (std::vector<int>{15, 11, 10, 8, 1}));
}

TEST_F(ToolBarFrameTest, HotImagesFollowTheSkinAndTheColourDepth) {
  const auto oldIds = MakeImageIds(true);
  EXPECT_EQ(oldIds[24], 14203u);
  EXPECT_EQ(oldIds[41], 14246u);
  const T_TOOLBAR_ROW& undo = *FindToolBarRow(15);
  const T_TOOLBAR_ROW& select = *FindToolBarRow(11);
  EXPECT_EQ(GetToolBarHotImage(undo, oldIds, 32), 14203u);
  EXPECT_EQ(GetToolBarHotImage(undo, MakeImageIds(false), 24), 633u);
  // A 256-colour display takes the toolbar's own resource, whatever the skin.
  EXPECT_EQ(GetToolBarHotImage(undo, oldIds, 8), 275u);
  // Zero means that the toolbar has no hot image. Toolbar 11 is also the one that the reload test
  // expects to be left out.
  EXPECT_EQ(GetToolBarHotImage(select, oldIds, 32), 0u);

  // The frame asks the model library for the skin once, at construction.
  CDBLib::SetUseOldSkin(TRUE);
  Load();
  EXPECT_EQ(frame->m_ImageIds[24], 14203u);
  EXPECT_EQ(frame->GetToolBars().FindByNumber(15)->GetHotImage(), 14203u);
}

TEST_F(ToolBarFrameTest, ReloadReimagesEveryToolbarButSelectAndLocksTheRunToolbar) {
  CTestEnvMgr::Set("RunToolBar", "yes");
  Load();
  CFrameToolBars& bars = frame->GetToolBars();
  // Swaps the image table under a frame that is already loaded, so the reload has to read the
  // frame's current ids and not those used at creation.
  frame->m_ImageIds = MakeImageIds(true);
  frame->ReloadToolBarImages();
  // The log keeps order and repeats: 19 comes once before 0 and again at the end, and 11 does not
  // occur.
  EXPECT_EQ(bars.GetReloadLog(),
            (std::vector<int>{8, 1, 16, 6, 18, 17, 7, 5, 9, 10, 13, 4, 2, 3, 14, 12, 15, 19, 0, 19}));
  EXPECT_EQ(bars.FindByNumber(15)->GetHotImage(), 14203u);
  EXPECT_EQ(bars.FindByNumber(0)->GetHotImage(), 14223u);
  EXPECT_TRUE(bars.FindByNumber(19)->HasLockedImages());
  EXPECT_FALSE(bars.FindByNumber(15)->HasLockedImages());
}

TEST_F(ToolBarFrameTest, ResetPutsRegisteredButtonClassesInPlaceAndPlainToolsUntilThen) {
  // The program's start-up (run by other tests of this process) registers the selection bars.
  for (UINT nID : {32891u, 32892u, 33111u, 57643u, 57644u}) UnregisterToolBarButtonClass(nID);
  // With no class registered, a loaded button is just its command id with default values.
  std::vector<T_TOOLBAR_BUTTON> select = LoadToolBarButtons(112);
  std::vector<T_TOOLBAR_BUTTON> undo = LoadToolBarButtons(275);
  EXPECT_EQ(select, (std::vector<T_TOOLBAR_BUTTON>{{32891}, {32892}, {33111}}));
  EXPECT_EQ(undo, (std::vector<T_TOOLBAR_BUTTON>{{57643}, {57644}}));

  RegisterToolBarButtonClass(32892, EToolBarButtonKind::ComboBox, "CSelectMembComboBox");
  RegisterToolBarButtonClass(57643, EToolBarButtonKind::UndoButton, "CUndoButton");
  RegisterToolBarButtonClass(57644, EToolBarButtonKind::UndoButton, "CUndoButton");
  ResetToolBarButtons(112, select);
  ResetToolBarButtons(275, undo);
  // A registered class only acts for its own toolbar.
  std::vector<T_TOOLBAR_BUTTON> other = {{57643}};
  // The class for 57643 is still registered at this point, so the button stays plain only because
  // 739 is not the toolbar that the class belongs to.
  ResetToolBarButtons(739, other);
  // Registrations are process-wide and the fixture doesn't clear them, so the test removes its
  // own.
  UnregisterToolBarButtonClass(32892);
  UnregisterToolBarButtonClass(57643);
  UnregisterToolBarButtonClass(57644);

  EXPECT_EQ(select, (std::vector<T_TOOLBAR_BUTTON>{
                        {32891}, {32892, EToolBarButtonKind::ComboBox, "CSelectMembComboBox"}, {33111}}));
  // The registration passed only a kind and a class name, so the labels "&Undo" and "&Redo" come
  // from the reset. In the selection bar, 32891 and 33111 stay plain because no class was
  // registered for them.
  EXPECT_EQ(undo, (std::vector<T_TOOLBAR_BUTTON>{{57643, EToolBarButtonKind::UndoButton, "CUndoButton", "&Undo"},
                                                 {57644, EToolBarButtonKind::UndoButton, "CUndoButton", "&Redo"}}));
  EXPECT_EQ(other, std::vector<T_TOOLBAR_BUTTON>{{57643}});
}

TEST_F(ToolBarFrameTest, ContextMenuIsMenu107WithoutTwoItemsThenTheToolbarList) {
  Load();
  CFrameToolBars& bars = frame->GetToolBars();
  const std::vector<T_FRAME_MENU_ITEM> menu = frame->GetToolBarContextMenu();
  // Guards the loop below, which reads the first five entries by index.
  ASSERT_GE(menu.size(), 5u);
  const std::vector<std::pair<UINT, std::string>> head = {
      {32814, "정보트리"}, {32815, "메시지창"}, {34858, "속성"}, {0, ""}, {33825, "사용자지정 툴바..."}};
  for (size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(menu[i].nID, head[i].first) << i;
    EXPECT_EQ(menu[i].text, head[i].second) << i;
  }
  for (const T_FRAME_MENU_ITEM& item : menu) EXPECT_TRUE(item.nID != 34859 && item.nID != 34968) << item.nID;

  // The list: every named toolbar in creation order under its window id, a toggle of the toolbar.
  std::vector<UINT> list;
  for (size_t i = head.size(); i < menu.size(); ++i) list.push_back(menu[i].nID);
  // The ids are not in numerical order: 59477 stands between 59472 and 59474. Sorting the list by
  // id would therefore break the creation order.
  EXPECT_EQ(list, (std::vector<UINT>{59405, 59406, 59440, 59463, 59464, 59465, 59466, 59467, 59468, 59469, 59470,
                                     59471, 59472, 59477, 59474, 59475, 59476, 59478}));
  EXPECT_EQ(menu[head.size()].text, "실행 취소/다시 실행");
  EXPECT_TRUE(bars.IsVisible(275));
  // The menu sends the window id 59405, while IsVisible takes the resource id 275; both mean the
  // undo toolbar.
  frame->SendMessage(WM_COMMAND, 59405, 0);
  EXPECT_FALSE(bars.IsVisible(275));
  CCmdUI ui(59405);
  ui.DoUpdate(frame.get(), TRUE);
  // A hidden toolbar's entry is unchecked but stays enabled, or the user couldn't bring the
  // toolbar back.
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, 0);

  // A user toolbar joins the list under its own id from the user-toolbar range.
  const int nUser = bars.CreateUserToolBar("내 도구");
  EXPECT_EQ(nUser, 32797);
  EXPECT_EQ(frame->GetToolBarContextMenu().back().nID, 32797u);
  // For a user toolbar the menu command and the toolbar's id are the same number, unlike for the
  // built-in ones.
  frame->SendMessage(WM_COMMAND, 32797, 0);
  EXPECT_FALSE(bars.IsVisible(nUser));
}

TEST_F(ToolBarFrameTest, ButtonTooltipsComeFromTheRibbonDescription) {
  Load();
  const T_RIBBON_MODEL& ribbon = frame->GetRibbonBar().GetModel();
  T_TOOLBAR_BUTTON_LOOK look;
  ASSERT_TRUE(FindToolBarButtonLook(ribbon, 33044, look));
  // Takes the first description that isn't empty among the elements with this id, in ribbon order,
  // since an id may occur more than once.
  std::string description;
  for (const T_RIBBON_CATEGORY& c : ribbon.categories)
    for (const T_RIBBON_PANEL& p : c.panels)
      for (const T_RIBBON_ELEMENT& e : p.elements)
        if (e.nID == 33044 && description.empty()) description = e.tooltipDescription;
  // With an empty description the comparison below would prove nothing.
  ASSERT_FALSE(description.empty());

  std::string text;
  EXPECT_TRUE(frame->OnMenuButtonToolHitTest(33044, text));
  EXPECT_EQ(text, description);
  // No ribbon element: the kit's own tooltip stays.
  EXPECT_FALSE(FindToolBarButtonLook(ribbon, 34903, look));
  // False means that no ribbon description was found, yet the text is still filled in. It held the
  // description from the call above, so the next check also shows that it was replaced.
  EXPECT_FALSE(frame->OnMenuButtonToolHitTest(34903, text));
  EXPECT_EQ(text, "부재 좌표축");
}

TEST_F(ToolBarFrameTest, ToolboxIsAPaneWithItsThirteenButtons) {
  Load();
  const COvraToolBar* box = frame->GetToolBars().Find(34259);
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->IsToolBox());
  EXPECT_EQ(box->GetTitle(), "ToolBox");
  std::vector<UINT> ids;
  for (const T_TOOLBAR_BUTTON& b : box->GetButtons()) ids.push_back(b.nID);
  EXPECT_EQ(ids, (std::vector<UINT>{34824, 33652, 33654, 33004, 33005, 33060, 33061, 33034, 33042, 33030, 33036,
                                    33037, 33157}));
  // The toolbox is part of the same set as the toolbars, and its id comes last.
  EXPECT_EQ(frame->GetToolBars().GetToolBarIds().back(), 34259);
}

TEST_F(ToolBarFrameTest, ShowStatusBarHidesToolbarsWithItAndLeavesThemHidden) {
  Load();
  ASSERT_TRUE(NewModel());
  CFrameToolBars& bars = frame->GetToolBars();
  frame->SendMessage(WM_COMMAND, 33665, 0);
  for (const auto& bar : bars.GetAll())
    if (!bar->IsToolBox()) {
      EXPECT_FALSE(bar->IsVisible()) << bar->GetID();
    }
  EXPECT_FALSE(frame->GetStatusBar().IsVisible());
  // The two commands are not opposites: 33665 hides the status bar and the toolbars, while 33664
  // brings back the status bar alone.
  frame->SendMessage(WM_COMMAND, 33664, 0);
  EXPECT_TRUE(frame->GetStatusBar().IsVisible());
  for (const auto& bar : bars.GetAll())
    if (!bar->IsToolBox()) {
      EXPECT_FALSE(bar->IsVisible()) << bar->GetID();
    }
}

TEST(ToolBarSkin, SkinNameIsTheLastFolderAndTheFileName) {
  // Only the last folder and the file name are kept. Both kinds of separator are accepted, but the
  // result is joined with a backslash even for a path with slashes, and a bare file name passes
  // through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Prog\\skins\\Blue\\blue.uis", "Blue\\blue.uis"},
      {"C:\\Prog\\skins\\red.uis", "skins\\red.uis"},
      {"/opt/calyra/skins/Blue/blue.sss", "Blue\\blue.sss"},
      {"red.uis", "red.uis"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(MakeSkinName(path), name) << path;
}

TEST_F(ToolBarFrameTest, SkinLoaderShowsItsFailureTextAndStoresNothing) {
  Load();
  modal.clear();
  requests.clear();
  answer = ModalResult{IDCANCEL, {}, {}};
  frame->LoadSkinFile();
  // A single request means that cancelling ends the command quietly, with no message box after the
  // file dialog.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "FileDialog");
  EXPECT_EQ(requests[0].params["filter"], "Skin Files (*.uis; *.sss)|*.uis; *.sss||");
  EXPECT_EQ(std::filesystem::path(requests[0].params["folder"]).filename(), "skins");

  // The same answer serves both the file dialog, which takes the path from it, and the message box
  // that follows.
  answer = ModalResult{IDOK, "/opt/calyra/skins/Blue/blue.uis", {}};
  modal.clear();
  frame->LoadSkinFile();
  EXPECT_EQ(modal, (std::vector<std::string>{"FileDialog:",
                                             "MessageBox:" + CMsgDll::pfuncLoadStr(
                                                                 "IDS_MAIN_Failed_to_load_WindowBlinds_skinning_OCX")}));
}

TEST_F(ToolBarFrameTest, ToolbarSetKeepsBuiltInsAndManagesUserToolbars) {
  Load();
  CFrameToolBars& bars = frame->GetToolBars();
  EXPECT_FALSE(bars.IsUserDefined(739));
  // Built-in and user toolbars have opposite rights: 739 can be restored but not deleted, and a
  // user toolbar can be deleted but not restored.
  EXPECT_FALSE(bars.DeleteUserToolBar(739));
  EXPECT_TRUE(bars.CanBeRestored(739));

  const int a = bars.CreateUserToolBar("A");
  const int b = bars.CreateUserToolBar("B");
  EXPECT_EQ(a, 32797);
  EXPECT_EQ(b, 32798);
  EXPECT_TRUE(bars.IsUserDefined(a));
  EXPECT_FALSE(bars.CanBeRestored(a));
  EXPECT_TRUE(bars.Find(a)->GetButtons().empty());
  bars.SetTitle(a, "AA");
  EXPECT_EQ(bars.GetTitle(a), "AA");
  EXPECT_TRUE(bars.DeleteUserToolBar(a));
  EXPECT_FALSE(bars.Find(a));
  // A freed id is given again; the range holds 17 user toolbars.
  EXPECT_EQ(bars.CreateUserToolBar("C"), 32797);
  // "C" and "B" hold two of the 17 ids, so fifteen more fill the range and the next request gets
  // 0, which means that no toolbar was made.
  for (int i = 0; i < 15; ++i) EXPECT_NE(bars.CreateUserToolBar("x"), 0);
  EXPECT_EQ(bars.CreateUserToolBar("over"), 0);

  // Customisation mode goes to the frame's windows through the hook.
  std::vector<int> modes;
  CFrameToolBars::SetCustomizeModeHook([&modes](bool bOn) { modes.push_back(bOn); });
  bars.SetCustomizeMode(true);
  bars.SetCustomizeMode(false);
  // Removed because the hook refers to the local list, which ends with the test.
  CFrameToolBars::SetCustomizeModeHook(nullptr);
  EXPECT_EQ(modes, (std::vector<int>{1, 0}));
}
