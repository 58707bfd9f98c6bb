// The window of the truss wizard's start dialog (759, "Truss Wizard"): the five picture buttons
// under their captions and Cancel. What they do is CMainTrussWizardDlg's. The dialog is modeless
// and known to the document's modeless-dialog manager while it is open.
#pragma once

#include <memory>

#include "platform/ui/dlgmove.h"
#include "src/truss/maintrusswizarddlg.h"

class CMainTrussWizardDlgWnd : public MDlgMove {
 public:
  explicit CMainTrussWizardDlgWnd(wxWindow* pParent);
  ~CMainTrussWizardDlgWnd() override;

  // Gives the wizard its windows: the makers of the three dialogs, their showing, and Back of
  // the parameter dialogs, which opens the start dialog again.
  static void Install();

  CMainTrussWizardDlg* GetLogic() const { return m_pLogic.get(); }
  // The arrow cursor, then the window goes.
  void DestroyDialog();

 private:
  void Build();

  std::unique_ptr<CMainTrussWizardDlg> m_pLogic;
  bool m_bDestroying = false;
};
