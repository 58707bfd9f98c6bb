#include "endtransfer.h"

#include <cmath>

#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/geomctrl.h"
#include "platform/db/mathfunc.h"
#include "platform/db/results/resultmodel.h"

namespace {
// Values below this are taken as 0 (lengths in the current unit).
constexpr double kZero = 1e-9;

// The eccentricities of the record at the I and J ends: positive to the left, or for a column
// along local y and z.
void Eccentricities(const T_OFFS_D* p, double& eI, double& eJ, double& e2) {
  eI = eJ = e2 = 0.0;
  if (!p || p->nOffsType == T_OFFS_D::OFFS_NONE) return;
  const double sign = p->nDir == 1 ? -1.0 : 1.0;  // 1: to the right
  eI = sign * p->dEcc1;
  eJ = p->nEndsDiffer ? sign * p->dEccJ : eI;
  e2 = p->dEcc2;
}

// Coordinates far from overflow in the local axes' arithmetic.
bool Tame(const T_POINT3D& p) { return std::fabs(p.x) < 1e100 && std::fabs(p.y) < 1e100 && std::fabs(p.z) < 1e100; }
}  // namespace

bool CAnalysisEndTransfer::CalcOffsets(const T_MEMB_D& memb, const T_OFFS_D* pOffs, bool bColumn, const T_POINT3D& mI,
                                       const T_POINT3D& mJ, const T_POINT3D& pI, const T_POINT3D& pJ, T_POFFS_D& out) {
  out = T_POFFS_D{};
  double eI = 0.0, eJ = 0.0, e2 = 0.0;
  Eccentricities(pOffs, eI, eJ, e2);
  // No eccentricity and no lowering: every vector is 0 in any finite axes.
  if (eI == 0.0 && eJ == 0.0 && e2 == 0.0 && (bColumn || (memb.dLevelDiff == 0.0 && memb.dJEndHeight == 0.0)) &&
      std::isfinite(memb.dAngle) && Tame(pI) && Tame(pJ))
    return false;
  double axes[3][3] = {};
  if (!CGeomCtrl::CalcFrameLocalVector(pI, pJ, memb.dAngle, axes)) return false;
  if (bColumn) {
    out.dOffs = {0.0, eI, e2, 0.0, eI, e2};
  } else {
    // Along the member: its parameter at each end of the element, for the J-end height and a
    // J end's own eccentricity.
    const double dx = mJ.x - mI.x, dy = mJ.y - mI.y, dz = mJ.z - mI.z;
    const double len2 = dx * dx + dy * dy + dz * dz;
    auto along = [&](const T_POINT3D& p) {
      return len2 > 0.0 ? ((p.x - mI.x) * dx + (p.y - mI.y) * dy + (p.z - mI.z) * dz) / len2 : 0.0;
    };
    const double plan = std::hypot(dx, dy);
    const double lx = plan > 0.0 ? -dy / plan : 0.0, ly = plan > 0.0 ? dx / plan : 0.0;  // plan left
    auto vectorAt = [&](double t, double v[3]) {
      const double e = eI + t * (eJ - eI);
      const double down = memb.dLevelDiff + t * memb.dJEndHeight;
      double x = e * lx, y = e * ly, z = -down;
      CMathFunc::mathGCS2UCS(x, y, z, axes);
      v[0] = x;
      v[1] = y;
      v[2] = z;
    };
    double a[3], b[3];
    vectorAt(along(pI), a);
    vectorAt(along(pJ), b);
    out.dOffs = {a[0], a[1], a[2], b[0], b[1], b[2]};
  }
  bool bAny = false;
  for (double& v : out.dOffs) {
    if (std::fabs(v) < kZero) v = 0.0;
    bAny = bAny || v != 0.0;
  }
  return bAny;
}

bool CAnalysisEndTransfer::ApplyReleases(const T_FRLS_D& rel, bool bIEnd, bool bJEnd, T_PFRLS_D& out) {
  bool bAny = false;
  for (int i = 0; i < 6; ++i) {
    if (bIEnd && rel.nRelI[static_cast<size_t>(i)]) {
      out.strRelease[static_cast<size_t>(i)] = '1';
      bAny = true;
    }
    if (bJEnd && rel.nRelJ[static_cast<size_t>(i)]) {
      out.strRelease[static_cast<size_t>(6 + i)] = '1';
      bAny = true;
    }
  }
  return bAny;
}
