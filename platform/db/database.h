// A database: its record tables, its undo lists and the state of its open step.
//
// The modelling database holds the model tables (stories, nodes, members, ...); the result
// database holds the result tables (none yet). A database that belongs to a document
// broadcasts through the document's UpdateAllViews (its views and every update connector) and
// marks the document modified; one on its own broadcasts through CNotifyCtrl::NotifyUpdate.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classbase.h"
#include "undoctrl.h"

class CDBDoc;
class CClassStor;
class CClassPont;
class CClassMemb;

enum EDBKind : int {
  DBKIND_MODEL = 0,  // the modelling database
  DBKIND_POST = 1,   // the result database
};

class DB_CDataBase {
 public:
  explicit DB_CDataBase(int nKind = DBKIND_MODEL);
  ~DB_CDataBase();
  DB_CDataBase(const DB_CDataBase&) = delete;
  DB_CDataBase& operator=(const DB_CDataBase&) = delete;

  int GetKind() const { return m_nKind; }

  // The table of a class id (CClassMemb::m_nClassID), null when this database has none.
  CClassBase* GetClass(UINT nClassID) const;
  // Every table, in ascending class id.
  const std::vector<CClassBase*>& GetClassList() const { return m_list; }
  template <class T>
  T* GetTable() const {
    return dynamic_cast<T*>(GetClass(T::m_nClassID));
  }
  CClassStor* GetClassStor() const;
  CClassPont* GetClassPont() const;
  CClassMemb* GetClassMemb() const;

  CUndoCtrl* GetUndoCtrl() { return &m_undo; }
  const CUndoCtrl* GetUndoCtrl() const { return &m_undo; }

  void SetDocument(CDBDoc* pDoc) { m_pDoc = pDoc; }
  CDBDoc* GetDocument() const { return m_pDoc; }

  // The open step, if any.
  BOOL IsCmdOpen() const { return m_step ? TRUE : FALSE; }
  // TRUE when the open step was cancelled from inside: it takes no more writes.
  BOOL IsCmdAborted() const { return (m_step && m_step->bAborted) ? TRUE : FALSE; }
  std::string GetCmdText() const { return m_step ? m_step->strText : std::string(); }
  // How many CDBCommand objects are in the open step (1 for a step that no other joined).
  int GetCmdDepth() const { return m_step ? m_step->nDepth : 0; }

  // TRUE when no table holds a record.
  BOOL IsEmpty() const;
  // Empties every table and the undo lists. An open step is dropped without a broadcast; the
  // commands still holding it find it closed.
  void ClearContents();
  // Exchanges all records with another database of the same kind and empties both undo lists;
  // FALSE (nothing changed) for another kind or while either has an open step.
  BOOL SwapContents(DB_CDataBase& other);

 private:
  friend class CDBCommand;
  friend class CClassBase;
  friend class CUndoCtrl;

  struct T_OPEN_STEP {
    std::uint64_t nId = 0;
    std::string strText;
    int nKind = 0;
    int nUndoCode = 0;
    int nDepth = 1;
    bool bAborted = false;
    std::vector<T_DB_CHANGE> changes;
  };

  void AddTable(std::unique_ptr<CClassBase> p);

  // Begins a step or joins the open one; the step's id, 0 when it cannot (aborted step).
  std::uint64_t BeginStep(const std::string& strText, int nKind, int nUndoCode, bool& bJoined);
  bool IsStepLive(std::uint64_t nId) const { return m_step && m_step->nId == nId; }
  BOOL CommitStep(std::uint64_t nId, bool bJoined);
  BOOL CancelStep(std::uint64_t nId, bool bJoined);
  void AddChange(T_DB_CHANGE&& change);

  // Puts every change's "after" state in order, or its "before" state in reverse order.
  void ApplyChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards);
  T_UPDATE_DBCHANGES MakeHint(const std::vector<T_DB_CHANGE>& changes, bool bBackwards);
  void Broadcast(T_UPDATE_DBCHANGES& hint);

  int m_nKind;
  std::vector<std::unique_ptr<CClassBase>> m_tables;
  std::vector<CClassBase*> m_list;
  CUndoCtrl m_undo;
  CDBDoc* m_pDoc = nullptr;
  std::optional<T_OPEN_STEP> m_step;
  std::uint64_t m_nLastStepId = 0;
};
