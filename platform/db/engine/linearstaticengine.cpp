/*
 * Runs a linear-static analysis in two halves joined by one shared input. Prepare reads the
 * document into a T_LINEAR_RUN_INPUT and places it in the snapshot; Run casts it back, solves all
 * cases at once, then recovers member forces and story rows case by case into a T_LINEAR_OUTPUT.
 * Run writes no table itself: it returns the fnWrite closure, which keeps that output, and through
 * it the input, alive until the write. Prepare must succeed first, and cases and stories must stay
 * parallel because the write pairs them by index.
 */
#include "linearstaticengine.h"

#include <chrono>
#include <map>
#include <memory>

#include "platform/base/msgdll.h"
#include "platform/db/analysis/modelchecker.h"
#include "platform/db/classulcm.h"
#include "platform/db/dbdoc.h"
#include "platform/db/engine/linearmodelbuilder.h"
#include "platform/db/engine/linearrecovery.h"
#include "platform/db/engine/storyresultbuilder.h"
#include "platform/db/results/autolcomctrl.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/results/storyresult.h"

namespace {

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

using Clock = std::chrono::steady_clock;
// Returns the seconds since t and moves t to now, so successive calls time adjacent stretches
// without a gap: in Prepare the first gives the check, the second the input.
double Since(Clock::time_point& t) {
  const auto now = Clock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

struct T_LINEAR_RUN_INPUT : T_RUN_INPUT {
  T_LINEAR_MODEL lm;
  T_RECOVERY_PLAN plan;
  T_STORY_PLAN story;
  // Keyed from 1 when they come from the user's table, otherwise as CAutoLcomCtrl fills them.
  CClassPLcom::RecordMap combinations;
  std::map<int, std::string> caseNames;  // solver case id → the case's name
};

// What the write puts into the result database.
struct T_LINEAR_OUTPUT {
  // Shared, not copied: the write still needs the combinations, analysis loads, story weights and
  // masses after Run has returned.
  std::shared_ptr<const T_LINEAR_RUN_INPUT> pInput;
  std::vector<std::pair<UINT, T_RECOVERY_ROWS>> cases;  // case key, rows
  std::vector<T_STORY_ROWS> stories;                    // of the same cases
};

// The phase flag of the story results, raised while the results and the story rows are made.
struct CReadingFlag {
  // The flag is a static member, so the destructor matters: it also lowers the flag on the early
  // return of a cancelled case loop.
  CReadingFlag() { CPostCtrl4StoryResult::m_bIsThreadContinue = true; }
  ~CReadingFlag() { CPostCtrl4StoryResult::m_bIsThreadContinue = false; }
};

// Picks the message by failure kind: an instability names the node and direction, a failed
// equilibrium or residual check names the case. Directions 0 to 5 map to DX to RZ, so nDof 2 reads
// DZ, and a number outside that range reads as a question mark.
std::string FailureText(const T_FRAME_FAILURE& f, const T_LINEAR_RUN_INPUT& in) {
  static const char* const kDirs[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
  auto caseName = [&](int nCase) {
    auto it = in.caseNames.find(nCase);
    return it != in.caseNames.end() ? it->second : std::to_string(nCase);
  };
  switch (f.kind) {
    case FFAIL_UNSTABLE:
      return SubstituteMsgArgs(Text("IDS_LINEAR_UNSTABLE_ss"),
                               {std::to_string(f.nNode), f.nDof >= 0 && f.nDof < 6 ? kDirs[f.nDof] : "?"});
    case FFAIL_EQUILIBRIUM:
    case FFAIL_RESIDUAL:
      return SubstituteMsgArgs(Text("IDS_LINEAR_CASE_CHECK_s"), {caseName(f.nCase)});
    case FFAIL_NO_SUPPORTS:
      return Text("IDS_LINEAR_NO_SUPPORT");
    default:
      return Text("IDS_LINEAR_SOLVE_FAILED");
  }
}

// Copies each row to stamp the set key on it, since the recovery leaves those keys 0. Stops at the
// first AddValue that returns 0, with the earlier rows already added; the caller then fails the
// whole write. An empty list counts as success.
template <class TABLE, class ROW>
bool AddRows(CResultWriter& w, UINT nSetK, const std::vector<ROW>& rows) {
  for (ROW r : rows) {
    r.nSetK = nSetK;
    if (w.AddValue<TABLE>(r) == 0) return false;
  }
  return true;
}

}  // namespace

bool CLinearStaticEngine::Prepare(CDBDoc* pDoc, T_RUN_SNAPSHOT& snapshot, std::string& strError) {
  if (!pDoc) {
    strError = Text("IDS_LINEAR_NO_MODEL");
    return false;
  }
  // Clears the previous run's figures. Run fills in its own without a reset, so the check and
  // input times measured here survive it.
  m_stats = T_LINEAR_RUN_STATS{};
  auto t = Clock::now();
  if (!CAnalysisModelChecker::CheckDocument(pDoc)) {
    strError = Text("IDS_LINEAR_CHECK_FAILED");
    return false;
  }
  m_stats.dCheck = Since(t);
  // Fetched only after the check, which may regenerate the analysis model that this database
  // holds.
  const DB_CDataBase& post = *pDoc->GetMDBCtrl()->GetDBPost();
  auto in = std::make_shared<T_LINEAR_RUN_INPUT>();
  if (!CLinearModelBuilder::Build(post, *pDoc->GetMDBCtrl()->GetDB(), in->lm)) {
    strError = in->lm.strFailure;
    return false;
  }
  const CClassUlcm* pUser = pDoc->GetMDBCtrl()->GetDB()->GetTable<CClassUlcm>();
  // One record in the user's table is enough to replace the generated combinations entirely; the
  // two sources are not merged.
  if (pUser && pUser->GetCount() > 0) {
    // The user's combinations, in their order, keyed 1, 2, ...
    const CClassPStld* pCases = post.GetTable<CClassPStld>();
    UINT nKey = 0;
    for (const auto& [k, rec] : pUser->GetRecords()) {
      T_PLCOM_D comb;
      comb.strName = rec.strName;
      comb.nLoadType = rec.nLoadType;
      // Stops at the shorter list: three case keys with two factors give two components.
      for (size_t i = 0; i < rec.caseKeys.size() && i < rec.factors.size(); ++i) {
        // A combination that names an absent case refuses the run instead of silently losing a
        // term.
        if (!pCases || !pCases->Exist(rec.caseKeys[i])) {
          strError = SubstituteMsgArgs(Text("IDS_LINEAR_COMB_NO_CASE_s"), {rec.strName});
          return false;
        }
        comb.AddComponent(CASE_KIND_STATIC, rec.caseKeys[i], rec.factors[i]);
      }
      in->combinations[++nKey] = std::move(comb);
    }
  } else {
    std::string strTable;
    if (!CAutoLcomCtrl(&post).Generate(in->combinations, &strTable)) {
      strError = SubstituteMsgArgs(Text("IDS_LINEAR_COMB_TABLE_s"), {strTable});
      return false;
    }
  }
  // Both plans refer to the solver model's nodes and elements, so they come after Build, and lm
  // must not change once they are made.
  in->plan = CLinearRecovery::MakePlan(post, in->lm);
  in->story = CStoryResultBuilder::MakePlan(post, *pDoc->GetMDBCtrl()->GetDB(), in->lm);
  if (const CClassPStld* pStld = post.GetTable<CClassPStld>())
    for (const auto& [key, rec] : pStld->GetRecords()) in->caseNames[static_cast<int>(key)] = rec.strName;
  m_stats.dInput = Since(t);
  // Handed over last, so a Prepare that fails leaves no half-filled input in the snapshot.
  snapshot.pInput = std::move(in);
  return true;
}

// Sets bDone only at the end; the returns before it carry strError or bCancelled. The solver takes
// no cancel token, so a cancel during the solve shows only after it has returned.
T_RUN_PACKAGE CLinearStaticEngine::Run(const T_RUN_SNAPSHOT& snapshot, const CRunCancelToken& cancel) {
  const auto t0 = std::chrono::steady_clock::now();
  T_RUN_PACKAGE pkg;
  pkg.strEngineId = kEngineId;
  pkg.strEngineVersion = kEngineVersion;
  // The cast gives null both for an empty snapshot and for an input of another type, and either
  // ends the run here.
  auto in = std::dynamic_pointer_cast<const T_LINEAR_RUN_INPUT>(snapshot.pInput);
  if (!in) {
    pkg.strError = Text("IDS_LINEAR_NO_MODEL");
    return pkg;
  }
  auto progress = [&](const std::string& line) {
    if (snapshot.fnProgress) snapshot.fnProgress(line);
  };
  auto phase = [&](ERunState state) {
    if (snapshot.fnPhase) snapshot.fnPhase(state);
    if (onPhase) onPhase(state);
  };
  const CFrameModel& model = in->lm.model;
  progress(SubstituteMsgArgs(Text("IDS_LINEAR_RUN_START_sss"),
                             {std::to_string(model.nodes.size()), std::to_string(model.elements.size()),
                              std::to_string(model.cases.size())}));
  for (const std::string& w : in->lm.warnings) progress("[경고] " + w);

  phase(ERunState::Analysing);
  if (cancel.IsCancelled()) {
    pkg.bCancelled = true;
    return pkg;
  }
  const T_FRAME_RESULT result = CFrameSolver().Solve(model);
  // Copied before bOk is tested, so a failed solve also leaves its size and timings in the
  // statistics.
  m_stats.nNodes = model.nodes.size();
  m_stats.nElements = model.elements.size();
  m_stats.nEquations = static_cast<size_t>(result.nEquations);
  m_stats.nFactorNonZeros = static_cast<size_t>(result.nFactorNonZeros);
  m_stats.dAssembly = result.dAssemblySeconds;
  m_stats.dFactor = result.dFactorSeconds;
  m_stats.dSolve = result.dSolveSeconds;
  if (!result.bOk) {
    pkg.strError = FailureText(result.failure, *in);
    return pkg;
  }
  // Unstiffened entries are only counted in a progress line; the run goes on.
  if (!result.unstiffened.empty())
    progress(SubstituteMsgArgs(Text("IDS_LINEAR_UNSTIFFENED_s"), {std::to_string(result.unstiffened.size())}));

  auto out = std::make_shared<T_LINEAR_OUTPUT>();
  out->pInput = in;
  auto tRecovery = Clock::now();
  {
    CReadingFlag reading;
    phase(ERunState::ReadingResults);
    // Built once for all cases. It keeps a reference to the model, which stays alive because in
    // holds the input.
    const CLinearRecovery recovery(model);
    for (size_t c = 0; c < model.cases.size(); ++c) {
      if (cancel.IsCancelled()) {
        pkg.bCancelled = true;
        return pkg;
      }
      T_RECOVERY_ROWS rows;
      recovery.Recover(in->plan, result, c, rows);
      out->cases.emplace_back(static_cast<UINT>(model.cases[c].nId), std::move(rows));
      // Adds to stories in the same pass that adds to cases, so one index c serves both lists.
      CStoryResultBuilder::Compute(in->story, model, recovery, result, c, out->stories.emplace_back());
    }
  }
  if (cancel.IsCancelled()) {
    pkg.bCancelled = true;
    return pkg;
  }
  m_stats.dRecovery = Since(tRecovery);

  pkg.bDone = true;
  pkg.nFamilies = RESULT_FAMILY_STATIC | RESULT_FAMILY_COMBINATION | RESULT_FAMILY_STORY;
  // Captures out by value, so the closure depends on neither the engine nor the locals of Run. It
  // returns false at the first table, set or row that fails.
  pkg.fnWrite = [out](CResultWriter& w) {
    const T_LINEAR_RUN_INPUT& in = *out->pInput;
    const T_LINEAR_ANALYSIS_LOADS& loads = in.lm.loads;
    if (!w.ReplaceTable<CClassPLcom>(in.combinations) || !w.ReplaceTable<CClassPCnld>(loads.cnld) ||
        !w.ReplaceTable<CClassPBmld>(loads.bmld) || !w.ReplaceTable<CClassPWlld>(loads.wlld) ||
        !w.ReplaceTable<CClassPSdsp>(loads.sdsp) || !w.ReplaceTable<CClassPPres>(loads.ppres) ||
        !w.ReplaceTable<CClassTSwt>(in.story.weights) || !w.ReplaceTable<CClassTSms>(in.story.masses))
      return false;
    // Each case gets one set, whose key is stamped on its ten kinds of rows; a key of 0 means that
    // no set was made.
    for (size_t c = 0; c < out->cases.size(); ++c) {
      const auto& [nCaseK, rows] = out->cases[c];
      const T_STORY_ROWS& story = out->stories[c];
      const UINT nSetK = w.AddSet({CASE_KIND_STATIC, nCaseK, 0, RESULT_FAMILY_STATIC});
      if (nSetK == 0) return false;
      if (!AddRows<CClassDisp>(w, nSetK, rows.disp) || !AddRows<CClassReac>(w, nSetK, rows.reac) ||
          !AddRows<CClassStrg>(w, nSetK, rows.strg) || !AddRows<CClassMbcl>(w, nSetK, rows.mbcl) ||
          !AddRows<CClassMbbr>(w, nSetK, rows.mbbr) || !AddRows<CClassMbwc>(w, nSetK, rows.mbwc) ||
          !AddRows<CClassPDsp>(w, nSetK, story.dsp) || !AddRows<CClassPDft>(w, nSetK, story.dft) ||
          !AddRows<CClassPSsfr>(w, nSetK, story.sfr) || !AddRows<CClassTSld>(w, nSetK, story.sld))
        return false;
    }
    return true;
  };
  const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  progress(SubstituteMsgArgs(Text("IDS_LINEAR_RUN_DONE_s"), {FormatC("%.2f", dSeconds)}));
  m_stats.tComputed = Clock::now();
  return pkg;
}
