// The regression wizard's link over an in-memory transport: the request table, connect,
// identity, drop, results, who may ask what; the text tables; and the interface files.
#include "src/tools/regressionlink.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "src/tools/dgntextmgr.h"
#include "src/tools/regressioninterface.h"
#include "src/tools/regressiontransport.h"
#include "src/tools/regressionutil.h"

namespace {

namespace fs = std::filesystem;

// Tests the link between the program and a regression wizard without real windows or processes,
// then the text tables and interface files it works with. A test queues a sender and hands a
// request to the link; the link asks the transport who sent it, looks up the wizard's window,
// writes its texts to the shared objects and posts an answer. The tests read back the posts, the
// shared texts, the printed lines and the messages that reach the main window. Transport, printer,
// main window and link are reached through static state, so they are set up before each link test
// and taken away after it.
struct FakeTransport : IRegressionTransport {
  struct Wizard {
    DWORD pid;
    std::string title;
    // Clearing this makes the window vanish for both FindWizard and IsWizardAlive while its entry
    // stays in the map.
    bool alive = true;
  };
  bool FindWizard(DWORD pid, UINT* pWizard, std::string* pTitle) override {
    // A pid of 0 matches any process, and the map order then gives the lowest window number. The
    // title must match too, so window 3 is not found even by its own pid.
    for (const auto& [h, w] : wizards)
      if (w.alive && (pid == 0 || w.pid == pid) && w.title.find("Regression Wizard") != std::string::npos) {
        // Either out pointer may be null, and both targets stay untouched when nothing is found.
        if (pWizard) *pWizard = h;
        if (pTitle) *pTitle = w.title;
        return true;
      }
    return false;
  }
  // The count is checked first because the index operator would otherwise add an entry for an
  // unknown window.
  bool IsWizardAlive(UINT h) override { return wizards.count(h) && wizards[h].alive; }
  bool PostToWizard(UINT h, std::int64_t w, std::int64_t l) override {
    // A post is recorded even for a dead window, so an empty list shows that the link held back by
    // itself.
    posts.emplace_back(h, w, l);
    return true;
  }
  // Objects of 4096 bytes unless a test sizes them.
  bool WriteSharedText(const std::string& name, const std::u16string& text) override {
    auto it = sizes.find(name);
    const size_t size = it == sizes.end() ? 4096 : it->second;
    // The size is in bytes and includes the terminator: 4096 bytes hold at most 2047 UTF-16 units.
    // A text that does not fit leaves the former one in place.
    if ((text.size() + 1) * 2 > size) return false;
    shared[name] = text;
    return true;
  }
  bool ReadSharedText(const std::string& name, std::u16string* pText) override {
    auto it = shared.find(name);
    if (it == shared.end()) return false;
    *pText = it->second;
    return true;
  }
  T_REGRESSION_SENDER TakeSender(std::int64_t, std::int64_t) override {
    // With no sender queued the default one is returned, which stands for a request from the
    // program itself.
    if (senders.empty()) return {};
    const T_REGRESSION_SENDER s = senders.front();
    senders.pop_front();
    return s;
  }
  std::string Text(const char* prefix, DWORD pid) {
    // Reading a missing name adds an empty entry to shared, so a test for absence has to use
    // shared.count instead.
    return RegressionFromUtf16(shared[RegressionSharedName(prefix, pid)]);
  }

  std::map<UINT, Wizard> wizards;
  // Window, then the two message values, in the order they were posted.
  std::vector<std::tuple<UINT, std::int64_t, std::int64_t>> posts;
  std::map<std::string, std::u16string> shared;
  std::map<std::string, size_t> sizes;
  std::deque<T_REGRESSION_SENDER> senders;
};

struct LinePrinter : CMsgPrinter {
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// A window that sees what the link posts to the program (a close).
struct MainTarget : CWndTarget {
  LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
    got.push_back(message);
    return 0;
  }
  std::vector<UINT> got;
};

constexpr DWORD kFirst = 4100;
constexpr DWORD kSecond = 4200;

class RegressionLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgQueue::Clear();
    // The transport is a member of this fixture and is handed over by address; TearDown has to
    // unset it before the fixture is destroyed.
    IRegressionTransport::Set(&transport);
    CMsgPrinter::SetPrinter(&printer);
    AfxSetMainWndHandle(main.GetSafeHwnd());
    // The id comes back as the text "777" in a shared object and as the number in the identity
    // answer.
    SetRegressionProgramId(777);
    transport.wizards[1] = {kFirst, "Regression Wizard - first"};
    transport.wizards[2] = {kSecond, "Regression Wizard - second"};
    transport.wizards[3] = {kSecond + 1, "Some other window"};
  }
  void TearDown() override {
    // The link is a single instance held in a static pointer. It is deleted first, while the
    // transport and the printer are still in place.
    if (IRegressionInterface::m_pInstance) delete IRegressionInterface::m_pInstance;
    IRegressionTransport::Set(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    AfxSetMainWndHandle(0);
    CMsgQueue::Clear();
  }
  // A request as it arrives from a process of this user.
  void From(DWORD pid, std::int64_t w, std::int64_t l) {
    // The sender must be queued before the request is handled, since the link takes it from the
    // transport during the call.
    transport.senders.push_back({false, pid, static_cast<unsigned>(getuid())});
    HandleRegressionRequest(static_cast<WPARAM>(w), static_cast<LPARAM>(l));
  }
  IRegressionInterfaceImpl* Link() { return IRegressionInterfaceImpl::GetInstance(); }

  FakeTransport transport;
  LinePrinter printer;
  MainTarget main;
};

TEST_F(RegressionLinkTest, RequestsActByTheirNumber) {
  // Without this connect the refused and the interface requests below would get no answer at all.
  From(kFirst, 1, kFirst);
  ASSERT_TRUE(IsRegressionWizardLinked());
  struct Case {
    std::int64_t request;
    bool bAnswered;
    std::int64_t code;
  };
  // The values sit on the borders: 99 is still silent, 100 and 999 are refused with code 2, and
  // 1000 is accepted with code 0. A negative number is refused too.
  const Case cases[] = {{0, false, 0},  {50, false, 0}, {99, false, 0}, {100, true, 2},
                        {999, true, 2}, {-1, true, 2},  {1000, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    transport.posts.clear();
    From(kFirst, c.request, 0);
    if (!c.bAnswered) {
      EXPECT_TRUE(transport.posts.empty());
      continue;
    }
    ASSERT_EQ(1u, transport.posts.size());
    EXPECT_EQ(std::make_tuple(1u, std::int64_t{8}, c.code), transport.posts[0]);
    EXPECT_EQ(c.code == 2 ? std::string(kRegressionNotSupported) : std::string("Non"),
              transport.Text(kRegressionMessageOut, kFirst));
    EXPECT_EQ("777", transport.Text(kRegressionProgramId, kFirst));
  }
}

TEST_F(RegressionLinkTest, IdentityConnectAndASecondWizard) {
  // Identity before any connect: answered, and nothing is linked.
  From(kFirst, 3, kFirst);
  ASSERT_EQ(1u, transport.posts.size());
  // The answer repeats the request number 3 and carries the program id as its second value.
  EXPECT_EQ(std::make_tuple(1u, std::int64_t{3}, std::int64_t{777}), transport.posts[0]);
  EXPECT_EQ("VELOR_OVRA", transport.Text(kRegressionProgramName, kFirst));
  EXPECT_EQ("1000", transport.Text(kRegressionProgramVer, kFirst));
  EXPECT_EQ("LINK_SUCCESS", transport.Text(kRegressionMessageOut, kFirst));
  EXPECT_FALSE(IsRegressionWizardLinked());
  transport.posts.clear();
  SendRegressionResult(1, "Non");
  EXPECT_TRUE(transport.posts.empty());

  From(kFirst, 1, kFirst);
  EXPECT_TRUE(IsRegressionWizardLinked());
  EXPECT_EQ((std::vector<std::string>{"Connected to Regression Wizard - first."}), printer.lines);
  // The same process again: no drop, connected once more.
  From(kFirst, 1, kFirst);
  EXPECT_TRUE(transport.posts.empty());
  EXPECT_EQ("Connected to Regression Wizard - first.", printer.lines.back());
  // A second wizard: the first is told and dropped, the second linked.
  printer.lines.clear();
  From(kSecond, 1, kSecond);
  // The dropped wizard gets one post with 2, the same number a wizard uses to ask for a drop. The
  // new connect itself posts nothing.
  EXPECT_EQ((std::vector<std::tuple<UINT, std::int64_t, std::int64_t>>{{1u, 2, 0}}), transport.posts);
  EXPECT_EQ((std::vector<std::string>{"Disconnected from Regression Wizard - first.",
                                      "Connected to Regression Wizard - second."}),
            printer.lines);
  EXPECT_EQ(kSecond, Link()->m_dwWizardProcessId);
  EXPECT_TRUE(IsRegressionWizardLinked());
  // A process without a wizard window does not link.
  From(kSecond + 1, 1, kSecond + 1);
  // The failed connect also costs the second wizard its link, which was still up just before.
  EXPECT_FALSE(IsRegressionWizardLinked());
}

TEST_F(RegressionLinkTest, RunFinishedFlagAndAGoneWizard) {
  // These five calls work on one flag, so their order matters: after the clear, 5 answers 0, and
  // once 0 has been passed the same 5 answers 1.
  EXPECT_EQ(1, Link()->SetRunFinished(0));
  ClearRegressionRunFinished();
  EXPECT_EQ(0, Link()->SetRunFinished(5));
  EXPECT_EQ(1, Link()->SetRunFinished(0));
  EXPECT_EQ(1, Link()->SetRunFinished(5));
  From(kFirst, 1, kFirst);
  // The window goes away without a word to the link, which finds out when it next tries to send a
  // result.
  transport.wizards[1].alive = false;
  transport.posts.clear();
  SendRegressionResult(1, "Non");
  EXPECT_TRUE(transport.posts.empty());
  EXPECT_FALSE(IsRegressionWizardLinked());
  // The stored state itself is cleared, not just the answer of the function above.
  EXPECT_FALSE(Link()->m_bLinked);
}

TEST_F(RegressionLinkTest, OnlyTheLinkedWizardIsHeardAndOnlyItClosesTheProgram) {
  // Unlinked: a drop with close, a refused request and an interface command do nothing.
  From(kFirst, 2, 1);
  From(kFirst, 100, 0);
  From(kFirst, 1000, 0);
  // A close is queued rather than delivered at once; without pumping, the check that none arrived
  // would prove nothing.
  CMsgQueue::Pump();
  EXPECT_TRUE(main.got.empty());
  EXPECT_TRUE(transport.posts.empty());
  From(kFirst, 1, kFirst);
  // Another process, another user, or the program itself is not the linked wizard.
  From(kSecond, 2, 1);
  transport.senders.push_back({false, kFirst, static_cast<unsigned>(getuid()) + 1});
  // This call takes the queued sender with the right process but another user; the next one finds
  // the queue empty.
  HandleRegressionRequest(2, 1);
  HandleRegressionRequest(2, 1);  // local
  CMsgQueue::Pump();
  EXPECT_TRUE(main.got.empty());
  EXPECT_TRUE(IsRegressionWizardLinked());
  // The linked wizard drops the link and closes the program.
  printer.lines.clear();
  // Request 2 drops the link, and the 1 asks for the program to be closed as well.
  From(kFirst, 2, 1);
  EXPECT_EQ((std::vector<std::string>{"Disconnected from Regression Wizard - first."}), printer.lines);
  EXPECT_FALSE(IsRegressionWizardLinked());
  CMsgQueue::Pump();
  EXPECT_EQ((std::vector<UINT>{WM_CLOSE}), main.got);
}

TEST_F(RegressionLinkTest, TextsAreWrittenOnlyWhenTheyFit) {
  const std::string out = RegressionSharedName(kRegressionMessageOut, kFirst);
  // "LINK_SUCCESS" and its terminator take 26 bytes.
  transport.sizes[out] = 25;
  From(kFirst, 1, kFirst);
  // The connect fails as a whole when its success text cannot be written, so no link is left half
  // made.
  EXPECT_FALSE(IsRegressionWizardLinked());
  EXPECT_EQ(0u, transport.shared.count(out));
  transport.sizes[out] = 26;
  From(kFirst, 1, kFirst);
  EXPECT_TRUE(IsRegressionWizardLinked());
  EXPECT_EQ("LINK_SUCCESS", transport.Text(kRegressionMessageOut, kFirst));
}

TEST(RegressionTextTest, PathsPassToUtf16AndBack) {
  const std::string path = "/모델/건물 𝄞.tvlq";
  // The clef lies outside the 16-bit range and takes two UTF-16 units, so this also covers
  // surrogate pairs in both directions.
  EXPECT_EQ(path, RegressionFromUtf16(RegressionToUtf16(path)));
  EXPECT_EQ(u"/모델/건물 \U0001D11E.tvlq", RegressionToUtf16(path));
}

TEST(DgnTextMgrTest, KindsReadAndWriteTheirFields) {
  char tmpl[] = "/tmp/dgntext-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(tmpl));
  const fs::path dir = tmpl;
  const std::string path = (dir / "t.txt").string();
  struct Case {
    const char* text;
    int kind;
    std::vector<std::vector<std::string>> lines;
  };
  // Kinds 1 and 3 split at commas and trim each field, kind 2 splits at blanks and keeps commas,
  // and kind 4 keeps the line as it is. A line end after the last row yields one more, empty line.
  const Case cases[] = {
      {"a, ,b", 1, {{"a", "", "b"}}},
      {"a, ,b", 3, {{"a", "", "b"}}},
      {"a,b,", 1, {{"a", "b", ""}}},
      {"a,b,", 3, {{"a", "b", ""}}},
      {"  x y ,z", 2, {{"x", "y", ",z"}}},
      {" one line, kept ", 4, {{" one line, kept "}}},
      {" *TestFile , /m/a b.tvlq \r\nrow\n", 3, {{"*TestFile", "/m/a b.tvlq"}, {"row"}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(path, std::ios::binary) << c.text;
    CDgnTextTable table;
    ASSERT_TRUE(CDgnTextMgr().ReadFile(path, table, c.kind));
    ASSERT_EQ(c.lines.size(), table.size());
    // The table is keyed by line number, counted from 1.
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.lines[i], table[static_cast<UINT>(i + 1)].fields);
  }
  // A long path stays one field.
  const std::string longPath = "/" + std::string(300, 'p');
  std::ofstream(path, std::ios::binary) << "*TestFile," << longPath;
  CDgnTextTable table;
  ASSERT_TRUE(CDgnTextMgr().ReadFile(path, table, 3));
  EXPECT_EQ((std::vector<std::string>{"*TestFile", longPath}), table[1].fields);
  // Lines 1 and 4: two empty lines between; double spacing adds one after each.
  CDgnTextTable out;
  // The keys are line numbers and the gap between them is written out as empty lines.
  out[1].fields = {"a", "b"};
  out[4].fields = {"c"};
  ASSERT_TRUE(CDgnTextMgr().WriteFile(path, out, 3, FALSE));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ("a,b\r\n\r\n\r\nc\r\n", std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(CDgnTextMgr().WriteFile(path, out, 1, TRUE));
  std::ifstream in2(path, std::ios::binary);
  EXPECT_EQ("a, b\r\n\r\n\r\n\r\nc\r\n\r\n", std::string(std::istreambuf_iterator<char>(in2), {}));
  // An empty table and an unknown kind are both refused.
  EXPECT_FALSE(CDgnTextMgr().WriteFile(path, {}, 3, FALSE));
  EXPECT_FALSE(CDgnTextMgr().WriteFile(path, out, 5, FALSE));
  fs::remove_all(dir);
}

class RegressionInterfaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/regif-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  BOOL Read(const std::string& text) {
    std::ofstream(dir / "in.txt", std::ios::binary) << text;
    // The message is reset for each read, but request is not: a second read must itself replace
    // what the first one left there.
    message = "Non";
    return ReadRegressionInterfaceFile((dir / "in.txt").string(), request, message);
  }
  fs::path dir;
  T_REGIF_D request;
  std::string message;
};

TEST_F(RegressionInterfaceFileTest, KeywordsOptionsAndRows) {
  // The section "*Note" is unknown and its row is skipped; the second "*OutputFile" adds to the
  // rows of the first.
  ASSERT_TRUE(
      Read("*TestFile, /models/house.tvlq \n"
           "*Option,EN,VAL_UEX_UROW_UCOL,true,TRUE,no,42abc,free text,/reports\n"
           "*OutputFile\n"
           " table , /out/t.csv\n"
           "*Note\n"
           "ignored,/x\n"
           "*OutputFile\n"
           "graph,/out/g.png\n"));
  EXPECT_EQ("/models/house.tvlq", request.strTestFile);
  EXPECT_EQ(3, request.nLanguage);
  EXPECT_EQ(9, request.nTableLayout);
  // Upper and lower case are both taken as true, and "no" as false.
  EXPECT_TRUE(request.bSwitch1);
  EXPECT_TRUE(request.bSwitch2);
  EXPECT_FALSE(request.bSwitch3);
  // Only the leading digits of "42abc" count.
  EXPECT_EQ(42, request.nNumber);
  EXPECT_EQ("free text", request.strOption);
  EXPECT_EQ("/reports", request.strReportFolder);
  // Both lists grow together, so a command and its target share an index.
  EXPECT_EQ((std::vector<std::string>{"table", "graph"}), request.commands);
  EXPECT_EQ((std::vector<std::string>{"/out/t.csv", "/out/g.png"}), request.targets);
  // Lines after "*End" are not read, even malformed ones; "*Option" ends the output section.
  ASSERT_TRUE(Read("*OutputFile\n*TestFile,/m/a.tvlq\nrow,/x\n*Option,KR,,,,,,,/r\n*End\n*TestFile\nbad,row,here\n"));
  // The two rows of the first read must be gone, and "row,/x" must not be collected, as it follows
  // "*TestFile".
  EXPECT_TRUE(request.commands.empty());
  EXPECT_EQ(1, request.nLanguage);
}

TEST_F(RegressionInterfaceFileTest, FaultsAndUnsafePathsAreFormatErrors) {
  // The smallest valid input: eight option fields, of which the middle six may be empty but the
  // last, the report folder, may not. The bad texts below mostly change one thing in it.
  const std::string head = "*TestFile,/m/a.tvlq\n*Option,KR,,,,,,,/r\n";
  const char* bad[] = {
      "*TestFile\n*Option,KR,,,,,,,/r\n",      // one field
      "*TestFile,/m/a.tvlq\n*Option,KR,/r\n",  // an option line too short
      "*TestFile,/m/a.tvlq\n*Option,KR,,,,,,,/r\n*OutputFile\na,b,c\n",
      "*TestFile,m/a.tvlq\n*Option,KR,,,,,,,/r\n",      // relative
      "*TestFile,/m/../a.tvlq\n*Option,KR,,,,,,,/r\n",  // climbs
      "*TestFile,/m/a.tvlq\n*Option,KR,,,,,,,\n",       // no report folder
      "*TestFile,/m/a.tvlq\n",                          // no options at all
      "*TestFile,/m/a.tvlq\n*Option,KR,,,,,,,/r/../..\n",
      "*TestFile,/m//a.tvlq\n*Option,KR,,,,,,,/r\n",  // not in its normal form
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(kRegifFormatError, message);
  }
  // The unchanged head is accepted, so the failures above come from what was altered.
  EXPECT_TRUE(Read(head));
  message = "Non";
  EXPECT_FALSE(ReadRegressionInterfaceFile((dir / "none.txt").string(), request, message));
  // A file that cannot be found has its own message, apart from the format error.
  EXPECT_EQ(kRegifNotFind, message);
  // An empty output section answers "*End" and an empty line.
  ASSERT_TRUE(Read(head + "*OutputFile\n"));
  ASSERT_TRUE(WriteRegressionOutputFile((dir / "out.txt").string(), request, message));
  std::ifstream in(dir / "out.txt", std::ios::binary);
  EXPECT_EQ("*End\r\n\r\n", std::string(std::istreambuf_iterator<char>(in), {}));
  // Missing folders are not created; the write fails with its own message.
  EXPECT_FALSE(WriteRegressionOutputFile((dir / "no/such/out.txt").string(), request, message));
  EXPECT_EQ(kRegifNotWrite, message);
}

}  // namespace
