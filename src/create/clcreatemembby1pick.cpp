/*
 * Makes one object from one picked point and then asks for the next. Execute filters the member
 * type of the command and passes on to CreateFromPoints, which runs by the pick count: none
 * prepares the input, one creates a node, a column or a vertical member. Clearing the picks
 * afterwards brings the count back to zero, and that is what lets the command repeat.
 */
#include "clcreatemembby1pick.h"

#include <cmath>
#include <vector>

#include "platform/db/classmemb.h"
#include "platform/db/leveloperutil.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "src/create/mainwallheightdlg.h"

namespace {
constexpr UINT MEMB_TRUSS_DIAGONAL = 252;
}  // namespace

UINT CCLCreateMembBy1Pick::MembType() const { return CCLCreateMembUtil::GetMembTypeOfCommand(m_nCmdID); }

int CCLCreateMembBy1Pick::Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* /*pTarget*/) {
  const UINT type = MembType();
  // Other member types report success without touching the picks.
  if (type != CClassMemb::MEMB_POINT && type != CClassMemb::MEMB_COLUMN && type != MEMB_TRUSS_DIAGONAL) return TRUE;
  return CreateFromPoints();
}

void CCLCreateMembBy1Pick::PrepareInput() {
  m_pState->ClearPicks();
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(0);
  m_util.ResetRelativeBasePoint();
  m_util.SetInputParamType(2, 3);
}

int CCLCreateMembBy1Pick::CreateFromPoints() {
  const int n = m_pState->GetPickCount();
  const UINT type = MembType();
  if (n == 0) {
    PrepareInput();
    if (type != CClassMemb::MEMB_POINT) m_util.ShowCurrentSettings(m_nCmdID, 0);
    return TRUE;
  }
  if (n != 1) return 0;

  T_POINT3D point;
  // Converted before PrepareInput runs, because that clears the array the point is read from.
  m_util.ToGlobalPoint(m_pState->arrPoints.front(), point);
  int result = 0;
  if (type == CClassMemb::MEMB_COLUMN) {
    T_MODELER2_PARAM_MEMB param;
    param.Initialize();
    if (m_util.FillMembParam(m_nCmdID, param)) {
      param.bPointColumn = 1;
      std::vector<UINT> keys;
      // Without the by-member option the column takes its height from the filled parameters; with
      // it, the members selected in the view decide, and without a current view nothing is made.
      if (!m_pState->bHeightByMember) {
        result = CModeler2::Instance().TR_CreateColumnByPos(point, param, keys, 1) ? 1 : 0;
      } else if (const I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) {
        std::vector<UINT> membs;
        pView->GetSelectedMembers(membs, 1);
        const CMainWallHeightDlg dlg;
        result = dlg.CreateColumnByMember(point, param, membs, keys, 1) ? 1 : 0;
      }
    }
  } else if (type == CClassMemb::MEMB_POINT) {
    T_MODELER2_PARAM_PONT param;
    param.Initialize();
    m_util.FillPontParam(param);
    UINT nKey = 0;
    result = CModeler2::Instance().TR_CreatePoint(point, param, nKey) ? 1 : 0;
  } else if (type == MEMB_TRUSS_DIAGONAL) {
    result = CreateVerticalMember(point);
  }
  // The next point makes the next object.
  PrepareInput();
  // The input is prepared again after a failed creation too, so the failed point is not kept.
  return result;
}

int CCLCreateMembBy1Pick::CreateVerticalMember(const T_POINT3D& point) {
  T_MODELER2_PARAM_MEMB param;
  param.Initialize();
  if (!m_util.FillMembParam(m_nCmdID, param)) return 0;
  if (m_pState->bHeightByMember) {
    const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return 0;
    std::vector<UINT> membs;
    pView->GetSelectedMembers(membs, 1);
    const CMainWallHeightDlg dlg;
    return dlg.CreateVerticalMembByMember(point, param, membs) ? 1 : 0;
  }
  const double h = param.dTopHeight1;
  // A height within the level tolerance would give a member with no length.
  if (std::fabs(h) < CLevelOperUtil::GetLevelTolerance()) return 0;
  // Always from the upper end to the lower one.
  T_POINT3D first = point, second = point;
  // With the point at z = 0, a height of 3 runs from 3 down to 0, and a height of -3 from 0 down
  // to -3.
  if (h > 0.0)
    first.z += h;
  else
    second.z -= std::fabs(h);
  return CModeler2::Instance().TR_CreateLineMemberBy2Pos(first, second, param, 1, nullptr, 0, 0, 0, 0, 0) ? 1 : 0;
}
