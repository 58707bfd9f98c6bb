// The start page's bridge: address decoding, the navigation decision and the page commands,
// the pins in the profile, the list refresh, the script calls and the picture cache.
#include "src/app/startpage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgprinter.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/base/testenv.h"
#include "recorders.h"
#include "src/app/imagefileinfo.h"
#include "src/app/startpageimages.h"
#include "src/app/startpageview.h"

namespace {

namespace fs = std::filesystem;

// Registry key handed to the bridge and read back by PinValues, so both sides look at the same
// values. The pins are stored there as "Fix1", "Fix2" and so on.
constexpr const char* kPinKey = "Software\\VELOR\\Calyra\\Fix List";

// Reads in binary mode so that picture bytes such as a carriage return compare unchanged. A file
// that cannot be opened gives an empty string, which then fails the comparison in the caller.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A page that knows some script functions: it reads each call's arguments back from the script
// text and records the call in the shared log.
class FakePage : public IScriptRunner {
 public:
  // Keeps a reference to the log, not a copy, so the log has to outlive the page. The function
  // names decide what Knows answers.
  FakePage(std::vector<std::string>& log, std::vector<std::string> functions)
      : m_log(log), m_functions(std::move(functions)) {}

  // Handles two kinds of text: a question starting with "typeof ", answered with "true" or
  // "false", and a call of the form name(arguments). Questions succeed even for unknown names and
  // leave no trace in the log; a call to an unknown name fails with an error text.
  bool RunScript(const std::string& script, std::string* result, std::string* error) override {
    const std::string test = "typeof ";
    if (script.rfind(test, 0) == 0) {
      // The name runs from the end of "typeof " to the next space. In "typeof f x" it starts at 7
      // and the space is at 8, which leaves "f".
      const std::string name = script.substr(test.size(), script.find(' ', test.size()) - test.size());
      if (result) *result = Knows(name) ? "true" : "false";
      return true;
    }
    const size_t open = script.find('(');
    const std::string name = script.substr(0, open);
    if (!Knows(name)) {
      if (error) *error = "ReferenceError: " + name;
      return false;
    }
    // Takes the text between the outer parentheses and wraps it in brackets, so the argument list
    // parses as one JSON array. For f("a","b") the size is 10 and the parenthesis is at 1, so the
    // 7 characters "a","b" are taken. Arguments that are not valid JSON throw and fail the test.
    const auto args = nlohmann::json::parse("[" + script.substr(open + 1, script.size() - open - 2) + "]");
    // The conversion needs each argument to be a JSON string; a bare number would throw here.
    calls.push_back({name, args.get<std::vector<std::string>>()});
    // Just the name goes to the shared log, which shows the order of script calls against the
    // host's posts. The arguments are kept in calls.
    m_log.push_back("script:" + name);
    return true;
  }
  bool Knows(const std::string& name) const {
    return std::find(m_functions.begin(), m_functions.end(), name) != m_functions.end();
  }

  // Successful calls in the order they came, each with the function name and its decoded
  // arguments.
  std::vector<std::pair<std::string, std::vector<std::string>>> calls;

 private:
  std::vector<std::string>& m_log;
  std::vector<std::string> m_functions;
};

// Records what the bridge asks of the view and the application.
class FakeHost : public IStartPageHost {
 public:
  // The posts are recorded and nothing more happens. A test that wants the follow-up calls
  // OnAddRecentFiles or OnResetRecentFiles on the bridge itself, in place of a message loop.
  void PostAddRecentFiles() override { log.push_back("post:add"); }
  void PostResetRecentFiles() override { log.push_back("post:reset"); }
  void PostMainCommand(UINT nID) override { log.push_back("main:" + std::to_string(nID)); }
  void OpenDocument(const std::string& path) override { log.push_back("open:" + path); }
  void ShowMessage(const std::string& text) override { log.push_back("box:" + text); }
  // Returns a copy, so a caller going through the result is not disturbed when RemoveRecentFile
  // changes the list.
  std::vector<std::string> GetRecentFiles() override { return recent; }
  // The index counts from zero and must lie inside the list, since erase does not check it.
  void RemoveRecentFile(size_t index) override { recent.erase(recent.begin() + static_cast<std::ptrdiff_t>(index)); }
  // Null until a test sets a page, which stands for a view with no document loaded.
  IScriptRunner* GetPage() override { return page.get(); }

  std::vector<std::string> log;
  std::vector<std::string> recent;
  // Declared after the log because the page refers to it: members are destroyed in reverse order,
  // so the page goes first.
  std::unique_ptr<FakePage> page;
};

// A profile, a cache folder and files in a temporary folder; processes and message lines recorded.
class StartPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's fields are built before SetUp runs, so XDG_CONFIG_HOME already names the
    // temporary folder when the registry is loaded again.
    CRegistry::Reload();
    CTestEnvMgr::Reset();
    CMsgPrinter::SetPrinter(&printer);
    // Returning true reports a successful start, so the code under test carries on as if the
    // program ran, while just the argument list is kept.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
    // A folder of its own inside the temporary one, apart from the "cachehome" folder that the
    // environment variable names.
    bridge.SetCacheFolder((tmp.Path() / "cache").string());
  }
  // The process starter and the printer both point into the fixture, so they are taken out before
  // it is destroyed.
  void TearDown() override {
    calyra::SetProcessStarterForTest(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    CRegistry::Reload();
  }

  // A model file of some bytes, with a preview picture when one is given.
  fs::path Model(const std::string& rel, const std::string& picture = "") {
    const fs::path p = tmp.Path() / rel;
    fs::create_directories(p.parent_path());
    // The trunc flag lets a stream opened for reading and writing create a missing file; without
    // it the open would fail. The same stream is then passed to AppendPreview.
    std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    file << "model data";
    if (!picture.empty()) {
      // The snapshot source is shared by the whole program, so it is swapped for this one append
      // and the former one is put back. The lambda refers to the picture parameter and must not
      // stay installed after this method returns.
      auto old =
          CImageFileInfo::SetSnapshotSource([&] { return std::vector<unsigned char>(picture.begin(), picture.end()); });
      CImageFileInfo::Instance()->AppendPreview(file);
      CImageFileInfo::SetSnapshotSource(std::move(old));
    }
    file.close();
    return p;
  }

  // Sets access and modification time to the same whole second. It must come after the last write
  // to the file, because a later write would move the time again.
  void SetModified(const fs::path& p, std::time_t t) {
    struct utimbuf times {
      t, t
    };
    ASSERT_EQ(::utime(p.c_str(), &times), 0);
  }

  // Returns each value under the key, including ones that are not pins, so tests also notice
  // entries that should have been kept or removed. The map sorts names as text, which puts "Fix10"
  // before "Fix2"; that does not matter for comparing whole maps.
  std::map<std::string, std::string> PinValues() {
    std::vector<std::string> names;
    CRegistry::GetAllValueNames(kPinKey, names);
    std::map<std::string, std::string> values;
    for (const auto& n : names) values[n] = CRegistry::GetProfileStringW(kPinKey, n);
    return values;
  }

  // Declared first because the two environment overrides below take their paths from it while the
  // fixture is being built.
  CTempFolder tmp;
  CScopedEnv config{"XDG_CONFIG_HOME", tmp.Path().string()};
  CScopedEnv cacheHome{"XDG_CACHE_HOME", (tmp.Path() / "cachehome").string()};
  RecPrinter printer;
  std::vector<std::vector<std::string>> started;
  FakeHost host;
  // Comes after the host, to which it is bound. The last argument is the list limit, here 4 pins
  // at the head of the list.
  CStartPageBridge bridge{host, kPinKey, "/prog/html/images/no_preview.png", 4};
};

TEST(StartPageUrl, DecodesEscapesAsUtf8AndKeepsMalformedOnesLiteral) {
  // The first row's three escaped bytes form one UTF-8 character. Hex digits may be upper or lower
  // case. A percent sign without two hex digits after it stays as text: in "%%41" the first sign
  // is followed by "%4" and is kept, then "%41" becomes "A".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"%ED%95%9C", "한"},    {"m/My%20Model.zwel", "m/My Model.zwel"},
      {"a%2fb%2Fc", "a/b/c"}, {"%G1", "%G1"},
      {"x%4", "x%4"},         {"x%", "x%"},
      {"%%41", "%A"},         {"%41%", "A%"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DecodeUrlText(in), out) << in;
}

TEST(StartPageUrl, SplitsKeyAndValueAtTheFirstEqualsSignTrimmed) {
  std::string key = "k", value = "v";
  // The split at the first equals sign gives " p " and " a=b ", and the blanks are then trimmed.
  // The second sign belongs to the value.
  SplitKeyValue(" p = a=b ", key, value);
  EXPECT_EQ(key, "p");
  EXPECT_EQ(value, "a=b");
  // Without an equals sign both outputs are emptied; they still hold "p" and "a=b" from the call
  // before, so leftovers would show.
  SplitKeyValue("novalue", key, value);
  EXPECT_EQ(key, "");
  EXPECT_EQ(value, "");
}

TEST_F(StartPageTest, OwnPageNavigationsAreDecidedAndRunAsTheTableSays) {
  struct Case {
    std::string url;
    bool cancel;
    std::vector<std::string> log;
  };
  // Each row gives the address, whether the navigation is cancelled, and what the host is asked to
  // do. "cmd=open" lacks a second pair and is let through, as is an upper-case "CMD". An unknown
  // command shows a box but does not cancel. Model extensions and the path prefix match in any
  // case, while the path keeps its case. The prefix in the middle of an address cancels without
  // opening anything. Escapes are decoded before a path is opened, so "%26" arrives as "&" without
  // splitting the value.
  const std::vector<Case> cases = {
      {"about:blank?cmd=new&x=1", true, {"main:57600"}},
      {"cmd=open", false, {}},
      {"CMD=new&a=b", false, {}},
      {"cmd=New&a=b", false, {"box:Unknown command!\ncmd=New\na=b"}},
      {"cmd=addRecentFiles&x=", true, {"post:add"}},
      {"m/A.ZWELA", true, {"open:m/A.ZWELA"}},
      {"m/a.zwelw", true, {"open:m/a.zwelw"}},
      {"m/a.txt", false, {}},
      {"velorpathlistpre:m/My%20Model.zwel", true, {"open:m/My Model.zwel"}},
      {"VelorPathListPre:m/Mixed/Case.zwel", true, {"open:m/Mixed/Case.zwel"}},
      {"x velorpathlistpre:m/a", true, {}},
      {"file:///home/u/%ED%95%9C%20a.zwel", true, {"open:/home/u/한 a.zwel"}},
      {"about:blank?cmd=open&path=/m/%ED%95%9C%26b.tvlq", true, {"open:/m/한&b.tvlq"}},
      {"https://example.org/page", false, {}},
  };
  for (const Case& c : cases) {
    // Clearing the log for each row keeps one row's actions out of the next comparison.
    host.log.clear();
    EXPECT_EQ(bridge.OnBeforeNavigate(c.url, true), c.cancel) << c.url;
    EXPECT_EQ(host.log, c.log) << c.url;
  }
}

// Here the second argument is false, meaning that the request comes from some other page. Command
// and model addresses are still cancelled, so the view does not try to load them, but they have no
// effect; an ordinary web address goes through.
TEST_F(StartPageTest, AnotherPageCannotCommandTheProgram) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"about:blank?cmd=new&x=1", true},
      {"https://evil.example/?cmd=openWebPage&u=https://x.example", true},
      {"m/A.ZWELA", true},
      {"file:///home/u/a.zwel", true},
      {"velorpathlistpre:m/a.zwel", true},
      {"https://example.org/page", false},
  };
  for (const auto& [url, cancel] : cases) {
    EXPECT_EQ(bridge.OnBeforeNavigate(url, false), cancel) << url;
  }
  // Checked after the whole table: a post, a started process or a pin from one single row would
  // show up here.
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(PinValues().empty());
}

TEST_F(StartPageTest, OpenWebPageStartsOnlyWebAddressesThroughTheDesktopHandler) {
  // None of these is a web address. The command still counts as handled and returns true, and the
  // refusal is seen from the printed line and from nothing being started.
  for (const std::string bad : {"file:///etc/passwd", "/usr/bin/xterm", "xterm -e sh", "javascript:alert(1)"}) {
    printer.lines.clear();
    EXPECT_TRUE(bridge.RunPageCommand("cmd=openWebPage&url=" + bad)) << bad;
    EXPECT_EQ(printer.lines, std::vector<std::string>{"[오류] Web open Failed."}) << bad;
  }
  EXPECT_TRUE(started.empty());

  // The value is everything after the first equals sign, so the address keeps its own query "b=c".
  EXPECT_TRUE(bridge.RunPageCommand("cmd=openWebPage&url=https://example.org/a?b=c"));
  ASSERT_EQ(started.size(), 1u);
  // The address is a separate element of the argument list, so no shell splits or interprets it.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/a?b=c"}));
}

TEST_F(StartPageTest, FolderOpenOpensTheFolderOfThePathAsOneArgument) {
  // The escaped blank is decoded and the part after the last slash dropped, which leaves "/m/My
  // Dir;rm -rf x". Blanks and the semicolon stay inside one argument.
  EXPECT_TRUE(bridge.OnBeforeNavigate("about:blank?cmd=folderOpen&path=/m/My%20Dir;rm -rf x/a.tvlq", true));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "/m/My Dir;rm -rf x"}));
  // Besides opening the folder, the command asks for the list to be reset.
  EXPECT_EQ(host.log, std::vector<std::string>{"post:reset"});
}

TEST_F(StartPageTest, FixTogglesAPinAndDeleteUnpinsAndLeavesTheRecentList) {
  // "fix" on an unpinned path adds the next number; with spaces around key and value.
  EXPECT_TRUE(bridge.OnBeforeNavigate("cmd= fix & p = m/a.tvlq", true));
  EXPECT_EQ(PinValues(), (std::map<std::string, std::string>{{"Fix1", "m/a.tvlq"}}));
  // RunPageCommand is called directly here, which skips the navigation decision and tests the
  // command alone.
  bridge.RunPageCommand("cmd=fix&p=m/b.tvlq");
  bridge.RunPageCommand("cmd=fix&p=m/c.tvlq");
  EXPECT_EQ(PinValues(),
            (std::map<std::string, std::string>{{"Fix1", "m/a.tvlq"}, {"Fix2", "m/b.tvlq"}, {"Fix3", "m/c.tvlq"}}));

  // "Delete" on the second: the third moves up, the path leaves the recent list, the file stays.
  const fs::path file = Model("m/b.tvlq");
  // The path is listed twice so that the check below can show that Delete takes out one entry and
  // leaves the other.
  host.recent = {"m/x.tvlq", "m/b.tvlq", "m/b.tvlq"};
  // The fix commands above have posted too, so the log is emptied to see what Delete posts by
  // itself.
  host.log.clear();
  EXPECT_TRUE(bridge.RunPageCommand("cmd=Delete&p=m/b.tvlq"));
  EXPECT_EQ(PinValues(), (std::map<std::string, std::string>{{"Fix1", "m/a.tvlq"}, {"Fix2", "m/c.tvlq"}}));
  EXPECT_EQ(host.recent, (std::vector<std::string>{"m/x.tvlq", "m/b.tvlq"}));
  EXPECT_EQ(host.log, std::vector<std::string>{"post:reset"});
  EXPECT_TRUE(fs::exists(file));

  // "fix" on a pinned path unpins it.
  bridge.RunPageCommand("cmd=fix&p=m/a.tvlq");
  // Taking out the first pin renumbers the rest: the remaining path moves from "Fix2" to "Fix1".
  EXPECT_EQ(PinValues(), (std::map<std::string, std::string>{{"Fix1", "m/c.tvlq"}}));
}

TEST_F(StartPageTest, PinsWithGapsAreReadInNumericOrderAndRewrittenWithoutGaps) {
  // Written out of order and with gaps. Sorted as text "Fix10" would come before "Fix3"; the
  // expected order 1, 3, 10 needs the number to be compared. "Note" is not a pin and must not be
  // read as one.
  CRegistry::WriteProfileStringW(kPinKey, "Fix3", "m/c.tvlq");
  CRegistry::WriteProfileStringW(kPinKey, "Fix10", "m/j.tvlq");
  CRegistry::WriteProfileStringW(kPinKey, "Fix1", "m/a.tvlq");
  CRegistry::WriteProfileStringW(kPinKey, "Note", "kept");
  EXPECT_EQ(bridge.GetPins().Read(), (std::vector<std::string>{"m/a.tvlq", "m/c.tvlq", "m/j.tvlq"}));

  // Adding a pin rewrites them as one unbroken series: the pins numbered 1, 3 and 10 become 1, 2
  // and 3, and the new one gets 4. "Fix10" is gone afterwards, while the unrelated "Note" stays.
  bridge.TogglePinnedFile("m/n.tvlq");
  EXPECT_EQ(
      PinValues(),
      (std::map<std::string, std::string>{
          {"Fix1", "m/a.tvlq"}, {"Fix2", "m/c.tvlq"}, {"Fix3", "m/j.tvlq"}, {"Fix4", "m/n.tvlq"}, {"Note", "kept"}}));
}

TEST_F(StartPageTest, RefreshListsPinsUpToTheLimitThenOtherRecentFiles) {
  // The list shows file times as local time, so the zone is fixed to make the expected text the
  // same on every machine. The tzset call makes the C library take up the changed variable.
  CScopedEnv tz("TZ", "UTC");
  tzset();
  std::vector<std::string> pins;
  // Six pins against a limit of four, and just the second has a picture, so both the cut and the
  // default picture can be seen.
  for (int i = 1; i <= 6; ++i) {
    const fs::path p = Model("pins/p" + std::to_string(i) + ".tvlq", i == 2 ? "PNG-two" : "");
    SetModified(p, 1700000000 + i);
    pins.push_back(p.string());
    CRegistry::WriteProfileStringW(kPinKey, "Fix" + std::to_string(i), p.string());
  }
  const fs::path r1 = Model("recent/r1.tvlq", "PNG-r1");
  SetModified(r1, 1714979289);  // 2024-05-06 07:08:09 UTC
  // A folder with a model file's extension: the path exists but cannot be read as a file. It
  // should still be listed, with the default picture.
  const fs::path unreadable = tmp.Path() / "recent" / "folder.tvlq";
  fs::create_directories(unreadable);
  const fs::path r2 = Model("recent/r2.tvlq");
  SetModified(r2, 1700000100);
  const std::string missing = (tmp.Path() / "recent" / "gone.tvlq").string();
  // The second pin is already listed and must not appear twice. The sixth pin lies beyond the
  // limit, so it may come in as an ordinary recent file. The path that does not exist is passed
  // over.
  host.recent = {r1.string(), pins[1], missing, unreadable.string(), pins[5], r2.string()};
  host.page = std::make_unique<FakePage>(host.log, std::vector<std::string>{"addRecentFile", "clearRecentFile"});

  bridge.OnAddRecentFiles();

  const auto& calls = host.page->calls;
  // Four pins plus the first recent file, the folder, the sixth pin and the second recent file
  // make eight. The fifth pin is beyond the limit and not in the recent list, so it does not
  // appear.
  ASSERT_EQ(calls.size(), 8u);
  std::vector<std::string> paths, kinds;
  for (const auto& [name, args] : calls) {
    EXPECT_EQ(name, "addRecentFile");
    // Stops the test here if the count differs, because the lines below index up to the fourth
    // argument.
    ASSERT_EQ(args.size(), 4u);
    paths.push_back(args[0]);
    kinds.push_back(args[3]);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{pins[0], pins[1], pins[2], pins[3], r1.string(), unreadable.string(),
                                             pins[5], r2.string()}));
  EXPECT_EQ(kinds, (std::vector<std::string>{"fix", "fix", "fix", "fix", "nonfix", "nonfix", "nonfix", "nonfix"}));
  EXPECT_EQ(calls[0].second[1], "/prog/html/images/no_preview.png");
  // The page gets the path of a picture file, not the picture itself, so the bytes are read back
  // from that path.
  EXPECT_EQ(ReadFile(calls[1].second[1]), "PNG-two");
  EXPECT_EQ(calls[4].second[2], "2024-05-06 07:08:09");
  EXPECT_EQ(ReadFile(calls[4].second[1]), "PNG-r1");
  EXPECT_EQ(calls[5].second[1], "/prog/html/images/no_preview.png");
  EXPECT_EQ(bridge.GetShownCount(), 8);
  // The missing file keeps its recent entry.
  EXPECT_EQ(host.recent.size(), 6u);
  EXPECT_EQ(bridge.GetLastScriptError(), "");
}

TEST_F(StartPageTest, ScriptsGetTheirTextsInOrderAndOnlyWhenThePageDefinesThem) {
  // Holds characters that are hard to carry in a script: backslashes, quotes, a closing script
  // tag, and the bytes of U+2028, a line separator.
  const std::string odd = "C:\\m\\\"quoted\" </script><b>\xE2\x80\xA8.tvlq";
  const fs::path p = Model("odd.tvlq");
  host.recent = {p.string()};

  // A page without the functions gets no call and no error text.
  host.page = std::make_unique<FakePage>(host.log, std::vector<std::string>{});
  bridge.OnAddRecentFiles();
  bridge.RunPageCommand("cmd=fix&p=" + odd);
  EXPECT_TRUE(host.page->calls.empty());
  EXPECT_EQ(bridge.GetLastScriptError(), "");

  // "fix" has the page cleared before the list is filled again.
  host.page = std::make_unique<FakePage>(host.log, std::vector<std::string>{"addRecentFile", "clearRecentFile"});
  host.log.clear();
  bridge.RunPageCommand("cmd=fix&p=" + p.string());
  // The command itself posts a reset and runs no script; clearing and filling follow when the
  // messages are handled, which the next lines do by hand.
  EXPECT_EQ(host.log, (std::vector<std::string>{"post:reset"}));
  bridge.OnResetRecentFiles();
  // Resetting clears the page at once and posts the filling as a second step, so a page is never
  // filled before it was cleared.
  EXPECT_EQ(host.log, (std::vector<std::string>{"post:reset", "script:clearRecentFile", "post:add"}));
  bridge.OnAddRecentFiles();
  EXPECT_EQ(host.log.back(), "script:addRecentFile");

  CWebPage page;
  ASSERT_TRUE(page.AttachDocument(host.page.get()));
  // A full round trip: the web page encodes the texts into a script, the fake page parses them
  // back, and the result must equal what went in.
  EXPECT_TRUE(page.InvokeScript("addRecentFile", odd, "i", "t", "k"));
  EXPECT_EQ(host.page->calls.back().second, (std::vector<std::string>{odd, "i", "t", "k"}));

  // Failures are recorded, never shown.
  EXPECT_FALSE(page.InvokeScript("missingFunction"));
  // The page's own error text follows a fixed first line, so the cause is kept.
  EXPECT_EQ(page.GetLastError(), "JSCall Error:\nReferenceError: missingFunction");
  // With no document attached the call fails before a script could run, and the error text says
  // so.
  CWebPage empty;
  EXPECT_FALSE(empty.InvokeScript("addRecentFile"));
  EXPECT_EQ(empty.GetLastError(), "JSCall Error:\nCannot GetScript");
}

TEST(StartPageScript, StringLiteralsAreJsonAndSafeInsideAScript) {
  // The text with a zero byte is built with an explicit length of 5, since a string made from the
  // bare literal would end at that byte.
  const std::vector<std::string> texts = {"plain",
                                          "a\"b\\c",
                                          "</script><script>alert(1)</script>",
                                          "line\nnext\t",
                                          "\xE2\x80\xA8\xE2\x80\xA9",
                                          std::string("nul\0x", 5),
                                          "한글 경로"};
  for (const std::string& t : texts) {
    const std::string lit = EncodeScriptString(t);
    // Parsing the literal as JSON must give back the original, which shows that the escaping loses
    // nothing.
    EXPECT_EQ(nlohmann::json::parse(lit).get<std::string>(), t) << lit;
    // JSON would allow "</" as it is, but inside an HTML script element "</script>" ends the
    // script. Likewise a raw U+2028 counted as a line end within string literals in older
    // JavaScript.
    EXPECT_EQ(lit.find("</"), std::string::npos) << lit;
    EXPECT_EQ(lit.find("\xE2\x80\xA8"), std::string::npos) << lit;
    EXPECT_EQ(lit.find('\n'), std::string::npos) << lit;
  }
  EXPECT_EQ(BuildScriptCall("f", {"a", "b"}), "f(\"a\",\"b\")");
  // A null page counts as one that lacks the function, so callers may ask without checking first.
  EXPECT_FALSE(PageHasScriptFunction(nullptr, "addRecentFile"));
}

TEST_F(StartPageTest, PreviewsAreCopiedIntoANewOwnerOnlyCacheFile) {
  // Not created here, because SavePreviewImage has to make it, together with its parent, with the
  // permissions checked below.
  const fs::path folder = tmp.Path() / "cachehome" / "velor OvraKR" / "RecentFileImages";
  const T_CLOCK_READING fixed{[] {
                                std::tm t{};
                                // The tm structure counts years from 1900 and months from 0, so
                                // 124 and 4 mean May 2024. With the tick this gives the name
                                // "I20240506070809-4242.png".
                                t.tm_year = 124;
                                t.tm_mon = 4;
                                t.tm_mday = 6;
                                t.tm_hour = 7;
                                t.tm_min = 8;
                                t.tm_sec = 9;
                                return t;
                              }(),
                              4242};
  int reads = 0;
  // The same second and tick for the first three readings, then one tick later.
  const StartPageClock clock = [&] {
    T_CLOCK_READING r = fixed;
    // From the fourth reading on the tick is 4243. It is raised on a copy of the fixed reading, so
    // it does not keep growing.
    if (++reads > 3) ++r.tick;
    return r;
  };

  // Carries carriage returns and line feeds, so any text-mode conversion while appending or
  // copying would change the bytes.
  const fs::path with = Model("with.tvlq", "\x89PNG\r\n\x1a\nbytes");
  const std::string first = SavePreviewImage(with.string(), folder, clock);
  EXPECT_EQ(fs::path(first).filename(), "I20240506070809-4242.png");
  EXPECT_EQ(ReadFile(first), "\x89PNG\r\n\x1a\nbytes");
  // Both the folder and its parent must give all rights to the owner and none to anybody else.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // The first readings give a name that is already taken. The save must then read the clock again
  // until the name is new, and leave the existing file as it is.
  const std::string second = SavePreviewImage(with.string(), folder, clock);
  EXPECT_EQ(fs::path(second).filename(), "I20240506070809-4243.png");
  EXPECT_EQ(ReadFile(second), ReadFile(first));

  // A model without a picture gives an empty path, which is no error, whereas a model that does
  // not exist throws.
  EXPECT_EQ(SavePreviewImage(Model("without.tvlq").string(), folder, clock), "");
  EXPECT_THROW(SavePreviewImage((tmp.Path() / "gone.tvlq").string(), folder, clock), std::runtime_error);

  {
    CScopedEnv cache("XDG_CACHE_HOME", (tmp.Path() / "cachehome").string());
    EXPECT_EQ(GetRecentImageFolder(), folder);
  }
}

TEST_F(StartPageTest, RefreshDeletesOnlyPngFilesOfTheCacheFolder) {
  const fs::path cache = tmp.Path() / "cache";
  tmp.Write("cache/old.png", "x");
  tmp.Write("cache/notes.txt", "x");
  // A folder whose name ends in ".png": the clean-up must go by file type as well as by name, and
  // must not reach into subfolders.
  tmp.Write("cache/keep.png/inner.png", "x");
  // No page is set and the recent list is empty, yet the clean-up still has to run.
  bridge.OnAddRecentFiles();
  EXPECT_FALSE(fs::exists(cache / "old.png"));
  EXPECT_TRUE(fs::exists(cache / "notes.txt"));
  EXPECT_TRUE(fs::exists(cache / "keep.png" / "inner.png"));
}

TEST_F(StartPageTest, TheRecentListLosesAndGainsEntriesInTheProfileToo) {
  CWinApp app;
  app.m_pszAppName = "Calyra";
  app.SetRegistryKey("VELOR");
  // The section is made up of the registry key, the application name and the list's own name, so
  // both settings above must be in place before the list is loaded.
  const std::string key = "Software\\VELOR\\Calyra\\Recent File List";
  for (int i = 1; i <= 3; ++i) CRegistry::WriteProfileStringW(key, "File" + std::to_string(i), "m" + std::to_string(i));
  app.LoadStdProfileSettings(4);
  // The index counts from zero, so this removes "m2". The entry behind it moves up to "File2", and
  // "File3" no longer has a value.
  app.RemoveFromRecentFileList(1);
  EXPECT_EQ(app.GetRecentFiles(), (std::vector<std::string>{"m1", "m3"}));
  EXPECT_EQ(CRegistry::GetProfileStringW(key, "File2"), "m3");
  EXPECT_EQ(CRegistry::GetProfileStringW(key, "File3"), "");
  // An added file goes first, in the profile too; one already listed moves up.
  app.AddToRecentFileList("m3");
  app.AddToRecentFileList("m9");
  // Adding "m3" turns m1, m3 into m3, m1, and "m9" then goes in front of both.
  EXPECT_EQ(app.GetRecentFiles(), (std::vector<std::string>{"m9", "m3", "m1"}));
  // Loads the registry again, so the checks below see what was stored and not values held in
  // memory.
  CRegistry::Reload();
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"File1", "m9"}, {"File2", "m3"}, {"File3", "m1"}, {"File4", ""}})
    EXPECT_EQ(CRegistry::GetProfileStringW(key, name), value) << name;
}

// The view: its own page, its messages and its commands.
class RecordingStartPageView : public CStartPageView {
 public:
  // Addresses in the order the view asked for them; LoadPage just records, so no browser is
  // needed.
  std::vector<std::string> loaded;
  int printed = 0;

 protected:
  void LoadPage(const std::string& url) override { loaded.push_back(url); }
  void PrintPage() override { ++printed; }
};

TEST_F(StartPageTest, TheViewShowsTheOfflinePageAndObeysOnlyIt) {
  // The blank in the folder name forces the view to escape the path when it builds the page's
  // address.
  CProduct::SetProgramPathForTest(tmp.Path() / "my prog");
  {
    RecordingStartPageView view;
    // The global pointer follows the view's lifetime. The inner block ends that lifetime, so that
    // the null pointer can be checked after it.
    EXPECT_EQ(g_pStartPageView, &view);
    view.NavigateStartPage();
    const std::string offline = "file://" + (tmp.Path() / "my prog").string() + "/html/disconnected.html";
    ASSERT_EQ(view.loaded.size(), 1u);
    // Decoding gives back the plain path, and the next check makes sure that the address really
    // was escaped.
    EXPECT_EQ(DecodeUrlText(view.loaded[0]), offline);
    EXPECT_NE(view.loaded[0].find("my%20prog"), std::string::npos);
    EXPECT_EQ(view.GetBridge().GetNoPreviewPath(), (tmp.Path() / "my prog").string() + "/html/images/no_preview.png");
    // Nothing was written to the profile here, so this is the default limit.
    EXPECT_EQ(view.GetBridge().GetListLimit(), 4);

    EXPECT_TRUE(view.IsOwnPageUrl(view.loaded[0]));
    // A fragment still belongs to the same page, while the same file name on another host, or an
    // empty address, does not.
    EXPECT_TRUE(view.IsOwnPageUrl(view.loaded[0] + "#top"));
    EXPECT_FALSE(view.IsOwnPageUrl("https://example.org/html/disconnected.html"));
    EXPECT_FALSE(view.IsOwnPageUrl(""));

    CMsgQueue::Clear();
    // The second argument is the address of the page that asks. The command is cancelled, but
    // since that page is not the view's own, nothing is queued.
    EXPECT_TRUE(view.OnBeforeNavigate("about:blank?cmd=new&x=1", "https://example.org/"));
    EXPECT_EQ(CMsgQueue::GetPendingCount(), 0u);
    EXPECT_TRUE(view.OnBeforeNavigate("about:blank?cmd=addRecentFiles&x=", view.loaded[0]));
    // Must stop on a wrong count, because the next line reads the first element of the queue.
    ASSERT_EQ(CMsgQueue::GetPendingCount(), 1u);
    EXPECT_EQ(CMsgQueue::GetPending()[0].message, RegisterWindowMessage("UM_ADD_RECENT_FILES"));
    CMsgQueue::Clear();

    CCmdUI save(ID_FILE_SAVE), saveAs(ID_FILE_SAVE_AS);
    // Returning true means that the view answered the update request itself; the answer is to
    // disable both save commands.
    EXPECT_TRUE(view.OnCmdMsg(ID_FILE_SAVE, CN_UPDATE_COMMAND_UI, &save));
    EXPECT_TRUE(view.OnCmdMsg(ID_FILE_SAVE_AS, CN_UPDATE_COMMAND_UI, &saveAs));
    EXPECT_FALSE(save.m_bEnabled);
    EXPECT_FALSE(saveAs.m_bEnabled);
    EXPECT_TRUE(view.OnCmdMsg(CStartPageView::kFilePrintId, CN_COMMAND, nullptr));
    EXPECT_EQ(view.printed, 1);
  }
  EXPECT_EQ(g_pStartPageView, nullptr);
  CProduct::SetProgramPathForTest({});
}

// A view over a page that knows the list functions, whose own script may be waiting.
class WaitingStartPageView : public RecordingStartPageView {
 public:
  // Members are built in the order of declaration, so the log exists before the page takes a
  // reference to it, and it must stay declared first.
  WaitingStartPageView() : page(log, {"addRecentFile", "clearRecentFile"}) {}
  BOOL IsScriptWaiting() const override { return waiting; }
  std::vector<std::string> log;
  FakePage page;
  // Tests switch this to put the view in or out of the state in which a script still awaits its
  // answer.
  BOOL waiting = FALSE;

 protected:
  IScriptRunner* GetPage() override { return &page; }
};

TEST_F(StartPageTest, ListMessagesWaitWhileAScriptWaitsForItsAnswer) {
  const fs::path model = Model("a.tvlq");
  // One existing pinned model gives the add message exactly one entry to list, hence one script
  // call at the end.
  CRegistry::WriteProfileStringW(kPinKey, "Fix1", model.string());
  WaitingStartPageView view;
  // Registering the same text gives the same message number throughout the program, so the test
  // can send the view's messages without a shared constant.
  const UINT add = RegisterWindowMessage("UM_ADD_RECENT_FILES");
  const UINT reset = RegisterWindowMessage("UM_RESET_RECENT_FILES");

  // While a script waits, a second script would get the first one's answer: nothing runs.
  view.waiting = TRUE;
  // SendMessage delivers straight to the view without the queue. The add message is sent twice, to
  // show that it is kept just once.
  view.SendMessage(add);
  view.SendMessage(reset);
  view.SendMessage(add);
  EXPECT_TRUE(view.log.empty());

  // Once it is done, each kept message comes again, once.
  view.waiting = FALSE;
  // Empties the queue so that the counts below cover what PostDeferredPageMessages adds. The order
  // expected is that of first arrival.
  CMsgQueue::Clear();
  view.PostDeferredPageMessages();
  ASSERT_EQ(CMsgQueue::GetPendingCount(), 2u);
  EXPECT_EQ(CMsgQueue::GetPending()[0].message, add);
  EXPECT_EQ(CMsgQueue::GetPending()[1].message, reset);
  CMsgQueue::Clear();
  // The kept messages were handed over by the first call, so a second call must post nothing.
  view.PostDeferredPageMessages();
  EXPECT_EQ(CMsgQueue::GetPendingCount(), 0u);

  view.SendMessage(add);
  EXPECT_EQ(view.log, std::vector<std::string>{"script:addRecentFile"});
}

TEST_F(StartPageTest, WithSkipStartPageTheViewShowsABlankPageInstead) {
  // Has to be set before OnInitialUpdate, which loads the first page.
  CTestEnvMgr::Set("SkipStartPage", "yes");
  RecordingStartPageView view;
  view.OnInitialUpdate();
  EXPECT_EQ(view.loaded, std::vector<std::string>{"about:blank"});
  CTestEnvMgr::Reset();
}

TEST_F(StartPageTest, TheListLimitComesFromTheProfile) {
  // Written before the view is built, so that a limit taken during construction is right too. The
  // value 7 differs from the default of 4.
  CRegistry::WriteProfileInt("Software\\VELOR\\Calyra\\ENV_GENERAL", "RecentUsed", 7);
  RecordingStartPageView view;
  EXPECT_EQ(view.GetBridge().GetListLimit(), 7);
}

}  // namespace
