/*
 * Cuts a plan outline less its openings into plate elements. Mesh first turns the ring
 * counter-clockwise, then takes one of three ways: a single quad, ear clipping of the ring, or,
 * with openings, a polygon difference on an integer grid of step dTol whose rings CRingMapper maps
 * back to mesh nodes before they are ear clipped. The outline's nodes keep the first places in
 * mesh.nodes and new nodes are only appended, so places already handed out stay valid. A failure
 * in a helper travels up as false, and Mesh then empties the mesh.
 */
#include "slabmesher.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/db/analysis/earclip.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;

// Twice the signed plan area of the triangle a, b, c, positive when c lies left of a-b. For (0,0),
// (2,0), (2,1) it is 2 * 1 - 0 * 2 = 2.
double Cross(const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The plane of the outline: a point and a normal (Newell's method), for the height of new nodes.
struct CPlane {
  T_POINT3D c;
  T_POINT3D n;
  // Adds to c and n, so it may run only once on a fresh object. False means a plane that is
  // vertical or has no normal, for which ZAt must not be called.
  bool Init(const std::vector<T_SLABMESH_NODE>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
      const T_POINT3D& p = pts[i].pos;
      const T_POINT3D& q = pts[(i + 1) % pts.size()].pos;
      n.x += (p.y - q.y) * (p.z + q.z);
      n.y += (p.z - q.z) * (p.x + q.x);
      n.z += (p.x - q.x) * (p.y + q.y);
      c.x += p.x / static_cast<double>(pts.size());
      c.y += p.y / static_cast<double>(pts.size());
      c.z += p.z / static_cast<double>(pts.size());
    }
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The bound is relative because the normal's length grows with the outline's area. ZAt divides
    // by n.z.
    return len > 0.0 && std::abs(n.z) > 1e-9 * len;
  }
  double ZAt(double x, double y) const { return c.z - (n.x * (x - c.x) + n.y * (y - c.y)) / n.z; }
};

// Expects a counter-clockwise ring. A corner on a straight edge fails as well, so a four-node
// outline that is really a triangle with a node midway on one side goes to ear clipping.
bool StrictlyConvex(const std::vector<T_POINT3D>& pts, double eps) {
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) <= eps) return false;
  return true;
}

// The places of the mesh's nodes along one ring of the cut area: every vertex mapped to an
// outline node within the tolerance or to a new node, and the outline nodes that lie on its
// edges put in between.
class CRingMapper {
 public:
  CRingMapper(T_SLABMESH& mesh, size_t nOutline, double dTol, const CPlane& plane)
      : m_mesh(mesh), m_nOutline(nOutline), m_dTol(dTol), m_plane(plane) {}

  // Neighbouring vertices that snap to the same node become one, also across the ring's end, so
  // the result can have fewer than three places.
  std::vector<size_t> Map(const ClipperLib::Path& path) {
    std::vector<size_t> ring;
    for (const IntPoint& ip : path) {
      const size_t v = NodeAt(ip);
      if (ring.empty() || ring.back() != v) ring.push_back(v);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    std::vector<size_t> full;
    for (size_t i = 0; i < ring.size(); ++i) {
      const size_t a = ring[i], b = ring[(i + 1) % ring.size()];
      full.push_back(a);
      // Without these nodes an element edge would run past an analysis node without being joined
      // to it.
      for (size_t k : OutlineNodesOn(a, b, ring)) full.push_back(k);
    }
    return full;
  }

 private:
  // Rounding to the grid moves a coordinate by up to half of dTol, so the 1.5 * dTol window finds
  // the outline node a vertex came from. The nearest one wins, and the earlier one on a tie;
  // nodes.size() stands for none found.
  size_t NodeAt(const IntPoint& ip) {
    const double x = static_cast<double>(ip.X) * m_dTol, y = static_cast<double>(ip.Y) * m_dTol;
    size_t best = m_mesh.nodes.size();
    double bestD = 0.0;
    for (size_t i = 0; i < m_nOutline; ++i) {
      const T_POINT3D& p = m_mesh.nodes[i].pos;
      const double d = std::max(std::abs(p.x - x), std::abs(p.y - y));
      if (d <= 1.5 * m_dTol && (best == m_mesh.nodes.size() || d < bestD)) {
        best = i;
        bestD = d;
      }
    }
    if (best < m_mesh.nodes.size()) return best;
    // Keyed by the exact grid point: a vertex that several rings share gets one new node, as one
    // mapper serves the whole tree.
    const auto key = std::make_pair(ip.X, ip.Y);
    const auto it = m_new.find(key);
    if (it != m_new.end()) return it->second;
    m_mesh.nodes.push_back({0, {x, y, m_plane.ZAt(x, y)}});
    m_new.emplace(key, m_mesh.nodes.size() - 1);
    return m_mesh.nodes.size() - 1;
  }

  // The outline nodes not on the ring that lie on the edge a-b (within the tolerance), in order
  // from a.
  std::vector<size_t> OutlineNodesOn(size_t a, size_t b, const std::vector<size_t>& ring) const {
    const T_POINT3D& pa = m_mesh.nodes[a].pos;
    const T_POINT3D& pb = m_mesh.nodes[b].pos;
    const double dx = pb.x - pa.x, dy = pb.y - pa.y, l2 = dx * dx + dy * dy;
    std::vector<std::pair<double, size_t>> on;
    // A ring shrunk to one node gives a equal to b; leave before dividing by the zero length.
    if (l2 <= 0.0) return {};
    for (size_t i = 0; i < m_nOutline; ++i) {
      if (std::find(ring.begin(), ring.end(), i) != ring.end()) continue;
      const T_POINT3D& p = m_mesh.nodes[i].pos;
      // Place along the edge as a fraction: from (0,0) to (4,0), a node at (1,0) gives 4 / 16 =
      // 0.25. The ends themselves are excluded.
      const double t = ((p.x - pa.x) * dx + (p.y - pa.y) * dy) / l2;
      const double dist = std::abs((p.x - pa.x) * dy - (p.y - pa.y) * dx) / std::sqrt(l2);
      if (t > 0.0 && t < 1.0 && dist <= m_dTol) on.emplace_back(t, i);
    }
    std::sort(on.begin(), on.end());
    std::vector<size_t> out;
    for (const auto& [t, i] : on) out.push_back(i);
    return out;
  }

  T_SLABMESH& m_mesh;
  size_t m_nOutline;
  double m_dTol;
  const CPlane& m_plane;
  std::map<std::pair<cInt, cInt>, size_t> m_new;
};

// The positions are copied in the order of mesh.nodes, so the triangles' places can go into
// mesh.elems unchanged. The copy is made anew on each call because mapping may have added nodes.
bool TriangulateInto(T_SLABMESH& mesh, const std::vector<size_t>& outer, const std::vector<std::vector<size_t>>& holes) {
  std::vector<T_POINT3D> pts;
  pts.reserve(mesh.nodes.size());
  for (const auto& n : mesh.nodes) pts.push_back(n.pos);
  std::vector<CEarClip::Triangle> tris;
  if (!CEarClip::Triangulate(pts, outer, holes, tris)) return false;
  for (const auto& t : tris) mesh.elems.push_back({t[0], t[1], t[2]});
  return true;
}

// The outer rings of the tree's level with their holes, then the islands inside those holes.
bool MeshTree(const ClipperLib::PolyNode& node, CRingMapper& mapper, T_SLABMESH& mesh) {
  for (const ClipperLib::PolyNode* outer : node.Childs) {
    const std::vector<size_t> ring = mapper.Map(outer->Contour);
    std::vector<std::vector<size_t>> holes;
    for (const ClipperLib::PolyNode* hole : outer->Childs) holes.push_back(mapper.Map(hole->Contour));
    // An outer ring that has shrunk below three nodes is skipped, which is not a failure; its
    // holes are still searched for islands.
    if (ring.size() >= 3 && !TriangulateInto(mesh, ring, holes)) return false;
    for (const ClipperLib::PolyNode* hole : outer->Childs)
      if (!MeshTree(*hole, mapper, mesh)) return false;
  }
  return true;
}

}  // namespace

BOOL CSlabMesher::Mesh(const std::vector<T_SLABMESH_NODE>& outline, const std::vector<std::vector<T_POINT3D>>& openings,
                       double dTol, T_SLABMESH& mesh) {
  mesh = T_SLABMESH{};
  if (outline.size() < 3 || !(dTol > 0.0)) return FALSE;
  mesh.nodes = outline;
  std::vector<T_POINT3D> plan;
  std::vector<size_t> ring;
  for (size_t i = 0; i < outline.size(); ++i) {
    plan.push_back(outline[i].pos);
    ring.push_back(i);
  }
  // Twice the area, signed by the outline's direction. An outline folded onto a line comes out
  // near 0 and is refused here.
  const double dArea2 = CEarClip::SignedArea2(plan, ring);
  if (std::abs(dArea2) <= dTol * dTol) {
    mesh = T_SLABMESH{};
    return FALSE;
  }
  // Both are reversed together, since plan[i] must stay the position of ring[i]. mesh.nodes keeps
  // the order given.
  if (dArea2 < 0.0) {
    std::reverse(ring.begin(), ring.end());
    std::reverse(plan.begin(), plan.end());
  }

  bool bOk = true;
  if (openings.empty()) {
    if (ring.size() == 4 && StrictlyConvex(plan, dTol * dTol))
      mesh.elems.push_back(ring);
    else
      bOk = TriangulateInto(mesh, ring, {});
  } else {
    CPlane plane;
    // The given direction will do here: reversing it flips the whole normal, and the sign cancels
    // in ZAt.
    bOk = plane.Init(outline);
    if (bOk) {
      auto toInt = [dTol](const T_POINT3D& p) {
        // With dTol 0.01, x = 1.234 becomes 123 and is read back as 1.23.
        return IntPoint(static_cast<cInt>(std::llround(p.x / dTol)), static_cast<cInt>(std::llround(p.y / dTol)));
      };
      ClipperLib::Path subject;
      for (const T_POINT3D& p : plan) subject.push_back(toInt(p));
      ClipperLib::Paths clips;
      for (const auto& o : openings) {
        ClipperLib::Path path;
        for (const T_POINT3D& p : o) path.push_back(toInt(p));
        if (path.size() >= 3) clips.push_back(path);
      }
      ClipperLib::Clipper clipper;
      // Clipper otherwise drops vertices on straight edges, and with them the outline's nodes
      // there.
      clipper.PreserveCollinear(true);
      clipper.StrictlySimple(true);
      ClipperLib::PolyTree tree;
      bOk = clipper.AddPath(subject, ClipperLib::ptSubject, true);
      if (bOk && !clips.empty()) clipper.AddPaths(clips, ClipperLib::ptClip, true);
      bOk = bOk && clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      if (bOk) {
        CRingMapper mapper(mesh, outline.size(), dTol, plane);
        // Openings that cover the whole outline leave an empty tree; the result is then TRUE with
        // the outline's nodes and no elements.
        bOk = MeshTree(tree, mapper, mesh);
      }
    }
  }
  if (!bOk) {
    mesh = T_SLABMESH{};
    return FALSE;
  }
  return TRUE;
}

// Shoelace sum over the edges. The quad (0,0), (2,0), (2,1), (0,1) gives 0 + 2 + 2 + 0 = 4, halved
// to 2. nElem must be a valid place in elems.
double CSlabMesher::ElemArea(const T_SLABMESH& mesh, size_t nElem) {
  const std::vector<size_t>& e = mesh.elems[nElem];
  double a = 0.0;
  for (size_t i = 0; i < e.size(); ++i) {
    const T_POINT3D& p = mesh.nodes[e[i]].pos;
    const T_POINT3D& q = mesh.nodes[e[(i + 1) % e.size()]].pos;
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}
