// Columns by their outline in the two-point creator (input modes 14 and 15), and the placement
// rule they share with the polygon columns of the polyline creator.
#include "createcolumnbyoutline.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classdmln.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/geomctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembby2pick.h"
#include "src/create/mainwallheightdlg.h"

namespace {

constexpr int kModeRectangle = 14;
constexpr int kModeCircle = 15;

double CurToMm(double v) { return CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_LENGTH, v); }
double MmToCur(double v) { return CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 0, CUnitCtrl::KIND_LENGTH, v); }

}  // namespace

// Looks for the tracing-line point within the outline that lies nearest to its centre. The column
// is inserted there, and offs carries the displacement back to the centre, so the body stays where
// it was drawn. Without tracing lines or candidates the insert point is the centre, with no
// offset, and the result is still TRUE; FALSE comes only from a failed local frame.
BOOL GetOutlineInsertPoint(const T_POINT3D& centre, const T_POINT3D& p1, const T_POINT3D& p2, double dFrameAngle,
                           double dColumnAngle, T_POINT3D& insert, T_OFFS_D& offs) {
  offs.Initialize();
  insert = centre;
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln) return TRUE;

  std::vector<T_POINT2D> polygon;
  CCLCreateMembBase::MakeSearchPolygon(polygon, p1, p2, dFrameAngle, CUnitCtrl::ConvValueTgtUnit2CurUnit(3, 0, 1, 1));
  std::vector<T_POINT3D> corners;
  for (const T_POINT2D& c : polygon) corners.push_back({c.x, c.y, p1.z});
  std::vector<UINT> lines;
  if (pDmln->GetTracingLineByPolygon(corners, lines, 1) == 0) return TRUE;

  std::vector<T_POINT2D> candidates;
  // The cross centres are a fallback, collected only when the lines give no intersection.
  if (CCLCreateMembBase::CollectTracingIntersections(candidates, lines, polygon) == 0)
    CCLCreateMembBase::CollectTracingCrossCentres(candidates, lines, polygon);

  double best = std::numeric_limits<double>::max();
  for (const T_POINT2D& c : candidates) {
    const double d = std::hypot(c.x - centre.x, c.y - centre.y);
    // Only a greater distance is skipped, so among equally near candidates the last one wins.
    if (d > best) continue;
    best = d;
    // A candidate less than 1 mm from the centre counts as the centre itself, which avoids a tiny
    // offset. Any offset set by an earlier candidate is cleared.
    if (CurToMm(d) < 1.0) {
      insert = centre;
      offs.Initialize();
      return TRUE;
    }
    double axes[3][3];
    // The frame runs along a vertical line, so the column's own axis is local x, and the plan
    // displacement ends up in local y and z.
    if (!CGeomCtrl::CalcFrameLocalVector({centre.x, centre.y, 0.0}, {centre.x, centre.y, 1.0}, dColumnAngle, axes))
      return FALSE;
    // The vector points from the candidate to the centre: with the centre at (1000, 0) and the
    // candidate at (900, 0) it is (100, 0, 0) before it is turned into the local axes.
    double x = centre.x - c.x, y = centre.y - c.y, z = 0.0;
    CMathFunc::mathGCS2UCS(x, y, z, axes);
    offs.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
    offs.dEcc1 = y;
    offs.dEcc2 = z;
    insert = {c.x, c.y, centre.z};
  }
  return TRUE;
}

// Parameters, points and mode are taken before StartInput, so the creation does not depend on what
// that call does to them. The input restarts even when the parameters could not be filled or there
// are not two points. Section, column and offset are then made in one command, so a failure in any
// of these steps cancels them together.
int CCLCreateMembBy2Pick::CreateColumnByTwoPoints() {
  T_MODELER2_PARAM_MEMB param;
  const BOOL bFilled = FillParam(param);
  const std::vector<T_POINT3D> points = m_pState->arrPoints;
  const int nMode = m_pState->nInputMode;
  StartInput();
  if (!bFilled || points.size() != 2) return FALSE;

  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 2, CClassMemb::UR_MEMB_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;

  if (nMode == kModeRectangle) param.dAngle = CModeler2::Instance().GetRectAngle(points[0], points[1]);
  // Remembered so that a failed creation can put back the user's current column section; success
  // does not restore it.
  const UINT nSavedSect = pSect->GetCurSectK(CClassMemb::MEMB_COLUMN);
  // Whatever failed, the creation failed: the cancel's own success is no result.
  auto fail = [&] {
    pSect->SetCurSectK(nSavedSect, CClassMemb::MEMB_COLUMN);
    pDB->CancelCommand(&cmd);
    return FALSE;
  };
  // The section is measured from the points as picked, before they are converted to global
  // coordinates for the placement.
  param.nSectK = FindOrAddColumnSection(nMode, points[0], points[1], param.dAngle);
  if (param.nSectK == 0) return fail();

  T_POINT3D p1, p2;
  m_util.ToGlobalPoint(points[0], p1);
  m_util.ToGlobalPoint(points[1], p2);
  T_POINT3D centre = p1;
  T_POINT3D lo = p1, hi = p2;
  if (nMode == kModeRectangle) {
    centre = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p1.z};
  } else {
    // For a circle the first point is the centre and the second lies on the circumference. With
    // (0, 0) and (300, 400) the radius is 500, and the search box runs from (-500, -500) to (500,
    // 500).
    const double r = std::hypot(p2.x - p1.x, p2.y - p1.y);
    lo = {p1.x - r, p1.y - r, p1.z};
    hi = {p1.x + r, p1.y + r, p1.z};
  }
  T_POINT3D insert;
  T_OFFS_D offs;
  // A column angle of 90 stands for an unturned rectangle, hence the 90 taken off for the search
  // frame.
  if (!GetOutlineInsertPoint(centre, lo, hi, nMode == kModeRectangle ? param.dAngle - 90.0 : 0.0, param.dAngle,
                             insert, offs))
    return fail();

  std::vector<UINT> keys;
  BOOL bCreated = FALSE;
  if (!m_pState->bHeightByMember) {
    bCreated = CModeler2::Instance().TR_CreateColumnByPos(insert, param, keys, 0) ? TRUE : FALSE;
  } else {
    const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return fail();
    std::vector<UINT> membs;
    pView->GetSelectedMembers(membs, 1);
    const CMainWallHeightDlg dlg;
    // The column's height comes from the selected members here, instead of from param as in the
    // other branch.
    bCreated = dlg.CreateColumnByMember(insert, param, membs, keys, 0);
  }
  if (!bCreated || keys.empty()) return fail();
  // An offset record is written only when there is a displacement. It belongs to the same command,
  // so a column whose offset cannot be stored is not kept.
  if (offs.dEcc1 != 0.0 || offs.dEcc2 != 0.0) {
    CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
    if (!pOffs || !pOffs->TR_Add(keys, {offs}, 0)) return fail();
  }
  if (!pDB->CommitCommand(&cmd)) return FALSE;
  m_util.ShowCurrentSettings(m_nCmdID, 0);
  return TRUE;
}

// Returns the key of a concrete column section of the drawn size, adding one when none matches, or
// 0 on failure. The add needs the command that the caller has opened.
UINT CCLCreateMembBy2Pick::FindOrAddColumnSection(int nMode, const T_POINT3D& p1, const T_POINT3D& p2,
                                                  double dAngle) {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return 0;
  double dx = CurToMm(std::fabs(p1.x - p2.x));
  double dy = CurToMm(std::fabs(p1.y - p2.y));
  if (nMode == kModeRectangle && dAngle != 90.0) {
    T_POINT3D q = p2;
    // Turning the second point back around the first gives the true sides. For a 400 by 300
    // rectangle turned by 90 degrees the second point may lie at (-300, 400); turned back, dx and
    // dy become 400 and 300 instead of 300 and 400.
    CMathFunc::mathRotate(-(dAngle - 90.0), p1, {0, 0, 1}, q);
    dx = CurToMm(std::fabs(q.x - p1.x));
    dy = CurToMm(std::fabs(q.y - p1.y));
  }
  const double rx = CMathFunc::mathRoundOff(dx, 1);
  const double ry = CMathFunc::mathRoundOff(dy, 1);
  // The distance between the points is the radius, so it is doubled: (0, 0) and (300, 400) in mm
  // give 1000 and the name "D1000".
  const double d = CMathFunc::mathRoundOff(2 * std::sqrt(dx * dx + dy * dy), 1);
  auto whole = [](double v) { return static_cast<long long>(v); };

  std::vector<UINT> keys;
  pSect->GetKeyListByMembType(keys, CClassMemb::MEMB_COLUMN, 1, 0);
  UINT nFound = 0;
  for (UINT k : keys) {
    T_SECT_D s;
    if (!pSect->Get(k, s) || s.nKind != T_SECT_D::KIND_CONCRETE || s.nMembType != CClassMemb::MEMB_COLUMN) continue;
    if (nMode == kModeRectangle) {
      // The first size is the y side and the second the x side, the reverse of the name: 400 along
      // x and 600 along y is named "400X600" but stored as 600, 400. A section with the sides
      // swapped is therefore no match. The loop runs on, so the last match is used.
      if (s.strShape == "SB" && whole(CurToMm(s.dSize[0])) == whole(ry) && whole(CurToMm(s.dSize[1])) == whole(rx))
        nFound = k;
    } else if (s.strShape == "SR" && whole(CurToMm(s.dSize[0])) == whole(d)) {
      nFound = k;
    }
  }
  if (nFound != 0) return nFound;

  T_SECT_D sect;
  sect.nID = pSect->GetNewID(CClassMemb::MEMB_COLUMN, 1);
  sect.nDataType = T_SECT_D::DATA_OUTLINE;
  sect.nKind = T_SECT_D::KIND_CONCRETE;
  sect.nMembType = CClassMemb::MEMB_COLUMN;
  if (nMode == kModeRectangle) {
    sect.strName = FormatC("%lldX%lld", whole(rx), whole(ry));
    sect.strShape = "SB";
    sect.dSize[0] = MmToCur(ry);
    sect.dSize[1] = MmToCur(rx);
  } else {
    sect.strName = FormatC("D%lld", whole(d));
    sect.strShape = "SR";
    sect.dSize[0] = MmToCur(d);
  }
  const UINT nKey = pSect->GetNewKey();
  // The section data are calculated before the record is added; if either step fails, the 0 makes
  // the caller cancel its command.
  if (!CSectUtil::CalcSectData(sect) || !pSect->TR_Add(nKey, sect)) return 0;
  return nKey;
}
