// The result pages of the docked dialog bar that draw into the model views: reactions (mode 7101),
// the deformed shape (7102), frame forces and moments (7303) and wall forces (7304). Each is a
// model form (src/dialogs/modelform.h) over the result database: its rows are the static cases
// and the combinations of the last analysis, with whether results exist for them; choosing a row
// chooses the case. Fields: "case" (the place of the case in the rows), "scale" (above 0),
// "values" (0 off, 1 on) and, by mode, "comp" (the force component, 0 axial to 5 moment z) or
// "reac" (six characters '0' or '1' for FX FY FZ MX MY MZ). "apply" makes the fields the picture
// of every model view in result mode (CResultDisplay), which draws it once; a case without
// results draws nothing and the page says so in one line. Nothing is written to the model.
#pragma once

#include "src/dialogs/modelform.h"
#include "src/graphic/resultdiagram.h"

class CResultPage : public CModelForm {
 public:
  // pPost: the result database; nMode: the page's mode.
  CResultPage(DB_CDataBase* pPost, int nMode) : CModelForm(pPost), m_nMode(nMode) {}

  // Whether a mode is one of these pages.
  static bool IsResultPageMode(int nMode);

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  // The case addresses of the rows, in order: static cases by key, then combinations by key.
  struct T_CASE_ROW {
    int nKind = 1;
    UINT nCaseK = 0;
    std::string strName;
  };
  std::vector<T_CASE_ROW> GetCaseRows() const;

 private:
  int m_nMode;
};
