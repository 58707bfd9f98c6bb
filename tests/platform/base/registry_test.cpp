/*
 * Checks a profile store that keeps registry-like keys and values in one JSON file below the
 * configuration folder: how names match, what a damaged or too deep file gives, and what remains
 * after a save that fails. The fixture points XDG_CONFIG_HOME at a fresh temporary folder and
 * calls Reload around each test. A typical test writes through CRegistry, calls Reload so that the
 * next read has to come from the file, and then reads back or parses the JSON itself. Tests that
 * plant a file do so before the first read or call Reload afterwards.
 */
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/scopedenv.h"

namespace {

// Gives 0 when the file cannot be examined. The caller rules 0 out before it compares, so a
// missing file does not pass for an unchanged one.
ino_t FileInode(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

constexpr const char* kApp = "Software\\VELOR\\Calyra";

class RegistryTest : public ::testing::Test {
 protected:
  // The profile is static state, so what an earlier test loaded must be dropped. Fixture members
  // are built before SetUp and destroyed after TearDown, so both calls happen while the variable
  // names the temporary folder.
  void SetUp() override { CRegistry::Reload(); }
  void TearDown() override { CRegistry::Reload(); }

  std::filesystem::path File() const { return m_tmp.Path() / "calyra" / "HKEY_CURRENT_USER.json"; }

  // Must stay declared before m_xdg, whose value is made from this path. Destruction runs in
  // reverse: the variable is restored first, then the folder is removed.
  CTempFolder m_tmp;
  CScopedEnv m_xdg{"XDG_CONFIG_HOME", m_tmp.Path().string()};
};

TEST_F(RegistryTest, ValuesSurviveAReadOfTheFile) {
  const std::string recent = std::string(kApp) + "\\Recent File List";
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "File1", "/home/u/모델 1.cya"));
  // An empty name is a value of its own, the key's default value, and is stored beside the named
  // ones.
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "", "default value"));
  ASSERT_TRUE(CRegistry::WriteProfileInt(std::string(kApp) + "\\DispOpt-General", "ApplicationLook", 212));
  ASSERT_TRUE(CRegistry::WriteProfileInt(std::string(kApp) + "\\DispOpt-General", "Negative", -5));

  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File1"), "/home/u/모델 1.cya");
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, ""), "default value");
  EXPECT_EQ(CRegistry::GetProfileInt(std::string(kApp) + "\\DispOpt-General", "ApplicationLook", 0), 212);
  EXPECT_EQ(CRegistry::GetProfileInt(std::string(kApp) + "\\DispOpt-General", "Negative", 0), -5);
  // The conversion goes one way: a number can be read as its decimal text.
  EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\DispOpt-General", "ApplicationLook"), "212");
  // Missing keys and values give the default; a text does not read as a number.
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File9", "none"), "none");
  EXPECT_EQ(CRegistry::GetProfileStringW("Software\\Other", "File1", "none"), "none");
  EXPECT_EQ(CRegistry::GetProfileInt(recent, "File1", 77), 77);

  // Overwriting keeps one value.
  ASSERT_TRUE(CRegistry::WriteProfileStringW(recent, "File1", "second"));
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File1"), "second");

  // Several values at once: a name matches the stored one whatever its case.
  ASSERT_TRUE(CRegistry::WriteProfileStrings(recent, {{"file1", "third"}, {"File2", "/b"}, {"File3", ""}}));
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File1"), "third");
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File2"), "/b");
  // The default "none" tells a stored empty text from a missing value, which would give "none".
  EXPECT_EQ(CRegistry::GetProfileStringW(recent, "File3", "none"), "");
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  // Four values: the unnamed one, File1, File2 and File3. A fifth would mean that "file1" had been
  // stored beside "File1" instead of replacing it.
  EXPECT_EQ(j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"]["keys"]["Recent File List"]["values"].size(), 4u);
}

TEST_F(RegistryTest, FileIsJsonWithKeysAndValuesApart) {
  ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\ENV_VIEW", "Tooltip", "1"));
  ASSERT_TRUE(CRegistry::WriteProfileInt(kApp, "ENV_VIEW", 3));  // a value named like a sub-key
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  const auto& app = j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"];
  // The JSON type follows the write call: 3 is stored as a number, while the "1" below is stored
  // as a text.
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
  // The three paths differ from the written one in case, in a leading root name and in a trailing
  // backslash; the value name varies in case too.
  for (const auto& r : reads) EXPECT_EQ(CRegistry::GetProfileStringW(r.path, r.value), "a") << r.path;

  // A second writer with other case lands in the same key and value; the first writer's case stays.
  ASSERT_TRUE(CRegistry::WriteProfileStringW("SOFTWARE\\velor\\calyra\\user", "NAME", "b"));
  std::vector<std::string> subKeys;
  ASSERT_TRUE(CRegistry::GetAllSubKey("Software\\VELOR\\Calyra", subKeys));
  // One entry shows that the second spelling made no key beside the first.
  EXPECT_EQ(subKeys, std::vector<std::string>{"USER"});
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW("Software\\VELOR\\Calyra\\USER", "Name"), "b");
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  // JSON member names are case sensitive, so finding the new text under the first spelling shows
  // that key and value names were kept as first written.
  EXPECT_EQ(j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"]["keys"]["USER"]["values"]["Name"], "b");
}

TEST_F(RegistryTest, SubKeysAreListedSortedAndDeletedWithEverythingBelow) {
  // The names are written out of order to make the sorting visible. The last one is two levels
  // deep, so ENV_GENERAL comes into being only as the parent of Deep and must be listed all the
  // same.
  for (const char* k : {"Recent File List", "ENV_VIEW", "DispOpt-Color", "ENV_GENERAL\\Deep"})
    ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\" + k, "v", "1"));
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kApp, "NotAKey", "1"));

  // The old entry shows that the list is replaced, not added to. A failed call empties it too, as
  // the check after the missing key shows.
  std::vector<std::string> subKeys{"stale"};
  ASSERT_TRUE(CRegistry::GetAllSubKey(kApp, subKeys));
  EXPECT_EQ(subKeys,
            (std::vector<std::string>{"DispOpt-Color", "ENV_GENERAL", "ENV_VIEW", "Recent File List"}));
  EXPECT_FALSE(CRegistry::GetAllSubKey(std::string(kApp) + "\\Nothing", subKeys));
  EXPECT_TRUE(subKeys.empty());

  EXPECT_TRUE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL\\Deep"));
  // Deleted by a path in other case, and with the sub-key below it. A second delete finds nothing
  // and gives false.
  EXPECT_TRUE(CRegistry::DeleteRegKey(std::string(kApp) + "\\env_general"));
  EXPECT_FALSE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL"));
  EXPECT_FALSE(CRegistry::KeyExists(std::string(kApp) + "\\ENV_GENERAL\\Deep"));
  EXPECT_FALSE(CRegistry::DeleteRegKey(std::string(kApp) + "\\ENV_GENERAL"));
  EXPECT_FALSE(CRegistry::DeleteRegKey(""));                               // the root stays
  EXPECT_FALSE(CRegistry::DeleteRegKey(std::string(kApp) + "\\NotAKey"));  // a value is no key

  // After this the names come from the file, so the deletion must have been saved and not just
  // made in memory.
  CRegistry::Reload();
  ASSERT_TRUE(CRegistry::GetAllSubKey(kApp, subKeys));
  EXPECT_EQ(subKeys, (std::vector<std::string>{"DispOpt-Color", "ENV_VIEW", "Recent File List"}));
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "NotAKey"), "1");
}

TEST_F(RegistryTest, DamagedFileReadsAsEmptyAndIsKeptUntilTheNextWrite) {
  // Five kinds of damage: JSON cut off in the middle, a valid document that is an array, keys and
  // values of the wrong type, a key that is a text, and bytes that are not UTF-8. Some of them
  // parse, so checking the syntax alone is not enough.
  for (const char* damaged : {"{\"keys\": {\"Software\":", "[1, 2, 3]", "{\"keys\": 5, \"values\": []}",
                              "{\"keys\": {\"Software\": \"text\"}}", "\xff\xfe garbage"}) {
    m_tmp.Write("calyra/HKEY_CURRENT_USER.json", damaged);
    CRegistry::Reload();
    EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\USER", "Name", "def"), "def") << damaged;
    std::vector<std::string> subKeys;
    EXPECT_FALSE(CRegistry::GetAllSubKey("Software", subKeys)) << damaged;
    // The reads above must leave the damaged bytes as they are; only the write below replaces
    // them.
    EXPECT_EQ(ReadWholeFile(File()), damaged);

    ASSERT_TRUE(CRegistry::WriteProfileStringW(std::string(kApp) + "\\USER", "Name", "new")) << damaged;
    CRegistry::Reload();
    EXPECT_EQ(CRegistry::GetProfileStringW(std::string(kApp) + "\\USER", "Name"), "new");
    EXPECT_TRUE(nlohmann::json::accept(ReadWholeFile(File())));
  }
}

// Every save puts a new file in place (a new inode, as the old file is still there while the new
// one is written); a write of what the profile holds already saves nothing.
TEST_F(RegistryTest, WritingWhatIsThereAlreadyLeavesTheFileAlone) {
  const std::string key = std::string(kApp) + "\\Workspace";
  ASSERT_TRUE(CRegistry::WriteProfileInt(key, "AppLook", 212));
  ASSERT_TRUE(CRegistry::WriteProfileStrings(key, {{"File1", "/a"}, {"File2", "/b"}}));
  CRegistry::Reload();  // the numbers read back from the file compare like the ones written
  struct Case {
    std::function<bool()> write;
    bool saves;
    const char* what;
  };
  // The cases run in this order on one profile, and each starts from what the last one left.
  // AppLook goes from 212 to the number 213 and then to the text "213", which counts as a change
  // because the type differs. File3 is new the first time and already there the second.
  const Case cases[] = {
      {[&] { return CRegistry::WriteProfileInt(key, "applook", 212); }, false, "the same number"},
      {[&] { return CRegistry::WriteProfileStrings(key, {{"File1", "/a"}, {"file2", "/b"}}); }, false, "the same texts"},
      {[&] { return CRegistry::WriteProfileInt(key, "AppLook", 213); }, true, "another number"},
      {[&] { return CRegistry::WriteProfileStringW(key, "AppLook", "213"); }, true, "the number as text"},
      {[&] { return CRegistry::WriteProfileStrings(key, {{"File1", "/a"}, {"File2", "/c"}}); }, true, "one of several"},
      {[&] { return CRegistry::WriteProfileStringW(key, "File3", ""); }, true, "a new empty value"},
      {[&] { return CRegistry::WriteProfileStringW(key, "File3", ""); }, false, "that value again"},
  };
  for (const Case& c : cases) {
    // Taken again in each round, since a case that saves changes the inode the next one starts
    // from.
    const ino_t before = FileInode(File());
    ASSERT_NE(before, 0u);
    ASSERT_TRUE(c.write()) << c.what;
    EXPECT_EQ(FileInode(File()) != before, c.saves) << c.what;
  }
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(key, "AppLook"), "213");
  EXPECT_EQ(CRegistry::GetProfileStringW(key, "File2"), "/c");
}

TEST_F(RegistryTest, FailedWriteChangesNothing) {
  // A configuration folder that cannot be made: its name is taken by a file.
  m_tmp.Write("calyra", "a file");
  EXPECT_FALSE(CRegistry::WriteProfileStringW(kApp, "Lost", "1"));
  EXPECT_FALSE(CRegistry::WriteProfileInt(kApp, "Lost", 1));
  // The refused value must not linger in memory either, and the check below asks the same of the
  // parent keys made on the way to it.
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "Lost", "none"), "none");
  EXPECT_FALSE(CRegistry::KeyExists("Software"));
  EXPECT_EQ(ReadWholeFile(m_tmp.Path() / "calyra"), "a file");
}

// A profile file shaped like one whose key path is the given number of keys deep.
std::string NestedProfile(size_t keys) {
  // Each round opens two braces, one for the key object and one for its "keys" member, and the
  // last loop closes them in pairs. One key gives {"keys": {"k": {"values": {"v": "deep"}}}}, so
  // the braces nest 2 * keys + 2 deep.
  std::string text;
  for (size_t i = 0; i < keys; ++i) text += "{\"keys\": {\"k\": ";
  text += "{\"values\": {\"v\": \"deep\"}}";
  for (size_t i = 0; i < keys; ++i) text += "}}";
  return text;
}

// The path to the innermost key of NestedProfile with the same count: 3 gives k\k\k, and 0 gives
// an empty path.
std::string KeyPath(size_t keys) {
  std::string path;
  for (size_t i = 0; i < keys; ++i) path += (i ? "\\" : "") + std::string("k");
  return path;
}

// Keeps the printed texts in order for the tests to compare. The unnamed namespace keeps it apart
// from types of the same name in other test files.
struct LinePrinter : CMsgPrinter {
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// A file nested deeper than key paths can make is set aside under a new name, the profile starts
// empty, and one line says so (waiting for the message window when there is none yet).
TEST_F(RegistryTest, TooDeepAFileIsKeptAsideAndTheProfileStartsEmpty) {
  CMsgDll::SetLoadStrFunc([](const std::string& key) -> std::string {
    return key == "IDS_MAIN_PROFILE_TOO_DEEP_KEPT_s" ? "kept as %s" : key;
  });
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"70,000 keys", NestedProfile(70000)},
      {"one key past the limit", NestedProfile(CRegistry::kMaxPathKeys + 1)},
      {"unclosed arrays", std::string(100, '[')},
  };
  const std::string bad = File().string() + ".bad";
  // The folder is not emptied between the rounds, so each file set aside meets the earlier ones
  // and must take the next free name instead of overwriting them.
  const std::string names[] = {bad, bad + "2", bad + "3"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    m_tmp.Write("calyra/HKEY_CURRENT_USER.json", cases[i].text);
    CRegistry::Reload();
    LinePrinter printer;
    // In round 0 the message arises with no printer set and must be delivered once one is set
    // below. In the later rounds the printer is there before the load.
    if (i > 0) CMsgPrinter::SetPrinter(&printer);  // the first load comes before any printer
    // The first read after Reload loads the file, so setting it aside and the message both come
    // from this call.
    EXPECT_EQ(CRegistry::GetProfileStringW(KeyPath(3), "v", "none"), "none");
    EXPECT_FALSE(CRegistry::KeyExists("k"));
    CMsgPrinter::SetPrinter(&printer);
    // Kept byte for byte. This holds for the 100 open brackets too, which are no complete JSON:
    // depth counts before damage, as a file that is merely damaged stays in its place.
    EXPECT_EQ(ReadWholeFile(names[i]), cases[i].text);
    // The file was moved, not copied, so its old name is free until the write below makes a new
    // profile.
    EXPECT_FALSE(std::filesystem::exists(File()));

    ASSERT_TRUE(CRegistry::WriteProfileStringW(kApp, "After", "written"));
    CRegistry::Reload();
    EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "After"), "written");
    // The printer is local to this round and must be taken out before it is destroyed; its lines
    // can still be read below.
    CMsgPrinter::SetPrinter(nullptr);
    // Exactly one line in each round: neither the write nor the second load, which finds a good
    // file, adds another.
    EXPECT_EQ(printer.lines, std::vector<std::string>{"kept as " + names[i]});
  }
  CMsgDll::SetLoadStrFunc(nullptr);
}

TEST_F(RegistryTest, KeyPathsReachTheLimitAndNoFurther) {
  // The test above shows that 100 bare brackets are too deep; 200 inside a quoted text must not be
  // counted.
  const std::string brackets(200, '[');  // in a text they are no nesting
  m_tmp.Write("calyra/HKEY_CURRENT_USER.json", NestedProfile(CRegistry::kMaxPathKeys));
  EXPECT_EQ(CRegistry::GetProfileStringW(KeyPath(CRegistry::kMaxPathKeys), "v"), "deep");
  ASSERT_TRUE(CRegistry::WriteProfileStringW(KeyPath(CRegistry::kMaxPathKeys), "text", brackets));
  const std::string saved = ReadWholeFile(File());

  // One key more than the limit is refused for texts and numbers alike, and the file keeps the
  // same bytes. A path of exactly kMaxPathKeys keys was written just before.
  EXPECT_FALSE(CRegistry::WriteProfileStringW(KeyPath(CRegistry::kMaxPathKeys + 1), "v", "x"));
  EXPECT_FALSE(CRegistry::WriteProfileInt(KeyPath(CRegistry::kMaxPathKeys + 1), "v", 1));
  EXPECT_EQ(ReadWholeFile(File()), saved);
  CRegistry::Reload();
  EXPECT_EQ(CRegistry::GetProfileStringW(KeyPath(CRegistry::kMaxPathKeys), "text"), brackets);
  EXPECT_EQ(CRegistry::GetProfileStringW(KeyPath(CRegistry::kMaxPathKeys), "v"), "deep");
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".bad"));
}

// A change that cannot be saved is taken back alone: what was there before stays.
TEST_F(RegistryTest, AnUnsavedChangeIsTakenBackAlone) {
  const std::string app(kApp);
  m_tmp.Write("calyra/HKEY_CURRENT_USER.json", R"({"keys": {"Software": {"keys": {"VELOR": {"keys": {"Calyra":
      {"keys": {"General": {"values": {"Look": 1}}, "Keep": {"keys": {"Deep": {"values": {"Name": "kept"}}}},
                "Odd": 5}}}}}}}})");
  CRegistry::Reload();
  // This read also loads the profile. It has to happen before the file is removed, because the
  // checks after the failed writes compare with what was loaded.
  ASSERT_EQ(CRegistry::GetProfileInt(app + "\\General", "Look", 0), 1);
  // The file's place is taken by a folder: every save fails at its last step.
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());

  // The calls fail in different ways of changing the tree: a value replaced, a value added, two
  // keys made, a non-key replaced, a key with a sub-key deleted, and several values written at
  // once. Each has its own state to put back.
  EXPECT_FALSE(CRegistry::WriteProfileInt(app + "\\General", "Look", 2));
  EXPECT_FALSE(CRegistry::WriteProfileStringW(app + "\\General", "New", "x"));
  EXPECT_FALSE(CRegistry::WriteProfileStringW(app + "\\Made\\Below", "v", "x"));
  EXPECT_FALSE(CRegistry::WriteProfileStringW(app + "\\Odd\\Below", "v", "x"));  // would replace a non-key
  EXPECT_FALSE(CRegistry::DeleteRegKey(app + "\\Keep"));
  // Here "look" would turn the number 1 into a text and New would be added; neither half may stay.
  EXPECT_FALSE(CRegistry::WriteProfileStrings(app + "\\General", {{"look", "3"}, {"New", "y"}}));

  EXPECT_EQ(CRegistry::GetProfileInt(app + "\\General", "Look", 0), 1);
  EXPECT_EQ(CRegistry::GetProfileStringW(app + "\\General", "New", "none"), "none");
  EXPECT_FALSE(CRegistry::KeyExists(app + "\\Made"));
  // Odd holds the number 5, which is no key. It would count as one if the failed write had left an
  // object in its place.
  EXPECT_FALSE(CRegistry::KeyExists(app + "\\Odd"));
  // The deleted key must come back with what was below it, not as an empty key.
  EXPECT_EQ(CRegistry::GetProfileStringW(app + "\\Keep\\Deep", "Name"), "kept");

  // Once the file can be written, the next change is saved with what was kept, the odd entry too.
  std::filesystem::remove(File());
  ASSERT_TRUE(CRegistry::WriteProfileStringW(app, "Saved", "yes"));
  const auto j = nlohmann::json::parse(ReadWholeFile(File()));
  const auto& calyra = j["keys"]["Software"]["keys"]["VELOR"]["keys"]["Calyra"];
  // Whole objects are compared, so a leftover New, or an empty "keys" member added on the way,
  // would show up here.
  EXPECT_EQ(calyra["keys"]["General"], nlohmann::json::parse(R"({"values": {"Look": 1}})"));
  EXPECT_EQ(calyra["keys"]["Keep"], nlohmann::json::parse(R"({"keys": {"Deep": {"values": {"Name": "kept"}}}})"));
  EXPECT_EQ(calyra["keys"]["Odd"], 5);
  EXPECT_EQ(calyra["values"]["Saved"], "yes");
  // General, Keep and Odd. Made would be a fourth.
  EXPECT_EQ(calyra["keys"].size(), 3u);
}

TEST_F(RegistryTest, ChangedConfigurationFolderIsReadAfresh) {
  ASSERT_TRUE(CRegistry::WriteProfileStringW(kApp, "Where", "first"));
  CTempFolder other;
  // Hides the fixture's value and puts it back at the end of the test. No Reload follows, so the
  // changed folder alone must make the next read load afresh.
  CScopedEnv xdg("XDG_CONFIG_HOME", other.Path().string());
  EXPECT_EQ(CRegistry::GetProfileStringW(kApp, "Where", "none"), "none");
}

}  // namespace
