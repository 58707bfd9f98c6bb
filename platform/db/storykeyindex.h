// The keys of a record table by story, in ascending order within each story: what a plan of one
// story reads without walking the whole table. The owning table feeds it every change of its
// records (add, modify, delete, undo, redo) and fills it again after a read or a swap; the index
// keeps no state of its own beyond what it was fed. Entries live in an arena of their own.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/arena.h"
#include "platform/base/types.h"

class CStoryKeyIndex {
 public:
  void Clear() { m_keys.clear(); }
  void Add(UINT nStorK, UINT nKey);
  void Remove(UINT nStorK, UINT nKey) { m_keys.erase(Entry{nStorK, nKey}); }
  // The keys of the story, ascending.
  void GetKeys(UINT nStorK, std::vector<UINT>& keys) const;
  // Whether the story has a key.
  bool HasKeys(UINT nStorK) const {
    auto it = m_keys.lower_bound(Entry{nStorK, 0});
    return it != m_keys.end() && it->first == nStorK;
  }

 private:
  using Entry = std::pair<UINT, UINT>;  // story, key
  std::set<Entry, std::less<Entry>, CArenaAllocator<Entry>> m_keys;
};
