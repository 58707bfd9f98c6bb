// The slab load page of the docked dialog bar (mode 1406): the model's slab load types (a name
// with a dead and a live load, in the force unit over the square of the model length unit) and
// which type the selected slabs carry.
//
// Rows: the types in key order (name, dead, live, the number of slabs that carry it). Fields:
// "name", "dead", "live" (numbers, 0 or more). Actions, one step each: "add" a type (names are
// unique), "modify" the chosen one, "delete" it (refused while a slab carries it), "assign" the
// chosen type to the selected slabs and "remove" the type from the selected slabs.
#pragma once

#include "src/dialogs/selectionpages.h"

class CSlabLoadPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1406;
  using CSelectionPage::CSelectionPage;

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  std::vector<UINT> GetRowKeys() const;

 private:
  std::vector<UINT> SelectedSlabs() const;
  std::string WriteType(UINT nTarget, const T_FORM_VALUES& values);
  std::string Assign(UINT nTypeK);
};
