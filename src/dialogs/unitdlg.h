// The unit system of the model ("CUnitDlg"): the length unit the user types and reads (the
// model length unit) and the force unit. Fields "length" (0 mm, 1 cm, 2 m) and "force" (0 kgf,
// 1 N, 2 kN, 3 tonf); the action "apply" sets them. Lengths stay stored as they are and show
// in the new unit at once. Forces are stored in the force unit, so a change of it rewrites
// every stored value that holds a force (materials, loads, load types, springs, links,
// cranes) by the ratio of the units, in one step that leaves no undo entry: an undo could not
// take the unit back with the values.
#pragma once

#include "src/dialogs/modelform.h"

// The update code sent when the units of the model changed: the views, the attribute pane and
// the command line show their values in the new units.
inline constexpr long UPDATE_DOC_SETTINGS = 46;

class CUnitDlg : public CModelForm {
 public:
  static constexpr const char* kClassName = "CUnitDlg";
  explicit CUnitDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  // The texts of the force units by code.
  static std::string GetForceUnitText(int nForceUnit);
  // Called after the units changed (the document tells its views, panes and command line).
  static void SetChangedHandler(std::function<void()> fn);
};
