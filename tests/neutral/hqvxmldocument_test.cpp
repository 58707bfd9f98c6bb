// The building neutral file: what an export writes, and that a failure never costs the user the
// file that was there.
#include "src/neutral/hqvxmldocument.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <new>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "platform/base/exchangetest.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/xmlelements.h"
#include "shippedcatalogue.h"
#include "src/neutral/hqvdbconverter.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(CALYRA_FIXTURES_DIR) / "neutral" / "empty-model.hqv";

// Gives each test its own folder and records the text of each modal request instead of waiting for
// a user. Tests can then check how often an export reported something and what it said.
class NeutralFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The handler holds the fixture's address, so TearDown has to remove it before the fixture is
    // destroyed. It answers IDOK at once, which keeps the run from blocking.
    SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  void TearDown() override {
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
  }

  // Names are sorted because a directory iterator promises no order. Comparing the whole list also
  // reveals a leftover temporary file.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  CTempFolder tmp;
  std::vector<std::string> messages;
};

// A converter whose steps answer as told, or throw.
class CFakeConverter : public CHQV_DBConverter {
 public:
  // Refuse returns FALSE like a step that gives up quietly, while Throw leaves by an exception.
  // The export test expects no message for the first and one for the second.
  enum class EStep { Answer, Refuse, Throw };
  CFakeConverter(EStep model, EStep design) : m_model(model), m_design(design) {}
  BOOL MakeModelData() override { return Do(m_model); }
  BOOL MakeDesignData() override { return Do(m_design); }

 private:
  static BOOL Do(EStep step) {
    if (step == EStep::Throw) throw std::runtime_error("record table broken");
    return step == EStep::Answer ? TRUE : FALSE;
  }
  EStep m_model, m_design;
};

// A sink that throws on its nth write.
class CThrowingSink : public CFileBase {
 public:
  BOOL Write_String(const std::string& text) override {
    // The counter rises before the test, so writes 1 and 2 go through and the third throws, when
    // output has already begun.
    if (++m_nWrites == 3) throw std::bad_alloc();
    return CFileBase::Write_String(text);
  }

 private:
  int m_nWrites = 0;
};

// Under root, file accesses run as the user "nobody" while it lives (the file-system user id of
// the thread); otherwise it changes nothing.
class CScopedFsUser {
 public:
  // The decision is stored so that the destructor undoes exactly what was done here. For root,
  // moving the file-system user id away from 0 also drops the capabilities that bypass permission
  // checks, while the effective user id stays 0 and allows the switch back.
  CScopedFsUser() : m_bSwitched(geteuid() == 0) {
    if (m_bSwitched) setfsuid(65534);
  }
  ~CScopedFsUser() {
    if (m_bSwitched) setfsuid(0);
  }
  // A copy would switch back to root in its own destructor, while the original is still meant to
  // be in force.
  CScopedFsUser(const CScopedFsUser&) = delete;
  CScopedFsUser& operator=(const CScopedFsUser&) = delete;

 private:
  bool m_bSwitched;
};

TEST_F(NeutralFileTest, AnEmptyModelWritesTheGoldenBytesWhateverTheLocaleAndZone) {
  const fs::path first = tmp.Path() / "first.hqv";
  const fs::path second = tmp.Path() / "second.hqv";
  EXPECT_TRUE(CHQV_XmlDocument().Save(first.string()));
  {
    CScopedEnv lc("LC_ALL", "de_DE.UTF-8");
    CScopedEnv tz("TZ", "Asia/Seoul");
    CScopedCommaLocale comma;
    // The C library takes over a changed TZ when tzset runs. The second call, after the block,
    // does the same for the restored value.
    tzset();
    EXPECT_TRUE(CHQV_XmlDocument().Save(second.string()));
  }
  tzset();
  EXPECT_TRUE(messages.empty());
  const std::string bytes = ReadWholeFile(first);
  // The first file is held against the golden bytes and the second against the first, so a failure
  // shows whether the format changed or the locale or zone leaked in.
  EXPECT_EQ(bytes, ReadWholeFile(kGolden));
  EXPECT_EQ(ReadWholeFile(second), bytes);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"first.hqv", "second.hqv"}));

  // Read back: the declaration alone on the first line, then the container.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "<?xml version = '1.0' encoding = 'euc-kr' standalone = 'yes' ?>");
  pugi::xml_document xml;
  // The text is converted first because pugixml does not decode EUC-KR.
  ASSERT_TRUE(xml.load_string(EucKrToUtf8(bytes).c_str()));
  const pugi::xml_node root = xml.child("DBPool");
  std::vector<std::string> attrs;
  for (const pugi::xml_attribute a : root.attributes()) attrs.push_back(a.name());
  EXPECT_EQ(attrs, (std::vector<std::string>{"name", "xmlns:xsd", "xmlns:xsi"}));
  std::vector<std::string> databases;
  std::vector<std::string> kinds;
  for (const pugi::xml_node pair : root.child("Pairs").children()) {
    EXPECT_STREQ(pair.name(), "Pair");
    EXPECT_STREQ(pair.first_child().name(), "Key");
    EXPECT_STREQ(pair.last_child().name(), "Value");
    databases.push_back(pair.child_value("Key"));
    EXPECT_STREQ(pair.child("Value").attribute("Version").value(), "100");
    ASSERT_TRUE(pair.child("Value").child("Pairs"));
    // Every table: its key the kind and "Table", its type "T_" and the kind.
    for (const pugi::xml_node table : pair.child("Value").child("Pairs").children()) {
      const std::string key = table.child_value("Key");
      // Guards the subtraction below, which would wrap around for a key shorter than "Table". For
      // "StoryTable", 10 - 5 leaves "Story", and the type must then be "T_Story".
      ASSERT_GT(key.size(), 5u);
      const std::string kind = key.substr(0, key.size() - 5);
      EXPECT_EQ(key.substr(kind.size()), "Table");
      EXPECT_EQ(table.child("Value").attribute("xsi:type").value(), "T_" + kind);
      kinds.push_back(kind);
      const auto records = table.child("Value").child("Pairs").children();
      // Even an empty model has one building record and one design code record; the other tables
      // must be there but hold none.
      const bool bHasOne = kind == "BuildingInfo" || kind == "DesignCode";
      EXPECT_EQ(std::distance(records.begin(), records.end()), bHasOne ? 1 : 0) << kind;
    }
  }
  EXPECT_EQ(databases, (std::vector<std::string>{"ModelDB", "DesignDB"}));
  // The kinds of both databases run on in one list, so this fixes the order of the tables as well
  // as their presence.
  EXPECT_EQ(kinds, (std::vector<std::string>{
                       "BuildingInfo", "Story", "Node", "Element", "Beam", "Column", "Brace", "Wall", "Slab", "Stair",
                       "SlabOpen", "IsoFoot", "MatFoot", "LineFoot", "PileFoot", "Pedestal", "Section", "Material",
                       "BeamGroup", "ColumnGroup", "WallGroup", "SlabGroup", "BraceGroup", "StairGroup",
                       "IsoFootGroup", "LineFootGroup", "PileFootGroup", "BeamSubGroup", "ColumnSubGroup",
                       "WallSubGroup", "SlabSubGroup", "BraceSubGroup", "RcDesignBeam", "RcDesignColumn",
                       "RcDesignBrace", "RcDesignWall", "RcDesignRahmenSlab", "RcDesignFlatSlab",
                       "RcDesignFlatSlabPart", "RcDesignStair", "RcDesignIsoFoot", "RcDesignMatFoot",
                       "RcDesignMatFootPart", "RcDesignLineFoot", "RcDesignPileFoot", "DesignCode"}));
  // The design codes: key 1, the composite code empty, the foundation code the concrete one.
  const pugi::xml_node code = root.child("Pairs").last_child().child("Value").child("Pairs").last_child().child(
      "Value").child("Pairs").first_child();
  // The node was reached as the last table of the last database, so it relies on the order checked
  // above. If that order is broken, pugixml yields null nodes with empty text, and these checks
  // fail without a crash.
  EXPECT_STREQ(code.child("Key").child_value("Value"), "1");
  EXPECT_STREQ(code.child("Key").attribute("xsi:type").value(), "S_DesignCode_K");
  EXPECT_STREQ(code.child("Value").child_value("DesignSRCCode"), "");
  // One side is made a std::string so that the contents are compared, not two pointers.
  EXPECT_EQ(std::string(code.child("Value").child_value("DesignFootingCode")),
            code.child("Value").child_value("DesignRCCode"));
}

TEST_F(NeutralFileTest, AFailedExportLeavesThePreviousFileAndNothingElse) {
  using EStep = CFakeConverter::EStep;
  const fs::path target = tmp.Write("model.hqv", "the user's previous export");
  struct {
    const char* what;
    EStep model, design;
    // A factory rather than a sink, because the document takes ownership and each case needs its
    // own. Null means that the document is given no sink.
    std::unique_ptr<CFileBase> (*sink)();
    size_t nMessages;
    const char* cause;  // in the message
  } cases[] = {
      {"the model step refuses", EStep::Refuse, EStep::Answer, nullptr, 0, nullptr},
      {"the design step refuses", EStep::Answer, EStep::Refuse, nullptr, 0, nullptr},
      {"the model step throws", EStep::Throw, EStep::Answer, nullptr, 1, "record table broken"},
      {"the sink refuses half way", EStep::Answer, EStep::Answer,
       [] { return std::unique_ptr<CFileBase>(new CFailingSink(6)); }, 0, nullptr},
      {"the sink throws half way", EStep::Answer, EStep::Answer,
       [] { return std::unique_ptr<CFileBase>(new CThrowingSink); }, 1, "std::bad_alloc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    CHQV_XmlDocument doc(c.sink ? c.sink() : nullptr, std::make_unique<CFakeConverter>(c.model, c.design));
    // Save has to turn exceptions from the converter and the sink into FALSE; one that escaped
    // would fail the test here.
    EXPECT_FALSE(doc.Save(target.string()));
    EXPECT_EQ(ReadWholeFile(target), "the user's previous export");
    EXPECT_EQ(Entries(), std::vector<std::string>{"model.hqv"});
    // Fatal on a wrong count, because messages[0] is read next and must exist.
    ASSERT_EQ(messages.size(), c.nMessages);
    if (c.cause) {
      EXPECT_NE(messages[0].find(c.cause), std::string::npos) << messages[0];
    }
  }
  // Without a previous file nothing is made either.
  messages.clear();
  const fs::path fresh = tmp.Path() / "fresh.hqv";
  CHQV_XmlDocument doc(nullptr, std::make_unique<CFakeConverter>(EStep::Refuse, EStep::Answer));
  EXPECT_FALSE(doc.Save(fresh.string()));
  EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(NeutralFileTest, AFileThatCannotBeWrittenIsReportedOnceWithItsPathAndCause) {
  const fs::path folderTarget = tmp.Path() / "folder.hqv";
  fs::create_directory(folderTarget);
  const fs::path previous = tmp.Write("full.hqv", "previous");
  // Open to everyone, so that for this file the size limit is the one thing that can stop the
  // write, even under the switched user.
  fs::permissions(previous, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  // A file the user made read-only in a folder anyone may write: renaming over it would work.
  const fs::path readOnly = tmp.Write("read-only.hqv", "kept");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The switched user must be able to create files here, otherwise the other cases would fail with
  // EACCES instead of their own cause.
  fs::permissions(tmp.Path(), fs::perms::all);
  // A folder only its owner may write.
  const fs::path locked = tmp.Path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  struct {
    const char* what;
    fs::path path;
    rlim_t sizeLimit;  // 0: none
    // An errno value; its strerror text must appear in the message.
    int cause;
  } cases[] = {
      {"a missing folder", tmp.Path() / "no-such-folder" / "m.hqv", 0, ENOENT},
      {"a folder of the target's name", folderTarget, 0, EISDIR},
      {"a folder that cannot be written", locked / "m.hqv", 0, EACCES},
      {"a disk that takes only 100 bytes", previous, 100, EFBIG},
      {"a read-only file", readOnly, 0, EACCES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with EFBIG instead, so this must come before the limit is
    // lowered.
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    if (c.sizeLimit) {
      struct rlimit lim = old;
      // Just the soft limit is lowered. The hard limit stays as it was, because an unprivileged
      // process could not raise it again.
      lim.rlim_cur = c.sizeLimit;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    }
    BOOL ok;
    {
      CScopedFsUser nobody;  // root writes every file: the check runs as another user
      ok = CHQV_XmlDocument().Save(c.path.string());
    }
    // The limit holds for the whole process, including a log file that the test output may go to,
    // so it is lifted before the checks can print. The signal follows, once no small limit is left
    // to trigger it.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(c.path.string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(std::strerror(c.cause)), std::string::npos) << messages[0];
    // The same list holds after each case: no temporary file stays behind, and the missing folder
    // is not created.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.hqv", "full.hqv", "locked", "read-only.hqv"}));
    EXPECT_EQ(ReadWholeFile(previous), "previous");
    EXPECT_EQ(ReadWholeFile(readOnly), "kept");
    EXPECT_TRUE(fs::is_empty(folderTarget));
    EXPECT_TRUE(fs::is_empty(locked));
  }
}

// Writes the files that the CTest entry "neutral_file_xmllint" hands to xmllint: an export, and
// a tree whose texts need escaping, EUC-KR and character references. Skipped without the folder.
TEST(NeutralFileXmllint, WritesFilesForTheValidator) {
  const char* dir = std::getenv("CALYRA_XMLLINT_DIR");
  if (!dir) GTEST_SKIP() << "run by the CTest entry neutral_file_xmllint";
  ASSERT_TRUE(CHQV_XmlDocument().Save((fs::path(dir) / "empty-model.hqv").string()));

  CFileBase sink;
  std::ofstream out(fs::path(dir) / "texts.hqv", std::ios::binary);
  sink.SetFile(&out);
  T_ELEMS_XML root;
  root.Initialize();
  root.strName = "DBPool";
  // Holds the five characters that XML has predefined entities for.
  root.strText = "A&B<C>\"'";
  // The syllable 똠 is not among those of the KS X 1001 set behind EUC-KR, so it needs a character
  // reference. Here it stands in an attribute, below in an element's text.
  root.AddAttr("name", "RC : 철근콘크리트구조 & 똠");
  // XML 1.0 allows the character U+0001 neither raw nor as a reference, so the validator would
  // reject a file that carried it through.
  root.AddElem("Name", "똠 \x01");
  CXmlElements tree(&sink);
  tree.SetElements(root);
  // The tree writes just its elements, so the declaration has to be put in front of it by hand.
  ASSERT_TRUE(sink.Write_String(CHQV_XmlDocument::GetDeclaration()));
  ASSERT_NE(tree.WriteElements(), 0);
}

}  // namespace
