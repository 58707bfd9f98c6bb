// The reference databases: listing the files of a kind, the import rules of the kinds, the
// import page and the save and delete page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../shippedcatalogue.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classbwtp.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classrefd.h"
#include "platform/db/classsect.h"
#include "platform/db/classseis.h"
#include "platform/db/classtwop.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/refdbfile.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/undoctrl.h"
#include "src/dialogs/refdbimporter.h"
#include "src/dialogs/refdbkinds.h"
#include "src/dialogs/refdbloaddlg.h"
#include "src/dialogs/refdbsavedlg.h"
#include "src/dialogs/refdbstarterpack.h"

namespace fs = std::filesystem;

namespace {

// A combo that keeps its items, selection and edit text.
class CFakeCobx : public IRefDBCobx {
 public:
  // The data number links an item to its file: one-based, so data 1 stands for the first path of
  // the kind's path list, and 0 marks the placeholder on the import page.
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
  };
  // Items are appended and never sorted, so the tests see the order in which the code under test
  // filled the list.
  int AddString(const std::string& text) override {
    items.push_back({text, 0});
    return static_cast<int>(items.size()) - 1;
  }
  int GetCount() const override { return static_cast<int>(items.size()); }
  std::string GetLBText(int i) const override { return items[static_cast<size_t>(i)].text; }
  void SetItemData(int i, DWORD_PTR n) override { items[static_cast<size_t>(i)].data = n; }
  DWORD_PTR GetItemData(int i) const override { return items[static_cast<size_t>(i)].data; }
  int GetCurSel() const override { return sel; }
  // A selection also puts the item's text into the edit field. A negative index only drops the
  // selection and leaves the text as it was.
  void SetCurSel(int i) override {
    sel = i;
    if (i >= 0) text = items[static_cast<size_t>(i)].text;
  }
  int GetTextWidth(const std::string& s) const override { return static_cast<int>(s.size()); }
  int GetDroppedWidth() const override { return 0; }
  void SetDroppedWidth(int) override {}
  std::string GetWindowText() const override { return text; }
  // The selection follows its item: with item 2 selected, deleting item 0 leaves 1 selected, and
  // deleting the selected item itself leaves -1. The edit text is not touched.
  void DeleteString(int i) override {
    items.erase(items.begin() + i);
    if (sel == i) sel = -1;
    else if (sel > i) --sel;
  }
  // Picks the item of the data.
  void Pick(DWORD_PTR data) { CDlgUtil::CobxSetCurSelItemData(*this, data); }
  // Typing drops the selection even when the text equals a listed item. The save tests need this
  // to tell a typed title from a picked one.
  void Type(const std::string& s) {
    text = s;
    sel = -1;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const Item& it : items) v.push_back(it.text);
    return v;
  }

  std::vector<Item> items;
  int sel = -1;
  std::string text;
};

T_MATL_D Matl(const std::string& name, double e) {
  T_MATL_D m;
  m.strName = name;
  m.strKind = "C";
  m.dElastic = e;
  m.dPoisson = 0.2;
  m.dUnitWeight = 24;
  return m;
}

// Two databases to fill and write as a reference or model file.
struct T_FILE_DBS {
  // The two databases go into one file. Most kinds fill the model side; the pushover hinge case
  // fills the result side, because its table is read from there.
  DB_CDataBase db{DBKIND_MODEL};
  DB_CDataBase post{DBKIND_POST};
};

// Writes a file holding the header (unless the title is empty) and what fill adds.
void WriteFile(const fs::path& path, const std::string& title, const std::string& word,
               const std::function<void(T_FILE_DBS&)>& fill = {}) {
  // The assertion below leaves only this helper. A failed write marks the test as failed, but the
  // calling test runs on.
  T_FILE_DBS f;
  if (!title.empty()) f.db.GetTable<CClassRefd>()->TR_Add(1, T_REFD_D{title, word});
  if (fill) fill(f);
  ASSERT_EQ(CModelFile::Write(path, f.db, f.post), EModelFileStatus::Ok);
}

// Runs each test in its own temporary tree, with the program path and XDG_DATA_HOME pointing into
// it, so that the folders the code looks up by itself are the ones the test fills. Message boxes
// are replaced by a recorder with a preset answer.
class RefDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // mkdtemp replaces the X letters inside this string, so it has to be a writable buffer, and
    // dir may be taken from it only after the call.
    std::string tmpl = (fs::temp_directory_path() / "refdb-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    shipped = dir / "bin" / "ReferenceDB";
    user = dir / "data" / "calyra" / "ReferenceDB";
    // Only the shipped folder is created. The user folder is left absent, so that tests can check
    // when it comes into being.
    fs::create_directories(shipped);
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv runs, because the pointer from getenv may no longer hold
    // the old text afterwards. An empty optional means the variable was not set, and TearDown then
    // unsets it rather than setting it to an empty text.
    oldXdg = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    CProduct::SetProgramPathForTest(dir / "bin");
    // The document is a member of the fixture, which ends its life, so it must not delete itself.
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CProduct::SetProgramPathForTest({});
    if (oldXdg)
      setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    // The error_code form does not throw, so a leftover that cannot be removed does not disturb
    // the end of the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  // Stands in for the message box: keeps the text for the test to compare and returns whatever
  // answer the test has set, yes by default.
  int Message(const std::string& text, UINT /*type*/) {
    messages.push_back(text);
    return answer;
  }
  CRefDBLoadDlg::MessageFn MessageFn() {
    return [this](const std::string& text, UINT type) { return Message(text, type); };
  }

  fs::path dir, shipped, user;
  std::optional<std::string> oldXdg;
  CDBDoc doc;
  std::vector<std::string> messages;
  int answer = IDYES;
};

// ---------------------------------------------------------------------------------------------
// Listing

TEST_F(RefDBTest, ListingSkipsFoldersOtherKindsAndUnreadableFilesAndKeepsSameTitlesApart) {
  // A folder with the extension of a section file: the extension alone must not get it listed.
  fs::create_directory(shipped / "old.sec");
  WriteFile(shipped / "b.sec", "B", "SECT");
  // Has the section extension but a material header, so it belongs in neither list: the extension
  // and the kind word must both match.
  WriteFile(shipped / "a.sec", "A", "MATL");
  // Two files with one title. They must stay two items with different data, or one of them could
  // not be picked.
  WriteFile(shipped / "x.mtl", "A", "MATL");
  WriteFile(shipped / "y.mtl", "A", "MATL");
  WriteFile(shipped / "z.mtl", "Z", "matl");  // kind words are compared exactly
  std::ofstream(shipped / "broken.mtl") << "not a reference file";

  CFakeCobx sect, matl;
  std::vector<std::string> sectPaths, matlPaths;
  CRefDBKinds::FillKindList(CRefDBKinds::SECT, {shipped}, sectPaths, sect);
  CRefDBKinds::FillKindList(CRefDBKinds::MATL, {shipped}, matlPaths, matl);
  EXPECT_EQ(sect.Texts(), std::vector<std::string>{"B"});
  EXPECT_EQ(sectPaths, std::vector<std::string>{(shipped / "b.sec").string()});
  ASSERT_EQ(matl.Texts(), (std::vector<std::string>{"A", "A"}));
  EXPECT_NE(matl.items[0].data, matl.items[1].data);
  // Traces each item back to its file: data 1 is path 0 and data 2 is path 1. The -1 would run
  // outside the list if a listed file ever carried 0.
  for (const auto& item : matl.items) EXPECT_EQ(fs::path(matlPaths[item.data - 1]).extension(), ".mtl");

  CFakeCobx none;
  std::vector<std::string> nonePaths;
  // A folder that does not exist and a kind number of 0 both give an empty list and no failure.
  CRefDBKinds::FillKindList(CRefDBKinds::SECT, {dir / "missing"}, nonePaths, none);
  CRefDBKinds::FillKindList(0, {shipped}, nonePaths, none);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(RefDBTest, ListingShowsTheShippedFilesBeforeTheUsersOnes) {
  fs::create_directories(user);
  // The user's file is written first, so the expected order comes from the order of the folders
  // and not from that of writing.
  WriteFile(user / "u.thk", "User", "THIK");
  WriteFile(shipped / "s.thk", "Shipped", "THIK");
  CFakeCobx thik;
  std::vector<std::string> paths;
  CRefDBKinds::FillKindList(CRefDBKinds::THIK, CRefDBKinds::GetFolders(), paths, thik);
  EXPECT_EQ(thik.Texts(), (std::vector<std::string>{"Shipped", "User"}));
  EXPECT_EQ(CRefDBKinds::GetUserFolder(), user);
}

TEST_F(RefDBTest, TheStarterTablesPackIntoListedReferenceFilesAndABadRowNamesItsLine) {
  ASSERT_EQ(CRefDBStarterPack::PackFolder(fs::path(CALYRA_SOURCE_DIR) / "res" / "referencedb", shipped), "");
  CFakeCobx matl, sect;
  std::vector<std::string> matlPaths, sectPaths;
  CRefDBKinds::FillKindList(CRefDBKinds::MATL, {shipped}, matlPaths, matl);
  CRefDBKinds::FillKindList(CRefDBKinds::SECT, {shipped}, sectPaths, sect);
  EXPECT_EQ(matl.GetCount(), 2);
  ASSERT_EQ(sect.Texts(), std::vector<std::string>{"압연 H형강 (KS D 3502)"});
  std::vector<UINT> keys;
  std::vector<T_SECT_D> recs;
  CRefDBFile::GetListFromFile<CClassSect>(sectPaths[0], keys, recs);
  ASSERT_EQ(recs.size(), 12u);
  // The second record is checked because its numbers are easy to work out by hand from its name.
  EXPECT_EQ(recs[1].strName, "H-200x200x8x12");
  EXPECT_EQ(recs[1].nID, 2);
  // 2 flanges of 200 x 12 and a web of 8 x 176.
  EXPECT_NEAR(recs[1].dArea, 2 * 200 * 12 + 8 * 176, 1e-6);

  const fs::path bad = dir / "bad.csv";
  std::ofstream(bad) << "Bad,MATL\nname,kind,E,nu,w\nC24,C,25811,0.2,24\nX,Q,1,0.2,24\n";
  // Finding the text at position 0 with rfind is a prefix test: the error has to begin with the
  // file and line, and the wording after that is left open.
  EXPECT_EQ(CRefDBStarterPack::PackFile(bad, dir / "bad").rfind(bad.string() + ":4: ", 0), 0u);
}

// ---------------------------------------------------------------------------------------------
// Reading tables out of files

TEST_F(RefDBTest, TheSameMaterialsAreReadFromAModelFileAndFromAReferenceFileAndNoneFromADamagedOne) {
  const std::vector<T_MATL_D> mats = {Matl("C24", 25000), Matl("C27", 26000)};
  auto fill = [&](T_FILE_DBS& f) {
    // Keys start at 3, so a reader that renumbered the records from 1 would be noticed.
    for (size_t i = 0; i < mats.size(); ++i) f.db.GetTable<CClassMatl>()->TR_Add(static_cast<UINT>(i + 3), mats[i]);
  };
  WriteFile(dir / "model.cmf", "", "", [&](T_FILE_DBS& f) {
    // The model file starts from the records of a new model. The expected keys 3 and 4 hold only
    // as long as those include no material.
    f.db.InitNewModel();
    fill(f);
  });
  WriteFile(dir / "ref.mtl", "R", "MATL", fill);
  for (const char* name : {"model.cmf", "ref.mtl"}) {
    std::vector<UINT> keys;
    std::vector<T_MATL_D> recs;
    CRefDBFile::GetListFromFile<CClassMatl>(dir / name, keys, recs);
    EXPECT_EQ(keys, (std::vector<UINT>{3, 4})) << name;
    EXPECT_EQ(recs, mats) << name;
  }
  // One byte changed in the middle of the file breaks a checksum.
  std::string bytes;
  {
    std::ifstream in(dir / "ref.mtl", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // XOR with a nonzero value always changes the byte and keeps the file length, so the damage can
  // only be found from the content.
  bytes[bytes.size() / 2] ^= 0x5A;
  std::ofstream(dir / "bad.mtl", std::ios::binary) << bytes;
  std::vector<UINT> keys;
  std::vector<T_MATL_D> recs;
  CRefDBFile::GetListFromFile<CClassMatl>(dir / "bad.mtl", keys, recs);
  // A damaged file yields no records at all, not the ones before the damage, and the header read
  // below fails in the same way.
  EXPECT_TRUE(keys.empty());
  T_REFD_D header;
  EXPECT_FALSE(CClassRefd::GetDataFromFile(dir / "bad.mtl", header));
}

// ---------------------------------------------------------------------------------------------
// Import rules

TEST_F(RefDBTest, EveryKindFollowsItsImportRule) {
  T_BWTP_D wall{"W1", 5.0, 2.0};
  T_SLTP_D slab;
  slab.strName = "S1";
  slab.dDead = 7.0;
  T_TWOP_D door{0.0, 900.0, 2100.0};
  T_PHGT_D hinge;
  hinge.strName = "H1";
  // One row per rule. The loop below starts a new document, runs model, writes the file, imports
  // it nImports times and then runs check, so rows do not depend on each other.
  struct Case {
    const char* name;
    int nKind;
    std::function<void(T_FILE_DBS&)> file;
    std::function<void()> model;  // what the model holds before
    int nImports;                 // how often the file is imported
    std::function<void()> check;
  };
  // The table is looked up at each call, since every case begins with a new document.
  auto matl = [&] { return DB()->GetTable<CClassMatl>(); };
  auto keysOf = [](const CClassBase* t) {
    std::vector<UINT> k;
    t->GetKeyList(k);
    return k;
  };
  const std::vector<Case> cases = {
      {"materials after a largest key ever of 12", CRefDBKinds::MATL,
       [](T_FILE_DBS& f) {
         f.db.GetTable<CClassMatl>()->TR_Add(5, Matl("A", 1));
         f.db.GetTable<CClassMatl>()->TR_Add(9, Matl("B", 2));
       },
       [&] {
         for (UINT k = 1; k <= 12; ++k) matl()->TR_Add(k, Matl("M", k));
         matl()->TR_Del(12);
       },
       1,
       [&] {
         // Keys 1 to 12 were added and 12 deleted, leaving 11 records. The key 12 is not handed
         // out again, so the file's 5 and 9 become 13 and 14, and the count is 11 + 2 = 13.
         EXPECT_EQ(matl()->Find(13)->strName, "A");
         EXPECT_EQ(matl()->Find(14)->strName, "B");
         EXPECT_EQ(matl()->GetCount(), 13u);
       }},
      {"materials into an empty model", CRefDBKinds::MATL,
       [](T_FILE_DBS& f) {
         f.db.GetTable<CClassMatl>()->TR_Add(5, Matl("A", 1));
         f.db.GetTable<CClassMatl>()->TR_Add(9, Matl("B", 2));
       },
       [] {}, 1, [&] { EXPECT_EQ(keysOf(matl()), (std::vector<UINT>{1, 2})); }},
      {"loads imported twice are modified by name", CRefDBKinds::LOAD,
       [&](T_FILE_DBS& f) {
         f.db.GetTable<CClassBwtp>()->TR_Add(1, wall);
         f.db.GetTable<CClassSltp>()->TR_Add(1, slab);
       },
       [] {}, 2,
       [&] {
         // The second import finds the names W1 and S1 already there and writes to those records,
         // so each table still holds one.
         ASSERT_EQ(DB()->GetTable<CClassBwtp>()->GetCount(), 1u);
         EXPECT_EQ(DB()->GetTable<CClassBwtp>()->GetRecords().begin()->second, wall);
         ASSERT_EQ(DB()->GetTable<CClassSltp>()->GetCount(), 1u);
         EXPECT_EQ(DB()->GetTable<CClassSltp>()->GetRecords().begin()->second, slab);
       }},
      {"wall openings imported twice add nothing the second time", CRefDBKinds::WOPN,
       [&](T_FILE_DBS& f) { f.db.GetTable<CClassTwop>()->TR_Add(1, door); }, [] {}, 2,
       [&] { EXPECT_EQ(DB()->GetTable<CClassTwop>()->GetCount(), 1u); }},
      {"a pushover hinge of a known name is renamed and added", CRefDBKinds::POLD,
       [&](T_FILE_DBS& f) { f.post.GetTable<CClassPhgt>()->TR_Add(1, hinge); },
       [&] { Post()->GetTable<CClassPhgt>()->TR_Add(1, hinge); }, 1,
       [&] {
         const auto& recs = Post()->GetTable<CClassPhgt>()->GetRecords();
         ASSERT_EQ(recs.size(), 2u);
         EXPECT_EQ(recs.begin()->second.strName, "H1");
         // Both hinges are called H1. The one already in the model keeps its name, and the
         // imported one, under the higher key, gets a new one.
         EXPECT_EQ(recs.rbegin()->second.strName, "PHGT1");
       }},
      {"load settings without wind get one default wind record", CRefDBKinds::LCD,
       [](T_FILE_DBS& f) {
         T_LDCT_D ldct;
         // The flag asks for wind load while the file holds no wind record. The import has to fill
         // that gap with a default record and keep the flag.
         ldct.bWindLoad = 1;
         f.db.GetTable<CClassLdct>()->TR_Add(1, ldct);
       },
       [] {}, 1,
       [&] {
         ASSERT_EQ(DB()->GetTable<CClassWind>()->GetCount(), 1u);
         EXPECT_EQ(DB()->GetTable<CClassWind>()->GetRecords().begin()->second, T_WIND_D{});
         EXPECT_EQ(DB()->GetTable<CClassLdct>()->Find(1)->bWindLoad, 1);
         EXPECT_EQ(DB()->GetTable<CClassSpfc>()->GetCount(), 2u);
       }},
      {"design settings come without the other model's key lists", CRefDBKinds::DCD,
       [](T_FILE_DBS& f) {
         T_DCTL_D d;
         d.dCover = 40;
         // These lists hold keys of members, groups and stories of the model the file came from,
         // which would point to unrelated records here. The cover of 40 is the only value expected
         // to arrive.
         d.membs = {1, 2};
         d.groups = {3};
         d.stories = {200001};
         f.db.GetTable<CClassDctl>()->TR_Add(1, d);
       },
       [] {}, 1,
       [&] {
         T_DCTL_D expected;
         expected.dCover = 40;
         ASSERT_EQ(DB()->GetTable<CClassDctl>()->GetCount(), 1u);
         EXPECT_EQ(DB()->GetTable<CClassDctl>()->GetRecords().begin()->second, expected);
       }},
      {"a file without records of the kind changes nothing", CRefDBKinds::SECT,
       [](T_FILE_DBS& f) { f.db.GetTable<CClassMatl>()->TR_Add(1, Matl("A", 1)); }, [] {}, 1,
       [&] {
         EXPECT_EQ(DB()->GetTable<CClassSect>()->GetCount(), 0u);
         EXPECT_EQ(matl()->GetCount(), 0u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.OnNewDocument();
    c.model();
    const fs::path file = dir / "case.ref";
    WriteFile(file, "T", CRefDBKinds::Get(c.nKind)->szWord, c.file);
    // Taken after the new document is made, and chosen by kind: result kinds are imported into the
    // result database, the others into the model.
    DB_CDataBase* pTarget = CRefDBImporter::IsResultKind(c.nKind) ? Post() : DB();
    for (int i = 0; i < c.nImports; ++i) {
      // Every import is a command of its own, so a repeated import meets the records that the
      // first one committed.
      CDBCommand cmd(pTarget);
      cmd.SetCmd("import", 2, 0, 0, 0);
      ASSERT_TRUE(cmd.Begin());
      EXPECT_TRUE(CRefDBImporter().Import(c.nKind, pTarget, file.string()));
      cmd.Commit();
    }
    c.check();
  }
}

// ---------------------------------------------------------------------------------------------
// The import page

class RefDBLoadTest : public RefDBTest {
 protected:
  void SetUp() override {
    RefDBTest::SetUp();
    // Only three kinds get a file, one each. The lists of the remaining kinds show nothing but the
    // placeholder.
    WriteFile(shipped / "m.mtl", "Concrete", "MATL", [](T_FILE_DBS& f) {
      f.db.GetTable<CClassMatl>()->TR_Add(1, Matl("C24", 25000));
    });
    WriteFile(shipped / "s.sec", "Columns", "SECT", [](T_FILE_DBS& f) {
      T_SECT_D s;
      s.strName = "C1";
      s.nMembType = 101;
      f.db.GetTable<CClassSect>()->TR_Add(1, s);
    });
    WriteFile(shipped / "l.lod", "Loads", "LOAD", [](T_FILE_DBS& f) {
      f.db.GetTable<CClassBwtp>()->TR_Add(1, T_BWTP_D{"W1", 1, 2});
    });
    // A committed edit, and one undone: the undo and redo lists the page must keep.
    DB()->GetTable<CClassMatl>()->TR_Add(1, Matl("Mine", 1));
    DB()->GetTable<CClassMatl>()->TR_Add(2, Matl("Undone", 1));
    // Leaves material 1 in the model, with entries in both the undo and the redo list. A test that
    // started with an empty redo list could not see it being lost.
    DB()->GetUndoCtrl()->Undo();
  }
  // A page over the fake combos, importing through the real importer and noting the kinds.
  std::unique_ptr<CRefDBLoadDlg> MakePage(int nFailKind = 0) {
    auto page = std::make_unique<CRefDBLoadDlg>(
        CRefDBKinds::GetFolders(), MessageFn(), [this, nFailKind](int nKind, DB_CDataBase* pDB, const std::string& path) {
          imported.push_back(nKind);
          // The import really runs before the failure is reported, so the failing kind has already
          // written records and the page has something to take back.
          const BOOL bOk = CRefDBImporter().Import(nKind, pDB, path);
          return nKind == nFailKind ? FALSE : bOk;
        });
    std::array<ICobx*, CRefDBKinds::kCount> ptrs;
    for (size_t i = 0; i < ptrs.size(); ++i) ptrs[i] = &combos[i];
    page->InitKindLists(ptrs);
    return page;
  }
  // Kinds count from 1 and the array from 0.
  CFakeCobx& Combo(int nKind) { return combos[static_cast<size_t>(nKind - 1)]; }
  // Picks the first file of the kind.
  void Pick(int nKind) { Combo(nKind).Pick(1); }

  std::array<CFakeCobx, CRefDBKinds::kCount> combos;
  std::vector<int> imported;
};

TEST_F(RefDBLoadTest, EveryListStartsOnThePlaceholderAndPickedKindsImportInKindOrderAsOneStep) {
  auto page = MakePage();
  const std::string none = CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_NOT_SELECTED");
  for (const CFakeCobx& c : combos) {
    ASSERT_GE(c.GetCount(), 1);
    EXPECT_EQ(c.items[0].text, none);
    EXPECT_EQ(c.items[0].data, 0u);
    EXPECT_EQ(c.GetCurSel(), 0);
  }
  EXPECT_EQ(Combo(CRefDBKinds::MATL).Texts(), (std::vector<std::string>{none, "Concrete"}));

  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  // Picked in the reverse of kind order, so the order checked below cannot come from the order of
  // picking.
  Pick(CRefDBKinds::SECT);
  Pick(CRefDBKinds::MATL);
  EXPECT_TRUE(page->OnOK());
  EXPECT_EQ(imported, (std::vector<int>{CRefDBKinds::MATL, CRefDBKinds::SECT}));
  // The material "Mine" and the imported C24. The undone one does not count.
  EXPECT_EQ(DB()->GetTable<CClassMatl>()->GetCount(), 2u);
  EXPECT_EQ(DB()->GetTable<CClassSect>()->GetCount(), 1u);
  // Two kinds were imported but only one undo entry is added, so a single undo takes back the
  // whole import.
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_REFERENCE_DB"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(RefDBLoadTest, AFailingKindTakesBackEveryKindKeepsTheListsAndNamesTheKindAndFile) {
  auto page = MakePage(CRefDBKinds::LOAD);
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  const int nRedo = DB()->GetUndoCtrl()->GetRedoCount();
  Pick(CRefDBKinds::SECT);
  Pick(CRefDBKinds::LOAD);
  EXPECT_FALSE(page->OnOK());
  EXPECT_EQ(imported, (std::vector<int>{CRefDBKinds::SECT, CRefDBKinds::LOAD}));
  // The section import had succeeded before the loads failed, and it must be gone as well.
  EXPECT_EQ(DB()->GetTable<CClassSect>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetTable<CClassBwtp>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
  // The redo entry from SetUp has to survive: a cancelled import may not use up what the user
  // could still redo.
  EXPECT_EQ(DB()->GetUndoCtrl()->GetRedoCount(), nRedo);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("하중"), std::string::npos);
  EXPECT_NE(messages[0].find((shipped / "l.lod").string()), std::string::npos);
}

TEST_F(RefDBLoadTest, OnlyPlaceholdersCloseWithoutAnUndoEntryAndARefusedStepImportsNothing) {
  auto page = MakePage();
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  // Nothing picked counts as success and closes the page, but no step may appear in the undo list.
  EXPECT_TRUE(page->OnOK());
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);

  Pick(CRefDBKinds::MATL);
  // Makes the next Begin fail, so the page must stop before it calls the importer. The setting is
  // global and is put back to 0 so that it cannot reach later tests.
  CDBCommand::RefuseNextBeginsForTest(1);
  EXPECT_FALSE(page->OnOK());
  CDBCommand::RefuseNextBeginsForTest(0);
  EXPECT_TRUE(imported.empty());
  EXPECT_EQ(DB()->GetTable<CClassMatl>()->GetCount(), 1u);
  EXPECT_EQ(messages, std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_CANNOT_BEGIN_IMPORT")});
}

TEST_F(RefDBLoadTest, WithoutADocumentTheListsStayEmptyAndOKDoesNothing) {
  CDBDoc::m_pDBDoc = nullptr;
  auto page = MakePage();
  for (const CFakeCobx& c : combos) EXPECT_EQ(c.GetCount(), 0);
  // Without a document OK fails, unlike the case with only placeholders, which succeeds.
  EXPECT_FALSE(page->OnOK());
  // The pointer is shared by the whole process and has to name the fixture's document again before
  // teardown.
  CDBDoc::m_pDBDoc = &doc;
}

// ---------------------------------------------------------------------------------------------
// The save and delete page

class RefDBSaveTest : public RefDBTest {
 protected:
  void SetUp() override {
    RefDBTest::SetUp();
    DB()->GetTable<CClassMatl>()->TR_Add(1, Matl("C24", 25000));
    DB()->GetTable<CClassMatl>()->TR_Add(2, Matl("C27", 26000));
    DB()->GetTable<CClassMatl>()->TR_Add(3, Matl("Undone", 1));
    // Gives the model two materials and a redo entry. Saving must leave the undo and redo lists,
    // with their names, as they are here.
    DB()->GetUndoCtrl()->Undo();
  }
  // An empty fnSave leaves the page with its real saving, and a test passes its own function to
  // make saving fail.
  std::unique_ptr<CRefDBSaveDlg> MakePage(CRefDBSaveDlg::SaveFn fnSave = {}) {
    auto page = std::make_unique<CRefDBSaveDlg>(CRefDBKinds::GetFolders(), CRefDBKinds::GetUserFolder(), MessageFn(),
                                                std::move(fnSave));
    std::array<IRefDBCobx*, CRefDBKinds::kCount> ptrs;
    for (size_t i = 0; i < ptrs.size(); ++i) ptrs[i] = &combos[i];
    page->InitKindLists(ptrs);
    return page;
  }
  CFakeCobx& Combo(int nKind) { return combos[static_cast<size_t>(nKind - 1)]; }
  std::array<CFakeCobx, CRefDBKinds::kCount> combos;
};

TEST_F(RefDBSaveTest, SavingWritesATitledFileInTheUserFolderAndLeavesTheModelAsItWas) {
  auto page = MakePage();
  // A copy, not a reference: comparing the table with itself after saving would prove nothing.
  const auto before = DB()->GetTable<CClassMatl>()->GetRecords();
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  const int nRedo = DB()->GetUndoCtrl()->GetRedoCount();
  const std::string strUndo = DB()->GetUndoCtrl()->GetCmdUndo();
  const std::string strRedo = DB()->GetUndoCtrl()->GetCmdRedo();
  // The blanks are cut off, so file name, header and list item all read "A".
  Combo(CRefDBKinds::MATL).Type(" A ");
  EXPECT_TRUE(page->OnSave(CRefDBKinds::MATL));

  const fs::path file = user / "A.mtl";
  T_REFD_D header;
  ASSERT_TRUE(CClassRefd::GetDataFromFile(file, header));
  EXPECT_EQ(header, (T_REFD_D{"A", "MATL"}));
  EXPECT_EQ(DB()->GetTable<CClassMatl>()->GetRecords(), before);
  // The title record belongs in the file alone. If it stayed in the model, the model would carry a
  // reference header.
  EXPECT_EQ(DB()->GetTable<CClassRefd>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetRedoCount(), nRedo);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), strUndo);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdRedo(), strRedo);
  EXPECT_FALSE(DB()->IsCmdOpen());
  EXPECT_EQ(Combo(CRefDBKinds::MATL).Texts(), std::vector<std::string>{"A"});
  EXPECT_EQ(Combo(CRefDBKinds::MATL).GetCurSel(), 0);
  EXPECT_EQ(messages, std::vector<std::string>{SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SAVE_SUCCESS"), {"A"})});

  // Into a second model: equal records under the keys that model hands out.
  CDBDoc second;
  second.m_bAutoDelete = false;
  second.OnNewDocument();
  DB_CDataBase* pDB2 = second.GetMDBCtrl()->GetDB();
  // Occupies key 7, so the two saved materials, 1 and 2 in the first model, must arrive as 8 and
  // 9.
  pDB2->GetTable<CClassMatl>()->TR_Add(7, Matl("Other", 3));
  {
    // The step ends with this block, so the records are checked after it has closed.
    CDBCommandGuard step(pDB2, "import");
    EXPECT_TRUE(CRefDBImporter().ImportMATL(pDB2, file.string()));
  }
  EXPECT_EQ(*pDB2->GetTable<CClassMatl>()->Find(8), before.at(1));
  EXPECT_EQ(*pDB2->GetTable<CClassMatl>()->Find(9), before.at(2));
  // Sets the shared document pointer back to the fixture's document before the second one is
  // destroyed.
  CDBDoc::m_pDBDoc = &doc;
}

TEST_F(RefDBSaveTest, AnExistingTitleAsksAndYesOverwritesWithASecondItem) {
  auto page = MakePage();
  Combo(CRefDBKinds::MATL).Type("A");
  ASSERT_TRUE(page->OnSave(CRefDBKinds::MATL));
  // The first save reported its success. That message is dropped so that only the question is
  // compared below.
  messages.clear();
  answer = IDNO;
  Combo(CRefDBKinds::MATL).Type("A");
  EXPECT_FALSE(page->OnSave(CRefDBKinds::MATL));
  EXPECT_EQ(messages, std::vector<std::string>{
                          SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SAVE_EXIST_SAME_NAME"), {"A"})});
  // After a no, the list keeps its single item.
  EXPECT_EQ(Combo(CRefDBKinds::MATL).GetCount(), 1);
  answer = IDYES;
  Combo(CRefDBKinds::MATL).Type("A");
  EXPECT_TRUE(page->OnSave(CRefDBKinds::MATL));
  EXPECT_EQ(Combo(CRefDBKinds::MATL).Texts(), (std::vector<std::string>{"A", "A"}));
  // Overwriting adds an item instead of reusing the old one, so two items of equal title lead to
  // the same file.
  EXPECT_EQ(page->GetPaths(CRefDBKinds::MATL)[0], page->GetPaths(CRefDBKinds::MATL)[1]);
}

TEST_F(RefDBSaveTest, AFailingSaveShowsNothingAndListsNothing) {
  // Replaces the saving by one that fails, so what is left to see is the page's own part: no
  // message, no item, no header record and no undo entry.
  auto page = MakePage([](int, const std::string&, const std::string&, const std::string&) { return FALSE; });
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  Combo(CRefDBKinds::SECT).Type("S");
  EXPECT_FALSE(page->OnSave(CRefDBKinds::SECT));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Combo(CRefDBKinds::SECT).GetCount(), 0);
  EXPECT_EQ(DB()->GetTable<CClassRefd>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
}

TEST_F(RefDBSaveTest, TitlesThatCannotNameAFileOfTheFolderAreRefused) {
  auto page = MakePage();
  // Blanks alone are trimmed to nothing and count as a missing title. The others hold a path
  // separator, two dots in a row, a leading dot or a control character.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"   ", "IDS_MAIN_REFDB_ERROR_TITLE_IS_NOT_SPECIFIED"},
      {"../up", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
      {"a/b", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
      {"a\\b", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
      {"x..y", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
      {".hidden", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
      {"tab\there", "IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"},
  };
  for (const auto& [title, key] : cases) {
    SCOPED_TRACE(title);
    messages.clear();
    Combo(CRefDBKinds::MATL).Type(title);
    EXPECT_FALSE(page->OnSave(CRefDBKinds::MATL));
    ASSERT_EQ(messages.size(), 1u);
    // Only the first six bytes of the catalogue text are compared, so arguments filled in further
    // on do not matter.
    EXPECT_EQ(messages[0].rfind(CMsgDll::pfuncLoadStr(key).substr(0, 6), 0), 0u);
  }
  // A refused title must not even create the user folder.
  EXPECT_FALSE(fs::exists(user));
  // Where "../up" would have ended, one level above the user folder.
  EXPECT_FALSE(fs::exists(dir / "data" / "calyra" / "up.mtl"));
  // Letters outside ASCII, blanks and parentheses are allowed in a title.
  EXPECT_TRUE(CRefDBKinds::IsTitleAllowed("콘크리트 C24 (2024)"));
}

TEST_F(RefDBSaveTest, DeletingOneOfTwoItemsKeepsTheOthersPath) {
  auto page = MakePage();
  for (const char* title : {"A", "B"}) {
    Combo(CRefDBKinds::MATL).Type(title);
    ASSERT_TRUE(page->OnSave(CRefDBKinds::MATL));
  }
  messages.clear();
  Combo(CRefDBKinds::MATL).Type("A");
  // The typed title equals a listed item, but nothing is selected, and deleting works on a
  // selection only.
  EXPECT_FALSE(page->OnDelete(CRefDBKinds::MATL));
  EXPECT_EQ(messages, std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_NO_SELECTED_ITEM_TO_DELETE")});

  Combo(CRefDBKinds::MATL).Pick(1);
  EXPECT_TRUE(page->OnDelete(CRefDBKinds::MATL));
  EXPECT_FALSE(fs::exists(user / "A.mtl"));
  ASSERT_EQ(Combo(CRefDBKinds::MATL).Texts(), std::vector<std::string>{"B"});
  // B moves up to index 0 but keeps its data 2. Its path therefore has to stay in second place,
  // and the path list keeps both entries: shortening it would leave B pointing past the end.
  EXPECT_EQ(Combo(CRefDBKinds::MATL).items[0].data, 2u);
  EXPECT_EQ(page->GetPaths(CRefDBKinds::MATL).size(), 2u);
  Combo(CRefDBKinds::MATL).Pick(2);
  // Proves the link still holds: the item with data 2 deletes the file of B.
  EXPECT_TRUE(page->OnDelete(CRefDBKinds::MATL));
  EXPECT_FALSE(fs::exists(user / "B.mtl"));
}

}  // namespace
