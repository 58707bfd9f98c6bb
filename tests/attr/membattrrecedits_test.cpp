// The attribute panel's edits of attribute records and member fields (releases, stiffness
// factors, colours, transparency, supports, beta angles), on a small model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/classclwz.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "src/attr/attrlabels.h"
#include "src/attr/attrunits.h"
#include "src/attr/membattrdockdlg.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/truss/trusseditmemb.h"

namespace {

using namespace attrtext;

constexpr UINT k1F = CClassStor::kFirstStoryKey + 1;

// The values serve as member keys and as member numbers (nNo). The truss set test expects the
// number 4 in its message, which is kBeamTruss, so inserting a name before it would change that
// text.
enum : UINT {
  kBeamA = 1,
  kBeamB,
  kBeamC,
  kBeamTruss,
  kWallA,
  kWallB,
  kSlab,
  kBeamTapered,
  kBeamTwoLine,
  kBrickWall,
  kTrussChord,
  kUserWallA,
  kUserWallB,
  kStairA,
  kStairB,
  kPileA,
  kPileB,
  kGirderA,
  kGirderB,
  kDeckA,
  kDeckB,
};

// Stands in for the string resources. A key missing from the map comes back as itself, which is
// why some tests expect a raw identifier such as IDS_ATTR_ERROR_NOT_A_NUMBER as the message.
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"IDS_MAIN_RELEASE_PP", "PP"},       {"IDS_MAIN_RELEASE_PF", "PF"},
      {"IDS_MAIN_RELEASE_FP", "FP"},       {"IDS_MAIN_RELEASE_FF", "FF"},
      {"IDS_MAIN_RELEASE_AT", "AT"},       {"IDS_MAIN_VARIOUS", "다양함"},
      {"IDS_MAIN_WORKSTREE_AUTO", "자동"}, {"IDS_DB_MODIFY", "수정 : "},
      {"IDS_DB_CHANGE", "변경 : "},        {"IDS_DB_ERROR_MEMB_TRUSS_SET_d", "트러스 세트 부재 %s"}};
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

// Keeps the history lines in order, so a test can tell a refusal that is printed there from one
// raised as a modal message.
class Lines : public CMsgPrinter {
 public:
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Truss edit mode switched by the test; the truss edits themselves are the truss commands'.
class TrussHost : public IAttrTrussHost {
 public:
  bool IsTrussEditMode() const override { return bOn; }
  BOOL ChangeSection(const std::vector<UINT>& membs, UINT nSectK) override {
    return CTrussEditMemb::GetInstance()->ChangeSection(membs, nSectK);
  }
  BOOL ChangeMaterial(const std::vector<UINT>& membs, UINT nMatlK) override {
    return CTrussEditMemb::GetInstance()->ChangeMaterial(membs, nMatlK);
  }
  bool bOn = false;
};

class AttrRecEditTest : public ::testing::Test {
 protected:
  // The order matters: settings and string loading come before the document, the document before
  // the model, and the model before OnInitDialog. The handlers replaced on the way are remembered
  // for TearDown.
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's settings.
    m_config = std::filesystem::temp_directory_path() / ("calyra-attrrecedit-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    // XDG_CONFIG_HOME names the user's configuration directory, so it is redirected before the
    // registry is reloaded, not after.
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CMsgDll::SetLoadStrFunc(&TestText);
    CTestEnvMgr::Reset();
    ASSERT_TRUE(doc.OnNewDocument());
    // Every modal request is answered with IDOK at once and its text recorded, so a refused edit
    // never blocks the run and can be checked through messages.
    m_previousModal = SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
    m_previousPrinter = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&history);
    CMembAttrDockDlg::SetTrussHost(&truss);
    ExportDisplaySetting::GET(m_display);
    BuildModel();
    dlg.SetShowBarFn([](BOOL) {});
    dlg.SetCommandFn([](const std::string&) {});
    dlg.SetMainWindowFn([]() { return true; });
    dlg.OnInitDialog();
  }
  // The truss host and the printer are members of this fixture, reached from outside through plain
  // pointers. They are detached here, because those pointers would dangle once the fixture is
  // destroyed.
  void TearDown() override {
    CMembAttrDockDlg::SetTrussHost(nullptr);
    CMsgPrinter::SetPrinter(m_previousPrinter);
    ExportDisplaySetting::SET(m_display);
    SetModalHandler(m_previousModal);
    CUnitCtrl::ResetDocSettings();
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    std::filesystem::remove_all(m_config);
  }
  DB_CDataBase* db() { return doc.GetMDBCtrl()->GetDB(); }
  // Tests compare this count with one taken just before the edit, so the fixture's own steps never
  // enter the expected numbers.
  int Undos() { return db()->GetUndoCtrl()->GetUndoCount(); }
  std::string LastUndo() { return db()->GetUndoCtrl()->GetCmdUndo(0); }

  void BuildModel() {
    DB_CDataBase* d = db();
    // The guard stays open to the end of the function, so the whole model is built inside one step
    // named "fixture".
    CDBCommandGuard step(d, "fixture");
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    d->GetClassStor()->PrivateAdd(k1F, s);
    // Nodes 1 to 6 lie on a grid of 6000: 1, 2 and 5 along y = 0, and 3, 4 and 6 along y = 6000. A
    // member from 1 to 2 or from 3 to 4 is therefore 6000 long, which the pile count limits rely
    // on.
    const double xy[][2] = {{0, 0}, {6000, 0}, {0, 6000}, {6000, 6000}, {12000, 0}, {12000, 6000}};
    for (UINT n = 1; n <= 6; ++n) d->GetClassPont()->PrivateAdd(n, {xy[n - 1][0], xy[n - 1][1], 0.0, 1, 0, k1F, n});
    // Beam sections 1 to 3, truss chord sections 4 and 5.
    auto section = [&](UINT k, int kind, int type, const char* name) {
      T_SECT_D sect;
      sect.nKind = kind;
      sect.nMembType = type;
      sect.nID = static_cast<int>(k);
      sect.strName = name;
      // Every section gets the same depth of 600, the upper limit that the J-end depth test types
      // against.
      sect.dSize[0] = 600.0;
      d->GetTable<CClassSect>()->PrivateAdd(k, sect);
    };
    section(1, T_SECT_D::KIND_CONCRETE, 201, "G1");
    section(2, T_SECT_D::KIND_STEEL, 201, "SG1");
    section(3, T_SECT_D::KIND_STEEL, 201, "SG2");
    section(4, T_SECT_D::KIND_STEEL, 251, "TC1");
    section(5, T_SECT_D::KIND_STEEL, 251, "TC2");
    T_THIK_D thick;
    thick.nID = 1;
    thick.strName = "200";
    thick.dThickness = 200.0;
    // The thickness carries member type 216, the type of kBrickWall, so typing 200 for that wall
    // can find this record instead of making a new one.
    thick.nMembType = 216;
    d->GetTable<CClassThik>()->PrivateAdd(1, thick);
    T_MATL_D m;
    m.strName = "C24";
    m.strKind = "C";
    d->GetTable<CClassMatl>()->PrivateAdd(1, m);
    // The same variable is reused, so material 3 (SS355) keeps the kind "S" set here and is steel
    // as well.
    m.strName = "SS275";
    m.strKind = "S";
    d->GetTable<CClassMatl>()->PrivateAdd(2, m);
    m.strName = "SS355";
    d->GetTable<CClassMatl>()->PrivateAdd(3, m);
    // The beams are steel: their releases may be left to the program ("AT").
    auto memb = [&](UINT k, int type, std::vector<UINT> nodes) {
      T_MEMB_D b;
      b.nMembType = type;
      b.nNo = k;
      // Beams (201) start with SG1, truss chords (251) with TC1 and the rest with key 1. For the
      // brick wall that key is looked up in the thickness table, not among the sections, so it
      // means the thickness of 200.
      b.nSectK = type == 201 ? 2 : type == 251 ? 4 : 1;
      b.nMatlK = type == 201 || type == 251 ? 2 : 1;
      b.nStorK = k1F;
      for (UINT n : nodes) b.nodes.push_back(n);
      d->GetClassMemb()->UpdateCoords(b);  // as the modeller keeps them
      d->GetClassMemb()->PrivateAdd(k, b);
    };
    memb(kBeamA, 201, {1, 2});
    memb(kBeamB, 201, {3, 4});
    memb(kBeamC, 201, {2, 5});
    memb(kBeamTruss, 201, {4, 6});
    memb(kWallA, 202, {1, 3});
    memb(kWallB, 202, {2, 4});
    // The nodes go round the outline, (0,0), (6000,0), (6000,6000), (0,6000). In the order 1, 2,
    // 3, 4 the edges would cross.
    memb(kSlab, 301, {1, 2, 4, 3});
    // Two concrete beams of depth 600 with their member-type records: tapered to 400 at J, and
    // a two-line beam 100 lower.
    memb(kBeamTapered, 249, {3, 5});
    memb(kBeamTwoLine, 214, {5, 6});
    memb(kBrickWall, 216, {5, 6});
    memb(kTrussChord, 251, {1, 4});
    // Two user walls, two stairs and two line pile groups, each pair with different values.
    memb(kUserWallA, 219, {1, 2});
    memb(kUserWallB, 219, {3, 4});
    memb(kStairA, 306, {1, 2, 4, 3});
    memb(kStairB, 306, {2, 5, 6, 4});
    memb(kPileA, 224, {1, 2});
    memb(kPileB, 224, {3, 4});
    d->GetTable<CClassUswl>()->PrivateAdd(kUserWallA, T_USWL_D{0, 1.0});
    d->GetTable<CClassUswl>()->PrivateAdd(kUserWallB, T_USWL_D{0, 2.0});
    d->GetTable<CClassSinf>()->PrivateAdd(kStairA, T_SINF_D{10.0, 0.0});
    d->GetTable<CClassSinf>()->PrivateAdd(kStairB, T_SINF_D{11.0, 0.0});
    // The second value is the pile count and the third the diameter. A diameter of 0 makes the
    // panel reckon with the standard one.
    d->GetTable<CClassPgrp>()->PrivateAdd(kPileA, T_PGRP_D{1, 2, 0.0});
    d->GetTable<CClassPgrp>()->PrivateAdd(kPileB, T_PGRP_D{1, 3, 0.0});
    // Two crane girders, the first on crane C1, and two deck slabs.
    memb(kGirderA, 231, {1, 2});
    memb(kGirderB, 231, {3, 4});
    memb(kDeckA, 315, {1, 2, 4, 3});
    memb(kDeckB, 315, {2, 5, 6, 4});
    // Only C1 starts with a girder, so giving C2 to both girders has to take kGirderA away from C1
    // too.
    d->GetTable<CClassClwz>()->PrivateAdd(1, T_CLWZ_D{"C1", 10.0, {}, {kGirderA}});
    d->GetTable<CClassClwz>()->PrivateAdd(2, T_CLWZ_D{"C2", 20.0, {}, {}});
    T_MBTP_D a;
    a.nKind = T_MBTP_D::KIND_BEAM;
    a.nTapered = 1;
    d->GetTable<CClassMbtp>()->PrivateAdd(1, a);
    // The record is reused, so the tapered flag has to be cleared before the second type is
    // stored. Otherwise type 2 would be both tapered and stepped.
    a.nTapered = 0;
    a.nStepped = 1;
    d->GetTable<CClassMbtp>()->PrivateAdd(2, a);
    for (auto [k, mbtp, field] :
         {std::tuple{kBeamTapered, 1u, &T_MEMB_D::dJEndHeight}, {kBeamTwoLine, 2u, &T_MEMB_D::dLevelDiff}}) {
      T_MEMB_D b;
      // The member is read back, changed and stored again, so the coordinates, section and
      // material set by memb stay as they were.
      d->GetClassMemb()->Get(k, b);
      b.nMbtpK = mbtp;
      // The pointer to member picks the field as well as its value: kBeamTapered gets a J-end
      // height of 400, kBeamTwoLine a level difference of 100.
      b.*field = field == &T_MEMB_D::dJEndHeight ? 400.0 : 100.0;
      d->GetClassMemb()->PrivateModify(k, b);
    }
    T_FRLS_D pp;
    // Indices 4 and 5 are released at both ends, which the end row shows as PP.
    pp.nRelI[4] = pp.nRelI[5] = pp.nRelJ[4] = pp.nRelJ[5] = 1;
    d->GetTable<CClassFrls>()->PrivateAdd(kBeamA, pp);
    // An all-zero record means fixed ends (FF) and is not the same as having no record. With
    // kBeamA pinned, kBeamB fixed and kBeamC without a record, the three beams cover each starting
    // state.
    d->GetTable<CClassFrls>()->PrivateAdd(kBeamB, T_FRLS_D{});
    d->GetTable<CClassFrls>()->PrivateAdd(kBeamTruss, pp);
    T_MEMG_D set;
    set.nKind = T_MEMG_D::KIND_TRUSS_SET;
    // Membership in this set, not the member type, is what guards kBeamTruss: it is an ordinary
    // 201 beam like the others.
    set.membs = {kBeamTruss};
    d->GetTable<CClassMemg>()->PrivateAdd(1, set);
    T_MCOR_D fill;
    fill.dFillUse = 1.0;
    fill.dFillColor = 255.0;
    // Only kBeamA starts with a colour record, and the fill is all it sets. Clearing the fill must
    // therefore delete the record.
    d->GetTable<CClassMcor>()->PrivateAdd(kBeamA, fill);
    T_SPTS_D fixed;
    fixed.strFix = "111111";
    // Node 1 starts fully fixed and node 2 has no support record, so one edit over both has to
    // replace a record and add one.
    d->GetTable<CClassSpts>()->PrivateAdd(1, fixed);
  }

  void Select(const std::vector<UINT>& keys) {
    db()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  }
  // The panel is put into node mode before the selection changes, so that it reads the new
  // selection as nodes.
  void SelectNodes(const std::vector<UINT>& keys) {
    dlg.OnClickedRadioMode(CMembAttrDockDlg::MODE_NODE);
    db()->GetViewCtrl()->Select(nullptr, &keys, nullptr, nullptr, nullptr, 0, 0, TRUE);
  }
  // Returns null when the current selection has no such row. The pointer leads into the list's own
  // items, so ask again after an edit instead of keeping it.
  const T_PROP2_ITEM* Row(const std::string& name) {
    const int i = dlg.GetPropList().FindItem(name);
    return i < 0 ? nullptr : &dlg.GetPropList().GetItem(i);
  }
  // Selects the row and commits a value as the grid does: an option of a list, a colour, or
  // typed text. A list row takes a value that is none of its options as the shown text.
  void Commit(const std::string& name, const std::string& text) {
    CPropList2& list = dlg.GetPropList();
    const int row = list.FindItem(name);
    // A failed assertion leaves only this helper, not the test that called it; the test runs on
    // and may report further failures.
    ASSERT_GE(row, 0) << name;
    list.SetCurSel(row);
    const T_PROP2_ITEM& item = list.GetItem(row);
    if (item.nKind == T_PROP2_ITEM::COMBO && item.bReadOnly) {
      const auto it = std::find(item.options.begin(), item.options.end(), text);
      if (it != item.options.end()) {
        // The list reports an option only when it differs from the one shown. Committing the shown
        // value this way never reaches the panel; Recommit is there for that.
        list.SelectComboOption(static_cast<int>(it - item.options.begin()));
        return;
      }
      list.SetComboValue(row, text);
      // The text is set straight into the row, so the panel's handler is called by hand, as the
      // list would do after a change.
      dlg.OnPropListChangeValue();
    } else {
      list.EndEditItem(text);
    }
  }
  // Calls the panel's handler directly and so goes past the list's own test for a changed value.
  // This shows whether the panel itself compares the value with the records before it writes.
  void Recommit(const std::string& name) {
    dlg.GetPropList().SetCurSel(dlg.GetPropList().FindItem(name));
    dlg.OnPropListChangeValue();
  }
  void CommitColor(const std::string& name, UINT nColor) {
    CPropList2& list = dlg.GetPropList();
    list.SetCurSel(list.FindItem(name));
    // ChooseColor returns false when the colour is already the one shown, so callers have to pass
    // a different colour from the row's.
    ASSERT_TRUE(list.ChooseColor(nColor)) << name;
  }
  // Reads the stored record behind the panel's back. Null means that there is no record, which
  // several tests tell apart from a record of default values.
  template <class TABLE>
  const typename TABLE::Record* Rec(UINT k) {
    return db()->GetTable<TABLE>()->Find(k);
  }

  std::filesystem::path m_config;
  CDBDoc doc;
  CMembAttrDockDlg dlg;
  Lines history;
  TrussHost truss;
  std::vector<std::string> messages;
  ModalHandler m_previousModal;
  CMsgPrinter* m_previousPrinter = nullptr;
  GDisplaySetting m_display;
};

TEST_F(AttrRecEditTest, EndReleasesWriteWhatDiffersAndAutomaticTakesTheRecordsAway) {
  Select({kBeamA, kBeamB, kBeamC});
  int undos = Undos();
  // AT is stored as the absence of a record: those of kBeamA and kBeamB are deleted, and kBeamC,
  // which has none, needs no change. All of it is one undo step.
  Commit(kFrameEnd, "AT");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 단부 구속");
  EXPECT_FALSE(Rec<CClassFrls>(kBeamA));
  EXPECT_FALSE(Rec<CClassFrls>(kBeamB));
  EXPECT_EQ(Row(kFrameEnd)->GetValueText(), "AT");
  Commit(kFrameEnd, "FF");
  EXPECT_EQ(Undos(), undos + 2);
  // FF writes an all-zero record even for kBeamC, which had none. Without a record the ends would
  // count as AT.
  for (UINT k : {kBeamA, kBeamB, kBeamC}) EXPECT_EQ(*Rec<CClassFrls>(k), T_FRLS_D{}) << k;
  Commit(kFrameEnd, "PP");
  EXPECT_EQ(Undos(), undos + 3);
  EXPECT_EQ(Rec<CClassFrls>(kBeamC)->nRelJ[5], 1);
  EXPECT_EQ(Rec<CClassFrls>(kBeamC)->nRelI[3], 0);
  undos = Undos();
  // The value the row shows, committed again: equal pinned ends are not written, an equal
  // all-fixed record is.
  Recommit(kFrameEnd);
  EXPECT_EQ(Undos(), undos);
  Commit(kFrameEnd, "FF");
  Recommit(kFrameEnd);
  // One step comes from changing PP to FF and one from committing FF again, since equal all-fixed
  // records are written anew.
  EXPECT_EQ(Undos(), undos + 2);
}

// A member of a truss set blocks the release edit for the whole selection unless truss edit mode
// is on. Its colour may be changed in either case.
TEST_F(AttrRecEditTest, ATrussSetMemberFirstKeepsItsReleasesOutsideTrussEditMode) {
  Select({kBeamTruss, kBeamA});
  const int undos = Undos();
  CommitColor(kMembColor, MakeRGB(0, 255, 0));
  EXPECT_TRUE(history.lines.empty());
  EXPECT_EQ(Undos(), undos + 1);
  Commit(kFrameEnd, "FF");
  // The refusal goes to the history as a printed line with the member number, not to a modal
  // message, and no undo step is left, so kBeamA is not changed either.
  EXPECT_EQ(history.lines, std::vector<std::string>{"트러스 세트 부재 4"});
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Rec<CClassFrls>(kBeamTruss)->nRelI[4], 1);
  truss.bOn = true;
  Select({kBeamTruss, kBeamA});
  Commit(kFrameEnd, "FF");
  EXPECT_EQ(Undos(), undos + 2);
  EXPECT_EQ(Rec<CClassFrls>(kBeamTruss)->nRelI[4], 0);
}

// Frames take four factors, walls and slabs three. Any other count, or a part that is no number,
// leaves the tables as they were. The refused cases stand before the accepted one for the same
// members, because only a first write adds records.
TEST_F(AttrRecEditTest, StiffnessFactorsTakeExactlyTheirCountAndWriteOneRecordForAll) {
  struct Case {
    std::vector<UINT> sel;
    const char* row;
    const char* text;
    bool bWritten;
  } cases[] = {
      {{kBeamA, kBeamB}, kFrameStiff, "1, 1, 0.5, 0.5, 1, 1", false},
      {{kBeamA, kBeamB}, kFrameStiff, "1, 1, x, 1", false},
      {{kBeamA, kBeamB}, kFrameStiff, "1, 0.5, 0.35, 1", true},
      {{kWallA, kWallB}, kWallStiff, "1, 1", false},
      {{kWallA, kWallB}, kWallStiff, "1, 1, 0.5", true},
      {{kSlab}, kSlabStiff, "0.25 0.25 1", true},
  };
  for (const Case& c : cases) {
    Select(c.sel);
    // Counting the records of all three tables together also catches a factor that lands in the
    // wrong table.
    const UINT before = db()->GetTable<CClassFrsf>()->GetCount() + db()->GetTable<CClassWssf>()->GetCount() +
                        db()->GetTable<CClassSssf>()->GetCount();
    Commit(c.row, c.text);
    const UINT after = db()->GetTable<CClassFrsf>()->GetCount() + db()->GetTable<CClassWssf>()->GetCount() +
                       db()->GetTable<CClassSssf>()->GetCount();
    // An accepted text adds one record per selected member, so two beams raise the sum by 2 and
    // the single slab raises it by 1.
    EXPECT_EQ(after - before, c.bWritten ? c.sel.size() : 0u) << c.row << " " << c.text;
  }
  EXPECT_EQ(Rec<CClassWssf>(kWallB)->dFactor[2], 0.5);
  EXPECT_EQ(Rec<CClassFrsf>(kBeamA)->dFactor[2], 0.35);
  EXPECT_EQ(Rec<CClassSssf>(kSlab)->dFactor[0], 0.25);
  // Spaces are accepted between the factors when typed, but the row always writes them back with
  // commas.
  EXPECT_EQ(Row(kSlabStiff)->GetValueText(), "0.25, 0.25, 1");
  // The same factors again write nothing.
  Select({kWallA, kWallB});
  const int undos = Undos();
  Commit(kWallStiff, "1, 1, 0.5");
  EXPECT_EQ(Undos(), undos);
  // Other factors replace the records the members have.
  Commit(kWallStiff, "0.7, 1, 0.5");
  EXPECT_EQ(Undos(), undos + 1);
  // The records were replaced in place: both walls now hold 0.7 where they held 1.
  for (UINT k : {kWallA, kWallB}) EXPECT_EQ(Rec<CClassWssf>(k)->dFactor[0], 0.7) << k;
}

TEST_F(AttrRecEditTest, TransparencyIsClampedAndColoursKeepARecordOnlyWhileOneIsSet) {
  Select({kBeamB, kBeamC});
  int undos = Undos();
  Commit(kTransparency, "전체 설정");  // members without records
  EXPECT_EQ(Undos(), undos);
  EXPECT_FALSE(Rec<CClassMcor>(kBeamB));
  // A typed percentage is stored as a fraction and clamped to 0 to 1: 150 becomes 1.0, -5 becomes
  // 0.0 and 30 becomes 0.3.
  const std::pair<const char*, double> cases[] = {{"150", 1.0}, {"-5", 0.0}, {"30", 0.3}};
  for (auto [text, stored] : cases) {
    Commit(kTransparency, text);
    for (UINT k : {kBeamB, kBeamC}) {
      ASSERT_TRUE(Rec<CClassMcor>(k)) << text;
      EXPECT_DOUBLE_EQ(Rec<CClassMcor>(k)->dTransparency, stored) << text;
      // The use flag stays 1 even for a transparency of 0. That is how a member set to 0 differs
      // from one that follows the global setting.
      EXPECT_EQ(Rec<CClassMcor>(k)->dTransUse, 1.0) << text;
    }
  }
  EXPECT_EQ(LastUndo(), "변경 : 부재 색상");
  EXPECT_EQ(Row(kTransparency)->GetValueText(), "30");
  Commit(kTransparency, "전체 설정");
  // Transparency was the only thing set in the record, so returning to the global setting removes
  // the record and does not leave an empty one.
  EXPECT_FALSE(Rec<CClassMcor>(kBeamB));
  Select({kBeamA});
  undos = Undos();
  CommitColor(kMembColor, kNoColor);
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_FALSE(Rec<CClassMcor>(kBeamA));
  CommitColor(kBorderColor, MakeRGB(1, 2, 3));
  ASSERT_TRUE(Rec<CClassMcor>(kBeamA));
  EXPECT_EQ(Rec<CClassMcor>(kBeamA)->dEdgeColor, MakeRGB(1, 2, 3));
  // The record made for the border colour is a new one: the fill cleared just before has not come
  // back.
  EXPECT_EQ(Rec<CClassMcor>(kBeamA)->dFillUse, 0.0);
  EXPECT_EQ(Row(kBorderColor)->GetValueText(), "1, 2, 3");
}

TEST_F(AttrRecEditTest, AColourEditWritesNothingWhenItsStepDoesNotOpen) {
  Select({kBeamB});
  // Inside another open step the edit's writes would land in that step.
  CDBCommand outer(db());
  ASSERT_TRUE(outer.Begin());
  // Must follow outer.Begin(), since the next Begin is the one refused. Here that is the step of
  // the colour edit itself.
  CDBCommand::RefuseNextBeginsForTest(1);
  Commit(kTransparency, "40");
  // Sets the count back to zero, so that a refusal not used up cannot hit a later Begin.
  CDBCommand::RefuseNextBeginsForTest(0);
  EXPECT_FALSE(Rec<CClassMcor>(kBeamB));
  outer.Cancel();
}

// Each of the six characters in the fix string is one restraint. Roller keeps only the third, so
// node 1 goes from 111111 to 001000 and nothing of the old record survives.
TEST_F(AttrRecEditTest, SupportsAreWrittenAsAFreshRecordOfTheChosenCondition) {
  SelectNodes({1, 2});
  const int undos = Undos();
  Commit(kSupportCond, "Roller");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 지지조건");
  EXPECT_EQ(Rec<CClassSpts>(1)->strFix, "001000");
  EXPECT_EQ(Rec<CClassSpts>(2)->strFix, "001000");
  Commit(kSupportCond, "Free");
  ASSERT_TRUE(Rec<CClassSpts>(1));
  // Choosing Free on a node that has a record keeps the record with all zeros; only a node that
  // never had one stays without.
  EXPECT_EQ(Rec<CClassSpts>(1)->strFix, "000000");
  EXPECT_EQ(Row(kSupportCond)->GetValueText(), "Free");
  // Writing the records must not lose the node selection, or the next commit would act on nothing.
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 2}));
  SelectNodes({3});
  Commit(kSupportCond, "Free");  // a node without a record is free already
  EXPECT_FALSE(Rec<CClassSpts>(3));
}

TEST_F(AttrRecEditTest, ANameTypedForMembersOrNodesIsOneStepAndDifferingNamesShowVarious) {
  Select({kBeamA});
  int undos = Undos();
  ASSERT_TRUE(Row(kName));
  EXPECT_EQ(Row(kName)->GetValueText(), "");
  Commit(kName, "B1");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  EXPECT_EQ(Rec<CClassMemb>(kBeamA)->strName, "B1");
  EXPECT_EQ(Row(kName)->GetValueText(), "B1");
  Commit(kName, "B1");
  EXPECT_EQ(Undos(), undos + 1);
  Select({kBeamA, kBeamB});
  EXPECT_EQ(Row(kName)->GetValueText(), kVarious);
  // The placeholder for differing values must not be taken as a name. If it were, both beams would
  // end up being called "다양함".
  Recommit(kName);  // "다양함" committed as it stands
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Rec<CClassMemb>(kBeamB)->strName, "");

  SelectNodes({1, 2});
  // The count is taken again, because the member edits above have already added a step.
  undos = Undos();
  Commit(kName, "N1");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 절점");
  for (UINT k : {1u, 2u}) EXPECT_EQ(Rec<CClassPont>(k)->strName, "N1");
  EXPECT_EQ(Row(kName)->GetValueText(), "N1");
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{1, 2}));
}

// The angle is written to both beams in one step. The second commit of 45 finds nothing to change,
// so the count rises by 1 and not by 2.
TEST_F(AttrRecEditTest, ABetaAngleOnTwoBeamsIsOneStepAndTheSameAngleNone) {
  Select({kBeamA, kBeamB});
  const int undos = Undos();
  Commit(kBetaAngle, "45");
  Commit(kBetaAngle, "45");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  for (UINT k : {kBeamA, kBeamB}) EXPECT_EQ(Rec<CClassMemb>(k)->dAngle, 45.0);
  EXPECT_EQ(Row(kBetaAngle)->GetValueText(), "45");
}

TEST_F(AttrRecEditTest, AJEndDepthIsRefusedBelowZeroAndAboveTheSectionAndTheSectionsOwnEndsTheTaper) {
  CTestEnvMgr::Set("Ovra210", "yes");
  Select({kBeamTapered});
  const int undos = Undos();
  // Zero is refused like a negative depth, although a stored J-end height of 0 is what marks a
  // beam without taper.
  for (const char* bad : {"0", "-5"}) {
    messages.clear();
    Commit(kDepthJ, bad);
    EXPECT_EQ(messages, std::vector<std::string>{kMsgDepthNotPositive}) << bad;
  }
  messages.clear();
  // 700 is more than the section's 600. The refusal is a message and no step, so the stored 400
  // stays.
  Commit(kDepthJ, "700");
  EXPECT_EQ(messages, std::vector<std::string>{kMsgDepthAboveSection});
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(Rec<CClassMemb>(kBeamTapered)->dJEndHeight, 400.0);
  // A J-end depth equal to the section depth means no taper. The stored height becomes 0 and the
  // member type loses its tapered flag, both within one undo step.
  Commit(kDepthJ, "600");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  EXPECT_EQ(Rec<CClassMemb>(kBeamTapered)->dJEndHeight, 0.0);
  EXPECT_EQ(Rec<CClassMbtp>(1)->nTapered, 0);
}

TEST_F(AttrRecEditTest, ALevelDifferenceKeepsTheSteppedFlagOfATwoLineBeamUntilItIsNone) {
  Select({kBeamTwoLine});
  const int undos = Undos();
  Commit(kLevelDiff, "300");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(Rec<CClassMemb>(kBeamTwoLine)->dLevelDiff, 300.0);
  EXPECT_EQ(Rec<CClassMbtp>(2)->nStepped, 1);
  EXPECT_EQ(Row(kLevelDiff)->GetValueText(), "300");
  // A difference this small counts as none, so the stepped flag is cleared, while 300 left it set.
  Commit(kLevelDiff, "0.0001");
  EXPECT_EQ(Rec<CClassMbtp>(2)->nStepped, 0);
}

TEST_F(AttrRecEditTest, ASectionChosenForTwoBeamsIsOneEntryAndTrussEditModeTakesOnlyTrusses) {
  Select({kBeamA, kBeamB});
  int undos = Undos();
  Commit(kSection, "SG2");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  for (UINT k : {kBeamA, kBeamB}) EXPECT_EQ(Rec<CClassMemb>(k)->nSectK, 3u) << k;
  EXPECT_EQ(Row(kSection)->GetValueText(), "SG2");
  EXPECT_EQ(dlg.GetSelKeys(), (std::vector<UINT>{kBeamA, kBeamB}));
  // The panel compares the section with the members' own, so committing SG2 again leaves no empty
  // undo entry.
  Recommit(kSection);
  EXPECT_EQ(Undos(), undos + 1);
  // In truss edit mode only a truss member's section changes, through the truss edit.
  truss.bOn = true;
  Select({kBeamA});
  // Taken again after the first edit, so the final count of one more covers the refused beam as
  // well as the accepted chord.
  undos = Undos();
  Commit(kSection, "SG1");
  // The list was empty until now, so this also shows that the section edits above raised no
  // message.
  EXPECT_EQ(messages, std::vector<std::string>{kMsgTrussSectionOnly});
  EXPECT_EQ(Rec<CClassMemb>(kBeamA)->nSectK, 3u);
  Select({kTrussChord});
  // In this mode the change goes through TrussHost::ChangeSection to the truss commands and still
  // makes a single undo entry.
  Commit(kSection, "TC2");
  EXPECT_EQ(Rec<CClassMemb>(kTrussChord)->nSectK, 5u);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(AttrRecEditTest, AThicknessTypedIsFoundOrMadeInTheSameStep) {
  CClassThik* pThik = db()->GetTable<CClassThik>();
  Select({kBrickWall});
  const int undos = Undos();
  // No record has a thickness of 150, so one is created with the wall's member type 216 and given
  // to the wall, all in the step of the member edit.
  Commit(kThickness, "150");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  const UINT k150 = Rec<CClassMemb>(kBrickWall)->nSectK;
  ASSERT_NE(k150, 1u);
  EXPECT_EQ(pThik->Find(k150)->dThickness, 150.0);
  EXPECT_EQ(pThik->Find(k150)->nMembType, 216);
  EXPECT_EQ(Row(kThickness)->GetValueText(), "150");
  Commit(kThickness, "200");
  EXPECT_EQ(Rec<CClassMemb>(kBrickWall)->nSectK, 1u);
  // 200 is found as record 1, so no third record appears. The one for 150 stays although no wall
  // uses it now.
  EXPECT_EQ(pThik->GetCount(), 2u);
  // Undoing the edit takes the new thickness away with it.
  db()->GetUndoCtrl()->Undo();
  db()->GetUndoCtrl()->Undo();
  EXPECT_EQ(Rec<CClassMemb>(kBrickWall)->nSectK, 1u);
  EXPECT_EQ(pThik->GetCount(), 1u);
}

TEST_F(AttrRecEditTest, AMaterialChosenIsOneEntryAndTrussEditModeTakesOnlyTrusses) {
  Select({kBeamA, kBeamB});
  int undos = Undos();
  Commit(kMatlName, "SS355");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "수정 : 부재");
  for (UINT k : {kBeamA, kBeamB}) EXPECT_EQ(Rec<CClassMemb>(k)->nMatlK, 3u) << k;
  EXPECT_EQ(Row(kMatlName)->GetValueText(), "SS355");
  truss.bOn = true;
  Select({kBeamA});
  undos = Undos();
  Commit(kMatlName, "SS275");
  // The beam is refused with a message of its own for materials and keeps SS355 (key 3) from the
  // edit before.
  EXPECT_EQ(messages, std::vector<std::string>{kMsgTrussMaterialOnly});
  EXPECT_EQ(Rec<CClassMemb>(kBeamA)->nMatlK, 3u);
  Select({kTrussChord});
  Commit(kMatlName, "SS355");
  EXPECT_EQ(Rec<CClassMemb>(kTrussChord)->nMatlK, 3u);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(AttrRecEditTest, TextThatIsNoNumberIsRefusedWhereACountOrUnitWeightIsTyped) {
  // The two members of each pair hold different values, so the row starts at "다양함" and the typed
  // "abc" is a real change that reaches the panel's number check.
  const std::pair<std::vector<UINT>, const char*> cases[] = {
      {{kUserWallA, kUserWallB}, kUnitWeight}, {{kStairA, kStairB}, kStepCount}, {{kPileA, kPileB}, kPileCount}};
  for (const auto& [sel, row] : cases) {
    Select(sel);
    ASSERT_TRUE(Row(row)) << row;
    ASSERT_EQ(Row(row)->GetValueText(), kVarious) << row;
    const int undos = Undos();
    messages.clear();
    Commit(row, "abc");
    // The test's string table has no entry for this key, so the message is the key itself.
    EXPECT_EQ(messages, std::vector<std::string>{"IDS_ATTR_ERROR_NOT_A_NUMBER"}) << row;
    EXPECT_EQ(Undos(), undos) << row;
  }
  EXPECT_EQ(Rec<CClassUswl>(kUserWallA)->dValue, 1.0);
  EXPECT_EQ(Rec<CClassSinf>(kStairB)->dValue1, 11.0);
  EXPECT_EQ(Rec<CClassPgrp>(kPileA)->nCount, 2);
}

TEST_F(AttrRecEditTest, UnitWeightsAndStepCountsAreWrittenForEveryMemberThatDiffers) {
  Select({kUserWallA, kUserWallB});
  int undos = Undos();
  // The number is typed in display units and converted for storage. The row converts it back, so
  // it has to read 1800 again and not the stored value.
  Commit(kUnitWeight, "1800");
  EXPECT_EQ(Undos(), undos + 1);
  for (UINT k : {kUserWallA, kUserWallB})
    EXPECT_DOUBLE_EQ(Rec<CClassUswl>(k)->dValue, attrunits::UnitWeightToStored(1800.0)) << k;
  EXPECT_EQ(Row(kUnitWeight)->GetValueText(), "1800");
  Select({kStairA, kStairB});
  undos = Undos();
  Commit(kStepCount, "12");
  EXPECT_EQ(Undos(), undos + 1);
  for (UINT k : {kStairA, kStairB}) EXPECT_EQ(Rec<CClassSinf>(k)->dValue1, 12.0) << k;
  EXPECT_EQ(Row(kStepCount)->GetValueText(), "12");
  Recommit(kStepCount);
  EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(AttrRecEditTest, APileCountIsTakenOnlyWhereThePilesFitTheLine) {
  // 6000 long at 2.5 standard diameters (1000) between piles: at most 7 piles.
  Select({kPileA, kPileB});
  int undos = Undos();
  // Eight piles need seven gaps of 1000, that is 7000 on a line of 6000. Seven need six gaps and
  // fit exactly. Zero is refused as well, and neither attempt leaves a step.
  for (const char* tooMany : {"8", "0"}) Commit(kPileCount, tooMany);
  EXPECT_EQ(Undos(), undos);
  EXPECT_EQ(Rec<CClassPgrp>(kPileB)->nCount, 3);
  Commit(kPileCount, "7");
  EXPECT_EQ(Undos(), undos + 1);
  for (UINT k : {kPileA, kPileB}) EXPECT_EQ(Rec<CClassPgrp>(k)->nCount, 7) << k;
  EXPECT_EQ(Row(kPileCount)->GetValueText(), "7");
  // A larger diameter leaves room for fewer piles.
  db()->GetTable<CClassPgrp>()->TR_Modify(kPileA, T_PGRP_D{1, 7, 600.0});
  Select({kPileA});
  undos = Undos();
  // The spacing is now 2.5 times 600, or 1500. Six piles need 7500 and are refused; five need
  // exactly 6000 and are taken.
  Commit(kPileCount, "6");
  EXPECT_EQ(Rec<CClassPgrp>(kPileA)->nCount, 7);
  Commit(kPileCount, "5");
  EXPECT_EQ(Rec<CClassPgrp>(kPileA)->nCount, 5);
  EXPECT_EQ(Undos(), undos + 1);
}

// The row counts live in a table of their own, where the groups have no record at first. Setting
// the left side creates it with the right side at -1, so choosing automatic there changes nothing.
TEST_F(AttrRecEditTest, PileRowsAreChosenForEachSideAndAutomaticIsMinusOne) {
  Select({kPileA, kPileB});
  const int undos = Undos();
  Commit(kPileRowsLeft, "2");
  Commit(kPileRowsRight, "자동");
  EXPECT_EQ(Undos(), undos + 1);  // both sides are automatic already
  for (UINT k : {kPileA, kPileB}) {
    ASSERT_TRUE(Rec<CClassPgrw>(k)) << k;
    EXPECT_EQ(Rec<CClassPgrw>(k)->nRowsLeft, 2) << k;
    EXPECT_EQ(Rec<CClassPgrw>(k)->nRowsRight, -1) << k;
  }
  EXPECT_EQ(Row(kPileRowsLeft)->GetValueText(), "2");
  // Zero rows is a choice of its own and must not be mixed up with automatic, which is stored as
  // -1.
  Commit(kPileRowsRight, "0");
  EXPECT_EQ(Rec<CClassPgrw>(kPileB)->nRowsRight, 0);
  EXPECT_EQ(Undos(), undos + 2);
}

TEST_F(AttrRecEditTest, ACraneChosenForGirdersRunsOnThemAloneInOneNamedStep) {
  Select({kGirderA, kGirderB});
  const int undos = Undos();
  // A girder belongs to one crane here, so C2 receives both girders and C1 loses kGirderA in the
  // same step.
  Commit(kCrane, "C2");
  EXPECT_EQ(Undos(), undos + 1);
  EXPECT_EQ(LastUndo(), "크레인 정보 수정");
  EXPECT_TRUE(Rec<CClassClwz>(1)->girders.empty());
  EXPECT_EQ(Rec<CClassClwz>(2)->girders, (std::vector<UINT>{kGirderA, kGirderB}));
  EXPECT_EQ(Row(kCrane)->GetValueText(), "C2");
  Recommit(kCrane);
  EXPECT_EQ(Undos(), undos + 1);
  // Both crane records changed in one step, so a single undo is enough to give kGirderA back to
  // C1.
  db()->GetUndoCtrl()->Undo();
  EXPECT_EQ(Rec<CClassClwz>(1)->girders, std::vector<UINT>{kGirderA});
}

// Both rows share one record per slab: the rib direction is dValue1 and the support flag dValue2.
// Each edit must leave the other value alone.
TEST_F(AttrRecEditTest, DeckSlabsTakeTheRibDirectionAndTheSupportFlag) {
  Select({kDeckA, kDeckB});
  const int undos = Undos();
  Commit(kRibDir, "90");
  Commit(kSupport, "있음");
  EXPECT_EQ(Undos(), undos + 2);
  for (UINT k : {kDeckA, kDeckB}) {
    EXPECT_EQ(Rec<CClassSinf>(k)->dValue1, 90.0) << k;
    EXPECT_EQ(Rec<CClassSinf>(k)->dValue2, 1.0) << k;
  }
  EXPECT_EQ(Row(kRibDir)->GetValueText(), "90");
  EXPECT_EQ(Row(kSupport)->GetValueText(), "있음");
  Commit(kSupport, "없음");
  EXPECT_EQ(Rec<CClassSinf>(kDeckB)->dValue2, 0.0);
  EXPECT_EQ(Rec<CClassSinf>(kDeckB)->dValue1, 90.0);
  Commit(kRibDir, "90");
  // The three steps are the direction, the support set and the support cleared. The last commit of
  // 90 changes nothing and adds none.
  EXPECT_EQ(Undos(), undos + 3);
}

}  // namespace
