#include "floorloaddistributor.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using Vec2 = Eigen::Vector2d;

ClipperLib::Path ToPath(const TPlanRing& ring, double dTol) {
  ClipperLib::Path path;
  for (const Vec2& p : ring)
    path.emplace_back(static_cast<cInt>(std::llround(p.x() / dTol)), static_cast<cInt>(std::llround(p.y() / dTol)));
  return path;
}

// The slab's outline less its openings.
ClipperLib::Paths SlabRegion(const T_FLOOR_SLAB& slab, double dTol) {
  ClipperLib::Clipper c;
  c.AddPath(ToPath(slab.outline, dTol), ClipperLib::ptSubject, true);
  for (const TPlanRing& o : slab.openings) c.AddPath(ToPath(o, dTol), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

// The area of paths that do not overlap, holes turning the other way, in the plan's units.
double AreaOf(const ClipperLib::Paths& paths, double dTol) {
  double a = 0.0;
  for (const ClipperLib::Path& p : paths) a += ClipperLib::Area(p);
  return std::fabs(a) * dTol * dTol;
}

// Paths in units of a thousandth of the tolerance, so that a sample point is never rounded onto
// an edge it does not lie on.
ClipperLib::Paths Finer(const ClipperLib::Paths& paths) {
  ClipperLib::Paths out(paths.size());
  for (size_t i = 0; i < paths.size(); ++i)
    for (const IntPoint& q : paths[i]) out[i].emplace_back(q.X * 1000, q.Y * 1000);
  return out;
}

// Even-odd over the outer rings and holes of the finer paths.
bool Inside(const ClipperLib::Paths& finer, const Vec2& p, double dTol) {
  const IntPoint ip(static_cast<cInt>(std::llround(p.x() / dTol * 1000.0)),
                    static_cast<cInt>(std::llround(p.y() / dTol * 1000.0)));
  int n = 0;
  for (const ClipperLib::Path& path : finer)
    if (ClipperLib::PointInPolygon(ip, path) != 0) ++n;
  return n % 2 == 1;
}

// A bin's loads made into a piecewise-linear load with nodes at the bin ends: w[j] + w[j+1] =
// 2 q[j] fixes w up to c·(−1)^j; c is chosen to bring w closest to the average of neighbouring
// bins (at the ends, the first bin extended by the slope to the next).
std::vector<double> Profile(const std::vector<double>& q) {
  const size_t n = q.size();
  std::vector<double> p(n + 1), s(n + 1);
  p[0] = 0.0;
  for (size_t j = 0; j < n; ++j) p[j + 1] = 2.0 * q[j] - p[j];
  for (size_t j = 1; j < n; ++j) s[j] = (q[j - 1] + q[j]) / 2.0;
  s[0] = n > 1 ? q[0] - (q[1] - q[0]) / 2.0 : q[0];
  s[n] = n > 1 ? q[n - 1] + (q[n - 1] - q[n - 2]) / 2.0 : q[0];
  double c = 0.0;
  for (size_t j = 0; j <= n; ++j) c += (s[j] - p[j]) * (j % 2 ? -1.0 : 1.0);
  c /= static_cast<double>(n + 1);
  for (size_t j = 0; j <= n; ++j) p[j] += c * (j % 2 ? -1.0 : 1.0);
  return p;
}

// Whether the conserving profile w follows the bins q: it turns against the load by no more than
// a twentieth of the largest bin and stays within a tenth of the largest bin of the average of its neighbouring bins.
bool Smooth(const std::vector<double>& q, const std::vector<double>& w) {
  double big = 0.0;
  bool bNeg = false, bPos = false;
  for (double v : q) {
    big = std::max(big, std::fabs(v));
    bNeg = bNeg || v < 0.0;
    bPos = bPos || v > 0.0;
  }
  const size_t n = q.size();
  for (size_t j = 0; j <= n; ++j) {
    if ((w[j] < -0.05 * big && !bNeg) || (w[j] > 0.05 * big && !bPos)) return false;
    const double avg = j == 0 ? q[0] : j == n ? q[n - 1] : (q[j - 1] + q[j]) / 2.0;
    if (j > 0 && j < n && std::fabs(w[j] - avg) > 0.1 * big) return false;
  }
  return true;
}

}  // namespace

double CFloorLoadDistributor::NetArea(const T_FLOOR_SLAB& slab, double dTol) {
  return AreaOf(SlabRegion(slab, dTol), dTol);
}

double CFloorLoadDistributor::SharedArea(const TPlanRing& a, const TPlanRing& b, double dTol) {
  if (a.size() < 3 || b.size() < 3) return 0.0;
  ClipperLib::Clipper c;
  c.AddPath(ToPath(a, dTol), ClipperLib::ptSubject, true);
  c.AddPath(ToPath(b, dTol), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return AreaOf(out, dTol);
}

bool CFloorLoadDistributor::Distribute(const T_FLOOR_SLAB& slab, const std::vector<T_FLOOR_SOURCE>& sources,
                                       double dTol, std::vector<T_FLOOR_LINE_LOAD>& out) {
  // The receiving edges.
  const Vec2 dir(std::cos(slab.dDirDeg * std::numbers::pi / 180.0), std::sin(slab.dDirDeg * std::numbers::pi / 180.0));
  std::vector<size_t> recv;
  double shortest = 0.0;
  for (size_t i = 0; i < slab.edges.size(); ++i) {
    const Vec2 e = slab.edges[i].b - slab.edges[i].a;
    const double len = e.norm();
    if (!(len > dTol)) continue;
    // At 45° or more to the load direction: |cos| no more than cos 45°.
    if (!slab.bTwoWay && std::fabs(e.dot(dir)) / len > std::sqrt(0.5) + 1e-12) continue;
    recv.push_back(i);
    shortest = recv.size() == 1 ? len : std::min(shortest, len);
  }

  const ClipperLib::Paths slabRegion = SlabRegion(slab, dTol);
  // Bins per receiving edge and case: force.
  std::map<UINT, std::vector<std::vector<double>>> bins;
  for (const T_FLOOR_SOURCE& src : sources) {
    bool bLoaded = false;
    for (const auto& [lc, w] : src.intensity) bLoaded = bLoaded || w != 0.0;
    if (!bLoaded || src.outline.size() < 3) continue;
    ClipperLib::Clipper c;
    c.AddPaths(slabRegion, ClipperLib::ptSubject, true);
    c.AddPath(ToPath(src.outline, dTol), ClipperLib::ptClip, true);
    ClipperLib::Paths region;
    c.Execute(ClipperLib::ctIntersection, region, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    const double area = AreaOf(region, dTol);
    if (!(area > 0.0)) continue;
    if (recv.empty()) return false;

    // Sample the region.
    Vec2 lo(std::numeric_limits<double>::max(), std::numeric_limits<double>::max()), hi = -lo;
    for (const ClipperLib::Path& path : region)
      for (const IntPoint& ip : path) {
        const Vec2 p(static_cast<double>(ip.X) * dTol, static_cast<double>(ip.Y) * dTol);
        lo = lo.cwiseMin(p);
        hi = hi.cwiseMax(p);
      }
    const double h = shortest / kCellsPerEdge;
    const Vec2 mid = (lo + hi) / 2.0;
    const int nx = std::max(1, static_cast<int>(std::ceil((hi.x() - lo.x()) / h - 1e-9)));
    const int ny = std::max(1, static_cast<int>(std::ceil((hi.y() - lo.y()) / h - 1e-9)));
    std::vector<std::vector<double>> share(recv.size(), std::vector<double>(kBins, 0.0));
    double sampled = 0.0;
    auto give = [&](const Vec2& p, double weight) {
      std::vector<std::pair<size_t, double>> nearest;  // receiving edge, foot parameter
      double best = std::numeric_limits<double>::max();
      for (size_t r = 0; r < recv.size(); ++r) {
        const T_FLOOR_EDGE& e = slab.edges[recv[r]];
        const Vec2 d = e.b - e.a;
        const double t = std::clamp((p - e.a).dot(d) / d.squaredNorm(), 0.0, 1.0);
        const double dist = (e.a + t * d - p).norm();
        if (dist < best - 1e-9 * h) {
          best = dist;
          nearest.assign(1, {r, t});
        } else if (dist <= best + 1e-9 * h) {
          nearest.emplace_back(r, t);
        }
      }
      const double part = weight / static_cast<double>(nearest.size());
      for (const auto& [r, t] : nearest) share[r][std::min(kBins - 1, static_cast<int>(t * kBins))] += part;
      sampled += weight;
    };
    const ClipperLib::Paths finer = Finer(region);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const Vec2 p = mid + Vec2((i - (nx - 1) / 2.0) * h, (j - (ny - 1) / 2.0) * h);
        if (Inside(finer, p, dTol)) give(p, h * h);
      }
    if (!(sampled > 0.0)) {
      // Smaller than a cell: all of it at its centroid.
      Vec2 cen = Vec2::Zero();
      double a2 = 0.0;
      for (const ClipperLib::Path& path : region)
        for (size_t k = 0; k < path.size(); ++k) {
          const IntPoint &p0 = path[k], &p1 = path[(k + 1) % path.size()];
          const double x0 = static_cast<double>(p0.X), y0 = static_cast<double>(p0.Y);
          const double x1 = static_cast<double>(p1.X), y1 = static_cast<double>(p1.Y);
          const double cr = x0 * y1 - x1 * y0;
          a2 += cr;
          cen += Vec2((x0 + x1) * cr, (y0 + y1) * cr);
        }
      give(a2 != 0.0 ? Vec2(cen / (3.0 * a2) * dTol) : Vec2(lo), area);
    }
    const double scale = area / sampled;
    for (const auto& [lc, w] : src.intensity) {
      if (w == 0.0) continue;
      auto& caseBins = bins[lc];
      if (caseBins.empty()) caseBins.assign(recv.size(), std::vector<double>(kBins, 0.0));
      for (size_t r = 0; r < recv.size(); ++r)
        for (int b = 0; b < kBins; ++b) caseBins[r][b] += share[r][b] * scale * w;
    }
  }

  for (size_t r = 0; r < recv.size(); ++r)
    for (const auto& [lc, caseBins] : bins) {
      const std::vector<double>& f = caseBins[r];
      double total = 0.0;
      for (double v : f) total += v;
      if (total == 0.0) continue;
      const T_FLOOR_EDGE& e = slab.edges[recv[r]];
      const double len = (e.b - e.a).norm(), dl = len / kBins;
      std::vector<double> q(kBins);
      for (int b = 0; b < kBins; ++b) q[b] = f[b] / dl;
      const std::vector<double> w = Profile(q);
      T_FLOOR_LINE_LOAD l;
      l.nEdge = recv[r];
      l.nLcK = lc;
      l.dTotal = total;
      if (Smooth(q, w)) {
        for (int j = 0; j <= kBins; ++j) l.profile.emplace_back(j * dl, w[j]);
      } else {
        for (int j = 0; j < kBins; ++j) {
          l.profile.emplace_back(j * dl, q[j]);
          l.profile.emplace_back((j + 1) * dl, q[j]);
        }
      }
      out.push_back(std::move(l));
    }
  return true;
}
