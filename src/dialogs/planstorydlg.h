// The stories and plans of the model ("CCmdPlanStoryDlgMain", and "CCmdChangeCurPlanDlg").
//
// The story form lists the stories top first (name, level, height, top, the current one
// marked). Fields: "name" and "height" (model length unit). Actions, one step each:
// "addAbove" (a story above the chosen one, on top without a choice), "insertBelow" (below the
// chosen one, never below the base story), "delete" (a story that holds nodes or members is
// deleted with them only after the user agreed, the base story never), "rename" (names are
// unique), "height" (the levels above move with it; nodes keep their offsets from their story,
// so members follow their stories), "material" (the story's material, field "matl": none or a
// material of the model; the material page of the command opens the same form) and "current"
// (the current story; no step).
//
// The plan form lists the plans (name and the stories that use them); "add" adds a plan (the
// next free name when the name field is empty), "delete" deletes one that no story uses, "rename"
// renames one, each in a step, and "current" makes the first story of the plan current.
#pragma once

#include "src/dialogs/modelform.h"

class CClassStor;

class CCmdPlanStoryDlgMain : public CModelForm {
 public:
  static constexpr const char* kClassName = "CCmdPlanStoryDlgMain";
  explicit CCmdPlanStoryDlgMain(DB_CDataBase* pDB);

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  // The story keys in the order of the rows (top first).
  std::vector<UINT> GetRowKeys() const;
  // The name a new story gets when the name field is empty: the next free one after the
  // highest story's name.
  std::string NextStoryName() const;
  // The choices of the material field: 0 (none), then the materials in key order.
  std::vector<UINT> GetMaterialKeys() const;

 private:
  CClassStor* Stor() const;
  int RowOfKey(UINT nKey) const;
  std::string CheckName(const std::string& name, UINT nExceptK) const;
  std::string AddStory(UINT nAboveK, bool bBelow, const T_FORM_VALUES& values);
  std::string DeleteStory(UINT nKey);
  std::string SetHeight(UINT nKey, const T_FORM_VALUES& values);
};

class CCmdChangeCurPlanDlg : public CModelForm {
 public:
  static constexpr const char* kClassName = "CCmdChangeCurPlanDlg";
  explicit CCmdChangeCurPlanDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  std::vector<UINT> GetRowKeys() const;
  // The name a new plan gets when the name field is empty: the first free one from "P1".
  std::string NextPlanName() const;
};
