#include "database.h"

#include <algorithm>

#include "dbcommand.h"
#include "dbdoc.h"
#include "modeltables.h"

DB_CDataBase::DB_CDataBase(int nKind) : m_nKind(nKind), m_undo(this) {
  // The tables of each kind of database. A new table is one line here.
  if (nKind == DBKIND_MODEL) {
    AddTable(std::make_unique<CClassStor>(this));
    AddTable(std::make_unique<CClassPont>(this));
    AddTable(std::make_unique<CClassMemb>(this));
    AddTable(std::make_unique<CClassActl>(this));
  }
}

DB_CDataBase::~DB_CDataBase() = default;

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

CClassStor* DB_CDataBase::GetClassStor() const { return GetTable<CClassStor>(); }
CClassPont* DB_CDataBase::GetClassPont() const { return GetTable<CClassPont>(); }
CClassMemb* DB_CDataBase::GetClassMemb() const { return GetTable<CClassMemb>(); }

BOOL DB_CDataBase::IsEmpty() const {
  for (const CClassBase* p : m_list)
    if (p->GetCount() != 0) return FALSE;
  return TRUE;
}

void DB_CDataBase::ClearContents() {
  m_step.reset();
  for (CClassBase* p : m_list) p->ClearRecords();
  m_undo.Clear();
}

BOOL DB_CDataBase::SwapContents(DB_CDataBase& other) {
  if (other.m_nKind != m_nKind || m_step || other.m_step || other.m_list.size() != m_list.size()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i]->GetClassID() != other.m_list[i]->GetClassID()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i) m_list[i]->SwapRecords(*other.m_list[i]);
  m_undo.Clear();
  other.m_undo.Clear();
  return TRUE;
}

std::uint64_t DB_CDataBase::BeginStep(const std::string& strText, int nKind, int nUndoCode, bool& bJoined) {
  if (m_step) {
    if (m_step->bAborted) return 0;
    ++m_step->nDepth;
    bJoined = true;
    return m_step->nId;
  }
  T_OPEN_STEP step;
  step.nId = ++m_nLastStepId;
  step.strText = strText;
  step.nKind = nKind;
  step.nUndoCode = nUndoCode;
  m_step = std::move(step);
  bJoined = false;
  return m_step->nId;
}

BOOL DB_CDataBase::CommitStep(std::uint64_t nId, bool bJoined) {
  if (!IsStepLive(nId)) return FALSE;
  if (bJoined) {
    --m_step->nDepth;
    return m_step->bAborted ? FALSE : TRUE;
  }
  T_OPEN_STEP step = std::move(*m_step);
  m_step.reset();
  if (step.bAborted) return FALSE;
  if (step.changes.empty()) return TRUE;
  // The hint is made first: the entry's changes move into the undo list.
  T_UPDATE_DBCHANGES hint = MakeHint(step.changes, false);
  T_UNDO_ENTRY entry;
  entry.strText = std::move(step.strText);
  entry.nKind = step.nKind;
  entry.nUndoCode = step.nUndoCode;
  entry.changes = std::move(step.changes);
  m_undo.Push(std::move(entry));
  // The step is closed before anyone hears of it, so a listener may begin its own.
  Broadcast(hint);
  return TRUE;
}

BOOL DB_CDataBase::CancelStep(std::uint64_t nId, bool bJoined) {
  if (!IsStepLive(nId)) return FALSE;
  ApplyChanges(m_step->changes, true);
  m_step->changes.clear();
  if (bJoined) {
    m_step->bAborted = true;
    --m_step->nDepth;
  } else {
    m_step.reset();
  }
  return TRUE;
}

void DB_CDataBase::AddChange(T_DB_CHANGE&& change) {
  if (m_step) m_step->changes.push_back(std::move(change));
}

void DB_CDataBase::ApplyChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  auto apply = [this](const T_DB_CHANGE& c, const std::any& state) {
    if (CClassBase* p = GetClass(c.nClassID)) p->RestoreState(c.nKey, state);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) apply(*it, it->before);
  } else {
    for (const T_DB_CHANGE& c : changes) apply(c, c.after);
  }
}

T_UPDATE_DBCHANGES DB_CDataBase::MakeHint(const std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  T_UPDATE_DBCHANGES hint;
  hint.pDB = this;
  auto add = [&](const T_DB_CHANGE& c) {
    int nOp = c.nOp;
    if (bBackwards && nOp == DBOP_ADD)
      nOp = DBOP_DEL;
    else if (bBackwards && nOp == DBOP_DEL)
      nOp = DBOP_ADD;
    const int code = static_cast<int>(c.nClassID) * 10 + nOp;
    hint.items.push_back({c.nClassID, c.nKey, code});
    if (hint.codes.empty() || hint.codes.back() != code) hint.codes.push_back(code);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) add(*it);
  } else {
    for (const T_DB_CHANGE& c : changes) add(c);
  }
  return hint;
}

void DB_CDataBase::Broadcast(T_UPDATE_DBCHANGES& hint) {
  if (m_pDoc) {
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->UpdateAllViews(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  } else {
    CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  }
}
