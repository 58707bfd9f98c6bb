// The snow-load (SN) and wind-load (WZ) wizard commands and their least wizards. The commands
// check the load switches, keep the wizard's data in the interpreter while the wizard is closed
// for a member selection or (WZ) a distance measurement, and reopen it until it is closed for
// good. While they run, ESC on the input line ends the input only (the wizard comes back). The
// snow wizard starts on the sets and load the model keeps and its OK stores them in one step.
#include "editwizard.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/modal.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/modelbase.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/edit/editselect.h"

namespace wizard {

// Joins the keys with commas and no spaces, so {3, 7} gives "3,7" and an empty set gives an empty
// text. ParseKeys reads this form back.
std::string KeysText(const CUIntArray& keys) {
  std::string s;
  for (UINT k : keys) s += (s.empty() ? "" : ",") + std::to_string(k);
  return s;
}

// Lenient reverse of KeysText: zeros, numbers too large for UINT and stray characters are dropped,
// while duplicates stay. "12, x7" gives 12 and 7: the comma and the space are skipped as
// separators, then the "x" is stepped over by itself.
CUIntArray ParseKeys(const std::string& text) {
  CUIntArray keys;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    UINT k = 0;
    auto [next, ec] = std::from_chars(p, end, k);
    if (ec == std::errc() && k != 0) keys.push_back(k);
    // When no digit was read, from_chars leaves next at p; stepping one character on keeps the
    // loop from standing still.
    p = next == p ? p + 1 : next;
    while (p < end && (*p == ',' || *p == ' ')) ++p;
  }
  return keys;
}

// Needs sets numbered from 0 without gaps: "sets" carries the count and GetSets looks up "set0",
// "set1" and so on by the same index.
void PutSets(T_DLG_FIELDS& f, int nCurSet, const std::vector<CUIntArray>& sets) {
  f["set"] = std::to_string(nCurSet);
  f["sets"] = std::to_string(sets.size());
  for (size_t i = 0; i < sets.size(); ++i) f["set" + std::to_string(i)] = KeysText(sets[i]);
}

// Reads into the sets already held, so a set whose field is missing keeps its keys. An index or
// count outside 0 to 999 is ignored and the former value stays, which bounds the resize below.
void GetSets(const T_DLG_FIELDS& f, int& nCurSet, std::vector<CUIntArray>& sets) {
  int n = nCurSet;
  if (createdlg::ReadInt(f, "set", n) && n >= 0 && n < 1000) nCurSet = n;
  int nCount = static_cast<int>(sets.size());
  if (createdlg::ReadInt(f, "sets", n) && n >= 0 && n < 1000) nCount = n;
  // The set being edited must exist: with "set" 2 and "sets" 1 the count becomes 3, and the added
  // sets stay empty unless their fields are given.
  nCount = std::max(nCount, nCurSet + 1);
  sets.resize(static_cast<size_t>(nCount));
  for (size_t i = 0; i < sets.size(); ++i)
    if (auto it = f.find("set" + std::to_string(i)); it != f.end()) sets[i] = ParseKeys(it->second);
}

}  // namespace wizard

namespace {

constexpr const char* kSnowOffText =
    "[오류] 적설하중 고려 옵션이 설정이 되어 있지 않아서 기능을 수행할 수 없습니다.\n\n[해석] > [하중설정] > "
    "[기본하중설정]의 일반사항 탭에 \"적설하중 고려\"에서 \"적설하중\"을 체크하십시오.";
constexpr const char* kWindOffText =
    "[오류] 풍하중 고려 옵션이 설정이 되어 있지 않아서 기능을 수행할 수 없습니다.\n\n[해석] > [하중설정] > "
    "[기본하중설정]의 일반사항 탭에 \"수평하중 고려\"에서 \"풍하중\"을 체크하십시오.";

// The wizard is shown: its fields in, the answer's over them; the result code.
int RunWizard(const char* kind, T_DLG_FIELDS& f) {
  ModalRequest req;
  req.kind = kind;
  req.params = f;
  const ModalResult r = RunModal(req);
  for (const auto& [k, v] : r.values) f[k] = v;
  // Every code other than IDOK counts as a close, so callers have two outcomes to handle.
  return r.code == IDOK ? IDOK : IDCANCEL;
}

// The set being edited takes the selected members.
void TakeSelection(std::vector<CUIntArray>& sets, int nCurSet, const CUIntArray& keys) {
  // A negative index means no set is being edited, and the selection is dropped.
  if (nCurSet < 0) return;
  if (sets.size() <= static_cast<size_t>(nCurSet)) sets.resize(static_cast<size_t>(nCurSet) + 1);
  // The selection replaces the members of the set instead of joining them; an empty selection
  // therefore empties the set.
  sets[static_cast<size_t>(nCurSet)] = keys;
}

// The load control record: a model without one has every load switched off.
T_LDCT_D LoadSettings() {
  T_LDCT_D rec;
  if (DB_CDataBase* pDB = edit::ModelDB())
    if (const CClassLdct* p = pDB->GetTable<CClassLdct>()) p->Get(1, rec);
  return rec;
}

// ESC of the input line ends the input only while a wizard command runs; back to normal
// however the command ends.
void EscapeEndsInput(CCommandHelper& h, BOOL bOn) {
  if (CCommandLineEdit* pLine = h.GetCommandLineEdit()) pLine->SetEscapeEndsInput(bOn);
}

// Without an input line the answer is false, and the command goes on as after an ordinary input.
bool LastKeyWasEscape(CCommandHelper& h) {
  CCommandLineEdit* pLine = h.GetCommandLineEdit();
  return pLine && pLine->IsEscapePressed();
}

// The members of the set selected in the modelling view.
void SelectSet(const std::vector<CUIntArray>& sets, int nCurSet) {
  CViewCtrl* pCtrl = edit::ModelViewCtrl();
  if (!pCtrl || nCurSet < 0 || static_cast<size_t>(nCurSet) >= sets.size()) return;
  pCtrl->SelectMemb(nullptr, sets[static_cast<size_t>(nCurSet)], 0, 0, 1, 1, 1, 1, 1);
}

// The snow wizard's record: its sets and load in kN/m² (the record keeps the current units).
void ReadSnowWizard(T_SNOW_WIZARD_DLG_D& data) {
  DB_CDataBase* pDB = edit::ModelDB();
  const CClassSnwz* pSnwz = pDB ? pDB->GetTable<CClassSnwz>() : nullptr;
  const T_SNWZ_D* pRec = pSnwz ? pSnwz->Find(CClassSnwz::kKey) : nullptr;
  // Without a stored record the data keep the values the caller initialized them with.
  if (!pRec) return;
  data.aMembSets = pRec->memberSets;
  data.dLoad = CUnitCtrl::ConvValueCurUnit2TgtUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_M,
                                                   CUnitCtrl::KIND_PRESSURE, pRec->dLoad);
}

// Turns the load from kN/m² back into the current units, the reverse of ReadSnowWizard. FALSE
// means the table is not there or the replacement was refused.
BOOL WriteSnowWizard(const T_SNOW_WIZARD_DLG_D& data) {
  DB_CDataBase* pDB = edit::ModelDB();
  CClassSnwz* pSnwz = pDB ? pDB->GetTable<CClassSnwz>() : nullptr;
  if (!pSnwz) return FALSE;
  T_SNWZ_D rec;
  rec.memberSets = data.aMembSets;
  rec.dLoad = CUnitCtrl::ConvValueTgtUnit2CurUnit(T_DOC_SETTINGS::FORCE_KN, T_DOC_SETTINGS::LENGTH_M,
                                                  CUnitCtrl::KIND_PRESSURE, data.dLoad);
  const T_SNWZ_D* pOld = pSnwz->Find(CClassSnwz::kKey);
  // An OK that changed nothing counts as success without a replacement in the model.
  if (pOld && *pOld == rec) return TRUE;
  return pSnwz->TR_Replace(CClassSnwz::kKey, rec);
}

}  // namespace

CSnowLoadWizardDlg::CSnowLoadWizardDlg(void* /*pParent*/) {}

// Call it after SetData: it uses the set index found there, and a later SetData would overwrite
// the members taken.
void CSnowLoadWizardDlg::SetSelectedMemb(const CUIntArray& keys) { TakeSelection(m_data.aMembSets, m_data.nCurSet, keys); }

// One showing of the wizard. On a close the sets and the load stay as SetData gave them; on OK the
// accepted fields are in m_data for GetData.
int CSnowLoadWizardDlg::DoModal() {
  // The request of the previous showing is done; left set, it would be taken for a new one.
  m_data.bSelectMemb = 0;
  T_DLG_FIELDS f{{"select", "0"}, {"load", createdlg::Num(m_data.dLoad)}};
  wizard::PutSets(f, m_data.nCurSet, m_data.aMembSets);
  const int nResult = RunWizard(kClassName, f);
  if (nResult != IDOK) return nResult;
  createdlg::ReadInt(f, "select", m_data.bSelectMemb);
  double dLoad = m_data.dLoad;
  // Read into a copy first, so that a negative, infinite or NaN load never reaches the data.
  if (createdlg::ReadNum(f, "load", dLoad) && std::isfinite(dLoad) && dLoad >= 0.0) m_data.dLoad = dLoad;
  wizard::GetSets(f, m_data.nCurSet, m_data.aMembSets);
  return IDOK;
}

CWindLoadWizardDlg::CWindLoadWizardDlg(void* /*pParent*/) {}

// The set index lies in m_dlg here, not beside the sets as in the snow wizard, so SetData has to
// come first with both records.
void CWindLoadWizardDlg::SetSelectedMemb(const CUIntArray& keys) { TakeSelection(m_data.aMembSets, m_dlg.nCurSet, keys); }

// Works as the snow wizard's showing does, with two possible requests, selection and measurement,
// that the command reads from m_dlg afterwards.
int CWindLoadWizardDlg::DoModal() {
  m_dlg.bSelectMemb = 0;
  m_dlg.bMeasure = 0;
  T_DLG_FIELDS f{{"select", "0"},
                 {"measure", "0"},
                 {"target", std::to_string(m_dlg.nMeasureTarget)},
                 {"stld", std::to_string(m_data.nStldK)}};
  for (int i = 0; i < T_WIND_WIZARD_D::kValueCount; ++i) f["value" + std::to_string(i)] = createdlg::Num(m_data.dValue[i]);
  wizard::PutSets(f, m_dlg.nCurSet, m_data.aMembSets);
  const int nResult = RunWizard(kClassName, f);
  if (nResult != IDOK) return nResult;
  createdlg::ReadInt(f, "select", m_dlg.bSelectMemb);
  createdlg::ReadInt(f, "measure", m_dlg.bMeasure);
  int n = m_dlg.nMeasureTarget;
  // The target is an index into the measured values, so one outside 0 to kValueCount - 1 keeps the
  // former target.
  if (createdlg::ReadInt(f, "target", n) && n >= 0 && n < T_WIND_WIZARD_D::kValueCount) m_dlg.nMeasureTarget = n;
  for (int i = 0; i < T_WIND_WIZARD_D::kValueCount; ++i) createdlg::ReadNum(f, ("value" + std::to_string(i)).c_str(), m_data.dValue[i]);
  if (createdlg::ReadInt(f, "stld", n) && n >= 0) m_data.nStldK = static_cast<UINT>(n);
  wizard::GetSets(f, m_dlg.nCurSet, m_data.aMembSets);
  return IDOK;
}

// Runs once per showing of the wizard. Step 0 checks the switch and loads the data, 1 is the first
// showing, 2 follows a member selection. Between calls m_snowWizard holds the edits, and the model
// gets them only at an OK without a request.
int CCommandHelper::CmdSnowLoadWizard(const std::string* /*text*/) {
  if (m_nStep == 0 && !LoadSettings().bSnowLoad) {
    AfxMessageBox(kSnowOffText);
    return 0;
  }
  EscapeEndsInput(*this, TRUE);
  // Registered on every call, so the input line gets its normal ESC back even when the command
  // ends somewhere other than the bottom of this function.
  SetEndRestore([this] { EscapeEndsInput(*this, FALSE); });
  if (m_nStep == 0) {
    m_nStep = 1;
    m_snowWizard.Initialize();
    ReadSnowWizard(m_snowWizard);
  }
  // Taken before the input line is emptied and the wizard is shown.
  const bool bEscape = LastKeyWasEscape(*this);
  CSnowLoadWizardDlg dlg;
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(m_aWizardSelMemb, 1);
  dlg.SetData(m_snowWizard);
  // bSelectMemb still holds the request of the last showing. After ESC the view's selection is not
  // taken over and the set keeps its members.
  if (m_snowWizard.bSelectMemb && !bEscape) dlg.SetSelectedMemb(m_aWizardSelMemb);
  edit::ShowPromptKey(*this, "IDS_MAIN_DIALOG_INPUT");
  if (CCommandLineEdit* pLine = GetCommandLineEdit()) pLine->SetInputText("");
  if (dlg.DoModal() == IDOK) {
    dlg.GetData(m_snowWizard);
    if (m_snowWizard.bSelectMemb && edit::ModelViewCtrl()) {
      // The view then shows the members of the edited set, so the user changes that set instead of
      // starting from an unrelated selection.
      ClearSelection();
      SelectSet(m_snowWizard.aMembSets, m_snowWizard.nCurSet);
      if (m_nStep == 1) m_nStep = 2;
      SetWaiting(TRUE);
      edit::ShowPromptKey(*this, "IDS_MAIN_SELECT_MEMBER");
      return 1;
    }
    // A selection was asked for but there is no model view to select in: the command gives up
    // without storing.
    if (m_snowWizard.bSelectMemb) return 0;
    WriteSnowWizard(m_snowWizard);
  }
  // The wizard's OK without a request ends the command as its close does.
  EscapeEndsInput(*this, FALSE);
  EndCommand(FALSE, TRUE);
  return 1;
}

// Follows the snow command, with a measurement as a second reason to close the wizard. While
// bMeasure is set, the calls go to CmdDistanceMeasure first, and the wizard returns when that is
// finished or ESC was pressed.
int CCommandHelper::CmdWindLoadWizard(const std::string* text) {
  if (m_nStep == 0 && !LoadSettings().bWindLoad) {
    AfxMessageBox(kWindOffText);
    return 0;
  }
  EscapeEndsInput(*this, TRUE);
  SetEndRestore([this] { EscapeEndsInput(*this, FALSE); });
  if (m_nStep == 0) {
    m_nStep = 1;
    m_windWizard.Initialize();
    m_windWizardDlg = {};
    DB_CDataBase* pDB = edit::ModelDB();
    T_WLWZ_D stored;
    const CClassWlwz* pWlwz = pDB ? pDB->GetTable<CClassWlwz>() : nullptr;
    // A stored record supplies the values; the search for a default load case below runs only
    // without one.
    if (pWlwz && pWlwz->Get(stored)) {
      std::copy(stored.nValue.begin(), stored.nValue.end(), m_windWizard.nValue);
      std::copy(stored.dValue.begin(), stored.dValue.end(), m_windWizard.dValue);
    } else if (const CClassWind* pWind = pDB ? pDB->GetTable<CClassWind>() : nullptr) {
      std::vector<UINT> keys;
      pWind->GetWindKeyList(keys, 0);
      // There is no break, so when several wind cases at exactly 90 degrees and not reversed
      // exist, the last key in the list wins.
      for (UINT k : keys)
        if (!pWind->IsReverseDirectionWind(k) && pWind->GetAngleFromStldK(k) == 90.0) m_windWizard.nStldK = k;
    }
  }
  const bool bEscape = LastKeyWasEscape(*this);
  if (m_windWizardDlg.bMeasure) {
    if (!bEscape) {
      CmdDistanceMeasure(text);
      // The measurement moves the same m_nStep: above 0 it still wants input, and the wizard stays
      // closed.
      if (m_nStep > 0) return 1;
    } else {
      // ESC gives up the measurement, so point input is switched off here before the wizard comes
      // back.
      edit::SetPointInput(0, 0);
    }
    m_windWizardDlg.bMeasure = 0;
    // A step left at 0 by the finished measurement would make the next call start afresh and
    // initialize the wizard's data again.
    m_nStep = 2;
  }
  CWindLoadWizardDlg dlg;
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(m_aWizardSelMemb, 1);
  dlg.SetData(m_windWizard, m_windWizardDlg);
  if (m_windWizardDlg.bSelectMemb && !bEscape) dlg.SetSelectedMemb(m_aWizardSelMemb);
  edit::ShowPromptKey(*this, "IDS_MAIN_DIALOG_INPUT");
  if (CCommandLineEdit* pLine = GetCommandLineEdit()) pLine->SetInputText("");
  if (dlg.DoModal() == IDOK) {
    dlg.GetData(m_windWizard, m_windWizardDlg);
    if (m_windWizardDlg.bSelectMemb) {
      if (!edit::ModelViewCtrl()) return 0;
      ClearSelection();
      SelectSet(m_windWizard.aMembSets, m_windWizardDlg.nCurSet);
      if (m_nStep == 1) m_nStep = 2;
      SetWaiting(TRUE);
      edit::ShowPromptKey(*this, "IDS_MAIN_SELECT_MEMBER");
      return 1;
    }
    if (m_windWizardDlg.bMeasure) {
      // The measurement starts from step 1 and without text; its later inputs reach it through the
      // bMeasure branch above.
      m_nStep = 1;
      SetWaiting(TRUE);
      CmdDistanceMeasure(nullptr);
      return 1;
    }
  }
  EscapeEndsInput(*this, FALSE);
  EndCommand(FALSE, TRUE);
  return 1;
}
