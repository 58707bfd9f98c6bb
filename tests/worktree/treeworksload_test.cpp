// The Static loads branch of the model works tree in both modes: a case per static load case
// with an item per kind of load it holds, the spectrum directions or cases and the erection
// sequence after them, and the load tables whose changes rebuild the branch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classplld.h"
#include "platform/db/classsprs.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/postresults.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodes.h"
#include "src/worktree/treeworksctrl.h"

namespace {

// Every key shows as itself with its argument after it.
std::string TestText(const std::string& key) {
  // The two listed keys are the exceptions to the fallback below: their argument follows a short
  // prefix instead of the key's own name.
  static const std::map<std::string, std::string> texts = {
      {"IDS_TM_WORK_s_Pre_Mode", "Pre:%s"},
      {"IDS_TM_WORK_s_Post_Mode", "Post:%s"},
  };
  auto it = texts.find(key);
  return it == texts.end() ? key + " %s" : it->second;
}

// Only the kind and the load case decide where a line load is counted in these tests, so the other
// fields keep their defaults.
T_LNLD_D LineLoad(int nKind, UINT nLcK) {
  T_LNLD_D r;
  r.nKind = nKind;
  r.nLcK = nLcK;
  return r;
}

// Works on a real document with its model and result databases, and reads the tree back through an
// in-memory kit. The tests change tables and then compare the dumped branch or its item handles.
class LoadBranchTest : public ::testing::Test {
 protected:
  // The order matters: the text function and the product switch must be set before the tree is
  // attached, because the items take their texts from the one and the branch exists only while the
  // other is off.
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    CDBLib::SetIsCalyra(FALSE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    post = doc.GetMDBCtrl()->GetDBPost();
    view.SetDatabase(db);
    I_ModelBase::SetCurMySelfST(&view);
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  // The view is a member and dies with the fixture, so the global pointer to it is cleared here.
  // The text function and the switch are process-wide too and would otherwise leak into later
  // tests.
  void TearDown() override {
    I_ModelBase::SetCurMySelfST(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
  }

  // Looked up afresh on each call, since a rebuild may replace items and leave an old handle
  // stale. The result is null when the tree has no such branch.
  HTREEITEM Loads() const { return tree.FindChildItemByCode(tree.GetRootItem(), TreeCode::STATIC_LOADS); }
  // The Static loads branch of the dump, its header's line left out.
  std::string LoadsDump() const {
    // A dump line is indent, code, text and image, with two spaces of indent per level. The header
    // is therefore matched with two spaces, while its cases stand at four and their load kinds at
    // six.
    const std::string dump = kit.Dump();
    const size_t n = dump.find("  1398|");
    if (n == std::string::npos) return {};
    const size_t body = dump.find('\n', n) + 1;
    // The branch ends at the next header, code 2001. The extra one in the length keeps the newline
    // of the last item's line; if no such header follows, the rest of the dump is taken.
    const size_t end = dump.find("\n  2001|", body);
    return dump.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body);
  }
  // Collects handles rather than texts, so that a rebuild shows even when the texts stay the same.
  // The walk is in tree order through all depths and stops at the branch's next sibling, or at the
  // end of the tree when the branch is the last.
  std::vector<HTREEITEM> UnderLoads() const {
    std::vector<HTREEITEM> items;
    const HTREEITEM hLoads = Loads();
    for (HTREEITEM h = kit.GetChildItem(hLoads); h && h != kit.GetNextSiblingItem(hLoads);
         h = kit.GetNextItemInOrder(h))
      items.push_back(h);
    return items;
  }
  // Both control records are replaced under one guard. No update is sent to the tree by hand: the
  // tests read the branch straight afterwards and so rely on the database's own notification.
  void SetControls(bool bSpectrumLoad, bool bSpectrumAnalysis, bool bErection) {
    CDBCommandGuard step(db, "controls");
    T_LDCT_D ldct;
    ldct.bSpectrumLoad = bSpectrumLoad;
    ldct.bSpectrumAnalysis = bSpectrumAnalysis;
    db->GetTable<CClassLdct>()->TR_Replace(1, ldct);
    T_ACTL_D actl;
    actl.bErectionSequence = bErection;
    db->GetTable<CClassActl>()->TR_Replace(1, actl);
  }
  // Call it with a command guard open on the model database, as the tests do. An empty type leaves
  // out the brackets in the item's text: "DL" of type "D" reads DL(D), "WX" without a type reads
  // WX.
  void AddCase(UINT k, const char* name, const char* type) {
    db->GetTable<CClassStld>()->PrivateAdd(k, T_STLD_D{name, type});
  }
  // Results are given before the mode is switched, and the full reload comes last so that the tree
  // is built from the result tables. A failed assertion leaves only this helper; the calling test
  // goes on.
  void EnterResultMode() {
    ASSERT_TRUE(postresults::GiveStaticResults(post));
    ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
    tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
  }

  // Members are destroyed in reverse order, so the tree goes before the kit it draws into, and the
  // document, which owns what db and post point to, goes last.
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  DB_CDataBase* post = nullptr;
  CModelViewState view;
  CMemTreeKit kit;
  CTreeWorksCtrl tree;
};

}  // namespace

TEST_F(LoadBranchTest, ModellingModeListsEachCaseWithTheKindsItHolds) {
  EXPECT_TRUE(Loads());
  // A new model already has the header, with nothing under it.
  EXPECT_EQ(LoadsDump(), "");
  {
    // The braces close the guard before the dump is read, so the branch is compared after the
    // whole step is done.
    CDBCommandGuard step(db, "loads");
    AddCase(1, "DL", "D");
    AddCase(2, "LL", "L");
    AddCase(3, "WX", "");
    db->GetTable<CClassSwgt>()->PrivateAdd(1, T_SWGT_D{1, {}});
    // Two point loads go to case 1 and the third to case 3, which gives the counts 2 and 1 in the
    // items below.
    for (UINT k : {1u, 2u}) db->GetTable<CClassPtld>()->PrivateAdd(k, T_PTLD_D{1, k, {}});
    db->GetTable<CClassPtld>()->PrivateAdd(3, T_PTLD_D{3, 1, {}});
    db->GetTable<CClassCmld>()->PrivateAdd(1, T_CMLD_D{3, 5, 1.0, {}});
    auto* pLnld = db->GetTable<CClassLnld>();
    // Case 1 gets one beam and one line load, case 3 two beam loads and one wall load. They share
    // a table but are counted per kind, so each kind has an item of its own.
    pLnld->PrivateAdd(1, LineLoad(T_LNLD_D::KIND_BEAM, 1));
    pLnld->PrivateAdd(2, LineLoad(T_LNLD_D::KIND_BEAM, 3));
    pLnld->PrivateAdd(3, LineLoad(T_LNLD_D::KIND_BEAM, 3));
    pLnld->PrivateAdd(4, LineLoad(T_LNLD_D::KIND_WALL, 3));
    pLnld->PrivateAdd(5, LineLoad(T_LNLD_D::KIND_LINE, 1));
    db->GetTable<CClassPres>()->PrivateAdd(1, T_PRES_D{3, 8, 3, -2.5});
    db->GetTable<CClassSdsp>()->PrivateAdd(1, T_SDSP_D{1, 2, "001000", {}});
  }
  // The case without loads has no children; point loads and beam loads have their pictures.
  EXPECT_EQ(LoadsDump(),
            "    1399|DL(D)|88\n"
            "      1419|IDS_TWCI_SELF_WEGHT 1|-1\n"
            "      1400|IDS_TWCI_Point_Loads_D 2|89\n"
            "      1439|IDS_TWCI_Beam_Loads_D 1|52\n"
            "      1438|IDS_TWCI_Line_Loads_D 1|-1\n"
            "      1412|IDS_TWCI_Specified_Displace_D 1|-1\n"
            "    1399|LL(L)|88\n"
            "    1399|WX|88\n"
            "      1400|IDS_TWCI_Point_Loads_D 1|89\n"
            "      1433|IDS_TWCI_Column_Loads_D 1|-1\n"
            "      1439|IDS_TWCI_Beam_Loads_D 2|52\n"
            "      1440|IDS_TWCI_Wall_Loads_D 1|-1\n"
            "      1443|IDS_TWCI_Area_Loads_D 1|-1\n");
  std::vector<UINT> caseKeys;
  for (HTREEITEM h = kit.GetChildItem(Loads()); h; h = kit.GetNextSiblingItem(h))
    caseKeys.push_back(tree.GetLoadCaseKeyOfItem(h));
  EXPECT_EQ(caseKeys, (std::vector<UINT>{1, 2, 3}));
  // Each map holds, for the cases of its kind, the size of the kind's whole table; the beam,
  // wall and line loads share one, where the kind written last wins.
  using M = std::map<UINT, int>;
  EXPECT_EQ(tree.GetLoadKindMap(CTreeWorksCtrl::LKM_SELF_WEIGHT), (M{{1, 1}}));
  // Both cases hold 3, the size of the table, although their items show 2 and 1. Do not read these
  // values as counts per case.
  EXPECT_EQ(tree.GetLoadKindMap(CTreeWorksCtrl::LKM_POINT), (M{{1, 3}, {3, 3}}));
  EXPECT_EQ(tree.GetLoadKindMap(CTreeWorksCtrl::LKM_COLUMN), (M{{3, 1}}));
  EXPECT_EQ(tree.GetLoadKindMap(CTreeWorksCtrl::LKM_DISPLACEMENT), (M{{1, 1}}));
  // There are three beam loads in all, so a beam entry would be 3. The 1 comes from the single
  // line load in case 1 and the single wall load in case 3, each written after the beams.
  EXPECT_EQ(tree.GetLoadKindMap(CTreeWorksCtrl::LKM_LINE), (M{{1, 1}, {3, 1}}));

  // With this product's own switch on there is no branch.
  CDBLib::SetIsCalyra(TRUE);
  // The branch is checked after a full rebuild with the switch on. The loads are still in the
  // tables, so only the switch can have removed it.
  tree.SetTreeItemAll(TRUE);
  EXPECT_FALSE(Loads());
}

TEST_F(LoadBranchTest, SpectrumDirectionsAndTheErectionSequenceFollowTheirSwitches) {
  {
    CDBCommandGuard step(db, "spectrum");
    AddCase(1, "DL", "D");
    // Each usable angle gives two items, the angle and the angle plus 90, cut to whole degrees:
    // 44.9 gives 44 and 134, where rounding would give 45 and 135.
    T_SPKR_D spkr;
    // A direction whose angle is no number (a damaged record) shows nothing.
    spkr.angles = {{30.0, "", 1, 1, 1}, {std::nan(""), "", 1, 1, 1}, {44.9, "", 1, 1, 1}};
    db->GetTable<CClassSpkr>()->PrivateAdd(1, spkr);
    db->GetTable<CClassErsq>()->PrivateAdd(1, T_ERSQ_D{3, {}});
  }
  // The spectrum items need both the load and the analysis switch, so the second and third rows
  // turn off one each. The erection sequence depends on its own switch alone.
  const struct {
    bool bLoad, bAnalysis, bErection;
    std::string tail;  // what follows the case
  } cases[] = {
      {true, true, true,
       "    1642|IDS_TM_WORK_RESPONSE_SPECTRUM_RS_d 30|88\n"
       "    1642|IDS_TM_WORK_RESPONSE_SPECTRUM_RS_d 120|88\n"
       "    1642|IDS_TM_WORK_RESPONSE_SPECTRUM_RS_d 44|88\n"
       "    1642|IDS_TM_WORK_RESPONSE_SPECTRUM_RS_d 134|88\n"
       "    1813|IDS_TM_WORK_ERECTION_SEQUENCE_d 3|88\n"},
      {true, false, true, "    1813|IDS_TM_WORK_ERECTION_SEQUENCE_d 3|88\n"},
      {false, true, false, ""},
  };
  for (const auto& c : cases) {
    SetControls(c.bLoad, c.bAnalysis, c.bErection);
    EXPECT_EQ(LoadsDump(), "    1399|DL(D)|88\n" + c.tail) << c.bLoad << c.bAnalysis << c.bErection;
  }
  // A sequence of no stages shows nothing.
  SetControls(false, false, true);
  // The erection switch is on here, so it is the stage count of zero that hides the item.
  ASSERT_TRUE(db->GetTable<CClassErsq>()->TR_Modify(1, T_ERSQ_D{0, {}}));
  EXPECT_EQ(LoadsDump(), "    1399|DL(D)|88\n");
}

TEST_F(LoadBranchTest, ResultModeCountsTheAnalysisLoadsBySnowCaseAndLoadKind) {
  {
    CDBCommandGuard step(db, "model");
    AddCase(1, "DL", "D");
    AddCase(2, "SB", "SB");
    AddCase(3, "SU", "SU");
    // Area loads of the balanced snow case and of the dead load.
    for (UINT k : {1u, 2u}) db->GetTable<CClassPres>()->PrivateAdd(k, T_PRES_D{2, k, 3, -1.0});
    // This dead-load record must not surface: in result mode case DL has no area load item, and
    // its pressures are counted from the result tables.
    db->GetTable<CClassPres>()->PrivateAdd(3, T_PRES_D{1, 3, 3, -1.0});
  }
  // The erection switch is off in the model, yet the sequence is expected below, because in result
  // mode it comes from the result record.
  SetControls(true, true, false);
  {
    CDBCommandGuard step(post, "results");
    auto* pStld = post->GetTable<CClassPStld>();
    // The result record takes the type first and the name second, the reverse of the model's load
    // case record.
    pStld->PrivateAdd(1, T_PSTLD_D{"D", "DL"});
    pStld->PrivateAdd(2, T_PSTLD_D{"SB", "SB"});
    pStld->PrivateAdd(3, T_PSTLD_D{"SU", "SU"});
    // Case 4 exists only in the results, so its item shows that the cases are listed from the
    // result table and not from the model.
    pStld->PrivateAdd(4, T_PSTLD_D{"L", "LL"});
    auto* pCnld = post->GetTable<CClassPCnld>();
    pCnld->PrivateAdd(1, T_PCNLD_D{1, PLOAD_KIND_POINT, 7, {}});
    pCnld->PrivateAdd(2, T_PCNLD_D{1, PLOAD_KIND_SLAB, 7, {}});
    pCnld->PrivateAdd(3, T_PCNLD_D{1, PLOAD_KIND_COLUMN, 7, {}});
    pCnld->PrivateAdd(4, T_PCNLD_D{2, PLOAD_KIND_POINT, 7, {}});  // a snow case shows area loads only
    post->GetTable<CClassPBmld>()->PrivateAdd(1, T_PBMLD_D{1, PLOAD_KIND_SLAB, 3, 3, 0, 0, 0, 0});
    post->GetTable<CClassPBmld>()->PrivateAdd(2, T_PBMLD_D{1, PLOAD_KIND_BEAM, 3, 3, 0, 0, 0, 0});
    // Column loads are summed over tables: this wall record and the column record among the point
    // loads give the 2 expected for DL.
    post->GetTable<CClassPWlld>()->PrivateAdd(1, T_PWLLD_D{1, PLOAD_KIND_COLUMN, 4, 3, 0, 0, 0, 0});
    // The slab count of 4 for DL is one slab record each from the point and beam tables, plus this
    // pressure and the one in the next table.
    post->GetTable<CClassPPres>()->PrivateAdd(1, T_PPRES_D{1, 9, 3, -1.0});
    post->GetTable<CClassPSpres>()->PrivateAdd(1, T_PSPRES_D{1, 9, {}});
    post->GetTable<CClassPSdsp>()->PrivateAdd(1, T_PSDSP_D{1, 7, "001000", {}});
    post->GetTable<CClassPSplc>()->PrivateAdd(1, T_PSPLC_D{"RX", 0.0, false});
    post->GetTable<CClassPErsq>()->PrivateAdd(1, T_PERSQ_D{2});
  }
  EnterResultMode();
  // No pictures on the kinds; slab loads add kind 9 of the three tables to the pressures.
  EXPECT_EQ(LoadsDump(),
            "    1399|DL(D)|88\n"
            "      1400|IDS_TWCI_Point_Loads_D 1|-1\n"
            "      1433|IDS_TWCI_Column_Loads_D 2|-1\n"
            "      1439|IDS_TWCI_Beam_Loads_D 1|-1\n"
            "      1428|IDS_MAIN_WORKSTREE_SLAB_LOADS_d 4|-1\n"
            "      1412|IDS_TWCI_Specified_Displace_D 1|-1\n"
            "    1399|SB(SB)|88\n"
            "      1443|IDS_TWCI_Area_Loads_D 2|-1\n"
            "    1399|SU(SU)|88\n"
            "    1399|LL(L)|88\n"
            "    1642|IDS_TM_WORK_RESPONSE_SPECTRUM_RS_s RX|88\n"
            "    1813|IDS_TM_WORK_ERECTION_SEQUENCE_d 2|88\n");
  EXPECT_EQ(tree.GetLoadCaseKeyOfItem(kit.GetChildItem(Loads())), 1u);
}

TEST_F(LoadBranchTest, EveryLoadTableRebuildsTheBranchAndNothingElse) {
  {
    CDBCommandGuard step(db, "case");
    // The branch needs at least one item to begin with: a comparison of two empty handle lists
    // could not show a rebuild.
    AddCase(1, "DL", "D");
  }
  // The rows run in order on one document, so records pile up from row to row. Most are default
  // records that need not change a text, which is why handles are compared.
  const struct {
    const char* name;
    std::function<BOOL()> change;
  } cases[] = {
      {"case",
       [&] {
         return db->GetTable<CClassStld>()->TR_Add(2, T_STLD_D{"LL", "L"});
       }},
      {"self weight", [&] { return db->GetTable<CClassSwgt>()->TR_Add(1, T_SWGT_D{}); }},
      {"point", [&] { return db->GetTable<CClassPtld>()->TR_Add(1, T_PTLD_D{}); }},
      {"column", [&] { return db->GetTable<CClassCmld>()->TR_Add(1, T_CMLD_D{}); }},
      {"line type", [&] { return db->GetTable<CClassLnld>()->TR_Add(1, T_LNLD_D{}); }},
      {"pressure", [&] { return db->GetTable<CClassPres>()->TR_Add(1, T_PRES_D{}); }},
      {"displacement", [&] { return db->GetTable<CClassSdsp>()->TR_Add(1, T_SDSP_D{}); }},
      {"slab load type", [&] { return db->GetTable<CClassSltp>()->TR_Add(1, T_SLTP_D{}); }},
      {"slab load", [&] { return db->GetTable<CClassSbla>()->TR_Add(1, T_SBLA_D{}); }},
      {"spectrum", [&] { return db->GetTable<CClassSpkr>()->TR_Add(1, T_SPKR_D{}); }},
      {"erection", [&] { return db->GetTable<CClassErsq>()->TR_Add(1, T_ERSQ_D{}); }},
      {"load control", [&] { return db->GetTable<CClassLdct>()->TR_Replace(1, T_LDCT_D{}); }},
      {"analysis control", [&] { return db->GetTable<CClassActl>()->TR_Replace(1, T_ACTL_D{}); }},
      {"area load", [&] { return db->GetTable<CClassPlld>()->TR_Add(1, T_PLLD_D{}); }},
  };
  // Taken once for the whole loop, which holds only as long as no load table rebuilds the Members
  // branch; the last check in the loop guards that.
  const HTREEITEM hMembers = tree.FindChildItemByCode(tree.GetRootItem(), TreeCode::MEMBERS);
  for (const auto& c : cases) {
    const std::vector<HTREEITEM> before = UnderLoads();
    const HTREEITEM hFirstCategory = kit.GetChildItem(hMembers);
    ASSERT_TRUE(c.change()) << c.name;
    EXPECT_NE(UnderLoads(), before) << c.name;
    EXPECT_EQ(kit.GetChildItem(hMembers), hFirstCategory) << c.name;
  }
}
