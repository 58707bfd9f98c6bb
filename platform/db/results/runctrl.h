// The run controller of a document: starts analysis and design runs, hands their computation
// to an executor, writes what the engines hand back and sends the end signals, in a fixed order,
// on the UI thread. docs/results.md ("Runs") lists the rules and the order.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/wndmsg.h"
#include "platform/db/results/modeldigest.h"
#include "platform/db/results/runexecutor.h"

class CDBDoc;
class CResultWriter;

// The regression wizard's link: told once at the end of every run.
class IRegressionInterface {
 public:
  virtual ~IRegressionInterface() = default;
  virtual void Disconnect() = 0;
  // 0: the run has ended (answers 1); any other query answers the flag unchanged.
  virtual int SetRunFinished(int nQuery) = 0;
  // The registered link, or null.
  static IRegressionInterface* m_pInstance;
};

enum class ERunType {
  Analysis,
  AnalysisAndDesign,
  Design,
  PreDesign,
  AnalysisAndPreDesign,
  Pushover,
  NLTMHist,
  SlabDetail,
  SlabDetailLdsp,
  FoundationPile,
  StructureStiffness,
  CheckAnalysisModel,
  GroupDesign,
  BasePlateGroupDesign,
};

enum class ERunState { Idle, Generating, Analysing, ReadingResults, Designing, Done, Failed, Cancelled };

// What an engine prepares for itself on the UI thread (IRunEngine::Prepare): its own input,
// read by its computation and by nothing else.
struct T_RUN_INPUT {
  virtual ~T_RUN_INPUT() = default;
};

// What an engine reads: prepared on the UI thread, never shared with the tables.
struct T_RUN_SNAPSHOT {
  ERunType type = ERunType::Analysis;
  std::string strModelDigest;
  // The modelling database as the model file writes it.
  std::shared_ptr<const std::vector<unsigned char>> pModel;
  UINT nMembCount = 0;
  std::vector<UINT> groupKeys;  // group design runs
  // Prints a progress line in the message window; safe from any thread.
  std::function<void(const std::string&)> fnProgress;
  // Tells the controller the phase the computation entered (Analysing, ReadingResults); safe
  // from any thread.
  std::function<void(ERunState)> fnPhase;
  // What the engine's Prepare made; null for engines that prepare nothing.
  std::shared_ptr<const T_RUN_INPUT> pInput;
};

// What an engine hands back: done or not, and a write of plain records that the controller runs
// through the result writer on the UI thread.
struct T_RUN_PACKAGE {
  bool bDone = false;
  bool bCancelled = false;
  bool bNoEngine = false;  // set by the controller: the slot was empty
  std::string strError;  // why it failed
  std::string strEngineId;
  std::string strEngineVersion;
  UINT nFamilies = 0;  // EResultFamily bits the write replaces
  std::function<bool(CResultWriter&)> fnWrite;
};

class IRunEngine {
 public:
  virtual ~IRunEngine() = default;
  // On the UI thread, after the snapshot is made and before Run: reads the document and puts
  // what Run needs into the snapshot (pInput). False, with strError, refuses the run: it ends
  // failed with that text, through the queue like every end. The analysis slot's engine only.
  virtual bool Prepare(CDBDoc* /*pDoc*/, T_RUN_SNAPSHOT& /*snapshot*/, std::string& /*strError*/) { return true; }
  // Runs on the worker thread (on the UI thread for group designs); looks at the token between
  // steps; touches no table, broadcasts nothing and prints nothing.
  virtual T_RUN_PACKAGE Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) = 0;
};

class CRunCtrl : private CWndTarget {
 public:
  enum EEngineSlot { SLOT_ANALYSIS = 0, SLOT_DESIGN, SLOT_COUNT };

  explicit CRunCtrl(CDBDoc* pDoc);
  ~CRunCtrl() override;

  // Engines: empty slots make their runs fail with one line.
  void SetEngine(EEngineSlot slot, std::shared_ptr<IRunEngine> pEngine);
  std::shared_ptr<IRunEngine> GetEngine(EEngineSlot slot) const;
  // Null: the thread executor. The controller keeps it.
  void SetExecutor(std::unique_ptr<IRunExecutor> pExecutor);

  // Starts a run and returns at once; its end arrives through the message queue. The model
  // check is the exception: it runs at once (RunModelCheck).
  void Start(ERunType type);
  // The analysis-model check, synchronous on the UI thread: no frame command, no code 10, the
  // mode unchanged, IsRunning TRUE meanwhile. TRUE exactly when it found no error; FALSE, with
  // one line, when another run is under way.
  BOOL RunModelCheck();
  // Group designs: synchronous; TRUE when the design wrote its results.
  BOOL RunGroupDesign(ERunType type, const std::vector<UINT>& groupKeys);
  // Asks the run under way to stop; it ends as cancelled.
  void Cancel();
  // Closing the document or the program: cancels, joins the worker and delivers nothing.
  void CancelAndDiscard();

  ERunState GetState() const { return m_state.load(); }
  // From a start until the run's last step.
  BOOL IsRunning() const { return m_bRunning ? TRUE : FALSE; }
  // TRUE when no analysis phase is under way.
  BOOL IsAnalStop() const;
  // FALSE while a run is under way or when the model has no member.
  BOOL AllowAnalysis() const;

  void SetBatchAnalMode(BOOL b) { m_bBatch = b != FALSE; }
  BOOL IsBatchAnalMode() const { return m_bBatch ? TRUE : FALSE; }

  // The modelling database's digest (cached until Invalidate).
  CModelDigest& GetDigest() { return m_digest; }
  // TRUE when the latest analysis or design run read another model than the current one.
  BOOL IsResultStale();

  // The message key of a run's name.
  static const char* GetRunNameKey(ERunType type);

 private:
  struct T_RUN_RULE;
  static const T_RUN_RULE& Rule(ERunType type);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  T_RUN_SNAPSHOT MakeSnapshot(ERunType type);
  IRunExecutor* Executor();
  // Hands the engine of the slot to the executor; FALSE when the slot is empty or it refused.
  bool StartPart(EEngineSlot slot);
  // Ends the part under way for want of an engine, at the next pump.
  void PostNoEngine();
  // Ends the part under way with that package, at the next pump.
  void PostEnd(T_RUN_PACKAGE pkg);
  void OnAnalysisEnd(T_RUN_PACKAGE pkg);
  void StartDesign();
  void OnDesignEnd(T_RUN_PACKAGE pkg);
  void Finish(ERunState state);
  void Refuse(ERunType type);
  bool Write(const T_RUN_PACKAGE& pkg, int nRunKind);
  void PrintFailure(ERunType type, const std::string& text);
  void PrintNoEngine(ERunType type);
  // The line of a part that ended without results.
  void PrintEnd(const T_RUN_PACKAGE& pkg);
  void PostFrameCommand(UINT nID);
  void Broadcast(long lHint);

  CDBDoc* m_pDoc;
  std::shared_ptr<IRunEngine> m_engines[SLOT_COUNT];
  std::unique_ptr<IRunExecutor> m_pExecutor;
  CModelDigest m_digest;
  std::atomic<ERunState> m_state{ERunState::Idle};  // the worker sets its phases
  ERunType m_type = ERunType::Analysis;
  bool m_bRunning = false;
  bool m_bBatch = false;
  std::uint64_t m_nGeneration = 0;  // a delivery of an older generation is dropped
  T_RUN_SNAPSHOT m_snapshot;
  double m_dStartTime = 0.0;

  // Handed from the worker to the UI thread: the package of the part that ended, progress lines.
  struct T_MAILBOX {
    std::mutex lock;
    T_RUN_PACKAGE pkg;
    std::vector<std::string> lines;
  };
  std::shared_ptr<T_MAILBOX> m_pMail = std::make_shared<T_MAILBOX>();
};
