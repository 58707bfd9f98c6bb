// The window of the developer dialog "Test Auto Member Type" (383): the input box, the action
// combo with Go, the buttons of the fixed checks under their group boxes, and Close. What the
// controls do is CTestAutoMembTypeDlg's. The dialog is modeless, one per model, and known to the
// document's modeless-dialog manager while it is open.
#pragma once

#include <memory>

#include "platform/ui/dlgmove.h"
#include "src/tools/testautomembtypedlg.h"

class CDBDoc;
class wxComboBox;
class wxTextCtrl;

class CTestAutoMembTypeDlgWnd : public MDlgMove {
 public:
  CTestAutoMembTypeDlgWnd(wxWindow* pParent, CDBDoc* pDoc);
  ~CTestAutoMembTypeDlgWnd() override;

  // Makes the dialog of the document at its first place (4, 86 from the main window's corner)
  // and registers it; null when it cannot be made.
  static CTestAutoMembTypeDlgWnd* Create(CDBDoc* pDoc);
  // The open dialog of the document, or null.
  static CTestAutoMembTypeDlgWnd* GetOpen(CDBDoc* pDoc);
  // Shows the dialog and brings it to the front.
  void ShowAndActivate();
  void DestroyDialog();

  CTestAutoMembTypeDlg& GetLogic() { return *m_pLogic; }
  wxComboBox* GetCombo() const { return m_pCombo; }
  wxTextCtrl* GetInput() const { return m_pInput; }

 private:
  void Build();
  void FillCombo();

  CDBDoc* m_pDoc;
  std::unique_ptr<CTestAutoMembTypeDlg> m_pLogic;
  wxTextCtrl* m_pInput = nullptr;
  wxComboBox* m_pCombo = nullptr;
  bool m_bDestroying = false;
};
