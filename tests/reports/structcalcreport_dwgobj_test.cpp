// The member-list writer: the sheet loop (capacities, failing sheets, numbering, the message for
// a sheet left out), the beam family's ordinary and deep sheets, file names, the selection of
// several kinds on small models, and the sheets drawn with and without design records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/emfpicture.h"
#include "platform/base/msgprinter.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/testenv.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "src/reports/dwglistrowsourcedb.h"
#include "src/reports/dwglistsheetloop.h"
#include "src/reports/structcalcreport_dwgobj.h"
#include "src/reports/structcalcreportsources.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Runs the member-list writer on small databases and checks which groups land on which sheet, in
// what order, with which option, file name and message. The fixture gives obj a dialog maker that
// builds a FakeDlg with fake lists; these log each CreateDwgList call and each save, and dlg,
// plain, rcBeam and foundation point into the dialog made last. A test therefore fills the tables
// and sets deep or failing first, calls a MakeDwgList function and then reads the logs. The sheet
// loop is also tested alone with lambdas, and the last two tests draw with the real lists and row
// source.
struct CapturePrinter : CMsgPrinter {
  std::vector<std::string> lines;
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
};

// The shipped texts for the scope.
struct ScopedTexts {
  // EXPECT is used because ASSERT cannot stand in a constructor; a catalogue that fails to load is
  // reported and the test goes on.
  ScopedTexts() {
    EXPECT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  ~ScopedTexts() { CMsgDll::SetLoadStrFunc(nullptr); }
};

// Installs a printer for the scope.
struct ScopedCapture {
  // Removing it resets the printer to none, not to the one installed before, so two captures must
  // not be nested.
  CapturePrinter printer;
  ScopedCapture() { CMsgPrinter::SetPrinter(&printer); }
  ~ScopedCapture() { CMsgPrinter::SetPrinter(nullptr); }
};

// A drawing call: the sheet's keys, its option (and type or pass where the family has one).
struct Sheet {
  std::vector<UINT> keys;
  int nOption = 0;
  // For beams 1 marks the deep pass, for foundations the pile list; other lists leave it at 0.
  int nType = 0;
  // Lets a test compare the whole log of sheets with one EXPECT_EQ.
  bool operator==(const Sheet&) const = default;
};

// Logs each call before deciding its result, so the size of sheets is the number of the current
// call, counted from 1, and is what failing is checked against. With failing = {2}, the second
// sheet is logged and then refused.
struct FakeList : CDwgList {
  int nCapacity = 2;
  std::set<int> failing;  // calls, from 1, that fail
  std::vector<Sheet> sheets;
  FakeList() : CDwgList(1, EDwgListValues::None, {}) {}
  int GetMaxCount() const override { return nCapacity; }
  BOOL CreateDwgList(const std::vector<UINT>& keys, int nOption) override {
    sheets.push_back({keys, nOption, 0});
    return failing.count(static_cast<int>(sheets.size())) ? FALSE : TRUE;
  }
};

// Replaces only the question whether a group is a deep beam, the capacity and the drawing. The
// split into an ordinary and a deep pass stays that of CDwgListRcBeam, whose GetType is logged
// with every sheet.
struct FakeRcBeam : CDwgListRcBeam {
  std::set<UINT> deep;
  int nCapacity = 2;
  std::vector<Sheet> sheets;
  BOOL IsDeepBeam(UINT k) const override { return deep.count(k) ? TRUE : FALSE; }
  int GetMaxCount() const override { return nCapacity; }
  BOOL CreateDwgList(const std::vector<UINT>& keys, int nOption) override {
    sheets.push_back({keys, nOption, GetType()});
    return TRUE;
  }
};

struct FakeFoundation : CDwgListFoundation {
  std::set<int> failing;
  std::vector<Sheet> sheets;  // nType: 0 the columns' list, 1 the piles'
  int GetMaxCountFounCol() const override { return 2; }
  int GetMaxCountFounPile() const override { return 2; }
  BOOL CreateDwgList(const std::vector<UINT>& cols, const std::vector<UINT>& piles, int nOption) override {
    // Expects one of the two key lists per call: an empty column list marks a pile sheet. If both
    // were filled, only the columns would be logged.
    sheets.push_back({cols.empty() ? piles : cols, nOption, cols.empty() ? 1 : 0});
    return failing.count(static_cast<int>(sheets.size())) ? FALSE : TRUE;
  }
};

// Logs each save with its size and reports success without writing a file, so folders such as
// "/r/" need not exist.
struct FakeDlg : CReportVDrawDlg {
  struct Save {
    std::string path;
    double w, h;
  };
  std::vector<Save> saves;
  int nWidth = 0, nHeight = 0;
  void ResizeDialog(int w, int h) override {
    // The base class is still resized, so the real surface has the size that is noted here.
    CReportVDrawDlg::ResizeDialog(w, h);
    nWidth = w;
    nHeight = h;
  }
  BOOL SaveToEMF(const std::string& path, double w, double h) override {
    saves.push_back({path, w, h});
    return TRUE;
  }
};

// Serves three fixed lists of section keys, which a test fills in any order and with repeats.
struct FakeDataCtrl : CDgnDataCtrl {
  std::vector<UINT> a, b, c;
  void Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(std::vector<UINT>& l1, std::vector<UINT>& l2,
                                                      std::vector<UINT>& l3, int) const override {
    l1 = a, l2 = b, l3 = c;
  }
  bool Is_ColdFormSteel(UINT) const override { return false; }
};

class DwgObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj.SetDataBases(mdb.GetDB(), mdb.GetDBPost());
    obj.SetDataCtrl(&dataCtrl);
    // The maker runs inside the MakeDwgList calls and copies nCapacity, deep and failing at that
    // moment, so changing them affects the next call only. It also resets the watching pointers,
    // so logs from an earlier call can no longer be read.
    obj.SetDialogMaker([this] {
      auto d = std::make_unique<FakeDlg>();
      auto list = std::make_unique<FakeList>();
      auto beam = std::make_unique<FakeRcBeam>();
      auto foun = std::make_unique<FakeFoundation>();
      list->nCapacity = nCapacity;
      beam->deep = deep;
      foun->failing = failing;
      // The plain pointers are taken before ownership moves into the dialog.
      plain = list.get();
      rcBeam = beam.get();
      foundation = foun.get();
      for (std::unique_ptr<CDwgList>* p : {&d->m_pRcBaseWall, &d->m_pSteelBeam, &d->m_pSteelColumn,
                                           &d->m_pSteelBoltConnection, &d->m_pRcColm, &d->m_pRcWall})
        *p = std::make_unique<FakeList>();
      // The family under test draws through the one the test watches.
      d->m_pRcBaseWall = std::move(list);
      d->m_pRcBeam = std::move(beam);
      d->m_pFoundation = std::move(foun);
      dlg = d.get();
      return d;
    });
    // An empty folder argument makes the writer use "Report/" under the program path, so that path
    // is pointed at a temporary folder.
    CProduct::SetProgramPathForTest(program.Path());
  }
  void TearDown() override { CProduct::SetProgramPathForTest({}); }

  template <class T_TABLE, class T_REC>
  void Add(DB_CDataBase& db, UINT key, const T_REC& rec) {
    ASSERT_TRUE(db.GetTable<T_TABLE>()->TR_Add(key, rec)) << key;
  }
  // A group with one analysis member of the same key (through a relation of that key).
  void AddGroup(UINT key, const std::string& name, int nType, int bRC, UINT nUgrpK = 0, bool bMember = true) {
    // Builds the chain by which a group finds its analysis member: the group lists relation key,
    // the relation names member key, and all three share one number. Without bMember the group has
    // no relation, which stands for a group without members.
    T_MGRP_D g;
    g.strName = name;
    g.nType = nType;
    g.bRC = bRC;
    g.bNonRC = !bRC;
    g.nUgrpK = nUgrpK;
    if (bMember) {
      g.prels = {key};
      T_PREL_D rel;
      rel.nPMembK = key;
      Add<CClassPrel>(*mdb.GetDB(), key, rel);
      T_PMEMB_D m;
      m.nMembType = nType;
      Add<CClassPMemb>(*mdb.GetDBPost(), key, m);
    }
    Add<CClassMgrp>(*mdb.GetDB(), key, g);
  }
  // Returns a copy, and the member must exist. A change takes effect only after SetPMemb writes it
  // back.
  T_PMEMB_D PMemb(UINT key) { return *mdb.GetDBPost()->GetTable<CClassPMemb>()->Find(key); }
  void SetPMemb(UINT key, const T_PMEMB_D& m) {
    ASSERT_TRUE(mdb.GetDBPost()->GetTable<CClassPMemb>()->TR_Modify(key, m));
  }
  void AddUgrp(UINT key, const std::string& name, int nType) {
    T_UGRP_D u;
    u.strName = name;
    u.nType = nType;
    Add<CClassUgrp>(*mdb.GetDB(), key, u);
  }
  std::vector<std::string> SavedNames() const {
    std::vector<std::string> names;
    for (const FakeDlg::Save& s : dlg->saves) names.push_back(fs::path(s.path).filename().string());
    return names;
  }

  ScopedTexts texts;
  CTempFolder program;
  CMDBCtrl mdb;
  FakeDataCtrl dataCtrl;
  CStructCalcReport_DwgObj obj;
  int nCapacity = 2;
  std::set<UINT> deep;
  std::set<int> failing;
  // These four do not own anything; they are valid until the maker builds the next dialog.
  FakeDlg* dlg = nullptr;
  FakeList* plain = nullptr;
  FakeRcBeam* rcBeam = nullptr;
  FakeFoundation* foundation = nullptr;
  std::vector<std::string> files;
};

// With capacity 2, five keys give sheets of 2, 2 and 1. A sheet that fails uses up no number: when
// the second of three fails, the third is written as file 2. The result stays true in that case
// and turns false when the last sheet fails. Capacity 0 puts all keys on one sheet, and no keys
// give no sheet and true.
TEST(DwgListSheetLoopTest, SheetsAreCutNumberedAndLeftOutAsTheTableSays) {
  ScopedTexts texts;
  struct Case {
    int nCapacity;
    UINT nKeys;
    std::set<int> failing;                   // drawing calls, from 1, that fail
    std::vector<int> numbers;                // files written
    std::vector<size_t> sheetSizes;          // keys of every drawing call
    bool bResult;
  };
  const Case cases[] = {
      {2, 5, {}, {1, 2, 3}, {2, 2, 1}, true},
      {2, 6, {2}, {1, 2}, {2, 2, 2}, true},
      {2, 5, {3}, {1, 2}, {2, 2, 1}, false},
      {0, 5, {}, {1}, {5}, true},
      {3, 0, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.nCapacity) + "/" + std::to_string(c.nKeys);
    ScopedCapture capture;
    // The entry already there shows that the loop appends to the list and does not clear it.
    std::vector<std::string> files{"earlier"};
    std::vector<size_t> sizes;
    std::vector<UINT> keys;
    for (UINT k = 1; k <= c.nKeys; ++k) keys.push_back(k);
    CDwgListSheetLoop loop("RC_Beam", files, [](int n) { return "/r/RC_Beam_" + std::to_string(n) + ".emf"; },
                           [](const std::string&) { return true; }, [](UINT k) { return "G" + std::to_string(k); });
    const bool result = loop.Run(keys, c.nCapacity, [&](const std::vector<UINT>& sheet) {
      sizes.push_back(sheet.size());
      // The size was added just before, so the count is the number of this call, starting at 1.
      return !c.failing.count(static_cast<int>(sizes.size()));
    });
    EXPECT_EQ(result, c.bResult) << label;
    std::vector<std::string> want{"earlier"};
    for (int n : c.numbers) want.push_back("/r/RC_Beam_" + std::to_string(n) + ".emf");
    EXPECT_EQ(files, want) << label;
    EXPECT_EQ(sizes, c.sheetSizes) << label;
    // One warning line per sheet left out, naming the list and its groups.
    ASSERT_EQ(capture.printer.lines.size(), c.failing.size()) << label;
    if (!c.failing.empty()) {
      EXPECT_NE(capture.printer.lines[0].find("RC_Beam"), std::string::npos);
      // With six keys the failing second sheet holds groups 3 and 4; with five the failing third
      // sheet holds group 5 alone.
      EXPECT_NE(capture.printer.lines[0].find(c.nKeys == 6 ? "G3, G4" : "G5"), std::string::npos)
          << capture.printer.lines[0];
    }
  }
}

TEST(DwgListSheetLoopTest, ASheetThatCannotBeSavedIsLeftOutLikeOneNotDrawn) {
  ScopedTexts texts;
  ScopedCapture capture;
  std::vector<std::string> files;
  // Only the first save is refused. Number 1 then goes to the second sheet, so three sheets leave
  // files 1 and 2, and the result is still true because the last one was saved.
  int nSave = 0;
  CDwgListSheetLoop loop("RC_Slab", files, [](int n) { return std::to_string(n); },
                         [&nSave](const std::string&) { return ++nSave != 1; });
  EXPECT_TRUE(loop.Run({1, 2, 3}, 1, [](const std::vector<UINT>&) { return true; }));
  EXPECT_EQ(files, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(loop.GetFailedCount(), 1);
  EXPECT_EQ(capture.printer.lines.size(), 1u);
}

// Names sort the groups as 2, 1, 3, 4, 5. Taking out the deep beams 1 and 4 leaves 2, 3 and 5, cut
// into {2, 3} and {5}; the deep pass then starts a sheet of its own, although the last ordinary
// one still has room.
TEST_F(DwgObjTest, BeamsOfEveryKindSelectedInNameOrderOrdinarySheetsBeforeDeepOnes) {
  AddGroup(1, "B1", 201, 1);
  AddGroup(2, "A2", 204, 1);
  AddGroup(3, "C3", 205, 1);
  AddGroup(4, "D4", 201, 1);
  AddGroup(5, "E5", 201, 1);
  // Left out: a wall, a steel beam, a beam without members, a member-set beam, a tapered beam.
  AddGroup(10, "AA", 202, 1);
  // The names AA to AE sort between A2 and B1, so a group selected by mistake would change the
  // very first sheet.
  AddGroup(11, "AB", 201, 0);
  AddGroup(12, "AC", 201, 1, 0, false);
  AddGroup(13, "AD", 201, 1);
  T_MGRP_D set = *mdb.GetDB()->GetTable<CClassMgrp>()->Find(13);
  set.bMemberSet = 1;
  ASSERT_TRUE(mdb.GetDB()->GetTable<CClassMgrp>()->TR_Modify(13, set));
  AddGroup(14, "AE", 201, 1);
  T_PMEMB_D tapered = PMemb(14);
  tapered.nTapered = 1;
  SetPMemb(14, tapered);
  deep = {4, 1};

  ASSERT_TRUE(obj.MakeDwgList_RC_Beam(files, ""));
  const std::vector<Sheet> want = {{{2, 3}, 0, 0}, {{5}, 0, 0}, {{1, 4}, 0, 1}};
  EXPECT_EQ(rcBeam->sheets, want);
  // The empty folder argument above falls back to this path, and the file numbers run on from the
  // ordinary to the deep sheets.
  const std::string base = CProduct::GetProgramPath() + "Report/";
  EXPECT_EQ(files, (std::vector<std::string>{base + "RC_Beam_1.emf", base + "RC_Beam_2.emf", base + "RC_Beam_3.emf"}));
  EXPECT_EQ(dlg->nWidth, 793);
  EXPECT_EQ(dlg->nHeight, 1120);
  EXPECT_EQ(dlg->saves[0].w, 793.0);
  EXPECT_EQ(dlg->saves[0].h, 1120.0);

  // The tapered beam is the only one of its list; without it there is no list at all.
  files.clear();
  ASSERT_TRUE(obj.MakeDwgList_RC_TaperedBeam(files, "/r/"));
  // The log holds this one sheet because the call built a new dialog with a new fake.
  EXPECT_EQ(rcBeam->sheets, (std::vector<Sheet>{{{14}, 0, 0}}));
  EXPECT_EQ(files, (std::vector<std::string>{"/r/RC_TaperedBeam_1.emf"}));
  // Overwrites the member with the plain one of group 1, which clears its taper. An empty tapered
  // list returns FALSE, whereas an empty slab list returns TRUE.
  SetPMemb(14, PMemb(1));
  files.clear();
  EXPECT_FALSE(obj.MakeDwgList_RC_TaperedBeam(files, "/r/"));
  EXPECT_TRUE(files.empty());

  // Wall beams draw with option 1.
  AddGroup(20, "LB1", 210, 1);
  ASSERT_TRUE(obj.MakeDwgList_RC_LBeam(files, "/r/"));
  EXPECT_EQ(rcBeam->sheets, (std::vector<Sheet>{{{20}, 1, 0}}));
}

// Having no groups is a success without files, while a writer without databases fails. The truss
// list also fails when the user group key is 0.
TEST_F(DwgObjTest, AKindWithoutGroupsOrWithoutADocumentWritesNothing) {
  EXPECT_TRUE(obj.MakeDwgList_RC_Slab(files, "/r/"));
  EXPECT_TRUE(files.empty());
  // Reading dlg here relies on the dialog being made even when there is nothing to draw.
  EXPECT_TRUE(dlg->saves.empty());
  CStructCalcReport_DwgObj noDocument;
  EXPECT_FALSE(noDocument.MakeDwgList_RC_Beam(files, "/r/"));
  EXPECT_FALSE(obj.MakeDwgList_Truss_List(files, "/r/", 0, 5));
}

// A division of 5 cuts the page height 1120 to 224 and leaves the width at 793; the picture is
// saved at the same size. The user group key goes into the file name in front of the sheet number,
// as in Truss_List_7_1.
TEST_F(DwgObjTest, TheTrussListOfAUserGroupIsDrawnOnAFifthOfAPage) {
  AddUgrp(7, "T1", 251);
  AddGroup(1, "T-top", 251, 0, 7);
  AddGroup(2, "T-web", 252, 0, 7);
  AddGroup(3, "other", 251, 0, 8);
  ASSERT_TRUE(obj.MakeDwgList_Truss_List(files, "", 7, 5));
  EXPECT_EQ(dlg->nWidth, 793);
  EXPECT_EQ(dlg->nHeight, 224);
  ASSERT_FALSE(dlg->saves.empty());
  EXPECT_EQ(dlg->saves[0].path, CProduct::GetProgramPath() + "Report/Truss_List_7_1.emf");
  EXPECT_EQ(dlg->saves[0].w, 793.0);
  EXPECT_EQ(dlg->saves[0].h, 224.0);
  EXPECT_EQ(dlg->m_pSteelTruss->GetPageDivision(), 5);
}

// User group 8 holds W-B (key 1) and W-A (key 2), so key 2 stands for it; W-C in user group 9 is
// drawn as key 3. Each gets its own sheet although two would fit on one.
TEST_F(DwgObjTest, BasementWallsOfOneUserGroupGiveOneSheetWithTheFirstByName) {
  for (UINT k : {1u, 2u, 3u}) AddGroup(k, k == 1 ? "W-B" : k == 2 ? "W-A" : "W-C", 202, 1, k == 3 ? 9 : 8);
  for (UINT k : {1u, 2u, 3u}) {
    T_PMEMB_D m = PMemb(k);
    m.nBasement = 1;
    SetPMemb(k, m);
  }
  // Would come first by name in user group 8, so the expected key 2 also shows that it was left
  // out.
  AddGroup(4, "W-0", 202, 1, 8);  // not a basement wall
  ASSERT_TRUE(obj.MakeDwgList_RC_Bwal(files, "/r/"));
  EXPECT_EQ(plain->sheets, (std::vector<Sheet>{{{2}, 1, 0}, {{3}, 1, 0}}));
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"RC_Bwal_1.emf", "RC_Bwal_2.emf"}));
}

// The sets follow the order of their names: O-A1 alone, then O-B1 and O-B2, which share user group
// 5, then O-C, which has none and forms its own set.
TEST_F(DwgObjTest, OuterWallsAreDrawnOneSameGroupSetASheetAndAFailedSetMakesTheListFail) {
  AddGroup(1, "O-B1", 221, 1, 5);
  AddGroup(2, "O-B2", 221, 1, 5);
  AddGroup(3, "O-A1", 221, 1, 6);
  AddGroup(4, "O-C", 221, 1);
  ASSERT_TRUE(obj.MakeDwgList_RC_Outer(files, "/r/"));
  EXPECT_EQ(plain->sheets, (std::vector<Sheet>{{{3}, 0, 0}, {{1, 2}, 0, 0}, {{4}, 0, 0}}));
  EXPECT_EQ(files, (std::vector<std::string>{"/r/RC_Outer_1.emf", "/r/RC_Outer_2.emf", "/r/RC_Outer_3.emf"}));

  ScopedCapture capture;
  files.clear();
  // A second maker whose list fails on its second call, the set of O-B1 and O-B2. The third set
  // then takes file number 2, and the result is FALSE even though the last sheet was drawn.
  obj.SetDialogMaker([this] {
    auto d = std::make_unique<FakeDlg>();
    auto list = std::make_unique<FakeList>();
    list->failing = {2};
    plain = list.get();
    d->m_pRcBaseWall = std::move(list);
    dlg = d.get();
    return d;
  });
  EXPECT_FALSE(obj.MakeDwgList_RC_Outer(files, "/r/"));
  EXPECT_EQ(files, (std::vector<std::string>{"/r/RC_Outer_1.emf", "/r/RC_Outer_2.emf"}));
  ASSERT_EQ(capture.printer.lines.size(), 1u);
  EXPECT_NE(capture.printer.lines[0].find("O-B1, O-B2"), std::string::npos) << capture.printer.lines[0];
}

// A footing is sorted by the column that shares its node. F-conc1 and F-conc2 meet concrete
// columns and make the sheet {4, 3} with option 0, F-steel meets the steel one and gets option 1,
// and the pile cap follows in the pile list. F-free on node 9 meets no column and appears on no
// sheet.
TEST_F(DwgObjTest, FootingsOfConcreteColumnsThenOtherColumnsThenPileCapsUnderOneNumbering) {
  // Footings on nodes 1 to 4; concrete columns stand on 1 and 3, a steel one on 2.
  const struct {
    UINT key;
    const char* name;
    int type;
    UINT node;
  } footings[] = {{1, "F-pile", 104, 4}, {2, "F-steel", 103, 2}, {3, "F-conc2", 103, 3}, {4, "F-conc1", 103, 1},
                  {5, "F-free", 103, 9}};
  for (const auto& f : footings) {
    AddGroup(f.key, f.name, f.type, 1);
    T_PMEMB_D m = PMemb(f.key);
    m.nodes = {f.node};
    SetPMemb(f.key, m);
  }
  const struct {
    UINT key;
    UINT node;
    const char* matl;
  } columns[] = {{101, 1, "C"}, {102, 2, "S"}, {103, 3, "C"}};
  for (const auto& c : columns) {
    // The columns are analysis members without a group: they serve only to classify the footings.
    // The first node is the shared one; the other, 100 higher, touches no footing.
    T_PMEMB_D m;
    m.nMembType = 101;
    m.nodes = {c.node, c.node + 100};
    m.strMatlType = c.matl;
    Add<CClassPMemb>(*mdb.GetDBPost(), c.key, m);
  }
  ASSERT_TRUE(obj.MakeDwgList_RC_Foun(files, "/r/"));
  const std::vector<Sheet> want = {{{4, 3}, 0, 0}, {{2}, 1, 0}, {{1}, 0, 1}};
  EXPECT_EQ(foundation->sheets, want);
  EXPECT_EQ(files, (std::vector<std::string>{"/r/RC_Foun_1.emf", "/r/RC_Foun_2.emf", "/r/RC_Foun_3.emf"}));

  // A full sheet that fails makes the list fail and says so.
  ScopedCapture capture;
  // Read when the next call builds its dialog. Call 1 is the sheet of the two concrete-column
  // footings, so the remaining two sheets are numbered 1 and 2.
  failing = {1};
  files.clear();
  EXPECT_FALSE(obj.MakeDwgList_RC_Foun(files, "/r/"));
  EXPECT_EQ(files, (std::vector<std::string>{"/r/RC_Foun_1.emf", "/r/RC_Foun_2.emf"}));
  EXPECT_EQ(capture.printer.lines.size(), 1u);
}

// The three lists joined give 4, 1, 2, 4, 3, 1. Section 2 drops out for its shape, 3 for its kind,
// and the repeats of 4 and 1 are skipped, which leaves 4, 1 in the order of first appearance.
TEST_F(DwgObjTest, BoltConnectionsKeepHSectionsOfKindTwoOnceEach) {
  const struct {
    UINT key;
    int kind;
    const char* shape;
  } sections[] = {{1, 2, "H"}, {2, 2, "C"}, {3, 1, "H"}, {4, 2, "H"}};
  for (const auto& s : sections) {
    T_PSECT_D rec;
    rec.nKind = s.kind;
    rec.strShape = s.shape;
    rec.strName = "S" + std::to_string(s.key);
    Add<CClassPSect>(*mdb.GetDBPost(), s.key, rec);
  }
  dataCtrl.a = {4, 1};
  dataCtrl.b = {2, 4};
  dataCtrl.c = {3, 1};
  auto bolt = std::make_unique<FakeList>();
  FakeList* watched = bolt.get();
  // This maker is good for one call only, because it moves the list out of the local variable; a
  // second dialog would get a null pointer.
  obj.SetDialogMaker([&bolt, this] {
    auto d = std::make_unique<FakeDlg>();
    d->m_pSteelBoltConnection = std::move(bolt);
    dlg = d.get();
    return d;
  });
  ASSERT_TRUE(obj.MakeDwgList_BoltConn(files, "/r/"));
  // The keys of all sheets are joined because the selection is tested here, not how it is cut into
  // sheets.
  std::vector<UINT> drawn;
  for (const Sheet& s : watched->sheets) drawn.insert(drawn.end(), s.keys.begin(), s.keys.end());
  EXPECT_EQ(drawn, (std::vector<UINT>{4, 1}));
}

// A concrete beam design record of the group with top bars 3-D22 (4-D22 at the ends).
T_RBEM_D BeamRecord(UINT nGroupK, UINT nTop) {
  T_RBEM_D r;
  // Ties the record to its group; the test also stores it under the group's key.
  r.nOwnerK = nGroupK;
  r.bResult = true;
  r.topBarSize = {22, 22, 22};
  r.topCount1 = {nTop, nTop - 1, nTop};
  r.bottomBarSize = {19, 19, 19};
  r.bottomCount1 = {3, 3, 3};
  r.stirrupSize = {10, 10, 10};
  r.stirrupLegs = {2, 2, 2};
  // Spacings are stored in metres and drawn in millimetres: 0.15 with two legs of size 10 appears
  // as "2-D10@150".
  r.dStirrupSpacing = {0.15, 0.2, 0.15};
  return r;
}

// Keeps the strings of both kinds of text call in drawing order, so a test can search and count
// them without regard to their position.
std::vector<std::string> Texts(const CRecordingCanvas& dc) {
  std::vector<std::string> texts;
  for (const CCanvasRecord& r : dc.GetRecords())
    if (r.kind == ECanvasOp::Text || r.kind == ECanvasOp::TextInRect) texts.push_back(r.text);
  return texts;
}

// Without records each group shows nine dashes for its values and two for the section, 3 × 11 = 33
// in all. With records only the two for the section remain, 6 in all.
TEST_F(DwgObjTest, BeamSheetsShowTheStoredBarsAndADashWhereThereIsNoRecord) {
  AddGroup(1, "G1", 201, 1);
  AddGroup(2, "G2", 201, 1);
  AddGroup(3, "G3", 201, 1);
  CDwgListRowSourceDB rows(*mdb.GetDB(), *mdb.GetDBPost());
  CRecordingCanvas dc(793, 1120);
  CDwgListRcBeam list;
  list.Set_Pointer(&dc, &rows);
  ASSERT_TRUE(list.CreateDwgList({1, 2, 3}));
  // Nine value cells a group, and no section.
  const std::vector<std::string> without = Texts(dc);
  EXPECT_EQ(std::count(without.begin(), without.end(), "-"), 3 * (9 + 2));

  // The top count is 3 + k, so the ends and the middle show 4 and 3 bars for G1, 5 and 4 for G2, 6
  // and 5 for G3.
  for (UINT k : {1u, 2u, 3u}) Add<CClassRbem>(*mdb.GetDBPost(), k, BeamRecord(k, 3 + k));
  // Empties the recording; otherwise the dashes of the first drawing would be counted again.
  dc.Clear();
  ASSERT_TRUE(list.CreateDwgList({1, 2, 3}));
  const std::vector<std::string> with = Texts(dc);
  for (const char* t : {"G1", "G2", "G3", "4-D22", "3-D22", "6-D22", "5-D22", "3-D19", "2-D10@150", "2-D10@200"})
    EXPECT_NE(std::find(with.begin(), with.end(), t), with.end()) << t;
  EXPECT_EQ(std::count(with.begin(), with.end(), "-"), 3 * 2);  // only the section is missing
  EXPECT_EQ(std::count(with.begin(), with.end(), "6-D22"), 2);   // G3 at both ends
}

// Uses the real surface and the real column list, so it covers the path from a stored record
// through the canvas to the file. The group name in Korean also shows that text outside ASCII
// survives the metafile.
TEST_F(DwgObjTest, ASheetWrittenByTheSurfaceIsAMetafileWithTheGroupAndItsTable) {
  AddGroup(1, "기둥 C1", 101, 1);
  T_RCOL_D c;
  c.nOwnerK = 1;
  c.bResult = true;
  c.nMainBarSize = 22;
  c.nMainBarCount = 12;
  Add<CClassRcol>(*mdb.GetDBPost(), 1, c);
  CDwgListRowSourceDB rows(*mdb.GetDB(), *mdb.GetDBPost());
  CReportVDrawDlg surface;
  ASSERT_TRUE(surface.Create(930, nullptr));
  // The list must draw on the surface's own canvas, since that is what SaveToEMF writes out.
  surface.m_pRcColm->Set_Pointer(surface.GetCanvas(), &rows);
  ASSERT_TRUE(surface.m_pRcColm->CreateDwgList({1}));
  const fs::path emf = program.Path() / "RC_Colm_1.emf";
  ASSERT_TRUE(surface.SaveToEMF(emf.string(), 793.0, 1120.0));
  // Read back by the report's picture loader.
  std::ifstream in(emf, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string svg;
  ASSERT_TRUE(CEmfPicture::ToSvg(bytes, svg));
  for (const char* t : {"기둥 C1", "12-D22"}) EXPECT_NE(svg.find(t), std::string::npos) << t;
}

}  // namespace
