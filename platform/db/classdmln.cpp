/*
 * Stores tracing lines and answers plan queries about them: their end points, their crossings with
 * other lines, and which of them reach into a polygon. Each query first resolves a line's two
 * point keys through the point table in GetLineInfo, and lines that cannot be resolved are passed
 * over. Crossings all go through Cross with the current merge tolerance, so the queries agree on
 * what counts as meeting. Results replace the caller's lists.
 */
#include "classdmln.h"

#include <algorithm>
#include <cmath>

#include "classstor.h"
#include "database.h"
#include "flagctrl.h"
#include "geomfunc.h"
#include "mathfunc.h"

namespace {

double PlanDistance(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Where the plan segments a1-a2 and b1-b2 meet within tol; false for parallel segments.
bool Cross(const T_POINT3D& a1, const T_POINT3D& a2, const T_POINT3D& b1, const T_POINT3D& b2, double tol,
           T_POINT3D& pt) {
  double dist = 0.0;
  // The intersection call also reports a distance, so a hit is accepted only when that gap is
  // within the tolerance as well.
  if (!CMathFunc::mathIntersectLine2(a1, a2, b1, b2, tol, dist, pt) || dist > tol) return false;
  pt.z = 0.0;
  return true;
}

}  // namespace

void T_DMLN_D::Serialize(CDBArchive& ar) {
  ar.Field(nTrlnK);
  ar.Field(nKind);
  ar.Field(nFlag);
  ar.Field(nDmptK1);
  ar.Field(nDmptK2);
  // A version 1 record ends here; reading on would take bytes that do not belong to it.
  if (!ar.HasRecordVersion(2)) return;  // models saved before curved lines
  ar.Field(nCdlnK);
}

void CClassDmln::GetKeyList(UINT nTrlnK, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nTrlnK == nTrlnK) keys.push_back(k);
}

BOOL CClassDmln::GetLineInfo(UINT nKey, T_LINE_G& line) const {
  const T_DMLN_D* p = Find(nKey);
  const CClassDmpt* pPt = m_pDB ? m_pDB->GetTable<CClassDmpt>() : nullptr;
  if (!p || !pPt) return FALSE;
  const T_DMPT_D* a = pPt->Find(p->nDmptK1);
  const T_DMPT_D* b = pPt->Find(p->nDmptK2);
  // Checked before line is assigned, so a failure leaves the caller's line as it was.
  if (!a || !b) return FALSE;
  line = T_LINE_G{};
  line.SetLine({a->x, a->y, 0.0}, {b->x, b->y, 0.0});
  return TRUE;
}

int CClassDmln::GetTracingLineIntersectPart(UINT nKey, std::vector<T_POINT3D>& points, int) const {
  points.clear();
  const T_DMLN_D* p = Find(nKey);
  T_LINE_G line;
  if (!p || !GetLineInfo(nKey, line)) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  std::vector<std::pair<double, T_POINT3D>> found;
  for (const auto& [k, r] : GetRecords()) {
    T_LINE_G other;
    T_POINT3D pt;
    // Only the other line's flag is tested; a flagged line can still be asked for its own
    // crossings.
    if (k == nKey || r.nTrlnK != p->nTrlnK || r.nFlag != 0 || !GetLineInfo(k, other)) continue;
    if (Cross(line.p1, line.p2, other.p1, other.p2, tol, pt)) found.push_back({PlanDistance(line.p1, pt), pt});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // After sorting, near-equal points are neighbours, so comparing with the last kept point is
  // enough. With a tolerance of 0.001, crossings at 5.0, 5.0004 and 8.0 from the start leave two
  // points, 5.0 and 8.0.
  for (const auto& f : found)
    if (points.empty() || PlanDistance(points.back(), f.second) > tol) points.push_back(f.second);
  return static_cast<int>(points.size());
}

int CClassDmln::GetIntersectPointBy2Dmln(UINT nKey, std::vector<UINT>& crossed, std::vector<T_DMPT_D>& points,
                                         std::vector<int>& inner, const std::vector<UINT>& candidates, int, int) const {
  crossed.clear();
  points.clear();
  inner.clear();
  T_LINE_G line;
  if (!GetLineInfo(nKey, line)) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Neither the drawing nor the flag is checked here, so the choice of candidates is the caller's.
  // The three lists grow together, and entry i of each describes the same crossing.
  for (UINT k : candidates) {
    T_LINE_G other;
    T_POINT3D pt;
    if (k == nKey || !GetLineInfo(k, other) || !Cross(line.p1, line.p2, other.p1, other.p2, tol, pt)) continue;
    const bool bEnd = PlanDistance(pt, line.p1) <= tol || PlanDistance(pt, line.p2) <= tol ||
                      PlanDistance(pt, other.p1) <= tol || PlanDistance(pt, other.p2) <= tol;
    crossed.push_back(k);
    points.push_back({pt.x, pt.y, T_DMPT_D::TYPE_CROSSING});
    inner.push_back(bEnd ? 0 : 1);
  }
  return static_cast<int>(crossed.size());
}

int CClassDmln::GetTracingLineByPolygon(const std::vector<T_POINT3D>& corners, std::vector<UINT>& keys,
                                        int nBoundary) const {
  keys.clear();
  if (corners.size() < 3) return 0;
  UINT nTrlnK = 0;
  bool bAll = true;
  // bAll stays true only when no current story record is found; a story whose drawing key is 0
  // ends the search with no lines.
  if (const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr)
    if (const T_STOR_D* s = pStor->Find(pStor->GetCurStor())) {
      bAll = false;
      nTrlnK = s->nTrlnK;
    }
  if (!bAll && nTrlnK == 0) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  std::vector<T_POINT3D> plan;
  for (const T_POINT3D& c : corners) plan.push_back({c.x, c.y, 0.0});
  for (const auto& [k, r] : GetRecords()) {
    T_LINE_G line;
    if ((!bAll && r.nTrlnK != nTrlnK) || !GetLineInfo(k, line)) continue;
    // The line is cut where it meets the outline; it reaches inside when a piece between two
    // cuts (or an end) lies strictly inside, and only touches when it meets the outline alone.
    const double len = PlanDistance(line.p1, line.p2);
    // Cuts are fractions of the line's length. A line of length 10 that meets the outline at 2 and
    // 6 gets 0, 0.2, 0.6 and 1, and the midpoint 0.4 then shows that it passes through.
    std::vector<double> cuts{0.0, 1.0};
    for (size_t i = 0; i < plan.size(); ++i) {
      T_POINT3D pt;
      // The length test avoids a division by zero for a line whose ends coincide, and the modulo
      // closes the outline from the last corner to the first. The clamp keeps a crossing found
      // just beyond an end within the line.
      if (len > 0.0 && Cross(line.p1, line.p2, plan[i], plan[(i + 1) % plan.size()], tol, pt))
        cuts.push_back(std::clamp(PlanDistance(line.p1, pt) / len, 0.0, 1.0));
    }
    std::sort(cuts.begin(), cuts.end());
    auto at = [&](double t) {
      return T_POINT3D{line.p1.x + (line.p2.x - line.p1.x) * t, line.p1.y + (line.p2.y - line.p1.y) * t, 0.0};
    };
    bool bIn = false;
    for (size_t i = 0; i < cuts.size() && !bIn; ++i) {
      bIn = CGeomFunc::IsPointInPolygon2(at(cuts[i]), plan, 0, tol) != FALSE;
      if (!bIn && i + 1 < cuts.size())
        bIn = CGeomFunc::IsPointInPolygon2(at((cuts[i] + cuts[i + 1]) / 2.0), plan, 0, tol) != FALSE;
    }
    // More than two cuts means that some edge was met. The end tests cover a line lying along an
    // edge, since parallel segments give no cut.
    const bool bTouch = cuts.size() > 2 || CGeomFunc::IsPointInPolygon2(line.p1, plan, 1, tol) ||
                        CGeomFunc::IsPointInPolygon2(line.p2, plan, 1, tol);
    if (bIn || (bTouch && nBoundary == 1)) keys.push_back(k);
  }
  return static_cast<int>(keys.size());
}

DB_DEFINE_TABLE(CClassDmln)
