// The model's input forms over a real model: stories and plans, units, static load cases and
// the user's load combinations. Each action is one step (checked whole, undone whole); refused
// input names its field and writes nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>

#include "dialogtesthelpers.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classulcm.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modeler2.h"
#include "platform/db/results/autolcomctrl.h"
#include "platform/db/undoctrl.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"
#include "shippedcatalogue.h"
#include "src/dialogs/lcomdlg.h"
#include "src/dialogs/loadcasedlg.h"
#include "src/dialogs/offsetpage.h"
#include "src/dialogs/planstorydlg.h"
#include "src/dialogs/propmatllistdlg.h"
#include "src/dialogs/selectionpages.h"
#include "src/dialogs/slabloadpage.h"
#include "src/dialogs/unitdlg.h"

namespace {

// The fixture gives every test a new document holding Base, 1F and 2F, one section and an empty
// undo list. Tests act through a form's Act, which returns an empty string when the action is done
// and the message when it is refused, and then read the tables and the undo count directly.
class ModelFormTest : public ::testing::Test {
 protected:
  // Fixed story keys let tests name 1F and 2F without looking them up. Base comes with the new
  // document and is reached through GetBaseStor.
  static constexpr UINT k1F = 200001;
  static constexpr UINT k2F = 200002;

  // A failed ASSERT in here makes GoogleTest skip the test body, so no test runs against a missing
  // table or catalogue. The load table feeds the default combinations; the catalogue supplies the
  // message texts whose parts the refusal checks search for.
  void SetUp() override {
    ASSERT_TRUE(CAutoLcomCtrl::LoadTable(std::filesystem::path(CALYRA_SOURCE_DIR) / CAutoLcomCtrl::kTableFile));
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The document is a member of the fixture, not a heap object of its own, so it must not delete
    // itself.
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
    {
      // The writes need an open command step. The inner braces end it before the undo list is
      // cleared below, so that the fixture's own step is not left in the list.
      CDBCommandGuard step(DB(), "fixture");
      for (const auto& [key, name] : {std::pair{k1F, "1F"}, std::pair{k2F, "2F"}}) {
        T_STOR_D s;
        // Heights are stored in millimetres. The Base story of a new document is 1000 high, so 1F
        // runs from 1000 to 4000 and 2F from 4000 to 7000; the level checks in the tests rest on
        // these numbers.
        s.dHeight = 3000;
        s.strName = name;
        DB()->GetClassStor()->PrivateAdd(key, s);
      }
      // Section 1 is what Column and the beam load test refer to with nSectK = 1, so its key must
      // stay 1.
      T_SECT_D s;
      s.nID = 1;
      s.nKind = 1;
      s.nMembType = 101;
      s.strName = s.strShape = "SB";
      s.dSize = {500, 500, 0, 0, 0, 0};
      DB()->GetTable<CClassSect>()->PrivateAdd(1, s);
    }
    // With the list emptied, an Undo in a test cannot take the stories or the section away, and
    // undo counts start from 0.
    DB()->GetUndoCtrl()->Clear();
  }
  void TearDown() override {
    // The unit settings and the message loader are static and outlive the document. Without this
    // reset, a test that switches to metres would change how the next test's typed numbers are
    // read.
    CUnitCtrl::ResetDocSettings();
    CMsgDll::SetLoadStrFunc(nullptr);
  }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  CClassStor* Stor() { return DB()->GetClassStor(); }
  // The names come in record order, bottom story first. That is the reverse of the story form's
  // rows, where row 0 is the top story.
  std::vector<std::string> StoryNames() {
    std::vector<std::string> names;
    for (const auto& [k, r] : Stor()->GetRecords()) names.push_back(r.strName);
    return names;
  }
  // A column of the story at (x, 0), its top at the story's top.
  UINT Column(double x, UINT nStorK) {
    // Only the x position varies between calls; y is 0, and the story decides the level. Columns
    // at the same x on 1F and 2F therefore stand one above the other.
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 1;
    p.nStorK = nStorK;
    p.nMembType = 101;
    p.nSectK = 1;
    p.dTopHeight1 = 3000;
    std::vector<UINT> keys;
    // EXPECT is used because the ASSERT macros need a function returning void. On failure the
    // helper reports the error and returns 0 when no key came back, so callers go on with key 0.
    EXPECT_TRUE(CModeler2::Instance().TR_CreateColumnByPos({x, 0, 0}, p, keys, 1));
    return keys.empty() ? 0 : keys.front();
  }
  // The map is returned by value, so a snapshot taken before an action stays as it was while the
  // table changes, and can be compared with the table afterwards.
  template <class TABLE>
  typename TABLE::RecordMap Records() {
    return DB()->template GetTable<TABLE>()->GetRecords();
  }
  // Adds the case through its form, which takes the kind as an index into GetKinds; the type
  // letter is turned into that index first. The type must be one of the listed kinds, since the
  // search stops only at a match. The add also counts as an undoable action, so tests clear the
  // list or compare counts relatively.
  UINT AddCase(const std::string& name, const std::string& type) {
    CCmdLoadCaseDlg form(DB());
    const auto& kinds = CCmdLoadCaseDlg::GetKinds();
    size_t kind = 0;
    while (kinds[kind].szType != type) ++kind;
    EXPECT_EQ(form.Act("add", -1, {{"name", name}, {"kind", std::to_string(kind)}}), "");
    // Keys are handed out in sequence, so right after the add the new case's key is one below the
    // next free key.
    return DB()->GetTable<CClassStld>()->GetNewKey() - 1;
  }

  CDBDoc doc;
};

// ---- Stories

TEST_F(ModelFormTest, StoryActionsWriteOneStepEachAndRefuseBadInputNamingTheField) {
  // One row per action, and each starts from Base, 1F, 2F because a done action is undone at the
  // end of its turn and a refused one writes nothing. The names are given for refused rows too,
  // where they must be the unchanged three.
  struct Case {
    const char* action;
    int row;  // rows are top first: 0 2F, 1 1F, 2 Base
    T_FORM_VALUES values;
    const char* error;  // a part of the message, empty when the action is done
    std::vector<std::string> names;  // bottom first, after the action
  } cases[] = {
      {"addAbove", 0, {{"name", "3F"}, {"height", "3.5"}}, "", {"Base", "1F", "2F", "3F"}},
      {"addAbove", -1, {{"name", ""}, {"height", "3"}}, "", {"Base", "1F", "2F", "3F"}},
      {"insertBelow", 0, {{"name", "M"}, {"height", "2"}}, "", {"Base", "1F", "M", "2F"}},
      {"insertBelow", 2, {{"name", "B1"}, {"height", "3"}}, "기초층", {"Base", "1F", "2F"}},
      {"addAbove", 0, {{"name", "1F"}, {"height", "3"}}, "1F", {"Base", "1F", "2F"}},
      {"addAbove", 0, {{"name", "3F"}, {"height", "abc"}}, "층고", {"Base", "1F", "2F"}},
      {"addAbove", 0, {{"name", "3F"}, {"height", "-3"}}, "층고", {"Base", "1F", "2F"}},
      {"addAbove", 0, {{"name", "3F"}, {"height", "inf"}}, "층고", {"Base", "1F", "2F"}},
      {"rename", 1, {{"name", "L1"}}, "", {"Base", "L1", "2F"}},
      {"rename", 1, {{"name", "2F"}}, "2F", {"Base", "1F", "2F"}},
      {"delete", 0, {}, "", {"Base", "1F"}},
      {"delete", 2, {}, "기초층", {"Base", "1F", "2F"}},
      {"rename", -1, {{"name", "X"}}, "선택", {"Base", "1F", "2F"}},
  };
  // The values are positions in the unit lists: length 0 is mm, 1 cm, 2 m; force 1 is N, 2 kN. The
  // change comes before the loop so that it does not disturb the undo counts taken inside it.
  CUnitDlg(DB()).Act("apply", -1, {{"length", "2"}, {"force", "2"}});  // lengths typed in metres
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.row));
    const auto before = Stor()->GetRecords();
    // The count is compared relative to this value, so the check does not depend on what earlier
    // rows or the unit change left in the list.
    const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
    // A new form for each row keeps a focus or other state of the previous action from reaching
    // the next one.
    CCmdPlanStoryDlgMain form(DB());
    const std::string error = form.Act(c.action, c.row, c.values);
    // The first character decides: an empty text means the action must be done, anything else is
    // the part to be found in the message.
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
    } else {
      EXPECT_EQ(error, "");
      EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
    }
    EXPECT_EQ(StoryNames(), c.names);
    if (!*c.error) {
      // A single Undo has to restore the whole record map. This matters most for an inserted
      // story, where the stories around the new one must come back exactly as they were, not
      // merely the new one vanish.
      DB()->GetUndoCtrl()->Undo();
      EXPECT_EQ(Stor()->GetRecords(), before);
    }
  }
  // A height typed in metres is stored in millimetres; a new story without a name takes the
  // next one after the top story's.
  CCmdPlanStoryDlgMain form(DB());
  // Row 0 is 2F, the top story, so the generated name is 3F. The height text 3.5 is in metres and
  // is stored as 3500.
  ASSERT_EQ(form.Act("addAbove", 0, {{"height", "3.5"}}), "");
  EXPECT_EQ(Stor()->Find(Stor()->GetKey("3F"))->dHeight, 3500.0);
  // The cells after the name are the bottom level, the height and the top level in metres: Base 1
  // + 1F 3 + 2F 3 = 7, and 7 + 3.5 = 10.5.
  EXPECT_EQ(form.GetRows().front(), (std::vector<std::string>{"3F", "7", "3.5", "10.5", ""}));
}

TEST_F(ModelFormTest, AStoryHeightMovesTheLevelsAboveAndTheMembersFollowTheirStories) {
  // One column on the changed story and one on the story above: the first has to grow with its
  // story, the second has to be carried up with its own.
  const UINT low = Column(0, k1F), high = Column(0, k2F);
  // The record is looked up again on every call, so the lambda gives the height as it is now and
  // not as it was when the column was made.
  auto top = [&](UINT k) { return DB()->GetClassMemb()->Find(k)->coords.back().z; };
  const double zLow = top(low), zHigh = top(high);
  CCmdPlanStoryDlgMain form(DB());
  ASSERT_EQ(form.Act("height", 1, {{"height", "4000"}}), "");  // 1F
  // 1F starts at 1000, on top of Base, and is now 4000 high, so 2F starts at 5000. With its own
  // height still 3000 it ends at 8000.
  EXPECT_EQ(Stor()->GetStorStartLevel(k2F), 5000.0);
  EXPECT_EQ(Stor()->GetStorTopLevel(k2F), 8000.0);
  // The tops of both columns stand at their stories' tops: 1000 higher.
  EXPECT_EQ(top(low), zLow + 1000);
  EXPECT_EQ(top(high), zHigh + 1000);
  // The story height and both columns must return with one Undo, which shows that the members were
  // moved in the same step as the story.
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(top(low), zLow);
  EXPECT_EQ(top(high), zHigh);
}

TEST_F(ModelFormTest, AStoryWithMembersIsDeletedWithThemOnlyAfterTheUserAgreed) {
  // Only 2F gets a member, so the question asked on delete concerns this story and the stories
  // below keep their state.
  Column(0, k2F);
  const auto membs = DB()->GetClassMemb()->GetRecords();
  const auto ponts = DB()->GetClassPont()->GetRecords();
  CScriptedDialogs dialogs;
  // The scripted answer stands in for the user at the message box. After No the action counts as
  // refused: the message names the story and the three stories stay.
  dialogs.Answer("MessageBox", IDNO);
  CCmdPlanStoryDlgMain form(DB());
  EXPECT_NE(form.Act("delete", 0, {}).find("2F"), std::string::npos);
  EXPECT_EQ(StoryNames(), (std::vector<std::string>{"Base", "1F", "2F"}));
  dialogs.Answer("MessageBox", IDYES);
  ASSERT_EQ(form.Act("delete", 0, {}), "");
  EXPECT_EQ(StoryNames(), (std::vector<std::string>{"Base", "1F"}));
  EXPECT_EQ(DB()->GetClassMemb()->GetCount(), 0u);
  // Points of lower stories may remain; what must not remain is a point that still refers to the
  // deleted story.
  for (const auto& [k, r] : DB()->GetClassPont()->GetRecords()) EXPECT_NE(r.nStorK, k2F);
  // The story, its members and its points were removed in one step, so one Undo has to bring the
  // last two back as equal records, keys included.
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(DB()->GetClassMemb()->GetRecords(), membs);
  EXPECT_EQ(DB()->GetClassPont()->GetRecords(), ponts);
}

TEST_F(ModelFormTest, ThePlanFormRenamesAPlanAndMakesItsFirstStoryCurrent) {
  CCmdChangeCurPlanDlg form(DB());
  // A new document has one plan, stored under key 1, and its stories use it.
  ASSERT_EQ(form.GetRows().size(), 1u);
  EXPECT_EQ(form.Act("rename", 0, {{"name", "Typical"}}), "");
  EXPECT_EQ(DB()->GetTable<CClassPlan>()->Find(1)->strName, "Typical");
  // The current story is first moved away from Base; otherwise the check after the action would
  // pass even if nothing happened.
  Stor()->SetCurStor(k2F);
  EXPECT_EQ(form.Act("current", 0, {}), "");
  EXPECT_EQ(Stor()->GetCurStor(), Stor()->GetBaseStor());
  // An empty name is refused when renaming, unlike when adding a plan, where a name is made up.
  EXPECT_NE(form.Act("rename", 0, {{"name", ""}}), "");
  // The story's material is chosen among the model's materials (the first choice is none).
  DB()->GetTable<CClassMatl>()->TR_Add(3, T_MATL_D{"C30", "C", 27, 0.2, 2.4e-8});
  CCmdPlanStoryDlgMain stories(DB());
  EXPECT_EQ(stories.Act("material", 1, {{"matl", "1"}}), "");
  EXPECT_EQ(Stor()->Find(k1F)->nMatlK, 3u);
  EXPECT_EQ(stories.GetRowValues(1).at("matl"), "1");
  EXPECT_NE(stories.Act("material", 1, {{"matl", "2"}}).find("재료"), std::string::npos);
}

// ---- Units

TEST_F(ModelFormTest, AUnitChangeShowsTheSameStoredValueInTheNewUnit) {
  // Both forms exist at once. The story form has to format its rows from the current unit on each
  // call, not from the unit in force when it was built.
  CUnitDlg units(DB());
  CCmdPlanStoryDlgMain stories(DB());
  EXPECT_EQ(stories.GetRows()[1][2], "3000");
  ASSERT_EQ(units.Act("apply", -1, {{"length", "1"}, {"force", "2"}}), "");
  // Row 1 is 1F and cell 2 its height: 3000 mm shown as 300 cm. The stored number must not change,
  // as checked next; a length unit changes only the display.
  EXPECT_EQ(stories.GetRows()[1][2], "300");
  EXPECT_EQ(Stor()->Find(k1F)->dHeight, 3000.0);
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nModelLengthUnit, T_DOC_SETTINGS::LENGTH_CM);
  EXPECT_EQ(units.GetRows()[0][1], "cm");
  // Positions outside the list and texts that are not numbers are both refused, and the message
  // names the unit that was wrong, not merely that the input was bad.
  EXPECT_NE(units.Act("apply", -1, {{"length", "7"}, {"force", "2"}}).find("길이"), std::string::npos);
  EXPECT_NE(units.Act("apply", -1, {{"length", "0"}, {"force", "x"}}).find("힘"), std::string::npos);
}

TEST_F(ModelFormTest, AForceUnitChangeRewritesTheStoredForcesSoTheyKeepTheirMeaning) {
  {
    // The records are written straight to the tables, so the numbers the unit change starts from
    // are known exactly and no form has converted them.
    CDBCommandGuard step(DB(), "fixture");
    T_MATL_D m{"C24", "C", 25000, 0.2, 24};
    DB()->GetTable<CClassMatl>()->TR_Add(1, m);
    T_PTLD_D p;
    p.nLcK = 1;
    // Index 2 is the vertical force and index 5 the last moment. One of each is checked later,
    // since both contain a force and must be scaled.
    p.dLoad = {1, 2, -10, 0, 0, 5};
    DB()->GetTable<CClassPtld>()->TR_Add(1, p);
  }
  CUnitDlg units(DB());
  // The length stays in mm, so the force factor of 1000 acts alone: -10 becomes -10000, the moment
  // 5 becomes 5000 and the modulus 25000 becomes 25000000.
  ASSERT_EQ(units.Act("apply", -1, {{"length", "0"}, {"force", "1"}}), "");  // kN to N
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nCurForceUnit, T_DOC_SETTINGS::FORCE_N);
  EXPECT_EQ(DB()->GetTable<CClassPtld>()->Find(1)->dLoad[2], -10000.0);
  EXPECT_EQ(DB()->GetTable<CClassPtld>()->Find(1)->dLoad[5], 5000.0);
  EXPECT_EQ(DB()->GetTable<CClassMatl>()->Find(1)->dElastic, 25000000.0);
  // Undo cannot take the unit back, so the change leaves nothing to undo.
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 0);
}

// ---- Load cases

TEST_F(ModelFormTest, LoadCaseActionsAndTheirRefusals) {
  // The kind is the position in GetKinds: 1 gives type L and 7 gives type H, while 99 lies outside
  // the list. Each row starts from the single case DL.
  struct Case {
    const char* action;
    int row;
    T_FORM_VALUES values;
    const char* error;
    std::vector<std::string> names;  // "name/type" in key order, after the action
  } cases[] = {
      {"add", -1, {{"name", "LL"}, {"kind", "1"}}, "", {"DL/D", "LL/L"}},
      {"add", -1, {{"name", "DL"}, {"kind", "1"}}, "DL", {"DL/D"}},
      {"add", -1, {{"name", ""}, {"kind", "1"}}, "이름", {"DL/D"}},
      {"add", -1, {{"name", "X"}, {"kind", "99"}}, "종류", {"DL/D"}},
      {"rename", 0, {{"name", "토압"}}, "", {"토압/D"}},
      {"kind", 0, {{"kind", "7"}}, "", {"DL/H"}},
      {"kind", -1, {{"kind", "7"}}, "선택", {"DL/D"}},
  };
  AddCase("DL", "D");
  // Without this, the list would still hold the step that added DL. Cleared, it holds nothing but
  // the action of the current row, which the Undo in the loop takes back.
  DB()->GetUndoCtrl()->Clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.error);
    const auto before = Records<CClassStld>();
    CCmdLoadCaseDlg form(DB());
    const std::string error = form.Act(c.action, c.row, c.values);
    if (*c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
    std::vector<std::string> names;
    for (const auto& [k, r] : Records<CClassStld>()) names.push_back(r.strName + "/" + r.strType);
    EXPECT_EQ(names, c.names);
    if (!*c.error) DB()->GetUndoCtrl()->Undo();
    // This holds on both paths: a done action has just been undone, and a refused one must not
    // have written in the first place.
    EXPECT_EQ(Records<CClassStld>(), before);
  }
}

TEST_F(ModelFormTest, DeletingACaseTakesItsLoadsAndCombinationTermsInOneStep) {
  // DL keeps its records and LL is the case to be deleted. Something of each kind hangs on one of
  // them, so the test sees both what must go and what must stay.
  const UINT dl = AddCase("DL", "D"), ll = AddCase("LL", "L");
  {
    CDBCommandGuard step(DB(), "fixture");
    T_PTLD_D p;
    p.nLcK = ll;
    DB()->GetTable<CClassPtld>()->TR_Add(1, p);
    T_SWGT_D w;
    w.nLcK = dl;
    DB()->GetTable<CClassSwgt>()->TR_Add(1, w);
    // Combination 1 has a term for each case and can live on without LL. Combination 2 has LL
    // alone and would be left without terms.
    DB()->GetTable<CClassUlcm>()->TR_Add(1, T_ULCM_D{"1.2DL+1.6LL", 0, {dl, ll}, {1.2, 1.6}});
    DB()->GetTable<CClassUlcm>()->TR_Add(2, T_ULCM_D{"LL", 0, {ll}, {1.0}});
  }
  const auto combs = Records<CClassUlcm>();
  CCmdLoadCaseDlg form(DB());
  EXPECT_EQ(form.GetRows()[1], (std::vector<std::string>{"LL", "활하중", "1"}));
  CScriptedDialogs dialogs;
  // Deleting a case that is in use asks first. On No a message comes back and both cases are still
  // there.
  dialogs.Answer("MessageBox", IDNO);
  EXPECT_NE(form.Act("delete", 1, {}), "");
  EXPECT_EQ(DB()->GetTable<CClassStld>()->GetCount(), 2u);
  dialogs.Answer("MessageBox", IDYES);
  // The count is taken after the refused attempt, so the single step expected below belongs to the
  // confirmed delete.
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  ASSERT_EQ(form.Act("delete", 1, {}), "");
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(DB()->GetTable<CClassPtld>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetTable<CClassSwgt>()->GetCount(), 1u);
  // Combination 2 lost its only term and is gone; combination 1 stays with the DL term. The self
  // weight of DL is not touched.
  ASSERT_EQ(DB()->GetTable<CClassUlcm>()->GetCount(), 1u);
  EXPECT_EQ(DB()->GetTable<CClassUlcm>()->Find(1)->caseKeys, std::vector<UINT>{dl});
  // One Undo restores the removed combination, the shortened one and the point load together.
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(Records<CClassUlcm>(), combs);
  EXPECT_EQ(DB()->GetTable<CClassPtld>()->GetCount(), 1u);
}

// ---- Combinations

TEST_F(ModelFormTest, CombinationActionsAndTheirRefusals) {
  AddCase("DL", "D");
  AddCase("LL", "L");
  DB()->GetUndoCtrl()->Clear();
  // Terms are written as case:factor, separated by semicolons. Refused are an unknown case, a case
  // without a factor, a factor that is not a finite number, an empty list and a name already
  // taken. A copy gets the original's name with -1 added.
  struct Case {
    const char* action;
    int row;
    T_FORM_VALUES values;
    const char* error;
    std::vector<std::string> rows;  // "name=terms" in order, after the action
  } cases[] = {
      {"add", -1, {{"name", "C2"}, {"type", "0"}, {"terms", "DL:1.2; LL:1.6"}}, "", {"C1=DL:1.4", "C2=DL:1.2; LL:1.6"}},
      {"add", -1, {{"name", "C2"}, {"type", "0"}, {"terms", "WX:1.3"}}, "WX", {"C1=DL:1.4"}},
      {"add", -1, {{"name", "C2"}, {"type", "0"}, {"terms", "DL:nan"}}, "DL", {"C1=DL:1.4"}},
      {"add", -1, {{"name", "C2"}, {"type", "0"}, {"terms", "DL"}}, "DL", {"C1=DL:1.4"}},
      {"add", -1, {{"name", "C2"}, {"type", "0"}, {"terms", ""}}, "하중조건", {"C1=DL:1.4"}},
      {"add", -1, {{"name", "C1"}, {"type", "0"}, {"terms", "DL:1"}}, "C1", {"C1=DL:1.4"}},
      {"modify", 0, {{"name", "C1"}, {"type", "1"}, {"terms", "DL:1; LL:1"}}, "", {"C1=DL:1; LL:1"}},
      {"copy", 0, {}, "", {"C1=DL:1.4", "C1-1=DL:1.4"}},
      {"delete", 0, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.error);
    CLDLcomDlg form(DB());
    // Every row begins by adding C1 itself, so its table starts empty and holds C1=DL:1.4 when the
    // action runs.
    ASSERT_EQ(form.Act("add", -1, {{"name", "C1"}, {"type", "0"}, {"terms", "DL:1.4"}}), "");
    const auto before = Records<CClassUlcm>();
    const std::string error = form.Act(c.action, c.row, c.values);
    if (*c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
    std::vector<std::string> rows;
    // Cells 0 and 2 are the name and the terms. The terms are read back in the same notation in
    // which they are typed.
    for (const auto& r : form.GetRows()) rows.push_back(r[0] + "=" + r[2]);
    EXPECT_EQ(rows, c.rows);
    if (!*c.error) DB()->GetUndoCtrl()->Undo();
    EXPECT_EQ(Records<CClassUlcm>(), before);
    // This second Undo takes back C1 from the start of the turn. If it stayed, the next row's add
    // of C1 would be refused as a duplicate name.
    DB()->GetUndoCtrl()->Undo();
    EXPECT_EQ(DB()->GetTable<CClassUlcm>()->GetCount(), 0u);
  }
}

TEST_F(ModelFormTest, DefaultCombinationsFillTheListAndCanBeReordered) {
  AddCase("DL", "D");
  AddCase("LL", "L");
  CLDLcomDlg form(DB());
  // A combination of the user's own is added first to show that the defaults replace the list: its
  // name is missing from the expected rows.
  ASSERT_EQ(form.Act("add", -1, {{"name", "mine"}, {"type", "0"}, {"terms", "DL:1"}}), "");
  ASSERT_EQ(form.Act("defaults", -1, {}), "");
  std::vector<std::string> names;
  for (const auto& r : form.GetRows()) names.push_back(r[0]);
  // The names and their order come from the combination table loaded in SetUp, applied to one D
  // and one L case, so a change to that table can change this list.
  EXPECT_EQ(names, (std::vector<std::string>{"1.4DL", "1.2DL+1.6LL", "1.0DL", "1.0DL+1.0LL"}));
  // Moving down swaps the first two rows, and the focus goes along with the moved row so that
  // pressing the button again keeps moving the same combination.
  ASSERT_EQ(form.Act("down", 0, {}), "");
  EXPECT_EQ(form.GetRows()[1][0], "1.4DL");
  EXPECT_EQ(form.GetFocusRow(), 1);
  EXPECT_EQ(form.GetRows()[0][2], "DL:1.2; LL:1.6");
  // Moving the first row up is not an error: the action reports success and the order stays.
  EXPECT_EQ(form.Act("up", 0, {}), "");  // the first row stays the first
  EXPECT_EQ(form.GetRows()[0][0], "1.2DL+1.6LL");
}

// ---- Materials

TEST_F(ModelFormTest, MaterialActionsAndTheirRefusals) {
  // The limits sit in the refused rows: a modulus of 0, a Poisson's ratio of 0.5 and a negative
  // unit weight are turned down, and kind 2 lies past the two that exist. The name C24 is taken by
  // the material added below.
  struct Case {
    const char* action;
    int row;
    T_FORM_VALUES values;
    const char* error;
  } cases[] = {
      {"add", -1, {{"name", "SS275"}, {"kind", "1"}, {"elastic", "210"}, {"poisson", "0.3"}, {"unitWeight", "7.85e-8"}}, ""},
      {"modify", 0, {{"name", "C30"}, {"kind", "0"}, {"elastic", "27"}, {"poisson", "0.2"}, {"unitWeight", "2.4e-8"}}, ""},
      {"add", -1, {{"name", "C24"}, {"kind", "0"}, {"elastic", "25"}, {"poisson", "0.2"}, {"unitWeight", "0"}}, "C24"},
      {"add", -1, {{"name", "X"}, {"kind", "0"}, {"elastic", "0"}, {"poisson", "0.2"}, {"unitWeight", "0"}}, "탄성계수"},
      {"add", -1, {{"name", "X"}, {"kind", "0"}, {"elastic", "25"}, {"poisson", "0.5"}, {"unitWeight", "0"}}, "포아송비"},
      {"add", -1, {{"name", "X"}, {"kind", "0"}, {"elastic", "25"}, {"poisson", "0.2"}, {"unitWeight", "-1"}}, "단위중량"},
      {"add", -1, {{"name", "X"}, {"kind", "2"}, {"elastic", "25"}, {"poisson", "0.2"}, {"unitWeight", "0"}}, "종류"},
      {"delete", 0, {}, "C24"},  // a member uses it
  };
  DB()->GetTable<CClassMatl>()->TR_Add(1, T_MATL_D{"C24", "C", 25, 0.2, 2.4e-8});
  Column(0, k1F);
  {
    // The column is given material 1 so that the delete row meets a material in use. The record is
    // copied, changed and written back through TR_Modify, so the table performs the change as part
    // of the step.
    CDBCommandGuard step(DB(), "fixture");
    auto& memb = *DB()->GetClassMemb();
    const UINT k = memb.GetRecords().begin()->first;
    T_MEMB_D r = *memb.Find(k);
    r.nMatlK = 1;
    memb.TR_Modify(k, r);
  }
  DB()->GetUndoCtrl()->Clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.error);
    const auto before = Records<CClassMatl>();
    CModelPropMatlListDlg form(DB());
    const std::string error = form.Act(c.action, c.row, c.values);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "");
      // Comparing with the old records proves that the action really wrote something; otherwise an
      // action that does nothing would also pass the comparison after the Undo.
      EXPECT_NE(Records<CClassMatl>(), before);
      DB()->GetUndoCtrl()->Undo();
    }
    EXPECT_EQ(Records<CClassMatl>(), before);
  }
  // The modulus is shown in the force unit over the model length unit: kN/mm² as kN/m².
  CUnitDlg(DB()).Act("apply", -1, {{"length", "2"}, {"force", "2"}});
  // The stored modulus is 25 per square millimetre. A square metre has 1000 x 1000 square
  // millimetres, so 25 x 1000000 = 25000000 is shown.
  EXPECT_EQ(CModelPropMatlListDlg(DB()).GetRows()[0][2], "25000000");
}

TEST_F(ModelFormTest, AFinishMaterialInUseIsNotDeleted) {
  CCmdFinishMatlListDlg form(DB());
  ASSERT_EQ(form.Act("add", -1, {{"name", "F1"}, {"dl", "1e-6"}, {"ll", "2e-6"}}), "");
  EXPECT_NE(form.Act("add", -1, {{"name", "F2"}, {"dl", "-1"}, {"ll", "0"}}).find("고정하중"), std::string::npos);
  // The finish load refers to finish material 1, the key the form gave F1 in the empty table. The
  // key 77 of the load itself has no meaning beyond being free.
  T_FNLD_D finish;
  finish.nFmatK = 1;
  DB()->GetTable<CClassFnld>()->TR_Add(77, finish);
  EXPECT_NE(form.Act("delete", 0, {}).find("F1"), std::string::npos);
  // With the one record that used it gone, the same delete that was refused a moment ago goes
  // through.
  DB()->GetTable<CClassFnld>()->TR_Del(77);
  EXPECT_EQ(form.Act("delete", 0, {}), "");
  EXPECT_EQ(DB()->GetTable<CClassFmat>()->GetCount(), 0u);
}

// ---- Pages on the selection

TEST_F(ModelFormTest, SupportsAreWrittenOnTheSelectedNodesAndAnEmptyRestraintDeletesThem) {
  const UINT col = Column(0, k1F);
  // The node keys are copied out of the member record, so the test does not hold on to the record
  // while the page writes to the model.
  const std::vector<UINT> nodes(DB()->GetClassMemb()->Find(col)->nodes.begin(),
                                DB()->GetClassMemb()->Find(col)->nodes.end());
  CBndrSupportPage page(DB());
  EXPECT_NE(page.Act("apply", -1, {{"fix", "111111"}}).find("절점"), std::string::npos);  // nothing selected
  DB()->GetViewCtrl()->Select(CViewCtrl::SEL_PONT, nodes[0]);
  // The restraint needs exactly six characters, each 0 or 1, and springs come as six values, none
  // negative. The rows have five digits, a letter, three springs and a spring of -1.
  const struct {
    T_FORM_VALUES values;
    const char* error;
  } refused[] = {{{{"fix", "11111"}}, "구속"},
                 {{{"fix", "11111x"}}, "구속"},
                 {{{"fix", "111000"}, {"springs", "1,2,3"}}, "스프링"},
                 {{{"fix", "111000"}, {"springs", "0,0,0,1,1,-1"}}, "스프링"}};
  for (const auto& c : refused) EXPECT_NE(page.Act("apply", -1, c.values).find(c.error), std::string::npos);
  // Checked once after the four refusals: not one of them may have left a support behind.
  EXPECT_EQ(DB()->GetTable<CClassSpts>()->GetCount(), 0u);
  // The three restrained directions have spring 0 and the three free ones have 5, so the restraint
  // and the springs can be told apart when read back.
  ASSERT_EQ(page.Act("apply", -1, {{"fix", "111000"}, {"springs", "0,0,0,5,5,5"}}), "");
  // This points into the table, so it may be used only until the support is deleted below.
  const T_SPTS_D* r = DB()->GetTable<CClassSpts>()->Find(nodes[0]);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->strFix, "111000");
  EXPECT_EQ(r->dSpring[5], 5.0);
  EXPECT_EQ(page.GetRows().at(0).at(1), "111000");
  // Six zeros without springs leave nothing to support, so the record is removed instead of being
  // kept empty. One Undo brings it back.
  ASSERT_EQ(page.Act("apply", -1, {{"fix", "000000"}}), "");
  EXPECT_EQ(DB()->GetTable<CClassSpts>()->GetCount(), 0u);
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(DB()->GetTable<CClassSpts>()->GetCount(), 1u);
}

TEST_F(ModelFormTest, PointLoadsAreAddedReplacedAndDeletedOnTheSelectedNodesOfTheCase) {
  const UINT dl = AddCase("DL", "D");
  AddCase("LL", "L");
  const UINT col = Column(0, k1F);
  // The last node of a column is its top end.
  const UINT top = DB()->GetClassMemb()->Find(col)->nodes.back();
  CPointLoadPage page(DB());
  EXPECT_NE(page.Act("add", -1, {{"case", "0"}, {"fz", "-10"}}).find("절점"), std::string::npos);
  DB()->GetViewCtrl()->Select(CViewCtrl::SEL_PONT, top);
  // The message names the component whose text is not a number. Components that are not given at
  // all, such as fy here, are accepted.
  EXPECT_NE(page.Act("add", -1, {{"case", "0"}, {"fz", "x"}}).find("FZ"), std::string::npos);
  EXPECT_NE(page.Act("add", -1, {{"case", "5"}, {"fz", "-10"}}).find("하중조건"), std::string::npos);
  ASSERT_EQ(page.Act("add", -1, {{"case", "0"}, {"fx", "5"}, {"fz", "-10"}}), "");
  // A load in the second case on the same node is there to show that replace and delete, both
  // called for case 0, leave other cases alone.
  ASSERT_EQ(page.Act("add", -1, {{"case", "1"}, {"fz", "-3"}}), "");
  EXPECT_EQ(page.GetRows().size(), 2u);
  ASSERT_EQ(page.Act("replace", -1, {{"case", "0"}, {"fz", "-20"}}), "");
  std::vector<std::pair<UINT, double>> loads;
  for (const auto& [k, r] : DB()->GetTable<CClassPtld>()->GetRecords()) {
    EXPECT_EQ(r.nPontK, top);
    loads.emplace_back(r.nLcK, r.dLoad[2]);
  }
  // The records come in key order, which need not be case order once a load has been replaced.
  // Sorting the pairs makes the comparison independent of that.
  std::sort(loads.begin(), loads.end());
  // The -10 was replaced by -20, not joined by it. The second case was added right after the
  // first, so its key is dl + 1.
  EXPECT_EQ(loads, (std::vector<std::pair<UINT, double>>{{dl, -20}, {dl + 1, -3}}));
  ASSERT_EQ(page.Act("delete", -1, {{"case", "0"}}), "");
  EXPECT_EQ(DB()->GetTable<CClassPtld>()->GetCount(), 1u);
}

TEST_F(ModelFormTest, BeamLoadsRefuseAColumnNamingItAndStoreLoadsPerLength) {
  AddCase("DL", "D");
  const UINT col = Column(0, k1F);
  CUnitDlg(DB()).Act("apply", -1, {{"length", "2"}, {"force", "2"}});  // kN/m shown, kN/mm stored
  CLineLoadPage page(DB(), T_LNLD_D::KIND_BEAM);
  DB()->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, col);
  // A beam load does not fit a column. The message must carry the number the user sees, nNo, and
  // not the member's key.
  const std::string error = page.Act("add", -1, {{"case", "0"}, {"dir", "2"}, {"shape", "0"}, {"w1", "-10"}});
  EXPECT_NE(error.find(std::to_string(DB()->GetClassMemb()->Find(col)->nNo)), std::string::npos) << error;
  // A beam between the column tops of 1F.
  T_MODELER2_PARAM_MEMB p;
  p.nViewKind = 1;
  p.nStorK = k1F;
  p.nMembType = 201;
  p.nSectK = 1;
  std::vector<UINT> keys;
  ASSERT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, 0, 0}, {6000, 0, 0}, p, 0, nullptr, 0, 0, 0, 0, 0,
                                                              &keys));
  // Select adds to the selection, so the column is still picked next to the beam. The add further
  // down must therefore skip the column and write a single load, for the beam.
  DB()->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, keys.front());
  // Direction 6 is outside the list, a start distance of 0.5 lies beyond the end at 0.2, and the
  // load value itself may not be empty. The message names the field in each case.
  const struct {
    T_FORM_VALUES values;
    const char* error;
  } refused[] = {{{{"case", "0"}, {"dir", "6"}, {"shape", "0"}, {"w1", "-10"}}, "방향"},
                 {{{"case", "0"}, {"dir", "2"}, {"shape", "0"}, {"w1", "-10"}, {"d1", "0.5"}, {"d2", "0.2"}}, "d1"},
                 {{{"case", "0"}, {"dir", "2"}, {"shape", "0"}, {"w1", ""}}, "w1"}};
  for (const auto& c : refused) EXPECT_NE(page.Act("add", -1, c.values).find(c.error), std::string::npos);
  EXPECT_EQ(DB()->GetTable<CClassLnld>()->GetCount(), 0u);
  ASSERT_EQ(page.Act("add", -1, {{"case", "0"}, {"dir", "2"}, {"shape", "0"}, {"w1", "-10"}}), "");
  ASSERT_EQ(DB()->GetTable<CClassLnld>()->GetCount(), 1u);
  const T_LNLD_D& r = DB()->GetTable<CClassLnld>()->GetRecords().begin()->second;
  EXPECT_EQ(r.nMembK, keys.front());
  // The form's directions count from 0 and the stored ones from 1, so choice 2 is stored as 3.
  EXPECT_EQ(r.nDir, 3);
  // -10 per metre is -10 / 1000 = -0.01 per millimetre. The second value was not typed and takes
  // the first one, which makes the load uniform.
  EXPECT_DOUBLE_EQ(r.dW1, -0.01);
  EXPECT_DOUBLE_EQ(r.dW2, -0.01);
  // The row converts back to the display unit, so the user sees the -10 that was typed.
  EXPECT_EQ(page.GetRows().at(0).at(4), "-10");
}

TEST_F(ModelFormTest, SelfWeightIsOneRecordPerCase) {
  AddCase("DL", "D");
  CSelfWeightPage page(DB());
  ASSERT_EQ(page.Act("apply", -1, {{"case", "0"}, {"x", "0"}, {"y", "0"}, {"z", "-1"}}), "");
  // Applying to the same case again overwrites its factors, so the count stays 1 and the later
  // -1.1 is what remains.
  ASSERT_EQ(page.Act("apply", -1, {{"case", "0"}, {"x", "0"}, {"y", "0"}, {"z", "-1.1"}}), "");
  ASSERT_EQ(DB()->GetTable<CClassSwgt>()->GetCount(), 1u);
  EXPECT_EQ(DB()->GetTable<CClassSwgt>()->GetRecords().begin()->second.dFactor[2], -1.1);
  EXPECT_NE(page.Act("apply", -1, {{"case", "0"}, {"x", "a"}, {"y", "0"}, {"z", "-1"}}).find("X"), std::string::npos);
  ASSERT_EQ(page.Act("delete", -1, {{"case", "0"}}), "");
  EXPECT_EQ(DB()->GetTable<CClassSwgt>()->GetCount(), 0u);
}

TEST_F(ModelFormTest, ReleasesLinksDisplacementsAndColumnLoadsGoOnTheSelectionOfTheirKind) {
  AddCase("DL", "D");
  // Two columns 6000 apart give two separate top nodes, n1 and n2, which the link needs at the
  // end.
  const UINT c1 = Column(0, k1F), c2 = Column(6000, k1F);
  const UINT n1 = DB()->GetClassMemb()->Find(c1)->nodes.back(), n2 = DB()->GetClassMemb()->Find(c2)->nodes.back();
  CViewCtrl* sel = DB()->GetViewCtrl();
  struct Case {
    // A function that builds the page, not the page itself, is kept in the row. The page is then
    // made when its turn comes and sees the selection and the records as they are at that moment.
    std::function<std::unique_ptr<CModelForm>()> page;
    const char* action;
    T_FORM_VALUES values;
    const char* error;  // empty: written
  };
  // Takes the page's type from a pointer that is null and never followed; it only carries the
  // type. The result is a function that builds such a page on the fixture's database and hands it
  // over as a form.
  auto make = [this](auto* tag) {
    using PAGE = std::remove_pointer_t<decltype(tag)>;
    return [this] { return std::unique_ptr<CModelForm>(new PAGE(DB())); };
  };
  const auto releases = make(static_cast<CEndReleasePage*>(nullptr));
  const auto links = make(static_cast<CElasticLinkPage*>(nullptr));
  const auto disps = make(static_cast<CSpecifiedDispPage*>(nullptr));
  const auto colLoads = make(static_cast<CColumnLoadPage*>(nullptr));
  // A member and a node are selected together. Each page has to pick out its own kind: releases
  // and column loads use the member, displacements and links the node.
  sel->Select(CViewCtrl::SEL_MEMB, c1);
  sel->Select(CViewCtrl::SEL_PONT, n1);
  // For each page with a written row the refused input comes first. Nothing is undone in the loop,
  // because the written records are examined after it. A restrained component list of all zeros,
  // three displacements instead of six and a height ratio above 1 are among the refusals.
  const Case cases[] = {
      {releases, "apply", {{"relI", "000011"}, {"relJ", "00001"}}, "J"},
      {releases, "apply", {{"relI", "000011"}, {"relJ", "000000"}, {"partI", "0,0,0,0,0.5,-1"}}, "I"},
      {releases, "apply", {{"relI", "000011"}, {"relJ", "000000"}, {"partI", "0,0,0,0,0.5,0.5"}}, ""},
      {links, "add", {{"type", "0"}, {"stiff", "1,1,1,0,0,0"}}, "두 개"},  // one node selected
      {disps, "add", {{"case", "0"}, {"comp", "000000"}, {"disp", ""}}, "성분"},
      {disps, "add", {{"case", "0"}, {"comp", "001000"}, {"disp", "0,0,-5"}}, "변위"},
      {disps, "add", {{"case", "0"}, {"comp", "001000"}, {"disp", "0,0,-5,0,0,0"}}, ""},
      {colLoads, "add", {{"case", "0"}, {"ratio", "1.5"}, {"fz", "-1"}}, "높이 비"},
      {colLoads, "add", {{"case", "0"}, {"ratio", "0.5"}, {"fx", "3"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.error);
    const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
    const std::string error = c.page()->Act(c.action, -1, c.values);
    if (*c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    else
      EXPECT_EQ(error, "");
    // One step when written, none when refused, for every page alike.
    EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + (*c.error ? 0 : 1));
  }
  // The six digits are stored one by one: 000011 becomes 0, 0, 0, 0, 1, 1.
  EXPECT_EQ(DB()->GetTable<CClassFrls>()->Find(c1)->nRelI, (std::array<int, 6>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(DB()->GetTable<CClassSdsp>()->GetRecords().begin()->second.dDisp[2], -5.0);
  EXPECT_EQ(DB()->GetTable<CClassCmld>()->GetRecords().begin()->second.dRatio, 0.5);
  // Two picked nodes make a link; a member that is no column takes no column load.
  sel->Select(CViewCtrl::SEL_PONT, n2);
  // The stiffness may stay empty here because the type is rigid. The ends follow the order in
  // which the nodes were picked, n1 then n2.
  ASSERT_EQ(links()->Act("add", -1, {{"type", "1"}, {"stiff", ""}, {"beta", "30"}}), "");
  const T_ELNK_D& link = DB()->GetTable<CClassElnk>()->GetRecords().begin()->second;
  EXPECT_EQ(std::pair(link.nPontI, link.nPontJ), std::pair(n1, n2));
  EXPECT_EQ(link.nType, T_ELNK_D::TYPE_RIGID);
  // Releases that release nothing take the record away.
  ASSERT_EQ(releases()->Act("apply", -1, {{"relI", "000000"}, {"relJ", "000000"}}), "");
  EXPECT_FALSE(DB()->GetTable<CClassFrls>()->Exist(c1));
}

// ---- Member offsets and slab loads

// Members of the kinds the offset and slab load pages tell apart, numbered as their keys.
class MemberKindsTest : public ModelFormTest {
 protected:
  // The values run from 1 to 8 and serve as both key and member number. Text such as "3,4" in a
  // base field therefore means BEAM1 and BEAM2, and an expected "6" or "8" in a message means
  // BRACE or TRUSS. A new kind belongs at the end, or those texts stop matching.
  enum : UINT { COL1 = 1, COL2, BEAM1, BEAM2, WALL, BRACE, SLAB, TRUSS };
  // The base SetUp must run first, since it creates the document and the story the members refer
  // to. The undo list is not cleared after the members are added, so tests compare undo counts
  // relatively.
  void SetUp() override {
    ModelFormTest::SetUp();
    CDBCommandGuard step(DB(), "members");
    const std::pair<UINT, int> membs[] = {{COL1, 101}, {COL2, 101}, {BEAM1, 201}, {BEAM2, 201}, {WALL, 202},
                                          {BRACE, 206}, {SLAB, 301}, {TRUSS, 251}};
    for (const auto& [key, type] : membs) {
      // The members have a type, a number and a story but no nodes or coordinates; what the pages
      // check here depends on the type and the number.
      T_MEMB_D m;
      m.nMembType = type;
      m.nNo = key;
      m.nStorK = k1F;
      DB()->GetClassMemb()->PrivateAdd(key, m);
    }
  }
  // Select adds to what is already picked, so the selection is cleared first. An empty list leaves
  // nothing selected.
  void SelectOnly(const std::vector<UINT>& keys) {
    DB()->GetViewCtrl()->Clear();
    for (UINT k : keys) DB()->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, k);
  }
  CClassOffs* Offs() { return DB()->GetTable<CClassOffs>(); }
};

TEST_F(MemberKindsTest, OffsetPagesWriteTheirKindInOneStepAndRefuseWhatTheOffsetCommandRefuses) {
  using P = CMembOffsetPage;
  // Among the refusals, base 3,5 mixes a beam with a wall, 6 is a brace, 99 does not exist, and
  // 3,4,3 has more than the two a column takes. A beam takes exactly one. The page for all kinds
  // turns down a column together with a beam or a brace, and base members for a brace.
  struct Case {
    int sub;
    std::vector<UINT> selected;
    const char* action;
    T_FORM_VALUES values;
    const char* error;  // a part of the message; empty when written
    std::function<void(CClassOffs*)> check;
  } cases[] = {
      // Eccentricities by value, typed in metres: a column's along y and z, a beam's per end.
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "0"}, {"ecc1", "0.1"}, {"ecc2", "-0.05"}}, "",
       [](CClassOffs* p) {
         const T_OFFS_D& r = *p->Find(COL1);
         EXPECT_EQ(r.nOffsType, T_OFFS_D::OFFS_BY_DISPLACEMENT);
         EXPECT_DOUBLE_EQ(r.dEcc1, 100);
         EXPECT_DOUBLE_EQ(r.dEcc2, -50);
       }},
      {P::SUB_BEAM, {BEAM1}, "apply", {{"type", "0"}, {"ecc1", "0.1"}, {"eccJ", "0.15"}}, "",
       [](CClassOffs* p) {
         // A value for end J marks the ends as different: 0.15 m is stored as 150. The row after
         // this one leaves the field empty, and then the mark stays 0.
         EXPECT_EQ(p->Find(BEAM1)->nEndsDiffer, 1);
         EXPECT_DOUBLE_EQ(p->Find(BEAM1)->dEccJ, 150);
       }},
      {P::SUB_BEAM, {BEAM1}, "apply", {{"type", "0"}, {"ecc1", "0.1"}, {"eccJ", ""}}, "",
       [](CClassOffs* p) { EXPECT_EQ(p->Find(BEAM1)->nEndsDiffer, 0); }},
      // By base members: two beams of one type for columns, any one member for walls.
      {P::SUB_COLUMN, {COL1, COL2}, "apply", {{"type", "1"}, {"base", "3, 4"}, {"dir", "1"}}, "",
       [](CClassOffs* p) {
         // One apply covers both selected columns, and the base numbers are resolved to member
         // keys in the order typed. The blank after the comma is accepted.
         for (UINT k : {COL1, COL2}) {
           const T_OFFS_D& r = *p->Find(k);
           EXPECT_EQ(r.nOffsType, T_OFFS_D::OFFS_BY_BASE_MEMB);
           EXPECT_EQ(std::tuple(r.nBaseMemb1, r.nBaseMemb2, r.nDir), std::tuple(BEAM1, BEAM2, 1));
         }
       }},
      {P::SUB_WALL, {WALL}, "apply", {{"type", "1"}, {"base", "1"}, {"dir", "0"}}, "",
       [](CClassOffs* p) { EXPECT_EQ(p->Find(WALL)->nBaseMemb1, COL1); }},
      // Every kind at once: a brace by value, a slab's level shift.
      {P::SUB_ALL, {BRACE, SLAB}, "apply", {{"type", "0"}, {"ecc1", "0.02"}, {"level", "-0.03"}}, "",
       [](CClassOffs* p) {
         // The two fields go to different members: the brace takes the 0.02 m as 20 and no level,
         // the slab takes the level -0.03 m as -30 and no eccentricity.
         EXPECT_DOUBLE_EQ(p->Find(BRACE)->dEcc1, 20);
         EXPECT_EQ(p->Find(BRACE)->nLevelType, T_OFFS_D::LEVEL_NONE);
         const T_OFFS_D& s = *p->Find(SLAB);
         EXPECT_EQ(s.nOffsType, T_OFFS_D::OFFS_NONE);
         EXPECT_EQ(s.nLevelType, T_OFFS_D::LEVEL_SLAB);
         EXPECT_DOUBLE_EQ(s.dLevelDist, -30);
         EXPECT_DOUBLE_EQ(s.dLevelVecZ, -30);
       }},
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "1"}, {"base", "3,5"}, {"dir", "0"}}, "처음", nullptr},
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "1"}, {"base", "6"}, {"dir", "0"}}, "보 또는 벽체", nullptr},
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "1"}, {"base", "99"}, {"dir", "0"}}, "99", nullptr},
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "1"}, {"base", "3,4,3"}, {"dir", "0"}}, "두 개", nullptr},
      {P::SUB_BEAM, {BEAM1}, "apply", {{"type", "1"}, {"base", "3,4"}, {"dir", "0"}}, "한 개", nullptr},
      {P::SUB_BEAM, {BEAM1}, "apply", {{"type", "1"}, {"base", ""}, {"dir", "0"}}, "한 개", nullptr},
      {P::SUB_COLUMN, {COL1}, "apply", {{"type", "0"}, {"ecc1", "abc"}}, "편심 y", nullptr},
      {P::SUB_SLAB, {SLAB}, "apply", {{"level", "5"}}, "레벨 이동", nullptr},
      {P::SUB_ALL, {COL1, BEAM1}, "apply", {{"type", "0"}}, "기둥부재와 보/벽", nullptr},
      {P::SUB_ALL, {COL1, BRACE}, "apply", {{"type", "0"}}, "다른 벽체", nullptr},
      {P::SUB_ALL, {BRACE}, "apply", {{"type", "1"}, {"base", "3"}, {"dir", "0"}}, "6", nullptr},
      {P::SUB_COLUMN, {BEAM1}, "apply", {{"type", "0"}}, "3", nullptr},
      {P::SUB_BEAM, {TRUSS}, "apply", {{"type", "0"}}, "8", nullptr},
      {P::SUB_COLUMN, {}, "apply", {{"type", "0"}}, "선택", nullptr},
  };
  // Metres are used so that a missing conversion would show as a factor of 1000 in the stored
  // values.
  CUnitDlg(DB()).Act("apply", -1, {{"length", "2"}, {"force", "2"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + " " + c.action + " " + c.error);
    SelectOnly(c.selected);
    const auto before = Offs()->GetRecords();
    const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
    CMembOffsetPage page(DB(), c.sub);
    const std::string error = page.Act(c.action, -1, c.values);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
      EXPECT_EQ(Offs()->GetRecords(), before);
      // A refused row has no check function, and calling an empty std::function throws, so the
      // turn ends here.
      continue;
    }
    ASSERT_EQ(error, "");
    EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
    c.check(Offs());
    // The next row may select the same member, so its offset has to go again before the loop
    // continues.
    DB()->GetUndoCtrl()->Undo();
    EXPECT_EQ(Offs()->GetRecords(), before);
  }
}

TEST_F(MemberKindsTest, AnOffsetKeepsWhatItsPageDoesNotSetAndAnEmptyRecordGoes) {
  {
    // The starting records are written directly: a beam with a level shift alone and a column with
    // an eccentricity alone. Each lacks what the page below will set.
    CDBCommandGuard step(DB(), "level moves");
    T_OFFS_D moved;
    moved.nLevelType = T_OFFS_D::LEVEL_MEMB;
    moved.dLevelDist = moved.dLevelVecZ = 200;
    Offs()->PrivateAdd(BEAM1, moved);
    T_OFFS_D ecc;
    ecc.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
    ecc.dEcc1 = 40;
    Offs()->PrivateAdd(COL1, ecc);
  }
  SelectOnly({BEAM1});
  CMembOffsetPage beams(DB(), CMembOffsetPage::SUB_BEAM);
  ASSERT_EQ(beams.Act("apply", -1, {{"type", "0"}, {"ecc1", "30"}}), "");
  // The page for beams writes the eccentricity into the existing record and leaves the shift of
  // 200 in it.
  EXPECT_EQ(Offs()->Find(BEAM1)->dLevelDist, 200.0);
  EXPECT_EQ(beams.GetRows().at(0), (std::vector<std::string>{"3", "편심 값", "30", "", "", ""}));
  // Deleting the eccentricity leaves the level shift.
  ASSERT_EQ(beams.Act("delete", -1, {}), "");
  // The record must survive because the level shift is still in it; only the eccentricity is
  // reset.
  ASSERT_TRUE(Offs()->Exist(BEAM1));
  EXPECT_EQ(Offs()->Find(BEAM1)->nOffsType, T_OFFS_D::OFFS_NONE);
  EXPECT_EQ(Offs()->Find(BEAM1)->dLevelDist, 200.0);
  // Base members keep the eccentricities as the offset command does; the row shows them.
  SelectOnly({COL1});
  CMembOffsetPage columns(DB(), CMembOffsetPage::SUB_COLUMN);
  // Member 5 is the wall, which a column accepts as a base as well as a beam.
  ASSERT_EQ(columns.Act("apply", -1, {{"type", "1"}, {"base", "5"}, {"dir", "1"}}), "");
  EXPECT_EQ(Offs()->Find(COL1)->dEcc1, 40.0);
  EXPECT_EQ(columns.GetRowValues(0).at("base"), "5");
  EXPECT_EQ(columns.GetRowValues(0).at("dir"), "1");
  // A record with nothing left goes; a member without one is left alone.
  SelectOnly({COL1, COL2});
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  // COL1 has a record and COL2 has none. The missing one is no reason to refuse, and the delete
  // for both counts as one step.
  ASSERT_EQ(columns.Act("delete", -1, {}), "");
  EXPECT_FALSE(Offs()->Exist(COL1));
  EXPECT_FALSE(Offs()->Exist(COL2));
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  // A level shift of 0 takes the slab's away.
  SelectOnly({SLAB});
  CMembOffsetPage slabs(DB(), CMembOffsetPage::SUB_SLAB);
  ASSERT_EQ(slabs.Act("apply", -1, {{"level", "-150"}}), "");
  // The length unit is still mm here, so the level is shown just as typed. The slab page's row has
  // two cells, the member number and the level.
  EXPECT_EQ(slabs.GetRows().at(0), (std::vector<std::string>{"7", "-150"}));
  ASSERT_EQ(slabs.Act("apply", -1, {{"level", "0"}}), "");
  EXPECT_FALSE(Offs()->Exist(SLAB));
}

TEST_F(MemberKindsTest, SlabLoadTypesAreDefinedAndGivenToTheSelectedSlabs) {
  CUnitDlg(DB()).Act("apply", -1, {{"length", "2"}, {"force", "2"}});  // kN/m² shown
  CSlabLoadPage page(DB());
  CClassSltp* types = DB()->GetTable<CClassSltp>();
  CClassSbla* given = DB()->GetTable<CClassSbla>();
  // An empty name, a negative load, a text that is not a number and a change without a chosen row.
  // The count of 0 after the loop confirms that none of them wrote a type.
  const struct {
    const char* action;
    int row;
    T_FORM_VALUES values;
    const char* error;
  } refused[] = {
      {"add", -1, {{"name", ""}, {"dead", "5"}, {"live", "3"}}, "이름"},
      {"add", -1, {{"name", "Office"}, {"dead", "-5"}, {"live", "3"}}, "고정하중"},
      {"add", -1, {{"name", "Office"}, {"dead", "5"}, {"live", "x"}}, "활하중"},
      {"modify", -1, {{"name", "Office"}, {"dead", "5"}, {"live", "3"}}, "선택"},
  };
  for (const auto& c : refused) EXPECT_NE(page.Act(c.action, c.row, c.values).find(c.error), std::string::npos);
  EXPECT_EQ(types->GetCount(), 0u);
  ASSERT_EQ(page.Act("add", -1, {{"name", "Office"}, {"dead", "5"}, {"live", "3"}}), "");
  ASSERT_EQ(page.Act("add", -1, {{"name", "Roof"}, {"dead", "6"}, {"live", "1"}}), "");
  // A name already in use is refused for a new type and also when Office is to be renamed to Roof.
  EXPECT_NE(page.Act("add", -1, {{"name", "Roof"}, {"dead", "1"}, {"live", "1"}}).find("Roof"), std::string::npos);
  EXPECT_NE(page.Act("modify", 0, {{"name", "Roof"}, {"dead", "1"}, {"live", "1"}}).find("Roof"), std::string::npos);
  const UINT office = types->GetKey("Office");
  // 5 per square metre divided by 1000000 square millimetres is 5e-6.
  EXPECT_DOUBLE_EQ(types->Find(office)->dDead, 5e-6);  // stored per square millimetre
  // The last cell is 0 while no slab has the type and becomes 1 after the assignment below.
  EXPECT_EQ(page.GetRows().at(0), (std::vector<std::string>{"Office", "5", "3", "0"}));
  // A type goes to the selected slabs only: a selection without a slab is refused by name.
  SelectOnly({BEAM1});
  EXPECT_NE(page.Act("assign", 0, {}).find("3"), std::string::npos);
  // With a slab in the selection the beam next to it is skipped without a message, and a single
  // assignment is written.
  SelectOnly({SLAB, BEAM1});
  ASSERT_EQ(page.Act("assign", 0, {}), "");
  EXPECT_EQ(given->GetCount(), 1u);
  EXPECT_EQ(given->Find(SLAB)->nSltpK, office);
  EXPECT_EQ(page.GetRows().at(0).at(3), "1");
  // A type in use is not deleted; once free it is, and Undo brings it back.
  EXPECT_NE(page.Act("delete", 0, {}).find("Office"), std::string::npos);
  // A slab has one load type at a time, so giving it Roof takes Office away from it. That is what
  // frees Office for the delete.
  ASSERT_EQ(page.Act("assign", 1, {}), "");
  EXPECT_EQ(given->Find(SLAB)->nSltpK, types->GetKey("Roof"));
  const auto before = types->GetRecords();
  ASSERT_EQ(page.Act("delete", 0, {}), "");
  // GetKey returns 0 for a name that is not in the table.
  EXPECT_EQ(types->GetKey("Office"), 0u);
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(types->GetRecords(), before);
  // Remove works on the selection, which still contains the slab, and needs no row.
  ASSERT_EQ(page.Act("remove", -1, {}), "");
  EXPECT_EQ(given->GetCount(), 0u);
}

TEST_F(ModelFormTest, ThePlanFormAddsPlansAndDeletesOnlyThoseNoStoryUses) {
  CCmdChangeCurPlanDlg form(DB());
  CClassPlan* plans = DB()->GetTable<CClassPlan>();
  // The snapshot holds the document's own plan and is what the three undos at the end must lead
  // back to.
  const auto before = plans->GetRecords();
  // An empty name is allowed here: the plan gets the generated name P1, which shows in row 1.
  ASSERT_EQ(form.Act("add", -1, {{"name", ""}}), "");
  ASSERT_EQ(form.Act("add", -1, {{"name", "Typical"}}), "");
  EXPECT_NE(form.Act("add", -1, {{"name", "Typical"}}).find("Typical"), std::string::npos);
  ASSERT_EQ(form.GetRows().size(), 3u);
  EXPECT_EQ(form.GetRows().at(1).at(0), "P1");
  // After an add the focus stands on the new plan, the last of the three rows.
  EXPECT_EQ(form.GetFocusRow(), 2);
  // The plan of the stories stays, naming a story that uses it.
  const std::string error = form.Act("delete", 0, {});
  // Row 0 is the plan the stories use. The message mentions Base, so the user learns which story
  // holds the plan.
  EXPECT_NE(error.find("Base"), std::string::npos) << error;
  EXPECT_EQ(plans->GetCount(), 3u);
  ASSERT_EQ(form.Act("delete", 2, {}), "");
  EXPECT_EQ(plans->GetKey("Typical"), 0u);
  // Three steps were recorded, the two adds and the one delete that went through. The duplicate
  // name and the refused delete left none, so three undos lead exactly back to the start.
  DB()->GetUndoCtrl()->Undo();
  DB()->GetUndoCtrl()->Undo();
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(plans->GetRecords(), before);
}

}  // namespace
