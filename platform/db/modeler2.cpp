#include "modeler2.h"

#include <cmath>

#include "classdmln.h"
#include "database.h"
#include "dbdoc.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "mdbctrl.h"

CModeler2& CModeler2::Instance() {
  static CModeler2 s;
  return s;
}

DB_CDataBase* CModeler2::GetDataBase() const {
  if (m_pDB) return m_pDB;
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
}

double CModeler2::GetRectAngle(const T_POINT3D& p1, const T_POINT3D& p2) const {
  constexpr double kAxes = 90.0;
  const DB_CDataBase* pDB = GetDataBase();
  const CClassDmln* pDmln = pDB ? pDB->GetTable<CClassDmln>() : nullptr;
  if (!pDmln) return kAxes;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  const std::vector<T_POINT3D> around{{p1.x - tol, p1.y - tol, 0.0},
                                      {p1.x + tol, p1.y - tol, 0.0},
                                      {p1.x + tol, p1.y + tol, 0.0},
                                      {p1.x - tol, p1.y + tol, 0.0}};
  std::vector<UINT> lines;
  pDmln->GetTracingLineByPolygon(around, lines, 1);
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  for (UINT k : lines) {
    T_LINE_G line;
    if (!pDmln->GetLineInfo(k, line)) continue;
    // The line must run from the first corner to the next corner of a rectangle whose opposite
    // corner is the second point: the second point's foot on it is its other end.
    T_POINT3D e;
    if (std::hypot(line.p1.x - p1.x, line.p1.y - p1.y) <= tol)
      e = line.p2;
    else if (std::hypot(line.p2.x - p1.x, line.p2.y - p1.y) <= tol)
      e = line.p1;
    else
      continue;
    const double len = std::hypot(e.x - p1.x, e.y - p1.y);
    if (!(len > tol)) continue;
    const double ux = (e.x - p1.x) / len, uy = (e.y - p1.y) / len;
    const double along = dx * ux + dy * uy, across = dx * uy - dy * ux;
    if (std::fabs(along - len) > tol || std::fabs(across) <= tol) continue;
    // The frame's turn from the axes, in [0, 90): a rectangle looks the same turned by 90.
    double turn = std::fmod(std::atan2(uy, ux) / CMathFunc::m_trrad, 90.0);
    if (turn < 0.0) turn += 90.0;
    if (turn < 1e-9 || turn > 90.0 - 1e-9) return kAxes;
    return kAxes + turn;
  }
  return kAxes;
}

CModeler& CModeler::Instance() {
  static CModeler s;
  return s;
}
