// The keys of a record table by story, in ascending order within each story: what a plan of one
// story reads without walking the whole table. The owning table feeds it every change of its
// records (add, modify, delete, undo, redo) and fills it again after a read or a swap; the index
// keeps no state of its own beyond what it was fed. Each story's keys lie in one sorted array: a
// table's new records take new, higher keys, so an added key mostly goes at its story's end.
#pragma once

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
    const auto parts = calyra::RunSideBySide(nParts, [&](unsigned i) {
      std::vector<std::pair<UINT, UINT>> entries;
      for (auto it = bounds[i]; it != bounds[i + 1]; ++it) entries.emplace_back(storyOf(it->second), it->first);
      return entries;
    });
    if (parts.size() == 1) return Fill(parts.front());
    std::vector<std::pair<UINT, UINT>> all;
    all.reserve(records.size());
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    Fill(all);
  }
  void Add(UINT nStorK, UINT nKey);
  void Remove(UINT nStorK, UINT nKey);
  // The keys of the story, ascending.
  void GetKeys(UINT nStorK, std::vector<UINT>& keys) const;
  // Whether the story has a key.
  bool HasKeys(UINT nStorK) const { return m_byStory.count(nStorK) != 0; }

 private:
  std::map<UINT, std::vector<UINT>> m_byStory;  // no story with no key
};
