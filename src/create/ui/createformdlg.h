// The windows of the least modelling dialogs (section, section list, foundation section,
// thickness, crane): a modal form of labelled fields. The form shows the fields of the
// request, asks the dialog's own check when OK is pressed (staying open with a message while
// it fails) and gives the fields back; what OK does to the model is the dialog's, below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "src/create/sectdlg.h"
#include "src/create/sectlibrary.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

struct T_FORM_FIELD {
  const char* key;
  const char* label;
  bool bCheck;          // a flag shown as a check box ("1" or "0")
  bool bShape = false;  // a section's shape, chosen from a list: it names the size fields
};

class CCreateFormDlg : public wxDialog {
 public:
  using Validator = std::function<std::string(const T_DLG_FIELDS&)>;
  // A section form given library rows lists them first ("라이브러리"); choosing one fills the
  // kind, shape, sizes and an empty name from it.
  CCreateFormDlg(wxWindow* pParent, const std::string& title, std::vector<T_FORM_FIELD> fields,
                 const T_DLG_FIELDS& values, Validator validate, std::vector<T_SECT_LIB_ROW> library = {});

  // The request's fields with the shown ones as edited.
  T_DLG_FIELDS GetValues() const;
  wxTextCtrl* GetText(const std::string& key) const;
  wxCheckBox* GetCheck(const std::string& key) const;
  wxChoice* GetShape() const;
  // The library list; null when the form has none.
  wxChoice* GetLibrary() const { return m_pLibrary; }
  // The label shown beside a field.
  std::string GetLabel(const std::string& key) const;

 private:
  void OnOK(wxCommandEvent& evt);
  // The size fields ("size1" to "size4") labelled for the chosen shape.
  void LabelSizes();
  // Fills the fields from the library row chosen in the list.
  void OnLibrary();

  std::vector<T_FORM_FIELD> m_fields;
  T_DLG_FIELDS m_values;
  Validator m_validate;
  std::vector<wxWindow*> m_controls;     // one per field, in order
  std::vector<wxStaticText*> m_labels;  // one per field (null for a check box)
  std::vector<T_SECT_LIB_ROW> m_library;
  wxChoice* m_pLibrary = nullptr;
};

// Registers the windows under their dialogs' class names (at program start).
void RegisterCreateDialogs();
