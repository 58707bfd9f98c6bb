// A database: its record tables, its undo lists and the state of its open step.
//
// The modelling database holds the model tables (stories, nodes, members, ...); the result
// database holds the result tables (docs/results.md). A database that belongs to a document
// broadcasts through the document's UpdateAllViews (its views and every update connector) and
// marks the document modified; one on its own broadcasts through CNotifyCtrl::NotifyUpdate.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classbase.h"
#include "docsettings.h"
#include "undoctrl.h"
#include "viewctrl.h"

class CDBDoc;
class CDBCommand;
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

  // The selection of every view of this database.
  CViewCtrl* GetViewCtrl() { return &m_viewCtrl; }
  const CViewCtrl* GetViewCtrl() const { return &m_viewCtrl; }

  // Opening and closing a named step. The two pairs are one mechanism: a Begin while a step is
  // open opens a savepoint of it (see CDBCommand). Begin is FALSE when the command is already
  // open or belongs to another database.
  BOOL BeginCommand(CDBCommand* pCmd);
  BOOL CommitCommand(CDBCommand* pCmd);
  BOOL CancelCommand(CDBCommand* pCmd);
  BOOL BeginTransaction(CDBCommand* pCmd) { return BeginCommand(pCmd); }
  BOOL CommitTransaction(CDBCommand* pCmd) { return CommitCommand(pCmd); }
  BOOL RollbackTransaction(CDBCommand* pCmd) { return CancelCommand(pCmd); }

  // The node and member keys added by the last committed step that added any (for the
  // "recently created" selection), in the order they were added.
  const std::vector<UINT>& GetRecentPontKeys() const { return m_recentPont; }
  const std::vector<UINT>& GetRecentMembKeys() const { return m_recentMemb; }

  void SetDocument(CDBDoc* pDoc) { m_pDoc = pDoc; }
  CDBDoc* GetDocument() const { return m_pDoc; }

  // The open step, if any.
  BOOL IsCmdOpen() const { return m_step ? TRUE : FALSE; }
  std::string GetCmdText() const { return m_step ? m_step->strText : std::string(); }
  // How many CDBCommand objects are in the open step (1 for a step that no other joined).
  int GetCmdDepth() const { return m_step ? m_step->nDepth : 0; }

  // The unit and tolerance settings saved with the model (the document puts them in force).
  const T_DOC_SETTINGS& GetDocSettings() const { return m_docSettings; }
  void SetDocSettings(const T_DOC_SETTINGS& settings) { m_docSettings = settings; }

  // Fills an empty modelling database with what every model holds: module 1, plan 1 and the
  // base story (the current story). No step, no undo entry.
  void InitNewModel();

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
  friend class CTableRegistrar;

  struct T_OPEN_STEP {
    std::uint64_t nId = 0;
    std::string strText;
    int nKind = 0;
    int nReserved = 0;
    int nCount = 0;
    int nUndoCode = 0;
    int nDepth = 1;
    bool bNoUndoEntry = false;
    std::vector<T_DB_CHANGE> changes;
  };

  void AddTable(std::unique_ptr<CClassBase> p);

  // Begins a step named by the command, or joins the open one as a savepoint (nSavepoint: how
  // many changes the step held when it was joined); the step's id.
  std::uint64_t BeginStep(const CDBCommand& cmd, bool& bJoined, std::size_t& nSavepoint);
  bool IsStepLive(std::uint64_t nId) const { return m_step && m_step->nId == nId; }
  BOOL CommitStep(std::uint64_t nId, bool bJoined);
  BOOL CancelStep(std::uint64_t nId, bool bJoined, std::size_t nSavepoint);
  // After a step was committed, undone or redone: the recently created keys and the selection.
  void AfterChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards, bool bCommit);
  void AddChange(T_DB_CHANGE&& change);

  // Puts every change's "after" state in order, or its "before" state in reverse order; a
  // whole-table write trades its records with the table's either way.
  void ApplyChanges(std::vector<T_DB_CHANGE>& changes, bool bBackwards);
  T_UPDATE_DBCHANGES MakeHint(const std::vector<T_DB_CHANGE>& changes, bool bBackwards);
  void Broadcast(T_UPDATE_DBCHANGES& hint);

  int m_nKind;
  std::vector<std::unique_ptr<CClassBase>> m_tables;
  std::vector<CClassBase*> m_list;
  CUndoCtrl m_undo;
  CDBDoc* m_pDoc = nullptr;
  CViewCtrl m_viewCtrl;
  T_DOC_SETTINGS m_docSettings;
  std::vector<UINT> m_recentPont;
  std::vector<UINT> m_recentMemb;
  std::optional<T_OPEN_STEP> m_step;
  std::uint64_t m_nLastStepId = 0;
};
