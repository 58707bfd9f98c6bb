// The folders of src/ and platform/ in one order (docs/layers.txt): every include points to the
// file's own folder or one below it, no two folders include each other, and wx stays in the ui/
// folders. The checker reads the include lines as text, so it needs no compiler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CLayerChecker {
 public:
  // Reads the order; a line is a folder, '#' starts a comment.
  explicit CLayerChecker(const fs::path& layersFile) {
    std::ifstream in(layersFile);
    if (!in) {
      m_errors.push_back(layersFile.string() + ": cannot be read");
      return;
    }
    std::string line;
    while (std::getline(in, line)) {
      line = line.substr(0, line.find('#'));
      line.erase(0, line.find_first_not_of(" \t\r"));
      line.erase(line.find_last_not_of(" \t\r") + 1);
      if (!line.empty()) m_rank.emplace(line, static_cast<int>(m_rank.size()));
    }
  }

  // Every fault of the tree under root, one line each.
  std::vector<std::string> Check(const fs::path& root) {
    std::vector<std::string> errors = m_errors;
    std::map<std::pair<std::string, std::string>, std::string> edges;  // (from, to) -> first place
    std::set<std::string> unlisted;
    for (const char* top : {"src", "platform"}) {
      if (!fs::is_directory(root / top)) continue;
      std::vector<fs::path> files;
      for (const auto& e : fs::recursive_directory_iterator(root / top)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
      }
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) CheckFile(root, file, errors, edges, unlisted);
    }
    for (const auto& [edge, where] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      if (edge.first < edge.second && back != edges.end())
        errors.push_back(edge.first + " and " + edge.second + " include each other (" + where + ", " +
                         back->second + ")");
    }
    return errors;
  }

 private:
  // The listed folder a folder belongs to: itself, or the nearest listed folder above it (a
  // sub-folder counts as its folder unless it is listed itself).
  std::optional<std::string> LayerOf(const std::string& folder) const {
    for (fs::path p(folder); !p.empty(); p = p.parent_path())
      if (m_rank.count(p.generic_string())) return p.generic_string();
    return std::nullopt;
  }

  void CheckFile(const fs::path& root, const fs::path& file, std::vector<std::string>& errors,
                 std::map<std::pair<std::string, std::string>, std::string>& edges,
                 std::set<std::string>& unlisted) const {
    static const std::regex kQuoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex kWx(R"(^\s*#\s*include\s*<wx/)");
    const fs::path rel = fs::relative(file, root);
    const std::string folder = rel.parent_path().generic_string();
    const std::optional<std::string> own = LayerOf(folder);
    if (!own) {
      if (unlisted.insert(folder).second)
        errors.push_back(folder + ": folder is not in the layer order");
      return;
    }
    const bool inUi = fs::path(folder).filename() == "ui";
    std::ifstream in(file);
    std::string line;
    for (int nLine = 1; std::getline(in, line); ++nLine) {
      const std::string where = rel.generic_string() + ":" + std::to_string(nLine);
      if (!inUi && std::regex_search(line, kWx)) {
        errors.push_back(where + ": includes wx outside a ui/ folder");
        continue;
      }
      std::smatch m;
      if (!std::regex_search(line, m, kQuoted)) continue;
      const std::string inc = m[1].str();
      // Paths with a folder are written from the project's root; a bare name is a neighbour.
      const fs::path target = inc.find('/') == std::string::npos
                                  ? rel.parent_path() / inc
                                  : (inc.rfind("src/", 0) == 0 || inc.rfind("platform/", 0) == 0
                                         ? fs::path(inc)
                                         : (rel.parent_path() / inc).lexically_normal());
      const std::string targetFolder = target.parent_path().generic_string();
      const std::optional<std::string> to = LayerOf(targetFolder);
      if (!to) {
        errors.push_back(where + ": includes \"" + inc + "\" of " + targetFolder +
                         ", which is not in the layer order");
        continue;
      }
      if (*to == *own) continue;
      edges.emplace(std::make_pair(*own, *to), where);
      if (m_rank.at(*to) < m_rank.at(*own))
        errors.push_back(where + ": includes \"" + inc + "\" of " + *to + ", which lies above " + *own);
    }
  }

  std::map<std::string, int> m_rank;
  std::vector<std::string> m_errors;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(Layering, EveryIncludeOfTheProgramPointsDown) {
  CLayerChecker checker(fs::path(CALYRA_SOURCE_DIR) / "docs" / "layers.txt");
  const std::vector<std::string> errors = checker.Check(CALYRA_SOURCE_DIR);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// Small trees with one fault each; each must give exactly the expected lines.
TEST(Layering, FaultsOfFixtureTreesAreNamedWithFileAndLine) {
  const struct {
    const char* tree;
    std::vector<std::string> expected;
  } kCases[] = {
      {"clean", {}},
      {"up", {"src/low/b.h:3: includes \"src/top/a.h\" of src/top, which lies above src/low"}},
      {"mutual",
       {"src/one/x.h:2: includes \"src/two/y.h\" of src/two, which lies above src/one",
        "src/one and src/two include each other (src/one/x.h:2, src/two/y.h:2)"}},
      {"wx", {"src/low/c.h:2: includes wx outside a ui/ folder"}},
      {"unlisted",
       {"src/extra: folder is not in the layer order",
        "src/low/d.h:2: includes \"src/extra/e.h\" of src/extra, which is not in the layer order"}},
  };
  const fs::path fixtures = fs::path(CALYRA_FIXTURES_DIR) / "layering";
  for (const auto& c : kCases) {
    CLayerChecker checker(fixtures / c.tree / "layers.txt");
    std::vector<std::string> errors = checker.Check(fixtures / c.tree);
    EXPECT_EQ(errors, c.expected) << c.tree << ":\n" << Joined(errors);
  }
}

}  // namespace
