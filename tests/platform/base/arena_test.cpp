#include "platform/base/arena.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Map = CPoolMap<unsigned, std::string>;

Map Filled(unsigned n) {
  Map m;
  for (unsigned k = 1; k <= n; ++k) m.emplace(k, "value " + std::to_string(k));
  return m;
}
}  // namespace

// A copy has its own arena and outlives the original; a moved or swapped map takes its arena
// along, and the map it left stays usable.
TEST(ArenaAllocator, CopiesMovesAndSwapsOwnTheirNodes) {
  Map copy;
  {
    const Map original = Filled(1000);
    copy = original;
    EXPECT_FALSE(copy.get_allocator() == original.get_allocator());
  }
  EXPECT_EQ(copy, Filled(1000));

  Map moved(std::move(copy));
  EXPECT_EQ(moved.size(), 1000u);
  copy.emplace(5, "again");  // NOLINT: a moved-from map can be used again
  EXPECT_EQ(copy.size(), 1u);

  Map other = Filled(3);
  other.swap(moved);
  EXPECT_EQ(other, Filled(1000));
  EXPECT_EQ(moved, Filled(3));
  moved = std::move(other);
  EXPECT_EQ(moved, Filled(1000));
  for (unsigned k = 1; k <= 1000; k += 2) moved.erase(k);
  for (unsigned k = 2001; k <= 2500; ++k) moved.emplace(k, "new");  // takes the freed nodes
  EXPECT_EQ(moved.size(), 1000u);
  EXPECT_EQ(moved.at(2500), "new");
}

// Bucket arrays and nodes of a big table come back to the stock when it goes, and the next
// table of the same size takes them again instead of new memory.
TEST(ArenaAllocator, MemoryOfAGoneTableServesTheNext) {
  auto fill = [] {
    CPoolHashMap<unsigned, unsigned> m;
    m.reserve(100000);
    for (unsigned k = 0; k < 100000; ++k) m.emplace(k, k * 2);
    EXPECT_EQ(m.at(99999), 199998u);
    return CMemArena::StockBytesInUse();
  };
  const size_t before = CMemArena::StockBytesInUse();
  const size_t first = fill();
  EXPECT_GT(first, before);
  EXPECT_EQ(CMemArena::StockBytesInUse(), before);
  const size_t keptAfterFirst = CMemArena::StockBytesKept();
  EXPECT_EQ(fill(), first);
  EXPECT_EQ(CMemArena::StockBytesKept(), keptAfterFirst);
}
