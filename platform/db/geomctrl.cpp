/*
 * Works out the local axes of line members and turns members, analysis elements and sub-elements
 * into flat polygon lists for drawing. The shape calls empty the caller's lists, look up the
 * records they need and only then fill in vertices, so an answer of 0 leaves the lists empty.
 * Beams and braces are built on the axes from CalcFrameLocalVector, while columns are turned in
 * plan by their angle alone. Sub-elements need two steps: SetSuperElementShapeDirect stores the
 * super element and shrink factor in a file-wide variable, which GetSuperElementShape then reads
 * for each sub-element.
 */
#include "geomctrl.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "classmemb.h"
#include "classsect.h"
#include "database.h"
#include "mathfunc.h"
#include "results/resultmodel.h"

BOOL CGeomCtrl::CalcFrameLocalVector(const T_POINT3D& p1, const T_POINT3D& p2, double dAngle, double axes[3][3]) {
  T_POINT3D x{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  // Scales x to unit length in place; failing here, before any write to axes, is what leaves the
  // caller's array untouched.
  if (!CMathFunc::mathNormalize(x)) return FALSE;

  // A member within 1e-6 rad of the vertical takes its reference from global X.
  const bool vertical = std::hypot(x.x, x.y) <= 1e-6;
  // Near the vertical, the part of global Z across the member shrinks towards zero and its
  // direction would be mostly rounding error, hence the other reference.
  const T_POINT3D ref = vertical ? T_POINT3D{1.0, 0.0, 0.0} : T_POINT3D{0.0, 0.0, 1.0};
  // Taking away the part of the reference that runs along x leaves a vector square to the member.
  // For x = (1, 0, 0) that gives z0 = (0, 0, 1) and y0 = z0 × x = (0, 1, 0).
  const double along = ref.x * x.x + ref.y * x.y + ref.z * x.z;
  T_POINT3D z0{ref.x - along * x.x, ref.y - along * x.y, ref.z - along * x.z};
  CMathFunc::mathNormalize(z0);
  const T_POINT3D y0{z0.y * x.z - z0.z * x.y, z0.z * x.x - z0.x * x.z, z0.x * x.y - z0.y * x.x};

  const double c = std::cos(dAngle * CMathFunc::m_trrad);
  const double s = std::sin(dAngle * CMathFunc::m_trrad);
  // At 90 degrees y becomes z0 and z becomes -y0; both are built from the unturned pair, so the
  // axes stay square to each other.
  const T_POINT3D y{c * y0.x + s * z0.x, c * y0.y + s * z0.y, c * y0.z + s * z0.z};
  const T_POINT3D z{c * z0.x - s * y0.x, c * z0.y - s * y0.y, c * z0.z - s * y0.z};
  const T_POINT3D all[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    axes[i][0] = all[i].x;
    axes[i][1] = all[i].y;
    axes[i][2] = all[i].z;
  }
  return TRUE;
}

namespace {

void ClearShape(int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices, std::vector<int>& edges,
                std::vector<double>& coords) {
  nPolyCount = 0;
  vertCounts.clear();
  indices.clear();
  edges.clear();
  coords.clear();
}

// One face through the points, every edge visible (a two-point face: one edge).
int OneFace(const std::vector<T_POINT3D>& pts, int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
            std::vector<int>& edges, std::vector<double>& coords) {
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i < n; ++i) {
    coords.insert(coords.end(), {pts[i].x, pts[i].y, pts[i].z});
    // Indices count from 0, so the lists must be empty on entry; vertex 2 starts at offset 6.
    indices.push_back(3 * i);
    // With two points the closing edge runs back over the first one, so it is hidden to draw the
    // line once.
    edges.push_back(n == 2 && i == 1 ? 0 : 1);
  }
  vertCounts.push_back(n);
  nPolyCount = 1;
  return 1;
}

// A beam or brace as a prism of its section hanging below its axis, or its axis alone.
int MakeShapeLineMember(const DB_CDataBase* pDB, const CClassMemb* pMemb, UINT nMembK, const T_MEMB_D& rec, int bLine,
                        int& nPolyCount, std::vector<int>& vertCounts, std::vector<int>& indices,
                        std::vector<int>& edges, std::vector<double>& coords) {
  std::vector<T_POINT3D> ends;
  if (!pMemb->GetPontDList3D(nMembK, ends) || ends.size() != 2) return 0;
  // The line option is answered before the section lookup, so a member without a usable section
  // can still be drawn as its axis.
  if (bLine) return OneFace(ends, nPolyCount, vertCounts, indices, edges, coords);
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  const T_SECT_D* pS = pSect ? pSect->Find(rec.nSectK) : nullptr;
  if (!pS) return 0;
  const double depth = pS->dSize[0];
  // A round section gives its diameter for both sizes, so here it is drawn as a square box, not as
  // the 16-gon used for columns.
  const double width = pS->strShape == "SR" ? pS->dSize[0] : pS->dSize[1];
  double axes[3][3];
  if (!(depth > 0.0) || !(width > 0.0) || !CGeomCtrl::CalcFrameLocalVector(ends[0], ends[1], rec.dAngle, axes))
    return 0;
  // Pairs are (across local y, along local z), with the axis in the middle of the top side. Width
  // 0.3 and depth 0.6 run from -0.15 to 0.15 across and from 0 down to -0.6.
  const std::pair<double, double> outline[4] = {{-0.5 * width, 0.0}, {0.5 * width, 0.0}, {0.5 * width, -depth},
                                                {-0.5 * width, -depth}};
  for (const T_POINT3D& at : ends)
    for (const auto& [u, v] : outline)
      coords.insert(coords.end(), {at.x + u * axes[1][0] + v * axes[2][0], at.y + u * axes[1][1] + v * axes[2][1],
                                   at.z + u * axes[1][2] + v * axes[2][2]});
  for (int face = 0; face < 2; ++face) {
    vertCounts.push_back(4);
    for (int i = 0; i < 4; ++i) {
      indices.push_back(3 * (face * 4 + i));
      edges.push_back(1);
    }
  }
  // Vertices 0 to 3 belong to the start cap and 4 to 7 to the end cap. Side i = 3 wraps to j = 0
  // and joins 3, 0, 4, 7. Only its last edge, from 4 + i back to i, is visible, so each long edge
  // is drawn once and the cap edges are not repeated.
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    vertCounts.push_back(4);
    for (int k : {i, j, 4 + j, 4 + i}) indices.push_back(3 * k);
    edges.insert(edges.end(), {0, 0, 0, 1});
  }
  nPolyCount = static_cast<int>(vertCounts.size());
  return 1;
}

// The super element whose sub-elements GetSuperElementShape answers, and its shrink factor.
struct T_SUPER_SHAPE {
  const DB_CDataBase* pDB = nullptr;
  UINT nSuperK = 0;
  double dShrink = 1.0;
};
// One selection is shared by all callers and lasts until the next SetSuperElementShapeDirect call
// replaces or clears it.
T_SUPER_SHAPE g_super;

}  // namespace

BOOL CGeomCtrl::SetSuperElementShapeDirect(const DB_CDataBase* pDB, UINT nSuperElemK, double dShrink) {
  // Cleared before the checks, so a refused call cannot leave the previous super element selected.
  g_super = T_SUPER_SHAPE{};
  const CClassPSemap* pMap = pDB ? pDB->GetTable<CClassPSemap>() : nullptr;
  if (!pMap || !pMap->Exist(nSuperElemK)) return FALSE;
  g_super = T_SUPER_SHAPE{pDB, nSuperElemK, dShrink};
  return TRUE;
}

int CGeomCtrl::GetSuperElementShape(const DB_CDataBase* pDB, UINT nSubElemK, int& nPolyCount,
                                    std::vector<int>& vertCounts, std::vector<int>& indices,
                                    std::vector<int>& edgeVisible, std::vector<double>& coords) {
  ClearShape(nPolyCount, vertCounts, indices, edgeVisible, coords);
  // The selection counts only for the database it was made with; the stored pointer is compared
  // here, never followed.
  if (!pDB || pDB != g_super.pDB) return 0;
  const CClassPSemap* pMap = pDB->GetTable<CClassPSemap>();
  const CClassPElem* pElem = pDB->GetTable<CClassPElem>();
  const CClassPNode* pNode = pDB->GetTable<CClassPNode>();
  const T_PSEMAP_D* pSemap = pMap ? pMap->Find(g_super.nSuperK) : nullptr;
  if (!pSemap || !pElem || !pNode) return 0;
  const T_PELEM_D* pRec = pElem->Find(pSemap->GetSuperPElemK(nSubElemK));
  if (!pRec || pRec->nodes.size() < 2) return 0;
  std::vector<T_POINT3D> pts;
  for (UINT k : pRec->nodes) {
    const T_PNODE_D* p = pNode->Find(k);
    // The key is tried as an analysis node first; only when that finds nothing does the map supply
    // the node it stands for.
    if (!p) p = pNode->Find(pSemap->GetModelPNodeK(k));
    if (!p) return 0;
    pts.push_back({p->x, p->y, p->z});
  }
  // Shrinking works on the local copy of the points, so the node records keep their coordinates.
  MakeShrink(pts, g_super.dShrink);
  return OneFace(pts, nPolyCount, vertCounts, indices, edgeVisible, coords);
}

// The mean must be complete before any vertex moves, hence two passes. A square from 0 to 10 with
// factor 0.8 becomes 1 to 9; factor 0 collapses it to its mean.
void CGeomCtrl::MakeShrink(std::vector<T_POINT3D>& polygon, double dFactor) {
  if (polygon.empty()) return;
  T_POINT3D c;
  for (const T_POINT3D& p : polygon) {
    c.x += p.x;
    c.y += p.y;
    c.z += p.z;
  }
  const double n = static_cast<double>(polygon.size());
  c = {c.x / n, c.y / n, c.z / n};
  for (T_POINT3D& p : polygon) p = {c.x + dFactor * (p.x - c.x), c.y + dFactor * (p.y - c.y), c.z + dFactor * (p.z - c.z)};
}

int CGeomCtrl::MakeShapeMember(const DB_CDataBase* pDB, UINT nMembK, int bAllEdges, int bOption,
                               int /*nReserved*/, int& nPolyCount, std::vector<int>& vertCounts,
                               std::vector<int>& indices, std::vector<int>& edgeVisible, std::vector<double>& coords,
                               int bShrink, double dShrink, int /*nReserved2*/, int /*nLast*/) {
  ClearShape(nPolyCount, vertCounts, indices, edgeVisible, coords);
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* pRec = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!pRec) return 0;
  const UINT t = static_cast<UINT>(pRec->nMembType);
  if (CClassMemb::IsWall(t)) {
    std::vector<T_POINT3D> pts;
    if (!pMemb->GetPontDList3DOfLineType(nMembK, pts) || pts.size() != 4) return 0;
    // The panel's points arrive as bottom start, bottom end, top start, top end; swapping the last
    // two makes the outline run round the panel instead of crossing itself. Shrinking is not
    // applied to walls, beams or braces.
    return OneFace({pts[0], pts[1], pts[3], pts[2]}, nPolyCount, vertCounts, indices, edgeVisible, coords);
  }
  if (CClassMemb::IsBeam(t, 0) || CClassMemb::IsBrace(t))
    return MakeShapeLineMember(pDB, pMemb, nMembK, *pRec, bOption, nPolyCount, vertCounts, indices, edgeVisible,
                               coords);
  if (pRec->nMembType != CClassMemb::MEMB_COLUMN && pRec->nMembType != CClassMemb::MEMB_PEDESTAL) return 0;
  const CClassSect* pSect = pDB->GetTable<CClassSect>();
  const T_SECT_D* pS = pSect ? pSect->Find(pRec->nSectK) : nullptr;
  std::vector<T_POINT3D> ends;
  if (!pS || !pMemb->GetPontDList3D(nMembK, ends) || ends.size() != 2) return 0;
  const bool bRound = pS->strShape == "SR";
  const double depth = pS->dSize[0];
  const double width = bRound ? pS->dSize[0] : pS->dSize[1];
  // Written as a negated test so that a NaN size is refused along with zero and negative ones.
  if (!(depth > 0.0) || !(width > 0.0)) return 0;

  // The outline in the member's plane, turned by its angle.
  std::vector<std::pair<double, double>> outline;
  if (bRound) {
    // Points lie 22.5 degrees apart at half the diameter: for 0.8, the first is (0.4, 0) and the
    // fifth (0, 0.4).
    for (int i = 0; i < 16; ++i) {
      const double a = 2.0 * std::numbers::pi * i / 16.0;
      outline.emplace_back(0.5 * depth * std::cos(a), 0.5 * depth * std::sin(a));
    }
  } else {
    outline = {{-0.5 * width, -0.5 * depth}, {0.5 * width, -0.5 * depth}, {0.5 * width, 0.5 * depth},
               {-0.5 * width, 0.5 * depth}};
  }
  const double c = std::cos(pRec->dAngle * CMathFunc::m_trrad);
  const double s = std::sin(pRec->dAngle * CMathFunc::m_trrad);
  T_POINT3D bottom = ends[0], top = ends[1];
  if (bShrink) {
    // The middle is fixed before either end moves. A column from z = 0 to 3 with dShrink 0.8 ends
    // up from 0.3 to 2.7.
    const T_POINT3D mid{(bottom.x + top.x) / 2, (bottom.y + top.y) / 2, (bottom.z + top.z) / 2};
    auto shrink = [&](T_POINT3D& p) {
      p.x = mid.x + dShrink * (p.x - mid.x);
      p.y = mid.y + dShrink * (p.y - mid.y);
      p.z = mid.z + dShrink * (p.z - mid.z);
    };
    shrink(bottom);
    shrink(top);
  }
  const int n = static_cast<int>(outline.size());
  // Bottom vertices take numbers 0 to n - 1 and top ones n to 2n - 1, which the face indices below
  // rely on.
  for (const T_POINT3D& at : {bottom, top})
    for (const auto& [u, v] : outline) {
      // The turn is about global Z, so the end faces stay level even when the column leans. At 90
      // degrees (u, v) becomes (-v, u), which lays the depth along global X.
      coords.push_back(at.x + u * c - v * s);
      coords.push_back(at.y + u * s + v * c);
      coords.push_back(at.z);
    }
  // Bottom and top faces.
  for (int face = 0; face < 2; ++face) {
    vertCounts.push_back(n);
    for (int i = 0; i < n; ++i) {
      indices.push_back(3 * (face * n + i));
      edgeVisible.push_back(1);
    }
  }
  // Side faces: bottom i, bottom i+1, top i+1, top i. Their horizontal edges repeat the faces'
  // and are not drawn again; the vertical edge at i is, except on a round prism without all
  // edges.
  const int vertical = (bRound && !bAllEdges) ? 0 : 1;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    vertCounts.push_back(4);
    for (int k : {i, j, n + j, n + i}) indices.push_back(3 * k);
    edgeVisible.insert(edgeVisible.end(), {0, 0, 0, vertical});
  }
  // Two end faces and n sides: 6 polygons for a rectangle, 18 for a round section.
  nPolyCount = static_cast<int>(vertCounts.size());
  return 1;
}

int CGeomCtrl::MakeShapeElement(const DB_CDataBase* pDB, UINT nElemK, int /*bAllEdges*/, int /*bOption*/,
                                int /*nReserved*/, int& nPolyCount, std::vector<int>& vertCounts,
                                std::vector<int>& indices, std::vector<int>& edgeVisible, std::vector<double>& coords,
                                int /*bShrink*/, double /*dShrink*/) {
  ClearShape(nPolyCount, vertCounts, indices, edgeVisible, coords);
  const CClassPElem* pElem = pDB ? pDB->GetTable<CClassPElem>() : nullptr;
  const CClassPNode* pNode = pDB ? pDB->GetTable<CClassPNode>() : nullptr;
  const T_PELEM_D* pRec = pElem ? pElem->Find(nElemK) : nullptr;
  if (!pRec || !pNode || pRec->nodes.size() < 2) return 0;
  for (UINT k : pRec->nodes) {
    const T_PNODE_D* p = pNode->Find(k);
    if (!p) {
      // Nodes found earlier have already been added, so they are dropped; the other lists are not
      // filled until every node is found.
      coords.clear();
      return 0;
    }
    coords.insert(coords.end(), {p->x, p->y, p->z});
  }
  const int n = static_cast<int>(pRec->nodes.size());
  vertCounts.push_back(n);
  for (int i = 0; i < n; ++i) {
    indices.push_back(3 * i);
    edgeVisible.push_back(n == 2 && i == 1 ? 0 : 1);
  }
  nPolyCount = 1;
  return 1;
}
