// The window of the value strips (CMainGeneralInputDlg, CMainGeneralDoubleInputDlg): one row
// per line, a bordered label and the unit edit, with a spin button in the edit's column for an
// integer line. Enter in an edit accepts when every line passes; Escape cancels.
#pragma once

#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/ui/dlgmove.h"
#include "platform/ui/editunit.h"
#include "src/dialogs/generalinputdlg.h"

class CGeneralInputWnd : public MDlgMove {
 public:
  CGeneralInputWnd(wxWindow* parent, const ModalRequest& req);

  // The edits' texts ("1.text", "2.text") once the strip was accepted.
  const std::map<std::string, std::string>& GetValues() const { return m_values; }
  int GetLineCount() const { return static_cast<int>(m_rows.size()); }
  CEditUnit* GetEdit(int nLine) const { return m_rows[static_cast<size_t>(nLine)].pEdit; }
  // Null unless the line asks an integer.
  wxSpinButton* GetSpin(int nLine) const { return m_rows[static_cast<size_t>(nLine)].pSpin; }

  // The window that is up, or null (for tests).
  static CGeneralInputWnd* GetShown();

 protected:
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row {
    CGeneralInputLine line;
    wxStaticText* pLabel = nullptr;
    CEditUnit* pEdit = nullptr;
    wxSpinButton* pSpin = nullptr;
  };
  void OnOK();

  std::vector<Row> m_rows;
  std::map<std::string, std::string> m_values;
};

void RegisterGeneralInputWindows();
