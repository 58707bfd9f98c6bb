// MA and CMatchMemberAttribute: what is copied to targets of the same kind, what is left out,
// and when the step is kept.
#include "edit/groupfixture.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classclwz.h"
#include "platform/db/classfnld.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classsdir.h"
#include "platform/db/initctrl.h"
#include "src/edit/editmatchattr.h"

namespace {

// Copies attributes from a source member to targets through MA, then checks records, messages and
// undo count. Match selects the source, starts the command, selects the targets and confirms with
// an empty answer; the command then waits for more targets, so another Match needs EndCommand
// first. Switches sets beforehand, through the preferences, which attributes take part. For
// releases, slab directions and floor finishes, a source without a record removes the targets'
// record.
class MatchAttrTest : public GroupTest {
 protected:
  static constexpr UINT kColSect2 = 12;

  void SetUp() override {
    // The data members are built before SetUp runs, so XDG_CONFIG_HOME already points to the
    // temporary folder when the registry is reloaded.
    CRegistry::Reload();
    GroupTest::SetUp();
    {
      CDBCommandGuard step(DB(), "fixture");
      AddSection(kColSect2, 101);
    }
    Settle();
  }
  void TearDown() override {
    GroupTest::TearDown();
    CRegistry::Reload();
  }
  // Every match switch on except those listed, which are off.
  void Switches(const std::vector<int>& off) {
    T_PREFERENCE pref;
    pref.Initialize();
    // Switches count from 1 and the array from 0: switch 13 clears nMatch[12]. The list must
    // therefore not hold a 0.
    for (int n : off) pref.nMatch[static_cast<size_t>(n - 1)] = 0;
    ASSERT_TRUE(CInitCtrl::SetPreference(pref));
  }
  CClassFrls* Frls() { return DB()->GetTable<CClassFrls>(); }
  void Release(UINT memb) {
    T_FRLS_D r;
    r.nRelJ = {0, 0, 0, 0, 1, 1};
    Frls()->TR_Replace(memb, r);
    Settle();
  }
  // MA with the source picked first, then the targets.
  void Match(UINT source, const std::vector<UINT>& targets) {
    Select({}, {source});
    Type("MA");
    Select({}, targets);
    Type("");
  }

  // Must stay above m_xdg, whose initializer reads this path; members are built in order of
  // declaration.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
};

TEST_F(MatchAttrTest, AColumnSourceChangesOnlyTheColumnTargetsAndReportsTheOthers) {
  const UINT source = Column(0, 0), col = Column(6000, 0);
  const UINT beam = BeamAt(3000);
  {
    T_MEMB_D r = *DB()->GetClassMemb()->Find(source);
    // The source is changed after creation so that it differs from col in section and angle, and a
    // copied value shows.
    r.nSectK = kColSect2;
    r.dAngle = 30;
    DB()->GetClassMemb()->TR_Modify(source, r);
  }
  Settle();
  // Copied by value; a pointer would follow the record and show its state after the match.
  const T_MEMB_D beamBefore = *DB()->GetClassMemb()->Find(beam);
  Match(source, {beam, col});
  EXPECT_EQ(DB()->GetClassMemb()->Find(col)->nSectK, kColSect2);
  EXPECT_EQ(DB()->GetClassMemb()->Find(col)->dAngle, 30);
  EXPECT_EQ(*DB()->GetClassMemb()->Find(beam), beamBefore);
  EXPECT_TRUE(Said(T("IDS_MAIN_COMMAND_MATCH_EXCLUDE_MEMB")));
  EXPECT_EQ(Undos(), 1);
  EXPECT_EQ(LastUndoName(), T("IDS_DB_Match_Memb_Attr"));
  EXPECT_EQ(Prompt(), T("IDS_MAIN_Select_Target"));  // waiting for the next targets
}

TEST_F(MatchAttrTest, EndReleasesFollowTheSourceEvenWithEveryMemberRecordSwitchOff) {
  struct Case {
    const char* name;
    std::vector<int> off;
    bool bSourceReleased;
  };
  // First the target has releases and the source none, so the target's record goes. Then six
  // switches are off, yet copying the releases alone is enough for the step to be kept.
  const Case cases[] = {
      {"a source without releases takes the targets' away", {}, false},
      {"only releases switched on: copied and kept", {1, 2, 3, 4, 6, 20}, true},
  };
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Switches(c.off);
    const UINT source = BeamAt(y), target = BeamAt(y + 1000);
    y += 5000;
    if (c.bSourceReleased)
      Release(source);
    else
      Release(target);
    Match(source, {target});
    EXPECT_EQ(Frls()->Exist(target), c.bSourceReleased ? TRUE : FALSE);
    EXPECT_EQ(Undos(), 1);
    EXPECT_FALSE(Said(T("IDS_MAIN_COMMAND_MATCH_NOT_MEMB")));
    h->EndCommand(TRUE, TRUE);
    Settle();
  }
}

TEST_F(MatchAttrTest, NothingToCopyIsReportedAndLeavesNoStep) {
  // Switches 5, 7 and 11 stay on, yet two beams alike in section and type give them nothing to
  // copy, and no empty step is kept.
  Switches({1, 2, 3, 4, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  const UINT source = BeamAt(0), target = BeamAt(1000);
  Settle();
  Match(source, {target});
  EXPECT_TRUE(Said(T("IDS_MAIN_COMMAND_MATCH_NOT_MEMB")));
  EXPECT_EQ(Undos(), 0);
}

TEST_F(MatchAttrTest, CraneGirderTargetsMoveToTheSourcesCraneAndOtherSourcesTakeThemOff) {
  const UINT g1 = BeamAt(0, kBeamSect, 231), g2 = BeamAt(1000, kBeamSect, 231), g3 = BeamAt(2000, kBeamSect, 231);
  const UINT beam = BeamAt(3000);
  ASSERT_TRUE(g1 && g2 && g3 && beam);
  CClassClwz* pClwz = DB()->GetTable<CClassClwz>();
  T_CLWZ_D a, b;
  a.girders = {g1};
  b.girders = {g2};
  ASSERT_TRUE(pClwz->TR_Add(1, a));
  ASSERT_TRUE(pClwz->TR_Add(2, b));
  Settle();
  Match(g1, {g2, g3});
  // g2 leaves record 2 and g3, which was in neither, joins after it. Record 2 stays in the table
  // with an empty list.
  EXPECT_EQ(pClwz->Find(1)->girders, (std::vector<UINT>{g1, g2, g3}));
  EXPECT_TRUE(pClwz->Find(2)->girders.empty());
  EXPECT_EQ(Undos(), 1);
  h->EndCommand(TRUE, TRUE);

  Match(beam, {g3});
  // An ordinary beam as source turns g3 from type 231 into 201, and g3 leaves the girder list with
  // that change.
  EXPECT_EQ(DB()->GetClassMemb()->GetMembType(g3), 201);
  EXPECT_EQ(pClwz->Find(1)->girders, (std::vector<UINT>{g1, g2}));
}

TEST_F(MatchAttrTest, TheSourceAmongTheTargetsStaysAsItWas) {
  const UINT source = BeamAt(0), target = BeamAt(1000);
  {
    T_MEMB_D r = *DB()->GetClassMemb()->Find(target);
    r.nSectK = kBeamSect2;
    DB()->GetClassMemb()->TR_Modify(target, r);
  }
  Release(target);
  const T_MEMB_D sourceBefore = *DB()->GetClassMemb()->Find(source);
  const T_MBTP_D typeBefore = Mbtp(source);
  Match(source, {source, target});
  EXPECT_EQ(*DB()->GetClassMemb()->Find(source), sourceBefore);
  EXPECT_EQ(Mbtp(source), typeBefore);
  EXPECT_FALSE(Frls()->Exist(source));
  // The target took the source's section, so the match did run despite the source being in the
  // list.
  EXPECT_EQ(DB()->GetClassMemb()->Find(target)->nSectK, kBeamSect);
}

TEST_F(MatchAttrTest, SlabsTakeTheSourcesDirectionOrLoseTheirsUnderSwitch13) {
  const UINT source = Slab(0, 0, 3000, 3000), bare = Slab(4000, 0, 7000, 3000), turned = Slab(8000, 0, 11000, 3000);
  const UINT plain = Slab(12000, 0, 15000, 3000);
  CClassSdir* pSdir = DB()->GetTable<CClassSdir>();
  ASSERT_TRUE(pSdir->TR_Replace({source, turned}, {T_SDIR_D{1, 30.0}, T_SDIR_D{1, 45.0}}));
  Settle();
  Switches({13});
  Match(source, {bare, turned});
  EXPECT_FALSE(pSdir->Exist(bare)) << "switch 13 off";
  h->EndCommand(TRUE, TRUE);
  Settle();

  Switches({});
  Match(source, {bare, turned});
  for (UINT k : {bare, turned}) ASSERT_TRUE(pSdir->Exist(k)) << k;
  // bare gains a record and the 45 of turned is overwritten by 30, both in one undo step.
  EXPECT_EQ(*pSdir->Find(bare), (T_SDIR_D{1, 30.0}));
  EXPECT_EQ(*pSdir->Find(turned), (T_SDIR_D{1, 30.0}));
  EXPECT_EQ(Undos(), 1);
  h->EndCommand(TRUE, TRUE);
  Settle();

  // A source without a direction takes the targets' away.
  Match(plain, {turned});
  EXPECT_FALSE(pSdir->Exist(turned));
  EXPECT_TRUE(pSdir->Exist(bare));
}

TEST_F(MatchAttrTest, RoomsTakeTheSourcesFloorFinishOrLoseTheirsUnderSwitch6) {
  const UINT source = Slab(0, 0, 3000, 3000, 312), bare = Slab(4000, 0, 7000, 3000, 312);
  const UINT other = Slab(8000, 0, 11000, 3000, 312), plain = Slab(12000, 0, 15000, 3000, 312);
  const UINT slab = Slab(16000, 0, 19000, 3000);
  ASSERT_NE(plain, 0u);
  CClassFnld* pFnld = DB()->GetTable<CClassFnld>();
  ASSERT_TRUE(pFnld->TR_Replace(source, T_FNLD_D{7}));
  ASSERT_TRUE(pFnld->TR_Replace(other, T_FNLD_D{9}));
  Settle();
  Switches({6});
  Match(source, {bare, other});
  EXPECT_FALSE(pFnld->Exist(bare)) << "switch 6 off";
  // With the switch off an existing finish is left alone too: it neither becomes 7 nor disappears.
  EXPECT_EQ(*pFnld->Find(other), T_FNLD_D{9});
  h->EndCommand(TRUE, TRUE);
  Settle();

  Switches({});
  const int nUndos = Undos();
  // The slab has type 301 and the rooms 312, so it is left out while both rooms are written in one
  // step.
  Match(source, {bare, other, slab});
  for (UINT k : {bare, other}) {
    ASSERT_TRUE(pFnld->Exist(k)) << k;
    EXPECT_EQ(*pFnld->Find(k), T_FNLD_D{7}) << k;
  }
  EXPECT_FALSE(pFnld->Exist(slab)) << "a slab is no room";
  EXPECT_EQ(Undos(), nUndos + 1);
  h->EndCommand(TRUE, TRUE);
  Settle();

  // A room without a finish takes the targets' away.
  Match(plain, {other});
  EXPECT_FALSE(pFnld->Exist(other));
  // bare was not a target this time and keeps the finish copied to it before.
  EXPECT_TRUE(pFnld->Exist(bare));
}

}  // namespace
