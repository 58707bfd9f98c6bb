// Enabling, check marks and texts of the document's items: the table by its counts and sample
// rows, the rules over a state the test sets, Undo and Redo with their tooltip, and the rules
// on a real document through the command route.
#include "src/app/docupdate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/doccommandfixture.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classsprs.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/postresults.h"
#include "shippedcatalogue.h"

namespace {

using R = EDocUpdateRule;

// The document's state as plain values.
struct FakeState : IDocUpdateState {
  bool HasCurrentDocument() const override { return bDoc; }
  // Modelling mode is the plain opposite of bPost, so a test cannot put the state in both modes.
  // The 3-D and slab-detail flags are independent of it, and a test that wants them sets bPost as
  // well.
  bool IsPreMode() const override { return !bPost; }
  bool IsPostMode() const override { return bPost; }
  bool IsPost3DMode() const override { return bPost3D; }
  bool IsPostSlabDetailMode() const override { return bSlabDetail; }
  bool IsAutoMembTypeMode() const override { return bAuto; }
  bool IsPostEnable() const override { return bResults; }
  bool IsPostEnableEigen() const override { return bEigen; }
  // Answers fixed at false, here and below, cannot be switched by a test, so rules that rest on
  // them are only seen in their closed state.
  bool HasPushoverResults() const override { return false; }
  bool HasInelasticTimeHistoryResults() const override { return false; }
  bool HasDesignResults(EDesignKind) const override { return false; }
  bool IsPost3DTimeHistoryMode() const override { return false; }
  bool HasEarthPressureLoadCase() const override { return bEarthPressure; }
  bool IsGroundLoadOptionSet() const override { return false; }
  bool HasEarthquakeData() const override { return false; }
  // Kind 1 is fixed here; the change to another design standard is tested on the real document
  // further down.
  int GetDesignStandardKind() const override { return 1; }
  bool IsDockViewShown(UINT) const override { return false; }
  bool GetUseEtcBlending() const override { return false; }
  bool GetUseSlabBlending() const override { return false; }
  bool IsMemberAxisShown() const override { return false; }
  bool IsTestEnvYes(const std::string&) const override { return false; }
  bool HasUndoCtrl() const override { return bUndoCtrl; }
  int GetUndoCount(bool bRedo) const override { return bRedo ? nRedo : nUndo; }
  std::string GetUndoStepName(bool bRedo) const override { return bRedo ? redoStep : undoStep; }
  bool IsExcuted() const override { return bExcuted; }
  std::string GetUndoRedoBaseText(bool bRedo) override { return bRedo ? "Redo" : "Undo"; }

  // The modelling mode with a current document and results that can be shown.
  bool bDoc = true, bPost = false, bPost3D = false, bSlabDetail = false, bAuto = false, bResults = true;
  bool bEigen = false, bEarthPressure = false;
  bool bUndoCtrl = true, bExcuted = false;
  int nUndo = 0, nRedo = 0;
  std::string undoStep, redoStep;
};

// Every call starts from a fresh item, so m_bEnableChanged, m_bTextSet and the check mark show
// only what this one rule did. The menu flag has to be set before the rule runs, because Undo and
// Redo set their text for menu items only.
CCmdUI Update(FakeState& s, UINT nID, bool bMenu = false) {
  CCmdUI ui(nID);
  ui.m_bMenuItem = bMenu;
  UpdateDocCommand(s, nID, &ui);
  return ui;
}

// Rows are ranges with both ends included, so a row from 10 to 12 yields three ids. The ids come
// in table order, and an id listed twice would be returned twice.
std::vector<UINT> IdsOf(R rule) {
  std::vector<UINT> ids;
  for (const T_DOC_UPDATE_ROW& row : GetDocUpdateRows())
    if (row.rule == rule)
      for (UINT n = row.first; n <= row.last; ++n) ids.push_back(n);
  return ids;
}

class DocCommandUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    // The string loader is global. It is pointed at the catalogue only after loading has
    // succeeded, and TearDown resets both so that later tests do not inherit them.
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }
  // Goes through the installed function pointer, so it can be used only between SetUp and
  // TearDown.
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
  FakeState s;
};

TEST(DocUpdateTableTest, ListsHaveTheirCountsAndEveryIdOneRule) {
  EXPECT_EQ(IdsOf(R::PreMode).size(), 200u);
  EXPECT_EQ(IdsOf(R::Post3DMode).size(), 56u);
  EXPECT_EQ(IdsOf(R::None).size(), 78u);
  std::set<UINT> all;
  size_t n = 0;
  for (const T_DOC_UPDATE_ROW& row : GetDocUpdateRows()) {
    // A reversed row would make the inner loop run zero times and its ids would go missing without
    // notice, so the order of the ends is checked first.
    ASSERT_LE(row.first, row.last);
    // The counter n counts every listing while the set keeps each id once. The two totals agree
    // only if no id appears in two rows or twice in overlapping ranges.
    for (UINT id = row.first; id <= row.last; ++id, ++n) all.insert(id);
  }
  EXPECT_EQ(all.size(), n) << "an id has two rules";
  EXPECT_EQ(n, 510u);

  const std::map<UINT, R> samples = {
      {34724, R::PreMode},        {32884, R::Post3DMode},          {244, R::PostMode},
      {34398, R::EarthPressureLoadCase}, {34404, R::EarthPressureLoadCase}, {34611, R::None},
      {33697, R::None},           {57643, R::UndoRedo},            {57644, R::UndoRedo},
      {33654, R::DocNotSlabDetailMode}, {34161, R::SlabDetailMode}, {32887, R::QueryPointText},
      {33121, R::None},           {35067, R::DesignStandardExposure}, {34903, R::MemberAxisCheck},
  };
  for (const auto& [id, rule] : samples) {
    R found;
    // The rule variable has no initial value, so the lookup has to succeed before it is compared.
    ASSERT_TRUE(FindDocUpdateRule(id, found)) << id;
    EXPECT_EQ(found, rule) << id;
  }
  R found;
  EXPECT_FALSE(FindDocUpdateRule(ID_SHOW_ERECTION_SEQUENCE, found));  // its own entry
}

TEST_F(DocCommandUpdateTest, ModellingCommandsOnlyInModellingModeResultViewsOnlyIn3DResultMode) {
  const std::vector<UINT> pre = IdsOf(R::PreMode), post3D = IdsOf(R::Post3DMode);
  for (UINT id : pre) EXPECT_TRUE(Update(s, id).m_bEnabled) << id;
  for (UINT id : post3D) EXPECT_FALSE(Update(s, id).m_bEnabled) << id;
  // Both flags are needed: bPost closes the modelling commands, and bPost3D opens the 3-D result
  // views.
  s.bPost = s.bPost3D = true;
  for (UINT id : pre) EXPECT_FALSE(Update(s, id).m_bEnabled) << id;
  for (UINT id : post3D) EXPECT_TRUE(Update(s, id).m_bEnabled) << id;
}

TEST_F(DocCommandUpdateTest, ModeAndDataRules) {
  struct Case {
    const char* what;
    UINT nID;
    std::function<void(FakeState&)> set;
    bool bEnabled;
  };
  // Each case changes a fresh default state, which is modelling mode with a current document and
  // results but no eigen results. The two 34157 rows show that eigen results alone are not enough,
  // since the mode must fit too. The information group stays enabled even without a document.
  const Case cases[] = {
      {"3-D result mode: run design", 33654, [](FakeState& f) { f.bPost = f.bPost3D = true; }, true},
      {"3-D result mode: slab detail", 34161, [](FakeState& f) { f.bPost = f.bPost3D = true; }, false},
      {"slab-detail mode: run design", 33654,
       [](FakeState& f) { f.bPost = f.bSlabDetail = true; }, false},
      {"slab-detail mode: slab detail", 34161,
       [](FakeState& f) { f.bPost = f.bSlabDetail = true; }, true},
      {"no current document: run analysis", 33652, [](FakeState& f) { f.bDoc = false; }, false},
      {"current document: run analysis", 33652, [](FakeState&) {}, true},
      {"no earth-pressure case", 34398, [](FakeState&) {}, false},
      {"earth-pressure case", 34398, [](FakeState& f) { f.bEarthPressure = true; }, true},
      {"eigen results in modelling mode", 34157, [](FakeState& f) { f.bEigen = true; }, false},
      {"eigen results in 3-D result mode", 34157, [](FakeState& f) { f.bEigen = f.bPost = f.bPost3D = true; }, true},
      {"no results: result mode", 33005, [](FakeState& f) { f.bResults = false; }, false},
      {"information group", 34720, [](FakeState& f) { f.bDoc = false; }, true},
  };
  for (const Case& c : cases) {
    FakeState f;
    c.set(f);
    const CCmdUI ui = Update(f, c.nID);
    // An untouched item already reads as enabled, so the enabled value alone would not prove that
    // the rule had spoken. This check requires the rule to have set the state explicitly.
    EXPECT_TRUE(ui.m_bEnableChanged) << c.what;
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled) << c.what;
  }
}

TEST_F(DocCommandUpdateTest, ModeChecksAndQueryPointText) {
  CCmdUI pre = Update(s, 33004);
  EXPECT_EQ(pre.m_nCheck, 1);
  EXPECT_FALSE(pre.m_bEnableChanged);  // never disabled by its rule
  EXPECT_EQ(Update(s, 33005).m_nCheck, 0);
  EXPECT_EQ(Update(s, 32887).m_strText, T("IDS_MAIN_RIBBON_TOOLS_Point"));

  s.bPost = true;
  EXPECT_EQ(Update(s, 33004).m_nCheck, 0);
  // Result mode is both checked and enabled here because the default state has results; without
  // them the same id is disabled in the cases above.
  const CCmdUI post = Update(s, 33005);
  EXPECT_EQ(post.m_nCheck, 1);
  EXPECT_TRUE(post.m_bEnabled);
  EXPECT_EQ(Update(s, 32887).m_strText, T("IDS_MAIN_RIBBON_TOOLS_Nodes"));
}

TEST_F(DocCommandUpdateTest, UndoAndRedoItemsNameTheirStep) {
  struct Case {
    const char* what;
    int nUndo;
    bool bExcuted;
    bool bMenu;
    std::string text;  // empty: not set
    bool bEnableChanged, bEnabled;
  };
  // The rule only ever disables: with a step available and no command executing, bEnableChanged
  // stays false and the item keeps its enabled default. While a command executes, the text still
  // names the step but the item is disabled. On the toolbar the text is left alone in both cases.
  const Case cases[] = {
      {"nothing to undo", 0, false, true, "Undo", true, false},
      {"a step", 1, false, true, "Undo - X", false, true},
      {"a step while a command executes", 1, true, true, "Undo - X", true, false},
      {"a step on the toolbar", 1, false, false, "", false, true},
      {"nothing to undo on the toolbar", 0, false, false, "", true, false},
  };
  for (const Case& c : cases) {
    FakeState f;
    f.nUndo = c.nUndo;
    // The step name is empty when the count is zero, so the expected text is then the base word
    // without a dash.
    f.undoStep = c.nUndo ? "X" : "";
    f.bExcuted = c.bExcuted;
    const CCmdUI ui = Update(f, ID_EDIT_UNDO, c.bMenu);
    EXPECT_EQ(ui.m_bTextSet, !c.text.empty()) << c.what;
    EXPECT_EQ(ui.m_strText, c.text) << c.what;
    EXPECT_EQ(ui.m_bEnableChanged, c.bEnableChanged) << c.what;
    EXPECT_EQ(ui.m_bEnabled, c.bEnabled) << c.what;
  }
  s.nRedo = 2;
  s.redoStep = "Y";
  EXPECT_EQ(Update(s, ID_EDIT_REDO, true).m_strText, "Redo - Y");
  // The redo count is still 2 and the step name still Y, but without an undo control neither is
  // used and the text falls back to the base word.
  s.bUndoCtrl = false;
  EXPECT_EQ(Update(s, ID_EDIT_REDO, true).m_strText, "Redo");
}

TEST_F(DocCommandUpdateTest, UndoToolTipIsPrefixAndStepCutAt79Characters) {
  std::string text;
  // False means there is no tooltip to show. That is the answer for an empty undo list, for an id
  // that is neither Undo nor Redo, and for a missing undo control.
  EXPECT_FALSE(GetUndoRedoToolTip(s, ID_EDIT_UNDO, text));  // nothing to undo
  s.nUndo = 1;
  s.undoStep = "X";
  ASSERT_TRUE(GetUndoRedoToolTip(s, ID_EDIT_UNDO, text));
  EXPECT_EQ(text, T("IDS_MAIN_BUILDINGDOC_UNDO_Colon") + "X");
  EXPECT_FALSE(GetUndoRedoToolTip(s, 33004, text));
  s.nRedo = 1;
  s.redoStep = "Y";
  ASSERT_TRUE(GetUndoRedoToolTip(s, ID_EDIT_REDO, text));
  EXPECT_EQ(text, T("IDS_MAIN_BUILDINGDOC_REDO_Colon") + "Y");

  // A long name of Korean characters (three bytes each) is cut on a character boundary.
  std::string longName;
  // The name is 200 characters or 600 bytes long, so a limit counted in bytes and one counted in
  // characters would give clearly different results.
  for (int i = 0; i < 200; ++i) longName += "가";
  s.undoStep = longName;
  ASSERT_TRUE(GetUndoRedoToolTip(s, ID_EDIT_UNDO, text));
  const std::string prefix = T("IDS_MAIN_BUILDINGDOC_UNDO_Colon");
  // The limit covers prefix and name together, so a longer prefix leaves less room for the step
  // name.
  EXPECT_EQ(text, CutToChars(prefix + longName, 79));
  EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0);
  size_t nChars = 0;
  // In UTF-8 a continuation byte has the top bits 10, and every other byte starts a character. The
  // three bytes EA B0 80 of one such syllable therefore count once, for EA.
  for (unsigned char ch : text) nChars += (ch & 0xC0) != 0x80;
  EXPECT_EQ(nChars, 79u);
  // Behind the prefix there are only three-byte characters, so any remainder would mean that the
  // last one had been split.
  EXPECT_EQ((text.size() - prefix.size()) % 3, 0u);  // whole characters only

  // The undo count is still 1, so it is the missing control alone that suppresses the tooltip.
  s.bUndoCtrl = false;
  EXPECT_FALSE(GetUndoRedoToolTip(s, ID_EDIT_UNDO, text));
}

TEST(CutToCharsTest, CutsWholeCharacters) {
  struct Case {
    std::string in;
    size_t nMax;
    std::string out;
  };
  // The limit counts characters, not bytes: "a가b" cut at 2 keeps "a가", which is four bytes. Text
  // at or below the limit comes back unchanged, including the empty string.
  const Case cases[] = {
      {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"ab", 3, "ab"}, {"가나다", 2, "가나"}, {"a가b", 2, "a가"}, {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutToChars(c.in, c.nMax), c.out) << c.in;
}

// ---------------------------------------------------------------------------------------------
// On the real document, through the command route

class DocUpdateRouteTest : public doccmd::DocCommandTest {
 protected:
  // Sends the update through the document as the frame would. The TRUE asks for an item without
  // any handler to be disabled, which is why 33697 and 34611 can differ although neither has an
  // enabling rule in the table.
  CCmdUI Route(UINT nID, bool bMenu = false) {
    CCmdUI ui(nID);
    ui.m_bMenuItem = bMenu;
    ui.DoUpdate(doc, TRUE);
    return ui;
  }
  DB_CDataBase* DB() { return doc->GetMDBCtrl()->GetDB(); }
};

TEST_F(DocUpdateRouteTest, IdsWithoutRuleFollowTheirHandlers) {
  EXPECT_FALSE(Route(33697).m_bEnabled);  // no handler anywhere
  EXPECT_TRUE(Route(34611).m_bEnabled);
  EXPECT_TRUE(Route(34612).m_bEnabled);
  EXPECT_FALSE(Route(34398).m_bEnabled);  // the model has no earth-pressure load case
  EXPECT_TRUE(Route(ID_SHOW_ERECTION_SEQUENCE).m_bEnabled);
  // Results are put in place before the switch to result mode, and both steps are asserted. If the
  // document had stayed in modelling mode, the two checks below would be testing the wrong mode.
  ASSERT_TRUE(postresults::GiveStaticResults(doc->GetMDBCtrl()->GetDBPost()));
  ASSERT_TRUE(doc->SetMode(CDBDoc::MODE_POST));
  EXPECT_FALSE(Route(ID_SHOW_ERECTION_SEQUENCE).m_bEnabled);
  EXPECT_FALSE(Route(34724).m_bEnabled);
}

TEST_F(DocUpdateRouteTest, RecordsOpenTheirCommands) {
  // Both commands are first seen closed on the new document, so that their opening below can be
  // put down to the added records.
  EXPECT_FALSE(Route(34158).m_bEnabled);  // no underground-load record
  EXPECT_FALSE(Route(35067).m_bEnabled);  // the initial design standard
  T_LCUG_D lcug;
  lcug.bProtectiveLoad = 1;
  ASSERT_TRUE(DB()->GetTable<CClassLcug>()->TR_Add(1, lcug));
  T_STND_D stnd;
  stnd.nStandardKind = 3;
  ASSERT_TRUE(DB()->GetTable<CClassStnd>()->TR_Add(1, stnd));
  EXPECT_TRUE(Route(34158).m_bEnabled);
  EXPECT_TRUE(Route(35067).m_bEnabled);

  // The earth-pressure loads open with a static load case named by the catalogue's text.
  EXPECT_FALSE(Route(34398).m_bEnabled);
  T_STLD_D other;
  // A load case with some other name must leave the command closed. This shows that the name
  // decides, and not the mere presence of a static load case.
  other.strName = "EH";
  ASSERT_TRUE(DB()->GetTable<CClassStld>()->TR_Add(1, other));
  EXPECT_FALSE(Route(34398).m_bEnabled);
  T_STLD_D earth;
  earth.strName = T("IDS_DB_Earth_Pressure");
  ASSERT_TRUE(DB()->GetTable<CClassStld>()->TR_Add(2, earth));
  EXPECT_TRUE(Route(34398).m_bEnabled);
  EXPECT_TRUE(Route(34159).m_bEnabled);
}

TEST_F(DocUpdateRouteTest, UndoAfterACommittedStepIsEnabledAndNamedInTheTooltip) {
  std::string tip;
  EXPECT_FALSE(Route(ID_EDIT_UNDO).m_bEnabled);
  EXPECT_FALSE(doc->OnToolTipText(ID_EDIT_UNDO, tip));
  {
    // The command follows its full order: name the step, begin, change a table, commit. Its name X
    // then returns in the tooltip, and the block ends the command object before the Undo item is
    // asked.
    CDBCommand cmd(DB());
    ASSERT_TRUE(cmd.SetCmd("X", 0, 0, 0, 0));
    ASSERT_TRUE(cmd.Begin());
    ASSERT_TRUE(DB()->GetTable<CClassLdct>()->TR_Add(1, T_LDCT_D{}));
    ASSERT_TRUE(cmd.Commit());
  }
  EXPECT_TRUE(Route(ID_EDIT_UNDO).m_bEnabled);
  ASSERT_TRUE(doc->OnToolTipText(ID_EDIT_UNDO, tip));
  EXPECT_EQ(tip, T("IDS_MAIN_BUILDINGDOC_UNDO_Colon") + "X");
  // The committed step is still on the undo list, so only the executing flag can disable the item
  // here. The flag is cleared again so that the document is not left in the executing state.
  doc->SetExcuted(TRUE);
  EXPECT_FALSE(Route(ID_EDIT_UNDO).m_bEnabled);
  doc->SetExcuted(FALSE);
}

}  // namespace
