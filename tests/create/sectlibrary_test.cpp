// The named sections the section forms offer: the shipped H-shapes and the user's section
// reference files, and what choosing one writes into a form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/classrefd.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/modelfile.h"
#include "src/create/sectlibrary.h"
#include "src/dialogs/refdbstarterpack.h"

namespace fs = std::filesystem;

namespace {

// Checks how the list of named sections is built from folders of reference files, and how a chosen
// row is written into the fields of a section form. WriteRef saves real model files into temporary
// folders that the fixture makes for each test and removes afterwards; Load reads them, and Apply
// copies one row into the fields. The sections come from Sect, which makes shape H steel and every
// other shape concrete, and fills the sizes from index 0, so a caller must not pass more sizes
// than the array holds.
T_SECT_D Sect(const std::string& name, const std::string& shape, std::initializer_list<double> sizes) {
  T_SECT_D s;
  s.strName = name;
  s.strShape = shape;
  s.nKind = shape == "H" ? T_SECT_D::KIND_STEEL : T_SECT_D::KIND_CONCRETE;
  size_t i = 0;
  for (double d : sizes) s.dSize[i++] = d;
  return s;
}

// A reference file of the title and kind word holding the sections under keys 1, 2, ...
void WriteRef(const fs::path& path, const std::string& title, const std::string& word,
              const std::vector<T_SECT_D>& sects) {
  DB_CDataBase db(DBKIND_MODEL);
  // Writing a model file takes a post database too, so an empty one goes with it.
  DB_CDataBase post(DBKIND_POST);
  db.GetTable<CClassRefd>()->TR_Add(1, T_REFD_D{title, word});
  UINT nKey = 0;
  for (const T_SECT_D& s : sects) db.GetTable<CClassSect>()->TR_Add(++nKey, s);
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(CModelFile::Write(path, db, post), EModelFileStatus::Ok);
}

class SectLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "sectlib-XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    shipped = dir / "shipped";
    user = dir / "user";
    fs::create_directories(shipped);
    fs::create_directories(user);
  }
  void TearDown() override {
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir, shipped, user;
};

std::vector<std::string> Labels(const std::vector<T_SECT_LIB_ROW>& rows) {
  std::vector<std::string> v;
  for (const T_SECT_LIB_ROW& r : rows) v.push_back(r.strLabel);
  return v;
}

}  // namespace

TEST_F(SectLibraryTest, ListsNamedSectionsOfSectionFilesShippedFirstAndPassesOverOtherFiles) {
  // The user's file is written first, so the expected order can only come from the order of the
  // folders given to Load.
  WriteRef(user / "mine.sec", "내 단면", "SECT", {Sect("C1", "SB", {500, 600})});
  WriteRef(shipped / "h.sec", "형강", "SECT",
           {Sect("H-200", "H", {200, 200, 8, 12}), Sect("", "SB", {1, 1}), Sect("H-300", "H", {300, 300, 10, 15})});
  // A file of another kind with the section extension, a thickness file, a damaged file and a
  // folder named like a section file give nothing.
  WriteRef(shipped / "other.sec", "두께", "THIK", {Sect("X", "SB", {1, 1})});
  WriteRef(shipped / "thik.thk", "두께", "THIK", {});
  std::ofstream(shipped / "broken.sec") << "not a model file";
  fs::create_directories(user / "folder.sec");

  const std::vector<T_SECT_LIB_ROW> rows = CSectLibrary::Load({shipped, user});
  EXPECT_EQ(Labels(rows), (std::vector<std::string>{"형강: H-200", "형강: H-300", "내 단면: C1"}));
  ASSERT_EQ(rows.size(), 3u);
  // The unnamed section takes no row, so row 1 is H-300, with 15 as its fourth size.
  EXPECT_EQ(rows[1].sect.dSize[3], 15.0);
  EXPECT_EQ(rows[2].strTitle, "내 단면");

  EXPECT_TRUE(CSectLibrary::Load({dir / "missing"}).empty());
}

TEST_F(SectLibraryTest, TheShippedStarterDataOfferTheRolledHShapes) {
  // An empty string means that the folder was packed; otherwise the returned text shows in the
  // failure.
  ASSERT_EQ(CRefDBStarterPack::PackFolder(fs::path(CALYRA_SOURCE_DIR) / "res" / "referencedb", shipped), "");
  const std::vector<T_SECT_LIB_ROW> rows = CSectLibrary::Load({shipped});
  // Only a lower bound, so that sections can be added to the starter data without changing this
  // test.
  ASSERT_GE(rows.size(), 10u);
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [](const T_SECT_LIB_ROW& r) { return r.sect.strName == "H-200x200x8x12"; });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(it->sect.strShape, "H");
  EXPECT_EQ(it->sect.nKind, T_SECT_D::KIND_STEEL);
  EXPECT_EQ(it->sect.dSize[0], 200.0);
  EXPECT_EQ(it->sect.dSize[2], 8.0);
}

TEST_F(SectLibraryTest, ChoosingARowFillsKindShapeAndSizesAndAnEmptyNameOnly) {
  const T_SECT_LIB_ROW row{"형강", "형강: H-250", Sect("H-250", "H", {250, 250, 9, 14})};
  struct Case {
    std::string name;
    std::string expectedName;
  };
  for (const Case& c : {Case{"", "H-250"}, Case{"G1", "G1"}}) {
    // The form starts as a concrete SB section with key 7 and the create flag set. The row must
    // replace kind, shape and sizes, and leave key, id, member type and flag as they are.
    T_DLG_FIELDS f = CSectFormDlg::ToFields(7, Sect(c.name, "SB", {400, 700}), 1);
    f["id"] = "12";
    f["membType"] = "101";
    CSectLibrary::Apply(row, f);
    EXPECT_EQ(f["name"], c.expectedName);
    EXPECT_EQ(f["shape"], "H");
    EXPECT_EQ(f["kind"], "2");
    EXPECT_EQ(f["size1"], "250");
    EXPECT_EQ(f["size4"], "14");
    EXPECT_EQ(f["key"], "7");
    EXPECT_EQ(f["id"], "12");
    EXPECT_EQ(f["membType"], "101");
    EXPECT_EQ(f["create"], "1");
    // What the form gives back reads as the library's section.
    UINT nKey = 0;
    T_SECT_D back;
    int bCreate = 0;
    ASSERT_TRUE(CSectFormDlg::FromFields(f, nKey, back, bCreate));
    // Compares the whole array, so a size left over from the old 400 by 700 section would show.
    EXPECT_EQ(back.dSize, row.sect.dSize);
  }
}
