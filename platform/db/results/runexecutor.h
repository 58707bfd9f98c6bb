// Where a run's computation happens. The run controller hands an executor one job at a time; the
// job reports its end by posting to the UI thread's message queue, never by a direct call.
//
// - CRunThreadExecutor runs the job on a worker thread (std::thread); Cancel sets the job's
//   cancel token and Join waits for the thread.
// - CRunSyncExecutor (tests) runs the job on the UI thread at the next pump of the message queue,
//   so a start still returns before any end signal.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/base/wndmsg.h"

// Set by the controller when the run is to stop; the engine looks at it between steps.
class CRunCancelToken {
 public:
  bool IsCancelled() const { return m_bCancel.load(std::memory_order_acquire); }
  void Cancel() { m_bCancel.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> m_bCancel{false};
};

class IRunExecutor {
 public:
  using Job = std::function<void(const CRunCancelToken&)>;
  virtual ~IRunExecutor() = default;
  // Starts the job; FALSE when a job is still under way (nothing started).
  virtual BOOL Start(Job job) = 0;
  // Asks the job under way to stop; it still ends by itself.
  virtual void Cancel() = 0;
  // Waits until no job is under way (a finished worker is joined). A job the synchronous
  // executor has not yet run is dropped.
  virtual void Join() = 0;
  // TRUE from Start until Join.
  virtual BOOL IsBusy() const = 0;
};

class CRunThreadExecutor : public IRunExecutor {
 public:
  CRunThreadExecutor() = default;
  ~CRunThreadExecutor() override;
  BOOL Start(Job job) override;
  void Cancel() override;
  void Join() override;
  BOOL IsBusy() const override { return m_thread.joinable() ? TRUE : FALSE; }

 private:
  std::thread m_thread;
  std::shared_ptr<CRunCancelToken> m_pToken;
};

class CRunSyncExecutor : public IRunExecutor, private CWndTarget {
 public:
  CRunSyncExecutor() = default;
  ~CRunSyncExecutor() override = default;
  BOOL Start(Job job) override;
  void Cancel() override;
  void Join() override;
  BOOL IsBusy() const override { return m_job || m_bRunning ? TRUE : FALSE; }

 private:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  Job m_job;
  std::shared_ptr<CRunCancelToken> m_pToken = std::make_shared<CRunCancelToken>();
  bool m_bRunning = false;
};
