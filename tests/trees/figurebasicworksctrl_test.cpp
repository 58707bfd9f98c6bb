/*
 * Checks two figure trees, the basic one and the result one, against the lists of a figure
 * generator. MakeDefaultFigureData fills a list and Rebuild lays its entries out as tree items, so
 * the list has to be made before the tree shows any figures. The tests then select an item and act
 * on it with a double-click, a key, the context menu or F1, and look at the entries the generator
 * was asked to show, the printed lines and the started commands. Update codes drive both steps as
 * the program does on a change of mode.
 */
#include "src/trees/figurebasicworksctrl.h"

#include "src/common/webhelpurl.h"
#include "src/trees/figureworksctrl.h"
#include "tests/trees/figuretreefixture.h"

namespace figuretreetest {
namespace {

// The base fixture supplies the kit, the document and the generator. This class adds the basic
// tree and a record of its requests to show or hide the bar.
class BasicTreeTest : public FigureTreeFixture {
 protected:
  void SetUp() override {
    FigureTreeFixture::SetUp();
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
    tree.SetShowBarHandler([this](BOOL b) { bar.push_back(b ? "show" : "hide"); });
  }
  // The lists made and the tree rebuilt expanded, as entering result mode and a rebuild do.
  void Build() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the tests check the
    // list or the tree themselves.
    ASSERT_TRUE(tree.MakeDefaultFigureData());
    tree.Rebuild(true);
  }
  // Builds the title of a story's figure from the same catalogue template as the program: n = 2
  // gives 2F and the family's name.
  std::string Leaf(const char* family, int n) {
    return SubstituteMsgArgs(T("IDS_OV_WQM_Figure_Story_Title_s_s"), {std::to_string(n) + "F", T(family)});
  }

  CFigureBasicWorksCtrl tree;
  Strings bar;
};

TEST_F(BasicTreeTest, ThreeStoriesAndOneCraneLevelGiveTheLayoutOfSixteenPlusTwoEntries) {
  Build();
  // One soil check, five families of three stories each, and one crane level in each of the two
  // plan families: 1 + 15 + 2 = 18.
  ASSERT_EQ(figure.GetBasicList().size(), 1u + 15u + 2u);
  const std::string crane2 = SubstituteMsgArgs(T("IDS_OV_WQM_Figure_Crane_Title_s_s"), {"2F", T("IDS_OV_WQM_Figure_Design2D")});
  const std::string dump = kit.Dump();
  // Each line holds the item data, the text and the image, indented by depth. Figures of a single
  // story or crane level have image -1, while the soil check has an image of its own.
  const std::string expected =
      "0|" + T("IDS_TM_FIGURE_MAIN") + "|0\n"
      "  1010|" + T("IDS_TM_FIGURE_DFLT") + "|2\n"
      "    1012|" + T("IDS_OV_WQM_Figure_Soil_Force_Check") + "|4\n"
      "    1012|" + T("IDS_OV_WQM_Figure_Load_Brief_Diagram") + "|3\n"
      "      1012|" + T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab") + "|3\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 1) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 2) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 3) + "|-1\n"
      "      1012|" + T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam") + "|3\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 1) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 2) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 3) + "|-1\n"
      "      1012|" + T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Line") + "|3\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", 1) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", 2) + "|-1\n"
      "        1012|" + Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", 3) + "|-1\n"
      "    1012|" + T("IDS_OV_WQM_Figure_Design2D") + "|6\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Design2D", 1) + "|-1\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Design2D", 2) + "|-1\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Design2D", 3) + "|-1\n"
      "      1012|" + crane2 + "|-1\n"
      "    1012|" + T("IDS_OV_WQM_Figure_Struct2D") + "|6\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Struct2D", 1) + "|-1\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Struct2D", 2) + "|-1\n"
      "      1012|" + Leaf("IDS_OV_WQM_Figure_Struct2D", 3) + "|-1\n"
      "      1012|" +
      SubstituteMsgArgs(T("IDS_OV_WQM_Figure_Crane_Title_s_s"), {"2F", T("IDS_OV_WQM_Figure_Struct2D")}) + "|-1\n";
  EXPECT_EQ(dump, expected);
  EXPECT_TRUE(kit.IsExpanded(Find(T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab"))));
  // Find gives a null handle for a text that is not in the tree.
  EXPECT_FALSE(Find(T("IDS_TM_FIGURE_PILOTI"))) << "no piloti stories: no piloti group";
}

TEST_F(BasicTreeTest, WithoutStoriesTheFamiliesArePresentAndEmpty) {
  {
    CDBCommandGuard step(db, "stories");
    // The three stories above the base are deleted before the lists are made, so only the soil
    // check, which needs no story, is left in the list.
    for (UINT k : {200001u, 200002u, 200003u}) db->GetClassStor()->PrivateDel(k);
  }
  Build();
  ASSERT_EQ(figure.GetBasicList().size(), 1u);
  for (const char* family : {"IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", "IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam",
                             "IDS_OV_WQM_Figure_Load_Brief_Diagram_Line", "IDS_OV_WQM_Figure_Design2D",
                             "IDS_OV_WQM_Figure_Struct2D"}) {
    const HTREEITEM h = Find(T(family));
    ASSERT_TRUE(h) << family;
    // The family items are made from the layout and not from the entries, so they stand even when
    // there is nothing to put under them.
    EXPECT_FALSE(kit.ItemHasChildren(h)) << family;
  }
}

TEST_F(BasicTreeTest, AListShorterThanTheLayoutEndsTheFamiliesWhereItEnds) {
  Build();
  // A story added after the lists were made: the layout asks for 1 + 20 + 2 entries of 18.
  {
    CDBCommandGuard step(db, "story");
    // With four stories the layout asks for 23 entries, but the list still holds the 18 made for
    // three.
    AddStory(200004, "4F", 1);
  }
  ASSERT_NO_THROW(tree.Rebuild(true));
  // Entries are handed out by position, not by family. Slab takes four, so the first beam figure
  // slips in under it.
  EXPECT_EQ(Children(Find(T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab"))),
            (Strings{Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 1), Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 2),
                     Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 3), Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 1)}));
  // After the soil check 17 entries are left. Three load families of four and the design plan's
  // four stories and one crane level use up all 17, so the last family gets none.
  EXPECT_TRUE(Children(Find(T("IDS_OV_WQM_Figure_Struct2D"))).empty());
}

TEST_F(BasicTreeTest, ADoubleClickShowsTheLeafsEntryCountsItsUseAndTakesItsStory) {
  // A double-click in this tree needs analysis results, otherwise it only prints a line.
  GiveResults();
  Build();
  Select(Find(Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 2)));
  EXPECT_TRUE(tree.OnDblclk());
  ASSERT_EQ(figure.GetShownEntries().size(), 1u);
  EXPECT_EQ(figure.GetShownEntries()[0].nKind, FigureKind::LOAD_BRIEF_SLAB);
  EXPECT_EQ(figure.GetShownEntries()[0].strTitle, Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 2));
  EXPECT_EQ(IUsageCounter::GetCount("FGSBLDBF"), 1);
  // The story of the leaf is handed to the figure code: 2F has key 200002.
  EXPECT_EQ(CWQMFigure::StoryIndex, (T_STORY_INDEX{200002, 0}));
  EXPECT_EQ(CWQMFigure::nSelectMode, 2);
  // Without a figure view the figure's line says it cannot be shown yet.
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_NE(printer.lines[0].find(Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab", 2)), std::string::npos);

  Select(Find(T("IDS_OV_WQM_Figure_Soil_Force_Check")));
  tree.OnDblclk();
  // The soil check belongs to no story, so the index is set to a fixed pair and does not keep the
  // 2F of the previous double-click.
  EXPECT_EQ(CWQMFigure::StoryIndex, (T_STORY_INDEX{1, 1}));
  EXPECT_EQ(IUsageCounter::GetCount("FGSOILCK"), 1);
}

TEST_F(BasicTreeTest, ADoubleClickIsRefusedWithALineInSlabDetailModeAndWithoutResults) {
  Build();
  Select(Find(T("IDS_OV_WQM_Figure_Soil_Force_Check")));
  tree.OnDblclk();
  // There are still no results at this point, yet the second line is the one about slab detail, so
  // that mode is checked before the results.
  doc.SetPostSlabDetailMode(TRUE);
  tree.OnDblclk();
  EXPECT_EQ(printer.lines, (Strings{T("IDS_TM_POST_DISABLE"), T("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate")}));
  // A refused double-click must not reach the generator.
  EXPECT_TRUE(figure.GetShownEntries().empty());
}

TEST_F(BasicTreeTest, AKeyShowsTheItemSelectedBeforeTheKeyMovesTheSelection) {
  Build();
  Select(Find(Leaf("IDS_OV_WQM_Figure_Design2D", 3)));
  EXPECT_TRUE(tree.OnKeyDown(40));  // Down goes on to the tree
  // No results were given here: unlike the double-click, the key shows the figure without them.
  ASSERT_EQ(figure.GetShownEntries().size(), 1u);
  EXPECT_EQ(figure.GetShownEntries()[0].strTitle, Leaf("IDS_OV_WQM_Figure_Design2D", 3));
  // A family item is no figure; without a selection the key is swallowed.
  Select(Find(T("IDS_OV_WQM_Figure_Design2D")));
  EXPECT_TRUE(tree.OnKeyDown(38));
  // The entry shown before is still the current one, so a family item changes nothing. The key
  // itself still goes on to the tree.
  EXPECT_EQ(figure.GetShownEntries()[0].strTitle, Leaf("IDS_OV_WQM_Figure_Design2D", 3));
  kit.DeselectAllItems();
  EXPECT_FALSE(tree.OnKeyDown(40));
}

TEST_F(BasicTreeTest, OnlyFigureItemsOfferTheTitleCommandAndOkMarksTheTitlesChanged) {
  Build();
  std::vector<std::vector<T_FIGURE_MENU_ENTRY>> popups;
  // Stands in for the popup menu: it records the entries offered and answers as if the first had
  // been chosen.
  tree.SetPopupHandler([&](const std::vector<T_FIGURE_MENU_ENTRY>& entries, int, int) -> UINT {
    popups.push_back(entries);
    return entries.front().nID;
  });
  for (const std::string& text : {T("IDS_TM_FIGURE_MAIN"), T("IDS_TM_FIGURE_DFLT")}) {
    Select(Find(text));
    tree.OnContextMenu(0, 0);
  }
  // The root and the group must not even open a menu, so the handler was not called for them.
  EXPECT_TRUE(popups.empty());
  // The OK answer is queued before the menu is opened, because choosing the entry brings up the
  // title dialog at once.
  answers.push_back({IDOK, {}, {}});
  Select(Find(T("IDS_OV_WQM_Figure_Soil_Force_Check")));
  tree.OnContextMenu(10, 20);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], (std::vector<T_FIGURE_MENU_ENTRY>{{34536, "제목변경"}}));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CFigureRefTitleDlg");
  // The flag tells that titles were changed; it is set once the dialog is closed with OK.
  EXPECT_EQ(figure.m_bRefTitleChanged, 1);
}

TEST_F(BasicTreeTest, F1OpensTheManualPageOfTheItemsKindOrItsFamilys) {
  Build();
  const std::string base = std::string(CWebHelpURL::kDefaultManualAddress) + "100/C_Common/C05_Result_Guide/";
  // The cases cover leaves of two families, a family item itself and the soil check, which has no
  // family.
  struct Case {
    std::string item;
    std::string page;
  } cases[] = {
      {Leaf("IDS_OV_WQM_Figure_Design2D", 1), "C05_T04_Result_Simple/C05_T04000_DB1.htm"},
      {Leaf("IDS_OV_WQM_Figure_Load_Brief_Diagram_Beam", 2), "C05_T03_Load_Simple/C05_T03000_DB1.htm"},
      {T("IDS_OV_WQM_Figure_Struct2D"), "C05_T05_Structure_Plan/C05_T05000_DB1.htm"},
      {T("IDS_OV_WQM_Figure_Soil_Force_Check"), "C05_T02_Bearing_Check/C05_T02000_DB1.htm"},
  };
  for (const Case& c : cases) {
    started.clear();
    Select(Find(c.item));
    EXPECT_TRUE(tree.OnCommandHelp());
    ASSERT_EQ(started.size(), 1u) << c.item;
    // The address is the last argument of the started command.
    EXPECT_EQ(started[0].back(), base + c.page) << c.item;
  }
  started.clear();
  kit.DeselectAllItems();
  // Without a selection the command still counts as handled, but no page is opened.
  EXPECT_TRUE(tree.OnCommandHelp());
  EXPECT_TRUE(started.empty());
}

TEST_F(BasicTreeTest, UpdatesFollowTheModeAndCombinationChangesOnlyInResultMode) {
  // The tree is built without making the lists, so the basic list stays empty until an update
  // fills it.
  tree.Rebuild(false);
  T_UPDATE_UNDOCODES lcom;
  lcom.codes = {CClassPLcom::UR_PLCOM_ADD};
  // Modelling mode: a combination change is ignored.
  tree.OnUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &lcom);
  EXPECT_TRUE(figure.GetBasicList().empty());

  // Entering result mode makes the lists as well as the tree, which is why the 18 entries appear
  // without a call to Build.
  tree.OnUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  EXPECT_EQ(bar, (Strings{"show"}));
  EXPECT_EQ(figure.GetBasicList().size(), 18u);
  EXPECT_FALSE(kit.IsExpanded(Find(T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab")))) << "rebuilt collapsed";

  GiveResults();
  // Only now is the document itself in result mode. The update code above did not change its mode.
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  {
    CDBCommandGuard step(db, "story");
    AddStory(200004, "4F", 1);
  }
  // The same hint that was ignored before now makes the lists again. With the added story that is
  // 1 + 20 + 2 = 23 entries.
  tree.OnUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &lcom);
  EXPECT_EQ(figure.GetBasicList().size(), 23u) << "the data made again";
  EXPECT_TRUE(kit.IsExpanded(Find(T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab")))) << "rebuilt expanded";

  // Both flags are set by hand so that the test can see the return to modelling mode clear them.
  figure.m_bCurFigure[0] = figure.m_bCurFigure[1] = 1;
  tree.OnUpdate(nullptr, UPDATE_MODELLING_MODE, nullptr);
  EXPECT_EQ(bar, (Strings{"show", "hide"}));
  EXPECT_EQ(figure.m_bCurFigure[0] + figure.m_bCurFigure[1], 0);
  EXPECT_FALSE(kit.IsExpanded(Find(T("IDS_OV_WQM_Figure_Load_Brief_Diagram_Slab")))) << "rebuilt collapsed";
}

TEST_F(BasicTreeTest, ARebuildKeepsTheFirstVisibleRow) {
  Build();
  // A rebuild deletes and makes the items anew, so the tree has to remember the scroll position
  // and put it back.
  kit.SetFirstVisibleRow(5);
  tree.OnUpdate(nullptr, UPDATE_RESULT_MODE_2, nullptr);
  EXPECT_EQ(kit.GetFirstVisibleRow(), 5);
}

TEST_F(BasicTreeTest, WithoutAGeneratorTheTreeHoldsTheRootAlone) {
  // With no document attached there is no generator to ask, so making the data fails and a rebuild
  // stops after the root.
  tree.AttachDocument(0);
  tree.Rebuild(true);
  EXPECT_EQ(kit.Dump(), "0|" + T("IDS_TM_FIGURE_MAIN") + "|0\n");
  EXPECT_FALSE(tree.MakeDefaultFigureData());
}

// The same set-up around the second tree, which reads the generator's figure list instead of the
// basic list.
class ResultTreeTest : public FigureTreeFixture {
 protected:
  void SetUp() override {
    FigureTreeFixture::SetUp();
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
    tree.SetShowBarHandler([this](BOOL b) { bar.push_back(b ? "show" : "hide"); });
  }
  CFigureWorksCtrl tree;
  Strings bar;
};

TEST_F(ResultTreeTest, TwentyOneEntriesShowTheFirstFigureEightMemberForcesAndTwelveDesignForcesExpanded) {
  ASSERT_TRUE(tree.MakeDefaultFigureData());
  tree.Rebuild(false);
  // One figure directly in the group, eight member forces and twelve design forces make 21.
  ASSERT_EQ(figure.GetFigureList().size(), 21u);
  const HTREEITEM hGroup = Find(T("IDS_TM_FIGURE_DFLT"));
  EXPECT_EQ(Children(hGroup), (Strings{figure.GetFigureList()[0].strTitle, T("IDS_OV_WQM_Figure_Member_Force"),
                                       T("IDS_OV_WQM_Figure_Design_Force")}));
  EXPECT_EQ(Children(Find(T("IDS_OV_WQM_Figure_Member_Force"))).size(), 8u);
  EXPECT_EQ(Children(Find(T("IDS_OV_WQM_Figure_Design_Force"))).size(), 12u);
  // The group is expanded although the tree was rebuilt with false, unlike in the basic tree.
  EXPECT_TRUE(kit.IsExpanded(Find(T("IDS_OV_WQM_Figure_Design_Force"))));
  // No manual pages.
  EXPECT_FALSE(tree.OnCommandHelp());
}

TEST_F(ResultTreeTest, ResultModeShowsTheBarOnlyWithTheSwitchButAlwaysRebuilds) {
  // No list has been made yet, so the design forces found after the update show that it made the
  // data and rebuilt the tree.
  tree.Rebuild(false);
  tree.OnUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  // Without the switch the bar is hidden explicitly rather than left as it was.
  EXPECT_EQ(bar, (Strings{"hide"}));
  EXPECT_TRUE(Find(T("IDS_OV_WQM_Figure_Design_Force")));
  // The switch is set between two updates and the second already follows it, so it is read at each
  // update.
  CTestEnvMgr::Set("OvraAfter", "yes");
  tree.OnUpdate(nullptr, UPDATE_RESULT_MODE_2, nullptr);
  EXPECT_EQ(bar, (Strings{"hide", "show"}));
}

TEST_F(ResultTreeTest, ADoubleClickShowsTheFigureEvenWithoutResults) {
  ASSERT_TRUE(tree.MakeDefaultFigureData());
  tree.Rebuild(true);
  // The last design force, whose figure key names a member force too.
  HTREEITEM hLeaf = kit.GetChildItem(Find(T("IDS_OV_WQM_Figure_Design_Force")));
  while (kit.GetNextSiblingItem(hLeaf)) hLeaf = kit.GetNextSiblingItem(hLeaf);
  // The last leaf belongs to the last of the 21 entries, index 20.
  ASSERT_EQ(kit.GetItemText(hLeaf), figure.GetFigureList()[20].strTitle);
  Select(hLeaf);
  EXPECT_TRUE(tree.OnDblclk());
  ASSERT_EQ(figure.GetShownEntries().size(), 1u);
  // The whole entry is compared. Its figure key also occurs among the member forces, so a lookup
  // by that key alone could show the wrong figure.
  EXPECT_EQ(figure.GetShownEntries()[0], figure.GetFigureList()[20]);
  // These two counters of the basic tree's figures must stay at zero here.
  EXPECT_EQ(IUsageCounter::GetCount("FGSOILCK") + IUsageCounter::GetCount("FGDGN2D"), 0);
}

}  // namespace
}  // namespace figuretreetest
