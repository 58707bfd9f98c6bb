/*
 * Creates members from two answers, which are points or member numbers, with a count or spacing as
 * a third answer in some modes. CreateFromPoints is a small state machine: the input mode and the
 * pick count together select whether to start, prepare the next answer or create. After creation
 * the input either chains on from one point, starts again empty, or ends with mode 0. The wall
 * height read when a start point is taken is kept in m_dStartHeight until the end point arrives,
 * so PrepareNextPoint must run between the two.
 */
#include "clcreatemembby2pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classclwz.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/create/mainwallheightdlg.h"

namespace {

constexpr UINT ID_CMD_CREATE_SLAB_OPENING = 130;
constexpr UINT ID_CMD_CREATE_CRANE_GIRDER = 153;

// A setting kept in length unit 2, in the current unit.
double StoredToCur(double v) { return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, 1, v); }
// A setting kept in length unit 2, as the command line shows it.
double StoredToShown(double v) { return CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(0, 2, 1, v); }

DB_CDataBase* ModelDB() { return CModeler2::Instance().GetDataBase(); }

}  // namespace

UINT CCLCreateMembBy2Pick::MembType() const { return CCLCreateMembUtil::GetMembTypeOfCommand(m_nCmdID); }

// Initialises before filling, so values of an earlier member cannot remain. Callers create nothing
// when it fails.
BOOL CCLCreateMembBy2Pick::FillParam(T_MODELER2_PARAM_MEMB& param) {
  param.Initialize();
  return m_util.FillMembParam(m_nCmdID, param);
}

int CCLCreateMembBy2Pick::Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) {
  return CreateFromPoints();
}

int CCLCreateMembBy2Pick::CreateFromPoints() {
  const int n = m_pState->GetPickCount();
  switch (m_pState->nInputMode) {
    // Two points, each new one chaining to the last.
    case 2:
      if (n == 0) return StartInput();
      if (n == 1) return PrepareNextPoint(TRUE);
      if (n == 2) {
        if (m_nCmdID == ID_CMD_CREATE_SLAB_OPENING) return CreateSlabOpening();
        if (m_nCmdID == ID_CMD_CREATE_CRANE_GIRDER) return CreateCraneGirder();
        return CreateTwoPointMember();
      }
      return 0;
    // Two member numbers, then the count as a third answer; all three sit in the x of the picks.
    case 3:
      if (n == 0) return StartInput();
      if (n == 1) return PrepareNextPoint(TRUE);
      if (n == 2) {
        // The count is typed.
        m_util.SetInputParamType(0, 0);
        return 1;
      }
      if (n == 3) return CreateBetweenMembers();
      return 0;
    case 14:
      if (n == 0) return StartInput();
      if (n == 1) return PrepareNextPoint(TRUE);
      // The same two picks mean the extent of a column for the column type and a rectangle of
      // members for other types.
      if (n == 2) return MembType() == CClassMemb::MEMB_COLUMN ? CreateColumnByTwoPoints() : CreateRectangle();
      return 0;
    case 15:
      if (n == 0) return StartInput();
      if (n == 1) return PrepareNextPoint(TRUE);
      if (n == 2) return CreateColumnByTwoPoints();
      return 0;
    // Starts at two picks because the members are already known when the spacing is asked for; the
    // third pick is the placeholder InputText adds with it.
    case 35:
      if (n == 2) return EndNumberInput();
      if (n == 3) return CreatePurlinGirth(TRUE);
      return 0;
    default:
      return 0;
  }
}

int CCLCreateMembBy2Pick::StartInput() {
  m_pState->ClearPicks();
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(0);
  m_util.ResetRelativeBasePoint();
  // A height left from an earlier wall must not become the start of the next one.
  m_dStartHeight = 0.0;
  if (m_pState->nInputMode == 3)
    m_util.SetInputParamType(18, 1);
  else
    m_util.SetInputParamType(2, 3);
  m_util.ShowCurrentSettings(m_nCmdID, 0);
  const UINT type = MembType();
  if (type == 214 || type == 228) {
    m_util.PrintLine(FormatC("현재 설정 : 단차이 = %g", StoredToShown(m_pState->dLevelDiff)));
  } else if (type == CClassMemb::MEMB_OPENING && m_pState->nInputMode == 2) {
    m_util.PrintLine(FormatC("현재 설정 : 개구부 높이(H) =%g, 바닥으로부터 개구부 하단까지의 거리(d) = %g",
                             StoredToShown(m_pState->dOpeningHeight), StoredToShown(m_pState->dOpeningBottom)));
  }
  return TRUE;
}

int CCLCreateMembBy2Pick::PrepareNextPoint(int bFlag) {
  const UINT type = MembType();
  // The height the wall-height dialog gives now is the wall's height at its start. Only walls
  // use it, so only walls ask (the filling repeats its notices for every other type).
  m_dStartHeight = 0.0;
  if (CClassMemb::IsWall(type)) {
    T_MODELER2_PARAM_MEMB param;
    // Example: the dialog gives 3 when the first point is taken and 4 at the second, so the wall
    // runs from 3 to 4. The chained call then reads 4 as the start of the next wall.
    if (FillParam(param)) m_dStartHeight = param.dTopHeight1;
  }
  switch (m_pState->nInputMode) {
    case 3:
      m_util.SetInputParamType(18, 1);
      break;
    case 14:
      m_util.SetInputParamType(type == CClassMemb::MEMB_COLUMN ? 28 : 27, 3);
      m_util.SetRelativeBasePoint(m_pState->ptCurrent);
      break;
    case 15:
      m_util.SetInputParamType(29, 3);
      m_util.SetRelativeBasePoint(m_pState->ptCurrent);
      break;
    default:
      if (type == 249 || type == 250)
        m_util.PrintLine(FormatC("현재 설정 : J단 높이 = %g", StoredToShown(m_pState->dJEndHeight)));
      m_util.SetInputParamType(30, 3);
      m_util.ResetPolyParamTool();
      m_util.SetPolyEdgeMode(1);
      // The last argument is true only when the caller passes a non-zero flag and the current
      // answer has text. After a failed creation ContinueChain passes 0.
      m_util.PushPolyPoint(m_pState->ptCurrent, (bFlag && !m_strInput.empty()) ? TRUE : FALSE);
      break;
  }
  return TRUE;
}

// Mode 0 matches no case in CreateFromPoints, so further answers create nothing until a new mode
// is set.
void CCLCreateMembBy2Pick::FinishInput() {
  m_pState->nInputMode = 0;
  m_pState->ClearPicks();
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(0);
  m_util.ResetRelativeBasePoint();
  m_dStartHeight = 0.0;
  m_util.SetInputParamType(0, 0);
}

void CCLCreateMembBy2Pick::ContinueChain(int bCreated) {
  // After a success the next member starts at ptCurrent; after a failure ptCurrent goes back to
  // the first pick, so the same member can be tried again. The pick has to be read before the
  // array is replaced below.
  if (!bCreated && !m_pState->arrPoints.empty()) m_pState->ptCurrent = m_pState->arrPoints.front();
  m_pState->arrPoints.assign(1, m_pState->ptCurrent);
  PrepareNextPoint(bCreated);
}

// Fills the parameters, adapts them to the member type, then picks the model call. Whatever the
// result, the input is left ready: openings end it, other types chain on.
int CCLCreateMembBy2Pick::CreateTwoPointMember() {
  const UINT type = MembType();
  T_MODELER2_PARAM_MEMB param;
  int result = 0;
  if (FillParam(param)) {
    T_POINT3D p1, p2;
    m_util.ToGlobalPoint(m_pState->arrPoints[0], p1);
    m_util.ToGlobalPoint(m_pState->arrPoints[1], p2);
    bool bRefused = false;
    if (type == CClassMemb::MEMB_OPENING) {
      param.dOpeningHeight = StoredToCur(m_pState->dOpeningHeight);
      const double bottom = StoredToCur(m_pState->dOpeningBottom);
      // Both ends are raised by the distance from the floor to the lower edge, so the line passed
      // on is the bottom of the opening.
      p1.z += bottom;
      p2.z += bottom;
    } else if (type == 214 || type == 228) {
      param.dLevelDiff = StoredToCur(m_pState->dLevelDiff);
    } else if (type == 249 || type == 250) {
      param.dJEndHeight = StoredToCur(m_pState->dJEndHeight);
    } else if (CClassMemb::IsWall(type) && !m_pState->bHeightByMember) {
      // The height at the first point is the start's, the height now the end's.
      param.dTopHeight2 = param.dTopHeight1;
      // The filled dTopHeight1 is the height now, so it has to be moved to the end before the
      // stored start height replaces it.
      param.dTopHeight1 = m_dStartHeight;
      // One end may be zero, which gives a wall running out to a point; only zero at both ends is
      // refused, since such a wall has no area.
      if (param.dTopHeight1 == 0.0 && param.dTopHeight2 == 0.0) {
        AfxMessageBoxKey("IDS_MAIN_ERR_WALL_HEIGHT_ZERO", MB_OK);
        bRefused = true;
      }
    }

    if (bRefused) {
      result = 0;
    } else if (!CClassMemb::IsWall(type) && type != CClassMemb::MEMB_OPENING) {
      if (type == CClassMemb::MEMB_LINEFOUND) {
        DB_CDataBase* pDB = ModelDB();
        CDBCommand cmd(pDB);
        cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 2, CClassMemb::UR_MEMB_CMD);
        // This type is created inside a command opened here: a missing current section or a failed
        // creation cancels it, and only a success is committed.
        if (pDB && pDB->BeginCommand(&cmd)) {
          const CClassSect* pSect = pDB->GetTable<CClassSect>();
          const UINT nSectK = pSect ? pSect->GetCurSectK(CClassMemb::MEMB_LINEFOUND) : 0;
          std::vector<UINT> keys;
          if (nSectK != 0 && CModeler2::Instance().TR_CreateLineFoundBy2Pos(p1, p2, param.nStorK, nSectK, keys, 0)) {
            result = pDB->CommitCommand(&cmd) ? 1 : 0;
          } else {
            pDB->CancelCommand(&cmd);
          }
        }
      } else {
        // Truss chords and diagonals are made the same way in truss edit mode.
        result = CModeler2::Instance().TR_CreateLineMemberBy2Pos(p1, p2, param, 1, nullptr, 0, 0, 0, 0, 0) ? 1 : 0;
      }
    } else if (CClassMemb::IsWall(type) && m_pState->bHeightByMember) {
      // The wall height comes from the members selected in the view, so without a current view no
      // wall is made.
      if (const I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) {
        std::vector<UINT> membs;
        pView->GetSelectedMembers(membs, 1);
        T_LINE_G wall;
        wall.SetLine(p1, p2);
        const CMainWallHeightDlg dlg;
        result = dlg.CreateWallByMember(wall, param, membs) ? 1 : 0;
      }
    } else {
      // Reached by openings and by walls whose height comes from the dialog.
      result = CModeler2::Instance().TR_CreateWallByPoints({p1, p2}, param, 1, nullptr, 1, 0) ? 1 : 0;
    }
  }

  if (type == CClassMemb::MEMB_OPENING) {
    // An opening ends the command's input.
    FinishInput();
    m_util.ShowWallHeightDlg(FALSE);
    return result;
  }
  ContinueChain(result);
  return result;
}

// Makes a girder and enters it in the current crane's list. Section and crane are checked before
// the command is opened, so a refusal leaves nothing to cancel.
int CCLCreateMembBy2Pick::CreateCraneGirder() {
  T_MODELER2_PARAM_MEMB param;
  if (!FillParam(param)) return 0;
  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(m_pState->arrPoints[0], p1);
  m_util.ToGlobalPoint(m_pState->arrPoints[1], p2);

  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return 0;
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  T_SECT_D sect;
  if (!pSect || !pSect->Get(param.nSectK, sect)) {
    m_util.PrintLine("[오류] 단면이 설정되어 있지 않습니다.");
    return 0;
  }
  if (sect.nKind != T_SECT_D::KIND_STEEL) {
    m_util.PrintLine("[오류] 크레인 주행보는 철골 단면이어야만 합니다.");
    return 0;
  }
  // Comes after the steel test so that the user is told which of the two conditions is not met.
  if (sect.strShape != "H") {
    m_util.PrintLine("[오류] 크레인 주행보의 단면은 철골의 H형이어야 합니다.");
    return 0;
  }
  CClassClwz* pCrane = pDB->GetTable<CClassClwz>();
  const UINT nCrane = pCrane ? pCrane->GetCurClwzK() : 0;
  if (!pCrane || !pCrane->Exist(nCrane)) {
    m_util.PrintLine("[오류] 크레인 정보가 설정되어 있지 않습니다.");
    return 0;
  }

  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_CREATE_CRANE_GIRDER"), 2, 0, 1, CClassMemb::UR_MEMB_CMD);
  // Girder and crane list are changed inside one command, so both are kept or both are dropped.
  if (!pDB->BeginCommand(&cmd)) return 0;
  // The girder joins the crane's girder list. Crane loads are not generated on the girders yet.
  std::vector<UINT> keys;
  bool bOk = CModeler2::Instance().TR_CreateCraneGirderBy2Pos(p1, p2, param, keys) != 0;
  if (bOk) {
    T_CLWZ_D crane;
    bOk = pCrane->Get(nCrane, crane) != FALSE;
    if (bOk) {
      // Keys already listed are skipped, so no girder is entered twice.
      for (UINT k : keys)
        if (std::find(crane.girders.begin(), crane.girders.end(), k) == crane.girders.end()) crane.girders.push_back(k);
      // The record was read as a copy; the longer list reaches the model only through this call.
      bOk = pCrane->TR_Modify(nCrane, crane) != FALSE;
    }
  }
  ContinueChain(bOk ? 1 : 0);
  // Cancelling also removes a girder that was made when the crane record could not be read or
  // changed.
  if (!bOk) {
    pDB->CancelCommand(&cmd);
    return 0;
  }
  return pDB->CommitCommand(&cmd) ? 1 : 0;
}

int CCLCreateMembBy2Pick::CreateRectangle() {
  // A copy, because StartInput clears the picks before they are used below.
  const std::vector<T_POINT3D> points = m_pState->arrPoints;
  T_MODELER2_PARAM_MEMB param;
  const BOOL bFilled = FillParam(param);
  StartInput();
  if (!bFilled) return 0;
  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(points[0], p1);
  // The second corner takes the height of the first, so the rectangle is level even when the picks
  // lie at different heights.
  m_util.ToGlobalPoint({points[1].x, points[1].y, points[0].z}, p2);
  return CModeler2::Instance().TR_CreateByRect(p1, p2, param, 1) ? 1 : 0;
}

int CCLCreateMembBy2Pick::CreateBetweenMembers() {
  const UINT type = MembType();
  // For these types the count is turned into a spacing instead of being passed on.
  if (type == 261 || type == 262) return CreatePurlinGirth(FALSE);
  DB_CDataBase* pDB = ModelDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  int result = 0;
  T_MODELER2_PARAM_MEMB param;
  if (pMemb && FillParam(param)) {
    // InputText stored the member number as a double in x; every int fits a double exactly, so the
    // cast restores the number typed.
    const UINT k1 = pMemb->GetMembKeyByNo(static_cast<UINT>(static_cast<int>(m_pState->arrPoints[0].x)));
    const UINT k2 = pMemb->GetMembKeyByNo(static_cast<UINT>(static_cast<int>(m_pState->arrPoints[1].x)));
    const int nCount = static_cast<int>(m_pState->arrPoints[2].x);
    result = CModeler2::Instance().TR_CreateMembBetweenMembs(k1, k2, nCount, param) ? 1 : 0;
  }
  FinishInput();
  return result;
}

// Both ways of asking, by count and by spacing, end in the same model call, which takes a spacing.
int CCLCreateMembBy2Pick::CreatePurlinGirth(int bBySpacing) {
  DB_CDataBase* pDB = ModelDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return 0;
  const UINT k1 = pMemb->GetMembKeyByNo(static_cast<UINT>(static_cast<int>(m_pState->arrPoints[0].x)));
  const UINT k2 = pMemb->GetMembKeyByNo(static_cast<UINT>(static_cast<int>(m_pState->arrPoints[1].x)));
  double dSpacing = 0.0;
  if (bBySpacing) {
    dSpacing = m_pState->dSpacing;
  } else {
    const int n = static_cast<int>(m_pState->arrPoints[2].x);
    auto lengthOf = [&](UINT k) {
      T_POINT3D a, b;
      // A member without readable ends counts as length 0.
      if (!pMemb->GetLineInfo(k, a, b)) return 0.0;
      T_LINE_G l;
      l.SetLine(a, b);
      return l.GetLineLength(0);
    };
    // The shorter of the two members sets the spacing, so the row does not run past its end.
    const double length = std::min(lengthOf(k1), lengthOf(k2));
    if (n < 1) return 0;
    // n members leave n - 1 gaps: a length of 12 with n = 4 gives a spacing of 4. A single member
    // has no gap, so the full length is used and the division by zero is avoided.
    dSpacing = n == 1 ? length : length / (n - 1);
  }
  T_MODELER2_PARAM_MEMB param;
  int result = 0;
  if (FillParam(param)) result = CModeler2::Instance().TR_CreatePurlinGirth(k1, k2, dSpacing, param) ? 1 : 0;
  CCommandHelper::GetInstance()->EndCommand(FALSE, TRUE);
  FinishInput();
  return result;
}

// Creates nothing; the pick added with the spacing brings CreateFromPoints to its three-pick case.
int CCLCreateMembBy2Pick::EndNumberInput() {
  // The spacing is typed.
  m_util.SetInputParamType(0, 0);
  return TRUE;
}
