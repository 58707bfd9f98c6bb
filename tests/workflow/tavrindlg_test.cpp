// The guided-workflow dialog over fake windows: its start by mode, folding into the mini window
// and back, closing, the command words and the pane's folding, the step tree's images, fill and
// navigation, the description dialog and the web addresses it opens once.
#include "src/workflow/tavrindlg.h"

#include <algorithm>
#include <list>

#include "platform/base/activationorder.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "src/workflow/menuavailability.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindescdlg.h"
#include "src/workflow/tavrinminidlg.h"
#include "src/workflow/urlonceopener.h"
#include "tests/workflow/contenttree.h"

namespace {

// Drives the workflow dialog through windows held in memory and checks what it leaves in them:
// rectangles, pages, selection and images. The fixture's factory makes new fakes whenever a dialog
// opens, and tests read them after calling the dialog's functions. Selecting an item here tells
// the current dialog's bar, as a control's notification would, and the page shown follows from
// that. Messages that are posted take effect only when CMsgQueue::Pump runs. Tests without the
// fixture cover step images, the description dialog, the update broadcast, web addresses and
// activation order.
class FakeTree : public ITavrinTreeCtrl {
 public:
  // The address of an Item is its tree handle, and a null parent marks a top item.
  struct Item {
    Item* parent = nullptr;
    std::string text;
    int image = -1, data = -1;
    bool expanded = false, grey = false;
  };
  void DeleteAllItems() override {
    items.clear();
    // The selection points into the list just emptied, so it has to go with it.
    selection = nullptr;
  }
  TAVRIN_HITEM InsertItem(TAVRIN_HITEM hParent, const std::string& text, int nImage, int nData) override {
    items.push_back({static_cast<Item*>(hParent), text, nImage, nData});
    return &items.back();
  }
  int GetItemData(TAVRIN_HITEM h) const override { return static_cast<Item*>(h)->data; }
  // Gives the first item without a parent in the order of insertion. The cast is needed because
  // handles are not const while this method is.
  TAVRIN_HITEM GetFirstTopItem() const override {
    for (const Item& i : items)
      if (!i.parent) return const_cast<Item*>(&i);
    return nullptr;
  }
  TAVRIN_HITEM GetSelection() const override { return selection; }
  void SelectItem(TAVRIN_HITEM h) override {
    // Set before the bar is told, so that a handler asking for the selection gets the new item.
    // While no dialog is current, nothing is passed on.
    selection = static_cast<Item*>(h);
    if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->GetBar().OnSelChanged(h);
  }
  void Expand(TAVRIN_HITEM h) override { static_cast<Item*>(h)->expanded = true; }
  // Climbs from each item towards the root and expands it when h lies on the way. That covers h
  // itself: for Grid with its child Column both are expanded.
  void ExpandBranch(TAVRIN_HITEM h) override {
    for (Item& i : items)
      for (Item* p = &i; p; p = p->parent)
        if (p == h) i.expanded = true;
  }
  void SetItemImage(TAVRIN_HITEM h, int nImage) override { static_cast<Item*>(h)->image = nImage; }
  void SetItemGrey(TAVRIN_HITEM h, bool bGrey) override { static_cast<Item*>(h)->grey = bGrey; }

  // When two items share a text the first one inserted is returned; a text not in the tree gives
  // null.
  Item* Find(const std::string& text) {
    for (Item& i : items)
      if (i.text == text) return &i;
    return nullptr;
  }
  // Lists texts in insertion order, which the expected vectors follow.
  std::vector<std::string> Expanded() const {
    std::vector<std::string> out;
    for (const Item& i : items)
      if (i.expanded) out.push_back(i.text);
    return out;
  }
  std::string Selected() const { return selection ? selection->text : std::string(); }

  std::list<Item> items;  // stable addresses
  Item* selection = nullptr;
};

class FakeMini : public ITavrinMiniWnd {
 public:
  void MoveTo(int x, int y) override { pos = {x, y}; }
  void ShowNoActivate() override { shown = true; }
  void HideWnd() override { shown = false; }
  bool IsWndShown() const override { return shown; }
  // A start position that no test expects, so a mini window that was never moved fails the
  // comparison.
  std::pair<int, int> pos{-100, -100};
  bool shown = false;
};

// Stores rectangles, title and pages as they are set and counts raises and activations, so tests
// can compare both the final state and how often something happened.
class FakeDlgWnd : public ITavrinDlgWnd {
 public:
  std::string GetWndTitle() const override { return title; }
  void SetWndTitle(const std::string& t) override { title = t; }
  T_TAVRIN_RECT GetWindowRect() const override { return rect; }
  void MoveWindow(const T_TAVRIN_RECT& r) override { rect = r; }
  T_TAVRIN_RECT GetPaneRect() const override { return pane; }
  void MovePane(const T_TAVRIN_RECT& r) override { pane = r; }
  void RecalcLayout() override {}
  // Takes the pane's width and fixed margins of 20 and 60 off the window: the starting rectangle
  // gives 700 - 200 - 20 = 480 by 500 - 60 = 440. Folding the pane therefore widens the view.
  bool GetViewClientSize(int& w, int& h) const override {
    w = rect.Width() - pane.Width() - 20;
    h = rect.Height() - 60;
    return true;
  }
  bool GetViewAreaOrigin(int& x, int& y) const override {
    x = 100;
    y = 50;
    return bViewArea;
  }
  void ShowPage(const std::string& path) override { pages.push_back(path); }
  void ShowWnd(bool b) override { shown = b; }
  bool IsWndShown() const override { return shown; }
  void EnableWnd() override {}
  // Follows the shown state, so a shown window counts as active too; what toggling does then turns
  // on whether it is covered.
  bool IsWndActive() const override { return shown; }
  void Activate() override { ++activations; }
  void ActivateMainWindow() override {}
  bool IsCovered() const override { return covered; }
  void BringToTop() override { ++raised; }
  // Sets a flag in the fixture and frees nothing, so the fake can still be read after the dialog
  // has gone.
  void DestroyWnd() override { *pDestroyed = true; }
  ITavrinTreeCtrl* GetTree() override { return &tree; }

  std::string title = "Tavrin";
  T_TAVRIN_RECT rect{0, 0, 700, 500};
  T_TAVRIN_RECT pane{4, 30, 204, 470};
  bool bViewArea = true, shown = false, covered = false;
  int activations = 0, raised = 0;
  std::vector<std::string> pages;
  bool* pDestroyed = nullptr;
  FakeTree tree;
};

class TavrinDlgTest : public ContentTreeTest {
 protected:
  void SetUp() override {
    ContentTreeTest::SetUp();
    // The message queue is shared by the whole process; a message left from an earlier test would
    // otherwise be handled at the first Pump here.
    CMsgQueue::Clear();
    SetTavrinWndFactory([this](CTavrinDlg*) {
      // Replaces the fakes of the previous dialog, so tree items or references kept from before a
      // reopening must not be used afterwards.
      wnd = std::make_unique<FakeDlgWnd>();
      mini = std::make_unique<FakeMini>();
      destroyed = false;
      wnd->pDestroyed = &destroyed;
      return T_TAVRIN_WNDS{wnd.get(), mini.get()};
    });
    // A project of two step folders: the summary, then A's steps (one with a sub-step), then B's.
    Write("P/TavrinProject.txt", "Office");
    // The page size sits in an HTML comment; project mode grows the window to make room for it.
    Write("P/Project.htm", "<!-- <SIZE>900,700</SIZE> -->\n");
    Write("P/A/TavrinProject.txt", "A");
    Write("P/A/Start.htm",
          "<TAVRIN>\n<ITEM>a1</ITEM>\n<TITLE>Grid</TITLE>\n<FUNC>#Info#</FUNC>\n<PAGE>grid.htm</PAGE>\n"
          "<ITEM>a2</ITEM>\n<PARENT>a1</PARENT>\n<TITLE>Column</TITLE>\n<FUNC>Member>Create Member>Column</FUNC>\n"
          "<PAGE>column.htm</PAGE>\n</TAVRIN>\n");
    Write("P/B/TavrinProject.txt", "B");
    Write("P/B/Start.htm",
          "<TAVRIN>\n<ITEM>b1</ITEM>\n<TITLE>Run Design</TITLE>\n<FUNC>Analysis && Design>Perform>Design</FUNC>\n"
          "<PAGE>run.htm</PAGE>\n<ITEM>b2</ITEM>\n<PARENT>b1</PARENT>\n<TITLE>Reactions</TITLE>\n"
          "<PAGE>reactions.htm</PAGE>\n</TAVRIN>\n");
  }
  void TearDown() override {
    // The dialog must go first: it still uses the fake windows, which the fixture owns. The
    // factory, shortcut lookup, mode and folder outlive a test, so they are reset after it.
    if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->DestroyWindow();
    SetTavrinWndFactory(nullptr);
    SetTavrinAccelLookup(nullptr);
    SetTavrinModeFolder(0, {});
    CMsgQueue::Clear();
    ContentTreeTest::TearDown();
  }
  // Opens the workflow in a mode on a content folder.
  CTavrinDlg* Open(int nMode, const std::string& folder) {
    // The mode and folder are set first because OpenTavrinDlg takes no arguments and reads them
    // when it opens.
    SetTavrinModeFolder(nMode, folder);
    OpenTavrinDlg();
    return g_pCurrentTavrinDlg;
  }
  FakeTree& Tree() { return wnd->tree; }

  std::unique_ptr<FakeDlgWnd> wnd;
  std::unique_ptr<FakeMini> mini;
  bool destroyed = false;
};

TEST_F(TavrinDlgTest, ProjectModeOpensPlacedBySizeTitledAndOnItsFirstStep) {
  ASSERT_TRUE(Open(2, Path("P")));
  EXPECT_EQ(wnd->title, CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_TECHNICAL_GUIDE"));
  // At the view area's top-left + 2, grown by what the page size asks over the view's size.
  const int nViewWidth = 700 - 200 - 20, nViewHeight = 500 - 60;
  EXPECT_EQ(wnd->rect.left, 102);
  EXPECT_EQ(wnd->rect.top, 52);
  // With a view of 480 by 440 and a page of 900 by 700, the window grows from 700 by 500 to 1120
  // by 760.
  EXPECT_EQ(wnd->rect.Width(), 700 + 900 - nViewWidth);
  EXPECT_EQ(wnd->rect.Height(), 500 + 700 - nViewHeight);
  EXPECT_EQ(Tree().Selected(), "Office");
  // The fixture writes no Summary.htm; the comparison is on the path handed to the window. The
  // single entry also shows that opening displays one page, not one per step.
  EXPECT_EQ(wnd->pages, (std::vector<std::string>{Path("P") + "/Summary.htm"}));
  EXPECT_EQ(GetTavrinCurrentItemKey(), "0");
  EXPECT_TRUE(wnd->shown);
}

TEST_F(TavrinDlgTest, TitleAndTooltipCarryTheShortcut) {
  // Answers for the workflow's own command only, so the text for the next-step key stays empty.
  SetTavrinAccelLookup([](UINT n) { return n == kTavrinCmd ? std::string("Ctrl+T") : std::string(); });
  ASSERT_TRUE(Open(4, Path("P")));
  EXPECT_EQ(wnd->title, "Tavrin [ Ctrl+T ]");
  EXPECT_EQ(CTavrinMiniDlg::GetTooltipText(), "Tavrin (Ctrl+T)");
  EXPECT_EQ(GetTavrinNextHotKeyText(), "");
  SetTavrinAccelLookup(nullptr);
  // The tooltip text is composed on each call, so it follows the lookup without reopening the
  // dialog.
  EXPECT_EQ(CTavrinMiniDlg::GetTooltipText(), "Tavrin");
}

TEST_F(TavrinDlgTest, ToggleFoldsShowsAndRaises) {
  CTavrinDlg* pDlg = Open(2, Path("P"));
  ASSERT_TRUE(pDlg);
  // A copy, because later steps change the window's rectangle.
  const T_TAVRIN_RECT placed = wnd->rect;
  ToggleTavrinDlg();  // folds into the mini window at the dialog's top-left
  EXPECT_FALSE(wnd->shown);
  EXPECT_TRUE(mini->shown);
  EXPECT_EQ(mini->pos, std::make_pair(placed.left, placed.top));
  ToggleTavrinDlg();  // shows it again in place
  EXPECT_TRUE(wnd->shown);
  EXPECT_FALSE(mini->shown);
  EXPECT_EQ(wnd->rect.left, placed.left);
  wnd->covered = true;  // another window of the program lies over it: raised, not folded
  ToggleTavrinDlg();
  EXPECT_EQ(wnd->raised, 1);
  EXPECT_TRUE(wnd->shown);
  EXPECT_FALSE(mini->shown);
  // The user drags the mini window: later folds leave it there.
  wnd->covered = false;
  ToggleTavrinDlg();
  // This call tells the mini dialog that its window was moved. The fake does not move by itself,
  // so its position is set by hand on the next line.
  pDlg->GetMiniDlg()->OnWindowPosChanged(500, 400);
  mini->pos = {500, 400};
  pDlg->GetMiniDlg()->OnLButtonDown();  // a click shows the dialog again
  EXPECT_TRUE(wnd->shown);
  EXPECT_FALSE(mini->shown);
  // The dialog now has a different corner, so a fold that put the mini window there would give 10,
  // 10 and not the dragged 500, 400.
  wnd->rect = {10, 10, 600, 400};
  ToggleTavrinDlg();
  EXPECT_EQ(mini->pos, std::make_pair(500, 400));
}

TEST_F(TavrinDlgTest, EscapeClosesAndKeepsTheModeTheModelCloseResetsIt) {
  ASSERT_TRUE(Open(3, Path("P/A")));
  ::PostMessage(g_pCurrentTavrinDlg->GetSafeHwnd(), WM_CLOSE);  // what Escape posts
  // The close is only posted, so the dialog exists until the queue is pumped.
  CMsgQueue::Pump();
  EXPECT_FALSE(g_pCurrentTavrinDlg);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(GetTavrinMode(), 3);
  // No mode is given again: the dialog takes the one that survived the close, as its title shows.
  OpenTavrinDlg();  // a fresh one in that mode
  ASSERT_TRUE(g_pCurrentTavrinDlg);
  EXPECT_EQ(wnd->title, CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_TRAINING_GUIDE"));
  // The model's close path.
  SetTavrinMode(0);
  // Unlike the posted close, this one takes effect at once, and the key of the current step is
  // cleared as well.
  CloseTavrinDlg();
  EXPECT_FALSE(g_pCurrentTavrinDlg);
  EXPECT_EQ(GetTavrinMode(), 0);
  EXPECT_EQ(GetTavrinCurrentItemKey(), "");
}

// Notes every notice; optionally removes another listener while it is told.
class NoteListener : public CDBUpdateConnector {
 public:
  void OnUpdate(CView*, long lHint, CObject*) override {
    codes.push_back(lHint);
    bDialogAlive = g_pCurrentTavrinDlg != nullptr;
    if (pVictim) {
      // Goes through a pointer to the test's own pointer, so that the test can see the deletion. A
      // second notice then deletes null, which does nothing.
      delete *pVictim;
      *pVictim = nullptr;
    }
  }
  std::vector<long> codes;
  // Whether a dialog existed at the moment of the latest notice, which cannot be told once the
  // notice is over.
  bool bDialogAlive = false;
  NoteListener** pVictim = nullptr;
};

TEST_F(TavrinDlgTest, DetachClosesOnlyAfterTheNoticeIsOverAndOnlyInListeningModes) {
  ASSERT_TRUE(Open(2, Path("P")));
  NoteListener later;  // made after the dialog: told after it
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_EQ(later.codes, (std::vector<long>{UPDATE_DOCUMENT_DETACHED}));
  EXPECT_TRUE(later.bDialogAlive) << "the dialog was destroyed while the document was still telling its listeners";
  EXPECT_FALSE(destroyed);
  // The detach notice has only queued the close; it is carried out here, after the listeners have
  // been told.
  CMsgQueue::Pump();
  EXPECT_FALSE(g_pCurrentTavrinDlg);
  // Modes 0 and 1 do not listen.
  for (int nMode : {0, 1}) {
    ASSERT_TRUE(Open(nMode, Path("P")));
    CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
    CMsgQueue::Pump();
    EXPECT_TRUE(g_pCurrentTavrinDlg) << "mode " << nMode;
    // These modes ignored the notice, so the dialog is closed by hand to let the next round open
    // its own.
    CloseTavrinDlg();
  }
}

TEST(UpdateBus, AListenerRemovedWhileTheNoticeRunsIsNotTold) {
  NoteListener first;
  auto* second = new NoteListener;
  NoteListener third;
  // The first listener deletes the second before its turn, so a broadcast that still called it
  // would use freed memory.
  first.pVictim = &second;
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MODELLING_MODE, nullptr);
  EXPECT_EQ(second, nullptr);
  // The listener after the removed one is told exactly once: taking an entry out must neither skip
  // the next nor tell it twice.
  EXPECT_EQ(third.codes, (std::vector<long>{UPDATE_MODELLING_MODE}));
  NoteListener made;  // made after the notice: told by the next one only
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  EXPECT_EQ(made.codes, (std::vector<long>{UPDATE_RESULT_MODE}));
}

TEST_F(TavrinDlgTest, PracticeStartsFoldedAndTheWordsSwitchThePaneOnlyWhenItIsOtherwise) {
  CTavrinDlg* pDlg = Open(3, Path("P/A"));
  ASSERT_TRUE(pDlg);
  EXPECT_TRUE(pDlg->IsTreeFolded());
  EXPECT_EQ(wnd->pane.Width(), 0);
  // The width with the pane folded is the baseline: showing the pane has to add its 200 and
  // folding it has to take them off again.
  const int nFolded = wnd->rect.Width();
  pDlg->RunTavrinWord("TreeOn");
  EXPECT_FALSE(pDlg->IsTreeFolded());
  EXPECT_EQ(wnd->pane.Width(), 200);
  EXPECT_EQ(wnd->rect.Width(), nFolded + 200);
  pDlg->RunTavrinWord("TreeOn");  // already shown: nothing changes
  EXPECT_EQ(wnd->rect.Width(), nFolded + 200);
  EXPECT_EQ(wnd->pane.Width(), 200);
  pDlg->RunTavrinWord("TreeOff");
  EXPECT_TRUE(pDlg->IsTreeFolded());
  EXPECT_EQ(wnd->rect.Width(), nFolded);
  // A second fold that saved the present width would store 0, and the pane would then come back
  // with no width.
  pDlg->RunTavrinWord("TreeOff");  // already folded: the saved width stays
  pDlg->RunTavrinWord("TreeOn");
  EXPECT_EQ(wnd->pane.Width(), 200) << "the pane did not come back";
  // Words compare exactly.
  const std::string selected = Tree().Selected();
  // Each word differs from a valid one by case or a trailing blank, or is empty. None may move the
  // selection, fold the pane, hide the window or post a message.
  for (const char* word : {"next", "NEXT", "treeoff", "Hide ", ""}) pDlg->RunTavrinWord(word);
  EXPECT_EQ(Tree().Selected(), selected);
  EXPECT_FALSE(pDlg->IsTreeFolded());
  EXPECT_TRUE(wnd->shown);
  EXPECT_EQ(CMsgQueue::GetPendingCount(), 0u);
  pDlg->RunTavrinWord("Next");
  EXPECT_EQ(Tree().Selected(), "Column");
}

TEST(TavrinStepImage, ByModeAndMenuId) {
  CProduct::SetProgramPathForTest(CALYRA_SOURCE_DIR);
  CTavrinMenuTree menu;
  ASSERT_TRUE(menu.Build(676));
  // The path is needed only while the menu is read, so it is put back once the tree is built.
  CProduct::SetProgramPathForTest({});
  // A row gives a menu id and the images expected in modes 1 to 4. The run command 33654 has image
  // 5 in each of them, while the table 32884 has 9 except in mode 3, where it has 0.
  const struct {
    int c;
    int images[4];  // modes 1 to 4
  } cases[] = {
      {0, {0, 8, 4, 0}},           {-1, {8, 0, 0, 0}},          {-2, {8, 4, 4, 4}},
      {-3, {8, 8, 0, 10}},         {-4, {8, 8, 0, 11}},         {-5, {8, 8, 0, 7}},
      {-7, {8, 8, 0, 4}},          {33654, {5, 5, 5, 5}},       // Run Design
      {32884, {9, 9, 0, 9}},       // a table
      {32823, {8, 8, 0, 8}},       // a dialog
  };
  for (const auto& row : cases) {
    T_TAVRIN_ITEM item;
    item.strItem = "k";
    item.nMenuID = row.c;
    for (int nMode = 1; nMode <= 4; ++nMode)
      EXPECT_EQ(CTavrinBar::GetStepImage(item, nMode, menu), row.images[nMode - 1]) << "id " << row.c << " mode " << nMode;
    // Mode 0 gives image 0 whatever the id.
    EXPECT_EQ(CTavrinBar::GetStepImage(item, 0, menu), 0);
    // The key "0" outranks the menu id: each row, even the run command, then gives 13 in mode 2.
    item.strItem = "0";
    EXPECT_EQ(CTavrinBar::GetStepImage(item, 2, menu), 13) << "the summary";
  }
}

TEST_F(TavrinDlgTest, FillExpandsByModeAndReselectsTheStepShownLast) {
  CTavrinDlg* pDlg = Open(2, Path("P"));
  ASSERT_TRUE(pDlg);
  FakeTree& tree = Tree();
  EXPECT_EQ(tree.Expanded(), (std::vector<std::string>{"Office"})) << "mode 2 opens the first top item one level";
  EXPECT_EQ(tree.Find("Office")->image, 13);
  EXPECT_EQ(tree.Find("Grid")->image, 4);
  EXPECT_EQ(tree.Find("Column")->image, 8);
  EXPECT_EQ(tree.Find("Run Design")->image, 5);
  // This step has no FUNC line, so no command decides its image.
  EXPECT_EQ(tree.Find("Reactions")->image, 0);
  EXPECT_EQ(tree.Find("Column")->parent, tree.Find("Grid"));
  EXPECT_EQ(tree.Find("Grid")->parent, nullptr) << "a parent must come earlier in the list";
  // The step shown last is selected again after a rebuild.
  tree.SelectItem(tree.Find("Column"));
  EXPECT_EQ(GetTavrinCurrentItemKey(), "a2");
  EXPECT_EQ(wnd->pages.back(), Path("P") + "/A/column.htm");
  // The rebuild deletes the old items, so the result is looked up by text; an item pointer from
  // before would no longer be valid.
  pDlg->LoadProjectItems(Path("P"));
  EXPECT_EQ(tree.Selected(), "Column");
  // Its key gone, the first top item.
  SetTavrinCurrentItemKey("gone");
  pDlg->GetBar().FillStepTree();
  EXPECT_EQ(tree.Selected(), "Office");
  // Mode 3 opens the whole first branch.
  SetTavrinMode(3);
  // Removes the summary, which has no children, so that Grid becomes the first top item and there
  // is a branch to open.
  pDlg->GetModel().m_items.erase(pDlg->GetModel().m_items.begin());
  pDlg->GetBar().FillStepTree();
  EXPECT_EQ(tree.Expanded(), (std::vector<std::string>{"Grid", "Column"}));
}

TEST_F(TavrinDlgTest, NextAndPreviousFollowTheListAndReachTheLaterOfTwoKeys) {
  // Key 2 occurs twice, first below step 1 and then at the top level. Stepping and rebuilding go
  // by key, and the later of the two is the one reached.
  Write("S/Start.htm",
        "<TAVRIN>\n<ITEM>1</ITEM>\n<TITLE>one</TITLE>\n<ITEM>2</ITEM>\n<PARENT>1</PARENT>\n<TITLE>two</TITLE>\n"
        "<ITEM>2</ITEM>\n<TITLE>two again</TITLE>\n<ITEM>3</ITEM>\n<TITLE>three</TITLE>\n</TAVRIN>\n");
  CTavrinDlg* pDlg = Open(3, Path("S"));
  ASSERT_TRUE(pDlg);
  FakeTree& tree = Tree();
  EXPECT_TRUE(tree.Find("two") && tree.Find("two again")) << "both steps of one key are shown";
  EXPECT_EQ(tree.Selected(), "one");
  pDlg->GetBar().SelectPrevStep();  // the first top item: nothing
  EXPECT_EQ(tree.Selected(), "one");
  pDlg->GetBar().SelectNextStep();
  // The entry after "one" is "two" with key 2, and looking that key up leads to the later step, so
  // "two" is passed over.
  EXPECT_EQ(tree.Selected(), "two again");
  pDlg->GetBar().SelectNextStep();
  EXPECT_EQ(tree.Selected(), "three");
  pDlg->GetBar().SelectNextStep();  // the last: nothing
  EXPECT_EQ(tree.Selected(), "three");
  pDlg->GetBar().SelectPrevStep();
  EXPECT_EQ(tree.Selected(), "two again");
  TavrinNextStep();  // command 34531
  EXPECT_EQ(tree.Selected(), "three");
  // A rebuild selects the later step of the key shown last.
  tree.SelectItem(tree.Find("two"));
  pDlg->GetBar().FillStepTree();
  EXPECT_EQ(tree.Selected(), "two again");
}

TEST_F(TavrinDlgTest, AStepThatNeedsResultsIsGreyInModellingModeOnly) {
  CTavrinDlg* pDlg = Open(2, Path("P"));
  ASSERT_TRUE(pDlg);
  T_MENU_RESULT_STATE state;  // modelling mode
  // The state is captured by reference, so the change to result mode below is seen without setting
  // the function again.
  pDlg->GetBar().SetAvailability([&state](UINT n) { return IsMenuCommandAvailable(n, &state); });
  pDlg->GetBar().FillStepTree();
  EXPECT_TRUE(Tree().Find("Run Design")->grey);
  EXPECT_FALSE(Tree().Find("Column")->grey);
  EXPECT_FALSE(Tree().Find("Grid")->grey);
  state.bPostMode = true;
  // No refill follows: the notice itself has to make the bar work out the grey state anew.
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  EXPECT_FALSE(Tree().Find("Run Design")->grey);
}

// The description dialog over a fake window.
class FakeDescWnd : public ITavrinDescWnd {
 public:
  void ShowWnd(bool bActivate) override { (bActivate ? activations : quietShows)++; }
  void EnableWnd() override {}
  // Tells the dialog that its window is gone; the current dialog pointer is expected to be null
  // after a close.
  void DestroyWnd() override { g_pCurrentTavrinDescDlg->OnWindowDestroyed(); }
  void Navigate(const std::string& target) override { targets.push_back(target); }
  void AddHeight(int n) override { extra += n; }
  int activations = 0, quietShows = 0, extra = 0;
  std::vector<std::string> targets;
};

TEST(TavrinDescDlg, KindsPagesAndOneDialog) {
  CProduct::SetProgramPathForTest("/opt/calyra");
  FakeDescWnd wnd;
  int nMade = 0;
  // The window belongs to the test and is handed out as it is; nMade counts how often a dialog
  // asks for one.
  SetTavrinDescWndFactory([&](CTavrinDescDlg*) {
    ++nMade;
    return &wnd;
  });
  SetTavrinDescPage(0);
  ShowTavrinDescDlg();
  EXPECT_EQ(wnd.targets, (std::vector<std::string>{"/opt/calyra/Tavrin/Description/Desc_Startup.htm"}));
  // The extra height is added once, when the dialog is made.
  EXPECT_EQ(wnd.extra, 200);
  SetTavrinDescPage(3);
  ShowTavrinDescDlg();  // open: only activated, the page stays
  EXPECT_EQ(nMade, 1);
  // The first showing counts as one activation and the second call as another, while the number of
  // pages stays at one.
  EXPECT_EQ(wnd.activations, 2);
  EXPECT_EQ(wnd.targets.size(), 1u);
  ShowTavrinDescDlgNoActivate();
  EXPECT_EQ(wnd.quietShows, 1);
  CloseTavrinDescDlg();
  EXPECT_FALSE(g_pCurrentTavrinDescDlg);
  const struct {
    int kind;
    bool link;
    const char* page;
  } cases[] = {{1, false, "/opt/calyra/Tavrin/Description/Desc_Learning.htm"},
               {2, false, "/opt/calyra/Tavrin/Description/Desc_Project.htm"},
               {3, true, "/opt/calyra/Tavrin/Description/Desc_Review.htm"},
               {4, false, ""},
               {4, true, CTavrinDescDlg::kSupportAddress},
               {5, true, ""}};
  // The flag changes the answer for kind 4: without it there is no page, with it the support
  // address. Kind 5 gives an empty string even with the flag.
  for (const auto& row : cases) EXPECT_EQ(CTavrinDescDlg::GetDescPage(row.kind, row.link), row.page) << row.kind;
  SetTavrinDescWndFactory(nullptr);
  SetTavrinDescPage(0);
  CProduct::SetProgramPathForTest({});
}

TEST(UrlOnceOpener, OpensWebAddressesOnceThroughTheDesktopHandler) {
  std::vector<std::vector<std::string>> started;
  // Takes the place of starting a process, so nothing is launched; the argument lists are kept for
  // the comparison at the end.
  calyra::SetProcessStarterForTest([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  // Forgets the addresses opened so far in this process, which would otherwise count as already
  // opened.
  CUrlOnceOpener::Reset();
  EXPECT_TRUE(CUrlOnceOpener::OpenUrlOnce(" https://manual.calyra.example/a.htm "));
  // The same address without the blanks counts as a repeat, so addresses are trimmed before they
  // are compared.
  EXPECT_FALSE(CUrlOnceOpener::OpenUrlOnce("https://manual.calyra.example/a.htm"));
  // Only http and https addresses are accepted. A file, a script, a program path, an option or a
  // mail address returns false and starts nothing.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-e x", "mailto:a@b.c"})
    EXPECT_FALSE(CUrlOnceOpener::OpenUrlOnce(refused)) << refused;
  EXPECT_TRUE(CUrlOnceOpener::OpenUrlOnce("http://manual.calyra.example/b.htm"));
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", "https://manual.calyra.example/a.htm"},
                                                            {"xdg-open", "http://manual.calyra.example/b.htm"}}));
  calyra::SetProcessStarterForTest(nullptr);
  CUrlOnceOpener::Reset();
}

TEST(ActivationOrder, LaterActivatedWindowsComeFirst) {
  CActivationOrder::Clear();
  // Only the addresses of these variables matter; they stand for windows.
  int a = 0, b = 0, c = 0;
  for (const void* p : {static_cast<const void*>(&a), static_cast<const void*>(&b), static_cast<const void*>(&c)})
    CActivationOrder::NoteActivated(p);
  CActivationOrder::NoteActivated(&a);  // again: now the latest
  // Noting a window again moves it: a, b, c and then a leaves b, c, a. After b come c and a,
  // listed with the latest first.
  EXPECT_EQ(CActivationOrder::GetActivatedAfter(&b), (std::vector<const void*>{&a, &c}));
  EXPECT_TRUE(CActivationOrder::GetActivatedAfter(&a).empty());
  CActivationOrder::Forget(&c);
  EXPECT_EQ(CActivationOrder::GetActivatedAfter(&b), (std::vector<const void*>{&a}));
  // The list is shared by the process and would otherwise keep the addresses of locals that no
  // longer exist.
  CActivationOrder::Clear();
}

}  // namespace
