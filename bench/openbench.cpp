// Opening a model in the program: builds the kernel benchmark's building (20 stories on a 50 x 50
// grid of beams, about 100,000 members), saves it into a temporary folder, and starts the program
// (build/calyra beside this benchmark) under the X display, in turns plainly and with the model
// file as its argument (which of the two goes first alternating). It times each start from the
// spawn to the moment the main window's title is up (the plain start: any title; the open: the
// title naming the file), read from the X server's events, and takes the program's resident size
// once the window has been idle for a while (the first drawing of the views done). The model's
// own memory is that of the file opened into bare databases in a fresh process (this program
// again, with --model-memory FILE). Each program is closed through its window (killed only when
// it does not end), and the processes it started are ended and gone before the next start. Needs
// an X display; scripts/bench runs it under Xvfb. Never part of the tests. Arguments: the number
// of starts of each kind (15), the seconds of idle before the memory is taken (2), and a folder
// to leave the model file in (none).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchmodel.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/database.h"
#include "platform/db/modelfile.h"
#include "platform/db/undoctrl.h"
#include "platform/db/unitctrl.h"
#include "xclose.h"

namespace fs = std::filesystem;

namespace {
using bench::Clock;

long long RssBytesOf(pid_t pid) {
  const std::string path = pid ? "/proc/" + std::to_string(pid) + "/statm" : "/proc/self/statm";
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  long long total = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &total, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<long long>(sysconf(_SC_PAGESIZE)) : -1;
}

// Child mode: the resident growth of opening the file into bare databases, and the member count.
int ModelMemoryMain(const char* file) {
  CUnitCtrl::ResetDocSettings();
  DB_CDataBase db, dbPost(DBKIND_POST);
  const long long before = RssBytesOf(0);
  if (CModelFile::Read(file, db, dbPost) != EModelFileStatus::Ok) return 1;
  std::printf("%u %lld\n", db.GetClassMemb()->GetCount(), RssBytesOf(0) - before);
  return 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int outFd = -1) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& x : extraEnv) {
    const std::string name = x.substr(0, x.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
    env.push_back(x);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  posix_spawn_file_actions_adddup2(&actions, outFd >= 0 ? outFd : devnull, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
  // A process group of its own, so that what the program starts can be ended with it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(devnull);
  return rc == 0 ? pid : -1;
}

bool WaitExit(pid_t pid, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (Clock::now() < end) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Ends what the program started and left behind (the web engine's processes outlive the program
// by a second or more) and waits until its process group is gone: the next start must not share
// the machine with the end of this one. The benchmark is their reaper (see main).
void EndGroup(pid_t pgid) {
  ::kill(-pgid, SIGKILL);
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (::kill(-pgid, 0) != 0 && errno == ESRCH) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// A window may go between the listing of the windows and the question about it.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The top-level windows of the programs started and their titles, read from the X server's
// events: the mapping of the root window's children, then the changes of the title of each window
// of the process mapped. A client that asked for every window and its title over and over would
// itself keep the server from the program it times.
class CWindows {
 public:
  CWindows() : dpy(XOpenDisplay(nullptr)) {
    XSetErrorHandler(IgnoreXError);
    if (!dpy) return;
    m_nameAtom = XInternAtom(dpy, "_NET_WM_NAME", False);
    m_pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  }
  ~CWindows() {
    if (dpy) XCloseDisplay(dpy);
  }
  CWindows(const CWindows&) = delete;
  CWindows& operator=(const CWindows&) = delete;

  // Forgets the events of the programs before: called before a start.
  void Drain() const {
    XSync(dpy, False);
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
    }
  }

  // Waits for a mapped top-level window of the process whose title holds the text (any title
  // when empty); 0 when none came before the time.
  Window Wait(pid_t pid, const std::string& text, Clock::time_point until, std::string* pTitle) const {
    std::vector<Window> mapped;
    pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
    while (Clock::now() < until) {
      while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        Window w = 0;
        if (ev.type == MapNotify && !ev.xmap.override_redirect && Pid(ev.xmap.window) == pid) {
          w = ev.xmap.window;
          // Its title may change between the map and this: it is read once more below.
          XSelectInput(dpy, w, PropertyChangeMask);
          mapped.push_back(w);
        } else if (ev.type == UnmapNotify) {
          std::erase(mapped, ev.xunmap.window);
        } else if (ev.type == PropertyNotify && ev.xproperty.atom == m_nameAtom &&
                   std::ranges::find(mapped, ev.xproperty.window) != mapped.end()) {
          w = ev.xproperty.window;
        }
        if (!w) continue;
        const std::string title = Title(w);
        if (title.empty() || (!text.empty() && title.find(text) == std::string::npos)) continue;
        if (pTitle) *pTitle = title;
        return w;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      ::poll(&pfd, 1, static_cast<int>(std::clamp<long>(left, 1, 100)));
    }
    return 0;
  }

  void Close(Window w) const { bench::SendWindowClose(dpy, w); }

  Display* const dpy;

 private:
  std::string Title(Window w) const {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, m_nameAtom, 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), n);
      XFree(data);
    }
    return title;
  }
  long Pid(Window w) const {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data) {
      if (n == 1) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
      XFree(data);
    }
    return pid;
  }

  Atom m_nameAtom = None;
  Atom m_pidAtom = None;
};

struct T_START {
  double seconds = -1;
  long long rss = -1;
  std::string title;
};

// Starts the program (with the file when given), waits for its title, lets it idle, takes its
// resident size and closes it.
T_START StartProgram(const CWindows& x, const fs::path& program, const fs::path& home, const fs::path& file,
                     double settleSeconds) {
  T_START r;
  std::vector<std::string> args{program.string()};
  if (!file.empty()) args.push_back(file.string());
  // A profile of its own, the same for every start; a folder of restore copies of its own.
  static int nStart = 0;
  const fs::path state = home / ("state" + std::to_string(nStart++));
  fs::create_directories(state);
  const std::vector<std::string> env{"XDG_CONFIG_HOME=" + (home / "config").string(),
                                     "XDG_STATE_HOME=" + state.string(), "XDG_DATA_HOME=" + (home / "data").string()};
  x.Drain();
  const auto t0 = Clock::now();
  const pid_t pid = Spawn(args, env);
  if (pid < 0) return r;
  const std::string want = file.empty() ? std::string() : file.filename().string();
  const Window w = x.Wait(pid, want, t0 + std::chrono::seconds(120), &r.title);
  if (w) {
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    r.rss = RssBytesOf(pid);
    x.Close(w);
  }
  if (!WaitExit(pid, 15)) {
    ::kill(pid, SIGKILL);
    WaitExit(pid, 5);
  }
  EndGroup(pid);
  return r;
}

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}
double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--model-memory") == 0) return ModelMemoryMain(argv[2]);
  // Processes the programs leave behind become this one's children, to be reaped once ended.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const double settle = argc > 2 ? std::atof(argv[2]) : 2.0;
  const fs::path self = fs::canonical("/proc/self/exe");
  const fs::path program = self.parent_path() / "calyra";
  CWindows x;
  if (!x.dpy) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  char tmpl[] = "/tmp/calyra-openbench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  const fs::path home = tmpl;
  const fs::path file = home / "building.tvlq";
  {
    CUnitCtrl::ResetDocSettings();
    DB_CDataBase db, dbPost(DBKIND_POST);
    bench::Build(db, 20, 50, 3000);
    db.GetUndoCtrl()->Clear();
    if (CModelFile::Write(file, db, dbPost) != EModelFileStatus::Ok) {
      std::fprintf(stderr, "cannot save %s\n", file.c_str());
      return 1;
    }
  }
  // The model's own memory, in a fresh process.
  unsigned nMembs = 0;
  long long modelBytes = 0;
  {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return 1;
    const pid_t pid = Spawn({self.string(), "--model-memory", file.string()}, {}, fds[1]);
    ::close(fds[1]);
    char buf[128] = {};
    const ssize_t n = ::read(fds[0], buf, sizeof(buf) - 1);
    ::close(fds[0]);
    WaitExit(pid, 60);
    if (n <= 0 || std::sscanf(buf, "%u %lld", &nMembs, &modelBytes) != 2 || !nMembs) return 1;
  }

  // A first plain start makes the profile; it is not counted.
  StartProgram(x, program, home, {}, 0.5);
  std::vector<double> plainS, openS, pairRatios, plainRss, openRss;
  std::string title;
  for (int i = 0; i < nRuns; ++i) {
    // Which kind goes first alternates, so that neither always follows the other.
    T_START p, o;
    if (i % 2 == 0) {
      p = StartProgram(x, program, home, {}, settle);
      o = StartProgram(x, program, home, file, settle);
    } else {
      o = StartProgram(x, program, home, file, settle);
      p = StartProgram(x, program, home, {}, settle);
    }
    if (p.seconds < 0 || o.seconds < 0) {
      std::fprintf(stderr, "the program showed no title\n");
      return 1;
    }
    plainS.push_back(p.seconds);
    openS.push_back(o.seconds);
    pairRatios.push_back(o.seconds / p.seconds);
    plainRss.push_back(static_cast<double>(p.rss));
    openRss.push_back(static_cast<double>(o.rss));
    title = o.title;
  }
  std::error_code ec;
  if (argc > 3) fs::copy_file(file, fs::path(argv[3]) / file.filename(), fs::copy_options::overwrite_existing, ec);
  fs::remove_all(home, ec);

  const double plain = Median(plainS), open = Median(openS);
  const double perMemb = (Median(openRss) - Median(plainRss)) / nMembs;
  const double modelPerMemb = static_cast<double>(modelBytes) / nMembs;
  std::printf(
      "opening a model of %u members in the program (medians of %d starts, %.1f s idle before the "
      "memory is taken)\n",
      nMembs, nRuns, settle);
  std::printf("  title with the model: %s\n", title.c_str());
  std::printf("%-52s %10s %10s\n", "", "value", "target");
  std::printf("%-52s %10.3f %10s   (quartiles %.3f to %.3f)\n", "plain start to the title, s", plain, "-",
              Quantile(plainS, 0.25), Quantile(plainS, 0.75));
  std::printf("%-52s %10.3f %10s   (quartiles %.3f to %.3f)\n", "start with the model to its title, s", open, "-",
              Quantile(openS, 0.25), Quantile(openS, 0.75));
  std::printf("%-52s %10.2f %10.2f\n", "  against the plain start", open / plain, 1.3);
  // The machine's pace moves from one start to the next (at times by a quarter for a while): the
  // two starts made one after the other share it most.
  std::printf("%-52s %10.2f %10s\n", "  median of the ratios of the starts side by side", Median(pairRatios), "-");
  std::printf("%-52s %10.0f %10s\n", "resident size, plain start, MiB", Median(plainRss) / 1048576.0, "-");
  std::printf("%-52s %10.0f %10s\n", "resident size with the model, MiB", Median(openRss) / 1048576.0, "-");
  std::printf("%-52s %10.0f %10s\n", "the model's own memory per member, bytes", modelPerMemb, "-");
  std::printf("%-52s %10.0f %10s\n", "the program's growth per member, bytes", perMemb, "-");
  std::printf("%-52s %10.2f %10.2f\n", "  against the model's own", perMemb / modelPerMemb, 2.0);
  return 0;
}
