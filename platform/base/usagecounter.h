// Counts how often the user reached features of the program (help pages, the caption view),
// by key, for the life of the process.
#pragma once

#include <string>

class IUsageCounter {
 public:
  // Adds n uses to the key.
  static void Use(const std::string& key, int n);
  // The uses of the key so far, 0 for a key never used.
  static int GetCount(const std::string& key);
  // Forgets every count.
  static void Reset();
};
