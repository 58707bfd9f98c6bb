// The converter's fillers of the concrete design records of the foundation file.
#include <algorithm>

#include "platform/db/classdsgnattrs.h"
#include "platform/db/database.h"
#include "platform/db/membtype.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "vzqdbconverter.h"

namespace {

// Fills the concrete design records: bar grades come from the design settings of the pre database,
// required areas and forces from the design result controller. The column and wall fillers reset
// their record first, then copy from result structures that start at their defaults, so both still
// answer 1 when there is no result controller. A wall may also draw on slab design results, and
// the larger demand is written.
T_DCTL_D ReadDesignControl(const DB_CDataBase* pPre) {
  const CClassDctl* p = pPre ? pPre->GetTable<CClassDctl>() : nullptr;
  return p ? p->GetOrDefault() : T_DCTL_D{};
}

// Reads v[0] to v[4] as N, Vx, Vy, Mx, My, so v must point at no fewer than five doubles in that
// order. Torsion is not taken from the source.
void SetForces(vzq::F_RcForce& f, const double* v) {
  f.N = v[0];
  f.Vx = v[1];
  f.Vy = v[2];
  f.Mx = v[3];
  f.My = v[4];
  f.T = 0.0;
}

}  // namespace

int CVZQ_DBConverter::FillRcDesignColumn(UINT nKey, vzq::S_RcDesignColumn_D& rec) {
  const T_DCTL_D ctl = ReadDesignControl(m_pDBPre);
  rec.Initialize();
  rec.MainBarGrade = CClassDctl::GetGradeStringByKey(ctl.nColMainGradeK);
  rec.StirrupGrade = CClassDctl::GetGradeStringByKey(ctl.nColStirrupGradeK);
  T_RCOL_D result;
  T_RCOL_ELSE other;
  if (m_pPostCtrl4Dgn) {
    m_pPostCtrl4Dgn->GetColmMaxResult(nKey, 0, result);
    m_pPostCtrl4Dgn->GetMaxColmElseFactors(nKey, nullptr, nullptr, nullptr, other, 0);
  }
  // Each required area is the larger of its pair.
  const auto larger = [&](size_t n) { return std::max(result.dRequiredArea[2 * n], result.dRequiredArea[2 * n + 1]); };
  // The AREA_ constants number pairs, not array entries: constant n compares entries 2n and 2n+1,
  // so a value of 3 would read entries 6 and 7.
  rec.ReqCornerAs = larger(T_RCOL_D::AREA_CORNER);
  rec.ReqMajorAxisAs = larger(T_RCOL_D::AREA_MAJOR_AXIS);
  rec.ReqMinorAxisAs = larger(T_RCOL_D::AREA_MINOR_AXIS);
  rec.ReqMajorStirrupAsOfCenter = larger(T_RCOL_D::AREA_MAJOR_TIE_CENTRE);
  rec.ReqMinorStirrupAsOfCenter = larger(T_RCOL_D::AREA_MINOR_TIE_CENTRE);
  rec.ReqMajorStirrupAsOfEnd = larger(T_RCOL_D::AREA_MAJOR_TIE_END);
  rec.ReqMinorStirrupAsOfEnd = larger(T_RCOL_D::AREA_MINOR_TIE_END);
  // The top and the centre force sets; the foot's forces are not carried.
  SetForces(rec.ForceUp, result.dForces.data());
  // The force sets lie one after another with kForces values each, so this offset lands on the
  // second set.
  SetForces(rec.ForceCent, result.dForces.data() + T_RCOL_D::kForces);
  rec.Covering2 = other.dCover[0];
  return 1;
}

int CVZQ_DBConverter::FillRcDesignBrace(UINT, vzq::S_RcDesignBrace_D&) { return 0; }

int CVZQ_DBConverter::FillRcDesignWall(UINT nKey, vzq::S_RcDesignWall_D& rec) {
  rec.Initialize();
  const T_DCTL_D ctl = ReadDesignControl(m_pDBPre);
  rec.VBarGrade = CClassDctl::GetGradeStringByKey(ctl.nWallVertGradeK);
  rec.HBarGrade = CClassDctl::GetGradeStringByKey(ctl.nWallHorzGradeK);
  const T_PMEMB_D* found = m_pPMembClass ? m_pPMembClass->Find(nKey) : nullptr;
  const T_PMEMB_D m = found ? *found : T_PMEMB_D{};
  // A wall-beam leaves with its grades only and still counts as filled.
  if (m.nMembType == kWallBeamMembType) return 1;
  T_RWAL_D result;
  if (m_pPostCtrl4Dgn) m_pPostCtrl4Dgn->GetWallMaxResult(nKey, 0, result);
  // These stay 0 unless slab results are read, so the final maximum then falls back to the wall
  // result alone.
  double V = 0.0, H = 0.0;
  // A basement wall (soil pressure) or one whose basement direction is 2 or 3 is designed as a
  // slab as well: its four slab areas (vertical, horizontal, vertical, horizontal) count.
  if (m_pPostCtrl4Dgn && CMembTypeTable::IsWall(m.nMembType) &&
      (m.nBasement == 1 || m.nBasementDir == 2 || m.nBasementDir == 3)) {
    T_RSLB_D slab;
    if (m_pPostCtrl4Dgn->ReadConcreteDesignResultWallSlab(nKey, 0, slab) && slab.values.size() == 4) {
      // The size test above guards these indexes. With a wall area of 500 and vertical slab areas
      // of 620 and 580, V becomes 620.
      V = std::max({result.dVerticalArea, slab.values[0], slab.values[2]});
      H = std::max({result.dHorizontalArea, slab.values[1], slab.values[3]});
    }
  }
  T_RWAL_ELSE other;
  if (m_pPostCtrl4Dgn) m_pPostCtrl4Dgn->GetMaxWallElseFactors(nKey, nullptr, nullptr, other, 0);
  rec.ReqAsVertical = std::max(result.dVerticalArea, V);
  rec.ReqAsHorizontal = std::max(result.dHorizontalArea, H);
  rec.NFcA = other.dFactor;
  return 1;
}
