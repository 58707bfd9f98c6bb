// The undo and redo lists on screen: the steps' names, most recent first, dropped down below a
// point of the screen as a menu. Choosing the k-th entry answers k steps; Escape or a click
// elsewhere closes it and chooses nothing.
#pragma once

// Registers the list as the window of the model's undo and redo lists ("CUndoListDlg").
void RegisterUndoListPopup();
