/*
 * Collects an outline of lines and arcs over repeated calls and, once the collector reports it
 * finished, turns it into what the command's member type asks for. StepPolyline feeds the picks
 * and keeps the chain going, while CreateFromPoints asks for a last number where one is needed,
 * dispatches the outline and resets the state. The input mode ties the calls together: in modes 7
 * and 21 the outline is already complete and the answer is a number, so no point may be added.
 * Column outlines become a polygon section first, either stored in the model with a column or
 * written into the caller's record.
 */
#include "clcreatemembbypline.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/base/msgdll.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/geomfunc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/createcolumnbyoutline.h"

namespace {

constexpr int kModeLines = 4;
constexpr int kModeArcs = 5;
constexpr int kModeArcByCentre = 6;
constexpr int kModeMatEndDist = 7;
constexpr int kModeStepCount = 21;
constexpr UINT kColumnByPolygonCmd = 157;
constexpr UINT kFinishType = 312;
constexpr UINT kAreaLoadType = 313;

// Created on first use, so an assigner can be registered even during static initialisation. All
// creators share this one map.
std::map<UINT, CCLCreateMembByPLine::OutlineAssigner>& Assigners() {
  static std::map<UINT, CCLCreateMembByPLine::OutlineAssigner> map;
  return map;
}

DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CModeler2::Instance().GetDataBase() : nullptr; }

// Each axis is compared by itself: with a tolerance of 1, points 0.9 apart in both x and y are the
// same although their distance is about 1.27.
bool IsSamePoint(const T_POINT3D& a, const T_POINT3D& b, double tol) {
  return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

// The plan extents of the lines' start points, at the first start's height.
void StartExtents(const std::vector<T_LINE_G>& lines, T_POINT3D& lo, T_POINT3D& hi) {
  // Needs at least one line; the caller checks for an empty outline first.
  lo = hi = lines.front().p1;
  for (const T_LINE_G& l : lines) {
    lo.x = std::min(lo.x, l.p1.x);
    lo.y = std::min(lo.y, l.p1.y);
    hi.x = std::max(hi.x, l.p1.x);
    hi.y = std::max(hi.y, l.p1.y);
  }
  hi.z = lo.z;
}

}  // namespace

// Registering again for a type replaces its function, and an empty function removes the entry.
void CCLCreateMembByPLine::SetOutlineAssigner(UINT nMembType, OutlineAssigner fn) {
  if (fn)
    Assigners()[nMembType] = std::move(fn);
  else
    Assigners().erase(nMembType);
}

int CCLCreateMembByPLine::InputText(UINT nCmdID, const std::string& text) {
  // In these two modes the answer is a distance or a count, so it is stored as typed and kept away
  // from the base class's handling.
  if (m_pState->nInputMode == kModeMatEndDist || m_pState->nInputMode == kModeStepCount) {
    m_nCmdID = nCmdID;
    m_strInput = text;
    return 1;
  }
  return CCLCreateMembBase::InputText(nCmdID, text);
}

int CCLCreateMembByPLine::Execute(UINT /*nCmdID*/, const std::string& /*text*/, void* pTarget) {
  // A call without a target keeps the one given earlier, since the outline takes many calls. The
  // record is not owned here and must stay alive until the outline is finished.
  if (pTarget) m_pTargetSect = static_cast<T_SECT_D*>(pTarget);
  return CreateFromPoints();
}

// Returns 0 on every path; progress is in the shared state and the collector, which
// CreateFromPoints asks afterwards.
int CCLCreateMembByPLine::StepPolyline() {
  T_CLCREATE_STATE& s = *m_pState;
  const int nMode = s.nInputMode;
  if (nMode == kModeMatEndDist || nMode == kModeStepCount) return 0;
  const int n = s.GetPickCount();
  m_util.SetInputParamType(30, 3);
  if (n == 0) {
    m_util.ShowCurrentSettings(m_nCmdID, 0);
    return 0;
  }
  if (n == 1) m_util.SetPolyEdgeMode(nMode == kModeLines ? 1 : nMode == kModeArcs ? 2 : 4);
  // Without text, the point is pushed here only when it is the very first of an outline that
  // begins with an arc.
  if (!m_strInput.empty() || (n == 1 && s.nSegments == 0 && (nMode == kModeArcs || nMode == kModeArcByCentre)))
    m_util.PushPolyPoint(s.ptCurrent, TRUE);
  // A line is complete with two points and an arc with three; until then the picks are just kept.
  if (n != (nMode == kModeLines ? 2 : 3)) return 0;
  ++s.nSegments;
  // The end of an arc by its centre is computed, so the chain must continue from the collector's
  // end and not from the pick. Later arcs then go by three points.
  if (nMode == kModeArcByCentre) {
    s.nInputMode = kModeArcs;
    m_util.SetPolyEdgeMode(2);
    std::vector<T_LINE_G> lines;
    if (m_util.GetPolyLines(lines) > 0) m_util.ToWorkingPoint(lines.back().p2, s.ptCurrent);
  }
  // The end becomes the first point of the next segment: after a line from A to B only B is kept,
  // and picking C makes two points again.
  s.arrPoints.assign(1, s.ptCurrent);
  return 0;
}

int CCLCreateMembByPLine::CreateFromPoints() {
  T_CLCREATE_STATE& s = *m_pState;
  // Each completed segment leaves one point behind, so this reset runs at the start of an outline
  // and not when the mat distance or step count arrives, which would lose the collected lines.
  if (s.arrPoints.empty()) {
    s.ClearPicks();
    m_util.ResetPolyParamTool();
    m_util.InitPolyInput(1000);
    m_util.ResetRelativeBasePoint();
    s.nSegments = 0;
  }
  StepPolyline();
  if (!m_util.IsPolyInputFinished()) return TRUE;

  std::vector<T_LINE_G> lines;
  m_util.GetPolyLines(lines);
  const UINT nType = CCLCreateMembUtil::GetMembTypeOfCommand(m_nCmdID);
  if ((nType == CClassMemb::MEMB_STAIR || nType == 316) && s.nInputMode != kModeStepCount) {
    const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
    // Only a stair whose lines start at different heights needs a step count: starts at 0, 0 and 3
    // ask for it, while a level outline goes straight on. The mode test above lets the answering
    // call pass.
    for (size_t i = 1; i < lines.size(); ++i)
      if (std::fabs(lines[i].p1.z - lines[i - 1].p1.z) > tol) {
        s.nInputMode = kModeStepCount;
        return TRUE;
      }
  }
  // A mat stops here once to ask for its end distance; the next call finds the mode set and goes
  // on with the same lines.
  if (nType == CClassMemb::MEMB_MAT && s.nInputMode != kModeMatEndDist) {
    s.nInputMode = kModeMatEndDist;
    return TRUE;
  }
  m_util.SetPromptText("");

  int nResult = 0;
  if (nType == CClassMemb::MEMB_MAT) {
    DB_CDataBase* pDB = ModelDB();
    const CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
    if (pThik) {
      const double dEndDist = std::atof(m_strInput.c_str());
      DropZeroLines(lines);
      T_MODELER2_PARAM_MEMB param;
      param.Initialize();
      m_util.FillMembParam(m_nCmdID, param);
      param.nSectK = pThik->GetCurThikK(CClassMemb::MEMB_MAT);
      if (param.nSectK != 0) nResult = CModeler2::Instance().TR_CreateByLines(lines, param, dEndDist, 1) ? 1 : 0;
    }
  } else if (nType == kFinishType || nType == kAreaLoadType) {
    // With no assigner registered for the type, the result stays 0.
    auto it = Assigners().find(nType);
    if (it != Assigners().end()) nResult = it->second(lines);
  } else if (nType == CClassMemb::MEMB_COLUMN && (m_nCmdID == 190 || m_nCmdID == 191)) {
    // These commands only describe a section for the caller, so no column is created.
    nResult = m_pTargetSect ? FillSectionOutline(lines, m_pTargetSect) : 0;
  } else if (nType == CClassMemb::MEMB_COLUMN) {
    nResult = CreatePolygonColumn(lines);
  } else {
    nResult = CreateFromLines(lines, 1);
  }

  // The outline is discarded after a failure too, so the next drawing starts from its first point.
  s.ClearPicks();
  m_util.ResetPolyParamTool();
  m_util.InitPolyInput(1000);
  m_util.ResetRelativeBasePoint();
  s.nSegments = 0;
  if (nType == kFinishType) {
    // The next room can be drawn at once.
    m_util.ShowPrompt("시작점 지정 또는 [호(A)] : ");
    m_util.SetInputParamType(30, 3);
  } else {
    s.nInputMode = 0;
    m_util.SetInputParamType(0, 0);
  }
  return nResult;
}

void CCLCreateMembByPLine::DropZeroLines(std::vector<T_LINE_G>& lines) {
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Runs from the back so that erasing a line does not shift those still to be checked.
  for (size_t i = lines.size(); i-- > 0;)
    if (IsSamePoint(lines[i].p1, lines[i].p2, tol)) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
}

int CCLCreateMembByPLine::CreateFromLines(std::vector<T_LINE_G> lines, int nFlag) {
  if (!ModelDB()) return 0;
  DropZeroLines(lines);
  T_MODELER2_PARAM_MEMB param;
  param.Initialize();
  if (!m_util.FillMembParam(m_nCmdID, param)) return 0;
  const UINT nType = CCLCreateMembUtil::GetMembTypeOfCommand(m_nCmdID);
  if (nType == CClassMemb::MEMB_STAIR || nType == 316) param.nStairSteps = m_pState->nStepCount;
  return CModeler2::Instance().TR_CreateByLines(lines, param, 0.0, nFlag) ? 1 : 0;
}

BOOL CCLCreateMembByPLine::MakePolygonSection(std::vector<T_LINE_G> lines, T_SECT_D& sect, T_POINT3D* pCentroid) {
  if (lines.empty()) return FALSE;
  T_GEOM_SECT_D g;
  if (!CGeomFunc::MakeandCalculateSection(lines, g, 0.0, 0.0, 0.001)) return FALSE;
  double dLength = 0.0;
  for (const T_LINE_G& l : lines) dLength += l.GetLineLength(0);
  // Taken before the shift below, because the column has to be placed where the outline was drawn.
  if (pCentroid) *pCentroid = {g.dCx, g.dCy, lines.front().p1.z};

  // The section lies in its own plane, its extents starting at the origin.
  const T_POINT3D shift{g.region.minX, g.region.minY, 0.0};
  // All three points move together, or an arc would be torn from its centre. With a region
  // starting at (2000, 3000), a centroid at (2500, 3400) becomes (500, 400) in the section.
  for (T_LINE_G& l : lines) {
    for (T_POINT3D* p : {&l.p1, &l.p2, &l.p3}) {
      p->x -= shift.x;
      p->y -= shift.y;
      p->z = 0.0;
    }
  }
  // The converted and rounded area serves only the name; the record keeps the full value in
  // current units.
  const double dArea = CMathFunc::mathRoundOff(CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, CUnitCtrl::KIND_AREA, g.dArea), 1);
  sect.nDataType = T_SECT_D::DATA_POLYGON;
  sect.nKind = T_SECT_D::KIND_CONCRETE;
  sect.nMembType = CClassMemb::MEMB_COLUMN;
  sect.strName = FormatC("◇ %lld 비정형", static_cast<long long>(dArea));
  sect.strShape = "GEN";
  sect.lines = lines;
  sect.dArea = g.dArea;
  sect.dCx = g.dCx - shift.x;
  sect.dCy = g.dCy - shift.y;
  sect.dIxx = g.dIxx;
  sect.dIyy = g.dIyy;
  sect.dIxy = g.dIxy;
  // Guards the division for a degenerate outline. Otherwise the radius is the root of inertia over
  // area: 7.2e9 over 240000 gives about 173.2.
  const bool bArea = std::fabs(g.dArea) >= 1e-8;
  sect.dRx = bArea ? std::sqrt(g.dIxx / g.dArea) : 0.0;
  sect.dRy = bArea ? std::sqrt(g.dIyy / g.dArea) : 0.0;
  // The first size is the extent in y and the second the extent in x: an outline 400 wide in x and
  // 600 in y gives 600 and 400.
  sect.dSize[0] = g.region.maxY - g.region.minY;
  sect.dSize[1] = g.region.maxX - g.region.minX;
  sect.dExtX = sect.dSize[1];
  sect.dExtY = sect.dSize[0];
  sect.dPerimeter = dLength;
  return CSectUtil::CalcSectData(sect);
}

// Adds a new section on each successful call, without looking for an equal one, and returns its
// key. The centroid is returned in the outline's own coordinates for placing the column.
UINT CCLCreateMembByPLine::AddPolygonSection(const std::vector<T_LINE_G>& lines, double /*dAngle*/,
                                             T_POINT3D& centroid, double /*dTol*/) {
  DB_CDataBase* pDB = ModelDB();
  CClassSect* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return 0;
  // The section takes the material of the current story.
  const CClassStor* pStor = pDB->GetClassStor();
  const CClassMatl* pMatl = pDB->GetTable<CClassMatl>();
  T_MATL_D matl;
  if (!pStor || !pMatl || !pMatl->Get(pStor->GetMatlK(pStor->GetCurStor()), matl)) return 0;

  T_SECT_D sect;
  if (!MakePolygonSection(lines, sect, &centroid)) return 0;
  sect.nID = pSect->GetNewID(CClassMemb::MEMB_COLUMN, 1);
  const UINT nKey = pSect->GetNewKey();
  return pSect->TR_Add(nKey, sect) ? nKey : 0;
}

BOOL CCLCreateMembByPLine::GetPolygonInsertPoint(const T_POINT3D& centroid, const T_POINT3D& lo, const T_POINT3D& hi,
                                                 double dAngle, T_POINT3D& insert, T_OFFS_D& offs) {
  return GetOutlineInsertPoint(centroid, lo, hi, 0.0, dAngle, insert, offs);
}

int CCLCreateMembByPLine::CreatePolygonColumn(std::vector<T_LINE_G> lines) {
  T_MODELER2_PARAM_MEMB param;
  param.Initialize();
  // The parameters are those of the polygon column command, whichever column command is running.
  if (!m_util.FillMembParam(kColumnByPolygonCmd, param)) return FALSE;
  param.bPointColumn = 0;
  DB_CDataBase* pDB = ModelDB();
  DropZeroLines(lines);
  if (!pDB || lines.empty()) return FALSE;
  T_POINT3D lo, hi;
  StartExtents(lines, lo, hi);

  // Section, column and offset share one command, so a column that cannot be made does not leave
  // its new section behind. From here on, each failure before the commit has to go through the
  // cancel.
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 2, CClassMemb::UR_MEMB_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // Whatever failed, the creation failed: the cancel's own success is no result.
  auto fail = [&] {
    pDB->CancelCommand(&cmd);
    return FALSE;
  };
  T_POINT3D centroid;
  param.nSectK = AddPolygonSection(lines, param.dAngle, centroid, CFlagCtrl::GetMergeToleranceCurrentUnit());
  if (param.nSectK == 0) return fail();
  lo.z = hi.z = centroid.z;
  T_POINT3D insert;
  T_OFFS_D offs;
  if (!GetPolygonInsertPoint(centroid, lo, hi, param.dAngle, insert, offs)) return fail();
  std::vector<UINT> keys;
  // An empty key list counts as failure even if the call succeeded, since the offset below needs a
  // column to attach to.
  if (!CModeler2::Instance().TR_CreateColumnByPos(insert, param, keys, 0) || keys.empty()) return fail();
  // An offset record is added only when the insertion point leaves an eccentricity to make up.
  if (offs.dEcc1 != 0.0 || offs.dEcc2 != 0.0) {
    CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
    if (!pOffs || !pOffs->TR_Add(keys, {offs}, 0)) return fail();
  }
  if (!pDB->CommitCommand(&cmd)) return FALSE;
  m_util.ShowCurrentSettings(kColumnByPolygonCmd, 0);
  return TRUE;
}

BOOL CCLCreateMembByPLine::FillSectionOutline(std::vector<T_LINE_G> lines, T_SECT_D* pTarget) {
  if (!pTarget || !ModelDB()) return FALSE;
  DropZeroLines(lines);
  if (lines.empty()) return FALSE;
  // Works on a copy, so the caller's record stays unchanged on failure and keeps the fields that
  // the polygon does not set.
  T_SECT_D sect = *pTarget;
  if (!MakePolygonSection(lines, sect, nullptr)) return FALSE;
  *pTarget = sect;
  return TRUE;
}
