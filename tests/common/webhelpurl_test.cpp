/*
 * Checks how help page addresses are read from HelpURL.dat in the program folder and found for a
 * dialog's help context. The table is loaded by the first Instance call and then kept, so a test
 * has to write the file before it calls Instance or Page, and the fixture releases the table
 * before and after each test. A lookup takes the context relative to the help base and, when that
 * finds no page, asks s_activeModeDialog for another id. Message boxes are collected by a modal
 * handler, so both the error text and the absence of errors can be checked.
 */
#include "src/common/webhelpurl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/modal.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"

namespace {

// Start of every address made before a Prefix line has been read.
const std::string kDefault = std::string(CWebHelpURL::kDefaultManualAddress) + "100";

class WebHelpURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CWebHelpURL::Release();
    CProduct::SetProgramPathForTest(m_tmp.Path());
    m_oldHandler = SetModalHandler([this](const ModalRequest& req) {
      m_boxes.push_back(req);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
  }
  // The mode hook and the program path are static, so a value left here would reach the next test.
  void TearDown() override {
    CWebHelpURL::Release();
    CWebHelpURL::s_activeModeDialog = nullptr;
    CProduct::SetProgramPathForTest({});
    SetModalHandler(m_oldHandler);
  }

  void WriteHelpFile(const std::string& text) { m_tmp.Write("HelpURL.dat", text); }

  // The page of a dialog's F1, or "-" when there is none.
  static std::string Page(DWORD dialogId) {
    // Works because a failed lookup leaves the string as it was.
    std::string url = "-";
    CWebHelpURL::Instance()->GetHelpURL(CWebHelpURL::kHelpIdBase + dialogId, url);
    return url;
  }

  CTempFolder m_tmp;
  ModalHandler m_oldHandler;
  std::vector<ModalRequest> m_boxes;
};

// The position of a line matters: an address takes the prefix in force when its line is read, so
// key 100 keeps the default although a Prefix follows, and keys 19 and 20 take the second one.
TEST_F(WebHelpURLTest, LinesOfTheFileBecomePages) {
  // Starts with a UTF-8 byte order mark and mixes both kinds of line end; neither may become part
  // of a key or a page.
  WriteHelpFile(
      "\xEF\xBB\xBF"
      "100;before/prefix.html\r\n"
      "no separator line\n"
      "  12  ;  first.html  \n"
      "Prefix; https://help.example/ko/ \n"
      "200;page200.html\n"
      "12;second.html\n"
      "13abc;letters-after.html\n"
      "abc;letters-only.html\n"
      "0;zero.html\n"
      "+14;plus.html\n"
      "15;p,a,g,e,.html\n"
      "16;,,,\n"
      "21; , ,\n"
      "17;\n"
      "18;a;b.html\n"
      "-300;below-base.html\n"
      "PREFIX;https://other.example/\n"
      "19;after-second-prefix.html\r\n"
      "20;last-line-without-end.html");
  // Instance has already loaded the file once; this second load is made for its return value.
  ASSERT_TRUE(CWebHelpURL::Instance()->Load());
  // A key is the number its text starts with, so "13abc" is 13. Key -300 wraps to 4294966996 as a
  // DWORD, and adding the help base wraps it back to 300 below the base. For key 21 the value is
  // trimmed to ", ,", and losing its commas leaves one space, which still counts as a page.
  const struct {
    DWORD key;
    std::string page;
  } cases[] = {
      {100, kDefault + "before/prefix.html"},            // before any Prefix: the manual's address + "100"
      {12, "https://help.example/ko/100second.html"},    // trimmed key; the second line wins
      {200, "https://help.example/ko/100page200.html"},  // prefix + "100" + value, no separator
      {13, "https://help.example/ko/100letters-after.html"},
      {14, "https://help.example/ko/100plus.html"},
      {15, "https://help.example/ko/100page.html"},  // commas removed
      {16, "-"},                                     // only commas: empty value
      {21, "https://help.example/ko/100 "},          // trimmed before the commas go
      {17, "-"},
      {18, "https://help.example/ko/100a;b.html"},  // the first ';' splits
      {static_cast<DWORD>(-300), "https://help.example/ko/100below-base.html"},
      {19, "https://other.example/100after-second-prefix.html"},  // Prefix in any case
      {20, "https://other.example/100last-line-without-end.html"},
      {0, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Page(c.key), c.page) << "key " << static_cast<int>(c.key);
  EXPECT_TRUE(m_boxes.empty());
}

// With the base 0x20000, context 131372 finds key 300 and context 131067 finds key -5.
TEST_F(WebHelpURLTest, ContextIsTheDialogIdAboveTheHelpBase) {
  WriteHelpFile("Prefix;https://h/\n300;dialog300.html\n-5;minus.html\n");
  std::string url = "unchanged";
  EXPECT_TRUE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 300, url));
  EXPECT_EQ(url, "https://h/100dialog300.html");
  EXPECT_TRUE(CWebHelpURL::Instance()->GetHelpURL(0x20000 - 5, url));
  EXPECT_EQ(url, "https://h/100minus.html");
  url = "unchanged";
  EXPECT_FALSE(CWebHelpURL::Instance()->GetHelpURL(300, url));  // not relative to the base
  EXPECT_FALSE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 301, url));
  EXPECT_EQ(url, "unchanged");
}

// The hook is only a fallback: it is needed for 999, which has no entry, and not for 300, which
// has one.
TEST_F(WebHelpURLTest, DockedModeDialogIsLookedUpByItsOwnId) {
  WriteHelpFile("Prefix;https://h/\n300;dialog300.html\n7001;mode7001.html\n");
  std::string url = "unchanged";
  CWebHelpURL::s_activeModeDialog = [](DWORD& id) {
    id = 7001;
    return true;
  };
  EXPECT_TRUE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 300, url));  // the dialog's own entry first
  EXPECT_EQ(url, "https://h/100dialog300.html");
  EXPECT_TRUE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 999, url));
  EXPECT_EQ(url, "https://h/100mode7001.html");

  CWebHelpURL::s_activeModeDialog = [](DWORD& id) {
    id = 0x20000 + 300;  // an id is never taken relative to the help base here
    return true;
  };
  url = "unchanged";
  EXPECT_FALSE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 999, url));
  // The id has a page, but the return value decides whether it is looked up.
  CWebHelpURL::s_activeModeDialog = [](DWORD& id) {
    id = 7001;
    return false;  // no mode, or no active mode window
  };
  EXPECT_FALSE(CWebHelpURL::Instance()->GetHelpURL(0x20000 + 999, url));
  EXPECT_EQ(url, "unchanged");
}

TEST_F(WebHelpURLTest, MissingFileIsReportedOncePerRun) {
  // No file has been written yet, so this call fails to load and raises the one box.
  CWebHelpURL* table = CWebHelpURL::Instance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CWebHelpURL::Instance(), table);  // kept although loading failed
  WriteHelpFile("300;too-late.html\n");       // never reloaded while the program runs
  EXPECT_EQ(Page(300), "-");

  // Still one box after two direct Instance calls and the one inside Page.
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0].kind, "MessageBox");
  EXPECT_EQ(m_boxes[0].type, MB_OK);
  EXPECT_EQ(m_boxes[0].text,
            "Error: Help file(" + (m_tmp.Path() / "HelpURL.dat").string() + ") does not exist!");

  // A new run (after the exit released it) reads the file that is there now.
  CWebHelpURL::Release();
  EXPECT_EQ(Page(300), kDefault + "too-late.html");
  EXPECT_EQ(m_boxes.size(), 1u);
}

// Load drops the old entries even when it then fails, so a page found earlier is gone. The single
// box comes from the second load, as the first one succeeded.
TEST_F(WebHelpURLTest, LoadingAgainStartsFromAnEmptyTable) {
  WriteHelpFile("Prefix;https://h/\n300;a.html\n");
  CWebHelpURL* table = CWebHelpURL::Instance();
  std::filesystem::remove(m_tmp.Path() / "HelpURL.dat");
  EXPECT_FALSE(table->Load());
  EXPECT_EQ(Page(300), "-");
  EXPECT_EQ(m_boxes.size(), 1u);
}

}  // namespace
