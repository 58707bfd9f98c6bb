// The window of the wall-height dialog: a small captionless frame floating over the main window
// with the label "높이", the height list (1236), the height edit (1710) and its unit label
// (1711). It shows what CMainWallHeightDlg holds and hands the user's choices to it.
#pragma once

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "src/create/mainwallheightdlg.h"

class CWallHeightWnd : public wxFrame, public IWallHeightWnd {
 public:
  CWallHeightWnd(wxWindow* pParent, CMainWallHeightDlg* pLogic);
  ~CWallHeightWnd() override;

  // IWallHeightWnd
  void SyncList() override;
  void SyncEdit() override;
  void FocusEdit() override;
  void ShowWnd(bool bShow) override;
  void MoveToViewCorner() override;
  void DetachLogic() override;

  wxChoice* GetHeightList() const { return m_pList; }
  wxTextCtrl* GetHeightEdit() const { return m_pEdit; }
  wxStaticText* GetUnitLabel() const { return m_pUnit; }

 private:
  void OnSelchange(wxCommandEvent& evt);
  void OnEditText(wxCommandEvent& evt);

  CMainWallHeightDlg* m_pLogic;
  wxChoice* m_pList = nullptr;
  wxTextCtrl* m_pEdit = nullptr;
  wxStaticText* m_pUnit = nullptr;
  // Set while the window writes the edit itself, so that its text event is not handed back.
  bool m_bSyncing = false;
};

// Registers the maker of the dialog's window (at program start).
void RegisterWallHeightWindow();
