// The window of the "Create Members" tool (dialog 157): the Type box, the kind combo with its
// "..." button, the section or the thickness row (one shown at a time, on one line), and the
// method combo. It is modeless and owns its logic (CTestCreateMembDlg), which pushes the picking
// state of every temporary 3-D view of the document and pops it when the window goes.
#pragma once

#include "platform/ui/dlgmove.h"
#include "src/graphic/testcreatemembdlg.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class CCobxSect;
class CEditSect;
class CCobxThik;
class CEditThik;

class CTestCreateMembDlgWnd : public MDlgMove, public ITestCreateMembDlgHost {
 public:
  explicit CTestCreateMembDlgWnd(wxWindow* pParent);
  ~CTestCreateMembDlgWnd() override;

  void RefreshControls() override;
  CTestCreateMembDlg& GetLogic() { return m_logic; }
  wxChoice* GetKindCombo() const { return m_pKind; }
  wxChoice* GetMethodCombo() const { return m_pMethod; }

  // Shows the one tool window (made when there is none).
  static CTestCreateMembDlgWnd* CreateModeless(wxWindow* pParent);
  static CTestCreateMembDlgWnd* GetOpen();

 private:
  void OnClose(wxCloseEvent& evt);

  CTestCreateMembDlg m_logic;
  wxCheckBox* m_pType = nullptr;
  wxChoice* m_pKind = nullptr;
  wxStaticText* m_pSectLabel = nullptr;
  CEditSect* m_pSectEdit = nullptr;
  CCobxSect* m_pSectCombo = nullptr;
  wxStaticText* m_pThikLabel = nullptr;
  CEditThik* m_pThikEdit = nullptr;
  CCobxThik* m_pThikCombo = nullptr;
  wxStaticText* m_pMethodLabel = nullptr;
  wxChoice* m_pMethod = nullptr;
  int m_nListKind = -1;  // the kind whose methods the method combo holds
};

// Registers the window under the dialog name "CTestCreateMembDlg" (shown modeless).
void RegisterTestCreateMembDlgWindow();
