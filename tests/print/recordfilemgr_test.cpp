// The keyed record file: its bytes on disk, blocks appended as slots run out, rewrites in place
// and moves, the best fit over freed space, exclusive opening, damaged or foreign files refused
// without being written into, writes that fail, and a seeded loop of damaged files.
#include "src/print/recordfilemgr.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/base/scopedenv.h"  // tests/platform/base
#include "tests/print/allocationcap.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), b.size());
}
std::uint64_t Get(const Bytes& b, std::size_t off, int width) {
  std::uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | b.at(off + i);
  return v;
}
void Put(Bytes& b, std::size_t off, int width, std::uint64_t v) {
  if (b.size() < off + width) b.resize(off + width, 0);
  for (int i = 0; i < width; ++i) b[off + i] = static_cast<unsigned char>(v >> (8 * i));
}
// n bytes that differ from record to record.
Bytes Record(std::size_t n, unsigned char seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 7);
  return b;
}

// A slot as it stands in the file.
struct Slot {
  std::uint64_t nNumber, nPos, nCap, nUsed, nKey;
};
Slot SlotAt(const Bytes& f, std::size_t off) {
  return {Get(f, off, 4), Get(f, off + 8, 8), Get(f, off + 16, 4), Get(f, off + 20, 4), Get(f, off + 24, 4)};
}
// Slot n of the first block.
std::size_t FirstBlockSlot(int n) { return 56 + 32 * static_cast<std::size_t>(n); }

constexpr std::uint64_t kHdrCount = 12, kHdrAlloc = 16, kHdrUsed = 24;
// The fixed bucket arrays of the tables, allowed beside the file's size.
constexpr std::size_t kTablesOverhead = 4096;

class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_tmp.Path().empty()); }

  bool Add(UINT key, const Bytes& b) { return m_file.Add(key, b.data(), static_cast<UINT>(b.size())); }
  bool Write(UINT key, const Bytes& b) { return m_file.Write(key, b.data(), static_cast<UINT>(b.size())); }
  Bytes Read(UINT key) {
    Bytes b;
    EXPECT_TRUE(m_file.Read(key, b)) << "key " << key;
    return b;
  }

  CTempFolder m_tmp;
  fs::path m_path = m_tmp.Path() / "model.bcn";
  CRecordFileMgr m_file;
};

TEST_F(RecordFile, AMissingFileIsCreatedWithOneEmptyBlock) {
  ASSERT_TRUE(m_file.Open(m_path));
  const Bytes f = ReadAll(m_path);
  ASSERT_EQ(f.size(), 696u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 8), "VELOR_FF");
  EXPECT_EQ(Get(f, 8, 4), 1u);
  for (std::size_t off = 12; off < 32; ++off) EXPECT_EQ(f[off], 0) << off;
  EXPECT_EQ(Get(f, 32, 8), 32u);  // own position
  EXPECT_EQ(Get(f, 40, 4), 20u);
  EXPECT_EQ(Get(f, 48, 8), 0u);   // next
  for (int n = 0; n < 20; ++n) {
    EXPECT_EQ(Get(f, FirstBlockSlot(n), 4), static_cast<std::uint64_t>(n));
    for (std::size_t off = FirstBlockSlot(n) + 4; off < FirstBlockSlot(n) + 32; ++off) EXPECT_EQ(f[off], 0) << off;
  }
  Bytes b{1, 2};
  for (UINT key : {0u, 1u, 20u}) {
    EXPECT_FALSE(m_file.Read(key, b));
    EXPECT_TRUE(b.empty());
  }
  EXPECT_TRUE(m_file.Close());
  EXPECT_FALSE(m_file.Close());
  ASSERT_TRUE(m_file.Open(m_path));  // and it loads again as it is
  EXPECT_FALSE(m_file.Read(1, b));
  EXPECT_EQ(ReadAll(m_path), f);
}

TEST_F(RecordFile, TheTwentyFirstRecordAppendsAChainedBlock) {
  ASSERT_TRUE(m_file.Open(m_path));
  std::uint64_t nEnd = 696, nTotal = 0;
  for (UINT key = 1; key <= 20; ++key) {
    ASSERT_TRUE(Add(key, Record(10 + key, static_cast<unsigned char>(key))));
    const Slot s = SlotAt(ReadAll(m_path), FirstBlockSlot(static_cast<int>(key) - 1));
    EXPECT_EQ(s.nKey, key);
    EXPECT_EQ(s.nPos, nEnd);
    EXPECT_EQ(s.nCap, 10u + key);
    EXPECT_EQ(s.nUsed, 10u + key);
    nEnd += 10 + key;
    nTotal += 10 + key;
  }
  ASSERT_TRUE(Add(21, Record(5, 21)));
  const Bytes f = ReadAll(m_path);
  ASSERT_EQ(f.size(), nEnd + 664 + 5);
  EXPECT_EQ(Get(f, 48, 8), nEnd);  // the first block's next
  EXPECT_EQ(Get(f, nEnd, 8), nEnd);
  EXPECT_EQ(Get(f, nEnd + 8, 4), 20u);
  EXPECT_EQ(Get(f, nEnd + 16, 8), 0u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Get(f, nEnd + 24 + 32 * i, 4), 20u + i);
  const Slot s = SlotAt(f, nEnd + 24);
  EXPECT_EQ(s.nKey, 21u);
  EXPECT_EQ(s.nPos, nEnd + 664);
  EXPECT_EQ(Get(f, kHdrCount, 4), 21u);
  EXPECT_EQ(Get(f, kHdrAlloc, 8), nTotal + 5);
  EXPECT_EQ(Get(f, kHdrUsed, 8), nTotal + 5);

  ASSERT_TRUE(m_file.Close());
  ASSERT_TRUE(m_file.Open(m_path));
  for (UINT key = 1; key <= 20; ++key) EXPECT_EQ(Read(key), Record(10 + key, static_cast<unsigned char>(key)));
  EXPECT_EQ(Read(21), Record(5, 21));
}

// Key 1 is stored with the first length, then written with each further one; key 2 follows it.
struct RewriteCase {
  const char* name;
  std::vector<std::size_t> lengths;
  bool bMoved;
};

TEST_F(RecordFile, RewritesStayInPlaceWhileTheyFitElseMove) {
  const RewriteCase cases[] = {
      {"same length", {100, 100}, false},
      {"shorter", {100, 60}, false},
      {"longer within the capacity", {100, 60, 90}, false},
      {"beyond the capacity", {100, 101}, true},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(m_path);
    ASSERT_TRUE(m_file.Open(m_path));
    ASSERT_TRUE(Add(1, Record(c.lengths[0], 0)));
    ASSERT_TRUE(Add(2, Record(50, 9)));
    for (std::size_t i = 1; i + 1 < c.lengths.size(); ++i) ASSERT_TRUE(Write(1, Record(c.lengths[i], 1)));
    const Bytes before = ReadAll(m_path);
    const std::size_t n = c.lengths.back();
    ASSERT_TRUE(Write(1, Record(n, 3)));
    const Bytes f = ReadAll(m_path);
    EXPECT_EQ(Read(1), Record(n, 3));
    EXPECT_EQ(Read(2), Record(50, 9));
    EXPECT_EQ(Get(f, kHdrCount, 4), 2u);
    EXPECT_EQ(Get(f, kHdrUsed, 8), n + 50);

    const Slot old = SlotAt(f, FirstBlockSlot(0));
    EXPECT_EQ(old.nPos, 696u);
    EXPECT_EQ(old.nCap, 100u);
    if (!c.bMoved) {
      EXPECT_EQ(old.nKey, 1u);
      EXPECT_EQ(old.nUsed, n);
      EXPECT_EQ(f.size(), before.size());
      EXPECT_EQ(Get(f, kHdrAlloc, 8), 150u);
      if (n == c.lengths[c.lengths.size() - 2]) {
        EXPECT_TRUE(std::equal(f.begin(), f.begin() + 32, before.begin()));
      }
    } else {
      EXPECT_EQ(old.nKey, 0u);
      EXPECT_EQ(old.nUsed, 0u);
      const Slot moved = SlotAt(f, FirstBlockSlot(2));
      EXPECT_EQ(moved.nKey, 1u);
      EXPECT_EQ(moved.nPos, before.size());
      EXPECT_EQ(moved.nCap, n);
      EXPECT_EQ(Get(f, kHdrAlloc, 8), 150u + n);
      // The released slot is free: a record of its size goes there.
      ASSERT_TRUE(m_file.Close());
      ASSERT_TRUE(m_file.Open(m_path));
      ASSERT_TRUE(Add(3, Record(100, 5)));
      EXPECT_EQ(SlotAt(ReadAll(m_path), FirstBlockSlot(0)).nKey, 3u);
      EXPECT_EQ(Read(1), Record(n, 3));
    }
    ASSERT_TRUE(m_file.Close());
  }
}

// A file of one block whose listed slots were released with the given capacities (data after
// the block, in slot order); the others were never used.
Bytes FileWithReleasedSlots(const std::vector<std::pair<int, std::uint32_t>>& released) {
  Bytes f(696, 0);
  std::copy_n("VELOR_FF", 8, f.begin());
  Put(f, 8, 4, 1);
  Put(f, 32, 8, 32);
  Put(f, 40, 4, 20);
  for (int n = 0; n < 20; ++n) Put(f, FirstBlockSlot(n), 4, static_cast<std::uint64_t>(n));
  std::uint64_t nAlloc = 0;
  for (const auto& [slot, cap] : released) {
    Put(f, FirstBlockSlot(slot) + 8, 8, f.size());
    Put(f, FirstBlockSlot(slot) + 16, 4, cap);
    nAlloc += cap;
    f.resize(f.size() + cap, 0xEE);
  }
  Put(f, kHdrAlloc, 8, nAlloc);
  return f;
}

struct BestFitCase {
  const char* name;
  std::uint32_t n;
  std::vector<std::pair<int, std::uint32_t>> released;  // slot and capacity
  int nExpectedSlot;
};

// The free slots are walked by bucket, 16807 × slot mod 2147483647 mod 101 (41 × slot mod 101
// for the first block), so slots 0, 5, 10 and 15 come first, in that order, and slot 5 comes
// before slot 1.
TEST_F(RecordFile, TheBestFitFollowsTheWalkOfTheFreeSlots) {
  const BestFitCase cases[] = {
      {"a waste of at most 5 in a hundred is taken at once", 1000, {{0, 1200}, {5, 1040}, {10, 1010}}, 5},
      {"else the least waste", 1000, {{0, 1500}, {5, 1200}}, 5},
      {"a waste of n bytes still qualifies", 1000, {{0, 2000}}, 0},
      {"a waste of more than n bytes does not", 1000, {{0, 2001}}, 1},
      {"equal wastes: the earlier in the walk", 1000, {{1, 1100}, {5, 1100}}, 5},
      {"just beyond 5 in a hundred competes", 1000, {{0, 1051}, {5, 1052}}, 0},
      {"under a hundred bytes only an exact fit stops the walk", 60, {{0, 63}, {5, 61}}, 5},
      {"an exact fit", 60, {{0, 61}, {5, 60}, {10, 60}}, 5},
      {"too small", 1000, {{0, 999}, {1, 10}}, 2},
  };
  for (const BestFitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes before = FileWithReleasedSlots(c.released);
    WriteAll(m_path, before);
    ASSERT_TRUE(m_file.Open(m_path));
    ASSERT_TRUE(Add(77, Record(c.n, 7)));
    const Bytes f = ReadAll(m_path);
    const Slot s = SlotAt(f, FirstBlockSlot(c.nExpectedSlot));
    EXPECT_EQ(s.nKey, 77u);
    EXPECT_EQ(s.nUsed, c.n);
    const Slot was = SlotAt(before, FirstBlockSlot(c.nExpectedSlot));
    if (was.nCap != 0) {
      EXPECT_EQ(s.nCap, was.nCap);
      EXPECT_EQ(s.nPos, was.nPos);
      EXPECT_EQ(f.size(), before.size());
    } else {
      EXPECT_EQ(s.nCap, c.n);
      EXPECT_EQ(s.nPos, before.size());
    }
    EXPECT_EQ(Read(77), Record(c.n, 7));
    ASSERT_TRUE(m_file.Close());
  }
}

TEST_F(RecordFile, MisuseFailsAndChangesNothing) {
  Bytes b;
  EXPECT_FALSE(m_file.Read(1, b));
  EXPECT_FALSE(Add(1, Record(3, 1)));  // nothing open
  ASSERT_TRUE(m_file.Open(m_path));
  ASSERT_TRUE(Add(1, Record(30, 1)));
  const Bytes before = ReadAll(m_path);
  EXPECT_FALSE(Add(1, Record(20, 2)));  // present
  EXPECT_FALSE(Add(0, Record(20, 2)));  // key 0 names no record
  EXPECT_FALSE(m_file.Write(1, before.data(), 0));
  EXPECT_FALSE(m_file.Open(m_path));  // already open
  EXPECT_EQ(ReadAll(m_path), before);
  EXPECT_EQ(Read(1), Record(30, 1));

  // One opener at a time, in this process too.
  CRecordFileMgr other;
  EXPECT_FALSE(other.Open(m_path));
  ASSERT_TRUE(m_file.Close());
  ASSERT_TRUE(other.Open(m_path));
  EXPECT_TRUE(other.Read(1, b));
  EXPECT_FALSE(m_file.Open(m_path));
}

// A valid file of 21 records over two blocks; the second block starts at 1906.
struct HostileCase {
  const char* name;
  std::function<void(Bytes&)> damage;
};

TEST_F(RecordFile, DamagedAndForeignFilesAreRefusedAndLeftAlone) {
  ASSERT_TRUE(m_file.Open(m_path));
  for (UINT key = 1; key <= 21; ++key) ASSERT_TRUE(Add(key, Record(50 + key, static_cast<unsigned char>(key))));
  ASSERT_TRUE(m_file.Close());
  const Bytes valid = ReadAll(m_path);
  const std::uint64_t nSecond = Get(valid, 48, 8);
  ASSERT_EQ(nSecond, 696u + 20 * 50 + 210);

  const HostileCase cases[] = {
      {"a wrong magic", [](Bytes& f) { f[0] = 'X'; }},
      {"version 2", [](Bytes& f) { Put(f, 8, 4, 2); }},
      {"a 20-byte file", [](Bytes& f) { f.resize(20); }},
      {"a million slots in a block", [](Bytes& f) { Put(f, 40, 4, 1000000); }},
      {"21 slots in a block", [](Bytes& f) { Put(f, 40, 4, 21); }},
      {"a chain back to the first block", [=](Bytes& f) { Put(f, nSecond + 16, 8, 32); }},
      {"a block that names itself next", [=](Bytes& f) { Put(f, nSecond + 16, 8, nSecond); }},
      {"a next block past the end", [=](Bytes& f) { Put(f, 48, 8, f.size() - 10); }},
      {"a next block inside the header", [](Bytes& f) { Put(f, 48, 8, 8); }},
      {"a block not where it says", [=](Bytes& f) { Put(f, nSecond, 8, 32); }},
      {"a file cut inside the second block", [=](Bytes& f) { f.resize(nSecond + 100); }},
      {"a slot's data past the end", [](Bytes& f) { Put(f, FirstBlockSlot(3) + 8, 8, f.size() - 20); }},
      {"a slot's data far past the end", [](Bytes& f) { Put(f, FirstBlockSlot(3) + 8, 8, ~0ull - 8); }},
      {"a used length over the capacity", [](Bytes& f) { Put(f, FirstBlockSlot(3) + 20, 4, 4000000000u); }},
      {"a record of no bytes", [](Bytes& f) { Put(f, FirstBlockSlot(3) + 20, 4, 0); }},
      {"slots numbered twice", [](Bytes& f) { Put(f, FirstBlockSlot(3), 4, 2); }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = valid;
    c.damage(f);
    WriteAll(m_path, f);
    {
      CAllocationCap cap(f.size() + kTablesOverhead);
      EXPECT_FALSE(m_file.Open(m_path));
      EXPECT_EQ(cap.GetRefused(), 0u);
    }
    Bytes b;
    EXPECT_FALSE(m_file.Read(4, b));
    EXPECT_FALSE(Add(99, Record(5, 5)));
    EXPECT_EQ(ReadAll(m_path), f);
    m_file.Close();
  }
}

// Writes that fail (here: the file may not grow) answer FALSE, and a record that had to move
// keeps its old bytes when the move fails.
TEST_F(RecordFile, WritesThatFailAnswerFalseAndLoseNothing) {
  ASSERT_TRUE(m_file.Open(m_path));
  ASSERT_TRUE(Add(1, Record(100, 1)));
  ASSERT_TRUE(Add(2, Record(40, 2)));
  const Bytes before = ReadAll(m_path);

  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit lim = old;
  lim.rlim_cur = before.size();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
  const bool bMoved = Write(1, Record(300, 3));
  const bool bAdded = Add(3, Record(10, 4));
  const bool bInPlace = Write(2, Record(30, 5));  // needs no growth
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(bMoved);
  EXPECT_FALSE(bAdded);
  EXPECT_TRUE(bInPlace);
  EXPECT_EQ(Read(1), Record(100, 1));
  Bytes b;
  EXPECT_FALSE(m_file.Read(3, b));
  ASSERT_TRUE(m_file.Close());
  ASSERT_TRUE(m_file.Open(m_path));
  EXPECT_EQ(Read(1), Record(100, 1));
  EXPECT_EQ(Read(2), Record(30, 5));
  EXPECT_FALSE(m_file.Read(3, b));
  ASSERT_TRUE(Write(1, Record(300, 3)));  // and it moves once the file may grow
  EXPECT_EQ(Read(1), Record(300, 3));
}

// Damaged copies of a valid file, made from a fixed seed: each opens or is refused, and what
// opens reads and takes records without a crash, a hang or an allocation beyond the file's size.
TEST_F(RecordFile, DamagedCopiesNeverCrashHangOrOverallocate) {
  ASSERT_TRUE(m_file.Open(m_path));
  for (UINT key = 1; key <= 25; ++key) ASSERT_TRUE(Add(key, Record(key * 3, static_cast<unsigned char>(key))));
  ASSERT_TRUE(Write(4, Record(200, 4)));  // a released slot
  ASSERT_TRUE(m_file.Close());
  const Bytes valid = ReadAll(m_path);

  std::mt19937 rng(79);
  const std::uint64_t interesting[] = {0, 1, 20, 21, 32, 696, 1000000, 0x7FFFFFFF, 0xFFFFFFFF, valid.size(),
                                       valid.size() - 1, ~0ull};
  int nOpened = 0, nRefused = 0;
  for (int round = 0; round < 2000; ++round) {
    Bytes f = valid;
    const int nDamages = 1 + static_cast<int>(rng() % 3);
    for (int d = 0; d < nDamages; ++d) {
      const std::size_t off = rng() % f.size();
      switch (rng() % 4) {
        case 0: f[off] = static_cast<unsigned char>(rng()); break;
        case 1: f.resize(off); break;
        case 2: Put(f, off & ~std::size_t{3}, 4, interesting[rng() % std::size(interesting)]); break;
        default: Put(f, off & ~std::size_t{7}, 8, interesting[rng() % std::size(interesting)]); break;
      }
      if (f.empty()) f.push_back(0);
    }
    fs::remove(m_path);  // a new file each time: a truncated one is flushed when closed
    WriteAll(m_path, f);
    SCOPED_TRACE(round);
    CAllocationCap cap(f.size() + kTablesOverhead);
    if (!m_file.Open(m_path)) {
      ++nRefused;
      EXPECT_EQ(cap.GetRefused(), 0u);
      continue;
    }
    ++nOpened;
    Bytes b;
    for (UINT key = 0; key <= 26; ++key) {
      if (m_file.Read(key, b)) {
        EXPECT_LE(b.size(), f.size());
      }
    }
    if (round % 25 == 0) {
      const Bytes rec = Record(40, static_cast<unsigned char>(round));
      if (m_file.Write(5, rec.data(), static_cast<UINT>(rec.size()))) {
        EXPECT_TRUE(m_file.Read(5, b));
        EXPECT_EQ(b, rec);
      }
    }
    EXPECT_TRUE(m_file.Close());
    EXPECT_EQ(cap.GetRefused(), 0u);
  }
  EXPECT_GT(nOpened, 100);
  EXPECT_GT(nRefused, 100);
}

}  // namespace
