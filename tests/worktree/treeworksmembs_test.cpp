// The member categories of the model works tree in both modes, the section item a creation
// command focuses, and the member collections and query conditions behind the selection.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/msgdll.h"
#include "platform/db/classelnk.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemg.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/querycondition.h"
#include "platform/db/results/postresults.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "src/worktree/treeworksctrl.h"

namespace {

// Short patterns stand in for the resource strings, so an expected caption can be read straight
// off. A key that is not listed comes back as itself with one placeholder: IDS_TWCI_Beam_D with a
// count of 3 is shown as "IDS_TWCI_Beam_D 3".
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"IDS_TM_WORK_s_Pre_Mode", "Pre:%s"},
      {"IDS_TM_WORK_s_Post_Mode", "Post:%s"},
      {"IDS_TM_WORK_Members", "Members"},
      {"IDS_MAIN_MEMB_SUBTYPE_BEAM_CANTILEVER", "cantilever"},
      {"IDS_MAIN_MEMB_SUBTYPE_BEAM_TAPERED", "tapered"},
      {"IDS_MAIN_MEMB_CONNECTED_BEAM", "connected"},
      {"IDS_TWCI_Found_Sub_D", "%s:%s(%s)"},
      {"IDS_TWCI_Found_Auto", "auto"},
      {"IDS_MAIN_WORKSTREE_Format_Support_Info_strstrstr", "%s|%s|%s|%s"},
      {"IDS_TM_WORK_Point_Spring_Support_Info", "%s|%s"},
      {"IDS_TWCI_COMP_DX", "%s,X%s"},
      {"IDS_TWCI_COMP_DY", "%s,Y%s"},
      {"IDS_TWCI_COMP_DZ", "%s,Z%s"},
      {"IDS_TM_ELASTIC_LINK_TYPE_d_s_d", "%s:%s:%s"},
      {"IDS_TM_WALL_OFFSET_d", "walls %s"},
  };
  auto it = texts.find(key);
  // Category captions show their count after the key.
  return it == texts.end() ? key + " %s" : it->second;
}

// Record keys, which differ from the numbers the items show: thickness kU2 has key 11 but number
// 2, and section kF0 has key 3 but number 0. An item found by the wrong one of the two therefore
// fails a test.
enum : UINT { kB1 = 1, kB2 = 2, kF0 = 3, kU1 = 10, kU2 = 11 };

// SetUp fills the model database only. The tree has no items until a test calls Attach, so a test
// can add records of its own first. Records written after Attach are expected to reach the tree
// when their command ends.
class MembCategoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    CDBLib::SetIsCalyra(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    // The guard lives to the end of SetUp, so all the fixture's records belong to one command.
    CDBCommandGuard step(db, "fixture");
    auto* pSect = db->GetTable<CClassSect>();
    auto* pThik = db->GetTable<CClassThik>();
    auto sect = [&](UINT k, int nID, const char* name, int type) {
      T_SECT_D s;
      s.nID = nID;
      s.strName = name;
      s.nMembType = type;
      pSect->PrivateAdd(k, s);
    };
    sect(kB1, 1, "B1", 201);
    sect(kB2, 2, "B2", 201);
    // Number 0 is captioned through IDS_TWCI_Found_Auto: this section is the "0:auto(0)" item
    // under category 1049.
    sect(kF0, 0, "F0", 103);
    // No member uses U1, and the list of category 1067 then leaves it out, while the beam list
    // keeps B2 with a count of 0.
    pThik->PrivateAdd(kU1, T_THIK_D{1, "U1", 150.0, 314});
    pThik->PrivateAdd(kU2, T_THIK_D{2, "U2", 200.0, 314});
    // Beams 1 to 3 on B1: two cantilevers, one tapered; beams 1 and 2 connected.
    AddMember(1, 201, kB1, [](T_MBTP_D& t) { t.nCantilever = 1; });
    AddMember(2, 201, kB1, [](T_MBTP_D& t) { t.nCantilever = 1; });
    AddMember(3, 201, kB1, [](T_MBTP_D& t) { t.nTapered = 1; });
    AddMember(4, 314, kU2, [](T_MBTP_D&) {});
    // Five members of type 105 without a section. They make up category 1077, which lists them one
    // by one as PI 1 to PI 5.
    for (UINT k = 5; k <= 9; ++k) AddMember(k, 105, 0, [](T_MBTP_D&) {});
    T_MEMG_D g;
    // One group of two beams. The "connected" item counts groups, so it shows 1 and not 2.
    g.membs = {1, 2};
    db->GetTable<CClassMemg>()->PrivateAdd(1, g);
  }
  // The current view is a static pointer to a member of this fixture and must be cleared before
  // the fixture goes. The library flag is global too: some tests turn it off, and the next test
  // relies on it being TRUE.
  void TearDown() override {
    I_ModelBase::SetCurMySelfST(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
  }
  // Adds a member together with its attribute record, both under key k and linked through nMbtpK.
  // The flags callback edits the attributes before they are stored. Call it while a
  // CDBCommandGuard is open, as the fixture and the tests do.
  template <class Fn>
  void AddMember(UINT k, int type, UINT nSectK, Fn flags) {
    T_MBTP_D t;
    t.nKind = CClassMbtp::GetKindByMembType(type);
    flags(t);
    db->GetTable<CClassMbtp>()->PrivateAdd(k, t);
    T_MEMB_D m;
    m.nMembType = type;
    m.nSectK = nSectK;
    m.nMbtpK = k;
    db->GetClassMemb()->PrivateAdd(k, m);
  }
  // AttachDocument fills the tree, so the current view and the kit have to be in place before it
  // runs.
  void Attach() {
    view.SetDatabase(db);
    I_ModelBase::SetCurMySelfST(&view);
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  // The Members branch of the dump.
  std::string MembersDump() const {
    const std::string dump = kit.Dump();
    // The two leading spaces and the bar match the start of a first-level line with code 1010. The
    // text returned runs to the end of the dump, so a branch listed after Members would show up in
    // an exact comparison. A missing branch gives an empty string, which fails the comparison
    // instead of throwing.
    const size_t n = dump.find("  1010|");
    return n == std::string::npos ? std::string() : dump.substr(n);
  }
  HTREEITEM Members() const { return tree.FindChildItemByCode(tree.GetRootItem(), TreeCode::MEMBERS); }
  // The category is looked up by code on each call, so no handle is kept over a rebuild of the
  // tree.
  HTREEITEM Category(UINT nCode) const { return tree.FindChildItemByCode(Members(), nCode); }
  // Compares the whole caption, count included, among the direct children only. Finding "2 : B2
  // (1)" therefore proves both the section and its number of members; 0 means that no child has
  // exactly this text.
  HTREEITEM Child(UINT nCat, const std::string& text) const {
    for (HTREEITEM h = kit.GetChildItem(Category(nCat)); h; h = kit.GetNextSiblingItem(h))
      if (kit.GetItemText(h) == text) return h;
    return 0;
  }

  // Members are destroyed in reverse order: the tree goes first, then the kit and the view it
  // works with, and the document that owns the database last. Keep this order when adding fields.
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CModelViewState view;
  CMemTreeKit kit;
  CTreeWorksCtrl tree;
};

}  // namespace

TEST_F(MembCategoryTest, ModellingModeListsEveryCategoryWithSectionsSubTypesAndGroups) {
  Attach();
  // The comparison is exact, so it also fixes the order of the categories and the fact that a
  // category with a count of 0 is still listed.
  EXPECT_EQ(MembersDump(),
            "  1010|Members|11\n"
            "    1013|IDS_TWCI_Column_D 0|18\n"
            "    1017|IDS_TWCI_Beam_D 3|15\n"
            "      1018|1 : B1 (3)|-1\n"
            "      1018|2 : B2 (0)|-1\n"
            "      1171|cantilever (2)|-1\n"
            "      1176|tapered (1)|-1\n"
            "      1177|connected (1)|-1\n"
            "    1019|IDS_MAIN_WORKSTREE_Format_WallNum 0|13\n"
            "    1025|IDS_TWCI_SLAB 0|14\n"
            "    1075|IDS_TWCI_DECK_SLAB 0|187\n"
            "    1033|IDS_TWCI_BRACE_d 0|38\n"
            "    1079|IDS_TWCI_TRUSS_BEAM 0|193\n"
            "    1081|IDS_TWCI_TRUSS_BRTR 0|194\n"
            "    1067|IDS_MAIN_NON_USER_DEF_SLAB_d 1|37\n"
            "      1068|2 : U2 (1)|-1\n"
            "    1091|IDS_MAIN_MEMB_PURLIN_d 0|195\n"
            "    1101|IDS_MAIN_MEMB_GIRTH_d 0|196\n"
            "    1111|IDS_MAIN_MEMB_STB_d 0|207\n"
            "    1121|IDS_MAIN_MEMB_STS_d 0|208\n"
            "    1015|IDS_TWCI_LINE 0|30\n"
            "    1049|IDS_TWCI_FounColumn_D 0|19\n"
            "      1050|0:auto(0)|-1\n"
            "    1055|IDS_TWCI_FounPile_D 0|22\n"
            "    1053|IDS_TWCI_FounMat_D 0|20\n"
            "    1051|IDS_TWCI_FounLine_D 0|21\n"
            "    1077|IDS_TWCI_FounPileMat_D 5|22\n"
            "      1078|PI 1|-1\n"
            "      1078|PI 2|-1\n"
            "      1078|PI 3|-1\n"
            "      1078|PI 4|-1\n"
            "      1078|PI 5|-1\n");
}

TEST_F(MembCategoryTest, ACommittedMemberChangeKeepsTheExpandedCategories) {
  Attach();
  kit.Expand(Category(1017), TVE_EXPAND);
  // Category 1019 has no members and no items below it, yet its expanded state has to survive as
  // well.
  kit.Expand(Category(1019), TVE_EXPAND);
  T_MEMB_D m;
  ASSERT_TRUE(db->GetClassMemb()->Get(3, m));
  m.nSectK = kB2;
  ASSERT_TRUE(db->GetClassMemb()->TR_Modify(3, m));
  // Member 3 moved from B1 to B2, so the count goes from 0 to 1. This proves that the branch was
  // refreshed; without it the check of the expanded items would pass on an untouched tree.
  EXPECT_TRUE(Child(1017, "2 : B2 (1)"));
  // Goes through all categories, so one that opens by itself during the refresh fails just like
  // one that closes.
  for (HTREEITEM h = kit.GetChildItem(Members()); h; h = kit.GetNextSiblingItem(h)) {
    const UINT nCode = kit.GetItemData(h);
    EXPECT_EQ(kit.IsExpanded(h), nCode == 1017 || nCode == 1019) << nCode;
  }
}

// The counts made ahead of the model (as the read ahead of a model named at start makes them on
// its worker) fill the branch as a walk of the members does, and only while the member and
// attribute records are those they were counted from.
TEST_F(MembCategoryTest, MembersCountedAheadServeOnlyTheRecordsTheyWereCountedFrom) {
  Attach();
  const std::string walked = MembersDump();
  // The counting is static and knows only the database; the next AttachDocument is what can pick
  // the counts up.
  CTreeWorksCtrl::CountMembersAhead(*db);
  tree.AttachDocument(1);
  EXPECT_EQ(MembersDump(), walked);

  T_MEMB_D m;
  ASSERT_TRUE(db->GetClassMemb()->Get(3, m));
  m.nSectK = kB2;
  ASSERT_TRUE(db->GetClassMemb()->TR_Modify(3, m));
  // Counts taken before the change would still give "2 : B2 (0)", so this rebuild has to notice
  // that the member records differ.
  tree.AttachDocument(1);
  EXPECT_TRUE(Child(1017, "2 : B2 (1)")) << MembersDump();

  // Counts afresh, then changes an attribute record and no member record. The counts must be
  // dropped for that too: beam 1 is no cantilever any more, and the item goes from 2 to 1.
  CTreeWorksCtrl::CountMembersAhead(*db);
  T_MBTP_D t;
  ASSERT_TRUE(db->GetTable<CClassMbtp>()->Get(1, t));
  t.nCantilever = 0;
  ASSERT_TRUE(db->GetTable<CClassMbtp>()->TR_Modify(1, t));
  tree.AttachDocument(1);
  EXPECT_TRUE(Child(1017, "cantilever (1)")) << MembersDump();
}

TEST_F(MembCategoryTest, TheCurrentSectionIsSelectedByItsOwnKey) {
  // B1 has no member any more and the user slab list skips it: the item of U2 stands first
  // while U2 is the second key of the list.
  Attach();
  // Starts with another category open and selected, so the checks below show that selecting a
  // section closes the one and deselects the other.
  kit.Expand(Category(1077), TVE_EXPAND);
  kit.SelectItem(Category(1077), true);
  // U1 has no item, so U2 is the first child here although it is the second thickness record.
  // Matching by position would miss it; the item has to be found by key 11.
  tree.SelectSectionItem(kU2, 314);
  EXPECT_TRUE(kit.IsExpanded(Category(1067)));
  EXPECT_FALSE(kit.IsExpanded(Category(1077)));
  ASSERT_TRUE(kit.GetFirstSelectedItem());
  EXPECT_EQ(kit.GetItemText(kit.GetFirstSelectedItem()), "2 : U2 (1)");
  // No second selected item: the earlier selection was replaced, not extended.
  EXPECT_EQ(kit.GetNextSelectedItem(kit.GetFirstSelectedItem()), 0u);
  EXPECT_EQ(tree.GetPaintBufferDirty(), 1);

  // The member type decides what the key refers to: a section for 201, a thickness for 314 above.
  tree.SelectSectionItem(kB2, 201);
  EXPECT_TRUE(kit.IsExpanded(Members()));
  EXPECT_TRUE(kit.IsExpanded(Category(1017)));
  EXPECT_FALSE(kit.IsExpanded(Category(1067)));
  EXPECT_EQ(kit.GetItemText(kit.GetFirstSelectedItem()), "2 : B2 (0)");
  EXPECT_EQ(kit.GetNextSelectedItem(kit.GetFirstSelectedItem()), 0u);

  // A type without sections or thicknesses only closes the branch.
  tree.SelectSectionItem(kB2, 100);
  // Starts at Members itself and goes on to the end of the tree, so the branch and all categories
  // in it must be closed.
  for (HTREEITEM h = Members(); h; h = kit.GetNextItemInOrder(h)) EXPECT_FALSE(kit.IsExpanded(h));
  // The selection stays on the item of the previous call.
  EXPECT_EQ(kit.GetItemText(kit.GetFirstSelectedItem()), "2 : B2 (0)");
}

TEST_F(MembCategoryTest, ResultWallsCountUnderTheirThinnestElementByThicknessNumber) {
  CDBLib::SetIsCalyra(FALSE);
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  {
    CDBCommandGuard step(post, "results");
    auto* pThik = post->GetTable<CClassPThik>();
    // Keys in another order than their numbers; keys 30 and 31 share number 3.
    pThik->PrivateAdd(20, T_PTHIK_D{5, "T200", 200.0, 202});
    pThik->PrivateAdd(21, T_PTHIK_D{2, "T150", 150.0, 202});
    pThik->PrivateAdd(30, T_PTHIK_D{3, "T300", 300.0, 202});
    pThik->PrivateAdd(31, T_PTHIK_D{3, "T300", 300.0, 202});
    // For these elements nSectK holds the key of a thickness; the frame element further down uses
    // the same field for a section.
    auto elem = [&](UINT k, UINT nThik) {
      T_PELEM_D e;
      e.nElemType = 0;
      e.nSectK = nThik;
      post->GetTable<CClassPElem>()->PrivateAdd(k, e);
    };
    elem(1, 20);
    elem(2, 21);
    elem(3, 30);
    elem(4, 31);
    auto memb = [&](UINT k, int type, std::vector<UINT> elems) {
      T_PMEMB_D m;
      m.nMembType = type;
      m.elems = std::move(elems);
      post->GetTable<CClassPMemb>()->PrivateAdd(k, m);
    };
    memb(1, 202, {1, 2});  // 200 then 150: counted under 150
    // Walls 2 and 3 use thickness keys 30 and 31. Both have number 3, so they share the one item
    // "3 : T300 (2)".
    memb(2, 202, {3});
    memb(3, 202, {4});
    memb(4, 210, {1, 2});  // a wall beam takes its first element
    T_PSECT_D s;
    s.nID = 7;
    s.strName = "K5";
    s.nMembType = 201;
    // The beam on this section is counted in category 1017, but no section item is expected below
    // it.
    s.nKind = 5;
    post->GetTable<CClassPSect>()->PrivateAdd(40, s);
    elem(5, 0);
    T_PELEM_D e;
    e.nElemType = T_PELEM_D::TYPE_FRAME;
    e.nSectK = 40;
    // Element 5 was added as a plain one and is replaced here by a frame element on section 40,
    // before member 5 refers to it.
    post->GetTable<CClassPElem>()->PrivateModify(5, e);
    memb(5, 201, {5});
  }
  ASSERT_TRUE(postresults::GiveStaticResults(post));
  Attach();
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  // Rebuilds the items from the result records; everything read below depends on this reload.
  tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);

  auto children = [&](UINT nCat) {
    std::vector<std::string> texts;
    for (HTREEITEM h = kit.GetChildItem(Category(nCat)); h; h = kit.GetNextSiblingItem(h))
      texts.push_back(kit.GetItemText(h));
    return texts;
  };
  EXPECT_EQ(kit.GetItemText(Category(1019)), "IDS_TM_WORK_PWall_d 3");
  // Items follow the thickness number. Wall 1 has elements of 200 and 150 and is listed under
  // number 2 only, so the two items add up to the three walls of the caption.
  EXPECT_EQ(children(1019), (std::vector<std::string>{"2 : T150 (1)", "3 : T300 (2)"}));
  // Element 1 leads to thickness key 20, which has number 5, although element 2 is thinner.
  EXPECT_EQ(children(1047), (std::vector<std::string>{"5 : T200 (1)"}));
  EXPECT_EQ(kit.GetItemText(Category(1017)), "IDS_TWCI_Beam_D 1");
  EXPECT_TRUE(children(1017).empty());
}

TEST_F(MembCategoryTest, SubTypeCollectionsFollowTheFlagsOfTheMemberType) {
  {
    CDBCommandGuard step(db, "more");
    // Beam 20 has two flags and has to appear in both collections, 1171 and 1172.
    AddMember(20, 201, kB1, [](T_MBTP_D& t) {
      t.nCantilever = 1;
      t.nTransfer = 1;
    });
    AddMember(21, 315, 0, [](T_MBTP_D& t) { t.nRoof = 1; });
    // Beam 1 in a second connected group.
    T_MEMG_D g;
    // Beam 1 is now in two groups. The groups {1, 2} and {1, 20} give the beams 1, 2 and 20, so
    // the expected count is 3 and not 4.
    g.membs = {1, 20};
    db->GetTable<CClassMemg>()->PrivateAdd(2, g);
  }
  Attach();
  // The same vectors serve all cases, so each call must replace what the previous one left: code
  // 1194 has to come back empty right after 1195 returned member 21.
  std::vector<UINT> membs, pmembs;
  const struct {
    UINT code;
    std::vector<UINT> keys;
  } cases[] = {{1171, {1, 2, 20}}, {1172, {20}}, {1176, {3}}, {1195, {21}}, {1194, {}}, {1173, {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(tree.GetSubTypeMembers(membs, pmembs, c.code), static_cast<int>(c.keys.size())) << c.code;
    EXPECT_EQ(membs, c.keys) << c.code;
  }
  EXPECT_EQ(tree.GetConnectedBeamMembers(membs, pmembs), 3);
  EXPECT_EQ(membs, (std::vector<UINT>{1, 2, 20}));
  // The vectors are filled beforehand to show the difference from the sub-type collections: for
  // code 1177 this collector returns 0 and leaves both as they were.
  membs = {7};
  pmembs = {8};
  EXPECT_EQ(tree.GetTrussSetMembers(membs, pmembs, 1177), 0);
  EXPECT_EQ(membs, std::vector<UINT>{7});
  EXPECT_EQ(pmembs, std::vector<UINT>{8});
}

// A model large enough that its members are counted in parts side by side. Keys start past the
// fixture's; columns and beams alternate, the beams on two sections in runs, some of them flagged.
// With bLoseAttributes, the attribute record of a beam near the end is missing.
struct LargeCounts {
  // The starting values are the fixture's own beams: three on B1, two of them cantilevers and one
  // tapered. It has no column.
  int nColumns = 0, nBeams = 3, nOnB1 = 3, nOnB2 = 0, nCanti = 2, nTapered = 1;
};
class LargeMembCategoryTest : public MembCategoryTest {
 protected:
  // Adds the records and returns the totals the tree should show, tallied by the loop itself. Call
  // it before Attach, which builds the tree from them.
  LargeCounts AddLargeModel(bool bLoseAttributes) {
    // kLost is the last key but one. It is no multiple of 5, 7 or 11, so it is a beam without
    // flags, and losing its record takes nothing from the flagged totals.
    constexpr UINT kFirst = 100, kLast = 60100, kLost = 60099;
    LargeCounts n;
    CDBCommandGuard step(db, "large");
    for (UINT k = kFirst; k <= kLast; ++k) {
      // Of the 60001 keys, 12001 are multiples of 5 and become columns; the other 48000 are beams,
      // which makes 48003 with the fixture's three.
      if (k % 5 == 0) {
        AddMember(k, 101, 0, [](T_MBTP_D&) {});
        ++n.nColumns;
        continue;
      }
      // Runs of a hundred keys: 100 to 299 lie on B2, 300 to 399 on B1, 400 to 599 on B2 again.
      const bool bOnB1 = (k / 100) % 3 == 0;
      // The flags are independent. Key 154 is a multiple of both 7 and 11, so that beam adds to
      // both sub-type totals.
      const bool bCanti = k % 7 == 0, bTapered = k % 11 == 0;
      AddMember(k, 201, bOnB1 ? kB1 : kB2, [&](T_MBTP_D& t) {
        t.nCantilever = bCanti ? 1 : 0;
        t.nTapered = bTapered ? 1 : 0;
      });
      ++n.nBeams;
      ++(bOnB1 ? n.nOnB1 : n.nOnB2);
      n.nCanti += bCanti;
      n.nTapered += bTapered;
    }
    // Only the attribute record goes; the member stays and still names this key in nMbtpK.
    if (bLoseAttributes) db->GetTable<CClassMbtp>()->PrivateDel(kLost);
    return n;
  }
  // The lines of the column and beam categories.
  std::string ColumnsAndBeams() const {
    const std::string dump = MembersDump();
    const size_t from = dump.find("    1013|"), to = dump.find("    1019|");
    // Cuts from the column line up to the line of category 1019, which follows the beams. If
    // either is missing the result is empty and the comparison fails.
    return from == std::string::npos || to == std::string::npos ? std::string() : dump.substr(from, to - from);
  }
  // The connected item is fixed at 1, since the large model adds no groups to the fixture's one.
  static std::string Expected(const LargeCounts& n, bool bSubTypes) {
    std::string text = "    1013|IDS_TWCI_Column_D " + std::to_string(n.nColumns) + "|18\n" +
                       "    1017|IDS_TWCI_Beam_D " + std::to_string(n.nBeams) + "|15\n" +
                       "      1018|1 : B1 (" + std::to_string(n.nOnB1) + ")|-1\n" +
                       "      1018|2 : B2 (" + std::to_string(n.nOnB2) + ")|-1\n";
    if (bSubTypes)
      text += "      1171|cantilever (" + std::to_string(n.nCanti) + ")|-1\n" + "      1176|tapered (" +
              std::to_string(n.nTapered) + ")|-1\n" + "      1177|connected (1)|-1\n";
    return text;
  }
};

TEST_F(LargeMembCategoryTest, EveryMemberIsCountedOnce) {
  const LargeCounts n = AddLargeModel(false);
  Attach();
  // The expected totals do not come from the tree, so a member counted twice or dropped between
  // two parts shows up as a difference.
  EXPECT_EQ(ColumnsAndBeams(), Expected(n, true));
  // The pile mats, counted apart from the rest, are still the fixture's five.
  EXPECT_NE(MembersDump().find("    1077|IDS_TWCI_FounPileMat_D 5|22\n"), std::string::npos);
}

// A beam whose attribute record is missing in the last part leaves the beams without sub-types,
// as a small model does; the columns, which have no flagged sub-types, keep their count.
TEST_F(LargeMembCategoryTest, AMissingAttributeRecordLeavesTheSubTypesOut) {
  const LargeCounts n = AddLargeModel(true);
  Attach();
  // The beam without attributes still counts in the beam total and on its section; only the three
  // sub-type lines disappear.
  EXPECT_EQ(ColumnsAndBeams(), Expected(n, false));
}

TEST_F(MembCategoryTest, PlanConditionsBecomeStoriesInResultMode) {
  {
    CDBCommandGuard step(db, "stories");
    // Each pair is a story key and its plan key. The plans alternate, so the order of the result
    // shows how the keys were gathered.
    const std::pair<UINT, UINT> stories[] = {{11, 9}, {12, 4}, {13, 9}, {14, 4}};
    for (const auto& [k, plan] : stories) {
      T_STOR_D s;
      s.strName = "S" + std::to_string(k);
      s.nPlanK = plan;
      db->GetClassStor()->PrivateAdd(k, s);
    }
  }
  Attach();
  CQueryCondition pre;
  pre.nKind = 22;
  tree.FillQueryCondition(pre, {4, 9});
  EXPECT_EQ(pre.nKind, 22);
  // In modelling mode the plan keys go into the condition unchanged, as text.
  EXPECT_EQ(pre.keys, (std::vector<std::string>{"4", "9"}));
  EXPECT_EQ(pre.nFlag1, 1);
  EXPECT_EQ(pre.nFlag2, 0);

  ASSERT_TRUE(postresults::GiveStaticResults(doc.GetMDBCtrl()->GetDBPost()));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  CQueryCondition post;
  post.nKind = 22;
  tree.FillQueryCondition(post, {4, 9});
  EXPECT_EQ(post.nKind, 21);
  // The order follows the plans asked for and then the story keys: plan 4 gives 12 and 14, plan 9
  // gives 11 and 13.
  EXPECT_EQ(post.keys, (std::vector<std::string>{"12", "14", "11", "13"}));
  EXPECT_EQ(post.nFlag1, 1);
  EXPECT_EQ(post.nFlag2, 1);
}

TEST_F(MembCategoryTest, BoundariesGatherEqualRecordsIntoNumberedTypes) {
  CDBLib::SetIsCalyra(FALSE);
  Attach();
  // A missing group and a group without items both give an empty list, so where the difference
  // matters the group itself is looked up as well.
  auto texts = [&](UINT nGroup) {
    std::vector<std::string> list;
    const HTREEITEM hGroup =
        tree.FindChildItemByCode(tree.FindChildItemByCode(tree.GetRootItem(), TreeCode::BOUNDARIES), nGroup);
    for (HTREEITEM h = hGroup ? kit.GetChildItem(hGroup) : 0; h; h = kit.GetNextSiblingItem(h))
      list.push_back(kit.GetItemText(h));
    return list;
  };
  // Without records the header stands alone.
  const HTREEITEM hHeader = tree.FindChildItemByCode(tree.GetRootItem(), TreeCode::BOUNDARIES);
  ASSERT_TRUE(hHeader);
  EXPECT_FALSE(kit.ItemHasChildren(hHeader));

  {
    CDBCommandGuard step(db, "boundaries");
    auto* pSpts = db->GetTable<CClassSpts>();
    for (UINT k : {1u, 2u, 3u}) pSpts->PrivateAdd(k, T_SPTS_D{"111111", {}, {}});
    T_SPTS_D spring{"111110", {}, {}};
    // The last of the six spring values is the one shown as Rz.
    spring.dSpring[5] = 1000.0;
    pSpts->PrivateAdd(4, spring);
    // Same fixity as the first three, but the last array makes it a type of its own: 1 is shown as
    // plus, 2 as minus and 0 is left out, which gives "X+,Z-".
    pSpts->PrivateAdd(5, T_SPTS_D{"111111", {}, {1, 0, 2}});
    T_ELNK_D link;
    link.nType = T_ELNK_D::TYPE_RIGID;
    db->GetTable<CClassElnk>()->PrivateAdd(1, link);
    link.nType = T_ELNK_D::TYPE_COMPRESSION;
    db->GetTable<CClassElnk>()->PrivateAdd(2, link);
    // Only a brace has an offset.
    AddMember(30, 206, 0, [](T_MBTP_D&) {});
    db->GetTable<CClassOffs>()->PrivateAdd(30, T_OFFS_D{});
  }
  EXPECT_EQ(texts(TreeCode::SUPPORTS),
            (std::vector<std::string>{"1|111111|| : 3", "2|111110| , Rz=1000| : 1", "3|111111||,X+,Z- : 1"}));
  EXPECT_EQ(tree.GetSupportTypes().size(), 3u);
  EXPECT_EQ(texts(TreeCode::ELASTIC_LINKS), (std::vector<std::string>{"1:R:1", "2:C:1"}));
  // The items are numbered 1 and 2 in sequence, while this list keeps the link type behind each of
  // them.
  EXPECT_EQ(tree.GetElasticLinkTypes(), (std::vector<int>{2, 4}));
  // An offset record is enough for the group to appear, even though this one yields no kind to
  // list below it.
  EXPECT_TRUE(tree.FindChildItemByCode(hHeader, TreeCode::OFFSETS));
  EXPECT_TRUE(texts(TreeCode::OFFSETS).empty());
  EXPECT_TRUE(tree.GetOffsetKinds().empty());

  // Result supports are one type per fixity; a wall with three plate offsets counts once.
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  {
    CDBCommandGuard step(post, "results");
    T_PCONS_D c;
    c.strCons = "111000";
    post->GetTable<CClassPCons>()->PrivateAdd(1, c);
    // The second support differs from the first in a spring only, so both fall under the one type
    // "1|111000".
    c.dSpring[3] = 5.0;
    post->GetTable<CClassPCons>()->PrivateAdd(2, c);
    T_PMEMB_D wall;
    wall.nMembType = 202;
    wall.elems = {1, 2, 3};
    post->GetTable<CClassPMemb>()->PrivateAdd(1, wall);
    for (UINT e : {1u, 2u, 3u}) {
      T_PELEM_D elem;
      // Plate offsets are stored per element. This link leads all three back to wall 1, which is
      // what lets them count as one wall.
      elem.nPMembK = 1;
      post->GetTable<CClassPElem>()->PrivateAdd(e, elem);
      post->GetTable<CClassPPofs>()->PrivateAdd(e, T_PPOFS_D{});
    }
  }
  ASSERT_TRUE(postresults::GiveStaticResults(post));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
  EXPECT_EQ(texts(TreeCode::SUPPORTS), (std::vector<std::string>{"1|111000 : 2"}));
  EXPECT_EQ(texts(TreeCode::OFFSETS), (std::vector<std::string>{"walls 1"}));
  EXPECT_EQ(tree.GetOffsetKinds(), (std::vector<int>{3}));
}

TEST(WorksTreeHelpers, NamesSplitAtTheirLastHyphen) {
  const struct {
    const char* text;
    const char* name;
    int number;
  } cases[] = {{"B1-3", "B1", 3}, {"B1-", "B1", 0}, {"ROOF", "ROOF", 0}, {"1-2-3", "1-2", 3}};
  for (const auto& c : cases) {
    // Starts at -1 so that the 0 expected for "B1-" and "ROOF" proves the number is written even
    // when the text has none.
    int n = -1;
    EXPECT_EQ(CTreeWorksCtrl::SplitNameNumber(c.text, n), c.name) << c.text;
    EXPECT_EQ(n, c.number) << c.text;
  }
}
