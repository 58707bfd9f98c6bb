/*
 * Connects the program to the wizard through a Unix socket for numbers and POSIX shared memory for
 * texts. A thread polls the socket, reads a title line and then fixed-size frames from each
 * connection, queues each frame with the peer's process and user id, and posts the same two
 * numbers to the main window. The message handler later calls TakeSender to match a message to its
 * queue entry. Connections and queue are shared under one lock, and a pipe wakes the thread so
 * that Stop can join it before anything is closed.
 */
#include "regressionsockettransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/wndmsg.h"
#include "src/common/regmsgs.h"

namespace {

constexpr size_t kMaxTitle = 1024;
// Two 8-byte numbers, lowest byte first: wParam, then lParam.
constexpr size_t kFrame = 16;

void PutLE(unsigned char* p, std::int64_t v) {
  // Shifting the unsigned value gives the same bytes on each host, negative numbers included: 1201
  // is 0x4B1 and is written as B1 04 and six zeros.
  const auto u = static_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int64_t GetLE(const unsigned char* p) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return static_cast<std::int64_t>(u);
}

// A folder of ours: made with mode 0700 when missing, refused when it is a link or someone
// else's.
bool EnsurePrivateFolder(const std::string& path) {
  // The result is ignored because the folder may already exist; the checks below judge what is
  // there. lstat does not follow a link, so a link fails the directory test.
  mkdir(path.c_str(), 0700);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  // Mode 0755 has 055 left under the mask and is tightened to 0700; if that fails, the folder is
  // refused.
  return (st.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

}  // namespace

// The lock guards conns, incoming and nextHandle. The descriptors and the path are set before the
// thread starts and cleared after it is joined, so the thread reads them without the lock.
struct CRegressionSocketTransport::T_STATE {
  struct T_CONN {
    int fd = -1;
    DWORD pid = 0;
    unsigned uid = 0;
    bool bTitled = false;
    std::string title;
    std::string buffer;
  };

  // A posted message carries just two numbers, so the sender is kept here beside them.
  struct T_INCOMING {
    T_REGRESSION_SENDER sender;
    std::int64_t w;
    std::int64_t l;
  };

  std::mutex lock;
  int listenFd = -1;
  int wakePipe[2] = {-1, -1};
  std::thread thread;
  std::string path;
  // Starts at 1, which leaves 0 to mean "no wizard" in the link code.
  UINT nextHandle = 1;
  std::map<UINT, T_CONN> conns;
  std::deque<T_INCOMING> incoming;

  void Serve();
  void Accept();
  // FALSE when the connection is to be closed.
  bool ReadFrom(UINT handle);
};

void CRegressionSocketTransport::T_STATE::Serve() {
  while (true) {
    std::vector<pollfd> fds;
    std::vector<UINT> handles;
    // The pipe and the listener hold places 0 and 1, so the connection at fds[i] has its handle at
    // handles[i - 2].
    fds.push_back({wakePipe[0], POLLIN, 0});
    fds.push_back({listenFd, POLLIN, 0});
    {
      // Released before poll, which waits without limit; holding it there would block FindWizard
      // and PostToWizard.
      std::lock_guard<std::mutex> g(lock);
      for (const auto& [h, c] : conns) {
        fds.push_back({c.fd, POLLIN, 0});
        handles.push_back(h);
      }
    }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) Accept();
    for (size_t i = 2; i < fds.size(); ++i) {
      // A hang-up or error also counts: the read then fails or returns 0, and the connection is
      // closed.
      if (!fds[i].revents) continue;
      if (!ReadFrom(handles[i - 2])) {
        // Closing and erasing under one lock keeps PostToWizard from sending on a descriptor
        // number that is already closed or reused.
        std::lock_guard<std::mutex> g(lock);
        auto it = conns.find(handles[i - 2]);
        if (it != conns.end()) {
          close(it->second.fd);
          conns.erase(it);
        }
      }
    }
  }
}

void CRegressionSocketTransport::T_STATE::Accept() {
  const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  ucred cred{};
  socklen_t len = sizeof(cred);
  // The kernel supplies these ids, not the peer's own data. Another user's connection is closed
  // before it gets a handle.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
    close(fd);
    return;
  }
  std::lock_guard<std::mutex> g(lock);
  T_CONN c;
  c.fd = fd;
  c.pid = static_cast<DWORD>(cred.pid);
  c.uid = cred.uid;
  conns[nextHandle++] = std::move(c);
}

bool CRegressionSocketTransport::T_STATE::ReadFrom(UINT handle) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> g(lock);
    auto it = conns.find(handle);
    if (it == conns.end()) return true;
    // The descriptor stays valid after the lock is released, because only this thread closes
    // connections until Stop has joined it.
    fd = it->second.fd;
  }
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof(buf));
  if (n <= 0) return false;
  std::vector<T_INCOMING> arrived;
  {
    std::lock_guard<std::mutex> g(lock);
    T_CONN& c = conns[handle];
    c.buffer.append(buf, static_cast<size_t>(n));
    if (!c.bTitled) {
      const size_t nl = c.buffer.find('\n');
      // Without a line end the connection may wait for more, up to 1024 bytes; beyond that it is
      // closed.
      if (nl == std::string::npos) return c.buffer.size() <= kMaxTitle;
      if (nl > kMaxTitle) return false;
      c.title = c.buffer.substr(0, nl);
      // Bytes after the line end already belong to the first frame and stay in the buffer.
      c.buffer.erase(0, nl + 1);
      c.bTitled = true;
    }
    // A read may end inside a frame: 40 buffered bytes give two frames and leave 8 for the next
    // read.
    while (c.buffer.size() >= kFrame) {
      const auto* p = reinterpret_cast<const unsigned char*>(c.buffer.data());
      T_INCOMING in{{false, c.pid, c.uid}, GetLE(p), GetLE(p + 8)};
      c.buffer.erase(0, kFrame);
      incoming.push_back(in);
      arrived.push_back(in);
    }
  }
  // Posted after queueing, so TakeSender finds the entry when the message is handled, and after
  // the lock is released, so posting does not hold it.
  for (const T_INCOMING& in : arrived)
    PostMessage(AfxGetMainWndHandle(), DMSG_DESIGNCOMMAND_REGRESSION, static_cast<WPARAM>(in.w),
                static_cast<LPARAM>(in.l));
  return true;
}

CRegressionSocketTransport::CRegressionSocketTransport() : m_p(std::make_unique<T_STATE>()) {}

// The thread holds a bare pointer to the state, so it must be joined before m_p is freed.
CRegressionSocketTransport::~CRegressionSocketTransport() { Stop(); }

std::string CRegressionSocketTransport::SocketFolder() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  // An unset or empty variable falls back to a folder per user, such as "/tmp/calyra-1000" for
  // user 1000.
  if (run && *run) return std::string(run) + "/calyra";
  return "/tmp/calyra-" + std::to_string(getuid());
}

std::string CRegressionSocketTransport::SocketPath(DWORD dwProgramId) {
  return SocketFolder() + "/regression-" + std::to_string(dwProgramId) + ".sock";
}

const std::string& CRegressionSocketTransport::GetSocketPath() const { return m_p->path; }

bool CRegressionSocketTransport::Start(DWORD dwProgramId) {
  Stop();
  const std::string folder = SocketFolder();
  if (!EnsurePrivateFolder(folder)) return false;
  const std::string path = SocketPath(dwProgramId);
  sockaddr_un addr{};
  // The terminating zero must fit too, so a path as long as sun_path is refused.
  if (path.size() >= sizeof(addr.sun_path)) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket file left by an earlier run would make bind fail.
  unlink(path.c_str());
  // The mask applies to the whole process, so it is put back right after bind has created the
  // file.
  const mode_t old = umask(077);
  const bool bBound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  umask(old);
  // The pipe is made last, so a failure at any step leaves no pipe ends to close.
  if (!bBound || chmod(path.c_str(), 0600) != 0 || listen(fd, 8) != 0 || pipe2(m_p->wakePipe, O_CLOEXEC) != 0) {
    close(fd);
    if (bBound) unlink(path.c_str());
    return false;
  }
  m_p->listenFd = fd;
  m_p->path = path;
  m_p->thread = std::thread([s = m_p.get()] { s->Serve(); });
  return true;
}

void CRegressionSocketTransport::Stop() {
  // A negative listenFd means not started, so a second Stop does nothing.
  if (!m_p || m_p->listenFd < 0) return;
  const char c = 1;
  // The byte ends poll and with it Serve. Descriptors are closed only after the join, while nobody
  // polls them.
  [[maybe_unused]] const ssize_t n = write(m_p->wakePipe[1], &c, 1);
  if (m_p->thread.joinable()) m_p->thread.join();
  for (auto& [h, conn] : m_p->conns) close(conn.fd);
  m_p->conns.clear();
  close(m_p->listenFd);
  close(m_p->wakePipe[0]);
  close(m_p->wakePipe[1]);
  m_p->listenFd = m_p->wakePipe[0] = m_p->wakePipe[1] = -1;
  unlink(m_p->path.c_str());
  m_p->path.clear();
}

bool CRegressionSocketTransport::FindWizard(DWORD dwProcessId, UINT* pWizard, std::string* pTitle) {
  std::lock_guard<std::mutex> g(m_p->lock);
  for (const auto& [h, c] : m_p->conns) {
    // Process id 0 matches any process. Handles are visited in rising order, so the first match is
    // returned when several connections fit.
    if (!c.bTitled || (dwProcessId != 0 && c.pid != dwProcessId)) continue;
    if (c.title.find("Regression Wizard") == std::string::npos) continue;
    if (pWizard) *pWizard = h;
    if (pTitle) *pTitle = c.title;
    return true;
  }
  return false;
}

bool CRegressionSocketTransport::IsWizardAlive(UINT nWizard) {
  std::lock_guard<std::mutex> g(m_p->lock);
  return m_p->conns.count(nWizard) != 0;
}

bool CRegressionSocketTransport::PostToWizard(UINT nWizard, std::int64_t wParam, std::int64_t lParam) {
  std::lock_guard<std::mutex> g(m_p->lock);
  auto it = m_p->conns.find(nWizard);
  if (it == m_p->conns.end()) return false;
  unsigned char frame[kFrame];
  PutLE(frame, wParam);
  PutLE(frame + 8, lParam);
  // MSG_NOSIGNAL turns a vanished peer into a failed send instead of a SIGPIPE that could end the
  // program. A short send counts as failure.
  return send(it->second.fd, frame, kFrame, MSG_NOSIGNAL) == static_cast<ssize_t>(kFrame);
}

namespace {

// The wizard's object, mapped read-write in whole; null when it is missing or empty.
struct SharedView {
  explicit SharedView(const std::string& name) {
    // Without O_CREAT a missing object is not made here.
    const int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) {
        data = p;
        size = static_cast<size_t>(st.st_size);
      }
    }
    // The mapping outlives the descriptor; the destructor removes it.
    close(fd);
  }
  ~SharedView() {
    if (data) munmap(data, size);
  }
  void* data = nullptr;
  size_t size = 0;
};

}  // namespace

bool CRegressionSocketTransport::WriteSharedText(const std::string& name, const std::u16string& text) {
  SharedView v(name);
  // Counts the terminator: "1000" needs 10 bytes. A text that does not fit is refused whole, not
  // cut.
  const size_t nBytes = (text.size() + 1) * sizeof(char16_t);
  if (!v.data || nBytes > v.size) return false;
  std::memcpy(v.data, text.c_str(), nBytes);
  return true;
}

bool CRegressionSocketTransport::ReadSharedText(const std::string& name, std::u16string* pText) {
  SharedView v(name);
  if (!v.data) return false;
  const auto* p = static_cast<const char16_t*>(v.data);
  const size_t nMax = v.size / sizeof(char16_t);
  const size_t n = static_cast<size_t>(std::find(p, p + nMax, u'\0') - p);
  // No terminator inside the mapping means no valid text, and pText stays unchanged.
  if (n == nMax) return false;
  pText->assign(p, n);
  return true;
}

T_REGRESSION_SENDER CRegressionSocketTransport::TakeSender(std::int64_t wParam, std::int64_t lParam) {
  std::lock_guard<std::mutex> g(m_p->lock);
  auto& q = m_p->incoming;
  // Equal requests are matched in order of arrival, and each entry serves one message.
  auto it = std::find_if(q.begin(), q.end(), [&](const T_STATE::T_INCOMING& in) { return in.w == wParam && in.l == lParam; });
  if (it == q.end()) return {};
  const T_REGRESSION_SENDER s = it->sender;
  q.erase(it);
  return s;
}

namespace {
std::unique_ptr<CRegressionSocketTransport>& Listener() {
  // Never freed, so no destructor runs at exit; StopRegressionListener ends the thread.
  static auto* p = new std::unique_ptr<CRegressionSocketTransport>();
  return *p;
}
}  // namespace

void StartRegressionListener(DWORD dwProgramId) {
  if (Listener()) return;
  auto t = std::make_unique<CRegressionSocketTransport>();
  if (!t->Start(dwProgramId)) return;
  // The transport is registered as a plain pointer; Listener keeps the ownership.
  IRegressionTransport::Set(t.get());
  Listener() = std::move(t);
}

void StopRegressionListener() {
  if (!Listener()) return;
  // Unregistered before the object is destroyed, and only if it is still the registered one.
  if (IRegressionTransport::Get() == Listener().get()) IRegressionTransport::Set(nullptr);
  Listener().reset();
}
