// The undo and redo lists as the user chooses from them: a window below a point of the screen
// that lists the steps' names, most recent first; choosing the k-th entry takes back (puts
// again) k steps. The window is the program's (SetUndoListDlgHook); without one nothing opens.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CUndoCtrl;
class CWnd;

// The names of one list's entries, the most recent first.
std::vector<std::string> GetUndoListNames(const CUndoCtrl& ctrl, bool bUndo);

using UndoListDlgHook = std::function<void(CUndoCtrl& ctrl, bool bUndo, CWnd* pParent, int x, int y)>;
void SetUndoListDlgHook(UndoListDlgHook fn);

void UndoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y);
void RedoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y);
