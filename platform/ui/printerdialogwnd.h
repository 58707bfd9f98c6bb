// The window of the printer dialog (CPrinterDialog): the printer list, the pages from and to (not
// offered when the job prints every page), the copies, the orientation and printing to a file. It answers the request that CPrinterDialog::DoModal makes.
#pragma once

#include <wx/dialog.h>

#include "platform/base/modal.h"

class wxChoice;
class wxSpinCtrl;
class wxCheckBox;

class CPrinterDialogWnd : public wxDialog {
 public:
  CPrinterDialogWnd(wxWindow* parent, const ModalRequest& req);
  // The answer's values of what the window shows.
  ModalResult GetAnswer(int code) const;

  wxChoice* m_pPrinter = nullptr;
  wxSpinCtrl* m_pFrom = nullptr;
  wxSpinCtrl* m_pTo = nullptr;
  wxSpinCtrl* m_pCopies = nullptr;
  wxCheckBox* m_pToFile = nullptr;
  wxChoice* m_pOrientation = nullptr;
};

// Shows the window modally (registered as "CPrinterDialog").
ModalResult ShowPrinterDialog(const ModalRequest& req);
