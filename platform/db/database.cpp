/*
 * Holds the record tables of one database and gathers the changes made to them into one open step
 * at a time. The outermost command opens the step, and commands begun inside it join it as
 * savepoints. Changes pile up through AddChange until the outermost commit turns them into an undo
 * entry and a broadcast, or a cancel plays them back newest first. Each step has its own id, and a
 * commit or cancel with an id that is no longer open returns FALSE.
 */
#include "database.h"

#include <algorithm>
#include <iterator>

#include "dbcommand.h"
#include "dbdoc.h"
#include "modeltables.h"
#include "tableregistry.h"

DB_CDataBase::DB_CDataBase(int nKind) : m_nKind(nKind), m_undo(this) {
  // Each folder's tables, for the kinds of database that hold them.
  struct T_TABLE_REGISTRATION {
    int nKind;
    void (*fnRegister)(CTableRegistrar&);
  };
  static constexpr T_TABLE_REGISTRATION kRegistrations[] = {
      {DBKIND_MODEL, &RegisterModelTables},  // platform/db
      {DBKIND_POST, &RegisterResultTables},  // platform/db/results
  };
  CTableRegistrar registrar(*this);
  for (const T_TABLE_REGISTRATION& reg : kRegistrations)
    if (reg.nKind == nKind) reg.fnRegister(registrar);
  // m_pDoc is looked up at each call, so a document set after construction still gets the
  // selection updates.
  m_viewCtrl.SetChangedHandler([this](CView* pSender, BOOL /*bRedraw*/) {
    if (m_pDoc)
      m_pDoc->UpdateAllViews(pSender, UPDATE_SELECTION_CHANGED, nullptr);
    else
      CNotifyCtrl::NotifyUpdate(pSender, UPDATE_SELECTION_CHANGED, nullptr);
  });
}

DB_CDataBase::~DB_CDataBase() = default;

void CTableRegistrar::AddTable(std::unique_ptr<CClassBase> p) { m_db.AddTable(std::move(p)); }

// m_tables owns the tables in the order of registration, while m_list points to them in ascending
// class id. With ids 3 and 7 in the list, 5 goes between them. SwapContents pairs the tables of
// two databases by their place in m_list, so this order must hold.
void DB_CDataBase::AddTable(std::unique_ptr<CClassBase> p) {
  CClassBase* raw = p.get();
  m_tables.push_back(std::move(p));
  m_list.insert(
      std::upper_bound(m_list.begin(), m_list.end(), raw,
                       [](const CClassBase* a, const CClassBase* b) { return a->GetClassID() < b->GetClassID(); }),
      raw);
}

CClassBase* DB_CDataBase::GetClass(UINT nClassID) const {
  for (CClassBase* p : m_list)
    if (p->GetClassID() == nClassID) return p;
  return nullptr;
}

// These three are defined here because the header only declares the table types, and the
// dynamic_cast in GetTable needs them complete.
CClassStor* DB_CDataBase::GetClassStor() const { return GetTable<CClassStor>(); }
CClassPont* DB_CDataBase::GetClassPont() const { return GetTable<CClassPont>(); }
CClassMemb* DB_CDataBase::GetClassMemb() const { return GetTable<CClassMemb>(); }

BOOL DB_CDataBase::IsEmpty() const {
  for (const CClassBase* p : m_list)
    if (p->GetCount() != 0) return FALSE;
  return TRUE;
}

// Each record is added only where it is absent, so a second call overwrites none of them, but it
// does make the base story current again. A database without one of the three tables is left as it
// is.
void DB_CDataBase::InitNewModel() {
  CClassStor* pStor = GetClassStor();
  CClassMdul* pMdul = GetTable<CClassMdul>();
  CClassPlan* pPlan = GetTable<CClassPlan>();
  if (!pStor || !pMdul || !pPlan) return;
  if (!pMdul->Exist(1)) pMdul->RestoreState(1, T_MDUL_D{"Module 1", 0.0});
  if (!pPlan->Exist(1)) pPlan->RestoreState(1, T_PLAN_D{"Base", 0, 0});
  if (pStor->GetCount() == 0) {
    T_STOR_D base;
    base.dHeight = 1000.0;
    base.strName = "Base";
    pStor->RestoreState(CClassStor::kFirstStoryKey, base);
  }
  pStor->SetCurStor(pStor->GetBaseStor());
}

void DB_CDataBase::ClearContents() {
  m_docSettings.Initialize();
  // m_nLastStepId is not reset along with the step: the next step gets a new id, so a command left
  // over from the dropped one cannot commit or cancel it.
  m_step.reset();
  for (CClassBase* p : m_list) p->ClearRecords();
  m_undo.Clear();
  m_recentPont.clear();
  m_recentMemb.clear();
  m_viewCtrl.Clear();
}

BOOL DB_CDataBase::SwapContents(DB_CDataBase& other) {
  // Everything that can refuse the swap is checked before the first table is touched, so FALSE
  // never leaves the two databases half exchanged.
  if (other.m_nKind != m_nKind || m_step || other.m_step || other.m_list.size() != m_list.size()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i]->GetClassID() != other.m_list[i]->GetClassID()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i) m_list[i]->SwapRecords(*other.m_list[i]);
  std::swap(m_docSettings, other.m_docSettings);
  // Undo entries, recent keys and selections refer to records by key, and those records are now in
  // the other database, so they are emptied on both sides.
  m_undo.Clear();
  other.m_undo.Clear();
  m_recentPont.clear();
  m_recentMemb.clear();
  other.m_recentPont.clear();
  other.m_recentMemb.clear();
  m_viewCtrl.Clear();
  other.m_viewCtrl.Clear();
  return TRUE;
}

// A joining command gets the open step's id and the number of changes so far as its savepoint; its
// own text, kind and codes are not used. If the step holds 3 changes, the savepoint is 3, and
// cancelling the joined command takes back the changes from index 3 on.
std::uint64_t DB_CDataBase::BeginStep(const CDBCommand& cmd, bool& bJoined, std::size_t& nSavepoint) {
  if (m_step) {
    ++m_step->nDepth;
    bJoined = true;
    nSavepoint = m_step->changes.size();
    return m_step->nId;
  }
  T_OPEN_STEP step;
  step.nId = ++m_nLastStepId;
  step.strText = cmd.GetText();
  step.nKind = cmd.GetKind();
  step.nReserved = cmd.GetReserved();
  step.nCount = cmd.GetCount();
  step.nUndoCode = cmd.GetUndoCode();
  step.bNoUndoEntry = cmd.IsNoUndoEntry();
  m_step = std::move(step);
  bJoined = false;
  nSavepoint = 0;
  return m_step->nId;
}

BOOL DB_CDataBase::BeginCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Begin();
}

BOOL DB_CDataBase::CommitCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Commit();
}

BOOL DB_CDataBase::CancelCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Cancel();
}

// A joined commit only lowers the depth: its changes stay in the step, and a cancel of the outer
// command still takes them back. The outermost commit closes the step even if joined commands are
// open; these then get FALSE.
BOOL DB_CDataBase::CommitStep(std::uint64_t nId, bool bJoined) {
  if (!IsStepLive(nId)) return FALSE;
  if (bJoined) {
    --m_step->nDepth;
    return TRUE;
  }
  T_OPEN_STEP step = std::move(*m_step);
  // Moving out of an optional leaves it engaged, so the reset is what really closes the step.
  m_step.reset();
  if (step.changes.empty()) return TRUE;
  // The hint is made first: the entry's changes move into the undo list.
  T_UPDATE_DBCHANGES hint = MakeHint(step.changes, false);
  // This must come before the changes move into the undo entry, and before the broadcast, so that
  // listeners find the recent keys and the selection up to date.
  AfterChanges(step.changes, false, true);
  if (step.bNoUndoEntry) {
    // What came before such a step cannot be replayed over it.
    m_undo.Clear();
    Broadcast(hint);
    return TRUE;
  }
  T_UNDO_ENTRY entry;
  entry.strText = std::move(step.strText);
  entry.nKind = step.nKind;
  entry.nCount = step.nCount;
  entry.nUndoCode = step.nUndoCode;
  entry.changes = std::move(step.changes);
  m_undo.Push(std::move(entry));
  // The step is closed before anyone hears of it, so a listener may begin its own.
  Broadcast(hint);
  return TRUE;
}

// With 5 changes and a savepoint of 3, the changes at index 4 and then 3 are undone, and the step
// goes on with the first three. The outermost cancel undoes all of them and closes the step. No
// undo entry is made and nothing is broadcast.
BOOL DB_CDataBase::CancelStep(std::uint64_t nId, bool bJoined, std::size_t nSavepoint) {
  if (!IsStepLive(nId)) return FALSE;
  std::vector<T_DB_CHANGE>& changes = m_step->changes;
  if (!bJoined) nSavepoint = 0;
  if (nSavepoint < changes.size()) {
    std::vector<T_DB_CHANGE> tail(std::make_move_iterator(changes.begin() + static_cast<std::ptrdiff_t>(nSavepoint)),
                                  std::make_move_iterator(changes.end()));
    changes.resize(nSavepoint);
    ApplyChanges(tail, true);
  }
  if (bJoined)
    --m_step->nDepth;
  else
    m_step.reset();
  return TRUE;
}

void DB_CDataBase::AfterChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards, bool bCommit) {
  std::vector<UINT> addedPont, addedMemb, deletedPont, deletedMemb;
  // Played backwards, an added record vanishes and a deleted one returns, so the two operations
  // trade meaning.
  auto note = [&](bool bPont, UINT nKey, int nOp) {
    if (bBackwards && nOp == DBOP_ADD)
      nOp = DBOP_DEL;
    else if (bBackwards && nOp == DBOP_DEL)
      nOp = DBOP_ADD;
    if (nOp == DBOP_ADD) (bPont ? addedPont : addedMemb).push_back(nKey);
    if (nOp == DBOP_DEL) (bPont ? deletedPont : deletedMemb).push_back(nKey);
  };
  for (const T_DB_CHANGE& c : changes) {
    const bool bPont = c.nClassID == CClassPont::m_nClassID;
    const bool bMemb = c.nClassID == CClassMemb::m_nClassID;
    if (!bPont && !bMemb) continue;
    if (c.nOp != DBOP_TABLE)
      note(bPont, c.nKey, c.nOp);
    else
      for (const T_DB_KEY_OP& o : *c.keyOps) note(bPont, o.nKey, o.nOp);
  }
  // Both lists are replaced together: a step that added only members leaves the recent node list
  // empty. Undo and redo do not touch them unless they pass bCommit.
  if (bCommit && (!addedPont.empty() || !addedMemb.empty())) {
    m_recentPont = addedPont;
    m_recentMemb = addedMemb;
  }
  m_viewCtrl.DropDeleted(deletedPont, deletedMemb);
}

// Without an open step the change is dropped, so it can be neither undone nor broadcast.
void DB_CDataBase::AddChange(T_DB_CHANGE&& change) {
  if (m_step) m_step->changes.push_back(std::move(change));
}

// The order matters when one record changed twice: for A to B and then B to C, going backwards
// restores B and then A, while the other order would end at B. The list is not const because a
// whole-table exchange rewrites the change itself.
void DB_CDataBase::ApplyChanges(std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  auto apply = [this, bBackwards](T_DB_CHANGE& c) {
    CClassBase* p = GetClass(c.nClassID);
    if (!p) return;
    // A whole-table write holds the records on its other side: the table's records and its
    // change's trade places, both ways.
    if (c.nOp == DBOP_TABLE)
      p->ExchangeRecords(c.before);
    else
      p->RestoreState(c.nKey, bBackwards ? c.before : c.after);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) apply(*it);
  } else {
    for (T_DB_CHANGE& c : changes) apply(c);
  }
}

T_UPDATE_DBCHANGES DB_CDataBase::MakeHint(const std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  T_UPDATE_DBCHANGES hint;
  hint.pDB = this;
  std::size_t nItems = 0;
  for (const T_DB_CHANGE& c : changes) nItems += c.nOp == DBOP_TABLE ? c.keyOps->size() : 1;
  hint.items.reserve(nItems);
  auto addOne = [&](UINT nClassID, UINT nKey, int nOp) {
    if (bBackwards && nOp == DBOP_ADD)
      nOp = DBOP_DEL;
    else if (bBackwards && nOp == DBOP_DEL)
      nOp = DBOP_ADD;
    // The class id and the operation share one number: class 12 with operation 1 gives 121. This
    // can be taken apart only while operations stay below 10.
    const int code = static_cast<int>(nClassID) * 10 + nOp;
    hint.items.push_back({nClassID, nKey, code});
    // Only neighbouring repeats are dropped: 121, 121, 122, 121 becomes 121, 122, 121, so a code
    // can still occur more than once.
    if (hint.codes.empty() || hint.codes.back() != code) hint.codes.push_back(code);
  };
  auto add = [&](const T_DB_CHANGE& c) {
    if (c.nOp != DBOP_TABLE)
      addOne(c.nClassID, c.nKey, c.nOp);
    else if (bBackwards)
      for (auto it = c.keyOps->rbegin(); it != c.keyOps->rend(); ++it) addOne(c.nClassID, it->nKey, it->nOp);
    else
      for (const T_DB_KEY_OP& o : *c.keyOps) addOne(c.nClassID, o.nKey, o.nOp);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) add(*it);
  } else {
    for (const T_DB_CHANGE& c : changes) add(c);
  }
  return hint;
}

// The hint is passed by address and belongs to the caller, so a listener that needs it later must
// copy it.
void DB_CDataBase::Broadcast(T_UPDATE_DBCHANGES& hint) {
  if (m_pDoc) {
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->UpdateAllViews(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  } else {
    CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  }
}
