/*
 * Two list forms over tables of the model database, one for the structural materials and one for
 * the finish materials. Both work by row number, and the link from a row to its record is the key
 * list that GetRowKeys reads afresh on each call, so no rows are cached. Display turns stored
 * values into shown units. Act goes the opposite way: it finds the key of the row, checks the
 * fields, converts them and writes the record inside RunStep, and a failed check returns its
 * message before the step starts.
 */
#include "src/dialogs/propmatllistdlg.h"

#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/classmatl.h"
#include "platform/db/database.h"
#include "platform/db/unitctrl.h"

namespace {

constexpr int kPressure = CUnitCtrl::KIND_PRESSURE;
constexpr int kUnitWeight = CUnitCtrl::KIND_UNIT_WEIGHT;

// A null database or a missing table gives an empty list. GetRows and GetRowValues rely on this:
// they use m_pDB and the table without a null test, because they get that far only with a key from
// this list.
template <class TABLE>
std::vector<UINT> KeysOf(const DB_CDataBase* pDB) {
  std::vector<UINT> keys;
  if (const TABLE* p = pDB ? pDB->GetTable<TABLE>() : nullptr) p->GetKeyList(keys);
  return keys;
}

// The comparison is exact, so names that differ only in case count as different. nExceptK is the
// record being modified, which may keep its own name; an add passes 0.
template <class TABLE>
std::string CheckUniqueName(const TABLE* p, const std::string& name, UINT nExceptK) {
  if (name.empty()) return CModelForm::Text("IDS_FORM_NAME_EMPTY");
  for (const auto& [k, r] : p->GetRecords())
    if (k != nExceptK && r.strName == name) return CModelForm::Text("IDS_FORM_NAME_TAKEN_s", {name});
  return {};
}

}  // namespace

// ---- Structural materials

std::string CModelPropMatlListDlg::GetTitle() const { return Text("IDS_FORM_MATL_TITLE"); }

std::vector<std::string> CModelPropMatlListDlg::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_LC_COL_KIND"), Text("IDS_FORM_MATL_ELASTIC"),
          Text("IDS_FORM_MATL_POISSON"), Text("IDS_FORM_MATL_UNIT_WEIGHT")};
}

std::vector<UINT> CModelPropMatlListDlg::GetRowKeys() const { return KeysOf<CClassMatl>(m_pDB); }

std::vector<std::vector<std::string>> CModelPropMatlListDlg::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  for (UINT k : GetRowKeys()) {
    const T_MATL_D* r = m_pDB->GetTable<CClassMatl>()->Find(k);
    // Anything but "S" is shown as concrete, and GetRowValues maps it to "0" the same way, so the
    // two must change together.
    rows.push_back({r->strName, Text(r->strKind == "S" ? "IDS_FORM_MATL_STEEL" : "IDS_FORM_MATL_CONCRETE"),
                    Num(ValueShown(kPressure, r->dElastic)), Num(r->dPoisson),
                    Num(ValueShown(kUnitWeight, r->dUnitWeight))});
  }
  return rows;
}

// The position of a choice is its value: concrete comes first and so is "0", steel is "1".
// GetRowValues and Act depend on this order.
std::vector<T_MODEL_FORM_FIELD> CModelPropMatlListDlg::GetFields() const {
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}},
          {"kind", Text("IDS_FORM_LC_COL_KIND"), {Text("IDS_FORM_MATL_CONCRETE"), Text("IDS_FORM_MATL_STEEL")}},
          {"elastic", Text("IDS_FORM_MATL_ELASTIC"), {}},
          {"poisson", Text("IDS_FORM_MATL_POISSON"), {}},
          {"unitWeight", Text("IDS_FORM_MATL_UNIT_WEIGHT"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CModelPropMatlListDlg::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"modify", Text("IDS_FORM_MODIFY"), true},
          {"delete", Text("IDS_FORM_DELETE"), true}};
}

// A row outside the list, such as -1, gives no values. Numbers are in shown units, because Act
// converts whatever it reads from the fields to stored units.
T_FORM_VALUES CModelPropMatlListDlg::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  const T_MATL_D* r = m_pDB->GetTable<CClassMatl>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"name", r->strName},
          {"kind", r->strKind == "S" ? "1" : "0"},
          {"elastic", Num(ValueShown(kPressure, r->dElastic))},
          {"poisson", Num(r->dPoisson)},
          {"unitWeight", Num(ValueShown(kUnitWeight, r->dUnitWeight))}};
}

// Delete comes first since it needs no field values. Add and modify then share one path, told
// apart by nTarget, which is 0 for an add.
std::string CModelPropMatlListDlg::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassMatl* p = m_pDB ? m_pDB->GetTable<CClassMatl>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  const bool bRow = nRow >= 0 && static_cast<size_t>(nRow) < keys.size();
  const UINT nKey = bRow ? keys[static_cast<size_t>(nRow)] : 0;
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  // Stays -1 after a delete, a refusal or a failed step; only a successful add or modify sets a
  // row, at the end.
  m_nFocusRow = -1;
  if (strAction == "delete") {
    if (!bRow) return Text("IDS_FORM_CHOOSE_ROW");
    const std::string name = p->Find(nKey)->strName;
    if (p->IsUsedMatl(nKey)) return Text("IDS_FORM_MATL_IN_USE_s", {name});
    return RunStep(Text("IDS_FORM_MATL_STEP_DELETE_s", {name}),
                   [&]() -> std::string { return p->TR_Del(nKey) ? std::string() : refused; });
  }
  if (strAction != "add" && strAction != "modify") return Text("IDS_FORM_UNKNOWN_ACTION");
  if (strAction == "modify" && !bRow) return Text("IDS_FORM_CHOOSE_ROW");
  const UINT nTarget = strAction == "modify" ? nKey : 0;
  // A modify starts from a copy of the stored record, so members that the form does not edit keep
  // their values. The table itself is not touched until the step below.
  T_MATL_D rec = nTarget ? *p->Find(nTarget) : T_MATL_D{};
  rec.strName = Get(values, "name");
  // Each later check runs only while error is empty, so the first problem found is the one
  // reported.
  std::string error = CheckUniqueName(p, rec.strName, nTarget);
  const std::string kind = Get(values, "kind");
  if (error.empty() && kind != "0" && kind != "1")
    error = Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LC_COL_KIND")});
  double e = 0.0, nu = 0.0, w = 0.0;
  if (error.empty()) error = ReadField(values, "elastic", Text("IDS_FORM_MATL_ELASTIC"), e, false, true);
  if (error.empty()) error = ReadField(values, "poisson", Text("IDS_FORM_MATL_POISSON"), nu, true);
  // 0.49 passes and 0.5 is refused: at 0.5 the bulk modulus of an isotropic material, E / (3 (1 -
  // 2 nu)), would divide by zero.
  if (error.empty() && nu >= 0.5) error = Text("IDS_FORM_MATL_POISSON_RANGE");
  if (error.empty()) error = ReadField(values, "unitWeight", Text("IDS_FORM_MATL_UNIT_WEIGHT"), w, true);
  if (!error.empty()) return error;
  rec.strKind = kind == "1" ? "S" : "C";
  rec.dElastic = ValueStored(kPressure, e);
  rec.dPoisson = nu;
  rec.dUnitWeight = ValueStored(kUnitWeight, w);
  const UINT nWrite = nTarget ? nTarget : p->GetNewKey();
  error = RunStep(Text(nTarget ? "IDS_FORM_MATL_STEP_MODIFY_s" : "IDS_FORM_MATL_STEP_ADD_s", {rec.strName}),
                  [&]() -> std::string {
                    return (nTarget ? p->TR_Modify(nWrite, rec) : p->TR_Add(nWrite, rec)) ? std::string() : refused;
                  });
  // The row is the position of the key among the records: with keys 2, 5 and 7, key 5 gives row 1.
  // This holds as long as the records iterate in the order GetKeyList returns.
  if (error.empty()) m_nFocusRow = static_cast<int>(std::distance(p->GetRecords().begin(), p->GetRecords().find(nWrite)));
  return error;
}

// ---- Finish materials

std::string CCmdFinishMatlListDlg::GetTitle() const { return Text("IDS_FORM_FMAT_TITLE"); }

std::vector<std::string> CCmdFinishMatlListDlg::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_FMAT_DEAD"), Text("IDS_FORM_FMAT_LIVE")};
}

std::vector<UINT> CCmdFinishMatlListDlg::GetRowKeys() const { return KeysOf<CClassFmat>(m_pDB); }

std::vector<std::vector<std::string>> CCmdFinishMatlListDlg::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  for (UINT k : GetRowKeys()) {
    const T_FMAT_D* r = m_pDB->GetTable<CClassFmat>()->Find(k);
    rows.push_back({r->strName, Num(ValueShown(kPressure, r->dDL)), Num(ValueShown(kPressure, r->dLL))});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CCmdFinishMatlListDlg::GetFields() const {
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}},
          {"dl", Text("IDS_FORM_FMAT_DEAD"), {}},
          {"ll", Text("IDS_FORM_FMAT_LIVE"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CCmdFinishMatlListDlg::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"modify", Text("IDS_FORM_MODIFY"), true},
          {"delete", Text("IDS_FORM_DELETE"), true}};
}

T_FORM_VALUES CCmdFinishMatlListDlg::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  const T_FMAT_D* r = m_pDB->GetTable<CClassFmat>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"name", r->strName}, {"dl", Num(ValueShown(kPressure, r->dDL))}, {"ll", Num(ValueShown(kPressure, r->dLL))}};
}

std::string CCmdFinishMatlListDlg::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassFmat* p = m_pDB ? m_pDB->GetTable<CClassFmat>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  const bool bRow = nRow >= 0 && static_cast<size_t>(nRow) < keys.size();
  const UINT nKey = bRow ? keys[static_cast<size_t>(nRow)] : 0;
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  m_nFocusRow = -1;
  if (strAction == "delete") {
    if (!bRow) return Text("IDS_FORM_CHOOSE_ROW");
    const std::string name = p->Find(nKey)->strName;
    // The records that refer to finish materials are scanned for this key before the step begins,
    // and the first hit refuses the delete. Without the scan a record could be left with a key
    // that no longer exists.
    if (const CClassFnld* pFnld = m_pDB->GetTable<CClassFnld>())
      for (const auto& [k, r] : pFnld->GetRecords())
        if (r.nFmatK == nKey) return Text("IDS_FORM_MATL_IN_USE_s", {name});
    return RunStep(Text("IDS_FORM_MATL_STEP_DELETE_s", {name}),
                   [&]() -> std::string { return p->TR_Del(nKey) ? std::string() : refused; });
  }
  if (strAction != "add" && strAction != "modify") return Text("IDS_FORM_UNKNOWN_ACTION");
  if (strAction == "modify" && !bRow) return Text("IDS_FORM_CHOOSE_ROW");
  const UINT nTarget = strAction == "modify" ? nKey : 0;
  T_FMAT_D rec;
  rec.strName = Get(values, "name");
  double dl = 0.0, ll = 0.0;
  std::string error = CheckUniqueName(p, rec.strName, nTarget);
  if (error.empty()) error = ReadField(values, "dl", Text("IDS_FORM_FMAT_DEAD"), dl, true);
  if (error.empty()) error = ReadField(values, "ll", Text("IDS_FORM_FMAT_LIVE"), ll, true);
  if (!error.empty()) return error;
  // Both loads use the pressure kind, as GetRows and GetRowValues do; a different kind on one side
  // would change the value each time a row is loaded and written back.
  rec.dDL = ValueStored(kPressure, dl);
  rec.dLL = ValueStored(kPressure, ll);
  const UINT nWrite = nTarget ? nTarget : p->GetNewKey();
  return RunStep(Text(nTarget ? "IDS_FORM_MATL_STEP_MODIFY_s" : "IDS_FORM_MATL_STEP_ADD_s", {rec.strName}),
                 [&]() -> std::string {
                   return (nTarget ? p->TR_Modify(nWrite, rec) : p->TR_Add(nWrite, rec)) ? std::string() : refused;
                 });
}
