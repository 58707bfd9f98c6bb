// The member attribute panel on a small model: captions, rows and the apply protocol.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <map>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/unitctrl.h"
#include "src/attr/attrlabels.h"
#include "src/attr/attrunits.h"
#include "src/attr/membattrdockdlg.h"

namespace {

using namespace attrtext;

// The fixture stores story records for k1F and k2F, the two keys right after kBase. Node 4 names
// story 999, which matches neither.
constexpr UINT kBase = CClassStor::kFirstStoryKey, k1F = kBase + 1, k2F = kBase + 2;
// One kgf/m3 (the unit the rows show unit weights in) in kN/mm3 (the database's default units).
constexpr double kKgfPerM3 = 9.80665e-12;

// An id that is not in the map comes back as its own text, so an unexpected id would show up
// readably in a caption or row. The one mapped word is the text the pile row expectations use.
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {{"IDS_MAIN_WORKSTREE_AUTO", "자동"}};
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

// Records the operations the apply side runs, the committed value as the edits read it, and
// what a code 3 does meanwhile.
class RecordingDlg : public CMembAttrDockDlg {
 public:
  std::vector<std::string> ops;
  // Stays at -1 until an operation has run, so a test that expects 0 proves both that the apply
  // side was reached and that the notice inside it refreshed nothing.
  int refreshesDuringApply = -1;
  CDBDoc* doc = nullptr;
  // The committed value as a number, as a stored length and as a stored unit weight (NaN: none).
  double number = std::nan(""), length = std::nan(""), weight = std::nan("");

 protected:
  // The base operation is not called, so a commit leaves the records and the undo list as they
  // were. Tests can then check the protocol around the operation by itself.
  void ApplyOperation(const T_ATTR_APPLY_RULE& rule) override {
    ops.push_back(rule.szOperation);
    // A getter that fails resets its field to NaN, so a value read by an earlier commit cannot
    // pass for the current one: after "+12.5" gives 12.5, typing "x" leaves NaN.
    if (!GetCurSelNumber(number)) number = std::nan("");
    if (!GetCurSelLength(length)) length = std::nan("");
    if (!GetCurSelUnitWeight(weight)) weight = std::nan("");
    // The count is taken right before and right after the broadcast, so the difference holds just
    // the refreshes that this one notice caused while the apply was still running.
    const int before = GetRefreshCount();
    if (doc) doc->UpdateAllViews(nullptr, UPDATE_RECORDS_COMMITTED);
    refreshesDuringApply = GetRefreshCount() - before;
  }
};

class MembAttrTest : public ::testing::Test {
 protected:
  // The steps depend on their order: the configuration folder, the text function and the model are
  // in place before OnInitDialog, so the panel starts on a complete document.
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_config = std::filesystem::temp_directory_path() / ("calyra-attrpanel-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    // Set before the registry reload, so that the reload sees the new folder and not the user's
    // own settings.
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CMsgDll::SetLoadStrFunc(&TestText);
    CTestEnvMgr::Reset();
    ASSERT_TRUE(doc.OnNewDocument());
    // The settings are read, changed in one field and written back, which keeps the other fields
    // of the new document.
    T_DOC_SETTINGS settings = db()->GetDocSettings();
    // Much wider than the 0.0000001 by which the depths of sections 1 and 2 differ.
    settings.dCoordinateTolerance = 0.001;
    doc.SetDocSettings(settings);
    BuildModel();
    dlg.doc = &doc;
    dlg.SetShowBarFn([this](BOOL b) { shows.push_back(b); });
    dlg.SetCommandFn([this](const std::string& t) { commands.push_back(t); });
    // The lambda reads the member each time it is called, so a test can take the main window away
    // later by setting mainWindow to false, without installing a new function.
    dlg.SetMainWindowFn([this]() { return mainWindow; });
    dlg.OnInitDialog();
  }
  void TearDown() override {
    // Unit settings, the text function and the test switches are reached through static calls and
    // outlive the fixture, so each is reset here before the next test.
    CUnitCtrl::ResetDocSettings();
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    std::filesystem::remove_all(m_config);
  }
  DB_CDataBase* db() { return doc.GetMDBCtrl()->GetDB(); }

  void BuildModel() {
    DB_CDataBase* d = db();
    // The guard spans the whole function, so the direct table writes below all belong to one
    // command that ends when it goes out of scope.
    CDBCommandGuard step(d, "fixture");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    d->GetClassStor()->PrivateAdd(k1F, s);
    s.strName = "2F";
    d->GetClassStor()->PrivateAdd(k2F, s);
    // Nodes 1 and 2 differ in X but share Y, which lets one selection show a various row next to a
    // common one. Node 3 lies at the same point as node 1 but on 2F.
    d->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, k1F, 1});
    d->GetClassPont()->PrivateAdd(2, {6000.0, 0.0, 0.0, 1, 0, k1F, 2});
    d->GetClassPont()->PrivateAdd(3, {0.0, 0.0, 0.0, 1, 0, k2F, 3});
    d->GetClassPont()->PrivateAdd(4, {0.0, 0.0, 0.0, 1, 0, 999, 4});  // on a story that is gone
    // Shape name and width are the same for each section, so two sections can differ in kind and
    // depth alone.
    auto sect = [&](UINT k, int nKind, double depth) {
      T_SECT_D x;
      x.nKind = nKind;
      x.strShape = "SB";
      x.dSize[0] = depth;
      x.dSize[1] = 300.0;
      d->GetTable<CClassSect>()->PrivateAdd(k, x);
    };
    sect(1, T_SECT_D::KIND_CONCRETE, 600.0);
    sect(2, T_SECT_D::KIND_CONCRETE, 600.0000001);
    sect(3, T_SECT_D::KIND_STEEL, 700.0);
    T_MATL_D m;
    m.strName = "C24";
    m.strKind = "C";
    d->GetTable<CClassMatl>()->PrivateAdd(1, m);
    m.strName = "SS275";
    m.strKind = "S";
    d->GetTable<CClassMatl>()->PrivateAdd(2, m);
    // Given to member 14 below, this attribute makes it a different member type from member 1,
    // although both carry type number 201.
    T_MBTP_D truss;
    truss.nKind = 2;
    truss.nValue = 1;
    d->GetTable<CClassMbtp>()->PrivateAdd(1, truss);

    auto memb = [&](UINT k, int nType, UINT nSect, UINT nStor, double angle = 0.0, UINT nMatl = 1) {
      T_MEMB_D b;
      b.nMembType = nType;
      // Number and key are equal, so text typed into the id edit, such as "1 3", leads to keys 1
      // and 3.
      b.nNo = k;
      b.nSectK = nSect;
      b.nMatlK = nMatl;
      b.nStorK = nStor;
      b.dAngle = angle;
      // Line members span nodes 1 and 2. The others stand on one node picked by story, so member 5
      // on 2F gets node 3 and is missing from the members connected to nodes 1 and 2.
      if (CClassMemb::IsGeometryLine(static_cast<UINT>(nType)))
        b.nodes = {1, 2};
      else
        b.nodes = {nStor == k2F ? 3u : 1u};
      d->GetClassMemb()->PrivateAdd(k, b);
    };
    // The beam angles 30, 31.5 and 30.9 probe when values count as common: 30 with 30.9 must read
    // as 30, while 30 with 31.5 must read as various.
    memb(1, 201, 1, k1F, 30.0);
    memb(2, 201, 2, k1F, 31.5);
    memb(3, 201, 3, k1F, 0.0, 2);
    memb(4, 101, 1, k1F);
    memb(5, 101, 1, k2F);
    // Members 6 and 7 name no section (key 0). Their unit weights come from the records added for
    // them further down.
    memb(6, 216, 0, k1F);
    memb(7, 219, 0, k1F);
    memb(8, 231, 1, k1F);
    memb(9, 231, 1, k1F);
    memb(10, 224, 1, k1F);
    memb(11, 224, 1, k1F);
    memb(12, 315, 0, k1F);
    memb(13, 315, 0, k1F);
    memb(14, 201, 1, k1F);
    memb(15, 201, 1, k1F, 30.9);
    memb(16, 201, 1, k1F, 0.0, 77);  // a material the model does not hold
    T_MEMB_D b14;
    // The helper has no parameter for the type attribute, so the stored member is read back,
    // changed and written again.
    d->GetClassMemb()->Get(14, b14);
    b14.nMbtpK = 1;
    d->GetClassMemb()->PrivateModify(14, b14);

    T_CLWZ_D crane;
    crane.strName = "CR1";
    // Girder 9 belongs to the crane and 8 does not. Selected together they must show the undefined
    // text, not the various one.
    crane.girders = {9};
    d->GetTable<CClassClwz>()->PrivateAdd(1, crane);
    T_PGRP_D g;
    g.nKind = 1;
    g.nCount = 4;
    d->GetTable<CClassPgrp>()->PrivateAdd(10, g);
    d->GetTable<CClassPgrp>()->PrivateAdd(11, g);
    // The two pile groups differ in their left row value: -1 must show as automatic and 10 as the
    // number. Their count of 4 is the same, so that row stays common.
    d->GetTable<CClassPgrw>()->PrivateAdd(10, {-1, -1});
    d->GetTable<CClassPgrw>()->PrivateAdd(11, {10, -1});
    d->GetTable<CClassSinf>()->PrivateAdd(12, {0.0, 1.0});
    d->GetTable<CClassSinf>()->PrivateAdd(13, {90.0, 0.0});
    // Stored in the database's unit: 18 times the factor must come back as "18" in the row.
    d->GetTable<CClassMasn>()->PrivateAdd(6, {18.0 * kKgfPerM3});
    d->GetTable<CClassUswl>()->PrivateAdd(7, {0, 20.0 * kKgfPerM3});
    d->GetTable<CClassLeng>()->PrivateAdd(1, {4, {3000.0, 2500.0, 0.0}, 1});
    T_CTRD_D ctrd;
    ctrd.dMomentRedist = 0.85;
    // One record under a fixed key, not per member. Beams 1 and 2 have no factor of their own and
    // must show this 0.85.
    d->GetTable<CClassCtrd>()->PrivateAdd(CClassCtrd::kKey, ctrd);
  }

  void SelectMembs(const std::vector<UINT>& keys) {
    // The pointers stand for separate kinds of item: members go in the third place and nodes, in
    // SelectNodes, in the second.
    db()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  }
  void SelectNodes(const std::vector<UINT>& keys) {
    db()->GetViewCtrl()->Select(nullptr, &keys, nullptr, nullptr, nullptr, 0, 0, TRUE);
  }
  // Gives null for a missing row. The pointer leads into the list, so fetch it again after
  // anything that rebuilds the rows.
  const T_PROP2_ITEM* Row(const std::string& name) {
    const int i = dlg.GetPropList().FindItem(name);
    return i < 0 ? nullptr : &dlg.GetPropList().GetItem(i);
  }
  std::string Options(const T_PROP2_ITEM& item) {
    std::string s;
    for (const std::string& o : item.options) s += (s.empty() ? "" : "|") + o;
    return s;
  }
  // Selects a row and commits a typed value, as the grid does.
  void Commit(const std::string& name, const std::string& text) {
    CPropList2& list = dlg.GetPropList();
    list.SetCurSel(list.FindItem(name));
    // A failed ASSERT in a helper leaves just the helper. The calling test carries on with its own
    // checks.
    ASSERT_GE(list.GetCurSel(), 0) << name;
    list.EndEditItem(text);
  }

  std::filesystem::path m_config;
  CDBDoc doc;
  RecordingDlg dlg;
  std::vector<BOOL> shows;
  std::vector<std::string> commands;
  bool mainWindow = true;
};

// What a list without rows dumps. It serves for an empty selection and for a mixed one.
const char* kEmptyGroups = "[형상특성]\n[재료특성]\n[경계조건]\n[설계조건]\n[표현특성]\n";

TEST_F(MembAttrTest, AnEmptySelectionShowsTheGroupHeadersOnly) {
  dlg.UpdatePropList();
  EXPECT_EQ(dlg.GetMembTypeCaption(), "");
  EXPECT_EQ(dlg.GetStoryCaption(), "");
  EXPECT_EQ(dlg.GetPropList().Dump(), kEmptyGroups);
  EXPECT_EQ(dlg.GetSelectUpdator().GetTarget(), CSelectUpdator::TARGET_MEMB);
}

TEST_F(MembAttrTest, CaptionsFollowTheSelection) {
  struct Case {
    std::vector<UINT> keys;
    const char* type;
    const char* story;
    bool mixed;
  };
  const Case cases[] = {
      {{1, 4}, "다양함", "1F", true},      // a beam and a column
      {{1, 14}, "다양함", "1F", true},     // a beam and a truss beam by its attribute
      {{1, 3}, "다양함 보", "1F", false},  // RC and steel beams
      {{4, 5}, "RC 기둥", "다양함", false},
      {{1, 2}, "RC 보", "1F", false},
  };
  for (const Case& c : cases) {
    SelectMembs(c.keys);
    // The second key labels a failure, so each case needs at least two keys, and a different
    // second key tells the cases apart.
    EXPECT_EQ(dlg.GetMembTypeCaption(), c.type) << c.keys[1];
    EXPECT_EQ(dlg.GetStoryCaption(), c.story) << c.keys[1];
    EXPECT_EQ(dlg.IsMixed() != FALSE, c.mixed) << c.keys[1];
    if (c.mixed) {
      EXPECT_EQ(dlg.GetPropList().Dump(), kEmptyGroups);
    }
  }
}

TEST_F(MembAttrTest, RowsShowTheCommonValueOrVarious) {
  struct Case {
    std::vector<UINT> keys;
    const char* row;
    const char* value;
    bool readOnly;
    const char* options;
  };
  const Case cases[] = {
      {{1, 2}, kDepthI, "600", true, ""},
      {{1, 3}, kDepthI, "다양함", true, ""},
      {{1, 2}, kDepthJ, "600", true, ""},
      {{1, 15}, kBetaAngle, "30", false, ""},
      {{1, 2}, kBetaAngle, "다양함", false, ""},
      {{8, 9}, kCrane, "정의되지 않음", true, "정의되지 않음|다양함|CR1"},
      {{9}, kCrane, "CR1", true, "CR1"},
      {{10}, kPileRowsLeft, "자동", true, "자동|0|1|2|3|4|5|6|7|8|9|10"},
      {{11}, kPileRowsLeft, "10", true, "자동|0|1|2|3|4|5|6|7|8|9|10"},
      {{10, 11}, kPileRowsLeft, "다양함", true, "다양함|자동|0|1|2|3|4|5|6|7|8|9|10"},
      {{10, 11}, kPileCount, "4", false, ""},
      {{6}, kUnitWeight, "18", true, ""},
      {{7}, kUnitWeight, "20", false, ""},
      {{6}, kMatlKind, "벽돌", true, ""},
      {{12}, kSupport, "있음", true, "있음|없음"},
      {{12, 13}, kRibDir, "다양함", false, ""},
      {{12, 13}, kSupport, "다양함", true, "다양함|있음|없음"},
      {{1, 2}, kMomentRedist, "0.85", false, ""},
      {{1, 2}, kMatlName, "C24", true, "C24|SS275"},
      {{1, 3}, kMatlName, "다양함", true, "다양함|C24|SS275"},
      {{16}, kMatlName, "정의되지 않음", true, "정의되지 않음|C24|SS275"},
      {{4}, kEffLength, "1, 1", false, ""},
      {{1}, kFrameStiff, "1, 1, 1, 1", false, ""},
  };
  for (const Case& c : cases) {
    SelectMembs(c.keys);
    const T_PROP2_ITEM* row = Row(c.row);
    // Stops the test here, because the checks below read through the pointer.
    ASSERT_TRUE(row) << c.row << " " << c.keys[0];
    EXPECT_EQ(row->GetValueText(), c.value) << c.row << " " << c.keys[0];
    EXPECT_EQ(row->bReadOnly, c.readOnly) << c.row << " " << c.keys[0];
    // An empty options text means that the options are not checked, not that the row must have
    // none.
    if (*c.options) {
      EXPECT_EQ(Options(*row), c.options) << c.row;
    }
  }
}

TEST_F(MembAttrTest, TheJEndDepthIsEditableOnlyWithTheSwitchExactlyYes) {
  for (auto [value, readOnly] : std::vector<std::pair<const char*, bool>>{{"", true}, {"Yes", true}, {"yes", false}}) {
    CTestEnvMgr::Set("Ovra210", value);
    SelectMembs({1, 2});
    // The selection is the same on each pass, so the rows are rebuilt explicitly to pick up the
    // switch's new value.
    dlg.UpdatePropList();
    ASSERT_TRUE(Row(kDepthJ));
    EXPECT_EQ(Row(kDepthJ)->bReadOnly, readOnly) << value;
  }
}

TEST_F(MembAttrTest, ACommitRunsTheRowsOperationAndSelectsTheSameItemsAgain) {
  SelectMembs({1, 2});
  const int undo = db()->GetUndoCtrl()->GetUndoCount();
  Commit(kBetaAngle, "45");
  EXPECT_EQ(dlg.ops, (std::vector<std::string>{"ApplyBetaAngle"}));
  EXPECT_EQ(dlg.refreshesDuringApply, 0);  // code 3 during the apply does not refresh
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 2}));
  EXPECT_FALSE(dlg.IsBusy());
  EXPECT_EQ(db()->GetUndoCtrl()->GetUndoCount(), undo);

  // A mixed selection ignores the commit.
  dlg.ops.clear();
  SelectMembs({1, 4});
  // A mixed panel holds group headers and no value rows, so row 0 is a header. The handler is
  // called directly because there is no value to type.
  dlg.GetPropList().SetCurSel(0);
  dlg.OnPropListChangeValue();
  EXPECT_TRUE(dlg.ops.empty());
}

TEST_F(MembAttrTest, NodeModeShowsNodeRowsAndACoordinateCommitChangesNothing) {
  // The nodes are selected while the panel is still in member mode, so the mode switch itself has
  // to fetch them and fill the rows.
  SelectNodes({1, 2});
  dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_NODE);
  EXPECT_EQ(dlg.GetSelectUpdator().GetTarget(), CSelectUpdator::TARGET_NODE);
  ASSERT_TRUE(Row(kCoordX));
  EXPECT_EQ(Row(kCoordX)->GetValueText(), "다양함");
  EXPECT_EQ(Row(kCoordY)->GetValueText(), "0");
  EXPECT_EQ(Row(kConnectedMembs)->GetValueText(), "1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16");
  // A commit in a row no operation recognises: nothing runs, the nodes are selected again and
  // the panel refreshes once (not on the unselection in between).
  const int refreshes = dlg.GetRefreshCount();
  dlg.GetPropList().SetCurSel(dlg.GetPropList().FindItem(kCoordX));
  dlg.OnPropListChangeValue();
  EXPECT_TRUE(dlg.ops.empty());
  // Exactly one more refresh, although the apply clears the selection and then sets it again.
  EXPECT_EQ(dlg.GetRefreshCount(), refreshes + 1);
  std::vector<UINT> nodes;
  db()->GetViewCtrl()->GetAllSelectedPont(nodes);
  EXPECT_EQ(nodes, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(dlg.GetMode(), CMembAttrDockDlg::MODE_NODE);
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 2}));
}

TEST_F(MembAttrTest, TheIdEditSelectsWhatIsTypedAndShowsIt) {
  CSelectUpdator& sel = dlg.GetSelectUpdator();
  EXPECT_TRUE(sel.SelectByStr("1 3"));
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 3}));
  EXPECT_EQ(sel.GetLastText(), "1 3");
}

TEST_F(MembAttrTest, PileReduceAndModeCodesGoToTheProgram) {
  dlg.OnMessage(CMembAttrDockDlg::ID_ATTR_PILE_REDUCE());
  EXPECT_EQ(commands, (std::vector<std::string>{"PileLengthReduce"}));
  // The two result mode codes must hide the bar and the modelling code must show it again, in the
  // order sent.
  for (long code : {UPDATE_RESULT_MODE, UPDATE_RESULT_MODE_2, UPDATE_MODELLING_MODE}) dlg.OnUpdate(nullptr, code, nullptr);
  EXPECT_EQ(shows, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
}

TEST_F(MembAttrTest, DetachForgetsTheSelectionAndRefusesApply) {
  SelectMembs({1, 2});
  // Makes sure there is something to forget, as the checks after the detach would otherwise pass
  // on an empty panel.
  ASSERT_FALSE(dlg.GetSelKeys().empty());
  dlg.OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_TRUE(dlg.GetSelKeys().empty());
  EXPECT_EQ(dlg.GetPropList().GetCount(), 0);
  EXPECT_EQ(dlg.GetDocument(), nullptr);
  dlg.OnPropListChangeValue();
  dlg.OnAttrItemDel();
  EXPECT_TRUE(dlg.ops.empty());

  // A document gone before its notice came: nothing is applied, and a refresh forgets it.
  dlg.UpdatePropList();
  ASSERT_FALSE(dlg.GetSelKeys().empty());
  // Clears the global document pointer without sending a notice, so the panel still holds its keys
  // when the commit and the delete commands arrive.
  CDBDoc::m_pDBDoc = nullptr;
  Commit(kBetaAngle, "45");
  dlg.OnAttrItemDel();
  dlg.OnAttrLinkDel();
  EXPECT_TRUE(dlg.ops.empty());
  dlg.UpdatePropList();
  EXPECT_TRUE(dlg.GetSelKeys().empty());
  EXPECT_EQ(dlg.GetDocument(), nullptr);
  // The pointer is shared by the whole process and is put back for the teardown. The test body has
  // no ASSERT between clearing and restoring it, so this line is reached.
  CDBDoc::m_pDBDoc = &doc;
}

TEST_F(MembAttrTest, AStoryThatCannotBeReadShowsAnEmptyCaption) {
  dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_NODE);
  SelectNodes({1});
  // Proves that the caption was filled first, so the empty text below comes from node 4 and is not
  // just the initial state.
  ASSERT_EQ(dlg.GetStoryCaption(), "1F");
  SelectNodes({4});
  EXPECT_EQ(dlg.GetStoryCaption(), "");
}

// Stored values in the database's units and what the rows show, both ways, for a few unit
// settings: lengths follow the model length unit, unit weights are shown in kgf/m3.
TEST(AttrUnits, RowsShowStoredValuesInTheirUnitsAndTakeTypedValuesBack) {
  using S = T_DOC_SETTINGS;
  struct Case {
    int nCurLength, nModelLength, nCurForce;
    double storedLength, shownLength, storedWeight, shownWeight;
  };
  // The last case by hand: 1000 kgf/m3 is 9806.65 N/m3, and a cubic metre holds 1,000,000 cm3, so
  // the stored value is 0.00980665 N/cm3.
  const Case cases[] = {
      {S::LENGTH_MM, S::LENGTH_MM, S::FORCE_KN, 600.0, 600.0, 9.80665e-9, 1000.0},
      {S::LENGTH_MM, S::LENGTH_M, S::FORCE_KN, 600.0, 0.6, 9.80665e-9, 1000.0},
      {S::LENGTH_M, S::LENGTH_MM, S::FORCE_KGF, 0.6, 600.0, 1000.0, 1000.0},
      {S::LENGTH_CM, S::LENGTH_M, S::FORCE_N, 60.0, 0.6, 0.00980665, 1000.0},
  };
  for (const Case& c : cases) {
    T_DOC_SETTINGS s;
    s.nCurLengthUnit = c.nCurLength;
    s.nModelLengthUnit = c.nModelLength;
    s.nCurForceUnit = c.nCurForce;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
    const std::string at = std::to_string(c.nCurLength) + "/" + std::to_string(c.nModelLength);
    // Tolerances are relative to the expected value, since stored weights near 1e-8 would pass
    // almost any fixed tolerance.
    EXPECT_NEAR(attrunits::LengthToShown(c.storedLength), c.shownLength, 1e-12 * c.shownLength) << at;
    EXPECT_NEAR(attrunits::LengthToStored(c.shownLength), c.storedLength, 1e-12 * c.storedLength) << at;
    EXPECT_NEAR(attrunits::UnitWeightToShown(c.storedWeight), c.shownWeight, 1e-9 * c.shownWeight) << at;
    EXPECT_NEAR(attrunits::UnitWeightToStored(c.shownWeight), c.storedWeight, 1e-9 * c.storedWeight) << at;
  }
  // This test has no fixture whose teardown would do it, so it resets the shared unit settings
  // itself.
  CUnitCtrl::ResetDocSettings();
}

TEST_F(MembAttrTest, LengthRowsShowTheModelUnitAndCommitsAreReadInTheStoredUnit) {
  T_DOC_SETTINGS settings = db()->GetDocSettings();
  // The model length unit alone changes. The database's current units stay as they were, so the
  // fixture's values still count as millimetres and kN/mm3.
  settings.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  doc.SetDocSettings(settings);

  // Shown in metres; "various" still compares the stored millimetres (600 and 600.0000001).
  struct Case {
    std::vector<UINT> keys;
    const char* row;
    const char* value;
  };
  const Case cases[] = {
      {{1, 2}, kDepthI, "0.6"},
      {{1, 3}, kDepthI, "다양함"},
      {{1, 2}, kLevelDiff, "0"},
      {{4}, kUnbraced, "3, 2.5"},
      {{6}, kUnitWeight, "18"},  // unit weights do not follow the length unit
      {{7}, kUnitWeight, "20"},
  };
  for (const Case& c : cases) {
    SelectMembs(c.keys);
    const T_PROP2_ITEM* row = Row(c.row);
    ASSERT_TRUE(row) << c.row;
    EXPECT_EQ(row->GetValueText(), c.value) << c.row;
  }
  SelectNodes({2});
  dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_NODE);
  ASSERT_TRUE(Row(kCoordX));
  EXPECT_EQ(Row(kCoordX)->GetValueText(), "6");
  // Back to member mode, because the commits below look for member rows.
  dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_MEMB);

  // What the edits read back: a typed length in millimetres, a typed unit weight in kN/mm3,
  // also from a "다양함" text row typed over.
  SelectMembs({1, 2});
  Commit(kLevelDiff, "0.25");
  // 0.25 typed in metres is 250 in the stored millimetres.
  EXPECT_DOUBLE_EQ(dlg.length, 250.0);
  Commit(kBetaAngle, "+12.5");
  EXPECT_DOUBLE_EQ(dlg.number, 12.5);
  SelectMembs({1, 2});
  Commit(kBetaAngle, "x");
  EXPECT_TRUE(std::isnan(dlg.number));
  SelectMembs({7});
  Commit(kUnitWeight, "1000");
  EXPECT_NEAR(dlg.weight, 1000.0 * kKgfPerM3, 1e-9 * 1000.0 * kKgfPerM3);
  // Four commits and four operations: the "x" that could not be read as a number still reached its
  // operation. Rejecting such text is left to the edit that reads the value.
  EXPECT_EQ(dlg.ops,
            (std::vector<std::string>{"ApplyLevelDiff", "ApplyBetaAngle", "ApplyBetaAngle", "ApplyUnitWeight"}));
}

TEST_F(MembAttrTest, WithoutAMainWindowUpdatesAreIgnoredButADetachIsNot) {
  SelectMembs({1, 2});
  mainWindow = false;
  const int refreshes = dlg.GetRefreshCount();
  SelectMembs({4});  // code 6
  for (long code : std::vector<long>{UPDATE_RECORDS_COMMITTED, 5, UPDATE_DOCUMENT_ATTACHED, UPDATE_MODELLING_MODE,
                                     UPDATE_RESULT_MODE, UPDATE_RESULT_MODE_2})
    dlg.OnUpdate(nullptr, code, nullptr);
  EXPECT_EQ(dlg.GetRefreshCount(), refreshes);
  // The view now has member 4 selected, but the panel keeps the keys it took before the main
  // window went away.
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 2}));
  EXPECT_TRUE(shows.empty());

  // An apply still runs the row's operation and selects the same members again; the
  // reselection does not refresh the panel.
  SelectMembs({1, 2});
  Commit(kBetaAngle, "45");
  EXPECT_EQ(dlg.ops, (std::vector<std::string>{"ApplyBetaAngle"}));
  EXPECT_EQ(dlg.GetRefreshCount(), refreshes);
  std::vector<UINT> membs;
  db()->GetViewCtrl()->GetAllSelectedMemb(membs);
  EXPECT_EQ(membs, (std::vector<UINT>{1, 2}));
  EXPECT_FALSE(dlg.IsBusy());

  dlg.OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_EQ(dlg.GetDocument(), nullptr);
  EXPECT_TRUE(dlg.GetSelKeys().empty());
  EXPECT_EQ(dlg.GetPropList().GetCount(), 0);
}

}  // namespace
