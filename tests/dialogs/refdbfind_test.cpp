// The import from an existing file: the folder search with its four filters, and the import of
// the ticked kinds from one file as one step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../shippedcatalogue.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmctl.h"
#include "platform/db/classrefd.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/modeltables.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/undoctrl.h"
#include "src/dialogs/refdbfinddlg.h"
#include "src/dialogs/refdbimporter.h"

namespace fs = std::filesystem;

namespace {

// Stands in for a combo box with a vector of rows and a selected index, so the page can be driven
// and read back without a window. Row indices are not range-checked, so callers must pass existing
// rows; a selection of -1 means that nothing is selected.
class CListCobx : public IRefDBCobx {
 public:
  struct Item {
    std::string text;
    DWORD_PTR data = 0;
  };
  // Returns the new row's index, which the caller needs for a following SetItemData. Until that
  // call the row's data is 0, the same value the heading row of the target list carries.
  int AddString(const std::string& text) override {
    items.push_back({text, 0});
    return static_cast<int>(items.size()) - 1;
  }
  int GetCount() const override { return static_cast<int>(items.size()); }
  std::string GetLBText(int i) const override { return items[static_cast<size_t>(i)].text; }
  void SetItemData(int i, DWORD_PTR n) override { items[static_cast<size_t>(i)].data = n; }
  DWORD_PTR GetItemData(int i) const override { return items[static_cast<size_t>(i)].data; }
  int GetCurSel() const override { return sel; }
  void SetCurSel(int i) override { sel = i; }
  // Counts one unit per byte, and the dropped width reads as 0 however it is set, so widening the
  // list has no effect these tests could see.
  int GetTextWidth(const std::string& s) const override { return static_cast<int>(s.size()); }
  int GetDroppedWidth() const override { return 0; }
  void SetDroppedWidth(int) override {}
  std::string GetWindowText() const override { return sel >= 0 ? items[static_cast<size_t>(sel)].text : ""; }
  // Keeps the selection on the same row after the shift. With row 3 selected, deleting row 1 moves
  // the selection to 2, deleting row 3 clears it to -1, and deleting row 4 leaves it alone.
  void DeleteString(int i) override {
    items.erase(items.begin() + i);
    if (sel == i) sel = -1;
    else if (sel > i) --sel;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const Item& it : items) v.push_back(it.text);
    return v;
  }
  std::vector<Item> items;
  int sel = -1;
};

// What a small model file holds.
struct T_MODEL {
  // Tests name just the fields they care about through designated initialisers; the defaults
  // describe a model without stories, analyses or optional records.
  int nStories = 0;
  int nStruct = -1;  // model-control structure code; -1: no model-control record
  int nEigen = 0, nTimeHistory = 0, nPDelta = 0;
  int nSpectrumLoad = 0, nSpectrumAnal = 0;
  bool bErsq = false, bPhgt = false, bIehp = false;
};

// Fills a model and a post database in memory and writes both into one file, creating the parent
// folders first. The analysis and load control records are written even when their flags are 0, so
// files differ in the flags and not in whether those records exist. The function returns void
// because the ASSERT at its end requires it; a failed write ends this helper but not the calling
// test.
void WriteModel(const fs::path& path, const T_MODEL& m) {
  fs::create_directories(path.parent_path());
  DB_CDataBase db(DBKIND_MODEL);
  DB_CDataBase post(DBKIND_POST);
  // Story keys start at 1, so three stories become 1F, 2F and 3F with keys 1 to 3, and a count of
  // 0 leaves the table empty.
  for (int i = 1; i <= m.nStories; ++i) {
    T_STOR_D s;
    s.strName = std::to_string(i) + "F";
    s.dHeight = 3000;
    db.GetTable<CClassStor>()->TR_Add(static_cast<UINT>(i), s);
  }
  // A code of 0 still writes a record; only a negative code leaves the table empty. The second
  // value is 0 throughout, which is why material filter 1 finds s08 in the search test and filter
  // 2 does not.
  if (m.nStruct >= 0) db.GetTable<CClassMctl>()->TR_Add(1, T_MCTL_D{m.nStruct, 0});
  T_ACTL_D actl;
  actl.bEigenValue = m.nEigen;
  actl.bTimeHistory = m.nTimeHistory;
  actl.bPDelta = m.nPDelta;
  db.GetTable<CClassActl>()->TR_Add(1, actl);
  T_LDCT_D ldct;
  ldct.bSpectrumLoad = m.nSpectrumLoad;
  ldct.bSpectrumAnalysis = m.nSpectrumAnal;
  db.GetTable<CClassLdct>()->TR_Add(1, ldct);
  if (m.bErsq) db.GetTable<CClassErsq>()->TR_Add(1, T_ERSQ_D{});
  // These two records belong to the post database, unlike the one above, so a search by them has
  // to read both halves of the file.
  if (m.bPhgt) post.GetTable<CClassPhgt>()->TR_Add(1, T_PHGT_D{});
  if (m.bIehp) post.GetTable<CClassIehp>()->TR_Add(1, T_IEHP_D{});
  ASSERT_EQ(CModelFile::Write(path, db, post), EModelFileStatus::Ok);
}

// Gives each test its own temporary folder, an open document and a page wired to fake combos. The
// page's callbacks write into messages and imported, which the tests then compare with what the
// page should have said and done.
class RefDBFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and dir can
    // be taken from the string only after the call.
    std::string tmpl = (fs::temp_directory_path() / "refdbfind-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    // This setting is static and outlives the fixture, so TearDown resets it before the folder it
    // points into is removed.
    CProduct::SetProgramPathForTest(dir / "bin");
    // The document is a member of the fixture, so its lifetime ends with the fixture and it must
    // not delete itself.
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
  }
  void TearDown() override {
    // A test's modal handler captures that test's locals by reference, so it has to be gone before
    // the next test can open a dialog.
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CProduct::SetProgramPathForTest({});
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed does not turn a
    // passing test into a failing one.
    fs::remove_all(dir, ec);
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  // A page over fake combos whose imports go through the real importer, noting the kinds.
  std::unique_ptr<CRefDBFindDlg> MakePage(std::function<bool(int nCall)> fail = {}) {
    auto page = std::make_unique<CRefDBFindDlg>(
        [this](const std::string& text, UINT) {
          messages.push_back(text);
          return IDOK;
        },
        [this, fail](int nKind, DB_CDataBase* pDB, const std::string& path) {
          // The kind is noted before the import runs, so the size of the list is the 1-based
          // number of the current call. The fail function is asked after the real import has
          // written its records; a forced failure therefore leaves changes behind for the page to
          // take back.
          imported.push_back(nKind);
          const BOOL bOk = CRefDBImporter().Import(nKind, pDB, path);
          return fail && fail(static_cast<int>(imported.size())) ? FALSE : bOk;
        });
    std::array<ICobx*, CRefDBFindDlg::FILTER_COUNT> ptrs;
    // The page works on the fixture's own combos through pointers, so the tests read its lists
    // directly from filters and target, and the page must not outlive the fixture.
    for (size_t i = 0; i < ptrs.size(); ++i) ptrs[i] = &filters[i];
    page->InitFilterControls(ptrs, &target);
    return page;
  }
  void TickOnly(CRefDBFindDlg& page, std::initializer_list<int> kinds) {
    // Kinds run from 1 to kCount inclusive. They are all cleared first because a new page already
    // has its start ticks; an empty list thus leaves nothing ticked.
    for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind) page.SetChecked(nKind, false);
    for (int nKind : kinds) page.SetChecked(nKind, true);
  }

  fs::path dir;
  CDBDoc doc;
  std::array<CListCobx, CRefDBFindDlg::FILTER_COUNT> filters;
  CListCobx target;
  std::vector<std::string> messages;
  // Holds the kinds in the order the page asked for them, including a call that was made to fail.
  std::vector<int> imported;
};

// ---------------------------------------------------------------------------------------------
// The search

TEST_F(RefDBFindTest, TheFiltersStartOnAnyAndTheKindsOnTheirStartTicks) {
  auto page = MakePage();
  // The counts include the leading row for any value, so the first filter offers 11 real choices.
  const int counts[] = {12, 5, 4, 8};
  for (size_t i = 0; i < filters.size(); ++i) {
    ASSERT_EQ(filters[i].GetCount(), counts[i]);
    EXPECT_EQ(filters[i].items[0].text, CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ANY"));
    EXPECT_EQ(filters[i].GetCurSel(), 0);
    // The last row's data equals its index, for example 11 in the list of 12, which ties the row
    // to the filter value the search receives.
    EXPECT_EQ(filters[i].items.back().data, static_cast<DWORD_PTR>(counts[i] - 1));
  }
  std::vector<int> ticked;
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind)
    if (page->IsChecked(nKind)) ticked.push_back(nKind);
  EXPECT_EQ(ticked, (std::vector<int>{CRefDBKinds::MCD, CRefDBKinds::LCD, CRefDBKinds::DCD, CRefDBKinds::SECT,
                                      CRefDBKinds::LOAD, CRefDBKinds::WOPN}));
  EXPECT_EQ(target.GetCount(), 0);
}

TEST_F(RefDBFindTest, TheSearchListsMatchingFilesBreadthFirstByEachFilter) {
  const fs::path root = dir / "models";
  // A file without model-control records is judged by the default record (structure code 0).
  WriteModel(root / "s08.mcd", {.nStories = 8, .nStruct = 1, .nEigen = 1, .nPDelta = 1});
  // This file has both spectrum flags while s30 has only the load flag. Analysis filter 2 must
  // list this one alone, so the load flag by itself is not enough.
  WriteModel(root / "sub" / "s09.lod", {.nStories = 9, .nSpectrumLoad = 1, .nSpectrumAnal = 1, .bIehp = true});
  WriteModel(root / "sub" / "s30.thk", {.nStories = 30, .nTimeHistory = 1, .nSpectrumLoad = 1, .bErsq = true});
  // The upper-case extension checks that case does not matter, and the deepest folder puts this
  // file last in breadth-first order.
  WriteModel(root / "sub" / "deep" / "S31.NCD", {.nStories = 31, .bPhgt = true});
  // With no stories this file matches none of the three size filters, yet it is listed when size
  // is left open.
  WriteModel(root / "zz.sec", {.nStories = 0});
  WriteModel(root / "other.tvlq", {.nStories = 8, .nStruct = 1});  // not a reference extension
  std::ofstream(root / "notes.txt") << "x";
  // Links to folders are not followed: one back up the tree, one to a folder elsewhere.
  fs::create_directory_symlink(root, root / "sub" / "loop");
  // Without filters this file would be listed if the link to its folder were followed.
  WriteModel(dir / "elsewhere" / "x.mcd", {.nStories = 8});
  fs::create_directory_symlink(dir / "elsewhere", root / "link");

  const std::string s08 = (root / "s08.mcd").string(), s09 = (root / "sub" / "s09.lod").string(),
                    s30 = (root / "sub" / "s30.thk").string(), s31 = (root / "sub" / "deep" / "S31.NCD").string(),
                    zz = (root / "zz.sec").string();
  struct T_CASE {
    // Value 0 leaves a criterion open. Structure value n matches code n - 1, so 1 finds the files
    // with the default code 0 and 2 finds s08 with code 1. The sizes are split so that 8 stories
    // fall under 1, 9 and 30 under 2, and 31 under 3. Criteria combine with AND: size 2 alone
    // gives s09 and s30, and adding analysis 5 leaves s30.
    CRefDBFindDlg::T_FILTERS filters;
    std::vector<std::string> expected;
  } cases[] = {
      {{0, 0, 0, 0}, {s08, zz, s09, s30, s31}},
      {{0, 0, 1, 0}, {s08}},
      {{0, 0, 2, 0}, {s09, s30}},
      {{0, 0, 3, 0}, {s31}},
      {{1, 0, 0, 0}, {zz, s09, s30, s31}},
      {{2, 1, 0, 0}, {s08}},
      {{2, 2, 0, 0}, {}},
      {{0, 0, 0, 1}, {s08}},
      {{0, 0, 0, 2}, {s09}},
      {{0, 0, 0, 3}, {s30}},
      {{0, 0, 0, 4}, {s08}},
      {{0, 0, 0, 5}, {s30}},
      {{0, 0, 0, 6}, {s31}},
      {{0, 0, 0, 7}, {s09}},
      {{0, 0, 2, 5}, {s30}},
  };
  for (const T_CASE& c : cases) {
    std::vector<std::string> found;
    CRefDBFindDlg::SearchFolder(root, c.filters, found);
    EXPECT_EQ(found, c.expected) << c.filters.nStructure << " " << c.filters.nMaterial << " " << c.filters.nSize
                                 << " " << c.filters.nAnalysis;
  }
}

TEST_F(RefDBFindTest, ASearchListsAHeadingAndThePathsOrSaysNothingWasFound) {
  auto page = MakePage();
  WriteModel(dir / "a" / "one.mcd", {.nStories = 3});
  WriteModel(dir / "a" / "two.sec", {.nStories = 3});
  page->ListFoundFiles(dir / "a");
  // Two files make three rows because the heading comes first. Its data is 0, while the files are
  // numbered from 1, and that is how OnOK tells a heading from a file.
  ASSERT_EQ(target.GetCount(), 3);
  EXPECT_EQ(target.items[0].text, SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SELECTAFILE_INCOMBO_FORMAT"), {"2"}));
  EXPECT_EQ(target.items[0].data, 0u);
  EXPECT_EQ(target.items[2].text, (dir / "a" / "two.sec").string());
  EXPECT_EQ(target.items[2].data, 2u);
  EXPECT_EQ(target.GetCurSel(), 0);
  // The heading is not a file.
  EXPECT_FALSE(page->OnOK());
  EXPECT_EQ(messages, std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_TARGET_FILE_IS_NOT_SELECTED")});

  // Size row 3 stands for the tallest group, which the three-story files miss. The second search
  // must also replace the earlier rows, leaving only the message.
  filters[CRefDBFindDlg::FILTER_SIZE].SetCurSel(3);
  page->ListFoundFiles(dir / "a");
  EXPECT_EQ(target.Texts(), std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_THERE_IS_NO_FOUND_FILE")});
  EXPECT_EQ(target.GetCurSel(), 0);
}

TEST_F(RefDBFindTest, TheBrowseAndFolderButtonsAskThroughTheirDialogs) {
  auto page = MakePage();
  WriteModel(dir / "b" / "m.sec", {.nStories = 2});
  std::vector<std::string> kinds;
  // One handler serves both dialogs and tells them apart by kind. The picked file does not exist
  // on disk, so browsing has to list the path without opening it.
  SetModalHandler([&](const ModalRequest& req) {
    kinds.push_back(req.kind);
    ModalResult r;
    r.code = IDOK;
    if (req.kind == "FileDialog") {
      EXPECT_EQ(GetModalParam(req, "filter"), "Reference DB files (*.*)|*.*|");
      r.path = (dir / "picked.tvlq").string();
    } else {
      r.path = (dir / "b").string();
    }
    return r;
  });
  page->OnBrowseFile();
  EXPECT_EQ(target.Texts(), std::vector<std::string>{(dir / "picked.tvlq").string()});
  EXPECT_EQ(target.GetCurSel(), 0);
  // A browsed file has no heading above it, yet its data is 1 at row 0; the data and not the row
  // index marks a row as a file.
  EXPECT_EQ(target.items[0].data, 1u);
  // Choosing a folder starts the search at once, so the list already holds the heading and m.sec.
  page->OnSearchSameFiles();
  EXPECT_EQ(page->GetSearchFolder(), dir / "b");
  EXPECT_EQ(target.GetCount(), 2);
  EXPECT_EQ(kinds, (std::vector<std::string>{"FileDialog", "CFolderDialog"}));
}

// ---------------------------------------------------------------------------------------------
// The import

class RefDBFindImportTest : public RefDBFindTest {
 protected:
  // The base SetUp has to run first, since the files below go into its folder and the last section
  // goes into its document.
  void SetUp() override {
    RefDBFindTest::SetUp();
    // A model file with two sections and a material; a section reference file.
    DB_CDataBase db(DBKIND_MODEL);
    DB_CDataBase post(DBKIND_POST);
    for (UINT k : {3u, 7u}) {
      T_SECT_D s;
      s.strName = "C" + std::to_string(k);
      s.nMembType = 101;
      db.GetTable<CClassSect>()->TR_Add(k, s);
    }
    T_MATL_D m;
    m.strName = "C24";
    db.GetTable<CClassMatl>()->TR_Add(1, m);
    model = dir / "other.tvlq";
    ASSERT_EQ(CModelFile::Write(model, db, post), EModelFileStatus::Ok);
    DB_CDataBase ref(DBKIND_MODEL);
    // This record marks the file as a reference file for sections; the model file above has no
    // such record.
    ref.GetTable<CClassRefd>()->TR_Add(1, T_REFD_D{"Columns", "SECT"});
    T_SECT_D s;
    s.strName = "R1";
    ref.GetTable<CClassSect>()->TR_Add(1, s);
    refSect = dir / "cols.sec";
    ASSERT_EQ(CModelFile::Write(refSect, ref, post), EModelFileStatus::Ok);
    // A section of the model's own, so the imported ones need new keys.
    T_SECT_D mine;
    mine.strName = "Mine";
    // Key 3 is also the key of C3 in the model file, so an import that kept the source keys would
    // collide here.
    DB()->GetTable<CClassSect>()->TR_Add(3, mine);
  }
  fs::path model, refSect;
};

TEST_F(RefDBFindImportTest, TickingSectionsOnAModelFileImportsItsSectionsUnderNewKeysInOneStep) {
  auto page = MakePage();
  page->SetTargetFile(model.string());
  TickOnly(*page, {CRefDBKinds::SECT});
  // The count is taken as a baseline because only the difference made by OnOK matters, not what
  // the fixture left on the stack.
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  EXPECT_TRUE(page->OnOK());
  std::vector<UINT> keys;
  std::vector<T_SECT_D> recs;
  DB()->GetTable<CClassSect>()->GetList(keys, recs);
  // The document's own section plus the two from the file. Mine keeps key 3 and the others follow
  // above it; the material in the same file stays out because its kind is not ticked.
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].strName, "Mine");
  EXPECT_EQ(recs[1].strName, "C3");
  EXPECT_EQ(recs[2].strName, "C7");
  EXPECT_GT(keys[1], 3u);
  EXPECT_EQ(DB()->GetTable<CClassMatl>()->GetCount(), 0u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_FROMEXISTINGFILE"));
  EXPECT_TRUE(messages.empty());
}

// The importer is called for both kinds, and having no load information to give does not count as
// a failure. The section is still added, so the document's one section becomes two.
TEST_F(RefDBFindImportTest, LoadInformationOnASectionFileImportsNothingForItAndStillSucceeds) {
  auto page = MakePage();
  page->SetTargetFile(refSect.string());
  TickOnly(*page, {CRefDBKinds::LCD, CRefDBKinds::SECT});
  EXPECT_TRUE(page->OnOK());
  EXPECT_EQ(imported, (std::vector<int>{CRefDBKinds::LCD, CRefDBKinds::SECT}));
  EXPECT_EQ(DB()->GetTable<CClassSect>()->GetCount(), 2u);
  EXPECT_EQ(DB()->GetTable<CClassLdct>()->GetCount(), 0u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RefDBFindImportTest, AFailingKindTakesEverythingBackKeepsTheDialogOpenAndNamesTheKind) {
  // The fourth call does import its sections and only then reports failure, so the section count
  // returning to 1 proves a rollback. The kinds after it, LOAD and WOPN, are not tried.
  auto page = MakePage([](int nCall) { return nCall == 4; });
  page->SetTargetFile(model.string());
  const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
  const int nRedo = DB()->GetUndoCtrl()->GetRedoCount();
  EXPECT_FALSE(page->OnOK());
  // The start ticks in kind order; the fourth, sections, fails.
  EXPECT_EQ(imported, (std::vector<int>{CRefDBKinds::MCD, CRefDBKinds::LCD, CRefDBKinds::DCD, CRefDBKinds::SECT}));
  EXPECT_EQ(DB()->GetTable<CClassSect>()->GetCount(), 1u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
  // The abandoned step must not turn up as something to redo either.
  EXPECT_EQ(DB()->GetUndoCtrl()->GetRedoCount(), nRedo);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(CRefDBKinds::Get(CRefDBKinds::SECT)->szLabel), std::string::npos);
}

TEST_F(RefDBFindImportTest, NothingIsImportedWithoutAFileATickOrAStep) {
  // Each row breaks one condition and meets the others, so the message shows which check stopped
  // the import.
  struct T_CASE {
    bool bFile;
    bool bTick;
    bool bRefuseStep;
    const char* szMessage;
  } cases[] = {
      {false, true, false, "IDS_MAIN_REFDB_ERROR_TARGET_FILE_IS_NOT_SELECTED"},
      {true, false, false, "IDS_MAIN_REFDB_ERROR_AT_LEAST_ONE_DATA_SHOULD_BE_SELECTED"},
      {true, true, true, "IDS_MAIN_REFDB_ERROR_CANNOT_BEGIN_IMPORT"},
  };
  for (const T_CASE& c : cases) {
    // Both lists belong to the fixture and would otherwise carry over from the previous row.
    messages.clear();
    imported.clear();
    auto page = MakePage();
    if (c.bFile) page->SetTargetFile(model.string());
    // The start ticks would otherwise satisfy the check that the second row wants to fail.
    TickOnly(*page, {});
    if (c.bTick) page->SetChecked(CRefDBKinds::SECT, true);
    // One refusal is enough, as OnOK begins a single step; this is the last row, so no later
    // import meets it.
    if (c.bRefuseStep) CDBCommand::RefuseNextBeginsForTest(1);
    const int nUndo = DB()->GetUndoCtrl()->GetUndoCount();
    EXPECT_FALSE(page->OnOK()) << c.szMessage;
    EXPECT_TRUE(imported.empty()) << c.szMessage;
    EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), nUndo);
    EXPECT_EQ(messages, std::vector<std::string>{CMsgDll::pfuncLoadStr(c.szMessage)});
  }
}

}  // namespace
