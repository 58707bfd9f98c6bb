// The window of the drawing generator's settings (dialog 423): the path edit with its browse
// button, the default-settings check box, Apply and Close. What they do is CKVDrawOptDlg's.
#pragma once

#include <wx/dialog.h>

class CKVDrawOptDlg;
class wxCheckBox;
class wxTextCtrl;

class CKVDrawOptDlgWnd : public wxDialog {
 public:
  CKVDrawOptDlgWnd(wxWindow* pParent, CKVDrawOptDlg* pLogic);

 private:
  // The controls into the logic's data, and back.
  void TakeData();
  void PutData();
  void OnButton(wxCommandEvent& evt);

  CKVDrawOptDlg* m_pLogic;
  wxTextCtrl* m_pPath = nullptr;
  wxCheckBox* m_pDefault = nullptr;
};

// Registers the window as the dialog "CKVDrawOptDlg" of the program's dialog function.
void RegisterKVDrawOptDlgWindow();
