/*
 * Form pages that show and edit supports, loads, releases and links, for most pages on the nodes
 * or members selected in the view. GetRows lists the table records that belong to the selection,
 * GetRowValues turns one row back into field texts, and Act checks the fields before it changes
 * the table inside RunStep. Act returns an empty string on success and otherwise the message for
 * the user. Choice fields travel as the index of the choice in text form, so the order of choices
 * in GetFields is tied to the parsing in Act. Lengths, moments and forces per length are converted
 * between stored and shown units at this border, and the tables hold stored units.
 */
#include "src/dialogs/selectionpages.h"

#include <algorithm>
#include <array>

#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classspts.h"
#include "platform/db/classsprs.h"
#include "platform/db/database.h"
#include "platform/db/viewctrl.h"

namespace {

// Keys and labels run parallel to dLoad of the point and column loads: 0 to 2 are forces, 3 to 5
// moments. The order must stay the same in both arrays, because the loops use one index for all
// three.
const char* const kValueKeys[] = {"fx", "fy", "fz", "mx", "my", "mz"};
const char* const kValueLabels[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// A force per length between the database and the fields: per current length unit stored,
// per model length unit shown.
double PerLengthShown(double v) { return v / CModelForm::LengthShown(1.0); }
// LengthShown(1.0) is the number of shown units in one stored unit. With millimetres stored and
// metres shown it is 0.001, so 10 per metre is stored as 0.01 per millimetre, and PerLengthShown
// divides it back to 10.
double PerLengthStored(double v) { return v * CModelForm::LengthShown(1.0); }

// Six values separated by commas (empty: six zeros); false when the text is not that.
bool ReadSix(const std::string& text, std::array<double, 6>& out, bool bNonNegative) {
  // Cleared first so that an empty text gives zeros. After a failure the array may hold the
  // numbers read so far, so callers must drop it.
  out.fill(0.0);
  if (text.empty()) return true;
  size_t pos = 0;
  for (size_t i = 0; i < 6; ++i) {
    // Past the end means the text ran out before six numbers: "1,2" leaves pos at 4 with a size of
    // 3. The test also has to come before substr, which throws for such a position.
    if (pos > text.size()) return false;
    // With no further comma find gives npos, and the minimum turns that into the end of the text.
    const size_t end = std::min(text.find(',', pos), text.size());
    double v = 0.0;
    if (!CModelForm::ReadNumber(text.substr(pos, end - pos), v) || (bNonNegative && v < 0.0)) return false;
    out[i] = v;
    pos = end + 1;
  }
  // After the sixth number pos stands one past the end only if no comma followed it. A seventh
  // value or a trailing comma leaves pos within the text and fails.
  return pos > text.size();
}

// The layout ReadSix takes apart again: commas between the numbers, no blanks and none at the end.
std::string SixText(const std::array<double, 6>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : ",") + CModelForm::Num(v);
  return text;
}

// Six characters '0' or '1'.
bool IsFlagText(const std::string& text) {
  return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

// Columns, beams and braces can carry end releases; walls are left out. The signature, bool from
// int, is the one SelectedMembers takes as its filter.
bool IsFrameType(int t) {
  return CClassMemb::IsColumn(static_cast<UINT>(t)) || CClassMemb::IsBeam(static_cast<UINT>(t)) ||
         CClassMemb::IsBrace(static_cast<UINT>(t));
}
// Wraps the class test, which takes a UINT and gives a BOOL, so that its address fits the filter
// parameter of SelectedMembers.
bool IsColumnType(int t) { return CClassMemb::IsColumn(static_cast<UINT>(t)) != FALSE; }

bool IsBeamType(int t) { return CClassMemb::IsBeam(static_cast<UINT>(t)) != FALSE; }
bool IsWallType(int t) { return CClassMemb::IsWall(static_cast<UINT>(t)) != FALSE; }
// Filter for the line load page when it is not bound to one kind, and for its list of rows in any
// case.
bool IsBeamOrWallType(int t) { return IsBeamType(t) || IsWallType(t); }

// In the running step: unless adding, the case's loads on the targets go (those keep() holds on to
// stay); unless deleting, each target gets the record, filled for it. The refusal text when the
// table refuses a change, else empty.
template <class TTable, class TRec, class FKeep, class FFill>
std::string PutCaseLoads(TTable* p, UINT nCaseK, const std::vector<UINT>& targets, UINT TRec::*pOwner, TRec rec,
                         const std::string& strAction, const std::string& refused, FKeep keep, FFill fill) {
  // Anything but "add" clears old loads, and anything but "delete" writes new ones, so an unknown
  // action would work as a replace. Callers must check the action text before they come here.
  if (strAction != "add") {
    // The keys are collected first and deleted afterwards, because deleting inside the loop would
    // change the records being walked.
    std::vector<UINT> old;
    for (const auto& [k, r] : p->GetRecords())
      if (r.nLcK == nCaseK && !keep(r) && std::find(targets.begin(), targets.end(), r.*pOwner) != targets.end())
        old.push_back(k);
    // With nothing to remove the table is left alone, so a delete or replace on targets without
    // loads is no refusal.
    if (!old.empty() && !p->TR_Del(old)) return refused;
  }
  if (strAction == "delete") return {};
  for (UINT t : targets) {
    // The owner is set before fill runs, because the line load page's fill looks up the member
    // through it. rec is a copy that is reused from target to target, so fill must set anew
    // whatever depends on the target.
    rec.*pOwner = t;
    fill(rec);
    // A new key is asked for per record, after the previous one was added, so that records of one
    // step do not collide.
    if (!p->TR_Add(p->GetNewKey(), rec)) return refused;
  }
  return {};
}

}  // namespace

// ---- The common part

std::vector<T_MODEL_FORM_ACTION> CSelectionPage::GetActions() const {
  // The first text of each entry is the name Act compares with, so a change here needs the same
  // change there. Pages that hold a single record per node, member or case offer "apply" instead
  // of "add" and "replace".
  return {{"add", Text("IDS_FORM_ADD"), false},
          {"replace", Text("IDS_FORM_PAGE_REPLACE"), false},
          {"delete", Text("IDS_FORM_DELETE"), false}};
}

// The position in this list is what the case field carries. CaseField, ReadCase and the
// GetRowValues methods that fill in a case must all use this same order.
std::vector<UINT> CSelectionPage::GetCaseKeys() const {
  std::vector<UINT> keys;
  if (const CClassStld* p = m_pDB ? m_pDB->GetTable<CClassStld>() : nullptr) p->GetKeyList(keys);
  return keys;
}

T_MODEL_FORM_FIELD CSelectionPage::CaseField() const {
  T_MODEL_FORM_FIELD f{"case", Text("IDS_FORM_PAGE_CASE"), {}};
  for (UINT k : GetCaseKeys()) f.choices.push_back(m_pDB->GetTable<CClassStld>()->GetFullLCName(k));
  // Keeps the choice list from being empty. ReadCase tests for missing cases before it reads the
  // index, so this entry is never taken for a real case.
  if (f.choices.empty()) f.choices.push_back(Text("IDS_FORM_PAGE_NO_CASE"));
  return f;
}

std::string CSelectionPage::ReadCase(const T_FORM_VALUES& values, UINT& nCaseK) const {
  const std::vector<UINT> keys = GetCaseKeys();
  if (keys.empty()) return Text("IDS_FORM_PAGE_NO_CASE");
  double d = -1.0;
  // The range is tested before the conversion to int. With three cases "2" picks the last one,
  // while "3", "-1" and "1.5" are refused.
  if (!ReadNumber(Get(values, "case"), d) || d < 0 || d >= static_cast<double>(keys.size()) ||
      d != static_cast<int>(d))
    return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_PAGE_CASE")});
  nCaseK = keys[static_cast<size_t>(d)];
  return {};
}

// Keys in the selection that have no node in the table are dropped, so callers may look up the
// nodes without a null test. Without a database the list stays empty and the filter is not run.
std::vector<UINT> CSelectionPage::SelectedNodes() const {
  std::vector<UINT> keys;
  if (m_pDB) m_pDB->GetViewCtrl()->GetAllSelectedPont(keys);
  std::erase_if(keys, [this](UINT k) { return !m_pDB->GetClassPont()->Exist(k); });
  return keys;
}

// Drops keys without a member as well as members whose type the filter declines, so a non-empty
// selection can still give an empty list. The Act methods use that to tell a wrong selection from
// none.
std::vector<UINT> CSelectionPage::SelectedMembers(bool (*accept)(int)) const {
  std::vector<UINT> keys;
  if (m_pDB) m_pDB->GetViewCtrl()->GetAllSelectedMemb(keys);
  std::erase_if(keys, [&](UINT k) {
    const T_MEMB_D* m = m_pDB->GetClassMemb()->Find(k);
    return !m || !accept(m->nMembType);
  });
  return keys;
}

// Needs a database; the pages call it after they have found their table.
std::string CSelectionPage::CaseName(UINT nCaseK) const {
  return m_pDB->GetTable<CClassStld>()->GetFullLCName(nCaseK);
}

// Shows the node's own number, or the key when the number is 0 or the node is not found: key 17
// without a number gives "17".
std::string CSelectionPage::NodeNo(UINT nPontK) const {
  const T_PONT_D* p = m_pDB->GetClassPont()->Find(nPontK);
  return std::to_string(p && p->nNo ? p->nNo : nPontK);
}

// The same rule as for nodes. A key without a member still gives a text, which the wrong-member
// messages rely on.
std::string CSelectionPage::MembNo(UINT nMembK) const {
  const T_MEMB_D* m = m_pDB->GetClassMemb()->Find(nMembK);
  return std::to_string(m && m->nNo ? m->nNo : nMembK);
}

// ---- Supports

std::string CBndrSupportPage::GetTitle() const { return Text("IDS_FORM_SPTS_TITLE"); }

std::vector<std::string> CBndrSupportPage::GetColumns() const {
  return {Text("IDS_FORM_PAGE_NODE"), Text("IDS_FORM_SPTS_FIX"), Text("IDS_FORM_SPTS_SPRINGS")};
}

namespace {

// The selection filter for the support page, with the database passed in. GetRows and GetRowValues
// both take row n to be the node at position n of this list, so they must go on sharing it.
std::vector<UINT> SelectedNodesOf(const DB_CDataBase* pDB) {
  std::vector<UINT> keys;
  if (pDB) pDB->GetViewCtrl()->GetAllSelectedPont(keys);
  std::erase_if(keys, [pDB](UINT k) { return !pDB->GetClassPont()->Exist(k); });
  return keys;
}

std::string SpringsText(const T_SPTS_D& r) {
  std::string text;
  for (double v : r.dSpring) text += (text.empty() ? "" : ",") + CModelForm::Num(v);
  return text;
}

}  // namespace

// One row per selected node, whether or not it has a support. Support records are stored under the
// node's key, so a lookup by that key is enough.
std::vector<std::vector<std::string>> CBndrSupportPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassSpts* p = m_pDB ? m_pDB->GetTable<CClassSpts>() : nullptr;
  if (!p) return rows;
  for (UINT k : SelectedNodesOf(m_pDB)) {
    // Not tested for null, because SelectedNodesOf has already dropped keys without a node.
    const T_PONT_D* n = m_pDB->GetClassPont()->Find(k);
    const T_SPTS_D* r = p->Find(k);
    rows.push_back({std::to_string(n->nNo ? n->nNo : k), r ? r->strFix : "", r ? SpringsText(*r) : ""});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CBndrSupportPage::GetFields() const {
  return {{"fix", Text("IDS_FORM_SPTS_FIX"), {}}, {"springs", Text("IDS_FORM_SPTS_SPRINGS"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CBndrSupportPage::GetActions() const {
  return {{"apply", Text("IDS_FORM_APPLY"), false}, {"delete", Text("IDS_FORM_DELETE"), false}};
}

T_FORM_VALUES CBndrSupportPage::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = SelectedNodesOf(m_pDB);
  // Without a valid row the form starts with all six directions fixed. A listed node without a
  // support gives "000000" instead, which removes nothing and adds nothing if applied as it is.
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {{"fix", "111111"}, {"springs", ""}};
  const T_SPTS_D* r = m_pDB->GetTable<CClassSpts>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"fix", r ? r->strFix : "000000"}, {"springs", r ? SpringsText(*r) : ""}};
}

std::string CBndrSupportPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassSpts* p = m_pDB ? m_pDB->GetTable<CClassSpts>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> nodes = SelectedNodesOf(m_pDB);
  if (nodes.empty()) return Text("IDS_FORM_PAGE_SELECT_NODES");
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  if (strAction == "delete") {
    return RunStep(Text("IDS_FORM_SPTS_STEP"), [&]() -> std::string {
      // Nodes without a support are passed over, so a selection with and without supports can be
      // cleared in one step.
      for (UINT k : nodes)
        if (p->Exist(k) && !p->TR_Del(k)) return refused;
      return {};
    });
  }
  if (strAction != "apply") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_SPTS_D rec;
  rec.strFix = Get(values, "fix");
  // Checked while the springs are still at their initial values, so a failure here is put down to
  // the fix text.
  if (!rec.IsValid()) return Text("IDS_FORM_SPTS_BAD_FIX_s", {Text("IDS_FORM_SPTS_FIX")});
  const std::string springs = Get(values, "springs");
  // An empty text leaves the springs as the new record has them. Otherwise exactly six numbers,
  // none negative, are needed.
  if (!springs.empty()) {
    size_t pos = 0;
    for (size_t i = 0; i < 6; ++i) {
      const size_t end = std::min(springs.find(',', pos), springs.size());
      double v = 0.0;
      // The position is tested first, since substr throws when it starts past the end of the text.
      // That is the case once fewer than six values were given.
      if (pos > springs.size() || !ReadNumber(springs.substr(pos, end - pos), v) || v < 0.0)
        return Text("IDS_FORM_SPTS_BAD_SPRINGS_s", {Text("IDS_FORM_SPTS_SPRINGS")});
      rec.dSpring[i] = v;
      pos = end + 1;
    }
    // Text left over after six values, be it a seventh value or a trailing comma.
    if (pos <= springs.size()) return Text("IDS_FORM_SPTS_BAD_SPRINGS_s", {Text("IDS_FORM_SPTS_SPRINGS")});
  }
  // Nothing fixed and no spring stiffness means no support at all. "000000" with a single non-zero
  // spring is still a support and is stored.
  const bool bEmpty = rec.strFix == "000000" && std::all_of(rec.dSpring.begin(), rec.dSpring.end(),
                                                             [](double v) { return v == 0.0; });
  return RunStep(Text("IDS_FORM_SPTS_STEP"), [&]() -> std::string {
    for (UINT k : nodes) {
      // An empty support deletes the node's record, and counts as done if there is none. Otherwise
      // the record is put under the node's key in place of an earlier one, so a node has one
      // support at most.
      const bool bOk = bEmpty ? (!p->Exist(k) || p->TR_Del(k)) : p->TR_Replace(k, rec);
      if (!bOk) return refused;
    }
    return {};
  });
}

// ---- Point loads

std::string CPointLoadPage::GetTitle() const { return Text("IDS_FORM_PTLD_TITLE"); }

std::vector<std::string> CPointLoadPage::GetColumns() const {
  // The six value columns follow the node and the case, from index 2 on. GetRowValues reads them
  // with i + 2, so a column put in before them shifts that offset.
  std::vector<std::string> cols{Text("IDS_FORM_PAGE_NODE"), Text("IDS_FORM_PAGE_CASE")};
  for (const char* l : kValueLabels) cols.push_back(l);
  return cols;
}

std::vector<std::vector<std::string>> CPointLoadPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassPtld* p = m_pDB ? m_pDB->GetTable<CClassPtld>() : nullptr;
  if (!p) return rows;
  const std::vector<UINT> nodes = SelectedNodes();
  // Rows come in record order, not in selection order, and a node has as many rows as it has point
  // loads.
  for (const auto& [k, r] : p->GetRecords()) {
    if (std::find(nodes.begin(), nodes.end(), r.nPontK) == nodes.end()) continue;
    std::vector<std::string> row{NodeNo(r.nPontK), CaseName(r.nLcK)};
    // A moment is force times length, so it scales like a length: with millimetres stored and
    // metres shown, 5000 becomes 5. The forces are shown as stored.
    for (size_t i = 0; i < 6; ++i) row.push_back(Num(i < 3 ? r.dLoad[i] : LengthShown(r.dLoad[i])));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CPointLoadPage::GetFields() const {
  std::vector<T_MODEL_FORM_FIELD> fields{CaseField()};
  for (size_t i = 0; i < 6; ++i) fields.push_back({kValueKeys[i], kValueLabels[i], {}});
  return fields;
}

T_FORM_VALUES CPointLoadPage::GetRowValues(int nRow) const {
  // Built from the displayed rows, so the index means the same line as in the list and the values
  // are already in shown units.
  const std::vector<std::vector<std::string>> rows = GetRows();
  if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size()) return {};
  T_FORM_VALUES v;
  const std::vector<UINT> cases = GetCaseKeys();
  // The row holds the case's name, while the field wants its index, so the name is looked up again
  // in the order of GetCaseKeys.
  for (size_t i = 0; i < cases.size(); ++i)
    if (CaseName(cases[i]) == rows[static_cast<size_t>(nRow)][1]) v["case"] = std::to_string(i);
  for (size_t i = 0; i < 6; ++i) v[kValueKeys[i]] = rows[static_cast<size_t>(nRow)][i + 2];
  return v;
}

std::string CPointLoadPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassPtld* p = m_pDB ? m_pDB->GetTable<CClassPtld>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> nodes = SelectedNodes();
  if (nodes.empty()) return Text("IDS_FORM_PAGE_SELECT_NODES");
  UINT nCaseK = 0;
  std::string error = ReadCase(values, nCaseK);
  if (!error.empty()) return error;
  // PutCaseLoads would treat an unknown action as a replace, so it has to be stopped here.
  if (strAction != "add" && strAction != "replace" && strAction != "delete") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_PTLD_D rec;
  rec.nLcK = nCaseK;
  // Deleting needs the case only; the load fields are not even read, so wrong text in them does
  // not block it.
  if (strAction != "delete") {
    for (size_t i = 0; i < 6; ++i) {
      double v = 0.0;
      // An empty field counts as zero, and ReadField is asked only when there is text.
      if (!Get(values, kValueKeys[i]).empty() && !(error = ReadField(values, kValueKeys[i], kValueLabels[i], v)).empty())
        return error;
      // The inverse of the conversion in GetRows: moments are brought to the stored length unit,
      // forces are kept.
      rec.dLoad[i] = i < 3 ? v : LengthStored(v);
    }
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  return RunStep(Text("IDS_FORM_PTLD_STEP_s", {CaseName(nCaseK)}), [&]() -> std::string {
    // Point loads have no kinds to spare and nothing to fill in per node, so keep declines all
    // records and fill does nothing.
    return PutCaseLoads(p, nCaseK, nodes, &T_PTLD_D::nPontK, rec, strAction, refused,
                        [](const T_PTLD_D&) { return false; }, [](T_PTLD_D&) {});
  });
}

// ---- Beam and wall loads

std::string CLineLoadPage::GetTitle() const {
  return Text(m_nKind == T_LNLD_D::KIND_BEAM   ? "IDS_FORM_LNLD_BEAM_TITLE"
              : m_nKind == T_LNLD_D::KIND_WALL ? "IDS_FORM_LNLD_WALL_TITLE"
                                               : "IDS_FORM_LNLD_TITLE");
}

std::vector<std::string> CLineLoadPage::GetColumns() const {
  return {Text("IDS_FORM_PAGE_MEMBER"), Text("IDS_FORM_PAGE_CASE"), Text("IDS_FORM_LNLD_DIR"),
          Text("IDS_FORM_LNLD_SHAPE"),  "w1", "w2", "d1", "d2"};
}

// Gives the records behind the rows, in row order, so that GetRows and GetRowValues agree on what
// row n is. Both beam and wall loads are listed whatever kind the page is bound to, and line loads
// are left out.
std::vector<UINT> CLineLoadPage::RowKeys() const {
  std::vector<UINT> keys;
  const CClassLnld* p = m_pDB ? m_pDB->GetTable<CClassLnld>() : nullptr;
  if (!p) return keys;
  const std::vector<UINT> membs = SelectedMembers(&IsBeamOrWallType);
  for (const auto& [k, r] : p->GetRecords())
    if (r.nKind != T_LNLD_D::KIND_LINE && std::find(membs.begin(), membs.end(), r.nMembK) != membs.end())
      keys.push_back(k);
  return keys;
}

std::vector<std::vector<std::string>> CLineLoadPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  // Used for the choice texts: entry 1 must stay the direction and entry 2 the shape, or the rows
  // show the wrong words.
  const std::vector<T_MODEL_FORM_FIELD> fields = GetFields();
  for (UINT k : RowKeys()) {
    const T_LNLD_D& r = *m_pDB->GetTable<CClassLnld>()->Find(k);
    const bool bForce = r.nShape == T_LNLD_D::SHAPE_FORCE;
    // Directions are stored from 1 and choices counted from 0, so nDir 3 shows the third choice.
    // at() throws for a direction outside 1 to 6.
    rows.push_back({MembNo(r.nMembK), CaseName(r.nLcK), fields[1].choices.at(static_cast<size_t>(r.nDir - 1)),
                    fields[2].choices.at(bForce ? 1 : 0), Num(bForce ? r.dW1 : PerLengthShown(r.dW1)),
                    Num(bForce ? r.dW2 : PerLengthShown(r.dW2)), Num(r.dD1), Num(r.dD2)});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CLineLoadPage::GetFields() const {
  return {CaseField(),
          {"dir",
           Text("IDS_FORM_LNLD_DIR"),
           {Text("IDS_FORM_LNLD_GX"), Text("IDS_FORM_LNLD_GY"), Text("IDS_FORM_LNLD_GZ"), Text("IDS_FORM_LNLD_LX"),
            Text("IDS_FORM_LNLD_LY"), Text("IDS_FORM_LNLD_LZ")}},
          {"shape", Text("IDS_FORM_LNLD_SHAPE"), {Text("IDS_FORM_LNLD_DISTRIBUTED"), Text("IDS_FORM_LNLD_FORCE")}},
          {"w1", "w1", {}},
          {"w2", "w2", {}},
          {"d1", "d1", {}},
          {"d2", "d2", {}}};
}

T_FORM_VALUES CLineLoadPage::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = RowKeys();
  // With no row picked the form starts at the third direction, global Z, and at the distances 0
  // and 1.
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {{"dir", "2"}, {"d1", "0"}, {"d2", "1"}};
  const T_LNLD_D& r = *m_pDB->GetTable<CClassLnld>()->Find(keys[static_cast<size_t>(nRow)]);
  const std::vector<UINT> cases = GetCaseKeys();
  // A single force is shown as stored, while a distributed load is a force per length and has to
  // be converted.
  const bool bForce = r.nShape == T_LNLD_D::SHAPE_FORCE;
  // A case missing from the list gives an index equal to the number of cases, which ReadCase
  // refuses.
  return {{"case", std::to_string(std::find(cases.begin(), cases.end(), r.nLcK) - cases.begin())},
          {"dir", std::to_string(r.nDir - 1)},
          {"shape", bForce ? "1" : "0"},
          {"w1", Num(bForce ? r.dW1 : PerLengthShown(r.dW1))},
          {"w2", Num(bForce ? r.dW2 : PerLengthShown(r.dW2))},
          {"d1", Num(r.dD1)},
          {"d2", Num(r.dD2)}};
}

std::string CLineLoadPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassLnld* p = m_pDB ? m_pDB->GetTable<CClassLnld>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  // The page's kind decides which members may be loaded: beams, walls, or both when it is bound to
  // neither.
  bool (*accept)(int) = m_nKind == T_LNLD_D::KIND_BEAM   ? &IsBeamType
                        : m_nKind == T_LNLD_D::KIND_WALL ? &IsWallType
                                                         : &IsBeamOrWallType;
  const std::vector<UINT> membs = SelectedMembers(accept);
  if (membs.empty()) {
    // The filtered list is empty, so the raw selection tells why: if it holds something, the first
    // member is named as the wrong type, otherwise the user is asked to select.
    std::vector<UINT> any;
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(any);
    if (!any.empty()) return Text("IDS_FORM_PAGE_WRONG_MEMBER_s", {MembNo(any.front())});
    return Text(m_nKind == T_LNLD_D::KIND_WALL ? "IDS_FORM_PAGE_SELECT_WALLS" : "IDS_FORM_PAGE_SELECT_BEAMS");
  }
  UINT nCaseK = 0;
  std::string error = ReadCase(values, nCaseK);
  if (!error.empty()) return error;
  if (strAction != "add" && strAction != "replace" && strAction != "delete") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_LNLD_D rec;
  rec.nLcK = nCaseK;
  if (strAction != "delete") {
    const std::string dir = Get(values, "dir"), shape = Get(values, "shape");
    // A single character is required, so "10" is not read as direction 1.
    if (dir.size() != 1 || dir[0] < '0' || dir[0] > '5')
      return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LNLD_DIR")});
    if (shape != "0" && shape != "1") return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LNLD_SHAPE")});
    // From the index of the choice to the stored number: "2" becomes 3. GetRowValues takes the 1
    // off again.
    rec.nDir = dir[0] - '0' + 1;
    rec.nShape = shape == "1" ? T_LNLD_D::SHAPE_FORCE : T_LNLD_D::SHAPE_DISTRIBUTED;
    // The values used when a distance is left empty, giving the range from 0 to 1.
    double w1 = 0.0, w2 = 0.0, d1 = 0.0, d2 = 1.0;
    if (!(error = ReadField(values, "w1", "w1", w1)).empty()) return error;
    // An empty w2 repeats w1, so a uniform load needs one value only. An empty w1 is passed to
    // ReadField like any other text.
    if (Get(values, "w2").empty())
      w2 = w1;
    else if (!(error = ReadField(values, "w2", "w2", w2)).empty())
      return error;
    if (!Get(values, "d1").empty() && !(error = ReadField(values, "d1", "d1", d1, true)).empty()) return error;
    if (!Get(values, "d2").empty() && !(error = ReadField(values, "d2", "d2", d2, true)).empty()) return error;
    // Both distances end at 1. A distributed load also needs some length: 0.25 to 0.75 passes, 0.5
    // to 0.5 does not, though a force may have it.
    if (d1 > 1.0 || d2 > 1.0 || (rec.nShape == T_LNLD_D::SHAPE_DISTRIBUTED && d2 <= d1))
      return Text("IDS_FORM_LNLD_BAD_DISTANCES");
    const bool bForce = rec.nShape == T_LNLD_D::SHAPE_FORCE;
    // Only a distributed load is a force per length; a single force goes in unchanged.
    rec.dW1 = bForce ? w1 : PerLengthStored(w1);
    rec.dW2 = bForce ? w2 : PerLengthStored(w2);
    rec.dD1 = d1;
    rec.dD2 = d2;
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  return RunStep(Text("IDS_FORM_LNLD_STEP_s", {CaseName(nCaseK)}), [&]() -> std::string {
    // Line loads of the case stay: this page puts beam and wall loads only.
    return PutCaseLoads(
        p, nCaseK, membs, &T_LNLD_D::nMembK, rec, strAction, refused,
        [](const T_LNLD_D& r) { return r.nKind == T_LNLD_D::KIND_LINE; },
        [this](T_LNLD_D& r) {
          // The kind follows the member that receives the load, so a mixed selection of beams and
          // walls gets the right kind on each. The lookup needs no null test, since
          // SelectedMembers kept existing members only.
          r.nKind = IsWallType(m_pDB->GetClassMemb()->Find(r.nMembK)->nMembType) ? T_LNLD_D::KIND_WALL : T_LNLD_D::KIND_BEAM;
        });
  });
}

// ---- Self weight

std::string CSelfWeightPage::GetTitle() const { return Text("IDS_FORM_SWGT_TITLE"); }

std::vector<std::string> CSelfWeightPage::GetColumns() const { return {Text("IDS_FORM_PAGE_CASE"), "X", "Y", "Z"}; }

// Self weight belongs to a load case, not to nodes or members, so all records are listed and the
// selection plays no part.
std::vector<std::vector<std::string>> CSelfWeightPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  if (const CClassSwgt* p = m_pDB ? m_pDB->GetTable<CClassSwgt>() : nullptr)
    for (const auto& [k, r] : p->GetRecords())
      rows.push_back({CaseName(r.nLcK), Num(r.dFactor[0]), Num(r.dFactor[1]), Num(r.dFactor[2])});
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CSelfWeightPage::GetFields() const {
  return {CaseField(), {"x", "X", {}}, {"y", "Y", {}}, {"z", "Z", {}}};
}

std::vector<T_MODEL_FORM_ACTION> CSelfWeightPage::GetActions() const {
  return {{"apply", Text("IDS_FORM_APPLY"), false}, {"delete", Text("IDS_FORM_DELETE"), false}};
}

T_FORM_VALUES CSelfWeightPage::GetRowValues(int nRow) const {
  const CClassSwgt* p = m_pDB ? m_pDB->GetTable<CClassSwgt>() : nullptr;
  // Without a valid row the factors start at -1 on Z and 0 on the other axes.
  if (!p || nRow < 0 || static_cast<size_t>(nRow) >= p->GetCount()) return {{"x", "0"}, {"y", "0"}, {"z", "-1"}};
  // Counts along the same iteration as GetRows, which skips no record, so the row number is the
  // position in the table.
  auto it = std::next(p->GetRecords().begin(), nRow);
  const std::vector<UINT> cases = GetCaseKeys();
  return {{"case", std::to_string(std::find(cases.begin(), cases.end(), it->second.nLcK) - cases.begin())},
          {"x", Num(it->second.dFactor[0])},
          {"y", Num(it->second.dFactor[1])},
          {"z", Num(it->second.dFactor[2])}};
}

std::string CSelfWeightPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassSwgt* p = m_pDB ? m_pDB->GetTable<CClassSwgt>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  UINT nCaseK = 0;
  std::string error = ReadCase(values, nCaseK);
  if (!error.empty()) return error;
  // Looks for the case's record, with 0 standing for none. The key found decides between changing
  // and adding further down.
  UINT nOld = 0;
  for (const auto& [k, r] : p->GetRecords())
    if (r.nLcK == nCaseK) nOld = k;
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  if (strAction == "delete") {
    // Nothing to delete counts as success, and no step is run for it.
    if (nOld == 0) return {};
    return RunStep(Text("IDS_FORM_SWGT_STEP_s", {CaseName(nCaseK)}),
                   [&]() -> std::string { return p->TR_Del(nOld) ? std::string() : refused; });
  }
  if (strAction != "apply") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_SWGT_D rec;
  rec.nLcK = nCaseK;
  const char* const keys[] = {"x", "y", "z"};
  // Unlike in the load pages, an empty factor is not taken as zero here: all three texts go to
  // ReadField. The comparison through std::string is on the text, not on the pointers.
  for (size_t i = 0; i < 3; ++i)
    if (!(error = ReadField(values, keys[i], keys[i] == std::string("x") ? "X" : keys[i] == std::string("y") ? "Y" : "Z",
                            rec.dFactor[i]))
             .empty())
      return error;
  return RunStep(Text("IDS_FORM_SWGT_STEP_s", {CaseName(nCaseK)}), [&]() -> std::string {
    // An existing record is changed under its own key, so applying twice does not give the case a
    // second self weight.
    return (nOld ? p->TR_Modify(nOld, rec) : p->TR_Add(p->GetNewKey(), rec)) ? std::string() : refused;
  });
}

// ---- End releases

std::string CEndReleasePage::GetTitle() const { return Text("IDS_FORM_FRLS_TITLE"); }

std::vector<std::string> CEndReleasePage::GetColumns() const {
  return {Text("IDS_FORM_PAGE_MEMBER"), Text("IDS_FORM_FRLS_REL_I"), Text("IDS_FORM_FRLS_REL_J"),
          Text("IDS_FORM_FRLS_PART_I"), Text("IDS_FORM_FRLS_PART_J")};
}

namespace {

// Writes one character per direction, the form IsFlagText accepts; any non-zero flag becomes '1'.
std::string FlagsText(const std::array<int, 6>& flags) {
  std::string text;
  for (int f : flags) text += f ? '1' : '0';
  return text;
}

}  // namespace

std::vector<std::vector<std::string>> CEndReleasePage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassFrls* p = m_pDB ? m_pDB->GetTable<CClassFrls>() : nullptr;
  if (!p) return rows;
  // One row per selected frame member, with or without releases. The record is stored under the
  // member's key, and a member without one shows as released nowhere.
  for (UINT m : SelectedMembers(&IsFrameType)) {
    const T_FRLS_D* r = p->Find(m);
    rows.push_back({MembNo(m), r ? FlagsText(r->nRelI) : "000000", r ? FlagsText(r->nRelJ) : "000000",
                    r ? SixText(r->dPartI) : "", r ? SixText(r->dPartJ) : ""});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CEndReleasePage::GetFields() const {
  return {{"relI", Text("IDS_FORM_FRLS_REL_I"), {}},
          {"relJ", Text("IDS_FORM_FRLS_REL_J"), {}},
          {"partI", Text("IDS_FORM_FRLS_PART_I"), {}},
          {"partJ", Text("IDS_FORM_FRLS_PART_J"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CEndReleasePage::GetActions() const {
  return {{"apply", Text("IDS_FORM_APPLY"), false}, {"delete", Text("IDS_FORM_DELETE"), false}};
}

T_FORM_VALUES CEndReleasePage::GetRowValues(int nRow) const {
  const std::vector<std::vector<std::string>> rows = GetRows();
  if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size())
    return {{"relI", "000000"}, {"relJ", "000000"}, {"partI", ""}, {"partJ", ""}};
  // Column 0 is the member's number, so the field values start at index 1. A change to the columns
  // in GetRows has to be followed here.
  const auto& r = rows[static_cast<size_t>(nRow)];
  return {{"relI", r[1]}, {"relJ", r[2]}, {"partI", r[3]}, {"partJ", r[4]}};
}

std::string CEndReleasePage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassFrls* p = m_pDB ? m_pDB->GetTable<CClassFrls>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> membs = SelectedMembers(&IsFrameType);
  // Tells a selection of walls or other unsuited members, where the first one is named, from no
  // selection at all.
  if (membs.empty()) {
    std::vector<UINT> any;
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(any);
    if (!any.empty()) return Text("IDS_FORM_PAGE_WRONG_MEMBER_s", {MembNo(any.front())});
    return Text("IDS_FORM_PAGE_SELECT_FRAMES");
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  if (strAction == "delete") {
    return RunStep(Text("IDS_FORM_FRLS_STEP"), [&]() -> std::string {
      // Members without releases are passed over, so they do not make the step fail.
      for (UINT m : membs)
        if (p->Exist(m) && !p->TR_Del(m)) return refused;
      return {};
    });
  }
  if (strAction != "apply") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_FRLS_D rec;
  const std::string relI = Get(values, "relI"), relJ = Get(values, "relJ");
  if (!IsFlagText(relI)) return Text("IDS_FORM_SPTS_BAD_FIX_s", {Text("IDS_FORM_FRLS_REL_I")});
  if (!IsFlagText(relJ)) return Text("IDS_FORM_SPTS_BAD_FIX_s", {Text("IDS_FORM_FRLS_REL_J")});
  // The last argument refuses negative values. An empty text is accepted and gives six zeros.
  if (!ReadSix(Get(values, "partI"), rec.dPartI, true))
    return Text("IDS_FORM_SPTS_BAD_SPRINGS_s", {Text("IDS_FORM_FRLS_PART_I")});
  if (!ReadSix(Get(values, "partJ"), rec.dPartJ, true))
    return Text("IDS_FORM_SPTS_BAD_SPRINGS_s", {Text("IDS_FORM_FRLS_PART_J")});
  // Character i of the text belongs to direction i, and IsFlagText has already made sure that
  // there are six of them.
  for (size_t i = 0; i < 6; ++i) {
    rec.nRelI[i] = relI[i] == '1' ? 1 : 0;
    rec.nRelJ[i] = relJ[i] == '1' ? 1 : 0;
  }
  // The flags alone decide: with none set at either end the member's record is removed, and any
  // partial values typed are not stored.
  const bool bNone = relI == "000000" && relJ == "000000";
  return RunStep(Text("IDS_FORM_FRLS_STEP"), [&]() -> std::string {
    for (UINT m : membs) {
      // Removing where there is nothing to remove counts as done; otherwise the new record takes
      // the place of the old one under the member's key.
      const bool bOk = bNone ? (!p->Exist(m) || p->TR_Del(m)) : p->TR_Replace(m, rec);
      if (!bOk) return refused;
    }
    return {};
  });
}

// ---- Elastic links

std::string CElasticLinkPage::GetTitle() const { return Text("IDS_FORM_ELNK_TITLE"); }

std::vector<std::string> CElasticLinkPage::GetColumns() const {
  return {Text("IDS_FORM_PAGE_NODE"), Text("IDS_FORM_PAGE_NODE"), Text("IDS_FORM_LC_COL_KIND"),
          Text("IDS_FORM_ELNK_STIFF"), Text("IDS_FORM_ELNK_BETA")};
}

// A link is listed as soon as one of its two ends is selected. Deleting works on this same list,
// so what the rows show is what goes.
std::vector<UINT> CElasticLinkPage::RowKeys() const {
  std::vector<UINT> keys;
  const CClassElnk* p = m_pDB ? m_pDB->GetTable<CClassElnk>() : nullptr;
  if (!p) return keys;
  const std::vector<UINT> nodes = SelectedNodes();
  auto selected = [&](UINT n) { return std::find(nodes.begin(), nodes.end(), n) != nodes.end(); };
  for (const auto& [k, r] : p->GetRecords())
    if (selected(r.nPontI) || selected(r.nPontJ)) keys.push_back(k);
  return keys;
}

std::vector<std::vector<std::string>> CElasticLinkPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  // Takes the kind texts from the first field, which therefore has to stay the type.
  const std::vector<std::string> kinds = GetFields()[0].choices;
  for (UINT k : RowKeys()) {
    const T_ELNK_D& r = *m_pDB->GetTable<CClassElnk>()->Find(k);
    // A type outside the four choices is shown as its number, which keeps the index inside the
    // list.
    rows.push_back({NodeNo(r.nPontI), NodeNo(r.nPontJ),
                    r.nType >= 0 && r.nType < 4 ? kinds[static_cast<size_t>(r.nType)] : std::to_string(r.nType),
                    SixText(r.dStiff), Num(r.dBeta)});
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CElasticLinkPage::GetFields() const {
  return {{"type",
           Text("IDS_FORM_LC_COL_KIND"),
           {Text("IDS_FORM_ELNK_GENERAL"), Text("IDS_FORM_ELNK_RIGID"), Text("IDS_FORM_ELNK_TENSION"),
            Text("IDS_FORM_ELNK_COMPRESSION")}},
          {"stiff", Text("IDS_FORM_ELNK_STIFF"), {}},
          {"beta", Text("IDS_FORM_ELNK_BETA"), {}}};
}

std::vector<T_MODEL_FORM_ACTION> CElasticLinkPage::GetActions() const {
  return {{"add", Text("IDS_FORM_ADD"), false}, {"delete", Text("IDS_FORM_DELETE"), false}};
}

T_FORM_VALUES CElasticLinkPage::GetRowValues(int nRow) const {
  const std::vector<UINT> keys = RowKeys();
  if (nRow < 0 || static_cast<size_t>(nRow) >= keys.size()) return {{"type", "0"}, {"beta", "0"}};
  const T_ELNK_D& r = *m_pDB->GetTable<CClassElnk>()->Find(keys[static_cast<size_t>(nRow)]);
  return {{"type", std::to_string(r.nType)}, {"stiff", SixText(r.dStiff)}, {"beta", Num(r.dBeta)}};
}

std::string CElasticLinkPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassElnk* p = m_pDB ? m_pDB->GetTable<CClassElnk>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> nodes = SelectedNodes();
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  if (strAction == "delete") {
    // Deletes the links at the selected nodes, not a picked row, so one selected node can take
    // several links with it. The message also appears when the selected nodes have no link.
    const std::vector<UINT> keys = RowKeys();
    if (keys.empty()) return Text("IDS_FORM_PAGE_SELECT_NODES");
    return RunStep(Text("IDS_FORM_ELNK_STEP"),
                   [&]() -> std::string { return p->TR_Del(keys) ? std::string() : refused; });
  }
  if (strAction != "add") return Text("IDS_FORM_UNKNOWN_ACTION");
  // A link needs its two ends, and a third selected node would leave open which ones are meant.
  // Deleting has no such limit and is handled before this.
  if (nodes.size() != 2) return Text("IDS_FORM_ELNK_TWO_NODES");
  T_ELNK_D rec;
  const std::string type = Get(values, "type");
  // The stored type equals the index of the choice, so unlike the load direction it needs no
  // shift.
  if (type.size() != 1 || type[0] < '0' || type[0] > '3')
    return Text("IDS_FORM_NOT_A_CHOICE_s", {Text("IDS_FORM_LC_COL_KIND")});
  rec.nType = type[0] - '0';
  if (!ReadSix(Get(values, "stiff"), rec.dStiff, true))
    return Text("IDS_FORM_SPTS_BAD_SPRINGS_s", {Text("IDS_FORM_ELNK_STIFF")});
  std::string error;
  // An empty angle leaves the new record's initial value in place.
  if (!Get(values, "beta").empty() && !(error = ReadField(values, "beta", Text("IDS_FORM_ELNK_BETA"), rec.dBeta)).empty())
    return error;
  // The ends are taken in the order in which the selection lists the nodes.
  rec.nPontI = nodes[0];
  rec.nPontJ = nodes[1];
  return RunStep(Text("IDS_FORM_ELNK_STEP"),
                 [&]() -> std::string { return p->TR_Add(p->GetNewKey(), rec) ? std::string() : refused; });
}

// ---- Specified displacements

std::string CSpecifiedDispPage::GetTitle() const { return Text("IDS_FORM_SDSP_TITLE"); }

std::vector<std::string> CSpecifiedDispPage::GetColumns() const {
  return {Text("IDS_FORM_PAGE_NODE"), Text("IDS_FORM_PAGE_CASE"), Text("IDS_FORM_SDSP_COMP"), Text("IDS_FORM_SDSP_DISP")};
}

namespace {

// Displacements between the database and the fields: the translations in lengths, the
// rotations as they are.
std::array<double, 6> DispShown(const std::array<double, 6>& v) {
  std::array<double, 6> out = v;
  for (size_t i = 0; i < 3; ++i) out[i] = CModelForm::LengthShown(v[i]);
  return out;
}

}  // namespace

std::vector<std::vector<std::string>> CSpecifiedDispPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassSdsp* p = m_pDB ? m_pDB->GetTable<CClassSdsp>() : nullptr;
  if (!p) return rows;
  const std::vector<UINT> nodes = SelectedNodes();
  // Rows follow the record order, and a node appears once per record, for instance once for each
  // case that moves it.
  for (const auto& [k, r] : p->GetRecords())
    if (std::find(nodes.begin(), nodes.end(), r.nPontK) != nodes.end())
      rows.push_back({NodeNo(r.nPontK), CaseName(r.nLcK), r.strComp, SixText(DispShown(r.dDisp))});
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CSpecifiedDispPage::GetFields() const {
  return {CaseField(), {"comp", Text("IDS_FORM_SDSP_COMP"), {}}, {"disp", Text("IDS_FORM_SDSP_DISP"), {}}};
}

T_FORM_VALUES CSpecifiedDispPage::GetRowValues(int nRow) const {
  const std::vector<std::vector<std::string>> rows = GetRows();
  // Without a valid row the form starts with the third component alone marked, a translation along
  // the third axis.
  if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size()) return {{"comp", "001000"}};
  return {{"comp", rows[static_cast<size_t>(nRow)][2]}, {"disp", rows[static_cast<size_t>(nRow)][3]}};
}

std::string CSpecifiedDispPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassSdsp* p = m_pDB ? m_pDB->GetTable<CClassSdsp>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> nodes = SelectedNodes();
  if (nodes.empty()) return Text("IDS_FORM_PAGE_SELECT_NODES");
  UINT nCaseK = 0;
  std::string error = ReadCase(values, nCaseK);
  if (!error.empty()) return error;
  if (strAction != "add" && strAction != "replace" && strAction != "delete") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_SDSP_D rec;
  rec.nLcK = nCaseK;
  if (strAction != "delete") {
    rec.strComp = Get(values, "comp");
    // At least one component must be marked, since a record with none would prescribe nothing.
    if (!IsFlagText(rec.strComp) || rec.strComp == "000000")
      return Text("IDS_FORM_SPTS_BAD_FIX_s", {Text("IDS_FORM_SDSP_COMP")});
    // Negative values are allowed here, unlike for stiffnesses, because a displacement has a
    // direction.
    if (!ReadSix(Get(values, "disp"), rec.dDisp, false))
      return Text("IDS_FORM_SDSP_BAD_DISP_s", {Text("IDS_FORM_SDSP_DISP")});
    // Undoes DispShown: the three translations go back to the stored length unit, and the
    // rotations stay as typed.
    for (size_t i = 0; i < 3; ++i) rec.dDisp[i] = LengthStored(rec.dDisp[i]);
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  return RunStep(Text("IDS_FORM_SDSP_STEP_s", {CaseName(nCaseK)}), [&]() -> std::string {
    // The old displacements of this case at the selected nodes go on a replace or delete; those of
    // other cases stay.
    return PutCaseLoads(p, nCaseK, nodes, &T_SDSP_D::nPontK, rec, strAction, refused,
                        [](const T_SDSP_D&) { return false; }, [](T_SDSP_D&) {});
  });
}

// ---- Column loads

std::string CColumnLoadPage::GetTitle() const { return Text("IDS_FORM_CMLD_TITLE"); }

std::vector<std::string> CColumnLoadPage::GetColumns() const {
  // Three columns come before the values here, one more than for point loads, hence the offset i +
  // 3 in GetRowValues.
  std::vector<std::string> cols{Text("IDS_FORM_PAGE_MEMBER"), Text("IDS_FORM_PAGE_CASE"), Text("IDS_FORM_CMLD_RATIO")};
  for (const char* l : kValueLabels) cols.push_back(l);
  return cols;
}

std::vector<std::vector<std::string>> CColumnLoadPage::GetRows() const {
  std::vector<std::vector<std::string>> rows;
  const CClassCmld* p = m_pDB ? m_pDB->GetTable<CClassCmld>() : nullptr;
  if (!p) return rows;
  // Loads on other member types do not appear, even when those members are selected.
  const std::vector<UINT> membs = SelectedMembers(&IsColumnType);
  for (const auto& [k, r] : p->GetRecords()) {
    if (std::find(membs.begin(), membs.end(), r.nMembK) == membs.end()) continue;
    std::vector<std::string> row{MembNo(r.nMembK), CaseName(r.nLcK), Num(r.dRatio)};
    // Moments are scaled as lengths and forces are not, as on the point load page.
    for (size_t i = 0; i < 6; ++i) row.push_back(Num(i < 3 ? r.dLoad[i] : LengthShown(r.dLoad[i])));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<T_MODEL_FORM_FIELD> CColumnLoadPage::GetFields() const {
  std::vector<T_MODEL_FORM_FIELD> fields{CaseField(), {"ratio", Text("IDS_FORM_CMLD_RATIO"), {}}};
  for (size_t i = 0; i < 6; ++i) fields.push_back({kValueKeys[i], kValueLabels[i], {}});
  return fields;
}

T_FORM_VALUES CColumnLoadPage::GetRowValues(int nRow) const {
  const std::vector<std::vector<std::string>> rows = GetRows();
  // With no row picked the ratio starts at 1, the largest value Act accepts.
  if (nRow < 0 || static_cast<size_t>(nRow) >= rows.size()) return {{"ratio", "1"}};
  T_FORM_VALUES v{{"ratio", rows[static_cast<size_t>(nRow)][2]}};
  for (size_t i = 0; i < 6; ++i) v[kValueKeys[i]] = rows[static_cast<size_t>(nRow)][i + 3];
  return v;
}

std::string CColumnLoadPage::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  CClassCmld* p = m_pDB ? m_pDB->GetTable<CClassCmld>() : nullptr;
  if (!p) return Text("IDS_FORM_NO_MODEL");
  const std::vector<UINT> membs = SelectedMembers(&IsColumnType);
  // Separates a selection without columns, where its first member is named, from an empty one.
  if (membs.empty()) {
    std::vector<UINT> any;
    m_pDB->GetViewCtrl()->GetAllSelectedMemb(any);
    if (!any.empty()) return Text("IDS_FORM_PAGE_WRONG_MEMBER_s", {MembNo(any.front())});
    return Text("IDS_FORM_PAGE_SELECT_COLUMNS");
  }
  UINT nCaseK = 0;
  std::string error = ReadCase(values, nCaseK);
  if (!error.empty()) return error;
  if (strAction != "add" && strAction != "replace" && strAction != "delete") return Text("IDS_FORM_UNKNOWN_ACTION");
  T_CMLD_D rec;
  rec.nLcK = nCaseK;
  if (strAction != "delete") {
    // An empty ratio keeps the value the new record starts with, and the limit below is then
    // tested on that.
    if (!Get(values, "ratio").empty() &&
        !(error = ReadField(values, "ratio", Text("IDS_FORM_CMLD_RATIO"), rec.dRatio, true)).empty())
      return error;
    if (rec.dRatio > 1.0) return Text("IDS_FORM_CMLD_BAD_RATIO");
    for (size_t i = 0; i < 6; ++i) {
      double v = 0.0;
      // An empty value counts as zero, so only the components that act need to be typed.
      if (!Get(values, kValueKeys[i]).empty() && !(error = ReadField(values, kValueKeys[i], kValueLabels[i], v)).empty())
        return error;
      rec.dLoad[i] = i < 3 ? v : LengthStored(v);
    }
  }
  const std::string refused = Text("IDS_FORM_STEP_REFUSED");
  return RunStep(Text("IDS_FORM_CMLD_STEP_s", {CaseName(nCaseK)}), [&]() -> std::string {
    // Old loads are matched by case and column, not by ratio. A replace with a load at 0.5
    // therefore also removes one at 1.0, and "add" is the way to have several on one column.
    return PutCaseLoads(p, nCaseK, membs, &T_CMLD_D::nMembK, rec, strAction, refused,
                        [](const T_CMLD_D&) { return false; }, [](T_CMLD_D&) {});
  });
}

// Builds a page from nothing but a title and a message id; the caller owns the result.
std::unique_ptr<CModelForm> CMissingTablePage::SurfaceSupports(DB_CDataBase* pDB) {
  return std::make_unique<CMissingTablePage>(pDB, "IDS_FORM_SURF_TITLE", "IDS_FORM_SURF_MISSING");
}
