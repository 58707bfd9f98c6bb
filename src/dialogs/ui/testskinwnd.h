// The window of "Application Look": the use-skin box, the look list, the caption box, Select
// Skin, Apply and Close.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include "src/dialogs/testskindlg.h"

class CTestSkinWnd : public wxDialog {
 public:
  CTestSkinWnd(wxWindow* parent, IAppLookFrame* pFrame);
  CTestSkinDlg& GetDlg() { return m_dlg; }
  wxChoice* GetLookCtrl() const { return m_pLook; }
  wxCheckBox* GetCaptionCtrl() const { return m_pCaption; }
  wxCheckBox* GetUseSkinCtrl() const { return m_pUseSkin; }
  void Apply();

 private:
  CTestSkinDlg m_dlg;
  wxCheckBox* m_pUseSkin = nullptr;
  wxChoice* m_pLook = nullptr;
  wxCheckBox* m_pCaption = nullptr;
};

// Runs the dialog modally over the frame; answers IDCANCEL (it closes with Close).
int RunTestSkinWindow(IAppLookFrame* pFrame);
