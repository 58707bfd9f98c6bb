/*
 * Creates walls from base points and places openings in straight walls that already exist.
 * CreateWallByPoints settles the shape first, then in one step places the two top nodes, adds one
 * member and lets Divide split it. CreateOpening first finds the host wall, then tests for
 * overlap, then stores two records that must name each other: the opening member and its entry in
 * the host's list. Both clear the key list at the start and again on failure, so a caller gets no
 * keys of members that were not kept.
 */
#include "modelerwall.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "classtwop.h"
#include "database.h"
#include "flagctrl.h"
#include "leveloperutil.h"
#include "modelercore.h"
#include "modelerline.h"

namespace {

const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";

}  // namespace

int CModelerWall::CreateWallByPoints(const std::vector<T_POINT3D>& pts, const T_MODELER2_PARAM_MEMB& param,
                                     int nShape, std::vector<UINT>& keysOut) {
  keysOut.clear();
  if (param.nMembType == CClassMemb::MEMB_OPENING) {
    if (nShape != 1 || pts.size() < 2) return 0;
    return CreateOpening(pts[0], pts[1], param, keysOut);
  }
  if (!CClassMemb::IsWall(static_cast<UINT>(param.nMembType))) return 0;
  // The base line (an arc for shapes 2 and 3).
  T_LINE_G line;
  if (nShape == 1 && pts.size() >= 2) {
    line.SetLine(pts[0], pts[1]);
  } else if (nShape == 2 && pts.size() >= 3) {
    if (!line.SetArcBy3Points(pts[0], pts[1], pts[2])) return 0;
  } else if (nShape == 3 && pts.size() >= 3) {
    // Shape 3 lists the centre first, while the call takes the start first, hence the swapped
    // points.
    if (!line.SetArcByCenter(pts[1], pts[0], pts[2])) return 0;
  } else {
    return 0;
  }
  const int r = m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    const double levelTol = CLevelOperUtil::GetLevelTolerance();
    // Refused only when both heights are at or below the tolerance: heights 0 and 3 still make a
    // wall, with one end running to nothing.
    if (param.dTopHeight1 <= levelTol && param.dTopHeight2 <= levelTol) {
      CModelerCore::Refuse("IDS_DB_MODELER_WALL_HEIGHT_ZERO");
      return 0;
    }
    DB_CDataBase* pDB = m_core.GetDB();
    const CClassStor* pStor = pDB->GetClassStor();
    const T_POINT3D top1{line.p1.x, line.p1.y, line.p1.z + param.dTopHeight1};
    const T_POINT3D top2{line.p2.x, line.p2.y, line.p2.z + param.dTopHeight2};
    CModelerLine lines(m_core);
    UINT n1 = 0, n2 = 0, story = 0;
    // In view kind 2 the nodes are placed with no story given and the wall takes its story from
    // the higher of them. Otherwise the param's story comes first and the nodes are placed in it;
    // if it does not resolve, no node is placed and the step fails below.
    if (param.nViewKind == 2) {
      n1 = m_core.PlaceNode(top1, 0, 2);
      n2 = m_core.PlaceNode(top2, 0, 2);
      story = (n1 && n2) ? lines.StoryOfHighest(n1, n2) : 0;
    } else {
      story = m_core.StoryOf(param.nStorK);
      if (story) {
        n1 = m_core.PlaceNode(top1, story, 1);
        n2 = m_core.PlaceNode(top2, story, 1);
      }
    }
    if (!n1 || !n2 || !story) return 0;
    T_MEMB_D rec = CModelerLine::RecordFromParam(param);
    rec.dSectR = param.dThickness;
    rec.nStorK = story;
    rec.nodes = {n1, n2};
    // The nodes carry the top ends, so the base is kept as an offset from the story's start level,
    // measured at the lower base point: bases at 3.2 and 3.5 over a level of 3.0 give 0.2. The
    // next line turns rounding remains into an exact zero.
    rec.dBottomOffset = std::min(line.p1.z, line.p2.z) - pStor->GetStorStartLevel(story);
    if (std::fabs(rec.dBottomOffset) < 1e-9) rec.dBottomOffset = 0.0;
    if (line.bCurve) {
      rec.bCurved = 1;
      rec.dArcWidth = line.GetLineWidth();
      rec.dArcSweep = line.dSweep;
    }
    const UINT key = m_core.AddMember(rec);
    if (!key) return 0;
    // Divide also runs without the division flag, then with DIVIDE_ENDS. It receives keysOut to
    // fill, and its failure fails the step together with the wall just added.
    const int mode = param.bWallDivide ? CModelerLine::DIVIDE_ALL : CModelerLine::DIVIDE_ENDS;
    return lines.Divide(key, mode, param.nViewKind, keysOut) ? 1 : 0;
  });
  if (!r) keysOut.clear();
  return r;
}

int CModelerWall::CreateOpening(const T_POINT3D& p1, const T_POINT3D& p2, const T_MODELER2_PARAM_MEMB& param,
                                std::vector<UINT>& keysOut) {
  keysOut.clear();
  const int r = m_core.Run(kStepText, CClassMemb::UR_MEMB_CMD, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    const CClassStor* pStor = pDB->GetClassStor();
    CClassMemb* pMemb = pDB->GetClassMemb();
    CClassAwop* pAwop = pDB->GetTable<CClassAwop>();
    CClassTwop* pTwop = pDB->GetTable<CClassTwop>();
    if (!pAwop || !pTwop) return 0;
    const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    const double levelTol = CLevelOperUtil::GetLevelTolerance();
    // The stories whose walls may hold the line: the param's in a plan view; else the story
    // whose range holds the points and the one above (a wall's base is its story's level).
    std::vector<UINT> stories;
    if (param.nViewKind == 2) {
      const UINT s = pStor->GetStoryAtZ(p1.z);
      if (s) stories.push_back(s);
      if (UINT up = pStor->GetNearUpperStory(s)) stories.push_back(up);
    } else if (UINT s = m_core.StoryOf(param.nStorK)) {
      stories.push_back(s);
    }
    UINT wall = 0;
    double t1 = 0.0, t2 = 0.0, len = 0.0;
    bool pastEnds = false;
    std::vector<UINT> cands;
    for (UINT story : stories) {
      pMemb->GetLineMembsInRect(story, std::min(p1.x, p2.x) - tol, std::min(p1.y, p2.y) - tol,
                                std::max(p1.x, p2.x) + tol, std::max(p1.y, p2.y) + tol, cands);
      for (UINT c : cands) {
        const T_MEMB_D* w = pMemb->Find(c);
        // Curved walls are left out because the positions and the length below are measured along
        // the straight line between two nodes.
        if (!w || !CClassMemb::IsWall(static_cast<UINT>(w->nMembType)) || w->bCurved || w->nodes.size() != 2) continue;
        double a = 0.0, b = 0.0, d1 = 0.0, d2 = 0.0;
        if (!m_core.ParamOnMember(c, p1, a, d1) || !m_core.ParamOnMember(c, p2, b, d2) || d1 > tol || d2 > tol)
          continue;
        if (param.nViewKind == 2) {
          // The line must lie within the wall's height.
          std::vector<T_POINT3D> q;
          if (!pMemb->GetPontDList3DOfLineType(c, q) || p1.z < q[0].z - levelTol ||
              p1.z > std::max(q[2].z, q[3].z) + levelTol)
            continue;
        }
        const double l = std::hypot(m_core.PosOf(w->nodes.back()).x - m_core.PosOf(w->nodes.front()).x,
                                    m_core.PosOf(w->nodes.back()).y - m_core.PosOf(w->nodes.front()).y);
        // The fractions a and b are multiplied by the length so that the tolerance is a distance.
        // A line that runs past the ends does not stop the search, as another wall may hold it;
        // the flag only selects the refusal message.
        if (std::min(a, b) * l < -tol || std::max(a, b) * l > l + tol) {
          pastEnds = true;
          continue;
        }
        wall = c;
        // Ordering the two fractions makes the drawing direction irrelevant, and clamping removes
        // the overshoot tolerated above. On a wall of length 6 with tolerance 0.01, fractions
        // 1.001 and 0.5 become 0.5 and 1, so the opening starts at 3 and is 3 wide.
        t1 = std::clamp(std::min(a, b), 0.0, 1.0);
        t2 = std::clamp(std::max(a, b), 0.0, 1.0);
        len = l;
        break;
      }
      if (wall) break;
    }
    if (!wall) {
      CModelerCore::Refuse(pastEnds ? "IDS_DB_MODELER_OPENING_OUT_OF_WALL" : "IDS_DB_MODELER_OPENING_NO_WALL");
      return 0;
    }
    const double left = t1 * len;
    const double width = (t2 - t1) * len;
    std::vector<T_AWOP_INFO> infos;
    pAwop->GetWallOpeningInfo(wall, infos);
    // Openings may touch but not overlap. Against one from 1 to 3, a new opening starting at 3
    // passes, while one starting at 2.5 is refused.
    for (const T_AWOP_INFO& o : infos)
      if (left < o.dDist + o.dWidth - tol && left + width > o.dDist + tol) {
        CModelerCore::Refuse("IDS_DB_MODELER_OPENING_OVERLAP");
        return 0;
      }
    const T_MEMB_D host = *pMemb->Find(wall);
    // The sill is measured from the wall's own base: a line at 4.1 over a story level of 3.0 and a
    // bottom offset of 0.2 gives 0.9. A sill within the level tolerance becomes exactly 0, so
    // small drawing differences do not reach the opening type.
    double sill = p1.z - (pStor->GetStorStartLevel(host.nStorK) + host.dBottomOffset);
    if (std::fabs(sill) <= levelTol) sill = 0.0;
    const UINT type = pTwop->GetOrCreateOpeningType(sill, width, param.dOpeningHeight);
    if (!type) return 0;
    // The opening member: no nodes, its wall in the second key list.
    T_MEMB_D open = CModelerLine::RecordFromParam(param);
    // The story is the host's, not the param's, since in view kind 2 the host may stand on the
    // story above the point.
    open.nStorK = host.nStorK;
    open.keys2 = {wall};
    if (!m_core.AddMbtpRecord(open)) return 0;
    // The opening has no nodes and goes straight into the table instead of through AddMember, so
    // its number and key are drawn here.
    open.nNo = pMemb->GetNewNo();
    const UINT key = pMemb->GetNewKey();
    if (!key || !pMemb->PrivateAdd(key, open)) return 0;
    T_AWOP_D list;
    // Starts from the wall's present list, because the whole record is written back and earlier
    // openings would otherwise be lost. The sort keeps the entries in order of distance along the
    // wall.
    if (const T_AWOP_D* p = pAwop->Find(wall)) list = *p;
    list.items.push_back({key, left, type});
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const T_AWOP_ITEM& a, const T_AWOP_ITEM& b) { return a.dDist < b.dDist; });
    if (!(pAwop->Exist(wall) ? pAwop->PrivateModify(wall, list) : pAwop->PrivateAdd(wall, list))) return 0;
    keysOut = {key};
    return 1;
  });
  if (!r) keysOut.clear();
  return r;
}

int CModeler2::TR_CreateWallByPoints(const std::vector<T_POINT3D>& pts, const T_MODELER2_PARAM_MEMB& param, int nShape,
                                     const std::vector<T_LINE_G>*, int, int, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerWall(core).CreateWallByPoints(pts, param, nShape, keys);
  // The caller's list is replaced on failure too, and is then empty.
  if (pKeysOut) *pKeysOut = keys;
  return r;
}
