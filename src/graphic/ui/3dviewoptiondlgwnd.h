// The window of the temporary 3-D view's option dialog (156, "화면설정"): the option list, the
// story, database and tracing-line combos, "색상" (the command list), "모든화면적용", "적용",
// "확인" and "취소". What they do is C3DViewOptionDlg's.
#pragma once

#include <wx/dialog.h>

class C3DViewOptionDlg;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;

class C3DViewOptionDlgWnd : public wxDialog {
 public:
  C3DViewOptionDlgWnd(wxWindow* pParent, C3DViewOptionDlg* pLogic);

 private:
  void PutData();
  void TakeData();
  void OnButton(wxCommandEvent& evt);
  void OnChoice(wxCommandEvent& evt);

  C3DViewOptionDlg* m_pLogic;
  wxCheckListBox* m_pList = nullptr;
  wxChoice* m_pStory = nullptr;
  wxChoice* m_pDB = nullptr;
  wxChoice* m_pDmln = nullptr;
  wxCheckBox* m_pApplyAll = nullptr;
};

// Registers the window as the dialog "C3DViewOptionDlg" of the program's dialog function.
void Register3DViewOptionDlgWindow();
