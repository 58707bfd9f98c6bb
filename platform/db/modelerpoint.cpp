/*
 * Creates members that stand on one node, such as columns, footings and pedestals, and line
 * foundations under walls. The creating methods share one path: RunCreate opens the step, a node
 * is placed or reused, a record is filled and CModelerCore::AddMember stores it. Foundations and
 * pedestals get their node from BaseNode, at the foot of the column or wall they belong to. The
 * list versions work as a whole, so one unsuitable entry fails the call and the keys come back
 * empty.
 */
#include "modelerpoint.h"

#include <algorithm>

#include "classmatl.h"
#include "classmemb.h"
#include "classpont.h"
#include "classsect.h"
#include "classstor.h"
#include "database.h"
#include "leveloperutil.h"
#include "modelercore.h"

namespace {

const char* const kStepText = "IDS_WG_CMD_MC_Create_Member";

// Runs the creation and empties the keys when it failed.
int RunCreate(CModelerCore& core, std::vector<UINT>& keysOut, const std::function<int()>& fn) {
  keysOut.clear();
  const int r = core.Run(kStepText, CClassMemb::UR_MEMB_CMD, fn);
  // Keys collected before the failure would name members of a step that did not go through.
  if (!r) keysOut.clear();
  return r;
}

T_MEMB_D PointMemb(int nType, UINT nSectK, UINT nMatlK, double dAngle, UINT nStorK, UINT nNode) {
  T_MEMB_D m;
  m.nMembType = nType;
  m.nSectK = nSectK;
  m.nMatlK = nMatlK;
  m.dAngle = dAngle;
  m.nStorK = nStorK;
  m.nodes = {nNode};
  return m;
}

}  // namespace

// The result goes into the member's dSectR; a missing section table or section gives 0 rather than
// a failure.
double CModelerPoint::DepthOf(int nType, UINT nSectK) const {
  // A pile's depth is its length, which no record holds yet (a pile section's first size is
  // its diameter): 0 until the pile records come.
  if (nType == CClassMemb::MEMB_PILE) return 0.0;
  const CClassSect* pSect = m_core.GetDB()->GetTable<CClassSect>();
  const T_SECT_D* s = pSect ? pSect->Find(nSectK) : nullptr;
  return s ? s->dSize[0] : 0.0;
}

// A section that is missing or not of the steel kind takes the GetBSectMatlK branch. The fallback,
// which is the column's or wall's own material, is used when the material table is absent or the
// chosen key is 0.
UINT CModelerPoint::FoundationMatl(UINT nSectK, UINT nFallback) const {
  DB_CDataBase* pDB = m_core.GetDB();
  const CClassMatl* pMatl = pDB->GetTable<CClassMatl>();
  if (!pMatl) return nFallback;
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  const T_SECT_D* s = pSect ? pSect->Find(nSectK) : nullptr;
  const UINT k = (s && s->nKind == T_SECT_D::KIND_STEEL) ? pMatl->GetLCSectMatlK() : pMatl->GetBSectMatlK();
  return k ? k : nFallback;
}

// A member standing on all the nodes must also be among the users of the first, so searching those
// is enough. Node order does not matter: {1, 2} also matches a member stored as {2, 1}.
bool CModelerPoint::HasMembOfTypeOn(const std::vector<UINT>& nodes, int nType) const {
  if (nodes.empty()) return false;
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  std::vector<UINT> users;
  pMemb->GetMembsOfNode(nodes.front(), users);
  for (UINT m : users) {
    const T_MEMB_D* r = pMemb->Find(m);
    if (r && r->nMembType == nType &&
        std::all_of(nodes.begin(), nodes.end(),
                    [&](UINT n) { return std::find(r->nodes.begin(), r->nodes.end(), n) != r->nodes.end(); }))
      return true;
  }
  return false;
}

// The foot of a story is the top of the story below, so the node belongs to that lower story. The
// lowest story has none below, and its node sits at its own start level. Returns 0 when the story
// does not exist.
UINT CModelerPoint::BaseNode(UINT nStorK, double x, double y) {
  const CClassStor* pStor = m_core.GetDB()->GetClassStor();
  if (!pStor->Exist(nStorK)) return 0;
  if (const UINT lower = pStor->GetLowerStory(nStorK))
    return m_core.PlaceNode({x, y, pStor->GetStorTopLevel(lower)}, lower, 1);
  return m_core.PlaceNode({x, y, pStor->GetStorStartLevel(nStorK)}, nStorK, 1);
}

int CModelerPoint::CreateColumnByPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param,
                                     std::vector<UINT>& keysOut, int nFlag) {
  return RunCreate(m_core, keysOut, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    // Written as a negated comparison so that NaN is refused as well.
    if (!(param.dTopHeight1 > CLevelOperUtil::GetLevelTolerance())) {
      CModelerCore::Refuse("IDS_DB_MODELER_COLUMN_ZERO_HEIGHT");
      return 0;
    }
    const bool plan = param.nViewKind != 2;
    // In the global view the story is not known until PlaceNode has picked one, so 0 is passed and
    // the story is read back from the node.
    UINT story = plan ? m_core.StoryOf(param.nStorK) : 0;
    if (plan && !story) return 0;
    // The column hangs from its top node, so the node is asked for one height above the point: z
    // 100 and height 3000 give 3100. The foot is stored below as an offset from the story's start
    // level, 100 if that level is 0.
    const T_POINT3D top{pt.x, pt.y, pt.z + param.dTopHeight1};
    const UINT node = m_core.PlaceNode(top, story, plan ? 1 : 2);
    if (!node) return 0;
    if (!plan) story = pDB->GetClassPont()->GetStorK(node);
    // Only flag 1 refuses a second column of the same story on this node; other values let it be
    // added.
    if (nFlag == 1) {
      std::vector<UINT> users;
      pDB->GetClassMemb()->GetMembsOfNode(node, users);
      for (UINT m : users) {
        const T_MEMB_D* r = pDB->GetClassMemb()->Find(m);
        if (r && r->nMembType == CClassMemb::MEMB_COLUMN && r->nStorK == story) {
          CModelerCore::Refuse("IDS_DB_MODELER_COLUMN_EXISTS");
          return 0;
        }
      }
    }
    T_MEMB_D rec = PointMemb(CClassMemb::MEMB_COLUMN, param.nSectK, param.nMatlK, param.dAngle, story, node);
    rec.dBottomOffset = pt.z - pDB->GetClassStor()->GetStorStartLevel(story);
    const UINT key = m_core.AddMember(rec);
    if (!key) return 0;
    keysOut.push_back(key);
    return 1;
  });
}

int CModelerPoint::CreateMembAtPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, UINT& nKeyOut) {
  std::vector<UINT> keys;
  const int r = RunCreate(m_core, keys, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    // Types that do not stand on a single node are turned away before a node is placed.
    if (!CClassMemb::IsGeometryPoint(static_cast<UINT>(param.nMembType))) return 0;
    const bool plan = param.nViewKind != 2;
    UINT story = plan ? m_core.StoryOf(param.nStorK) : 0;
    if (plan && !story) return 0;
    const UINT node = m_core.PlaceNode(pt, story, plan ? 1 : 2);
    if (!node) return 0;
    if (!plan) story = pDB->GetClassPont()->GetStorK(node);
    T_MEMB_D rec = PointMemb(param.nMembType, param.nSectK, param.nMatlK, param.dAngle, story, node);
    if (param.nMembType == CClassMemb::MEMB_COLUMN)
      rec.dBottomOffset = pt.z - pDB->GetClassStor()->GetStorStartLevel(story);
    else
      rec.dSectR = DepthOf(param.nMembType, param.nSectK);
    const UINT key = m_core.AddMember(rec);
    if (!key) return 0;
    keys.push_back(key);
    return 1;
  });
  // The key may be read only on success, because RunCreate empties the list on failure.
  nKeyOut = r ? keys.front() : 0;
  return r;
}

int CModelerPoint::CreateFootingsAtColumns(const std::vector<UINT>& columns, UINT nSectK, int nType,
                                           std::vector<UINT>& keysOut) {
  // Checked before the step opens, so the keys have to be cleared here and not by RunCreate.
  if (nType != CClassMemb::MEMB_FOOTING && nType != CClassMemb::MEMB_PILECAP && nType != CClassMemb::MEMB_PILE) {
    keysOut.clear();
    return 0;
  }
  return RunCreate(m_core, keysOut, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    const CClassMemb* pMemb = pDB->GetClassMemb();
    if (columns.empty()) return 0;
    for (UINT c : columns) {
      const T_MEMB_D* col = pMemb->Find(c);
      if (!col || col->nMembType != CClassMemb::MEMB_COLUMN || col->nodes.empty()) return 0;
      // Copied now, because placing nodes and adding members below may touch the table that col
      // points into.
      const UINT colStory = col->nStorK, colMatl = col->nMatlK;
      const double colAngle = col->dAngle;
      const T_POINT3D p = m_core.PosOf(col->nodes.front());
      const UINT base = BaseNode(colStory, p.x, p.y);
      if (!base) return 0;
      // A foundation of the same type fails the whole call. This also catches a column given
      // twice, since its second turn finds the footing added in the first.
      if (HasMembOfTypeOn({base}, nType)) {
        CModelerCore::Refuse("IDS_DB_MODELER_FOUNDATION_EXISTS");
        return 0;
      }
      // The story comes from the base node and not from the column: over a lower story, the
      // footing belongs to that one.
      T_MEMB_D rec = PointMemb(nType, nSectK, FoundationMatl(nSectK, colMatl), colAngle,
                               pDB->GetClassPont()->GetStorK(base), base);
      rec.dSectR = DepthOf(nType, nSectK);
      const UINT key = m_core.AddMember(rec);
      if (!key) return 0;
      keysOut.push_back(key);
    }
    return 1;
  });
}

int CModelerPoint::CreateLineFoundsUnderWalls(const std::vector<UINT>& walls, UINT nSectK,
                                              std::vector<UINT>& keysOut) {
  return RunCreate(m_core, keysOut, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    const CClassMemb* pMemb = pDB->GetClassMemb();
    if (walls.empty()) return 0;
    for (UINT w : walls) {
      const T_MEMB_D* pWall = pMemb->Find(w);
      if (!pWall || !CClassMemb::IsWall(static_cast<UINT>(pWall->nMembType)) || pWall->nodes.size() < 2) return 0;
      const T_MEMB_D wall = *pWall;  // placing nodes may not move the record, but keep a copy
      const T_POINT3D a = m_core.PosOf(wall.nodes.front());
      const T_POINT3D b = m_core.PosOf(wall.nodes.back());
      const UINT na = BaseNode(wall.nStorK, a.x, a.y);
      const UINT nb = BaseNode(wall.nStorK, b.x, b.y);
      if (!na || !nb) return 0;
      // Both base nodes must belong to one line foundation; sharing a single corner with a
      // neighbour is allowed.
      if (HasMembOfTypeOn({na, nb}, CClassMemb::MEMB_LINEFOUND)) {
        CModelerCore::Refuse("IDS_DB_MODELER_LINEFOUND_EXISTS");
        return 0;
      }
      T_MEMB_D rec;
      rec.nMembType = CClassMemb::MEMB_LINEFOUND;
      rec.nSectK = nSectK;
      rec.nMatlK = FoundationMatl(nSectK, wall.nMatlK);
      rec.nStorK = pDB->GetClassPont()->GetStorK(na);
      // The nodes keep the wall's order, so the arc values copied below describe the same curve
      // for the foundation as for the wall.
      rec.nodes = {na, nb};
      rec.bCurved = wall.bCurved;
      rec.dArcWidth = wall.dArcWidth;
      rec.dArcSweep = wall.dArcSweep;
      const UINT key = m_core.AddMember(rec);
      if (!key) return 0;
      keysOut.push_back(key);
    }
    return 1;
  });
}

// The column's section, material and angle are taken over, and dDepth is stored as the pedestal's
// dSectR. A depth that is zero, negative or NaN fails the call.
int CModelerPoint::CreatePedestals(const std::vector<UINT>& columns, double dDepth, std::vector<UINT>& keysOut) {
  return RunCreate(m_core, keysOut, [&]() -> int {
    DB_CDataBase* pDB = m_core.GetDB();
    const CClassMemb* pMemb = pDB->GetClassMemb();
    if (!(dDepth > 0.0) || columns.empty()) return 0;
    for (UINT c : columns) {
      const T_MEMB_D* pCol = pMemb->Find(c);
      if (!pCol || pCol->nMembType != CClassMemb::MEMB_COLUMN || pCol->nodes.empty()) return 0;
      const T_MEMB_D col = *pCol;
      const T_POINT3D p = m_core.PosOf(col.nodes.front());
      const UINT base = BaseNode(col.nStorK, p.x, p.y);
      if (!base) return 0;
      // Unlike footings, an existing pedestal is passed over, so the call can be repeated after
      // new columns were added.
      if (HasMembOfTypeOn({base}, CClassMemb::MEMB_PEDESTAL)) continue;
      T_MEMB_D rec = PointMemb(CClassMemb::MEMB_PEDESTAL, col.nSectK, col.nMatlK, col.dAngle,
                               pDB->GetClassPont()->GetStorK(base), base);
      rec.dSectR = dDepth;
      const UINT key = m_core.AddMember(rec);
      if (!key) return 0;
      keysOut.push_back(key);
    }
    // If the columns all had pedestals already, nothing was created and the step reports 0.
    return keysOut.empty() ? 0 : 1;
  });
}

// --- the service's entry points

int CModeler2::TR_CreateColumnByPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param,
                                    std::vector<UINT>& keysOut, int nFlag) {
  CModelerCore core(GetDataBase());
  return CModelerPoint(core).CreateColumnByPos(pt, param, keysOut, nFlag);
}

int CModeler2::TR_CreateMembAtPos(const T_POINT3D& pt, const T_MODELER2_PARAM_MEMB& param, int, UINT& nKeyOut) {
  CModelerCore core(GetDataBase());
  return CModelerPoint(core).CreateMembAtPos(pt, param, nKeyOut);
}

int CModeler2::TR_CreateFootingsAtColumns(const std::vector<UINT>& columns, UINT nSectK, int nType, int, int,
                                          std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerPoint(core).CreateFootingsAtColumns(columns, nSectK, nType, keys);
  // The caller may pass null when the keys are of no interest. Otherwise the list is overwritten
  // even on failure, and is then empty.
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

int CModeler2::TR_CreateLineFoundsUnderWalls(const std::vector<UINT>& walls, UINT nSectK,
                                             std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerPoint(core).CreateLineFoundsUnderWalls(walls, nSectK, keys);
  if (pKeysOut) *pKeysOut = keys;
  return r;
}

int CModeler2::TR_CreatePedestals(const std::vector<UINT>& columns, double dDepth, std::vector<UINT>* pKeysOut) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = CModelerPoint(core).CreatePedestals(columns, dDepth, keys);
  if (pKeysOut) *pKeysOut = keys;
  return r;
}
