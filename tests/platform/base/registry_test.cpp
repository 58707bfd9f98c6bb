#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/scopedenv.h"

namespace {

constexpr const char* kApp = "Software\\VELOR\\Calyra";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { CRegistry::Reload(); }
  void TearDown() override { CRegistry::Reload(); }

  std::filesystem::path File() const { return m_tmp.Path() / "calyra" / "HKEY_CURRENT_USER.json"; }

  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
};

TEST_F(RegistryTest, ValuesSurviveAReadOfTheFile) {
  const std::string recent = std::string(kApp) + "\\Recent File List";
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "File1", "/home/u/모델 1.cya"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "", "default value"));
  ASSERT_TRUE(CRegistry::WriteProfileInt(std::string(kApp) + "\\DispOpt-General", "ApplicationLook", 212));
  ASSERT_TRUE(CRegistry::WriteProfileInt(std::string(kApp) + "\\DispOpt-General", "Negative", -5));

  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File1"), "/home/u/모델 1.cya");
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, ""), "default value");
  EXPECT_EQ(CRegistry::GetProfileInt(std::string(kApp) + "\\DispOpt-General", "ApplicationLook", 0), 212);
  EXPECT_EQ(CRegistry::GetProfileInt(std::string(kApp) + "\\DispOpt-General", "Negative", 0), -5);
  EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\DispOpt-General", "ApplicationLook"), "212");
  // Missing keys and values give the default; a text does not read as a number.
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File9", "none"), "none");
  EXPECT_EQ(CRegistry::GetProfileStringW("Software\\Other", "File1", "none"), "none");
  EXPECT_EQ(CRegistry::GetProfileInt(recent, "File1", 77), 77);

  // Overwriting keeps one value.
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "File1", "second"));
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File1"), "second");
}

TEST_F(RegistryTest, FileIsJsonWithKeysAndValuesApart) {
  ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\ENV_VIEW", "Tooltip", "1"));
  ASSERT_TRUE(CRegistry::WriteProfileInt(kApp, "ENV_VIEW", 3));  // a value named like a sub-key
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  const auto& app = j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"];
  EXPECT_EQ(app["values"]["ENV_VIEW"], 3);
  EXPECT_EQ(app["keys"]["ENV_VIEW"]["values"]["Tooltip"], "1");
  // No temporary file is left beside it.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(File().parent_path()))
    files += e.is_regular_file();
  EXPECT_EQ(files, 1u);

  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileInt(kApp, "ENV_VIEW", 0), 3);
  EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\ENV_VIEW", "Tooltip"), "1");
}

TEST_F(RegistryTest, KeyPathsAreCaseInsensitiveAndAcceptTheRootName) {
  ASSERT_TRUE(CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\USER", "Name", "a"));
  const struct {
    const char* path;
    const char* value;
  } reads[] = {
      {"software\\velor\\CALYRA\\user", "Name"},
      {"HKEY_CURRENT_USER\\Software\\VELOR\\Calyra\\USER", "NAME"},
      {"hkey_current_user\\Software\\VELOR\\Calyra\\USER\\", "name"},
  };
  for (const auto& r : reads) EXPECT_EQ(CRegistry::GetProfileStringW(r.path, r.value), "a") << r.path;

  // A second writer with other case lands in the same key and value; the first writer's case stays.
  ASSERT_TRUE(CRegistry::WriteProfileStringW("SOFTWARE\\velor\\calyra\\user", "NAME", "b"));
  std::vector<std::string> subKeys;
  ASSERT_TRUE(CRegistry::GetAllSubKey("Software\\VELOR\\Calyra", subKeys));
  EXPECT_EQ(subKeys, std::vector<std::string>{"USER"});
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW("Software\\VELOR\\Calyra\\USER", "Name"), "b");
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  EXPECT_EQ(j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"]["keys"]["USER"]["values"]["Name"], "b");
}

TEST_F(RegistryTest, SubKeysAreListedSortedAndDeletedWithEverythingBelow) {
  for (const char* k : {"Recent File List", "ENV_VIEW", "DispOpt-Color", "ENV_GENERAL\\Deep"})
    ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\" + k, "v", "1"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kApp, "NotAKey", "1"));

  std::vector<std::string> subKeys{"stale"};
  ASSERT_TRUE(CRegistry::GetAllSubKey(kApp, subKeys));
  EXPECT_EQ(subKeys,
            (std::vector<std::string>{"DispOpt-Color", "ENV_GENERAL", "ENV_VIEW", "Recent File List"}));
  EXPECT_FALSE(CRegistry::GetAllSubKey(std::string(kApp) + "\\Nothing", subKeys));
  EXPECT_TRUE(subKeys.empty());

  EXPECT_TRUE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL\\Deep"));
  EXPECT_TRUE(CRegistry::DeleteRegKey(std::string(kApp) + "\\env_general"));
  EXPECT_FALSE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL"));
  EXPECT_FALSE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL\\Deep"));
  EXPECT_FALSE(CRegistry::DeleteRegKey(std::string(kApp) + "\\ENV_GENERAL"));
  EXPECT_FALSE(CRegistry::DeleteRegKey(""));                               // the root stays
  EXPECT_FALSE(CRegistry::DeleteRegKey(std::string(kApp) + "\\NotAKey"));  // a value is no key

  CRegistry::Reload();
  ASSERT_TRUE(CRegistry::GetAllSubKey(kApp, subKeys));
  EXPECT_EQ(subKeys, (std::vector<std::string>{"DispOpt-Color", "ENV_VIEW", "Recent File List"}));
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "NotAKey"), "1");
}

TEST_F(RegistryTest, DamagedFileReadsAsEmptyAndIsKeptUntilTheNextWrite) {
  for (const char* damaged : {"{\"keys\": {\"Software\":", "[1, 2, 3]", "{\"keys\": 5, \"values\": []}",
                              "{\"keys\": {\"Software\": \"text\"}}", "\xff\xfe garbage"}) {
    m_tmp.Write("calyra/HKEY_CURRENT_USER.json", damaged);
    CRegistry::Reload();
    EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\USER", "Name", "def"), "def") << damaged;
    std::vector<std::string> subKeys;
    EXPECT_FALSE(CRegistry::GetAllSubKey("Software", subKeys)) << damaged;
    EXPECT_EQ(ReadWholeFile(File()), damaged);

    ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\USER", "Name", "new")) << damaged;
    CRegistry::Reload();
    EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\USER", "Name"), "new");
    EXPECT_TRUE(nlohmann::json::accept(ReadWholeFile(File())));
  }
}

TEST_F(RegistryTest, FailedWriteChangesNothing) {
  // A configuration folder that cannot be made: its name is taken by a file.
  m_tmp.Write("calyra", "a file");
  EXPECT_FALSE(CRegistry::WriteProfileStringW(kApp, "Lost", "1"));
  EXPECT_FALSE(CRegistry::WriteProfileInt(kApp, "Lost", 1));
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "Lost", "none"), "none");
  EXPECT_FALSE(CRegistry::KeyExists("Software"));
  EXPECT_EQ(ReadWholeFile(m_tmp.Path() / "calyra"), "a file");
}

TEST_F(RegistryTest, ChangedConfigurationFolderIsReadAfresh) {
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kApp, "Where", "first"));
  CTempFolder other;
  CScopedEnv xdg("XDG_CONFIG_HOME", other.Path().string());
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "Where", "none"), "none");
}

}  // namespace
