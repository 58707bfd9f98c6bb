/*
 * One button class serves undo and redo: its ID picks the caption and the list to open, filled
 * from the current database's undo control.
 */
#include "undobutton.h"

#include "platform/db/dbdoc.h"
#include "platform/db/undolistdlg.h"

// Null while no document is open or it has no current database.
CUndoCtrl* GetCurrentUndoCtrl() {
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetCurrentDB() : nullptr;
  return pDB ? pDB->GetUndoCtrl() : nullptr;
}

std::string CUndoButton::GetText() const {
  switch (m_nID) {
    case kUndoID:
      return "&Undo";
    case kRedoID:
      return "&Redo";
    default:
      return {};
  }
}

BOOL CUndoButton::OpenPopupMenu(const T_CONTEXT& ctx) const {
  if (ctx.bCustomizeMode || !CDBDoc::m_pDBDoc || !ctx.bUndoToolBarVisible) return FALSE;
  CUndoCtrl* pUndo = GetCurrentUndoCtrl();
  if (!pUndo) return FALSE;
  if (m_nID == kUndoID)
    UndoListDlg(*pUndo, ctx.pParent, ctx.nLeft, ctx.nBottom);
  else if (m_nID == kRedoID)
    RedoListDlg(*pUndo, ctx.pParent, ctx.nLeft, ctx.nBottom);
  // Also returned after a list was shown, so callers can't tell from it.
  return FALSE;
}
