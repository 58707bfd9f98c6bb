// A scripted run engine for tests: each call does what the script says (succeed with a result
// package, succeed by writing a result fixture's sets, fail with a text, wait on a latch that
// honours the cancel token, or never end until cancelled) and every call is recorded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/results/runctrl.h"

// A one-shot gate the engine waits on; Release lets every waiter go.
class CRunLatch {
 public:
  void Release();
  // Waits until released or cancelled; TRUE when released.
  bool Wait(const CRunCancelToken& cancel);
  // TRUE once a waiter is waiting.
  bool HasWaiter() const { return m_bWaiting.load(); }

 private:
  std::mutex m_lock;
  std::condition_variable m_cv;
  bool m_bReleased = false;
  std::atomic<bool> m_bWaiting{false};
};

class CScriptedEngine : public IRunEngine {
 public:
  enum class EAction { Succeed, Fail, WaitLatch, NeverEnd };

  struct T_CALL {
    ERunType type;
    std::string strModelDigest;
    std::vector<UINT> groupKeys;
    bool bCancelled;  // the token was set when the call returned
  };

  // Succeeds with this package (bDone set by the engine).
  static CScriptedEngine* MakeSucceed(T_RUN_PACKAGE pkg);

  void SetAction(EAction action) { m_action = action; }
  void SetPackage(T_RUN_PACKAGE pkg) { m_pkg = std::move(pkg); }
  void SetFailText(const std::string& text) { m_strFail = text; }
  // Lines sent through the snapshot's progress output before the package is handed back.
  void SetProgressLines(std::vector<std::string> lines) { m_progress = std::move(lines); }
  CRunLatch& GetLatch() { return m_latch; }

  T_RUN_PACKAGE Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) override;

  std::vector<T_CALL> GetCalls() const;

  // A package of one static set: node displacements (DX of each given node), families static.
  static T_RUN_PACKAGE MakeStaticPackage(const std::vector<UINT>& nodes, double dx);
  // A package of one design family with a strength ratio per analysis member.
  static T_RUN_PACKAGE MakeDesignPackage(const std::vector<UINT>& members, double ratio);
  // A package of a fixture text's sets and value rows and its run's families (loaded here, on
  // the calling thread, into a database of its own). Empty strError when the text is sound.
  static T_RUN_PACKAGE MakeFixturePackage(const std::string& text, std::string& strError);
  // A package that writes nothing (a design with nothing to design).
  static T_RUN_PACKAGE MakeEmptyPackage();

 private:
  EAction m_action = EAction::Succeed;
  T_RUN_PACKAGE m_pkg = MakeEmptyPackage();
  std::string m_strFail = "scripted failure";
  std::vector<std::string> m_progress;
  CRunLatch m_latch;
  mutable std::mutex m_lock;
  std::vector<T_CALL> m_calls;
};
