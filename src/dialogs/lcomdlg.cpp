/*
 * Lets the user edit the load combinations of the model as rows of a form. GetRowKeys ties a row
 * number to a record key, and GetRowValues and Act rely on it. TermsText writes cases and factors
 * as one text and ReadComb parses it back, checking everything before a step begins. Act then
 * changes the table inside RunStep, with an empty string meaning success and any other text being
 * the message for the user. The defaults come from the analysis rules, run on a temporary result
 * database.
 */
#include "src/dialogs/lcomdlg.h"

#include <cmath>

#include "platform/base/textutil.h"
#include "platform/db/classsprs.h"
#include "platform/db/classulcm.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/autolcomctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultruns.h"

std::string CLDLcomDlg::GetTitle() const { return Text("IDS_FORM_LCOM_TITLE"); }

std::vector<std::string> CLDLcomDlg::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_LCOM_COL_TYPE"), Text("IDS_FORM_LCOM_COL_TERMS")};
}

std::vector<UINT> CLDLcomDlg::GetRowKeys() const {
  std::vector<UINT> keys;
  if (const CClassUlcm* p = m_pDB ? m_pDB->GetTable<CClassUlcm>() : nullptr) p->GetKeyList(keys);
  return keys;
}

// Needs a database. Gives text such as "DL:1.2; LL:1.6"; a case that is no longer found shows its
// key in place of its name.
std::string CLDLcomDlg::TermsText(const T_ULCM_D& rec) const {
  const CClassStld* pCases = m_pDB->GetTable<CClassStld>();
  std::string text;
  for (size_t i = 0; i < rec.caseKeys.size() && i < rec.factors.size(); ++i) {
    const T_STLD_D* c = pCases ? pCases->Find(rec.caseKeys[i]) : nullptr;
    text += (text.empty() ? "" : "; ") + (c ? c->strName : std::to_string(rec.caseKeys[i])) + ":" + Num(rec.factors[i]);
  }
  return text;
}

std::vector<std::vector<std::string>> CLDLcomDlg::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassUlcm* p = m_pDB ? m_pDB->GetTable<CClassUlcm>() : nullptr;
  if (!p) return rows;
  // The rows follow the order of the records, which must agree with GetRowKeys, since row numbers
  // are looked up there.
  for (const auto& [k, r] : p->GetRecords())
    rows.push_back({r.strName, Text(r.nLoadType == 1 ? "IDS_FORM_LCOM_ALLOWABLE" : "IDS_FORM_LCOM_STRENGTH"),
                    TermsText(r)});
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CLDLcomDlg::GetFields() const {
  // The position of a choice is the stored nLoadType: 0 strength, 1 allowable. ReadComb accepts
  // just these two.
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}},
          {"type", Text("IDS_FORM_LCOM_COL_TYPE"), {Text("IDS_FORM_LCOM_STRENGTH"), Text("IDS_FORM_LCOM_ALLOWABLE")}},
          {"terms", Text("IDS_FORM_LCOM_COL_TERMS"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CLDLcomDlg::GetActions() const {
  // The flag is true for the actions that Act refuses without a chosen row.
  return {{"add", Text("IDS_FORM_ADD"), false},       {"modify", Text("IDS_FORM_MODIFY"), true},
          {"copy", Text("IDS_FORM_COPY"), true},      {"delete", Text("IDS_FORM_DELETE"), true},
          {"up", Text("IDS_FORM_UP"), true},          {"down", Text("IDS_FORM_DOWN"), true},
          {"defaults", Text("IDS_FORM_LCOM_DEFAULTS"), false}};
}

T_FORM_VALUES CLDLcomDlg::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  // A valid row means that the key list was not empty, so the table exists here.
  const T_ULCM_D* r = m_pDB->GetTable<CClassUlcm>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"name", r->strName}, {"type", std::to_string(r->nLoadType)}, {"terms", TermsText(*r)}};
}

// Answers an empty string when rec is complete, else the message; rec may then be half filled and
// callers drop it. nExceptK is the record being changed, which may keep its own name, or 0 for a
// new one.
std::string CLDLcomDlg::ReadComb(const T_FORM_VALUES& values, T_ULCM_D& rec, UINT nExceptK) const {
  rec = T_ULCM_D{};
  rec.strName = Get(values, "name");
  if (rec.strName.empty()) return Text("IDS_FORM_NAME_EMPTY");
  const UINT nSame = m_pDB->GetTable<CClassUlcm>()->GetKey(rec.strName);
  if (nSame != 0 && nSame != nExceptK) return Text("IDS_FORM_NAME_TAKEN_s", {rec.strName});
  const std::string type = Get(values, "type");
  if (type != "0" && type != "1") return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LCOM_COL_TYPE")});
  rec.nLoadType = type == "1" ? 1 : 0;
  const CClassStld* pCases = m_pDB->GetTable<CClassStld>();
  std::string terms = Get(values, "terms");
  size_t pos = 0;
  // In "D:1.2; L:1.6" the first piece ends at 5 and pos becomes 6; the second ends at the text's
  // length, 12, and pos 13 ends the loop.
  while (pos <= terms.size()) {
    const size_t end = std::min(terms.find(';', pos), terms.size());
    const std::string term = calyra::Trim(terms.substr(pos, end - pos));
    pos = end + 1;
    // Doubled or trailing semicolons are skipped without an error.
    if (term.empty()) continue;
    // The last colon separates the factor, so a case name may hold colons: "A:B:1.5" is case "A:B"
    // with 1.5.
    const size_t colon = term.rfind(':');
    const std::string name = calyra::Trim(term.substr(0, colon == std::string::npos ? term.size() : colon));
    UINT nCaseK = 0;
    if (pCases)
      for (const auto& [k, r] : pCases->GetRecords())
        if (r.strName == name) nCaseK = k;
    if (nCaseK == 0) return Text("IDS_FORM_LCOM_NO_CASE_s", {name});
    double f = 0.0;
    // The missing colon must be tested first: npos + 1 wraps to 0 and the whole term would be read
    // as the factor.
    if (colon == std::string::npos || !ReadNumber(term.substr(colon + 1), f))
      return Text("IDS_FORM_LCOM_BAD_FACTOR_s", {name});
    rec.caseKeys.push_back(nCaseK);
    rec.factors.push_back(f);
  }
  if (rec.caseKeys.empty()) return Text("IDS_FORM_LCOM_NO_TERMS");
  return {};
}

std::vector<T_ULCM_D> CLDLcomDlg::MakeDefaults(std::string& strError) const {
  std::vector<T_ULCM_D> out;
  // The rules read the cases of a result database: one made for them from the model's cases.
  DB_CDataBase post(DBKIND_POST);
  if (const CClassStld* pCases = m_pDB->GetTable<CClassStld>()) {
    // The guard's scope closes with this block, before Generate reads the cases.
    CDBCommandGuard step(&post, "cases");
    for (const auto& [k, r] : pCases->GetRecords()) {
      T_PSTLD_D c;
      c.strName = r.strName;
      c.strType = r.strType;
      // The model's keys are kept, so the case keys in the generated combinations also fit the
      // model's table.
      post.GetTable<CClassPStld>()->TR_Add(k, c);
    }
  }
  CClassPLcom::RecordMap combs;
  if (!CAutoLcomCtrl(&post).Generate(combs, &strError)) return out;
  for (const auto& [k, c] : combs) {
    if (c.nEnvelope != 0) continue;
    T_ULCM_D rec;
    rec.strName = c.strName;
    rec.nLoadType = c.nLoadType;
    rec.caseKeys = c.caseKeys;
    rec.factors = c.factors;
    out.push_back(std::move(rec));
  }
  return out;
}

std::string CLDLcomDlg::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassUlcm* p = m_pDB ? m_pDB->GetTable<CClassUlcm>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  // Row and key are settled before any change; the new row's number is later taken from this same
  // list.
  const bool bRow = nRow >= 0 && static_cast<size_t>(nRow) < keys.size();
  const UINT nKey = bRow ? keys[static_cast<size_t>(nRow)] : 0;
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  m_nFocusRow = -1;
  if (strAction == "add") {
    T_ULCM_D rec;
    // Input is checked before RunStep, so a refused entry starts no step.
    std::string error = ReadComb(values, rec, 0);
    if (!error.empty()) return error;
    const UINT nNew = p->GetNewKey();
    error = RunStep(Text("IDS_FORM_LCOM_STEP_ADD_s", {rec.strName}),
                    [&]() -> std::string { return p->TR_Add(nNew, rec) ? std::string() : refused; });
    // keys was read before the addition, so its size is the index of the appended row: 3 rows
    // before, focus on row 3.
    if (error.empty()) m_nFocusRow = static_cast<int>(keys.size());
    return error;
  }
  if (strAction == "defaults") {
    std::string strTable;
    // Made before the step, so the present list stays as it is when the rules fail or give
    // nothing.
    const std::vector<T_ULCM_D> defaults = MakeDefaults(strTable);
    if (!strTable.empty()) return strTable;
    if (defaults.empty()) return Text("IDS_FORM_LCOM_NO_DEFAULTS");
    return RunStep(Text("IDS_FORM_LCOM_STEP_DEFAULTS"), [&]() -> std::string {
      // Deleting the old list and adding the new one share a step. The new key is asked for after
      // the deletion and counts up from there.
      if (!keys.empty() && !p->TR_Del(keys)) return refused;
      UINT nNew = p->GetNewKey();
      for (const T_ULCM_D& rec : defaults)
        if (!p->TR_Add(nNew++, rec)) return refused;
      return {};
    });
  }
  if (!bRow) return Text("IDS_FORM_CHOOSE_ROW");
  // A copy, because "up" and "down" still need the old contents after the record is overwritten.
  const T_ULCM_D cur = *p->Find(nKey);
  if (strAction == "modify") {
    T_ULCM_D rec;
    std::string error = ReadComb(values, rec, nKey);
    if (!error.empty()) return error;
    m_nFocusRow = nRow;
    // An unchanged combination succeeds without making a step.
    if (rec == cur) return {};
    return RunStep(Text("IDS_FORM_LCOM_STEP_MODIFY_s", {rec.strName}),
                   [&]() -> std::string { return p->TR_Modify(nKey, rec) ? std::string() : refused; });
  }
  if (strAction == "copy") {
    T_ULCM_D rec = cur;
    int n = 1;
    // Tries "X-1", "X-2" and so on until no combination has the name.
    do rec.strName = cur.strName + "-" + std::to_string(n++);
    while (p->GetKey(rec.strName) != 0);
    const UINT nNew = p->GetNewKey();
    m_nFocusRow = static_cast<int>(keys.size());
    return RunStep(Text("IDS_FORM_LCOM_STEP_ADD_s", {rec.strName}),
                   [&]() -> std::string { return p->TR_Add(nNew, rec) ? std::string() : refused; });
  }
  if (strAction == "delete") {
    return RunStep(Text("IDS_FORM_LCOM_STEP_DELETE_s", {cur.strName}),
                   [&]() -> std::string { return p->TR_Del(nKey) ? std::string() : refused; });
  }
  if (strAction == "up" || strAction == "down") {
    const int nOther = strAction == "up" ? nRow - 1 : nRow + 1;
    // The first row cannot go up nor the last one down; this counts as success without a step.
    if (nOther < 0 || static_cast<size_t>(nOther) >= keys.size()) return {};
    const UINT nOtherK = keys[static_cast<size_t>(nOther)];
    const T_ULCM_D other = *p->Find(nOtherK);
    m_nFocusRow = nOther;
    return RunStep(Text("IDS_FORM_LCOM_STEP_ORDER"), [&]() -> std::string {
      // The two records exchange contents while their keys stay, which changes the order of the
      // list. The focus follows the moved combination to its new row.
      return p->TR_Modify(nKey, other) && p->TR_Modify(nOtherK, cur) ? std::string() : refused;
    });
  }
  return Text("IDS_FORM_UNKNOWN_ACTION");
}
