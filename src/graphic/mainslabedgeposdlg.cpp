/*
 * Sets the condition of one slab edge as a single database step. OnRunMemberNumber checks the
 * typed member and attaches it to the preview; a pick there stores the edge index and runs
 * ApplyEdgeCondition, which combines it with the checked radio and the preview's slab. Both take
 * their database from DB(). OnUpdate closes the window when committed change codes concern the
 * member states.
 */
#include "mainslabedgeposdlg.h"

#include "platform/base/modal.h"
#include "platform/base/strparser.h"
#include "platform/base/usagecounter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmstt.h"
#include "platform/db/classsegm.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"

namespace {

CMainSlabEdgePosDlg* g_pOpen = nullptr;

}  // namespace

CMainSlabEdgePosDlg::CMainSlabEdgePosDlg() {
  m_preview.SetPickHandler([this](int nEdge) {
    m_nPickedEdge = nEdge;
    ApplyEdgeCondition();
  });
}

CMainSlabEdgePosDlg::~CMainSlabEdgePosDlg() {
  // Compared first, so that a modal dialog going away leaves the open modeless one registered.
  if (g_pOpen == this) g_pOpen = nullptr;
}

const std::vector<UINT>& CMainSlabEdgePosDlg::GetRadioIds() {
  static const std::vector<UINT> ids = {IDC_RADIO_PIN, IDC_RADIO_FIXED, IDC_RADIO_FREE, IDC_RADIO_AUTO};
  return ids;
}

const char* CMainSlabEdgePosDlg::GetControlText(UINT nID) {
  switch (nID) {
    case IDC_STATIC_SLAB:
      return "슬래브선택:";
    case IDC_STATIC_OUTLINE:
      return "외곽형성:";
    case IDC_RADIO_PIN:
      return "핀";
    case IDC_RADIO_FIXED:
      return "고정";
    case IDC_RADIO_FREE:
      return "자유단";
    case IDC_RADIO_AUTO:
      return "자동";
    case IDC_STATIC_PICK:
      return "외곽선택";
    case IDC_SELECT:
      return "...";
    default:
      return "";
  }
}

void CMainSlabEdgePosDlg::SetDataBase(DB_CDataBase* pDB) {
  m_pDB = pDB;
  m_preview.SetDataBase(pDB);
}

// Looked up on each call, so without a database of its own the dialog follows whichever document
// is open; null when there is neither.
DB_CDataBase* CMainSlabEdgePosDlg::DB() const {
  if (m_pDB) return m_pDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

BOOL CMainSlabEdgePosDlg::IsOpen() { return g_pOpen ? TRUE : FALSE; }

CMainSlabEdgePosDlg* CMainSlabEdgePosDlg::OpenInstance() { return g_pOpen; }

void CMainSlabEdgePosDlg::OnModelessCreated() { g_pOpen = this; }

void CMainSlabEdgePosDlg::OnWindowDestroyed() {
  m_bWindowAlive = FALSE;
  if (g_pOpen == this) g_pOpen = nullptr;
}

void CMainSlabEdgePosDlg::OnInitDialog() {
  m_bWindowAlive = TRUE;
  m_nCheckedRadio = 0;
  // Cleared before attaching, because AttachSlab below is given the slab the preview holds.
  m_preview.SetSlab(0);
  int w = 0, h = 0;
  if (I3DGraphicWndHost* pHost = m_pHost ? m_pHost->GetPreviewHost(w, h) : nullptr)
    m_preview.AttachSlab(pHost, w, h, m_preview.GetSlab());
}

// Unreadable text and a member that is not a slab raise a message; a number of zero or less, an
// unknown member or a missing segment ends silently. In all these cases the preview keeps its
// former slab. The result is 0 either way.
LRESULT CMainSlabEdgePosDlg::OnRunMemberNumber(const std::string& strText) {
  int nNo = 0;
  if (!CStrParser::GetINumber(strText, nNo)) {
    AfxMessageBoxKey("IDS_CMD_Failed_to_parse_member_number", MB_OK);
    return 0;
  }
  DB_CDataBase* pDB = DB();
  if (nNo <= 0 || !pDB) return 0;
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const UINT nKey = pMemb->GetMembKeyByNo(static_cast<UINT>(nNo));
  const T_MEMB_D* pRec = nKey ? pMemb->Find(nKey) : nullptr;
  if (!pRec) return 0;
  if (!CClassMemb::IsSlab(static_cast<UINT>(pRec->nMembType))) {
    AfxMessageBoxKey("IDS_CMD_You_have_to_select_a_slab_member", MB_OK);
    return 0;
  }
  const CClassSegm* pSegm = pDB->GetTable<CClassSegm>();
  std::vector<UINT> keys;
  if (!pSegm) return 0;
  pSegm->GetKeyListOfMemb(nKey, keys);
  // One listed segment that does not exist stops the change of picture; an empty list passes, so a
  // slab without segments can still be shown.
  for (UINT k : keys)
    if (!pSegm->Exist(k)) return 0;
  int w = 0, h = 0;
  I3DGraphicWndHost* pHost = m_pHost ? m_pHost->GetPreviewHost(w, h) : nullptr;
  m_preview.AttachSlab(pHost, w, h, nKey);
  m_preview.ClearHotEdge();
  return 0;
}

void CMainSlabEdgePosDlg::ApplyEdgeCondition() {
  // No reported radio (-1) is treated as index 1, the fixed condition.
  const int nRadio = m_nCheckedRadio < 0 ? 1 : m_nCheckedRadio;
  DB_CDataBase* pDB = DB();
  CClassSegm* pSegm = pDB ? pDB->GetTable<CClassSegm>() : nullptr;
  if (!pSegm) return;
  // A slab without segments gets the one of its outline first: taken back with the step when
  // the pick changes nothing.
  CDBCommandGuard step(pDB, std::string("수정 : ") + pSegm->GetDataName(), 0, CClassSegm::UR_SEGM_MFD);
  std::vector<UINT> keys;
  if (!pSegm->GetSegmOfMemb(m_preview.GetSlab(), keys)) {
    step.Cancel();
    return;
  }
  int nEdge = m_nPickedEdge;
  bool bChanged = false;
  // The picked index runs on across the segments, so each one passed over takes its edge count
  // off. With segments of 4 and 3 edges, pick 5 leaves 1 after the first and so means the second
  // segment's edge 1. An index beyond the last edge changes nothing, and the step is cancelled.
  for (UINT k : keys) {
    T_SEGM_D seg;
    if (!pSegm->Get(k, seg)) {
      step.Cancel();
      return;
    }
    const int nCount = static_cast<int>(seg.conditions.size());
    if (nEdge >= nCount) {
      nEdge -= nCount;
      continue;
    }
    int& cond = seg.conditions[static_cast<size_t>(nEdge)];
    int& flag = seg.autoFlags[static_cast<size_t>(nEdge)];
    // The automatic choice sets only the flag; the stored condition stays as it was.
    if (nRadio == 3) {
      bChanged = flag != 1;
      flag = 1;
    } else {
      const int nCond = nRadio == 0 ? T_SEGM_D::EDGE_PIN : nRadio == 2 ? T_SEGM_D::EDGE_FREE : T_SEGM_D::EDGE_FIXED;
      // The flag counts as well: choosing fixed on an edge that is already fixed but automatic is
      // still a change, since the flag goes from 1 to 0.
      bChanged = cond != nCond || flag != 0;
      cond = nCond;
      flag = 0;
    }
    // A refused write is treated as no change, so the step is cancelled below.
    if (bChanged && !pSegm->TR_Modify(k, seg)) bChanged = false;
    nEdge = -1;
    break;
  }
  if (!bChanged) step.Cancel();
  // Reached also when the pick changed nothing, but not from the early returns above.
  IUsageCounter::Use(kUsageKey, 1);
}

bool CMainSlabEdgePosDlg::CheckCommittedChanges(const CObject* pHint) {
  // A null hint or one of another type gives null here, so such updates leave the dialog open.
  const auto* pCodes = dynamic_cast<const T_UPDATE_UNDOCODES*>(pHint);
  if (!pCodes) return false;
  for (int code : pCodes->codes)
    if (CClassMstt::IsChangeCode(code)) return true;
  return false;
}

void CMainSlabEdgePosDlg::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  if (lHint != 0 && lHint != 1 && lHint != 3) return;
  if (!m_bWindowAlive || !m_pHost) return;
  if (CheckCommittedChanges(pHint)) m_pHost->DestroyDialog();
}
