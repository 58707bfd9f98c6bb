/*
 * Lets the user add, rename, retype and delete static load cases. Row numbers become record keys
 * through GetRowKeys, and the list in GetKinds links the stored type, its shown name and its
 * choice number. Act checks the input and then writes inside RunStep; an empty string means
 * success. Deleting goes through DeleteCase, which asks first and then also clears the loads, wind
 * record and combination terms that name the case.
 */
#include "src/dialogs/loadcasedlg.h"

#include "platform/base/modal.h"
#include "platform/db/classloads.h"
#include "platform/db/classsprs.h"
#include "platform/db/classulcm.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"

namespace {

// The keys of the records of the table that name the case.
template <class TABLE>
std::vector<UINT> KeysOfCase(const DB_CDataBase* pDB, UINT nCaseK) {
  std::vector<UINT> keys;
  // A table that the database does not have gives no keys, so the case counts as having no loads
  // there.
  if (const TABLE* p = pDB->GetTable<TABLE>())
    for (const auto& [k, r] : p->GetRecords())
      if (r.nLcK == nCaseK) keys.push_back(k);
  return keys;
}

template <class TABLE>
bool DeleteOfCase(DB_CDataBase* pDB, UINT nCaseK) {
  // The keys are collected first, so the table is not changed while it is being walked. Nothing to
  // delete counts as success.
  const std::vector<UINT> keys = KeysOfCase<TABLE>(pDB, nCaseK);
  return keys.empty() || pDB->GetTable<TABLE>()->TR_Del(keys) != FALSE;
}

}  // namespace

// The position in this list is the number that the "kind" field carries: "D" is 0, "W" is 2.
// GetFields, GetRowValues and ReadKind all use it, so the order may change as long as they share
// the list.
const std::vector<T_LOAD_CASE_KIND>& CCmdLoadCaseDlg::GetKinds() {
  static const std::vector<T_LOAD_CASE_KIND> kinds = {
      {"D", "IDS_FORM_LC_KIND_D"},   {"L", "IDS_FORM_LC_KIND_L"},   {"W", "IDS_FORM_LC_KIND_W"},
      {"E", "IDS_FORM_LC_KIND_E"},   {"S", "IDS_FORM_LC_KIND_S"},   {"SB", "IDS_FORM_LC_KIND_SB"},
      {"SU", "IDS_FORM_LC_KIND_SU"}, {"H", "IDS_FORM_LC_KIND_H"},   {"T", "IDS_FORM_LC_KIND_T"},
      {"O", "IDS_FORM_LC_KIND_O"},
  };
  return kinds;
}

std::string CCmdLoadCaseDlg::GetTitle() const { return Text("IDS_FORM_LC_TITLE"); }

std::vector<std::string> CCmdLoadCaseDlg::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_LC_COL_KIND"), Text("IDS_FORM_LC_COL_LOADS")};
}

std::vector<UINT> CCmdLoadCaseDlg::GetRowKeys() const {
  std::vector<UINT> keys;
  if (const CClassStld* p = m_pDB ? m_pDB->GetTable<CClassStld>() : nullptr) p->GetKeyList(keys);
  return keys;
}

int CCmdLoadCaseDlg::CountLoads(UINT nCaseK) const {
  // These are the six load tables that DeleteCase empties; a table added here belongs there too.
  // The wind record is not counted.
  return static_cast<int>(KeysOfCase<CClassSwgt>(m_pDB, nCaseK).size() + KeysOfCase<CClassPtld>(m_pDB, nCaseK).size() +
                          KeysOfCase<CClassCmld>(m_pDB, nCaseK).size() + KeysOfCase<CClassLnld>(m_pDB, nCaseK).size() +
                          KeysOfCase<CClassPres>(m_pDB, nCaseK).size() + KeysOfCase<CClassSdsp>(m_pDB, nCaseK).size());
}

std::vector<std::vector<std::string>> CCmdLoadCaseDlg::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassStld* p = m_pDB ? m_pDB->GetTable<CClassStld>() : nullptr;
  if (!p) return rows;
  for (UINT k : GetRowKeys()) {
    const T_STLD_D* r = p->Find(k);
    // A type outside GetKinds is shown as stored.
    std::string kind = r->strType;
    for (const T_LOAD_CASE_KIND& c : GetKinds())
      if (r->strType == c.szType) kind = Text(c.szKey);
    rows.push_back({r->strName, kind, std::to_string(CountLoads(k))});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CCmdLoadCaseDlg::GetFields() const {
  T_MODEL_FORM_FIELD kind{"kind", Text("IDS_FORM_LC_COL_KIND"), {}};
  // Choices are added in the order of GetKinds, so a choice's number is its index there.
  for (const T_LOAD_CASE_KIND& c : GetKinds()) kind.choices.push_back(Text(c.szKey));
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}}, kind};
}

std::vector<T_MODEL_FORM_ACTION> CCmdLoadCaseDlg::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"rename", Text("IDS_FORM_RENAME"), true},
          {"kind", Text("IDS_FORM_LC_SET_KIND"), true},
          {"delete", Text("IDS_FORM_DELETE"), true}};
}

T_FORM_VALUES CCmdLoadCaseDlg::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  const T_STLD_D* r = m_pDB->GetTable<CClassStld>()->Find(keys[static_cast<size_t>(nRow)]);
  // Choice 0 stands unless the type is found in the list.
  T_FORM_VALUES v{{"name", r->strName}, {"kind", "0"}};
  const auto& kinds = GetKinds();
  for (size_t i = 0; i < kinds.size(); ++i)
    if (r->strType == kinds[i].szType) v["kind"] = std::to_string(i);
  return v;
}

std::string CCmdLoadCaseDlg::ReadKind(const T_FORM_VALUES& values, std::string& strType) const {
  double d = -1.0;
  const auto& kinds = GetKinds();
  // The number must be whole and inside the list: "2" gives "W", while "2.5" differs from its
  // integer part and is refused. The range is tested before the cast, which would be undefined for
  // a value too large for int.
  if (!ReadNumber(Get(values, "kind"), d) || d < 0 || d >= static_cast<double>(kinds.size()) ||
      d != static_cast<int>(d))
    return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LC_COL_KIND")});
  strType = kinds[static_cast<size_t>(d)].szType;
  return {};
}

// The caller must pass the key of an existing case. The question comes before the step, so a "no"
// leaves the model untouched.
std::string CCmdLoadCaseDlg::DeleteCase(UINT nKey) {
  CClassStld* p = m_pDB->GetTable<CClassStld>();
  const std::string name = p->Find(nKey)->strName;
  if (AfxMessageBox(Text("IDS_FORM_LC_DELETE_ASK_s", {name}), MB_YESNO) != IDYES) return Text("IDS_FORM_CANCELLED");
  return RunStep(Text("IDS_FORM_LC_STEP_DELETE_s", {name}), [&]() -> std::string {
    const std::string refused = Text("IDS_FORM_STEP_REFUSED");
    // Everything that refers to the case goes before the case itself, all in one step. The chain
    // stops at the first table that refuses.
    if (!DeleteOfCase<CClassSwgt>(m_pDB, nKey) || !DeleteOfCase<CClassPtld>(m_pDB, nKey) ||
        !DeleteOfCase<CClassCmld>(m_pDB, nKey) || !DeleteOfCase<CClassLnld>(m_pDB, nKey) ||
        !DeleteOfCase<CClassPres>(m_pDB, nKey) || !DeleteOfCase<CClassSdsp>(m_pDB, nKey))
      return refused;
    // Wind records are looked up by the case's own key, so there is at most one to remove.
    if (CClassWind* pWind = m_pDB->GetTable<CClassWind>(); pWind && pWind->Exist(nKey) && !pWind->TR_Del(nKey))
      return refused;
    if (CClassUlcm* pComb = m_pDB->GetTable<CClassUlcm>()) {
      const auto combs = pComb->GetRecords();  // a copy: the loop writes the table
      for (const auto& [k, r] : combs) {
        T_ULCM_D rec;
        // Keys and factors are parallel lists and must lose the same positions. Without case 2,
        // cases 1, 2, 3 with 1.2, 1.6, 0.5 become 1, 3 with 1.2, 0.5.
        for (size_t i = 0; i < r.caseKeys.size(); ++i)
          if (r.caseKeys[i] != nKey) {
            rec.caseKeys.push_back(r.caseKeys[i]);
            rec.factors.push_back(r.factors[i]);
          }
        // Equal lengths mean that the combination did not use the case, so it is not written.
        if (rec.caseKeys.size() == r.caseKeys.size()) continue;
        rec.strName = r.strName;
        rec.nLoadType = r.nLoadType;
        // A combination left without terms is deleted, since the combination form does not accept
        // an empty one either.
        if (!(rec.caseKeys.empty() ? pComb->TR_Del(k) : pComb->TR_Modify(k, rec))) return refused;
      }
    }
    return p->TR_Del(nKey) ? std::string() : refused;
  });
}

std::string CCmdLoadCaseDlg::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassStld* p = m_pDB ? m_pDB->GetTable<CClassStld>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  // Key 0 stands for no valid row; "add" ignores it and the other actions stop on it.
  const UINT nKey = nRow >= 0 && static_cast<size_t>(nRow) < keys.size() ? keys[static_cast<size_t>(nRow)] : 0;
  m_nFocusRow = -1;
  const std::string name = Get(values, "name");
  // Answers the message, or an empty string when the name is free. nExceptK lets a case keep its
  // own name; 0 compares with all cases.
  auto checkName = [&](UINT nExceptK) -> std::string {
    if (name.empty()) return Text("IDS_FORM_NAME_EMPTY");
    for (const auto& [k, r] : p->GetRecords())
      if (k != nExceptK && r.strName == name) return Text("IDS_FORM_NAME_TAKEN_s", {name});
    return {};
  };
  if (strAction == "add") {
    T_STLD_D rec;
    std::string error = checkName(0);
    if (error.empty()) error = ReadKind(values, rec.strType);
    if (!error.empty()) return error;
    rec.strName = name;
    const UINT nNew = p->GetNewKey();
    error = RunStep(Text("IDS_FORM_LC_STEP_ADD_s", {name}), [&]() -> std::string {
      return p->TR_Add(nNew, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
    });
    // The rows are counted again after the addition, so the last index is the new case: 4 rows,
    // focus on row 3.
    if (error.empty()) m_nFocusRow = static_cast<int>(GetRowKeys().size()) - 1;
    return error;
  }
  if (nKey == 0) return Text("IDS_FORM_CHOOSE_ROW");
  m_nFocusRow = nRow;
  // A working copy: the table stays unchanged until TR_Modify, and the edit can still be compared
  // with the stored record.
  T_STLD_D rec = *p->Find(nKey);
  if (strAction == "rename") {
    std::string error = checkName(nKey);
    if (!error.empty()) return error;
    // The same name again, like the same kind below, succeeds without a step.
    if (rec.strName == name) return {};
    rec.strName = name;
  } else if (strAction == "kind") {
    std::string error = ReadKind(values, rec.strType);
    if (!error.empty()) return error;
    if (rec == *p->Find(nKey)) return {};
  } else if (strAction == "delete") {
    return DeleteCase(nKey);
  } else {
    return Text("IDS_FORM_UNKNOWN_ACTION");
  }
  // Rename and kind both end here, writing the whole edited copy back under the same key, so loads
  // and combinations go on referring to the case.
  return RunStep(Text("IDS_FORM_LC_STEP_MODIFY_s", {rec.strName}), [&]() -> std::string {
    return p->TR_Modify(nKey, rec) ? std::string() : Text("IDS_FORM_STEP_REFUSED");
  });
}
