/*
 * Shortens the selected line pile groups by one length at each end. The lengths are typed into a
 * dialog or measured in the view: a measure button closes the dialog with IDOK, the command feeds
 * the following answers to CmdDistanceMeasure, and then the dialog opens again. The record
 * m_pileLengthReduce carries lengths, piles and measure flag between these passes. Apply changes
 * the model while the dialog is still open.
 */
#include "pilelengthreduce.h"

#include <cstdlib>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/viewctrl.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"

namespace {

constexpr int kLinePileType = 224;

CMainPileLengthReduceDlg*& RunningSlot() {
  static CMainPileLengthReduceDlg* p = nullptr;
  return p;
}

}  // namespace

CMainPileLengthReduceDlg::CMainPileLengthReduceDlg(const T_PILE_LENGTH_REDUCE_DLG_D& data) : m_data(data) {}

CMainPileLengthReduceDlg* CMainPileLengthReduceDlg::GetRunning() { return RunningSlot(); }

int CMainPileLengthReduceDlg::DoModal() {
  CMainPileLengthReduceDlg* previous = RunningSlot();
  RunningSlot() = this;
  m_bClosed = false;
  m_nResult = IDCANCEL;
  OnInitDialog();
  ModalRequest req;
  req.kind = kClassName;
  req.caption = "파일 영역 조정";
  RunModal(req);
  RunningSlot() = previous;
  return m_bClosed ? m_nResult : IDCANCEL;
}

void CMainPileLengthReduceDlg::EndDialog(int nResult) {
  m_bClosed = true;
  m_nResult = nResult;
}

void CMainPileLengthReduceDlg::OnInitDialog() {
  m_strLeft = FormatC("%g", m_data.d1);
  m_strRight = FormatC("%g", m_data.d2);
  // A flag left set would go back to the command's record and send its next call straight into the
  // distance steps.
  m_data.n1 = 0;
}

void CMainPileLengthReduceDlg::ReadEdits() {
  m_data.d1 = std::atof(m_strLeft.c_str());
  m_data.d2 = std::atof(m_strRight.c_str());
}

void CMainPileLengthReduceDlg::OnApplyButton() {
  ReadEdits();
  Apply();
}

void CMainPileLengthReduceDlg::OnOK() {
  ReadEdits();
  // IDCANCEL ends the command after a successful apply, as IDOK is kept for the measure buttons.
  // On failure the dialog stays open.
  if (Apply()) EndDialog(IDCANCEL);
}

void CMainPileLengthReduceDlg::OnMeasureLeft() {
  m_data.d1 = 0.0;
  // The other edit is read as well, so a length typed there is not lost while this one is
  // measured.
  m_data.d2 = std::atof(m_strRight.c_str());
  m_data.n1 = 1;
  m_data.n2 = 0;
  EndDialog(IDOK);
}

void CMainPileLengthReduceDlg::OnMeasureRight() {
  m_data.d1 = std::atof(m_strLeft.c_str());
  m_data.d2 = 0.0;
  m_data.n1 = 1;
  m_data.n2 = 1;
  EndDialog(IDOK);
}

BOOL CMainPileLengthReduceDlg::Apply() {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  std::vector<UINT> keys(m_data.aPileKeys.begin(), m_data.aPileKeys.end());
  if (pMemb) pMemb->FilterByMembType(kLinePileType, keys);
  if (!pMemb || keys.empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER");
    return FALSE;
  }
  // The dialog takes a shortening as a positive length and the call expects the opposite sign: 300
  // is passed as -300.
  return CModeler2::Instance().TR_AdjustPileArea(keys, m_data.d1 * -1.0, m_data.d2 * -1.0, 1) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// PileLengthReduce

int CCommandHelper::CmdPileLengthReduce(const std::string* text) {
  T_PILE_LENGTH_REDUCE_DLG_D& data = m_pileLengthReduce;
  CCommandLineEdit* pEdit = CCLCreateMembUtil::GetCommandLineEdit();
  // ESC only clears the line and answers empty, so that a measurement can be left.
  if (pEdit) pEdit->SetEscapeEndsInput(TRUE);
  SetWaiting(TRUE);
  // The selection is read only on the first call, so later passes keep the same piles.
  if (m_nStep == 0) {
    m_nStep = 1;
    // However the command ends, ESC ends the input again.
    SetEndRestore([] {
      if (CCommandLineEdit* p = CCLCreateMembUtil::GetCommandLineEdit()) p->SetEscapeEndsInput(FALSE);
    });
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return FALSE;
    std::vector<UINT> keys;
    pView->GetSelectedMembers(keys, 1);
    data.aPileKeys.assign(keys.begin(), keys.end());
  }
  const bool bEscape = pEdit && pEdit->IsEscapePressed();
  if (bEscape) m_nStep = 1;
  if (data.n1 && !bEscape) {
    CmdDistanceMeasure(text);
    // Step 0 means the measurement is done. The command itself goes on, so it takes a non-zero
    // step again before the dialog reopens.
    if (m_nStep > 0) return TRUE;
    m_nStep = 2;
  }

  CMainPileLengthReduceDlg dlg(data);
  SetPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_DIALOG_INPUT"));
  if (pEdit) pEdit->SetInputText("");
  const int nResult = dlg.DoModal();
  data = dlg.GetData();
  if (nResult == IDOK) {
    if (data.n1) {
      m_nStep = 1;
      SetWaiting(TRUE);
      // A null text starts the measurement; the answers arrive in later calls through the branch
      // above.
      CmdDistanceMeasure(nullptr);
    }
    return TRUE;
  }
  EndCommand(FALSE, TRUE);
  if (pEdit) pEdit->SetEscapeEndsInput(FALSE);
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    // These are the keys taken at step 0, unfiltered, so they can include members that Apply
    // skipped.
    const std::vector<UINT> membs(data.aPileKeys.begin(), data.aPileKeys.end());
    const std::vector<UINT> none;
    pDoc->GetViewCtrl()->Select(nullptr, &none, &membs, &none, &none);
  }
  return 0;
}
