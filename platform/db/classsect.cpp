/*
 * Computes section properties from a shape's sizes or outline, and stores, compares and looks up
 * section records. CSectUtil::CalcSectData works on a copy: an outline or closed formulas give the
 * area, centroid and inertia, SetRadii derives the radii, and FillEnds spreads the values to both
 * member ends. The caller's record is replaced only on success. T_SECT_D::Serialize stores the
 * derived values too, so loading needs no recalculation, and the CClassSect queries scan the
 * records by member type.
 */
#include "classsect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "classmemb.h"
#include "database.h"
#include "flagctrl.h"
#include "geomfunc.h"

namespace {

void FieldPoint(CDBArchive& ar, T_POINT3D& p) {
  ar.Field(p.x);
  ar.Field(p.y);
  ar.Field(p.z);
}

// Count, then each line: start, end, arc flag, sweep, centre, axis.
void FieldLines(CDBArchive& ar, std::vector<T_LINE_G>& lines) {
  // Four points of 24 bytes, 1 byte for the arc flag and 8 for the sweep make 105 bytes a line.
  // This must follow any change to the fields written below.
  constexpr size_t kLineBytes = 4 * 24 + 1 + 8;
  std::uint32_t n = static_cast<std::uint32_t>(lines.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // The count is checked against the bytes left before it sizes the vector: with 1000 bytes
    // left, at most 9 lines are accepted.
    if (ar.IsFailed() || n > ar.GetRemaining() / kLineBytes) {
      ar.SetFailed();
      return;
    }
    lines.assign(n, T_LINE_G{});
  }
  for (T_LINE_G& l : lines) {
    FieldPoint(ar, l.p1);
    FieldPoint(ar, l.p2);
    ar.Field(l.bCurve);
    ar.Field(l.dSweep);
    FieldPoint(ar, l.p3);
    FieldPoint(ar, l.axis);
  }
}

bool SameLine(const T_LINE_G& a, const T_LINE_G& b) {
  return a.p1 == b.p1 && a.p2 == b.p2 && a.bCurve == b.bCurve && a.dSweep == b.dSweep && a.p3 == b.p3 &&
         a.axis == b.axis;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool NearPoint(const T_POINT3D& a, const T_POINT3D& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Names, IDs and derived values do not count here. Lines are compared pairwise, so the same
// outline started at another corner is a different definition.
bool SameDefinition(const T_SECT_D& a, const T_SECT_D& b) {
  if (a.nKind != b.nKind || a.nDataType != b.nDataType || a.strShape != b.strShape) return false;
  for (int i = 0; i < T_SECT_D::kSizeCount; ++i)
    if (!Near(a.dSize[i], b.dSize[i])) return false;
  if (a.lines.size() != b.lines.size()) return false;
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const T_LINE_G& p = a.lines[i];
    const T_LINE_G& q = b.lines[i];
    if (!NearPoint(p.p1, q.p1) || !NearPoint(p.p2, q.p2) || p.bCurve != q.bCurve) return false;
    // Sweep and centre are compared for arcs only, so values left in a straight line do not
    // matter.
    if (p.bCurve && (!Near(p.dSweep, q.dSweep) || !NearPoint(p.p3, q.p3))) return false;
  }
  return true;
}

// The section's derived values from the properties of its outline.
void SetFromGeometry(const T_GEOM_SECT_D& g, double perimeter, T_SECT_D& s) {
  s.dArea = g.dArea;
  // The centroid is kept relative to the lower left corner of the outline's bounding box: with x
  // from 100 to 300 and the centroid at 200, dCx is 100.
  s.dCx = g.dCx - g.region.minX;
  s.dCy = g.dCy - g.region.minY;
  s.dIxx = g.dIxx;
  s.dIyy = g.dIyy;
  s.dIxy = g.dIxy;
  s.dExtX = g.region.maxX - g.region.minX;
  s.dExtY = g.region.maxY - g.region.minY;
  s.dPerimeter = perimeter;
}

// The properties of a closed polygon (corners in order) as the section's derived values.
BOOL FromPolygon(const std::vector<T_POINT2D>& corners, T_SECT_D& s) {
  std::vector<T_LINE_G> lines(corners.size());
  double scale = 0.0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const T_POINT2D& a = corners[i];
    // The modulo joins the last corner back to the first, which closes the outline.
    const T_POINT2D& b = corners[(i + 1) % corners.size()];
    lines[i].SetLine({a.x, a.y, 0.0}, {b.x, b.y, 0.0});
    scale = std::max({scale, std::fabs(a.x), std::fabs(a.y)});
  }
  T_GEOM_SECT_D g;
  // The tolerance scales with the largest coordinate, so the result does not depend on the length
  // unit: 600 gives 6e-7.
  if (!CGeomFunc::MakeandCalculateSection(lines, g, 0.0, 0.0, scale * 1e-9)) return FALSE;
  double perimeter = 0.0;
  for (const T_LINE_G& l : lines) perimeter += l.GetLineLength();
  SetFromGeometry(g, perimeter, s);
  return TRUE;
}

void SetRadii(T_SECT_D& s) {
  // A near-zero area gives radii of 0 instead of a division by zero, and an inertia below zero is
  // clamped before the root.
  const bool bArea = std::fabs(s.dArea) >= 1e-8;
  s.dRx = bArea ? std::sqrt(std::max(0.0, s.dIxx) / s.dArea) : 0.0;
  s.dRy = bArea ? std::sqrt(std::max(0.0, s.dIyy) / s.dArea) : 0.0;
}

}  // namespace

void T_SECT_END_D::Serialize(CDBArchive& ar) {
  ar.Field(strShape);
  ar.Field(strDBName);
  ar.Field(strName);
  ar.Field(strName2);
  for (double& d : dSize) ar.Field(d);
  ar.Field(dPeriIn);
  ar.Field(dPeriOut);
  ar.Field(nBuiltUpFlag);
  for (double& d : dStiff) ar.Field(d);
  for (double& d : dDesign) ar.Field(d);
}

// Needs the derived values, radii included, to be set already. Fields not assigned here, such as
// strDBName and dPeriIn, keep what they held.
void T_SECT_D::FillEnds() {
  // The section plane's x runs along the member's local y (the width), its y along the local z
  // (the depth).
  for (T_SECT_END_D* e : {&sectI, &sectJ}) {
    e->strShape = strShape;
    e->strName = strName;
    std::copy(dSize.begin(), dSize.end(), e->dSize.begin());
    e->dPeriOut = dPerimeter;
    e->dStiff[0] = dArea;        // Area
    e->dStiff[4] = dIxx;         // Ryy
    e->dStiff[5] = dIyy;         // Rzz
    // The distances from the centroid to the two edges across the width: an extent of 300 with dCx
    // 100 gives 200 and 100. The next pair does the same over the depth.
    e->dStiff[6] = dExtX - dCx;  // Cyp
    e->dStiff[7] = dCx;          // Cym
    e->dStiff[8] = dExtY - dCy;  // Czp
    e->dStiff[9] = dCy;          // Czm
    e->dDesign[0] = dCx;         // YBar
    e->dDesign[1] = dCy;         // ZBar
    e->dDesign[6] = dRx;         // Roy
    e->dDesign[7] = dRy;         // Roz
  }
  // The record's own values are taken from end I, which the loop has just filled like end J.
  dPeriOut = sectI.dPeriOut;
  dStiff = sectI.dStiff;
  dDesign = sectI.dDesign;
}

void T_SECT_D::Serialize(CDBArchive& ar) {
  ar.Field(nKey);
  ar.Field(nID);
  ar.Field(nDataType);
  ar.Field(nUserFlag);
  ar.Field(nKind);
  ar.Field(nMembType);
  ar.Field(strName);
  ar.Field(strShape);
  for (double& d : dSize) ar.Field(d);
  FieldLines(ar, lines);
  ar.Field(dArea);
  ar.Field(dCx);
  ar.Field(dCy);
  ar.Field(dIxx);
  ar.Field(dIyy);
  ar.Field(dIxy);
  ar.Field(dRx);
  ar.Field(dRy);
  ar.Field(dExtX);
  ar.Field(dExtY);
  ar.Field(dPerimeter);
  if (!ar.HasRecordVersion(2)) {  // models saved before the exchange values
    // Older records carry no end values, so loading derives them from the fields read above. When
    // writing, the record stays as it is.
    if (ar.IsLoading()) FillEnds();
    return;
  }
  ar.Field(nSType);
  ar.Field(nOffsetPoint);
  sectI.Serialize(ar);
  sectJ.Serialize(ar);
  ar.Field(nLyType);
  ar.Field(nLzType);
  ar.Field(nSRCType);
  for (double& d : dMatl) ar.Field(d);
  ar.Field(dPeriIn);
  ar.Field(dPeriOut);
  ar.Field(nBuiltUpFlag);
  for (double& d : dStiff) ar.Field(d);
  for (double& d : dDesign) ar.Field(d);
}

// Numbers must match exactly, derived values included, unlike the tolerant SameDefinition.
bool T_SECT_D::operator==(const T_SECT_D& o) const {
  if (lines.size() != o.lines.size()) return false;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!SameLine(lines[i], o.lines[i])) return false;
  return nKey == o.nKey && nID == o.nID && nDataType == o.nDataType && nUserFlag == o.nUserFlag && nKind == o.nKind &&
         nMembType == o.nMembType && strName == o.strName && strShape == o.strShape && dSize == o.dSize &&
         dArea == o.dArea && dCx == o.dCx && dCy == o.dCy && dIxx == o.dIxx && dIyy == o.dIyy && dIxy == o.dIxy &&
         dRx == o.dRx && dRy == o.dRy && dExtX == o.dExtX && dExtY == o.dExtY && dPerimeter == o.dPerimeter &&
         nSType == o.nSType && nOffsetPoint == o.nOffsetPoint && sectI == o.sectI && sectJ == o.sectJ &&
         nLyType == o.nLyType && nLzType == o.nLzType && nSRCType == o.nSRCType && dMatl == o.dMatl &&
         dPeriIn == o.dPeriIn && dPeriOut == o.dPeriOut && nBuiltUpFlag == o.nBuiltUpFlag && dStiff == o.dStiff &&
         dDesign == o.dDesign;
}

BOOL CSectUtil::CalcSectData(T_SECT_D& sect) {
  // Working on a copy leaves the caller's record untouched when a size check or the outline
  // calculation fails.
  T_SECT_D s = sect;
  const auto& d = s.dSize;
  BOOL ok = FALSE;
  if (s.strShape == "SB") {
    // The first size runs along y and the second along x: sizes 600 and 300 give an outline 300
    // wide and 600 high, with its centroid at (150, 300).
    const double depth = d[0], width = d[1];
    if (depth > 0.0 && width > 0.0) ok = FromPolygon({{0, 0}, {width, 0}, {width, depth}, {0, depth}}, s);
  } else if (s.strShape == "SR") {
    const double dia = d[0];
    if (dia > 0.0) {
      const double pi = std::numbers::pi;
      // A circle uses closed formulas instead of an outline. A diameter of 100 gives an area of
      // about 7854, an inertia of about 4908739 and, in SetRadii, a radius of 25.
      s.dArea = pi * dia * dia / 4.0;
      s.dCx = s.dCy = dia / 2.0;
      s.dIxx = s.dIyy = pi * std::pow(dia, 4) / 64.0;
      s.dIxy = 0.0;
      s.dExtX = s.dExtY = dia;
      s.dPerimeter = pi * dia;
      ok = TRUE;
    }
  } else if (s.strShape == "H") {
    const double h = d[0], b = d[1], tw = d[2], tf = d[3];
    // The flanges must leave some web between them and be wider than the web, otherwise the
    // corners below would cross or coincide.
    if (h > 0.0 && b > 0.0 && tw > 0.0 && tf > 0.0 && 2.0 * tf < h && tw < b) {
      // The left and right faces of the centred web: b 200 and tw 8 give 96 and 104.
      const double w1 = (b - tw) / 2.0, w2 = (b + tw) / 2.0;
      ok = FromPolygon({{0, 0},
                        {b, 0},
                        {b, tf},
                        {w2, tf},
                        {w2, h - tf},
                        {b, h - tf},
                        {b, h},
                        {0, h},
                        {0, h - tf},
                        {w1, h - tf},
                        {w1, tf},
                        {0, tf}},
                       s);
    }
  } else if (s.strShape == "CC") {
    // The web on the left, the flanges to the right, the lips turned inwards at their tips.
    const double h = d[0], b = d[1], c = d[2], t = d[3];
    // A lip size of exactly 0 gives the plain channel. Otherwise the lip must exceed the thickness
    // and the two lips must leave a gap: with h 200 and t 3, c 20 passes, but c 2 and c 100 are
    // refused.
    if (t > 0.0 && h > 2.0 * t && c == 0.0 && b > t)
      ok = FromPolygon({{0, 0}, {b, 0}, {b, t}, {t, t}, {t, h - t}, {b, h - t}, {b, h}, {0, h}}, s);
    else if (t > 0.0 && h > 2.0 * t && c > t && 2.0 * c < h && b > 2.0 * t)
      ok = FromPolygon({{0, 0},
                        {b, 0},
                        {b, c},
                        {b - t, c},
                        {b - t, t},
                        {t, t},
                        {t, h - t},
                        {b - t, h - t},
                        {b - t, h - c},
                        {b, h - c},
                        {b, h},
                        {0, h}},
                       s);
  } else if (s.strShape == "GEN") {
    const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    T_GEOM_SECT_D g;
    if (CGeomFunc::MakeandCalculateSection(s.lines, g, 0.0, 0.0, tol)) {
      // Lines no longer than the merge tolerance are left out of the perimeter.
      double perimeter = 0.0;
      for (const T_LINE_G& l : s.lines)
        if (l.GetLineLength() > tol) perimeter += l.GetLineLength();
      SetFromGeometry(g, perimeter, s);
      // The sizes of a free outline are overwritten with its extents, height first and width
      // second, as for a rectangle.
      s.dSize[0] = s.dExtY;
      s.dSize[1] = s.dExtX;
      ok = TRUE;
    }
  }
  // An unknown shape also ends here, since no branch has set ok.
  if (!ok) return FALSE;
  // The radii come first because FillEnds copies them to the ends.
  SetRadii(s);
  s.FillEnds();
  sect = std::move(s);
  return TRUE;
}

BOOL CClassSect::Get(UINT nKey, T_SECT_D& rec) const {
  if (!CRecordTable::Get(nKey, rec)) return FALSE;
  // The table's key wins over whatever nKey the stored record holds.
  rec.nKey = nKey;
  return TRUE;
}

UINT CClassSect::GetCurSectK(int nMembType) const {
  return m_curSect.Get(
      nMembType, [this](UINT k) { return Exist(k) != FALSE; },
      [this](int t, std::vector<UINT>& keys) { GetKeyListByMembType(keys, t); });
}

BOOL CClassSect::SetCurSectK(UINT nKey, int nMembType) { return m_curSect.Set(nKey, nMembType, Exist(nKey) != FALSE); }

void CClassSect::GetKeyListByMembType(std::vector<UINT>& keys, int nMembType, int nSortByID, int) const {
  std::vector<std::pair<int, UINT>> found;
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType) found.push_back({nSortByID == 1 ? r.nID : 0, k});
  // Pairs sort by ID and then by key. Without ID sorting the first value is 0 throughout, so the
  // key decides: key 5 with ID 2 and key 8 with ID 1 come out as 8, 5 by ID and as 5, 8 otherwise.
  std::stable_sort(found.begin(), found.end());
  keys.clear();
  for (const auto& f : found) keys.push_back(f.second);
}

void CClassSect::GetListByMembType(std::vector<UINT>& keys, std::vector<T_SECT_D>& recs, int nMembType, int nSortByID,
                                   int nReserved) const {
  GetKeyListByMembType(keys, nMembType, nSortByID, nReserved);
  recs.clear();
  for (UINT k : keys) {
    // A record is added for each key, so recs[i] belongs to keys[i].
    recs.emplace_back();
    Get(k, recs.back());
  }
}

// When several records of the type share the ID, the first one walked is returned; 0 means none
// was found.
UINT CClassSect::GetSectKeyByID(int nID, int nMembType) const {
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType && r.nID == nID) return k;
  return 0;
}

// One above the highest ID of the type, so gaps are not refilled: IDs 1, 2 and 5 give 6, and a
// type without sections gives 1.
int CClassSect::GetNewID(int nMembType, int) const {
  int last = 0;
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType) last = std::max(last, r.nID);
  return last + 1;
}

// The type comes from the argument; the nMembType inside rec is not looked at. Returns 0 when
// nothing matches.
UINT CClassSect::GetSameSectK(int nMembType, const T_SECT_D& rec) const {
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType && SameDefinition(r, rec)) return k;
  return 0;
}

BOOL CClassSect::IsUsedSect(UINT nKey) const {
  std::vector<std::pair<int, UINT>> list;
  GetAttrList(nKey, list);
  return list.empty() ? FALSE : TRUE;
}

void CClassSect::GetAttrList(UINT nKey, std::vector<std::pair<int, UINT>>& list) const {
  list.clear();
  // Without a database or member table the list stays empty, and IsUsedSect then reports the
  // section as unused.
  if (const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr)
    pMemb->GetMembsUsingSectKey(nKey, &CClassMemb::IsSectionType, list);
}

DB_DEFINE_TABLE(CClassSect)
