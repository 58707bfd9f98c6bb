// The static load cases ("CCmdLoadCaseDlg"): rows of name, kind and the count of loads each
// holds. Fields "name" and "kind" (its place in the kind list). Actions, one step each: "add",
// "rename", "kind" (the kind of the chosen case) and "delete" (after the user agreed: the case
// with its loads, its wind direction and its terms in the user's combinations; a combination
// left without terms goes too). Names are unique and not empty. The case named as the earth
// pressure case is the one the soil-pressure commands need.
#pragma once

#include "src/dialogs/modelform.h"

struct T_LOAD_CASE_KIND {
  const char* szType;  // the type text of T_STLD_D
  const char* szKey;   // the catalogue key of its name
};

class CCmdLoadCaseDlg : public CModelForm {
 public:
  static constexpr const char* kClassName = "CCmdLoadCaseDlg";
  explicit CCmdLoadCaseDlg(DB_CDataBase* pDB) : CModelForm(pDB) {}

  // The kinds a case can have, in the order the kind list shows them.
  static const std::vector<T_LOAD_CASE_KIND>& GetKinds();

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  std::vector<UINT> GetRowKeys() const;
  // The loads of every kind that name the case.
  int CountLoads(UINT nCaseK) const;

 private:
  std::string ReadKind(const T_FORM_VALUES& values, std::string& strType) const;
  std::string DeleteCase(UINT nKey);
};
