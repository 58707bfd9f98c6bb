// The parts of a path as the tools take them apart.
#include "platform/base/filectrl.h"

#include <gtest/gtest.h>

#include "scopedenv.h"

namespace {

TEST(FileCtrl, SplitsAPathIntoFolderNameAndExtension) {
  struct Case {
    const char* path;
    const char* ext;
    const char* folder;
    const char* name;
    const char* nameExt;
    const char* pathName;
  };
  // The extension starts after the last dot of the name itself: "house.2009.xrv" gives "xrv" and
  // keeps "house.2009". A dot in the folder, as in "/m.d/house", or a dot that opens the name
  // gives no extension. The folder keeps its closing slash.
  const Case cases[] = {
      {"/m/house.tvlq", "tvlq", "/m/", "house", "house.tvlq", "/m/house"},
      {"/m/house.2009.xrv", "xrv", "/m/", "house.2009", "house.2009.xrv", "/m/house.2009"},
      {"/m.d/house", "", "/m.d/", "house", "house", "/m.d/house"},
      {"/m/.hidden", "", "/m/", ".hidden", ".hidden", "/m/.hidden"},
      {"plain.txt", "txt", "", "plain", "plain.txt", "plain"},
      {"/m/", "", "/m/", "", "", "/m/"},
  };
  for (const Case& c : cases) {
    CFileCtrl f(c.path);
    EXPECT_EQ(f.GetFileExt(), c.ext) << c.path;
    EXPECT_EQ(f.GetFilePath(), c.folder) << c.path;
    EXPECT_EQ(f.GetFileName(), c.name) << c.path;
    EXPECT_EQ(f.GetFileNameExt(), c.nameExt) << c.path;
    EXPECT_EQ(f.GetFilePathName(), c.pathName) << c.path;
  }
}

TEST(FileCtrl, FileExistsOnlyForAFile) {
  CTempFolder tmp;
  CFileCtrl f;
  f.SetFilePathNameExt(tmp.Write("a.txt", "x").string());
  EXPECT_TRUE(f.FileExists());
  // The folder exists on disk, yet counts as no file.
  f.SetFilePathNameExt(tmp.Path().string());
  EXPECT_FALSE(f.FileExists());
  f.SetFilePathNameExt((tmp.Path() / "b.txt").string());
  EXPECT_FALSE(f.FileExists());
}

TEST(FileCtrl, ValidFileNamesStayInTheirFolder) {
  const struct {
    std::string name, valid;
  } cases[] = {
      {"G1-벽", "G1-벽"},       {"A/B:1", "A_B_1"},     {"..", "_.."},
      {"../x", "_.._x"},        {"a\\b*?\"<>|", "a_b______"}, {"", "_"},
      {"tab\there", "tab_here"}, {".hidden", "_.hidden"},
  };
  // Each forbidden character becomes one underscore, and a name that opens with a dot gets one in
  // front. So "../x" turns into "_.._x": the prefix, the two dots, then the replaced slash. An
  // empty name becomes a lone underscore.
  for (const auto& c : cases) EXPECT_EQ(CFileCtrl::ConvertToValidFileName(c.name), c.valid) << c.name;
}

}  // namespace
