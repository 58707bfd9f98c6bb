/*
 * Cuts a straight two-node member into consecutive pieces, handing each single cut to
 * CModelerCore::SplitAt. Divide checks and orders all its nodes before the first cut, then works
 * from the start of the member to its end, each new piece being the one cut next. The service's
 * entry points open the step around this work and pass keys to the caller only when it succeeded.
 */
#include "modelersplit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "classmemb.h"
#include "classpont.h"
#include "database.h"
#include "flagctrl.h"
#include "modeler2.h"
#include "modelercore.h"

int CModelerSplit::Split(UINT nPont, UINT nMemb, UINT& nKeyOut) {
  nKeyOut = 0;
  if (!m_core.GetDB()->GetClassPont()->Exist(nPont)) return 0;
  return m_core.SplitAt(nMemb, nPont, nKeyOut) ? 1 : 0;
}

int CModelerSplit::Divide(const std::vector<UINT>& ponts, UINT nMemb, std::vector<UINT>& keysOut) {
  keysOut.clear();
  const CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  const CClassPont* pPont = m_core.GetDB()->GetClassPont();
  const T_MEMB_D* pm = pMemb->Find(nMemb);
  if (!pm || pm->nodes.size() != 2) return 0;
  const T_POINT3D a = m_core.PosOf(pm->nodes.front()), b = m_core.PosOf(pm->nodes.back());
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // The nodes by their place along the member.
  std::vector<std::pair<double, UINT>> along;
  for (UINT n : ponts) {
    if (n == pm->nodes.front() || n == pm->nodes.back()) continue;
    double t = 0.0, dist = 0.0;
    if (!pPont->Exist(n) || !m_core.ParamOnMember(nMemb, m_core.PosOf(n), t, dist)) return 0;
    // The fraction t is turned into a length so that one tolerance holds at the side and at both
    // ends. A node slightly beyond an end is accepted here and then makes no piece in the loop
    // below.
    if (dist > tol || t * len < -tol || (1.0 - t) * len < -tol) return 0;
    along.emplace_back(t, n);
  }
  std::sort(along.begin(), along.end());
  keysOut.push_back(nMemb);
  UINT cur = nMemb;
  double curStart = 0.0;  // where the current piece begins, as a fraction of the member
  for (const auto& [t, n] : along) {
    // With length 10 and nodes at t = 0.3, 0.3 and 0.7, the first cuts at 3, the second is 0 from
    // curStart and is skipped, and the third cuts 4 further on: three keys in all.
    if ((t - curStart) * len <= tol || (1.0 - t) * len <= tol) continue;
    UINT piece = 0;
    // A refused cut leaves the earlier pieces in keysOut, so the list is valid only when the
    // result is 1.
    if (!m_core.SplitAt(cur, n, piece)) return 0;
    keysOut.push_back(piece);
    cur = piece;
    curStart = t;
  }
  return 1;
}

// --- the service's entry points

namespace {
// The step's name is the system's own fixed text.
constexpr const char* kDivideStep = "Divide Member";
}  // namespace

int CModeler2::TR_SplitMemberAtPoint(int, UINT nPont, UINT nMemb, UINT& nKeyOut, int, int) {
  CModelerCore core(GetDataBase());
  UINT key = 0;
  const int r = core.RunText(kDivideStep, CClassPont::UR_PONT_CMD,
                             [&] { return CModelerSplit(core).Split(nPont, nMemb, key); });
  nKeyOut = r ? key : 0;
  return r;
}

int CModeler2::TR_DivideMemberAtPoints(int, const std::vector<UINT>& ponts, UINT nMemb, std::vector<UINT>& keysOut,
                                       int) {
  CModelerCore core(GetDataBase());
  std::vector<UINT> keys;
  const int r = core.RunText(kDivideStep, CClassPont::UR_PONT_CMD,
                             [&] { return CModelerSplit(core).Divide(ponts, nMemb, keys); });
  keysOut = r ? keys : std::vector<UINT>{};
  return r;
}
