// The window of the foundation export's options (dialog 817): the story check box with its
// story list, the stiffness and construction-stage check boxes, OK and Cancel. What they mean
// is CZQK_ExportOptDlg's.
#pragma once

#include <wx/dialog.h>

class CZQK_ExportOptDlg;
class wxCheckBox;
class wxChoice;

class CZQK_ExportOptDlgWnd : public wxDialog {
 public:
  CZQK_ExportOptDlgWnd(wxWindow* pParent, CZQK_ExportOptDlg* pLogic);

  wxCheckBox* GetOtherStoryCheck() const { return m_pOtherStory; }
  wxChoice* GetStoryList() const { return m_pStories; }
  wxCheckBox* GetStiffnessCheck() const { return m_pStiffness; }
  wxCheckBox* GetCSResultCheck() const { return m_pCSResult; }

 private:
  void PutData();
  void TakeData();
  void OnOtherStory(wxCommandEvent& evt);
  void OnOK(wxCommandEvent& evt);

  CZQK_ExportOptDlg* m_pLogic;
  wxCheckBox* m_pOtherStory = nullptr;
  wxChoice* m_pStories = nullptr;
  wxCheckBox* m_pStiffness = nullptr;
  wxCheckBox* m_pCSResult = nullptr;
};

// Registers the window as the dialog "CZQK_ExportOptDlg" of the program's dialog function.
void RegisterZqkExportOptDlgWindow();
