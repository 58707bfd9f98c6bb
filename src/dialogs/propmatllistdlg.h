// The material lists of the model. "CModelPropMatlListDlg" (MR): the structural materials,
// rows of name, kind, elastic modulus, Poisson's ratio and unit weight; fields of the same
// names ("name", "kind" 0 concrete or 1 steel, "elastic", "poisson", "unitWeight"), the moduli
// in the force unit over the model length unit. "CCmdFinishMatl_FloorDlg" (FR) and
// "CCmdFinishMatl_ColmDlg" (WR): the finish materials, rows of name, dead and live load
// ("name", "dl", "ll"). Actions, one step each: "add", "modify" (the chosen one) and "delete"
// (refused while a member or a finish uses it). Names are unique.
#pragma once

#include "src/dialogs/modelform.h"

class CModelPropMatlListDlg : public CModelForm {
 public:
  static constexpr const char* kClassName = "CModelPropMatlListDlg";
  explicit CModelPropMatlListDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
  std::vector<UINT> GetRowKeys() const;
};

class CCmdFinishMatlListDlg : public CModelForm {
 public:
  static constexpr const char* kFloorClassName = "CCmdFinishMatl_FloorDlg";
  static constexpr const char* kColumnClassName = "CCmdFinishMatl_ColmDlg";
  explicit CCmdFinishMatlListDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
  std::vector<UINT> GetRowKeys() const;
};
