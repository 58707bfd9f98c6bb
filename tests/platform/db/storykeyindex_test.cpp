// The keys of a table by story: filled from records in key order (a large table in parts side by
// side), kept in order through adds and removes, and a story whose last key goes has none.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/db/storykeyindex.h"

namespace {

std::vector<UINT> KeysOf(const CStoryKeyIndex& index, UINT nStorK) {
  std::vector<UINT> keys{999};  // whatever was there is replaced
  index.GetKeys(nStorK, keys);
  return keys;
}

}  // namespace

TEST(StoryKeyIndex, KeepsEachStorysKeysInOrderThroughFillAddAndRemove) {
  CStoryKeyIndex index;
  index.Add(9, 1);  // a fill replaces what was there
  index.Fill({{2, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 5}, {1, 6}});
  EXPECT_EQ(KeysOf(index, 1), (std::vector<UINT>{2, 4, 6}));
  EXPECT_EQ(KeysOf(index, 2), (std::vector<UINT>{1, 3}));
  EXPECT_EQ(KeysOf(index, 9), std::vector<UINT>{});
  EXPECT_FALSE(index.HasKeys(9));

  index.Add(1, 5);  // between
  index.Add(1, 7);  // at the end
  index.Add(1, 1);  // at the start
  index.Add(1, 4);  // already there
  index.Add(4, 8);  // a new story
  EXPECT_EQ(KeysOf(index, 1), (std::vector<UINT>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(KeysOf(index, 4), (std::vector<UINT>{8}));

  index.Remove(1, 3);  // not in the story
  index.Remove(7, 3);  // no such story
  index.Remove(1, 4);
  EXPECT_EQ(KeysOf(index, 1), (std::vector<UINT>{1, 2, 5, 6, 7}));
  index.Remove(3, 5);
  EXPECT_FALSE(index.HasKeys(3));
  EXPECT_EQ(KeysOf(index, 3), std::vector<UINT>{});
  EXPECT_TRUE(index.HasKeys(2));

  index.Clear();
  EXPECT_FALSE(index.HasKeys(1));
}

// Filled from a table's records: a large one is read in key ranges side by side, and every key
// lands in its story once and in order, whatever the size.
TEST(StoryKeyIndex, FillsFromRecordsOfAnySize) {
  for (const UINT nCount : {0u, 7u, 70001u}) {
    std::map<UINT, UINT> storyByKey;  // key -> story: stories in runs, with keys skipped
    std::map<UINT, std::vector<UINT>> expected;
    for (UINT n = 0; n < nCount; ++n) {
      const UINT nKey = 3 + n * 2, nStory = (n / 1000) % 7 + 1;
      storyByKey[nKey] = nStory;
      expected[nStory].push_back(nKey);
    }
    CStoryKeyIndex index;
    index.Add(99, 1);  // a fill replaces what was there
    index.FillFrom(storyByKey, [](UINT nStory) { return nStory; });
    EXPECT_FALSE(index.HasKeys(99)) << nCount;
    for (UINT nStory = 1; nStory <= 8; ++nStory)
      EXPECT_EQ(KeysOf(index, nStory), expected[nStory]) << nCount << " " << nStory;
  }
}
