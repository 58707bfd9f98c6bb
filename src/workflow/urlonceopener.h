// Opens a web address in the user's browser at most once while the program runs: only "http" and
// "https" addresses, through the desktop's handler with an argument vector.
#pragma once

#include <set>
#include <string>

class CUrlOnceOpener {
 public:
  // True when the address (trimmed) was opened now; false when it was opened before, is no web
  // address (one message line says so), or could not be opened.
  static bool OpenUrlOnce(const std::string& url);
  // Forgets the addresses opened so far (tests).
  static void Reset();

 private:
  static std::set<std::string>& Opened();
};
