/*
 * Turns walls, area members and foundations of the model into analysis nodes, elements and
 * analysis member records. Each step works in two passes over the shared CAnalysisBuild: MakeNodes
 * checks the members and registers their nodes, then MakeMembers builds elements and writes them
 * to b.out. The second pass looks nodes up without checking again, so it must follow a successful
 * first pass. The wall step carries its corners, panels and point-to-node lists between the passes
 * in its own maps, while the other two ask the build for their nodes again. An analysis member
 * keeps its modelling member's key, except a wall-beam, which takes a piece key.
 */
#include "platemembers.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/db/analysis/foundationrules.h"
#include "platform/db/analysis/slabmesher.h"
#include "platform/db/classawop.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"

namespace {

constexpr int kPanelElem = 201;     // a plate element: wall panel, slab, stair or mat
constexpr int kWallBeamMemb = 210;  // the wall-beam over an opening
constexpr int kWallBeamElem = 211;

bool IsWallType(int t) { return t == CClassMemb::MEMB_WALL || (t >= 216 && t <= 219); }

// Gives an empty string when the material table or the record is absent, so a missing material
// does not stop the build.
std::string MaterialType(const CAnalysisBuild& b, const T_MEMB_D& m) {
  const T_MATL_D* mt = b.pMatl ? b.pMatl->Find(m.nMatlK) : nullptr;
  return mt ? mt->strKind : std::string();
}

// Without a type record p keeps its defaults. bTransferMemb is derived, so any nonzero nTransfer
// sets it.
void CopyTypeFlags(const CAnalysisBuild& b, const T_MEMB_D& m, T_PMEMB_D& p) {
  const T_MBTP_D* t = b.pMbtp ? b.pMbtp->Find(m.nMbtpK) : nullptr;
  if (!t) return;
  p.nValue = t->nValue;
  p.nBasement = t->nBasement;
  p.nCantilever = t->nCantilever;
  p.nRoof = t->nRoof;
  p.nTransfer = t->nTransfer;
  p.nCoreWall = t->nCoreWall;
  p.nBasementDir = t->nBasementDir;
  p.nSlabOnGround = t->nSlabOnGround;
  p.bTransferMemb = t->nTransfer != 0;
}

// Reports one reason at most: a missing story returns before the nodes are looked at. nNeeded is
// the least node count: 2 for a wall, 3 for an area, 1 for a foundation. Having enough nodes is
// not sufficient, since each listed node must also exist.
bool CheckStoryAndNodes(CAnalysisBuild& b, UINT nKey, const T_MEMB_D& m, size_t nNeeded) {
  if (!b.pStor->Find(m.nStorK)) {
    b.Fail(nKey, "IDS_GEN_WHY_STORY");
    return false;
  }
  bool bNodes = m.nodes.size() >= nNeeded;
  for (UINT p : m.nodes) bNodes = bNodes && b.HasPont(p);
  if (!bNodes) b.Fail(nKey, "IDS_GEN_WHY_NODE");
  return bNodes;
}

// nMembK is the modelling member and nPMembK the analysis member. They are equal except for a
// wall-beam, and both are UINT, so swapped arguments would still compile. The pile code also uses
// this to fill a frame element.
T_PELEM_D Plate(int nType, const T_MEMB_D& m, UINT nMembK, UINT nPMembK, int nKind, const T_PELEM_D::NodeList& nodes) {
  T_PELEM_D e;
  e.nElemType = nType;
  e.nMatlK = m.nMatlK;
  e.nSectK = m.nSectK;
  e.nodes = nodes;
  e.nStorK = m.nStorK;
  e.nElemKind = nKind;
  e.nPMembK = nPMembK;
  e.nMembK = nMembK;
  return e;
}

// The distances along a-b of the analysis nodes lying on it.
void AddCuts(const CAnalysisBuild& b, const T_POINT3D& a, const T_POINT3D& c, std::vector<double>& cuts) {
  std::vector<std::pair<double, UINT>> hits;
  b.nodeMap.FindOnSegment(a, c, hits);
  const double len = std::hypot(c.x - a.x, c.y - a.y);
  for (const auto& [t, n] : hits) cuts.push_back(t * len);
}

// Even-odd test: each edge crossed to the right of the point flips the result. In the square (0,0)
// to (4,4), the point (1,2) crosses only the edge x = 4 and is inside. Comparing with > on both
// ends skips level edges, so the division never meets a zero height. An empty polygon gives false.
bool InPlan(const std::vector<T_POINT3D>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const T_POINT3D &a = poly[i], &c = poly[j];
    if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

// ---- Walls ----

bool CAnalysisWallStep::MakeNodes(CAnalysisBuild& b) {
  // Cleared before the early return, so that without the tables MakeMembers finds no walls from an
  // earlier run.
  m_corners.clear();
  m_nodeOf.clear();
  m_panels.clear();
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  const CClassAwop* pAwop = b.GetDB().GetTable<CClassAwop>();
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    if (!IsWallType(r.nType)) continue;
    const UINT k = r.nKey;
    const T_MEMB_D& m = *r.p;
    if (!CheckStoryAndNodes(b, k, m, 2)) return false;
    std::vector<T_POINT3D> q;
    // Points 0 and 1 are the bottom of the wall and 2 and 3 its top. A wall no higher than the
    // tolerance is refused.
    if (!b.pMemb->GetPontDList3DOfLineType(k, q) || q.size() != 4 || q[2].z - q[0].z <= b.dTol) {
      b.Fail(k, "IDS_GEN_WHY_LENGTH");
      return false;
    }
    // Top corners are the wall's nodes; a bottom corner is the node of the story below there
    // (walls stacked on walls share it), else a new node at the wall's base.
    const UINT nLower = b.pStor->GetLowerStory(m.nStorK);
    // Slots run bottom start, bottom end, top start, top end, so slot 0 lies under slot 2 and slot
    // 1 under slot 3. MakeMembers relies on this for the length (2 to 3) and the height (0 to 2).
    std::vector<UINT> corners(4, 0);
    for (int i = 0; i < 2; ++i) {
      UINT n = b.nodeMap.Find(q[i]);
      if (!n && nLower)
        if (const UINT p = b.pPont->GetByPos(q[i], nLower, b.dTol)) n = b.UsePont(p);
      // A new base node belongs to the story below, or to the wall's own story when there is none.
      corners[i] = n ? n : b.FindOrAddNode(q[i], nLower ? nLower : m.nStorK);
    }
    corners[2] = b.UsePont(m.nodes.front());
    corners[3] = b.UsePont(m.nodes.back());
    for (UINT n : corners) b.boundaryNodes.insert(n);
    m_corners[k] = corners;

    // The panels, cut at the nodes on its bottom and top lines that the steps before made.
    const T_POINT3D c0 = *b.nodeMap.GetPos(corners[0]), c1 = *b.nodeMap.GetPos(corners[1]);
    const T_POINT3D c2 = *b.nodeMap.GetPos(corners[2]), c3 = *b.nodeMap.GetPos(corners[3]);
    const T_WALLPANEL_WALL geom{c2.x, c2.y, c3.x, c3.y, c0.z, c2.z};
    std::vector<T_AWOP_INFO> openings;
    if (pAwop) pAwop->GetWallOpeningInfo(k, openings);
    // Cuts from both lines go into one list, as both are measured from the wall's start. A node on
    // either line thus splits the panels there, and the elements can share it.
    std::vector<double> cuts;
    AddCuts(b, c0, c1, cuts);
    AddCuts(b, c2, c3, cuts);
    T_WALLPANELS& panels = m_panels[k];
    if (!CWallPanels::Build(geom, openings, cuts, b.dTol, panels)) {
      b.Fail(k, "IDS_GEN_WHY_LENGTH");
      return false;
    }
    std::vector<UINT>& nodeOf = m_nodeOf[k];
    // Zero marks a point that has no node yet. The corners are filled in first so that the loop
    // below keeps their nodes and only finds or adds the rest.
    nodeOf.assign(panels.points.size(), 0);
    for (size_t i = 0; i < 4; ++i) nodeOf[panels.corners[i]] = corners[i];
    for (size_t i = 0; i < panels.points.size(); ++i)
      if (!nodeOf[i]) nodeOf[i] = b.FindOrAddNode(panels.points[i].pos, m.nStorK);
  }
  return true;
}

bool CAnalysisWallStep::MakeMembers(CAnalysisBuild& b) {
  // Ordered by key, which is what makes the sequence ids below follow the key order.
  std::set<UINT> walls;  // analysis members of walls and wall-beams
  for (const auto& [k, corners] : m_corners) {
    // Dereferenced unchecked: m_corners has entries only if MakeNodes had the member table and
    // passed this wall.
    const T_MEMB_D& m = *b.pMemb->Find(k);
    const T_POINT3D c2 = *b.nodeMap.GetPos(corners[2]), c3 = *b.nodeMap.GetPos(corners[3]);
    const T_WALLPANELS& panels = m_panels[k];
    const std::vector<UINT>& nodeOf = m_nodeOf[k];
    auto nodesOf = [&](const T_WALLPANEL_ELEM& e) {
      return T_PELEM_D::NodeList{nodeOf[e[0]], nodeOf[e[1]], nodeOf[e[2]], nodeOf[e[3]]};
    };

    T_PMEMB_D pm;
    pm.nMembType = m.nMembType;
    pm.nStorK = m.nStorK;
    pm.nodes = corners;
    pm.corners = corners;
    pm.dLength = std::hypot(c3.x - c2.x, c3.y - c2.y);
    pm.nMembK = k;
    pm.strMatlType = MaterialType(b, m);
    CopyTypeFlags(b, m, pm);
    for (const auto& e : panels.panels) {
      const UINT nElemK = b.elemKeys.Take();
      b.out.elems[nElemK] = Plate(kPanelElem, m, k, k, m.nMembType, nodesOf(e));
      pm.elems.push_back(nElemK);
    }
    b.out.membs[k] = std::move(pm);
    b.AddRelation(k, k, m.nSectK, m.nMatlK);
    walls.insert(k);

    for (size_t i = 0; i < panels.beams.size(); ++i) {
      const T_WALLPANEL_BEAM& beam = panels.beams[i];
      // Pieces count from 1; the wall itself stays under its own key k.
      const UINT nPMembK = b.TakePieceKey(k, i + 1);
      T_PMEMB_D wb;
      wb.nMembType = kWallBeamMemb;
      wb.nStorK = m.nStorK;
      const T_WALLPANEL_ELEM& first = beam.elems.front();
      const T_WALLPANEL_ELEM& last = beam.elems.back();
      // An element lists its points round the panel (bottom start, bottom end, top end, top
      // start), while corners pair them bottom then top. Hence index 3 of the first element comes
      // before index 2 of the last.
      wb.corners = {nodeOf[first[0]], nodeOf[last[1]], nodeOf[first[3]], nodeOf[last[2]]};
      wb.nodes = wb.corners;
      wb.dLength = panels.points[last[1]].dDist - panels.points[first[0]].dDist;
      wb.nMembK = k;
      wb.strMatlType = MaterialType(b, m);
      for (const auto& e : beam.elems) {
        const UINT nElemK = b.elemKeys.Take();
        b.out.elems[nElemK] = Plate(kWallBeamElem, m, k, nPMembK, kWallBeamMemb, nodesOf(e));
        wb.elems.push_back(nElemK);
      }
      b.out.membs[nPMembK] = std::move(wb);
      b.AddRelation(k, nPMembK, m.nSectK, m.nMatlK);
      walls.insert(nPMembK);
    }
  }
  // Wall sequence ids 1, 2, ... in analysis member key order.
  UINT nSeq = 0;
  for (UINT key : walls) {
    const T_PMEMB_D& pm = b.out.membs[key];
    const T_MEMB_D* m = b.pMemb->Find(pm.nMembK);
    T_PWALL_D w;
    w.nPMembK = key;
    // For a wall, nSectK is looked up in the thickness table; without that table the thickness is
    // 0. A wall-beam gets its wall's thickness through nMembK.
    w.dThickness = (m && b.pThik) ? b.pThik->GetThickness(m->nSectK) : 0.0;
    w.dLength = pm.dLength;
    w.dHeight = b.nodeMap.GetPos(pm.corners[2])->z - b.nodeMap.GetPos(pm.corners[0])->z;
    b.out.walls[++nSeq] = w;
  }
  return true;
}

// ---- Area members ----

int CAnalysisAreaStep::AnalysisTypeOf(int nMembType) {
  switch (nMembType) {
    case CClassMemb::MEMB_STAIR:
      return CClassMemb::MEMB_SLAB;
    case CClassMemb::MEMB_SLAB:
    case CClassMemb::MEMB_MAT:
    case 314:
    case 315:
    case 316:
      return nMembType;
    default:
      return 0;
  }
}

bool CAnalysisAreaStep::MakeNodes(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    if (!AnalysisTypeOf(r.nType)) continue;
    const T_MEMB_D& m = *r.p;
    if (!CheckStoryAndNodes(b, r.nKey, m, 3)) return false;
    // Only the member's own nodes are registered here. Nodes inside the mesh are added in
    // MakeMembers.
    for (UINT p : m.nodes) b.UsePont(p);
  }
  return true;
}

bool CAnalysisAreaStep::MakeMembers(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  // The openings of each story, as plan polygons.
  std::map<UINT, std::vector<std::vector<T_POINT3D>>> openings;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    if (r.nType != CClassMemb::MEMB_OPENING) continue;
    const T_MEMB_D& m = *r.p;
    std::vector<T_POINT3D> poly;
    for (UINT p : m.nodes) {
      T_POINT3D pos;
      if (b.GetPontPos(p, pos)) poly.push_back(pos);
    }
    // Nodes without a position were left out above, and what remains needs three points to enclose
    // an area.
    if (poly.size() >= 3) openings[m.nStorK].push_back(poly);
  }
  std::vector<std::pair<double, UINT>> hits;
  // Buffers of one member's turn, kept so that they allocate once.
  std::vector<T_SLABMESH_NODE> outline;
  std::vector<T_POINT3D> plan;
  std::vector<std::vector<T_POINT3D>> holes;
  std::vector<UINT> nodeOf;
  T_SLABMESH mesh;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    const int nType = AnalysisTypeOf(r.nType);
    if (!nType) continue;
    const UINT k = r.nKey;
    const T_MEMB_D& m = *r.p;
    // The outline: its nodes and every analysis node lying on its edges, in order.
    outline.clear();
    plan.clear();
    for (size_t i = 0; i < m.nodes.size(); ++i) {
      const UINT nA = b.GetPNodeOfPont(m.nodes[i]), nB = b.GetPNodeOfPont(m.nodes[(i + 1) % m.nodes.size()]);
      const T_POINT3D a = *b.nodeMap.GetPos(nA), c = *b.nodeMap.GetPos(nB);
      // Skips a corner that the previous edge already put at the end of the outline. The plan
      // takes every corner regardless, and holds no nodes from along the edges.
      if (outline.empty() || outline.back().nKey != nA) outline.push_back({nA, a});
      plan.push_back(a);
      b.nodeMap.FindOnSegment(a, c, hits);
      for (const auto& [t, n] : hits) outline.push_back({n, *b.nodeMap.GetPos(n)});
    }
    // The outline is a ring without a repeated closing node, so a last node equal to the first is
    // dropped.
    if (outline.size() > 1 && outline.front().nKey == outline.back().nKey) outline.pop_back();
    holes.clear();
    const auto storyOpenings = openings.find(m.nStorK);
    if (storyOpenings != openings.end())
      for (const auto& o : storyOpenings->second) {
        // An opening belongs to a slab when the mean of its corners lies in the slab's plan.
        // Corners (2,2), (4,2), (4,4), (2,4) give (3,3). An opening reaching past the edge is
        // still passed whole to the mesher.
        double cx = 0.0, cy = 0.0;
        for (const auto& p : o) {
          cx += p.x / static_cast<double>(o.size());
          cy += p.y / static_cast<double>(o.size());
        }
        if (InPlan(plan, cx, cy)) holes.push_back(o);
      }
    if (!CSlabMesher::Mesh(outline, holes, b.dTol, mesh)) {
      b.Fail(k, "IDS_GEN_WHY_LENGTH");
      return false;
    }
    nodeOf.clear();
    // Mesh nodes with a key are existing analysis nodes and keep it. The others are found or added
    // by position, so nodeOf has one key per mesh node, in mesh order.
    for (const auto& n : mesh.nodes) nodeOf.push_back(n.nKey ? n.nKey : b.FindOrAddNode(n.pos, m.nStorK));

    T_PMEMB_D pm;
    pm.nMembType = nType;
    pm.nStorK = m.nStorK;
    pm.nodes.reserve(outline.size());
    for (const auto& n : outline) pm.nodes.push_back(n.nKey);
    pm.nMembK = k;
    pm.strMatlType = MaterialType(b, m);
    CopyTypeFlags(b, m, pm);
    // Must follow CopyTypeFlags, so that a nonzero value from the member's type wins over this
    // default.
    if (m.nMembType == CClassMemb::MEMB_STAIR && pm.nValue == 0) pm.nValue = 1;  // read as a stair
    pm.bFoundation = m.nMembType == CClassMemb::MEMB_MAT;
    pm.elems.reserve(mesh.elems.size());
    for (const auto& e : mesh.elems) {
      T_PELEM_D::NodeList nodes;
      nodes.reserve(e.size());
      for (size_t i : e) nodes.push_back(nodeOf[i]);
      const UINT nElemK = b.elemKeys.Take();
      PutRecord(b.out.elems, nElemK, Plate(kPanelElem, m, k, k, nType, nodes));
      pm.elems.push_back(nElemK);
    }
    PutRecord(b.out.membs, k, std::move(pm));
    b.AddRelation(k, k, m.nSectK, m.nMatlK);
    // The sign is reversed: a level difference of 50 is stored as -50. Zero is tested first
    // because indexing pofs would create a record.
    if (m.dLevelDiff != 0.0) b.out.pofs[k].dSlabEcc = -m.dLevelDiff;
  }
  return true;
}

// ---- Foundations ----

bool CAnalysisFoundationStep::MakeNodes(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    T_POINT3D head;
    // Mats are absent here because the area step meshes them.
    if (r.nType != CClassMemb::MEMB_FOOTING && r.nType != CClassMemb::MEMB_PILECAP && r.nType != CClassMemb::MEMB_PILE)
      continue;
    const UINT k = r.nKey;
    const T_MEMB_D& m = *r.p;
    if (!CheckStoryAndNodes(b, k, m, 1) || !b.GetPontPos(m.nodes.front(), head)) return false;
    b.UsePont(m.nodes.front());
  }
  return true;
}

bool CAnalysisFoundationStep::MakeMembers(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    const UINT k = r.nKey;
    const T_MEMB_D& m = *r.p;
    // This pass has no type filter. Members without a registered head node drop out here, and
    // others that are not foundations drop out when PlanOf gives KIND_NONE.
    const UINT nHead = m.nodes.empty() ? 0 : b.GetPNodeOfPont(m.nodes.front());
    if (!nHead) continue;
    const T_FOUNDATION_PLAN plan = CFoundationRules::PlanOf(m, *b.nodeMap.GetPos(nHead));
    if (plan.nKind == CFoundationRules::KIND_NONE) continue;
    T_PMEMB_D pm;
    pm.nMembType = m.nMembType;
    pm.nStorK = m.nStorK;
    // A footing or pile cap ends up with this one node and no elements. Only a pile gets a second
    // node, at its tip, and a frame element between the two.
    pm.nodes = {nHead};
    pm.nMembK = k;
    pm.strMatlType = MaterialType(b, m);
    pm.bFoundation = true;
    if (plan.nKind == CFoundationRules::KIND_PILE) {
      const UINT nTip = b.FindOrAddNode(plan.tip, m.nStorK);
      pm.nodes.push_back(nTip);
      const UINT nElemK = b.elemKeys.Take();
      T_PELEM_D e = Plate(T_PELEM_D::TYPE_FRAME, m, k, k, m.nMembType, {nHead, nTip});
      e.dBeta = m.dAngle;
      b.out.elems[nElemK] = e;
      pm.elems.push_back(nElemK);
      // A pile's length is taken from dSectR, not measured between head and tip.
      pm.dLength = m.dSectR;
    }
    b.out.membs[k] = std::move(pm);
    b.AddRelation(k, k, m.nSectK, m.nMatlK);
  }
  return true;
}
