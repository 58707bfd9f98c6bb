// The main frame's ribbon as the frame builds it: categories, panels and elements in order, the
// switches that add elements, the text rules of buttons, drop-downs and items, the application
// menu, the tooltip helper's registrations, the tooltip settings, the shortcut column of the
// drop-down lists and the ribbon status bar. The catalogue answers "<key>" for every key, so a
// text shows which key it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "src/app/ovraapp.h"
#include "src/common/commandids.h"
#include "src/common/webhelpurl.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/imageids.h"
#include "src/frame/mainframe.h"
#include "src/frame/ovraribbonbutton.h"
#include "src/frame/ribbontables.h"
#include "src/frame/tooltiphelper.h"

namespace {

// A text that does not come from the catalogue stands out because it has no brackets, as the
// literal button captions below do.
std::string Bracketed(const std::string& key) { return "<" + key + ">"; }

// Help addresses start with this text and a command's page is appended to it. A command with an
// empty page gets exactly this address.
const std::string kBase = std::string(CWebHelpURL::kDefaultManualAddress) + "100";
constexpr const char* kViewSettings = "Software\\VELOR\\Calyra\\ENV_VIEW";
// Unlike the view settings key, this one is written with its root name in front.
constexpr const char* kTestKey = "HKEY_CURRENT_USER\\Software\\VELOR\\TEST";

// A ribbon window that records what the bar asks of it.
struct RecRibbonWindow : IRibbonWindow {
  // The callback runs inside Realize, so a test can look at the bar in the very state it has when
  // it asks to be drawn.
  explicit RecRibbonWindow(std::function<void()> onRealize) : m_onRealize(std::move(onRealize)) {}
  void Realize() override { m_onRealize(); }
  void Show(bool b) override { shown = b; }
  bool IsShown() const override { return shown; }
  bool shown = true;
  std::function<void()> m_onRealize;
};

// Elements of a category (drop-downs and their items each count once).
size_t CountElements(const T_RIBBON_CATEGORY& c) {
  size_t n = 0;
  // A plain button adds 1; a drop-down with two items adds 3.
  for (const T_RIBBON_PANEL& p : c.panels)
    for (const T_RIBBON_ELEMENT& e : p.elements) n += 1 + e.items.size();
  return n;
}

// Takes the top level only: a drop-down gives its own id and its items are left out. Calling it on
// the drop-down's items lists those.
std::vector<UINT> Ids(const std::vector<T_RIBBON_ELEMENT>& elements) {
  std::vector<UINT> ids;
  for (const T_RIBBON_ELEMENT& e : elements) ids.push_back(e.nID);
  return ids;
}

// Each test runs the real frame creation against a temporary settings folder, with the catalogue
// and message boxes replaced. Tests set their switches first, then call Build and examine the
// model it returns.
class RibbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The config member has already moved XDG_CONFIG_HOME to the temporary folder, so the registry
    // is loaded again from there before anything reads it.
    CRegistry::Reload();
    CTestEnvMgr::Reset();
    CMsgDll::SetLoadStrFunc(&Bracketed);
    // Message boxes are answered with IDOK and their texts kept, so a test can also prove that
    // nothing was shown.
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    app.m_pszAppName = "Calyra";
    // With the application name this makes up the path that kViewSettings starts with; with other
    // names the tooltip settings would be looked for elsewhere.
    app.SetRegistryKey("VELOR");
  }
  void TearDown() override {
    // The application must let go of the frame before the frame is destroyed. The dock bar is a
    // shared instance, not a member of this fixture, so its pane window has to be removed
    // separately.
    app.m_pMainWnd = nullptr;
    frame.reset();
    CDockDlgBarImpl::GetInstance().DestroyPaneWindow();
    COvraRibbonBar::SetWindowMaker(nullptr);
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    CRegistry::Reload();
  }

  // May be called again within a test to build with other switches. The returned model belongs to
  // the new frame, so the next call destroys it and leaves earlier references to it dangling.
  const T_RIBBON_MODEL& Build() {
    app.m_pMainWnd = nullptr;
    // The new frame is made before the assignment destroys the old one, so for a moment both
    // exist. That is why the main window pointer is cleared above.
    frame = std::make_unique<CMainFrame>();
    EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr));
    app.m_pMainWnd = frame.get();
    return frame->GetRibbonBar().GetModel();
  }

  // The element (or item) with the id, first in ribbon order; fails the test when absent.
  const T_RIBBON_ELEMENT& Find(UINT nID, ERibbonElementKind kind) {
    // The kind is needed because a drop-down can share its id with one of its items, as 34726 and
    // 35043 do. An element is tested before its own items.
    for (const T_RIBBON_CATEGORY& c : frame->GetRibbonBar().GetModel().categories)
      for (const T_RIBBON_PANEL& p : c.panels)
        for (const T_RIBBON_ELEMENT& e : p.elements) {
          if (e.nID == nID && e.kind == kind) return e;
          for (const T_RIBBON_ELEMENT& i : e.items)
            if (i.nID == nID && i.kind == kind) return i;
        }
    ADD_FAILURE() << "no element " << nID;
    // Static, so that the reference stays valid after the return and the test can run on to report
    // its other failures.
    static const T_RIBBON_ELEMENT none;
    return none;
  }

  // The folder is declared before the variable that takes its path, and so also outlives it.
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
  std::vector<std::string> modal;
  COvraApp app;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(RibbonTest, CategoriesPanelsAndElementsComeInTheirOrderWithEverySwitchOff) {
  const T_RIBBON_MODEL& model = Build();
  // The checks below index up to category 8, so a wrong count has to stop the test here.
  ASSERT_EQ(model.categories.size(), 9u);
  // Each row holds the category's name, its small image strip and its large one.
  const std::vector<std::tuple<std::string, UINT, UINT>> categories = {
      {"<IDS_MAIN_RIBBON_INFOMATION>", 301, 335},  {"<IDS_MAIN_RIBBON_MODELING>", 305, 14187},
      {"<IDS_MAIN_RIBBON_STRUCT>", 666, 667},      {"<IDS_MAIN_RIBBON_RESULT>", 321, 14186},
      {"<IDS_MAIN_RIBBON_TOOLS_Cate>", 670, 671},  {"<IDS_MAIN_RIBBON_VIEW_Cate>", 329, 408},
      {"<IDS_MAIN_RIBBON_WINDOW_Cate>", 672, 673}, {"<IDS_MAIN_RIBBON_HELP_Cate>", 485, 482},
      {"<IDS_MAIN_RIBBON_PYRN>", 991, 990}};
  for (size_t i = 0; i < categories.size(); ++i) {
    const T_RIBBON_CATEGORY& c = model.categories[i];
    EXPECT_EQ(std::make_tuple(c.name, c.nSmallStrip, c.nLargeStrip), categories[i]) << i;
    // Only the extra results category's panel is of the kit's default class.
    for (const T_RIBBON_PANEL& p : c.panels) EXPECT_EQ(p.bDefaultPanelClass, i == 8) << p.name;
  }

  const T_RIBBON_CATEGORY& info = model.categories[0];
  ASSERT_EQ(info.panels.size(), 2u);
  EXPECT_EQ(Ids(info.panels[0].elements), (std::vector<UINT>{34718, 34719, 34720}));
  EXPECT_EQ(Ids(info.panels[1].elements), (std::vector<UINT>{34721, 34723}));
  const T_RIBBON_CATEGORY& modeling = model.categories[1];
  ASSERT_EQ(modeling.panels.size(), 3u);
  EXPECT_EQ(modeling.panels[0].name, "<IDS_MAIN_RIBBON_MODELING_MEMB>");
  EXPECT_EQ(modeling.panels[1].name, "<IDS_MAIN_RIBBON_MODELING_PROP>");
  EXPECT_EQ(modeling.panels[2].name, "<IDS_MAIN_RIBBON_MODELING_MODIFY>");

  std::vector<size_t> counts;
  for (const T_RIBBON_CATEGORY& c : model.categories) counts.push_back(CountElements(c));
  EXPECT_EQ(counts[0] + counts[1], 112u);
  // The extra results category comes last in the ribbon but is counted with the structure and
  // result ones. With all switches off the three sums are 112, 91 and 85; the batch button raises
  // the second to 92 and the figure button the third to 86.
  EXPECT_EQ(counts[2] + counts[3] + counts[8], 91u);
  EXPECT_EQ(counts[4] + counts[5] + counts[6] + counts[7], 85u);

  EXPECT_EQ(Ids(model.categories[2].panels[3].elements), (std::vector<UINT>{34824, 33652, 33654, 34919}));
  EXPECT_EQ(Ids(model.categories[6].panels[1].elements),
            (std::vector<UINT>{33825, 34858, 32814, 34861, 32815, 34859, 34541, 34259}));
  EXPECT_EQ(Ids(model.categories[7].panels[1].elements), std::vector<UINT>{57664});
  EXPECT_EQ(Ids(model.categories[8].panels[0].elements), (std::vector<UINT>{35042, 34839}));
  EXPECT_EQ(model.quickAccess, (std::vector<UINT>{57600, 57601, 57603, 57607, 57609}));
}

TEST_F(RibbonTest, SwitchesAddTheBatchAndFigureButtonsOnlyWithTheirExactValues) {
  struct Case {
    const char* batch;   // "UseBatchOutput"
    const char* detail;  // "Ovra2DDetail" of the TEST key; null: not there
    size_t structureToExtra, toolsToHelp;
  };
  // The two switches differ in strictness. The batch switch takes only lower-case "yes", so "Yes"
  // leaves 91 elements. The registry value is accepted as "yes", "YES" or "Yes", while "no" or a
  // missing value leaves 85.
  const Case cases[] = {
      {"yes", "yes", 92, 86}, {"Yes", "YES", 91, 86}, {"", "Yes", 91, 86}, {"yes", "no", 92, 85}, {"", nullptr, 91, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.batch) + " / " + (c.detail ? c.detail : "none"));
    CTestEnvMgr::Set("UseBatchOutput", c.batch);
    // Removes the value of the previous row; otherwise the last row, which writes none, would
    // still find "no".
    CRegistry::DeleteRegKey(kTestKey);
    if (c.detail) {
      ASSERT_TRUE(CRegistry::WriteProfileStringW(kTestKey, "Ovra2DDetail", c.detail));
    }
    // Both switches must be set by now, since they take effect while the ribbon is being built.
    const T_RIBBON_MODEL& model = Build();
    const auto& cats = model.categories;
    EXPECT_EQ(CountElements(cats[2]) + CountElements(cats[3]) + CountElements(cats[8]), c.structureToExtra);
    EXPECT_EQ(CountElements(cats[4]) + CountElements(cats[5]) + CountElements(cats[6]) + CountElements(cats[7]),
              c.toolsToHelp);
    if (c.structureToExtra == 92) {
      // The batch button goes to the end of its panel, after the four elements that are there
      // without it.
      EXPECT_EQ(Ids(cats[2].panels[3].elements), (std::vector<UINT>{34824, 33652, 33654, 34919, 34233}));
    }
    if (c.toolsToHelp == 86) {
      // The figure button 33160 goes between 34859 and 34541, not at the end, so the whole order
      // is compared and not just the presence of the id.
      EXPECT_EQ(Ids(cats[6].panels[1].elements),
                (std::vector<UINT>{33825, 34858, 32814, 34861, 32815, 34859, 33160, 34541, 34259}));
    }
  }
}

TEST_F(RibbonTest, EachKindFollowsItsTextRule) {
  // The last row below looks for the batch button, which exists only with this switch.
  CTestEnvMgr::Set("UseBatchOutput", "yes");
  Build();
  using K = ERibbonElementKind;
  struct Case {
    UINT nID;
    K kind;
    std::string caption, title, description;
  };
  const Case cases[] = {
      // A button: its text, its title and description.
      {34724, K::Button, "<IDS_MAIN_RIBBON_MODELING_COLUMN>", "<IDS_TOOLTIP_H_MODELING_COLUMN>",
       "<IDS_TOOLTIP_B_MODELING_COLUMN>"},
      // A drop-down shows its title, not the key it was made with.
      {34726, K::DropDown, "<IDS_TOOLTIP_MENU_H_MEMB_BEAM>", "<IDS_TOOLTIP_MENU_H_MEMB_BEAM>",
       "<IDS_TOOLTIP_MENU_B_MEMB_BEAM>"},
      // One caption key, two different titles.
      {34748, K::DropDown, "<IDS_TOOLTIP_MENU_H_PROP_SECT>", "<IDS_TOOLTIP_MENU_H_PROP_SECT>",
       "<IDS_TOOLTIP_MENU_B_PROP_SECT>"},
      {34758, K::DropDown, "<IDS_TOOLTIP_MENU_H_PROP_TABL>", "<IDS_TOOLTIP_MENU_H_PROP_TABL>",
       "<IDS_TOOLTIP_MENU_B_PROP_TABL>"},
      // An item's tooltip title is its own caption.
      {34727, K::Item, "<IDS_MAIN_RIBBON_MODELING_SUBBEAM>", "<IDS_MAIN_RIBBON_MODELING_SUBBEAM>",
       "<IDS_TOOLTIP_B_MODELING_SUBBEAM>"},
      // Literal captions keep their blanks.
      {33046, K::Button, "활성전환  ", "<IDS_TOOLTIP_H_VIEW_Act_Invert>", "<IDS_TOOLTIP_B_VIEW_Act_Invert>"},
      {34861, K::Button, "그룹핑   ", "<IDS_TOOLTIP_H_WND_Grouping>", "<IDS_TOOLTIP_B_WND_Grouping>"},
      {34858, K::Button, "속성      ", "<IDS_TOOLTIP_H_WND_Identity>", "<IDS_TOOLTIP_B_WND_Identity>"},
      {33036, K::Item, "창선택해제", "창선택해제", "<IDS_TOOLTIP_B_VIEW_UnSel_Window>"},
      // A literal drop-down shows its title like every drop-down.
      {33047, K::DropDown, "<IDS_TOOLTIP_MENU_H_ACTIVE_ACTIVE>", "<IDS_TOOLTIP_MENU_H_ACTIVE_ACTIVE>",
       "<IDS_TOOLTIP_MENU_B_ACTIVE_ACTIVE>"},
      // No tooltip keys: empty texts.
      {34233, K::Button, "<IDS_MAIN_RIBBON_STRUCT_RUN_BATCH>", "", ""},
  };
  for (const Case& c : cases) {
    const T_RIBBON_ELEMENT& e = Find(c.nID, c.kind);
    EXPECT_EQ(e.caption, c.caption) << c.nID;
    EXPECT_EQ(e.tooltipTitle, c.title) << c.nID;
    EXPECT_EQ(e.tooltipDescription, c.description) << c.nID;
  }
  // The literal the activation drop-down is made with, blanks and all.
  bool found = false;
  // The finished drop-down shows its title, so the literal cannot be seen in the model. It is
  // checked in the table of rows that the ribbon is built from.
  for (const T_RIBBON_ROW& r : GetRibbonRows(ERibbonCategory::View))
    if (r.nID == 33047 && r.kind == ERibbonRowKind::DropDown) {
      found = true;
      EXPECT_TRUE(r.bLiteral);
      EXPECT_STREQ(r.text, "활성      ");
    }
  EXPECT_TRUE(found);
  // The batch button's texts reach the helper empty.
  EXPECT_EQ(CToolTipHelper::Instance().GetTitle(34233), "");
  EXPECT_EQ(CToolTipHelper::Instance().GetDescription(34233), "");
  std::string address;
  // Registered but empty texts still count: the call succeeds and gives the bare base address. An
  // id that was never registered gets FALSE instead.
  EXPECT_TRUE(CToolTipHelper::Instance().GetHelpAddress(34233, address));
  EXPECT_EQ(address, kBase);
}

TEST_F(RibbonTest, TheApplicationMenuHasItsEntriesAndTheSwitchedOnesOnlyWithAnExactYes) {
  using K = ERibbonMenuEntryKind;
  // Reduces the menu to kind and id, so one comparison covers both the order and the presence of
  // the entries.
  auto layout = [](const T_RIBBON_MODEL& model) {
    std::vector<std::pair<K, UINT>> entries;
    for (const T_RIBBON_MENU_ENTRY& e : model.appMenu) entries.emplace_back(e.kind, e.nID);
    return entries;
  };
  // Both values are in the wrong case on purpose and must leave the menu as if they were not set.
  CTestEnvMgr::Set("EnableExportKxf", "Yes");
  CTestEnvMgr::Set("EnableImportKxf", "YES");
  const T_RIBBON_MODEL& model = Build();
  const std::vector<std::pair<K, UINT>> plain = {
      {K::Button, 57600}, {K::Button, 57601},  {K::Button, 57602}, {K::Separator, 0},  {K::Separator, 0},
      {K::Separator, 0},  {K::Button, 57603},  {K::Button, 57604}, {K::Separator, 0},  {K::Button, 57607},
      {K::Button, 57609}, {K::Button, 57606},  {K::Separator, 0},  {K::Button, 32840}, {K::Button, 32841},
      {K::Separator, 0},  {K::RecentFiles, 0}, {K::Exit, 57665}};
  EXPECT_EQ(layout(model), plain);
  EXPECT_EQ(model.appMenu[0].caption, "<IDS_MAIN_RIBBON_FILE_NewProj>");
  EXPECT_EQ(model.appMenu[2].nSmallImage, 6);
  // Entry 16 of 18: the recent files list stands between the last separator and Exit.
  const T_RIBBON_MENU_ENTRY& recent = model.appMenu[16];
  EXPECT_EQ(recent.caption, "<IDS_MAIN_RIBBON_FILE_Recent>");
  EXPECT_EQ(recent.nWidth, 300);
  EXPECT_FALSE(recent.bPins);
  EXPECT_EQ(model.appMenu.back().caption, "");
  EXPECT_EQ(model.appMenu.back().nSmallImage, -1);
  EXPECT_EQ(model.mainButtonTooltip, "<IDS_MAIN_RIBBON_MAIN_TOOLTIP>");
  EXPECT_EQ(model.mainButtonDescription, "<IDS_MAIN_RIBBON_MAIN_DESCRIP>");
  EXPECT_EQ(model.mainCategoryName, "<IDS_MAIN_RIBBON_MAIN_CATEGORY>");
  EXPECT_EQ(std::make_pair(model.nMainSmallStrip, model.nMainLargeStrip), std::make_pair(253u, 989u));

  CTestEnvMgr::Set("EnableExportKxf", "yes");
  CTestEnvMgr::Set("EnableImportKxf", "yes");
  // This build destroys the frame that the first model belongs to. From here on the test works
  // from its own list of plain entries.
  const T_RIBBON_MODEL& both = Build();
  std::vector<std::pair<K, UINT>> switched = plain;
  // Three separators stand together at positions 3 to 5 when the switches are off. The export
  // drop-down and the import button go in before the third, which moves to position 7 and closes
  // the group.
  switched.insert(switched.begin() + 5, {{K::DropDown, 33599}, {K::Button, 32831}});
  EXPECT_EQ(layout(both), switched);
  const T_RIBBON_MENU_ENTRY& exportEntry = both.appMenu[5];
  EXPECT_EQ(exportEntry.caption, "<IDS_MAIN_RIBBON_FILE_Export>");
  // Stops the test on a wrong list, because the second item is read by index below.
  ASSERT_EQ(Ids(exportEntry.items), (std::vector<UINT>{32837, 33121}));
  for (const T_RIBBON_ELEMENT& item : exportEntry.items) EXPECT_TRUE(item.bAlwaysShowDescription);
  EXPECT_EQ(exportEntry.items[1].caption, "<IDS_MAIN_RIBBON_FILE_Export_Neutral>");
}

TEST_F(RibbonTest, TheTooltipHelperKeepsTheLastRegistrationOfEachCommand) {
  Build();
  // The helper is shared by the whole program and the build fills it, so the texts have to be read
  // after Build.
  const CToolTipHelper& helper = CToolTipHelper::Instance();
  struct Case {
    UINT nID;
    std::string title, description, address;
  };
  const Case cases[] = {
      // Four spacers; the last one (View, blank keys, no page) stays.
      {33697, "<IDS_TOOLTIP_Blank>", "<IDS_TOOLTIP_Blank>", kBase},
      // An empty page text still gives an address.
      {34259, "<IDS_TOOLTIP_H_WND_ToolBox>", "<IDS_TOOLTIP_B_WND_ToolBox>", kBase},
      // The load-table items' pages are crossed.
      {34803, "<IDS_TOOLTIP_H_ANAL_TABLE_PONT>", "<IDS_TOOLTIP_B_ANAL_TABLE_PONT>",
       kBase + "<IDS_TOOLTIP_U_ANAL_TABLE_LINE>"},
      {34801, "<IDS_TOOLTIP_H_ANAL_TABLE_LINE>", "<IDS_TOOLTIP_B_ANAL_TABLE_LINE>",
       kBase + "<IDS_TOOLTIP_U_ANAL_TABLE_PONT>"},
      // A drop-down registers nothing: its id has its item's texts.
      {34726, "<IDS_TOOLTIP_H_MODELING_BIGBEAM>", "<IDS_TOOLTIP_B_MODELING_BIGBEAM>",
       kBase + "<IDS_TOOLTIP_U_MODELING_BIGBEAM>"},
      // Shared help keys.
      {35053, "<IDS_TOOLTIP_H_RESULT_STRUCT_DRAWING>", "<IDS_TOOLTIP_B_RESULT_STRUCT_DRAWING>",
       kBase + "<IDS_TOOLTIP_U_RESULT_STRUCT_SAFE>"},
  };
  for (const Case& c : cases) {
    std::string address;
    EXPECT_TRUE(helper.GetHelpAddress(c.nID, address)) << c.nID;
    EXPECT_EQ(address, c.address) << c.nID;
    EXPECT_EQ(helper.GetTitle(c.nID), c.title) << c.nID;
    EXPECT_EQ(helper.GetDescription(c.nID), c.description) << c.nID;
  }
  // The addresses above are compared with a base made from the program's own constant and would
  // follow it if it changed. This check ties its ending to a fixed text.
  EXPECT_TRUE(kBase.ends_with("/kr/ovra/100"));
}

TEST(ToolTipHelperTest, AnAddressNeedsATitleAndADescriptionAndTheLaterTextsWin) {
  // An object of its own instead of the shared instance, so it starts without the ribbon's
  // registrations.
  CToolTipHelper helper;
  // The starting text shows that a failed call empties the output instead of leaving it alone.
  std::string address = "untouched";
  helper.SetHelpPage(1, "/a.htm");
  EXPECT_FALSE(helper.GetHelpAddress(1, address));
  EXPECT_EQ(address, "");
  helper.SetTitle(1, "t");
  // A page and a title are still not enough; the address comes only once the description is there
  // too.
  EXPECT_FALSE(helper.GetHelpAddress(1, address));
  EXPECT_EQ(helper.SetDescription(1, "d"), 1);
  EXPECT_TRUE(helper.GetHelpAddress(1, address));
  EXPECT_EQ(address, std::string(CWebHelpURL::kDefaultManualAddress) + "100/a.htm");
  helper.SetHelpPage(1, "/b.htm");
  helper.SetTitle(1, "t2");
  EXPECT_TRUE(helper.GetHelpAddress(1, address));
  // The page is replaced, not appended to the first one, and the description set earlier still
  // counts.
  EXPECT_EQ(address, std::string(CWebHelpURL::kDefaultManualAddress) + "100/b.htm");
  EXPECT_EQ(helper.GetTitle(1), "t2");
  EXPECT_FALSE(helper.GetHelpAddress(2, address));
}

TEST_F(RibbonTest, TooltipsNeedBothViewSettings) {
  struct Case {
    int tooltip, tooltipMenu;  // -1: not in the profile
    bool shown;
  };
  // A missing setting counts as on, and so does any nonzero number tried here, such as 2. One 0 is
  // enough to turn the tooltips off, whichever of the two settings has it.
  const Case cases[] = {{-1, -1, true}, {1, 1, true}, {0, -1, false}, {-1, 0, false}, {2, 1, true}};
  for (const Case& c : cases) {
    // Clears both values, so that -1 really means missing and not the value left by the row
    // before.
    CRegistry::DeleteRegKey(kViewSettings);
    if (c.tooltip >= 0) CRegistry::WriteProfileInt(kViewSettings, "Tooltip", c.tooltip);
    if (c.tooltipMenu >= 0) CRegistry::WriteProfileInt(kViewSettings, "Tooltip_menu", c.tooltipMenu);
    EXPECT_EQ(Build().bTooltips, c.shown) << c.tooltip << " " << c.tooltipMenu;
  }
}

TEST_F(RibbonTest, TheWindowIsMadeFirstAndDrawnOnceTheModelIsCompleteAndWithoutItTheFrameFails) {
  std::vector<size_t> categoriesAtRealize;
  COvraRibbonBar::SetWindowMaker([&](COvraRibbonBar& bar) -> std::unique_ptr<IRibbonWindow> {
    // The maker is called while the bar is still empty, which shows that the window exists before
    // the first category is added.
    EXPECT_TRUE(bar.GetModel().categories.empty());
    EXPECT_EQ(bar.GetID(), 59398u);
    return std::make_unique<RecRibbonWindow>(
        [&categoriesAtRealize, &bar] { categoriesAtRealize.push_back(bar.GetModel().categories.size()); });
  });
  Build();
  // This is one entry with the value 9, not nine entries: Realize ran exactly once, when all nine
  // categories were in place.
  EXPECT_EQ(categoriesAtRealize, std::vector<size_t>{9});
  EXPECT_EQ(frame->GetRibbonBar().GetParentFrame(), frame.get());
  // The bar hides (print preview) and shows again.
  frame->GetRibbonBar().ShowBar(FALSE);
  EXPECT_FALSE(frame->GetRibbonBar().IsBarVisible());
  frame->GetRibbonBar().ShowBar(TRUE);
  EXPECT_TRUE(frame->GetRibbonBar().IsBarVisible());

  // No window: the frame's creation fails at once, without a text and without its panes.
  std::vector<UINT> panes;
  // Records each pane that the frame asks for. The list staying empty shows that creation stopped
  // before the panes.
  MDockingControlBar::SetPaneWindowFactory([&panes](MDockingControlBar*, const T_PANE_CREATE& c) -> IPaneWindow* {
    panes.push_back(c.nID);
    return nullptr;
  });
  // A maker that returns no window replaces the recording one and makes the next frame creation
  // fail.
  COvraRibbonBar::SetWindowMaker([](COvraRibbonBar&) { return std::unique_ptr<IRibbonWindow>(); });
  CMainFrame failing;
  EXPECT_FALSE(failing.LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr));
  // The fixture's handler would have kept the text of a message box, so an empty list means that
  // the failure was silent.
  EXPECT_TRUE(modal.empty());
  EXPECT_TRUE(panes.empty());
  // TearDown does not reset this factory, and it refers to the local list, so it has to be removed
  // here.
  MDockingControlBar::SetPaneWindowFactory(nullptr);
}

TEST_F(RibbonTest, DropDownListsShowEachItemsShortcutOnCopies) {
  Build();
  const T_RIBBON_ELEMENT& zoom = Find(32828, ERibbonElementKind::DropDown);
  // A copy made before the list is opened, to compare the model's items with afterwards.
  const std::vector<T_RIBBON_ELEMENT> before = zoom.items;
  const std::vector<T_RIBBON_ELEMENT> list = COvraRibbonButton::GetListItems(zoom);
  std::vector<std::string> labels;
  for (const T_RIBBON_ELEMENT& e : list) labels.push_back(e.caption);
  // Each label is the caption, a blank, a tab, a blank and then the key text.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "<IDS_MAIN_RIBBON_VIEW_ZOOM_ALL> \t Ctrl+Num 0",
                        "<IDS_MAIN_RIBBON_VIEW_ZOOM_WINDOW> \t Ctrl+Shift+W",
                        "<IDS_MAIN_RIBBON_VIEW_ZOOM_PREVIOUS> \t Ctrl+B",
                        "<IDS_MAIN_RIBBON_VIEW_ZOOM_IN> \t Ctrl+Num +",
                        "<IDS_MAIN_RIBBON_VIEW_ZOOM_OUT> \t Ctrl+Num -",
                    }));
  EXPECT_EQ(Ids(list), Ids(zoom.items));

  // The view points carry ids of their own, without shortcuts.
  const T_RIBBON_ELEMENT& viewPoint = Find(35043, ERibbonElementKind::DropDown);
  // The drop-down has the same id as its first item, 35043, so the search above needs the kind to
  // get the right one.
  ASSERT_EQ(Ids(viewPoint.items), (std::vector<UINT>{35043, 35044, 35045, 35046, 35047, 35048, 35049}));
  // Without a shortcut the separator is still added and the column after it stays empty.
  for (const T_RIBBON_ELEMENT& e : COvraRibbonButton::GetListItems(viewPoint))
    EXPECT_EQ(e.caption, Find(e.nID, ERibbonElementKind::Item).caption + " \t ");

  // Opening again gives the same list and the items keep their captions.
  EXPECT_EQ(COvraRibbonButton::GetListItems(zoom)[0].caption, labels[0]);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(zoom.items[i].caption, before[i].caption);
}

TEST_F(RibbonTest, TheFrameTakesTheNewSkinsBitmapIds) {
  Build();
  EXPECT_EQ(frame->m_ImageIds, MakeImageIds(false));
  const std::array<UINT, kImageIdCount> old = MakeImageIds(true);
  // Old-skin ids map to the new skin's pictures; other ids stay as they are.
  for (size_t i = 0; i < kImageIdCount; ++i) EXPECT_EQ(GetNewSkinImageId(old[i]), frame->m_ImageIds[i]) << i;
  EXPECT_EQ(GetNewSkinImageId(305), 305u);
  // The loop only compares the tables with the mapping. These fixed numbers also catch a change
  // made to both alike.
  EXPECT_EQ(frame->m_ImageIds[32], 14192u);
  EXPECT_EQ(frame->m_ImageIds[47], 988u);
  EXPECT_EQ(old[38], 14235u);
}

TEST_F(RibbonTest, HidingTheRibbonStatusBarHidesTheToolbarsAndShowingLeavesThemHidden) {
  // The overrides record each step instead of carrying it out, so the order can be checked without
  // creating the frame.
  struct Bars : CMainFrame {
    std::vector<std::string> log;
    void HideToolBars() override { log.push_back("hide toolbars"); }
    void ShowStatusBarWindow(BOOL bShow) override { log.push_back(bShow ? "status bar on" : "status bar off"); }
    void RecalcLayout(BOOL) override { log.push_back("layout"); }
  } bars;
  bars.ShowStatusBar(FALSE);
  bars.ShowStatusBar(TRUE);
  // Hiding takes three steps, with the toolbars first and the layout last. Showing takes two, and
  // none of them brings the toolbars back.
  EXPECT_EQ(bars.log,
            (std::vector<std::string>{"hide toolbars", "status bar off", "layout", "status bar on", "layout"}));
}

TEST_F(RibbonTest, TheResultFixtureItemsOfHelpComeOnlyWithTheirSwitch) {
  // Copies the ids out of the Help category, so the result stays usable after the next Build has
  // replaced the model.
  auto helpIds = [](const T_RIBBON_MODEL& model) {
    std::vector<UINT> ids;
    for (const T_RIBBON_PANEL& p : model.categories[7].panels)
      for (const T_RIBBON_ELEMENT& e : p.elements) ids.push_back(e.nID);
    return ids;
  };
  auto has = [](const std::vector<UINT>& ids, UINT nID) { return std::find(ids.begin(), ids.end(), nID) != ids.end(); };
  std::vector<UINT> ids = helpIds(Build());
  EXPECT_FALSE(has(ids, ID_RESULT_FIXTURE_LOAD));
  EXPECT_FALSE(has(ids, ID_RESULT_FIXTURE_SAVE));

  CTestEnvMgr::Set("EnableResultFixture", "yes");
  ids = helpIds(Build());
  EXPECT_TRUE(has(ids, ID_RESULT_FIXTURE_LOAD));
  EXPECT_TRUE(has(ids, ID_RESULT_FIXTURE_SAVE));
  // There are no angle brackets, so these two captions are literals and do not come from the
  // catalogue.
  EXPECT_EQ(Find(ID_RESULT_FIXTURE_LOAD, ERibbonElementKind::Button).caption, "Load Result Fixture...");
  EXPECT_EQ(Find(ID_RESULT_FIXTURE_SAVE, ERibbonElementKind::Button).caption, "Save Result Fixture...");
}
