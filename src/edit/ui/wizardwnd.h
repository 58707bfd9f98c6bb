// The windows of the least snow-load and wind-load wizards: the member sets (the set being
// edited, added and removed sets, a member selection for it), and for the wind wizard the
// measured values with a measurement button each and the wind load case, for the snow wizard
// its snow load. OK gives the fields
// back to the wizard; a selection or measurement button is OK with its request set.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "src/command/clcmddata.h"
#include "src/create/sectdlg.h"

class wxListBox;
class wxTextCtrl;

class CWizardWnd : public wxDialog {
 public:
  // bWind: the wind wizard, else the snow wizard.
  CWizardWnd(wxWindow* pParent, bool bWind, const T_DLG_FIELDS& fields);

  // The fields as edited.
  T_DLG_FIELDS GetValues() const;
  wxListBox* GetSetList() const { return m_pSets; }
  wxTextCtrl* GetValueEdit(int i) const { return m_edits[static_cast<size_t>(i)]; }
  wxTextCtrl* GetLoadEdit() const { return m_pLoad; }

 private:
  void ShowSets();
  void Request(const char* szField, int nTarget);

  bool m_bWind;
  T_DLG_FIELDS m_values;
  std::vector<CUIntArray> m_sets;
  wxListBox* m_pSets = nullptr;
  std::vector<wxTextCtrl*> m_edits;
  wxTextCtrl* m_pStld = nullptr;
  wxTextCtrl* m_pLoad = nullptr;  // the snow wizard's snow load
};

// Registers the windows under the wizards' class names (at program start).
void RegisterWizardWindows();
