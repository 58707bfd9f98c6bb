// Automatic sub-beams (option G of the sub-beam command): every closed four-sided bay of the
// selected framing (or of the view's members) gets sub-beams parallel to its longest side,
// sized by their span, all in one undo step.
#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/closedpathfinder.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembmanager.h"

namespace {

// Null while no document is open, which the caller checks before use.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// This limits the span used for sizing, not the beam: a 20 m beam is still drawn at full length
// but gets the depth of a 15 m one.
constexpr double kMaxSpanM = 15.0;
constexpr double kWidthFloorMm = 300.0;
constexpr double kStepMm = 50.0;
constexpr double kWidthRatio = 1.6183;

// The plan graph of the line members of the list: members on two distinct nodes that do not
// stand upright.
std::vector<T_PATH_MEMB> PlanGraph(const CClassMemb& membs, const CClassPont& ponts, const std::vector<UINT>& keys) {
  // Each member becomes one straight edge between its first and last node; nodes between them are
  // ignored. Keys without a record and members whose end nodes have no position are left out.
  std::vector<T_PATH_MEMB> graph;
  for (UINT k : keys) {
    const T_MEMB_D* r = membs.Find(k);
    if (!r || !CClassMemb::IsGeometryLine(static_cast<UINT>(r->nMembType)) || r->nodes.size() < 2) continue;
    T_POINT3D a, b;
    if (!ponts.Get3DPos(r->nodes.front(), a) || !ponts.Get3DPos(r->nodes.back(), b)) continue;
    if (r->nodes.front() == r->nodes.back() || (a.x == b.x && a.y == b.y)) continue;
    graph.push_back({k, r->nodes.front(), {a.x, a.y}, r->nodes.back(), {b.x, b.y}});
  }
  return graph;
}

}  // namespace

// Returns 1 only when the beams were committed. The bays are found before the command begins, so a
// framing without closed bays leaves no undo step.
int CCLCreateMembManager::CreateSubBeamsInBays(T_MODELER2_PARAM_MEMB& param) {
  DB_CDataBase* pDB = ModelDB();
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pDB || !pView) return 0;
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassPont* pPont = pDB->GetClassPont();
  CClassSect* pSect = pDB->GetTable<CClassSect>();

  std::vector<UINT> membs;
  pView->GetSelectedMembers(membs, 1);
  // The view's members are taken only when nothing is selected.
  if (membs.empty()) pView->GetViewMembers(membs, 0);
  AddBaseLateralMembers(membs);

  std::vector<T_CLOSED_PATH> paths;
  if (IClosedPathFinder::Find(PlanGraph(*pMemb, *pPont, membs), paths) <= 0) return 0;

  // The current beam section is remembered here and put back on both later ways out, so that the
  // sections sized below do not replace the user's choice.
  const UINT nSavedSect = pSect->GetCurSectK(CClassMemb::MEMB_BEAM);
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  if (!pDB->BeginCommand(&cmd)) {
    pSect->SetCurSectK(nSavedSect, CClassMemb::MEMB_BEAM);
    return 0;
  }

  const double dMaxSpan = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, CUnitCtrl::KIND_LENGTH, kMaxSpanM);
  const double dWidthFloor = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, CUnitCtrl::KIND_LENGTH, kWidthFloorMm);
  bool bFailed = false;
  bool bFilled = false;
  for (const T_CLOSED_PATH& path : paths) {
    if (bFailed) break;
    // A side may consist of several members, so this is only a lower bound; the corner count below
    // decides whether the bay has four sides.
    if (path.membKeys.size() < 4) continue;
    bool bCurved = false;
    for (UINT k : path.membKeys) {
      T_MEMB_D rec;
      // A member without a record fails the whole command, whereas a curved one only leaves its
      // bay out.
      if (!pMemb->Get(k, rec)) {
        bFailed = true;
        break;
      }
      if (rec.bCurved) bCurved = true;
    }
    if (bFailed) break;
    if (bCurved) continue;

    std::vector<T_POINT3D> corners;
    GetOutlineCorners(path.nodeKeys, corners);
    if (corners.size() != 4) continue;
    std::vector<T_POINT3D> a, b;
    // The two lists are read in pairs: a[k] and b[k] are the ends of one sub-beam. Lists of
    // unequal length cannot be paired and cancel everything.
    SplitLongestEdges(corners, a, b);
    if (a.size() != b.size()) {
      bFailed = true;
      break;
    }
    if (a.empty()) continue;

    for (size_t k = 0; k < a.size() && !bFailed; ++k) {
      const T_PONT_D posA = pPont->ConvertGCSToPosOfStory(a[k].x, a[k].y, a[k].z);
      const T_PONT_D posB = pPont->ConvertGCSToPosOfStory(b[k].x, b[k].y, b[k].z);
      const UINT nNodeA = pPont->GetByPos(a[k], posA.nStorK);
      const UINT nNodeB = pPont->GetByPos(b[k], posB.nStorK);
      // Where a member already joins the two nodes, no second one is laid over it. If either end
      // has no node yet, there can be no such member and the test is skipped.
      if (nNodeA && nNodeB) {
        std::vector<UINT> joining;
        pPont->GetConnectedMemb(nNodeA, nNodeB, joining);
        if (!joining.empty()) continue;
      }
      const double dLength = CMathFunc::mathLength(b[k].x - a[k].x, b[k].y - a[k].y, 0.0);
      const double dDepth = GetBeamDepthBySpan(std::min(dLength, dMaxSpan));
      // The width follows from the depth but does not go below the floor before rounding. A depth
      // of 400 mm gives about 247 mm, so 300 mm is used; the ratio takes over from a depth of
      // about 485 mm.
      const double dWidth = RoundToStep(std::max(dWidthFloor, dDepth / kWidthRatio), kStepMm);
      // The section is set anew for each beam in the caller's param, which therefore keeps the
      // last one used.
      param.nSectK = FindOrAddRectBeamSection(dWidth, dDepth, CClassMemb::MEMB_BEAM);
      if (!CModeler2::Instance().TR_CreateLineMemberBy2Pos(a[k], b[k], param, 0, nullptr, 0, 0, 0, 0, 0))
        bFailed = true;
    }
    if (!bFailed) bFilled = true;
  }

  int nResult = 0;
  // One failure cancels the beams of all bays, and a run that filled no bay is cancelled too
  // rather than committed empty.
  if (!bFailed && bFilled)
    nResult = pDB->CommitCommand(&cmd) ? 1 : 0;
  else
    pDB->CancelCommand(&cmd);
  pSect->SetCurSectK(nSavedSect, CClassMemb::MEMB_BEAM);
  return nResult;
}
