// The developer dialog's edits over a small model: segment data removed in one step, the default
// finish groups and their materials, and the fixed small text model.
#include "src/tools/debugmodeledits.h"

#include <filesystem>
#include <map>

#include "edit/edittestfixture.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/db/classawop.h"
#include "platform/db/classfgrp.h"
#include "platform/db/classfmat.h"
#include "platform/db/classprel.h"
#include "platform/db/classsegm.h"
#include "platform/db/classtwop.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "recorders.h"

namespace {

// Checks edits that change a model in a single undo step: removing segment data, adding default
// finishes and generating a small model. The tests copy or count tables before and after an edit,
// then look at the undo count to see that a success left one step and a failure none. This helper
// makes those copies as pairs of key and record, so a comparison also notices a record that came
// back under another key. Failures are forced by a switch that refuses a chosen write, which has
// to be turned off again before the tables are used further.
template <class TABLE>
std::vector<std::pair<UINT, typename TABLE::Record>> Records(const TABLE* table) {
  std::vector<std::pair<UINT, typename TABLE::Record>> out;
  for (const auto& [k, r] : table->GetRecords()) out.emplace_back(k, r);
  return out;
}

class DebugModelEditsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    prev = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
  }
  void TearDown() override {
    // The write refusal and the program path outlive a test object, so they are reset here too: a
    // failed assertion can leave a test before its own reset.
    CClassBase::RefuseWriteAfterForTest(-1);
    CProduct::SetProgramPathForTest({});
    CMsgPrinter::SetPrinter(prev);
    EditTest::TearDown();
  }
  int UndoCount() { return DB()->GetUndoCtrl()->GetUndoCount(); }

  RecPrinter printer;
  CMsgPrinter* prev = nullptr;
};

// Two slabs with a segment each and relations of their members; the nodes and members stay.
class RemoveSegmentDataTest : public DebugModelEditsTest {
 protected:
  void SetUp() override {
    DebugModelEditsTest::SetUp();
    // The beam is made before the step below because both relations refer to it.
    const UINT beam = Beam(0, 0, 3000, 0);
    {
      CDBCommandGuard step(DB(), "fixture");
      std::vector<UINT> keys;
      // Asking for the segments of a slab also makes them when there are none yet, which the count
      // of 2 below confirms.
      for (UINT m : {Slab(0), Slab(4000)}) ASSERT_TRUE(Segm()->GetSegmOfMemb(m, keys));
      for (UINT m : {beam, beam}) {
        T_PREL_D rel;
        rel.nMembK = m;
        rel.nPMembK = Prel()->GetNewKey();
        ASSERT_TRUE(Prel()->PrivateAdd(Prel()->GetNewKey(), rel));
      }
    }
    // The tests expect an undo count of 1 after a removal and 0 after a refused one, so the
    // fixture's own steps must not be left in the count.
    Settle();
    ASSERT_EQ(Segm()->GetCount(), 2u);
    ASSERT_EQ(Prel()->GetCount(), 2u);
    nodes = Records(DB()->GetClassPont());
    membs = Records(DB()->GetClassMemb());
    segms = Records(Segm());
    prels = Records(Prel());
  }
  // A square of 3000 by 3000 at height 3000. The fixture places them at x = 0 and x = 4000, which
  // leaves a gap of 1000, so the two slabs share no node or edge. Returns 0 when no member was
  // made.
  UINT Slab(double x) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 2;
    p.nStorK = k1F;
    p.nMembType = 301;
    p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(301, 200);
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateByPolygon(
        {{x, 0, 3000}, {x + 3000, 0, 3000}, {x + 3000, 3000, 3000}, {x, 3000, 3000}}, p, 1, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  CClassSegm* Segm() { return DB()->GetTable<CClassSegm>(); }
  CClassPrel* Prel() { return DB()->GetTable<CClassPrel>(); }
  // Keys and contents must both match the copies taken in SetUp, so records added again under new
  // keys would not pass as restored.
  void ExpectAsBefore() {
    EXPECT_EQ(Records(DB()->GetClassPont()), nodes);
    EXPECT_EQ(Records(DB()->GetClassMemb()), membs);
    EXPECT_EQ(Records(Segm()), segms);
    EXPECT_EQ(Records(Prel()), prels);
  }

  std::vector<std::pair<UINT, T_PONT_D>> nodes;
  std::vector<std::pair<UINT, T_MEMB_D>> membs;
  std::vector<std::pair<UINT, T_SEGM_D>> segms;
  std::vector<std::pair<UINT, T_PREL_D>> prels;
};

TEST_F(RemoveSegmentDataTest, SegmentsAndRelationsGoInOneStepAndTheNodesStay) {
  ASSERT_TRUE(CDebugModelEdits::RemoveSegmentData(DB()));
  EXPECT_EQ(Segm()->GetCount(), 0u);
  EXPECT_EQ(Prel()->GetCount(), 0u);
  EXPECT_EQ(Records(DB()->GetClassPont()), nodes);
  EXPECT_EQ(Records(DB()->GetClassMemb()), membs);
  // Two segments and two relations went, yet one undo has to bring all four back.
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_DB_MODELER_Create_Point"));
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), "절점 생성");
  ASSERT_TRUE(DB()->GetUndoCtrl()->Undo());
  ExpectAsBefore();
}

// A refused write anywhere (the first segment, the last segment, the first or last relation)
// takes the whole step back.
TEST_F(RemoveSegmentDataTest, AFailedDeleteLeavesEverythingAsItWas) {
  // The number is how many writes succeed before one is refused. With two segments and two
  // relations there are four deletes, so 0 and 1 stop at a segment, 2 and 3 at a relation, and 3
  // fails with all the others already done.
  for (int nAfter : {0, 1, 2, 3}) {
    SCOPED_TRACE(nAfter);
    CClassBase::RefuseWriteAfterForTest(nAfter);
    EXPECT_FALSE(CDebugModelEdits::RemoveSegmentData(DB()));
    // Turned off before the comparison, so that the refusal is limited to the call under test.
    CClassBase::RefuseWriteAfterForTest(-1);
    ExpectAsBefore();
    EXPECT_EQ(UndoCount(), 0);
  }
}

TEST_F(DebugModelEditsTest, WithoutADatabaseNothingIsDone) {
  EXPECT_FALSE(CDebugModelEdits::RemoveSegmentData(nullptr));
  EXPECT_FALSE(CDebugModelEdits::AddDefaultFinishes(nullptr));
  // The form that is handed a list must check the database as well, even though the list itself is
  // usable.
  EXPECT_FALSE(CDebugModelEdits::AddDefaultFinishes(nullptr, {T_FMAT_D{"F", 1, 1}}));
  EXPECT_FALSE(CDebugModelEdits::GenerateSimpleModel(nullptr));
  EXPECT_TRUE(printer.lines.empty());
}

class DefaultFinishesTest : public DebugModelEditsTest {
 protected:
  // The names carry the position, F0 for the first, so the name of a material found in a group
  // shows which slice of the list it came from.
  static std::vector<T_FMAT_D> Defaults(size_t n) {
    std::vector<T_FMAT_D> out;
    for (size_t i = 0; i < n; ++i)
      out.push_back(T_FMAT_D{"F" + std::to_string(i), 0.1 * static_cast<double>(i), 0.2, 99});
    return out;
  }
  CClassFgrp* Fgrp() { return DB()->GetTable<CClassFgrp>(); }
  CClassFmat* Fmat() { return DB()->GetTable<CClassFmat>(); }
  // Group name -> the names of its materials, in key order.
  std::map<std::string, std::vector<std::string>> Groups() {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [k, g] : Fgrp()->GetRecords()) {
      // Looking up the name creates the entry, so a group without materials still appears, with an
      // empty list. Two groups of the same name would be merged into one entry.
      std::vector<std::string>& names = out[g.strName];
      for (const auto& [mk, m] : Fmat()->GetRecords())
        if (m.nFgrpK == k) names.push_back(m.strName);
    }
    return out;
  }
  // Both ends are included: Names(5, 10) gives six names, F5 to F10.
  static std::vector<std::string> Names(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("F" + std::to_string(i));
    return out;
  }
};

// A group gets its materials when every one of its slice is there: with exactly 23 defaults the
// last group ("목재") gets its material too.
TEST_F(DefaultFinishesTest, AGroupGetsItsSliceOnlyWhenTheDefaultsHoldItWhole) {
  using G = std::map<std::string, std::vector<std::string>>;
  struct Case {
    size_t nDefaults;
    G groups;
  };
  // The slices hold 5, 6, 4, 5, 1, 1 and 1 materials, 23 in all. With 12 defaults the list ends at
  // F11; the third group needs F11 to F14, so it stays empty and F11 is not used at all. The
  // groups themselves are made in every case.
  const Case cases[] = {
      {23, G{{"주거시설", Names(0, 4)}, {"상업시설", Names(5, 10)}, {"공장 및 창고시설", Names(11, 14)},
             {"공통시설", Names(15, 19)}, {"외벽석재류", {"F20"}}, {"외벽조적류", {"F21"}}, {"목재", {"F22"}}}},
      {22, G{{"주거시설", Names(0, 4)}, {"상업시설", Names(5, 10)}, {"공장 및 창고시설", Names(11, 14)},
             {"공통시설", Names(15, 19)}, {"외벽석재류", {"F20"}}, {"외벽조적류", {"F21"}}, {"목재", {}}}},
      {12, G{{"주거시설", Names(0, 4)}, {"상업시설", Names(5, 10)}, {"공장 및 창고시설", {}}, {"공통시설", {}},
             {"외벽석재류", {}}, {"외벽조적류", {}}, {"목재", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nDefaults);
    ASSERT_TRUE(CDebugModelEdits::AddDefaultFinishes(DB(), Defaults(c.nDefaults)));
    EXPECT_EQ(Groups(), c.groups);
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), "Add Default Finish Material");
    ASSERT_TRUE(DB()->GetUndoCtrl()->Undo());
    EXPECT_EQ(Fgrp()->GetCount(), 0u);
    EXPECT_EQ(Fmat()->GetCount(), 0u);
    // Clears what is left of the undone step, so the next case starts from an empty history and
    // can expect a count of 1.
    DB()->GetUndoCtrl()->Clear();
  }
}

TEST_F(DefaultFinishesTest, GroupsAreAddedInOrderWithTheirKindsAndAGroupOfTheNameIsReplacedInPlace) {
  T_FGRP_D old{"목재", 0};
  // A group with the name of a default one but another kind, under a key of its own. The edit has
  // to find it by name, change its kind from 0 to 1 and keep key 40, so that materials referring
  // to that key still find their group.
  ASSERT_TRUE(Fgrp()->TR_Add(40, old));
  Settle();
  ASSERT_TRUE(CDebugModelEdits::AddDefaultFinishes(DB(), Defaults(23)));
  std::vector<std::pair<std::string, int>> added;
  // Key 40 is left out because it was there before; the remaining six show the order in which new
  // groups get their keys.
  for (const auto& [k, g] : Fgrp()->GetRecords())
    if (k != 40) added.emplace_back(g.strName, g.nKind);
  EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{
                       {"주거시설", 0}, {"상업시설", 0}, {"공장 및 창고시설", 0}, {"공통시설", 0}, {"외벽석재류", 1},
                       {"외벽조적류", 1}}));
  EXPECT_EQ(*Fgrp()->Find(40), (T_FGRP_D{"목재", 1}));
  EXPECT_EQ(Groups().at("목재"), std::vector<std::string>{"F22"});
  EXPECT_EQ(UndoCount(), 1);

  // Again: the groups stay as they are, their materials come once more under new keys.
  ASSERT_TRUE(CDebugModelEdits::AddDefaultFinishes(DB(), Defaults(23)));
  EXPECT_EQ(Fgrp()->GetCount(), 7u);
  // Groups are matched by name but materials are not, so a second pass doubles the 23 materials
  // while the 7 groups stay.
  EXPECT_EQ(Fmat()->GetCount(), 46u);
  EXPECT_EQ(Groups().at("목재"), (std::vector<std::string>{"F22", "F22"}));
}

TEST_F(DefaultFinishesTest, WithoutDefaultsOrWithAFailedWriteNothingChanges) {
  EXPECT_FALSE(CDebugModelEdits::AddDefaultFinishes(DB(), {}));
  EXPECT_EQ(Fgrp()->GetCount(), 0u);
  EXPECT_EQ(UndoCount(), 0);
  // The first group, a material of the first group, the last material.
  for (int nAfter : {0, 1, 29}) {
    SCOPED_TRACE(nAfter);
    CClassBase::RefuseWriteAfterForTest(nAfter);
    EXPECT_FALSE(CDebugModelEdits::AddDefaultFinishes(DB(), Defaults(23)));
    CClassBase::RefuseWriteAfterForTest(-1);
    EXPECT_EQ(Fgrp()->GetCount(), 0u);
    EXPECT_EQ(Fmat()->GetCount(), 0u);
    EXPECT_EQ(UndoCount(), 0);
  }
}

// The program's own defaults: 23 finishes read beside the program, loads kept in the current
// units (kN/mm2 by default; the file holds kN/m2). Without the file there are none.
TEST_F(DefaultFinishesTest, TheShippedDefaultsFillEveryGroup) {
  CTempFolder bare;
  CProduct::SetProgramPathForTest(bare.Path());
  // The old entry shows that the list is emptied even when there is no file to read, so a caller
  // can't take leftovers for defaults.
  std::vector<T_FMAT_D> defaults{T_FMAT_D{"stale"}};
  CClassFmat::GetDefaultData(defaults);
  EXPECT_TRUE(defaults.empty());
  EXPECT_FALSE(CDebugModelEdits::AddDefaultFinishes(DB()));
  EXPECT_EQ(Fgrp()->GetCount(), 0u);

  CProduct::SetProgramPathForTest(CALYRA_SOURCE_DIR);
  CClassFmat::GetDefaultData(defaults);
  ASSERT_EQ(defaults.size(), 23u);
  // 1.6 kN/m2 is 1.6e-6 kN/mm2, since a square metre has 1e6 square millimetres. The bounds in the
  // loop are 10 and 20 kN/m2 in the same units, so a load left unconverted would fail them.
  EXPECT_NEAR(defaults[0].dDL, 1.6e-6, 1e-15);
  for (const T_FMAT_D& f : defaults) {
    SCOPED_TRACE(f.strName);
    EXPECT_FALSE(f.strName.empty());
    EXPECT_GT(f.dDL, 0.0);
    EXPECT_LT(f.dDL, 1e-5);
    EXPECT_LT(f.dLL, 2e-5);
  }
  ASSERT_TRUE(CDebugModelEdits::AddDefaultFinishes(DB()));
  EXPECT_EQ(Fmat()->GetCount(), 23u);
  for (const auto& [name, mats] : Groups()) EXPECT_FALSE(mats.empty()) << name;
}

TEST_F(DefaultFinishesTest, ADefaultsFileThatDoesNotReadGivesNone) {
  CTempFolder tmp;
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
  };
  // One bad entry spoils the whole file: in "no name" the first finish is complete, yet the list
  // must come back empty rather than hold that one.
  const Case cases[] = {
      {"no file", nullptr},
      {"not JSON", "{"},
      {"no list", R"({"format": "x"})"},
      {"no name", R"({"finishes": [{"name": "A", "dead": 1, "live": 2}, {"dead": 1, "live": 2}]})"},
      {"negative load", R"({"finishes": [{"name": "A", "dead": -1, "live": 2}]})"},
      {"text load", R"({"finishes": [{"name": "A", "dead": "1", "live": 2}]})"},
      {"no live load", R"({"finishes": [{"name": "A", "dead": 1}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path =
        c.text ? tmp.Write(std::string(c.what) + ".json", c.text) : tmp.Path() / "missing.json";
    std::vector<T_FMAT_D> defaults{T_FMAT_D{"stale"}};
    std::string error;
    EXPECT_FALSE(CClassFmat::ReadDefaultData(path.string(), defaults, &error));
    EXPECT_TRUE(defaults.empty());
    // The message has to name the file, so that a user can tell which one did not read.
    EXPECT_NE(error.find(path.string()), std::string::npos);
  }
}

// The fixed text model read into a new model.
class SimpleModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prev = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
    ASSERT_TRUE(doc.OnNewDocument());
  }
  void TearDown() override { CMsgPrinter::SetPrinter(prev); }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  std::map<int, int> CountByType() {
    std::map<int, int> out;
    // A type seen for the first time starts at zero, so the map holds just the types that occur
    // and an unexpected type makes the comparison fail.
    for (const auto& [k, m] : DB()->GetClassMemb()->GetRecords()) ++out[m.nMembType];
    return out;
  }

  CDBDoc doc;
  RecPrinter printer;
  CMsgPrinter* prev = nullptr;
};

TEST_F(SimpleModelTest, ItsStorySectionsNodesMembersAndOpeningAreMade) {
  // The printed lines are added to a failure because the reader's messages tell which line of the
  // text model it refused.
  ASSERT_TRUE(CDebugModelEdits::GenerateSimpleModel(DB())) << ::testing::PrintToString(printer.lines);
  const UINT n1F = DB()->GetClassStor()->GetKey("1F");
  ASSERT_NE(n1F, 0u);
  EXPECT_TRUE(DB()->GetTable<CClassSect>()->Exist(1007));
  EXPECT_TRUE(DB()->GetTable<CClassThik>()->Exist(2401));
  EXPECT_EQ(DB()->GetClassPont()->CountOfStory(n1F), 4u);
  EXPECT_EQ(CountByType(), (std::map<int, int>{{101, 4}, {201, 4}, {202, 2}, {301, 1}}));
  ASSERT_TRUE(DB()->GetTable<CClassTwop>()->Exist(5566));
  // Keys 9 and 5566 come from the fixed text and are kept on the first run into a new model. The
  // opening record has the same key as the slab checked below and points to its opening type by
  // key.
  const T_AWOP_D* openings = DB()->GetTable<CClassAwop>()->Find(9);
  ASSERT_NE(openings, nullptr);
  ASSERT_EQ(openings->items.size(), 1u);
  EXPECT_EQ(openings->items[0].nTwopK, 5566u);
  EXPECT_EQ(DB()->GetClassMemb()->Find(9)->nNo, 9u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(printer.lines, std::vector<std::string>{});  // every line read without a word
}

TEST_F(SimpleModelTest, ASecondRunAddsTheModelAgainBesideTheFirst) {
  ASSERT_TRUE(CDebugModelEdits::GenerateSimpleModel(DB()));
  ASSERT_TRUE(CDebugModelEdits::GenerateSimpleModel(DB())) << ::testing::PrintToString(printer.lines);
  const UINT n1F = DB()->GetClassStor()->GetKey("1F");
  // The story is found again by its name, so the second set of four nodes joins the first in the
  // same story.
  EXPECT_EQ(DB()->GetClassPont()->CountOfStory(n1F), 8u);
  EXPECT_EQ(CountByType(), (std::map<int, int>{{101, 8}, {201, 8}, {202, 4}, {301, 2}}));
  // The opening type is shared by both runs, while each run adds an opening record of its own.
  EXPECT_EQ(DB()->GetTable<CClassTwop>()->GetCount(), 1u);
  EXPECT_EQ(DB()->GetTable<CClassAwop>()->GetCount(), 2u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 2);
}

}  // namespace
