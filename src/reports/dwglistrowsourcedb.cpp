/*
 * Turns one key into the texts of a list block. GetRow picks the route by value family: a section
 * key is looked up directly, a user group is summed up by its groups, and every other family goes
 * from the member group to its first analysis member, that member's section and then the stored
 * design values. Group records come from m_db, while sections, analysis members and design results
 * come from m_post. The helpers fill only what they find and leave the rest of the row as it was,
 * so GetRow has to empty the row before calling them.
 */
#include "src/reports/dwglistrowsourcedb.h"

#include <algorithm>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultreserved.h"

namespace dwg_list_row_local {
namespace {

// Rounds to whole millimetres, so 0.15 gives "150" and anything below half a millimetre gives "0".
std::string Mm(double metres) { return FormatC("%.0f", metres * 1000.0); }

}  // namespace
}  // namespace dwg_list_row_local

using namespace dwg_list_row_local;

// The first count decides whether there is any text: with nCount1 at 0 the result is "-" even when
// nCount2 is not.
std::string CDwgListRowSourceDB::BarText(UINT nSize, UINT nCount1, UINT nCount2) {
  if (nSize == 0 || nCount1 == 0) return "-";
  if (nCount2 == 0) return FormatC("%u-D%u", nCount1, nSize);
  return FormatC("%u-D%u+%u-D%u", nCount1, nSize, nCount2, nSize);
}

std::string CDwgListRowSourceDB::SpacingText(UINT nSize, double dSpacing, UINT nLegs) {
  // Written as a negated comparison so that a NaN spacing also ends as "-", which dSpacing <= 0.0
  // would let through.
  if (nSize == 0 || !(dSpacing > 0.0)) return "-";
  // Two legs of size 10 at 0.15 m become "2-D10@150"; without legs the prefix is dropped.
  if (nLegs > 0) return FormatC("%u-D%u@%s", nLegs, nSize, Mm(dSpacing).c_str());
  return FormatC("D%u@%s", nSize, Mm(dSpacing).c_str());
}

// A missing table, a failed lookup and an empty group all come back as 0, so callers cannot tell
// them apart.
UINT CDwgListRowSourceDB::FirstPMemb(UINT nMgrpK) const {
  const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
  std::vector<UINT> pmembs;
  if (!pMgrp || !pMgrp->GetPMemberKeyList(nMgrpK, pmembs) || pmembs.empty()) return 0;
  return pmembs.front();
}

// An unknown section leaves the row untouched.
void CDwgListRowSourceDB::FillSection(UINT nSectK, T_DWGLIST_ROW& row) const {
  const CClassPSect* pSect = m_post.GetTable<CClassPSect>();
  const T_PSECT_D* s = pSect ? pSect->Find(nSectK) : nullptr;
  if (!s) return;
  row.strSection = s->strName;
  // Width by depth for concrete, the shape's sizes in order for steel.
  if (s->dSize[0] > 0.0 && s->dSize[1] > 0.0 && s->nKind == T_SECT_D::KIND_CONCRETE) {
    // dSize[0] is the depth, the same entry GetSpanAndDepth reads, so the order is swapped here:
    // sizes 0.6 and 0.3 show as "300x600".
    row.strSize = Mm(s->dSize[1]) + "x" + Mm(s->dSize[0]);
  } else {
    std::string sizes = s->strShape;
    // Stops at the first size that is not positive, so later entries are not shown. Shape "H" with
    // 0.4, 0.2, 0.008, 0.013 gives "H 400x200x8x13". A concrete section with only its first size
    // set also comes this way.
    for (int i = 0; i < 4 && s->dSize[i] > 0.0; ++i) sizes += (i ? "x" : " ") + Mm(s->dSize[i]);
    row.strSize = sizes;
  }
}

// The cells carry no labels, so their position alone tells what they mean; a change of order here
// must be matched by the label keys of the list that draws them. Without a record, or with bResult
// unset, the values stay empty.
void CDwgListRowSourceDB::FillValues(EDwgListValues values, UINT nMgrpK, T_DWGLIST_ROW& row) const {
  switch (values) {
    case EDwgListValues::RcBeam: {
      const CClassRbem* p = m_post.GetTable<CClassRbem>();
      const T_RBEM_D* r = p ? p->FindByOwner(DESIGN_OWNER_GROUP, nMgrpK) : nullptr;
      if (!r || !r->bResult) return;
      row.values.clear();
      // Cells are grouped by kind, not by location: all locations of the top bars, then of the
      // bottom bars, the stirrups and the side bars, giving 4 x kBeamLocations cells.
      for (size_t i = 0; i < kBeamLocations; ++i) row.values.push_back(BarText(r->topBarSize[i], r->topCount1[i], r->topCount2[i]));
      for (size_t i = 0; i < kBeamLocations; ++i)
        row.values.push_back(BarText(r->bottomBarSize[i], r->bottomCount1[i], r->bottomCount2[i]));
      for (size_t i = 0; i < kBeamLocations; ++i)
        row.values.push_back(SpacingText(r->stirrupSize[i], r->dStirrupSpacing[i], r->stirrupLegs[i]));
      // One side bar size serves all locations; only the count varies, and a location with count 0
      // shows "-".
      for (size_t i = 0; i < kBeamLocations; ++i) row.values.push_back(BarText(r->nSideBarSize, r->sideCount[i]));
      return;
    }
    case EDwgListValues::RcColumn: {
      const CClassRcol* p = m_post.GetTable<CClassRcol>();
      const T_RCOL_D* r = p ? p->FindByOwner(DESIGN_OWNER_GROUP, nMgrpK) : nullptr;
      if (!r || !r->bResult) return;
      row.values = {BarText(r->nMainBarSize, r->nMainBarCount), SpacingText(r->nTieBarSize, r->dMajorTieSpacing[0]),
                    SpacingText(r->nTieBarSize, r->dMajorTieSpacing[1])};
      return;
    }
    case EDwgListValues::RcWall: {
      const CClassRwal* p = m_post.GetTable<CClassRwal>();
      const T_RWAL_D* r = p ? p->FindByOwner(DESIGN_OWNER_GROUP, nMgrpK) : nullptr;
      if (!r || !r->bResult) return;
      row.values = {SpacingText(r->nVerticalBarSize, r->dVerticalSpacing),
                    SpacingText(r->nHorizontalBarSize, r->dHorizontalSpacing)};
      return;
    }
    case EDwgListValues::Foundation: {
      const CClassRfnd* p = m_post.GetTable<CClassRfnd>();
      const T_RFND_D* r = p ? p->FindByOwner(DESIGN_OWNER_GROUP, nMgrpK) : nullptr;
      if (!r || !r->bResult) return;
      row.values = {SpacingText(r->nBarSize1, r->dSpacing1), SpacingText(r->nBarSize2, r->dSpacing2)};
      return;
    }
    case EDwgListValues::RcSlab: {
      const CClassRslb* p = m_post.GetTable<CClassRslb>();
      const T_RSLB_D* r = p ? p->FindByOwner(DESIGN_OWNER_GROUP, nMgrpK) : nullptr;
      if (!r || !r->bResult) return;
      row.values.clear();
      for (size_t i = 0; i < T_RSLB_D::LAYER_COUNT; ++i) row.values.push_back(SpacingText(r->barSize[i], r->dSpacing[i]));
      return;
    }
    case EDwgListValues::SteelRatio: {
      // The largest ratio of the group's analysis members that have one.
      const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
      const CClassPRstr* p = m_post.GetTable<CClassPRstr>();
      std::vector<UINT> pmembs;
      if (!pMgrp || !p || !pMgrp->GetPMemberKeyList(nMgrpK, pmembs)) return;
      // Keeps a group whose stored ratios are 0, shown as "0.000", apart from one with no ratio
      // record, which gets no cell.
      bool bAny = false;
      double ratio = 0.0;
      for (UINT k : pmembs)
        if (const T_PRSTR_D* r = p->Find(k)) {
          bAny = true;
          // Each record has two ratios and both compete: records (0.45, 0.62) and (0.58, 0.31)
          // give "0.620".
          ratio = std::max({ratio, r->dRatio0, r->dRatio1});
        }
      if (bAny) row.values = {FormatC("%.3f", ratio)};
      return;
    }
    default:
      return;
  }
}

bool CDwgListRowSourceDB::GetRow(EDwgListValues values, UINT nKey, T_DWGLIST_ROW& row) const {
  // Clears what a reused row held from an earlier key, since the early returns and the helpers may
  // leave fields unset.
  row = T_DWGLIST_ROW{};
  if (values == EDwgListValues::Section) {
    const CClassPSect* pSect = m_post.GetTable<CClassPSect>();
    const T_PSECT_D* s = pSect ? pSect->Find(nKey) : nullptr;
    if (!s) return false;
    row.strName = s->strName;
    row.strType = CMsgDll::pfuncLoadStr("IDS_DWGLIST_STEEL");
    FillSection(nKey, row);
    return true;
  }
  if (values == EDwgListValues::UserGroup) {
    const CClassUgrp* pUgrp = m_db.GetTable<CClassUgrp>();
    const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
    const T_UGRP_D* u = pUgrp ? pUgrp->Find(nKey) : nullptr;
    if (!u) return false;
    row.strName = u->strName;
    row.strType = FormatC("%d", u->nType);
    std::vector<UINT> groups;
    // For a user group the member count is the number of groups listed, so three groups show 3
    // however many members they hold.
    if (pMgrp) pMgrp->GetGroupListByUgrp(nKey, groups, 0);
    row.nMembers = static_cast<int>(groups.size());
    row.strMaterial = CMsgDll::pfuncLoadStr("IDS_DWGLIST_STEEL");
    return true;
  }
  const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
  const T_MGRP_D* g = pMgrp ? pMgrp->Find(nKey) : nullptr;
  if (!g) return false;
  row.strName = g->strName;
  row.strType = FormatC("%d", g->nType);
  // The prels are counted only when the group has no membs; the two are not added together.
  row.nMembers = static_cast<int>(!g->membs.empty() ? g->membs.size() : g->prels.size());
  row.strMaterial = CMsgDll::pfuncLoadStr(g->bRC ? "IDS_DWGLIST_CONCRETE" : "IDS_DWGLIST_STEEL");
  const UINT nPMembK = FirstPMemb(nKey);
  const CClassPMemb* pPMemb = m_post.GetTable<CClassPMemb>();
  UINT nMatlK = 0, nSectK = 0, nThikK = 0;
  // A group without an analysis member or section key still gets a row, just without section name
  // and size. The key is tested first so that 0 is not looked up.
  if (nPMembK && pPMemb && pPMemb->GetMatlSectThik(nPMembK, nMatlK, nSectK, nThikK) && nSectK) FillSection(nSectK, row);
  FillValues(values, nKey, row);
  return true;
}

// The outputs are written only on success; after false they hold whatever the caller put there.
bool CDwgListRowSourceDB::GetSpanAndDepth(UINT nKey, double& dSpan, double& dDepth) const {
  const UINT nPMembK = FirstPMemb(nKey);
  const CClassPMemb* pPMemb = m_post.GetTable<CClassPMemb>();
  const CClassPSect* pSect = m_post.GetTable<CClassPSect>();
  const T_PMEMB_D* m = pPMemb ? pPMemb->Find(nPMembK) : nullptr;
  UINT nMatlK = 0, nSectK = 0, nThikK = 0;
  // A found member implies that pPMemb is not null, so testing m first guards the call through
  // pPMemb.
  if (!m || !pSect || !pPMemb->GetMatlSectThik(nPMembK, nMatlK, nSectK, nThikK)) return false;
  const T_PSECT_D* s = pSect->Find(nSectK);
  if (!s) return false;
  dSpan = m->dLength;
  dDepth = s->dSize[0];
  return true;
}
