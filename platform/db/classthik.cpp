/*
 * Looks up thicknesses by member type, ID or value and creates those not yet there. The sorted
 * list from GetKeyListByMembType also supplies the fallback for the current thickness, so its
 * order decides which one a type starts with. Usage is not recorded here but asked of the member
 * table.
 */
#include "classthik.h"

#include <algorithm>
#include <cmath>

#include "classmemb.h"
#include "database.h"
#include "flagctrl.h"
#include "mathfunc.h"
#include "platform/base/msgdll.h"
#include "unitctrl.h"

void T_THIK_D::Serialize(CDBArchive& ar) {
  ar.Field(nID);
  ar.Field(strName);
  ar.Field(dThickness);
  ar.Field(nMembType);
}

double CClassThik::GetThickness(UINT nKey) const {
  const T_THIK_D* p = Find(nKey);
  return p ? p->dThickness : 0.0;
}

UINT CClassThik::GetCurThikK(int nMembType) const {
  return m_curThik.Get(
      nMembType, [this](UINT k) { return Exist(k) != FALSE; },
      [this](int t, std::vector<UINT>& keys) { GetKeyListByMembType(keys, t); });
}

BOOL CClassThik::SetCurThikK(UINT nKey, int nMembType) { return m_curThik.Set(nKey, nMembType, Exist(nKey) != FALSE); }

void CClassThik::GetKeyListByMembType(std::vector<UINT>& keys, int nMembType, int nSortByID) const {
  std::vector<std::pair<int, UINT>> found;
  // Without sorting by ID each entry gets 0 in its place, which leaves the key to decide the
  // order.
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType) found.push_back({nSortByID == 1 ? r.nID : 0, k});
  std::stable_sort(found.begin(), found.end());
  keys.clear();
  for (const auto& f : found) keys.push_back(f.second);
}

void CClassThik::GetListByMembType(std::vector<UINT>& keys, std::vector<T_THIK_D>& recs, int nMembType,
                                   int nSortByID) const {
  GetKeyListByMembType(keys, nMembType, nSortByID);
  recs.clear();
  for (UINT k : keys) recs.push_back(*Find(k));
}

UINT CClassThik::GetThikKeyByID(int nID, int nMembType) const {
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType && r.nID == nID) return k;
  return 0;
}

// Gaps are not refilled: IDs 1, 2 and 5 give 6. IDs count separately for each member type.
int CClassThik::GetNewID(int nMembType, int) const {
  int last = 0;
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType) last = std::max(last, r.nID);
  return last + 1;
}

BOOL CClassThik::IsUsedThik(UINT nKey) const {
  std::vector<std::pair<int, UINT>> list;
  GetAttrList(nKey, list);
  return list.empty() ? FALSE : TRUE;
}

void CClassThik::GetAttrList(UINT nKey, std::vector<std::pair<int, UINT>>& list) const {
  list.clear();
  // Section keys and thickness keys are separate numberings, so the type filter keeps out members
  // whose equal key means a section.
  if (const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr)
    pMemb->GetMembsUsingSectKey(nKey, &CClassMemb::IsThicknessType, list);
}

UINT CClassThik::TR_GetOrCreateThikKByThickness(int nMembType, double t) {
  // Written as a negation so that NaN is refused as well.
  if (!(t > 0.0)) return 0;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  // The first match in key order is taken, even if a later record lies closer to t.
  for (const auto& [k, r] : GetRecords())
    if (r.nMembType == nMembType && std::fabs(r.dThickness - t) <= tol) return k;
  T_THIK_D rec;
  rec.nID = GetNewID(nMembType);
  rec.strName = FormatC("%g", CMathFunc::mathRoundOff(CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 0, 1, t), 1));
  rec.dThickness = t;
  rec.nMembType = nMembType;
  const UINT nKey = GetNewKey();
  return (nKey != 0 && TR_Add(nKey, rec)) ? nKey : 0;
}

DB_DEFINE_TABLE(CClassThik)
