// The message catalogue res/messages: one file per folder of the code, each key in the file of the
// lowest folder (docs/layers.txt) whose code names it, and every key the code names present. The
// checker reads the sources as text, as the layering test does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = CALYRA_SOURCE_DIR;

// Keys the code names whose texts the catalogue does not have yet: they show as the key. A key
// leaves this list when its text is added.
const std::set<std::string> kKeysWithoutText = {
    "IDS_DB_DispOptColorMgr_Message_Bar",
    "IDS_MAIN_MEMB_GIRTH_d",
    "IDS_MAIN_MEMB_PURLIN_d",
    "IDS_MAIN_MEMB_STB_d",
    "IDS_MAIN_MEMB_STS_d",
    "IDS_MAIN_NON_BLOCK_WALL_d",
    "IDS_MAIN_NON_BRICK_WALL_d",
    "IDS_MAIN_NON_STRUCT_CONC_WALL_d",
    "IDS_MAIN_NON_USER_DEF_SLAB_d",
    "IDS_MAIN_NON_USER_DEF_WALL_d",
    "IDS_MAIN_WORKSTREE_Format_MadjNum",
    "IDS_MAIN_WORKSTREE_Format_WallNum",
    "IDS_TM_WORK_BRACE_d",
    "IDS_TM_WORK_PWALL_BEAM_WALL_d",
    "IDS_TM_WORK_PWALL_BEAM_d",
    "IDS_TM_WORK_PWALL_SHORT_d",
    "IDS_TM_WORK_PWall_d",
    "IDS_TWCI_BRACE_d",
    "IDS_TWCI_Beam_D",
    "IDS_TWCI_Column_D",
    "IDS_TWCI_DECK_SLAB",
    "IDS_TWCI_FounColumn_D",
    "IDS_TWCI_FounLine_D",
    "IDS_TWCI_FounMat_D",
    "IDS_TWCI_FounPileMat_D",
    "IDS_TWCI_FounPile_D",
    "IDS_TWCI_LINE",
    "IDS_TWCI_Node_D",
    "IDS_TWCI_Point_D",
    "IDS_TWCI_SLAB",
    "IDS_TWCI_TRUSS_BEAM",
    "IDS_TWCI_TRUSS_BRTR",
};

// The folders of docs/layers.txt, lowest first, with the sub-folders of platform/db that have a
// catalogue file of their own just above it (analysis above results).
std::vector<std::string> FoldersLowestFirst() {
  std::vector<std::string> top;
  std::ifstream in(kRoot / "docs" / "layers.txt");
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty()) continue;
    if (line == "platform/db") {
      top.push_back("platform/db/analysis");
      top.push_back("platform/db/results");
    }
    top.push_back(line);
  }
  return {top.rbegin(), top.rend()};
}

// The folder of a source file: src/<x> (its ui/ folder included), platform/<y>, or a sub-folder
// of platform/db among the listed folders.
std::string FolderOf(const fs::path& rel, const std::vector<std::string>& folders) {
  std::string best;
  for (const std::string& f : folders) {
    const std::string prefix = f + "/";
    if (rel.generic_string().rfind(prefix, 0) == 0 && f.size() > best.size()) best = f;
  }
  return best;
}

// The catalogue file of a folder: its path below src/ or platform/, '/' written as '-'.
std::string FileOf(const std::string& folder) {
  std::string name = folder.substr(folder.find('/') + 1);
  std::replace(name.begin(), name.end(), '/', '-');
  return name + ".json";
}

struct CUses {
  std::map<std::string, std::set<std::string>> keys;      // key -> folders naming it
  std::map<std::string, std::set<std::string>> prefixes;  // a key made from a format ("IDS_X_%u")
};

CUses ReadUses(const std::vector<std::string>& folders) {
  static const std::regex kKey(R"(IDS_[A-Za-z0-9_]+)");
  CUses uses;
  for (const char* top : {"src", "platform"}) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string folder = FolderOf(fs::relative(e.path(), kRoot), folders);
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string src = text.str();
      for (std::sregex_iterator it(src.begin(), src.end(), kKey), end; it != end; ++it) {
        const size_t after = static_cast<size_t>(it->position() + it->length());
        auto& into = after < src.size() && src[after] == '%' ? uses.prefixes : uses.keys;
        into[it->str()].insert(folder);
      }
    }
  }
  return uses;
}

TEST(Catalogue, EveryKeyIsInTheFileOfTheLowestFolderThatNamesIt) {
  const std::vector<std::string> folders = FoldersLowestFirst();
  std::map<std::string, std::string> fileOfFolder;
  for (const std::string& f : folders) fileOfFolder[FileOf(f)] = f;
  const CUses uses = ReadUses(folders);

  std::vector<std::string> faults;
  std::map<std::string, std::string> keyFile;
  for (const auto& e : fs::directory_iterator(kRoot / CMsgDll::kCatalogueFolder)) {
    const std::string name = e.path().filename().string();
    if (!fileOfFolder.count(name)) faults.push_back(name + ": the file of no folder");
    std::ifstream in(e.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << name;
    for (const auto& [key, text] : j.items()) keyFile[key] = name;
  }
  for (const auto& [key, file] : keyFile) {
    std::set<std::string> users;
    if (auto it = uses.keys.find(key); it != uses.keys.end()) users = it->second;
    for (const auto& [prefix, where] : uses.prefixes)
      if (key.rfind(prefix, 0) == 0) users.insert(where.begin(), where.end());
    if (users.empty()) continue;  // named by no code: it may stay where it is
    const auto lowest =
        std::find_if(folders.begin(), folders.end(), [&](const std::string& f) { return users.count(f); });
    if (lowest != folders.end() && FileOf(*lowest) != file)
      faults.push_back(key + ": in " + file + ", named lowest in " + *lowest + " (" + FileOf(*lowest) + ")");
  }
  for (const auto& [key, where] : uses.keys) {
    const bool bPresent = keyFile.count(key) != 0;
    if (!bPresent && !kKeysWithoutText.count(key)) faults.push_back(key + ": named in " + *where.begin() + ", no text");
    if (bPresent && kKeysWithoutText.count(key)) faults.push_back(key + ": has a text now, leaves kKeysWithoutText");
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
