/*
 * Works as a state machine on the number of points picked. The early steps reset the polyline
 * collector behind m_util and push each point into it; the third point completes one arc line,
 * which MakeArc hands to the modeler. The input mode and current point live in the shared state,
 * so a step relies on the earlier ones having pushed their points. CreateArc then restarts the
 * chain from one point, whether or not the arc was made.
 */
#include "clcreatemembbyarc.h"

#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"

int CCLCreateMembByArc::EdgeMode() const { return m_pState->nInputMode == 9 ? 4 : 2; }

int CCLCreateMembByArc::CreateFromPoints() {
  switch (m_pState->GetPickCount()) {
    case 0:
      return StartArcInput();
    case 1:
      return PrepareNextArcPoint(TRUE);
    case 2:
      return PrepareThirdPoint();
    case 3:
      return CreateArc();
    default:
      return 0;
  }
}

int CCLCreateMembByArc::StartArcInput() {
  m_pState->ClearPicks();
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(0);
  m_util.ResetRelativeBasePoint();
  m_util.SetInputParamType(30, 3);
  m_util.SetPolyEdgeMode(EdgeMode());
  m_util.ShowCurrentSettings(m_nCmdID, 0);
  return TRUE;
}

int CCLCreateMembByArc::PrepareNextArcPoint(int bFlag) {
  m_util.SetInputParamType(30, 3);
  m_util.ResetPolyParamTool();
  // Read again for each arc because MakeArc may have switched the mode: after an arc by its
  // centre, mode 9 has become 8 and the edge mode goes from 4 to 2.
  m_util.SetPolyEdgeMode(EdgeMode());
  m_util.PushPolyPoint(m_pState->ptCurrent, (bFlag && !m_strInput.empty()) ? TRUE : FALSE);
  return TRUE;
}

int CCLCreateMembByArc::PrepareThirdPoint() {
  const UINT type = MembType();
  if (type == 249 || type == 250)
    m_util.PrintLine(FormatC("현재 설정 : J단 높이 = %g",
                             CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(0, 2, 1, m_pState->dJEndHeight)));
  m_util.SetInputParamType(30, 3);
  m_util.PushPolyPoint(m_pState->ptCurrent, FALSE);
  return TRUE;
}

int CCLCreateMembByArc::CreateArc() {
  const int result = MakeArc();
  // A failed arc leaves the chain at its start, ready for the next arc.
  if (!result) m_pState->ptCurrent = m_pState->arrPoints.front();
  // With the start of the next arc already stored, the one-point step would not run by itself, so
  // it is called here to load that start into the emptied collector.
  m_pState->arrPoints.assign(1, m_pState->ptCurrent);
  PrepareNextArcPoint(TRUE);
  return result;
}

int CCLCreateMembByArc::MakeArc() {
  const UINT type = MembType();
  if (!CDBDoc::m_pDBDoc) return 0;
  m_util.PushPolyPoint(m_pState->ptCurrent, FALSE);
  if (!m_util.IsPolyInputFinished()) return 0;
  T_MODELER2_PARAM_MEMB param;
  if (!FillParam(param)) return 0;
  if (type == CClassMemb::MEMB_LINEFOUND) {
    DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
    const CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
    // A zero key means there is no current section for line foundations, so nothing is created.
    param.nSectK = pSect ? pSect->GetCurSectK(CClassMemb::MEMB_LINEFOUND) : 0;
    if (param.nSectK == 0) return 0;
  }
  // An arc wall has one height along its whole length.
  if (CClassMemb::IsWall(type)) param.dTopHeight2 = param.dTopHeight1;
  std::vector<T_LINE_G> lines;
  if (m_util.GetPolyLines(lines) != 1) return 0;
  const T_LINE_G arc = lines.front();
  CModeler2& modeler = CModeler2::Instance();
  if (m_pState->nInputMode == 8) {
    T_POINT3D middle;
    if (!arc.GetLineCenter(middle)) return 0;
    if (CClassMemb::IsWall(type))
      return modeler.TR_CreateWallByPoints({arc.p1, middle, arc.p2}, param, 2, nullptr, 1, 0) ? 1 : 0;
    return modeler.TR_CreateArcBy3Points(arc.p1, middle, arc.p2, param, 1) ? 1 : 0;
  }
  int result = 0;
  if (CClassMemb::IsWall(type))
    result = modeler.TR_CreateWallByPoints({arc.p3, arc.p1, arc.p2}, param, 3, &lines, 1, 0) ? 1 : 0;
  else
    result = modeler.TR_CreateArcByCenter(arc.p3, arc.p1, arc.p2, &lines, param, 1) ? 1 : 0;
  // The end lies on the circle, not always where it was picked; the next arcs go by three points.
  m_pState->nInputMode = 8;
  // The arc is in model coordinates while the chain keeps working coordinates, hence the
  // conversion. CreateArc replaces this point with the arc's start when the result is 0.
  m_util.ToWorkingPoint(arc.p2, m_pState->ptCurrent);
  return result;
}
