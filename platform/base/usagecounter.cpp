/*
 * Keeps a running total per key in one process-wide map; counting creates a missing key, while
 * asking for one does not.
 */
#include "usagecounter.h"

#include <map>

namespace {
std::map<std::string, int>& Counts() {
  static std::map<std::string, int> m;
  return m;
}
}  // namespace

void IUsageCounter::Use(const std::string& key, int n) { Counts()[key] += n; }

int IUsageCounter::GetCount(const std::string& key) {
  auto it = Counts().find(key);
  return it == Counts().end() ? 0 : it->second;
}

void IUsageCounter::Reset() { Counts().clear(); }
