// Point members of the geometry service: columns, members at a position, footings, pile caps
// and piles under columns, line foundations under walls, and pedestals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/undoctrl.h"

namespace {

// Checks that members placed by a single point land on the right story node, take the right
// section and material, and cost one undo entry per successful call. The tests build columns
// through the service, or walls straight into the tables, then ask for foundations or pedestals
// under them and read the result back with Rec, Node and Ends. Refusals are checked by comparing a
// Snap of the model from before and after the call, mostly along with the undo count and the
// printed lines.
class ModelerPointTest : public ModelerFixture {
 protected:
  static constexpr UINT kFootSect = 7;   // depth 600
  static constexpr UINT kSteelSect = 8;  // steel, depth 350
  static constexpr UINT kConcrete = 3;
  static constexpr UINT kSteel = 4;

  void SetUp() override {
    ModelerFixture::SetUp();
    {
      // The braces end this guard before the undo list is cleared below, so the sections and
      // materials add nothing to the entries the tests count.
      CDBCommandGuard step(&db, "sections");
      T_SECT_D foot;
      foot.nMembType = 103;
      foot.strShape = "SB";
      foot.dSize = {600, 2000};
      // Copied from the footing section, so it keeps member type 103. Only kind, shape and sizes
      // differ, and the first size is the depth.
      T_SECT_D steel = foot;
      steel.nKind = T_SECT_D::KIND_STEEL;
      steel.strShape = "H";
      steel.dSize = {350, 175, 7, 11};
      db.GetTable<CClassSect>()->PrivateAdd(kFootSect, foot);
      db.GetTable<CClassSect>()->PrivateAdd(kSteelSect, steel);
      db.GetTable<CClassMatl>()->PrivateAdd(kConcrete, {"C24", "C", 25000, 0.2, 24});
      db.GetTable<CClassMatl>()->PrivateAdd(kSteel, {"SS275", "S", 210000, 0.3, 77});
    }
    // Lets a test count undo entries from 0.
    db.GetUndoCtrl()->Clear();
  }

  // A column of the story from its level up to its top, at (x, y).
  UINT Column(double x, double y, UINT story = k1F, int nFlag = 1) {
    const CClassStor* s = db.GetClassStor();
    T_MODELER2_PARAM_MEMB p = Param(101, 11, 1);
    p.nStorK = story;
    p.dAngle = 90;
    // The base is put at the story's start level, so adding the full story height ends the column
    // at the story top: for k1F, 1000 + 3000 = 4000.
    p.dTopHeight1 = s->GetStoryHeight(story);
    std::vector<UINT> keys;
    M().TR_CreateColumnByPos({x, y, s->GetStorStartLevel(story)}, p, keys, nFlag);
    // 0 stands for a refused column, so callers compare with 0 instead of checking the key list.
    return keys.size() == 1 ? keys[0] : 0;
  }
  // Dereferences the lookup directly, so the key must belong to an existing member. Tests assert
  // success before they call it.
  const T_MEMB_D& Rec(UINT memb) const { return *db.GetClassMemb()->Find(memb); }
  // Gives the member's first node. For columns and footings this is the node at the top end, which
  // is why its dOffset is compared with the top height.
  const T_PONT_D& Node(UINT memb) const { return *db.GetClassPont()->Find(Rec(memb).nodes.at(0)); }
  // Points come bottom first, then top, for the vertical members tested here.
  std::vector<T_POINT3D> Ends(UINT memb) const {
    std::vector<T_POINT3D> pts;
    db.GetClassMemb()->GetPontDList3D(memb, pts);
    return pts;
  }
  int UndoCount() { return db.GetUndoCtrl()->GetUndoCount(); }
};

// The node is stored as a drop from the story top, not as a height. A base at 1000 with height
// 2400 tops out at 3400, and the 1F top is 4000, so dOffset is 600. The third case starts 500
// above the level but still reaches 4000, which gives offset 0.
TEST_F(ModelerPointTest, ColumnNodeIsTheBaseRaisedByTheTopHeight) {
  struct Case {
    int viewKind;
    T_POINT3D base;
    double height;
    UINT story;
    double offset;
    T_POINT3D bottom, top;
  };
  const Case cases[] = {
      {1, {0, 0, 1000}, 3000, k1F, 0, {0, 0, 1000}, {0, 0, 4000}},
      {1, {6000, 0, 1000}, 2400, k1F, 600, {6000, 0, 1000}, {6000, 0, 3400}},
      {1, {0, 6000, 1500}, 2500, k1F, 0, {0, 6000, 1500}, {0, 6000, 4000}},  // base above the level
      {2, {0, 0, 4000}, 3000, k2F, 0, {0, 0, 4000}, {0, 0, 7000}},
  };
  int entries = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    T_MODELER2_PARAM_MEMB p = Param(101, 11, 1);
    // The view kind goes with the story the column should land in: 1 with k1F and 2 with k2F.
    p.nViewKind = c.viewKind;
    p.dTopHeight1 = c.height;
    std::vector<UINT> keys;
    ASSERT_TRUE(M().TR_CreateColumnByPos(c.base, p, keys, 1));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(Rec(keys[0]).nMembType, 101);
    EXPECT_EQ(Rec(keys[0]).nStorK, c.story);
    EXPECT_EQ(Rec(keys[0]).nSectK, 11u);
    EXPECT_EQ(Node(keys[0]).nStorK, c.story);
    EXPECT_EQ(Node(keys[0]).dOffset, c.offset);
    EXPECT_EQ(Ends(keys[0]), (std::vector<T_POINT3D>{c.bottom, c.top}));
    // Each column created must add exactly one undo entry, so the expected count rises with every
    // case.
    EXPECT_EQ(UndoCount(), ++entries);
    EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"));
  }
}

TEST_F(ModelerPointTest, ColumnWhoseHeightIsNotAboveTheLevelToleranceIsRefused) {
  // The height 1.0 is the boundary case: a height equal to it is still refused, not only zero and
  // negative ones.
  for (double h : {0.0, 1.0, -3000.0}) {
    SCOPED_TRACE(h);
    LinePrinter out;
    const ModelSnapshot before = Snap(db);
    T_MODELER2_PARAM_MEMB p = Param(101);
    p.dTopHeight1 = h;
    // Starts with a stale key to prove that a refused call empties the output list instead of
    // leaving old contents behind.
    std::vector<UINT> keys{42};
    EXPECT_FALSE(M().TR_CreateColumnByPos({0, 0, 1000}, p, keys, 1));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(Snap(db), before);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_COLUMN_ZERO_HEIGHT"));
  }
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ModelerPointTest, SecondColumnOnTheNodeIsRefusedWithFlagOneAndAllowedWithFlagZero) {
  const UINT first = Column(0, 0);
  ASSERT_NE(first, 0u);
  const ModelSnapshot before = Snap(db);
  {
    LinePrinter out;
    // Flag 1 is the helper's default and turns on the check for an existing column. The 0.4 shift
    // shows that the check works on the merged node, not on exact coordinates.
    EXPECT_EQ(Column(0.4, 0), 0u);  // merges into the first column's node
    EXPECT_EQ(Snap(db), before);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], CMsgDll::pfuncLoadStr("IDS_DB_MODELER_COLUMN_EXISTS"));
  }
  EXPECT_EQ(UndoCount(), 1);
  // With flag 0 the same position is accepted, and the new column shares the first one's node list
  // instead of getting a node of its own.
  const UINT second = Column(0, 0, k1F, 0);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(Rec(second).nodes, Rec(first).nodes);
  // The column of the story above stands on its own node.
  EXPECT_NE(Column(0, 0, k2F), 0u);
}

TEST_F(ModelerPointTest, MemberAtPositionTakesTheParamsTypeAndHangsByItsSectionDepth) {
  T_MODELER2_PARAM_MEMB pile = Param(105, kFootSect, kConcrete);
  pile.dAngle = 90;
  UINT key = 0;
  ASSERT_TRUE(M().TR_CreateMembAtPos({1000, 2000, 1000}, pile, 0, key));
  EXPECT_EQ(Rec(key).nMembType, 105);
  EXPECT_EQ(Rec(key).dAngle, 90);
  EXPECT_EQ(Rec(key).nStorK, k1F);
  // The position is at 1000 and the 1F top is at 4000, so the drop is 3000.
  EXPECT_EQ(Node(key).dOffset, 3000);
  EXPECT_EQ(Rec(key).dSectR, 0);  // a pile's length is not known yet

  ASSERT_TRUE(M().TR_CreateMembAtPos({1000, 2000, 1000}, Param(103, kFootSect, kConcrete), 0, key));
  // For type 103 the length is the section depth. The given position is the top end, so the member
  // hangs from 1000 down to 1000 - 600 = 400.
  EXPECT_EQ(Rec(key).dSectR, 600);
  EXPECT_EQ(Ends(key), (std::vector<T_POINT3D>{{1000, 2000, 400}, {1000, 2000, 1000}}));
  EXPECT_EQ(UndoCount(), 2);

  const ModelSnapshot before = Snap(db);
  // Type 201 is not accepted at a single position. The key still holds the previous member here,
  // so the check for 0 below proves that failure resets it.
  EXPECT_FALSE(M().TR_CreateMembAtPos({0, 0, 1000}, Param(201), 0, key));
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(Snap(db), before);
}

TEST_F(ModelerPointTest, FootingsStandOnTheColumnsBaseNodesWithKeysInColumnOrder) {
  const UINT onBase = Column(6000, 0, kBase);
  const UINT on2F = Column(6000, 6000, k2F);
  const UINT on1F = Column(0, 0);
  // A node already at the base of the 1F column is taken as it is.
  {
    CDBCommandGuard step(&db, "node");
    // Lies 0.3 away from the column's x, close enough to be reused. The footing must then stand at
    // x = 0.3, so the expected top below is not at 0.
    db.GetClassPont()->PrivateAdd(900, {0.3, 0, 0, 1, 0, kBase, 900});
  }
  // Read after the node is added, so that only the footing call is measured.
  const int entries = UndoCount();
  std::vector<UINT> keys;
  // The columns are passed out of story order on purpose, and keys[i] must still belong to the
  // i-th column given.
  ASSERT_TRUE(M().TR_CreateFootingsAtColumns({on2F, on1F, onBase}, kFootSect, 103, 1, 0, &keys));
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(UndoCount(), entries + 1);
  struct Expect {
    UINT story;
    double offset;
    T_POINT3D top;
  };
  // A footing belongs to the story below its column, where the column base is that story's top and
  // the offset is 0. A column in kBase has no story below, so its footing stays in kBase with
  // offset 1000, which puts the top at 1000 - 1000 = 0.
  const Expect expected[] = {
      {k1F, 0, {6000, 6000, 4000}},  // the node of the story below at its top
      {kBase, 0, {0.3, 0, 1000}},
      {kBase, 1000, {6000, 0, 0}},  // the lowest story: at its level
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const T_MEMB_D& f = Rec(keys[i]);
    EXPECT_EQ(f.nMembType, 103);
    EXPECT_EQ(f.nSectK, kFootSect);
    EXPECT_EQ(f.nMatlK, kConcrete);
    EXPECT_EQ(f.dAngle, 90);
    EXPECT_EQ(f.nStorK, expected[i].story);
    EXPECT_EQ(Node(keys[i]).dOffset, expected[i].offset);
    const T_POINT3D t = expected[i].top;
    EXPECT_EQ(Ends(keys[i]), (std::vector<T_POINT3D>{{t.x, t.y, t.z - 600}, t}));
  }
  EXPECT_EQ(Rec(keys[1]).nodes[0], 900u);

  // Piles go on the same base nodes as the footings; a steel section takes the steel material.
  ASSERT_TRUE(M().TR_CreateFootingsAtColumns({on1F}, kSteelSect, 105, 1, 0, &keys));
  EXPECT_EQ(Rec(keys.at(0)).nodes[0], 900u);
  EXPECT_EQ(Rec(keys[0]).nMatlK, kSteel);
}

TEST_F(ModelerPointTest, FootingsFailAsAWholeWhenOneColumnCannotTakeOne) {
  const UINT c1 = Column(0, 0);
  const UINT c2 = Column(6000, 0);
  std::vector<UINT> keys;
  // Gives c2 a type 104 member in advance, so that a later request for the same type meets an
  // existing one.
  ASSERT_TRUE(M().TR_CreateFootingsAtColumns({c2}, kFootSect, 104, 1, 0, &keys));
  // A copy by value, so changing its type and nodes leaves the column record untouched.
  T_MEMB_D beam = Rec(c1);
  beam.nMembType = 201;
  beam.nMbtpK = 0;
  UINT notColumn = 0;
  {
    CDBCommandGuard step(&db, "beam");
    notColumn = db.GetClassMemb()->GetNewKey();
    beam.nodes = {Rec(c1).nodes[0], Rec(c2).nodes[0]};
    db.GetClassMemb()->PrivateAdd(notColumn, beam);
  }
  struct Case {
    const char* what;
    std::vector<UINT> columns;
    int type;
    size_t lines;
  };
  // The last number is how many lines get printed: one when a column already has a foundation,
  // including one met twice in the same list, and none for unusable arguments. In the mixed lists
  // c1 comes first and could take a foundation, so an unchanged model shows that nothing is kept
  // for it either.
  const Case cases[] = {
      {"a beam among the columns", {c1, notColumn}, 104, 0},
      {"a key that is no member", {c1, 9999}, 104, 0},
      {"a column that has one already", {c1, c2}, 104, 1},
      {"the same column twice", {c1, c1}, 104, 1},
      {"no column", {}, 104, 0},
      {"not a foundation type", {c1}, 101, 0},
  };
  const int entries = UndoCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinePrinter out;
    const ModelSnapshot before = Snap(db);
    keys = {1, 2, 3};
    EXPECT_FALSE(M().TR_CreateFootingsAtColumns(c.columns, kFootSect, c.type, 1, 0, &keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(Snap(db), before);
    EXPECT_EQ(out.lines.size(), c.lines);
  }
  EXPECT_EQ(UndoCount(), entries);
}

TEST_F(ModelerPointTest, LineFoundationGoesUnderEachWallOnItsBaseNodes) {
  UINT wall = 0, beam = 0;
  {
    CDBCommandGuard step(&db, "walls");
    db.GetClassPont()->PrivateAdd(1, {0, 0, 0, 1, 1, k1F, 1});
    db.GetClassPont()->PrivateAdd(2, {6000, 0, 0, 1, 1, k1F, 2});
    db.GetClassMemb()->PrivateAdd(wall = 1, Memb(202, 1, 2, 5, 1, k1F, 0));
    db.GetClassMemb()->PrivateAdd(beam = 2, Memb(201, 1, 2, 5, 1, k1F, 0));
  }
  db.GetUndoCtrl()->Clear();
  const ModelSnapshot before = Snap(db);
  std::vector<UINT> keys;
  // The beam makes the whole call fail, so the valid wall ahead of it gets nothing.
  EXPECT_FALSE(M().TR_CreateLineFoundsUnderWalls({wall, beam}, kFootSect, &keys));
  EXPECT_EQ(Snap(db), before);

  ASSERT_TRUE(M().TR_CreateLineFoundsUnderWalls({wall}, kFootSect, &keys));
  ASSERT_EQ(keys.size(), 1u);
  const T_MEMB_D& f = Rec(keys[0]);
  EXPECT_EQ(f.nMembType, 215);
  EXPECT_EQ(f.nSectK, kFootSect);
  EXPECT_EQ(f.nMatlK, kConcrete);
  // The walls' nodes are in k1F, but the foundation goes to the top of kBase, at 1000, which is
  // the walls' base.
  EXPECT_EQ(f.nStorK, kBase);
  T_POINT3D a, b;
  ASSERT_TRUE(db.GetClassMemb()->GetLineInfo(keys[0], a, b));
  EXPECT_EQ(a, (T_POINT3D{0, 0, 1000}));
  EXPECT_EQ(b, (T_POINT3D{6000, 0, 1000}));
  EXPECT_EQ(UndoCount(), 1);

  LinePrinter out;
  const ModelSnapshot once = Snap(db);
  EXPECT_FALSE(M().TR_CreateLineFoundsUnderWalls({wall}, kFootSect, &keys));
  EXPECT_EQ(Snap(db), once);
  EXPECT_EQ(out.lines, std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_DB_MODELER_LINEFOUND_EXISTS")});
}

TEST_F(ModelerPointTest, PedestalGoesUnderEachColumnWithoutOneAsOneStep) {
  const UINT c1 = Column(0, 0);
  const UINT c2 = Column(6000, 0);
  const int entries = UndoCount();
  const ModelSnapshot columns = Snap(db);
  std::vector<UINT> keys;
  // The 800 is measured down from the column base at 1000, so each pedestal runs from 200 to 1000.
  // Section 11 and material 1 are the ones the columns were made with.
  ASSERT_TRUE(M().TR_CreatePedestals({c1, c2}, 800, &keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(UndoCount(), entries + 1);
  for (size_t i = 0; i < 2; ++i) {
    const T_MEMB_D& p = Rec(keys[i]);
    EXPECT_EQ(p.nMembType, 102);
    EXPECT_EQ(p.nSectK, 11u);
    EXPECT_EQ(p.nMatlK, 1u);
    EXPECT_EQ(p.nStorK, kBase);
    EXPECT_EQ(Ends(keys[i])[0].z, 200);
    EXPECT_EQ(Ends(keys[i])[1].z, 1000);
  }
  EXPECT_EQ(Ends(keys[1])[1].x, 6000);

  // Only the new column gets one; when every column has one, nothing happens.
  const UINT c3 = Column(0, 6000);
  // Columns that already have a pedestal are skipped rather than failing the call, unlike
  // footings, and the key list holds only the new one.
  ASSERT_TRUE(M().TR_CreatePedestals({c1, c3, c2}, 500, &keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Ends(keys[0])[1], (T_POINT3D{0, 6000, 1000}));
  const ModelSnapshot all = Snap(db);
  const int allEntries = UndoCount();
  EXPECT_FALSE(M().TR_CreatePedestals({c1, c2, c3}, 500, &keys));
  EXPECT_FALSE(M().TR_CreatePedestals({c1}, 0, &keys));
  EXPECT_EQ(Snap(db), all);
  EXPECT_EQ(UndoCount(), allEntries);

  // The three entries are the second pedestal call, column c3 and the first pedestal call. Undoing
  // them leads back to the snapshot with only c1 and c2, which also relies on the refused calls
  // having added no entry.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(3));
  EXPECT_EQ(Snap(db), columns);
}

}  // namespace
