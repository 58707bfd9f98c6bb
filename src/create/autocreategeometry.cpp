// Small geometric operations of the automatic and outline-based creation paths: the bays of
// the automatic sub-beams (lateral members below a selection, outline corners, division of the
// sides next to the longest side) and the search for tracing-line crossings under a column
// drawn by its outline. None keeps state; none writes to the model.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/db/classdmln.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/geomfunc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/unitctrl.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"

namespace {

// Null while no document is open. Callers test the result before they ask it for a table.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// The smallest turn, in degrees, that makes a node of an outline a corner.
constexpr double kCornerAngle = 1.0;
// The bay length per sub-beam, in length unit 2.
constexpr double kBayUnitM = 4.0;

const T_POINT3D kVertical{0.0, 0.0, 1.0};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bays of the automatic sub-beams

void CCLCreateMembManager::AddBaseLateralMembers(std::vector<UINT>& membs) {
  DB_CDataBase* pDB = ModelDB();
  if (!pDB) return;
  const CClassMemb* pMemb = pDB->GetClassMemb();
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassStor* pStor = pDB->GetClassStor();
  // Members standing on the same lower node would bring in the same connections, so each node is
  // expanded once.
  std::set<UINT> visited;
  std::set<UINT> lateralSet;
  std::vector<UINT> lateral;  // in the order found
  for (UINT nKey : membs) {
    T_MEMB_D rec;
    // An unreadable key ends the whole call. Since the found members are appended only at the end,
    // the list is then left as it was passed in.
    if (!pMemb->Get(nKey, rec)) return;
    if (rec.coords.empty()) continue;
    // The node at the member's plan position on the plane of the story below.
    const UINT nLower = pStor->GetLowerStory(rec.nStorK);
    if (nLower == 0) continue;
    // Plan position comes from the member's first coordinate, height from the top level of the
    // story below; the node search needs both to hit the right plane.
    const T_POINT3D pos{rec.coords[0].x, rec.coords[0].y, pStor->GetStorTopLevel(nLower)};
    const UINT nNode = pPont->GetByPos(pos, nLower);
    if (nNode == 0 || !visited.insert(nNode).second) continue;
    std::vector<UINT> connected;
    pPont->GetConnectedMemb(nNode, connected);
    for (UINT k : connected)
      if (pMemb->IsLateral(k, 1, -1.0) && lateralSet.insert(k).second) lateral.push_back(k);
  }
  // Appended after the loop because growing the vector while the range-for walks it would
  // invalidate its iterators.
  membs.insert(membs.end(), lateral.begin(), lateral.end());
}

void CCLCreateMembManager::GetOutlineCorners(const std::vector<UINT>& nodes, std::vector<T_POINT3D>& corners) {
  DB_CDataBase* pDB = ModelDB();
  if (!pDB || nodes.empty()) return;
  const CClassPont* pPont = pDB->GetClassPont();
  std::vector<T_POINT3D> pos(nodes.size());
  // All positions are read before any corner is stored, so a node that cannot be read leaves the
  // output untouched.
  for (size_t i = 0; i < nodes.size(); ++i)
    if (!pPont->Get3DPos(nodes[i], pos[i])) return;
  const size_t n = pos.size();
  // The nodes form a closed ring: the first one's predecessor is the last, and the last one's
  // successor is the first. For (0,0), (5,0), (10,0), (10,10), (0,10) the direction does not
  // change at (5,0), so that node is dropped, while the other four turn by 90 degrees and are
  // kept.
  for (size_t b = 0; b < n; ++b) {
    const T_POINT3D& prev = pos[b == 0 ? n - 1 : b - 1];
    const T_POINT3D& next = pos[(b + 1) % n];
    // Height is set to zero so that only the turn in plan counts; a sloping outline gives the same
    // corners as a flat one.
    T_POINT3D in{pos[b].x - prev.x, pos[b].y - prev.y, 0.0};
    T_POINT3D out{next.x - pos[b].x, next.y - pos[b].y, 0.0};
    CMathFunc::mathNormalize(in);
    CMathFunc::mathNormalize(out);
    // The absolute value lets turns to either side count, so re-entrant corners are kept too.
    if (std::fabs(CMathFunc::mathCrossAngle2D(in, out)) >= kCornerAngle) corners.push_back(pos[b]);
  }
}

// Divides the two sides next to the longest one, not the longest itself. Side i runs from point i
// to point i + 1, wrapping at the end. Fewer than three points give nothing.
void CCLCreateMembManager::SplitLongestEdges(const std::vector<T_POINT3D>& outline, std::vector<T_POINT3D>& a,
                                             std::vector<T_POINT3D>& b) {
  const size_t n = outline.size();
  if (n < 3) return;
  auto edgeLength = [&](size_t i) { return CMathFunc::mathLength(outline[i], outline[(i + 1) % n]); };
  // The strict comparison keeps the first of several equally long sides.
  size_t longest = 0;
  for (size_t i = 1; i < n; ++i)
    if (edgeLength(i) > edgeLength(longest)) longest = i;
  const size_t p = (longest + n - 1) % n;
  const size_t q = (longest + 1) % n;
  const double u = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 2, CUnitCtrl::KIND_LENGTH, kBayUnitM);
  // The longer neighbour sets the count for both sides, so a and b get equally many points. With
  // neighbours of 9 and 7 and a bay of 4, 9 / 4 truncates to 2: three parts and two points on each
  // side. Below one full bay the result is 0 and nothing is added.
  const int e = static_cast<int>(std::max(edgeLength(p) / u, edgeLength(q) / u));
  if (e <= 0) return;
  // Both divisions run towards the longest side, so points with the same index in a and b belong
  // together as the ends of one sub-beam. In a triangle both start at the same apex.
  DividePoints(outline[p], outline[longest], e + 1, a);
  DividePoints(outline[(q + 1) % n], outline[q], e + 1, b);
}

void CCLCreateMembManager::DividePoints(const T_POINT3D& from, const T_POINT3D& to, int nCount,
                                        std::vector<T_POINT3D>& out) {
  // Only inner points are produced, never the two ends: 0 to 9 in 3 parts gives 3 and 6. One part
  // has none, and the test also keeps a zero count out of the division below.
  if (nCount <= 1) return;
  const T_POINT3D step{(to.x - from.x) / nCount, (to.y - from.y) / nCount, (to.z - from.z) / nCount};
  for (int i = 1; i < nCount; ++i) out.push_back({from.x + step.x * i, from.y + step.y * i, from.z + step.z * i});
}

// ---------------------------------------------------------------------------------------------
// Tracing-line crossings under an outline

void CCLCreateMembBase::MakeSearchPolygon(std::vector<T_POINT2D>& polygon, const T_POINT3D& p1, const T_POINT3D& p2,
                                          double dAngle, double dMargin) {
  // Turning P2 back about P1 makes the wanted rectangle axis-parallel, so plain minima and maxima
  // describe it. With P1 (0,0), P2 (0,10), 90 degrees and margin 1, the corners turned forward
  // again span x -1 to 1 and y -1 to 11.
  T_POINT3D p2r = p2;
  CMathFunc::mathRotate(-dAngle, p1, kVertical, p2r);
  const double minX = std::min(p1.x, p2r.x) - dMargin;
  const double maxX = std::max(p1.x, p2r.x) + dMargin;
  const double minY = std::min(p1.y, p2r.y) - dMargin;
  const double maxY = std::max(p1.y, p2r.y) + dMargin;
  const T_POINT2D corners[] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
  for (const T_POINT2D& c : corners) {
    T_POINT3D q{c.x, c.y, p1.z};
    CMathFunc::mathRotate(dAngle, p1, kVertical, q);
    polygon.push_back({q.x, q.y});
  }
}

int CCLCreateMembBase::CollectTracingIntersections(std::vector<T_POINT2D>& out, const std::vector<UINT>& lines,
                                                   const std::vector<T_POINT2D>& polygon) {
  DB_CDataBase* pDB = ModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln) return static_cast<int>(out.size());
  // Each line is crossed with the lines before it only, so every pair counts once.
  std::vector<UINT> remaining = lines;
  while (!remaining.empty()) {
    const UINT nKey = remaining.back();
    remaining.pop_back();
    std::vector<UINT> crossed;
    std::vector<T_DMPT_D> points;
    std::vector<int> inner;
    const int nCount = pDmln->GetIntersectPointBy2Dmln(nKey, crossed, points, inner, remaining, 0, 0);
    for (int i = 0; i < nCount && i < static_cast<int>(points.size()); ++i) {
      const T_POINT2D pt{points[i].x, points[i].y};
      if (CGeomFunc::IsPointInPolygon2(pt, polygon, 0, 1e-4)) out.push_back(pt);
    }
  }
  // The total includes points that were in the output before the call.
  return static_cast<int>(out.size());
}

int CCLCreateMembBase::CollectTracingCrossCentres(std::vector<T_POINT2D>& out, const std::vector<UINT>& lines,
                                                  const std::vector<T_POINT2D>& polygon) {
  DB_CDataBase* pDB = ModelDB();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln || polygon.size() < 4) return 0;
  const double t = CUnitCtrl::ConvValueTgtUnit2CurUnit(3, 2, CUnitCtrl::KIND_LENGTH, 0.01);
  for (UINT nKey : lines) {
    T_LINE_G line;
    if (!pDmln->GetLineInfo(nKey, line)) return 0;
    // Lines and polygon sides are all laid on z = 0, so crossings are found in plan whatever the
    // height of the tracing line.
    const T_POINT3D ls{line.p1.x, line.p1.y, 0.0};
    const T_POINT3D le{line.p2.x, line.p2.y, 0.0};
    int nCrossings = 0;
    T_POINT3D chordStart, chordEnd;
    for (size_t k = 0; k < 4; ++k) {
      const T_POINT3D es{polygon[k].x, polygon[k].y, 0.0};
      const T_POINT3D ee{polygon[(k + 1) % 4].x, polygon[(k + 1) % 4].y, 0.0};
      double dDist = 0.0;
      T_POINT3D pt;
      if (!CMathFunc::mathIntersectLine2(ls, le, es, ee, t, dDist, pt) || dDist > t) continue;
      (nCrossings == 0 ? chordStart : chordEnd) = pt;
      ++nCrossings;
    }
    // Exactly two crossings define one chord. With fewer, chordEnd is unset; with more, it has
    // been overwritten by the last one. For a rectangle 4 by 2 from the origin, the line y = 1
    // crosses at x = 4 and x = 0 and gives the centre (2,1).
    if (nCrossings != 2) continue;
    T_LINE_G chord;
    chord.SetLine(chordStart, chordEnd);
    T_POINT3D centre;
    chord.GetLineCenter(centre);
    out.push_back({centre.x, centre.y});
  }
  return static_cast<int>(out.size());
}
