// The windows of the model's input forms (modelform.h). CModelFormPanel shows one form: its
// list, its fields (an edit, or a choice list), a button per action and a line that tells why
// an action was refused. Choosing a row puts its values into the fields; an action runs on the
// fields and the chosen row and shows the list again. It owns its form. CModelFormWnd is the
// form as a dialog (the panel and Close); a page of the docked dialog bar is the panel alone.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "src/dialogs/modelform.h"

class wxListCtrl;
class wxStaticText;
class CDBUpdateConnector;

class CModelFormPanel : public wxPanel {
 public:
  CModelFormPanel(wxWindow* pParent, std::unique_ptr<CModelForm> pForm);
  ~CModelFormPanel() override;

  CModelForm& GetForm() const { return *m_pForm; }
  // Shows the rows again (after the model changed elsewhere).
  void Reload();
  // What the controls do, for tests: the fields as shown, a field set, a row chosen, an action.
  T_FORM_VALUES GetValues() const;
  void SetValue(const std::string& key, const std::string& value);
  void ChooseRow(int nRow);
  int GetChosenRow() const;
  std::string RunAction(const std::string& strAction);
  std::string GetMessage() const;
  wxListCtrl* GetList() const { return m_pList; }
  // The panel shown last that is still there, or null.
  static CModelFormPanel* GetShown();

 private:
  void OnRowChosen();
  // The model changed (its records, the selection, the units): the rows are read again; the
  // model went: the panel no longer touches it.
  void OnModelUpdate(long lHint);

  std::unique_ptr<CModelForm> m_pForm;
  std::unique_ptr<CDBUpdateConnector> m_pListener;
  bool m_bDetached = false;
  bool m_bReloading = false;
  std::vector<T_MODEL_FORM_FIELD> m_fields;
  wxListCtrl* m_pList = nullptr;
  std::vector<wxWindow*> m_controls;  // one per field: a wxTextCtrl or a wxChoice
  wxStaticText* m_pMessage = nullptr;
};

class CModelFormWnd : public wxDialog {
 public:
  CModelFormWnd(wxWindow* pParent, std::unique_ptr<CModelForm> pForm);
  CModelFormPanel* GetPanel() const { return m_pPanel; }
  // Ends a modal run, or destroys a modeless window.
  void CloseForm();

 private:
  CModelFormPanel* m_pPanel;
};
