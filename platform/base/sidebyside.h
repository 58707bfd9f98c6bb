// Walks of many records split into a few parts that run side by side: each part but the first on
// a thread of its own (or after the first, when no thread can be made), all joined before the
// results are given back in the parts' order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace calyra {

// The parts for a walk of n records: one per kRecordsPerPart records, at most kMostParts and at
// most one per processor.
inline constexpr std::size_t kRecordsPerPart = 16384;
inline constexpr unsigned kMostParts = 4;

inline unsigned WalkPartsFor(std::size_t nRecords) {
  const unsigned nCores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::clamp<std::size_t>(nRecords / kRecordsPerPart, 1, std::min(nCores, kMostParts)));
}

// fn(i) for each part i of nParts, in order of i.
template <class Fn>
auto RunSideBySide(unsigned nParts, const Fn& fn) -> std::vector<decltype(fn(0u))> {
  using Result = decltype(fn(0u));
  std::vector<std::future<Result>> later;
  for (unsigned i = 1; i < nParts; ++i) {
    const auto part = [&fn, i] { return fn(i); };
    try {
      later.push_back(std::async(std::launch::async, part));
    } catch (const std::system_error&) {
      later.push_back(std::async(std::launch::deferred, part));
    }
  }
  std::vector<Result> results;
  results.reserve(nParts);
  results.push_back(fn(0u));
  for (std::future<Result>& f : later) results.push_back(f.get());
  return results;
}

// The bounds of nParts parts of a map keyed by unsigned keys, split evenly over its key range:
// part i runs from bounds[i] to bounds[i + 1].
template <class Map>
std::vector<typename Map::const_iterator> KeyRangeBounds(const Map& map, unsigned nParts) {
  std::vector<typename Map::const_iterator> bounds{map.begin()};
  if (!map.empty()) {
    const auto nFirst = map.begin()->first, nLast = map.rbegin()->first;
    for (unsigned i = 1; i < nParts; ++i)
      bounds.push_back(map.lower_bound(
          static_cast<decltype(nFirst)>(nFirst + (static_cast<unsigned long long>(nLast) - nFirst) * i / nParts)));
  } else {
    bounds.resize(nParts, map.end());
  }
  bounds.push_back(map.end());
  return bounds;
}

}  // namespace calyra
