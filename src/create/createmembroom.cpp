/*
 * Lays a floor finish over a rectangle, a polygon or selected members. Each answer goes through
 * Run: a fresh start clears the selection and the finish record, an empty answer or the keyword
 * opens the dialog, and the input kind it leaves decides where later answers go. Closed polygons
 * reach AssignByLines through the assigner registered by the base class, so m_finish must still
 * hold the dialog's choice then. Both kinds of region are assigned in one transaction, committed
 * only for a non-zero result.
 */
#include "createmembroom.h"

#include <functional>

#include "platform/base/msgdll.h"
#include "platform/db/classfmat.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembbypline.h"
#include "src/create/createmembarea.h"
#include "src/create/finishmatldlg.h"

namespace {

constexpr UINT kFinishCmd = 177;
constexpr int kFinishType = 312;

BOOL MakeRoomParam(T_MODELER2_PARAM_MEMB& param) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  if (!pView || !pDB || !pDB->GetClassStor()) return FALSE;
  param.Initialize();
  param.nStorK = pDB->GetClassStor()->GetCurStor();
  param.nMembType = kFinishType;
  param.nViewKind = pView->IsKVWStoryViewMode() ? 2 : 1;
  return TRUE;
}

int RunFinishStep(const std::function<int()>& fnAssign) {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassFnld* pFnld = pDB ? pDB->GetTable<CClassFnld>() : nullptr;
  // This also covers a missing database, as pFnld is null then. The step's name is built from the
  // table's data name, so nothing is assigned without the table.
  if (!pFnld) return 0;
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_ADD") + pFnld->GetDataName(), 2, 0, 1, CClassFnld::UR_FNLD_CMD);
  if (!pDB->BeginTransaction(&cmd)) return 0;
  const int nResult = fnAssign();
  if (nResult)
    pDB->CommitTransaction(&cmd);
  else
    pDB->RollbackTransaction(&cmd);
  return nResult;
}

}  // namespace

CCreateMembRoom::CCreateMembRoom() : CCreateMembRegion(kFinishType) { m_finish.Initialize(); }

CCreateMembRoom* CCreateMembRoom::GetInstance() {
  static CCreateMembRoom instance;
  return &instance;
}

void CCreateMembRoom::ResetForTest() {
  ResetRegionForTest();
  m_nInputKind = -1;
  m_finish.Initialize();
}

BOOL CCreateMembRoom::Run() {
  std::string text = m_strInput;
  // Kind -1 or mode 0 marks a fresh start. Selection, finish and kind are reset before the answer
  // is looked at, so nothing carries over from an earlier run.
  if (m_nInputKind == -1 || m_pState->nInputMode == 0) {
    CViewCtrl* pViewCtrl = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetViewCtrl() : nullptr;
    if (!pViewCtrl) return FALSE;
    pViewCtrl->UnselectAll(nullptr, TRUE);
    m_finish.Initialize();
    m_nInputKind = 0;
  }
  const bool bKeyword = CCreateMembArea::IsOwnKeyword(text, "FA");
  // The kinds listed below offer their answers to the selection keywords first. Kinds 3 and 4 are
  // left out, so their text goes on to the region input.
  const int k = m_nInputKind;
  if (!bKeyword && !text.empty() && (k == 1 || k == 2 || k == 6 || k == 7 || k == 8) &&
      m_util.RunSelectKeyword(text))
    return TRUE;
  if (bKeyword || text.empty()) {
    m_util.ShowPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_DIALOG_INPUT"));
    // OK goes on to the region; Cancel or closing ends the command.
    if (CCmdFinishMatl_AssignDlg::DoModal(m_finish, m_nInputKind) != IDOK) return FALSE;
    // A count of 0 makes the region branches below start over, and the emptied text keeps the
    // keyword from being read as a first point.
    m_nStepCount = 0;
    text.clear();
  }

  if (m_nInputKind == 3) {
    InputText(m_nCmdID, text);
    if (m_nStepCount == 0) {
      StartRect(TRUE);
    } else if (m_nStepCount == 1) {
      AskDiagonalCorner();
    } else {
      AssignByRect();
    }
  } else if (m_nInputKind == 4) {
    RunPolygonStep(*m_pState, m_nStepCount, m_nCmdID, text);
  } else {
    m_util.SetInputParamType(0, 0);
    m_util.ShowPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_SELECT_MEMBER"));
    CCommandHelper::GetInstance()->SetWaiting(TRUE);
  }
  return TRUE;
}

BOOL CCreateMembRoom::StartRect(BOOL bPrompt) {
  BeginRectInput();
  // The count goes up by one instead of being set, so callers must bring it to 0 first. Started
  // from 2 it would become 3, and the next corner would go straight to AssignByRect.
  ++m_nStepCount;
  if (bPrompt) m_util.ShowPrompt("첫 번째 모서리 점 지정 : ");
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  const CClassFmat* pFmat = pDB ? pDB->GetTable<CClassFmat>() : nullptr;
  T_FMAT_D mat;
  // The input has already begun here, so FALSE only says that the current finish could not be
  // printed; Run and AssignByRect ignore it.
  if (!pFmat || !pFmat->Get(m_finish.nFmatK, mat)) return FALSE;
  m_util.PrintLine(FormatC("현재 마감 : %s (DL: %.3f, LL: %.3f)", mat.strName.c_str(), mat.dDL, mat.dLL));
  return TRUE;
}

int CCreateMembRoom::AssignByRect() {
  std::vector<T_POINT3D> picks;
  if (m_pState->GetPickedPoints(picks) != 2) return 0;
  // The picks are already copied, because StartRect clears them. The zero lets it count to 1,
  // ready for the first corner of the next rectangle.
  m_nStepCount = 0;
  StartRect(TRUE);
  if (!CDBDoc::m_pDBDoc) return 0;
  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(picks[0], p1);
  m_util.ToGlobalPoint(picks[1], p2);
  T_MODELER2_PARAM_MEMB param;
  if (!MakeRoomParam(param)) return 0;
  return RunFinishStep(
      [&] { return CModeler2::Instance().TR_AssignFinishByRect(p1, p2, param, m_finish.nFmatK, 0); });
}

int CCreateMembRoom::AssignByLines(std::vector<T_LINE_G> lines) {
  if (!CDBDoc::m_pDBDoc) return 0;
  // The lines came by value, so dropping some leaves the caller's outline alone.
  CCreateMembArea::DropZeroLines(lines);
  T_MODELER2_PARAM_MEMB param;
  if (!MakeRoomParam(param)) return 0;
  return RunFinishStep(
      [&] { return CModeler2::Instance().TR_AssignFinishByLines(lines, param, m_finish.nFmatK, 0); });
}

int CCommandHelper::CmdAssignFinish(const std::string* text) {
  CCreateMembRoom* pCreator = CCreateMembRoom::GetInstance();
  pCreator->SetCommandInput(kFinishCmd, text ? *text : std::string(), m_nStep);
  if (!pCreator->Run()) {
    EndCommand(FALSE, TRUE);
    return 0;
  }
  const int nMode = pCreator->GetInputMode();
  // Mode 0 is stored as 1 so that a running command does not fall back to step 0; a mode of 5 is
  // stored as it is.
  m_nStep = nMode == 0 ? 1 : nMode;
  return 1;
}
