/*
 * Answers plan geometry questions about polygons held as corner lists in which the last corner
 * joins the first. Containment tests settle the boundary by distance first and use ray crossings
 * only for points clear of it. Section properties come from a chain: lines become point runs, runs
 * are joined into one ring, and edge sums over the ring give area, centroid and moments. The
 * polygon overlap merges close corners, picks a convex polygon as the cutter and trims the other
 * by each of its edges. Nothing is kept between calls, and lengths and tolerances must share one
 * unit.
 */
#include "geomfunc.h"

#include <algorithm>
#include <cmath>

#include "mathfunc.h"

namespace {

// The plan points are lifted to z = 0 so that the 3D helper measures in plan.
double SegmentDistance(const T_POINT2D& a, const T_POINT2D& b, const T_POINT2D& p) {
  return CMathFunc::mathDistanceToLine(T_POINT3D{a.x, a.y, 0.0}, T_POINT3D{b.x, b.y, 0.0}, T_POINT3D{p.x, p.y, 0.0});
}

// The modulo brings in the closing edge from the last corner to the first. A distance equal to
// dTol still counts as boundary, and an empty polygon has no boundary.
bool OnBoundary(const T_POINT2D& pt, const std::vector<T_POINT2D>& polygon, double dTol) {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i)
    if (SegmentDistance(polygon[i], polygon[(i + 1) % n], pt) <= dTol) return true;
  return false;
}

// Even-odd crossings of a ray from pt towards +x.
bool Inside(const T_POINT2D& pt, const std::vector<T_POINT2D>& polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const T_POINT2D& a = polygon[i];
    const T_POINT2D& b = polygon[(i + 1) % n];
    // The half-open test counts a corner at the ray's height as not above it, so a ray through a
    // corner is not counted twice where the outline passes through. It also skips horizontal
    // edges, which keeps b.y - a.y below from being zero.
    if ((a.y > pt.y) != (b.y > pt.y)) {
      // For the square (0,0) (4,0) (4,4) (0,4) and the point (1,2), the right edge is met at x = 4
      // and flips the flag. The left edge is met at x = 0, behind the point, and does not, so the
      // point is inside.
      const double x = a.x + (pt.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (pt.x < x) inside = !inside;
    }
  }
  return inside;
}

double Distance(const T_POINT2D& a, const T_POINT2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The plan points of a line: its ends, and for an arc the ends of chords of at most 10°.
std::vector<T_POINT2D> LinePoints(const T_LINE_G& line) {
  std::vector<T_POINT2D> pts{{line.p1.x, line.p1.y}};
  if (line.bCurve && line.GetRadius() > CMathFunc::m_NormalZero) {
    // A sweep of 90 gives 9 chords and 95 gives 10. The small deduction keeps a sweep that
    // rounding left just above a multiple of ten from gaining a chord, and the lower limit of 1
    // covers a zero sweep.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(line.dSweep) / 10.0 - 1e-9)));
    for (int k = 1; k < n; ++k) {
      T_POINT3D p{line.p1.x, line.p1.y, line.p3.z};
      // Each inner point is turned from the first end by its own share of the sweep, not from the
      // point before, so rounding does not build up along the arc.
      CMathFunc::mathRotate(line.dSweep * k / n, line.p3, T_POINT3D{0.0, 0.0, 1.0}, p);
      pts.push_back({p.x, p.y});
    }
  }
  // The last point is copied from the line, not rotated, so it meets the neighbouring line as
  // exactly as the input does.
  pts.push_back({line.p2.x, line.p2.y});
  return pts;
}

double PathLength(const std::vector<T_POINT2D>& pts) {
  double len = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i) len += Distance(pts[i - 1], pts[i]);
  return len;
}

// Chains the pieces end to end into one closed ring (last point = first point dropped).
bool ChainOutline(std::vector<std::vector<T_POINT2D>> pieces, double dTol, std::vector<T_POINT2D>& ring) {
  // The ring is seeded from the first piece, so there must be one.
  if (pieces.empty()) return false;
  std::vector<bool> used(pieces.size(), false);
  ring = pieces[0];
  used[0] = true;
  std::size_t left = pieces.size() - 1;
  // The ring grows only at its back. Each pass uses up one piece or fails, so the loop ends, and a
  // piece that is closed by itself, such as a full circle, skips it.
  while (Distance(ring.back(), ring.front()) > dTol) {
    bool found = false;
    for (std::size_t i = 0; i < pieces.size() && !found; ++i) {
      if (used[i]) continue;
      std::vector<T_POINT2D>& piece = pieces[i];
      // A piece whose far end meets the ring is turned round first, which lets lines come in
      // either direction.
      if (Distance(piece.back(), ring.back()) <= dTol) std::reverse(piece.begin(), piece.end());
      if (Distance(piece.front(), ring.back()) > dTol) continue;
      // The piece's first point is the ring's last one within dTol, so it is left out. Four sides
      // of a square make the ring 2, 3, 4 and then 5 points long before the closing point is
      // dropped.
      ring.insert(ring.end(), piece.begin() + 1, piece.end());
      used[i] = true;
      --left;
      found = true;
    }
    if (!found) return false;
  }
  // Pieces left after the ring has closed belong to a second outline or a stray line, so the whole
  // set is refused.
  if (left != 0) return false;
  ring.pop_back();
  return ring.size() >= 3;
}

}  // namespace

BOOL CGeomFunc::IsPointInPolygon2(const T_POINT2D& pt, const std::vector<T_POINT2D>& polygon, int nBoundary,
                                  double dTol) {
  if (polygon.size() < 3) return FALSE;
  // The boundary is settled first because rounding could send the crossing test either way for a
  // point on an edge.
  if (OnBoundary(pt, polygon, dTol)) return nBoundary == 1 ? TRUE : FALSE;
  return Inside(pt, polygon) ? TRUE : FALSE;
}

BOOL CGeomFunc::IsPointInPolygon2(const T_POINT3D& pt, const std::vector<T_POINT3D>& polygon, int nBoundary,
                                  double dTol) {
  std::vector<T_POINT2D> plan;
  plan.reserve(polygon.size());
  for (const T_POINT3D& p : polygon) plan.push_back({p.x, p.y});
  return IsPointInPolygon2(T_POINT2D{pt.x, pt.y}, plan, nBoundary, dTol);
}

BOOL CGeomFunc::IsPointInRegion(const T_POINT2D& pt, const T_REGION2D& region, double dTol) {
  return pt.x >= region.minX - dTol && pt.x <= region.maxX + dTol && pt.y >= region.minY - dTol &&
                 pt.y <= region.maxY + dTol
             ? TRUE
             : FALSE;
}

BOOL CGeomFunc::IsPointInRegion(const T_POINT2D& pt, const std::vector<T_POINT2D>& outline,
                                const std::vector<std::vector<T_POINT2D>>& holes, int nBoundary, double dTol) {
  if (outline.size() < 3) return FALSE;
  // Touching a hole's edge counts the same as touching the outline, and both are decided before
  // any inside test. Holes with fewer than three corners are ignored.
  bool boundary = OnBoundary(pt, outline, dTol);
  for (const auto& hole : holes)
    if (hole.size() >= 3 && OnBoundary(pt, hole, dTol)) boundary = true;
  if (boundary) return nBoundary == 1 ? TRUE : FALSE;
  if (!Inside(pt, outline)) return FALSE;
  for (const auto& hole : holes)
    if (hole.size() >= 3 && Inside(pt, hole)) return FALSE;
  return TRUE;
}

BOOL CGeomFunc::MakeandCalculateSection(const std::vector<T_LINE_G>& lines, T_GEOM_SECT_D& result, double /*dE1*/,
                                        double /*dE2*/, double dTol) {
  std::vector<std::vector<T_POINT2D>> pieces;
  for (const T_LINE_G& line : lines) {
    std::vector<T_POINT2D> pts = LinePoints(line);
    // Short lines have to go before chaining, since an unused piece would fail the outline. The
    // length runs along the chords, so a full circle is kept although its ends coincide.
    if (PathLength(pts) > dTol) pieces.push_back(std::move(pts));
  }
  std::vector<T_POINT2D> ring;
  if (!ChainOutline(std::move(pieces), dTol, ring)) return FALSE;

  T_REGION2D box{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
  for (const T_POINT2D& p : ring) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  // Sums about the box's lower corner, which keeps them small next to the coordinates.
  double a2 = 0.0, sx6 = 0.0, sy6 = 0.0, ixx12 = 0.0, iyy12 = 0.0, ixy24 = 0.0;
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double x0 = ring[i].x - box.minX, y0 = ring[i].y - box.minY;
    const double x1 = ring[(i + 1) % n].x - box.minX, y1 = ring[(i + 1) % n].y - box.minY;
    // Twice the signed area of the triangle formed by the box corner and this edge. A 2 by 4
    // rectangle gives 0, 8, 8, 0, so a2 = 16 and the area is 8. There sx6 = 48 and sy6 = 96, which
    // puts the centroid at (1, 2) from the corner.
    const double c = x0 * y1 - x1 * y0;
    a2 += c;
    sx6 += (x0 + x1) * c;
    sy6 += (y0 + y1) * c;
    ixx12 += (y0 * y0 + y0 * y1 + y1 * y1) * c;
    iyy12 += (x0 * x0 + x0 * x1 + x1 * x1) * c;
    ixy24 += (x0 * y1 + 2.0 * x0 * y0 + 2.0 * x1 * y1 + x1 * y0) * c;
  }
  // A clockwise outline gives every sum the opposite sign.
  const double sign = a2 < 0.0 ? -1.0 : 1.0;
  const double area = sign * a2 / 2.0;
  // Written as a negated comparison so that a NaN area is refused too. The result is filled only
  // after this point and stays untouched on FALSE.
  if (!(area > dTol * dTol)) return FALSE;
  const double cx = sign * sx6 / 6.0 / area;
  const double cy = sign * sy6 / 6.0 / area;

  result.dArea = area;
  result.dCx = box.minX + cx;
  result.dCy = box.minY + cy;
  // The parallel axis rule moves the moments from the box corner to the centroid. For the 2 by 4
  // rectangle Ixx is 512 / 12 - 8 * 2 * 2 = 10.67, which equals 2 * 4³ / 12.
  result.dIxx = sign * ixx12 / 12.0 - area * cy * cy;
  result.dIyy = sign * iyy12 / 12.0 - area * cx * cx;
  result.dIxy = sign * ixy24 / 24.0 - area * cx * cy;
  result.region = box;
  return TRUE;
}

namespace {

// Positive for a counter-clockwise polygon, negative for a clockwise one.
double PolySignedArea(const std::vector<T_POINT2D>& p) {
  double a = 0.0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
  return a / 2.0;
}

// Positive when c lies to the left of the direction from a to b, zero when the three are in line.
double PolyCross(const T_POINT2D& a, const T_POINT2D& b, const T_POINT2D& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool PolyIsConvex(const std::vector<T_POINT2D>& p) {
  int sign = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const double c = PolyCross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    // Corners in line with their neighbours have no turn and do not decide the direction.
    if (c == 0.0) continue;
    const int s = c > 0.0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Corners within dTol of the one before are dropped, the last one too when it meets the first.
std::vector<T_POINT2D> PolyMergeCorners(const std::vector<T_POINT2D>& p, double dTol) {
  // Each corner is compared with the last one kept, not the last one read. With a tolerance of 1,
  // points at 0, 0.6 and 1.2 along a line leave 0 and 1.2.
  std::vector<T_POINT2D> out;
  for (const T_POINT2D& q : p)
    if (out.empty() || std::hypot(q.x - out.back().x, q.y - out.back().y) > dTol) out.push_back(q);
  while (out.size() > 1 && std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= dTol) out.pop_back();
  return out;
}

// The subject cut by the convex clip polygon, edge by edge (the clip taken counter-clockwise).
std::vector<T_POINT2D> PolyClipByConvex(std::vector<T_POINT2D> subject, std::vector<T_POINT2D> clip) {
  // Counter-clockwise order puts the inside on the left of every edge, which the sign tests below
  // rely on.
  if (PolySignedArea(clip) < 0.0) std::reverse(clip.begin(), clip.end());
  for (std::size_t i = 0, n = clip.size(); i < n && !subject.empty(); ++i) {
    const T_POINT2D& a = clip[i];
    const T_POINT2D& b = clip[(i + 1) % n];
    std::vector<T_POINT2D> in;
    for (std::size_t j = 0, m = subject.size(); j < m; ++j) {
      const T_POINT2D& p = subject[j];
      const T_POINT2D& q = subject[(j + 1) % m];
      const double cp = PolyCross(a, b, p);
      const double cq = PolyCross(a, b, q);
      if (cp >= 0.0) in.push_back(p);
      if ((cp >= 0.0) != (cq >= 0.0)) {
        // One value is negative and the other is not, so the divisor cannot be zero. With cp = 3
        // and cq = -1 the cut lies at t = 0.75 from p to q.
        const double t = cp / (cp - cq);
        in.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    subject = std::move(in);
  }
  return subject;
}

}  // namespace

BOOL CGeomFunc::Intersect2Polygon(const std::vector<T_POINT2D>& a, const std::vector<T_POINT2D>& b,
                                  std::vector<std::vector<T_POINT2D>>& overlaps, double dTol) {
  // Cleared before any check, so a FALSE return leaves an empty list.
  overlaps.clear();
  const std::vector<T_POINT2D> pa = PolyMergeCorners(a, dTol);
  const std::vector<T_POINT2D> pb = PolyMergeCorners(b, dTol);
  if (pa.size() < 3 || pb.size() < 3) return FALSE;
  std::vector<T_POINT2D> cut;
  if (PolyIsConvex(pb)) cut = PolyClipByConvex(pa, pb);
  else if (PolyIsConvex(pa)) cut = PolyClipByConvex(pb, pa);
  else return FALSE;
  // A subject corner lying exactly on a cutting edge can be added twice, once as a corner and once
  // as a cut point, so close corners are merged again. Polygons that only share an edge then fail
  // the size or area check.
  cut = PolyMergeCorners(cut, dTol);
  if (cut.size() < 3 || std::fabs(PolySignedArea(cut)) <= dTol * dTol) return FALSE;
  overlaps.push_back(std::move(cut));
  return TRUE;
}
