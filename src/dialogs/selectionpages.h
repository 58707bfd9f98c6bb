// The input pages of the docked dialog bar that work on the current selection of the model:
// supports of the selected nodes (mode 1301), point loads on the selected nodes (1401), beam
// and wall loads on the selected members (1403, 1416, 1417) and the self weight of a load case
// (1411). Each is a model form (modelform.h): its rows are the records of the selection, its
// actions write every selected node or member in one step, and a selection without a node or a
// member of the page's kind is refused with a message that names what to select.
//
// Supports: fields "fix" (six characters '0' free, '1' restrained: Dx Dy Dz Rx Ry Rz) and
// "springs" (the six spring values of the free components, separated by commas; empty for
// none). "apply" writes each node's record (a record that restrains nothing and has no spring
// is deleted), "delete" removes them.
//
// End releases (1304) of the selected frame members: "relI", "relJ" (six characters '0' fixed,
// '1' released: Fx Fy Fz Mx My Mz at each end) and "partI", "partJ" (six partial-fixity values
// of the released components, commas; empty for none); a member without any release loses its
// record. Elastic links (1305) between the two selected nodes: "type" (0 general, 1 rigid,
// 2 tension only, 3 compression only), "stiff" (six stiffnesses, commas) and "beta" (degrees);
// "add" links the two nodes, "delete" removes the links between selected nodes. Specified
// displacements (1410) of the selected nodes: "case", "comp" (six characters '1' for the
// components given: DX DY DZ RX RY RZ) and "disp" (six values, commas; lengths in the model
// length unit, rotations in radians). Column loads (1402) on the selected columns: "case",
// "ratio" (the height ratio from the bottom, 0 to 1) and "fx" ... "mz" as point loads.
//
// Loads: "case" (the place of the static case in the case list), then the values. Point loads:
// "fx" ... "mz" (forces in the force unit, moments in the force unit times the model length
// unit; empty fields are 0). Line loads: "dir" (0 to 5: global X, Y, Z, local x, y, z), "shape"
// (0 distributed, 1 a force at d1), "w1", "w2" (force per model length unit, or a force),
// "d1", "d2" (ratios of the length, 0 to 1). "add" adds a record per node or member, "replace"
// first deletes their loads of the case, "delete" deletes their loads of the case. Self weight:
// factors "x", "y", "z" for the case; "apply" writes the case's record, "delete" removes it.
#pragma once

#include <memory>

#include "src/dialogs/modelform.h"

// The common part: the static cases and the selection.
class CSelectionPage : public CModelForm {
 public:
  using CModelForm::CModelForm;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  // The static case keys in the order of the case list.
  std::vector<UINT> GetCaseKeys() const;

 protected:
  T_MODEL_FORM_FIELD CaseField() const;
  // The case of the fields, or the message that says to choose one.
  std::string ReadCase(const T_FORM_VALUES& values, UINT& nCaseK) const;
  std::vector<UINT> SelectedNodes() const;
  // The selected members that pass the filter.
  std::vector<UINT> SelectedMembers(bool (*accept)(int nMembType)) const;
  std::string CaseName(UINT nCaseK) const;
  std::string NodeNo(UINT nPontK) const;
  std::string MembNo(UINT nMembK) const;
};

class CBndrSupportPage : public CModelForm {
 public:
  static constexpr int kMode = 1301;
  using CModelForm::CModelForm;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

class CPointLoadPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1401;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

// Beam loads (kind 1), wall loads (kind 2) or both (kind 0).
class CLineLoadPage : public CSelectionPage {
 public:
  CLineLoadPage(DB_CDataBase* pDB, int nKind) : CSelectionPage(pDB), m_nKind(nKind) {}
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

 private:
  std::vector<UINT> RowKeys() const;
  int m_nKind;
};

class CSelfWeightPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1411;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

class CEndReleasePage : public CSelectionPage {
 public:
  static constexpr int kMode = 1304;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

class CElasticLinkPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1305;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

 private:
  std::vector<UINT> RowKeys() const;
};

class CSpecifiedDispPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1410;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

class CColumnLoadPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1402;
  using CSelectionPage::CSelectionPage;
  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;
};

// A page the model cannot serve yet: no rows, no actions, its one line says what is missing.
class CMissingTablePage : public CModelForm {
 public:
  CMissingTablePage(DB_CDataBase* pDB, std::string strTitleKey, std::string strWhatKey)
      : CModelForm(pDB), m_strTitleKey(std::move(strTitleKey)), m_strWhatKey(std::move(strWhatKey)) {}
  std::string GetTitle() const override { return Text(m_strTitleKey.c_str()); }
  std::vector<std::string> GetColumns() const override { return {GetTitle()}; }
  std::vector<std::vector<std::string>> GetRows() const override { return {{Text(m_strWhatKey.c_str())}}; }
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override { return {}; }
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override { return {}; }
  T_FORM_VALUES GetRowValues(int) const override { return {}; }
  std::string Act(const std::string&, int, const T_FORM_VALUES&) override { return Text(m_strWhatKey.c_str()); }
  // The surface supports (mode 1303): the model holds no table for them yet.
  static constexpr int kSurfaceSupportMode = 1303;
  static std::unique_ptr<CModelForm> SurfaceSupports(DB_CDataBase* pDB);

 private:
  std::string m_strTitleKey, m_strWhatKey;
};
