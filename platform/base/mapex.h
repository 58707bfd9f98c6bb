// A hash map whose iteration order is that of the class library's map of integer keys, where
// that order shows in a file (the node table of the neutral file) or on screen: a fixed number
// of buckets (17 unless set before the first insertion), never resized; a key goes into bucket
// HashKey(k) mod the bucket count, in front of the keys already there; iteration goes bucket 0
// first, each bucket from its front. Lookups do not walk the buckets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "types.h"

// The class library's integer hash: the key's 32 bits as a signed value k, then
// 16807 * (k mod 127773) - 2836 * (k div 127773) (division truncating), plus 2147483647 when
// that is negative.
inline UINT MapExHashKey(std::uint32_t nKey) {
  const auto k = static_cast<std::int32_t>(nKey);
  const std::int32_t quot = k / 127773;
  const std::int32_t rem = k % 127773;
  std::int32_t h = 16807 * rem - 2836 * quot;
  if (h < 0) h += 2147483647;
  return static_cast<UINT>(h);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMapEx {
 public:
  static constexpr UINT kDefaultHashTableSize = 17;

  // Sets the bucket count (at least one); only before the first insertion, else ignored.
  void InitHashTable(UINT nHashSize) {
    if (!m_values.empty() || nHashSize == 0) return;
    m_nHashSize = nHashSize;
    m_buckets.clear();
  }
  UINT GetHashTableSize() const { return m_nHashSize; }

  int GetCount() const { return static_cast<int>(m_values.size()); }
  BOOL IsEmpty() const { return m_values.empty() ? TRUE : FALSE; }

  // Adds the key or replaces its value; a key already there keeps its place.
  void SetAt(ARG_KEY key, ARG_VALUE value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
      it->second = value;
      return;
    }
    m_values.emplace(key, value);
    Bucket(key).push_back(key);
  }
  // The value of the key, added as a default value when the key is new.
  VALUE& operator[](ARG_KEY key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
      it = m_values.emplace(key, VALUE()).first;
      Bucket(key).push_back(key);
    }
    return it->second;
  }
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  const VALUE* PLookup(ARG_KEY key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
  }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_values.erase(key) == 0) return FALSE;
    std::vector<KEY>& b = Bucket(key);
    b.erase(std::find(b.begin(), b.end(), key));
    return TRUE;
  }
  // Empties the map; the bucket count stays.
  void RemoveAll() {
    m_values.clear();
    m_buckets.clear();
  }

  // Every key in iteration order; the number of keys.
  int GetKeyList(std::vector<KEY>& keys) const {
    keys.clear();
    keys.reserve(m_values.size());
    for (const std::vector<KEY>& b : m_buckets) keys.insert(keys.end(), b.rbegin(), b.rend());
    return static_cast<int>(keys.size());
  }
  // Every key in ascending order (as an unsigned value); the number of keys.
  int GetSortedKeys(std::vector<KEY>& keys) const {
    GetKeyList(keys);
    std::sort(keys.begin(), keys.end(),
              [](const KEY& a, const KEY& b) { return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b); });
    return static_cast<int>(keys.size());
  }
  // Calls fn(key, value) for every entry in iteration order.
  template <class Fn>
  void ForEach(Fn fn) const {
    for (const std::vector<KEY>& b : m_buckets)
      for (auto it = b.rbegin(); it != b.rend(); ++it) fn(*it, m_values.at(*it));
  }

 private:
  // Each bucket holds its keys oldest first: the front is its back.
  std::vector<KEY>& Bucket(ARG_KEY key) {
    if (m_buckets.empty()) m_buckets.resize(m_nHashSize);
    return m_buckets[MapExHashKey(static_cast<std::uint32_t>(key)) % m_nHashSize];
  }

  UINT m_nHashSize = kDefaultHashTableSize;
  std::unordered_map<KEY, VALUE> m_values;
  std::vector<std::vector<KEY>> m_buckets;
};
