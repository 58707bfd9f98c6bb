// The undo and redo lists as the user chooses from them: a window below a point of the screen
// that lists the steps' names, most recent first; choosing the k-th entry takes back (puts
// again) k steps here. The window is a modal request of the kind "CUndoListDlg" (RunModal):
// "list" is "undo" or "redo", "x" and "y" the point, "count" the number of entries and "0",
// "1", ... their names; the answer IDOK with the value "steps" (1 to count) chooses.
#pragma once

#include <string>
#include <vector>

class CUndoCtrl;
class CWnd;

// The names of one list's entries, the most recent first.
std::vector<std::string> GetUndoListNames(const CUndoCtrl& ctrl, bool bUndo);

// Opens the list (nothing when it would be empty) and performs the steps chosen; the number
// of steps taken back (put again), 0 when the list was closed without a choice.
int UndoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y);
int RedoListDlg(CUndoCtrl& ctrl, CWnd* pParent, int x, int y);
