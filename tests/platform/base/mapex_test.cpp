// The map whose iteration order is the class library's bucket order.
#include "platform/base/mapex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CUIntMap = CMapEx<UINT, UINT, int, int>;

std::vector<UINT> KeysAfterInserting(const std::vector<UINT>& keys, UINT nBuckets = 0) {
  CUIntMap map;
  if (nBuckets) map.InitHashTable(nBuckets);
  for (UINT k : keys) map.SetAt(k, static_cast<int>(k));
  std::vector<UINT> out;
  EXPECT_EQ(map.GetKeyList(out), map.GetCount());
  return out;
}

TEST(MapEx, HashesKeysAsTheClassLibraryDoes) {
  struct {
    UINT key;
    UINT hash;
  } cases[] = {
      {0, 0},
      {1, 16807},
      {127773, 2147480811},
      // Keys from 2^31 on are taken as negative values.
      {4000000000u, 1024397051},
      {0x80000000u, 2147466840},
      {0xFFFFFFFFu, 2147466840},
  };
  for (const auto& c : cases) EXPECT_EQ(MapExHashKey(c.key), c.hash) << c.key;
}

TEST(MapEx, ListsKeysBucketByBucketTheLatestOfABucketFirst) {
  std::vector<UINT> keys;
  for (UINT k = 1; k <= 20; ++k) keys.push_back(k);
  EXPECT_EQ(KeysAfterInserting(keys),
            (std::vector<UINT>{17, 14, 11, 8, 5, 19, 2, 16, 13, 10, 7, 4, 18, 1, 15, 12, 9, 6, 20, 3}));
  // A key inserted again keeps its first place.
  EXPECT_EQ(KeysAfterInserting({5, 3, 5, 1, 3, 2}), (std::vector<UINT>{5, 2, 1, 3}));
  // 4000000000 falls into bucket 1, before the small keys of the later buckets.
  EXPECT_EQ(KeysAfterInserting({1, 4000000000u}), (std::vector<UINT>{4000000000u, 1}));
  EXPECT_EQ(KeysAfterInserting({}), std::vector<UINT>{});
}

TEST(MapEx, TakesABucketCountOnlyBeforeTheFirstInsertion) {
  // One bucket: every key in front of the ones before it.
  EXPECT_EQ(KeysAfterInserting({1, 2, 3}, 1), (std::vector<UINT>{3, 2, 1}));
  CUIntMap map;
  map.InitHashTable(0);
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  map.SetAt(1, 1);
  map.InitHashTable(1);
  EXPECT_EQ(map.GetHashTableSize(), 17u);
  map.SetAt(18, 18);
  std::vector<UINT> keys;
  map.GetKeyList(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{18, 1}));
  // Emptied, it takes a new count.
  map.RemoveKey(1);
  map.RemoveKey(18);
  map.InitHashTable(1);
  EXPECT_EQ(map.GetHashTableSize(), 1u);
}

TEST(MapEx, LooksUpReplacesRemovesAndSortsAsUnsigned) {
  CUIntMap map;
  map.SetAt(10, 1);
  map.SetAt(3, 2);
  map.SetAt(4000000000u, 3);
  map.SetAt(10, 4);
  int v = 0;
  EXPECT_TRUE(map.Lookup(10, v));
  EXPECT_EQ(v, 4);
  EXPECT_FALSE(map.Lookup(11, v));
  std::vector<UINT> keys;
  EXPECT_EQ(map.GetSortedKeys(keys), 3);
  EXPECT_EQ(keys, (std::vector<UINT>{3, 10, 4000000000u}));

  EXPECT_TRUE(map.RemoveKey(3));
  EXPECT_FALSE(map.RemoveKey(3));
  map[7] += 5;
  EXPECT_EQ(map.GetCount(), 3);
  std::vector<std::pair<UINT, int>> entries;
  map.ForEach([&](UINT k, int value) { entries.emplace_back(k, value); });
  map.GetKeyList(keys);
  ASSERT_EQ(entries.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(entries[i].first, keys[i]);
  EXPECT_TRUE(map.Lookup(7, v));
  EXPECT_EQ(v, 5);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetKeyList(keys), 0);
}

}  // namespace
