/*
 * Runs the area load command as a small step machine. Each answer goes through Run, which opens
 * the dialog on an empty answer or the keyword and then, by the chosen input kind, takes rectangle
 * corners, outline points or a member selection. A rectangle is assigned straight from Run, while
 * a closed polygon comes back through the assigner that the CCreateMembRegion constructor
 * registers. Both end in RunInStep, which wraps the modeller call in one transaction.
 */
#include "createmembarea.h"

#include <cctype>
#include <cmath>
#include <functional>

#include "platform/db/classplld.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/base/msgdll.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembbypline.h"

namespace {

constexpr UINT kAreaLoadCmd = 181;
constexpr int kAreaLoadType = 313;
constexpr const char* kStepName = "Assign Area Load";
constexpr int kPolylineMode = 4;
constexpr int kLastPolylineMode = 6;  // 4 lines, 5 arcs, 6 arc by centre

// The parameter of a region of the current story; FALSE without a current view.
BOOL MakeRegionParam(int nType, T_MODELER2_PARAM_MEMB& param) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  // All three are tested before param is touched, so a FALSE return leaves the caller's struct as
  // it was.
  if (!pView || !pDB || !pDB->GetClassStor()) return FALSE;
  param.Initialize();
  param.nMembType = nType;
  param.nViewKind = pView->IsKVWStoryViewMode() ? 2 : 1;
  param.nStorK = pDB->GetClassStor()->GetCurStor();
  return TRUE;
}

// Runs the assignment in one step named strName; the modeller's result.
int RunInStep(const std::string& strName, int nUndoCode, const std::function<int()>& fnAssign) {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  if (!pDB) return 0;
  CDBCommand cmd(pDB);
  cmd.SetCmd(strName, 2, 0, 1, nUndoCode);
  // A transaction that cannot be opened gives 0, the same value that leads to a rollback below, so
  // callers cannot tell the two apart.
  if (!pDB->BeginTransaction(&cmd)) return 0;
  const int nResult = fnAssign();
  if (nResult)
    pDB->CommitTransaction(&cmd);
  else
    pDB->RollbackTransaction(&cmd);
  return nResult;
}

}  // namespace

void CCreateMembArea::CopyPolylineFields(const T_CLCREATE_STATE& from, T_CLCREATE_STATE& to) {
  to.nInputMode = from.nInputMode;
  to.arrPoints = from.arrPoints;
  to.ptCurrent = from.ptCurrent;
  to.nSegments = from.nSegments;
  to.strOption = from.strOption;
}

void CCreateMembArea::DropZeroLines(std::vector<T_LINE_G>& lines) {
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Walking from the back means an erase shifts only lines already tested. The test comes before
  // the decrement: an empty vector ends at once, and three lines are visited as 2, 1, 0.
  for (size_t i = lines.size(); i-- > 0;) {
    const T_POINT3D& a = lines[i].p1;
    const T_POINT3D& b = lines[i].p2;
    // Each axis is compared on its own, so with a tolerance of 1 a line from (0,0,0) to (1,1,0) is
    // dropped although it is about 1.41 long.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool CCreateMembArea::IsOwnKeyword(const std::string& text, const char* keyword) {
  // Blanks and tabs go and letters are upper-cased, so " a l" matches "AL"; the keyword itself
  // must be passed in capitals without blanks. The cast to unsigned char keeps toupper defined for
  // bytes above 127.
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\t') t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t == keyword;
}

void RunPolygonStep(T_CLCREATE_STATE& own, int& nStepCount, UINT nCmdID,
                    std::string text) {
  CCLCreateMembManager* pManager = CCLCreateMembManager::GetInstance();
  T_CLCREATE_STATE& managed = *pManager->GetStatePtr();
  CCreateMembArea::CopyPolylineFields(own, managed);
  int nMode = own.nInputMode;
  // Modes 4 to 6 mean an outline is in progress. With a step count of 5 and a mode of 7 the picks
  // are dropped and the mode returns to 4, but text is kept and still goes through
  // UpdateInputMode.
  if (nStepCount > 0 && (nMode < kPolylineMode || nMode > kLastPolylineMode)) {
    // The last outline was closed: this answer starts the next one.
    own.ClearPicks();
    own.nInputMode = nMode = kPolylineMode;
    CCreateMembArea::CopyPolylineFields(own, managed);
  }
  if (nStepCount > 0) {
    pManager->UpdateInputMode(nCmdID, text, nMode);
  } else {
    // The first step takes no answer: text is emptied so that leftover command input is not read
    // as a point.
    nMode = kPolylineMode;
    own.ClearPicks();
    CCreateMembArea::CopyPolylineFields(own, managed);
    text.clear();
  }
  // The mode settled above goes into both states, so the manager's prompt and the creator over own
  // work from the same value.
  managed.nInputMode = nMode;
  own.nInputMode = nMode;
  ++nStepCount;
  CCLCreateMembUtil().ShowPrompt(pManager->MakePrompt(nCmdID, text, nMode));
  CCLCreateMembByPLine pline(&own);
  pline.InputText(nCmdID, text);
  pline.Execute(nCmdID, text, nullptr);
}

CCreateMembRegion::CCreateMembRegion(UINT nMembType) : CCLCreateMembBase(&m_ownState) {
  // The lambda keeps this, so a creator must live as long as the assigner can be called; the
  // GetInstance objects are function statics for that reason. AssignByLines is virtual and must
  // not be called before construction ends.
  CCLCreateMembByPLine::SetOutlineAssigner(
      nMembType, [this](const std::vector<T_LINE_G>& lines) { return AssignByLines(lines); });
}

void CCreateMembRegion::ResetRegionForTest() {
  *m_pState = T_CLCREATE_STATE{};
  m_aMembs.clear();
  m_nStepCount = 0;
}

void CCreateMembRegion::BeginRectInput() {
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(0);
  m_util.ResetRelativeBasePoint();
  m_pState->ClearPicks();
  m_util.SetInputParamType(2, 3);
}

void CCreateMembRegion::AskDiagonalCorner() {
  m_util.SetInputParamType(27, 3);
  m_util.SetRelativeBasePoint(m_pState->ptCurrent);
  // A count of 2 sends the next answer to the assigning branch of Run.
  m_nStepCount = 2;
  m_util.ShowPrompt("대각선 모서리 점 지정 : ");
}

CCreateMembArea::CCreateMembArea() : CCreateMembRegion(kAreaLoadType) { m_data.Initialize(); }

CCreateMembArea* CCreateMembArea::GetInstance() {
  static CCreateMembArea instance;
  return &instance;
}

void CCreateMembArea::ResetForTest() {
  ResetRegionForTest();
  m_nDialogValue = -1;
  m_data.Initialize();
}

void CCreateMembArea::StartRect() {
  BeginRectInput();
  m_nStepCount = 1;
}

BOOL CCreateMembArea::Run() {
  std::string text = m_strInput;
  // Kinds 10 and 11 are what the switch below turns 4 and 3 into once the command waits for a
  // selection; only then is an answer offered as a selection keyword.
  const bool bSelecting = m_data.nInputKind == 10 || m_data.nInputKind == 11;
  // The command's own keyword comes first: it is never a selection keyword nor a point.
  const bool bKeyword = IsOwnKeyword(text, "AL");
  if (!bKeyword && bSelecting && !text.empty() && m_util.RunSelectKeyword(text)) return TRUE;
  if (bKeyword || text.empty()) {
    m_util.ShowPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_DIALOG_INPUT"));
    if (CCmdAreaLoad_AssignDlg::DoModal(m_data, m_nDialogValue) != 1) return FALSE;
    m_nStepCount = 0;
    text.clear();
  }

  switch (m_data.nInputKind) {
    case 1:
      InputText(m_nCmdID, text);
      // After the dialog the count is 0 and the rectangle starts, making it 1. The first corner
      // makes it 2, the second assigns, and AssignByRect leaves 1 again for the next rectangle.
      if (m_nStepCount == 0) {
        StartRect();
        m_util.ShowPromptWithAnswer("첫 번째 점 지정 : ", text);
      } else if (m_nStepCount == 1) {
        AskDiagonalCorner();
      } else {
        AssignByRect();
      }
      break;
    case 2:
      RunPolygonStep(*m_pState, m_nStepCount, m_nCmdID, text);
      break;
    case 3:
    case 11:
      m_data.nInputKind = 11;
      CCommandHelper::GetInstance()->SetWaiting(TRUE);
      break;
    case 4:
    case 10:
      m_data.nInputKind = 10;
      CCommandHelper::GetInstance()->SetWaiting(TRUE);
      break;
    default:
      m_aMembs.clear();
      return FALSE;
  }
  return TRUE;
}

int CCreateMembArea::AssignByRect() {
  std::vector<T_POINT3D> picks;
  // The picks are copied out before StartRect, which clears them. Without exactly two the count
  // stays at 2, so the next answer comes back here.
  if (m_pState->GetPickedPoints(picks) != 2) return 0;
  StartRect();
  m_util.ShowPromptWithAnswer("첫 번째 점 지정 : ", m_strInput);
  if (!CDBDoc::m_pDBDoc) return 0;
  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(picks[0], p1);
  m_util.ToGlobalPoint(picks[1], p2);
  T_MODELER2_PARAM_MEMB param;
  if (!MakeRegionParam(kAreaLoadType, param)) return 0;
  return RunInStep(kStepName, CClassPlld::UR_PLLD_CMD, [&] {
    return CModeler2::Instance().TR_AssignAreaLoadByRect(p1, p2, param, m_data.dValue, m_data.nNumber, 0);
  });
}

int CCreateMembArea::AssignByLines(std::vector<T_LINE_G> lines) {
  if (!CDBDoc::m_pDBDoc) return 0;
  DropZeroLines(lines);
  T_MODELER2_PARAM_MEMB param;
  if (!MakeRegionParam(kAreaLoadType, param)) return 0;
  return RunInStep(kStepName, CClassPlld::UR_PLLD_CMD, [&] {
    return CModeler2::Instance().TR_AssignAreaLoadByLines(lines, param, m_data.dValue, m_data.nNumber, 0);
  });
}

int CCommandHelper::CmdAssignAreaLoad(const std::string* text) {
  CCreateMembArea* pCreator = CCreateMembArea::GetInstance();
  pCreator->SetCommandInput(kAreaLoadCmd, text ? *text : std::string(), m_nStep);
  if (!pCreator->Run()) {
    EndCommand(FALSE, TRUE);
    return 0;
  }
  const int nMode = pCreator->GetInputMode();
  // Mode 0 is stored as step 1, since step 0 is read elsewhere, as in SetCreateHeightByMember, as
  // no command running.
  m_nStep = nMode == 0 ? 1 : nMode;
  return 1;
}
