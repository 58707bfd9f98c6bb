// The attribute panel's derived rows (end and support conditions, references, levels, sizes,
// openings, colours) and its offset, level and geometry edits, on a small model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/analysis/endtransfer.h"
#include "platform/db/classawop.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classtwop.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/initctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/attr/attrlabels.h"
#include "src/attr/membattrdockdlg.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

using namespace attrtext;

// Drives the attribute panel the way a user does and checks both the rows it shows and the records
// its edits leave. The fixture builds a small model in a new document, then starts the panel on
// it. A test selects members or nodes through the view control, reads the rows that result, and
// for an edit commits a value and looks at the tables and the undo count. Message boxes and
// commands sent by the panel are collected in two lists. Settings that live outside the fixture
// are put back after each test, so SetUp and TearDown must stay a matched pair.
constexpr UINT k1F = CClassStor::kFirstStoryKey + 1, k2F = CClassStor::kFirstStoryKey + 2;

// Members of the fixture by key (= number).
enum : UINT {
  // The order matters: keys double as member numbers, and some tests use them as plain text. "1,
  // 2" means kBeamPP and kBeamPF, and the 5 in "1 2 5" is kBrace. A new member belongs at the end,
  // or those texts would point at others.
  kBeamPP = 1,
  kBeamPF,
  kBeam010011,
  kBeamPartial,
  kBrace,
  kBeamRef1,
  kBeamRef2,
  kBeamRefBoth,
  kPile,
  kWall1F,
  kWall2F,
  kSlabA,
  kSlabB,
  kSlabTilted,
  kWallOpenings,
  kWallSameType,
  kColumn0,
  kColumn90,
  kBeamSteel010011,
  kWallThreeOpenings,
  kBeamUnlistedSection,
  kWallOneNode,  // a damaged wall record
};

// Answers the message lookups with fixed texts. A key missing from the table comes back unchanged,
// so an unlisted message shows up in a failure under its own id rather than as an empty string.
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"IDS_MAIN_RELEASE_PP", "PP"},
      {"IDS_MAIN_RELEASE_PF", "PF"},
      {"IDS_MAIN_RELEASE_FP", "FP"},
      {"IDS_MAIN_RELEASE_FF", "FF"},
      {"IDS_MAIN_RELEASE_AT", "AT"},
      {"IDS_MAIN_VARIOUS", "다양함"},
      {"IDS_DB_MODIFY", "수정 : "},
      {"IDS_MAIN_CMD_ERROR_LEVELMOVE_DISTANCE", "이동 거리는 -%s 에서 %s 사이로 입력하십시오."}};
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

// Holds one document and one panel per test. Googletest builds a new fixture object for each test,
// so edits to the model made in one test do not reach the next.
class AttrDerivedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder. A
    // leftover folder from an earlier process with the same id is removed first.
    m_config = std::filesystem::temp_directory_path() / ("calyra-attrderived-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    // The variable has to be set before the reload that follows, so that the registry is read with
    // the test's folder in place and not the user's own.
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CMsgDll::SetLoadStrFunc(&TestText);
    CTestEnvMgr::Reset();
    ASSERT_TRUE(doc.OnNewDocument());
    T_DOC_SETTINGS settings = db()->GetDocSettings();
    // Set explicitly so that the geometry results do not hang on the document's default tolerance.
    settings.dCoordinateTolerance = 0.001;
    doc.SetDocSettings(settings);
    // Every modal request is answered with OK at once and its text kept. Without this a refused
    // edit would wait for a user. The handler that was there before is saved for TearDown.
    m_previousModal = SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
    // Saved before any test changes it, because the display setting is shared and outlives the
    // fixture; TearDown writes it back.
    ExportDisplaySetting::GET(m_display);
    // The model comes before OnInitDialog, and the three callbacks are also set first, so the
    // panel has them from its first use.
    BuildModel();
    dlg.SetShowBarFn([](BOOL) {});
    dlg.SetCommandFn([this](const std::string& t) { commands.push_back(t); });
    dlg.SetMainWindowFn([]() { return true; });
    dlg.OnInitDialog();
  }
  // Puts back the shared state that SetUp or a test touched. The modal handler captures this
  // fixture, so leaving it installed would let a later call reach a destroyed object.
  void TearDown() override {
    ExportDisplaySetting::SET(m_display);
    SetModalHandler(m_previousModal);
    CUnitCtrl::ResetDocSettings();
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    std::filesystem::remove_all(m_config);
  }
  DB_CDataBase* db() { return doc.GetMDBCtrl()->GetDB(); }
  CClassOffs* offs() { return db()->GetTable<CClassOffs>(); }
  // Tests compare this count before and after an edit instead of expecting a fixed number, so the
  // steps made while preparing the model do not matter.
  int Undos() { return db()->GetUndoCtrl()->GetUndoCount(); }

  // Fills the tables in dependency order: stories, nodes, sections and materials, members, then
  // the records attached to members and nodes. The guard makes one command of it all.
  void BuildModel() {
    DB_CDataBase* d = db();
    CDBCommandGuard step(d, "fixture");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    d->GetClassStor()->PrivateAdd(k1F, s);
    s.strName = "2F";
    d->GetClassStor()->PrivateAdd(k2F, s);
    // The node number is set equal to its key. The offset is measured from the top of the node's
    // story: with 1F running from 1000 to 4000, offset 0 gives z = 4000.
    auto node = [&](UINT k, double x, double y, double offset = 0.0, UINT stor = k1F) {
      d->GetClassPont()->PrivateAdd(k, {x, y, offset, 1, 0, stor, k});
    };
    node(1, 0, 0);
    node(2, 6000, 0);
    node(3, 0, 3000);
    node(4, 6000, 3000);
    node(5, 12000, 0);
    node(6, 0, 6000);
    node(7, 6000, 6000);
    node(9, 12000, 3000);
    node(10, 0, 9000);
    node(11, 6000, 9000);
    node(12, 20000, 0);
    node(13, 26000, 0);
    node(14, 0, 12000);
    // The one node with an offset. It lifts a single corner of kSlabTilted by 500, which is what
    // sets that slab apart from kSlabA and kSlabB.
    node(15, 6000, 12000, 500.0);
    node(16, 0, 15000);
    node(17, 9000, 15000);
    // Nodes 21 and 22 repeat the plan positions of nodes 1 and 2 on the upper story, so kWall2F
    // differs from the 1F walls in its levels.
    node(21, 0, 0, 0.0, k2F);
    node(22, 6000, 0, 0.0, k2F);
    T_SECT_D sect;
    // Section 1 pairs with material 1 (concrete) and section 2 with material 2 (steel). The member
    // helper relies on these equal keys when no section is given.
    sect.nKind = T_SECT_D::KIND_CONCRETE;
    sect.strName = "G1";
    sect.dSize[0] = 600.0;
    d->GetTable<CClassSect>()->PrivateAdd(1, sect);
    sect.nKind = T_SECT_D::KIND_STEEL;
    sect.strName = "SG1";
    d->GetTable<CClassSect>()->PrivateAdd(2, sect);
    T_MATL_D m;
    m.strName = "C24";
    m.strKind = "C";
    d->GetTable<CClassMatl>()->PrivateAdd(1, m);
    m.strName = "SS275";
    m.strKind = "S";
    d->GetTable<CClassMatl>()->PrivateAdd(2, m);
    // Adds a member whose number equals its key. A section of 0 means "same key as the material";
    // kBeamUnlistedSection passes 99, a key with no section record, to get the row text for an
    // undefined section.
    auto memb = [&](UINT k, int type, std::vector<UINT> nodes, UINT stor = k1F, double angle = 0.0, UINT matl = 1,
                    UINT sect = 0) {
      T_MEMB_D b;
      b.nMembType = type;
      b.nNo = k;
      b.nSectK = sect ? sect : matl;  // the steel material goes with the steel section
      b.nMatlK = matl;
      b.nStorK = stor;
      b.dAngle = angle;
      for (UINT n : nodes) b.nodes.push_back(n);
      d->GetClassMemb()->PrivateAdd(k, b);
    };
    // Node positions set the sizes the tests expect: kBeamPP runs from x = 0 to 6000, the pile
    // from 20000 to 26000, and kSlabA covers 6000 by 3000, which is 1.8e+07. Moving a node changes
    // those expected texts.
    memb(kBeamPP, 201, {1, 2});
    memb(kBeamPF, 201, {3, 4});
    memb(kBeam010011, 201, {2, 5});
    memb(kBeamPartial, 201, {4, 9});
    memb(kBrace, 206, {1, 4});
    memb(kBeamRef1, 201, {6, 7});
    memb(kBeamRef2, 201, {10, 11});
    memb(kBeamRefBoth, 201, {3, 6});
    memb(kPile, 224, {12, 13});
    memb(kWall1F, 202, {1, 3});
    memb(kWall2F, 202, {21, 22}, k2F);
    memb(kSlabA, 301, {1, 2, 4, 3});
    memb(kSlabB, 301, {3, 4, 7, 6});
    memb(kSlabTilted, 301, {10, 11, 15, 14});
    memb(kWallOpenings, 202, {2, 4});
    memb(kWallSameType, 202, {6, 10});
    memb(kColumn0, 101, {5});
    memb(kColumn90, 101, {9}, k1F, 90.0);
    memb(kBeamSteel010011, 201, {5, 9}, k1F, 0.0, 2);
    memb(kWallThreeOpenings, 202, {16, 17});
    memb(kBeamUnlistedSection, 201, {7, 9}, k1F, 0.0, 1, 99);
    memb(kWallOneNode, 202, {11});

    // Writes six release flags per end. The partial value goes to index 4 of the J end alone.
    auto rel = [&](UINT k, std::array<int, 6> i, std::array<int, 6> j, double part = 0.0) {
      T_FRLS_D r;
      r.nRelI = i;
      r.nRelJ = j;
      r.dPartJ[4] = part;
      d->GetTable<CClassFrls>()->PrivateAdd(k, r);
    };
    // kBrace gets no record here, and the panel is still expected to show "PP" for it.
    // kBeamPartial has the same flags as kBeamPP; just its 0.5 turns the condition into "User".
    // kBeam010011 and kBeamSteel010011 share their flags and differ in material and section, which
    // isolates the extra "AT" option.
    rel(kBeamPP, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1});
    rel(kBeamPF, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0});
    rel(kBeam010011, {0, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1});
    rel(kBeamSteel010011, {0, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1});
    rel(kBeamPartial, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1}, 0.5);

    auto spt = [&](UINT n, const char* fix, double spring = 0.0) {
      T_SPTS_D r;
      r.strFix = fix;
      r.dSpring[0] = spring;
      d->GetTable<CClassSpts>()->PrivateAdd(n, r);
    };
    // One node for each outcome: all six digits set reads "Fixed", the third alone "Roller", and
    // "101000" matches no named condition. Node 4 has nothing fixed, but its spring of 25 makes it
    // "User" as well.
    spt(1, "111111");
    spt(2, "001000");
    spt(3, "101000");
    spt(4, "000000", 25.0);

    // Ties a member to one or two base members; 0 in the second place means there is none.
    auto ref = [&](UINT k, UINT r1, UINT r2, int dir) {
      T_OFFS_D o;
      o.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
      o.nBaseMemb1 = r1;
      o.nBaseMemb2 = r2;
      o.nDir = dir;
      d->GetTable<CClassOffs>()->PrivateAdd(k, o);
    };
    ref(kBeamRef1, kBeamPP, 0, 1);
    ref(kBeamRef2, kBeamPF, 0, 1);
    ref(kBeamRefBoth, kBeamPP, kBeamPF, 0);

    // The values are sill, width and height, so type 1 is an opening 1200 wide and 2100 high, 900
    // above the wall's bottom.
    d->GetTable<CClassTwop>()->PrivateAdd(1, {900.0, 1200.0, 2100.0});
    d->GetTable<CClassTwop>()->PrivateAdd(2, {0.0, 1000.0, 2000.0});
    T_AWOP_D two;
    // Each item ends with its distance along the wall and its type key. kWallOpenings uses type 1
    // twice and kWallSameType uses it once, so an edit that changed the shared type would show in
    // the other openings.
    two.items = {{0, 500.0, 1}, {0, 3000.0, 1}};
    d->GetTable<CClassAwop>()->PrivateAdd(kWallOpenings, two);
    T_AWOP_D one;
    one.items = {{0, 500.0, 1}};
    d->GetTable<CClassAwop>()->PrivateAdd(kWallSameType, one);
    T_AWOP_D three;
    // Distances and types both vary, so after a removal the test can tell which openings remain
    // and in what order.
    three.items = {{0, 500.0, 1}, {0, 3000.0, 2}, {0, 6000.0, 1}};
    d->GetTable<CClassAwop>()->PrivateAdd(kWallThreeOpenings, three);
  }

  // Passes member keys in the third place of the selection call; node keys go in the second. The
  // panel follows the selection, so callers can read its rows straight afterwards.
  void Select(const std::vector<UINT>& keys) {
    db()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  }
  // Gives the first row of that name, or null if the panel has none. The pointer refers to the
  // panel's own list, so look the row up again after an edit or a new selection.
  const T_PROP2_ITEM* Row(const std::string& name) {
    const int i = dlg.GetPropList().FindItem(name);
    return i < 0 ? nullptr : &dlg.GetPropList().GetItem(i);
  }
  std::string Options(const T_PROP2_ITEM& item) {
    std::string s;
    for (const std::string& o : item.options) s += (s.empty() ? "" : "|") + o;
    return s;
  }
  // Selects the row (the n-th of that name) and commits a typed value, as the grid does.
  void Commit(const std::string& name, const std::string& text, int nth = 0) {
    CPropList2& list = dlg.GetPropList();
    int row = -1;
    // The counter advances on matching names alone, thanks to the short circuit, so nth counts
    // rows of this name from 0. With too few matches row stays -1.
    for (int i = 0, seen = 0; i < list.GetCount(); ++i)
      if (list.GetItem(i).strName == name && seen++ == nth) row = i;
    // A failed ASSERT leaves this helper, not the calling test, which carries on with its next
    // line.
    ASSERT_GE(row, 0) << name;
    list.SetCurSel(row);
    // A read-only combo takes a choice from its list, any other row takes typed text. For a combo
    // the text must be one of the options, since a miss would give an index one past the last.
    if (list.GetItem(row).nKind == T_PROP2_ITEM::COMBO && list.GetItem(row).bReadOnly) {
      const auto& o = list.GetItem(row).options;
      list.SelectComboOption(static_cast<int>(std::find(o.begin(), o.end(), text) - o.begin()));
    } else {
      list.EndEditItem(text);
    }
  }
  // A member without an offset record yields an initialized one, so comparisons before and after
  // an edit also work when nothing is stored yet.
  T_OFFS_D Offs(UINT k) {
    T_OFFS_D r;
    if (!offs()->Get(k, r)) r.Initialize();
    return r;
  }
  // Also serves members that have no record yet, such as kSlabA. It is an edit in its own right,
  // so read Undos() after it.
  void SetOffs(UINT k, const T_OFFS_D& r) { ASSERT_TRUE(offs()->TR_Replace(k, r)); }
  T_POINT3D Pos(UINT nPont) {
    T_POINT3D p;
    db()->GetClassPont()->Get3DPos(nPont, p);
    return p;
  }
  T_MEMB_D Memb(UINT k) {
    T_MEMB_D m;
    db()->GetClassMemb()->Get(k, m);
    return m;
  }

  std::filesystem::path m_config;
  // Declared before dlg, so it is built first and destroyed last; the panel is gone before its
  // document.
  CDBDoc doc;
  CMembAttrDockDlg dlg;
  // Texts of the modal requests so far. Tests clear it before an edit whose message they compare,
  // because the whole list is compared.
  std::vector<std::string> messages;
  std::vector<std::string> commands;
  ModalHandler m_previousModal;
  GDisplaySetting m_display;
};

// Each case selects some members and checks one row's text, whether it can be edited, and, where
// given, its options.
TEST_F(AttrDerivedTest, DerivedRowsShowTheCommonConditionOrVarious) {
  struct Case {
    std::vector<UINT> keys;
    const char* row;
    const char* value;
    bool readOnly;
    const char* options;  // empty: not checked
  };
  // Levels come from the story: 1000 + 3000 = 4000 at the top. Two walls on different stories make
  // the level rows read-only, while kWall1F with the one-node wall gives differing values that can
  // still be edited. "User" joins the options when the selection has that condition, and the
  // "various" entry when the members disagree.
  const Case cases[] = {
      {{kBeamPP}, kFrameEnd, "PP", true, "PP|PF|FP|FF"},
      {{kBeamPF}, kFrameEnd, "PF", true, ""},
      {{kBeamPartial}, kFrameEnd, "User", true, "PP|PF|FP|FF|User"},
      {{kBrace}, kFrameEnd, "PP", true, ""},
      {{kBeam010011}, kFrameEnd, "User", true, "PP|PF|FP|FF|User"},
      {{kBeamSteel010011}, kFrameEnd, "User", true, "PP|PF|FP|FF|AT|User"},
      {{kBeamPP, kBeamPF}, kFrameEnd, "다양함", true, "다양함|PP|PF|FP|FF"},
      {{kBeamRef1, kBeamRef2}, kRefMemberSub, "다양함", false, ""},
      {{kBeamRef1, kBeamRef2}, kRefDirectionSub, "우/상", false, "좌/하|우/상"},
      {{kBeamRefBoth}, kRefMemberSub, "1, 2", false, ""},
      {{kBeamRefBoth}, kRefDirectionSub, "자동", true, ""},
      {{kBeamPP}, kRefMemberSub, "없음", false, ""},
      // 1F stands on the base story, 1000 high.
      {{kWall1F}, kNodeI, "4000", false, ""},
      {{kWall1F}, kNodeBottom, "1000", false, ""},
      {{kWall1F, kWall2F}, kNodeI, "다양함", true, ""},
      {{kWall1F, kWall2F}, kNodeBottom, "다양함", true, ""},
      {{kWall1F, kWallOneNode}, kNodeI, "다양함", false, ""},
      {{kBeamUnlistedSection}, kSection, "정의되지 않음", true, ""},
      {{kColumn0}, kNodeTop, "4000", false, ""},
      {{kColumn0}, kNodeBottom, "1000", false, ""},
      {{kBeamPP, kBeamPF}, kNodeI, "4000", false, ""},
      {{kBeamPP}, kLength, "6000", true, ""},
      {{kColumn0, kColumn90}, kHeight, "3000", true, ""},
      {{kSlabA}, kArea, "1.8e+07", true, ""},
  };
  for (const Case& c : cases) {
    Select(c.keys);
    const T_PROP2_ITEM* row = Row(c.row);
    // Stops the test if the row is missing, since the lines below read through the pointer.
    ASSERT_TRUE(row) << c.row << " " << c.keys[0];
    EXPECT_EQ(row->GetValueText(), c.value) << c.row << " " << c.keys[0];
    EXPECT_EQ(row->bReadOnly, c.readOnly) << c.row << " " << c.keys[0];
    if (*c.options) {
      EXPECT_EQ(Options(*row), c.options) << c.row << " " << c.keys[0];
    }
  }
}

TEST_F(AttrDerivedTest, NodesShowTheirSupportCondition) {
  // The panel must be in node mode before nodes are selected, as the support row belongs to nodes.
  dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_NODE);
  const std::pair<UINT, const char*> cases[] = {{1, "Fixed"}, {2, "Roller"}, {3, "User"}, {4, "User"}};
  for (auto [node, value] : cases) {
    const std::vector<UINT> keys = {node};
    db()->GetViewCtrl()->Select(nullptr, &keys, nullptr, nullptr, nullptr, 0, 0, TRUE);
    ASSERT_TRUE(Row(kSupportCond)) << node;
    EXPECT_EQ(Row(kSupportCond)->GetValueText(), value) << node;
  }
  const std::vector<UINT> both = {1, 2};
  db()->GetViewCtrl()->Select(nullptr, &both, nullptr, nullptr, nullptr, 0, 0, TRUE);
  EXPECT_EQ(Row(kSupportCond)->GetValueText(), "다양함");
  // "User" is not offered here, because neither node 1 nor node 2 has such a condition.
  EXPECT_EQ(Options(*Row(kSupportCond)), "다양함|Fixed|Hinge|Roller|Free");
}

TEST_F(AttrDerivedTest, ThePilesLengthRowHasOneButtonThatAsksForTheReduction) {
  Select({kPile});
  const int i = dlg.GetPropList().FindItem(kLength);
  ASSERT_GE(i, 0);
  const T_PROP2_ITEM& row = dlg.GetPropList().GetItem(i);
  EXPECT_EQ(row.nKind, T_PROP2_ITEM::DOUBLE_BUTTON);
  EXPECT_EQ(row.GetValueText(), "6000");
  ASSERT_EQ(row.messages, (std::vector<UINT>{CMembAttrDockDlg::ID_ATTR_PILE_REDUCE()}));
  EXPECT_TRUE(dlg.GetPropList().ClickButton(i, 5, 0, 10));
  // The click reaches the callback set in SetUp, which records the command text; no reduction is
  // carried out.
  EXPECT_EQ(commands, (std::vector<std::string>{"PileLengthReduce"}));
}

TEST_F(AttrDerivedTest, SlabsShowLevelShiftRowsOnlyWhenAllAreLateralOrTheSwitchIsOn) {
  Select({kSlabA, kSlabB});
  ASSERT_TRUE(Row(kLevelMoveDirSub));
  EXPECT_EQ(Options(*Row(kLevelMoveDirSub)), "수직방향");
  // One tilted slab in the selection is enough to take both level rows away.
  Select({kSlabA, kSlabB, kSlabTilted});
  EXPECT_FALSE(Row(kLevelMoveDirSub));
  EXPECT_FALSE(Row(kLevelMoveDistSub));
  // Changing the switch does not touch the selection, so the rows are rebuilt by hand. They then
  // appear for the tilted slab too, with a second direction to choose.
  CTestEnvMgr::Set("Ovra210", "yes");
  dlg.UpdatePropList();
  ASSERT_TRUE(Row(kLevelMoveDirSub));
  EXPECT_EQ(Options(*Row(kLevelMoveDirSub)), "수직방향|법선방향");
  EXPECT_EQ(Row(kLevelMoveDistSub)->GetValueText(), "0");
}

TEST_F(AttrDerivedTest, AWallShowsEachOpeningWithItsSizeUnderItsButtonRow) {
  Select({kWallOpenings});
  const std::string dump = dlg.GetPropList().Dump();
  EXPECT_NE(dump.find("[개구부특성]\n"
                      "  개구부 1 = \n"
                      "    폭X높이 = 1200X2100\n"
                      "    하단거리 = 900\n"
                      "  개구부 2 = \n"
                      "    폭X높이 = 1200X2100\n"
                      "    하단거리 = 900\n"),
            std::string::npos)
      << dump;
  const T_PROP2_ITEM* second = Row("개구부 2");
  ASSERT_TRUE(second);
  // The row carries the opening's index counted from 0, while its name counts from 1.
  EXPECT_EQ(second->nData, 1u);
  EXPECT_EQ(second->messages, (std::vector<UINT>{CMembAttrDockDlg::ID_ATTR_ITEM_DEL()}));
  // With two walls selected the openings are not listed, though both walls have a first opening.
  Select({kWallOpenings, kWallSameType});
  EXPECT_FALSE(Row("개구부 1"));
}

TEST_F(AttrDerivedTest, TransparencyShowsTheOverallSettingOrTheMembersOwn) {
  GDisplaySetting setting = m_display;
  setting.m_dMembTransparency = 0.5;
  ExportDisplaySetting::SET(setting);
  Select({kBeamPP});
  ASSERT_TRUE(Row(kTransparency));
  EXPECT_EQ(Row(kTransparency)->GetValueText(), "전체 설정");
  EXPECT_EQ(Options(*Row(kTransparency)), "전체 설정|10|20|30|40|50|60|70|80|90|100");
  T_MCOR_D own;
  // Marks the member as having its own transparency; 0.5 is shown as 50, and the overall setting
  // no longer decides its row.
  own.dTransUse = 1.0;
  own.dTransparency = 0.5;
  ASSERT_TRUE(db()->GetTable<CClassMcor>()->TR_Add(kBeamPP, own));
  Select({kBeamPP});
  EXPECT_EQ(Row(kTransparency)->GetValueText(), "50");
  // A member that follows the overall 50 and one whose own is 50 agree.
  Select({kBeamPP, kBeamPF});
  EXPECT_EQ(Row(kTransparency)->GetValueText(), "50");
  // Now the two own values differ, 50 against 30, so the row reads as various.
  own.dTransparency = 0.3;
  ASSERT_TRUE(db()->GetTable<CClassMcor>()->TR_Add(kBeamPF, own));
  Select({kBeamPP});
  Select({kBeamPP, kBeamPF});
  EXPECT_EQ(Row(kTransparency)->GetValueText(), "다양함");
  EXPECT_EQ(Row(kMembColor)->GetValueText(), "부재 타입별");
}

// ---- Edits -----------------------------------------------------------------------------------

TEST_F(AttrDerivedTest, EndEccentricitiesKeepTheOtherEndAndSetTheFlagOnlyWhileTheyDiffer) {
  T_OFFS_D r;
  r.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
  r.dEcc1 = 50.0;
  SetOffs(kBeamPP, r);
  Select({kBeamPP});
  const int undos = Undos();
  Commit(kEccI, "100");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_DOUBLE_EQ(Offs(kBeamPP).dEcc1, 100.0);
  EXPECT_DOUBLE_EQ(Offs(kBeamPP).dEccJ, 50.0);
  EXPECT_EQ(Offs(kBeamPP).nEndsDiffer, 1);
  EXPECT_EQ(Row(kEccJ)->GetValueText(), "50");
  Commit(kEccJ, "100");
  EXPECT_EQ(Undos(), undos + 2);
  EXPECT_EQ(Offs(kBeamPP).nEndsDiffer, 0);
  EXPECT_DOUBLE_EQ(Offs(kBeamPP).dEccJ, 0.0);
  EXPECT_EQ(Row(kEccJ)->GetValueText(), "100");
}

TEST_F(AttrDerivedTest, AnEccentricityReadsBackWithItsSign) {
  // The beam, the wall and the two column rotations differ in how a typed value maps to the stored
  // components; a sign lost on the way in or out would show as 75.
  const std::pair<UINT, const char*> cases[] = {
      {kBeamPP, kEccI}, {kWall1F, kEccI}, {kColumn90, kEccX}, {kColumn90, kEccY}, {kColumn0, kEccY}};
  for (auto [memb, row] : cases) {
    Select({memb});
    Commit(row, "-75");
    ASSERT_TRUE(Row(row)) << memb;
    EXPECT_EQ(Row(row)->GetValueText(), "-75") << memb << " " << row;
  }
}

// A column stores its eccentricity in local axes, dEcc1 along y and dEcc2 along z. The same global
// X value of 100 therefore lands in a different field at each rotation. The checks allow 1e-9
// because the cosine of 90 degrees is not exactly 0 in floating point.
TEST_F(AttrDerivedTest, AColumnsXEccentricityLandsInTheLocalComponentItsRotationGives) {
  Select({kColumn0});
  Commit(kEccX, "100");
  EXPECT_NEAR(Offs(kColumn0).dEcc1, 0.0, 1e-9);  // local z is global X at rotation 0
  EXPECT_NEAR(Offs(kColumn0).dEcc2, 100.0, 1e-9);
  Select({kColumn90});
  Commit(kEccX, "100");
  EXPECT_NEAR(Offs(kColumn90).dEcc1, 100.0, 1e-9);  // local y is global X at rotation 90
  EXPECT_NEAR(Offs(kColumn90).dEcc2, 0.0, 1e-9);
}

// The analysis model reads a beam's eccentricity as positive to the left of start -> end: a
// positive value typed here puts the element on the beam's left, as the offset command does.
TEST_F(AttrDerivedTest, APositiveEccentricityPutsTheAnalysisElementLeftOfTheBeam) {
  Select({kBeamPP});
  Commit(kEccI, "100");
  Commit(kEccJ, "100");
  const T_OFFS_D r = Offs(kBeamPP);
  const T_POINT3D a = Pos(1), b = Pos(2);  // along +X: left is +Y
  T_POFFS_D out;
  ASSERT_TRUE(CAnalysisEndTransfer::CalcOffsets(Memb(kBeamPP), &r, false, a, b, a, b, out));
  // The element's local y is global Y for a beam along +X.
  EXPECT_NEAR(out.dOffs[1], 100.0, 1e-9);
  // The result holds three components for each end, so index 1 is y at the start and index 4 is y
  // at the end.
  EXPECT_NEAR(out.dOffs[4], 100.0, 1e-9);
}

TEST_F(AttrDerivedTest, ReferenceMembersAreRefusedByCount) {
  struct Case {
    UINT memb;
    const char* text;
    const char* message;
  };
  // A column accepts two reference members and a beam one; 999 matches no member. Spaces and
  // commas both separate the numbers.
  const Case cases[] = {
      {kColumn0, "1 2 5", kMsgRefTwoAtMost}, {kBeamPP, "1, 2", kMsgRefOnlyOne}, {kBeamPP, "999", kMsgRefMissing}};
  for (const Case& c : cases) {
    Select({c.memb});
    const T_OFFS_D before = Offs(c.memb);
    const int undos = Undos();
    messages.clear();
    Commit(kRefMemberSub, c.text);
    EXPECT_EQ(messages, (std::vector<std::string>{c.message})) << c.text;
    // A refusal must leave the record as it was and add no undo step, not merely show its message.
    EXPECT_EQ(Offs(c.memb), before) << c.text;
    EXPECT_EQ(Undos(), undos) << c.text;
  }
  Select({kColumn0});
  Commit(kRefMemberSub, "1, 2");
  EXPECT_EQ(Offs(kColumn0).nBaseMemb1, kBeamPP);
  EXPECT_EQ(Offs(kColumn0).nBaseMemb2, kBeamPF);
}

TEST_F(AttrDerivedTest, LevelMovesRefuseTooFarSkipTheSameDirectionAndLeaveTheSlab) {
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  Select({kBeamPP});
  messages.clear();
  int undos = Undos();
  // One above the limit is refused. The limit comes from the preferences, so the test does not
  // depend on its value.
  Commit(kLevelMoveDistSub, FormatC("%g", pref.dLevelMoveLimit + 1.0));
  const std::string limit = FormatC("%g", pref.dLevelMoveLimit);
  EXPECT_EQ(messages, (std::vector<std::string>{"이동 거리는 -" + limit + " 에서 " + limit + " 사이로 입력하십시오."}));
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(offs()->Exist(kBeamPP));

  // The direction the beam already has writes nothing.
  CTestEnvMgr::Set("Ovra210", "yes");
  Select({});  // the panel reads the switch when the selection changes
  Select({kBeamPP});
  Commit(kLevelMoveDirSub, "법선방향");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Offs(kBeamPP).nLevelMode, 1);
  undos = Undos();
  CPropList2& list = dlg.GetPropList();
  // Sets the value the beam already has and calls the change handler directly, which must notice
  // that nothing differs and write no step.
  list.SetCurSel(list.FindItem(kLevelMoveDirSub));
  list.SetComboValue(list.GetCurSel(), "법선방향");
  dlg.OnPropListChangeValue();
  EXPECT_EQ(Undos(), undos);

  // A beam linked to a slab moves on its own, starting from the slab's move.
  T_OFFS_D slab;
  slab.nLevelType = T_OFFS_D::LEVEL_SLAB;
  slab.nLevelMode = 1;
  slab.dLevelDist = 200.0;
  SetOffs(kSlabA, slab);
  T_OFFS_D linked;
  linked.nLevelType = T_OFFS_D::LEVEL_LINKED;
  linked.nLinkSlabK = kSlabA;
  SetOffs(kBeamPF, linked);
  Select({kBeamPF});
  Commit(kLevelMoveDistSub, "300");
  // The typed 300 is the new total, not an addition to the slab's 200. The direction is taken over
  // from the slab, and the link is cleared so the beam no longer follows it.
  const T_OFFS_D r = Offs(kBeamPF);
  EXPECT_EQ(r.nLevelType, T_OFFS_D::LEVEL_MEMB);
  EXPECT_EQ(r.nLevelMode, 1);  // the slab's direction
  EXPECT_DOUBLE_EQ(r.dLevelDist, 300.0);
  EXPECT_EQ(r.nLinkSlabK, 0u);
}

TEST_F(AttrDerivedTest, NodeLevelsStayInsideTheStoryAndBottomsBelowTops) {
  CClassStor* pStor = db()->GetClassStor();
  // With the fixture's heights S is 1000 and T is 4000. The typed levels below are derived from
  // these, so 4001 is just outside the story.
  const double S = pStor->GetStorStartLevel(k1F), T = pStor->GetStorTopLevel(k1F);
  Select({kBeamPP});
  int undos = Undos();
  Commit(kNodeI, FormatC("%g", T + 1.0));
  EXPECT_EQ(messages, (std::vector<std::string>{kMsgOutsideStory}));
  EXPECT_EQ(Undos(), undos);

  messages.clear();
  Select({kColumn0});
  // A bottom equal to the top is refused as well, since it would leave a column with no height.
  Commit(kNodeBottom, FormatC("%g", T));
  EXPECT_EQ(messages, (std::vector<std::string>{kMsgBottomAboveTop}));
  EXPECT_EQ(Undos(), undos);

  // The I end goes to a new node; the other members on the old node stay where they were.
  Select({kBeamPP});
  // Node 1 is shared with the brace, a wall and a slab. Moving it in place would drag them along,
  // so the beam must end up on another node at 3500 while node 1 stays at 4000.
  Commit(kNodeI, FormatC("%g", T - 500.0));
  EXPECT_EQ(Undos(), undos + 1);
  const T_MEMB_D beam = Memb(kBeamPP);
  EXPECT_NE(beam.nodes[0], 1u);
  EXPECT_NEAR(Pos(beam.nodes[0]).z, T - 500.0, 1e-9);
  EXPECT_EQ(Memb(kBrace).nodes[0], 1u);
  EXPECT_NEAR(Pos(1).z, T, 1e-9);

  // A wall bottom typed at the story's level is stored as 0.
  T_MEMB_D wall = Memb(kWall1F);
  // The stored bottom is an offset from the story's start: 500 shows as 1500, typing 1000 stores
  // 0, and typing 1300 further down stores 300.
  wall.dBottomOffset = 500.0;
  ASSERT_TRUE(db()->GetClassMemb()->TR_Modify(kWall1F, wall));
  Select({kWall1F});
  EXPECT_EQ(Row(kNodeBottom)->GetValueText(), FormatC("%g", S + 500.0));
  Commit(kNodeBottom, FormatC("%g", S));
  EXPECT_EQ(Memb(kWall1F).dBottomOffset, 0.0);

  // A wall whose record lacks its points is passed over; the sound one takes the bottom.
  Select({kWall1F, kWallOneNode});
  Commit(kNodeBottom, FormatC("%g", S + 300.0));
  EXPECT_EQ(Memb(kWall1F).dBottomOffset, 300.0);
  EXPECT_EQ(Memb(kWallOneNode).dBottomOffset, 0.0);
}

TEST_F(AttrDerivedTest, APileLengthGrowsAtBothEndsAndTheSameLengthChangesNothing) {
  Select({kPile});
  int undos = Undos();
  dlg.GetPropList().SetCurSel(dlg.GetPropList().FindItem(kLength));
  dlg.OnPropListChangeValue();  // the length it has
  EXPECT_EQ(Undos(), undos);
  Commit(kLength, "7000");
  EXPECT_EQ(Undos(), undos + 1);
  // Read again after the edit, because the ends may now be other nodes. The extra 1000 is split
  // evenly: 20000 - 500 = 19500 and 26000 + 500 = 26500.
  const T_MEMB_D pile = Memb(kPile);
  EXPECT_NEAR(Pos(pile.nodes[0]).x, 19500.0, 1e-9);
  EXPECT_NEAR(Pos(pile.nodes[1]).x, 26500.0, 1e-9);
}

TEST_F(AttrDerivedTest, AnOpeningsSizeTakesAnXOrACommaAndOtherWallsKeepTheirType) {
  const std::pair<const char*, std::pair<double, double>> cases[] = {{"1000X2000", {1000.0, 2000.0}},
                                                                     {"900,1800", {900.0, 1800.0}}};
  // The second pass edits what the first one left, so it also covers an opening that has already
  // moved off type 1.
  for (const auto& [text, size] : cases) {
    Select({kWallOpenings});
    Commit(kOpeningSize, text);
    T_AWOP_D list;
    ASSERT_TRUE(db()->GetTable<CClassAwop>()->Get(kWallOpenings, list));
    T_TWOP_D t;
    // The type is found through the opening's current key, as a resize points the opening at
    // another type and leaves type 1 as it was. The sill of 900 carries over.
    ASSERT_TRUE(db()->GetTable<CClassTwop>()->Get(list.items[0].nTwopK, t)) << text;
    EXPECT_DOUBLE_EQ(t.dWidth, size.first) << text;
    EXPECT_DOUBLE_EQ(t.dHeight, size.second) << text;
    EXPECT_DOUBLE_EQ(t.dSill, 900.0) << text;
    EXPECT_EQ(list.items[1].nTwopK, 1u) << text;  // the second opening of this wall
  }
  T_AWOP_D other;
  ASSERT_TRUE(db()->GetTable<CClassAwop>()->Get(kWallSameType, other));
  EXPECT_EQ(other.items[0].nTwopK, 1u);
  T_TWOP_D t;
  ASSERT_TRUE(db()->GetTable<CClassTwop>()->Get(1, t));
  EXPECT_EQ(t, (T_TWOP_D{900.0, 1200.0, 2100.0}));
}

TEST_F(AttrDerivedTest, RemovingOpeningsMovesTheLaterOnesDownAndTheLastOneTakesTheList) {
  auto clickDelete = [&](const std::string& row) {
    const int i = dlg.GetPropList().FindItem(row);
    ASSERT_GE(i, 0) << row;
    dlg.GetPropList().SetCurSel(i);
    EXPECT_TRUE(dlg.GetPropList().ClickButton(i, 5, 0, 10));
  };
  Select({kWallThreeOpenings});
  clickDelete("개구부 1");
  T_AWOP_D list;
  ASSERT_TRUE(db()->GetTable<CClassAwop>()->Get(kWallThreeOpenings, list));
  // Removing the opening at 500 shifts the other two down: 3000 with type 2 becomes item 0 and
  // 6000 becomes item 1.
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_DOUBLE_EQ(list.items[0].dDist, 3000.0);
  EXPECT_EQ(list.items[0].nTwopK, 2u);
  EXPECT_DOUBLE_EQ(list.items[1].dDist, 6000.0);

  Select({kWallSameType});
  clickDelete("개구부 1");
  // Removing the last opening deletes the wall's record instead of leaving an empty list behind.
  EXPECT_FALSE(db()->GetTable<CClassAwop>()->Exist(kWallSameType));
}

}  // namespace
