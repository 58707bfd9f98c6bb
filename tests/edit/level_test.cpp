// Level move (LM), link (LK) and unlink (UK): the level part of the members' offset records,
// the distance checks, the slab filter of LK and the links UK removes.
#include "edit/edittestfixture.h"

#include <cmath>

#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classoffs.h"
#include "platform/db/mathfunc.h"

namespace {

class LevelTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    CRegistry::Reload();  // the preferences' defaults: the level move limit is 3000
  }
  void TearDown() override {
    EditTest::TearDown();
    CRegistry::Reload();
  }
  CClassOffs* Offs() { return DB()->GetTable<CClassOffs>(); }
  T_OFFS_D Offset(UINT key) {
    T_OFFS_D rec;
    EXPECT_TRUE(Offs()->Get(key, rec));
    return rec;
  }
  // A slab on the corners, given as global points.
  UINT Slab(const std::vector<T_POINT3D>& corners) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 2;
    p.nStorK = k1F;
    p.nMembType = 301;
    p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(301, 200);
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateByPolygon(corners, p, 1, &keys));
    return keys.empty() ? 0 : keys.front();
  }
  CTempFolder tmp;
  CScopedEnv env{"XDG_CONFIG_HOME", tmp.Path().string()};
};

TEST_F(LevelTest, DistancesOfZeroOrPastTheLimitAreAskedAgain) {
  struct Case {
    const char* distance;
    const char* refusal;  // null: accepted
  };
  const UINT beam = Beam(0, 0, 6000, 0);
  Settle();
  for (const Case& c : {Case{"0", "IDS_MAIN_COMMAND_INVALID_DISTANCE"}, Case{"3000.5", "box"}, Case{"-3000", nullptr}}) {
    SCOPED_TRACE(c.distance);
    modal.clear();
    Select({}, {beam});
    TypeAll({"LM", c.distance});
    if (c.refusal) {
      ASSERT_EQ(modal.size(), 1u);
      if (std::string(c.refusal) != "box") {
        EXPECT_EQ(modal[0], T(c.refusal));
      }
      EXPECT_EQ(h->GetStep(), 3);
      EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_LM_DISTANCE"));
      EXPECT_FALSE(Offs()->Exist(beam));
      h->EndCommand(TRUE, TRUE);
    } else {
      EXPECT_TRUE(modal.empty());
      EXPECT_EQ(h->GetStep(), 0);
      EXPECT_DOUBLE_EQ(Offset(beam).dLevelDist, -3000.0);
    }
  }
}

TEST_F(LevelTest, ASlabAndABeamMoveInOneStepKeepingTheEccentricities) {
  const UINT beam = Beam(0, 0, 6000, 0);
  const UINT slab = Slab({{0, 0, 4000}, {6000, 0, 4000}, {6000, 6000, 4000}, {0, 6000, 4000}});
  {
    T_OFFS_D ecc;
    ecc.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
    ecc.dEcc1 = 50;
    Offs()->TR_Add(beam, ecc);
  }
  Settle();
  Select({}, {slab, beam});
  TypeAll({"LM", "300"});
  EXPECT_EQ(Undos(), 1);
  const T_OFFS_D b = Offset(beam), s = Offset(slab);
  EXPECT_EQ(b.nLevelType, T_OFFS_D::LEVEL_MEMB);
  EXPECT_EQ(s.nLevelType, T_OFFS_D::LEVEL_SLAB);
  for (const T_OFFS_D& r : {b, s}) {
    EXPECT_EQ(r.nLevelMode, 0);
    EXPECT_DOUBLE_EQ(r.dLevelDist, 300.0);
    EXPECT_DOUBLE_EQ(r.dLevelVecX, 0.0);
    EXPECT_DOUBLE_EQ(r.dLevelVecY, 0.0);
    EXPECT_DOUBLE_EQ(r.dLevelVecZ, 300.0);
  }
  EXPECT_EQ(b.nOffsType, T_OFFS_D::OFFS_BY_DISPLACEMENT);
  EXPECT_DOUBLE_EQ(b.dEcc1, 50.0);
}

// Along the normal, a wall still moves straight up: whatever its record held in x and y.
TEST_F(LevelTest, ThePlaneNormalFormMovesWallsVertically) {
  CTestEnvMgr::Set("Ovra210", "yes");
  const UINT wall = LineMemb(0, 0, 6000, 0, 202);
  {
    T_OFFS_D old;
    old.nLevelType = T_OFFS_D::LEVEL_MEMB;
    old.dLevelVecX = 40;
    old.dLevelVecY = 70;
    Offs()->TR_Add(wall, old);
  }
  Settle();
  Select({}, {wall});
  TypeAll({"LM", "T", "250"});
  const T_OFFS_D r = Offset(wall);
  EXPECT_EQ(r.nLevelMode, 1);
  EXPECT_DOUBLE_EQ(r.dLevelVecX, 0.0);
  EXPECT_DOUBLE_EQ(r.dLevelVecY, 0.0);
  EXPECT_DOUBLE_EQ(r.dLevelVecZ, 250.0);
}

TEST_F(LevelTest, AColumnLinkedToATiltedSlabReachesItAlongItsAxisAndUnlinkFreesIt) {
  // A slab whose normal is 60 degrees from the vertical.
  const double rise = 1000.0 * std::tan(60.0 * CMathFunc::m_trrad);
  const UINT slab = Slab({{0, 0, 2000}, {1000, 0, 2000 + rise}, {1000, 1000, 2000 + rise}, {0, 1000, 2000}});
  const UINT col = Column(3000, 3000);
  const UINT beam = Beam(5000, 0, 9000, 0);
  {
    T_OFFS_D lvl;
    lvl.nLevelType = T_OFFS_D::LEVEL_SLAB;
    lvl.nLevelMode = 1;
    lvl.dLevelDist = 100;
    lvl.dLevelVecX = 1;
    lvl.dLevelVecZ = 2;
    Offs()->TR_Add(slab, lvl);
  }
  Settle();

  Type("LK");
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_SELECT_BOUNDARY_SLAB"));
  EXPECT_TRUE(view.IsViewToggleOn(33723));
  Select({}, {slab});
  Type("");
  EXPECT_FALSE(view.IsViewToggleOn(33723));  // members are picked next
  EXPECT_EQ(Prompt(), T("IDS_MAIN_CMD_SELECT_LINK_MEMB"));
  Select({}, {col, beam});
  Type("");
  EXPECT_EQ(h->GetStep(), 0);
  const T_OFFS_D c = Offset(col), b = Offset(beam);
  EXPECT_EQ(c.nLevelType, T_OFFS_D::LEVEL_LINKED);
  EXPECT_EQ(c.nLinkSlabK, slab);
  EXPECT_NEAR(c.dLevelDist, 200.0, 1e-6);
  EXPECT_NEAR(c.dLevelVecZ, 200.0, 1e-6);
  EXPECT_DOUBLE_EQ(b.dLevelDist, 100.0);
  EXPECT_DOUBLE_EQ(b.dLevelVecX, 1.0);

  // Unlinking the slab frees every member linked to it, also those not selected.
  Select({}, {slab});
  Type("UK");
  EXPECT_FALSE(Offs()->Exist(col));
  EXPECT_FALSE(Offs()->Exist(beam));
  EXPECT_EQ(LastUndoName(), "Disconnect Link");
}

TEST_F(LevelTest, TheSlabFilterOfLinkIsOffAfterACancel) {
  Type("LK");
  EXPECT_TRUE(view.IsViewToggleOn(33723));
  Type("");  // no slab picked: the command ends
  EXPECT_EQ(h->GetStep(), 0);
  EXPECT_FALSE(view.IsViewToggleOn(33723));
}

}  // namespace
