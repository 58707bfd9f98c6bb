// Openings in an inclined slab (command 130 in input mode 2): two plan points give the
// opening's width along the slab's lowest level edge; its height H and its distance d from the
// floor are measured vertically from that edge, and the four corners are then carried up the
// slope onto the slab's plane.
#include <cmath>
#include <vector>

#include "platform/base/modal.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/flagctrl.h"
#include "platform/db/geomfunc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembby2pick.h"

namespace {

constexpr const char* kNoTargetSlab = "[오류] 대상 Slab를 찾지 못했습니다.";

const CClassMemb* Members() {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  return pDB ? pDB->GetClassMemb() : nullptr;
}

}  // namespace

// Returns the first slab in record order that holds both points, or 0 when none does. Two points
// lying in different slabs therefore find nothing, even if each is inside one.
UINT CCLCreateMembBy2Pick::FindTargetSlab(const T_POINT3D& p1, const T_POINT3D& p2, UINT nStorK) {
  const CClassMemb* pMemb = Members();
  if (!pMemb) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  for (const auto& [key, rec] : pMemb->GetRecords()) {
    if (rec.nStorK != nStorK || (rec.nMembType != CClassMemb::MEMB_SLAB && rec.nMembType != 315)) continue;
    // A slab standing upright takes no opening drawn in plan.
    T_POINT3D normal;
    if (!pMemb->GetSlabNormal(key, normal) || std::fabs(normal.z) < 1e-9) continue;
    std::vector<T_POINT3D> outline;
    if (!pMemb->GetPontDList3D(key, outline)) continue;
    if (CGeomFunc::IsPointInPolygon2(p1, outline, 1, tol) && CGeomFunc::IsPointInPolygon2(p2, outline, 1, tol))
      return key;
  }
  return 0;
}

// One walk round the outline finds both the highest node and the lowest level edge. With node
// heights 0, 0, 3, 3 the first edge becomes the base and the third node the top. FALSE means the
// slab has no usable level edge to measure from.
BOOL CCLCreateMembBy2Pick::GetSlabBaseEdge(UINT nSlabK, T_POINT3D& base1, T_POINT3D& base2, T_POINT3D& top) {
  const CClassMemb* pMemb = Members();
  std::vector<T_POINT3D> nodes;
  if (!pMemb || !pMemb->GetPontDList3D(nSlabK, nodes) || nodes.size() < 2) return FALSE;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  const size_t n = nodes.size();
  top = nodes[0];
  bool bFound = false;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && nodes[i].z > top.z + tol) {
      // The edge from a node that has just become the top is no base edge.
      top = nodes[i];
      continue;
    }
    const T_POINT3D& a = nodes[i];
    // The modulo closes the ring, so the edge from the last node back to the first is looked at
    // too.
    const T_POINT3D& b = nodes[(i + 1) % n];
    if (std::fabs(a.z - b.z) > tol) continue;
    // The strict comparison keeps the first of several level edges at the same height.
    if (!bFound || a.z < base1.z) {
      base1 = a;
      base2 = b;
      bFound = true;
    }
  }
  if (!bFound) return FALSE;
  // Coinciding ends give the edge no direction, and the caller could not project points onto it.
  const bool bSame = std::fabs(base1.x - base2.x) <= tol && std::fabs(base1.y - base2.y) <= tol &&
                     std::fabs(base1.z - base2.z) <= tol;
  return bSame ? FALSE : TRUE;
}

// Returns 1 only when the modeler made the opening. Each way out goes through FinishInput, so the
// command's input is ended on failure as well.
int CCLCreateMembBy2Pick::CreateSlabOpening() {
  T_MODELER2_PARAM_MEMB param;
  if (!FillParam(param) || m_pState->GetPickCount() < 2) {
    FinishInput();
    return 0;
  }
  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(m_pState->arrPoints[0], p1);
  m_util.ToGlobalPoint(m_pState->arrPoints[1], p2);

  const UINT nSlab = FindTargetSlab(p1, p2, param.nStorK);
  T_POINT3D base1, base2, top;
  if (nSlab == 0 || !GetSlabBaseEdge(nSlab, base1, base2, top)) {
    AfxMessageBox(kNoTargetSlab);
    FinishInput();
    return 0;
  }

  // Height and distance are brought to the current unit first, because they are added to model
  // coordinates below.
  const double dHeight = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, 1, m_pState->dOpeningHeight);
  const double dBottom = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, 1, m_pState->dOpeningBottom);
  T_POINT3D foot1, foot2, footTop;
  // The picks are projected in plan onto the line of the base edge. Only their position along the
  // edge counts; how far up the slab they were picked does not.
  if (!CMathFunc::mathPLCrossPoint2D(p1, base1, base2, foot1) || !CMathFunc::mathPLCrossPoint2D(p2, base1, base2, foot2) ||
      !CMathFunc::mathPLCrossPoint2D(top, base1, base2, footTop)) {
    FinishInput();
    return 0;
  }
  // The direction points from the base edge towards the top node and is kept horizontal, so moving
  // a corner along it leaves its height unchanged.
  T_POINT3D slope{top.x - footTop.x, top.y - footTop.y, 0.0};
  T_POINT3D vx, vy, vz;
  if (!CMathFunc::mathNormalize(slope) || !Members()->calcPlaneLocalVector(nSlab, vx, vy, vz)) {
    FinishInput();
    return 0;
  }

  const double zBottom = base1.z + dBottom;
  // The rectangle first stands upright over the base edge, its corners listed in ring order so
  // that the sides do not cross. On a slab rising 1 for every 2 across, with d = 1 and H = 2, the
  // lower corners then move 2 inwards and the upper ones 6.
  const T_POINT3D drawn[4] = {{foot1.x, foot1.y, zBottom},
                              {foot2.x, foot2.y, zBottom},
                              {foot2.x, foot2.y, zBottom + dHeight},
                              {foot1.x, foot1.y, zBottom + dHeight}};
  std::vector<T_POINT3D> corners;
  for (const T_POINT3D& c : drawn) {
    T_POINT3D onPlane;
    // The plane is given by the slab's normal vz and its top node. One corner that misses it ends
    // the input before anything is created.
    if (!CMathFunc::mathIntersectPointToPlane(slope, c, vz, top, onPlane)) {
      FinishInput();
      return 0;
    }
    corners.push_back(onPlane);
  }
  const int nResult = CModeler2::Instance().TR_CreateByPolygon(corners, param, 1);
  FinishInput();
  return nResult ? 1 : 0;
}
