// The keys of a map with unsigned keys, in ascending order.
#pragma once

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "types.h"

// The keys of the map in ascending order; their count.
template <class T>
int GetSortedMapKeys(const std::map<UINT, T>& map, std::vector<UINT>& keys) {
  keys.clear();
  keys.reserve(map.size());
  for (const auto& kv : map) keys.push_back(kv.first);
  return static_cast<int>(keys.size());
}
template <class T>
int GetSortedMapKeys(const std::unordered_map<UINT, T>& map, std::vector<UINT>& keys) {
  keys.clear();
  keys.reserve(map.size());
  for (const auto& kv : map) keys.push_back(kv.first);
  std::sort(keys.begin(), keys.end());
  return static_cast<int>(keys.size());
}
