// The window of the selection by strength ratio (CCmdSelectMembStrengthDlg): the range's two
// ends under the group item, OK and Cancel. OK (or Enter) answers the typed ends; the rules
// below the window refuse a range that does not pass and show the window again.
#pragma once

#include <wx/textctrl.h>

#include <map>
#include <string>

#include "platform/base/modal.h"
#include "platform/ui/dlgmove.h"

class CSelectMembStrengthWnd : public MDlgMove {
 public:
  CSelectMembStrengthWnd(wxWindow* parent, const ModalRequest& req);

  // "from" and "to" as typed, once the window was confirmed.
  const std::map<std::string, std::string>& GetValues() const { return m_values; }
  wxTextCtrl* GetFromEdit() const { return m_pFrom; }
  wxTextCtrl* GetToEdit() const { return m_pTo; }
  // Confirms the window with what the edits hold.
  void Confirm();

  // The window that is up, or null (for tests).
  static CSelectMembStrengthWnd* GetShown();

 private:
  wxTextCtrl* m_pFrom = nullptr;
  wxTextCtrl* m_pTo = nullptr;
  std::map<std::string, std::string> m_values;
};

void RegisterSelectMembStrengthWindow();
