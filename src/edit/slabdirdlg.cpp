/*
 * Runs the two modal slab dialogs, rebar direction and load direction, as loops of showings. Each
 * loop sends the controls out as text fields, takes the answer back into them and acts on the
 * button, until an action yields a result code. OnInitDialog fills the controls from m_data, so
 * the caller must set the record before DoModal; ReadControls copies them back before a pick, a
 * selection or an Apply. Apply writes the slabs of the record to the model and then empties its
 * key list. A pick or selection request leaves as IDCANCEL with its flag set in m_data, where the
 * calling command looks for it.
 */
#include "slabdirdlg.h"

#include <algorithm>
#include <optional>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/usagecounter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsdir.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "src/create/sectdlg.h"
#include "src/edit/editselect.h"

namespace slabdlg {

// The first entry is the one both dialogs show when the record brings no angle for the list.
const std::vector<std::string>& AngleList() {
  static const std::vector<std::string> list{"0", "30", "45", "60", "90"};
  return list;
}

// The order is that of nLoadType: 0 is the one-way slab, 1 the two-way slab.
const std::vector<std::string>& LoadTypeList() {
  static const std::vector<std::string> list{"1방향 슬래브", "2방향 슬래브"};
  return list;
}

double ReadAngle(const std::string& text) { return edit::LeadingNumber(text); }

}  // namespace slabdlg

namespace {

// One showing of a dialog: the answer's values merged over the fields; the button pressed
// ("button"), or "1" for OK and "2" for close.
std::string RunRound(const char* kind, T_DLG_FIELDS& fields) {
  ModalRequest req;
  req.kind = kind;
  req.params = fields;
  const ModalResult r = RunModal(req);
  for (const auto& [k, v] : r.values) fields[k] = v;
  // Looked up in the answer itself, not in the merged fields. A missing or empty button falls back
  // to the result code.
  auto it = r.values.find("button");
  if (it != r.values.end() && !it->second.empty()) return it->second;
  return r.code == IDOK ? "1" : "2";
}

std::string Flag(BOOL b) { return b ? "1" : "0"; }

// The parts the two slab dialogs share over their records (slabs, pick and selection flags).

// Neither a pick nor a selection pending as the dialog opens.
template <class TData>
void ClearRequests(TData& data) {
  data.bSelectMemb = 0;
  data.bPickPoints = 0;
}

// The slabs stay in the record: the dialog opened again after the pick applies to them.
template <class TData>
int RequestPickPoints(TData& data) {
  // IDCANCEL alone would read as a plain close; the flag tells the command to ask for two points
  // and open the dialog again.
  data.bPickPoints = 1;
  return IDCANCEL;
}

template <class TData>
int RequestSelectMembers(TData& data) {
  // The coming selection replaces these slabs, so none of them may remain in the record.
  data.aMembKeys.clear();
  data.bSelectMemb = 1;
  return IDCANCEL;
}

// FALSE, with the message, when the record holds no slab.
template <class TData>
BOOL HasSlabs(const TData& data) {
  if (data.aMembKeys.empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER");
    return FALSE;
  }
  return TRUE;
}

// The dialog's answer to the button of one round: the pick and selection close it, apply and a
// refused OK show it again (nothing), OK closes it with IDOK, anything else with IDCANCEL.
template <class TDlg>
std::optional<int> AnswerButton(TDlg& dlg, const std::string& button) {
  // Both requests return a code at once, which ends the DoModal loop without storing anything in
  // the model.
  if (button == "1761") return dlg.OnPickPoints();
  if (button == "1721") return dlg.OnSelectMembers();
  if (button == "174") {
    // The result is not needed: stored or refused, the dialog is shown again.
    dlg.Apply();
    return std::nullopt;
  }
  if (button == "1") {
    if (dlg.OnOK()) return IDOK;
    return std::nullopt;
  }
  return IDCANCEL;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rebar direction

CMainSlabDirDefDlg::CMainSlabDirDefDlg(void* /*pParent*/) {}

// Mode 0 has no angle of its own, 1 takes it from the list and 2 from the edit field. A record
// with mode 1 and 45 degrees opens with "45" in the list; with mode 2 the 45 goes to the edit
// field.
void CMainSlabDirDefDlg::OnInitDialog() {
  m_strCombo = slabdlg::AngleList().front();
  m_nMode = std::clamp(m_data.nDirMode, 0, 2);
  if (m_nMode == 1 && m_data.dAngle != 0.0) m_strCombo = FormatC("%g", m_data.dAngle);
  if (m_nMode == 2) m_dEdit = m_data.dAngle;
  ClearRequests(m_data);
}

// In mode 0 the record's angle is left as it was.
void CMainSlabDirDefDlg::ReadControls() {
  m_data.nDirMode = m_nMode;
  if (m_nMode == 1) m_data.dAngle = slabdlg::ReadAngle(m_strCombo);
  if (m_nMode == 2) m_data.dAngle = m_dEdit;
}

int CMainSlabDirDefDlg::OnPickPoints() {
  ReadControls();
  return RequestPickPoints(m_data);
}

int CMainSlabDirDefDlg::OnSelectMembers() {
  ReadControls();
  return RequestSelectMembers(m_data);
}

// Stores the direction for all slabs of the record in one replacement. FALSE leaves the slabs in
// the record, so the user can try again.
BOOL CMainSlabDirDefDlg::Apply() {
  ReadControls();
  if (!HasSlabs(m_data)) return FALSE;
  DB_CDataBase* pDB = edit::ModelDB();
  CClassSdir* pSdir = pDB ? pDB->GetTable<CClassSdir>() : nullptr;
  if (!pSdir) return FALSE;
  std::vector<T_SDIR_D> recs;
  for (UINT k : m_data.aMembKeys) {
    T_SDIR_D rec;
    // A slab without a direction record starts from an initialized one; an existing record keeps
    // its other fields.
    if (!pSdir->Get(k, rec)) rec.Initialize();
    // Modes 1 and 2 differ only in where the angle was entered, so both are stored as kind 1. Mode
    // 0 stores kind 0 and leaves the record's angle alone.
    rec.nKind = m_data.nDirMode == 0 ? 0 : 1;
    if (m_data.nDirMode != 0) rec.dAngle = m_data.dAngle;
    recs.push_back(rec);
  }
  if (!pSdir->TR_Replace(m_data.aMembKeys, recs, 1)) {
    AfxMessageBoxKey("IDS_SLABDIR_ERR_NOT_STORED");
    return FALSE;
  }
  // Stored slabs leave the record, so another Apply or OK right after this one is refused with the
  // message.
  m_data.aMembKeys.clear();
  return TRUE;
}

// A refused replacement keeps the dialog open with its slabs.
BOOL CMainSlabDirDefDlg::OnOK() {
  if (!HasSlabs(m_data)) return FALSE;
  if (!Apply()) return FALSE;
  if (!m_aResultKeys.empty()) {
    // std::unique removes only neighbouring duplicates, hence the sort; each slab is then handed
    // over once.
    std::sort(m_aResultKeys.begin(), m_aResultKeys.end());
    m_aResultKeys.erase(std::unique(m_aResultKeys.begin(), m_aResultKeys.end()), m_aResultKeys.end());
    if (DB_CDataBase* pDB = edit::ModelDB())
      if (const CClassSdir* pSdir = pDB->GetTable<CClassSdir>()) pSdir->ChangeSlabAnalResult(m_aResultKeys);
    m_aResultKeys.clear();
  }
  return TRUE;
}

// The fields are rebuilt from the controls in every round, so after an Apply or a refused OK the
// dialog shows what the user entered last.
int CMainSlabDirDefDlg::DoModal() {
  OnInitDialog();
  for (;;) {
    T_DLG_FIELDS f{{"mode", std::to_string(m_nMode)},
                   {"angle", m_strCombo},
                   {"edit", createdlg::Num(m_dEdit)},
                   {"comboEnabled", Flag(IsComboEnabled())},
                   {"editEnabled", Flag(IsEditEnabled())},
                   {"keys", std::to_string(m_data.aMembKeys.size())}};
    const std::string button = RunRound(kClassName, f);
    int nMode = m_nMode;
    // Controls are updated before the button is answered, because the handlers read them through
    // ReadControls.
    if (createdlg::ReadInt(f, "mode", nMode)) m_nMode = std::clamp(nMode, 0, 2);
    m_strCombo = createdlg::Get(f, "angle");
    createdlg::ReadNum(f, "edit", m_dEdit);
    if (const std::optional<int> nAnswer = AnswerButton(*this, button)) return *nAnswer;
  }
}

// ---------------------------------------------------------------------------------------------
// Load direction

CMainSlabLoadingTypeDlg::CMainSlabLoadingTypeDlg(void* /*pParent*/) {}

// Keeps the picture in step with the load type, so set the type through here; values outside 0 and
// 1 go to the nearer one.
void CMainSlabLoadingTypeDlg::OnSelchangeLoadType(int nLoadType) {
  m_nLoadType = std::clamp(nLoadType, 0, 1);
  m_nPicture = m_nLoadType == 0 ? IDB_ONE_WAY : IDB_TWO_WAY;
}

// The modes are numbered differently from the rebar dialog: here 0 is the angle list and 1 the
// edit field.
void CMainSlabLoadingTypeDlg::OnInitDialog() {
  OnSelchangeLoadType(0);
  OnSelchangeLoadType(m_data.nLoadType);
  m_strCombo = slabdlg::AngleList().front();
  m_nMode = std::clamp(m_data.nDirMode, 0, 1);
  if (m_nMode == 1) m_dEdit = m_data.dAngle;
  if (m_nMode == 0 && m_data.dAngle != 0.0) m_strCombo = FormatC("%g", m_data.dAngle);
  ClearRequests(m_data);
}

void CMainSlabLoadingTypeDlg::ReadControls() {
  m_data.nLoadType = m_nLoadType;
  m_data.nDirMode = m_nMode;
  // Both modes carry an angle here, so the record's angle is overwritten each time.
  m_data.dAngle = m_nMode == 0 ? slabdlg::ReadAngle(m_strCombo) : m_dEdit;
}

int CMainSlabLoadingTypeDlg::OnPickPoints() {
  ReadControls();
  return RequestPickPoints(m_data);
}

int CMainSlabLoadingTypeDlg::OnSelectMembers() {
  ReadControls();
  return RequestSelectMembers(m_data);
}

// Changes the members themselves inside one database command, unlike the rebar dialog, which
// replaces separate direction records.
BOOL CMainSlabLoadingTypeDlg::Apply() {
  ReadControls();
  if (!HasSlabs(m_data)) return FALSE;
  DB_CDataBase* pDB = edit::ModelDB();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  std::vector<T_MEMB_D> recs;
  for (UINT k : m_data.aMembKeys) {
    T_MEMB_D rec;
    // All records are collected before the command begins, so a slab that is not found ends the
    // Apply with the model unchanged.
    if (!pMemb->Get(k, rec)) return FALSE;
    rec.nSlabLoadType = m_data.nLoadType == 0 ? 0 : 1;
    rec.dLoadDirAngle = m_data.dAngle;
    recs.push_back(rec);
  }
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_CHANGE") + pMemb->GetDataName(), 2, 0, 6, CClassMemb::UR_MEMB_CMD);
  // A command once begun must be closed: committed after a successful change, cancelled after a
  // failed one.
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  BOOL bDone = pMemb->TR_Modify(m_data.aMembKeys, recs);
  if (bDone) {
    IUsageCounter::Use("SLDIR", 1);
    bDone = pDB->CommitCommand(&cmd);
  } else {
    pDB->CancelCommand(&cmd);
  }
  // Reached after a commit and a cancel alike; the early returns above keep the slabs.
  m_data.aMembKeys.clear();
  return bDone;
}

BOOL CMainSlabLoadingTypeDlg::OnOK() {
  if (!HasSlabs(m_data)) return FALSE;
  Apply();
  return TRUE;
}

int CMainSlabLoadingTypeDlg::DoModal() {
  OnInitDialog();
  for (;;) {
    T_DLG_FIELDS f{{"loadType", std::to_string(m_nLoadType)},
                   {"mode", std::to_string(m_nMode)},
                   {"angle", m_strCombo},
                   {"edit", createdlg::Num(m_dEdit)},
                   {"picture", std::to_string(m_nPicture)},
                   {"directionEnabled", Flag(IsDirectionEnabled())},
                   {"comboEnabled", Flag(IsComboEnabled())},
                   {"editEnabled", Flag(IsEditEnabled())},
                   {"keys", std::to_string(m_data.aMembKeys.size())}};
    const std::string button = RunRound(kClassName, f);
    int n = m_nLoadType;
    // Goes through the handler instead of setting the member, so the next round sends the matching
    // picture.
    if (createdlg::ReadInt(f, "loadType", n)) OnSelchangeLoadType(n);
    n = m_nMode;
    if (createdlg::ReadInt(f, "mode", n)) m_nMode = std::clamp(n, 0, 1);
    m_strCombo = createdlg::Get(f, "angle");
    createdlg::ReadNum(f, "edit", m_dEdit);
    if (const std::optional<int> nAnswer = AnswerButton(*this, button)) return *nAnswer;
  }
}
