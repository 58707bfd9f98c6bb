/*
 * Drives a run through its parts as a state machine on the UI thread. Start takes a snapshot of
 * the model and hands an engine to the executor; the worker leaves its package in the shared
 * mailbox and posts a message. WindowProc then joins the worker and passes the package to
 * OnAnalysisEnd or OnDesignEnd, which write it through CResultWriter and either start the design
 * part or call Finish. m_nGeneration ties each message to its run, so messages of a discarded run
 * are ignored. The model check and group designs bypass the queue and finish inside their call.
 */
#include "runctrl.h"

#include <chrono>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/analysis/modelchecker.h"
#include "platform/db/classmemb.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/results/storyresult.h"

// Null means that no link is registered, so each call through it tests the pointer first.
IRegressionInterface* IRegressionInterface::m_pInstance = nullptr;

namespace {
constexpr UINT WM_RUN_PART_END = 0x0402;  // wParam: generation
constexpr UINT WM_RUN_PROGRESS = 0x0403;  // wParam: generation
// Carries a run type instead of a generation, so WindowProc must handle it before its generation
// test.
constexpr UINT WM_RUN_REFUSED = 0x0404;   // wParam: the refused ERunType

// The frame's commands that mark a run's start and end.
constexpr UINT ID_ANALYSIS_START = 34687;
constexpr UINT ID_ANALYSIS_END_SUCCESS = 34688;
constexpr UINT ID_ANALYSIS_END_FAILED = 34689;
constexpr UINT ID_DESIGN_END_SUCCESS = 34690;

// Whole seconds since the clock's epoch: a run that starts at 10.2 and ends at 10.9 stores 10 for
// both times.
double NowSeconds() {
  using namespace std::chrono;
  return std::floor(static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count()));
}

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }
}  // namespace

// What a run is made of.
enum class EPart { None, ModelCheck, Analysis, NoEngine };
enum class EDesign { None, Design, NoEngine };

// The two parts are independent: analysis None goes straight to the design, and design None ends
// the run after the analysis. NoEngine marks a part that always ends with the no-engine line,
// whatever the slots hold.
struct CRunCtrl::T_RUN_RULE {
  ERunType type;
  const char* nameKey;
  EPart analysis;
  EDesign design;
  bool bFrame;  // the frame pinned its command bar for it and follows it with frame commands
};

const CRunCtrl::T_RUN_RULE& CRunCtrl::Rule(ERunType type) {
  static const T_RUN_RULE kRules[] = {
      {ERunType::Analysis, "IDS_MAIN_RUN_NAME_ANALYSIS", EPart::Analysis, EDesign::None, true},
      {ERunType::AnalysisAndDesign, "IDS_MAIN_RUN_NAME_ANALYSIS_DESIGN", EPart::Analysis, EDesign::Design, true},
      {ERunType::Design, "IDS_MAIN_RUN_NAME_DESIGN", EPart::None, EDesign::Design, true},
      {ERunType::PreDesign, "IDS_MAIN_RUN_NAME_PRE_DESIGN", EPart::None, EDesign::NoEngine, true},
      {ERunType::AnalysisAndPreDesign, "IDS_MAIN_RUN_NAME_ANALYSIS_PRE_DESIGN", EPart::Analysis, EDesign::NoEngine,
       true},
      {ERunType::Pushover, "IDS_MAIN_RUN_NAME_PUSHOVER", EPart::NoEngine, EDesign::None, true},
      {ERunType::NLTMHist, "IDS_MAIN_RUN_NAME_NL_TIME_HISTORY", EPart::NoEngine, EDesign::None, true},
      {ERunType::SlabDetail, "IDS_MAIN_RUN_NAME_SLAB_DETAIL", EPart::NoEngine, EDesign::None, true},
      {ERunType::SlabDetailLdsp, "IDS_MAIN_RUN_NAME_SLAB_DETAIL_LDSP", EPart::NoEngine, EDesign::None, true},
      {ERunType::FoundationPile, "IDS_MAIN_RUN_NAME_FOUNDATION_PILE", EPart::NoEngine, EDesign::None, true},
      {ERunType::StructureStiffness, "IDS_MAIN_RUN_NAME_STRUCTURE_STIFFNESS", EPart::NoEngine, EDesign::None, true},
      {ERunType::CheckAnalysisModel, "IDS_MAIN_RUN_NAME_CHECK_ANALYSIS_MODEL", EPart::ModelCheck, EDesign::None,
       false},
      {ERunType::GroupDesign, "IDS_RUN_NAME_GROUP_DESIGN", EPart::None, EDesign::Design, false},
      {ERunType::BasePlateGroupDesign, "IDS_RUN_NAME_BASE_PLATE_GROUP_DESIGN", EPart::None, EDesign::Design, false},
  };
  for (const T_RUN_RULE& r : kRules)
    if (r.type == type) return r;
  // A type without a row is treated as a plain analysis, so a new ERunType needs its own row
  // above.
  return kRules[0];
}

const char* CRunCtrl::GetRunNameKey(ERunType type) { return Rule(type).nameKey; }

CRunCtrl::CRunCtrl(CDBDoc* pDoc) : m_pDoc(pDoc) {
  if (pDoc) m_digest.SetDB(pDoc->GetMDBCtrl()->GetDB());
}

CRunCtrl::~CRunCtrl() { CancelAndDiscard(); }

void CRunCtrl::SetEngine(EEngineSlot slot, std::shared_ptr<IRunEngine> pEngine) {
  if (slot >= 0 && slot < SLOT_COUNT) m_engines[slot] = std::move(pEngine);
}

std::shared_ptr<IRunEngine> CRunCtrl::GetEngine(EEngineSlot slot) const {
  return slot >= 0 && slot < SLOT_COUNT ? m_engines[slot] : nullptr;
}

// The old executor is cancelled and joined before it is replaced, so no worker outlives it. After
// a null, Executor() creates the thread executor on next use.
void CRunCtrl::SetExecutor(std::unique_ptr<IRunExecutor> pExecutor) {
  CancelAndDiscard();
  m_pExecutor = std::move(pExecutor);
}

IRunExecutor* CRunCtrl::Executor() {
  if (!m_pExecutor) m_pExecutor = std::make_unique<CRunThreadExecutor>();
  return m_pExecutor.get();
}

// Designing counts as stopped, so this can be TRUE while IsRunning is TRUE as well.
BOOL CRunCtrl::IsAnalStop() const {
  return (m_state == ERunState::Generating || m_state == ERunState::Analysing ||
          m_state == ERunState::ReadingResults)
             ? FALSE
             : TRUE;
}

BOOL CRunCtrl::AllowAnalysis() const {
  if (m_bRunning || !m_pDoc) return FALSE;
  const CClassMemb* pMemb = m_pDoc->GetMDBCtrl()->GetDB()->GetClassMemb();
  return pMemb && pMemb->GetCount() > 0 ? TRUE : FALSE;
}

// Walks the run keys from the back and lets the first analysis or design run decide; generation
// runs are skipped. A run without a stored digest cannot be compared and counts as current, as
// does a database without such runs.
BOOL CRunCtrl::IsResultStale() {
  if (!m_pDoc) return FALSE;
  const CClassPRun* pRuns = m_pDoc->GetMDBCtrl()->GetDBPost()->GetTable<CClassPRun>();
  if (!pRuns) return FALSE;
  std::vector<UINT> keys;
  pRuns->GetKeyList(keys);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    const T_PRUN_D* p = pRuns->Find(*it);
    if (!p || (p->nRunKind != RUN_KIND_ANALYSIS && p->nRunKind != RUN_KIND_DESIGN)) continue;
    if (p->strModelDigest.empty()) return FALSE;
    return p->strModelDigest != m_digest.GetText() ? TRUE : FALSE;
  }
  return FALSE;
}

void CRunCtrl::PrintFailure(ERunType type, const std::string& text) {
  GMsgOutError(SubstituteMsgArgs(Text("IDS_RUN_FAILED_ss"), {Text(GetRunNameKey(type)), text}));
}

void CRunCtrl::PrintEnd(const T_RUN_PACKAGE& pkg) {
  if (pkg.bNoEngine)
    PrintNoEngine(m_type);
  else
    PrintFailure(m_type, pkg.bCancelled ? Text("IDS_RUN_CANCELLED") : pkg.strError);
}

void CRunCtrl::PrintNoEngine(ERunType type) {
  GMsgOutError(DBFormatMessage(Text("IDS_MAIN_RUN_NO_ENGINE_s"), Text(GetRunNameKey(type))));
}

// Looks up the rule of m_type, so m_type must already hold the run's type when this is called.
void CRunCtrl::PostFrameCommand(UINT nID) {
  if (Rule(m_type).bFrame) PostMessage(AfxGetMainWndHandle(), WM_COMMAND, nID, 0);
}

void CRunCtrl::Broadcast(long lHint) {
  if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, lHint);
}

// Encodes the model into a byte buffer of its own, so a worker can read it while the UI thread
// goes on changing the tables. Without a document the digest and the model stay empty.
T_RUN_SNAPSHOT CRunCtrl::MakeSnapshot(ERunType type) {
  T_RUN_SNAPSHOT s;
  s.type = type;
  if (m_pDoc) {
    DB_CDataBase* pDB = m_pDoc->GetMDBCtrl()->GetDB();
    s.strModelDigest = m_digest.GetText();
    // The encoder takes a result database too; an empty one keeps the current results out of the
    // snapshot.
    DB_CDataBase empty(DBKIND_POST);
    s.pModel = std::make_shared<const std::vector<unsigned char>>(CModelFile::Encode(*pDB, empty));
    if (const CClassMemb* pMemb = pDB->GetClassMemb()) s.nMembCount = pMemb->GetCount();
  }
  const HWND hWnd = GetSafeHwnd();
  const std::uint64_t nGen = m_nGeneration;
  // A weak reference, so the callback does not keep the mailbox alive; once the mailbox is gone, a
  // line is dropped and nothing is posted.
  std::weak_ptr<T_MAILBOX> mail = m_pMail;
  // The worker of a run is joined before the controller goes (CancelAndDiscard).
  std::atomic<ERunState>* pState = &m_state;
  s.fnPhase = [pState](ERunState state) { pState->store(state); };
  s.fnProgress = [hWnd, nGen, mail](const std::string& line) {
    if (auto p = mail.lock()) {
      {
        std::lock_guard<std::mutex> g(p->lock);
        p->lines.push_back(line);
      }
      PostMessage(hWnd, WM_RUN_PROGRESS, static_cast<WPARAM>(nGen), 0);
    }
  };
  return s;
}

// Prints at once but posts the end signals, so the caller receives them after Start has returned.
// The state and type of the run under way stay untouched.
void CRunCtrl::Refuse(ERunType type) {
  GMsgOutError(DBFormatMessage(Text("IDS_RUN_BUSY_s"), Text(GetRunNameKey(type))));
  PostMessage(GetSafeHwnd(), WM_RUN_REFUSED, static_cast<WPARAM>(type), 0);
}

void CRunCtrl::Start(ERunType type) {
  if (m_bRunning) {
    Refuse(type);
    return;
  }
  if (Rule(type).analysis == EPart::ModelCheck) {
    RunModelCheck();
    return;
  }
  // Raising the number first makes any message still queued from an earlier run fail the test in
  // WindowProc.
  ++m_nGeneration;
  m_type = type;
  m_bRunning = true;
  m_dStartTime = NowSeconds();
  m_state = ERunState::Generating;
  PostFrameCommand(ID_ANALYSIS_START);
  m_snapshot = MakeSnapshot(type);
  const T_RUN_RULE& rule = Rule(type);
  if (rule.analysis == EPart::None) {
    StartDesign();
    return;
  }
  if (rule.analysis == EPart::Analysis && m_engines[SLOT_ANALYSIS]) {
    // The engine reads the document now, on the UI thread (it may regenerate the analysis model).
    std::string strError;
    // A refusal travels as a package with bDone false, so OnAnalysisEnd reports it like any other
    // failed analysis.
    if (!m_engines[SLOT_ANALYSIS]->Prepare(m_pDoc, m_snapshot, strError)) {
      m_state = ERunState::Analysing;
      T_RUN_PACKAGE pkg;
      pkg.strError = strError;
      PostEnd(std::move(pkg));
      return;
    }
  }
  m_state = ERunState::Analysing;
  bool bStarted = false;
  // A NoEngine part, an empty slot and an executor that refuses all leave bStarted false and end
  // through PostNoEngine.
  if (rule.analysis == EPart::Analysis) bStarted = StartPart(SLOT_ANALYSIS);
  if (!bStarted) PostNoEngine();
}

BOOL CRunCtrl::RunModelCheck() {
  if (m_bRunning) {
    Refuse(ERunType::CheckAnalysisModel);
    return FALSE;
  }
  ++m_nGeneration;
  m_type = ERunType::CheckAnalysisModel;
  m_bRunning = true;
  m_dStartTime = NowSeconds();
  m_state = ERunState::Analysing;
  const BOOL bClean = CAnalysisModelChecker::CheckDocument(m_pDoc);
  // Finish is called directly because nothing was queued. The rule of this type has bFrame false,
  // so only the regression link is told.
  Finish(bClean ? ERunState::Done : ERunState::Failed);
  return bClean;
}

void CRunCtrl::PostNoEngine() {
  T_RUN_PACKAGE pkg;
  pkg.bNoEngine = true;
  PostEnd(std::move(pkg));
}

void CRunCtrl::PostEnd(T_RUN_PACKAGE pkg) {
  // The end still arrives through the queue, after the start returned.
  {
    std::lock_guard<std::mutex> g(m_pMail->lock);
    m_pMail->pkg = std::move(pkg);
  }
  PostMessage(GetSafeHwnd(), WM_RUN_PART_END, static_cast<WPARAM>(m_nGeneration), 0);
}

// The closure holds its own references to the engine and mailbox and its own copy of the snapshot.
// Replacing the engine with SetEngine or assigning m_snapshot therefore does not affect the part
// under way.
bool CRunCtrl::StartPart(EEngineSlot slot) {
  std::shared_ptr<IRunEngine> pEngine = m_engines[slot];
  if (!pEngine) return false;
  const HWND hWnd = GetSafeHwnd();
  const std::uint64_t nGen = m_nGeneration;
  std::shared_ptr<T_MAILBOX> mail = m_pMail;
  T_RUN_SNAPSHOT snapshot = m_snapshot;
  return Executor()->Start([pEngine, snapshot, mail, hWnd, nGen](const CRunCancelToken& cancel) {
           T_RUN_PACKAGE pkg = pEngine->Run(snapshot, cancel);
           // A cancel wins over a finished computation: the package is turned into a cancelled
           // one, so its results are not written.
           if (cancel.IsCancelled() && pkg.bDone) {
             pkg.bDone = false;
             pkg.bCancelled = true;
           }
           {
             // The package must be in the mailbox before the message is posted, because WindowProc
             // takes it as soon as the message arrives.
             std::lock_guard<std::mutex> g(mail->lock);
             mail->pkg = std::move(pkg);
           }
           PostMessage(hWnd, WM_RUN_PART_END, static_cast<WPARAM>(nGen), 0);
         }) != FALSE;
}

LRESULT CRunCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_RUN_REFUSED) {
    // A refused start still ends: the commands and codes its caller waits for.
    const ERunType type = static_cast<ERunType>(wParam);
    const T_RUN_RULE& rule = Rule(type);
    if (rule.bFrame) PostMessage(AfxGetMainWndHandle(), WM_COMMAND, ID_ANALYSIS_END_FAILED, 0);
    if (rule.design != EDesign::None) Broadcast(UPDATE_DESIGN_FINISHED);
    if (rule.bFrame) Broadcast(UPDATE_RUN_FINISHED);
    if (IRegressionInterface::m_pInstance) IRegressionInterface::m_pInstance->SetRunFinished(0);
    return 0;
  }
  // If run 4 is discarded, the number becomes 5 and a late message carrying 4 stops here. The
  // m_bRunning test also drops messages that arrive after the run has finished.
  if (static_cast<std::uint64_t>(wParam) != m_nGeneration || !m_bRunning) return 0;
  if (message == WM_RUN_PROGRESS) {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> g(m_pMail->lock);
      // Takes all waiting lines at once: if three were added before the first message is handled,
      // that message prints three and the next two find nothing. The lock is released before
      // printing, so the worker is not held up.
      lines.swap(m_pMail->lines);
    }
    for (const std::string& l : lines) GMsgOutNF(l);
    return 0;
  }
  if (message != WM_RUN_PART_END) return 0;
  T_RUN_PACKAGE pkg;
  {
    std::lock_guard<std::mutex> g(m_pMail->lock);
    pkg = std::move(m_pMail->pkg);
    m_pMail->pkg = T_RUN_PACKAGE{};
  }
  // The worker posts its message as its last step, so the wait is short. It must be over before
  // OnAnalysisEnd can hand a design part to the same executor.
  Executor()->Join();
  if (m_state == ERunState::Designing)
    OnDesignEnd(std::move(pkg));
  else
    OnAnalysisEnd(std::move(pkg));
  return 0;
}

// Returns false when the step cannot open, when fnWrite reports failure or when the commit fails;
// in each case the database keeps its former results. A package without fnWrite still replaces its
// families and adds a run record.
bool CRunCtrl::Write(const T_RUN_PACKAGE& pkg, int nRunKind) {
  if (!m_pDoc) return false;
  CResultWriter w(m_pDoc->GetMDBCtrl()->GetDBPost());
  T_PRUN_D run;
  run.nRunKind = nRunKind;
  run.strEngineId = pkg.strEngineId;
  run.strEngineVersion = pkg.strEngineVersion;
  // The digest comes from the snapshot, not from the current model, so an edit made during the run
  // lets IsResultStale report the results as stale.
  run.strModelDigest = m_snapshot.strModelDigest;
  run.dStartTime = m_dStartTime;
  run.dEndTime = NowSeconds();
  run.nState = RUN_STATE_DONE;
  run.nFamilies = pkg.nFamilies;
  if (!w.Begin(run)) return false;
  if (pkg.fnWrite && !pkg.fnWrite(w)) {
    w.Abort();
    return false;
  }
  return w.Commit() != FALSE;
}

// Writes the analysis results, then reports a failure, ends the run or chains the design. On
// failure a planned design is not started, but its finish code is still broadcast for those who
// wait for it.
void CRunCtrl::OnAnalysisEnd(T_RUN_PACKAGE pkg) {
  const T_RUN_RULE& rule = Rule(m_type);
  bool bOk = pkg.bDone;
  if (bOk) {
    m_state = ERunState::ReadingResults;
    CPostCtrl4StoryResult::m_bIsThreadContinue = true;
    bOk = Write(pkg, RUN_KIND_ANALYSIS);
    // Lowered on both outcomes of the write, before the result is examined.
    CPostCtrl4StoryResult::m_bIsThreadContinue = false;
    if (!bOk) pkg.strError = Text("IDS_RUN_WRITE_FAILED");
  }
  if (!bOk) {
    m_state = pkg.bCancelled ? ERunState::Cancelled : ERunState::Failed;
    PrintEnd(pkg);
    PostFrameCommand(ID_ANALYSIS_END_FAILED);
    if (rule.design != EDesign::None) Broadcast(UPDATE_DESIGN_FINISHED);
    Finish(m_state);
    return;
  }
  m_state = ERunState::Done;
  if (rule.analysis == EPart::Analysis) {
    // The mode changes before the broadcast, so views that react to it already find the document
    // in post mode.
    if (m_pDoc && m_pDoc->IsPreMode()) m_pDoc->SetModePost();
    Broadcast(UPDATE_RESULT_MODE_2);
    PostFrameCommand(ID_ANALYSIS_END_SUCCESS);
  }
  // Finish is not called here: the run stays marked as running, and the design part uses the same
  // snapshot, generation and start time.
  if (rule.design != EDesign::None) {
    StartDesign();
    return;
  }
  Finish(ERunState::Done);
}

void CRunCtrl::StartDesign() {
  // Set before the part starts because WindowProc uses this state to choose between OnDesignEnd
  // and OnAnalysisEnd.
  m_state = ERunState::Designing;
  if (Rule(m_type).design == EDesign::Design && StartPart(SLOT_DESIGN)) return;
  PostNoEngine();
}

// The design is written in a step of its own, so when it fails after an analysis, the analysis
// results already committed remain.
void CRunCtrl::OnDesignEnd(T_RUN_PACKAGE pkg) {
  bool bOk = pkg.bDone;
  if (bOk && !Write(pkg, RUN_KIND_DESIGN)) {
    bOk = false;
    pkg.strError = Text("IDS_RUN_WRITE_FAILED");
  }
  if (!bOk) PrintEnd(pkg);
  Broadcast(UPDATE_DESIGN_FINISHED);
  // The success command needs at least one design family bit in the package; a design that
  // succeeds without one ends with the broadcasts alone.
  if (bOk && (pkg.nFamilies & RESULT_FAMILY_DESIGN) != 0) PostFrameCommand(ID_DESIGN_END_SUCCESS);
  if (!bOk) PostFrameCommand(ID_ANALYSIS_END_FAILED);
  Finish(bOk ? ERunState::Done : (pkg.bCancelled ? ERunState::Cancelled : ERunState::Failed));
}

void CRunCtrl::Finish(ERunState state) {
  m_state = state;
  // Cleared before the signals, so whoever reacts to them already sees IsRunning FALSE.
  m_bRunning = false;
  if (Rule(m_type).bFrame) Broadcast(UPDATE_RUN_FINISHED);
  if (IRegressionInterface::m_pInstance) IRegressionInterface::m_pInstance->SetRunFinished(0);
}

// Only passes the request on; state and m_bRunning change later, when the part's end message is
// handled.
void CRunCtrl::Cancel() {
  if (m_bRunning && m_pExecutor) m_pExecutor->Cancel();
}

// The join comes first, so the worker can no longer fill the mailbox after it is cleared. The new
// generation then invalidates messages already queued. Finish is not called, so nobody is
// signalled.
void CRunCtrl::CancelAndDiscard() {
  if (m_pExecutor) {
    m_pExecutor->Cancel();
    m_pExecutor->Join();
  }
  ++m_nGeneration;
  {
    std::lock_guard<std::mutex> g(m_pMail->lock);
    m_pMail->pkg = T_RUN_PACKAGE{};
    m_pMail->lines.clear();
  }
  if (m_bRunning) m_state = ERunState::Cancelled;
  m_bRunning = false;
}

// Runs the design engine on the calling thread without touching m_state, m_bRunning or the
// generation. m_type is changed only for the duration of the call and then restored.
BOOL CRunCtrl::RunGroupDesign(ERunType type, const std::vector<UINT>& groupKeys) {
  if (m_bRunning) {
    GMsgOutError(DBFormatMessage(Text("IDS_RUN_BUSY_s"), Text(GetRunNameKey(type))));
    return FALSE;
  }
  std::shared_ptr<IRunEngine> pEngine = m_engines[SLOT_DESIGN];
  if (!pEngine) {
    PrintNoEngine(type);
    return FALSE;
  }
  const ERunType prevType = m_type;
  m_type = type;
  m_snapshot = MakeSnapshot(type);
  m_snapshot.groupKeys = groupKeys;
  // Replaces the mailbox callback: the engine runs on this thread, so its lines can be printed
  // directly.
  m_snapshot.fnProgress = [](const std::string& line) { GMsgOutNF(line); };
  m_dStartTime = NowSeconds();
  // The token is local, so Cancel does not reach a group design.
  CRunCancelToken token;
  T_RUN_PACKAGE pkg = pEngine->Run(m_snapshot, token);
  bool bOk = pkg.bDone && Write(pkg, RUN_KIND_DESIGN);
  // bDone still TRUE here means that the engine finished and the write failed; otherwise the
  // engine's own text is printed.
  if (!bOk) PrintFailure(type, pkg.bDone ? Text("IDS_RUN_WRITE_FAILED") : pkg.strError);
  m_type = prevType;
  return bOk ? TRUE : FALSE;
}
