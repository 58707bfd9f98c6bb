/*
 * Writes the records of one run into the result database as a single command step. Begin opens the
 * step and clears what the run replaces, AddSet and the header's templates then fill the tables,
 * and Commit adds the run record last. A refused call sets m_bFailed, which blocks further writes
 * and turns Commit into a cancel. m_nReplaced remembers the families already cleared, so records
 * added during the write are not cleared again.
 */
#include "resultwriter.h"

#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resulthinges.h"

namespace {
// The analysis-model tables take the class ids 101 to 130.
constexpr UINT kFirstAnalysisModelID = RCID_PSTOR;
constexpr UINT kLastAnalysisModelID = 130;
// The tables the generation copies from the model onto the analysis model.
constexpr UINT kFirstCopiedID = RCID_PELNK;
constexpr UINT kLastCopiedID = 169;
}  // namespace

CResultWriter::CResultWriter(DB_CDataBase* pDBPost) : m_pDB(pDBPost), m_cmd(pDBPost) {}

CResultWriter::~CResultWriter() {
  if (IsOpen()) Abort();
}

// Both ends of each range count: 130 passes the first test, 169 the second, and 170 neither.
bool CResultWriter::IsAnalysisModelClass(UINT nClassID) {
  return (nClassID >= kFirstAnalysisModelID && nClassID <= kLastAnalysisModelID) ||
         (nClassID >= kFirstCopiedID && nClassID <= kLastCopiedID);
}

// ReplaceFamilies tests the result as a bit mask, so 0 means that no run empties the table through
// its family. A family table missing from this switch would keep its old records when its family
// is replaced.
UINT CResultWriter::GetTableFamily(UINT nClassID) {
  switch (nClassID) {
    case RCID_PEIGV:
    case RCID_PECLC:
      return RESULT_FAMILY_EIGEN;
    case RCID_PSPLC:
      return RESULT_FAMILY_SPECTRUM;
    case RCID_TSWT:
    case RCID_TSMS:
      return RESULT_FAMILY_STORY;
    // The hinge types with their curves and surfaces come with the pushover hinge list.
    case RCID_PPHGT:
    case RCID_PPMLT:
    case RCID_PFEMA:
    case RCID_PYLDS:
      return RESULT_FAMILY_PUSHOVER;
    case RCID_PIEHP:
      return RESULT_FAMILY_TIME_HISTORY;
    // Design results and group design records, by the design family of their members.
    case RCID_RBEM:
    case RCID_GDBE:
    case RCID_GDBW:
      return RESULT_FAMILY_RC_BEAM;
    case RCID_RCOL:
    case RCID_RCOL_ELSE:
    case RCID_GDCO:
      return RESULT_FAMILY_RC_COLUMN;
    case RCID_RWAL:
    case RCID_RWAL_ELSE:
    case RCID_GDWL:
    case RCID_GDDS:
      return RESULT_FAMILY_RC_WALL;
    case RCID_RFND:
    case RCID_GDFM:
    case RCID_GDFC:
    case RCID_GDFP:
    case RCID_GDFL:
    case RCID_RSLB:
    case RCID_RUMD:
    case RCID_GDSL:
    case RCID_CLMD:
      return RESULT_FAMILY_RC_OTHER;
    case RCID_RSRC:
      return RESULT_FAMILY_SRC_COLUMN;
    case RCID_GDCB:
    case RCID_GDCG:
      return RESULT_FAMILY_STEEL_BEAM;
    case RCID_RSBP:
      return RESULT_FAMILY_STEEL_COLUMN;
    case RCID_GDPG:
      return RESULT_FAMILY_STEEL_OTHER;
    default:
      return 0;
  }
}

BOOL CResultWriter::IsOpen() const { return m_cmd.IsOpen(); }

// ReplaceTable refuses these tables because replacing them whole would bypass the checks in AddSet
// and AddValue.
bool CResultWriter::IsWriterTable(const CClassBase* p) const {
  const UINT id = p->GetClassID();
  return id == CClassPRun::m_nClassID || id == CClassPRset::m_nClassID ||
         dynamic_cast<const IResultValueTable*>(p) != nullptr;
}

BOOL CResultWriter::Begin(const T_PRUN_D& run) {
  if (!m_pDB || m_pDB->GetKind() != DBKIND_POST || m_pDB->IsCmdOpen() || IsOpen()) return FALSE;
  if (!m_pDB->GetTable<CClassPRun>() || !m_pDB->GetTable<CClassPRset>()) return FALSE;
  m_cmd.SetCmd("Write results", 0, 0, 0, CClassPRun::UR_PRUN_CMD);
  m_cmd.SetNoUndoEntry(true);
  if (!m_cmd.Begin()) return FALSE;
  m_run = run;
  m_nReplaced = 0;
  m_bFailed = false;
  if (run.nRunKind == RUN_KIND_GENERATION) {
    for (CClassBase* p : m_pDB->GetClassList()) {
      const UINT id = p->GetClassID();
      const bool bDrop = IsAnalysisModelClass(id) || GetTableFamily(id) != 0 || id == CClassPRset::m_nClassID ||
                         id == CClassPRstr::m_nClassID || id == CClassPChkr::m_nClassID ||
                         dynamic_cast<const IResultValueTable*>(p) != nullptr;
      // A failed deletion does not close the step: Begin still returns TRUE, and Commit later sees
      // m_bFailed and cancels.
      if (bDrop && !EmptyTable(p)) Fail();
    }
    // With every family marked, later ReplaceFamilies calls of this write return at once.
    m_nReplaced = RESULT_FAMILY_ALL;
  } else if (!ReplaceFamilies(run.nFamilies)) {
    Fail();
  }
  return TRUE;
}

bool CResultWriter::EmptyTable(CClassBase* p) { return p->PrivateDelAll() != FALSE; }

bool CResultWriter::ReplaceFamilies(UINT nFamilies) {
  // If bit 1 is already replaced, a request for bits 1 and 2 (value 3) leaves 2, and repeating it
  // leaves 0. Without this mask the second AddSet of a family would delete the first set.
  nFamilies &= ~m_nReplaced;
  if (nFamilies == 0) return true;
  m_nReplaced |= nFamilies;
  for (CClassBase* p : m_pDB->GetClassList())
    if ((GetTableFamily(p->GetClassID()) & nFamilies) && !EmptyTable(p)) return false;
  CClassPRset* pSets = m_pDB->GetTable<CClassPRset>();
  // The keys are collected first because deleting records inside the loop would disturb the
  // iteration.
  std::vector<UINT> drop;
  for (const auto& [k, set] : pSets->GetRecords())
    if (set.nFamily & nFamilies) drop.push_back(k);
  if (drop.empty()) return true;
  std::vector<UINT> rows;
  for (CClassBase* p : m_pDB->GetClassList()) {
    const auto* pValues = dynamic_cast<const IResultValueTable*>(p);
    if (!pValues) continue;
    for (UINT nSetK : drop) {
      pValues->GetRowsOfSet(nSetK, rows);
      for (UINT r : rows)
        if (!p->PrivateDel(r)) return false;
    }
  }
  for (UINT k : drop)
    if (!pSets->PrivateDel(k)) return false;
  return true;
}

UINT CResultWriter::AddSet(const T_PRSET_D& set) {
  if (!CanWrite() || !IsOneResultFamily(set.nFamily)) return Fail();
  // Clearing comes before the duplicate test, so a set of the same address from an earlier run is
  // already gone and does not cause a refusal.
  if (!ReplaceFamilies(set.nFamily)) return Fail();
  CClassPRset* pSets = m_pDB->GetTable<CClassPRset>();
  if (pSets->FindSet(set.nKind, set.nCaseK, set.nStage, set.nFamily)) return Fail();
  const UINT nKey = pSets->GetNewKey();
  if (nKey == 0 || !pSets->PrivateAdd(nKey, set)) return Fail();
  m_run.nFamilies |= set.nFamily;
  return nKey;
}

BOOL CResultWriter::Commit() {
  if (!IsOpen()) return FALSE;
  if (m_bFailed) {
    Abort();
    return FALSE;
  }
  // The run record goes in last because m_run.nFamilies grows with each set added and each family
  // table replaced.
  CClassPRun* pRuns = m_pDB->GetTable<CClassPRun>();
  const UINT nKey = pRuns->GetNewKey();
  if (nKey == 0 || !pRuns->PrivateAdd(nKey, m_run)) {
    Abort();
    return FALSE;
  }
  if (!m_cmd.Commit()) return FALSE;
  m_nRunK = nKey;
  return TRUE;
}

void CResultWriter::Abort() {
  if (IsOpen()) m_cmd.Cancel();
  m_bFailed = false;
}
