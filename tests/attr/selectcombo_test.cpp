// The selection bars' combos on a small model: the typed history, the targets by kind and mode,
// the story list and what choosing a story does.
#include "src/attr/selectcombo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dgneditmode.h"
#include "src/frame/mainframebaseimpl.h"

namespace {

constexpr UINT kBase = CClassStor::kFirstStoryKey, k1F = kBase + 1, k2F = kBase + 2, k3F = kBase + 3;

std::string TestText(const std::string& key) { return key == "IDS_DB_STOR_FL_POSTFIX" ? "층" : key; }

// A window 90 pixels wide whose font is 7 pixels a byte.
class FakeWindow : public ISelectComboWindow {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  int GetTextWidth(const std::string& text) const override { return 7 * static_cast<int>(text.size()); }
  int GetWindowWidth() const override { return 90; }
};

// The frame services with a running command that a cancel ends.
class RecFrame : public I_MainFrameBaseImpl {
 public:
  bool bRunning = false;
  int nCancels = 0;
  void CancelCommand() override {
    ++nCancels;
    bRunning = false;
  }
};

// Counts the selection changes.
class SelectionCounter : public CDBUpdateConnector {
 public:
  int n = 0;
  void OnUpdate(CView*, long lHint, CObject*) override { n += lHint == UPDATE_SELECTION_CHANGED; }
};

class SelectComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    CTestEnvMgr::Reset();
    ASSERT_TRUE(doc.OnNewDocument());
    DB_CDataBase* d = db();
    CDBCommandGuard step(d, "fixture");
    T_STOR_D s;
    s.dHeight = 3000.0;
    for (auto [k, name] : {std::pair{k1F, "1F"}, {k2F, "2F"}}) {
      s.strName = name;
      d->GetClassStor()->PrivateAdd(k, s);
    }
    s.strName = "3F";
    s.nMdulK = 9;  // a module the model does not hold
    d->GetClassStor()->PrivateAdd(k3F, s);
    for (UINT k = 1; k <= 5; ++k) {
      T_MEMB_D b;
      b.nMembType = 201;
      b.nNo = k;
      b.nStorK = k1F;
      b.nodes = {1, 2};
      d->GetClassMemb()->PrivateAdd(k, b);
    }
  }
  void TearDown() override {
    doc.SetMode(CDBDoc::MODE_PRE);
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
  }
  DB_CDataBase* db() { return doc.GetMDBCtrl()->GetDB(); }
  void SelectMembs(const std::vector<UINT>& keys) {
    db()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  }
  std::vector<UINT> SelectedMembs() {
    std::vector<UINT> keys;
    db()->GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, keys);
    return keys;
  }
  static std::vector<std::string> Texts(const CSelectComboBase& combo) {
    std::vector<std::string> texts;
    for (const T_COMBO_ITEM& i : combo.GetItems()) texts.push_back(i.text);
    return texts;
  }
  // A member combo bound to the document as a new document binds it.
  void Attach(CSelectUpdator& combo) { combo.OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr); }

  CDBDoc doc;
};

TEST_F(SelectComboTest, HistoryKeepsTheLastTwentyTextsNewestFirst) {
  CSelectTBarComboMemb combo;
  Attach(combo);
  for (int i = 1; i <= 21; ++i) combo.OnEnter("t" + std::to_string(i));
  std::vector<std::string> expected;
  for (int i = 21; i >= 2; --i) expected.push_back("t" + std::to_string(i));
  EXPECT_EQ(Texts(combo), expected);

  // An existing text, in any case, moves to the top and drops nothing.
  combo.OnEnter("T10");
  ASSERT_EQ(combo.GetItems().size(), 20u);
  EXPECT_EQ(combo.GetItems()[0].text, "T10");
  EXPECT_EQ(combo.GetItems()[1].text, "t21");
  EXPECT_EQ(combo.GetItems()[19].text, "t2");
  EXPECT_EQ(combo.GetCurSel(), 0);

  // A history entry chosen from the list is applied like typed text.
  combo.OnHistoryChosen(19);
  EXPECT_EQ(combo.GetItems()[0].text, "t2");
  EXPECT_EQ(combo.GetItems().size(), 20u);
}

TEST_F(SelectComboTest, EnterSelectsWhatTheTextNamesEveryTimeAndAnEmptyTextEmptiesTheSelection) {
  CSelectTBarComboMemb combo;
  Attach(combo);
  SelectMembs({1, 3});
  EXPECT_EQ(combo.GetText(), "1 3");

  SelectionCounter changes;
  combo.OnEnter("2");
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{2});
  EXPECT_EQ(combo.GetText(), "2");
  const int nAfterFirst = changes.n;
  EXPECT_GT(nAfterFirst, 0);
  combo.OnEnter("2");
  EXPECT_GT(changes.n, nAfterFirst);

  combo.OnEnter("");
  EXPECT_TRUE(SelectedMembs().empty());
  EXPECT_EQ(Texts(combo), std::vector<std::string>{"2"});
}

TEST_F(SelectComboTest, LeavingTheFieldAppliesOnlyAChangedText) {
  CSelectTBarComboMemb combo;
  Attach(combo);
  SelectionCounter changes;

  // Enter, then the focus goes: the text is not applied a second time.
  combo.OnEnter("4");
  const int nAfterEnter = changes.n;
  combo.OnKillFocus("4");
  EXPECT_EQ(changes.n, nAfterEnter);

  // A selection made elsewhere shows; a tab-away with the shown text changes nothing.
  SelectMembs({1, 3});
  const int nShown = changes.n;
  combo.OnKillFocus(combo.GetText());
  EXPECT_EQ(changes.n, nShown);
  EXPECT_EQ(SelectedMembs(), (std::vector<UINT>{1, 3}));

  // A combo whose text was never shown: tabbing away from the empty field keeps the selection.
  CSelectTBarComboMemb fresh;
  fresh.SetDatabase(db());
  fresh.OnKillFocus("");
  EXPECT_EQ(SelectedMembs(), (std::vector<UINT>{1, 3}));

  // A typed text is applied when the field is left.
  combo.OnKillFocus("5");
  EXPECT_EQ(SelectedMembs(), std::vector<UINT>{5});
  EXPECT_EQ(combo.GetItems()[0].text, "5");
}

TEST_F(SelectComboTest, TargetsFollowTheKindAndTheModeAtConstruction) {
  struct Case {
    const char* name;
    std::unique_ptr<CSelectComboBase> (*create)();
    int nResultTarget, nResultTooltip, nModelTarget, nModelTooltip;
  } cases[] = {
      {"point", &CSelectTBarComboPont::CreateButton, 1, 0, 3, 0},
      {"line", &CSelectTBarComboLine::CreateButton, 2, 1, 4, 1},
      {"area", &CSelectTBarComboArea::CreateButton, 5, 2, 5, 2},
      {"member", &CSelectTBarComboMemb::CreateButton, 2, 1, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.SetMode(CDBDoc::MODE_POST);
    auto base = c.create();
    auto* combo = dynamic_cast<CSelectTBarCombo*>(base.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetTarget(), c.nResultTarget);
    combo->SwitchToPostTarget();
    EXPECT_EQ(CSelectTBarCombo::GetTooltipIndexOf(combo->GetTarget()), c.nResultTooltip);
    EXPECT_EQ(combo->GetTooltip(), CSelectUpdator::GetToolTipText(c.nResultTooltip));

    combo->SwitchToModelTarget();
    EXPECT_EQ(combo->GetTarget(), c.nModelTarget);
    EXPECT_EQ(combo->GetTooltip(), CSelectUpdator::GetToolTipText(c.nModelTooltip));
    // And back: a line combo becomes the result twin of lines again.
    combo->SwitchToPostTarget();
    EXPECT_EQ(combo->GetTarget(), c.nResultTarget);

    doc.SetMode(CDBDoc::MODE_PRE);
    EXPECT_EQ(dynamic_cast<CSelectTBarCombo*>(c.create().get())->GetTarget(), c.nModelTarget);
  }
}

TEST_F(SelectComboTest, ButtonsOfTheSelectionToolbarCreateTheirCombos) {
  std::vector<std::tuple<std::string, UINT, int, int, int>> rows;
  for (const T_SELECT_COMBO_BUTTON& b : GetSelectComboButtons()) {
    rows.emplace_back(b.className, b.nID, b.nComboStyle, b.nWidth, b.nDropDownHeight);
    auto combo = b.pComboClass->pfnCreateButton();
    ASSERT_NE(combo, nullptr);
    if (auto* sel = dynamic_cast<CSelectTBarCombo*>(combo.get())) {
      EXPECT_EQ(sel->GetButtonClass().pfnCreateButton, b.pComboClass->pfnCreateButton);
    }
  }
  EXPECT_EQ(rows, (std::vector<std::tuple<std::string, UINT, int, int, int>>{
                      {"CSelectPontComboBox", 32891, 2, 80, 0},
                      {"CSelectLineComboBox", 32892, 2, 80, 0},
                      {"CSelectAreaComboBox", 32893, 2, 80, 0},
                      {"CSelectMembComboBox", 32892, 2, 80, 0},
                      {"CSelectStoryComboBox", 33111, 3, 90, 120}}));
}

TEST_F(SelectComboTest, StoryListShowsTheReadableStoriesTopFirst) {
  CSelectTBarComboStory combo;
  FakeWindow wnd;
  combo.SetWindow(&wnd);
  combo.OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  EXPECT_EQ(Texts(combo), (std::vector<std::string>{"2F 층", "1F 층", "Base"}));
  EXPECT_EQ(combo.GetItems()[0].nData, k2F);
  EXPECT_EQ(combo.GetText(), "Base");
  EXPECT_GE(combo.GetDroppedWidth(), wnd.GetWindowWidth());

  // A story added in a committed step refills the list.
  T_STOR_D roof;
  roof.strName = "Roof";
  ASSERT_TRUE(db()->GetClassStor()->TR_Add(kBase + 4, roof));
  EXPECT_EQ(Texts(combo), (std::vector<std::string>{"Roof 층", "2F 층", "1F 층", "Base"}));

  // Detached: empty.
  combo.OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_TRUE(combo.GetItems().empty());
  EXPECT_EQ(combo.GetText(), "");
}

TEST_F(SelectComboTest, ChoosingAStoryMakesItCurrentAndCancelsTheRunningCommand) {
  RecFrame frame;
  CSelectTBarComboStory combo;
  combo.OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  CClassStor* pStor = db()->GetClassStor();

  // The current story again: nothing changes, nothing is cancelled.
  frame.bRunning = true;
  combo.Choose(2);
  EXPECT_EQ(pStor->GetCurStor(), kBase);
  EXPECT_EQ(frame.nCancels, 0);
  EXPECT_TRUE(frame.bRunning);

  combo.Choose(1);
  EXPECT_EQ(pStor->GetCurStor(), k1F);
  EXPECT_EQ(frame.nCancels, 1);
  EXPECT_FALSE(frame.bRunning);

  // A current story set elsewhere is selected at code 26.
  pStor->SetCurStor(k2F);
  combo.OnUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(SelectComboTest, ResultModeWithTheGroupMemberSwitchOffersGroupAndMember) {
  CSelectTBarComboStory combo;
  combo.OnUpdate(nullptr, UPDATE_DOCUMENT_ATTACHED, nullptr);
  doc.SetMode(CDBDoc::MODE_POST);

  combo.OnUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  ASSERT_EQ(combo.GetItems().size(), 1u);
  EXPECT_EQ(combo.GetCurSel(), 0);

  CTestEnvMgr::Set(CSelectTBarComboStory::kGroupMemberSwitch, "yes");
  CDgnEditMode::Set(0);
  combo.OnUpdate(nullptr, UPDATE_RESULT_MODE, nullptr);
  EXPECT_EQ(Texts(combo), (std::vector<std::string>{"by Group", "by Member"}));
  EXPECT_EQ(combo.GetText(), "by Group");
  EXPECT_EQ(CDgnEditMode::Get(), 1);
  combo.Choose(1);
  EXPECT_EQ(CDgnEditMode::Get(), 0);
}

}  // namespace
