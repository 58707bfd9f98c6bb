/*
 * Shows the length and force units of a model as a two-row form and applies a new choice. Act()
 * checks both fields before it changes anything. A new force unit first rescales the stored force
 * values in one database command, through ScaleForces() and ScaleTable(). The settings are stored
 * after that command has been committed, and then the update code and the registered handler tell
 * the rest of the program. A refusal comes back as a text, while an empty text means that there is
 * nothing to report.
 */
#include "src/dialogs/unitdlg.h"

#include "platform/base/updatebus.h"
#include "platform/db/classclwz.h"
#include "platform/db/classelnk.h"
#include "platform/db/classfmat.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classplld.h"
#include "platform/db/classspts.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitctrl.h"

namespace {

// Both arrays are indexed by the force unit code, so their entries must keep the same order.
constexpr const char* kForceText[] = {"kgf", "N", "kN", "tonf"};
// Newtons in one unit. Old over new gives the factor for stored values: from tonf to kN it is
// 9806.65 / 1000 = 9.80665, so a stored 2 becomes 19.6133.
constexpr double kForceNewtons[] = {9.80665, 1.0, 1000.0, 9806.65};

std::function<void()>& UnitChangedHandler() {
  static std::function<void()> fn;
  return fn;
}

// Every record of the table rewritten by fn (which scales its force values); FALSE when a
// write was refused.
template <class TABLE, class FN>
bool ScaleTable(DB_CDataBase* pDB, FN fn) {
  TABLE* pTable = pDB->GetTable<TABLE>();
  // A table that is absent or empty counts as done, so that it does not stop the chain in
  // ScaleForces().
  if (!pTable || pTable->GetCount() == 0) return true;
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  for (const auto& [k, r] : pTable->GetRecords()) {
    keys.push_back(k);
    recs.push_back(r);
    // fn changes the copy just added. The table itself is written once, by TR_Modify, with all its
    // records together.
    fn(recs.back());
  }
  return pTable->TR_Modify(keys, recs) != FALSE;
}

// The stored force values of the model, times f.
bool ScaleForces(DB_CDataBase* pDB, double f) {
  auto all = [f](auto& values) {
    for (double& v : values) v *= f;
  };
  // The chain stops at the first refused table. Those before it are already rewritten by then, so
  // the caller has to cancel the command. A table or field with forces that is not listed here
  // keeps its old numbers under the new unit.
  return ScaleTable<CClassMatl>(pDB, [f](T_MATL_D& r) { r.dElastic *= f, r.dUnitWeight *= f; }) &&
         ScaleTable<CClassPtld>(pDB, [&](T_PTLD_D& r) { all(r.dLoad); }) &&
         ScaleTable<CClassCmld>(pDB, [&](T_CMLD_D& r) { all(r.dLoad); }) &&
         ScaleTable<CClassLnld>(pDB, [f](T_LNLD_D& r) { r.dW1 *= f, r.dW2 *= f; }) &&
         ScaleTable<CClassPres>(pDB, [f](T_PRES_D& r) { r.dValue *= f; }) &&
         ScaleTable<CClassSltp>(pDB, [f](T_SLTP_D& r) { r.dDead *= f, r.dLive *= f; }) &&
         ScaleTable<CClassFmat>(pDB, [f](T_FMAT_D& r) { r.dDL *= f, r.dLL *= f; }) &&
         ScaleTable<CClassPlld>(pDB, [f](T_PLLD_D& r) { r.dValue *= f; }) &&
         ScaleTable<CClassSpts>(pDB, [&](T_SPTS_D& r) { all(r.dSpring); }) &&
         ScaleTable<CClassElnk>(pDB, [&](T_ELNK_D& r) { all(r.dStiff); }) &&
         ScaleTable<CClassClwz>(pDB, [&](T_CLWZ_D& r) { r.dCapacity *= f, all(r.wheelLoads); }) &&
         ScaleTable<CClassSnwz>(pDB, [f](T_SNWZ_D& r) { r.dLoad *= f; });
}

}  // namespace

std::string CUnitDlg::GetForceUnitText(int nForceUnit) {
  return T_DOC_SETTINGS::IsForceUnit(nForceUnit) ? kForceText[nForceUnit] : std::string();
}

void CUnitDlg::SetChangedHandler(std::function<void()> fn) { UnitChangedHandler() = std::move(fn); }

std::string CUnitDlg::GetTitle() const { return Text("IDS_FORM_UNIT_TITLE"); }

std::vector<std::string> CUnitDlg::GetColumns() const {
  return {Text("IDS_FORM_UNIT_COL_KIND"), Text("IDS_FORM_UNIT_COL_UNIT")};
}

std::vector<std::vector<std::string>> CUnitDlg::GetRows() const {
  const T_DOC_SETTINGS& s = m_pDB ? m_pDB->GetDocSettings() : CUnitCtrl::GetDocSettings();
  return {{Text("IDS_FORM_UNIT_LENGTH"), CUnitCtrl::GetLengthUnitText(s.nModelLengthUnit)},
          {Text("IDS_FORM_UNIT_FORCE"), GetForceUnitText(s.nCurForceUnit)}};
}

std::vector<T_MODEL_FORM_FIELD> CUnitDlg::GetFields() const {
  // The position of a choice in its list is its unit code, the number that GetRowValues() gives
  // and Act() reads.
  return {{"length", Text("IDS_FORM_UNIT_LENGTH"), {"mm", "cm", "m"}},
          {"force", Text("IDS_FORM_UNIT_FORCE"), {kForceText[0], kForceText[1], kForceText[2], kForceText[3]}}};
}

std::vector<T_MODEL_FORM_ACTION> CUnitDlg::GetActions() const { return {{"apply", Text("IDS_FORM_APPLY"), false}}; }

T_FORM_VALUES CUnitDlg::GetRowValues(int /*nRow*/) const {
  const T_DOC_SETTINGS& s = m_pDB ? m_pDB->GetDocSettings() : CUnitCtrl::GetDocSettings();
  return {{"length", std::to_string(s.nModelLengthUnit)}, {"force", std::to_string(s.nCurForceUnit)}};
}

std::string CUnitDlg::Act(const std::string& strAction, int /*nRow*/, const T_FORM_VALUES& values) {
  if (!m_pDB) return Text("IDS_FORM_NO_MODEL");
  if (strAction != "apply") return Text("IDS_FORM_UNKNOWN_ACTION");
  double dLength = 0.0, dForce = 0.0;
  const std::string strLength = Text("IDS_FORM_UNIT_LENGTH"), strForce = Text("IDS_FORM_UNIT_FORCE");
  // The value has to be a whole number: 1.5 casts to 1, which is a valid code, but fails the
  // comparison with 1.
  if (!ReadNumber(Get(values, "length"), dLength) || !T_DOC_SETTINGS::IsLengthUnit(static_cast<int>(dLength)) ||
      dLength != static_cast<int>(dLength))
    return Text("IDS_FORM_NOT_A_CHOICE_s", {strLength});
  if (!ReadNumber(Get(values, "force"), dForce) || !T_DOC_SETTINGS::IsForceUnit(static_cast<int>(dForce)) ||
      dForce != static_cast<int>(dForce))
    return Text("IDS_FORM_NOT_A_CHOICE_s", {strForce});
  T_DOC_SETTINGS s = m_pDB->GetDocSettings();
  const int nOldForce = s.nCurForceUnit;
  s.nModelLengthUnit = static_cast<int>(dLength);
  s.nCurForceUnit = static_cast<int>(dForce);
  // Choosing the units already set ends here, with no command and no notification.
  if (s == m_pDB->GetDocSettings()) return {};
  if (s.nCurForceUnit != nOldForce) {
    CDBCommand cmd(m_pDB);
    cmd.SetCmd(Text("IDS_FORM_UNIT_STEP"), 2, 0, 1, 0);
    cmd.SetNoUndoEntry(true);
    if (!cmd.Begin()) return Text("IDS_FORM_STEP_REFUSED");
    // The values are rescaled and committed while the old unit is still set, so a refused step
    // leaves the old unit together with the old numbers.
    if (!ScaleForces(m_pDB, kForceNewtons[nOldForce] / kForceNewtons[s.nCurForceUnit])) {
      cmd.Cancel();
      return Text("IDS_FORM_STEP_REFUSED");
    }
    if (!cmd.Commit()) return Text("IDS_FORM_STEP_REFUSED");
  }
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // The database of the open document gets its settings through the document. For another one, the
  // database and CUnitCtrl are set here directly.
  if (pDoc && pDoc->GetMDBCtrl()->GetDB() == m_pDB) {
    pDoc->SetDocSettings(s);
  } else {
    m_pDB->SetDocSettings(s);
    CUnitCtrl::SetDocSettings(s);
  }
  // Sent after the settings are stored, so a receiver that reads them gets the new units.
  CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_DOC_SETTINGS, nullptr);
  if (UnitChangedHandler()) UnitChangedHandler()();
  return {};
}
