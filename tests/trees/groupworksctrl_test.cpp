// The member-group tree on an in-memory tree: its layout in both modes, the labels, marks and
// strength icons of the groups, the keys a selection stands for, the update handling and the
// looks of the items.
#include "src/trees/groupworksctrl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultreserved.h"

namespace {

// The tree with the design-data query answered by the test.
class GroupTree : public CGroupWorksCtrl {
 public:
  // Keys of the groups reported as having design data edited by the user, which gives their labels
  // the M mark.
  std::set<UINT> userData;

 protected:
  BOOL IsUserDgnEditData(UINT nGroupK) const override { return userData.count(nGroupK) ? TRUE : FALSE; }
};

// A bolted-connection proposal: names by section key, compared as texts.
class FakeBoltConn : public IBoltConnTable {
 public:
  // Connection kind by section key. A key may also carry the top bit, as 0x8000000B does for
  // section 11, which lets one section appear twice.
  std::map<UINT, int> kinds;
  std::map<UINT, std::vector<UINT>> members;
  std::map<UINT, std::string> names;

  void GetPossibleBoltConnectionGroupList(std::map<UINT, int>& k, std::map<UINT, std::vector<UINT>>& m) const override {
    k = kinds;
    m = members;
  }
  // An unknown section gives an empty name instead of failing.
  std::string GetBoltConnName(UINT nSectK) const override {
    auto it = names.find(nSectK);
    return it == names.end() ? std::string() : it->second;
  }
  BOOL CompareSectionNames(const std::string& a, const std::string& b) const override { return a < b ? TRUE : FALSE; }
};

// Gives each test a new document with a few sections, a thickness and members, and a tree attached
// to it. Groups are added by the tests inside a command guard, whose end lets the tree see the
// change. Results such as strength ratios go to the separate post database.
class GroupTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's settings. The
    // variable has to be set before the registry is reloaded, or the reload would not look in this
    // directory.
    m_config = std::filesystem::temp_directory_path() / ("calyra-grouptree-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CTestEnvMgr::Reset();
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    post = doc.GetMDBCtrl()->GetDBPost();
    {
      CDBCommandGuard step(db, "fixture");
      T_SECT_D s;
      s.strName = "H400";
      db->GetTable<CClassSect>()->PrivateAdd(1, s);
      s.strName = "H200";
      db->GetTable<CClassSect>()->PrivateAdd(2, s);
      T_THIK_D t;
      t.strName = "T200";
      // The thickness has the same key 1 as section H400. The member type decides which table the
      // key refers to, so key 1 means H400 for the beams and T200 for the wall.
      db->GetTable<CClassThik>()->PrivateAdd(1, t);
      for (UINT k = 1; k <= 9; ++k) AddMember(k, 201, 1);
      AddMember(20, 202, 1);  // a wall of thickness T200
    }
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  void TearDown() override {
    CTestEnvMgr::Reset();
    std::filesystem::remove_all(m_config);
  }

  void AddMember(UINT nKey, int nType, UINT nSectK) {
    T_MEMB_D m;
    m.nMembType = nType;
    m.nSectK = nSectK;
    db->GetClassMemb()->PrivateAdd(nKey, m);
  }
  // Call it with a command open on the model database, as the record is added as part of that
  // command. The returned key is what AddGroup takes as its user group.
  UINT AddUgrp(const std::string& name, int nType) {
    CClassUgrp* p = db->GetTable<CClassUgrp>();
    const UINT k = p->GetNewKey();
    T_UGRP_D u;
    u.strName = name;
    u.nType = nType;
    p->TR_Add(k, u);
    return k;
  }
  // Here membs holds modelling members and prels analysis members; the labels count one or the
  // other depending on mode and type. A user group key of 0 means none, and the key is not
  // checked, so a test can also point to a user group that does not exist.
  UINT AddGroup(const std::string& name, int nType, UINT nUgrpK, const std::vector<UINT>& membs, int nFix = 0,
                int nDesign = 0, int nLock = 0, const std::vector<UINT>& prels = {}) {
    CClassMgrp* p = db->GetTable<CClassMgrp>();
    const UINT k = p->GetNewKey();
    T_MGRP_D r;
    r.strName = name;
    r.nType = nType;
    r.nUgrpK = nUgrpK;
    r.membs = membs;
    r.prels = prels;
    r.nFixGroup = nFix;
    r.nGroupDesign = nDesign;
    r.nLockResult = nLock;
    p->TR_Add(k, r);
    return k;
  }
  // Needs a command open on the post database, not on the model. The key is that of an analysis
  // member, as listed in a group's prels.
  void SetRatio(UINT nPMembK, double dRatio) {
    T_PRSTR_D r;
    r.dRatio0 = dRatio;
    post->GetTable<CClassPRstr>()->TR_Add(nPMembK, r);
  }

  // The items of the tree in order, one "code|text|image" line each, without indentation.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      lines.push_back(std::to_string(kit.GetItemData(h)) + "|" + kit.GetItemText(h) + "|" +
                      std::to_string(kit.GetItemImage(h)));
    return lines;
  }
  std::vector<UINT> Codes() const {
    std::vector<UINT> codes;
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h)) codes.push_back(kit.GetItemData(h));
    return codes;
  }
  // Matches the whole label, counts included, so "B(5)" stops matching once the group's size
  // changes. Where several items share a text, the first in tree order is returned; 0 means none.
  HTREEITEM Find(const std::string& text) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemText(h) == text) return h;
    return 0;
  }
  HTREEITEM FindCode(UINT nCode) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode) return h;
    return 0;
  }
  // The texts of the children of the item of that text.
  std::vector<std::string> ChildrenOf(const std::string& text) const {
    std::vector<std::string> texts;
    for (HTREEITEM h = kit.GetChildItem(Find(text)); h; h = kit.GetNextSiblingItem(h))
      texts.push_back(std::to_string(kit.GetItemData(h)) + "|" + kit.GetItemText(h) + "|" +
                      std::to_string(kit.GetItemImage(h)));
    return texts;
  }
  // Replaces the selection, then returns the keys in the order the tree collects them. They are
  // not sorted here, so tests can check that order.
  std::vector<UINT> SelectedKeys(std::initializer_list<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
    std::vector<UINT> keys;
    tree.GetSelectedGroupKeys(keys);
    return keys;
  }

  std::filesystem::path m_config;
  // Members are destroyed in reverse order, so the tree goes first, then the kit, and the document
  // they work on goes last. Keep this order when adding fields.
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  DB_CDataBase* post = nullptr;
  CMemTreeKit kit;
  GroupTree tree;
};

TEST_F(GroupTreeTest, AnEmptyModelShowsEveryBranchExpandedInItsOrder) {
  // The order is fixed and not numeric: 1401 stands between 701 and 901, and 1101 comes last.
  const std::vector<UINT> pre = {0, 40, 100, 101, 201, 301, 401, 601, 701, 1401, 901, 1001, 1201, 1301, 1101};
  tree.BuildGroupTree(1);
  EXPECT_EQ(Codes(), pre);
  EXPECT_EQ(kit.Dump(),
            "0|그룹핑|0\n  40|정밀도 지정|0\n  100|부재별 그룹핑|0\n    101|기둥|1\n    201|보|2\n    301|작은 보|3\n"
            "    401|벽|4\n    601|가새|5\n    701|슬래브|6\n    1401|철골계단|10\n    901|기초|11\n"
            "    1001|비구조 콘크리트벽|27\n    1201|중도리|74\n    1301|띠장|75\n    1101|트러스|72\n");
  for (HTREEITEM h : {kit.GetRootItem(), FindCode(100)}) EXPECT_TRUE(kit.IsExpanded(h));

  std::vector<UINT> withStairs = pre;
  // Index 9 is the place of 1401, so the stairs branch 801 lands between 701 and 1401.
  withStairs.insert(withStairs.begin() + 9, 801);
  CTestEnvMgr::Set("AllowAllUserGrouping", "yes");
  tree.BuildGroupTree(1);
  EXPECT_EQ(Codes(), withStairs);
  // The setting is taken back first, so that the stairs branch seen next is due to the result mode
  // alone.
  CTestEnvMgr::Reset();
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  EXPECT_EQ(Codes(), withStairs);
  EXPECT_EQ(kit.GetItemText(FindCode(801)) + "|" + std::to_string(kit.GetItemImage(FindCode(801))), "계단|10");

  FakeBoltConn conn;
  tree.SetBoltConnTable(&conn);
  tree.BuildGroupTree(1);
  std::vector<UINT> withConnections = withStairs;
  // The connection branches depend on a table being set and follow after the usual ones. They show
  // up even though this proposal is empty.
  withConnections.insert(withConnections.end(), {1505, 1507, 1509});
  EXPECT_EQ(Codes(), withConnections);
  EXPECT_EQ(kit.GetItemImage(FindCode(1505)), CGroupWorksCtrl::IMG_CONNECTION + 4);
  EXPECT_EQ(kit.GetItemImage(FindCode(1507)), CGroupWorksCtrl::IMG_CONNECTION + 3);
  EXPECT_EQ(kit.GetItemImage(FindCode(1509)), CGroupWorksCtrl::IMG_CONNECTION + 1);
  // The table is local to the test while the tree lives on in the fixture, so the pointer must be
  // cleared before the table goes out of scope.
  tree.SetBoltConnTable(nullptr);
}

TEST_F(GroupTreeTest, GroupLabelsShowMarksSizesAndCounts) {
  UINT nMarked[4] = {};
  {
    CDBCommandGuard step(db, "groups");
    const UINT b = AddUgrp("B", 271);
    AddGroup("B_1", 271, b, {1, 2, 3});
    AddGroup("B_2", 271, b, {4, 5});
    AddGroup("B_3", 271, b, {}, /*fix*/ 1);
    AddGroup("B_4", 271, b, {});  // empty and not fixed: not listed
    AddGroup("BR", 206, 0, {});   // an empty brace group is always listed
    // F1 has a single group and F2 has two. A foundation user group with one group is shown as
    // that group directly (902), and only one with more gets a level of its own (903).
    const UINT f1 = AddUgrp("F1", 103);
    AddGroup("F1_a", 103, f1, {6});
    const UINT f2 = AddUgrp("F2", 103);
    AddGroup("F2_a", 103, f2, {7});
    AddGroup("F2_b", 103, f2, {8, 9});
    const UINT t = AddUgrp("T", 251);
    AddGroup("T_a", 251, t, {1, 2});
    AddGroup("T_b", 251, t, {3});
    AddGroup("T_c", 252, t, {4});
    // The stair groups have different types, 264 and 316. Under the user group both lose the
    // "ST1_" prefix, but only the second shows its member count.
    const UINT st = AddUgrp("ST1", 316);
    AddGroup("ST1_A", 264, st, {5, 6, 7});
    AddGroup("ST1_B", 316, st, {8, 9});
    const UINT m = AddUgrp("M", 271);
    nMarked[0] = AddGroup("M_1", 271, m, {1}, 0, 0, /*lock*/ 1);
    nMarked[1] = AddGroup("M_2", 271, m, {2});
    nMarked[2] = AddGroup("M_3", 271, m, {3}, 0, 0, 1);
    nMarked[3] = AddGroup("M_4", 271, m, {4});
  }
  // Together with the locks set above this covers the four combinations: M_1 is locked only, M_2
  // edited only, M_3 both and M_4 neither, giving [F], [M], [MF] and no mark.
  tree.userData = {nMarked[1], nMarked[2]};
  tree.BuildGroupTree(1);

  // The number after a user group does not mean the same in all branches. B(5) adds up the
  // members, 3 + 2 + 0, and F2(3) does so too. T(3) and ST1(2) count groups, though they hold 4
  // and 5 members. The fixed but empty B_3 appears as "B(0)", under its user group's name and
  // without a section.
  const struct {
    const char* item;
    std::vector<std::string> children;
  } cases[] = {
      {"보", {"203|B(5)|-1", "203|M(4)|-1"}},
      {"B(5)", {"202|B_1H400:(3)|-1", "202|B_2H400:(2)|-1", "202|B(0)|-1"}},
      {"M(4)", {"202|[F]M_1H400:(1)|-1", "202|[M]M_2H400:(1)|-1", "202|[MF]M_3H400:(1)|-1", "202|M_4H400:(1)|-1"}},
      {"가새", {"602|BR(0)|-1"}},
      {"기초", {"902|F1:H400(1)|-1", "903|F2(3)|-1"}},
      {"F2(3)", {"902|F2:H400(1)|-1", "902|F2:H400(2)|-1"}},
      {"트러스", {"1103|T(3)|-1"}},
      {"T(3)", {"1102|T_a:H400(2)|-1", "1102|T_b:H400(1)|-1", "1102|T_c:H400(1)|-1"}},
      {"철골계단", {"1403|ST1(2)|-1"}},
      {"ST1(2)", {"1402|A|-1", "1402|B(2)|-1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChildrenOf(c.item), c.children) << c.item;
}

TEST_F(GroupTreeTest, ResultModeWallsCountAnalysisMembersAndReadTheirWallThickness) {
  {
    CDBCommandGuard step(post, "walls");
    // Analysis member 81 has no wall record. W still counts both of its members and takes the
    // thickness from member 80, so "W_1250:(2)" reads as W_1, 250 and two members.
    for (auto [k, pm, t] : {std::tuple<UINT, UINT, double>{1, 80, 250.0}, {2, 82, 200.0}}) {
      T_PWALL_D w;
      w.nPMembK = pm;
      w.dThickness = t;
      post->GetTable<CClassPWall>()->TR_Replace(k, w);
    }
  }
  {
    CDBCommandGuard step(db, "groups");
    // The modelling member lists are left empty, so the counts below can come only from the
    // analysis members.
    AddGroup("W_1", 202, AddUgrp("W", 202), {}, 0, 0, 0, {80, 81});
    AddGroup("N_1", 226, AddUgrp("N", 226), {}, 0, 0, 0, {82});
    AddGroup("E_1", 227, AddUgrp("E", 227), {});
  }
  // Switch the mode before building, as the build picks labels and icons by the current mode.
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  const std::string none = std::to_string(CGroupWorksCtrl::IMG_STRENGTH_NONE);
  // A wall user group keeps its own level even with a single group. The strength icon sits on that
  // level, and the group below it has -1.
  EXPECT_EQ(ChildrenOf("벽"), std::vector<std::string>{"403|W(2)|" + none});
  EXPECT_EQ(ChildrenOf("W(2)"), std::vector<std::string>{"402|W_1250:(2)|-1"});
  // Single groups stand for their user groups; one without analysis members is still listed.
  EXPECT_EQ(ChildrenOf("비구조 콘크리트벽"), (std::vector<std::string>{"1002|N:200(1)|" + none, "1002|E(0)|" + none}));
}

TEST_F(GroupTreeTest, AGroupWhoseSizeCannotBeReadIsShownWithoutItAndTheBranchGoesOn) {
  {
    CDBCommandGuard step(db, "groups");
    AddGroup("BR1", 206, 0, {99});  // its member does not exist
    AddGroup("BR2", 206, 0, {1});
    // Slab groups show a thickness, which a beam cannot supply. The group that fails comes before
    // a good one in both branches, so the test would notice if the branch stopped at the first
    // failure.
    const UINT s = AddUgrp("S", 301);
    AddGroup("S_1", 301, s, {1});  // a beam: no thickness
    AddGroup("S_2", 301, s, {20});
  }
  tree.BuildGroupTree(1);
  EXPECT_EQ(ChildrenOf("가새"), (std::vector<std::string>{"602|BR1:(1)|-1", "602|BR2:H400(1)|-1"}));
  // Only the size is missing from the label; the member is still counted, both for the group and
  // in S(2).
  EXPECT_EQ(ChildrenOf("S(2)"), (std::vector<std::string>{"702|S_1:(1)|-1", "702|S_2T200:(1)|-1"}));
}

TEST_F(GroupTreeTest, WallBeamGroupsInResultModeReadTheirWallRecord) {
  // The height decides the label: 1000 is over 900, 600 falls in the class up to 900, and 450
  // still belongs to the class up to 450, so that limit is inclusive. The trailing space is part
  // of the label.
  const struct {
    double dHeight;
    const char* label;
  } cases[] = {{1000.0, "W:300X900(초과:1) "}, {600.0, "W:300X900(이하:1) "}, {450.0, "W:300X450(이하:1) "}};
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  for (const auto& c : cases) {
    {
      CDBCommandGuard step(post, "wall");
      T_PWALL_D w;
      // The group finds its wall by this analysis member key, 50, and not by the record's own key
      // 1.
      w.nPMembK = 50;
      w.dThickness = 300.0;
      w.dHeight = c.dHeight;
      post->GetTable<CClassPWall>()->TR_Replace(1, w);
    }
    {
      CDBCommandGuard step(db, "group");
      // The group of the previous pass has to go, or the branch would hold more than the one item
      // expected. The keys are collected first, so that no record is deleted while the table is
      // being walked.
      std::vector<UINT> keys;
      db->GetTable<CClassMgrp>()->GetKeyList(keys);
      for (UINT k : keys) db->GetTable<CClassMgrp>()->TR_Del(k);
      AddGroup("W", 210, 0, {}, 0, 0, 0, {50});
    }
    tree.BuildGroupTree(1);
    const std::vector<std::string> items = ChildrenOf("보");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front(), std::string("202|") + c.label + "|" + std::to_string(CGroupWorksCtrl::IMG_STRENGTH_NONE))
        << c.dHeight;
  }
}

TEST_F(GroupTreeTest, StrengthIconsFollowTheLargestRatio) {
  UINT g[5] = {};
  {
    CDBCommandGuard step(db, "groups");
    // Member 60 has no ratio record. Alone it gives the "none" icon, and next to member 61 in HALF
    // it is passed over, so 0.5 decides.
    g[0] = AddGroup("NONE", 206, 0, {}, 0, 0, 0, {60});
    g[1] = AddGroup("HALF", 206, 0, {}, 0, 0, 0, {61, 60});
    g[2] = AddGroup("ONE", 206, 0, {}, 0, 0, 0, {62});
    g[3] = AddGroup("LOW", 206, 0, {}, 0, 0, 0, {63});
    g[4] = AddGroup("HIGH", 206, 0, {}, 0, 0, 0, {64, 63});
  }
  {
    CDBCommandGuard step(post, "ratios");
    // The values sit on and just beside the limits: 0.5 and 1.0 both count as between, 0.49 is
    // below and 1.01 above. HIGH also holds 0.49, so its icon shows that the largest ratio wins.
    SetRatio(61, 0.5);
    SetRatio(62, 1.0);
    SetRatio(63, 0.49);
    SetRatio(64, 1.01);
  }
  // The ratios are already stored, but outside the result mode no icon is given.
  for (UINT k : g) EXPECT_EQ(tree.GetStrengthIconOfGroup(k), -1);
  EXPECT_EQ(tree.GetStrengthIconOfGroups({g[0], g[1]}), -1);
  tree.BuildGroupTree(1);
  EXPECT_EQ(ChildrenOf("가새").front(), "602|NONE(0)|-1");

  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  const int expected[] = {CGroupWorksCtrl::IMG_STRENGTH_NONE, CGroupWorksCtrl::IMG_STRENGTH_BETWEEN,
                          CGroupWorksCtrl::IMG_STRENGTH_BETWEEN, CGroupWorksCtrl::IMG_STRENGTH_BELOW,
                          CGroupWorksCtrl::IMG_STRENGTH_ABOVE};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tree.GetStrengthIconOfGroup(g[i]), expected[i]) << i;
  EXPECT_EQ(tree.GetStrengthIconOfGroup(0), -1);
  // LOW has 0.49 and ONE has 1.0, so the larger value decides across groups as well.
  EXPECT_EQ(tree.GetStrengthIconOfGroups({g[3], g[2]}), CGroupWorksCtrl::IMG_STRENGTH_BETWEEN);
  // An empty list gives -1, unlike a group without ratios, which gets the "none" icon.
  EXPECT_EQ(tree.GetStrengthIconOfGroups({}), -1);
  tree.BuildGroupTree(1);
  // A brace group counts its modelling members before it counts analysis members.
  EXPECT_EQ(ChildrenOf("가새").back(), "602|HIGH(0)|" + std::to_string(CGroupWorksCtrl::IMG_STRENGTH_ABOVE));
}

TEST_F(GroupTreeTest, TheSelectionStandsForItsGroupsEachOnce) {
  UINT b1 = 0, b2 = 0, c1 = 0, br = 0;
  {
    CDBCommandGuard step(db, "groups");
    const UINT b = AddUgrp("B", 271);
    b1 = AddGroup("B_1", 271, b, {1});
    b2 = AddGroup("B_2", 271, b, {2});
    const UINT c = AddUgrp("C", 271);
    c1 = AddGroup("C_1", 271, c, {3});
    br = AddGroup("BR", 206, 0, {4});
  }
  tree.BuildGroupTree(1);
  std::vector<UINT> all = SelectedKeys({FindCode(100)});
  // Sorted because the order across branches is not what is checked here; the checks below compare
  // the order as it comes.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<UINT>{b1, b2, c1, br}));
  EXPECT_EQ(SelectedKeys({Find("B(2)")}), (std::vector<UINT>{b1, b2}));
  EXPECT_EQ(SelectedKeys({FindCode(201)}), (std::vector<UINT>{b1, b2, c1}));
  EXPECT_EQ(SelectedKeys({FindCode(601)}), (std::vector<UINT>{br}));
  // A user group and one of its groups: the group once, where it came first.
  EXPECT_EQ(SelectedKeys({Find("B(2)"), Find("B_2H400:(1)")}), (std::vector<UINT>{b1, b2}));
  // The branch already stands for both groups of B, so selecting B as well must not add them
  // again.
  EXPECT_EQ(SelectedKeys({FindCode(201), Find("B(2)")}), (std::vector<UINT>{b1, b2, c1}));
}

TEST_F(GroupTreeTest, UpdatesRebuildOnlyForGroupChangesAndKeepTheScrollPosition) {
  {
    CDBCommandGuard step(db, "groups");
    const UINT b = AddUgrp("B", 271);
    AddGroup("B_1", 271, b, {1, 2});
    AddGroup("BR", 206, 0, {3});
  }
  tree.BuildGroupTree(1);
  tree.DrawItems();
  // The cache has to be filled here, otherwise finding it empty after the rebuild would prove
  // nothing.
  ASSERT_GT(tree.GetCachedItemCount(), 0u);
  // A rebuild makes new items, so the handle tells whether one took place: the same handle means
  // the tree was left alone.
  const HTREEITEM hBefore = Find("BR:H400(1)");
  kit.SetFirstVisibleRow(4);
  {
    CDBCommandGuard step(post, "ratio");  // another database
    SetRatio(70, 0.3);
  }
  {
    CDBCommandGuard step(db, "section");  // another table
    T_SECT_D s;
    s.strName = "H500";
    db->GetTable<CClassSect>()->PrivateAdd(3, s);
  }
  EXPECT_EQ(Find("BR:H400(1)"), hBefore);
  EXPECT_EQ(kit.GetFirstVisibleRow(), 4);

  {
    CDBCommandGuard step(db, "group");
    // The tree is not told to rebuild; the end of the command on the group table is enough to
    // bring in the new group.
    AddGroup("BR2", 206, 0, {});
  }
  EXPECT_NE(Find("BR:H400(1)"), hBefore);
  ASSERT_NE(Find("BR2(0)"), 0u);
  EXPECT_EQ(kit.GetFirstVisibleRow(), 4);
  // Cached looks belong to items that no longer exist, so a rebuild empties the cache and leaves
  // the drawing pending until DrawItems runs.
  EXPECT_EQ(tree.GetCachedItemCount(), 0u);
  EXPECT_TRUE(tree.IsDrawingPending());
  // One map entry per group item, and only items of the tree.
  size_t nGroups = 0, nUgrps = 0;
  for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h)) {
    const UINT c = kit.GetItemData(h);
    nGroups += (c == 202 || c == 602) ? 1 : 0;
    nUgrps += c == 203 ? 1 : 0;
    if (c == 202 || c == 602) {
      EXPECT_EQ(tree.GetGroupMap().count(h), 1u);
    }
    if (c == 203) {
      EXPECT_EQ(tree.GetUserGroupMap().count(h), 1u);
    }
  }
  // Every group item was found in the map above, so equal sizes mean that no entries of the old
  // items remain. A leftover handle could lead to the wrong group.
  EXPECT_EQ(tree.GetGroupMap().size(), nGroups);
  EXPECT_EQ(tree.GetUserGroupMap().size(), nUgrps);
  EXPECT_EQ(nGroups, 3u);

  std::vector<std::string> calls;
  tree.SetShowBarHandler([&](BOOL bShow, bool bForward) { calls.push_back(bShow && !bForward ? "show" : "?"); });
  tree.SetDesignPanelHandler([&](BOOL bOpen) { calls.push_back(bOpen ? "open" : "close"); });
  // The seven codes all rebuild the tree, but not all of them reach the handlers: show is called
  // four times, followed twice by close and then twice by open.
  for (long nCode : {0L, 7L, 8L, 21L, 36L, 44L, 45L}) {
    const HTREEITEM hOld = kit.GetRootItem();
    tree.OnUpdate(nullptr, nCode, nullptr);
    EXPECT_NE(kit.GetRootItem(), hOld) << nCode;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "close", "show", "close", "show", "open", "show", "open"}));
  calls.clear();
  tree.SetShowBarHandler([&](BOOL bShow, bool bForward) { calls.push_back(bShow && bForward ? "forward" : "?"); });
  // Called from outside through the interface, ShowBar passes the forward flag as true, while the
  // calls made during an update pass false.
  IGroupBar* pBar = &tree;
  pBar->ShowBar(TRUE);
  EXPECT_EQ(calls, std::vector<std::string>{"forward"});
}

TEST_F(GroupTreeTest, FixedGroupingsAreBlueDesignedGroupsBoldAndTheFirstRowsOnTheTitleColour) {
  {
    CDBCommandGuard step(db, "groups");
    AddGroup("BR1", 206, 0, {1}, /*fix*/ 1);
    AddGroup("BR2", 206, 0, {2}, 0, /*design*/ 1);
  }
  tree.BuildGroupTree(1);
  // Colours and bold type are applied by drawing and not by building, so the dump has to come
  // after it.
  tree.DrawItems();
  EXPECT_FALSE(tree.IsDrawingPending());
  const std::string dump = kit.DumpWithLooks();
  // The fields after the image are bold, text colour and background. BR1 is fixed and gets only
  // the blue text; BR2 is designed and gets only the bold type.
  for (const char* line : {"0|그룹핑|0|0|000000|EFF1F4", "  40|정밀도 지정|0|0|000000|D0D4DD",
                           "  100|부재별 그룹핑|0|0|000000|D0D4DD", "    601|가새|5|0|000000|EFF1F4",
                           "      602|BR1:H400(1)|-1|0|0075EC|EFF1F4", "      602|BR2:H400(1)|-1|1|000000|EFF1F4"})
    EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump;
}

TEST_F(GroupTreeTest, ConnectionBranchesListTheProposalByName) {
  FakeBoltConn conn;
  {
    CDBCommandGuard step(db, "sections");
    for (UINT k : {10u, 11u, 12u}) {
      T_SECT_D s;
      s.strName = "S" + std::to_string(k);
      db->GetTable<CClassSect>()->PrivateAdd(k, s);
    }
  }
  // The names order the items but are not shown. By key S10 would come first, but "a" sorts before
  // "c", so S11 leads.
  conn.names = {{10, "c"}, {11, "a"}, {12, "b"}};
  // The last key is 11 with the top bit set. It is shown as S11 as well and sorts by the same
  // name, so the branch gets two items of equal text.
  conn.kinds = {{10, 2}, {11, 2}, {12, 0}, {0x8000000Bu, 2}};
  conn.members = {{10, {1}}, {11, {2, 3}}, {12, {4}}, {0x8000000Bu, {5}}};
  tree.SetBoltConnTable(&conn);
  tree.BuildGroupTree(1);
  EXPECT_EQ(ChildrenOf("철골 전단접합"), (std::vector<std::string>{"1510|S11|-1", "1510|S11|-1", "1510|S10|-1"}));
  EXPECT_EQ(ChildrenOf("철골 보이음"), (std::vector<std::string>{"1508|S12|-1"}));
  EXPECT_TRUE(ChildrenOf("철골 기둥이음").empty());
  std::vector<std::vector<UINT>> lists;
  for (HTREEITEM h = kit.GetChildItem(Find("철골 전단접합")); h; h = kit.GetNextSiblingItem(h)) {
    // The marker is the plain section key without the top bit, so both S11 items give 11.
    EXPECT_EQ(tree.GetMarkerMap().at(h), kit.GetItemText(h) == "S11" ? 11u : 10u);
    lists.push_back(tree.GetMemberListMap().at(h));
  }
  // Only the member lists tell the two S11 items apart: the plain key comes first with 2 and 3,
  // then the flagged one with 5.
  EXPECT_EQ(lists, (std::vector<std::vector<UINT>>{{2, 3}, {5}, {1}}));
  tree.SetBoltConnTable(nullptr);
}

TEST_F(GroupTreeTest, GroupsAreNamedByTheirUserGroupsAndBasementWallsAreFoundByTheirMembers) {
  UINT g[5] = {};
  {
    CDBCommandGuard step(db, "groups");
    T_MBTP_D t;
    t.nKind = T_MBTP_D::KIND_WALL;
    t.nBasement = 1;
    db->GetTable<CClassMbtp>()->PrivateAdd(1, t);
    // Copied from the stored record, so that the wall keeps its section and type and changes only
    // in its basement type.
    T_MEMB_D wall = *db->GetClassMemb()->Find(20);
    wall.nMbtpK = 1;
    db->GetClassMemb()->PrivateModify(20, wall);
    g[0] = AddGroup("B_1", 271, AddUgrp("B", 271), {1});
    g[1] = AddGroup("W1", 202, 0, {20});
    // A wall group by type, but its member is a beam, so the type of the group alone does not make
    // it a basement wall.
    g[2] = AddGroup("W2", 202, 0, {1});
    g[3] = AddGroup("X_1", 271, 77, {2});  // its user group does not exist
    // The reverse case: the member is a basement wall but the group is a column group, so the
    // answer is still FALSE.
    g[4] = AddGroup("C1", 101, 0, {20});
  }
  // A group in a user group goes by that user group's name, so B_1 gives "B", and one without goes
  // by its own. A user group key that leads nowhere gives an empty name and not "X_1", and so does
  // the unknown group key 999.
  const struct {
    UINT nKey;
    const char* name;
    BOOL bBasement;
  } cases[] = {{g[0], "B", FALSE}, {g[1], "W1", TRUE},  {g[2], "W2", FALSE},
               {g[3], "", FALSE},  {g[4], "C1", FALSE}, {999, "", FALSE}};
  for (const auto& c : cases) {
    EXPECT_EQ(tree.GetGroupDisplayName(c.nKey), c.name) << c.nKey;
    EXPECT_EQ(tree.IsBasementWallGroup(c.nKey), c.bBasement) << c.nKey;
  }
}

TEST_F(GroupTreeTest, ReleasingAllDesignResultsWithoutGroupsOnlyTellsSo) {
  std::vector<std::string> messages;
  const ModalHandler old = SetModalHandler([&](const ModalRequest& req) {
    messages.push_back(req.text);
    return ModalResult{IDOK, {}, {}};
  });
  // Having no groups is reported by a message box but still counts as success.
  EXPECT_TRUE(tree.ReleaseAllDesignResults());
  EXPECT_EQ(messages, std::vector<std::string>{"선택된 그룹이 없습니다. 그룹을 선택하세요.!!"});
  UINT g = 0;
  {
    CDBCommandGuard step(db, "group");
    g = AddGroup("BR", 206, 0, {1}, 0, 0, 1);
  }
  EXPECT_TRUE(db->GetTable<CClassMgrp>()->IsLockedGroup(g));
  EXPECT_TRUE(tree.ReleaseAllDesignResults());
  EXPECT_FALSE(db->GetTable<CClassMgrp>()->IsLockedGroup(g));
  // Still the one message from the first call, so releasing the locked group shows no box.
  EXPECT_EQ(messages.size(), 1u);
  // The handler holds a reference to the local message list and must be replaced before the list
  // goes away.
  SetModalHandler(old);
}

}  // namespace
