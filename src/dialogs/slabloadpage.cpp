/*
 * Keeps the table of slab load types and the records that tie slabs to them. Act is the entry for
 * changes: it checks the model and the row, then passes on to WriteType for adding and modifying
 * or to Assign for giving and taking a type, and deletes a type itself. Rows are addressed by
 * position, and GetRowKeys turns a position into a type key, so the shown rows and the actions
 * must use the same key order. Loads are held in stored units and converted at the form's edge.
 */
#include "src/dialogs/slabloadpage.h"

#include <algorithm>

#include "platform/db/classloads.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"

namespace {

constexpr int kPressure = CUnitCtrl::KIND_PRESSURE;

}  // namespace

std::string CSlabLoadPage::GetTitle() const { return Text("IDS_FORM_SLLD_TITLE"); }

std::vector<std::string> CSlabLoadPage::GetColumns() const {
  return {Text("IDS_FORM_STORY_COL_NAME"), Text("IDS_FORM_FMAT_DEAD"), Text("IDS_FORM_FMAT_LIVE"),
          Text("IDS_FORM_SLLD_SLABS")};
}

std::vector<UINT> CSlabLoadPage::GetRowKeys() const {
  // A missing database or table gives no keys, so GetRows returns an empty list before it uses
  // m_pDB.
  std::vector<UINT> keys;
  if (const CClassSltp* p = m_pDB ? m_pDB->GetTable<CClassSltp>() : nullptr) p->GetKeyList(keys);
  return keys;
}

std::vector<std::vector<std::string>> CSlabLoadPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  for (UINT k : GetRowKeys()) {
    const CClassSltp* p = m_pDB->GetTable<CClassSltp>();
    const T_SLTP_D* r = p->Find(k);
    std::vector<UINT> slabs;
    // The slab list is filled only because the call wants one; the row shows the returned count.
    rows.push_back({r->strName, Num(ValueShown(kPressure, r->dDead)), Num(ValueShown(kPressure, r->dLive)),
                    std::to_string(p->GetUsedMembKList(k, slabs))});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CSlabLoadPage::GetFields() const {
  return {{"name", Text("IDS_FORM_STORY_COL_NAME"), {}},
          {"dead", Text("IDS_FORM_FMAT_DEAD"), {}},
          {"live", Text("IDS_FORM_FMAT_LIVE"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CSlabLoadPage::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"modify", Text("IDS_FORM_MODIFY"), true},
          {"delete", Text("IDS_FORM_DELETE"), true},
          {"assign", Text("IDS_FORM_SLLD_ASSIGN"), true},
          {"remove", Text("IDS_FORM_SLLD_REMOVE"), false}};
}

T_FORM_VALUES CSlabLoadPage::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = GetRowKeys();
  // The range test comes before the lookup, so no chosen row (a negative number) gives empty
  // values.
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {};
  const T_SLTP_D* r = m_pDB->GetTable<CClassSltp>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"name", r->strName},
          {"dead", Num(ValueShown(kPressure, r->dDead))},
          {"live", Num(ValueShown(kPressure, r->dLive))}};
}

std::vector<UINT> CSlabLoadPage::SelectedSlabs() const {
  std::vector<UINT> keys;
  m_pDB->GetViewCtrl()->GetAllSelectedMemb(keys);
  // Keys without a member record are dropped along with members of other kinds, so callers receive
  // existing slabs only.
  std::erase_if(keys, [this](UINT k) {
    const T_MEMB_D* m = m_pDB->GetClassMemb()->Find(k);
    return !m || !CClassMemb::IsSlab(static_cast<UINT>(m->nMembType));
  });
  return keys;
}

// A target of 0 means a new type, any other value the key to overwrite. Act has already checked
// the table, which is used here without a test.
std::string CSlabLoadPage::WriteType(UINT nTarget, const T_FORM_VALUES& values) {
  CClassSltp* p = m_pDB->GetTable<CClassSltp>();
  T_SLTP_D rec;
  rec.strName = Get(values, "name");
  if (rec.strName.empty()) return Text("IDS_FORM_NAME_EMPTY");
  const UINT nSame = p->GetKey(rec.strName);
  // A type may keep its own name: if the name belongs to key 5, modifying 5 passes, while adding
  // (target 0) or modifying 7 is refused.
  if (nSame != 0 && nSame != nTarget) return Text("IDS_FORM_NAME_TAKEN_s", {rec.strName});
  double dead = 0.0, live = 0.0;
  std::string error = ReadField(values, "dead", Text("IDS_FORM_FMAT_DEAD"), dead, true);
  // The second field is read only if the first was good, so the message names the first bad one.
  if (error.empty()) error = ReadField(values, "live", Text("IDS_FORM_FMAT_LIVE"), live, true);
  if (!error.empty()) return error;
  rec.dDead = ValueStored(kPressure, dead);
  rec.dLive = ValueStored(kPressure, live);
  const UINT nWrite = nTarget ? nTarget : p->GetNewKey();
  error = RunStep(
      Text(nTarget ? "IDS_FORM_SLLD_STEP_MODIFY_s" : "IDS_FORM_SLLD_STEP_ADD_s", {rec.strName}), [&]() -> std::string {
        return (nTarget ? p->TR_Modify(nWrite, rec) : p->TR_Add(nWrite, rec)) ? std::string()
                                                                              : Text("IDS_FORM_STEP_REFUSED");
      });
  if (error.empty()) {
    // The keys are read again because an add changes the list. With keys 2, 5, 7 and 5 just
    // written, the focus goes to row 1.
    const std::vector<UINT> keys = GetRowKeys();
    m_nFocusRow = static_cast<int>(std::find(keys.begin(), keys.end(), nWrite) - keys.begin());
  }
  return error;
}

std::string CSlabLoadPage::Assign(UINT nTypeK) {
  CClassSbla* p = m_pDB->GetTable<CClassSbla>();
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> slabs = SelectedSlabs();
  // Two messages are needed here: a selection with members but no slab names its first member, an
  // empty one asks for slabs.
  if (slabs.empty()) {
    std::vector<UINT> any;
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(any);
    if (!any.empty()) return Text("IDS_FORM_SLLD_NOT_A_SLAB_s", {MembNo(any.front())});
    return Text("IDS_FORM_SLLD_SELECT_SLABS");
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  // Key 0 takes the type away. Only slabs that have a record go into the deletion, and if none has
  // one, the result is success without a step.
  if (nTypeK == 0) {
    std::vector<UINT> held;
    for (UINT k : slabs)
      if (p->Exist(k)) held.push_back(k);
    if (held.empty()) return {};
    return RunStep(Text("IDS_FORM_SLLD_STEP_REMOVE"),
                   [&]() -> std::string { return p->TR_Del(held) ? std::string() : refused; });
  }
  const std::string name = m_pDB->GetTable<CClassSltp>()->Find(nTypeK)->strName;
  return RunStep(Text("IDS_FORM_SLLD_STEP_ASSIGN_s", {name}), [&]() -> std::string {
    T_SBLA_D rec;
    rec.nSltpK = nTypeK;
    // One record serves all the slabs, as it holds just the type key. The first refused write ends
    // the loop with a message.
    for (UINT k : slabs)
      if (!p->TR_Replace(k, rec)) return refused;
    return {};
  });
}

std::string CSlabLoadPage::Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) {
  CClassSltp* p = m_pDB ? m_pDB->GetTable<CClassSltp>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> keys = GetRowKeys();
  // The key stays 0 without a valid row. Since Assign reads 0 as removal, the row test below must
  // come before "assign".
  const bool bRow = nRow >= 0 && static_cast<size_t>(nRow) < keys.size();
  const UINT nKey = bRow ? keys[static_cast<size_t>(nRow)] : 0;
  m_nFocusRow = -1;
  if (strAction == "add") return WriteType(0, values);
  if (strAction == "remove") return Assign(0);
  // Unknown names are refused before the row is tested, so they get their own message even when no
  // row is chosen.
  if (strAction != "modify" && strAction != "delete" && strAction != "assign") return Text("IDS_FORM_UNKNOWN_ACTION");
  if (!bRow) return Text("IDS_FORM_CHOOSE_ROW");
  m_nFocusRow = nRow;
  if (strAction == "modify") return WriteType(nKey, values);
  if (strAction == "assign") return Assign(nKey);
  const std::string name = p->Find(nKey)->strName;
  std::vector<UINT> slabs;
  // A type in use must stay, because the slabs' records refer to it by key. The focus is still on
  // its row at this point.
  if (p->GetUsedMembKList(nKey, slabs) > 0) return Text("IDS_FORM_SLLD_IN_USE_s", {name});
  // The row is about to vanish, so the focus is cleared before the step.
  m_nFocusRow = -1;
  return RunStep(Text("IDS_FORM_SLLD_STEP_DELETE_s", {name}),
                 [&]() -> std::string { return p->TR_Del(nKey) ? std::string() : Text("IDS_FORM_STEP_REFUSED"); });
}
