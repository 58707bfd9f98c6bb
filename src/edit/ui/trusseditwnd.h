// The window of the truss set edit dialog (8075, "세트편집"): a small tool window over the main
// window with four buttons that hand their clicks to CMainTrussEditDlg.
#pragma once

#include <wx/frame.h>

#include "src/edit/edittrussset.h"

class CTrussEditWnd : public wxFrame, public ITrussEditWnd {
 public:
  CTrussEditWnd(wxWindow* pParent, CMainTrussEditDlg* pLogic);
  ~CTrussEditWnd() override;

  // ITrussEditWnd
  void ShowWnd(bool bShow) override;
  void MoveToViewCorner() override;
  void DetachLogic() override;

 private:
  void OnButton(wxCommandEvent& evt);
  void OnClose(wxCloseEvent& evt);

  CMainTrussEditDlg* m_pLogic;
};

// Installs the maker of the window (at start-up).
void RegisterTrussEditWindow();
