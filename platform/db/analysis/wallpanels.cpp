/*
 * Lays out a wall as four-point panels and wall-beam pieces, working in distance along the wall
 * and level. Build clips the openings, merges cuts and opening edges into sorted stations, then
 * walks the stretches between stations and chooses the elements of each by the opening that covers
 * its middle. CPointList turns distance and level into places in the point list, so neighbouring
 * elements share their points.
 */
#include "wallpanels.h"

#include <algorithm>
#include <cmath>

namespace {

// An opening clipped to the wall.
struct T_CUT_OPENING {
  // Place in the list given, not among the clipped openings, some of which may have been left out;
  // the wall-beams are matched by it.
  size_t nIndex = 0;
  double a = 0.0, b = 0.0;  // left and right edge along the wall
  double zSill = 0.0, zHead = 0.0;
  bool bSill = false;  // a panel below it
  bool bBeam = false;  // a wall-beam above it
};

class CPointList {
 public:
  CPointList(const T_WALLPANEL_WALL& w, double dLength, double dTol, std::vector<T_WALLPANEL_POINT>& pts)
      : m_w(w), m_dTol(dTol), m_pts(pts), m_ux((w.x2 - w.x1) / dLength), m_uy((w.y2 - w.y1) / dLength) {}

  // Returns the point already within the tolerance in both directions, else appends one. The row
  // of the first request stays with the point.
  size_t At(int nRow, double d, double z) {
    for (size_t i = 0; i < m_pts.size(); ++i)
      if (std::abs(m_pts[i].dDist - d) <= m_dTol && std::abs(m_pts[i].pos.z - z) <= m_dTol) return i;
    m_pts.push_back({nRow, d, {m_w.x1 + m_ux * d, m_w.y1 + m_uy * d, z}});
    return m_pts.size() - 1;
  }

 private:
  const T_WALLPANEL_WALL& m_w;
  double m_dTol;
  std::vector<T_WALLPANEL_POINT>& m_pts;
  double m_ux, m_uy;
};

}  // namespace

BOOL CWallPanels::Build(const T_WALLPANEL_WALL& wall, const std::vector<T_AWOP_INFO>& openings,
                        const std::vector<double>& cuts, double dTol, T_WALLPANELS& out) {
  out = T_WALLPANELS{};
  const double L = std::hypot(wall.x2 - wall.x1, wall.y2 - wall.y1);
  if (!(dTol > 0.0) || !(L > dTol) || !(wall.dTop - wall.dBase > dTol)) return FALSE;

  std::vector<T_CUT_OPENING> opens;
  for (size_t i = 0; i < openings.size(); ++i) {
    const T_AWOP_INFO& o = openings[i];
    T_CUT_OPENING c;
    c.nIndex = i;
    // With L = 5, an opening at 4.5 of width 1 is cut to 4.5 to 5.
    c.a = std::max(0.0, o.dDist);
    c.b = std::min(L, o.dDist + o.dWidth);
    const double sill = std::max(0.0, o.dSill);
    c.zSill = wall.dBase + sill;
    c.zHead = std::min(wall.dTop, c.zSill + std::max(0.0, o.dHeight));
    if (c.b - c.a <= dTol || c.zSill >= wall.dTop - dTol || c.zHead - c.zSill <= dTol) continue;
    c.bSill = sill > dTol;
    c.bBeam = c.zHead < wall.dTop - dTol;
    opens.push_back(c);
  }

  std::vector<double> st{0.0, L};
  for (double d : cuts)
    if (d > dTol && d < L - dTol) st.push_back(d);
  for (const auto& c : opens) {
    st.push_back(c.a);
    st.push_back(c.b);
  }
  std::sort(st.begin(), st.end());
  std::vector<double> stations;
  for (double d : st)
    if (stations.empty() || d - stations.back() > dTol) stations.push_back(d);
  // With L = 5 and a tolerance of 0.01, an edge at 4.995 is kept and 5 is dropped as too close;
  // this moves the last station back to 5.
  if (L - stations.back() <= dTol) stations.back() = L;  // the end stays the wall's end

  CPointList pts(wall, L, dTol, out.points);
  using P = T_WALLPANEL_POINT;
  // Asked for first, so the corners take places 0 to 3 and carry the bottom and top rows.
  out.corners = {pts.At(P::ROW_BOTTOM, 0.0, wall.dBase), pts.At(P::ROW_BOTTOM, L, wall.dBase),
                 pts.At(P::ROW_TOP, 0.0, wall.dTop), pts.At(P::ROW_TOP, L, wall.dTop)};
  // Entered before the walk so that the beams follow the order of the openings, not that of the
  // stations.
  for (const auto& c : opens)
    if (c.bBeam) out.beams.push_back({c.nIndex, {}});

  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const double s = stations[i], e = stations[i + 1], mid = 0.5 * (s + e);
    // The middle is tested because the stretch's ends lie on opening edges, possibly shifted by
    // the merging. Where openings overlap, the first in the list decides.
    const auto it = std::find_if(opens.begin(), opens.end(), [&](const T_CUT_OPENING& c) { return mid > c.a && mid < c.b; });
    if (it == opens.end()) {
      out.panels.push_back({pts.At(P::ROW_BOTTOM, s, wall.dBase), pts.At(P::ROW_BOTTOM, e, wall.dBase),
                            pts.At(P::ROW_TOP, e, wall.dTop), pts.At(P::ROW_TOP, s, wall.dTop)});
      continue;
    }
    if (it->bSill)
      out.panels.push_back({pts.At(P::ROW_BOTTOM, s, wall.dBase), pts.At(P::ROW_BOTTOM, e, wall.dBase),
                            pts.At(P::ROW_SILL, e, it->zSill), pts.At(P::ROW_SILL, s, it->zSill)});
    if (it->bBeam) {
      // Always found: each opening with bBeam set got its entry above.
      auto beam = std::find_if(out.beams.begin(), out.beams.end(),
                               [&](const T_WALLPANEL_BEAM& b) { return b.nOpening == it->nIndex; });
      beam->elems.push_back({pts.At(P::ROW_HEAD, s, it->zHead), pts.At(P::ROW_HEAD, e, it->zHead),
                             pts.At(P::ROW_TOP, e, wall.dTop), pts.At(P::ROW_TOP, s, wall.dTop)});
    }
  }
  return TRUE;
}
