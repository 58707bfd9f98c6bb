/*
 * Remembers each opened address, trimmed, in one process-wide set, so repeats are refused until
 * Reset.
 */
#include "urlonceopener.h"

#include "platform/base/process.h"
#include "platform/base/textutil.h"

std::set<std::string>& CUrlOnceOpener::Opened() {
  static std::set<std::string> opened;
  return opened;
}

bool CUrlOnceOpener::OpenUrlOnce(const std::string& url) {
  const std::string address = calyra::Trim(url);
  if (address.empty() || Opened().count(address)) return false;
  if (!calyra::OpenWithDesktop(address)) return false;
  // Recorded only after success, so a failed address can be retried.
  Opened().insert(address);
  return true;
}

void CUrlOnceOpener::Reset() { Opened().clear(); }
