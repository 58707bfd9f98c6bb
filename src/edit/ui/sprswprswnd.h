// The window of the soil and water pressure dialog (843, "토압/수압 설정"): it shows what
// CMainSprsWprsDlg computes and hands the user's changes and buttons to it.
#pragma once

#include <wx/dialog.h>

#include <map>

class CMainSprsWprsDlg;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CSprsWprsWnd : public wxDialog {
 public:
  CSprsWprsWnd(wxWindow* pParent, CMainSprsWprsDlg* pLogic);

  // The logic's values and texts shown again.
  void Sync();

 private:
  wxTextCtrl* AddEdit(wxWindow* parent, wxSizer* grid, int id, const char* label, const char* note);
  void OnKind(wxCommandEvent& evt);
  void OnLevels(wxCommandEvent& evt);
  void OnSoil(wxCommandEvent& evt);
  void OnAuto(wxCommandEvent& evt);
  void OnButton(wxCommandEvent& evt);
  double Value(int id) const;
  void TakeManualValues();

  CMainSprsWprsDlg* m_pLogic;
  wxRadioButton* m_pWall = nullptr;
  wxRadioButton* m_pSlab = nullptr;
  wxCheckBox* m_pAuto = nullptr;
  wxChoice* m_pSoil = nullptr;
  std::map<int, wxTextCtrl*> m_edits;
  bool m_bSyncing = false;
};

// Registers the window that shows the dialog whenever BA asks for it.
void RegisterSprsWprsWindow();
