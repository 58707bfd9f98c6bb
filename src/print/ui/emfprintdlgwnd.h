// The window of "Meta 파일 출력...": the metafile shown, the list of files (dropped or added),
// the buttons, and the options part with the page sketch, the orientation, the scale, the margins
// and the alignment. It hands every event to CEMFPrintDlg and shows what that holds.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "src/print/emfprintdlg.h"

class CEMFPrintDlgWnd : public wxDialog {
 public:
  CEMFPrintDlgWnd(wxWindow* parent, CEMFPrintDlg& dlg);
  ~CEMFPrintDlgWnd() override;

  CEMFPrintDlg& GetDlg() { return m_dlg; }
  wxPanel* GetOptions() const { return m_pOptions; }
  wxWindow* GetPreviewPane() const { return m_pPreview; }
  // The window that is up, or null (for tests).
  static CEMFPrintDlgWnd* GetShown();

 private:
  void PutData();
  void FillList();
  void ShowOptions(bool bShow);
  std::vector<int> Selected() const;
  void OnButton(wxCommandEvent& evt);
  void OnRadio(wxCommandEvent& evt);
  void OnText(wxCommandEvent& evt);
  void OnSpin(wxSpinEvent& evt);
  void OnCharHook(wxKeyEvent& evt);

  CEMFPrintDlg& m_dlg;
  bool m_bPutting = false;
  wxWindow* m_pImage = nullptr;
  wxListCtrl* m_pList = nullptr;
  wxPanel* m_pOptions = nullptr;
  wxWindow* m_pPreview = nullptr;
  wxButton* m_pOrientation = nullptr;
  wxTextCtrl* m_pEdits[5] = {};  // scale, left, right, top, bottom
  wxRadioButton* m_pRadios[8] = {};  // 210, 211, then 222 to 227
};

void RegisterEMFPrintDlgWindow();
