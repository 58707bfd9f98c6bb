/*
 * Starts other programs as detached children and hands web addresses to the desktop.
 * OpenWithDesktop checks the address with IsOpenableWebAddress, then either prints the refusal or
 * goes on to StartProcess, which calls the test's starter when one is set and SpawnDetached
 * otherwise. That starter is the one piece of shared state, and its mutex guards it.
 */
#include "process.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "msgdll.h"
#include "msgprinter.h"

extern char** environ;

namespace calyra {
namespace {

struct Starter {
  std::mutex mutex;
  std::function<bool(const std::vector<std::string>&)> forTest;
};
Starter& S() {
  static Starter s;
  return s;
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers go into argv's own strings, which outlive the spawn call; the list must end with
  // a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  // A name with a slash is taken as a path; a bare one such as xdg-open is looked up in PATH.
  const bool hasPath = argv.front().find('/') != std::string::npos;
  const int rc = hasPath ? posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ)
                         : posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return false;
  // Nobody waits for the child; a detached thread reaps it when it ends, so no zombie is left.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// A C1 character is two bytes in UTF-8: U+0085 is C2 85. C2 A0, the no-break space, is not a
// control.
bool IsControl(unsigned char c, unsigned char next) {
  return c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F);  // C1: U+0080..U+009F
}

// The address as the message shows it: on one line, control characters as '?'.
std::string Printable(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (IsControl(static_cast<unsigned char>(text[i]), next)) {
      out += '?';
      // The second byte of a C1 pair is skipped too, so the pair gives one '?'.
      if (static_cast<unsigned char>(text[i]) == 0xC2) ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool IsOpenableWebAddress(const std::string& address) {
  for (size_t i = 0; i < address.size(); ++i) {
    const unsigned char next = i + 1 < address.size() ? static_cast<unsigned char>(address[i + 1]) : 0;
    if (IsControl(static_cast<unsigned char>(address[i]), next)) return false;
  }
  size_t rest = 0;
  if (strncasecmp(address.c_str(), "http://", 7) == 0)
    rest = 7;
  else if (strncasecmp(address.c_str(), "https://", 8) == 0)
    rest = 8;
  else
    return false;
  // The authority runs to the first '/', '?' or '#'; its host follows any "user@" and ends
  // before a ":port".
  const size_t end = address.find_first_of("/?#", rest);
  std::string host = address.substr(rest, (end == std::string::npos ? address.size() : end) - rest);
  // From an authority me@host:8080, cutting the user leaves host:8080 and cutting the port below
  // leaves host.
  if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  // An IPv6 host has colons of its own, so it is judged before the port is cut; "[]" fails because
  // close is 1.
  if (!host.empty() && host.front() == '[') {
    const size_t close = host.find(']');
    return close != std::string::npos && close > 1;
  }
  if (const size_t colon = host.find(':'); colon != std::string::npos) host.erase(colon);
  return !host.empty() && host.find_first_not_of(' ') != std::string::npos;
}

bool StartProcess(const std::vector<std::string>& argv) {
  std::function<bool(const std::vector<std::string>&)> fn;
  {
    // The starter is copied here and called after the lock is released, so it may itself call
    // SetProcessStarterForTest without a deadlock.
    std::lock_guard<std::mutex> lock(S().mutex);
    fn = S().forTest;
  }
  return fn ? fn(argv) : SpawnDetached(argv);
}

bool OpenWithDesktop(const std::string& target) {
  if (!IsOpenableWebAddress(target)) {
    GMsgOutError(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_WEB_ADDRESS_REFUSED_s"), {Printable(target)}));
    return false;
  }
  return StartProcess({"xdg-open", target});
}

void SetProcessStarterForTest(std::function<bool(const std::vector<std::string>&)> fn) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().forTest = std::move(fn);
}

}  // namespace calyra
