/*
 * Applies the pile spacing rules to lines of piles and stores the pile group records. The pile
 * diameter gives the interval, and line length divided by the interval gives how many piles fit.
 * That capacity limits both the positions laid along a member and the count a record may take.
 * Lengths are compared in the current unit with the merge tolerance added, so rounding does not
 * cost a pile.
 */
#include "classpgrp.h"

#include <algorithm>
#include <cmath>

#include "classmemb.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "unitctrl.h"

namespace {
constexpr double kStandardDiaMm = 400.0;
constexpr double kSpacingFactor = 2.5;
constexpr double kEdgeFactor = 1.25;
constexpr int kLinePileType = 224;
}  // namespace

void T_PGRP_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(nCount);
  ar.Field(dDia);
}

const std::vector<double>& CClassPgrp::GetPileDiaValues() {
  static const std::vector<double> values = {300.0, 350.0, 400.0, 450.0, 500.0, 600.0};
  return values;
}

double CClassPgrp::GetStandardDia() { return CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, 1, kStandardDiaMm); }

// A diameter of 0 or less stands for the standard one: 400 mm gives an interval of 1000 mm and an
// edge distance of 500 mm.
double CClassPgrp::GetPileInterval(double dDia) { return kSpacingFactor * (dDia > 0.0 ? dDia : GetStandardDia()); }

double CClassPgrp::GetEdgeDistance(double dDia) { return kEdgeFactor * (dDia > 0.0 ? dDia : GetStandardDia()); }

BOOL CClassPgrp::GetPossibleLinePoint(T_LINE_G& line, int nCount) {
  if (nCount < 1) return FALSE;
  return line.GetLineLength() > CFlagCtrl::GetMergeToleranceCurrentUnit() ? TRUE : FALSE;
}

BOOL CClassPgrp::CheckInputData(const T_LINE_G& line, int nCount) {
  if (nCount < 2) return FALSE;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Two piles need one interval between them, measured here for the standard diameter.
  return line.GetLineLength() + tol >= GetPileInterval() ? TRUE : FALSE;
}

int CClassPgrp::GetAutoPossiblePileNum(const T_LINE_G& line) {
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const double length = line.GetLineLength();
  if (length <= tol) return 1;
  // Whole intervals plus the pile at the start: a 3200 mm line at 1000 mm holds 3 intervals, so 4
  // piles. The tolerance lets a line a hair under 3000 mm still count 3.
  return static_cast<int>(std::floor((length + tol) / GetPileInterval())) + 1;
}

int CClassPgrp::GetPileCoordinate_WallType(UINT nMembK, const T_PGRP_D& rec, std::vector<T_POINT3D>& points) const {
  points.clear();
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* pRec = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!pRec || pRec->nMembType != kLinePileType || pRec->coords.size() < 2) return 0;
  const T_POINT3D a = pRec->coords.front(), b = pRec->coords.back();
  T_LINE_G line;
  line.SetLine(a, b);
  const int nFit = GetAutoPossiblePileNum(line);
  // A count of 0 or less in rec yields no points, though the capacity is still returned.
  const int n = std::min(nFit, rec.nCount);
  for (int i = 0; i < n; ++i) {
    // A single pile goes to the middle, which also avoids dividing by n - 1 = 0. Three piles get t
    // = 0, 0.5 and 1.
    const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
    points.push_back(T_POINT3D{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
  }
  // Returns the capacity, not points.size(): room for 4 with rec.nCount 3 gives 3 points and
  // returns 4.
  return nFit;
}

int CClassPgrp::CheckPossiblePileNum_WallType(UINT, UINT nMembK, T_PGRP_D& rec, int nCount) const {
  if (nCount < 1) return 0;
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  const T_MEMB_D* pRec = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!pRec || pRec->coords.size() < 2) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const double length = CMathFunc::mathLength(pRec->coords.front(), pRec->coords.back());
  // The interval follows rec's own diameter: 600 mm piles stand 1500 mm apart, so a 4500 mm line
  // takes 4.
  const int nFit = length <= tol ? 1 : static_cast<int>(std::floor((length + tol) / GetPileInterval(rec.dDia))) + 1;
  if (nCount > nFit) return 0;
  rec.nCount = nCount;
  return 1;
}

int CClassPgrp::CheckPossiblePileOption_WallType(UINT, UINT, T_PGRP_D&, int) { return 1; }

DB_DEFINE_TABLE(CClassPgrp)
