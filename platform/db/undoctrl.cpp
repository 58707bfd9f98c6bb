/*
 * Keeps the committed steps of a database and moves them between two stacks as they are undone and
 * redone. Push adds a new step; Undo and Redo share Replay, which takes an entry from one stack,
 * has the database apply it, and puts it on the other.
 */
#include "undoctrl.h"

#include "database.h"

namespace {
std::string NameAt(const std::vector<T_UNDO_ENTRY>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return {};
  return list[list.size() - 1 - static_cast<size_t>(i)].strText;
}
}  // namespace

std::string CUndoCtrl::GetCmdUndo(int i) const { return NameAt(m_undo, i); }
std::string CUndoCtrl::GetCmdRedo(int i) const { return NameAt(m_redo, i); }

void CUndoCtrl::Clear() {
  m_undo.clear();
  m_redo.clear();
}

void CUndoCtrl::Push(T_UNDO_ENTRY&& entry) {
  m_undo.push_back(std::move(entry));
  // The redo entries were recorded against a state that the new step has replaced, so they can no
  // longer be replayed.
  m_redo.clear();
}

BOOL CUndoCtrl::Undo(int n) { return Replay(true, n); }
BOOL CUndoCtrl::Redo(int n) { return Replay(false, n); }

BOOL CUndoCtrl::Replay(bool bUndo, int n) {
  std::vector<T_UNDO_ENTRY>& from = bUndo ? m_undo : m_redo;
  if (n < 1 || n > static_cast<int>(from.size()) || m_pDB->IsCmdOpen()) return FALSE;
  for (int i = 0; i < n; ++i) {
    // A listener of the previous broadcast may have changed the lists.
    std::vector<T_UNDO_ENTRY>& src = bUndo ? m_undo : m_redo;
    std::vector<T_UNDO_ENTRY>& dst = bUndo ? m_redo : m_undo;
    // Stopping here leaves the steps already replayed in place.
    if (src.empty() || m_pDB->IsCmdOpen()) return FALSE;
    T_UNDO_ENTRY entry = std::move(src.back());
    src.pop_back();
    m_pDB->ApplyChanges(entry.changes, bUndo);
    T_UPDATE_DBCHANGES hint = m_pDB->MakeHint(entry.changes, bUndo);
    m_pDB->AfterChanges(entry.changes, bUndo, false);
    // The entry reaches the other list before the broadcast, so listeners that ask for names or
    // counts find both lists settled.
    dst.push_back(std::move(entry));
    m_pDB->Broadcast(hint);
  }
  return TRUE;
}
