// The keys of a record table by story, in ascending order within each story: what a plan of one
// story reads without walking the whole table. The owning table feeds it every change of its
// records (add, modify, delete, undo, redo) and fills it again after a read or a swap; the index
// keeps no state of its own beyond what it was fed. Each story's keys lie in one sorted array: a
// table's new records take new, higher keys, so an added key mostly goes at its story's end.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/sidebyside.h"
#include "platform/base/types.h"

class CStoryKeyIndex {
 public:
  void Clear() { m_byStory.clear(); }
  // Fills the index anew from (story, key) pairs given in ascending key order, as a table's
  // records come.
  void Fill(const std::vector<std::pair<UINT, UINT>>& inKeyOrder);
  // Fills the index anew from a table's records (a map by key), storyOf giving a record's story;
  // a large table is read in key ranges side by side.
  template <class Records, class StoryOf>
  void FillFrom(const Records& records, const StoryOf& storyOf) {
    const unsigned nParts = calyra::WalkPartsFor(records.size());
    const auto bounds = calyra::KeyRangeBounds(records, nParts);
    // Each part's pairs are taken in one block of the size a part mostly has, and each story's
    // keys in one array of its own size: the memory is touched once, never grown and copied.
    const std::size_t nEach = records.size() / nParts + 1;
    const auto parts = calyra::RunSideBySide(nParts, [&](unsigned i) {
      std::vector<std::pair<UINT, UINT>> entries;
      entries.reserve(nEach);
      for (auto it = bounds[i]; it != bounds[i + 1]; ++it) entries.emplace_back(storyOf(it->second), it->first);
      return entries;
    });
    FillParts(parts);
  }
  void Add(UINT nStorK, UINT nKey);
  void Remove(UINT nStorK, UINT nKey);
  // The keys of the story, ascending.
  void GetKeys(UINT nStorK, std::vector<UINT>& keys) const;
  // Whether the story has a key.
  bool HasKeys(UINT nStorK) const { return m_byStory.count(nStorK) != 0; }

 private:
  // Fills the index anew from parts of (story, key) pairs, the parts one after another in
  // ascending key order.
  void FillParts(const std::vector<std::vector<std::pair<UINT, UINT>>>& parts);

  std::map<UINT, std::vector<UINT>> m_byStory;  // no story with no key
};
