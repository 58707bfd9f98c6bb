/*
 * Turns the result rows of the selected case into lines, polygons and text on a canvas. Draw picks
 * one picture by the setting's mode. Reactions and the deformed shape walk the analysis model's
 * records and draw as they go; member and wall forces are first collected as stations between two
 * end points and then drawn together, because their common scale needs the largest value of the
 * whole picture. Model points become pixels through the projector given to the constructor. The
 * controller must already have its case selected, since nothing here selects one, and it must
 * outlive the diagram, which keeps a reference to it.
 */
#include "src/graphic/resultdiagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"

namespace {

const CCanvasColor kReactionColor{0, 160, 0, 255};
const CCanvasColor kDeformedColor{255, 0, 255, 255};
const CCanvasColor kDiagramEdge{0, 0, 200, 255};
const CCanvasColor kDiagramFill{0, 120, 255, 90};
// Partly opaque white: laid over the finished model picture it pales the lines without hiding
// them.
const CCanvasColor kDimVeil{255, 255, 255, 150};
// Amber: readable on the dark screen background and on white paper.
const CCanvasColor kTextColor{230, 150, 0, 255};

// Reaction component names, FX to MZ.
const char* const kReactionNames[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

CCanvasPen Pen(const CCanvasColor& c, double w = 1.0) {
  CCanvasPen p;
  p.color = c;
  p.width = w;
  return p;
}

double Length(const CCanvasPoint& v) { return std::hypot(v.x, v.y); }

}  // namespace

std::string CResultDiagram::FormatValue(double v) {
  if (std::fabs(v) < 0.005) v = 0.0;  // no "-0.00"
  char buf[64];
  // std::to_chars ignores the locale and writes no closing null, so the string is cut at r.ptr:
  // 12.5 gives 12.50, and -0.004, zeroed above, gives 0.00.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return std::string(buf, r.ptr);
}

// The row kinds are tried in turn, beam, column, brace, and the first one found gives the
// stations. Components count from 1; a number outside 1 to 6 returns empty before it can reach an
// Index call.
std::vector<T_DIAGRAM_STATION> CResultDiagram::MemberStations(const CPostCtrl& post, UINT nPMembK, int nComponent) {
  std::vector<T_DIAGRAM_STATION> out;
  if (nComponent < 1 || nComponent > 6) return out;
  T_STRG_D beam;
  // Each segment gives the value at its start and the last one also its end, so eight segments
  // make nine stations at t = 0, 0.125 and so on up to 1. The end values of the inner segments are
  // not read: where two segments meet, the start of the next one counts.
  if (post.GetMbgd(nPMembK, &beam)) {
    for (size_t i = 0; i < T_STRG_D::kSegments; ++i)
      out.push_back({static_cast<double>(i) / T_STRG_D::kSegments, beam.dVal[T_STRG_D::Index(i, false, nComponent)]});
    out.push_back({1.0, beam.dVal[T_STRG_D::Index(T_STRG_D::kSegments - 1, true, nComponent)]});
    return out;
  }
  T_MBCL_D col;
  if (post.GetMbcl(nPMembK, &col)) {
    out.push_back({0.0, col.dVal[T_MBCL_D::Index(T_MBCL_D::STATION_I, nComponent)]});
    out.push_back({1.0 / 3.0, col.dVal[T_MBCL_D::Index(T_MBCL_D::STATION_MID1, nComponent)]});
    out.push_back({2.0 / 3.0, col.dVal[T_MBCL_D::Index(T_MBCL_D::STATION_MID2, nComponent)]});
    out.push_back({1.0, col.dVal[T_MBCL_D::Index(T_MBCL_D::STATION_J, nComponent)]});
    return out;
  }
  T_MBBR_D brace;
  // Two stations make the diagram of a brace a straight line between its end values.
  if (post.GetMbbr(nPMembK, &brace)) {
    out.push_back({0.0, brace.dVal[T_MBBR_D::Index(T_MBBR_D::STATION_I, nComponent)]});
    out.push_back({1.0, brace.dVal[T_MBBR_D::Index(T_MBBR_D::STATION_J, nComponent)]});
  }
  return out;
}

// Takes the wall's sequence id, not a member key, because the row belongs to the whole wall;
// CollectWallDiagrams looks the id up.
std::vector<T_DIAGRAM_STATION> CResultDiagram::WallStations(const CPostCtrl& post, UINT nWallSeqK, int nComponent) {
  std::vector<T_DIAGRAM_STATION> out;
  T_MBWC_D wall;
  if (nComponent < 1 || nComponent > 6 || !post.GetMbwc(nWallSeqK, &wall)) return out;
  out.push_back({0.0, wall.dVal[T_MBWC_D::Index(T_MBWC_D::STATION_I, nComponent)]});
  out.push_back({1.0 / 3.0, wall.dVal[T_MBWC_D::Index(T_MBWC_D::STATION_MID1, nComponent)]});
  out.push_back({2.0 / 3.0, wall.dVal[T_MBWC_D::Index(T_MBWC_D::STATION_MID2, nComponent)]});
  out.push_back({1.0, wall.dVal[T_MBWC_D::Index(T_MBWC_D::STATION_J, nComponent)]});
  return out;
}

void CResultDiagram::Draw(ICanvas& dc, const T_RESULT_VIEW_SETTING& s) {
  // The drawing and collecting methods use m_pPost without a test of their own, so this check must
  // come first.
  if (!m_pPost || !m_post.IsSelected()) return;
  std::vector<T_LINE_DIAGRAM> diagrams;
  switch (s.nMode) {
    case T_RESULT_VIEW_SETTING::MODE_REACTION:
      DrawReactions(dc, s);
      break;
    case T_RESULT_VIEW_SETTING::MODE_DEFORMED:
      DrawDeformed(dc, s);
      break;
    case T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE:
      CollectFrameDiagrams(s, diagrams);
      DrawLineDiagrams(dc, diagrams, s);
      break;
    case T_RESULT_VIEW_SETTING::MODE_WALL_FORCE:
      CollectWallDiagrams(s, diagrams);
      DrawLineDiagrams(dc, diagrams, s);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Reactions

void CResultDiagram::DrawArrow(ICanvas& dc, const CCanvasPoint& tip, const CCanvasPoint& dir, double len,
                               bool bDouble) {
  // dir must have length 1, as the distances below are multiples of it. The arrow ends at tip and
  // reaches back len pixels. Its head is 8 pixels long, or a third of a short arrow: len 30 gives
  // 8, len 12 gives 4. A second head sits one head length behind the first.
  const CCanvasPoint tail{tip.x - dir.x * len, tip.y - dir.y * len};
  dc.DrawLine(tail.x, tail.y, tip.x, tip.y);
  const double h = std::min(8.0, len / 3.0);
  const CCanvasPoint n{-dir.y, dir.x};
  for (int k = 0; k < (bDouble ? 2 : 1); ++k) {
    const CCanvasPoint at{tip.x - dir.x * h * k, tip.y - dir.y * h * k};
    const CCanvasPoint back{at.x - dir.x * h, at.y - dir.y * h};
    dc.DrawLine(at.x, at.y, back.x + n.x * h / 2, back.y + n.y * h / 2);
    dc.DrawLine(at.x, at.y, back.x - n.x * h / 2, back.y - n.y * h / 2);
  }
}

void CResultDiagram::DrawReactions(ICanvas& dc, const T_RESULT_VIEW_SETTING& s) {
  const CClassPNode* pNodes = m_pPost->GetTable<CClassPNode>();
  if (!pNodes) return;
  dc.SetPen(Pen(kReactionColor, 2.0));
  dc.SetBrush(CCanvasBrush::None());
  // One length for all arrows of the picture: the size of a reaction shows in its text, not in its
  // arrow.
  const double len = kArrowPixels * s.dScale;
  for (const auto& [key, node] : pNodes->GetRecords()) {
    T_REAC_D reac;
    if (!m_post.GetReac(key, &reac)) continue;
    const C3DPoint at(node.x, node.y, node.z);
    const CCanvasPoint p = m_project(at);
    for (int c = 0; c < 6; ++c) {
      const double v = reac.dVal[c];
      // Components 0 to 2 are forces, 3 to 5 moments. An exact zero draws nothing, as it has no
      // direction to show.
      if (!s.reactions[c] || v == 0.0) continue;
      // The screen direction of the global axis at the node.
      const int axis = c % 3;
      // A step of one model unit along the axis is projected and then brought to length 1, so its
      // size on the screen does not matter. Component 4, MY, has axis 1 and steps along y.
      const double unit = 1.0;
      const C3DPoint ahead(at.x + (axis == 0 ? unit : 0.0), at.y + (axis == 1 ? unit : 0.0),
                           at.z + (axis == 2 ? unit : 0.0));
      const CCanvasPoint q = m_project(ahead);
      CCanvasPoint dir{q.x - p.x, q.y - p.y};
      const double l = Length(dir);
      if (l < 1e-9) {
        // Along the line of sight: a ring at the node.
        dc.DrawEllipse(p.x - 5, p.y - 5, 10, 10);
      } else {
        // A negative value turns the arrow round: where the axis runs to the right on the screen,
        // v = -5 gives dir (-1, 0), so the arrow lies to the right of the node and points left at
        // it.
        dir = {dir.x / l * (v < 0 ? -1 : 1), dir.y / l * (v < 0 ? -1 : 1)};
        DrawArrow(dc, p, dir, len, c >= 3);
      }
      if (s.bValues) {
        // A ring has no tail, so its text goes beside the node itself.
        const double lx = l < 1e-9 ? 0.0 : dir.x, ly = l < 1e-9 ? 0.0 : dir.y;
        dc.SetPen(Pen(kTextColor));
        dc.DrawText(p.x - lx * len + 2, p.y - ly * len + 2, std::string(kReactionNames[c]) + "=" + FormatValue(v));
        // The text was written with the pen's colour changed; without this line the next arrow
        // would come out in the text colour.
        dc.SetPen(Pen(kReactionColor, 2.0));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Deformed shape

void CResultDiagram::DrawDeformed(ICanvas& dc, const T_RESULT_VIEW_SETTING& s) {
  const CClassPNode* pNodes = m_pPost->GetTable<CClassPNode>();
  const CClassPElem* pElems = m_pPost->GetTable<CClassPElem>();
  if (!pNodes || !pElems) return;
  // The projected place of each node, filled before the elements are drawn, because they look
  // their nodes up here by key. A node without a displacement row stays at its own place.
  std::unordered_map<UINT, CCanvasPoint> moved;
  moved.reserve(pNodes->GetRecords().size());
  // Starting below zero lets a displacement of 0 count as the largest, so nMaxK is set as soon as
  // one node has a displacement row.
  double dMax = -1.0;
  UINT nMaxK = 0;
  for (const auto& [key, node] : pNodes->GetRecords()) {
    T_DISP_D d;
    C3DPoint at(node.x, node.y, node.z);
    if (m_post.GetDisp(key, &d)) {
      at = C3DPoint(node.x + d.dVal[0] * s.dScale, node.y + d.dVal[1] * s.dScale, node.z + d.dVal[2] * s.dScale);
      // The magnitude leaves the drawing scale out: a displacement of (3, 4, 0) at scale 100 moves
      // the node by (300, 400, 0) but is written as 5.00. Of equal magnitudes the first one met
      // stays.
      const double m = std::sqrt(d.dVal[0] * d.dVal[0] + d.dVal[1] * d.dVal[1] + d.dVal[2] * d.dVal[2]);
      if (m > dMax) {
        dMax = m;
        nMaxK = key;
      }
    }
    moved[key] = m_project(at);
  }
  // The undeformed picture under the veil.
  dc.SetPen(Pen(kDimVeil, 0.0));
  CCanvasBrush veil;
  veil.color = kDimVeil;
  dc.SetBrush(veil);
  const double w = dc.GetWidth(), h = dc.GetHeight();
  // The order matters: the veil covers what is on the canvas so far, so the deformed lines and the
  // text must come after it.
  dc.DrawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}});

  dc.SetPen(Pen(kDeformedColor, 2.0));
  dc.SetBrush(CCanvasBrush::None());
  std::vector<CCanvasPoint> segs;
  for (const auto& [key, elem] : pElems->GetRecords()) {
    std::vector<CCanvasPoint> pts;
    for (UINT n : elem.nodes) {
      auto it = moved.find(n);
      if (it == moved.end()) break;
      pts.push_back(it->second);
    }
    // One node that is not found drops the whole element, since the part that is left would show a
    // wrong shape.
    if (pts.size() != elem.nodes.size() || pts.size() < 2) continue;
    if (pts.size() == 2) {
      // Elements of two nodes are gathered and drawn in one call after the loop; the others are
      // closed by repeating their first point.
      segs.push_back(pts[0]);
      segs.push_back(pts[1]);
    } else {
      pts.push_back(pts.front());
      dc.DrawPolyline(pts);
    }
  }
  dc.DrawSegments(segs);
  // With nMaxK still 0 no node had a displacement row, so there is no place for the text.
  if (s.bValues && nMaxK) {
    const CCanvasPoint p = moved[nMaxK];
    dc.SetPen(Pen(kTextColor));
    dc.DrawText(p.x + 4, p.y + 4, FormatValue(dMax));
  }
}

// ---------------------------------------------------------------------------------------------
// Force diagrams

void CResultDiagram::CollectFrameDiagrams(const T_RESULT_VIEW_SETTING& s, std::vector<T_LINE_DIAGRAM>& out) {
  const CClassPNode* pNodes = m_pPost->GetTable<CClassPNode>();
  const CClassPMemb* pMembs = m_pPost->GetTable<CClassPMemb>();
  if (!pNodes || !pMembs) return;
  for (const auto& [key, memb] : pMembs->GetRecords()) {
    // Members with corners are not drawn as lines here; CollectWallDiagrams takes those with four
    // or more. The stations are laid on the straight line from the first node to the last, and
    // nodes between them are not looked up.
    if (memb.nodes.size() < 2 || !memb.corners.empty()) continue;
    const T_PNODE_D* a = pNodes->Find(memb.nodes.front());
    const T_PNODE_D* b = pNodes->Find(memb.nodes.back());
    if (!a || !b) continue;
    T_LINE_DIAGRAM d;
    d.stations = MemberStations(m_post, key, s.nComponent);
    // An empty list must not get into the output: DrawLineDiagrams takes the first and last
    // station without asking.
    if (d.stations.empty()) continue;
    d.a = C3DPoint(a->x, a->y, a->z);
    d.b = C3DPoint(b->x, b->y, b->z);
    out.push_back(std::move(d));
  }
}

void CResultDiagram::CollectWallDiagrams(const T_RESULT_VIEW_SETTING& s, std::vector<T_LINE_DIAGRAM>& out) {
  const CClassPNode* pNodes = m_pPost->GetTable<CClassPNode>();
  const CClassPMemb* pMembs = m_pPost->GetTable<CClassPMemb>();
  const CClassPWall* pWalls = m_pPost->GetTable<CClassPWall>();
  if (!pNodes || !pMembs || !pWalls) return;
  std::set<UINT> done;
  for (const auto& [key, memb] : pMembs->GetRecords()) {
    if (memb.corners.size() < 4) continue;
    const UINT nSeq = pWalls->GetWallSeqId(key);
    // Several members can share one wall, yet the row is for the whole wall, so later members with
    // the same id are passed over. Id 0 means that no wall was found for the member.
    if (!nSeq || !done.insert(nSeq).second) continue;
    const T_PNODE_D* c[4];
    bool ok = true;
    // The && stops the look-ups at the first missing corner and leaves the rest of c unset, so c
    // must not be read before ok is tested.
    for (int i = 0; i < 4; ++i) ok = ok && (c[i] = pNodes->Find(memb.corners[i])) != nullptr;
    if (!ok) continue;
    T_LINE_DIAGRAM d;
    d.stations = WallStations(m_post, nSeq, s.nComponent);
    if (d.stations.empty()) continue;
    // Corners 0 and 1 span the bottom edge, 2 and 3 the top one: bottom corners at x = 0 and x = 6
    // put the start of the line at x = 3.
    d.a = C3DPoint((c[0]->x + c[1]->x) / 2, (c[0]->y + c[1]->y) / 2, (c[0]->z + c[1]->z) / 2);
    d.b = C3DPoint((c[2]->x + c[3]->x) / 2, (c[2]->y + c[3]->y) / 2, (c[2]->z + c[3]->z) / 2);
    out.push_back(std::move(d));
  }
}

void CResultDiagram::DrawLineDiagrams(ICanvas& dc, const std::vector<T_LINE_DIAGRAM>& diagrams,
                                      const T_RESULT_VIEW_SETTING& s) {
  double dMax = 0.0;
  for (const T_LINE_DIAGRAM& d : diagrams)
    for (const T_DIAGRAM_STATION& st : d.stations) dMax = std::max(dMax, std::fabs(st.v));
  // Without a value other than 0 there is nothing to divide by below, so neither shapes nor texts
  // are drawn.
  if (dMax <= 0.0) return;
  // Pixels for one unit of the value. With a largest value of 200 at scale 1 this is 0.2, so a
  // value of -50 lies 10 pixels from the member, on the side opposite to the positive ones.
  const double k = kDiagramPixels * s.dScale / dMax;
  CCanvasBrush fill;
  fill.color = kDiagramFill;
  for (const T_LINE_DIAGRAM& d : diagrams) {
    const CCanvasPoint a = m_project(d.a), b = m_project(d.b);
    const CCanvasPoint ab{b.x - a.x, b.y - a.y};
    const double l = Length(ab);
    if (l < 1.0) continue;  // seen end on
    // The member's direction turned by a quarter: (1, 0) becomes (0, 1). Swapping a and b would
    // therefore move positive values to the other side.
    const CCanvasPoint n{-ab.y / l, ab.x / l};
    // The outline runs from a over the stations to b and closes along the member, so station i is
    // point i + 1 of it; the texts below count on that.
    std::vector<CCanvasPoint> poly{a};
    size_t nExt = 0;
    for (size_t i = 0; i < d.stations.size(); ++i) {
      const T_DIAGRAM_STATION& st = d.stations[i];
      poly.push_back({a.x + ab.x * st.t + n.x * st.v * k, a.y + ab.y * st.t + n.y * st.v * k});
      if (std::fabs(st.v) > std::fabs(d.stations[nExt].v)) nExt = i;
    }
    poly.push_back(b);
    // Set again for each diagram, because the texts of the one before changed the pen.
    dc.SetPen(Pen(kDiagramEdge));
    dc.SetBrush(fill);
    dc.DrawPolygon(poly);
    if (!s.bValues) continue;
    dc.SetPen(Pen(kTextColor));
    const size_t last = d.stations.size() - 1;
    std::vector<size_t> labelled{0, last};
    // An end that is also the extreme station is written once.
    if (nExt != 0 && nExt != last) labelled.push_back(nExt);
    for (size_t i : labelled) {
      const CCanvasPoint& p = poly[i + 1];
      dc.DrawText(p.x + 2, p.y + 2, FormatValue(d.stations[i].v));
    }
  }
}
