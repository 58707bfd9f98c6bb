/*
 * Starts a program, collects its output line by line and tracks its end without blocking the
 * caller. Start sets the pid and, on request, a non-blocking pipe; IsRunning and ReadLines are
 * then polled. Detach, also run by the destructor, lets go of the child without killing it.
 */
#include "childprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace calyra {

CChildProcess::~CChildProcess() { Detach(); }

// Returns 0 or an errno value. A program name with a slash is taken as a path, any other is looked
// up in PATH.
int CChildProcess::Start(const std::vector<std::string>& argv, bool bCaptureOutput) {
  if (argv.empty() || argv.front().empty()) return ENOENT;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (bCaptureOutput) {
    // Close-on-exec keeps both pipe ends out of started programs; the copy that dup2 makes on
    // stdout loses the flag and survives.
    if (pipe2(fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return errno;
    }
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  const bool hasPath = argv.front().find('/') != std::string::npos;
  const int rc = hasPath ? posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ)
                         : posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or reading would never reach end of file.
  if (bCaptureOutput) close(fds[1]);
  if (rc != 0) {
    if (bCaptureOutput) close(fds[0]);
    return rc;
  }
  m_pid = pid;
  m_bExited = false;
  m_nExitStatus = -1;
  if (bCaptureOutput) {
    m_fdOut = fds[0];
    fcntl(m_fdOut, F_SETFL, fcntl(m_fdOut, F_GETFL) | O_NONBLOCK);
  }
  return 0;
}

// Exit code 3 gives 3; death by signal 9 gives 137, as shells report it.
void CChildProcess::Reap(int status) {
  m_bExited = true;
  m_nExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool CChildProcess::IsRunning() {
  if (m_pid <= 0 || m_bExited) return false;
  int status = 0;
  const pid_t r = waitpid(m_pid, &status, WNOHANG);
  if (r == 0) return true;
  if (r == m_pid) Reap(status);
  else m_bExited = true;  // gone without a status we can read
  return false;
}

// Takes what the pipe holds now and returns; text not yet ended by a newline waits in m_pending
// for the next call.
std::vector<std::string> CChildProcess::ReadLines() {
  std::vector<std::string> lines;
  if (m_fdOut < 0) return lines;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(m_fdOut, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        if (!m_bDropping) {
          if (!m_pending.empty() && m_pending.back() == '\r') m_pending.pop_back();
          lines.push_back(m_pending);
        }
        m_pending.clear();
        m_bDropping = false;
      } else if (!m_bDropping) {
        m_pending += c;
        // An overlong line is dropped whole, up to its newline, which bounds the memory used.
        if (m_pending.size() > kMaxLine) {
          m_pending.clear();
          m_bDropping = true;
        }
      }
    }
  }
  return lines;
}

void CChildProcess::Detach() {
  if (m_fdOut >= 0) {
    close(m_fdOut);
    m_fdOut = -1;
  }
  if (m_pid > 0 && !m_bExited && IsRunning()) {
    const pid_t pid = m_pid;
    // A child that is still running is waited for in a thread, so it leaves no zombie; the pid is
    // copied because this object may be gone by then.
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  m_pid = -1;
}

}  // namespace calyra
