// The undo and redo lists: a small list of the steps' names, most recent first, that drops down
// below a point of the screen. Choosing the k-th entry takes back (puts again) k steps; Escape
// or a click elsewhere closes it.
#pragma once

#include <wx/popupwin.h>

class CUndoCtrl;
class wxListBox;

class CUndoListPopup : public wxPopupTransientWindow {
 public:
  CUndoListPopup(wxWindow* pParent, CUndoCtrl& ctrl, bool bUndo);

  wxListBox* GetList() const { return m_pList; }
  // Takes back (puts again) the steps down to the entry and closes the list.
  void Choose(int nIndex);
  // The list open now, or null.
  static CUndoListPopup* GetOpen();
  // Hides the list; it goes once the current event is handled.
  void Close();

 protected:
  void OnDismiss() override { Close(); }

 private:
  void OnKey(wxKeyEvent& evt);

  CUndoCtrl& m_ctrl;
  bool m_bUndo;
  wxListBox* m_pList = nullptr;
  bool m_bClosing = false;
};

// Installs the popup as the model's undo and redo list window.
void RegisterUndoListPopup();
