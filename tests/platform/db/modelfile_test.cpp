// The model file: round trip, refusal of damaged and foreign files, safe saving, the trailer.
#include "platform/db/modelfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "dbtesthelpers.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbdoc.h"

namespace fs = std::filesystem;

namespace {

// Message texts as "<key> %s", so a message shows which key it used and what it named.
std::string KeyWithArg(const std::string& key) { return key + " %s"; }

std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&KeyWithArg);
    CDBDoc::SetSaveTrailerHook({});
    ASSERT_TRUE(saved.OnNewDocument());
    BuildSmallModel(*saved.GetMDBCtrl()->GetDB());
    file = tmp.Path() / "model.tvlq";
    ASSERT_TRUE(saved.OnSaveDocument(file.string()));
    bytes = ReadWholeFile(file);

    // The document that is open when a file is refused: a model of its own, with history.
    ASSERT_TRUE(open.OnNewDocument());
    ASSERT_TRUE(OpenDB()->GetClassPont()->TR_Add(100, {5, 5, 5}));
    openBefore = Snap(*OpenDB());
    modal.requests.clear();
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBDoc::SetSaveTrailerHook({});
  }

  DB_CDataBase* OpenDB() { return open.GetMDBCtrl()->GetDB(); }

  // Opening content must fail with one message of the key naming the file, and leave the open
  // model, its history and its state as they were.
  void ExpectRefused(const std::string& content, const std::string& key, const std::string& what) {
    SCOPED_TRACE(what);
    const fs::path bad = tmp.Write("bad.tvlq", content);
    modal.requests.clear();
    EXPECT_FALSE(open.OnOpenDocument(bad.string()));
    ASSERT_EQ(modal.requests.size(), 1u);
    EXPECT_EQ(modal.requests[0].text, key + " " + bad.string());
    EXPECT_EQ(Snap(*OpenDB()), openBefore);
    EXPECT_EQ(OpenDB()->GetUndoCtrl()->GetUndoCount(), 1);
    EXPECT_TRUE(open.IsModified());
    EXPECT_EQ(CDBDoc::m_pDBDoc, &open);
  }

  CTempFolder tmp;
  RecordingModal modal;
  CDBDoc saved;
  CDBDoc open;
  fs::path file;
  std::string bytes;
  ModelSnapshot openBefore;
};

}  // namespace

TEST_F(ModelFileTest, SaveThenOpenGivesTheSameRecordsAndNoHistory) {
  EXPECT_EQ(bytes.compare(0, 8, "CALYRAMF"), 0);
  EXPECT_FALSE(saved.IsModified());

  ASSERT_TRUE(open.OnOpenDocument(file.string()));
  EXPECT_EQ(Snap(*OpenDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
  EXPECT_EQ(OpenDB()->GetUndoCtrl()->GetUndoCount(), 0);
  EXPECT_FALSE(open.IsModified());
  EXPECT_TRUE(open.IsPreMode());
  EXPECT_EQ(CDBDoc::m_pDBDoc, &open);
  EXPECT_TRUE(modal.requests.empty());

  // Writing the opened model again gives the same bytes, and keeps the file's permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(open.OnSaveDocument(file.string()));
  EXPECT_EQ(ReadWholeFile(file), bytes);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries(tmp.Path()), std::vector<std::string>{"model.tvlq"});
}

TEST_F(ModelFileTest, EveryTruncatedFileIsRefused) {
  for (size_t len = 0; len < bytes.size(); ++len) {
    const char* key = len == 0 ? "IDS_DB_FILE_NOT_MODEL_s" : "IDS_DB_FILE_DAMAGED_s";
    ExpectRefused(bytes.substr(0, len), key, "length " + std::to_string(len));
  }
}

TEST_F(ModelFileTest, AFlippedBitAnywhereIsRefused) {
  const size_t endBlock = bytes.size() - CModelFile::kBlockHeaderSize;
  struct {
    const char* where;
    size_t pos;
    unsigned char mask;
  } cases[] = {
      {"magic", 0, 0x01},
      {"format version", 8, 0x01},
      {"header checksum", 13, 0x80},
      {"block database", 16, 0x01},
      {"block class id", 20, 0x02},
      {"record layout version", 24, 0x01},
      {"record count", 28, 0x01},
      {"length, low byte", 32, 0x01},
      {"length, high byte", 39, 0x80},
      {"block checksum", 40, 0x10},
      {"first key", 44, 0x01},
      {"string length", 48, 0x40},
      {"last data byte", endBlock - 1, 0x01},
      {"end block marker", endBlock, 0x01},
      {"end block checksum", bytes.size() - 1, 0x01},
  };
  for (const auto& c : cases) {
    std::string bad = bytes;
    bad[c.pos] = static_cast<char>(bad[c.pos] ^ c.mask);
    ExpectRefused(bad, c.pos < 8 ? "IDS_DB_FILE_NOT_MODEL_s" : "IDS_DB_FILE_DAMAGED_s", c.where);
  }

  // And every other bit of the file, read straight from memory.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::vector<unsigned char> bad(data, data + bytes.size());
  for (size_t i = 0; i < bad.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      bad[i] ^= static_cast<unsigned char>(1 << bit);
      DB_CDataBase db, dbPost(DBKIND_POST);
      EXPECT_NE(CModelFile::Decode(bad.data(), bad.size(), db, dbPost), EModelFileStatus::Ok) << i << ":" << bit;
      EXPECT_TRUE(db.IsEmpty());
      bad[i] ^= static_cast<unsigned char>(1 << bit);
    }
  }
}

TEST_F(ModelFileTest, ForeignMissingAndNewerFilesAreRefusedWithTheirOwnMessage) {
  ExpectRefused("just some text, not a model\n", "IDS_DB_FILE_NOT_MODEL_s", "text file");

  std::string newer = bytes;
  newer[8] = 2;  // format 2, with a header checksum that fits it
  const std::uint32_t crc = DBCrc32(newer.data(), 12);
  for (int i = 0; i < 4; ++i) newer[12 + i] = static_cast<char>(crc >> (8 * i));
  ExpectRefused(newer, "IDS_DB_FILE_NEWER_VERSION_s", "newer format");

  modal.requests.clear();
  const fs::path missing = tmp.Path() / "missing.tvlq";
  EXPECT_FALSE(open.OnOpenDocument(missing.string()));
  ASSERT_EQ(modal.requests.size(), 1u);
  EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_OPEN_FAILED_s " + missing.string());
  EXPECT_EQ(Snap(*OpenDB()), openBefore);
}

TEST_F(ModelFileTest, AnInterruptedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(50, {1, 2, 3}));
  struct {
    const char* what;
    CModelFile::TrailerHook hook;
    rlim_t sizeLimit;  // 0: none
  } cases[] = {
      {"trailer refuses", [](std::ostream&) { return false; }, 0},
      {"trailer writes half, then refuses",
       [](std::ostream& os) {
         os << std::string(100000, 'p');
         return false;
       },
       0},
      {"trailer throws", [](std::ostream&) -> bool { throw std::runtime_error("no picture"); }, 0},
      {"the disk takes only 100 bytes", {}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modal.requests.clear();
    CDBDoc::SetSaveTrailerHook(c.hook);
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    if (c.sizeLimit) {
      struct rlimit lim = old;
      lim.rlim_cur = c.sizeLimit;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    }
    const BOOL ok = saved.OnSaveDocument(file.string());
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadWholeFile(file), bytes);
    EXPECT_EQ(FolderEntries(tmp.Path()), std::vector<std::string>{"model.tvlq"});
    ASSERT_EQ(modal.requests.size(), 1u);
    EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_SAVE_FAILED_s " + file.string());
    EXPECT_TRUE(saved.IsModified());
  }

  modal.requests.clear();
  CDBDoc::SetSaveTrailerHook({});
  EXPECT_FALSE(saved.OnSaveDocument((tmp.Path() / "no-such-folder" / "m.tvlq").string()));
  EXPECT_EQ(FolderEntries(tmp.Path()), std::vector<std::string>{"model.tvlq"});
  EXPECT_EQ(modal.requests.size(), 1u);
}

TEST_F(ModelFileTest, BytesAfterTheEndBlockAreIgnored) {
  // The preview trailer: a picture and its 56-byte record after the model.
  std::streamoff trailerAt = -1;
  CDBDoc::SetSaveTrailerHook([&](std::ostream& os) {
    trailerAt = os.tellp();
    os << std::string(300, '\x89') << std::string(40, '\0') << "#?VELOR-IMAGE!@#";
    return true;
  });
  ASSERT_TRUE(saved.OnSaveDocument(file.string()));
  EXPECT_EQ(trailerAt, static_cast<std::streamoff>(bytes.size())) << "the hook is told where it writes";
  EXPECT_EQ(ReadWholeFile(file).size(), bytes.size() + 356);

  ASSERT_TRUE(open.OnOpenDocument(file.string()));
  EXPECT_EQ(Snap(*OpenDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
  EXPECT_TRUE(modal.requests.empty());

  // A trailer that happens to look like another block is not read either.
  const fs::path withCopy = tmp.Write("twice.tvlq", bytes + bytes);
  CDBDoc other;
  ASSERT_TRUE(other.OnOpenDocument(withCopy.string()));
  EXPECT_EQ(Snap(*other.GetMDBCtrl()->GetDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
}

TEST(ModelFileMessages, EveryMessageKeyHasAKoreanTextThatNamesTheFile) {
  ASSERT_TRUE(CMsgDll::LoadCatalogue(fs::path(CALYRA_SOURCE_DIR) / "res" / "messages.json"));
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  for (auto status : {EModelFileStatus::CannotOpen, EModelFileStatus::NotModelFile, EModelFileStatus::NewerVersion,
                      EModelFileStatus::Damaged, EModelFileStatus::WriteFailed}) {
    const std::string key = CModelFile::GetMessageKey(status);
    const std::string text = CMsgDll::pfuncLoadStr(key);
    EXPECT_NE(text, key);
    EXPECT_NE(text.find("%s"), std::string::npos) << key;
    EXPECT_EQ(DBFormatMessage(text, "a%d.tvlq").find("%s"), std::string::npos);
  }
  CMsgDll::SetLoadStrFunc(nullptr);
  EXPECT_EQ(DBFormatMessage("100%% of '%s' %s", "m.tvlq"), "100% of 'm.tvlq' %s");
}
