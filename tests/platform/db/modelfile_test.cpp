// The model file: round trip, refusal of damaged and foreign files, safe saving, the trailer.
#include "platform/db/modelfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "dbtesthelpers.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classfgrp.h"
#include "platform/db/classfmat.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classspts.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeltables.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultmodes.h"
#include "shippedcatalogue.h"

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
    // The check before opening refuses it alike, without a message.
    EXPECT_EQ(CModelFile::GetMessageKey(CModelFile::Check(bad)), key);
    EXPECT_EQ(modal.requests.size(), 1u);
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
  EXPECT_EQ(CModelFile::Check(file), EModelFileStatus::Ok);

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
  newer[8] = static_cast<char>(CModelFile::kFormatVersion + 1);  // a later format, with a header checksum that fits it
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

// With no model open, the check before an open reads the model and keeps it: the open of the
// same file, unchanged since, takes it instead of reading the file again. A file that changed,
// another check, or a forgotten check make the open read the file.
TEST_F(ModelFileTest, ACheckKeepsItsModelOnlyForTheOpenOfTheSameUnchangedFile) {
  const std::string zeros(bytes.size(), '\0');
  // Writes content over the file's bytes (the same file, the same size); with bKeepTime its
  // modification time is put back, so that only the bytes tell it changed.
  auto overwrite = [&](const std::string& content, bool bKeepTime) {
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
    if (bKeepTime) {
      const timespec times[2] = {st.st_atim, st.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    } else {
      const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
      ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
  };
  const ModelSnapshot model = Snap(*saved.GetMDBCtrl()->GetDB());
  const fs::path other = tmp.Write("other.tvlq", bytes);
  struct Case {
    const char* what;
    const fs::path* pAhead;  // the file read ahead, before the check
    bool bKeep;         // the check keeps its model
    bool bForget;       // the check is forgotten before the open
    bool bOtherCheck;   // another file is checked before the open
    bool bKeepTime;     // the zeros written over the file leave its time as it was
    bool bOpens;        // the open takes the kept model
  };
  for (const Case& c : {Case{"kept, unchanged", nullptr, true, false, false, true, true},
                        Case{"kept, written since", nullptr, true, false, false, false, false},
                        Case{"kept, then forgotten", nullptr, true, true, false, true, false},
                        Case{"kept, then another file checked", nullptr, true, false, true, true, false},
                        Case{"not kept", nullptr, false, false, false, true, false},
                        Case{"read ahead, unchanged", &file, true, false, false, true, true},
                        Case{"read ahead, written since", &file, true, false, false, false, false},
                        Case{"another file read ahead", &other, true, false, false, true, true},
                        Case{"read ahead, checked without keeping", &file, false, false, false, true, false}}) {
    SCOPED_TRACE(c.what);
    overwrite(bytes, false);
    CDBDoc doc;
    modal.requests.clear();
    if (c.pAhead) CDBDoc::ReadModelFileAhead(c.pAhead->string());
    ASSERT_TRUE(CDBDoc::CheckModelFile(file.string(), c.bKeep));
    if (c.bForget) CDBDoc::ForgetCheckedModel();
    if (c.bOtherCheck) ASSERT_TRUE(CDBDoc::CheckModelFile(other.string(), true));
    overwrite(zeros, c.bKeepTime);
    EXPECT_EQ(doc.OnOpenDocument(file.string()), c.bOpens ? TRUE : FALSE);
    if (c.bOpens) {
      EXPECT_EQ(Snap(*doc.GetMDBCtrl()->GetDB()), model);
      EXPECT_TRUE(modal.requests.empty());
      // Taken once: the next open reads the file.
      CDBDoc again;
      EXPECT_FALSE(again.OnOpenDocument(file.string()));
    } else {
      ASSERT_EQ(modal.requests.size(), 1u);
      EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_NOT_MODEL_s " + file.string());
    }
    CDBDoc::ForgetCheckedModel();
  }

  // A check that refuses the file keeps nothing and says why, as the lean check does, whether it
  // read the file or took the read ahead; a read ahead that no check takes is forgotten.
  overwrite(zeros, false);
  for (const bool bAhead : {false, true}) {
    modal.requests.clear();
    if (bAhead) CDBDoc::ReadModelFileAhead(file.string());
    EXPECT_FALSE(CDBDoc::CheckModelFile(file.string(), true));
    ASSERT_EQ(modal.requests.size(), 1u);
    EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_NOT_MODEL_s " + file.string());
  }
  CDBDoc::ReadModelFileAhead(other.string());
  CDBDoc::ForgetCheckedModel();
  overwrite(bytes, true);
  CDBDoc doc;
  EXPECT_TRUE(doc.OnOpenDocument(file.string()));
  EXPECT_EQ(Snap(*doc.GetMDBCtrl()->GetDB()), model);
}

// The read ahead hands the model it read to its hook on a thread of its own, before the check
// takes it: the records the hook saw are those the open puts in the document. A file the read
// refuses is not handed on, and a hook that throws changes nothing of the open.
TEST_F(ModelFileTest, TheReadAheadsHookSeesTheModelThatIsOpenedAndNoRefusedOne) {
  struct T_SEEN {
    std::thread::id thread;
    UINT nNodes = 0;
    uint64_t nStamp = 0;
  };
  std::vector<T_SEEN> seen;
  bool bThrow = false;
  CDBDoc::SetReadAheadHook([&](const DB_CDataBase& db) {
    seen.push_back({std::this_thread::get_id(), db.GetClassPont()->GetCount(), db.GetClassPont()->GetContentStamp()});
    if (bThrow) throw std::runtime_error("no counts");
  });
  const ModelSnapshot model = Snap(*saved.GetMDBCtrl()->GetDB());
  for (const bool bThrows : {false, true}) {
    SCOPED_TRACE(bThrows ? "the hook throws" : "the hook returns");
    seen.clear();
    bThrow = bThrows;
    CDBDoc::ReadModelFileAhead(file.string());
    ASSERT_TRUE(CDBDoc::CheckModelFile(file.string(), true));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].thread, std::this_thread::get_id());
    CDBDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(file.string()));
    EXPECT_EQ(Snap(*doc.GetMDBCtrl()->GetDB()), model);
    EXPECT_EQ(seen[0].nNodes, doc.GetMDBCtrl()->GetDB()->GetClassPont()->GetCount());
    EXPECT_EQ(seen[0].nStamp, doc.GetMDBCtrl()->GetDB()->GetClassPont()->GetContentStamp());
  }

  seen.clear();
  const fs::path bad = tmp.Write("bad.tvlq", bytes.substr(0, bytes.size() / 2));
  CDBDoc::ReadModelFileAhead(bad.string());
  EXPECT_FALSE(CDBDoc::CheckModelFile(bad.string(), true));
  EXPECT_TRUE(seen.empty());
  CDBDoc::SetReadAheadHook({});
  CDBDoc::ForgetCheckedModel();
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

namespace {

std::uint32_t U32At(const std::string& b, size_t pos) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + i])) << (8 * i);
  return v;
}

void PutU32(std::string& b, size_t pos, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<char>(v >> (8 * i));
}

// The offset of the block of a table of the modelling database.
size_t FindBlock(const std::string& b, std::uint32_t nClassID, std::uint32_t nDatabase = 0) {
  size_t pos = CModelFile::kHeaderSize;
  while (U32At(b, pos) != CModelFile::kEndBlock) {
    if (U32At(b, pos) == nDatabase && U32At(b, pos + 4) == nClassID) return pos;
    pos += CModelFile::kBlockHeaderSize + U32At(b, pos + 16);
  }
  ADD_FAILURE() << "no block of table " << nClassID;
  return pos;
}

// Makes a block's checksum fit its (changed) bytes again.
void FixBlockCrc(std::string& b, size_t block) {
  const size_t len = U32At(b, block + 16);
  std::uint32_t crc = DBCrc32(b.data() + block, 24);
  crc = DBCrc32(b.data() + block + CModelFile::kBlockHeaderSize, len, crc);
  PutU32(b, block + 24, crc);
}

// An opening whose list of keys alone takes 4 bytes a key of its table's block.
T_MEMB_D OpeningOfKeys(UINT nKeys) {
  T_MEMB_D opening = Memb(CClassMemb::MEMB_OPENING, 3, 7, 0, 0, 2, 0.0);
  for (UINT i = 0; i < nKeys; ++i) opening.keys2.push_back(i + 1);
  return opening;
}

// A model file's header and one block header claiming nLength bytes of data.
std::string HeaderAndBlockClaiming(std::uint64_t nLength) {
  std::string b(CModelFile::kHeaderSize + CModelFile::kBlockHeaderSize, '\0');
  std::memcpy(b.data(), CModelFile::kMagic, sizeof(CModelFile::kMagic));
  PutU32(b, 8, CModelFile::kFormatVersion);
  PutU32(b, 12, DBCrc32(b.data(), 12));
  const size_t h = CModelFile::kHeaderSize;
  PutU32(b, h + 4, CClassPont::m_nClassID);
  PutU32(b, h + 8, T_PONT_D::kVersion);
  PutU32(b, h + 16, static_cast<std::uint32_t>(nLength));
  PutU32(b, h + 20, static_cast<std::uint32_t>(nLength >> 32));
  return b;
}

// Gives the process at most `headroom` more address space than it uses now.
void CapAddressSpace(size_t headroom) {
  std::ifstream status("/proc/self/status");
  std::string line;
  size_t kb = 0;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) kb = std::stoul(line.substr(7));
  struct rlimit lim {};
  lim.rlim_cur = lim.rlim_max = kb * 1024 + headroom;
  setrlimit(RLIMIT_AS, &lim);
}

bool IsHeld(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace

// A table whose records grew still reads the files written before: the older records get the
// new fields' defaults. A layout older than the table knows is refused.
TEST_F(ModelFileTest, RecordsOfAnOlderLayoutTheTableStillKnowsAreRead) {
  DB_CDataBase* db = saved.GetMDBCtrl()->GetDB();
  auto* ldct = db->GetClass(CClassLdct::m_nClassID);
  ASSERT_NE(ldct, nullptr);
  T_LDCT_D rec;
  rec.bSeismicLoad = 1;
  rec.bTimeHistoryInput = 1;
  rec.bSnowLoad = 1;
  rec.bWindLoad = 1;
  rec.bSpectrumLoad = 1;
  rec.bSpectrumAnalysis = 1;
  ASSERT_TRUE(static_cast<CClassLdct*>(ldct)->TR_Add(1, rec));
  const fs::path path = tmp.Path() / "switches.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);

  // Rewrite the block as the first layout wrote it: the four switches of the end dropped.
  constexpr size_t kGrown = 4 * 4;
  const size_t block = FindBlock(b, CClassLdct::m_nClassID);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_LDCT_D::kVersion);
  ASSERT_GE(len, kGrown);
  b.erase(block + CModelFile::kBlockHeaderSize + len - kGrown, kGrown);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - kGrown));
  FixBlockCrc(b, block);

  // Version 0 lies below every layout the table reads.
  std::string older = b;
  PutU32(older, block + 8, 0);
  FixBlockCrc(older, block);
  ExpectRefused(older, "IDS_DB_FILE_DAMAGED_s", "a layout older than the table knows");

  const fs::path old = tmp.Write("old.tvlq", b);
  ASSERT_TRUE(open.OnOpenDocument(old.string()));
  const T_LDCT_D* read =
      static_cast<CClassLdct*>(open.GetMDBCtrl()->GetDB()->GetClass(CClassLdct::m_nClassID))->Find(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->bSeismicLoad, 1);
  EXPECT_EQ(read->bTimeHistoryInput, 1);
  EXPECT_EQ(read->bSnowLoad, 0);
  EXPECT_EQ(read->bWindLoad, 0);
  EXPECT_EQ(read->bSpectrumLoad, 0);
  EXPECT_EQ(read->bSpectrumAnalysis, 0);
}

TEST_F(ModelFileTest, NamesOfNodesAndMembersAreKeptAndTheLayoutBeforeThemOpensWithNone) {
  CDBDoc one;
  ASSERT_TRUE(one.OnNewDocument());
  DB_CDataBase* db = one.GetMDBCtrl()->GetDB();
  T_PONT_D node;
  node.x = 100.0;
  node.nNo = 7;
  T_MEMB_D column;
  column.nMembType = CClassMemb::MEMB_COLUMN;
  column.nNo = 3;
  column.nodes = {1};
  ASSERT_TRUE(db->GetClassPont()->TR_Add(1, node));
  ASSERT_TRUE(db->GetClassMemb()->TR_Add(1, column));
  const T_PONT_D savedNode = *db->GetClassPont()->Find(1);
  const T_MEMB_D savedColumn = *db->GetClassMemb()->Find(1);
  const fs::path path = tmp.Path() / "unnamed.tvlq";
  ASSERT_TRUE(one.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  // The layout before names: each single record without its name (an empty text's length) and
  // what came after it (a node's plan id).
  struct Grown {
    UINT nClassID;
    UINT nVersion;
    size_t nBytes;
  };
  for (const Grown& g : {Grown{CClassPont::m_nClassID, 4u, 8}, Grown{CClassMemb::m_nClassID, 3u, 4}}) {
    const size_t block = FindBlock(b, g.nClassID);
    const size_t len = U32At(b, block + 16);
    ASSERT_EQ(U32At(b, block + 8), g.nVersion);
    b.erase(block + CModelFile::kBlockHeaderSize + len - g.nBytes, g.nBytes);
    PutU32(b, block + 8, 2);
    PutU32(b, block + 16, static_cast<std::uint32_t>(len - g.nBytes));
    FixBlockCrc(b, block);
  }
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-unnamed.tvlq", b).string()));
  EXPECT_EQ(*OpenDB()->GetClassPont()->Find(1), savedNode);
  EXPECT_EQ(*OpenDB()->GetClassMemb()->Find(1), savedColumn);

  // Names typed since are saved with the records.
  T_PONT_D named = savedNode;
  named.strName = "N1";
  T_MEMB_D namedColumn = savedColumn;
  namedColumn.strName = "C1";
  ASSERT_TRUE(db->GetClassPont()->TR_Modify(1, named));
  ASSERT_TRUE(db->GetClassMemb()->TR_Modify(1, namedColumn));
  ASSERT_TRUE(one.OnSaveDocument(path.string()));
  ASSERT_TRUE(open.OnOpenDocument(path.string()));
  EXPECT_EQ(OpenDB()->GetClassPont()->Find(1)->strName, "N1");
  EXPECT_EQ(OpenDB()->GetClassMemb()->Find(1)->strName, "C1");
}

// Plan ids of nodes, finish groups and the group of a finish material are saved; nodes and
// materials of the layout before them open with none.
TEST_F(ModelFileTest, PlanIdsAndFinishGroupsAreKeptAndTheLayoutBeforeThemOpensWithNone) {
  CDBDoc one;
  ASSERT_TRUE(one.OnNewDocument());
  DB_CDataBase* db = one.GetMDBCtrl()->GetDB();
  T_PONT_D node;
  node.x = 100.0;
  node.nNo = 7;
  node.nPlanId = 12;
  const T_FGRP_D group{"목재", 1};
  const T_FMAT_D mat{"마루", 0.4, 0.1, 5};
  ASSERT_TRUE(db->GetClassPont()->TR_Add(1, node));
  ASSERT_TRUE(db->GetTable<CClassFgrp>()->TR_Add(5, group));
  ASSERT_TRUE(db->GetTable<CClassFmat>()->TR_Add(3, mat));
  ASSERT_EQ(db->GetClassPont()->GetCount(), 1u);
  ASSERT_EQ(db->GetTable<CClassFmat>()->GetCount(), 1u);
  const T_PONT_D savedNode = *db->GetClassPont()->Find(1);
  const fs::path path = tmp.Path() / "planids.tvlq";
  ASSERT_TRUE(one.OnSaveDocument(path.string()));
  ASSERT_TRUE(open.OnOpenDocument(path.string()));
  EXPECT_EQ(*OpenDB()->GetClassPont()->Find(1), savedNode);
  EXPECT_EQ(OpenDB()->GetClassPont()->Find(1)->nPlanId, 12u);
  ASSERT_NE(OpenDB()->GetTable<CClassFgrp>()->Find(5), nullptr);
  EXPECT_EQ(*OpenDB()->GetTable<CClassFgrp>()->Find(5), group);
  EXPECT_EQ(*OpenDB()->GetTable<CClassFmat>()->Find(3), mat);

  // The single records without their last field (a 4-byte key).
  std::string b = ReadWholeFile(path);
  for (auto [nClassID, nVersion] : {std::pair{CClassPont::m_nClassID, 4u}, std::pair{CClassFmat::m_nClassID, 2u}}) {
    const size_t block = FindBlock(b, nClassID);
    const size_t len = U32At(b, block + 16);
    ASSERT_EQ(U32At(b, block + 8), nVersion);
    b.erase(block + CModelFile::kBlockHeaderSize + len - 4, 4);
    PutU32(b, block + 8, nVersion - 1);
    PutU32(b, block + 16, static_cast<std::uint32_t>(len - 4));
    FixBlockCrc(b, block);
  }
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("before-planids.tvlq", b).string()));
  T_PONT_D unplanned = savedNode;
  unplanned.nPlanId = 0;
  EXPECT_EQ(*OpenDB()->GetClassPont()->Find(1), unplanned);
  EXPECT_EQ(*OpenDB()->GetTable<CClassFmat>()->Find(3), (T_FMAT_D{"마루", 0.4, 0.1, 0}));
}

// Sections saved before the exchange values open with both ends made from their sizes.
TEST_F(ModelFileTest, SectionsOfTheFirstLayoutGetTheirEndsFromTheirSizes) {
  T_SECT_D rec;
  rec.strName = "C1";
  rec.strShape = "SB";
  rec.dSize = {600, 400};
  ASSERT_TRUE(CSectUtil::CalcSectData(rec));
  T_SECT_D fromSizes = rec;
  rec.nSType = 4;
  rec.sectI.strDBName = "KS";
  rec.sectJ.dSize[49] = 7;
  rec.dMatl[0] = 205000;
  CClassSect* sect = saved.GetMDBCtrl()->GetDB()->GetTable<CClassSect>();
  ASSERT_TRUE(sect->TR_Add(1, rec));
  const fs::path path = tmp.Path() / "sections.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);

  // The bytes the exchange values take: a record's bytes less those the first layout reads.
  std::vector<unsigned char> bytes;
  CDBArchive store(bytes);
  rec.Serialize(store);
  CDBArchive load(bytes.data(), bytes.size());
  load.SetRecordVersion(1);
  T_SECT_D first;
  first.Serialize(load);
  ASSERT_FALSE(load.IsFailed());
  const size_t nGrown = bytes.size() - load.GetPos();

  const size_t block = FindBlock(b, CClassSect::m_nClassID);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_SECT_D::kVersion);
  b.erase(block + CModelFile::kBlockHeaderSize + len - nGrown, nGrown);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - nGrown));
  FixBlockCrc(b, block);
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-sections.tvlq", b).string()));
  T_SECT_D read;
  ASSERT_TRUE(open.GetMDBCtrl()->GetDB()->GetTable<CClassSect>()->Get(1, read));
  fromSizes.nKey = 1;
  EXPECT_EQ(read, fromSizes);
  EXPECT_EQ(read.sectJ.dSize[1], 400);
  EXPECT_EQ(read.sectI.strName, "C1");
}

TEST_F(ModelFileTest, SupportsOfTheFirstLayoutReadWithoutSpringsOrDirections) {
  T_SPTS_D rec{"111110", {}, {}};
  rec.dSpring[5] = 1000.0;
  rec.nDir = {1, 0, 2};
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetTable<CClassSpts>()->TR_Add(1, rec));
  const fs::path path = tmp.Path() / "supports.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  // The first layout ends after the six characters: six values and three directions fewer.
  constexpr size_t kGrown = 6 * 8 + 3 * 4;
  const size_t block = FindBlock(b, CClassSpts::m_nClassID);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_SPTS_D::kVersion);
  b.erase(block + CModelFile::kBlockHeaderSize + len - kGrown, kGrown);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - kGrown));
  FixBlockCrc(b, block);
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-supports.tvlq", b).string()));
  const T_SPTS_D* read = open.GetMDBCtrl()->GetDB()->GetTable<CClassSpts>()->Find(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, (T_SPTS_D{"111110", {}, {}}));
}

TEST_F(ModelFileTest, AnalysisControlOfTheFirstLayoutReadsWithoutTheErectionSequence) {
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetTable<CClassActl>()->TR_Add(1, T_ACTL_D{1, 1}));
  const fs::path path = tmp.Path() / "control.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  const size_t block = FindBlock(b, CClassActl::m_nClassID);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_ACTL_D::kVersion);
  // The first layout ends after the time-history flag: the three switches after it go.
  constexpr size_t kLater = 3 * 4;
  b.erase(block + CModelFile::kBlockHeaderSize + len - kLater, kLater);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - kLater));
  FixBlockCrc(b, block);
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-control.tvlq", b).string()));
  const T_ACTL_D* read = open.GetMDBCtrl()->GetDB()->GetTable<CClassActl>()->Find(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, (T_ACTL_D{1, 0}));
}

TEST_F(ModelFileTest, LineLoadsOfTheFirstLayoutReadAsDistributedLoads) {
  T_LNLD_D rec;
  rec.dW1 = rec.dW2 = -5.0;
  rec.nShape = T_LNLD_D::SHAPE_FORCE;
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetTable<CClassLnld>()->TR_Add(1, rec));
  const fs::path path = tmp.Path() / "lineloads.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  const size_t block = FindBlock(b, CClassLnld::m_nClassID);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_LNLD_D::kVersion);
  b.erase(block + CModelFile::kBlockHeaderSize + len - 4, 4);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - 4));
  FixBlockCrc(b, block);
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-lineloads.tvlq", b).string()));
  const T_LNLD_D* read = open.GetMDBCtrl()->GetDB()->GetTable<CClassLnld>()->Find(1);
  ASSERT_NE(read, nullptr);
  rec.nShape = T_LNLD_D::SHAPE_DISTRIBUTED;
  EXPECT_EQ(*read, rec);
}

TEST_F(ModelFileTest, LoadsSpectrumAndStagesSaveAndOpenUnchanged) {
  DB_CDataBase* db = saved.GetMDBCtrl()->GetDB();
  T_SPKR_D spkr;
  spkr.nSpfcK = 2;
  spkr.angles = {{30.0, "RC frame", 5.0, 3.0, 4.5}, {120.0, "walls", 4.0, 2.5, 4.0}};
  T_LNLD_D wall;
  wall.nKind = T_LNLD_D::KIND_WALL;
  wall.nLcK = 1;
  wall.dW1 = -3.0;
  {
    CDBCommandGuard step(db, "loads");
    db->GetTable<CClassStld>()->PrivateAdd(1, T_STLD_D{"DL", "D"});
    db->GetTable<CClassSwgt>()->PrivateAdd(1, T_SWGT_D{1, {0.0, 0.0, -1.1}});
    db->GetTable<CClassPtld>()->PrivateAdd(1, T_PTLD_D{1, 3, {1, 2, 3, 4, 5, 6}});
    db->GetTable<CClassCmld>()->PrivateAdd(1, T_CMLD_D{1, 4, 0.5, {0, 0, -9, 0, 0, 0}});
    db->GetTable<CClassLnld>()->PrivateAdd(1, wall);
    db->GetTable<CClassPres>()->PrivateAdd(1, T_PRES_D{1, 5, 3, -2.5});
    db->GetTable<CClassSdsp>()->PrivateAdd(1, T_SDSP_D{1, 3, "001000", {0, 0, -0.01, 0, 0, 0}});
    db->GetTable<CClassSltp>()->PrivateAdd(1, T_SLTP_D{"Office", 5.0, 3.0});
    db->GetTable<CClassSpkr>()->PrivateAdd(1, spkr);
    db->GetTable<CClassErsq>()->PrivateAdd(1, T_ERSQ_D{2, {200001, 200002}});
  }
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDBPost()->GetTable<CClassPErsq>()->TR_Add(1, T_PERSQ_D{2}));
  const fs::path path = tmp.Path() / "loads.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  ASSERT_TRUE(open.OnOpenDocument(path.string()));
  EXPECT_EQ(Snap(*OpenDB()), Snap(*db));
  EXPECT_EQ(*OpenDB()->GetTable<CClassSpkr>()->Find(1), spkr);
  EXPECT_EQ(OpenDB()->GetTable<CClassLnld>()->GetCount_wall(), 1u);
  EXPECT_EQ(open.GetMDBCtrl()->GetDBPost()->GetTable<CClassPErsq>()->Find(1)->nCount, 2);
}

TEST_F(ModelFileTest, ConstructionStagesOfTheFirstLayoutReadWithoutTheirCount) {
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDBPost()->GetTable<CClassPErsq>()->TR_Add(1, T_PERSQ_D{5}));
  const fs::path path = tmp.Path() / "stages.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  // The first layout held the key alone.
  const size_t block = FindBlock(b, CClassPErsq::m_nClassID, 1);
  const size_t len = U32At(b, block + 16);
  ASSERT_EQ(U32At(b, block + 8), T_PERSQ_D::kVersion);
  b.erase(block + CModelFile::kBlockHeaderSize + len - 4, 4);
  PutU32(b, block + 8, 1);
  PutU32(b, block + 16, static_cast<std::uint32_t>(len - 4));
  FixBlockCrc(b, block);
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-stages.tvlq", b).string()));
  const T_PERSQ_D* read = open.GetMDBCtrl()->GetDBPost()->GetTable<CClassPErsq>()->Find(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->nCount, 0);
}

// Modes saved when a mode record held only its key, and spectrum cases saved before their
// function, combination and factor, open with those fields at their defaults.
TEST_F(ModelFileTest, ModesAndSpectrumCasesOfTheFirstLayoutRead) {
  T_PEIGV_D mode;
  mode.dPeriod = 0.8;
  mode.dMassRatio[0] = 0.72;
  T_PSPLC_D spectrum;
  spectrum.strName = "RX";
  spectrum.dAngle = 30.0;
  spectrum.bVertical = true;
  spectrum.nSpfcK = 4;
  spectrum.nModalComb = T_PSPLC_D::MODAL_CQC;
  spectrum.dScale = 0.85;
  DB_CDataBase* post = saved.GetMDBCtrl()->GetDBPost();
  ASSERT_TRUE(post->GetTable<CClassPEigv>()->TR_Add(1, mode));
  ASSERT_TRUE(post->GetTable<CClassPSplc>()->TR_Add(1, spectrum));
  const fs::path path = tmp.Path() / "modes.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  struct Grown {
    std::uint32_t nClassID, nVersion;
    size_t nBytes;  // what the current layout added to the one record
  };
  const Grown grown[] = {
      {CClassPEigv::m_nClassID, T_PEIGV_D::kVersion, 16 * sizeof(double)},
      {CClassPSplc::m_nClassID, T_PSPLC_D::kVersion, 4 + 4 + sizeof(double)},
  };
  for (const Grown& g : grown) {
    const size_t block = FindBlock(b, g.nClassID, 1);
    const size_t len = U32At(b, block + 16);
    ASSERT_EQ(U32At(b, block + 8), g.nVersion);
    b.erase(block + CModelFile::kBlockHeaderSize + len - g.nBytes, g.nBytes);
    PutU32(b, block + 8, 1);
    PutU32(b, block + 16, static_cast<std::uint32_t>(len - g.nBytes));
    FixBlockCrc(b, block);
  }
  ASSERT_TRUE(open.OnOpenDocument(tmp.Write("old-modes.tvlq", b).string()));
  const DB_CDataBase* read = open.GetMDBCtrl()->GetDBPost();
  ASSERT_NE(read->GetTable<CClassPEigv>()->Find(1), nullptr);
  EXPECT_EQ(*read->GetTable<CClassPEigv>()->Find(1), T_PEIGV_D{});
  T_PSPLC_D first = spectrum;
  first.nSpfcK = 0;
  first.nModalComb = T_PSPLC_D::MODAL_SRSS;
  first.dScale = 1.0;
  ASSERT_NE(read->GetTable<CClassPSplc>()->Find(1), nullptr);
  EXPECT_EQ(*read->GetTable<CClassPSplc>()->Find(1), first);
}

TEST_F(ModelFileTest, ASpectrumWithMoreDirectionsThanItsBlockHoldsIsRefused) {
  T_SPKR_D spkr;
  spkr.angles = {{30.0, "", 1.0, 1.0, 1.0}};
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetTable<CClassSpkr>()->TR_Add(1, spkr));
  const fs::path path = tmp.Path() / "spectrum.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));
  std::string b = ReadWholeFile(path);
  // After the largest key ever, the key, the function and the kind: the number of directions.
  const size_t block = FindBlock(b, CClassSpkr::m_nClassID);
  const size_t count = block + CModelFile::kBlockHeaderSize + 16;
  ASSERT_EQ(U32At(b, count), 1u);
  PutU32(b, count, 0xFFFFFFFFu);
  FixBlockCrc(b, block);
  ExpectRefused(b, "IDS_DB_FILE_DAMAGED_s", "a direction count past the block");
}

TEST_F(ModelFileTest, RecordsThatDoNotReadAreRefusedEvenWithFittingChecksums) {
  const size_t block = FindBlock(bytes, CClassPont::m_nClassID);
  const size_t firstKey = block + CModelFile::kBlockHeaderSize + 4;  // after the largest key ever
  struct {
    const char* what;
    std::uint32_t key;
  } cases[] = {{"key 0", 0}, {"keys out of order", 99}};
  for (const auto& c : cases) {
    std::string bad = bytes;
    PutU32(bad, firstKey, c.key);
    FixBlockCrc(bad, block);
    ExpectRefused(bad, "IDS_DB_FILE_DAMAGED_s", c.what);
  }
}

// A node whose position is not a number (a hand-made or damaged file) is never read into a
// model: the file is damaged, and the message names it.
TEST_F(ModelFileTest, ANodeCoordinateThatIsNotFiniteMakesTheFileDamaged) {
  const size_t block = FindBlock(bytes, CClassPont::m_nClassID);
  const size_t firstX = block + CModelFile::kBlockHeaderSize + 8;  // after the largest key ever and the key
  struct {
    const char* what;
    size_t offset;  // x, y, offset of the first node
    double value;
  } cases[] = {{"x NaN", 0, std::numeric_limits<double>::quiet_NaN()},
               {"y inf", 8, std::numeric_limits<double>::infinity()},
               {"offset -inf", 16, -std::numeric_limits<double>::infinity()}};
  for (const auto& c : cases) {
    std::string bad = bytes;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(c.value);
    for (int i = 0; i < 8; ++i) bad[firstX + c.offset + i] = static_cast<char>(bits >> (8 * i));
    FixBlockCrc(bad, block);
    ExpectRefused(bad, "IDS_DB_FILE_DAMAGED_s", c.what);
  }
}

// Each case runs in a child process whose address space is capped well below the sizes the
// files claim: reading any of them whole would fail there.
TEST_F(ModelFileTest, LargeFilesAreJudgedFromTheirFirstBytesAndNeverReadWhole) {
  constexpr std::uint64_t GiB = 1ull << 30;
  constexpr size_t kHeadroom = 256u << 20;
  auto sparse = [&](const char* name, const std::string& head, std::uint64_t size) {
    const fs::path p = tmp.Write(name, head);
    fs::resize_file(p, size);
    return p;
  };
  const fs::path notModel = sparse("video.tvlq", "\x1a\x45\xdf\xa3 not a model", 8 * GiB);
  const fs::path claimsMore = tmp.Write("claims.tvlq", HeaderAndBlockClaiming(1ull << 40) + std::string(64, 'x'));
  // The block's length fits the (sparse) file, so it is read to its checksum: in pieces, never
  // held whole (the address space left is a quarter of it).
  const fs::path claimsAll = sparse("whole.tvlq", HeaderAndBlockClaiming(GiB), GiB + 44);

  struct {
    const fs::path& file;
    EModelFileStatus expected;
  } cases[] = {
      {notModel, EModelFileStatus::NotModelFile},
      {claimsMore, EModelFileStatus::Damaged},
      {claimsAll, EModelFileStatus::Damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const int code = static_cast<int>(c.expected);
    EXPECT_EXIT(
        {
          CapAddressSpace(kHeadroom);
          DB_CDataBase db;
          DB_CDataBase dbPost(DBKIND_POST);
          _exit(static_cast<int>(CModelFile::Read(c.file, db, dbPost)));
        },
        ::testing::ExitedWithCode(code), "");
    EXPECT_EXIT(
        {
          CapAddressSpace(kHeadroom);
          _exit(static_cast<int>(CModelFile::Check(c.file)));
        },
        ::testing::ExitedWithCode(code), "");
  }

  // Opening one says the file is damaged and keeps the open model.
  EXPECT_EXIT(
      {
        CapAddressSpace(kHeadroom);
        const bool refused = !open.OnOpenDocument(claimsAll.string()) && modal.requests.size() == 1 &&
                             modal.requests[0].text == "IDS_DB_FILE_DAMAGED_s " + claimsAll.string() &&
                             Snap(*OpenDB()) == openBefore;
        _exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ModelFileTest, ASaveRemovesWhatKilledSavesOfTheSameModelLeftAndNothingElse) {
  const std::string prefix = CModelFile::GetTempFilePrefix(file);
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(50, {1, 2, 3}));

  // A save killed while it writes leaves its temporary file, and the model file as it was.
  EXPECT_EXIT(
      {
        CDBDoc::SetSaveTrailerHook([](std::ostream& os) {
          os << std::string(100000, 'p');
          os.flush();
          raise(SIGKILL);
          return true;
        });
        saved.OnSaveDocument(file.string());
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadWholeFile(file), bytes);
  std::vector<std::string> entries = FolderEntries(tmp.Path());
  ASSERT_EQ(entries.size(), 2u);
  const std::string leftover = entries[0] == "model.tvlq" ? entries[1] : entries[0];
  EXPECT_EQ(leftover.rfind(prefix, 0), 0u) << leftover;

  // Beside it: what is not a leftover of this model's saves, and one a running save holds.
  const std::vector<std::string> kept = {
      prefix + "Held00",                                                    // held by a save
      CModelFile::GetTempFilePrefix(tmp.Path() / "other.tvlq") + "AbC123",  // another model's
      prefix + "AbC12",
      prefix + "AbC1234",
      prefix + "Ab-123",  // not the pattern
      prefix + "Dir000",
      prefix + "Lnk000",  // not plain files
      "model.tvlq.tmp-AbC123",
  };
  for (const auto& name : kept) tmp.Write(name, "x");
  fs::remove(tmp.Path() / (prefix + "Dir000"));
  fs::create_directory(tmp.Path() / (prefix + "Dir000"));
  fs::remove(tmp.Path() / (prefix + "Lnk000"));
  fs::create_symlink("model.tvlq", tmp.Path() / (prefix + "Lnk000"));
  tmp.Write(prefix + "zZ9876", "an unheld leftover");
  const int held = ::open((tmp.Path() / (prefix + "Held00")).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  // While a save runs, its own temporary file is held: a second save of the model meanwhile
  // leaves it alone.
  bool heldWhileWriting = false, survivedNestedSave = false;
  CDBDoc::SetSaveTrailerHook([&](std::ostream& os) {
    os << "trailer";
    os.flush();
    std::vector<fs::path> mine;
    for (const auto& e : fs::directory_iterator(tmp.Path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && name != leftover && name != prefix + "zZ9876" &&
          std::find(kept.begin(), kept.end(), name) == kept.end())
        mine.push_back(e.path());
    }
    if (mine.size() != 1) return false;
    heldWhileWriting = IsHeld(mine[0]);
    const bool nested =
        CModelFile::Write(file, *saved.GetMDBCtrl()->GetDB(), *saved.GetMDBCtrl()->GetDBPost()) == EModelFileStatus::Ok;
    survivedNestedSave = nested && fs::exists(mine[0]);
    return true;
  });
  ASSERT_TRUE(saved.OnSaveDocument(file.string()));
  EXPECT_TRUE(heldWhileWriting);
  EXPECT_TRUE(survivedNestedSave);
  ::close(held);

  std::vector<std::string> expected = kept;
  expected.push_back("model.tvlq");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(tmp.Path()), expected);
  const std::string written = ReadWholeFile(file);
  EXPECT_EQ(written.substr(written.size() - 7), "trailer");
}

TEST_F(ModelFileTest, AModelOfTheLongestNameSavesAndOpens) {
  const std::string name = std::string(250, 'm') + ".tvlq";  // 255 bytes, as long as a name may be
  const fs::path dir = tmp.Path() / "long";
  fs::create_directory(dir);
  ASSERT_TRUE(saved.OnSaveDocument((dir / name).string()));
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{name});
  ASSERT_TRUE(open.OnOpenDocument((dir / name).string()));
  EXPECT_EQ(Snap(*OpenDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
  EXPECT_TRUE(modal.requests.empty());
}

// Saving and opening go through a buffer of 1 MiB: a member block longer than that, with records
// across the buffer's ends and one key list longer than the buffer by itself.
TEST_F(ModelFileTest, BlocksLongerThanTheIoBufferRoundTripAndAreChecked) {
  constexpr size_t kBuffer = size_t{1} << 20;
  DB_CDataBase big;
  DB_CDataBase bigPost(DBKIND_POST);
  BuildSmallModel(big);
  {
    CDBCommandGuard step(&big, "many");
    for (UINT k = 10; k < 3010; ++k) {
      T_MEMB_D m = Memb(CClassMemb::MEMB_BEAM, 2, 3, k, 20, 2, k * 0.5);
      m.coords = {{k * 1.0, 0.0, 0.0}, {k * 1.0, 1.0, 0.0}};
      ASSERT_TRUE(big.GetClassMemb()->PrivateAdd(k, m));
    }
    ASSERT_TRUE(big.GetClassMemb()->PrivateAdd(5000, OpeningOfKeys(500000)));
  }
  const fs::path f = tmp.Path() / "big.tvlq";
  ASSERT_EQ(CModelFile::Write(f, big, bigPost), EModelFileStatus::Ok);
  const std::string b = ReadWholeFile(f);
  const size_t block = FindBlock(b, CClassMemb::m_nClassID);
  const size_t data = block + CModelFile::kBlockHeaderSize;
  const size_t len = U32At(b, block + 16);
  ASSERT_GT(len, 2 * kBuffer);
  const std::vector<unsigned char> encoded = CModelFile::Encode(big, bigPost);
  EXPECT_EQ(std::string(encoded.begin(), encoded.end()), b);

  EXPECT_EQ(CModelFile::Check(f), EModelFileStatus::Ok);
  {
    DB_CDataBase db, dbPost(DBKIND_POST);
    ASSERT_EQ(CModelFile::Read(f, db, dbPost), EModelFileStatus::Ok);
    EXPECT_EQ(Snap(db), Snap(big));
    EXPECT_EQ(db.GetClassMemb()->GetLargestKeyEver(), 5000u);
  }

  // Damage in the block's second and third buffer fills and in its last byte, and a cut inside it.
  for (size_t pos : {data + kBuffer + 3, data + 2 * kBuffer + 1, data + len - 1}) {
    SCOPED_TRACE(pos);
    std::string bad = b;
    bad[pos] = static_cast<char>(bad[pos] ^ 0x04);
    const fs::path p = tmp.Write("flipped.tvlq", bad);
    EXPECT_EQ(CModelFile::Check(p), EModelFileStatus::Damaged);
    DB_CDataBase db, dbPost(DBKIND_POST);
    EXPECT_EQ(CModelFile::Read(p, db, dbPost), EModelFileStatus::Damaged);
    EXPECT_TRUE(db.IsEmpty());
  }
  const fs::path cut = tmp.Write("cut.tvlq", b.substr(0, data + kBuffer + 100));
  DB_CDataBase db, dbPost(DBKIND_POST);
  EXPECT_EQ(CModelFile::Read(cut, db, dbPost), EModelFileStatus::Damaged);
  EXPECT_TRUE(db.IsEmpty());

  // A newer layout of the long block is a newer file only when the block is what was written:
  // damage anywhere in it (read or not) makes it a damaged file.
  std::string newer = b;
  PutU32(newer, block + 8, U32At(b, block + 8) + 1);
  FixBlockCrc(newer, block);
  std::string newerDamaged = newer;
  newerDamaged[data + len - 1] = static_cast<char>(newerDamaged[data + len - 1] ^ 0x10);
  for (const auto& [name, bytes2, want] : {std::tuple{"newer.tvlq", newer, EModelFileStatus::NewerVersion},
                                           std::tuple{"newer-damaged.tvlq", newerDamaged, EModelFileStatus::Damaged}}) {
    SCOPED_TRACE(name);
    const fs::path p = tmp.Write(name, bytes2);
    EXPECT_EQ(CModelFile::Check(p), want);
    DB_CDataBase db2, dbPost2(DBKIND_POST);
    EXPECT_EQ(CModelFile::Read(p, db2, dbPost2), want);
    EXPECT_TRUE(db2.IsEmpty());
  }
}

// Two tables whose blocks are longer than the io buffer are read side by side while the blocks
// after them are read; what the file is judged is what the first fault in it says.
TEST_F(ModelFileTest, LongBlocksReadSideBySideGiveTheRecordsAndTheFirstFaultInTheFile) {
  constexpr size_t kBuffer = size_t{1} << 20;
  DB_CDataBase big;
  DB_CDataBase bigPost(DBKIND_POST);
  BuildSmallModel(big);
  {
    CDBCommandGuard step(&big, "many");
    for (UINT k = 10; k < 40010; ++k) {
      T_PONT_D node;
      node.x = k * 0.5;
      node.y = -1.0 * k;
      node.nStorK = 1 + k % 2;
      node.nNo = k;
      ASSERT_TRUE(big.GetClassPont()->PrivateAdd(k, node));
    }
    ASSERT_TRUE(big.GetClassMemb()->PrivateAdd(5000, OpeningOfKeys(400000)));
  }
  const fs::path f = tmp.Path() / "two-long.tvlq";
  ASSERT_EQ(CModelFile::Write(f, big, bigPost), EModelFileStatus::Ok);
  const std::string b = ReadWholeFile(f);
  const size_t pont = FindBlock(b, CClassPont::m_nClassID);
  const size_t memb = FindBlock(b, CClassMemb::m_nClassID);
  ASSERT_GT(U32At(b, pont + 16), kBuffer);
  ASSERT_GT(U32At(b, memb + 16), kBuffer);
  {
    DB_CDataBase db, dbPost(DBKIND_POST);
    ASSERT_EQ(CModelFile::Read(f, db, dbPost), EModelFileStatus::Ok);
    EXPECT_EQ(Snap(db), Snap(big));
    EXPECT_EQ(db.GetClassPont()->GetLargestKeyEver(), 40009u);
    EXPECT_EQ(db.GetClassMemb()->GetLargestKeyEver(), 5000u);
  }

  // The last block before the end block names a table this program does not know (a newer
  // file, taken alone); the damage in a long block before it comes first.
  size_t last = CModelFile::kHeaderSize;
  for (size_t pos = last; U32At(b, pos) != CModelFile::kEndBlock; pos += CModelFile::kBlockHeaderSize + U32At(b, pos + 16))
    last = pos;
  ASSERT_GT(last, memb);
  std::string unknownLast = b;
  PutU32(unknownLast, last + 4, 0xFFFFu);
  FixBlockCrc(unknownLast, last);
  std::string pontDamaged = unknownLast;
  const size_t pontEnd = pont + CModelFile::kBlockHeaderSize + U32At(b, pont + 16);
  pontDamaged[pontEnd - 1] = static_cast<char>(pontDamaged[pontEnd - 1] ^ 0x02);
  std::string membCut = unknownLast;
  PutU32(membCut, memb + 16, U32At(b, memb + 16) - 9);
  FixBlockCrc(membCut, memb);
  membCut.erase(memb + CModelFile::kBlockHeaderSize + U32At(membCut, memb + 16), 9);
  for (const auto& [name, bytes2, want] :
       {std::tuple{"unknown-last.tvlq", unknownLast, EModelFileStatus::NewerVersion},
        std::tuple{"pont-damaged.tvlq", pontDamaged, EModelFileStatus::Damaged},
        std::tuple{"memb-cut.tvlq", membCut, EModelFileStatus::Damaged}}) {
    SCOPED_TRACE(name);
    const fs::path p = tmp.Write(name, bytes2);
    DB_CDataBase db, dbPost(DBKIND_POST);
    EXPECT_EQ(CModelFile::Read(p, db, dbPost), want);
    EXPECT_TRUE(db.IsEmpty());
    EXPECT_TRUE(dbPost.IsEmpty());
    EXPECT_EQ(CModelFile::Check(p), want);
    const std::vector<unsigned char> inMemory(bytes2.begin(), bytes2.end());
    DB_CDataBase db2, dbPost2(DBKIND_POST);
    EXPECT_EQ(CModelFile::Decode(inMemory.data(), inMemory.size(), db2, dbPost2), want);
  }
}

TEST_F(ModelFileTest, SavingThroughLinksReplacesTheFileTheyEndInAndKeepsTheLinks) {
  ASSERT_TRUE(saved.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(50, {1, 2, 3}));
  const std::vector<unsigned char> encoded =
      CModelFile::Encode(*saved.GetMDBCtrl()->GetDB(), *saved.GetMDBCtrl()->GetDBPost());
  const std::string newBytes(encoded.begin(), encoded.end());

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link -> what it points to
    std::string save;                                        // the name the model is saved under
    std::string real;                                        // the file that gets the model
  };
  const Case cases[] = {
      {"a link beside its file", {{"l.tvlq", "model.tvlq"}}, "l.tvlq", "model.tvlq"},
      {"a chain into another folder",
       {{"b/l1.tvlq", "../a/model.tvlq"}, {"l2.tvlq", "@/b/l1.tvlq"}},
       "l2.tvlq",
       "a/model.tvlq"},
      {"a link to a file not made yet", {{"l.tvlq", "new.tvlq"}}, "l.tvlq", "new.tvlq"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = tmp.Path() / ("links" + std::to_string(n++));
    const fs::path real = root / c.real;
    fs::create_directories(real.parent_path());
    if (std::string(c.what) != "a link to a file not made yet") fs::copy_file(file, real);
    for (const auto& [link, to] : c.links) {
      fs::create_directories((root / link).parent_path());
      fs::create_symlink(to[0] == '@' ? (root.string() + to.substr(1)) : to, root / link);
    }
    modal.requests.clear();
    ASSERT_TRUE(saved.OnSaveDocument((root / c.save).string()));
    EXPECT_TRUE(modal.requests.empty());
    for (const auto& [link, to] : c.links) EXPECT_TRUE(fs::is_symlink(root / link)) << link;
    EXPECT_EQ(ReadWholeFile(real), newBytes);
    EXPECT_EQ(FolderEntries(real.parent_path()).size(), c.real == "a/model.tvlq" ? 1u : 2u);
  }

  // A chain that comes back to itself is never saved.
  const fs::path loops = tmp.Path() / "loops";
  fs::create_directory(loops);
  fs::create_symlink("self.tvlq", loops / "self.tvlq");
  fs::create_symlink("b.tvlq", loops / "a.tvlq");
  fs::create_symlink("a.tvlq", loops / "b.tvlq");
  for (const char* name : {"self.tvlq", "a.tvlq"}) {
    modal.requests.clear();
    const fs::path p = loops / name;
    EXPECT_FALSE(saved.OnSaveDocument(p.string()));
    ASSERT_EQ(modal.requests.size(), 1u);
    EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_LINK_LOOP_s " + p.string());
    EXPECT_EQ(FolderEntries(loops), (std::vector<std::string>{"a.tvlq", "b.tvlq", "self.tvlq"}));
  }
}

TEST(ModelFileMessages, EveryMessageKeyHasAKoreanTextThatNamesTheFile) {
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  for (auto status : {EModelFileStatus::CannotOpen, EModelFileStatus::NotModelFile, EModelFileStatus::NewerVersion,
                      EModelFileStatus::Damaged, EModelFileStatus::WriteFailed, EModelFileStatus::LinkLoop}) {
    const std::string key = CModelFile::GetMessageKey(status);
    const std::string text = CMsgDll::pfuncLoadStr(key);
    EXPECT_NE(text, key);
    EXPECT_NE(text.find("%s"), std::string::npos) << key;
    EXPECT_EQ(DBFormatMessage(text, "a%d.tvlq").find("%s"), std::string::npos);
  }
  CMsgDll::SetLoadStrFunc(nullptr);
  EXPECT_EQ(DBFormatMessage("100%% of '%s' %s", "m.tvlq"), "100% of 'm.tvlq' %s");
}
