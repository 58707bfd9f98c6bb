/*
 * Turns columns, beams, braces and line foundations into analysis members and elements in two
 * passes. MakeNodes comes first: it collects the story levels, builds the column chains, adds the
 * crossing nodes and marks boundary nodes. MakeMembers then walks each member through the finished
 * node map, so a node made for one member can also split another that passes through it. Boundary
 * nodes cut a run into separate analysis members, other inner nodes only into elements. The column
 * chains in m_columns carry over from the first pass to the second.
 */
#include "framemembers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/db/analysis/endtransfer.h"
#include "platform/db/analysis/linesplitter.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/lineg.h"
#include "platform/db/membspatialindex.h"

namespace {
constexpr int FRAME = T_PELEM_D::TYPE_FRAME;
constexpr int TRUSS = T_PELEM_D::TYPE_TRUSS;

// Rows with a member-type value come before the row of the same type without one.
const T_FRAME_TYPE_RULE kRules[] = {
    // type, value, analysis type, element, column, pedestal, crossing, ends only
    {101, 1, 101, FRAME, true, true, false, false},    // a column recorded as a pedestal
    {101, -1, 101, FRAME, true, false, false, false},  // column
    {102, -1, 101, FRAME, true, true, false, false},   // pedestal
    {201, -1, 201, FRAME, false, false, true, false},  // beam
    {205, -1, 205, FRAME, false, false, true, false},  // sub-beam
    {214, -1, 214, FRAME, false, false, true, false},  // stepped beam
    {228, -1, 228, FRAME, false, false, true, false},  // stepped sub-beam
    {231, -1, 231, FRAME, false, false, true, false},  // crane runway beam
    {232, -1, 232, FRAME, false, false, true, false},  // crane lateral beam
    {249, -1, 249, FRAME, false, false, true, false},  // sub-beam with a J-end height
    {250, -1, 250, FRAME, false, false, true, false},  // beam with a J-end height
    {251, -1, 251, FRAME, false, false, true, false},  // truss chord
    {263, -1, 263, FRAME, false, false, true, false},  // steel stair beam
    {215, -1, 215, FRAME, false, false, true, false},  // line foundation
    {206, 1, 206, TRUSS, false, false, false, true},   // a brace recorded as a truss brace
    {206, -1, 206, FRAME, false, false, false, true},  // brace
    {233, 1, 233, TRUSS, false, false, false, true},   // a crane brace recorded as a truss brace
    {233, -1, 233, FRAME, false, false, false, true},  // crane brace
    {252, -1, 252, TRUSS, false, false, false, true},  // truss diagonal
};

double Dist(const T_POINT3D& a, const T_POINT3D& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The angle of p about the centre, degrees.
double AngleOf(const T_POINT3D& c, const T_POINT3D& p) {
  // atan2 answers between -180 and 180, so two such angles cannot be subtracted directly across
  // that jump; SweepTo brings the difference back into range.
  return std::atan2(p.y - c.y, p.x - c.x) * 180.0 / std::numbers::pi;
}

// How far p lies from the start along an arc of that sweep, degrees in [0, 360).
double SweepTo(double dStartAngle, double dSweep, double dAngle) {
  // The difference is taken in the direction of the sweep, so the result grows along the arc
  // either way. Start 350, sweep +40, angle 10: 10 - 350 = -340, plus 360 gives 20. Start 10,
  // sweep -40, angle 350 also gives 20.
  double d = dSweep > 0.0 ? dAngle - dStartAngle : dStartAngle - dAngle;
  while (d < 0.0) d += 360.0;
  while (d >= 360.0) d -= 360.0;
  return d;
}

// "C" or "S": the section's kind, else the material's.
std::string MaterialType(const CAnalysisBuild& b, const T_MEMB_D& m) {
  const T_SECT_D* s = b.pSect ? b.pSect->Find(m.nSectK) : nullptr;
  // A section that is missing or of another kind falls through to the material; with no material
  // record either the type stays empty.
  if (s && s->nKind == T_SECT_D::KIND_CONCRETE) return "C";
  if (s && s->nKind == T_SECT_D::KIND_STEEL) return "S";
  const T_MATL_D* mt = b.pMatl ? b.pMatl->Find(m.nMatlK) : nullptr;
  return mt ? mt->strKind : std::string();
}

// The flags go unchanged onto each analysis piece of the member. Without a member-type record the
// caller skips this and the piece keeps its defaults.
void CopyTypeFlags(const T_MBTP_D& t, T_PMEMB_D& p) {
  p.nValue = t.nValue;
  p.nBasement = t.nBasement;
  p.nCantilever = t.nCantilever;
  p.nRoof = t.nRoof;
  p.nTransfer = t.nTransfer;
  p.nBasementSupportBeam = t.nBasementSupportBeam;
  p.nBasementAxialBeam = t.nBasementAxialBeam;
  p.nHoriSupportBeam = t.nHoriSupportBeam;
  p.nCoreWall = t.nCoreWall;
  p.nBasementDir = t.nBasementDir;
  p.nTwoLine = t.nTwoLine;
  p.nGroundBeam = t.nGroundBeam;
  p.nSlabOnGround = t.nSlabOnGround;
  p.nTapered = t.nTapered;
  p.nStepped = t.nStepped;
}
}  // namespace

// Takes the first row that fits, which is why the rows that need a value stand before the general
// row of their type. Type 206 with value 1 stops at the truss row; with value 0 or no record it
// passes on to the frame row.
const T_FRAME_TYPE_RULE* CAnalysisFrameStep::FindRule(int nMembType, const T_MBTP_D* pMbtp) {
  for (const T_FRAME_TYPE_RULE& r : kRules) {
    if (r.nMembType != nMembType) continue;
    if (r.nMbtpValue >= 0 && (!pMbtp || pMbtp->nValue != r.nMbtpValue)) continue;
    return &r;
  }
  // Null is no error: both passes skip such a member and leave it to other rules.
  return nullptr;
}

// Runs before any node of the member is made, so that a missing record ends the pass with a reason
// given through Fail.
bool CAnalysisFrameStep::Check(CAnalysisBuild& b, UINT nKey, const T_MEMB_D& m) const {
  if (!b.pStor->Find(m.nStorK)) {
    b.Fail(nKey, "IDS_GEN_WHY_STORY");
    return false;
  }
  // A point member stands on one node and gets its other end from its geometry; a line member
  // needs both ends.
  const size_t nNeeded = CClassMemb::IsGeometryPoint(static_cast<UINT>(m.nMembType)) ? 1 : 2;
  bool bNodes = m.nodes.size() >= nNeeded;
  for (UINT p : m.nodes) bNodes = bNodes && b.HasPont(p);
  for (UINT p : m.keys2) bNodes = bNodes && b.HasPont(p);
  if (!bNodes) {
    b.Fail(nKey, "IDS_GEN_WHY_NODE");
    return false;
  }
  // A member with no section yet (key 0) is generated without one, so that the model check
  // can name it; a key naming no record is a broken model.
  if (m.nSectK != 0 && (!b.pSect || !b.pSect->Exist(m.nSectK))) {
    b.Fail(nKey, "IDS_GEN_WHY_SECTION");
    return false;
  }
  return true;
}

bool CAnalysisFrameStep::MakeNodes(CAnalysisBuild& b) {
  // What an earlier run left must go first, or its levels and column chains would mix with those
  // of this build.
  m_levels.clear();
  m_columns.clear();
  m_storyCuts.clear();
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  for (const auto& [k, s] : b.pStor->GetRecords()) {
    // A story gives two levels, its bottom and its top. The top of one story commonly equals the
    // bottom of the next, hence the sort and the merge below.
    const double level = b.pStor->GetStorStartLevel(k);
    m_levels.push_back(level);
    m_levels.push_back(level + s.dHeight);
  }
  std::sort(m_levels.begin(), m_levels.end());
  // unique compares with the last level kept, so the lowest of a close group stays. With a
  // tolerance of 1, the levels 0, 3000, 3000.4 and 6000 become 0, 3000 and 6000.
  m_levels.erase(
      std::unique(m_levels.begin(), m_levels.end(), [&](double a, double c) { return std::fabs(a - c) <= b.dTol; }),
      m_levels.end());

  // The order matters: BuildCrossGrids takes in only members that FindCrossLine knows, and
  // ReadCrossLines fills that lookup.
  ReadCrossLines(b);
  BuildCrossGrids(b);
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    const UINT k = r.nKey;
    const T_MEMB_D& m = *r.p;
    const T_MBTP_D* pMbtp = b.pMbtp ? b.pMbtp->Find(m.nMbtpK) : nullptr;
    const T_FRAME_TYPE_RULE* rule = FindRule(m.nMembType, pMbtp);
    if (!rule) continue;
    if (!Check(b, k, m)) return false;
    // A column is cut at story levels and takes no part in the crossing search.
    if (rule->bColumn) {
      if (!MakeColumnNodes(b, k, m)) return false;
      continue;
    }
    // The ends and inner points of the member get their analysis nodes here, which MakeMember
    // later looks up by point. A curved member gets no crossing nodes of its own.
    b.UsePont(m.nodes.front());
    for (UINT p : m.keys2) b.UsePont(p);
    b.UsePont(m.nodes.back());
    if (rule->bCrossing && !m.bCurved) MakeCrossings(b, k, m);
  }
  // Swapping with an empty vector gives its memory back, which clear() would not do. The crossing
  // data is not needed after this pass.
  std::vector<CrossLine>().swap(m_crossLines);
  m_crossLinesFar.clear();
  m_crossGrids.clear();
  return true;
}

bool CAnalysisFrameStep::MakeColumnNodes(CAnalysisBuild& b, UINT nKey, const T_MEMB_D& m) {
  // The member's bottom and top as the kernel draws them: a column's bottom at its story's
  // level plus its bottom offset, another point member's its depth below its node.
  std::vector<T_POINT3D> ends;
  // The two points come bottom first, top second; any other count means the geometry could not be
  // read.
  if (!b.pMemb->GetPontDList3D(nKey, ends) || ends.size() != 2) {
    b.Fail(nKey, "IDS_GEN_WHY_NODE");
    return false;
  }
  const T_POINT3D top = ends[1];
  const UINT nTop = b.UsePont(m.nodes.front());
  const double zBase = ends[0].z;
  // The base must lie below the top by more than the tolerance, otherwise no element could be
  // formed.
  if (zBase >= top.z - b.dTol) {
    b.Fail(nKey, "IDS_GEN_WHY_LENGTH");
    return false;
  }
  const T_POINT3D base{top.x, top.y, zBase};
  // The base reuses what already stands at its position: first an analysis node, then a modelling
  // node of the lower story, and a new node only when both fail. This joins the column to the
  // structure below. The base takes x and y from the top, so the column is vertical.
  UINT nBase = b.nodeMap.Find(base);
  if (!nBase)
    if (const UINT nLower = b.pStor->GetLowerStory(m.nStorK))
      if (const UINT p = b.pPont->GetByPos(base, nLower, b.dTol)) nBase = b.UsePont(p);
  if (!nBase) nBase = b.FindOrAddNode(base);

  // The chain runs from base to top. Base 0, top 6000 and levels 0, 3000, 6000 give three nodes:
  // base, the one at 3000, top.
  std::vector<UINT> chain{nBase};
  for (double level : m_levels) {
    // Levels at or beyond an end, within the tolerance, are passed over; they would add a piece of
    // almost no length. As m_levels rises, the chain needs no sorting.
    if (level <= zBase + b.dTol || level >= top.z - b.dTol) continue;
    const UINT n = b.FindOrAddNode({top.x, top.y, level});
    m_storyCuts.insert(n);
    b.boundaryNodes.insert(n);
    chain.push_back(n);
  }
  chain.push_back(nTop);
  // The ends are boundaries too, so that a beam running through a column's base or top is cut into
  // separate analysis members there.
  b.boundaryNodes.insert(nBase);
  b.boundaryNodes.insert(nTop);
  // MakeMember reads this chain back by the member's key.
  PutRecord(m_columns, nKey, std::move(chain));
  return true;
}

void CAnalysisFrameStep::ReadCrossLines(const CAnalysisBuild& b) {
  m_crossLines.clear();
  m_crossLinesFar.clear();
  // A vector indexed by key is used while the key range stays near the member count. With 1000
  // members the limit is 2 * 1000 + 65536 = 67536; above that the map holds the entries, so a few
  // very high keys do not cost a huge vector.
  const bool bDense = b.pMemb->GetNewKey() <= 2 * static_cast<size_t>(b.pMemb->GetCount()) + 65536;
  if (bDense) m_crossLines.resize(b.pMemb->GetNewKey());
  for (const CAnalysisBuild::MembRef& ref : b.GetMembs()) {
    const UINT k = ref.nKey;
    const T_MEMB_D& o = *ref.p;
    if (o.bCurved || o.nodes.size() < 2) continue;
    const T_FRAME_TYPE_RULE* r = FindRule(o.nMembType, b.pMbtp ? b.pMbtp->Find(o.nMbtpK) : nullptr);
    // The rule is looked up as in MakeNodes, so that a member is a candidate here exactly when its
    // type may cross others.
    if (!r || !r->bCrossing) continue;
    CrossLine c;
    c.nI = o.nodes.front();
    c.nJ = o.nodes.back();
    if (!b.GetPontPos(c.nI, c.a) || !b.GetPontPos(c.nJ, c.b)) continue;
    // Slots of keys without a crossing member stay in the vector with bUsed false; FindCrossLine
    // answers null for them.
    c.bUsed = true;
    (bDense ? m_crossLines[k] : m_crossLinesFar[k]) = c;
  }
}

const CAnalysisFrameStep::CrossLine* CAnalysisFrameStep::FindCrossLine(UINT nMembK) const {
  // When the map is in use the vector is empty, so the size test sends each key on to the map.
  if (nMembK < m_crossLines.size()) return m_crossLines[nMembK].bUsed ? &m_crossLines[nMembK] : nullptr;
  auto it = m_crossLinesFar.find(nMembK);
  return it == m_crossLinesFar.end() ? nullptr : &it->second;
}

// Builds one grid per story, in two rounds: the members are first gathered with their cells, then
// laid out once the extent of the story is known.
void CAnalysisFrameStep::BuildCrossGrids(const CAnalysisBuild& b) {
  m_crossGrids.clear();
  // The crossing members the member table's index holds (its line members), by story, with
  // the cells the index gives them.
  struct Placed {
    CrossItem item;
    std::int64_t ix1, iy1;
  };
  std::unordered_map<UINT, std::vector<Placed>> placed;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    if (!FindCrossLine(r.nKey) || !CClassMemb::IsGeometryLine(static_cast<UINT>(r.nType))) continue;
    CrossGrid& g = m_crossGrids[r.p->nStorK];
    CMembSpatialIndex::Extent e;
    if (!CMembSpatialIndex::CellsOf(*r.p, e)) {
      // A member without cells cannot be placed, so it is offered to each search of its story that
      // uses the grid.
      g.unplaced.push_back(r.nKey);
      continue;
    }
    placed[r.p->nStorK].push_back({{r.nKey, e.ix0, e.iy0}, e.ix1, e.iy1});
  }
  for (const auto& [nStorK, list] : placed) {
    CrossGrid& g = m_crossGrids[nStorK];
    // The list has a first entry, because a story gets into placed only through push_back.
    g.ix0 = list.front().item.ix0;
    g.iy0 = list.front().item.iy0;
    std::int64_t x1 = list.front().ix1, y1 = list.front().iy1;
    for (const Placed& p : list) {
      g.ix0 = std::min(g.ix0, p.item.ix0);
      g.iy0 = std::min(g.iy0, p.item.iy0);
      x1 = std::max(x1, p.ix1);
      y1 = std::max(y1, p.iy1);
    }
    // Computed in double, since far-apart cells could overflow an integer product before the limit
    // is tested.
    const double nCells = (static_cast<double>(x1) - static_cast<double>(g.ix0) + 1.0) *
                          (static_cast<double>(y1) - static_cast<double>(g.iy0) + 1.0);
    // The limit grows with the members: 100 of them allow 4 * 100 + 4096 = 4496 cells. A sparser
    // story goes to the member table's index instead of allocating mostly empty cells.
    if (nCells > 4.0 * static_cast<double>(list.size()) + 4096.0) {
      g.bIndex = true;
      continue;
    }
    g.nx = x1 - g.ix0 + 1;
    g.ny = y1 - g.iy0 + 1;
    const size_t nCellCount = static_cast<size_t>(g.nx * g.ny);
    // Calls visit for each cell the member covers. Counting and filling share it, so the two
    // passes agree on the cells.
    auto place = [&](const Placed& p, auto&& visit) {
      for (std::int64_t iy = p.item.iy0; iy <= p.iy1; ++iy)
        for (std::int64_t ix = p.item.ix0; ix <= p.ix1; ++ix)
          visit(static_cast<size_t>((iy - g.iy0) * g.nx + (ix - g.ix0)));
    };
    g.start.assign(nCellCount + 1, 0);
    // Counts go one place to the right, so that the running sum turns them into start positions.
    // Counts 2, 0, 1 give start 0, 2, 2, 3: the third cell owns items 2 up to but not including 3.
    for (const Placed& p : list) place(p, [&](size_t c) { ++g.start[c + 1]; });
    for (size_t c = 0; c < nCellCount; ++c) g.start[c + 1] += g.start[c];
    g.items.resize(g.start[nCellCount]);
    // A copy of the starts serves as the next free place of each cell, so start itself stays
    // intact for the searches.
    std::vector<UINT> fill(g.start.begin(), g.start.end() - 1);
    for (const Placed& p : list) place(p, [&](size_t c) { g.items[fill[c]++] = p.item; });
  }
}

void CAnalysisFrameStep::CrossCandidates(const CAnalysisBuild& b, UINT nStorK, double x0, double y0, double x1,
                                         double y1, std::vector<UINT>& keys) const {
  keys.clear();
  const auto sg = m_crossGrids.find(nStorK);
  // A story without a grid has no crossing members, so the answer stays empty.
  if (sg == m_crossGrids.end()) return;
  const CrossGrid& g = sg->second;
  if (g.bIndex) {
    b.pMemb->GetLineMembsInRect(nStorK, x0, y0, x1, y1, keys);
    return;
  }
  keys = g.unplaced;
  // Written as negations, so that a NaN bound also ends the search here. The unplaced members are
  // already in the answer.
  if (!(x0 <= x1) || !(y0 <= y1) || g.items.empty()) return;
  // Clamping to the grid keeps the cell index in range; a rectangle wholly outside leaves a loop
  // with nothing to run.
  const std::int64_t qx0 = std::max(CMembSpatialIndex::Cell(x0), g.ix0);
  const std::int64_t qy0 = std::max(CMembSpatialIndex::Cell(y0), g.iy0);
  const std::int64_t qx1 = std::min(CMembSpatialIndex::Cell(x1), g.ix0 + g.nx - 1);
  const std::int64_t qy1 = std::min(CMembSpatialIndex::Cell(y1), g.iy0 + g.ny - 1);
  for (std::int64_t iy = qy0; iy <= qy1; ++iy)
    for (std::int64_t ix = qx0; ix <= qx1; ++ix) {
      const size_t c = static_cast<size_t>((iy - g.iy0) * g.nx + (ix - g.ix0));
      for (UINT i = g.start[c]; i < g.start[c + 1]; ++i) {
        const CrossItem& it = g.items[i];
        // A member spanning several cells is taken in the first cell shared with the rectangle.
        // One starting at ix0 = 2, searched over cells 3 to 5, is taken at ix = 3 and passed over
        // at 4 and 5; rows work the same way.
        if (ix == std::max(qx0, it.ix0) && iy == std::max(qy0, it.iy0)) keys.push_back(it.nKey);
      }
    }
}

// Adds a node to the map at each crossing with a member of a higher key. The members are not cut
// here; NodesAlong finds the nodes in the second pass and splits both partners.
void CAnalysisFrameStep::MakeCrossings(CAnalysisBuild& b, UINT nKey, const T_MEMB_D& m) {
  T_POINT3D a1, a2;
  if (!b.GetPontPos(m.nodes.front(), a1) || !b.GetPontPos(m.nodes.back(), a2)) return;
  std::vector<UINT>& cands = m_cands;
  // The rectangle is widened by the tolerance so that a horizontal or vertical member still has an
  // area to search.
  CrossCandidates(b, m.nStorK, std::min(a1.x, a2.x) - b.dTol, std::min(a1.y, a2.y) - b.dTol,
                  std::max(a1.x, a2.x) + b.dTol, std::max(a1.y, a2.y) + b.dTol, cands);
  std::vector<std::pair<double, T_POINT3D>>& crossings = m_crossings;
  crossings.clear();
  for (UINT c : cands) {
    if (c <= nKey) continue;  // each pair once, when its lower key comes
    const CrossLine* o = FindCrossLine(c);
    if (!o) continue;
    // Members that share an end point already meet there.
    if (o->nI == m.nodes.front() || o->nI == m.nodes.back() || o->nJ == m.nodes.front() || o->nJ == m.nodes.back())
      continue;
    T_POINT3D at;
    double s = 0.0;
    if (CAnalysisLineSplitter::CrossInPlan(a1, a2, o->a, o->b, b.dTol, at, s)) crossings.emplace_back(s, at);
  }
  // The candidates come in no order; sorting by the position along the member makes new nodes
  // appear from its start to its end.
  std::sort(crossings.begin(), crossings.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [s, at] : crossings) b.FindOrAddNode(at);
}

// Needs the finished nodes of MakeNodes: a node added later would not split members already made.
// The first member that fails ends the pass.
bool CAnalysisFrameStep::MakeMembers(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) return true;
  for (const CAnalysisBuild::MembRef& r : b.GetMembs()) {
    const T_MBTP_D* pMbtp = b.pMbtp ? b.pMbtp->Find(r.p->nMbtpK) : nullptr;
    const T_FRAME_TYPE_RULE* rule = FindRule(r.nType, pMbtp);
    if (rule && !MakeMember(b, r.nKey, *r.p, *rule)) return false;
  }
  return true;
}

bool CAnalysisFrameStep::ArcNodes(CAnalysisBuild& b, const T_MEMB_D& m, std::vector<UINT>& nodes, T_POINT3D& centre,
                                  double& dSweep) const {
  T_POINT3D p1, p2;
  T_LINE_G arc;
  // Fails when an end has no position or when the curve data give no true arc.
  if (!b.GetPontPos(m.nodes.front(), p1) || !b.GetPontPos(m.nodes.back(), p2) ||
      !arc.SetArcByCurv(p1, p2, T_CURV_D{m.dArcWidth, m.dArcSweep}) || !arc.bCurve)
    return false;
  centre = arc.p3;
  dSweep = arc.dSweep;
  const double a0 = AngleOf(centre, p1);
  std::vector<std::pair<double, UINT>> inner;
  for (UINT p : m.keys2) {
    T_POINT3D q;
    if (!b.GetPontPos(p, q)) return false;
    // Inner points are placed by their sweep from the start, so the order in which keys2 lists
    // them does not matter.
    inner.emplace_back(SweepTo(a0, dSweep, AngleOf(centre, q)), b.GetPNodeOfPont(p));
  }
  std::sort(inner.begin(), inner.end());
  nodes.assign(1, b.GetPNodeOfPont(m.nodes.front()));
  // Points merged into one analysis node sort next to each other; taking the node once avoids an
  // element of no length.
  for (const auto& [d, n] : inner)
    if (n != nodes.back()) nodes.push_back(n);
  const UINT nJ = b.GetPNodeOfPont(m.nodes.back());
  if (nJ != nodes.back()) nodes.push_back(nJ);
  return true;
}

bool CAnalysisFrameStep::MakeMember(CAnalysisBuild& b, UINT nKey, const T_MEMB_D& m, const T_FRAME_TYPE_RULE& rule) {
  std::vector<UINT>& run = m_run;
  run.clear();
  T_POINT3D centre;
  double dSweep = 0.0;
  const bool bArc = !rule.bColumn && m.bCurved;
  if (rule.bColumn) {
    // Relies on MakeNodes having stored a chain for this column; the entry is used without a test.
    const std::vector<UINT>& chain = m_columns.find(nKey)->second;
    run.push_back(chain.front());
    for (size_t i = 1; i < chain.size(); ++i) {
      m_part.clear();
      CAnalysisLineSplitter::NodesAlong(b.nodeMap, chain[i - 1], *b.nodeMap.GetPos(chain[i - 1]), chain[i],
                                        *b.nodeMap.GetPos(chain[i]), false, m_part);
      // The first node of a part is the last of the part before, so it is left out. Chain A, B, C
      // with a node X between A and B gives parts A X B and B C, and the run A X B C.
      run.insert(run.end(), m_part.begin() + 1, m_part.end());
    }
  } else if (bArc) {
    if (!ArcNodes(b, m, run, centre, dSweep)) {
      b.Fail(nKey, "IDS_GEN_WHY_ARC");
      return false;
    }
  } else {
    const UINT nI = b.GetPNodeOfPont(m.nodes.front()), nJ = b.GetPNodeOfPont(m.nodes.back());
    // Both ends on one node: the member is left out of the analysis model (the model check
    // names it).
    if (nI == nJ) return true;
    CAnalysisLineSplitter::NodesAlong(b.nodeMap, nI, *b.nodeMap.GetPos(nI), nJ, *b.nodeMap.GetPos(nJ), rule.bEndsOnly,
                                      run);
  }
  // Reached, for example, by an arc whose nodes all merged into one.
  if (run.size() < 2) {
    b.Fail(nKey, "IDS_GEN_WHY_LENGTH");
    return false;
  }
  // The ends of the whole member, not of a piece: CalcOffsets needs them to place an element along
  // the member.
  const T_POINT3D mI = *b.nodeMap.GetPos(run.front()), mJ = *b.nodeMap.GetPos(run.back());
  std::vector<size_t>& cuts = m_cuts;
  // A run of five nodes with a boundary at place 2 gives cuts 0, 2, 4: two pieces, both holding
  // the node at place 2.
  CAnalysisLineSplitter::SplitAt(
      run, [&b](UINT n) { return b.boundaryNodes.count(n) != 0; }, cuts);

  const T_MBTP_D* pMbtp = b.pMbtp ? b.pMbtp->Find(m.nMbtpK) : nullptr;
  const T_OFFS_D* pOffs = b.pOffs ? b.pOffs->Find(nKey) : nullptr;
  const std::string strMatlType = MaterialType(b, m);
  const double dRadius = bArc ? std::hypot(mI.x - centre.x, mI.y - centre.y) : 0.0;
  const double a0 = bArc ? AngleOf(centre, mI) : 0.0;
  UINT nFirst = 0, nLast = 0;  // the member's first and last element
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const UINT nPMembK = b.TakePieceKey(nKey, i);
    T_PMEMB_D pm;
    pm.nMembType = rule.nPMembType;
    pm.nStorK = m.nStorK;
    // The extra 1 makes the range include the closing node, which the next piece starts with
    // again.
    pm.nodes.assign(run.begin() + static_cast<std::ptrdiff_t>(cuts[i]),
                    run.begin() + static_cast<std::ptrdiff_t>(cuts[i + 1]) + 1);
    pm.nMembK = nKey;
    pm.strMatlType = strMatlType;
    if (pMbtp) CopyTypeFlags(*pMbtp, pm);
    pm.bFoundation = CClassMemb::IsFoundation(static_cast<UINT>(m.nMembType)) != FALSE;
    pm.bTransferMemb = pMbtp && pMbtp->nTransfer != 0;
    pm.bPedestal = rule.bPedestal;
    pm.elems.reserve(pm.nodes.size() - 1);
    for (size_t j = 1; j < pm.nodes.size(); ++j) {
      const UINT nA = pm.nodes[j - 1], nB = pm.nodes[j];
      const T_POINT3D pA = *b.nodeMap.GetPos(nA), pB = *b.nodeMap.GetPos(nB);
      const UINT nElemK = b.elemKeys.Take();
      T_PELEM_D e;
      e.nElemType = rule.nElemType;
      e.nMatlK = m.nMatlK;
      e.nSectK = m.nSectK;
      e.nodes = {nA, nB};
      e.nStorK = m.nStorK;
      e.nElemKind = rule.nPMembType;
      e.nPMembK = nPMembK;
      e.nMembK = nKey;
      e.dBeta = m.dAngle;
      double dLength = Dist(pA, pB);
      if (bArc) {
        // One curved element per arc piece: its sagitta over its chord, and its side.
        const double theta =
            std::fabs(SweepTo(a0, dSweep, AngleOf(centre, pB)) - SweepTo(a0, dSweep, AngleOf(centre, pA)));
        const double rad = theta * std::numbers::pi / 180.0;
        // The plan arc and the rise are combined as on a helix. Radius 5000 over 90 degrees is
        // 7854 in plan; with a rise of 1000 the length is about 7917.
        dLength = std::hypot(dRadius * rad, pB.z - pA.z);
        T_PCURV_D c;
        // For an arc of angle t, sagitta over chord equals tan(t / 4) / 2; 90 degrees gives about
        // 0.207.
        c.dRatio = std::tan(rad / 4.0) / 2.0;
        c.dSide = dSweep > 0.0 ? 1.0 : 0.0;
        e.bCurve = true;
        // The curve record shares the element's key, so the two must be written under the same
        // number.
        e.nCurvK = nElemK;
        PutRecord(b.out.curvs, nElemK, c);
      }
      T_POFFS_D off;
      // An offset record is written only when some value is not 0.
      if (CAnalysisEndTransfer::CalcOffsets(m, pOffs, rule.bColumn, mI, mJ, pA, pB, off))
        PutRecord(b.out.offs, nElemK, off);
      // The element is moved away here; the code below goes on with nElemK.
      PutRecord(b.out.elems, nElemK, std::move(e));
      pm.elems.push_back(nElemK);
      pm.dLength += dLength;
      // Key 0 stands for no element yet. These two keys span all pieces and decide where the
      // releases go.
      if (!nFirst) nFirst = nElemK;
      nLast = nElemK;
    }
    PutRecord(b.out.membs, nPMembK, std::move(pm));
    b.AddRelation(nKey, nPMembK, m.nSectK, m.nMatlK);
  }

  if (const T_FRLS_D* pRel = b.pFrls ? b.pFrls->Find(nKey) : nullptr) {
    T_PFRLS_D r;
    if (CAnalysisEndTransfer::ApplyReleases(*pRel, true, nFirst == nLast, r)) b.out.frls[nFirst] = r;
    T_PFRLS_D rJ;
    if (nLast != nFirst && CAnalysisEndTransfer::ApplyReleases(*pRel, false, true, rJ)) b.out.frls[nLast] = rJ;
  }
  return true;
}
