/*
 * Lets the user pick a result case and drawing options and hands them to CResultDisplay as the
 * setting of the model views. GetCaseRows gives the order the form relies on: the table rows, the
 * choices of the case field and the number in "case" are places in it. GetRowValues turns a
 * setting into field texts; Act turns the texts back and returns an error before the display is
 * touched when one cannot be used. The setting holds the case by kind and key, so it stays tied to
 * its case even if the place in the rows changes.
 */
#include "src/graphic/resultpage.h"

#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultcases.h"
#include "src/graphic/resultdisplay.h"

namespace {

// The catalogue keys of the force components, axial to moment z.
const char* const kComponentKeys[6] = {"IDS_RESULTPAGE_COMP_AXIAL",   "IDS_RESULTPAGE_COMP_SHEAR_Y",
                                       "IDS_RESULTPAGE_COMP_SHEAR_Z", "IDS_RESULTPAGE_COMP_TORSION",
                                       "IDS_RESULTPAGE_COMP_MOMENT_Y", "IDS_RESULTPAGE_COMP_MOMENT_Z"};

bool HasComponent(int nMode) {
  return nMode == T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE || nMode == T_RESULT_VIEW_SETTING::MODE_WALL_FORCE;
}

}  // namespace

bool CResultPage::IsResultPageMode(int nMode) {
  return nMode == T_RESULT_VIEW_SETTING::MODE_REACTION || nMode == T_RESULT_VIEW_SETTING::MODE_DEFORMED ||
         HasComponent(nMode);
}

std::string CResultPage::GetTitle() const {
  switch (m_nMode) {
    case T_RESULT_VIEW_SETTING::MODE_REACTION:
      return Text("IDS_RESULTPAGE_TITLE_REACTION");
    case T_RESULT_VIEW_SETTING::MODE_DEFORMED:
      return Text("IDS_RESULTPAGE_TITLE_DEFORMED");
    case T_RESULT_VIEW_SETTING::MODE_WALL_FORCE:
      return Text("IDS_RESULTPAGE_TITLE_WALL_FORCE");
    // Frame forces, and also a mode that is not one of the result pages.
    default:
      return Text("IDS_RESULTPAGE_TITLE_FRAME_FORCE");
  }
}

std::vector<std::string> CResultPage::GetColumns() const {
  return {Text("IDS_RESULTPAGE_COL_CASE"), Text("IDS_RESULTPAGE_COL_KIND"), Text("IDS_RESULTPAGE_COL_RESULTS")};
}

// The order must stay fixed, as "case" is a place in this list: with three static cases and two
// combinations, places 0 to 2 are static and 3 and 4 are combinations. Without a database the list
// is empty.
std::vector<CResultPage::T_CASE_ROW> CResultPage::GetCaseRows() const {
  std::vector<T_CASE_ROW> rows;
  if (!m_pDB) return rows;
  if (const CClassPStld* pStld = m_pDB->GetTable<CClassPStld>())
    for (const auto& [key, rec] : pStld->GetRecords()) rows.push_back({CASE_KIND_STATIC, key, rec.strName});
  if (const CClassPLcom* pLcom = m_pDB->GetTable<CClassPLcom>())
    for (const auto& [key, rec] : pLcom->GetRecords()) rows.push_back({CASE_KIND_COMBINATION, key, rec.strName});
  return rows;
}

std::vector<std::vector<std::string>> CResultPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  // HasResults is asked again for each row, so the last column tells the state at the time of this
  // call.
  for (const T_CASE_ROW& r : GetCaseRows())
    rows.push_back({r.strName,
                    Text(r.nKind == CASE_KIND_STATIC ? "IDS_RESULTPAGE_KIND_STATIC" : "IDS_RESULTPAGE_KIND_COMBINATION"),
                    Text(CResultDisplay::HasResults(m_pDB, r.nKind, r.nCaseK) ? "IDS_RESULTPAGE_RESULTS_YES"
                                                                              : "IDS_RESULTPAGE_RESULTS_NO")});
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CResultPage::GetFields() const {
  T_MODEL_FORM_FIELD cases{"case", Text("IDS_RESULTPAGE_FIELD_CASE"), {}};
  for (const T_CASE_ROW& r : GetCaseRows()) cases.choices.push_back(r.strName);
  std::vector<T_MODEL_FORM_FIELD> fields{cases};
  if (HasComponent(m_nMode)) {
    T_MODEL_FORM_FIELD comp{"comp", Text("IDS_RESULTPAGE_FIELD_COMPONENT"), {}};
    for (const char* key : kComponentKeys) comp.choices.push_back(Text(key));
    fields.push_back(comp);
  } else if (m_nMode == T_RESULT_VIEW_SETTING::MODE_REACTION) {
    fields.push_back({"reac", Text("IDS_RESULTPAGE_FIELD_REACTIONS"), {}});
  }
  fields.push_back({"scale", Text("IDS_RESULTPAGE_FIELD_SCALE"), {}});
  fields.push_back({"values", Text("IDS_RESULTPAGE_FIELD_VALUES"),
                    {Text("IDS_RESULTPAGE_VALUES_OFF"), Text("IDS_RESULTPAGE_VALUES_ON")}});
  return fields;
}

std::vector<T_MODEL_FORM_ACTION> CResultPage::GetActions() const {
  return {{"apply", Text("IDS_RESULTPAGE_APPLY"), false}};
}

T_FORM_VALUES CResultPage::GetRowValues(int nRow) const {
  // A chosen row changes the case alone; the other fields are left out of the answer.
  if (nRow >= 0) return {{"case", std::to_string(nRow)}};
  // Without a row: the picture now, when it is this page's, else the defaults.
  const T_RESULT_VIEW_SETTING& cur = CResultDisplay::Get().GetSetting();
  const T_RESULT_VIEW_SETTING s = cur.nMode == m_nMode ? cur : T_RESULT_VIEW_SETTING{};
  std::string reac;
  for (bool b : s.reactions) reac += b ? '1' : '0';
  // Place 0 is the answer when the setting's case is not among the rows.
  int nCase = 0;
  const std::vector<T_CASE_ROW> rows = GetCaseRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].nKind == s.nCaseKind && rows[i].nCaseK == s.nCaseK) nCase = static_cast<int>(i);
  // "comp" counts from 0 but nComponent from 1, so the default 6 becomes "5", and Act adds the 1
  // again.
  return {{"case", std::to_string(nCase)},
          {"comp", std::to_string(s.nComponent - 1)},
          {"reac", reac},
          {"scale", Num(s.dScale)},
          {"values", s.bValues ? "1" : "0"}};
}

std::string CResultPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  if (strAction != "apply") return {};
  const std::vector<T_CASE_ROW> rows = GetCaseRows();
  double dCase = -1.0;
  if (rows.empty()) return Text("IDS_RESULTPAGE_NO_CASES");
  // The range is tested before the cast, which keeps the later index within the rows; 1.5 is
  // refused because it is not whole.
  if (!ReadNumber(Get(values, "case"), dCase) || dCase < 0 || dCase >= static_cast<double>(rows.size()) ||
      dCase != static_cast<int>(dCase))
    return Text("IDS_RESULTPAGE_CHOOSE_CASE");
  // Built apart from the display's setting, so an error return below leaves the current picture as
  // it is. Fields the mode does not use keep their defaults.
  T_RESULT_VIEW_SETTING s;
  s.nMode = m_nMode;
  s.nCaseKind = rows[static_cast<size_t>(dCase)].nKind;
  s.nCaseK = rows[static_cast<size_t>(dCase)].nCaseK;
  if (std::string e = ReadField(values, "scale", Text("IDS_RESULTPAGE_FIELD_SCALE"), s.dScale, false, true); !e.empty())
    return e;
  // Anything but "0" turns the values on.
  s.bValues = Get(values, "values") != "0";
  if (HasComponent(m_nMode)) {
    double d = -1.0;
    if (!ReadNumber(Get(values, "comp"), d) || d < 0 || d > 5 || d != static_cast<int>(d))
      return Text("IDS_RESULTPAGE_CHOOSE_COMPONENT");
    // A field value of "2" becomes component 3, shear z.
    s.nComponent = static_cast<int>(d) + 1;
  } else if (m_nMode == T_RESULT_VIEW_SETTING::MODE_REACTION) {
    const std::string reac = Get(values, "reac");
    // With exactly six characters each index in the loop exists; "001000" shows FZ alone.
    if (reac.size() != 6 || reac.find_first_not_of("01") != std::string::npos)
      return Text("IDS_RESULTPAGE_BAD_REACTIONS_s", {Text("IDS_RESULTPAGE_FIELD_REACTIONS")});
    for (size_t i = 0; i < 6; ++i) s.reactions[i] = reac[i] == '1';
  }
  // The picture follows the page, also when it shows nothing.
  CResultDisplay::Get().SetSetting(s);
  if (!CResultDisplay::HasResults(m_pDB, s.nCaseKind, s.nCaseK))
    return Text("IDS_RESULTPAGE_NO_RESULTS_s", {rows[static_cast<size_t>(dCase)].strName});
  return {};
}
