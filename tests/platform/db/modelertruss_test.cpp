// Adding a generated truss to the model: placement, reuse of the insertion points, member types
// and sections by kind, the truss set, one undo step, the progress, and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemg.h"
#include "platform/db/modelertruss.h"
#include "platform/db/pontkeybyno.h"
#include "platform/db/textprogressctrl.h"
#include "platform/db/trussmodel.h"
#include "shippedcatalogue.h"

namespace {

// Records the range and counts the steps. The bounds start at -1, so a range that was not set
// cannot pass for a real one.
struct CountingProgress : CTextProgressCtrl {
  void SetRange(int lo, int hi) override {
    nLower = lo;
    nUpper = hi;
  }
  void SetPos(int) override {}
  void StepIt() override { ++nSteps; }
  int nLower = -1, nUpper = -1, nSteps = 0;
};

class ModelerTrussTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    LoadShippedCatalogue();
    // Message keys now give the catalogue's texts, which the tests compare with what the modeler
    // writes. TearDown takes the function out again because it is set for the whole program.
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    ModelerFixture::TearDown();
  }
  // A model point at a global position with a number.
  UINT AddPoint(UINT key, UINT no, double x, double y, double z) {
    // The key and the number are separate, so tests can make them differ. The guard makes an undo
    // step, which is why tests clear the history after adding points.
    CDBCommandGuard step(&db, "points");
    T_PONT_D rec = db.GetClassPont()->ConvertGCSToPosOfStory(x, y, z);
    rec.nNo = no;
    EXPECT_TRUE(db.GetClassPont()->PrivateAdd(key, rec));
    return key;
  }
  // A small truss standing along y in its frame: a lower chord 1-2-3, an upper node 4 over 2,
  // two diagonals and a vertical.
  void MakeTruss() {
    nodes[1] = {0, 0, 0};
    nodes[2] = {0, 5, 0};
    nodes[3] = {0, 10, 0};
    nodes[4] = {0, 5, 2};
    // Elements 4 and 6 join the same two nodes under different kinds, so the expected types and
    // sections can only come from the kind.
    elems[1] = {1, 2, kTrussLowerChord};
    elems[2] = {2, 3, kTrussLowerChord};
    elems[3] = {1, 4, kTrussUpperChord};
    elems[4] = {4, 3, kTrussUpperChord};
    elems[5] = {2, 4, kTrussVertical};
    elems[6] = {4, 3, kTrussDiagonal};
  }
  int Create(UINT b1, UINT b2, UINT i1, UINT i2, CTextProgressCtrl* pBar = nullptr) {
    // Material 7, then the sections for upper chord (11), lower chord (12) and the remaining
    // elements (13). A result of 0 means refused.
    return CModelerTruss::CreateTruss(nodes, elems, 7, 11, 12, 13, 2.5, b1, b2, i1, i2, pBar);
  }
  CTrussNodeMap nodes;
  CTrussElemMap elems;
};

TEST_F(ModelerTrussTest, TheTrussIsPlacedRigidlyOnTheInsertionPointsInOneStep) {
  AddPoint(1, 1, 1000, 2000, 3000);
  // The insertion points are 8000 apart while the base nodes are 10 apart: the second point gives
  // the direction and must not stretch the truss.
  AddPoint(2, 2, 1000 + 8000, 2000, 3000);
  db.GetUndoCtrl()->Clear();
  MakeTruss();
  CountingProgress bar;
  ASSERT_NE(Create(1, 3, 1, 2, &bar), 0);

  // Base 1 -> base 3 (along +y, 10 long) now runs along +x from point 1; no scaling.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 5) << "point 1 reused, three new";
  const std::vector<UINT> membs = Keys(db.GetClassMemb());
  ASSERT_EQ(membs.size(), 6u);
  auto endsOf = [&](UINT m) {
    const T_MEMB_D* r = db.GetClassMemb()->Find(m);
    return std::make_pair(Pos(r->nodes[0]), Pos(r->nodes[1]));
  };
  const auto [a, b] = endsOf(membs[0]);
  EXPECT_NEAR(a.x, 1000, 1e-6);
  EXPECT_NEAR(b.x, 1005, 1e-6);
  EXPECT_NEAR(b.y, 2000, 1e-6);
  EXPECT_EQ(db.GetClassMemb()->Find(membs[0])->nodes[0], 1u) << "base node 1 sits on insertion point 1";
  // Element 4 runs from node 4 to node 3: the height of 2 gives z = 3002, and the length of 10
  // gives x = 1010.
  const auto [top, end] = endsOf(membs[3]);
  EXPECT_NEAR(top.z, 3002, 1e-6);
  EXPECT_NEAR(end.x, 1010, 1e-6);

  // Types and sections by kind, in the order of the member keys.
  const int types[] = {251, 251, 251, 251, 252, 252};
  // Elements 1 and 2 are lower chord, 3 and 4 upper chord, 5 the vertical and 6 the diagonal.
  const UINT sects[] = {12, 12, 11, 11, 13, 13};
  for (size_t i = 0; i < membs.size(); ++i) {
    const T_MEMB_D* r = db.GetClassMemb()->Find(membs[i]);
    EXPECT_EQ(r->nMembType, types[i]) << i;
    EXPECT_EQ(r->nSectK, sects[i]) << i;
    EXPECT_EQ(r->nMatlK, 7u) << i;
  }
  const CClassMemg* pMemg = db.GetTable<CClassMemg>();
  ASSERT_EQ(pMemg->GetCount(), 1);
  const T_MEMG_D& set = pMemg->GetRecords().begin()->second;
  EXPECT_EQ(set.nKind, T_MEMG_D::KIND_TRUSS_SET);
  EXPECT_EQ(set.membs, membs);
  // One step per element, so the bar ends exactly at its upper bound.
  EXPECT_EQ(bar.nUpper, 6);
  EXPECT_EQ(bar.nSteps, 6);

  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"));
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Keys(db.GetClassPont()), (std::vector<UINT>{1, 2}));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0);
  EXPECT_EQ(pMemg->GetCount(), 0);
}

TEST_F(ModelerTrussTest, RefusalsWriteOneLineAndChangeNothing) {
  AddPoint(1, 1, 0, 0, 3000);
  AddPoint(2, 2, 8000, 0, 3000);
  AddPoint(3, 3, 0, 0, 4000);  // over point 1
  db.GetUndoCtrl()->Clear();
  MakeTruss();
  struct Case {
    UINT b1, b2, i1, i2;
    const char* key;
  };
  // Base node 9 and insertion points 5 and 0 do not exist. The last two cases name existing points
  // that coincide in plan, such as base nodes 2 and 4, both at (0, 5): they differ in height alone
  // and give no direction to turn the truss to.
  const Case cases[] = {
      {1, 9, 1, 2, "IDS_DB_TRUSS_NO_BASE_NODE"},
      {1, 3, 1, 5, "IDS_DB_TRUSS_NO_INSERT_POINT"},
      {1, 3, 0, 2, "IDS_DB_TRUSS_NO_INSERT_POINT"},
      {1, 3, 1, 3, "IDS_DB_TRUSS_INSERT_SAME_PLAN"},
      {2, 4, 1, 2, "IDS_DB_TRUSS_BASE_SAME_PLAN"},
  };
  for (const Case& c : cases) {
    LinePrinter out;
    EXPECT_EQ(Create(c.b1, c.b2, c.i1, c.i2), 0) << c.key;
    ASSERT_EQ(out.lines.size(), 1u) << c.key;
    // Searches within the line, as the text may stand among other words.
    EXPECT_NE(out.lines[0].find(CMsgDll::pfuncLoadStr(c.key)), std::string::npos) << c.key;
    EXPECT_EQ(db.GetClassPont()->GetCount(), 3) << c.key;
    EXPECT_EQ(db.GetClassMemb()->GetCount(), 0) << c.key;
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0) << c.key;
  }
}

TEST_F(ModelerTrussTest, APointIsFoundByItsNumberAfterDeletions) {
  AddPoint(1, 1, 0, 0, 3000);
  AddPoint(2, 2, 100, 0, 3000);
  AddPoint(3, 3, 200, 0, 3000);
  {
    CDBCommandGuard step(&db, "renumber");
    // Deleted first, so that number 1 is free when the point with key 3 takes it.
    db.GetClassPont()->PrivateDel(1);
    T_PONT_D r = *db.GetClassPont()->Find(3);
    r.nNo = 1;
    db.GetClassPont()->PrivateModify(3, r);
  }
  const CClassPont& p = *db.GetClassPont();
  // Number 1 now belongs to key 3, so taking the number for the key would fail here. Number 3 is
  // no longer in use and gives 0, as does number 0.
  EXPECT_EQ(GetPontKeyByNo(p, 1), 3u);
  EXPECT_EQ(GetPontKeyByNo(p, 2), 2u);
  EXPECT_EQ(GetPontKeyByNo(p, 3), 0u);
  EXPECT_EQ(GetPontKeyByNo(p, 0), 0u);
}

}  // namespace
