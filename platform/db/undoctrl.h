// The undo and redo lists of a database: one entry per committed step, named by the step.
#pragma once

#include <string>
#include <vector>

#include "dbchange.h"

class DB_CDataBase;

struct T_UNDO_ENTRY {
  std::string strText;  // the step's name, shown by the Undo and Redo items
  int nKind = 0;
  int nCount = 0;
  int nUndoCode = 0;
  std::vector<T_DB_CHANGE> changes;  // in the order they were made
};

class CUndoCtrl {
 public:
  explicit CUndoCtrl(DB_CDataBase* pDB) : m_pDB(pDB) {}
  CUndoCtrl(const CUndoCtrl&) = delete;
  CUndoCtrl& operator=(const CUndoCtrl&) = delete;

  // Takes back (puts again) the n most recent steps, one after another; each replays its
  // entry exactly and broadcasts update code 3 once. FALSE, changing nothing, when n < 1,
  // n is more than there are entries, or a step is open.
  BOOL Undo(int n = 1);
  BOOL Redo(int n = 1);
  int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
  int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
  // The name of the i-th entry, 0 the most recent; empty when there is none.
  std::string GetCmdUndo(int i = 0) const;
  std::string GetCmdRedo(int i = 0) const;
  void Clear();

 private:
  friend class DB_CDataBase;
  // A new step: pushes its entry and empties the redo list.
  void Push(T_UNDO_ENTRY&& entry);
  BOOL Replay(bool bUndo, int n);

  DB_CDataBase* m_pDB;
  std::vector<T_UNDO_ENTRY> m_undo;  // back() is the most recent
  std::vector<T_UNDO_ENTRY> m_redo;
};
