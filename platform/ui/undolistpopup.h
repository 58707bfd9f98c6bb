// The undo and redo lists: the steps' names, most recent first, dropped down below a point of
// the screen as a menu. Choosing the k-th entry takes back (puts again) k steps; Escape or a
// click elsewhere closes it and changes nothing.
#pragma once

// Installs the list as the model's undo and redo list window.
void RegisterUndoListPopup();
