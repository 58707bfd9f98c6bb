// Start-up time: from the start of the modeller's process to the mapping of its first window,
// against a bare frame of the toolkit of the same size that links the same toolkit libraries
// (calyra_bareframe). The time is read from the X server's events: the benchmark selects the
// creation and mapping of the root window's children, starts a program and notes when the first
// window of that process (by its _NET_WM_PID) is mapped. The two programs take turns run by run,
// which of them goes first alternating, so that a change of the machine's load falls on both.
// The modeller runs with a profile present: a first, untimed run makes it and closes the window
// as a user would. Every program runs in a process group of its own, ended with the window
// mapped; the configuration, cache, state and data folders are a temporary folder of the
// benchmark's, removed at the end.
// Needs an X display without a window manager (scripts/bench runs it under Xvfb); never part of
// the tests. Argument: the number of timed runs of each program (15).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "xclose.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Mapped {
  double ms = -1;  // from the start of the process; negative when no window came in time
  Window window = 0;
  int width = 0;
  int height = 0;
};

class CStarter {
 public:
  CStarter(Display* pDisplay, fs::path home) : m_pDisplay(pDisplay), m_home(std::move(home)) {
    XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureNotifyMask);
    m_pidAtom = XInternAtom(m_pDisplay, "_NET_WM_PID", False);
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      if (!Overridden(var)) m_env.push_back(var);
    }
    const auto set = [this](const char* name, const fs::path& dir) {
      fs::create_directories(dir);
      m_env.push_back(std::string(name) + "=" + dir.string());
    };
    set("XDG_CONFIG_HOME", m_home / "config");
    set("XDG_CACHE_HOME", m_home / "cache");
    set("XDG_STATE_HOME", m_home / "state");
    set("XDG_DATA_HOME", m_home / "data");
    m_env.push_back("LC_ALL=C.UTF-8");
    m_env.push_back("TZ=UTC");
  }

  // Starts the program with its arguments; the time of the mapping of its first window, which
  // stays on screen until End.
  Mapped Start(const std::vector<std::string>& argv, double timeoutMs = 60000) {
    Drain();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : m_env) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const Clock::time_point t0 = Clock::now();
    const int rc = posix_spawn(&m_pid, args[0], nullptr, &attr, args.data(), env.data());
    posix_spawnattr_destroy(&attr);
    Mapped m;
    if (rc != 0) {
      m_pid = 0;
      std::fprintf(stderr, "cannot start %s\n", args[0]);
      return m;
    }
    const Clock::time_point until = t0 + std::chrono::microseconds(static_cast<long>(timeoutMs * 1000));
    pollfd pfd{ConnectionNumber(m_pDisplay), POLLIN, 0};
    while (Clock::now() < until) {
      while (XPending(m_pDisplay)) {
        XEvent ev;
        XNextEvent(m_pDisplay, &ev);
        if (ev.type != MapNotify || ev.xmap.override_redirect || !IsOurs(ev.xmap.window)) continue;
        m.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        m.window = ev.xmap.window;
        XWindowAttributes wa;
        if (XGetWindowAttributes(m_pDisplay, m.window, &wa)) {
          m.width = wa.width;
          m.height = wa.height;
        }
        return m;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      poll(&pfd, 1, static_cast<int>(std::clamp<long>(left, 1, 100)));
    }
    std::fprintf(stderr, "%s mapped no window in time\n", args[0]);
    return m;
  }

  // Ends the program started last, with everything it started.
  void End() {
    if (m_pid <= 0) return;
    kill(-m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = 0;
    Settle(300);
  }

  // Closes the window as the window manager would when the user closes it; false when the
  // program has not ended within the time.
  bool Close(Window window, double timeoutMs) {
    bench::SendWindowClose(m_pDisplay, window);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(static_cast<long>(timeoutMs));
    while (Clock::now() < until) {
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        kill(-m_pid, SIGKILL);  // what it started and left behind
        m_pid = 0;
        Settle(300);
        return true;
      }
      Settle(50);
    }
    End();
    return false;
  }

  // Handles the X events that come within ms, unread.
  void Settle(int ms) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      Drain();
      usleep(10000);
    }
  }

  const fs::path& Home() const { return m_home; }

  // The toolkit's libraries the program started last has loaded, by name, sorted.
  std::string ToolkitLibraries() const {
    std::ifstream maps("/proc/" + std::to_string(m_pid) + "/maps");
    std::set<std::string> libs;
    for (std::string line; std::getline(maps, line);) {
      const size_t slash = line.rfind('/');
      if (slash == std::string::npos) continue;
      const std::string name = line.substr(slash + 1);
      if (name.rfind("libwx_", 0) == 0) libs.insert(name.substr(0, name.find(".so")));
    }
    std::string text;
    for (const std::string& lib : libs) text += (text.empty() ? "" : " ") + lib;
    return text;
  }

 private:
  static bool Overridden(const std::string& var) {
    for (const char* name :
         {"XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME=", "XDG_DATA_HOME=", "LC_ALL=", "TZ="})
      if (var.rfind(name, 0) == 0) return true;
    return false;
  }

  void Drain() {
    while (XPending(m_pDisplay)) {
      XEvent ev;
      XNextEvent(m_pDisplay, &ev);
    }
  }

  // Whether the window belongs to the process started last.
  bool IsOurs(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty(m_pDisplay, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data && format == 32 && n == 1)
      ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == m_pid;
    if (data) XFree(data);
    return ours;
  }

  Display* m_pDisplay;
  fs::path m_home;
  Atom m_pidAtom;
  std::vector<std::string> m_env;
  pid_t m_pid = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A window gone before it was asked about is no fault of the run.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  const fs::path dir = fs::canonical("/proc/self/exe").parent_path();
  const std::string modeller = (dir / "calyra").string();
  const std::string bare = (dir / "calyra_bareframe").string();
  char tmpl[] = "/tmp/calyra-startbench-XXXXXX";
  if (!mkdtemp(tmpl)) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  CStarter starter(display, tmpl);

  // The profile: the first run makes it, the user closes the window.
  const Mapped first = starter.Start({modeller});
  if (first.ms < 0) return 1;
  const std::string modellerLibs = starter.ToolkitLibraries();
  starter.Settle(3000);
  const bool closed = starter.Close(first.window, 30000);
  const fs::path profile = starter.Home() / "config" / "calyra" / "HKEY_CURRENT_USER.json";
  std::error_code ec;
  const bool haveProfile = fs::is_regular_file(profile, ec);
  std::printf("Start-up to the first window mapped, %d x %d; first run %.0f ms%s; profile %s\n", first.width,
              first.height, first.ms, closed ? "" : " (did not end when closed)", haveProfile ? "present" : "MISSING");
  const std::string w = std::to_string(first.width), h = std::to_string(first.height);

  // One untimed run of each, for the file cache.
  std::string bareLibs;
  if (starter.Start({bare, w, h}).ms >= 0) bareLibs = starter.ToolkitLibraries();
  starter.End();
  if (starter.Start({modeller}).ms >= 0) starter.End();
  std::printf("toolkit libraries loaded: calyra %s; bare frame %s\n", modellerLibs.c_str(),
              bareLibs == modellerLibs ? "the same" : bareLibs.c_str());

  std::vector<double> tBare, tModeller, ratios;
  std::printf("%4s %12s %12s %7s\n", "run", "bare (ms)", "calyra (ms)", "ratio");
  for (int i = 0; i < runs; ++i) {
    double b = -1, m = -1;
    for (int k = 0; k < 2; ++k) {
      const bool bareNow = (k == 0) == (i % 2 == 0);
      const Mapped r = bareNow ? starter.Start({bare, w, h}) : starter.Start({modeller});
      starter.End();
      (bareNow ? b : m) = r.ms;
    }
    if (b < 0 || m < 0) return 1;
    tBare.push_back(b);
    tModeller.push_back(m);
    ratios.push_back(m / b);
    std::printf("%4d %12.1f %12.1f %7.2f\n", i + 1, b, m, m / b);
  }
  const double mb = Median(tBare), mm = Median(tModeller);
  std::printf("median %10.1f %12.1f %7.2f (ratio of medians %.2f; target: within 1.5)\n", mb, mm, Median(ratios),
              mm / mb);
  fs::remove_all(starter.Home(), ec);
  XCloseDisplay(display);
  return 0;
}
