// The user's load combinations ("CLDLcomDlg"): rows of name, kind and terms. Fields "name",
// "type" (0 strength, 1 allowable stress) and "terms": the cases and factors as
// "name:factor; name:factor" (the names of static load cases). Actions, one step each: "add",
// "modify" (the chosen one), "copy", "delete", "up" and "down" (the order the analysis lists
// them in), and "defaults" (the combinations the analysis would make from the case types, in
// place of the list, so that the user sees and changes them). A term naming no case is
// refused with the name; factors must be finite.
#pragma once

#include "src/dialogs/modelform.h"

struct T_ULCM_D;

class CLDLcomDlg : public CModelForm {
 public:
  static constexpr const char* kClassName = "CLDLcomDlg";
  explicit CLDLcomDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  std::vector<UINT> GetRowKeys() const;
  // The terms of a combination as the field shows them.
  std::string TermsText(const T_ULCM_D& rec) const;
  // The combinations the analysis makes from the model's cases by its rules (no envelopes).
  std::vector<T_ULCM_D> MakeDefaults(std::string& strError) const;

 private:
  std::string ReadComb(const T_FORM_VALUES& values, T_ULCM_D& rec, UINT nExceptK) const;
};
