// The plain status bar's snap buttons and the undo toolbar's list buttons on a frame loaded
// without a display.
#include <gtest/gtest.h>

#include "frame/toolbar_fixture.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/base/modal.h"
#include "src/attr/selectcombo.h"
#include "src/attr/undobutton.h"
#include "src/frame/statusbar70.h"
#include "src/frame/undotoolbar.h"

namespace {

// Fixture for the frame tests below. It builds a model with a known undo history, scripts the
// answer that the undo and redo lists get, and reads the recorded dialog requests back as plain
// structs. A test therefore calls Load first, then makes the model, then sets the answer before it
// opens a list.
class SelectionBarsTest : public ToolBarFrameTest {
 protected:
  void TearDown() override {
    // The hook is set through a free function and not held by the frame, so it would outlast the
    // test that installed it and change how the next frame loads.
    SetMakerVisualStyleHook(nullptr);
    ToolBarFrameTest::TearDown();
  }
  // Four committed steps, "step 1" to "step 4".
  DB_CDataBase* ModelWithFourSteps() {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this helper
    // returns a pointer.
    EXPECT_TRUE(NewModel());
    DB_CDataBase* pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    for (UINT k = 1; k <= 4; ++k) {
      // The guard lives for one pass of the loop, so each member is added inside its own command
      // and becomes a separate undo step. Declared outside the loop, it would span all four adds.
      CDBCommandGuard step(pDB, "step " + std::to_string(k));
      T_MEMB_D b;
      b.nMembType = 201;
      // The number equals the key given to PrivateAdd, which is why selecting keys 1 and 3 can be
      // checked against the text "1 3".
      b.nNo = k;
      b.nStorK = CClassStor::kFirstStoryKey;
      b.nodes = {1, 2};
      pDB->GetClassMemb()->PrivateAdd(k, b);
    }
    return pDB;
  }
  // The undo and redo lists answer a number of steps (0: closed without a choice).
  void AnswerLists(int nSteps) {
    answer = nSteps ? ModalResult{IDOK, {}, {{"steps", std::to_string(nSteps)}}} : ModalResult{};
  }
  struct Opened {
    std::string list;
    std::vector<std::string> names;
    int x, y;
  };
  // The lists opened so far.
  std::vector<Opened> OpenedLists() const {
    // The requests pile up over the whole test, so a second opened list is found at index 1, after
    // the first.
    std::vector<Opened> opened;
    for (const ModalRequest& req : requests) {
      if (req.kind != "CUndoListDlg") continue;
      Opened o{GetModalParam(req, "list"), {}, std::stoi(GetModalParam(req, "x")), std::stoi(GetModalParam(req, "y"))};
      // The entry names are stored under their positions: a count of 4 reads the parameters "0" to
      // "3".
      for (int i = 0; i < std::stoi(GetModalParam(req, "count")); ++i)
        o.names.push_back(GetModalParam(req, std::to_string(i)));
      opened.push_back(std::move(o));
    }
    return opened;
  }
};

TEST_F(SelectionBarsTest, PlainStatusBarIsMadeOnlyWithoutTheMakersStyle) {
  // This must come before Load, since the frame has to find the hook in place while it builds its
  // bars.
  SetMakerVisualStyleHook([] { return false; });
  Load();
  ASSERT_NE(FindStatusBar70(*frame), nullptr);
  const CStatusBar70& bar = *FindStatusBar70(*frame);
  std::vector<std::pair<UINT, std::string>> panes;
  for (const CStatusBar70::T_PANE& p : bar.GetPanes()) panes.emplace_back(p.nID, p.text);
  EXPECT_EQ(panes, (std::vector<std::pair<UINT, std::string>>{
                       {0, ""}, {33111, "Snap Bar"}, {8002, ""}, {33110, "Snap Divide"}}));
  EXPECT_EQ(bar.GetBarName(), "GRenderView");
  std::vector<std::tuple<UINT, UINT, std::string>> buttons;
  for (const CStatusSnapDlg::T_BUTTON& b : bar.GetSnapDlg()->GetButtons())
    buttons.emplace_back(b.nCtrlID, b.nCmd, b.text);
  // The order is compared too, and the click test relies on it: index 2 is the button of command
  // 34444.
  EXPECT_EQ(buttons, (std::vector<std::tuple<UINT, UINT, std::string>>{{1595, 33054, "그리드스냅"},
                                                                       {1589, 33052, "그리드표시"},
                                                                       {1590, 34444, "직교모드"},
                                                                       {1592, 34873, "도면스냅"},
                                                                       {1593, 33146, "부재스냅"},
                                                                       {1594, 34833, "3D스냅"}}));
}

TEST_F(SelectionBarsTest, SnapButtonsFollowTheDocumentAndTheViewAtIdleTime) {
  SetMakerVisualStyleHook([] { return false; });
  Load();
  ASSERT_NE(FindStatusBar70(*frame), nullptr);
  CStatusSnapDlg& dlg = *FindStatusBar70(*frame)->GetSnapDlg();
  dlg.OnIdleUpdate();
  for (const CStatusSnapDlg::T_BUTTON& b : dlg.GetButtons()) EXPECT_FALSE(b.bEnabled) << b.nCmd;

  ASSERT_TRUE(NewModel());
  for (const CStatusSnapDlg::T_BUTTON& b : dlg.GetButtons()) EXPECT_FALSE(b.bEnabled) << "before the idle time";
  // Making the model leaves the buttons as they were; this call is what enables them.
  EXPECT_TRUE(dlg.OnIdleUpdate());
  for (const CStatusSnapDlg::T_BUTTON& b : dlg.GetButtons()) {
    EXPECT_TRUE(b.bEnabled) << b.nCmd;
    EXPECT_EQ(b.bChecked, frame->IsViewModeCommandOn(b.nCmd) != FALSE) << b.nCmd;
  }

  // One click, one command; nothing takes it, and the check still follows the view.
  CMsgQueue::Clear();
  // The argument is a position in the button list, not a control or command ID.
  dlg.OnClickButton(2);
  EXPECT_EQ(PostedCommands(), std::vector<UINT>{34444});
  EXPECT_TRUE(dlg.GetButtons()[2].bFlag);
  CMsgQueue::Clear();
  dlg.OnIdleUpdate();
  EXPECT_EQ(dlg.GetButtons()[2].bChecked, frame->IsViewModeCommandOn(34444) != FALSE);
}

TEST_F(SelectionBarsTest, CombosTakeUpANewModelAndForgetAClosedOne) {
  Load();
  // Both combos exist before the model does, so they have to learn of it without being told by the
  // test.
  CSelectTBarComboMemb memb;
  CSelectTBarComboStory story;
  DB_CDataBase* pDB = ModelWithFourSteps();
  EXPECT_EQ(memb.GetDatabase(), pDB);
  const std::vector<UINT> keys = {1, 3};
  pDB->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  EXPECT_EQ(memb.GetText(), "1 3");
  memb.OnEnter("2");
  ASSERT_EQ(memb.GetItems().size(), 1u);
  ASSERT_EQ(story.GetItems().size(), 1u);
  EXPECT_EQ(story.GetText(), "Base");

  app.CloseAllDocuments();
  EXPECT_EQ(memb.GetDatabase(), nullptr);
  // The selection text was "1 3" while the model was open; it must not survive the model whose
  // members it names.
  EXPECT_EQ(memb.GetText(), "");
  EXPECT_TRUE(memb.GetItems().empty()) << "the history goes with the model";
  EXPECT_TRUE(story.GetItems().empty());
}

TEST_F(SelectionBarsTest, UndoDropDownListsTheStepsAndTheNextUndoRuns) {
  Load();
  // The maker's style is on: the frame has its styled bar, not the plain one.
  EXPECT_EQ(FindStatusBar70(*frame), nullptr);
  DB_CDataBase* pDB = ModelWithFourSteps();
  AnswerLists(3);

  // Choosing the third entry takes back three steps; the next Undo command runs as usual.
  EXPECT_FALSE(OpenUndoButtonList(*frame, CUndoButton::kUndoID, 120, 64));
  std::vector<Opened> opened = OpenedLists();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].list, "undo");
  // Undo lists the newest step first, so choosing three takes back steps 4, 3 and 2 and leaves a
  // count of 1.
  EXPECT_EQ(opened[0].names, (std::vector<std::string>{"step 4", "step 3", "step 2", "step 1"}));
  EXPECT_EQ(std::make_pair(opened[0].x, opened[0].y), std::make_pair(120, 64));
  EXPECT_EQ(pDB->GetUndoCtrl()->GetUndoCount(), 1);
  // SendMessage returns after the command has been handled, so the count can be checked on the
  // next line.
  frame->SendMessage(WM_COMMAND, CUndoButton::kUndoID, 0);
  EXPECT_EQ(pDB->GetUndoCtrl()->GetUndoCount(), 0);

  EXPECT_FALSE(OpenUndoButtonList(*frame, CUndoButton::kRedoID, 120, 64));
  opened = OpenedLists();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].list, "redo");
  // All four steps are undone by now, and the one undone last is the first to be put again, so the
  // order is the reverse of the undo list. Redoing three of the four leaves 1.
  EXPECT_EQ(opened[1].names, (std::vector<std::string>{"step 1", "step 2", "step 3", "step 4"}));
  EXPECT_EQ(pDB->GetUndoCtrl()->GetRedoCount(), 1);
}

TEST_F(SelectionBarsTest, UndoListClosedWithoutAChoiceOrEmptyChangesNothing) {
  Load();
  DB_CDataBase* pDB = ModelWithFourSteps();
  AnswerLists(0);
  OpenUndoButtonList(*frame, CUndoButton::kUndoID, 0, 0);
  EXPECT_EQ(pDB->GetUndoCtrl()->GetUndoCount(), 4);
  // Nothing to put again: no list opens.
  OpenUndoButtonList(*frame, CUndoButton::kRedoID, 0, 0);
  // The single request is the undo list opened above.
  EXPECT_EQ(OpenedLists().size(), 1u);
}

TEST_F(SelectionBarsTest, UndoDropDownOpensNothingInCustomisationOrWithTheToolbarHidden) {
  Load();
  ModelWithFourSteps();
  // Closing without a choice keeps all four steps, so an empty undo history can't be the reason
  // that a list fails to open here.
  AnswerLists(0);
  frame->GetToolBars().SetCustomizeMode(true);
  OpenUndoButtonList(*frame, CUndoButton::kUndoID, 0, 0);
  // Customisation is switched off again before the toolbar is hidden, so that each condition is
  // tried alone.
  frame->GetToolBars().SetCustomizeMode(false);
  frame->GetToolBars().ShowToolBar(275, false);
  OpenUndoButtonList(*frame, CUndoButton::kUndoID, 0, 0);
  EXPECT_EQ(OpenedLists().size(), 0u);
  frame->GetToolBars().ShowToolBar(275, true);
  // The same call as before now opens a list, which shows that the zero above came from the two
  // conditions and not from the setup.
  OpenUndoButtonList(*frame, CUndoButton::kUndoID, 0, 0);
  EXPECT_EQ(OpenedLists().size(), 1u);
}

}  // namespace
