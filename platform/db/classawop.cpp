#include "classawop.h"

#include <algorithm>

#include "classtwop.h"
#include "database.h"

void T_AWOP_D::Serialize(CDBArchive& ar) {
  constexpr size_t kItemBytes = 4 + 8 + 4;
  std::uint32_t n = static_cast<std::uint32_t>(items.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    if (ar.IsFailed() || n > ar.GetRemaining() / kItemBytes) {
      ar.SetFailed();
      return;
    }
    items.assign(n, T_AWOP_ITEM{});
  }
  for (T_AWOP_ITEM& it : items) {
    ar.Field(it.nOpenK);
    ar.Field(it.dDist);
    ar.Field(it.nTwopK);
  }
}

BOOL CClassAwop::GetWallOpeningInfo(UINT nWallK, std::vector<T_AWOP_INFO>& infos) const {
  infos.clear();
  const T_AWOP_D* p = Find(nWallK);
  return p ? GetWallOpeningInfo(*p, infos) : FALSE;
}

BOOL CClassAwop::GetWallOpeningInfo(const T_AWOP_D& rec, std::vector<T_AWOP_INFO>& infos) const {
  infos.clear();
  const CClassTwop* pTwop = m_pDB ? m_pDB->GetTable<CClassTwop>() : nullptr;
  if (!pTwop || rec.items.empty()) return FALSE;
  for (const T_AWOP_ITEM& it : rec.items) {
    const T_TWOP_D* t = pTwop->Find(it.nTwopK);
    if (!t) {
      infos.clear();
      return FALSE;
    }
    infos.push_back({it.nOpenK, it.nTwopK, it.dDist, t->dSill, t->dWidth, t->dHeight});
  }
  std::stable_sort(infos.begin(), infos.end(),
                   [](const T_AWOP_INFO& a, const T_AWOP_INFO& b) { return a.dDist < b.dDist; });
  return TRUE;
}
