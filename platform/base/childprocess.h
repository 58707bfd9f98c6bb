// A program started with an argument vector (never a shell) whose end can be watched and whose
// standard output can be read line by line without blocking.
#pragma once

#include <string>
#include <vector>

namespace calyra {

class CChildProcess {
 public:
  // Longest line taken from the child's output; a longer one is dropped whole.
  static constexpr size_t kMaxLine = 4096;

  CChildProcess() = default;
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Starts argv[0] (looked up in PATH when it holds no '/'); with bCaptureOutput its standard
  // output comes to ReadLines. 0 when it started, else the errno of the failure.
  int Start(const std::vector<std::string>& argv, bool bCaptureOutput);
  bool IsStarted() const { return m_pid > 0; }
  // True while the child runs; once it ended, its exit status (or 128 + signal) is kept.
  bool IsRunning();
  int GetExitStatus() const { return m_nExitStatus; }
  // The complete lines the child wrote since the last call, without their line ends.
  std::vector<std::string> ReadLines();
  // Stops waiting for the child: a child still running is left to end on its own and is reaped
  // then.
  void Detach();

 private:
  void Reap(int status);

  int m_pid = -1;
  int m_fdOut = -1;
  int m_nExitStatus = -1;
  bool m_bExited = false;
  std::string m_pending;
  bool m_bDropping = false;
};

}  // namespace calyra
