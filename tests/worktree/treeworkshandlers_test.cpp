// The model works tree driven as a user drives it: the context menus by code, mode and selection,
// the double-click and Enter, the commands of the menus, and the mouse and keys (drag-assign,
// stories and plans linked by dragging, a section number typed into a waiting command).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/waitcursor.h"
#include "platform/db/classtrln.h"
#include "platform/db/viewctrl.h"
#include "treecmdsfixture.h"

namespace {

// The host of the application, with the command line's side recorded.
class RecordingHost : public CTreeWorksHostImpl {
 public:
  void FocusCommandLine() override { ++nFocused; }
  BOOL IsSectionInputPending() override { return bSectionPending ? TRUE : FALSE; }
  void SubmitInput(const std::string& text) override { typed.push_back(text); }
  int nFocused = 0;
  bool bSectionPending = false;
  std::vector<std::string> typed;
};

enum : UINT { kBeamA = 5, kBeamB = 6, kDrawing = 1, kOtherDrawing = 2, kP2 = 4 };

// The commands' fixture with plans "B1-2" and "B1-5" (and an unused "P2"), 1F current in the plan
// view with two beams of section B1 on it, both selected; a layered drawing that no story uses.
class TreeHandlersTest : public TreeCmdsTest {
 protected:
  void SetUp() override {
    TreeCmdsTest::SetUp();
    {
      CDBCommandGuard step(db, "handlers fixture");
      auto* pPlan = db->GetTable<CClassPlan>();
      pPlan->PrivateModify(2, T_PLAN_D{"B1-2", 0, 0});
      pPlan->PrivateModify(3, T_PLAN_D{"B1-5", 0, 0});
      pPlan->PrivateAdd(kP2, T_PLAN_D{"P2", 0, 0});
      for (UINT n = 9; n <= 12; ++n) {
        T_PONT_D p;
        p.x = 1000.0 * n;
        p.nStorK = k1F;
        db->GetClassPont()->PrivateAdd(n, p);
      }
      Memb(kBeamA, 201, kB1, {9, 10}, k1F);
      Memb(kBeamB, 201, kB1, {11, 12}, k1F);
      T_TRLN_D drawing;
      drawing.strName = "A";
      drawing.nKind = T_TRLN_D::KIND_LAYERED;
      drawing.nLayer = {1, 1, 1, 0, 0};
      db->GetTable<CClassTrln>()->PrivateAdd(kDrawing, drawing);
      drawing.strName = "B";
      db->GetTable<CClassTrln>()->PrivateAdd(kOtherDrawing, drawing);
    }
    db->GetClassStor()->SetCurStor(k1F);
    db->GetUndoCtrl()->Clear();
    SelectInView({}, {kBeamA, kBeamB});
    ITreeWorksHost::Set(&host);
    tree.SetTreeItemAll(TRUE);
    kit.nClientRows = 1000;
    CWaitCursor::SetHandler([this](bool bShow) { waitCursor.push_back(bShow); });
  }
  void TearDown() override {
    CWaitCursor::SetHandler(nullptr);
    CTreeWorksHostImpl::Install();
    TreeCmdsTest::TearDown();
  }

  void SelectInView(V ponts, V membs) { db->GetViewCtrl()->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, TRUE); }
  V ViewSelection(int nKind) const {
    V keys;
    db->GetViewCtrl()->GetSelected(nKind, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  HTREEITEM Section(UINT nCode, UINT nSectK) const {
    return Find(nCode, [&](HTREEITEM h) {
      std::vector<HTREEITEM> keep;
      tree.GetSelectedTreeItems(keep);
      CMemTreeKit& k = const_cast<CMemTreeKit&>(kit);
      k.DeselectAllItems();
      k.SelectItem(h, true);
      V keys;
      tree.GetSelectedSectionKeys(keys, CTreeWorksCtrl::GetMembTypeOfItemCode(nCode));
      k.DeselectAllItems();
      for (HTREEITEM s : keep) k.SelectItem(s, true);
      return keys.size() == 1 && keys[0] == nSectK;
    });
  }
  HTREEITEM Plan(const std::string& name) const {
    return Find(TreeCode::PLAN, [&](HTREEITEM h) {
      const T_PLAN_D* p = db->GetTable<CClassPlan>()->Find(tree.GetPlanKeyOfItem(h));
      return p && p->strName == name;
    });
  }
  // A point of the tree's client area on the item's row.
  int YOf(HTREEITEM h) const { return (kit.GetRowIndex(h) - kit.GetFirstVisibleRow()) * CMemTreeKit::kRowHeight + 2; }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const ModalRequest& r : requests)
      if (r.kind == "MessageBox") texts.push_back(r.text);
    return texts;
  }
  std::vector<std::string> PlanNames() const {
    std::vector<std::string> names;
    for (const auto& [k, r] : db->GetTable<CClassPlan>()->GetRecords()) names.push_back(r.strName);
    return names;
  }
  // Results of one thickness item and a support, shown by the tree in result mode.
  void ToResultMode() {
    DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
    {
      CDBCommandGuard step(post, "results");
      post->GetTable<CClassPThik>()->PrivateAdd(20, T_PTHIK_D{5, "T200", 200.0, 202});
      T_PELEM_D e;
      e.nSectK = 20;
      post->GetTable<CClassPElem>()->PrivateAdd(1, e);
      T_PMEMB_D m;
      m.nMembType = 210;
      m.elems = {1};
      post->GetTable<CClassPMemb>()->PrivateAdd(1, m);
    }
    ASSERT_TRUE(postresults::GiveStaticResults(post));
    ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
    tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
  }

  RecordingHost host;
  std::vector<bool> waitCursor;
};

struct MenuCase {
  const char* name;
  T_TREE_MENU_QUERY query;
  int nSubMenu;
  V ids;  // 0 for a separator
};

V IdsOf(const std::vector<T_TREE_MENU_ENTRY>& entries) {
  V ids;
  for (const T_TREE_MENU_ENTRY& e : entries) ids.push_back(e.nID);
  return ids;
}

T_TREE_MENU_QUERY Q(UINT nCode, bool bPost = false, int nSelected = 1, const char* szCase = "", bool bUsed = true) {
  T_TREE_MENU_QUERY q;
  q.nCode = nCode;
  q.bPost = bPost;
  q.nSelected = nSelected;
  q.strLoadCase = szCase;
  q.bTracingUsed = bUsed;
  return q;
}

}  // namespace

TEST(TreeWorksMenu, EachCodeAndModeShowsItsSubMenuTrimmedInOrder) {
  const MenuCase cases[] = {
      {"plans", Q(101), 4, {34326, 34327}},
      {"plans in results", Q(101, true), -1, {}},
      {"base plan", Q(102), -1, {}},
      {"drawings in results", Q(111, true), 9, {34306, 0, 33081}},
      {"drawings", Q(111), 9, {34306, 0, 34307, 0, 34309, 34310, 0, 33081}},
      {"one drawing", Q(113), 10, {34236, 34237, 35064, 0, 33083, 0, 33081}},
      {"two drawings", Q(113, false, 2), 10, {34236, 35064, 0, 33083, 0, 33081}},
      {"drawing in results", Q(113, true), 10, {35064, 33081}},
      {"layer", Q(114), 10, {34236, 34237}},
      {"materials in results", Q(500, true), 13, {0, 34333, 0}},
      {"beam section", Q(1018), 1, {33082, 0, 33074, 33075, 33076, 33077, 0, 33078, 33079, 33080, 0, 33083, 0, 34336, 0, 33081}},
      {"beam section in results", Q(1018, true), 32, {33074, 33075, 33076, 33077, 0, 33078, 33079, 33080, 0, 33083}},
      {"mat thickness", Q(1054), 1, {33082, 0, 33074, 33075, 33076, 33077, 0, 33078, 33079, 33080, 33083, 0, 33081}},
      {"mat foundations", Q(1053), 30, {33074, 33075, 33076, 33077, 0, 33078, 33079, 33080, 0, 34347, 0, 33081}},
      {"boundaries", Q(1266), 18, {34350, 34351, 34353}},
      {"supports in results", Q(1267, true), 18, {}},
      {"earthquake case", Q(1399, false, 1, "E"), 21, {33081, 0, 34347}},
      {"unknown case type", Q(1399, false, 1, "X"), -1, {}},
      {"crane beam loads", Q(1439, false, 1, "CLV"), 0, {33074, 33075, 33076, 33077, 0, 33078, 33079, 33080, 0, 34347, 0, 34336}},
      {"erection sequence", Q(1813), 2, {33083}},
  };
  for (const MenuCase& c : cases) {
    std::vector<T_TREE_MENU_ENTRY> entries;
    EXPECT_EQ(CTreeWorksMenu::Choose(c.query, entries), c.nSubMenu) << c.name;
    EXPECT_EQ(IdsOf(entries), c.ids) << c.name;
  }
  // A load case of type "E" shows what type "D" shows.
  std::vector<T_TREE_MENU_ENTRY> dead, quake;
  CTreeWorksMenu::Choose(Q(1399, false, 1, "D"), dead);
  CTreeWorksMenu::Choose(Q(1399, false, 1, "E"), quake);
  EXPECT_EQ(dead, quake);
  // Texts as they stand.
  std::vector<T_TREE_MENU_ENTRY> entries;
  CTreeWorksMenu::Choose(Q(101), entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].strText, "New Plan (&N)");
  EXPECT_EQ(entries[1].strText, "Multi-Plans ...");
  EXPECT_EQ(CTreeWorksMenu::LoadSubMenu(9)[3].strText, "Auto Scaleing Bubble Size (&B)");
  EXPECT_EQ(CTreeWorksMenu::LoadSubMenu(13).back().strText, "Delete Ununsed Thicknesses");
  EXPECT_EQ(CTreeWorksMenu::GetSubMenuTitle(33), "Load Area Field");
}

TEST_F(TreeHandlersTest, TheTreesMenuFollowsItsItemsAndGreysTheMoveOfAnUnusedDrawing) {
  std::vector<T_TREE_MENU_ENTRY> entries;
  Select({Section(1018, kB1)});
  ASSERT_EQ(tree.GetContextMenu(entries), 1);
  EXPECT_EQ(entries.front().strText, "적용 (&G)");

  const HTREEITEM hDrawing = Find(TreeCode::TRLN, [&](HTREEITEM h) { return tree.GetTrlnKeyOfItem(h) == kDrawing; });
  Select({hDrawing});
  ASSERT_EQ(tree.GetContextMenu(entries), 10);
  auto grey = [&] {
    auto it = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.nID == 35064; });
    return it != entries.end() && it->bGrayed;
  };
  EXPECT_TRUE(grey());
  T_STOR_D stor = *db->GetClassStor()->Find(k3F);
  stor.nTrlnK = kDrawing;
  db->GetClassStor()->TR_Modify(k3F, stor);
  Select({Find(TreeCode::TRLN, [&](HTREEITEM h) { return tree.GetTrlnKeyOfItem(h) == kDrawing; })});
  tree.GetContextMenu(entries);
  EXPECT_FALSE(grey());

  // The chosen entry runs through the command map: Select Plus on the section item.
  SelectInView({}, {1});
  Select({Section(1018, kB1)});
  tree.SetPopupHandler([](const std::vector<T_TREE_MENU_ENTRY>&, int, int) -> UINT { return 33075; });
  tree.OnContextMenu(0, 0);
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), (V{1, kBeamA, kBeamB}));
}

TEST_F(TreeHandlersTest, DoubleClickOpensInformationOrSelectsWhatTheItemStandsFor) {
  Select({Find(TreeCode::INFO_STORY)});
  EXPECT_EQ(tree.OnDblClick(), 0);
  EXPECT_EQ(frame.commands, V{34719});

  // The column category: every column, in place of the beams.
  Select({Find(1013)});
  EXPECT_EQ(tree.OnDblClick(), 0);
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), V{1});

  // The Stories branch only expands or collapses.
  frame.commands.clear();
  Select({Find(TreeCode::STORIES)});
  EXPECT_EQ(tree.OnDblClick(), 0);
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), V{1});

  // Enter on a section item does what the double-click does; its code is no command.
  Select({Section(1018, kB1)});
  tree.OnReturn();
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), (V{kBeamA, kBeamB}));
}

TEST_F(TreeHandlersTest, AssignRefusesSeveralItemsAndDoesNothingOnResults) {
  Select({Section(1018, kB1), Section(1018, kB2)});
  EXPECT_TRUE(tree.RunCommand(33082));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"IDS_TM_WORK_Err_Multiple_Assign %s"});
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamA)->nSectK, kB1);
  // One item gives its section to the view's selection.
  Select({Section(1018, kB2)});
  tree.RunCommand(33082);
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamA)->nSectK, kB2);
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamB)->nSectK, kB2);

  ToResultMode();
  requests.clear();
  Select({kit.GetRootItem(), kit.GetChildItem(kit.GetRootItem())});
  tree.RunCommand(33082);
  EXPECT_TRUE(requests.empty());
}

TEST_F(TreeHandlersTest, SelectOnASectionTakesItsMembersAndSelectPlusAdds) {
  SelectInView({1}, {1});
  Select({Section(1018, kB1)});
  tree.RunCommand(33074);
  // Beam 2 of B1 lies on 2F, outside the plan of 1F and the story below.
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), (V{kBeamA, kBeamB}));
  EXPECT_TRUE(ViewSelection(CViewCtrl::SEL_PONT).empty());
  SelectInView({}, {1});
  tree.RunCommand(33075);
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), (V{1, kBeamA, kBeamB}));
  tree.RunCommand(33076);
  EXPECT_EQ(ViewSelection(CViewCtrl::SEL_MEMB), V{1});
}

TEST_F(TreeHandlersTest, InactiveAndActiveActOnTheItemsMembersInTheCurrentView) {
  Select({Section(1018, kB1)});
  tree.RunCommand(33079);
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kBeamA));
  EXPECT_FALSE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kBeamB));
  EXPECT_TRUE(view.IsObjectActive(CViewCtrl::SEL_MEMB, 1));
  tree.RunCommand(33078);
  EXPECT_TRUE(view.IsObjectActive(CViewCtrl::SEL_MEMB, kBeamA));
  EXPECT_TRUE(view.GetInactiveKeys(CViewCtrl::SEL_MEMB).empty());
}

TEST_F(TreeHandlersTest, PlansAreAddedAndCopiedInOneStepEach) {
  tree.SetTreeItemPlan(TRUE);
  Select({Plan("B1-2")});
  answer = [](const ModalRequest&, ModalResult& r) {
    r.values["1.text"] = "3";
    return IDOK;
  };
  const int nUndos = Undos();
  EXPECT_TRUE(tree.RunCommand(34327));
  EXPECT_EQ(Undos(), nUndos + 1);
  for (const char* name : {"P1", "P3", "P4"}) EXPECT_NE(db->GetTable<CClassPlan>()->GetKey(name), 0u) << name;
  EXPECT_EQ(PlanNames().size(), 7u);

  tree.SetTreeItemPlan(TRUE);
  Select({Plan("B1-2"), Plan("B1-5")});
  tree.RunCommand(34328);
  EXPECT_EQ(Undos(), nUndos + 2);
  EXPECT_NE(db->GetTable<CClassPlan>()->GetKey("B1-3"), 0u);
  EXPECT_NE(db->GetTable<CClassPlan>()->GetKey("B1-6"), 0u);
}

TEST_F(TreeHandlersTest, StoryNumbersAndUnusedMaterials) {
  // 34332 on 2F makes it the current story.
  Select({Story(k2F)});
  tree.RunCommand(34332);
  EXPECT_EQ(db->GetClassStor()->GetCurStor(), k2F);

  // Without a temporary 3-D view the point numbers are the main window's.
  Select({Find(TreeCode::MEMBERS)});
  tree.RunCommand(34345);
  EXPECT_EQ(frame.commands, V{33555});

  // Unused materials go, but one a story names stays.
  auto* pMatl = db->GetTable<CClassMatl>();
  pMatl->TR_Add(6, T_MATL_D{"C27", "C", 26000, 0.2, 24});
  pMatl->TR_Add(7, T_MATL_D{"C30", "C", 27000, 0.2, 24});
  T_STOR_D stor = *db->GetClassStor()->Find(k3F);
  stor.nMatlK = 7;
  db->GetClassStor()->TR_Modify(k3F, stor);
  tree.SetTreeItemStructMatl(FALSE);
  Select({Find(TreeCode::STRUCT_MATLS)});
  tree.RunCommand(33088);
  EXPECT_FALSE(pMatl->Exist(kMatl));
  EXPECT_FALSE(pMatl->Exist(6));
  EXPECT_TRUE(pMatl->Exist(7));
}

TEST_F(TreeHandlersTest, ShowOnlyOnALayerLeavesThatLayerOfThatDrawingAndTurnsTheGridOff) {
  view.ShowTracingLine(kOtherDrawing, FALSE);
  // The drawings' branch is built again after each change of what the view shows.
  auto wallLayer = [&] {
    const HTREEITEM hDrawing =
        Find(TreeCode::TRLN, [&](HTREEITEM h) { return tree.GetTrlnKeyOfItem(h) == kDrawing; });
    for (HTREEITEM h = kit.GetChildItem(hDrawing); h; h = kit.GetNextSiblingItem(h))
      if (tree.GetTrlnLayerOfItem(h) == T_TRLN_D::LAYER_WALL) return h;
    return HTREEITEM(0);
  };
  ASSERT_TRUE(wallLayer());
  const struct {
    const char* name;
    int nWallBefore;
  } cases[] = {{"layer on", 1}, {"layer off", 0}};
  for (const auto& c : cases) {
    frame.bGridOn = true;
    view.SetTracingLineLayer(kDrawing, T_TRLN_D::LAYER_WALL, c.nWallBefore);
    Select({wallLayer()});
    tree.RunCommand(34237);
    V shown;
    view.GetShownTracingLines(shown);
    EXPECT_EQ(shown, V{kDrawing}) << c.name;
    int layers[I_ModelBase::kTracingLayerCount] = {};
    view.GetTracingLineLayers(kDrawing, layers);
    EXPECT_EQ(std::vector<int>(std::begin(layers), std::end(layers)), (std::vector<int>{0, 0, 1, 0, 0})) << c.name;
    EXPECT_FALSE(frame.bGridOn) << c.name;
  }
}

TEST_F(TreeHandlersTest, DraggedStoriesLinkToAPlanAndPlansToAStory) {
  tree.SetTreeItemStor(TRUE);
  tree.SetTreeItemPlan(TRUE);
  const HTREEITEM hPlan = Plan("P2"), hBase = Find(TreeCode::PLAN_BASE), hStory = Story(k4F);
  ASSERT_TRUE(hPlan && hBase && hStory);
  Select({Story(k1F), Story(k2F)});
  tree.OnBeginDrag();
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_NODROP);
  EXPECT_TRUE(kit.HasMouseCapture());
  const struct {
    HTREEITEM h;
    UINT nCursor;
  } moves[] = {{hPlan, CTreeWorksCtrl::IDC_DRAG_DROP}, {hBase, CTreeWorksCtrl::IDC_DRAG_NODROP},
               {hStory, CTreeWorksCtrl::IDC_DRAG_NODROP}, {hPlan, CTreeWorksCtrl::IDC_DRAG_DROP}};
  for (const auto& m : moves) {
    tree.OnMouseMove(4, YOf(m.h));
    EXPECT_EQ(kit.GetDragCursor(), m.nCursor) << kit.GetItemText(m.h);
  }
  tree.OnLButtonUp(4, YOf(hPlan), false);
  EXPECT_FALSE(kit.HasMouseCapture());
  EXPECT_EQ(db->GetClassStor()->Find(k1F)->nPlanK, kP2);
  EXPECT_EQ(db->GetClassStor()->Find(k2F)->nPlanK, kP2);

  // Two plans are refused everywhere; one plan onto a story is accepted.
  tree.SetTreeItemStor(TRUE);
  tree.SetTreeItemPlan(TRUE);
  Select({Plan("B1-2"), Plan("B1-5")});
  tree.OnBeginDrag();
  tree.OnMouseMove(4, YOf(Story(k4F)));
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_NODROP);
  tree.OnLButtonUp(4, YOf(Story(k4F)), false);
  Select({Plan("B1-2")});
  tree.OnBeginDrag();
  tree.OnMouseMove(4, YOf(Story(k4F)));
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_DROP);
  tree.OnLButtonUp(4, YOf(Story(k4F)), false);
  EXPECT_EQ(db->GetClassStor()->Find(k4F)->nPlanK, 2u);
}

TEST_F(TreeHandlersTest, ADraggedSectionGoesToTheViewsSelectionOnlyWhenReleasedOverTheView) {
  const int nUndos = Undos();
  // Released inside the tree: nothing changes.
  Select({Section(1018, kB2)});
  tree.OnBeginDrag();
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_DROP);
  tree.OnLButtonUp(4, 4, false);
  EXPECT_EQ(Undos(), nUndos);
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamA)->nSectK, kB1);
  // Over the model view: both selected beams take B2 in one step.
  tree.OnBeginDrag();
  tree.OnLButtonUp(-50, 4, true);
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamA)->nSectK, kB2);
  EXPECT_EQ(db->GetClassMemb()->Find(kBeamB)->nSectK, kB2);

  // Two section items are refused.
  Select({Section(1018, kB1), Section(1018, kB3)});
  tree.OnBeginDrag();
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_NODROP);
  tree.OnLButtonUp(-50, 4, true);
  EXPECT_EQ(Undos(), nUndos + 1);

  // Any section item in result mode is refused.
  ToResultMode();
  const HTREEITEM hThik = Find(1048);
  ASSERT_TRUE(hThik);
  Select({hThik});
  tree.OnBeginDrag();
  EXPECT_FALSE(tree.IsDropAllowed());
  EXPECT_EQ(kit.GetDragCursor(), CTreeWorksCtrl::IDC_DRAG_NODROP);
}

TEST_F(TreeHandlersTest, AClickOnASectionTypesItsNumberIntoAWaitingCommand) {
  Select({Section(1018, kB2)});
  tree.OnLButtonUp(4, 4, false);
  EXPECT_TRUE(host.typed.empty());
  host.bSectionPending = true;
  tree.OnLButtonUp(4, 4, false);
  EXPECT_EQ(host.typed, std::vector<std::string>{"2"});
  // A story item types nothing.
  Select({Story(k1F)});
  tree.OnLButtonUp(4, 4, false);
  EXPECT_EQ(host.typed.size(), 1u);
}

TEST_F(TreeHandlersTest, KeysAndMultipleSelectionStayWithinOneKind) {
  // Ctrl-click on a beam section while a column section is selected is refused; another beam
  // section is not.
  Select({Section(1014, 21)});
  EXPECT_EQ(tree.OnSelChanging(Section(1018, kB1), true), 1);
  EXPECT_EQ(tree.OnSelChanging(Section(1018, kB1), false), 0);
  Select({Section(1018, kB1)});
  EXPECT_EQ(tree.OnSelChanging(Section(1018, kB2), true), 0);

  // Letters, digits and the plus and minus keys do nothing; Escape focuses the command line.
  for (UINT nKey : {UINT('A'), UINT('7'), CTreeWorksCtrl::VK_SPACE, CTreeWorksCtrl::VK_OEM_MINUS,
                    CTreeWorksCtrl::VK_ADD})
    EXPECT_FALSE(tree.OnKeyDown(nKey)) << nKey;
  EXPECT_EQ(host.nFocused, 0);
  EXPECT_FALSE(tree.OnKeyDown(CTreeWorksCtrl::VK_ESCAPE));
  EXPECT_EQ(host.nFocused, 1);
  EXPECT_TRUE(tree.OnKeyDown(0x28));  // an arrow goes to the tree

  // Delete runs the delete command under the wait cursor: the unused plan goes.
  tree.SetTreeItemPlan(TRUE);
  Select({Plan("P2")});
  EXPECT_TRUE(tree.OnKeyDown(CTreeWorksCtrl::VK_DELETE));
  EXPECT_EQ(db->GetTable<CClassPlan>()->GetKey("P2"), 0u);
  EXPECT_EQ(waitCursor, (std::vector<bool>{true, false}));
}
