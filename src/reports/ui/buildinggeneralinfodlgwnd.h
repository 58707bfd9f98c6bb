// The window of the building general information dialog (resource 7381): the record's texts,
// the height in the current length unit, the cover and logo choices with their picture files,
// the date of writing, "초기화", "확인" and "닫기". The rules are CBuildingGeneralInfoDlg's.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <map>

#include "platform/base/types.h"

class CBuildingGeneralInfoDlg;
class CEditUnit;
class CTextUnit;

class CBuildingGeneralInfoDlgWnd : public wxDialog {
 public:
  CBuildingGeneralInfoDlgWnd(wxWindow* pParent, CBuildingGeneralInfoDlg* pLogic);

  // The texts, the height and the choices of the window from the logic's working copy, and back.
  void RecordToControls();
  void ControlsToRecord();

 private:
  wxTextCtrl* AddText(wxWindow* parent, UINT nID, long style = 0, int nHeight = -1);
  void ShowChoices();
  void OnButton(wxCommandEvent& evt);
  void OnCheck(wxCommandEvent& evt);
  void OnRadio(wxCommandEvent& evt);
  void OnBrowse(UINT nEdit);

  CBuildingGeneralInfoDlg* m_pLogic;
  std::map<UINT, wxTextCtrl*> m_texts;
  CEditUnit* m_pHeight = nullptr;
  CTextUnit* m_pHeightUnit = nullptr;
  wxCheckBox* m_pCover = nullptr;
  wxCheckBox* m_pLogo = nullptr;
  wxRadioButton* m_pCoverRadios[2] = {};
  wxRadioButton* m_pLogoRadios[2] = {};
};

void RegisterBuildingGeneralInfoDlgWindow();
