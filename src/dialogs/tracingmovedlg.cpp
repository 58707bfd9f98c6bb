/*
 * Edits the vertical position that a story record holds for a tracing line. SetTracingLine picks
 * the story and has to come before DoModal, which loads the controls' state and then sends
 * requests in a loop until a write succeeds, the user cancels or the story no longer uses the
 * line. OnOK changes only the level type and offset in a freshly read record, so the story's other
 * fields keep their current values.
 */
#include "tracingmovedlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitvaluetext.h"

namespace {
std::string TracingAnswer(const std::map<std::string, std::string>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? std::string() : it->second;
}
}  // namespace

CMainTracingMoveDlg::CMainTracingMoveDlg(void* /*pParent*/) {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc)
    if (DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB()) m_pStor = pDB->GetClassStor();
}

void CMainTracingMoveDlg::SetTracingLine(UINT nTrlnKey) {
  m_nTrlnK = nTrlnKey;
  m_nStorK = 0;
  if (!m_pStor) return;
  std::vector<UINT> keys;
  std::vector<T_STOR_D> recs;
  if (m_pStor->GetListByTrln(nTrlnKey, keys, recs) > 0) m_nStorK = keys.front();
}

BOOL CMainTracingMoveDlg::CanWrite() const {
  // The remembered key is not enough: the story may since have been deleted or given another line,
  // so the record is read again and its line compared.
  T_STOR_D rec;
  return (m_pStor && m_nTrlnK != 0 && m_pStor->Get(m_nStorK, rec) && rec.nTrlnK == m_nTrlnK) ? TRUE : FALSE;
}

void CMainTracingMoveDlg::OnInitDialog() {
  CClassStor::GetTracingLevelTypeString(m_types);
  m_nSel = -1;
  m_strOffset.clear();
  T_STOR_D rec;
  if (!CanWrite() || !m_pStor->Get(m_nStorK, rec)) return;
  // A stored type outside the list leaves -1, and the strip opens with nothing selected; with
  // three types, 2 is accepted and 3 is not.
  if (rec.nTracingLvlType >= 0 && rec.nTracingLvlType < static_cast<int>(m_types.size())) m_nSel = rec.nTracingLvlType;
  if (m_nSel == kTypeTopOffset) m_strOffset = CUnitValueText::Format(CUnitValueText::kUnitLength, rec.dTracingOffset);
}

void CMainTracingMoveDlg::OnLevelTypeChanged(int nSel) {
  m_nSel = (nSel >= 0 && nSel < static_cast<int>(m_types.size())) ? nSel : -1;
}

BOOL CMainTracingMoveDlg::OnOK() {
  T_STOR_D rec;
  if (!CanWrite() || !m_pStor->Get(m_nStorK, rec) || m_nSel < 0) return FALSE;
  // Stays 0 for the other types, so text left in the edit is neither parsed nor stored for them.
  double dOffset = 0.0;
  if (m_nSel == kTypeTopOffset && !CUnitValueText::Parse(CUnitValueText::kUnitLength, m_strOffset, dOffset))
    return FALSE;
  rec.nTracingLvlType = m_nSel;
  rec.dTracingOffset = dOffset;
  // One named step: one Undo takes it back, and a write that fails leaves the story as it was.
  CDBCommandGuard step(m_pStor->GetDB(), CMsgDll::pfuncLoadStr("IDS_MAIN_TRACING_MOVE_STEP"), 0,
                       CClassStor::UR_STOR_CMD);
  if (!m_pStor->TR_Modify(m_nStorK, rec)) {
    step.Cancel();
    return FALSE;
  }
  return step.Commit();
}

int CMainTracingMoveDlg::DoModal() {
  OnInitDialog();
  for (;;) {
    ModalRequest req;
    req.kind = kClassName;
    req.params["posX"] = std::to_string(m_nPosX);
    req.params["posY"] = std::to_string(m_nPosY);
    req.params["label"] = CMsgDll::pfuncLoadStr("IDS_MAIN_TRACING_MOVE_LABEL");
    req.params["count"] = std::to_string(m_types.size());
    for (size_t i = 0; i < m_types.size(); ++i) req.params["type" + std::to_string(i)] = m_types[i];
    req.params["sel"] = std::to_string(m_nSel);
    req.params["offset"] = m_strOffset;
    req.params["unit"] = CUnitValueText::GetUnitText(CUnitValueText::kUnitLength);
    req.params["offsetEnabled"] = IsOffsetEnabled() ? "1" : "0";
    req.params["canWrite"] = CanWrite() ? "1" : "0";
    const ModalResult r = RunModal(req);
    if (r.code != IDOK) return IDCANCEL;
    int nSel = m_nSel;
    // A missing or unreadable "sel" keeps the selection of the previous round.
    if (CUnitValueText::ParseInt(TracingAnswer(r.values, "sel"), nSel)) OnLevelTypeChanged(nSel);
    // Stored before OnOK runs, so that a text it rejects is shown again for correction.
    m_strOffset = TracingAnswer(r.values, "offset");
    if (OnOK()) return IDOK;
    // Nothing can be written while no story uses the line: the answer is taken as Escape.
    if (!CanWrite()) return IDCANCEL;
  }
}
