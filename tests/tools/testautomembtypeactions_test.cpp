// The developer dialog's action list and its profiler actions: which entries the combo lists,
// with and without the developer code, and that the two spellings of each profiler action and the
// two printers behave alike.
#include "src/tools/testautomembtypeactions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/appprofile.h"
#include "platform/base/profilemgr.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "recorders.h"

namespace {

using Actions = CTestAutoMembTypeActions;

// Isolates each test from process-wide state: the test environment, the developer code in the
// registry, the current message printer and the profiler. SetUp clears all of it and TearDown
// clears it again, so a test neither inherits settings or profile entries nor leaves its own
// behind.
class TestAutoMembTypeActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTestEnvMgr::Reset();
    SetCode("");
    // The earlier printer is kept so that TearDown can reinstall it; the recording printer is a
    // member of the fixture and must not stay installed once the fixture is destroyed.
    prev = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
    CProfileMgr::StopProfilingST();
    CProfileMgr::ClearProfileDataST();
  }
  void TearDown() override {
    CMsgPrinter::SetPrinter(prev);
    CTestEnvMgr::Reset();
    SetCode("");
    CProfileMgr::StopProfilingST();
    CProfileMgr::ClearProfileDataST();
  }
  // An empty code removes the registry value instead of storing an empty string, so "" in a test
  // means that no code is set. A failed ASSERT_TRUE here returns only from this helper; the
  // calling test runs on, though it is marked as failed.
  static void SetCode(const std::string& code) {
    const std::string key = GetAppProfileKey(Actions::kSettingsSection);
    if (code.empty())
      CRegistry::DeleteRegValue(key, Actions::kDeveloperCodeValue);
    else
      ASSERT_TRUE(CRegistry::WriteProfileStringW(key, Actions::kDeveloperCodeValue, code));
  }
  // Gives the position of the first entry with this text, or -1 if there is none.
  static int IndexOf(const std::vector<Actions::Entry>& entries, const std::string& text) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Actions::Entry& e) { return e.text == text; });
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
  }

  RecPrinter printer;
  CMsgPrinter* prev = nullptr;
};

TEST_F(TestAutoMembTypeActionsTest, AnalysisModelEntryNeedsTheDeveloperCodeFromTheSettings) {
  const std::string code = "0123456789abcdef0123456789ABCDEF";
  struct Case {
    const char* what;
    std::string setting;
    std::string sw;
    bool listed;
  };
  // Only the last row lists the entry: setting and switch must both be present and match exactly.
  // The fourth row differs from the code just in the case of its first "abcdef", which pins down a
  // case-sensitive comparison.
  const Case cases[] = {
      {"nothing set", "", "", false},
      {"a switch but no code in the settings", "", code, false},
      {"a code but no switch", code, "", false},
      {"a switch that differs in case", code, "0123456789ABCDEF0123456789ABCDEF", false},
      {"the switch equals the code", code, code, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCode(c.setting);
    CTestEnvMgr::Set("VELOR", c.sw);
    const auto entries = Actions::GetEntries();
    // Fatal, because front() and back() below need a non-empty list.
    ASSERT_EQ(entries.size(), c.listed ? 30u : 29u);
    EXPECT_EQ(entries.front().text, "CKxfShellDlg");
    EXPECT_EQ(entries.front().nAction, 0);
    EXPECT_EQ(entries.back().text, "Run Education Export");
    EXPECT_EQ(entries.back().nAction, 29);
    const int view = IndexOf(entries, "View Analysis Model");
    const int finish = IndexOf(entries, "디폴트 마감 넣기");
    // Rejects both a missing entry (-1) and position 0, since finish - 1 is used as an index
    // below.
    ASSERT_GE(finish, 1);
    EXPECT_EQ(entries[finish].nAction, Actions::ACT_DEFAULT_FINISHES);
    if (c.listed) {
      EXPECT_EQ(view, finish - 1);
      EXPECT_EQ(entries[view].nAction, Actions::ACT_VIEW_ANALYSIS_MODEL);
      EXPECT_EQ(entries[view - 1].text, "Test View State for Black Screen");
    } else {
      EXPECT_EQ(view, -1);
      EXPECT_EQ(entries[finish - 1].text, "Test View State for Black Screen");
    }
    // Item data are the action numbers, so they no longer follow positions once an entry is left out.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].nAction, entries[i].nAction);
  }
}

TEST_F(TestAutoMembTypeActionsTest, BothSpellingsOfTheProfilerActionsDoTheSame) {
  struct Spelling {
    int start, stop, clear;
  };
  for (const Spelling s : {Spelling{Actions::ACT_START_PROFILING, Actions::ACT_STOP_PROFILING, Actions::ACT_CLEAR_PROFILE_DATA},
                           Spelling{Actions::ACT_START_PROFILE, Actions::ACT_STOP_PROFILE, Actions::ACT_CLEAR_PROFILE}}) {
    SCOPED_TRACE(s.start);
    { CProfiler before("before"); }  // profiling is off: nothing recorded
    ASSERT_TRUE(Actions::RunProfilerAction(s.start));
    EXPECT_TRUE(CProfileMgr::IsProfilingST());
    // Each pass builds and destroys one profiler, so the three scopes must merge into a single
    // "Beam" entry with three calls.
    for (int i = 0; i < 3; ++i) CProfiler scope("Beam");
    { CProfiler scope("Slab"); }
    ASSERT_TRUE(Actions::RunProfilerAction(s.stop));
    EXPECT_FALSE(CProfileMgr::IsProfilingST());
    { CProfiler after("after"); }  // stopped again: nothing recorded
    auto entries = CProfileMgr::GetEntriesST();
    // Exactly two entries also proves that "before" and "after" left no trace.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Beam");
    EXPECT_EQ(entries[0].nCalls, 3);
    // Only a lower bound, as such short scopes may measure as zero.
    EXPECT_GE(entries[0].dSeconds, 0.0);
    EXPECT_EQ(entries[1].name, "Slab");
    EXPECT_EQ(entries[1].nCalls, 1);
    // The second spelling depends on this clear: leftover entries would raise its call counts.
    ASSERT_TRUE(Actions::RunProfilerAction(s.clear));
    EXPECT_TRUE(CProfileMgr::GetEntriesST().empty());
  }
  // Actions outside the profiler group are reported as not handled.
  EXPECT_FALSE(Actions::RunProfilerAction(Actions::ACT_VIEW_ANALYSIS_MODEL));
  EXPECT_FALSE(Actions::RunProfilerAction(Actions::ACT_EDUCATION_EXPORT));
}

TEST_F(TestAutoMembTypeActionsTest, BothPrintersWriteTheSameLinesToTheMessageWindow) {
  CProfileMgr::StartProfilingST();
  // Adding times directly makes the totals predictable: 0.25 + 0.5 gives 0.75 over two calls.
  CProfileMgr::AddST("Column", 0.25);
  CProfileMgr::AddST("Column", 0.5);
  CProfileMgr::AddST("Beam %d 100%", 1.0);  // a name that looks like a format prints as it stands
  CProfileMgr::StopProfilingST();

  ASSERT_TRUE(Actions::RunProfilerAction(Actions::ACT_PRINT_PROFILING));
  // A copy, so clearing the recorder does not lose it; the second printer must find the profile
  // data still in place.
  const auto first = printer.lines;
  printer.lines.clear();
  ASSERT_TRUE(Actions::RunProfilerAction(Actions::ACT_PRINT_PROFILE_RESULT));
  EXPECT_EQ(printer.lines, first);

  ASSERT_EQ(first.size(), 4u);
  // rfind with position 0 is a prefix test: it matches only if the line starts with the name.
  EXPECT_EQ(first[1].rfind("Column", 0), 0u);
  EXPECT_NE(first[1].find(" 2 "), std::string::npos);
  EXPECT_NE(first[1].find("0.750000"), std::string::npos);
  EXPECT_EQ(first[2].rfind("Beam %d 100%", 0), 0u);
  EXPECT_NE(first[2].find("1.000000"), std::string::npos);
}

}  // namespace
